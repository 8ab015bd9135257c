// Fuzzing the selection file reader. The input is the file; the circuit is a fixed one of
// a few elements whose names the reader must find. Reading either matches, and then the
// selection written back reads the same, or it changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "reports/selection_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zolk;
  static const char* const kNames[] = {"G1", "R3", "CGSM1", "Gm_MLONG", "V1"};
  Circuit circuit;
  circuit.elementCount = 5;
  circuit.elements.resize(6);
  for (int e = 1; e <= 5; ++e) {
    circuit.elements[e].name = kNames[e - 1];
    circuit.elements[e].selected = e % 2 == 1;
  }
  const std::string before = SelectionText(circuit);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<ElementSelection> selection;
  if (ParseSelection(in, circuit, selection) != SelectionStatus::Matches) {
    if (SelectionText(circuit) != before) std::abort();
    return 0;
  }
  ApplySelection(circuit, selection);
  const std::string text = SelectionText(circuit);
  std::istringstream again(text);
  std::vector<ElementSelection> reread;
  if (ParseSelection(again, circuit, reread) != SelectionStatus::Matches) std::abort();
  for (int e = 1; e <= 5; ++e) {
    if (reread[e].group != selection[e].group || reread[e].selected != selection[e].selected)
      std::abort();
  }
  return 0;
}
