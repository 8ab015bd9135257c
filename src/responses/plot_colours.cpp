#include "responses/plot_colours.h"

namespace zolk {

PlotColourTable PlotColoursFor(int commandLineDriver, int maxColour) {
  PlotColourTable colours{0, 15, 14, 7, 10, 11, 12};
  // Driver 1 is the four-colour adapter: colours 1 to 3 are all it has.
  if (commandLineDriver == 1) colours = {0, 3, 1, 2, 3, 1, 2};
  // On a two-colour display every curve is drawn in the one ink; this rule wins.
  if (maxColour == 1) colours = {0, 1, 1, 1, 1, 1, 1};
  return colours;
}

}  // namespace zolk
