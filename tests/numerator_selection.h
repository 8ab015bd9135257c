// A numerator selection from its five field values, as the numerator form stores them.
#pragma once
#include "analysis/network_function.h"

namespace zolk {

inline NumeratorSelection Sel(int node, int type, int in, int out, int network) {
  return {node, static_cast<NumeratorType>(type), in, out, static_cast<Network>(network)};
}

}  // namespace zolk
