// Builds the screen objects the form table declares: each window with its fields,
// choices, buttons and areas, their values, limits, widths and actions.
#pragma once
#include <string>

#include "ui/objects.h"

namespace zolk {

struct Program;
using ProgramCommand = void (*)(Program&);

// A callback that runs command(program) and ignores the object it receives.
Callback Run(Program& program, ProgramCommand command);

UiObject& NewWindow(ObjectBuilder& build, const std::string& title, int x, int y, int width,
                    int height, UiObject* contextMenu, int minHeight = 99);
// A drawing area stretched to the client area of its window.
UiObject& NewArea(ObjectBuilder& build, int x, int y, Callback draw = {}, Callback events = {});

// The forms, from FrequencyForm to MosfetForm, in the table's order; filename goes into
// the netlist form's "Filename".
void BuildForms(Program& program, ObjectBuilder& build, const std::string& filename);

}  // namespace zolk
