// The parameters of the noise analysis and the physical constant it needs: the
// temperature, the resistance of a closed switch and the channel-noise factor of the
// MOSFETs, as the "Noise Parameters" form holds them.
#pragma once
#include "common/extended.h"

namespace zolk {

struct NoiseParameters {
  Extended temperature = 300;          // "Temperature", kelvin
  Extended switchResistance = 0.001L;  // "Switch resistance", in the circuit's resistance unit
  Extended mosfetNoiseFactor = 0.6667L;  // "MOSFET noise factor", gamma
};

constexpr Extended kBoltzmann = 1.380649e-23L;  // J/K

}  // namespace zolk
