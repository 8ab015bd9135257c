// How the batch file's values print in a failed comparison: each line in file order,
// its values by type, so a test can compare whole read results with operator==.
#pragma once
#include <ostream>

#include "reports/batch_parameters.h"

namespace zolk {

inline void PrintTo(const BatchValue& v, std::ostream* os) {
  *os << "{" << v.integer << ", " << static_cast<double>(v.real) << ", \"" << v.text << "\""
      << (v.present ? "" : ", missing") << "}";
}

inline void PrintTo(const BatchParameters& p, std::ostream* os) {
  int line = 2;
  for (const auto& values : p.lines) {
    *os << "\n  line " << line++ << ":";
    for (const BatchValue& v : values) {
      *os << " ";
      PrintTo(v, os);
    }
  }
}

}  // namespace zolk
