// Time of the number texts of a report: the columns of a frequency table (fixed, 21 wide
// with 15 decimals), its group delay (exponent form, 20 wide), the listing of polynomial
// coefficients and roots (exponent form, 21 wide), extended magnitudes of the root search
// (ExtendedRealText in exponent form) and the compact texts of fields and echo lines
// (FormatReal). Prints nanoseconds per number for each kind, after the cost of making a
// string of the same length alone, which every text pays.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/number_text.h"

using namespace zolk;

namespace {

// Runs `format` over all values, again and again for about half a second.
void Time(const char* name, const std::vector<long double>& values,
          const std::function<std::string(long double)>& format) {
  std::size_t characters = 0, numbers = 0;
  auto start = std::chrono::steady_clock::now();
  double seconds = 0;
  do {
    for (long double v : values) characters += format(v).size();
    numbers += values.size();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } while (seconds < 0.5);
  std::printf("%-46s %8.1f ns/number  (%zu characters)\n", name, 1e9 * seconds / numbers,
              characters / numbers);
}

// Values spread as in a report: a log sweep of frequencies, gains and phases of a few
// decades, delays of milliseconds, deviations of hundredths of a dB, coefficients and
// magnitudes over many decades, component values as typed.
std::vector<long double> Spread(std::mt19937_64& random, double lowDecade, double highDecade,
                                bool asDouble) {
  std::uniform_real_distribution<double> decade(lowDecade, highDecade);
  std::vector<long double> values;
  for (int i = 0; i < 1000; ++i) {
    long double v = std::pow(10.0L, static_cast<long double>(decade(random)));
    if (asDouble) v = static_cast<double>(v);
    values.push_back(random() % 2 ? -v : v);
  }
  return values;
}

}  // namespace

int main() {
  std::mt19937_64 random(1);
  const auto frequencies = Spread(random, 0, 2.7, true);
  const auto gains = Spread(random, -1, 2, true);
  const auto delays = Spread(random, -5, -2, true);
  const auto coefficients = Spread(random, -25, 5, true);
  const auto magnitudes = Spread(random, -30, 30, false);
  std::vector<long double> typed;
  for (const char* t : {"1000", "0.01", "1E-12", "2.2E-12", "4.7E-9", "10000", "1E6", "25",
                        "0.5", "300", "1.5E-6", "8.2E+3"})
    typed.push_back(std::strtold(t, nullptr));

  Time("a 21-character string alone", frequencies,
       [](long double v) { return std::string(21, v < 0 ? '-' : ' '); });
  Time("RealText 21,15 (frequency column)", frequencies,
       [](long double v) { return RealText(static_cast<double>(v), 21, 15); });
  Time("RealText 21,15 (gain, phase, deviation columns)", gains,
       [](long double v) { return RealText(static_cast<double>(v), 21, 15); });
  Time("RealText 20,-1 (delay column)", delays,
       [](long double v) { return RealText(static_cast<double>(v), 20, -1); });
  Time("RealText 21,-1 (coefficient and root listing)", coefficients,
       [](long double v) { return RealText(static_cast<double>(v), 21, -1); });
  Time("RealText 9,4 (read-outs)", gains,
       [](long double v) { return RealText(static_cast<double>(v), 9, 4); });
  Time("ExtendedRealText 21,-1 (root search magnitudes)", magnitudes,
       [](long double v) { return ExtendedRealText(v, 21, -1); });
  Time("FormatReal (fields, echo lines, headers)", typed,
       [](long double v) { return FormatReal(v); });
  Time("FormatReal (random magnitudes)", magnitudes,
       [](long double v) { return FormatReal(v); });
}
