// The parameter forms as data: one row per window and one per object in it (label, value
// type, default, limits, width, position, what a change makes stale, its batch-file
// place). The rows build the objects, fill them from a batch file and drive invalidation.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "common/choices.h"
#include "common/extended.h"
#include "shell/screen_objects.h"
#include "shell/validity.h"

namespace zolk {

struct Program;
// Where an object lives in the program's screen objects.
using ScreenSlot = UiObject* ScreenObjects::*;
using ObjectCommand = void (*)(Program&, UiObject&);

// An ObjectCommand that runs command(program) and ignores the object.
template <void (*command)(Program&)>
void Call(Program& program, UiObject&) {
  command(program);
}

enum class ItemKind { RealField, IntegerField, TextField, Choice, Button, Area };

// A line a batch file may leave out at its end: the fields then keep their values.
enum class BatchLine { Required, Optional };

// Where a value stands in the batch file: its line (from 2) and place on the line (from 0).
struct BatchPlace {
  int line = 0;  // 0: not in the batch file
  int position = 0;
  BatchLine kind = BatchLine::Required;
  bool operator==(const BatchPlace&) const = default;
};

struct FormItem {
  ItemKind kind = ItemKind::Button;
  ScreenSlot slot = nullptr;
  const char* label = "";
  int x = 0, y = 0;
  int width = 0;          // visible characters of a field
  Extended real = 0;      // default of a real field
  int integer = 0;        // default of an integer field; selected option of a choice
  const char* text = "";  // default of a text field
  int minValue = -32767, maxValue = 32767;
  const ChoiceOption* options = nullptr;
  std::size_t optionCount = 0;
  std::optional<Dependency> invalidates{};  // what a change makes stale
  ObjectCommand command = nullptr;  // a button's command; a field's after its invalidation;
                                    // an area's drawing
  ObjectCommand events = nullptr;   // an area's event procedure
  BatchPlace batch{};
  bool pointerTarget = false;  // the pointer goes to this object when the window opens

  FormItem Invalidates(Dependency changed) const;
  FormItem Runs(ObjectCommand procedure) const;
  FormItem InBatch(int line, int position = 0, BatchLine kind = BatchLine::Required) const;
  FormItem TakesPointer() const;
  bool IsField() const { return kind != ItemKind::Button && kind != ItemKind::Area; }
};

FormItem RealField(ScreenSlot slot, const char* label, int x, int y, Extended value, int width);
FormItem IntegerField(ScreenSlot slot, const char* label, int x, int y, int value, int minValue,
                      int maxValue, int width);
FormItem TextField(ScreenSlot slot, const char* label, int x, int y, const char* text,
                   int width);
FormItem Choice(ScreenSlot slot, const char* label, int x, int y, const ChoiceOption* options,
                std::size_t count, int selection);
template <std::size_t n>
FormItem Choice(ScreenSlot slot, const char* label, int x, int y,
                const std::array<ChoiceOption, n>& options, int selection) {
  return Choice(slot, label, x, y, options.data(), n, selection);
}
FormItem Button(ScreenSlot slot, const char* label, int x, int y, ObjectCommand command);
// A drawing area stretched to the client area of its window.
FormItem Area(ScreenSlot slot, int x, int y, ObjectCommand draw, ObjectCommand events);

struct FormSpec {
  ScreenSlot window = nullptr;
  const char* title = "";
  int x = 0, y = 0, width = 0, height = 0;
  bool mainMenu = true;  // the main menu pops up on its frame
  int minHeight = 99;
  ObjectCommand closed = nullptr;  // run when the window is closed
  std::vector<FormItem> items;  // in the order they are created
};

// The twelve forms in the order the program builds them, "Frequency Response Parameters"
// first.
const std::vector<FormSpec>& Forms();
// The fields that have a batch place, by line and place.
std::vector<const FormItem*> BatchFields();

}  // namespace zolk
