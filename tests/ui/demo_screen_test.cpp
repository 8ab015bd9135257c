// A demonstration screen rendered headless through the script's snapshot: a few
// overlapping windows, a form with every kind of field, the message log with its scroll
// bar, a drawing area, and a context menu caught while it is up. The snapshot is read
// back and checked where the toolkit's rules say what stands (the menu at the pointer,
// its rows, the highlighted item, the newest log lines, the curve), then compared whole
// with the golden image tests/ui/golden/demo_screen.png (see golden_image.h).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "golden_image.h"
#include "test_paths.h"
#include "ui/text_area.h"
#include "ui_fixture.h"

namespace zolk::test {
namespace {

void DrawSine(Ui& ui, UiObject& area) {
  Graphics& g = ui.graphics;
  const int w = area.width - 2;
  const int h = area.height - 2;
  g.SetColour(area.ink);
  g.SetLineStyle(LineStyle::Dotted);
  g.Line(0, h / 2, w, h / 2);
  g.SetLineStyle(LineStyle::Solid);
  g.SetColour(12);
  g.MoveTo(0, h / 2);
  for (int x = 1; x <= w; ++x) {
    const double y = h / 2.0 - (h / 2.0 - 4) * std::sin(x * 6.283185307179586 / w * 2) * std::exp(-x / double(w));
    g.LineTo(x, static_cast<int>(std::nearbyint(y)));
  }
}

TEST(DemoScreenTest, RendersTheToolkitToAPng) {
  HeadlessUi h;
  Ui& ui = h.ui;
  ObjectBuilder& build = h.build;

  UiObject& menu = CreateObject(build, ObjectKind::Menu);
  menu.title = "Frequency response";
  for (const char* item : {"plot", "list", "save in report file", "close"}) AddItem(build, item);
  menu.list.currentItem = 1;

  UiObject& form = h.Window("Frequency Response Parameters", 8, 8, 390, 160);
  form.contextMenu = &menu;
  auto field = [&](const char* label, int x, int y, ValueType type, int width) -> UiObject& {
    build.fieldWidth = width;
    UiObject& f = CreateObject(build, ObjectKind::EditField);
    f.title = label;
    f.x = x;
    f.y = y;
    f.edit.valueType = type;
    return f;
  };
  field("Filename", 4, 4, ValueType::Text, 20).edit.text = "lowpass.net";
  field("Minimum frequency", 4, 22, ValueType::Real, 12).edit.realValue = 0.001L;
  field("Maximum frequency", 4, 40, ValueType::Real, 12).edit.realValue = 2.5E7L;
  field("Points", 4, 58, ValueType::Integer, 6).edit.intValue = 200;
  UiObject& scale = CreateObject(build, ObjectKind::ChoiceList);
  scale.title = "Scale";
  scale.x = 4;
  scale.y = 76;
  AddItem(build, "linear");
  AddItem(build, "log");
  scale.list.selection = 2;
  UiObject& mode = CreateObject(build, ObjectKind::ChoiceList);
  mode.title = "Sampling";
  mode.x = 4;
  mode.y = 94;
  AddItem(build, "sample/hold");
  AddItem(build, "impulse");
  AddItem(build, "none");
  mode.list.selection = 1;
  for (auto [label, x] : {std::pair{"Plot", 260}, std::pair{"Close", 310}}) {
    UiObject& b = CreateObject(build, ObjectKind::Button);
    b.title = label;
    b.x = x;
    b.y = 116;
  }

  UiObject& plot = h.Window("Gain", 300, 70, 330, 230);
  UiObject& area = CreateObject(build, ObjectKind::GraphicsArea);
  area.paper = ui.scheme.black;
  area.ink = ui.scheme.white;
  area.ActionCallback = [&](UiObject& a) { DrawSine(ui, a); };

  UiObject& messages = h.Window("Messages", 20, 250, 420, 220);
  build.textCapacity = 10000;
  UiObject& log = CreateObject(build, ObjectKind::TextArea);

  EXPECT_TRUE(OpenWindow(ui, plot));
  EXPECT_TRUE(OpenWindow(ui, form));
  for (int i = 1; i <= 60; ++i)
    AppendText(ui, log, "Element R" + std::to_string(i) + "\tbetween nodes " + std::to_string(i) +
                            " and " + std::to_string(i + 1) + "\r\n");
  AppendText(ui, log, "Equations: 61   complexity order: 12\r\n");
  ASSERT_TRUE(messages.frame.isOpen);

  // The menu pops up at a right press on the form's frame and is caught on the screen
  // with its third item highlighted.
  const std::string path = TempPath("demo_screen.png");
  ASSERT_TRUE(h.Script("click 200 12 right\nmove 230 47\nsnapshot " + path + "\n"));
  h.Run(form);
  EXPECT_EQ(menu.list.currentItem, 3);
  RgbImage shot;
  ASSERT_TRUE(ReadPngImage(path, shot)) << path;
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  const std::vector<std::uint8_t> frame = PaletteFrame(shot, h.graphics);

  // The menu's top-left corner is the pointer at the press, (200, 12): its heading at
  // (3, 3) inside, item i at (3, 7 + 8 i); the highlighted item in white, the others in
  // black. The arrow, back at (230, 47), covers the ends of "save" and "close".
  const int mx = 200 + 3, my = 12;
  EXPECT_EQ(TextMismatches(frame, 640, mx, my + 3, "Frequency response", menu.ink), 0);
  EXPECT_EQ(TextMismatches(frame, 640, mx, my + 7 + 8, "plot", ui.scheme.black), 0);
  EXPECT_EQ(TextMismatches(frame, 640, mx, my + 7 + 16, "list", ui.scheme.black), 0);
  EXPECT_EQ(TextMismatches(frame, 640, mx, my + 7 + 24, "sav", ui.scheme.white), 0);
  EXPECT_EQ(TextMismatches(frame, 640, mx, my + 7 + 32, "clo", ui.scheme.black), 0);

  // The log shows its newest lines at the bottom of its page: the summary one row below
  // the last element, at the same left edge; the oldest lines have scrolled away.
  const ViewPort inLog = ClientArea(messages);
  auto inTheLog = [&](const std::string& text) {
    return FindText(frame, 640, inLog.x1, inLog.y1, inLog.x2, inLog.y2, text, log.ink, kSmallText);
  };
  const Point r60 = inTheLog("Element R60");
  ASSERT_GE(r60.x, 0) << "the last element line is not shown";
  EXPECT_EQ(TextMismatches(frame, 640, r60.x, r60.y + 8, "Equations: 61   complexity order: 12",
                           log.ink, kSmallText),
            0)
      << "below " << r60;
  EXPECT_LT(inTheLog("Element R1").x, 0) << "R1 to R19 are on the page";

  // The form's fields show their values; the buttons their labels.
  const ViewPort inForm = ClientArea(form);
  for (const char* text : {"lowpass.net", "2.5E+7", "200", "Plot", "Close"}) {
    const Point at =
        FindText(frame, 640, inForm.x1, inForm.y1, inForm.x2, inForm.y2, text, ui.scheme.black);
    EXPECT_GE(at.x, 0) << text;
  }

  // The curve is drawn in colour 12 through every column of the plot that no window
  // covers (right of the form and of the Messages window).
  const ViewPort inPlot = ClientArea(plot);
  for (int x = messages.x + messages.width + 1; x < inPlot.x2; ++x)
    EXPECT_GT(CountColour(frame, 640, x, inPlot.y1, x, inPlot.y2, 12), 0) << "column " << x;

  const std::string difference = CompareWithGolden(shot, "tests/ui/golden/demo_screen.png");
  EXPECT_TRUE(difference.empty()) << difference;
}

}  // namespace
}  // namespace zolk::test
