// Every text of every window stands out from the face behind it: titles, labels,
// button captions, field values and choice options, on the displays with 16, 4 and 2
// colours. Where each text lies comes from the toolkit's own geometry (client area,
// label and option widths): this test is about contrast, not about placement.
#include <gtest/gtest.h>

#include <string>

#include "shell_session.h"
#include "text_contrast.h"
#include "ui/objects.h"
#include "ui/window_metrics.h"
#include "ui/window_stack.h"

namespace zolk::test {
namespace {

void ExpectWindowReadable(Program& p, UiObject& w) {
  SCOPED_TRACE(w.title);
  EXPECT_TRUE(OpenWindow(p.ui, w));
  ASSERT_EQ(p.ui.topWindow, &w);
  p.ui.pointer.Hide();
  const Graphics& g = p.graphics;

  // The title, cut to the bar and centred on its middle column.
  const WindowMetrics& m = kWindowMetrics;
  const int barWidth = m.ClientWidth(w.width);
  const std::string title = w.title.substr(0, static_cast<std::size_t>(std::max(0, barWidth / 8)));
  const int titleWidth = 8 * static_cast<int>(title.size());
  const int barTop = w.y + m.border;
  EXPECT_TRUE(TextStandsOut(g, w.x + w.width / 2 - titleWidth / 2, barTop + 3, title,
                            {w.x + m.border + 1, barTop + 1, w.x + m.border + barWidth - 1,
                             barTop + m.titleBarHeight - 1}));

  const ViewPort area = ClientArea(w);
  const int cx = area.x1, cy = area.y1;
  const VisibleRect client{area.x1, area.y1, area.x2, area.y2};
  for (UiObject* c = w.frame.firstChild; c != nullptr; c = c->next) {
    const int x = cx + c->x, y = cy + c->y;
    switch (c->kind) {
      case ObjectKind::Button:
        EXPECT_TRUE(TextStandsOut(g, x + 3, y + 3, c->title, client));
        break;
      case ObjectKind::EditField:
        EXPECT_TRUE(TextStandsOut(g, x + 3, y + 3, c->title, client));
        EXPECT_TRUE(TextStandsOut(g, x + LabelWidth(*c) + 3, y,
                                  c->edit.text.substr(0, static_cast<std::size_t>(c->edit.visibleChars)), client));
        break;
      case ObjectKind::ChoiceList: {
        EXPECT_TRUE(TextStandsOut(g, x + 3, y + 3, c->title, client));
        int left = x + LabelWidth(*c);
        for (const std::string& option : c->list.options) {
          EXPECT_TRUE(TextStandsOut(g, left + 3, y + 3, option, client)) << "selected " << c->list.selection;
          left += ChoiceOptionWidth(option);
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
    EXPECT_EQ(windows, 16);
  }
}

}  // namespace
}  // namespace zolk::test
