// The user interface's colours, adapted at start-up to displays with 4 or 2 colours.
#pragma once

namespace zolk {

struct ColourScheme {
  int face = 7, activeFace = 2;    // a raised face; the pressed face and the XOR colour
  int highlight = 15, shadow = 0;  // the light and the dark edges of a face
  int white = 15, black = 0;
  int editorText = 1, editorCursorOverwrite = 12, editorCursorInsert = 14;
  int desktop = 3, desktopPattern = 8;  // the desktop and its cross-hatch fill
  bool twoColour = false;  // faces use the half-tone pattern
};

// Four-colour values when maxColour < 4, then the two-colour column when maxColour == 1.
void AdaptColourScheme(ColourScheme& scheme, int maxColour);

}  // namespace zolk
