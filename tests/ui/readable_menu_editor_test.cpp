// Menus and the field editor can be read on every display class: the heading, plain
// and highlighted items, the editor's characters and its cursor in both modes stand out
// from what lies behind them (on a two-colour display a solid backing, reversed for
// the highlight and the cursor).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text_contrast.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui_fixture.h"

namespace zolk {
namespace {

using test::TextStandsOut;
using test::VisibleRect;

struct DisplayClass {
  int driver, mode, maxColour;
};
const DisplayClass kClasses[] = {{0, 0, 15}, {1, 0, 3}, {1, 4, 1}};

// A user interface on one display class, its screen kept at the first idle wait.
struct Screen {
  explicit Screen(const DisplayClass& c) { EXPECT_TRUE(StartGraphics(ui, c.driver, c.mode)); }
  const std::vector<std::uint8_t>& FirstFrame() const { return display.frames.front(); }
  Graphics graphics;
  SteppedMouse display;
  Input input{graphics, &display};
  MemoryBudget memory;
  Ui ui{graphics, input, memory};
  ObjectBuilder build{ui};
};

TEST(ReadableMenuEditor, MenuHeadingAndItems) {
  for (const DisplayClass& c : kClasses) {
    SCOPED_TRACE("largest colour " + std::to_string(c.maxColour));
    Screen s(c);
    ASSERT_EQ(s.graphics.MaxColour(), c.maxColour);
    UiObject& menu = CreateObject(s.build, ObjectKind::Menu);
    menu.title = "Main";
    const std::vector<std::string> items = {"netlist", "analysis", "frequency response", "quit"};
    for (const std::string& item : items) AddItem(s.build, item);
    menu.list.currentItem = 3;
    // The menu opens at the pointer, (100, 50): 148 x 48 pixels.
    s.ui.pointer.Move(100, 50);
    s.display.steps = {{100, 50, MiddleButton}, {100, 50, 0}};
    PopUpMenu(s.ui, menu);
    ASSERT_FALSE(s.display.frames.empty());
    const auto& frame = s.FirstFrame();
    const int w = s.graphics.Width(), h = s.graphics.Height();
    // The arrow stands on the menu's corner: the heading is looked at right of it.
    EXPECT_TRUE(TextStandsOut(frame, w, h, 103, 53, "Main", {110, 51, 246, 97}));
    for (int i = 1; i <= 4; ++i)
      EXPECT_TRUE(TextStandsOut(frame, w, h, 103, 57 + 8 * i, items[static_cast<std::size_t>(i - 1)],
                                {101, 51, 246, 97}))
          << (i == 3 ? "highlighted" : "plain");
  }
}

TEST(ReadableMenuEditor, EditorCharactersAndCursor) {
  struct Case {
    bool insert;
    int cursor;  // 2: on the "b" of "abc"; 4: past the end, shown as "_"
  };
  for (const DisplayClass& c : kClasses)
    for (const Case& e : {Case{false, 2}, Case{true, 2}, Case{false, 4}, Case{true, 4}}) {
      SCOPED_TRACE("largest colour " + std::to_string(c.maxColour) + (e.insert ? " insert" : " overwrite") +
                   " cursor " + std::to_string(e.cursor));
      Screen s(c);
      s.ui.insertMode = e.insert;
      s.graphics.SetViewPort(0, 0, s.graphics.MaxX(), s.graphics.MaxY(), true);
      std::string text = "abc";
      // No key comes: the editor draws, waits once (the frame is kept) and the input ends.
      EXPECT_THROW(EditLine(s.ui, text, 100, 50, e.cursor, 16), InputEnded);
      ASSERT_FALSE(s.display.frames.empty());
      const auto& frame = s.FirstFrame();
      const int w = s.graphics.Width(), h = s.graphics.Height();
      const VisibleRect all{0, 0, w - 1, h - 1};
      const std::string shown = e.cursor == 4 ? "abc_" : "abc";
      for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_TRUE(TextStandsOut(frame, w, h, 100 + 8 * static_cast<int>(i), 50, shown.substr(i, 1), all));
    }
}

}  // namespace
}  // namespace zolk
