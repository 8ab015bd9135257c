// Text on the faces of controls: labels, captions, titles, field values, menu items and
// the editor's cells. Where the display has colours to spare the text is drawn as it
// is. A two-colour display has no ink that stands out from both of its faces (solid
// colour 0 and the half-tone), so there every such text gets a solid backing: the ink
// on the other colour over a raised face, reversed (light on dark) over a pressed one.
#pragma once
#include <string>

#include "ui/ui_context.h"

namespace zolk {

// The text with its top-left corner at (x, y) in the current font, which must be
// left and top justified. The backing reaches margin pixels beyond the text's box on
// every side, so a letter's outer strokes do not run into a dark face; text inside a
// strip already backed (a menu row, an editor cell) takes margin 0.
void FaceText(Ui& ui, int x, int y, const std::string& text, int ink, Pressed face = Pressed::No,
              int margin = 1);

// The backing alone, for strips wider than their text (a menu row, a field's value,
// the editor's cells): on a two-colour display the rectangle is filled solid with the
// colour that text in ink gets behind it on such a face; elsewhere nothing happens.
void TextBacking(Ui& ui, int x1, int y1, int x2, int y2, int ink, Pressed face = Pressed::No);

}  // namespace zolk
