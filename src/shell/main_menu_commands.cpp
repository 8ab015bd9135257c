// The main menu: item 1 "netlist" to item 15 "quit".
#include "shell/commands.h"
#include "shell/program_state.h"
#include "ui/objects.h"
#include "ui/window_stack.h"

namespace zolk {

namespace {

// Only the first value is given, so the rest count up from it: AnalysisItem is 2, BackItem 13 and
// QuitItem 15. MainMenuCommand compares them with the menu's currentItem, so an entry inserted or
// moved here shifts every later number and must be matched in the menu itself.
enum MainMenuItem {
  NetlistItem = 1, AnalysisItem, DenominatorItem, NumeratorItem, PolesAndZerosItem,
  FrequencyResponseItem, TransientResponseItem, MessagesItem, InformationsItem,
  DirectoryItem, MosfetParametersItem, SensitivityItem, BackItem, OutputSpectrumItem,
  QuitItem,
};

// Sensitivities are computed for the node at which the adjoint network is excited and
// need a sampled input.
void SensitivityCommand(Program& p) {
  const ScreenObjects& s = p.screen;
  // Both nodes are read from their form fields at the moment of the click. With sensitivity node 3
  // and output node 5 this message is written and the sampling mode is not looked at, so one
  // refusal gives one message.
  if (s.sensitivityNode->intValue != s.outputNode->intValue) {
    p.log.WriteMessage("* Sensitivities not available for the current output node");
  } else if (s.samplingMode->selection == static_cast<int>(SamplingMode::None)) {
    p.log.WriteMessage("* Sensitivity analysis for unsampled input not implemented");
  } else {
    OpenWindow(p.ui, *s.SensitivityForm);
  }
}

}  // namespace

void MainMenuCommand(Program& p, UiObject& menu) {
  Ui& ui = p.ui;
  ScreenObjects& s = p.screen;
  switch (menu.currentItem) {
    case NetlistItem:
      // The directory goes first so that the form, opened after it, ends up in front.
      OpenWindow(ui, *s.DirectoryWindow);
      OpenWindow(ui, *s.NetlistForm);
      break;
    case AnalysisItem: OpenWindow(ui, *s.AnalysisForm); break;
    case DenominatorItem: ListDenominatorCommand(p); break;
    case NumeratorItem: OpenWindow(ui, *s.NumeratorForm); break;
    case PolesAndZerosItem: OpenWindow(ui, *s.PoleZeroForm); break;
    case FrequencyResponseItem: OpenWindow(ui, *s.FrequencyForm); break;
    case TransientResponseItem: OpenWindow(ui, *s.TransientForm); break;
    case MessagesItem: OpenWindow(ui, *s.MessagesWindow); break;
    case InformationsItem: InformationCommand(p); break;
    case DirectoryItem: OpenWindow(ui, *s.DirectoryWindow); break;
    case MosfetParametersItem: OpenWindow(ui, *s.MosfetForm); break;
    case SensitivityItem: SensitivityCommand(p); break;
    case BackItem: SendWindowBack(ui); break;
    case OutputSpectrumItem: OpenWindow(ui, *s.SpectrumForm); break;
    case QuitItem: Quit(ui); break;
    default: break;
  }
}

// Brings back the same pair, in the same order, as the "netlist" item. ReadNetlistCommand hands
// the MOSFET parameters to the reader, so edited values reach the circuit at the next read.
void MosfetFormClosed(Program& p) {
  OpenWindow(p.ui, *p.screen.DirectoryWindow);
  OpenWindow(p.ui, *p.screen.NetlistForm);
}

}  // namespace zolk
