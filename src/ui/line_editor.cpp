// The line editor of every edit field. It draws the visible window of the text straight
// on the screen in 8 x 8 cells, reads keys from the keyboard (the keyboard-driven
// pointer is left alone while editing) and returns when Enter is pressed.
#include "ui/line_editor.h"

#include <algorithm>

#include "ui/face_box.h"
#include "ui/face_text.h"
#include "ui/graphics_startup.h"

namespace zolk {
namespace {

constexpr int kMaxLength = 60;
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kCtrlR = 18;
constexpr int kLastControlCode = 27;

int Length(const std::string& text) { return static_cast<int>(text.size()); }

// The cells from position first on; the cursor cell shows "_" where there is no
// character to see (a blank, or past the end).
void DrawCells(Ui& ui, const std::string& text, int x, int y, int cursor, int first,
               int visibleChars) {
  Graphics& g = ui.graphics;
  g.SetTextStyle(Font::Default, TextDirection::Horizontal, 1);
  g.SetTextJustify(HJustify::Left, VJustify::Top);
  FaceFill(ui, ui.scheme.face);
  int cellX = x;
  int drawn = 0;
  for (int i = first; drawn < visibleChars && (i <= Length(text) || i == cursor); ++i) {
    g.Bar(cellX, y, cellX + 7, y + 7);
    int colour;
    char ch;
    if (i == cursor) {
      colour = ui.insertMode ? ui.scheme.editorCursorInsert : ui.scheme.editorCursorOverwrite;
      ch = (i > Length(text) || text[static_cast<std::size_t>(i - 1)] == ' ')
               ? '_'
               : text[static_cast<std::size_t>(i - 1)];
    } else {
      colour = ui.scheme.editorText;
      ch = text[static_cast<std::size_t>(i - 1)];
    }
    // A whole cell of backing, under which the character needs none of its own: a blank
    // still shows the box, the cursor a reversed cell.
    TextBacking(ui, cellX, y, cellX + 7, y + 7, colour);
    g.SetColour(colour);
    g.OutTextXY(cellX, y, std::string(1, ch));
    cellX += 8;
    ++drawn;
  }
  const int right = x + 8 * visibleChars - 1;
  if (cellX <= right) {
    g.Bar(cellX, y, right, y + 7);
    TextBacking(ui, cellX, y, right, y + 7, ui.scheme.editorText);
  }
}

void ExtendedKey(Ui& ui, std::string& text, int& cursor, int scan) {
  switch (scan) {
    case ScanLeft: cursor = std::max(1, cursor - 1); break;
    case ScanRight:
      if (cursor <= Length(text) && cursor < kMaxLength) ++cursor;
      break;
    case ScanHome: cursor = 1; break;
    case ScanEnd: cursor = Length(text) + 1; break;
    case ScanIns: ui.insertMode = !ui.insertMode; break;
    case ScanDel:
      if (cursor <= Length(text)) text.erase(static_cast<std::size_t>(cursor - 1), 1);
      break;
    default: break;
  }
}

void TypeCharacter(Ui& ui, std::string& text, int& cursor, bool firstKey, char ch) {
  if (firstKey) {  // typing first replaces the old value
    text.assign(1, ch);
    cursor = 2;
    return;
  }
  const std::size_t at = static_cast<std::size_t>(cursor - 1);
  if (ui.insertMode) {
    // The rest is cut so the text stays within the limit.
    std::string rest = at < text.size() ? text.substr(at) : std::string();
    rest.resize(std::min<std::size_t>(rest.size(), static_cast<std::size_t>(std::max(0, kMaxLength - cursor))));
    text = text.substr(0, std::min(at, text.size())) + ch + rest;
  } else if (at < text.size()) {
    text[at] = ch;
  } else {
    text += ch;
  }
  if (Length(text) > kMaxLength) text.resize(kMaxLength);
  if (cursor < kMaxLength) ++cursor;
}

// The window of visible cells moves just far enough to hold the cursor.
void Scroll(int cursor, int visibleChars, int& first) {
  if (cursor < first) first = cursor;
  if (cursor >= first + visibleChars) first = cursor - visibleChars + 1;
}

}  // namespace

void EditLine(Ui& ui, std::string& text, int x, int y, int cursor, int visibleChars) {
  cursor = std::clamp(cursor, 1, Length(text) + 1);
  int first = 1;
  // A cursor that starts after a long text is in view from the first drawing on.
  Scroll(cursor, visibleChars, first);
  bool firstKey = true;
  bool done = false;
  ui.pointer.Hide();
  while (!done) {
    DrawCells(ui, text, x, y, cursor, first, visibleChars);
    const int key = ui.input.ReadKey();
    if (key == 0) {
      ExtendedKey(ui, text, cursor, ui.input.ReadKey());
    } else if (key == kBackspace) {
      if (cursor > 1 && cursor - 2 < Length(text)) {
        text.erase(static_cast<std::size_t>(cursor - 2), 1);
        --cursor;
      }
    } else if (key == kEnter) {
      done = true;
    } else if (key == kCtrlR) {
      text = ui.recallText;
      // The cursor stays, but never further right than just past the recalled text.
      cursor = std::min(cursor, Length(text) + 1);
    } else if (key > kLastControlCode) {
      TypeCharacter(ui, text, cursor, firstKey, static_cast<char>(key));
    }
    Scroll(cursor, visibleChars, first);
    firstKey = false;
  }
  ui.recallText = text;
}

}  // namespace zolk
