// Fuzzing the netlist reader, and the analysis of whatever small circuit it accepts.
// The first byte chooses the number of phases and the MOSFET parameters, the second the
// number of analysis threads (1 to 4, so that the threaded sampling is fuzzed too); the
// rest is the file. Fatal and run-time errors are the program's own ways of ending; anything
// else (a crash, a hang, a sanitizer report) is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "analysis/interpolation.h"
#include "circuit/netlist_reader.h"
#include "common/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zolk;
  if (size < 2) return 0;
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("zolk_fuzz_" + std::to_string(getpid()) + ".net"))
          .string();
  const uint8_t options = data[0];
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(size - 2));
  }
  const int phases = options % 16 + 1;
  MosfetParameters mosfet;
  mosfet.capacitances = options & 0x10 ? 2 : 1;
  mosfet.drainConductance = options & 0x20 ? 2 : 1;
  StringSink log;
  Circuit circuit;
  try {
    ReadNetlist(path, phases, mosfet, circuit, log);
  } catch (const FatalErrorException&) {
    return 0;
  } catch (const RunTimeErrorException&) {
    return 0;
  }
  if (circuit.equationCount == 0 || circuit.equationCount > 60) return 0;
  AnalysisParameters parameters;
  parameters.estimatedOrder = circuit.complexityOrder;
  parameters.threads = data[1] % 4 + 1;
  // Now and then 32 points, so that several points go to every thread.
  if (data[1] & 0x80) parameters.estimatedOrder = 31;
  parameters.minimum = options & 0x40 ? 0 : 1e-10;
  parameters.sensitivityNode = options & 0x80 ? circuit.variableCount : 1;
  AnalysisResults results;
  MemoryBudget memory;
  try {
    AnalyseNetwork(circuit, parameters, results, log, memory);
  } catch (const FatalErrorException&) {
  } catch (const RunTimeErrorException&) {
  }
  return 0;
}
