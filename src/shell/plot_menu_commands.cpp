// The plot menu, whose items act on the plot of the window on top, and the message
// menu of the message log.
#include "shell/commands.h"
#include "shell/plot_on_top.h"
#include "shell/program_state.h"
#include "ui/text_area.h"
#include "ui/window_stack.h"

namespace zolk {

namespace {

enum PlotMenuItem {
  SaveReferenceItem = 1, DeleteReferenceItem, SaveInReportItem, CloseReportItem,
  ParametersItem,
};

}  // namespace

void PlotMenuCommand(Program& p, UiObject& menu) {
  const PlotOnTop plot = WhichPlot(p);
  ScreenObjects& s = p.screen;
  switch (menu.currentItem) {
    // The reference commands tell the frequency and transient plots apart themselves.
    case SaveReferenceItem: SaveReference(p); break;
    case DeleteReferenceItem: DeleteReference(p); break;
    case SaveInReportItem:
      if (plot == PlotOnTop::Other) {
        p.log.WriteMessage("* Save the messages listing");
      } else {
        RequestReport(p, plot == PlotOnTop::Frequency ? FrequencyTable : TransientTable);
      }
      break;
    case CloseReportItem: CloseReport(p); break;
    case ParametersItem:
      OpenWindow(p.ui, plot == PlotOnTop::Frequency   ? *s.FrequencyForm
                       : plot == PlotOnTop::Transient ? *s.TransientForm
                                                      : *s.PoleZeroForm);
      break;
    default: break;
  }
}

void MessageMenuCommand(Program& p, UiObject& menu) {
  if (menu.currentItem == 1) ClearTextArea(p.ui, *p.screen.MessageLogArea);
  if (menu.currentItem == 2) RequestReport(p, MessageListing);
}

}  // namespace zolk
