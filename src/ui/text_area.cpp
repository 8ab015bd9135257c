// The text area: characters go into a ring buffer of capacity + 1 positions and are
// drawn page by page in the small stroked font; a full page is cleared and writing
// starts again at its top. The scroll bar shows which part of the stored text the page
// holds, and its three click zones move the page.
#include "ui/text_area.h"

#include <cmath>

#include "ui/face_box.h"
#include "ui/graphics_startup.h"
#include "ui/objects.h"
#include "ui/window_stack.h"

namespace zolk {
namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kTab = '\t';
constexpr int kUnlimitedPages = -1;

// The buffer has N + 1 positions; positions wrap in both directions.
int Positions(const UiObject& area) { return area.ring.capacity + 1; }
int Next(const UiObject& area, int p) { return p == area.ring.capacity ? 0 : p + 1; }
int Previous(const UiObject& area, int p) { return p == 0 ? area.ring.capacity : p - 1; }
// Characters from position b up to, not including, position a.
int Count(const UiObject& area, int a, int b) {
  return (a - b + Positions(area)) % Positions(area);
}

int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// An area whose capacity was set after it was created gets a buffer of that size, and
// starts empty so that no position points outside it.
void EnsureBuffer(UiObject& area) {
  if (static_cast<int>(area.ring.buffer.size()) == Positions(area)) return;
  area.ring.buffer.assign(static_cast<std::size_t>(Positions(area)), ' ');
  area.ring.tail = area.ring.head = area.ring.viewTop = area.ring.drawPos = 0;
}

// A clean page: the text rectangle left of the scroll bar, writing from its top.
void FreshPage(Ui& ui, UiObject& area, int& pagesStarted) {
  ui.graphics.BarWithOutline(area.x, area.y, area.x + area.ring.scrollBarX, area.y + area.height);
  area.ring.viewTop = area.ring.drawPos;
  area.ring.penX = 3;
  area.ring.penY = 0;
  ++pagesStarted;
}

// Draws from drawPos towards head; stops when a page fills and no more pages may start.
void DrawStoredText(Ui& ui, UiObject& area, int pageLimit) {
  Graphics& g = ui.graphics;
  int pagesStarted = 0;
  if (area.ring.drawPos == area.ring.head) {
    FreshPage(ui, area, pagesStarted);
    return;
  }
  g.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
  g.SetTextJustify(HJustify::Left, VJustify::Top);
  std::string run;
  while (area.ring.drawPos != area.ring.head) {
    const char ch = area.ring.buffer[static_cast<std::size_t>(area.ring.drawPos)];
    // Wrap before a character could run into the scroll bar; a carriage return goes
    // back to the margin anyway, so it never wraps.
    if (area.ring.penX + 7 > area.ring.scrollBarX && ch != kCarriageReturn) {
      area.ring.penX = 3;
      area.ring.penY += 8;
    }
    if (area.ring.penY + 12 > area.height) {
      if (pagesStarted == pageLimit) return;
      FreshPage(ui, area, pagesStarted);
    }
    if (ch == kCarriageReturn) {
      area.ring.penX = 3;
    } else if (ch == kLineFeed) {
      area.ring.penY += 8;
    } else if (ch == kTab) {
      area.ring.penX = (area.ring.penX / 40 + 1) * 40;
    } else {
      // The characters up to the next control character or wrap go out as one text: the
      // same glyphs at the same places as one by one, each after the last one's advance.
      run.assign(1, ch);
      int penX = area.ring.penX + g.TextWidth(run);
      int next = Next(area, area.ring.drawPos);
      while (next != area.ring.head) {
        const char c = area.ring.buffer[static_cast<std::size_t>(next)];
        if (c == kCarriageReturn || c == kLineFeed || c == kTab || penX + 7 > area.ring.scrollBarX) break;
        penX += g.TextWidth(std::string(1, c));
        run.push_back(c);
        next = Next(area, next);
      }
      g.MoveTo(area.x + area.ring.penX, area.y + area.ring.penY);
      g.OutText(run);
      area.ring.penX = g.GetX() - area.x;
      area.ring.drawPos = Previous(area, next);
    }
    area.ring.drawPos = Next(area, area.ring.drawPos);
  }
}

// The thumb spans the part of the stored text that the page shows; the rest of the
// track is filled with the active face.
void DrawThumb(Ui& ui, UiObject& area) {
  Graphics& g = ui.graphics;
  g.SetTextStyle(Font::Default, TextDirection::Horizontal, 1);
  FaceFill(ui, ui.scheme.activeFace);
  const int trackLength = area.height - 20;
  const int total = Count(area, area.ring.head, area.ring.tail);
  int thumbLength = trackLength;
  int thumbTop = area.y + 10;
  if (total != 0) {
    thumbLength = RoundHalfEven(double(Count(area, area.ring.drawPos, area.ring.viewTop)) * trackLength / total);
    thumbTop = area.y + 10 +
               RoundHalfEven(double(Count(area, area.ring.viewTop, area.ring.tail)) * trackLength / total);
  }
  const int left = area.x + area.ring.scrollBarX + 5;
  const int right = area.x + area.ring.scrollBarX + 11;
  g.Bar(left, area.y + 10, right, thumbTop);
  g.Bar(left, thumbTop + thumbLength, right, area.y + area.height - 10);
  if (thumbLength > 0) Box(ui, left, thumbTop, 6, thumbLength, Pressed::No, BoxFill::Face);
}

// Stores text and draws what is undrawn, in the area's window, which is on top. A page
// limit of 1 redraws one page from drawPos; unlimited pages follow the newest text.
void StoreAndDraw(Ui& ui, UiObject& area, const std::string& text, int pageLimit) {
  EnsureBuffer(area);
  Graphics& g = ui.graphics;
  ui.pointer.Hide();
  if (area.owner != nullptr) g.SetViewPort(ClientArea(*area.owner));
  g.SetFillStyle(SolidFill, area.paper);
  g.SetColour(area.ink);

  // Text that an earlier one-page redraw left undrawn is skipped: new text always
  // shows the newest page.
  if (pageLimit == kUnlimitedPages && area.ring.drawPos != area.ring.head) area.ring.drawPos = area.ring.head;

  for (char ch : text) {
    area.ring.buffer[static_cast<std::size_t>(area.ring.head)] = ch;
    area.ring.head = Next(area, area.ring.head);
    if (area.ring.head == area.ring.tail) {  // full: the oldest character goes
      if (area.ring.viewTop == area.ring.tail) area.ring.viewTop = Next(area, area.ring.viewTop);
      if (area.ring.drawPos == area.ring.tail) area.ring.drawPos = Next(area, area.ring.drawPos);
      area.ring.tail = Next(area, area.ring.tail);
    }
  }

  DrawStoredText(ui, area, pageLimit);
  DrawThumb(ui, area);
  if (const UiObject* top = ui.topWindow ? ui.topWindow : area.owner) g.SetViewPort(top->frame.clientViewport);
}

// Writing to an area brings its window to the top; false when memory did not allow it.
bool BringToTop(Ui& ui, UiObject& area) {
  UiObject* window = area.owner;
  if (window == nullptr) return false;
  return ui.topWindow == window || OpenWindow(ui, *window);
}

void RedrawOnePage(Ui& ui, UiObject& area) {
  area.ring.drawPos = area.ring.viewTop;
  area.ring.penY = area.height;  // the first character then opens a fresh page at viewTop
  StoreAndDraw(ui, area, std::string(), 1);
}

}  // namespace

void AppendText(Ui& ui, UiObject& area, const std::string& text) {
  if (!BringToTop(ui, area)) return;  // not enough memory to bring it up: store nothing
  StoreAndDraw(ui, area, text, kUnlimitedPages);
}

void RedrawTextArea(Ui& ui, UiObject& area) {
  Graphics& g = ui.graphics;
  StretchToClient(area);
  if (const UiObject* window = area.owner) g.SetViewPort(ClientArea(*window));
  ui.pointer.Hide();
  area.ring.scrollBarX = area.width - 13;

  const int bar = area.x + area.ring.scrollBarX;
  const int top = area.y;
  const int bottom = area.y + area.height;
  Box(ui, bar + 3, top, 10, area.height, Pressed::Yes, BoxFill::Face);

  // Arrow heads: an outline in the edge colour, filled with the face, and the side that
  // faces the light drawn again so the arrows look raised.
  FaceFill(ui, ui.scheme.face);
  g.SetColour(ui.scheme.shadow);
  g.FillPolygon({{bar + 5, top + 8}, {bar + 11, top + 8}, {bar + 8, top + 2}, {bar + 5, top + 7}});
  g.SetColour(ui.scheme.highlight);
  g.Line(bar + 5, top + 7, bar + 8, top + 2);

  g.SetColour(ui.scheme.highlight);
  g.FillPolygon({{bar + 5, bottom - 8}, {bar + 11, bottom - 8}, {bar + 8, bottom - 2},
                 {bar + 5, bottom - 7}});
  g.SetColour(ui.scheme.shadow);
  g.Line(bar + 11, bottom - 8, bar + 8, bottom - 2);

  RedrawOnePage(ui, area);
}

void TextAreaClick(Ui& ui, UiObject& area) {
  const int ex = ui.event.x;
  const int ey = ui.event.y;
  if (ex <= area.width - 11) return;  // a press on the text itself does nothing
  if (!BringToTop(ui, area)) return;
  EnsureBuffer(area);
  auto at = [&](int p) { return area.ring.buffer[static_cast<std::size_t>(p)]; };

  if (ey > area.height - 10) {
    // One line down, but never past what the page has drawn.
    while (area.ring.viewTop != area.ring.drawPos) {
      const char ch = at(area.ring.viewTop);
      area.ring.viewTop = Next(area, area.ring.viewTop);
      if (ch == kLineFeed) break;
    }
  } else if (ey < 10) {
    // One line up: back over the line feed that ends the previous line and the one
    // before it, then forward to the first character after that.
    int lineFeeds = 0;
    while (area.ring.viewTop != area.ring.tail && lineFeeds < 2) {
      area.ring.viewTop = Previous(area, area.ring.viewTop);
      if (at(area.ring.viewTop) == kLineFeed) ++lineFeeds;
    }
    if (area.ring.viewTop != area.ring.tail) area.ring.viewTop = Next(area, area.ring.viewTop);
  } else {
    // The track maps linearly onto the stored text; the page starts at the beginning of
    // the line that holds the chosen character.
    const int total = Count(area, area.ring.head, area.ring.tail);
    const int trackLength = area.height - 20;
    const int offset = trackLength > 0 ? RoundHalfEven(double(ey - 10) * total / trackLength) : 0;
    area.ring.viewTop = (area.ring.tail + offset) % Positions(area);
    bool passedLineFeed = false;
    while (area.ring.viewTop != area.ring.tail && !passedLineFeed) {
      area.ring.viewTop = Previous(area, area.ring.viewTop);
      passedLineFeed = at(area.ring.viewTop) == kLineFeed;
    }
    if (area.ring.viewTop != area.ring.tail) area.ring.viewTop = Next(area, area.ring.viewTop);
  }
  RedrawOnePage(ui, area);
}

void ClearTextArea(Ui& ui, UiObject& area) {
  area.ring.tail = 0;
  area.ring.viewTop = 0;
  area.ring.head = 0;
  AppendText(ui, area, std::string());
}

std::string StoredText(const UiObject& area) {
  std::string text;
  if (area.ring.buffer.empty()) return text;
  for (int p = area.ring.tail; p != area.ring.head; p = Next(area, p))
    text += area.ring.buffer[static_cast<std::size_t>(p)];
  return text;
}

}  // namespace zolk
