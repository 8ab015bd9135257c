// The one record type of every screen element, told apart by its kind: common fields and
// one part for each kind's own (frame, edit, list, ring). Objects are created once at
// start-up and never destroyed; windows, menus and children share it.
#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/extended.h"
#include "platform/graphics.h"

namespace zolk {

enum class ObjectKind { Window, Button, EditField, ChoiceList, GraphicsArea, TextArea, Menu };

struct UiObject;
using Callback = std::function<void(UiObject&)>;

// A screen rectangle kept as strips of 60 rows, so no single buffer grows large.
struct SavedImage {
  int fullStrips = 0;              // n = h div 60
  std::size_t fullStripSize = 0;   // bytes of one (w + 1) x 60 strip image
  std::size_t lastStripSize = 0;   // bytes of the last strip of (h mod 60) + 1 rows
  std::vector<Image> strips;       // n + 1 strips, top first
  std::size_t budgetBytes = 0;     // what was taken from the memory budget
};

enum class ValueType { Text = 0, Real = 1, Integer = 2 };

// The value of an EditField: its text as edited, and the number it stands for.
struct FieldValue {
  std::string text;
  Extended realValue = 0;
  int intValue = 0;  // signed 16-bit range
  int minValue = -32767, maxValue = 32767;
  int visibleChars = 16;
  ValueType valueType = ValueType::Text;
};

// The options of a ChoiceList or the items of a Menu, and which one is chosen.
struct OptionList {
  std::vector<std::string> options;  // option or item texts, 1-based as options[i - 1]
  int selection = 0;                 // ChoiceList: 1-based selected option
  int currentItem = 0;               // Menu: 0 = none
};

// The text of a TextArea: a ring buffer of capacity + 1 characters, the part on view and
// where the next character is drawn.
struct TextRing {
  int capacity = 1000;
  std::string buffer;
  int tail = 0, head = 0, viewTop = 0, drawPos = 0;
  int penX = 0, penY = 0;
  int scrollBarX = 0;
};

// What only a window has: its place in the stack, the picture under it, its size limits,
// its children and the viewport its callbacks draw in.
struct WindowFrame {
  UiObject* firstChild = nullptr;
  UiObject* above = nullptr;
  UiObject* below = nullptr;
  std::unique_ptr<SavedImage> savedImage;
  long backgroundSize = 0;
  int minWidth = 99, minHeight = 99;
  bool mark = false;
  bool isOpen = false;
  bool closable = true;
  bool resizable = true;
  UiObject* pointerTarget = nullptr;
  ViewPort clientViewport;
};

struct UiObject {
  // Common fields.
  ObjectKind kind = ObjectKind::Window;
  std::string title;  // at most 60 characters
  int x = 0, y = 0;
  int width = 99, height = 12;
  int ink = 0;    // set from the scheme's black at creation
  int paper = 15; // set from the scheme's white at creation
  UiObject* owner = nullptr;
  UiObject* next = nullptr;  // next child in the owner's list
  UiObject* contextMenu = nullptr;
  Callback ActionCallback;
  Callback EventCallback;

  // Window.
  WindowFrame frame;

  // EditField.
  FieldValue edit;

  // ChoiceList and Menu.
  OptionList list;

  // GraphicsArea and TextArea.
  bool stretchWidth = true, stretchHeight = true;

  // TextArea.
  TextRing ring;

  int itemCount() const { return static_cast<int>(list.options.size()); }
};

}  // namespace zolk
