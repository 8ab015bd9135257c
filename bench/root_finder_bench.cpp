// Time of the root search on the largest polynomials the analysis limits allow: a
// composed numerator of degree 511 in z^(1/16), and a denominator of degree 31 whose
// roots are spread into 16 phases. Prints seconds per search and the iteration count.
#include <chrono>
#include <cstdio>
#include <random>

#include "roots/root_finder.h"

using namespace zolk;

namespace {

template <class Search>
void Time(const char* name, Search search) {
  auto start = std::chrono::steady_clock::now();
  int polls = 0, runs = 0;
  double seconds = 0;
  do {
    polls += search();
    ++runs;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } while (seconds < 1.0);
  std::printf("%-44s %9.3f ms/search %8d iterations/search\n", name, 1e3 * seconds / runs,
              polls / runs);
}

}  // namespace

int main() {
  std::mt19937 rng(1);
  std::uniform_real_distribution<double> coefficient(-1, 1);
  StringSink sink;

  for (int degree : {31, 127, 255, 511}) {
    ComposedNumerator g;
    g.degree = static_cast<short>(degree);
    for (int k = 0; k <= degree; ++k) g.g[static_cast<std::size_t>(k)] = coefficient(rng);
    char name[64];
    std::snprintf(name, sizeof name, "composed numerator, degree %d", degree);
    Time(name, [&] {
      int polls = 0;
      RootTable table;
      sink.clear();
      FindRoots(g, table, {}, sink, [&] { return ++polls, false; });
      return polls;
    });
  }

  Polynomial denominator;
  denominator.coefficients.resize(32);
  for (double& c : denominator.coefficients) c = coefficient(rng);
  denominator.coefficients[31] = 1;
  denominator.degree = 31;
  Time("denominator, degree 31, spread into N = 16", [&] {
    int polls = 0;
    RootTable table;
    sink.clear();
    FindRoots(denominator, 16, true, table, {}, sink, [&] { return ++polls, false; });
    return polls;
  });
}
