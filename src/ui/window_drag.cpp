// Moving and resizing the top window by dragging its frame: an outline drawn in
// exclusive-or follows the pointer until the buttons are released, then the window is
// moved (its picture carried along) or resized (drawn again), when memory allows.
#include "ui/window_stack.h"

#include <memory>

#include "platform/graphics_state_saver.h"
#include "ui/graphics_startup.h"
#include "ui/rubber_band.h"
#include "ui/window_metrics.h"

namespace zolk {
namespace {

struct Frame {
  int x, y, w, h;
  bool operator==(const Frame&) const = default;
};

struct Edges {
  bool left = false, top = false, right = false, bottom = false;
};

// The outline of a frame as an XOR rectangle: drawn twice, it is gone.
void DrawOutline(Graphics& g, int colour, const Frame& f) {
  RubberBand band;
  band.x0 = f.x;
  band.y0 = f.y;
  band.x1 = f.x + f.w;
  band.y1 = f.y + f.h;
  band.Toggle(g, colour);
}

void Follow(Frame& f, bool resize, const Edges& e, int dx, int dy) {
  if (!resize) {
    f.x += dx;
    f.y += dy;
    return;
  }
  if (e.right) f.w += dx;
  if (e.bottom) f.h += dy;
  if (e.left) {
    f.x += dx;
    f.w -= dx;
  }
  if (e.top) {
    f.y += dy;
    f.h -= dy;
  }
}

// The outline follows the pointer until no button is held; returns the final frame.
Frame TrackOutline(Ui& ui, Frame f, bool resize, const Edges& edges) {
  Graphics& g = ui.graphics;
  const int colour = ui.scheme.white;
  GraphicsStateSaver saved(g);
  g.SetViewPort(0, 0, g.MaxX(), g.MaxY(), true);
  ui.pointer.Hide();
  DrawOutline(g, colour, f);
  int lastX = ui.pointer.x;
  int lastY = ui.pointer.y;
  try {
    for (;;) {
      ui.pointer.Poll();
      if (ui.pointer.x != lastX || ui.pointer.y != lastY) {
        DrawOutline(g, colour, f);
        Follow(f, resize, edges, ui.pointer.x - lastX, ui.pointer.y - lastY);
        lastX = ui.pointer.x;
        lastY = ui.pointer.y;
        DrawOutline(g, colour, f);
      }
      if (ui.pointer.buttons == 0) break;
      ui.input.Idle();
    }
  } catch (...) {
    // Input ended mid-drag: the outline must not stay on the screen.
    DrawOutline(g, colour, f);
    throw;
  }
  DrawOutline(g, colour, f);
  return f;
}

void MoveTo(Ui& ui, UiObject& w, const Frame& to, bool needsSaving) {
  const int dx = to.x - w.x;
  const int dy = to.y - w.y;
  std::unique_ptr<SavedImage> picture = SaveRectangle(ui, w.x, w.y, w.width, w.height);
  if (!picture) {
    Beep(ui);
    return;
  }
  const bool hadBackground = static_cast<bool>(w.frame.savedImage);
  RestoreUnder(ui, w, needsSaving ? SavedPicture::Keep : SavedPicture::Free);
  w.x = to.x;
  w.y = to.y;
  if (needsSaving) {
    // The kept buffer has the window's size, which a move does not change.
    if (hadBackground)
      RecaptureRectangle(ui, *w.frame.savedImage, w.x, w.y);
    else
      w.frame.savedImage = SaveRectangle(ui, w.x, w.y, w.width, w.height);
  }
  PutSavedImage(ui, *picture, w.x, w.y);
  w.frame.clientViewport.x1 += dx;
  w.frame.clientViewport.x2 += dx;
  w.frame.clientViewport.y1 += dy;
  w.frame.clientViewport.y2 += dy;
  FreeSavedImage(ui, picture);
}

void ResizeTo(Ui& ui, UiObject& w, const Frame& to, bool needsSaving, long newSize) {
  RestoreUnder(ui, w, SavedPicture::Free);
  w.x = to.x;
  w.y = to.y;
  w.width = to.w;
  w.height = to.h;
  w.frame.backgroundSize = newSize;
  if (needsSaving) w.frame.savedImage = SaveRectangle(ui, w.x, w.y, w.width, w.height);
  DrawWindow(ui, w);
}

}  // namespace

void DragWindow(Ui& ui, UiObject& w) {
  Graphics& g = ui.graphics;
  const int px = ui.pointer.x;
  const int py = ui.pointer.y;
  const int right = w.x + w.width;
  const int bottom = w.y + w.height;
  const WindowMetrics& m = kWindowMetrics;
  const bool resize = w.frame.resizable && (px < w.x + m.border || py < w.y + m.border ||
                                      px > right - m.border || py > bottom - m.border);
  Edges edges;
  if (resize) {
    edges.right = right - px < m.resizeCorner;
    edges.bottom = bottom - py < m.resizeCorner;
    edges.left = px - w.x < m.resizeCorner;
    edges.top = py - w.y < m.resizeCorner;
  }

  const Frame before{w.x, w.y, w.width, w.height};
  Frame after = TrackOutline(ui, before, resize, edges);
  if (after == before) return;
  ClampRectangle(ui, after.x, after.y, after.w, after.h, w.frame.minWidth, w.frame.minHeight);

  const bool needsSaving = NeedsSaving(ui, w, after.x, after.y, after.w, after.h);
  const long newSize = BackgroundSize(ui, after.w, after.h);
  const long long largest = static_cast<long long>(ui.memory.LargestFreeBlock());
  const bool enough = largest - kImageMemoryReserve >= newSize;
  bool allowed;
  if (resize) {
    // Giving up the old background first pays for a new one no larger than it; that
    // holds only when there is an old background to give up.
    const bool oldPays = w.frame.savedImage && newSize <= w.frame.backgroundSize;
    allowed = !needsSaving || enough || oldPays;
  } else {
    // A move holds the window's picture and, over other windows, a new background at
    // the same time.
    allowed = enough && (w.frame.savedImage || !needsSaving || newSize + kImageMemoryReserve <= largest / 2);
  }
  if (!allowed) {
    Beep(ui);
    return;
  }
  if (resize)
    ResizeTo(ui, w, after, needsSaving, newSize);
  else
    MoveTo(ui, w, after, needsSaving);
  g.SetViewPort(w.frame.clientViewport);
}

}  // namespace zolk
