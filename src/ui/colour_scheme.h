// The user interface's colours, adapted at start-up to displays with 4 or 2 colours.
#pragma once

namespace zolk {

struct ColourScheme {
  int face = 7;
  int activeFace = 2;
  int highlight = 15;
  int shadow = 0;
  int white = 15;
  int black = 0;
  int editorCursorOverwrite = 12;
  int editorText = 1;
  int editorCursorInsert = 14;
  int desktop = 3;
  int desktopPattern = 8;  // the cross-hatch fill
  bool twoColour = false;  // faces use the half-tone pattern
};

// Four-colour values when maxColour < 4, then the two-colour column when maxColour == 1.
void AdaptColourScheme(ColourScheme& scheme, int maxColour);

}  // namespace zolk
