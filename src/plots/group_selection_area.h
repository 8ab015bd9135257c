// The group selection area of the sensitivity form: one cell of 60 x 8 pixels per
// element, its name and, when it is selected, its group letter; three help lines below.
// The pointer selects (left button) or deselects (any other) the elements it is dragged
// over; the keys a..z and "*" choose the letter the next selected elements get.
#pragma once
#include "circuit/circuit_model.h"
#include "platform/graphics.h"
#include "responses/sensitivity.h"
#include "ui/events.h"
#include "ui/ui_object.h"

namespace zolk {

constexpr int kGroupCellWidth = 60;
constexpr int kGroupRowHeight = 8;

// The cells per row of an area of this width (at least one).
int GroupColumns(int areaWidth);

// Draws into the area's interior (the viewport set to it, the area cleared): the cells,
// then the help lines from the row below the last cell, or from the top when there are
// no elements. Text in the current colour.
void DrawGroupSelection(Graphics& g, const UiObject& area, const Circuit& circuit);

// One event of the area. Returns true when an element was selected or deselected: the
// frequency-response curve is then out of date. The letter of an element is redrawn in
// place; a key only changes currentGroupLetter.
bool GroupSelectionEvent(Graphics& g, const UiEvent& event, const UiObject& area,
                         Circuit& circuit, SensitivityState& state);

}  // namespace zolk
