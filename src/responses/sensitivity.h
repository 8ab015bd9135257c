// Sensitivities of the frequency response to the selected element values, and the
// statistical or deterministic deviation bands they give. This header holds the state
// the deviation analysis keeps between points and plots.
#pragma once

namespace zolk {

struct SensitivityState {
  // An [s] listing has stored each selected element's sensitivityValue.
  bool sensitivitiesStored = false;
  char currentGroupLetter = '*';  // given to elements selected in the selection area
};

}  // namespace zolk
