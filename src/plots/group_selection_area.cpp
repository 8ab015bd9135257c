#include "plots/group_selection_area.h"

#include <algorithm>
#include <string>

#include "platform/graphics_state_saver.h"

namespace zolk {

namespace {

// Element n (from 1) sits in column (n-1) mod columns and row (n-1) div columns; the
// cell's letter is at its origin and the name 6 pixels to the right.
struct Cell {
  int x = 0, y = 0;
};

Cell CellOf(int n, int columns) {
  return {((n - 1) % columns) * kGroupCellWidth + 1, ((n - 1) / columns) * kGroupRowHeight};
}

void SmallText(Graphics& g) {
  g.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
  g.SetTextJustify(HJustify::Left, VJustify::Top);
}

const char* const kHelpLines[] = {
    "Prefixes a..z: correlated groups; *: uncorrelated",
    "Change w/mouse and [a]..[z], [*] keys",
    "Press [s] in the fr. resp. graph to list sensitivities",
};

}  // namespace

int GroupColumns(int areaWidth) { return std::max(1, areaWidth / kGroupCellWidth); }

void DrawGroupSelection(Graphics& g, const UiObject& area, const Circuit& circuit) {
  SmallText(g);
  const int columns = GroupColumns(area.width);
  for (int n = 1; n <= circuit.elementCount; ++n) {
    const Element& e = circuit.elements[static_cast<std::size_t>(n)];
    const Cell cell = CellOf(n, columns);
    g.OutTextXY(cell.x + 6, cell.y, e.name);
    if (e.selected) g.OutTextXY(cell.x, cell.y, std::string(1, e.group));
  }
  // The row below the last element; with no elements that is the top row.
  const int lastRow = circuit.elementCount > 0 ? (circuit.elementCount - 1) / columns : -1;
  int y = (lastRow + 1) * kGroupRowHeight;
  for (const char* line : kHelpLines) {
    g.OutTextXY(1, y, line);
    y += kGroupRowHeight;
  }
}

bool GroupSelectionEvent(Graphics& g, const UiEvent& event, const UiObject& area,
                         Circuit& circuit, SensitivityState& state) {
  if (event.kind == EventKind::Key) {
    const char key = static_cast<char>(event.key);
    if (IsGroupLetter(key)) state.currentGroupLetter = key;
    return false;
  }
  // A press, or a move with a button held: dragging paints over several cells.
  if (!event.IsPointer() || event.buttons == 0) return false;
  const int columns = GroupColumns(area.width);
  const int column = event.x / kGroupCellWidth + 1;
  if (column > columns) return false;
  // The rows are taken 3 pixels lower than they are drawn; the division truncates toward
  // zero, so the 3 pixels above the first row still count as row 0.
  const int row = (event.y - 3) / kGroupRowHeight;
  const int n = row * columns + column;
  if (n < 1 || n > circuit.elementCount) return false;

  Element& e = circuit.elements[static_cast<std::size_t>(n)];
  e.selected = event.buttons == kLeftButton;
  const Cell cell = CellOf(n, columns);
  GraphicsStateSaver saved(g);
  g.SetFillStyle(SolidFill, area.paper);
  g.Bar(cell.x, cell.y + 2, cell.x + 5, cell.y + 9);
  if (e.selected) {
    e.group = state.currentGroupLetter;
    g.SetColour(area.ink);
    SmallText(g);
    g.OutTextXY(cell.x, cell.y, std::string(1, e.group));
  }
  return true;
}

}  // namespace zolk
