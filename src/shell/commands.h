// The commands the screen objects call: menu items, buttons, drawing areas and the
// close action of MosfetForm. Each receives the Program and reads the form fields it
// needs at the moment it runs.
#pragma once
#include <memory>
#include <string>

#include "responses/frequency_point.h"
#include "ui/ui_object.h"

namespace zolk {

struct Program;

// Menus; each reads the chosen item from the menu's currentItem.
void MainMenuCommand(Program& program, UiObject& menu);
void PlotMenuCommand(Program& program, UiObject& menu);
void MessageMenuCommand(Program& program, UiObject& menu);

// "Read" of NetlistForm.
void ReadNetlistCommand(Program& program);
// "Analyze" of AnalysisForm.
void RunAnalysis(Program& program);
// Main menu "denominator".
void ListDenominatorCommand(Program& program);
// "List" of NumeratorForm.
void ListNumeratorCommand(Program& program);
// "List" of PoleZeroForm.
void ListRootsFormCommand(Program& program);

// Main menu "informations".
void InformationCommand(Program& program);
// Draw procedure of DirectoryArea (caller is the area) and action of the "Mask" field
// (caller is the field, and the area is cleared first).
void ListDirectory(Program& program, UiObject& caller);
// Event procedure of DirectoryArea: a left press on a name puts it into "Filename".
void PickFile(Program& program);

// Close action of MosfetForm: DirectoryWindow, then NetlistForm on top of it.
void MosfetFormClosed(Program& program);

// Plots and responses (their own files: frequency_commands.cpp, transient_commands.cpp,
// sensitivity_commands.cpp, report_commands.cpp).
// "Plot" of PoleZeroForm.
void PlotRootsCommand(Program& program);
// Draw procedure of FrequencyPlotArea and "Plot" of FrequencyForm; caller is the area
// when the area redraws itself (then "* No analysis made" is not written), else nullptr.
// True when the plot was drawn: MainWindow on top and the sweep run.
bool FrequencyResponseCommand(Program& program, UiObject* caller);
// "Plot" of TransientForm.
void TransientCommand(Program& program);
// "Read" and "Write" of SensitivityForm: the group selection file.
void ReadSelection(Program& program);
// ReadSelection, true when the file was read and its selection applied; the log says why not.
bool ReadSelectionFile(Program& program);
// BASE.sgr, the group selection file of the circuit read.
std::string SelectionFileName(const Program& program);
void WriteSelection(Program& program);
// The deviation step of the current curve, built from the sensitivity form and the
// analysis results; the frequency sweep runs it at every point when deviations are
// enabled. nullptr while there is nothing to compute.
std::unique_ptr<DeviationStep> CurrentDeviationStep(Program& program);
// "Plot" (listMode false) and "List" (true) of SpectrumForm.
void SpectrumCommand(Program& program, bool listMode);
// The report file and the blocks it takes.
enum ReportContent { FrequencyTable = 0, TransientTable = 1, MessageListing = 2 };
// A block asked for from a menu: written at once into the open report, else ReportForm
// opens with the name BASE.olk. A table whose curve is not valid writes "* Nothing to save".
void RequestReport(Program& program, ReportContent content);
// "Open" of ReportForm: the report is created with its header and the pending block.
void OpenReport(Program& program);
// The name BASE.olk in ReportForm's file field and the block "Open" is to write.
void ProposeReport(Program& program, ReportContent content);
void CloseReport(Program& program);
// Plot menu "save as reference" / "delete reference" with the window on top.
void SaveReference(Program& program);
void DeleteReference(Program& program);

}  // namespace zolk
