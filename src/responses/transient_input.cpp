#include "responses/transient_input.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "common/input_file.h"
#include "common/number_text.h"

namespace zolk {

namespace {

constexpr int kEnd = TextReader::kEnd;
// No number text of a file is longer than a text line.
constexpr std::size_t kMaxToken = 255;

bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

// A stream over an input file that is a regular file (a FIFO or a device would hang the
// run or never end); it owns the open file.
class RegularFileStream : public std::istream {
public:
  RegularFileStream() : std::istream(nullptr) {}
  bool Open(const std::string& path) {
    if (!file_.Open(path)) return false;
    rdbuf(file_.Stream().rdbuf());
    return true;
  }
  const InputFile& File() const { return file_; }

private:
  InputFile file_;
};

// A number of the file as an 8-byte real can hold it; false for anything else.
bool ParseNumber(const std::string& token, bool tooLong, Extended& value) {
  if (token.empty() || tooLong || ParseReal(token, value) != 0) return false;
  return std::fabs(value) <= static_cast<Extended>(DBL_MAX);
}

}  // namespace

double NoiseGenerator::Next() {
  state = state * 134775813u + 1u;  // unsigned arithmetic wraps modulo 2^32
  const std::uint32_t shifted = state + 0x80000000u;
  return static_cast<double>(shifted) / 4294967296.0;
}

InputFileTable::InputFileTable(std::unique_ptr<std::istream> in, std::string name)
    : in_(std::move(in)) {
  if (in_) reader_ = std::make_unique<TextReader>(*in_, std::move(name));
}

InputFileTable InputFileTable::Open(const std::string& path) {
  auto in = std::make_unique<RegularFileStream>();
  if (!in->Open(path)) {
    // The input is 0 then, as for an empty file; a mistyped name must not pass unseen.
    InputFileTable none;
    const InputFile& file = in->File();
    none.notice_ = "* File " + path +
                   (file.Missing() ? " not found" : " cannot be opened: " + file.Reason()) +
                   "; the input is 0";
    return none;
  }
  return InputFileTable(std::move(in), path);
}

bool InputFileTable::SkipToContent() {
  if (!reader_) return false;
  for (int c = reader_->Peek(); c != kEnd; c = reader_->Peek()) {
    if (!IsBlank(c) && !IsLineEnd(c)) return true;
    reader_->Get();
  }
  return false;
}

void InputFileTable::SkipRestOfLine() { reader_->SkipLine(); }

std::string InputFileTable::ReadToken(bool& tooLong) {
  std::string token;
  tooLong = false;
  for (int c = reader_->Peek(); c != kEnd && !IsBlank(c) && !IsLineEnd(c); c = reader_->Peek()) {
    reader_->Get();
    if (token.size() < kMaxToken)
      token.push_back(static_cast<char>(c));
    else
      tooLong = true;
  }
  return token;
}

bool InputFileTable::ReadNextLine() {
  if (!SkipToContent()) return false;
  const long lineNumber = reader_->Line();
  bool longTime = false, longValue = false;
  const std::string time = ReadToken(longTime);
  while (IsBlank(reader_->Peek())) reader_->Get();
  const std::string value = ReadToken(longValue);
  Line line{};
  if (!ParseNumber(time, longTime, line.time) || !ParseNumber(value, longValue, line.value)) {
    // The search stops here for good, as a reader that failed on this line would.
    error_ = "* " + reader_->Name() + " line " + IntText(lineNumber) + ": two numbers expected";
    reader_->Stop();
    return false;
  }
  SkipRestOfLine();
  latest_.push_back(lines_.empty() ? line.time : std::max(latest_.back(), line.time));
  lines_.push_back(line);
  return true;
}

bool InputFileTable::ValueAt(Extended t, Extended& value) {
  value = 0;
  // The answer comes from the first line whose time is not below t. Times should ascend,
  // but the running maximum finds that line in any file: it is the first index whose
  // maximum reaches t.
  while (latest_.empty() || latest_.back() < t) {
    if (!ReadNextLine()) break;
  }
  const auto found = std::lower_bound(latest_.begin(), latest_.end(), t);
  if (found == latest_.end()) return error_.empty();
  const std::size_t i = static_cast<std::size_t>(found - latest_.begin());
  const Line before = i == 0 ? Line{0, 0} : lines_[i - 1];
  const Line& after = lines_[i];
  if (after.time == before.time) {
    value = after.value;
  } else {
    value = before.value + (after.value - before.value) / (after.time - before.time) * (t - before.time);
  }
  return true;
}

InputSignal::InputSignal(const InputSettings& settings) : settings_(settings) {
  if (settings_.kind == TransientInput::File) file_ = InputFileTable::Open(settings_.file);
}

bool InputSignal::Value(Extended t, long k, Extended& value) {
  Extended u = 0;
  switch (settings_.kind) {
    case TransientInput::Step: u = 1; break;
    case TransientInput::Impulse: u = k < settings_.phaseCount ? 1 : 0; break;
    case TransientInput::Sine:
      u = std::sin(2 * std::numbers::pi_v<Extended> * settings_.sinFrequency * t +
                   settings_.sinPhase * std::numbers::pi_v<Extended> / 180);
      break;
    case TransientInput::Noise: u = 2 * static_cast<Extended>(noise_.Next()) - 1; break;
    case TransientInput::File:
      if (!file_.ValueAt(t, u)) {
        value = 0;
        return false;
      }
      break;
  }
  value = settings_.amplitude * u;
  return true;
}

bool InputSignal::Reaches(Extended latest) {
  if (settings_.kind != TransientInput::File) return true;
  Extended ignored = 0;
  return file_.ValueAt(latest, ignored);
}

}  // namespace zolk
