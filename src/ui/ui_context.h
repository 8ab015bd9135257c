// The state of the user interface: the platform it draws on, the colour scheme, the
// pointer, the objects, the window stack and the shared event state. One instance lives in the program; every UI operation receives it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/memory_budget.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "ui/colour_scheme.h"
#include "ui/pointer.h"
#include "ui/ui_object.h"

namespace zolk {

enum class Pressed { No, Yes };

struct EventState {
  int eventCode = 0;
  int buttons = 0;       // after the event
  int x = 0, y = 0;      // relative to the receiving object or client area
};

struct Ui {
  Ui(Graphics& g, Input& i, MemoryBudget& m) : graphics(g), input(i), memory(m), pointer(g, i) {}

  Graphics& graphics;
  Input& input;
  MemoryBudget& memory;
  ColourScheme scheme;
  Pointer pointer;

  std::vector<std::unique_ptr<UiObject>> objects;  // everything ever created (ObjectBuilder)

  UiObject* topWindow = nullptr;
  // A plot window keeps the keyboard while only the message log has come over it: the
  // log was raised to show a message, not chosen by the user.
  struct KeyboardLoan {
    UiObject* window = nullptr;  // the plot window
    UiObject* area = nullptr;    // its drawing area, which takes the keys
    UiObject* cover = nullptr;   // the log's window that lies over it
  } keyboardLoan;
  EventState event;
  bool quitFlag = false;

  // Field editor.
  bool insertMode = false;
  std::string recallText;
};

}  // namespace zolk
