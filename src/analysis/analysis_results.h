// The network functions the interpolation analysis produces: the denominator and, for
// the normal and the adjoint network, one numerator per unknown and phase, each a
// polynomial in z times z^(shift/N). Every other result is computed from these.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/sample_array.h"

namespace zolk {

struct Polynomial {
  SampleArray coefficients;  // [0..D]: real parts while sampling, then c_k of z^k
  SampleArray imaginary;     // [0..D]: imaginary parts of the samples
  short degree = 0;                  // highest coefficient kept, 0..D-1
  short shift = 0;                   // 0..N-1: the function is z^(shift/N) times the polynomial
};

struct AnalysisResults {
  int interpolationPoints = 0;  // D, a power of two, 1..32
  int log2Points = 0;
  Polynomial denominator;
  // [v 1..equationCount][j 1..N]; index 0 of both levels unused.
  std::vector<std::vector<Polynomial>> NormalNumerators;
  std::vector<std::vector<Polynomial>> AdjointNumerators;
  // The leading coefficient of the denominator before normalisation, in the units the
  // samples were stored in: the circuit's own value is normaliser·2^sampleExponent.
  double normaliser = 0;
  // Every sample of the analysis was stored times 2^-sampleExponent (0 unless the
  // circuit's own values lie beyond the 8-byte range); the normalised polynomials are
  // the same whatever it is.
  int sampleExponent = 0;
  // The log's warnings of coefficients the cleaning removed above the noise level.
  std::vector<std::string> cleaningWarnings;
  short equationCount = 0;
  short phaseCount = 0;
  std::size_t bytesTaken = 0;  // taken from the memory budget; given back when freed
  SampleBlock sampleBlock;  // the values of every polynomial above, in one block
};

}  // namespace zolk
