// A demonstration screen rendered headless to a PNG next to the test program: a few
// overlapping windows, a form with every kind of field, the message log with its scroll
// bar, a drawing area, and a context menu caught while it is up. For looking at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "ui/text_area.h"
#include "ui_a_fixture.h"

namespace zolk::test {
namespace {

std::string OutputPath(const std::string& name) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (error ? std::filesystem::current_path() : self.parent_path()) / name;
}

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

  UiObject& menu = CreateObject(ui, ObjectKind::Menu);
  menu.title = "Frequency response";
  for (const char* item : {"plot", "list", "save in report file", "close"}) AddItem(ui, item);
  menu.currentItem = 1;

  UiObject& form = h.Window("Frequency Response Parameters", 8, 8, 390, 160);
  form.contextMenu = &menu;
  auto field = [&](const char* label, int x, int y, ValueType type, int width) -> UiObject& {
    ui.defaultFieldWidth = width;
    UiObject& f = CreateObject(ui, ObjectKind::EditField);
    f.title = label;
    f.x = x;
    f.y = y;
    f.valueType = type;
    return f;
  };
  field("Filename", 4, 4, ValueType::Text, 20).text = "lowpass.net";
  field("Minimum frequency", 4, 22, ValueType::Real, 12).realValue = 0.001L;
  field("Maximum frequency", 4, 40, ValueType::Real, 12).realValue = 2.5E7L;
  field("Points", 4, 58, ValueType::Integer, 6).intValue = 200;
  UiObject& scale = CreateObject(ui, ObjectKind::ChoiceList);
  scale.title = "Scale";
  scale.x = 4;
  scale.y = 76;
  AddItem(ui, "linear");
  AddItem(ui, "log");
  scale.selection = 2;
  UiObject& mode = CreateObject(ui, ObjectKind::ChoiceList);
  mode.title = "Sampling";
  mode.x = 4;
  mode.y = 94;
  AddItem(ui, "sample/hold");
  AddItem(ui, "impulse");
  AddItem(ui, "none");
  mode.selection = 1;
  for (auto [label, x] : {std::pair{"Plot", 260}, std::pair{"Close", 310}}) {
    UiObject& b = CreateObject(ui, ObjectKind::Button);
    b.title = label;
    b.x = x;
    b.y = 116;
  }

  UiObject& plot = h.Window("Gain", 300, 70, 330, 230);
  UiObject& area = CreateObject(ui, ObjectKind::GraphicsArea);
  area.paper = ui.scheme.black;
  area.ink = ui.scheme.white;
  area.ActionCallback = [&](UiObject& a) { DrawSine(ui, a); };

  UiObject& messages = h.Window("Messages", 20, 250, 420, 220);
  ui.defaultTextCapacity = 10000;
  UiObject& log = CreateObject(ui, ObjectKind::TextArea);

  OpenWindow(ui, plot);
  OpenWindow(ui, form);
  for (int i = 1; i <= 60; ++i)
    AppendText(ui, log, "Element R" + std::to_string(i) + "\tbetween nodes " + std::to_string(i) +
                            " and " + std::to_string(i + 1) + "\r\n");
  AppendText(ui, log, "Equations: 61   complexity order: 12\r\n");
  ASSERT_TRUE(messages.isOpen);

  // The menu pops up at a right press on the form's frame and is caught on the screen
  // with its third item highlighted.
  const std::string path = OutputPath("ui_a_demo_screen.png");
  std::filesystem::remove(path);
  ASSERT_TRUE(h.Script("click 200 12 right\nmove 230 47\nsnapshot " + path + "\n"));
  h.Run(form);
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  EXPECT_EQ(menu.currentItem, 3);
}

}  // namespace
}  // namespace zolk::test
