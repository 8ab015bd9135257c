// The analysis and its listings: "Analyze" of AnalysisForm, the main menu's
// "denominator", and "List" of NumeratorForm and PoleZeroForm.
#pragma once

namespace zolk {

struct Program;

// The validity test of the listing commands: writes "* No analysis made" when false.
bool CheckAnalysisMade(Program& program);
// "Analyze" of AnalysisForm.
void RunAnalysis(Program& program);
// Main menu "denominator".
void ListDenominatorCommand(Program& program);
// "List" of NumeratorForm.
void ListNumeratorCommand(Program& program);
// "List" of PoleZeroForm.
void ListRootsFormCommand(Program& program);

}  // namespace zolk
