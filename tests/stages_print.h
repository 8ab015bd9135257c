// How a set of stages prints in a failed comparison: "{Netlist, Analysis}".
#pragma once
#include <ostream>

#include "common/stages.h"

namespace zolk {

inline void PrintTo(const Stages& stages, std::ostream* os) {
  const char* const names[] = {"Netlist",           "Analysis",  "Poles",        "Zeros",
                               "FrequencyResponse", "Transient", "Sensitivities"};
  const char* separator = "";
  *os << "{";
  for (int k = 0; k < 7; ++k) {
    if (!stages.Has(static_cast<Stage>(k))) continue;
    *os << separator << names[k];
    separator = ", ";
  }
  *os << "}";
}

}  // namespace zolk
