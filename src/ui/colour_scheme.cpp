// Adapting the colour scheme to displays with fewer colours. A two-colour display
// takes the four-colour values first and then its own, and draws faces with the
// half-tone pattern so that raised and pressed boxes still stand apart. Its ink is the
// colour of its raised faces, so texts there get a solid backing (ui/face_text.h).
#include "ui/colour_scheme.h"

namespace zolk {

void AdaptColourScheme(ColourScheme& scheme, int maxColour) {
  if (maxColour < 4) {
    scheme.face = 1;
    scheme.activeFace = 2;
    scheme.highlight = 3;
    scheme.shadow = 0;
    scheme.white = 3;
    scheme.black = 0;
    scheme.editorCursorOverwrite = 3;
    scheme.editorText = 0;
    scheme.editorCursorInsert = 2;
    scheme.desktop = 1;
    scheme.desktopPattern = 8;
  }
  if (maxColour == 1) {
    scheme.face = 0;
    scheme.activeFace = 1;
    scheme.highlight = 1;
    scheme.shadow = 0;
    scheme.white = 1;
    scheme.black = 0;
    scheme.editorCursorOverwrite = 1;
    scheme.editorText = 0;
    scheme.editorCursorInsert = 1;
    scheme.desktop = 1;
    scheme.desktopPattern = 8;
    scheme.twoColour = true;
  }
}

}  // namespace zolk
