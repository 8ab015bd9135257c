// The plot menu, whose items act on the plot of the window on top, and the message
// menu of the message log.
#include "shell/commands.h"
#include "shell/program_state.h"
#include "ui/text_area.h"
#include "ui/window_stack.h"

namespace zolk {

namespace {

enum PlotMenuItem {
  SaveReferenceItem = 1, DeleteReferenceItem, SaveInReportItem, CloseReportItem,
  ParametersItem,
};

enum class PlotOnTop { Frequency, Transient, Other };

PlotOnTop WhichPlot(const Program& p) {
  if (p.ui.topWindow == p.screen.MainWindow) return PlotOnTop::Frequency;
  if (p.ui.topWindow == p.screen.TransientWindow) return PlotOnTop::Transient;
  return PlotOnTop::Other;
}


}  // namespace

void PlotMenuCommand(Program& p, UiObject& menu) {
  const PlotOnTop plot = WhichPlot(p);
  ScreenObjects& s = p.screen;
  switch (menu.currentItem) {
    case SaveReferenceItem:
    case DeleteReferenceItem:
      // The reference curves of the frequency and transient plots are kept by their
      // own module once it exists; other windows have none.
      if (plot == PlotOnTop::Other) p.log.WriteMessage("* Not implemented");
      break;
    case SaveInReportItem:
      if (plot == PlotOnTop::Other) {
        p.log.WriteMessage("* Save the messages listing");
      } else {
        const bool valid =
            plot == PlotOnTop::Frequency ? p.frequency.frequencyResponseValid : p.transient.transientValid;
        // A valid curve goes to the report (its table, 0 or 1) once the report exists.
        if (!valid) p.log.WriteMessage("* Nothing to save");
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
  // Item 2 "Save in report" copies the log into the report once the report exists.
}

}  // namespace zolk
