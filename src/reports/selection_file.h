// The sensitivity-group selection file (.sgr): one line per element in element order,
// the group letter, "+" or "-" for selected or not, and the element's name, each line
// ending in CR LF. A file corresponds to a netlist when its lines name the elements in
// the same order; extra lines after the last element are ignored.
#pragma once
#include <istream>
#include <string>
#include <vector>

#include "circuit/circuit_model.h"

namespace zolk {

// The text of the file for the circuit's elements.
std::string SelectionText(const Circuit& circuit);

// Writes the file whole or not at all (an older file keeps its bytes when it fails); a
// FIFO or a device other than a character device is refused. False with the reason.
bool WriteSelectionFile(const std::string& path, const Circuit& circuit, std::string& reason);

struct ElementSelection {
  char group = '*';
  bool selected = false;
};

enum class SelectionStatus {
  Matches,        // a line for every element, each with a valid letter and the right name
  DoesNotMatch,   // a line missing, another name or order, a group that is no letter, or
                  // a mark other than '+' and '-'
  ReadError,      // the stream failed before every element had its line
};

// Reads one line per element of `circuit` from `in` and checks it; `selection` gets one
// entry per element (index 0 unused) when the status is Matches. Nothing is read beyond
// the line of the last element, and no line is held longer than a name can make it, so
// a huge file costs no memory.
SelectionStatus ParseSelection(std::istream& in, const Circuit& circuit,
                               std::vector<ElementSelection>& selection);

// Gives every element its letter and mark.
void ApplySelection(Circuit& circuit, const std::vector<ElementSelection>& selection);

}  // namespace zolk
