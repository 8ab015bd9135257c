// Fuzzing the batch parameter reader: any bytes must give the values or the malformed
// number, never a crash, a hang or a sanitizer report; the text line keeps at most 60
// characters whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "reports/batch_parameters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zolk;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const BatchReadResult result = ReadBatchParameters(in);
  if (result.values.inputFile.size() > 60) std::abort();
  return 0;
}
