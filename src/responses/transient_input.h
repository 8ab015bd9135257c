// The input signals of the transient run: step, impulse, sinusoid, noise from a 32-bit
// generator restarted for every run (so noise gives the same curve each time), and a
// signal read from a text file of time/value lines with linear interpolation between them.
#pragma once
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "common/choices.h"
#include "common/extended.h"
#include "common/text_reader.h"

namespace zolk {

// s = s·134775813 + 1 (mod 2^32); r = ((s + 2^31) mod 2^32) / 2^32, uniform in [0, 1).
struct NoiseGenerator {
  std::uint32_t state = 1;
  double Next();
};

// The lines of a transient input file, parsed once and only as far as the times asked
// for need. Each line holds a time in seconds and a value, two real numbers separated
// by blanks, with anything after them ignored; blank lines are skipped. The value at t
// is interpolated from the first line whose time is not below t and the line before it
// ((0, 0) before the first line); beyond the last line it is 0. Two lines with the same
// time give the later line's value there. Lookups cost O(log n) however the times come.
class InputFileTable {
public:
  // No file: 0 at every time.
  InputFileTable() = default;
  // Reads the lines from `in`; `name` is the file name the error message shows.
  InputFileTable(std::unique_ptr<std::istream> in, std::string name);
  // A file that cannot be opened, or is not a regular file, gives 0 at every time, and
  // Notice() says so.
  static InputFileTable Open(const std::string& path);

  // The value at time t. False when finding it reaches a line that does not hold two
  // numbers: the file read line by line would fail there; Error() names the line.
  bool ValueAt(Extended t, Extended& value);
  // "* signal.dat line 3: two numbers expected", empty while no bad line was reached.
  const std::string& Error() const { return error_; }
  // "* File signal.dat not found; the input is 0" when the file could not be opened;
  // empty otherwise.
  const std::string& Notice() const { return notice_; }
  // The lines parsed so far (the bench and the tests look at it).
  std::size_t LinesRead() const { return lines_.size(); }

private:
  struct Line {
    Extended time, value;
  };
  bool SkipToContent();  // skips blanks and line ends; false at the end of the file
  void SkipRestOfLine();
  // A run of non-blank characters; `tooLong` when it exceeds the longest number text.
  std::string ReadToken(bool& tooLong);
  bool ReadNextLine();  // false at the end of the file or at a bad line

  std::unique_ptr<std::istream> in_;
  std::unique_ptr<TextReader> reader_;  // null: no file
  std::vector<Line> lines_;
  std::vector<Extended> latest_;  // latest_[i] = the largest time of lines 0..i
  std::string error_;
  std::string notice_;
};

// What the input signal is made of, as the transient form holds it.
struct InputSettings {
  TransientInput kind = TransientInput::Step;
  Extended amplitude = 1;
  Extended sinFrequency = 0.1L;  // Hz
  Extended sinPhase = 0;         // degrees
  std::string file = "signal.dat";
  int phaseCount = 1;  // N: the impulse lasts the first clock period
};

// InputValue(t) of one run. The file, when the input is one, is opened once here.
class InputSignal {
public:
  explicit InputSignal(const InputSettings& settings);
  // The input at time t in phase step k (the impulse looks at k, the others at t). Each
  // call of a noise input draws the next number. False after a bad line of the file.
  bool Value(Extended t, long k, Extended& value);
  // Makes sure the file can give every time up to `latest`; false with Error() set
  // when a bad line lies before the answer. Nothing else changes.
  bool Reaches(Extended latest);
  const std::string& Error() const { return file_.Error(); }
  const std::string& Notice() const { return file_.Notice(); }

private:
  InputSettings settings_;
  NoiseGenerator noise_;
  InputFileTable file_;
};

}  // namespace zolk
