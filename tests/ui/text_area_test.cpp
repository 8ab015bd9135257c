// The text area: ring-buffer bookkeeping checked against a plain "keep the last N
// characters" model, page and pen positions against hand-derived page geometry, and
// the scroll-bar zones against line offsets counted in the written text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/text_area.h"
#include "ui_fixture.h"

namespace zolk {
namespace {

// "L1\r\n" ... "Ln\r\n".
std::string Lines(int from, int to) {
  std::string text;
  for (int k = from; k <= to; ++k) text += "L" + std::to_string(k) + "\r\n";
  return text;
}

// Offset of the first character of line k (1-based) in Lines(1, n).
int LineStart(int k) { return static_cast<int>(Lines(1, k - 1).size()); }

class TextAreaTest : public UiScreenTest {
protected:
  // The messages window's place and size; the area fills its width. With a height of
  // 40 a page holds four lines: at pen y 0, 8, 16 and 24 (24 + 12 <= 40 < 32 + 12).
  UiObject& MakeArea(int capacity, int height = 0) {
    window = &MakeWindow("Messages", 320, 0, 319, 239);
    build.textCapacity = capacity;
    area = &CreateObject(build, ObjectKind::TextArea);
    if (height > 0) {
      area->stretchHeight = false;
      area->height = height;
    }
    EXPECT_TRUE(OpenWindow(ui, *window));
    return *area;
  }

  // Screen position of the area's top-left corner.
  int AreaLeft() const { return ClientArea(*window).x1 + area->x; }
  int AreaTop() const { return ClientArea(*window).y1 + area->y; }

  void Click(int ex, int ey) {
    ui.event.x = ex;
    ui.event.y = ey;
    TextAreaClick(ui, *area);
  }
  void ClickUp() { Click(area->width - 5, 5); }
  void ClickDown() { Click(area->width - 5, area->height - 5); }

  // The column through the middle of the thumb and track, between the arrows.
  int ThumbColumnCount(int colour) {
    const int x = AreaLeft() + area->ring.scrollBarX + 8;
    return test::CountColour(graphics, x, AreaTop() + 11, x, AreaTop() + area->height - 11, colour);
  }

  UiObject* window = nullptr;
  UiObject* area = nullptr;
};

TEST_F(TextAreaTest, RingKeepsTheNewestCapacityCharacters) {
  struct Case {
    const char* name;
    std::vector<std::string> appends;
  };
  const Case cases[] = {
      {"exactly N", {"0123456789"}},
      {"one more drops the first", {"0123456789", "A"}},
      {"overflow inside one call", {"0123456789AB"}},
      {"several calls", {"abc", "defg", "hijkl"}},
      {"more than twice N at once", {"abcdefghijklmnopqrstuvwxy"}},
      {"nothing", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiObject& a = MakeArea(10);
    std::string all;
    for (const std::string& text : c.appends) {
      AppendText(ui, a, text);
      all += text;
    }
    const std::string kept = all.size() > 10 ? all.substr(all.size() - 10) : all;
    EXPECT_EQ(StoredText(a), kept);
    EXPECT_TRUE(CloseWindow(ui, *window));
  }
}

TEST_F(TextAreaTest, DroppingTheOldestCharacterCarriesThePageStartAlong) {
  UiObject& a = MakeArea(10);
  AppendText(ui, a, "0123456789");
  ASSERT_EQ(a.ring.viewTop, a.ring.tail);
  AppendText(ui, a, "A");
  // The page began at the oldest character; it still begins at the oldest one kept, so
  // the page shows all ten stored characters and the thumb fills the track.
  EXPECT_EQ(a.ring.viewTop, a.ring.tail);
  EXPECT_EQ(a.ring.drawPos, a.ring.head);
  EXPECT_EQ(ThumbColumnCount(ui.scheme.activeFace), 0);

  // One call that overruns the buffer: the drawing start is pushed along with the
  // oldest character, so exactly the kept text is drawn.
  const int left = AreaLeft() + 1, top = AreaTop() + 1;
  const int right = AreaLeft() + a.ring.scrollBarX - 1, bottom = AreaTop() + 20;
  ClearTextArea(ui, a);
  AppendText(ui, a, "0123456789AB");
  EXPECT_EQ(StoredText(a), "23456789AB");
  EXPECT_EQ(a.ring.viewTop, a.ring.tail);
  EXPECT_EQ(a.ring.drawPos, a.ring.head);
  const std::string overrun = test::Capture(graphics, left, top, right, bottom);
  ClearTextArea(ui, a);
  AppendText(ui, a, "23456789AB");
  EXPECT_EQ(test::Capture(graphics, left, top, right, bottom), overrun);
}

TEST_F(TextAreaTest, AFullPageIsClearedAndWritingStartsAtItsTop) {
  UiObject& a = MakeArea(1000, 40);
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE("lines written: " + std::to_string(n));
    AppendText(ui, a, Lines(n, n));
    const int firstOnPage = 4 * ((n - 1) / 4) + 1;
    const int linesOnPage = n - firstOnPage + 1;
    EXPECT_EQ(a.ring.viewTop, LineStart(firstOnPage));
    EXPECT_EQ(a.ring.penY, 8 * linesOnPage);
    // Below the lines of this page there is nothing but paper: the page was cleared.
    const int inkBelow = test::CountColour(graphics, AreaLeft() + 1, AreaTop() + 8 * linesOnPage + 1,
                                     AreaLeft() + a.ring.scrollBarX - 1, AreaTop() + a.height - 1,
                                     a.ink);
    EXPECT_EQ(inkBelow, 0);
    EXPECT_GT(test::CountColour(graphics, AreaLeft() + 1, AreaTop() + 1, AreaLeft() + 40,
                                AreaTop() + 7, a.ink),
              0);
  }
}

TEST_F(TextAreaTest, TabsGoToTheNextMultipleOfForty) {
  UiObject& a = MakeArea(1000);
  graphics.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
  const int widthOfA = graphics.TextWidth("A");
  graphics.SetTextStyle(Font::Default, TextDirection::Horizontal, 1);
  struct Case {
    const char* text;
    int penX;
  };
  const Case cases[] = {
      {"\t", 40},
      {"\t\t", 80},
      {"\t\t\t", 120},
      {"\tA", 40 + widthOfA},
      {"A\t", 40},
      {"\t\r\t", 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
    AppendText(ui, a, "\r\n");
    AppendText(ui, a, c.text);
    EXPECT_EQ(a.ring.penX, c.penX);
  }
}

TEST_F(TextAreaTest, LongLinesWrapBeforeTheScrollBarButACarriageReturnDoesNot) {
  UiObject& a = MakeArea(1000);
  graphics.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
  const int w = graphics.TextWidth("M");
  graphics.SetTextStyle(Font::Default, TextDirection::Horizontal, 1);
  ASSERT_GT(w, 0);
  // Character j of a line starts at 3 + j w and is drawn on the line while
  // 3 + j w + 7 <= scrollBarX.
  const int perLine = (a.ring.scrollBarX - 10) / w + 1;
  const std::string full(static_cast<std::size_t>(perLine), 'M');
  struct Case {
    std::string text;
    int penX, penY;
  };
  const Case cases[] = {
      {full, 3 + perLine * w, 0},
      {full + "M", 3 + w, 8},
      {full + "\r", 3, 0},
      {full + "\r\n", 3, 8},
      {full + "\n", 3, 16},  // a line feed wraps first, then moves down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(full.size()));
    ClearTextArea(ui, a);
    AppendText(ui, a, c.text);
    EXPECT_EQ(a.ring.penX, c.penX);
    EXPECT_EQ(a.ring.penY, c.penY);
  }
}

TEST_F(TextAreaTest, UpClicksStepBackALineAndStopAtTheOldest) {
  UiObject& a = MakeArea(1000, 40);
  AppendText(ui, a, Lines(1, 10));
  ASSERT_EQ(a.ring.viewTop, LineStart(9));  // pages 1-4, 5-8, 9-10
  for (int expected : {8, 7, 6, 5, 4, 3, 2, 1, 1, 1}) {
    ClickUp();
    EXPECT_EQ(a.ring.viewTop, LineStart(expected));
  }
  // Each click shows one page from the new start: four lines.
  EXPECT_EQ(a.ring.drawPos, LineStart(5));
}

TEST_F(TextAreaTest, UpClicksReachTheOldestLineAfterTheRingWrapped) {
  UiObject& a = MakeArea(30, 40);
  const std::string text = Lines(1, 9);  // 36 characters: "L1\r\n" and "L2" are dropped
  AppendText(ui, a, text);
  ASSERT_EQ(StoredText(a), text.substr(6));
  for (int i = 0; i < 6; ++i) ClickUp();
  // The oldest stored characters are the line end of line 2: the page starts at them,
  // and one line down is line 3.
  EXPECT_EQ(a.ring.viewTop, a.ring.tail);
  ClickDown();
  EXPECT_EQ(a.ring.viewTop, (a.ring.tail + 2) % 31);
}

TEST_F(TextAreaTest, DownClicksNeverPassTheLastCharacterDrawn) {
  UiObject& a = MakeArea(1000, 40);
  AppendText(ui, a, Lines(1, 10));
  for (int i = 0; i < 9; ++i) ClickUp();
  ASSERT_EQ(a.ring.viewTop, LineStart(1));
  for (int expected = 2; expected <= 10; ++expected) {
    const int lastDrawn = a.ring.drawPos;
    ClickDown();
    EXPECT_EQ(a.ring.viewTop, LineStart(expected));
    EXPECT_LE(a.ring.viewTop, lastDrawn);
  }
  const int end = static_cast<int>(Lines(1, 10).size());
  ClickDown();
  EXPECT_EQ(a.ring.viewTop, end);
  ClickDown();
  EXPECT_EQ(a.ring.viewTop, end);

  // One long line without line feeds: a down click stops where the page stopped.
  graphics.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
  const int w = graphics.TextWidth("A");
  graphics.SetTextStyle(Font::Default, TextDirection::Horizontal, 1);
  const int perRow = (a.ring.scrollBarX - 10) / w + 1;
  ClearTextArea(ui, a);
  AppendText(ui, a, std::string(static_cast<std::size_t>(6 * perRow), 'A'));
  ClickUp();
  ASSERT_EQ(a.ring.viewTop, 0);
  EXPECT_EQ(a.ring.drawPos, 4 * perRow);  // four rows make a page
  ClickDown();
  EXPECT_EQ(a.ring.viewTop, 4 * perRow);
}

TEST_F(TextAreaTest, TrackClicksJumpToTheStartOfTheLineAtThatFraction) {
  UiObject& a = MakeArea(1000, 40);
  const std::string text = Lines(1, 10);  // 41 characters; the track is 20 pixels
  ASSERT_EQ(text.size(), 41u);
  struct Case {
    int eventY;
    int viewTop;  // where the page starts
  };
  // Offset = round((eventY - 10) x 41 / 20), then back to the start of its line; lines
  // start every 4 characters.
  const Case cases[] = {
      {10, 0},   // 0
      {12, 4},   // 4.1 -> 4, the first character of line 2
      {15, 8},   // 10.25 -> 10, inside line 3
      {20, 20},  // 20.5 -> 20 or 21, both in line 6
      {21, 20},  // 22.55 -> 23, the line feed that ends line 6
      {22, 24},  // 24.6 -> 25, line 7
      {30, 41},  // the end, just after the last line feed: an empty page
  };
  AppendText(ui, a, text);
  for (const Case& c : cases) {
    SCOPED_TRACE("event y " + std::to_string(c.eventY));
    Click(a.width - 5, c.eventY);
    EXPECT_EQ(a.ring.viewTop, c.viewTop);
  }
  // A press on the text or the gap left of the bar changes nothing.
  Click(a.width - 5, 10);
  Click(a.width - 11, 30);
  Click(100, 30);
  EXPECT_EQ(a.ring.viewTop, 0);
}

TEST_F(TextAreaTest, ClearingEmptiesTheAreaAndGivesAFullLengthThumb) {
  UiObject& a = MakeArea(1000, 100);
  AppendText(ui, a, Lines(1, 40));
  ClickUp();
  ASSERT_GT(ThumbColumnCount(ui.scheme.activeFace), 0);  // the thumb covers part of the track
  ClearTextArea(ui, a);
  EXPECT_EQ(StoredText(a), "");
  EXPECT_EQ(ThumbColumnCount(ui.scheme.activeFace), 0);
  EXPECT_EQ(ThumbColumnCount(ui.scheme.face), a.height - 21);
  EXPECT_EQ(test::CountColour(graphics, AreaLeft() + 1, AreaTop() + 1, AreaLeft() + a.ring.scrollBarX - 1,
                        AreaTop() + a.height - 1, a.paper),
            (a.ring.scrollBarX - 1) * (a.height - 1));
}

TEST_F(TextAreaTest, WritingToAClosedWindowOpensItOnTop) {
  UiObject& a = MakeArea(1000);
  UiObject& other = MakeWindow("Other", 0, 0, 200, 200);
  EXPECT_TRUE(CloseWindow(ui, *window));
  EXPECT_TRUE(OpenWindow(ui, other));
  ASSERT_FALSE(window->frame.isOpen);
  AppendText(ui, a, "hello\r\n");
  EXPECT_TRUE(window->frame.isOpen);
  EXPECT_EQ(ui.topWindow, window);
  EXPECT_EQ(StoredText(a), "hello\r\n");
  EXPECT_GT(test::CountColour(graphics, AreaLeft() + 1, AreaTop() + 1, AreaLeft() + 60,
                              AreaTop() + 7, a.ink),
            0);
}

TEST_F(TextAreaTest, NothingIsStoredWhenTheWindowCannotComeToTheTop) {
  UiObject& a = MakeArea(1000);
  AppendText(ui, a, "kept\r\n");
  // A window over the log: raising the log needs memory for both pictures.
  UiObject& over = MakeWindow("Over", 400, 100, 200, 200);
  EXPECT_TRUE(OpenWindow(ui, over));
  ASSERT_EQ(ui.topWindow, &over);
  const int beeps = input.BeepCount();
  memory.SetLimit(memory.Used());
  AppendText(ui, a, "lost\r\n");
  EXPECT_EQ(StoredText(a), "kept\r\n");
  EXPECT_EQ(ui.topWindow, &over);
  EXPECT_EQ(input.BeepCount(), beeps + 1);
}

}  // namespace
}  // namespace zolk

namespace zolk {
namespace {

// A text appended at once looks, pixel for pixel, as the same text appended one
// character at a time: wraps, carriage returns, line feeds, tabs, pages that fill and
// the ring wrapping round.
TEST_F(TextAreaTest, TextAtOnceLooksAsTextCharacterByCharacter) {
  std::string text;
  for (int k = 0; k < 40; ++k) {
    text += "Interpolating the " + std::to_string(k) + " numerators of the normal network";
    text += k % 3 == 0 ? "\r\n" : k % 3 == 1 ? "\t..\tx\r" : "\n";
  }
  for (int capacity : {5000, 700}) {
    SCOPED_TRACE(capacity);
    UiObject& a = MakeArea(capacity, 100);
    AppendText(ui, a, text);
    const std::vector<std::uint8_t> atOnce = graphics.Pixels();
    const int penX = a.ring.penX, penY = a.ring.penY;
    ClearTextArea(ui, a);
    for (char c : text) AppendText(ui, a, std::string(1, c));
    EXPECT_EQ(graphics.Pixels(), atOnce);
    EXPECT_EQ(a.ring.penX, penX);
    EXPECT_EQ(a.ring.penY, penY);
  }
}

}  // namespace
}  // namespace zolk
