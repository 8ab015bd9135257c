// Fuzzing the batch parameter reader: any bytes must give the values or the malformed
// number, never a crash, a hang or a sanitizer report; the text line keeps at most 60
// characters whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "reports/batch_parameters.h"
#include "shell/batch_mode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zolk;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  static const BatchLayout layout = BatchFileLayout();
  const BatchReadResult result = ReadBatchParameters(in, layout);
  for (const auto& line : result.values.lines)
    for (const BatchValue& value : line)
      if (value.text.size() > 60) std::abort();
  return 0;
}
