// The sensitivity commands: the group selection area of SensitivityForm, its selection
// file, and the deviation step the frequency sweep runs.
#pragma once
#include <memory>
#include <string>

#include "responses/frequency_point.h"
#include "responses/sensitivity.h"
#include "ui/ui_object.h"

namespace zolk {

struct Program;

// Draws the elements with their group letters and the help lines; nothing before a
// netlist has been read.
void DrawGroupSelectionArea(Program& program, UiObject& area);
// Letters choose the group, the pointer selects and deselects; a change makes the
// frequency-response curve stale.
void GroupSelectionAreaEvents(Program& program, UiObject& area);
// The action of "Do sensitivity analysis": "yes" keeps a curve that already carries
// deviations, otherwise marks the curve for recomputation, and opens FrequencyForm; "no"
// drops the deviation curves.
void SensitivityChoiceAction(Program& program);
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
// A listing passed in is filled by the list-only evaluations.
std::unique_ptr<DeviationStep> CurrentDeviationStep(Program& program,
                                                    SensitivityListing* listing = nullptr);

}  // namespace zolk
