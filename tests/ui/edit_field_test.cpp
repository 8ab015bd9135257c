// The editing cycle of edit fields through the real event loop: integer limits are
// compared before rounding, halves round to even, invalid text reopens the editor at
// the offending character; and a field redrawn alone keeps its label.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui_fixture.h"

namespace zolk::test {
namespace {

struct FieldCase {
  const char* name;
  ValueType type;
  const char* keys;  // after the click on the field
  const char* text;  // the field's text afterwards
  int intValue;
  double realValue;
};

// A form at (100, 100) with one field "Value" at (10, 10): the value area starts at
// screen x 100 + 5 + 10 + 44 = 159, y 132.
struct Form {
  Form(HeadlessUi& h, ValueType type) : window(h.Window("Form", 100, 100, 300, 120)) {
    field = &CreateObject(h.build, ObjectKind::EditField);
    field->title = "Value";
    field->x = 10;
    field->y = 10;
    field->edit.valueType = type;
    field->edit.minValue = -600;
    field->edit.maxValue = 600;
    field->edit.intValue = 150;
    field->edit.realValue = 150;
    field->edit.text = "150";
    field->ActionCallback = [this](UiObject&) { ++actions; };
  }
  UiObject& window;
  UiObject* field = nullptr;
  int actions = 0;
};

TEST(EditFieldTest, TheValueIsCheckedAndTheEditorReopensAtTheError) {
  const FieldCase cases[] = {
      {"2.5 rounds to even", ValueType::Integer, "type 2.5\nkey Enter\n", "2", 2, 2.5},
      {"3.5 rounds to even", ValueType::Integer, "type 3.5\nkey Enter\n", "4", 4, 3.5},
      {"-2.5 rounds to even", ValueType::Integer, "type -2.5\nkey Enter\n", "-2", -2, -2.5},
      {"2.6 rounds up", ValueType::Integer, "type 2.6\nkey Enter\n", "3", 3, 2.6},
      {"the upper limit itself", ValueType::Integer, "type 600\nkey Enter\n", "600", 600, 600},
      {"the lower limit itself", ValueType::Integer, "type -600\nkey Enter\n", "-600", -600, -600},
      // Refused at position 1: Del there leaves 00.4.
      {"600.4 is above 600", ValueType::Integer, "type 600.4\nkey Enter\nkey Del\nkey Enter\n", "0", 0, 0.4},
      // Rounded, -600.5 would be -600 and within the limits.
      {"-600.5 is below -600", ValueType::Integer, "type -600.5\nkey Enter\ntype 5\nkey Enter\n", "5", 5, 5},
      // Refused at the comma, position 2: Del there leaves 15.
      {"a comma is not a point", ValueType::Integer, "type 1,5\nkey Enter\nkey Del\nkey Enter\n", "15", 15, 15},
      // Refused again and again until a number is entered.
      {"letters", ValueType::Integer, "type abc\nkey Enter\nkey Del\nkey Enter\ntype 7\nkey Enter\n", "7", 7, 7},
      {"an exponent", ValueType::Real, "type 1e3\nkey Enter\n", "1000", 150, 1000},
      {"a fraction", ValueType::Real, "type .25\nkey Enter\n", "0.25", 150, 0.25},
      // Refused at the trailing blank, position 3.
      {"a trailing blank", ValueType::Real, "type 12 \nkey Enter\nkey Del\nkey Enter\n", "12", 150, 12},
      {"text is taken as it is", ValueType::Text, "type 1,5 x\nkey Enter\n", "1,5 x", 150, 150},
  };
  for (const FieldCase& c : cases) {
    HeadlessUi h;
    Form form(h, c.type);
    ASSERT_TRUE(h.Script(std::string("click 170 135\n") + c.keys)) << c.name;
    h.Run(form.window);
    EXPECT_EQ(form.field->edit.text, c.text) << c.name;
    EXPECT_EQ(form.field->edit.intValue, c.intValue) << c.name;
    EXPECT_NEAR(double(form.field->edit.realValue), c.realValue, 1e-12) << c.name;
    EXPECT_EQ(form.actions, 1) << c.name << ": the action follows the edit once";
  }
}

TEST(EditFieldTest, RedrawingAFieldAloneLeavesItsLabelAndSetTitleRepaintsIt) {
  HeadlessUi h;
  Form form(h, ValueType::Integer);
  EXPECT_TRUE(OpenWindow(h.ui, form.window));
  h.ui.pointer.Hide();
  // A mark on the label's place, at screen (118, 135).
  h.graphics.SetViewPort(0, 0, h.graphics.MaxX(), h.graphics.MaxY(), true);
  h.graphics.PutPixel(118, 135, 13);
  form.field->edit.intValue = 7;
  RedrawObject(h.ui, *form.field);
  EXPECT_EQ(Pixel(h.graphics, 118, 135), 13);

  SetTitle(h.ui, *form.field, "Value");
  EXPECT_NE(Pixel(h.graphics, 118, 135), 13);
  HeadlessUi fresh;
  Form same(fresh, ValueType::Integer);
  same.field->edit.intValue = 7;
  EXPECT_TRUE(OpenWindow(fresh.ui, same.window));
  EXPECT_EQ(DifferingPixels(h.Screen(), fresh.Screen()), 0);
}

// Fifteen characters fill the sixteen cells with the cursor on the last one; after
// Enter the field must look exactly as a field drawn afresh with the same text, with
// no cursor pixel left in the editor's last cell (screen x 162 + 8 x 15 to 289).
TEST(EditFieldTest, AnEditThatFillsTheBoxLeavesNoCursorBehind) {
  struct Case {
    const char* keys;
    const char* text;
  };
  const Case cases[] = {
      {"type 123456789012345\nkey Enter\n", "123456789012345"},
      // Insert mode keeps the old value in front and has its own cursor colour.
      {"key Ins\ntype 123456789012\nkey Enter\n", "150123456789012"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    HeadlessUi h;
    Form form(h, ValueType::Text);
    ASSERT_TRUE(h.Script(std::string("click 170 135\n") + c.keys));
    h.Run(form.window);
    ASSERT_EQ(form.field->edit.text, c.text);
    for (int colour : {h.ui.scheme.editorCursorOverwrite, h.ui.scheme.editorCursorInsert})
      for (int y = 132; y <= 139; ++y)
        for (int x = 162; x <= 289; ++x) EXPECT_NE(Pixel(h.graphics, x, y), colour) << x << ", " << y;

    HeadlessUi fresh;
    Form same(fresh, ValueType::Text);
    same.field->edit.text = form.field->edit.text;
    EXPECT_TRUE(OpenWindow(fresh.ui, same.window));
    fresh.ui.pointer.Move(170, 135);
    EXPECT_EQ(DifferingPixels(h.Screen(), fresh.Screen()), 0);
  }
}

}  // namespace
}  // namespace zolk::test
