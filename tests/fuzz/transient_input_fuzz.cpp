// Fuzzing the transient input file reader. The first byte chooses how the times are
// asked for (ascending as a run asks, or scattered); the rest is the file. A bad line is
// the reader's own answer; a crash, a hang, a sanitizer report or a value that is not a
// number is a fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "responses/transient_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zolk;
  if (size == 0) return 0;
  const uint8_t options = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  InputFileTable table(std::make_unique<std::istringstream>(text), "fuzz.dat");
  const Extended step = static_cast<Extended>((options & 0x0f) + 1) / 8;
  for (int i = 0; i < 64; ++i) {
    // Ascending times, or a scatter that goes back and forth.
    const Extended t = options & 0x80 ? step * ((i * 37) % 64) : step * i;
    Extended value = 0;
    const bool ok = table.ValueAt(t, value);
    if (!std::isfinite(static_cast<double>(value))) std::abort();
    if (!ok && table.Error().empty()) std::abort();
  }
  return 0;
}
