// The transient response: the difference equation of the network function driven by one
// of five inputs, one step per clock phase, into the stored time points. This header
// holds the state of the stored points; the simulation itself has no screen in it.
#pragma once

namespace zolk {

struct TransientState {
  bool transientValid = false;
  int lastStored = -1;  // index of the last stored point; -1 none
};

}  // namespace zolk
