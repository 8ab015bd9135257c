// The line editor driven by keys pushed into the keyboard buffer: the edited texts are
// written out by hand, and the cells on the screen are compared with cells drawn
// directly with the 8 x 8 font in the expected colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/line_editor.h"
#include "ui_fixture.h"

namespace zolk {
namespace {

// Keys as text: plain characters, and <Name> for the others.
std::vector<KeyStroke> ParseKeys(const std::string& keys) {
  struct Named {
    const char* name;
    KeyStroke key;
  };
  // Cursor and function keys carry character code 0 and are told apart by their scan code. The
  // control keys carry their ASCII code, such as 18 for Ctrl+R, the 18th letter.
  const Named named[] = {
      {"Left", {0, ScanLeft}}, {"Right", {0, ScanRight}}, {"Home", {0, ScanHome}},
      {"End", {0, ScanEnd}},   {"Ins", {0, ScanIns}},     {"Del", {0, ScanDel}},
      {"F1", {0, ScanF1}},     {"Up", {0, ScanUp}},       {"BS", {8, ScanBackspace}},
      {"Esc", {27, ScanEsc}},  {"Tab", {9, ScanTab}},     {"^R", {18, 19}},
      {"^A", {1, 30}},
  };
  std::vector<KeyStroke> strokes;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == '<') {
      // Each '<' needs a closing '>'. In "<BS>7" the name starts at index 1 and end is 3, so the
      // name is the two characters BS. A literal '<' cannot be typed this way.
      const std::size_t end = keys.find('>', i);
      const std::string name = keys.substr(i + 1, end - i - 1);
      bool found = false;
      for (const Named& n : named)
        if (name == n.name) {
          strokes.push_back(n.key);
          found = true;
        }
      // An unknown name fails the test but pushes no key, and the keys after it are still parsed.
      EXPECT_TRUE(found) << name;
      // The loop's own increment then steps past the '>'.
      i = end;
    } else {
      // Plain characters get scan code 0, so the editor can know them only by their character
      // code.
      strokes.push_back({static_cast<std::uint8_t>(keys[i]), 0});
    }
  }
  return strokes;
}

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& keys, int n) {
  std::string all;
  for (int i = 0; i < n; ++i) all += keys;
  return all;
}

// Sixty characters are the longest text the editor keeps. The repeating digits show which part of
// the text survived an edit.
const std::string kDigits60 = Repeat("0123456789", 6);

// Edit runs the editor at a fixed place, EditorCell captures one of the cells it left there, and
// ReferenceCell draws the expected picture of a cell elsewhere on the same screen for comparison.
class LineEditorTest : public UiScreenTest {
protected:
  static constexpr int kX = 100, kY = 100;

  // Pushes the keys and Enter, then edits.
  std::string Edit(const std::string& text, int cursor, const std::string& keys, int visible = 16) {
    // All keys are queued before the editor runs, because EditLine takes them from the keyboard
    // buffer and returns only on Enter, which therefore comes last.
    for (const KeyStroke& k : ParseKeys(keys)) input.PushKey(k);
    input.PushKey({13, ScanEnter});
    std::string edited = text;
    // The full-screen viewport makes kX and kY screen coordinates, the same ones that EditorCell
    // reads from.
    graphics.SetViewPort(0, 0, graphics.MaxX(), graphics.MaxY(), true);
    EditLine(ui, edited, kX, kY, cursor, visible);
    return edited;
  }

  // An 8 x 8 cell drawn straight with the font: face background, character in colour;
  // a blank character leaves the face alone.
  std::string ReferenceCell(char ch, int colour) {
    // Row 400 is well below the editor's rows 100 to 107, so drawing a reference leaves the cells
    // under test untouched.
    const int x = 0, y = 400;
    graphics.SetViewPort(0, 0, graphics.MaxX(), graphics.MaxY(), true);
    graphics.SetFillStyle(SolidFill, ui.scheme.face);
    graphics.Bar(x, y, x + 7, y + 7);
    graphics.SetTextStyle(Font::Default, TextDirection::Horizontal, 1);
    graphics.SetTextJustify(HJustify::Left, VJustify::Top);
    graphics.SetColour(colour);
    if (ch != ' ') graphics.OutTextXY(x, y, std::string(1, ch));
    return test::Capture(graphics, x, y, x + 7, y + 7);
  }
  std::string EditorCell(int i) {
    return test::Capture(graphics, kX + 8 * i, kY, kX + 8 * i + 7, kY + 7);
  }
};

TEST_F(LineEditorTest, KeysEditTheText) {
  struct Case {
    const char* name;
    std::string text;
    int cursor;
    bool insert;
    std::string keys;
    std::string expected;
  };
  // Cursor positions count from 1, so 4 is just after "150". A character typed as the first key
  // replaces the whole text, which is why many cases begin with another key. Right stops at 60,
  // but End goes to 61 after a full text, where neither mode can type. In the case that inserts at
  // position 10 of the full text, 9 characters stay in front, X follows and 50 of the rest are
  // kept: 9 + 1 + 50 = 60, so the last digit drops out.
  const Case cases[] = {
      {"enter alone keeps the text", "150", 4, false, "", "150"},
      {"the first key typed replaces", "150", 4, false, "2", "2"},
      {"even in insert mode", "150", 4, true, "2", "2"},
      {"typing goes on after the first key", "150", 4, false, "25", "25"},
      {"right first keeps the text", "150", 4, false, "<Right>2", "1502"},
      {"home first, overwrite", "150", 4, false, "<Home>2", "250"},
      {"home first, insert", "150", 4, true, "<Home>2", "2150"},
      {"left, insert before the cursor", "150", 4, true, "<Left>9", "1590"},
      {"end", "150", 1, false, "<End>7", "1507"},
      {"backspace first keeps the rest", "150", 4, false, "<BS>7", "157"},
      {"backspace at the start does nothing", "150", 1, false, "<BS>x", "x50"},
      {"delete at the cursor", "150", 4, false, "<Home><Del>", "50"},
      {"delete after the end does nothing", "150", 4, false, "<Del>", "150"},
      {"left stops at the first position", "150", 2, false, "<Left><Left><Left>9", "950"},
      {"right stops after the end", "150", 1, false, Repeat("<Right>", 5) + "9", "1509"},
      {"escape is ignored", "150", 4, false, "<Esc>2", "1502"},
      {"other control codes are ignored", "150", 4, false, "<Tab><^A>2", "1502"},
      {"other extended keys are ignored", "150", 4, false, "<F1><Up>2", "1502"},
      {"insert toggles the mode", "150", 4, false, "<Home><Ins>9", "9150"},
      {"empty text", "", 1, false, "ab", "ab"},
      {"overwrite at 60 replaces the last character", std::string(59, 'a'), 60, false, "<End>xy",
       std::string(59, 'a') + "y"},
      {"right stops at 60", kDigits60, 1, false, "<Home>" + Repeat("<Right>", 70) + "Z",
       kDigits60.substr(0, 59) + "Z"},
      {"insert keeps 60 - cursor of the rest", kDigits60, 1, true,
       "<Home>" + Repeat("<Right>", 9) + "X", kDigits60.substr(0, 9) + "X" + kDigits60.substr(9, 50)},
      {"insert into a short text keeps all", "abc", 1, true, "<Right>X", "aXbc"},
      {"insert after a full text changes nothing", kDigits60, 61, true, "<End>X", kDigits60},
      {"overwrite after a full text changes nothing", kDigits60, 61, false, "<End>X", kDigits60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mode lives in ui and outlasts an edit, so each case has to set it. The case that presses
    // Ins would otherwise change the ones after it.
    ui.insertMode = c.insert;
    const std::string edited = Edit(c.text, c.cursor, c.keys);
    EXPECT_EQ(edited, c.expected);
    // Enter stores the text for recall even when the edit changed nothing.
    EXPECT_EQ(ui.recallText, c.expected);
    EXPECT_LE(edited.size(), 60u);
  }
}

TEST_F(LineEditorTest, InsertModeIsKeptBetweenEdits) {
  ui.insertMode = false;
  Edit("150", 4, "<Ins>");
  EXPECT_TRUE(ui.insertMode);
  // Insert mode is still on from the edit before. In overwrite mode the result would be 950.
  EXPECT_EQ(Edit("150", 4, "<Home>9"), "9150");
  Edit("150", 4, "<Ins>");
  EXPECT_FALSE(ui.insertMode);
}

TEST_F(LineEditorTest, CtrlRRecallsTheTextOfTheLastEnter) {
  Edit("150", 4, "42");  // committed: 42
  // The Enter that ends this edit commits 42 again, so the next line recalls the same text.
  EXPECT_EQ(Edit("7", 2, "<^R>"), "42");
  // Recall replaces the whole text: nothing of the longer abcdef remains behind the 42.
  EXPECT_EQ(Edit("abcdef", 2, "<^R>"), "42");
  // The cursor stays where it was: position 2 of the recalled text.
  Edit("", 1, "abcdef");
  // Recall also counts as the first key, so the x overwrites position 2 and does not replace the
  // whole text.
  EXPECT_EQ(Edit("150", 2, "<^R>x"), "axcdef");
  // A cursor further right than the recalled text ends just after it.
  Edit("", 1, "ab");
  EXPECT_EQ(Edit("15000", 6, "<^R>x"), "abx");
}

TEST_F(LineEditorTest, TheVisibleCellsFollowTheCursor) {
  const int text = ui.scheme.editorText;
  const int overwrite = ui.scheme.editorCursorOverwrite;
  const int insert = ui.scheme.editorCursorInsert;
  struct Case {
    const char* name;
    std::string text;
    int cursor, visible;
    bool insert;
    std::string keys;
    std::string cells;  // what the cells show; blanks past the text are bare face
    int cursorCell;
  };
  // The window moves only when the cursor would leave it, and then just far enough. With 4 cells,
  // Home and five Rights put the cursor at 6, so positions 3 to 6 show cdef. Four Lefts then lead
  // to position 2, which becomes the first cell: bcde.
  const Case cases[] = {
      {"cursor after a long text", "abcdefghij", 11, 4, false, "", "hij_", 3},
      {"home shows the start", "abcdefghij", 11, 4, false, "<Home>", "abcd", 0},
      {"right past the window scrolls", "abcdefghij", 11, 4, false,
       "<Home>" + Repeat("<Right>", 5), "cdef", 3},
      {"left past the window scrolls back", "abcdefghij", 11, 4, false,
       "<Home>" + Repeat("<Right>", 5) + Repeat("<Left>", 4), "bcde", 0},
      {"a blank under the cursor shows _", "a b", 2, 8, false, "<Left><Right>", "a_b     ", 1},
      {"insert-mode cursor after the end", "ab", 3, 8, true, "<Right>", "ab_     ", 2},
      {"deleted characters leave bare cells", "abcdefgh", 9, 8, false,
       "<Home><Del><Del><Del>", "defgh   ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.insertMode = c.insert;
    Edit(c.text, c.cursor, c.keys, c.visible);
    // The cells are read after Enter has ended the edit, so the test relies on EditLine leaving
    // its last picture, cursor included, on the screen.
    for (int i = 0; i < c.visible; ++i) {
      SCOPED_TRACE("cell " + std::to_string(i));
      // The cursor is recognised by the colour of its character alone. Taking the mode from the
      // case is enough, as none of these key sequences presses Ins.
      const int colour = i == c.cursorCell ? (c.insert ? insert : overwrite) : text;
      const std::string shown = EditorCell(i);
      EXPECT_EQ(shown, ReferenceCell(c.cells[static_cast<std::size_t>(i)], colour));
    }
  }
}

}  // namespace
}  // namespace zolk
