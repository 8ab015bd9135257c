// Pop-up menus. The menu appears with its top-left corner at the pointer (moved so it
// fits the screen) over a saved copy of the screen, highlights the item under the
// pointer, and ends with a left press on the highlighted item or a cancel; the
// highlighted item stays remembered for the next opening.
#include "ui/menu.h"

#include <algorithm>
#include <memory>

#include "platform/graphics_state_saver.h"
#include "ui/face_box.h"
#include "ui/face_text.h"
#include "ui/graphics_startup.h"
#include "ui/objects.h"
#include "ui/window_stack.h"

namespace zolk {
namespace {

struct MenuRectangle {
  int x = 0, y = 0, w = 0, h = 0;
};

// A two-colour display backs the whole row, so the highlight is a reversed bar.
void DrawItem(Ui& ui, const UiObject& menu, const MenuRectangle& r, int item, int colour) {
  const int y = r.y + 7 + 8 * item;
  TextBacking(ui, r.x + 2, y, r.x + r.w - 2, y + 7, colour);
  FaceText(ui, r.x + 3, y, menu.list.options[static_cast<std::size_t>(item - 1)], colour, Pressed::No, 0);
}

void DrawMenu(Ui& ui, const UiObject& menu, const MenuRectangle& r) {
  Graphics& g = ui.graphics;
  Box(ui, r.x, r.y, r.w, r.h, Pressed::No, BoxFill::Face);
  g.SetTextStyle(Font::Default, TextDirection::Horizontal, 1);
  g.SetTextJustify(HJustify::Left, VJustify::Top);
  // The heading before the separator: a two-colour backing reaches the separator's row.
  FaceText(ui, r.x + 3, r.y + 3, menu.title, menu.ink);
  Box(ui, r.x + 3, r.y + 11, r.w - 6, 2, Pressed::No, BoxFill::Face);
  for (int i = 1; i <= menu.itemCount(); ++i)
    DrawItem(ui, menu, r, i, i == menu.list.currentItem ? ui.scheme.white : ui.scheme.black);
}

// The item row under the pointer, 0 for none. Rows count from the heading's baseline,
// so the strip between the separator and the first item is row 0. The menu opens with
// its left edge at the pointer, so that first column belongs to the menu: a pointer
// moved only up and down (the keyboard-driven one) still walks the items.
int RowUnderPointer(const Ui& ui, const UiObject& menu, const MenuRectangle& r) {
  const int px = ui.pointer.x;
  const int py = ui.pointer.y;
  if (!(r.x <= px && px < r.x + r.w)) return 0;
  const int row = (py - r.y - 7) / 8;  // truncates toward zero, as the rows above item 1 need
  return (row >= 1 && row <= menu.itemCount()) ? row : 0;
}

enum class Outcome { Chosen, Cancelled };

Outcome Track(Ui& ui, UiObject& menu, const MenuRectangle& r) {
  for (;;) {
    ui.pointer.Show();
    ui.pointer.Poll();
    const int row = RowUnderPointer(ui, menu, r);
    if (row != 0 && row != menu.list.currentItem) {
      ui.pointer.Hide();
      if (menu.list.currentItem >= 1 && menu.list.currentItem <= menu.itemCount())
        DrawItem(ui, menu, r, menu.list.currentItem, ui.scheme.black);
      menu.list.currentItem = row;
      DrawItem(ui, menu, r, row, ui.scheme.white);
      ui.pointer.Show();
    }
    const int buttons = ui.pointer.buttons;
    if (buttons != 0) {
      // Middle, or two buttons together, cancel; left alone chooses only once an item
      // is highlighted; right alone does nothing.
      const bool cancel = buttons > 2;
      const bool choose = buttons == LeftButton && menu.list.currentItem != 0;
      ui.pointer.WaitRelease();
      if (cancel) return Outcome::Cancelled;
      if (choose) return Outcome::Chosen;
      continue;
    }
    ui.input.Idle();
  }
}

}  // namespace

void PopUpMenu(Ui& ui, UiObject& menu) {
  Graphics& g = ui.graphics;
  ui.pointer.Show();
  ui.pointer.WaitRelease();
  GraphicsStateSaver saved(g);
  WholeScreen(g);

  MenuRectangle r;
  r.x = ui.pointer.x;
  r.y = ui.pointer.y;
  std::size_t longest = menu.title.size();
  for (const std::string& item : menu.list.options) longest = std::max(longest, item.size());
  r.h = 8 * menu.itemCount() + 16;
  r.w = 8 * static_cast<int>(longest) + 4;
  ClampRectangle(ui, r.x, r.y, r.w, r.h, 12, 20);

  const long freeBytes = static_cast<long>(std::min<std::size_t>(ui.memory.LargestFreeBlock(), 1L << 40));
  std::unique_ptr<SavedImage> background;
  if (freeBytes - kImageMemoryReserve >= BackgroundSize(ui, r.w, r.h)) {
    // The arrow must not be part of the copy, or closing the menu would paint it back.
    ui.pointer.Hide();
    background = SaveRectangle(ui, r.x, r.y, r.w, r.h);
  }
  if (!background) {
    Beep(ui);
    return;
  }

  ui.pointer.Hide();
  DrawMenu(ui, menu, r);

  Outcome outcome = Outcome::Cancelled;
  try {
    outcome = Track(ui, menu, r);
  } catch (...) {
    // Input ended with the menu up: take it off the screen before the program ends.
    ui.pointer.Hide();
    PutSavedImage(ui, *background, r.x, r.y);
    FreeSavedImage(ui, background);
    throw;
  }

  ui.pointer.Hide();
  PutSavedImage(ui, *background, r.x, r.y);
  FreeSavedImage(ui, background);
  if (outcome == Outcome::Chosen) CallBack(ui, menu.ActionCallback, menu);
}

}  // namespace zolk
