// The text area: a ring buffer drawn page by page in the small stroked font, with a
// scroll bar. The message log is one of them.
#pragma once
#include <string>

#include "ui/ui_context.h"

namespace zolk {

void AppendText(Ui& ui, UiObject& area, const std::string& text);
void RedrawTextArea(Ui& ui, UiObject& area);
void TextAreaClick(Ui& ui, UiObject& area);  // left press: the scroll-bar clicks
void ClearTextArea(Ui& ui, UiObject& area);  // "Clear messages"
std::string StoredText(const UiObject& area);  // from tail to head, oldest first

}  // namespace zolk
