// Looking up one numerator of analysis results in a test: an entry the results do not
// have is a test failure with its indices, never a read past the end of the table.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "analysis/analysis_results.h"

namespace zolk::test {

// Table is std::vector<std::vector<Polynomial>>, const or not.
template <class Table>
decltype(auto) NumeratorEntry(Table& table, int v, int j, const char* network) {
  using Entry = decltype(table[0][0]);
  const bool present = v >= 0 && static_cast<std::size_t>(v) < table.size() && j >= 0 &&
                       static_cast<std::size_t>(j) < table[static_cast<std::size_t>(v)].size();
  if (!present) {
    ADD_FAILURE() << "no " << network << " numerator (" << v << ", " << j << "): the table has "
                  << table.size() << " rows" << (table.empty() ? " (no analysis made?)" : "");
    // A zero polynomial stands in, so the test goes on to its next check.
    static Polynomial missing;
    missing = Polynomial{{0.0}, {0.0}};
    return static_cast<Entry>(missing);
  }
  return static_cast<Entry>(table[static_cast<std::size_t>(v)][static_cast<std::size_t>(j)]);
}

}  // namespace zolk::test
