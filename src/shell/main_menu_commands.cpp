// The main menu's rows and the commands of its items.
#include "shell/main_menu_commands.h"

#include "shell/analysis_commands.h"
#include "shell/information_command.h"
#include "shell/menu_items.h"
#include "shell/program.h"
#include "ui/objects.h"
#include "ui/window_stack.h"

namespace zolk {

namespace {

// Sensitivities are computed for the node at which the adjoint network is excited and
// need a sampled input.
void SensitivityCommand(Program& p) {
  // The node numbers are compared before the sampling mode, so when both conditions stand in the
  // way only the node message is written. Either message leaves SensitivityForm unopened.
  const ScreenObjects& s = p.screen;
  if (s.sensitivityNode->intValue != s.outputNode->intValue) {
    p.log.WriteMessage("* Sensitivities not available for the current output node");
  } else if (s.samplingMode->selection == static_cast<int>(SamplingMode::None)) {
    p.log.WriteMessage("* Sensitivity analysis for unsampled input not implemented");
  } else {
    (void)OpenWindow(p.ui, *s.SensitivityForm);
  }
}

// The window is a template argument, a pointer to a member of ScreenObjects, so each instantiation
// is a plain function that fits a row's command pointer. The member is read from p.screen when the
// item runs, not when the constexpr table is built.
template <UiObject* ScreenObjects::*window>
void Open(Program& p) {
  (void)OpenWindow(p.ui, *(p.screen.*window));
}

// The order matters: NetlistForm is opened last so that it lies on top of DirectoryWindow, whose
// names fill its "Filename" field.
void OpenNetlist(Program& p) {
  (void)OpenWindow(p.ui, *p.screen.DirectoryWindow);
  (void)OpenWindow(p.ui, *p.screen.NetlistForm);
}

void SendBack(Program& p) { (void)SendWindowBack(p.ui); }
void QuitCommand(Program& p) { Quit(p.ui); }

using S = ScreenObjects;
using I = MainMenuItem;
constexpr MenuRow<MainMenuItem> kMainMenu[] = {
    {I::Netlist, "netlist", OpenNetlist},
    {I::Analysis, "analysis", Open<&S::AnalysisForm>},
    {I::Denominator, "denominator", ListDenominatorCommand},
    {I::Numerator, "numerator", Open<&S::NumeratorForm>},
    {I::PolesAndZeros, "poles and zeros", Open<&S::PoleZeroForm>},
    {I::FrequencyResponse, "frequency response", Open<&S::FrequencyForm>},
    {I::TransientResponse, "transient response", Open<&S::TransientForm>},
    {I::Messages, "messages", Open<&S::MessagesWindow>},
    {I::Informations, "informations", InformationCommand},
    {I::Directory, "directory", Open<&S::DirectoryWindow>},
    {I::MosfetParameters, "mosfet parameters", Open<&S::MosfetForm>},
    {I::Sensitivity, "sensitivity", SensitivityCommand},
    {I::Back, "back", SendBack},
    {I::OutputSpectrum, "output spectrum", Open<&S::SpectrumForm>},
    {I::Quit, "quit", QuitCommand},
};
// Checked at compile time, so a row placed out of item order stops the build instead of running
// the wrong command.
static_assert(RowsInItemOrder(kMainMenu));

}  // namespace

// The span refers to a table with static storage, so callers may keep it for the whole run.
std::span<const MenuRow<MainMenuItem>> MainMenuRows() { return kMainMenu; }

void MainMenuCommand(Program& p, UiObject& menu) {
  RunMenuItem(p, MainMenuRows(), menu.currentItem);
}

void MosfetFormClosed(Program& p) {
  (void)OpenWindow(p.ui, *p.screen.DirectoryWindow);
  (void)OpenWindow(p.ui, *p.screen.NetlistForm);
}

}  // namespace zolk
