// Small helpers that create a window or one child of the window under construction
// with its label, position, value, limits, width and action, as the forms list them.
#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "common/choices.h"
#include "common/extended.h"
#include "ui/ui_context.h"

namespace zolk {

struct Program;
using ProgramCommand = void (*)(Program&);

// A callback that runs command(program) and ignores the object it receives.
Callback Run(Program& program, ProgramCommand command);

UiObject& NewWindow(Ui& ui, const std::string& title, int x, int y, int width, int height,
                    UiObject* contextMenu, int minHeight = 99);
UiObject& NewRealField(Ui& ui, const std::string& label, int x, int y, Extended value,
                       int width, Callback action = {});
UiObject& NewIntegerField(Ui& ui, const std::string& label, int x, int y, int value,
                          int minValue, int maxValue, int width, Callback action = {});
UiObject& NewTextField(Ui& ui, const std::string& label, int x, int y,
                       const std::string& text, int width, Callback action = {});
UiObject& NewChoice(Ui& ui, const std::string& label, int x, int y,
                    const ChoiceOption* options, std::size_t count, int selection,
                    Callback action = {});
template <std::size_t n>
UiObject& NewChoice(Ui& ui, const std::string& label, int x, int y,
                    const std::array<ChoiceOption, n>& options, int selection,
                    Callback action = {}) {
  return NewChoice(ui, label, x, y, options.data(), n, selection, std::move(action));
}
UiObject& NewButton(Ui& ui, const std::string& label, int x, int y, Callback action = {});
// A drawing area stretched to the client area of its window.
UiObject& NewArea(Ui& ui, int x, int y, Callback draw = {}, Callback events = {});

}  // namespace zolk
