#include "reports/selection_file.h"

#include "common/output_file.h"
#include "common/text_reader.h"
#include "responses/sensitivity.h"

namespace zolk {

namespace {

// A line longer than this holds no element name (at most 8 characters after the letter
// and the mark); reading it stops there.
constexpr std::size_t kLongestLine = 64;

enum class LineEnd { Line, EndOfFile, TooLong };

// One line without its line end (LF, CR LF or CR).
LineEnd ReadLine(TextReader& in, std::string& line) {
  line.clear();
  if (in.Peek() == TextReader::kEnd) return LineEnd::EndOfFile;
  for (int c = in.Peek(); c != TextReader::kEnd && c != '\n' && c != '\r'; c = in.Peek()) {
    if (line.size() == kLongestLine) return LineEnd::TooLong;
    line.push_back(static_cast<char>(in.Get()));
  }
  in.SkipLineEnd();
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
  TextReader reader(in);
  for (int n = 1; n <= circuit.elementCount; ++n) {
    const LineEnd end = ReadLine(reader, line);
    if (end == LineEnd::EndOfFile && in.bad()) return SelectionStatus::ReadError;
    if (end != LineEnd::Line || line.size() < 2) return SelectionStatus::DoesNotMatch;
    // Any other mark would be read as one of the two and select what nobody asked for.
    if (!IsGroupLetter(line[0]) || (line[1] != '+' && line[1] != '-'))
      return SelectionStatus::DoesNotMatch;
    if (line.compare(2, std::string::npos, circuit.elements[static_cast<std::size_t>(n)].name) != 0)
      return SelectionStatus::DoesNotMatch;
    read[static_cast<std::size_t>(n)] = {line[0], line[1] == '+'};
  }
  selection = std::move(read);
  return SelectionStatus::Matches;
}

bool WriteSelectionFile(const std::string& path, const Circuit& circuit, std::string& reason) {
  const std::string text = SelectionText(circuit);
  OutputFile file;
  return file.Open(path, reason) && file.Write(text.data(), text.size(), reason) &&
         file.CommitAndClose(reason);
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
