// Every text of every window stands out from the face behind it: titles, labels,
// button captions, field values and choice options, on the displays with 16, 4 and 2
// colours. Where each text lies is worked out from the layout rules of the controls.
#include <gtest/gtest.h>

#include <string>

#include "shell_session.h"
#include "text_contrast.h"
#include "ui/window_stack.h"

namespace zolk::test {
namespace {

int LabelBoxWidth(const UiObject& o) { return 8 * static_cast<int>(o.title.size()) + 4; }

void ExpectWindowReadable(Program& p, UiObject& w) {
  SCOPED_TRACE(w.title);
  EXPECT_TRUE(OpenWindow(p.ui, w));
  ASSERT_EQ(p.ui.topWindow, &w);
  p.ui.pointer.Hide();
  const Graphics& g = p.graphics;

  // The title, cut to the bar and centred on its middle column.
  const std::size_t fit = static_cast<std::size_t>(std::max(0, (w.width - 10) / 8));
  const std::string title = w.title.substr(0, fit);
  const int titleWidth = 8 * static_cast<int>(title.size());
  EXPECT_TRUE(TextStandsOut(g, w.x + w.width / 2 - titleWidth / 2, w.y + 8, title,
                            {w.x + 6, w.y + 6, w.x + w.width - 6, w.y + 16}));

  const int cx = w.x + 5, cy = w.y + 22;
  const VisibleRect client{cx, cy, w.x + w.width - 5, w.y + w.height - 5};
  for (UiObject* c = w.firstChild; c != nullptr; c = c->next) {
    const int x = cx + c->x, y = cy + c->y;
    switch (c->kind) {
      case ObjectKind::Button:
        EXPECT_TRUE(TextStandsOut(g, x + 3, y + 3, c->title, client));
        break;
      case ObjectKind::EditField:
        EXPECT_TRUE(TextStandsOut(g, x + 3, y + 3, c->title, client));
        EXPECT_TRUE(TextStandsOut(g, x + LabelBoxWidth(*c) + 3, y,
                                  c->text.substr(0, static_cast<std::size_t>(c->visibleChars)), client));
        break;
      case ObjectKind::ChoiceList: {
        EXPECT_TRUE(TextStandsOut(g, x + 3, y + 3, c->title, client));
        int left = x + LabelBoxWidth(*c);
        for (const std::string& option : c->options) {
          EXPECT_TRUE(TextStandsOut(g, left + 3, y + 3, option, client)) << "selected " << c->selection;
          left += 8 * static_cast<int>(option.size()) + 5;
        }
        break;
      }
      default: break;  // drawing and text areas: ink on paper, drawn by their owners
    }
  }
}

TEST(ReadableText, EveryWindowOnEveryDisplayClass) {
  struct Mode {
    const char* driver;
    const char* mode;
    int maxColour;
  };
  for (const Mode& m : {Mode{"0", "0", 15}, Mode{"1", "0", 3}, Mode{"1", "4", 1}}) {
    SCOPED_TRACE(std::string("largest colour ") + std::to_string(m.maxColour));
    ShellSession session({"x.net", m.driver, m.mode});
    ASSERT_EQ(session.p().graphics.MaxColour(), m.maxColour);
    int windows = 0;
    for (const auto& object : session.ui().objects)
      if (object->kind == ObjectKind::Window) {
        ExpectWindowReadable(session.p(), *object);
        ++windows;
      }
    EXPECT_EQ(windows, 15);
  }
}

}  // namespace
}  // namespace zolk::test
