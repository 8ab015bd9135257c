// The three menus: the rows of their items and the commands the items run. The plot
// menu's items act on the plot of the window on top; the message menu's on the log.
#include "shell/menus.h"

#include "shell/analysis_commands.h"
#include "shell/export_commands.h"
#include "shell/information_command.h"
#include "shell/plot_on_top.h"
#include "shell/program.h"
#include "shell/reference_commands.h"
#include "shell/report_commands.h"
#include "ui/objects.h"
#include "ui/text_area.h"
#include "ui/window_stack.h"

namespace zolk {

namespace {

// Sensitivities are computed for the node at which the adjoint network is excited and
// need a sampled input.
void SensitivityCommand(Program& p) {
  const ScreenObjects& s = p.screen;
  // Both values are node numbers typed into form fields, so the test is repeated at every choice
  // of the item and follows later edits. The node mismatch is reported first; the sampling mode is
  // looked at only when the nodes agree.
  if (s.sensitivityNode->edit.intValue != s.outputNode->edit.intValue) {
    p.log.WriteMessage("* Sensitivities not available for the current output node");
  } else if (s.samplingMode->list.selection == static_cast<int>(SamplingMode::None)) {
    p.log.WriteMessage("* Sensitivity analysis for unsampled input not implemented");
  } else {
    (void)OpenWindow(p.ui, *s.SensitivityForm);
  }
}

// Passing the member pointer as a template argument gives each window its own function without
// captured state, which a row's plain function pointer requires. The window itself is looked up in
// p.screen at the time of the call.
template <UiObject* ScreenObjects::*window>
void Open(Program& p) {
  (void)OpenWindow(p.ui, *(p.screen.*window));
}

// DirectoryWindow comes first so that NetlistForm ends up on top of it, the same order as in
// MosfetFormClosed.
void OpenNetlist(Program& p) {
  (void)OpenWindow(p.ui, *p.screen.DirectoryWindow);
  (void)OpenWindow(p.ui, *p.screen.NetlistForm);
}

void SendBack(Program& p) { (void)SendWindowBack(p.ui); }
void QuitCommand(Program& p) { Quit(p.ui); }

using S = ScreenObjects;
using I = MainMenuItem;
// Items that only show a window use Open; those with a condition, a second window or another
// action have a function of their own. Numbers start at 1, so row 0 holds Netlist as 1 and row 15
// holds Noise as 16.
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
    {I::Noise, "noise", Open<&S::NoiseForm>},
};
// The check runs over the rows, not over the enum: two swapped rows stop the build, but an enum
// value added at the end without a row still compiles, and choosing it then runs nothing.
static_assert(RowsInItemOrder(kMainMenu));

}  // namespace

std::span<const MenuRow<MainMenuItem>> MainMenuRows() { return kMainMenu; }

void MainMenuCommand(Program& p, UiObject& menu) {
  // A currentItem of 0 equals no row's number, so nothing runs; 12 finds the Sensitivity row and
  // calls SensitivityCommand.
  RunMenuItem(p, MainMenuRows(), menu.list.currentItem);
}

void MosfetFormClosed(Program& p) {
  (void)OpenWindow(p.ui, *p.screen.DirectoryWindow);
  (void)OpenWindow(p.ui, *p.screen.NetlistForm);
}

namespace {

void SaveInReport(Program& p) {
  // The plot is determined when the command runs, from the window on top at that moment, so
  // nothing has to remember which plot the menu was opened for.
  const PlotOnTop plot = WhichPlot(p);
  if (plot == PlotOnTop::Other) {
    p.log.WriteMessage("* Save the messages listing");
  } else {
    // Other has been dealt with above, so anything that is not Frequency here is the transient
    // plot.
    RequestReport(p, plot == PlotOnTop::Frequency ? FrequencyTable : TransientTable);
  }
}

void OpenPlotParameters(Program& p) {
  const PlotOnTop plot = WhichPlot(p);
  // PoleZeroForm is the fallback: it opens for whatever top window is neither MainWindow nor
  // TransientWindow.
  const ScreenObjects& s = p.screen;
  (void)OpenWindow(p.ui, plot == PlotOnTop::Frequency   ? *s.FrequencyForm
                   : plot == PlotOnTop::Transient ? *s.TransientForm
                                                  : *s.PoleZeroForm);
}

void ClearMessages(Program& p) { ClearTextArea(p.ui, *p.screen.MessageLogArea); }
// Unlike SaveInReport, this always requests the message listing and does not ask which window is
// on top.
void SaveMessages(Program& p) { RequestReport(p, MessageListing); }

// The reference commands tell the frequency and transient plots apart themselves.
using P = PlotMenuItem;
constexpr MenuRow<PlotMenuItem> kPlotMenu[] = {
    {P::SaveReference, "save as reference", SaveReference},
    {P::DeleteReference, "delete reference", DeleteReference},
    {P::SaveInReport, "save in report file", SaveInReport},
    {P::CloseReport, "close report file", CloseReport},
    {P::Parameters, "parameters", OpenPlotParameters},
    {P::Export, "export", ExportPlotOnTop},
};
// The same row order check as for the main menu: SaveReference must stand first as 1 and Export
// sixth as 6.
static_assert(RowsInItemOrder(kPlotMenu));

using M = MessageMenuItem;
constexpr MenuRow<MessageMenuItem> kMessageMenu[] = {
    {M::ClearMessages, "Clear messages", ClearMessages},
    {M::SaveInReport, "Save in report", SaveMessages},
};
static_assert(RowsInItemOrder(kMessageMenu));

}  // namespace

std::span<const MenuRow<PlotMenuItem>> PlotMenuRows() { return kPlotMenu; }
std::span<const MenuRow<MessageMenuItem>> MessageMenuRows() { return kMessageMenu; }

void PlotMenuCommand(Program& p, UiObject& menu) { RunMenuItem(p, PlotMenuRows(), menu.list.currentItem); }

void MessageMenuCommand(Program& p, UiObject& menu) {
  RunMenuItem(p, MessageMenuRows(), menu.list.currentItem);
}

}  // namespace zolk
