// Windows: the circular stack, saved backgrounds, opening, closing, raising, sending
// back, moving and resizing by the frame, and the drawing of a frame.
#pragma once
#include "ui/ui_context.h"

namespace zolk {

// Each returns whether it was done; false when the memory for the saved backgrounds was
// refused: the console bell has sounded and the screen and the stack are as they were.
// Opens the window on top, or raises an open one.
[[nodiscard]] bool OpenWindow(Ui& ui, UiObject& window);
// Raises the window, puts back what lies under it and runs its close action.
[[nodiscard]] bool CloseWindow(Ui& ui, UiObject& window);
// Sends the top window to the bottom of the stack.
[[nodiscard]] bool SendWindowBack(Ui& ui);
void DrawWindow(Ui& ui, UiObject& window);
// The pressed bar with the centred title; drawn the same on top or not.
void DrawTitleBar(Ui& ui, const UiObject& window);
// Left press on the frame of the top window: move or resize by dragging.
void DragWindow(Ui& ui, UiObject& window);

// The client area of a window in screen coordinates, clipping on.
ViewPort ClientArea(const UiObject& window);
void ClampRectangle(const Ui& ui, int& x, int& y, int& w, int& h, int minW, int minH);
long BackgroundSize(const Ui& ui, int w, int h);
bool NeedsSaving(const Ui& ui, const UiObject& window, int x, int y, int w, int h);
// Puts back what lies under an open window: its saved image, or the bare desktop.
enum class SavedPicture { Keep, Free };
void RestoreUnder(Ui& ui, UiObject& window, SavedPicture picture);

// Saved images of screen rectangles (x, y) to (x + w, y + h), in screen coordinates,
// allocated through the memory budget: nullptr when the budget refuses.
std::unique_ptr<SavedImage> SaveRectangle(Ui& ui, int x, int y, int w, int h);
// Captures the screen again into an image of the same size, at another place.
void RecaptureRectangle(Ui& ui, SavedImage& image, int x, int y);
void PutSavedImage(Ui& ui, const SavedImage& image, int x, int y);
void FreeSavedImage(Ui& ui, std::unique_ptr<SavedImage>& image);
void Beep(Ui& ui);  // 1000 Hz, 10 ms

// What every allocation of saved images leaves free, in bytes.
constexpr long long kImageMemoryReserve = 2000;

}  // namespace zolk
