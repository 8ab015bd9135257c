// Windows: the circular stack, saved backgrounds, opening, closing, raising, sending
// back, moving and resizing by the frame, and the drawing of a frame.
#pragma once
#include "ui/ui_context.h"

namespace zolk {

void OpenWindow(Ui& ui, UiObject& window);
void CloseWindow(Ui& ui, UiObject& window);
void SendWindowBack(Ui& ui);
void DrawWindow(Ui& ui, UiObject& window);
// Left press on the frame of the top window: move or resize by dragging.
void DragWindow(Ui& ui, UiObject& window);

void ClampRectangle(const Ui& ui, int& x, int& y, int& w, int& h, int minW, int minH);
long BackgroundSize(const Ui& ui, int w, int h);
bool NeedsSaving(const Ui& ui, const UiObject& window, int x, int y, int w, int h);
// Saved images of screen rectangles, allocated through the memory budget.
std::unique_ptr<SavedImage> SaveRectangle(Ui& ui, int x, int y, int w, int h);
void PutSavedImage(Ui& ui, const SavedImage& image, int x, int y);
void FreeSavedImage(Ui& ui, std::unique_ptr<SavedImage>& image);
void Beep(Ui& ui);  // 1000 Hz, 10 ms

}  // namespace zolk
