// The rows of the plot menu, whose items act on the plot of the window on top, and of
// the message menu of the message log.
#include "shell/plot_menu_commands.h"

#include "shell/reference_commands.h"
#include "shell/report_commands.h"
#include "shell/menu_items.h"
#include "shell/plot_on_top.h"
#include "shell/program.h"
#include "ui/text_area.h"
#include "ui/window_stack.h"

namespace zolk {

namespace {

// WhichPlot looks at the window on top when the item runs, so the same menu row saves the
// frequency table over MainWindow and the transient table over TransientWindow. With another
// window on top no report is requested, only the message is written.
void SaveInReport(Program& p) {
  const PlotOnTop plot = WhichPlot(p);
  if (plot == PlotOnTop::Other) {
    p.log.WriteMessage("* Save the messages listing");
  } else {
    RequestReport(p, plot == PlotOnTop::Frequency ? FrequencyTable : TransientTable);
  }
}

// Here the third case is not refused: a top window that is neither MainWindow nor TransientWindow
// leads to PoleZeroForm.
void OpenPlotParameters(Program& p) {
  const PlotOnTop plot = WhichPlot(p);
  const ScreenObjects& s = p.screen;
  (void)OpenWindow(p.ui, plot == PlotOnTop::Frequency   ? *s.FrequencyForm
                   : plot == PlotOnTop::Transient ? *s.TransientForm
                                                  : *s.PoleZeroForm);
}

void ClearMessages(Program& p) { ClearTextArea(p.ui, *p.screen.MessageLogArea); }
// The listing is requested whatever window is on top.
void SaveMessages(Program& p) { RequestReport(p, MessageListing); }

// The reference commands tell the frequency and transient plots apart themselves.
using P = PlotMenuItem;
constexpr MenuRow<PlotMenuItem> kPlotMenu[] = {
    {P::SaveReference, "save as reference", SaveReference},
    {P::DeleteReference, "delete reference", DeleteReference},
    {P::SaveInReport, "save in report file", SaveInReport},
    {P::CloseReport, "close report file", CloseReport},
    {P::Parameters, "parameters", OpenPlotParameters},
};
// Keeps the table in step with the item numbers at compile time; a new item needs its row at the
// matching place.
static_assert(RowsInItemOrder(kPlotMenu));

using M = MessageMenuItem;
constexpr MenuRow<MessageMenuItem> kMessageMenu[] = {
    {M::ClearMessages, "Clear messages", ClearMessages},
    {M::SaveInReport, "Save in report", SaveMessages},
};
static_assert(RowsInItemOrder(kMessageMenu));

}  // namespace

// Both spans view static tables, so they stay valid after the call.
std::span<const MenuRow<PlotMenuItem>> PlotMenuRows() { return kPlotMenu; }
std::span<const MenuRow<MessageMenuItem>> MessageMenuRows() { return kMessageMenu; }

// The menu object supplies only the number of the chosen item; the plot it applies to is found
// later by the command itself.
void PlotMenuCommand(Program& p, UiObject& menu) { RunMenuItem(p, PlotMenuRows(), menu.currentItem); }

void MessageMenuCommand(Program& p, UiObject& menu) {
  RunMenuItem(p, MessageMenuRows(), menu.currentItem);
}

}  // namespace zolk
