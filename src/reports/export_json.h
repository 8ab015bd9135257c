// The network function as a JSON file for other programs: the circuit, N, the sampling
// frequency and mode, the numerator in ascending powers of w = z^(1/N), the denominator
// in ascending powers of z, the poles and zeros in the w plane when they are computed,
// and the figures of the analysis (condition number, cleaning warnings).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "analysis/network_function.h"
#include "common/extended.h"

namespace zolk {

struct RootValue {
  double re = 0, im = 0;
};

struct FunctionExport {
  std::string circuit;         // the circuit's title: the file-name part of baseName
  std::string numeratorLabel;  // as the listing writes it: N(4), N(3,1,2)^
  NetworkFunction function;    // numerator, denominator, N and sampling mode
  double samplingFrequency = 1;  // Hz
  std::optional<std::vector<RootValue>> poles, zeros;  // empty optional: not computed
  Extended conditionNumber = 0;
  std::vector<std::string> cleaningWarnings;  // the "* Dispersion factor ..." lines
};

// The JSON text (UTF-8, LF line ends). With T = N(w)/D(z) it gives back the response:
// T/N in "impulse" mode, with the hold factor in "sample/hold", and with the direct
// term and the shifted hold factor in "none".
std::string FunctionJsonText(const FunctionExport& function);

}  // namespace zolk
