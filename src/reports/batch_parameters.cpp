#include "reports/batch_parameters.h"

#include "common/errors.h"
#include "common/input_file.h"
#include "common/text_reader.h"

namespace zolk {

namespace {

constexpr std::size_t kFieldText = 60;

// Reads one line's values; false when the file had ended before its first value.
void ReadLine(TextReader& lex, const std::vector<BatchValueType>& types,
              std::vector<BatchValue>& values) {
  bool restOfLineRead = false;
  for (std::size_t k = 0; k < types.size(); ++k) {
    BatchValue& value = values[k];
    // Number tokens skip blanks and line ends anyway; the text line keeps its blanks.
    const BatchValueType type = types[k];
    const bool present = type == BatchValueType::Text || !lex.SeekEnd();
    switch (type) {
      case BatchValueType::Integer: value.integer = lex.ReadInteger(); break;
      case BatchValueType::Real: value.real = lex.ReadReal(); break;
      case BatchValueType::Text:
        value.text = lex.ReadRestOfLine().substr(0, kFieldText);
        restOfLineRead = true;
        break;
    }
    value.present = present;
  }
  if (!restOfLineRead) lex.SkipLine();
}

void ReadLines(TextReader& lex, const BatchLayout& layout, std::size_t requiredLines,
               BatchParameters& v) {
  lex.SkipLine();  // line 1: a title, ignored
  for (std::size_t line = 0; line < layout.size(); ++line) {
    if (line < requiredLines) {
      ReadLine(lex, layout[line], v.lines[line]);
      continue;
    }
    // An optional line after the required ones: files written before it existed may carry
    // notes below their last line, which are no values; the file ends there for the reader.
    try {
      ReadLine(lex, layout[line], v.lines[line]);
    } catch (const RunTimeErrorException&) {
      v.lines[line].assign(layout[line].size(), BatchValue{});
      lex.Stop();
    }
  }
}

}  // namespace

const BatchValue& BatchParameters::At(int line, int position) const {
  static const BatchValue kZero;
  const std::size_t k = static_cast<std::size_t>(line - 2);
  if (line < 2 || k >= lines.size() || position < 0 ||
      static_cast<std::size_t>(position) >= lines[k].size())
    return kZero;
  return lines[k][static_cast<std::size_t>(position)];
}

BatchReadResult ReadBatchParameters(std::istream& in, const BatchLayout& layout,
                                    const std::string& name, std::size_t requiredLines) {
  BatchReadResult result;
  for (const auto& line : layout) result.values.lines.emplace_back(line.size());
  TextReader reader(in, name);
  try {
    ReadLines(reader, layout, requiredLines, result.values);
  } catch (const RunTimeErrorException& e) {
    // The reader's only run-time error: a token that is not a number.
    result.status = BatchReadStatus::MalformedNumber;
    result.where = e.where();
  }
  return result;
}

BatchReadResult ReadBatchFile(const std::string& name, const BatchLayout& layout,
                              std::size_t requiredLines) {
  InputFile file;
  if (!file.Open(name)) {
    BatchReadResult result;
    result.status = file.Missing() ? BatchReadStatus::NotFound : BatchReadStatus::CannotOpen;
    result.where = file.Reason();
    return result;
  }
  return ReadBatchParameters(file.Stream(), layout, name, requiredLines);
}

}  // namespace zolk
