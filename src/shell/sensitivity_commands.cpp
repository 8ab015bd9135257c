// The sensitivity commands: the deviation step of the current curve built from the
// forms, the group selection area and the group selection file.
#include "shell/sensitivity_commands.h"

#include "common/input_file.h"


#include "reports/selection_file.h"
#include "plots/group_selection_area.h"
#include "responses/sensitivity.h"
#include "shell/form_parameters.h"
#include "shell/program.h"
#include "shell/validity.h"
#include "ui/events.h"
#include "ui/window_stack.h"

namespace zolk {

namespace {

// The deviation analysis of the current curve, for the sweep. Sensitivities stored by a
// listing with the discount on change what the next plot computes, so the deviation
// curves drawn before are then no longer current.
class CurveDeviationStep final : public DeviationStep {
public:
  CurveDeviationStep(Program& p, const DeviationParameters& parameters, SensitivityListing* listing)
      : program_(p),
        discount_(parameters.discount),
        analysis_(parameters, p.circuit, p.results, p.curves.DevG, p.curves.DevP, p.stages,
                  p.log) {
    analysis_.RecordListing(listing);
  }

  void Evaluate(const FrequencyPoint& point, bool listOnly) override {
    analysis_.Evaluate(point, listOnly);
    if (listOnly && discount_ == GainDiscount::On) program_.frequency.deviationCurvesPresent = false;
  }

private:
  Program& program_;
  GainDiscount discount_;
  DeviationAnalysis analysis_;
};

}  // namespace

std::string SelectionFileName(const Program& p) { return p.baseName + ".sgr"; }

std::unique_ptr<DeviationStep> CurrentDeviationStep(Program& p, SensitivityListing* listing) {
  const ScreenObjects& s = p.screen;
  if (!p.stages.Has(Stage::Analysis)) return nullptr;
  const NumeratorSelection numerator = CurrentNumeratorSelection(p);
  // The adjoint network is excited at the sensitivity node; the sensitivities are those
  // of the normal network's function at that node, for a sampled input.
  if (!DeviationsEnabledFor(p, numerator)) return nullptr;
  if (!NumeratorRefusal(numerator, p.circuit).empty()) return nullptr;
  if (p.results.equationCount != p.circuit.equationCount ||
      p.results.phaseCount != p.circuit.phaseCount)
    return nullptr;
  DeviationParameters parameters;
  parameters.kind = static_cast<DeviationKind>(s.deviation->list.selection);
  parameters.discount = static_cast<GainDiscount>(s.gainDiscount->list.selection);
  parameters.variability = s.variability->edit.realValue;
  parameters.phases = SelectedPhases(numerator, p.circuit.phaseCount);
  return std::make_unique<CurveDeviationStep>(p, parameters, listing);
}

void DrawGroupSelectionArea(Program& p, UiObject& area) {
  if (!p.stages.Has(Stage::Netlist)) return;
  DrawGroupSelection(p.graphics, area, p.circuit);
}

void GroupSelectionAreaEvents(Program& p, UiObject& area) {
  if (!p.stages.Has(Stage::Netlist)) return;
  if (GroupSelectionEvent(p.graphics, CurrentEvent(p.ui), area, p.circuit, p.sensitivity))
    Invalidate(p, Dependency::FrequencyResponse);
}

bool ReadSelectionFile(Program& p) {
  if (!p.stages.Has(Stage::Netlist)) return false;
  UiObject& form = *p.screen.SensitivityForm;
  (void)CloseWindow(p.ui, form);
  const std::string name = SelectionFileName(p);
  InputFile file;
  if (!file.Open(name)) {
    p.log.WriteMessage(file.Missing() ? "* File " + name + " not found"
                                      : "* File " + name + " cannot be opened: " + file.Reason());
    return false;
  }
  // The whole file is checked before any element changes: a file of another netlist
  // leaves the selection as it was.
  std::vector<ElementSelection> selection;
  const SelectionStatus status = ParseSelection(file.Stream(), p.circuit, selection);
  switch (status) {
    case SelectionStatus::Matches:
      ApplySelection(p.circuit, selection);
      p.log.WriteMessage("Selection read from file " + name);
      break;
    case SelectionStatus::DoesNotMatch:
      p.log.WriteMessage("* The file " + name + " does not correspond to the netlist");
      break;
    case SelectionStatus::ReadError:
      p.log.WriteMessage("* Cannot read file " + name);
      break;
  }
  file.Close();
  (void)OpenWindow(p.ui, form);
  Invalidate(p, Dependency::FrequencyResponse);
  return status == SelectionStatus::Matches;
}

void ReadSelection(Program& p) { ReadSelectionFile(p); }

void WriteSelection(Program& p) {
  if (!p.stages.Has(Stage::Netlist)) return;
  const std::string name = SelectionFileName(p);
  std::string reason;
  // A failed write is reported and the session goes on.
  if (!WriteSelectionFile(name, p.circuit, reason)) {
    p.log.WriteMessage("* Cannot write file " + name);
    return;
  }
  p.log.WriteMessage("Selection saved on file " + name);
}

void SensitivityChoiceAction(Program& program) {
  if (program.screen.doSensitivity->list.selection == 1) {
    // Deviation curves only belong to a valid curve; a curve without them must be
    // computed again to get them.
    Stages& stages = program.stages;
    if (!stages.Has(Stage::FrequencyResponse)) program.frequency.deviationCurvesPresent = false;
    if (!program.frequency.deviationCurvesPresent) stages.Clear(Stage::FrequencyResponse);
    (void)OpenWindow(program.ui, *program.screen.FrequencyForm);
  } else {
    program.frequency.deviationCurvesPresent = false;
  }
}

}  // namespace zolk
