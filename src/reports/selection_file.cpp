/*
 * Saves the group letter and mark of each circuit element as text and reads them back. Parsing
 * checks the lines against the circuit and builds a separate list, which ApplySelection then
 * copies into the elements. Since parsing leaves the circuit alone, a file that fails halfway
 * changes nothing.
 */
#include "reports/selection_file.h"

#include "responses/sensitivity.h"

namespace zolk {

namespace {

// A line longer than this holds no element name (at most 8 characters after the letter
// and the mark); reading it stops there.
constexpr std::size_t kLongestLine = 64;

// Tells how ReadLine stopped; ParseSelection treats EndOfFile and TooLong alike, as a mismatch.
enum class LineEnd { Line, EndOfFile, TooLong, Error };

// One line without its line end (LF, or CR LF).
LineEnd ReadLine(std::istream& in, std::string& line) {
  line.clear();
  for (;;) {
    const int c = in.get();
    if (c == std::char_traits<char>::eof()) {
      // get() returns the same value for a failed read and for the end of the file, and bad()
      // tells them apart. Characters before the end still count as a line, so the last line needs
      // no line end.
      if (in.bad()) return LineEnd::Error;
      return line.empty() ? LineEnd::EndOfFile : LineEnd::Line;
    }
    if (c == '\n') break;
    // Tested before the character is added, so 64 pass and the 65th stops the reading; a CR counts
    // too.
    if (line.size() == kLongestLine) return LineEnd::TooLong;
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return LineEnd::Line;
}

}  // namespace

std::string SelectionText(const Circuit& circuit) {
  std::string text;
  for (int n = 1; n <= circuit.elementCount; ++n) {
    const Element& e = circuit.elements[static_cast<std::size_t>(n)];
    text += e.group;
    text += e.selected ? '+' : '-';
    text += e.name + "\r\n";
  }
  return text;
}

SelectionStatus ParseSelection(std::istream& in, const Circuit& circuit,
                               std::vector<ElementSelection>& selection) {
  std::vector<ElementSelection> read(static_cast<std::size_t>(circuit.elementCount) + 1);
  std::string line;
  for (int n = 1; n <= circuit.elementCount; ++n) {
    const LineEnd end = ReadLine(in, line);
    if (end == LineEnd::Error) return SelectionStatus::ReadError;
    if (end != LineEnd::Line || line.size() < 2) return SelectionStatus::DoesNotMatch;
    if (!IsGroupLetter(line[0])) return SelectionStatus::DoesNotMatch;
    // The name must match to the end of the line. The length test above keeps position 2 valid,
    // since compare throws for a position past the end.
    if (line.compare(2, std::string::npos, circuit.elements[static_cast<std::size_t>(n)].name) != 0)
      return SelectionStatus::DoesNotMatch;
    read[static_cast<std::size_t>(n)] = {line[0], line[1] == '+'};
  }
  // The caller's list is replaced only here, after the last line has matched.
  selection = std::move(read);
  return SelectionStatus::Matches;
}

void ApplySelection(Circuit& circuit, const std::vector<ElementSelection>& selection) {
  // The second bound leaves elements beyond a shorter list as they were.
  for (int n = 1; n <= circuit.elementCount && n < static_cast<int>(selection.size()); ++n) {
    Element& e = circuit.elements[static_cast<std::size_t>(n)];
    e.group = selection[static_cast<std::size_t>(n)].group;
    e.selected = selection[static_cast<std::size_t>(n)].selected;
  }
}

}  // namespace zolk
