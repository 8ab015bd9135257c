// The window stack: saved backgrounds, closing, raising and sending back, compared
// pixel for pixel with the same screens composed by opening windows in order; clamping;
// and the refusals when memory is short.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ui_fixture.h"

namespace zolk::test {
namespace {

// Width and height are distances between edges, and both edges belong to the window: at x 0 a
// width of 639 reaches the last column of a 640-pixel screen.
struct Rect {
  int x, y, w, h;
};

// Windows with a child of each simple kind, so a repainted window shows more than a face.
UiObject& FormWindow(HeadlessUi& h, const std::string& title, const Rect& r) {
  // The window is built here but not opened. The children below name no parent; they go through
  // the same builder, so they have to be created before the next window is started.
  UiObject& w = h.Window(title, r.x, r.y, r.w, r.h);
  UiObject& button = CreateObject(h.build, ObjectKind::Button);
  // The window's own title on the button makes the contents differ between windows, so a repaint
  // with the wrong window's children shows up in a pixel comparison.
  button.title = title;
  button.x = 4;
  button.y = 4;
  UiObject& field = CreateObject(h.build, ObjectKind::EditField);
  field.title = "n";
  field.x = 4;
  field.y = 24;
  field.edit.valueType = ValueType::Integer;
  field.edit.intValue = 42;
  return w;
}

const Rect kA{40, 40, 300, 200};
const Rect kB{200, 120, 250, 180};   // overlaps A
const Rect kC{480, 300, 140, 150};   // overlaps neither
// Meets A in columns 300 to 340, rows 220 to 240, and B in columns 300 to 450, rows 220 to 300. It
// also meets C, in columns 480 to 500, rows 300 to 370, so a case with both C and D open would
// need saved images for that pair too.
const Rect kD{300, 220, 200, 150};   // overlaps A and B

// A second interface that opens the windows in the given order, bottom first.
std::vector<std::uint8_t> Composed(const std::vector<std::pair<std::string, Rect>>& order) {
  // This interface has its own framebuffer and memory budget, so composing a reference screen
  // leaves the interface under test untouched.
  HeadlessUi h;
  for (const auto& [title, r] : order) {
    EXPECT_TRUE(OpenWindow(h.ui, FormWindow(h, title, r)));
  }
  return h.Screen();
}

// Titles from the top window down. The below links form a ring in which the bottom window leads
// back to the top one, so the walk ends on returning to its start, and the body has to run once
// before that test. An empty stack has no ring and is answered first.
std::vector<std::string> StackTitles(const Ui& ui) {
  std::vector<std::string> titles;
  const UiObject* p = ui.topWindow;
  if (p == nullptr) return titles;
  do {
    titles.push_back(p->title);
    p = p->frame.below;
  } while (p != ui.topWindow);
  return titles;
}

TEST(WindowStackTest, ClosingAWindowGivesBackTheScreenBeforeIt) {
  HeadlessUi h;
  const std::vector<std::uint8_t> desktop = h.Screen();
  UiObject& a = FormWindow(h, "A", kA);
  UiObject& b = FormWindow(h, "B", kB);
  EXPECT_TRUE(OpenWindow(h.ui, a));
  EXPECT_EQ(a.frame.savedImage, nullptr) << "the first window saves nothing";
  EXPECT_EQ(h.memory.Used(), 0u);
  const std::vector<std::uint8_t> withA = h.Screen();

  EXPECT_TRUE(OpenWindow(h.ui, b));
  ASSERT_NE(b.frame.savedImage, nullptr);
  EXPECT_EQ(h.memory.Used(), static_cast<std::size_t>(b.frame.backgroundSize));
  // The background is kept in strips of 60 rows. A height of 180 covers 181 rows, since both edges
  // count, which gives three full strips and a fourth of a single row.
  EXPECT_EQ(b.frame.savedImage->fullStrips, 180 / 60);
  EXPECT_EQ(b.frame.savedImage->strips.size(), 4u);
  EXPECT_EQ(b.frame.savedImage->strips.back().height, 180 % 60 + 1);
  EXPECT_EQ(h.ui.topWindow, &b);

  EXPECT_TRUE(CloseWindow(h.ui, b));
  EXPECT_FALSE(b.frame.isOpen);
  EXPECT_EQ(b.frame.savedImage, nullptr);
  EXPECT_EQ(h.memory.Used(), 0u);
  EXPECT_EQ(h.ui.topWindow, &a);
  EXPECT_EQ(DifferingPixels(h.Screen(), withA), 0);

  EXPECT_TRUE(CloseWindow(h.ui, a));
  EXPECT_EQ(h.ui.topWindow, nullptr);
  EXPECT_TRUE(h.ui.quitFlag) << "closing the last window ends the loop";
  EXPECT_EQ(DifferingPixels(h.Screen(), desktop), 0) << "the desktop pattern is painted again";
}

TEST(WindowStackTest, CloseCallsTheActionAfterClosingAndIgnoresClosedWindows) {
  HeadlessUi h;
  UiObject& a = FormWindow(h, "A", kA);
  UiObject& b = FormWindow(h, "B", kB);
  int calls = 0;
  // Starts out true, so the later check for false also shows that the callback ran and found the
  // window already closed.
  bool wasOpen = true;
  b.ActionCallback = [&](UiObject& w) {
    ++calls;
    wasOpen = w.frame.isOpen;
  };
  EXPECT_TRUE(OpenWindow(h.ui, a));
  EXPECT_TRUE(CloseWindow(h.ui, b));  // not open: nothing
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(OpenWindow(h.ui, b));
  // Opening a window that is already open raises it.
  EXPECT_TRUE(OpenWindow(h.ui, a));  // b below a: closing brings it up first
  EXPECT_TRUE(CloseWindow(h.ui, b));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(wasOpen);
  EXPECT_EQ(h.ui.topWindow, &a);
  // Window a is still open, so this close must not end the event loop.
  EXPECT_FALSE(h.ui.quitFlag);
  EXPECT_EQ(DifferingPixels(h.Screen(), Composed({{"A", kA}})), 0);
}

TEST(WindowStackTest, OpeningOverNoOtherWindowSavesNothing) {
  HeadlessUi h;
  UiObject& a = FormWindow(h, "A", kA);
  UiObject& c = FormWindow(h, "C", kC);
  EXPECT_TRUE(OpenWindow(h.ui, a));
  EXPECT_TRUE(OpenWindow(h.ui, c));
  EXPECT_EQ(c.frame.savedImage, nullptr);
  EXPECT_EQ(h.memory.Used(), 0u);
}

// Each case opens its windows, performs one action and is then checked three ways: pixels against
// a fresh composition, the order of the ring, and the saved images against the memory budget. For
// example, sending back from A, B, D puts D at the bottom and gives D, A, B.
TEST(WindowStackTest, RaisingAndSendingBackMatchTheScreensComposedInOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> openOrder;
    std::string action;  // "raise X" or "back"
    std::vector<std::string> finalOrder;  // bottom first
  };
  const Case cases[] = {
      {"raise the lowest of two", {"A", "B"}, "raise A", {"B", "A"}},
      {"raise the lowest of three", {"A", "B", "D"}, "raise A", {"B", "D", "A"}},
      {"raise the middle", {"A", "B", "D"}, "raise B", {"A", "D", "B"}},
      {"raise past a distant window", {"A", "C", "B"}, "raise A", {"C", "B", "A"}},
      {"send back of two", {"A", "B"}, "back", {"B", "A"}},
      {"send back of three", {"A", "B", "D"}, "back", {"D", "A", "B"}},
      {"send back a distant window", {"A", "B", "C"}, "back", {"C", "A", "B"}},
  };
  const std::map<std::string, Rect> rects = {{"A", kA}, {"B", kB}, {"C", kC}, {"D", kD}};
  for (const Case& c : cases) {
    HeadlessUi h;
    std::map<std::string, UiObject*> windows;
    // All four windows are built in every case, but only those in openOrder are opened; the others
    // must leave no mark on the screen or in the stack.
    for (const auto& [title, r] : rects) windows[title] = &FormWindow(h, title, r);
    for (const std::string& t : c.openOrder) {
      EXPECT_TRUE(OpenWindow(h.ui, *windows[t]));
    }
    // The window's title follows the six characters of "raise ", so "raise A" yields "A".
    const bool done = c.action == "back" ? SendWindowBack(h.ui)
                                         : OpenWindow(h.ui, *windows[c.action.substr(6)]);
    EXPECT_TRUE(done) << c.name;

    std::vector<std::pair<std::string, Rect>> order;
    for (const std::string& t : c.finalOrder) order.push_back({t, rects.at(t)});
    EXPECT_EQ(DifferingPixels(h.Screen(), Composed(order)), 0) << c.name;
    // The case lists the order bottom first, while StackTitles answers top first.
    std::vector<std::string> topFirst(c.finalOrder.rbegin(), c.finalOrder.rend());
    EXPECT_EQ(StackTitles(h.ui), topFirst) << c.name;

    // Every window holds a background exactly when a window below it overlaps it, and
    // the budget holds exactly those images.
    std::size_t held = 0;
    for (const std::string& t : c.finalOrder) {
      const UiObject& w = *windows[t];
      EXPECT_EQ(w.frame.savedImage != nullptr, NeedsSaving(h.ui, w, w.x, w.y, w.width, w.height))
          << c.name << " window " << t;
      if (w.frame.savedImage) held += w.frame.savedImage->budgetBytes;
    }
    EXPECT_EQ(h.memory.Used(), held) << c.name;

    // Closing everything from the top leaves the bare desktop.
    while (h.ui.topWindow != nullptr) ASSERT_TRUE(CloseWindow(h.ui, *h.ui.topWindow));
    EXPECT_EQ(DifferingPixels(h.Screen(), HeadlessUi().Screen()), 0) << c.name;
    EXPECT_EQ(h.memory.Used(), 0u) << c.name;
  }
}

TEST(WindowStackTest, RaiseThenRaiseBackRestoresEveryPixel) {
  HeadlessUi h;
  UiObject& a = FormWindow(h, "A", kA);
  UiObject& b = FormWindow(h, "B", kB);
  UiObject& d = FormWindow(h, "D", kD);
  EXPECT_TRUE(OpenWindow(h.ui, a));
  EXPECT_TRUE(OpenWindow(h.ui, b));
  EXPECT_TRUE(OpenWindow(h.ui, d));
  const std::vector<std::uint8_t> before = h.Screen();
  // The order goes from A, B, D to A, D, B, and the next call brings D back on top.
  EXPECT_TRUE(OpenWindow(h.ui, b));
  EXPECT_TRUE(OpenWindow(h.ui, d));
  EXPECT_EQ(DifferingPixels(h.Screen(), before), 0);
  // Each call moves the top window to the bottom: A, B, D becomes D, A, B, then B, D, A, then A,
  // B, D again.
  EXPECT_TRUE(SendWindowBack(h.ui));
  EXPECT_TRUE(SendWindowBack(h.ui));
  EXPECT_TRUE(SendWindowBack(h.ui));
  EXPECT_EQ(DifferingPixels(h.Screen(), before), 0) << "three sends back of three windows";
}

TEST(WindowStackTest, SendingBackTheOnlyWindowLeavesItOnTop) {
  HeadlessUi h;
  UiObject& a = FormWindow(h, "A", kA);
  EXPECT_TRUE(OpenWindow(h.ui, a));
  const std::vector<std::uint8_t> before = h.Screen();
  // With nothing to go behind, the call still reports success rather than a refusal.
  EXPECT_TRUE(SendWindowBack(h.ui));
  EXPECT_EQ(h.ui.topWindow, &a);
  EXPECT_EQ(DifferingPixels(h.Screen(), before), 0);
}

// With no memory to spare beyond the reserve, raising a window that overlaps nothing
// still works: none of the other windows is peeled off, so nothing needs an image.
TEST(WindowStackTest, RaisingAWindowThatOverlapsNothingRepaintsNothing) {
  HeadlessUi h;
  UiObject& a = FormWindow(h, "A", kA);
  UiObject& b = FormWindow(h, "B", kB);
  UiObject& c = FormWindow(h, "C", kC);
  EXPECT_TRUE(OpenWindow(h.ui, c));
  EXPECT_TRUE(OpenWindow(h.ui, a));
  EXPECT_TRUE(OpenWindow(h.ui, b));
  const std::vector<std::uint8_t> before = h.Screen();
  // The limit is set after the windows are open, so the image B already holds stays paid for and
  // just the 2000 bytes of reserve are left.
  h.memory.SetLimit(h.memory.Used() + 2000);
  EXPECT_TRUE(OpenWindow(h.ui, c));
  EXPECT_EQ(h.ui.topWindow, &c);
  EXPECT_EQ(h.input.BeepCount(), 0);
  EXPECT_EQ(DifferingPixels(h.Screen(), before), 0);
}

TEST(WindowStackTest, ShortMemoryRefusesWithABeepAndLeavesTheScreen) {
  struct Case {
    const char* name;
    // The lambdas in the table capture nothing, which lets them convert to this plain function
    // pointer; they get the interface and both windows as arguments.
    bool (*act)(HeadlessUi&, UiObject& a, UiObject& b);
    bool bOpenBefore;
  };
  const Case cases[] = {
      {"open over a window", [](HeadlessUi& h, UiObject&, UiObject& b) { return OpenWindow(h.ui, b); }, false},
      {"raise", [](HeadlessUi& h, UiObject& a, UiObject&) { return OpenWindow(h.ui, a); }, true},
      {"send back", [](HeadlessUi& h, UiObject&, UiObject&) { return SendWindowBack(h.ui); }, true},
      {"close a lower window", [](HeadlessUi& h, UiObject& a, UiObject&) { return CloseWindow(h.ui, a); }, true},
  };
  for (const Case& c : cases) {
    HeadlessUi h;
    UiObject& a = FormWindow(h, "A", kA);
    UiObject& b = FormWindow(h, "B", kB);
    EXPECT_TRUE(OpenWindow(h.ui, a));
    if (c.bOpenBefore) {
      EXPECT_TRUE(OpenWindow(h.ui, b));
    }
    UiObject* top = h.ui.topWindow;
    const std::vector<std::uint8_t> before = h.Screen();
    // Leaves 100 bytes above the reserve, too few for the image that each of these actions needs.
    h.memory.SetLimit(h.memory.Used() + 2000 + 100);
    EXPECT_FALSE(c.act(h, a, b)) << c.name;
    EXPECT_EQ(h.input.BeepCount(), 1) << c.name;
    EXPECT_EQ(h.ui.topWindow, top) << c.name;
    EXPECT_EQ(a.frame.isOpen, true) << c.name;
    EXPECT_EQ(b.frame.isOpen, c.bOpenBefore) << c.name;
    EXPECT_EQ(DifferingPixels(h.Screen(), before), 0) << c.name;
  }
}

// Raising the lower of two overlapping windows gives the lower one a saved image that it
// keeps through the repaint, and needs one temporary image besides: the operation goes
// ahead only when the largest block, less 2000 bytes and less that new image, still
// exceeds the largest image it captures.
TEST(WindowStackTest, RestackingReservesTheImagesItWillKeep) {
  for (long spare : {0L, 1L}) {
    HeadlessUi h;
    UiObject& a = FormWindow(h, "A", kA);
    UiObject& b = FormWindow(h, "B", kB);
    EXPECT_TRUE(OpenWindow(h.ui, a));
    EXPECT_TRUE(OpenWindow(h.ui, b));
    ASSERT_EQ(a.frame.savedImage, nullptr);
    // Makes A's image the largest one captured, so the limit below can be worked out from A's size
    // alone.
    ASSERT_GT(a.frame.backgroundSize, b.frame.backgroundSize);
    const std::vector<std::uint8_t> before = h.Screen();
    // With S for A's size, 2000 + 2S + spare bytes are free. Taking off the reserve and the image
    // A will keep leaves S + spare, which must exceed S: a spare of 0 is refused and a spare of 1
    // goes through.
    h.memory.SetLimit(h.memory.Used() + 2000 + a.frame.backgroundSize + a.frame.backgroundSize + spare);
    EXPECT_EQ(OpenWindow(h.ui, a), spare == 1) << "spare " << spare;
    EXPECT_EQ(h.input.BeepCount(), spare == 1 ? 0 : 1) << "spare " << spare;
    EXPECT_EQ(DifferingPixels(h.Screen(), spare == 1 ? Composed({{"B", kB}, {"A", kA}}) : before), 0)
        << "spare " << spare;
  }
}

// Checks the clamping twice, by a direct call and through OpenWindow, which must agree. The size
// is settled first and the position then follows from it: at 600, 450 a 100 x 100 window moves to
// 639 - 100 = 539 and 479 - 100 = 379, while a width of 700 is cut to 639 and forces x to 0.
TEST(WindowStackTest, OpeningClampsTheRectangleOntoTheScreen) {
  struct Case {
    Rect in;
    int minW, minH;
    Rect out;
  };
  // 640 x 480: largest x 639, largest y 479.
  const Case cases[] = {
      {{10, 10, 50, 20}, 99, 99, {10, 10, 99, 99}},
      {{-20, 30, 700, 100}, 99, 99, {0, 30, 639, 100}},
      {{600, 450, 100, 100}, 99, 99, {539, 379, 100, 100}},
      {{-5, -7, 120, 130}, 99, 99, {0, 0, 120, 130}},
      {{20, 20, 300, 600}, 99, 99, {20, 0, 300, 479}},
      {{100, 100, 12, 20}, 12, 20, {100, 100, 12, 20}},
  };
  for (const Case& c : cases) {
    HeadlessUi h;
    // A copy, because ClampRectangle changes its arguments in place and the input is needed again
    // below.
    Rect r = c.in;
    ClampRectangle(h.ui, r.x, r.y, r.w, r.h, c.minW, c.minH);
    EXPECT_EQ(std::vector<int>({r.x, r.y, r.w, r.h}),
              std::vector<int>({c.out.x, c.out.y, c.out.w, c.out.h}))
        << c.in.x << "," << c.in.y << " " << c.in.w << "x" << c.in.h;
    UiObject& w = h.Window("W", c.in.x, c.in.y, c.in.w, c.in.h);
    // The minimum sizes have to be set before the window is opened, since opening is what applies
    // them; the last case depends on this to keep its 12 x 20 size.
    w.frame.minWidth = c.minW;
    w.frame.minHeight = c.minH;
    EXPECT_TRUE(OpenWindow(h.ui, w));
    EXPECT_EQ(std::vector<int>({w.x, w.y, w.width, w.height}),
              std::vector<int>({c.out.x, c.out.y, c.out.w, c.out.h}))
        << "opened at " << c.in.x << "," << c.in.y;
  }
}

}  // namespace
}  // namespace zolk::test
