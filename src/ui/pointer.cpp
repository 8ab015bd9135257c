// The pointer: mouse mode reads the driver; keyboard mode turns arrow keys into moves
// and Enter, Space and Esc into the three buttons, leaving other character keys for the
// program. The arrow is drawn straight on the screen over a saved copy of its pixels.
#include "ui/pointer.h"

#include "platform/graphics_state_saver.h"

#include <algorithm>
#include <vector>

namespace zolk {
namespace {

// The arrow relative to its hot spot, the top-left corner.
constexpr Point kArrow[] = {{0, 0}, {9, 0}, {7, 2}, {9, 4}, {4, 9}, {2, 7}, {0, 9}};
constexpr int kArrowFill = 0;      // fixed colour numbers, whatever the scheme
constexpr int kArrowOutline = 15;


}  // namespace

void Pointer::Start() {
  buttons = 0;
  shown = false;
  passThrough = false;
  x = graphics_.MaxX() / 2;
  y = graphics_.MaxY() / 2;
  noMouse = !input_.MouseReset();
  if (!noMouse) {
    input_.SetMouseRange(graphics_.MaxX(), graphics_.MaxY());
    input_.SetMouseRatio(8, 16);
    input_.SetMousePosition(x, y);
  }
  saved_ = Image{};
  cursorX_ = x;
  cursorY_ = y;
  step = 8;
}

void Pointer::Poll() {
  const ShiftState shiftState = input_.Shift();
  const bool latched = shiftState.shift || shiftState.caps;

  if (!noMouse) {
    const MouseState mouse = input_.PollMouse();
    buttons = mouse.buttons;
    // A two-button mouse reaches the middle button with Shift or Caps Lock.
    if (buttons != 0 && latched) buttons = MiddleButton;
    if (mouse.x != cursorX_ || mouse.y != cursorY_) Move(mouse.x, mouse.y);
    return;
  }

  if (shiftState.scroll) return;  // Scroll Lock hands every key to the program
  // Without a latch a button key gives a press that lasts one poll: a click.
  if (!latched) buttons = 0;
  if (passThrough) {
    // The key left at an earlier poll was not asked for: it is not the program's.
    input_.DropKey();
    passThrough = false;
  }

  KeyStroke key;
  if (!input_.PeekKey(key)) return;
  bool leave = false;
  switch (key.scan) {
    case ScanLeft: Move(x - step, y); break;
    case ScanRight: Move(x + step, y); break;
    case ScanUp: Move(x, y - step); break;
    case ScanDown: Move(x, y + step); break;
    case ScanHome: step = 1; break;
    case ScanPgDn: step = 8; break;
    case ScanPgUp: step = 32; break;
    case ScanEnter: buttons ^= LeftButton; break;
    case ScanSpace: buttons ^= RightButton; break;
    case ScanEsc: buttons ^= MiddleButton; break;
    case 0: leave = true; break;  // a character typed by its code
    default: leave = key.ch != 0; break;  // an extended key that is no pointer key goes
  }
  if (leave)
    passThrough = true;
  else
    input_.DropKey();
}

void Pointer::Show() {
  if (shown) return;
  GraphicsStateSaver saver(graphics_);
  graphics_.SetViewPort(0, 0, graphics_.MaxX(), graphics_.MaxY(), true);
  // Near the right and bottom edges only the visible part of the arrow is kept.
  saved_ = graphics_.GetImage(cursorX_, cursorY_, std::min(cursorX_ + 9, graphics_.MaxX()),
                              std::min(cursorY_ + 9, graphics_.MaxY()));
  std::vector<Point> arrow(std::begin(kArrow), std::end(kArrow));
  for (Point& p : arrow) {
    p.x += cursorX_;
    p.y += cursorY_;
  }
  graphics_.SetWriteMode(WriteMode::Copy);
  graphics_.SetLineStyle(LineStyle::Solid);
  graphics_.SetFillStyle(SolidFill, kArrowFill);
  graphics_.SetColour(kArrowOutline);
  graphics_.FillPolygon(arrow);
  shown = true;
}

void Pointer::Hide() {
  if (!shown) return;
  GraphicsStateSaver saver(graphics_);
  graphics_.SetViewPort(0, 0, graphics_.MaxX(), graphics_.MaxY(), true);
  graphics_.PutImage(cursorX_, cursorY_, saved_, WriteMode::Copy);
  shown = false;
}

void Pointer::Move(int newX, int newY) {
  const bool wasShown = shown;
  Hide();
  newX = std::clamp(newX, 0, graphics_.MaxX());
  newY = std::clamp(newY, 0, graphics_.MaxY());
  cursorX_ = x = newX;
  cursorY_ = y = newY;
  if (!noMouse) input_.SetMousePosition(x, y);
  if (wasShown) Show();
}

bool Pointer::KeyAvailable() {
  bool available;
  if (noMouse && !input_.Shift().scroll && shown)
    available = passThrough;
  else
    available = input_.KeyWaiting();
  passThrough = false;
  return available;
}

void Pointer::WaitRelease() {
  Poll();
  while (buttons != 0) {
    input_.Idle();
    Poll();
  }
}

}  // namespace zolk
