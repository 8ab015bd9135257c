// The Netlist File form and the Directory window that serves it. "Read" runs the netlist
// reader, which rebuilds the circuit and writes its echo and summary; the shell then
// carries the new circuit's sizes into the parameter fields. The directory window draws
// the names matching the "Mask" in columns of 78 pixels, 8 pixels a row, in the order
// the file system gives them; a left press on a name puts it, behind the mask's
// directory, into the "Filename" field of NetlistForm.
#include "shell/netlist_commands.h"

#include <algorithm>

#include "analysis/interpolation.h"
#include "circuit/netlist_reader.h"
#include "platform/directory.h"
#include "shell/form_parameters.h"
#include "shell/program.h"
#include "shell/report_commands.h"
#include "shell/validity.h"
#include "ui/events.h"
#include "ui/objects.h"
#include "ui/window_stack.h"

namespace zolk {

namespace {

// Fields whose ranges follow the circuit just read.
void UpdateFormsForCircuit(Program& p) {
  ScreenObjects& s = p.screen;
  const Circuit& c = p.circuit;
  s.estimatedOrder->edit.intValue = c.complexityOrder;
  s.inputPhase->edit.maxValue = c.phaseCount;
  s.outputPhase->edit.maxValue = c.phaseCount;
  // Phases left from a netlist with more phases would name no numerator.
  if (s.inputPhase->edit.intValue > c.phaseCount) s.inputPhase->edit.intValue = 1;
  if (s.outputPhase->edit.intValue > c.phaseCount) s.outputPhase->edit.intValue = 1;
  Invalidate(p, Dependency::Analysis);
  s.sensitivityNode->edit.maxValue = c.variableCount;
  // "Output node" starts at 1: without variables its range would be empty and its
  // editor would refuse every value, so the user could never leave it.
  s.outputNode->edit.maxValue = std::max<int>(1, c.variableCount);
  if (s.outputNode->edit.intValue > c.variableCount) s.outputNode->edit.intValue = 1;
  if (s.sensitivityNode->edit.intValue > c.variableCount) s.sensitivityNode->edit.intValue = 1;
}

}  // namespace

void ReadNetlistCommand(Program& p) {
  ScreenObjects& s = p.screen;
  (void)CloseWindow(p.ui, *s.NetlistForm);
  (void)CloseWindow(p.ui, *s.DirectoryWindow);
  // The group selection area shows the elements of the circuit being replaced.
  (void)CloseWindow(p.ui, *s.SensitivityForm);
  // The reader uses the report's text channel.
  if (p.report.reportFileOpen) CloseReportFile(p);

  NetlistReadResult result = ReadNetlist(s.filename->edit.text, s.numberOfPhases->edit.intValue,
                                         CurrentMosfetParameters(p), p.circuit, p.log);
  if (!result.fileName.empty()) s.filename->edit.text = result.fileName.substr(0, 60);
  p.baseName = result.baseName;
  if (!result.opened) return;

  UpdateFormsForCircuit(p);
  p.stages.Set(Stage::Netlist);
  (void)OpenWindow(p.ui, *s.AnalysisForm);
}

namespace {

constexpr int kColumnWidth = 78;
constexpr int kRowHeight = 8;
constexpr int kColumnGap = 4;  // blank pixels before the next column's names

}  // namespace

void ListDirectory(Program& p, UiObject& caller) {
  Graphics& g = p.graphics;
  UiObject& area = *p.screen.DirectoryArea;
  g.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
  if (&caller != &area) {
    g.SetFillStyle(SolidFill, area.paper);
    g.Bar(0, 0, area.width, area.height);
  }
  g.SetColour(area.ink);
  // The window's minimum width keeps at least one column; the guard keeps it so.
  const int columns = std::max(1, area.width / kColumnWidth);
  const ViewPort view = g.GetViewPort();
  int count = 0;
  for (const std::string& name : FindEntries(p.screen.mask->edit.text)) {
    // A long name is cut at the start of the next column instead of running into it.
    const int left = view.x1 + (count % columns) * kColumnWidth + 3;
    const int right = std::min(view.x2, left + kColumnWidth - kColumnGap);
    if (left <= right) {
      g.SetViewPort(left, view.y1, right, view.y2, true);
      g.OutTextXY(0, (count / columns) * kRowHeight, name);
    }
    ++count;
  }
  g.SetViewPort(view.x1, view.y1, view.x2, view.y2, view.clip);
  p.directory.columns = columns;
  p.directory.lastIndex = count - 1;
}

void PickFile(Program& p, UiObject&) {
  if (p.ui.event.eventCode != kLeftPress) return;
  const int column = (p.ui.event.x - 3) / kColumnWidth;
  if (column >= p.directory.columns) return;
  const int row = (p.ui.event.y - 3) / kRowHeight;
  const int index = row * p.directory.columns + column;
  if (index > p.directory.lastIndex) return;

  // The directory may have changed since it was drawn: take what has that place now.
  const std::vector<std::string> entries = FindEntries(p.screen.mask->edit.text);
  if (index >= static_cast<int>(entries.size())) return;
  std::string dir, name, ext;
  SplitPath(p.screen.mask->edit.text, dir, name, ext);
  UiObject& filename = *p.screen.filename;
  filename.edit.text = (dir + entries[index]).substr(0, 60);
  // Drawing the field of a form that lies under another window would paint over that
  // window, and raising the form later puts back its old picture: so an open form is
  // brought to the top first, where the user is about to press "Read" anyway.
  UiObject& form = *p.screen.NetlistForm;
  if (!form.frame.isOpen) return;
  if (p.ui.topWindow != &form) (void)OpenWindow(p.ui, form);
  if (p.ui.topWindow == &form) RedrawObject(p.ui, filename);
}

}  // namespace zolk
