// The window stack: open windows form a circular doubly linked list whose "below"
// links run from the top window down and wrap round to the top again. A window keeps
// the pixels under it only while another window lies under it; over bare desktop the
// desktop pattern is painted again instead. Raising or sending back peels off only the
// windows that overlap the one being moved and paints them again in the new order.
#include "ui/window_stack.h"

#include <algorithm>
#include <vector>

#include "platform/graphics_state_saver.h"
#include "ui/graphics_startup.h"
#include "ui/objects.h"
#include "ui/window_metrics.h"

namespace zolk {
namespace {

long long LargestFree(const Ui& ui) { return static_cast<long long>(ui.memory.LargestFreeBlock()); }

// Rectangles include both ends, so frames that only touch overlap.
bool Overlap(const UiObject& a, int x, int y, int w, int h) {
  return a.x <= x + w && x <= a.x + a.width && a.y <= y + h && y <= a.y + a.height;
}

void LinkOnTop(Ui& ui, UiObject& w) {
  UiObject* top = ui.topWindow;
  if (top == &w) return;
  UiObject* lowest = top->frame.above;
  w.frame.below = top;
  w.frame.above = lowest;
  lowest->frame.below = &w;
  top->frame.above = &w;
  ui.topWindow = &w;
}

void Unlink(UiObject& w) {
  w.frame.above->frame.below = w.frame.below;
  w.frame.below->frame.above = w.frame.above;
  w.frame.above = w.frame.below = nullptr;
}

// The window's picture goes into its own buffers, which already have the right size.
void KeepPicture(Ui& ui, UiObject& p, std::unique_ptr<SavedImage>& picture) {
  if (!picture) return;
  if (p.frame.savedImage) {
    p.frame.savedImage->strips.swap(picture->strips);
    FreeSavedImage(ui, picture);
  } else {
    p.frame.savedImage = std::move(picture);
  }
}

enum class Restack { Raise, Back };

// Raises w (or, in Back mode, sends the top window w to the bottom). Each marked window
// is peeled off the screen into its own buffers from the top down, leaving what lay
// under all of them; then they are put back from the bottom up in the new order, each
// one saving what now lies under it when another window is there.
bool RestackWindows(Ui& ui, UiObject& w, Restack mode) {
  Graphics& g = ui.graphics;
  WholeScreen(g);
  ui.pointer.Hide();
  w.frame.mark = false;

  std::vector<UiObject*> range;  // the affected windows, top first
  UiObject* p = ui.topWindow;
  do {
    range.push_back(p);
    if (mode == Restack::Raise && p == &w) break;
    p = p->frame.below;
  } while (p != ui.topWindow);

  // Marking, and the memory the operation will hold at most: every marked window
  // without a saved image gets one, plus one temporary image at a time.
  long long reserve = kImageMemoryReserve;
  for (UiObject* q : range) {
    if (q != &w) {
      q->frame.mark = Overlap(*q, w.x, w.y, w.width, w.height);
      if (q->frame.mark) w.frame.mark = true;
    }
    if (q->frame.mark && !q->frame.savedImage) reserve += q->frame.backgroundSize;
  }
  for (UiObject* q : range) {
    if (q->frame.mark && LargestFree(ui) - reserve <= q->frame.backgroundSize) {
      Beep(ui);
      for (UiObject* r : range) r->frame.mark = false;
      return false;
    }
  }

  for (UiObject* q : range) {
    if (!q->frame.mark) continue;
    std::unique_ptr<SavedImage> picture = SaveRectangle(ui, q->x, q->y, q->width, q->height);
    RestoreUnder(ui, *q, SavedPicture::Keep);
    KeepPicture(ui, *q, picture);
  }

  std::vector<UiObject*> newOrder;  // the affected windows in their new order, top first
  if (mode == Restack::Raise) {
    Unlink(w);
    LinkOnTop(ui, w);
    newOrder.push_back(&w);
    for (UiObject* q : range)
      if (q != &w) newOrder.push_back(q);
  } else {
    ui.topWindow = w.frame.below;
    newOrder.assign(range.begin() + 1, range.end());
    newOrder.push_back(&w);
  }

  for (auto it = newOrder.rbegin(); it != newOrder.rend(); ++it) {
    UiObject& q = **it;
    if (!q.frame.mark) continue;
    q.frame.mark = false;
    const bool keepBackground = NeedsSaving(ui, q, q.x, q.y, q.width, q.height);
    std::unique_ptr<SavedImage> background;
    if (keepBackground) background = SaveRectangle(ui, q.x, q.y, q.width, q.height);
    if (q.frame.savedImage) PutSavedImage(ui, *q.frame.savedImage, q.x, q.y);
    if (background) {
      q.frame.savedImage->strips.swap(background->strips);
      FreeSavedImage(ui, background);
    } else {
      FreeSavedImage(ui, q.frame.savedImage);
    }
  }
  return true;
}

// A window that comes up again shows its picture from when it went under; its fields and
// choices are drawn again from their values, which the program may have changed since.
void RedrawValues(Ui& ui, UiObject& w) {
  for (UiObject* child = w.frame.firstChild; child != nullptr; child = child->next)
    if (child->kind == ObjectKind::EditField || child->kind == ObjectKind::ChoiceList)
      RedrawObject(ui, *child);
}

}  // namespace

ViewPort ClientArea(const UiObject& window) {
  const WindowMetrics& m = kWindowMetrics;
  return {window.x + m.border, window.y + m.clientTop, window.x + window.width - m.border,
          window.y + window.height - m.border, true};
}

void ClampRectangle(const Ui& ui, int& x, int& y, int& w, int& h, int minW, int minH) {
  const int maxX = ui.graphics.MaxX();
  const int maxY = ui.graphics.MaxY();
  if (w < minW)
    w = minW;
  else if (w > maxX)
    w = maxX;
  if (h < minH)
    h = minH;
  else if (h > maxY)
    h = maxY;
  if (x < 0)
    x = 0;
  else if (x + w > maxX)
    x = maxX - w;
  if (y < 0)
    y = 0;
  else if (y + h > maxY)
    y = maxY - h;
}

bool NeedsSaving(const Ui& ui, const UiObject& window, int x, int y, int w, int h) {
  if (ui.topWindow == nullptr) return false;
  // An open window looks from the one below it down to the lowest; a window about to be
  // opened goes above the current top, so every open window lies below it.
  const UiObject* p = window.frame.isOpen ? window.frame.below : ui.topWindow;
  if (p == nullptr) return false;
  if (window.frame.isOpen && p == ui.topWindow) return false;  // it is the lowest
  do {
    if (p != &window && p->frame.isOpen && Overlap(*p, x, y, w, h)) return true;
    p = p->frame.below;
  } while (p != nullptr && p != ui.topWindow);
  return false;
}

void RestoreUnder(Ui& ui, UiObject& window, SavedPicture picture) {
  if (window.frame.savedImage) {
    PutSavedImage(ui, *window.frame.savedImage, window.x, window.y);
    if (picture == SavedPicture::Free) FreeSavedImage(ui, window.frame.savedImage);
    return;
  }
  Graphics& g = ui.graphics;
  GraphicsStateSaver saved(g);
  WholeScreen(g);
  DesktopFill(ui);
  g.Bar(window.x, window.y, window.x + window.width, window.y + window.height);
}

bool OpenWindow(Ui& ui, UiObject& w) {
  Graphics& g = ui.graphics;
  if (ui.topWindow == nullptr) {
    ui.topWindow = &w;
    w.frame.above = w.frame.below = &w;
  }
  if (!w.frame.isOpen) {
    ClampRectangle(ui, w.x, w.y, w.width, w.height, w.frame.minWidth, w.frame.minHeight);
    w.frame.backgroundSize = BackgroundSize(ui, w.width, w.height);
    const bool save = NeedsSaving(ui, w, w.x, w.y, w.width, w.height);
    if (save && LargestFree(ui) - kImageMemoryReserve < w.frame.backgroundSize) {
      Beep(ui);
      return false;
    }
    LinkOnTop(ui, w);
    ui.pointer.Hide();
    if (save) w.frame.savedImage = SaveRectangle(ui, w.x, w.y, w.width, w.height);
    w.frame.isOpen = true;
    DrawWindow(ui, w);
    g.SetViewPort(w.frame.clientViewport);
    if (const UiObject* target = w.frame.pointerTarget)
      ui.pointer.Move(w.x + kWindowMetrics.border + target->x + target->width / 2,
                      w.y + kWindowMetrics.clientTop + target->y + 6);
    return true;
  }
  if (ui.topWindow != &w) {
    if (!RestackWindows(ui, w, Restack::Raise)) return false;
    RedrawValues(ui, w);
    g.SetViewPort(ui.topWindow->frame.clientViewport);
  }
  return true;
}

bool CloseWindow(Ui& ui, UiObject& w) {
  if (!w.frame.isOpen) return true;
  if (!OpenWindow(ui, w)) return false;
  Graphics& g = ui.graphics;
  WholeScreen(g);
  ui.pointer.Hide();
  RestoreUnder(ui, w, SavedPicture::Free);
  w.frame.isOpen = false;
  if (w.frame.below == &w) {
    ui.topWindow = nullptr;
    w.frame.above = w.frame.below = nullptr;
    ui.quitFlag = true;
  } else {
    ui.topWindow = w.frame.below;
    g.SetViewPort(ui.topWindow->frame.clientViewport);
    Unlink(w);
  }
  CallBack(ui, w.ActionCallback, w);
  return true;
}

bool SendWindowBack(Ui& ui) {
  if (ui.topWindow == nullptr) return true;
  if (!RestackWindows(ui, *ui.topWindow, Restack::Back)) return false;
  RedrawValues(ui, *ui.topWindow);
  ui.graphics.SetViewPort(ui.topWindow->frame.clientViewport);
  return true;
}

}  // namespace zolk
