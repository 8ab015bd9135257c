// The batch parameter file: a title line, then lines of values laid out by the caller
// (the program's forms name the line and place of each field). Each value is the next
// blank-separated token (so an empty line shifts the later values); whatever follows the
// values of a line is a comment; a value missing at the end reads as 0 and is marked as
// not present, so that an optional last line can leave its fields as they are.
#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "common/extended.h"

namespace zolk {

// A text value is the whole line, at most 60 characters; numbers are taken without limits.
enum class BatchValueType { Integer, Real, Text };
// The value types of each line from line 2 on, in file order.
using BatchLayout = std::vector<std::vector<BatchValueType>>;

struct BatchValue {
  int integer = 0;
  Extended real = 0;
  std::string text;
  bool present = false;  // the file had not ended before it (a missing value reads as 0)
  bool operator==(const BatchValue&) const = default;
};

struct BatchParameters {
  std::vector<std::vector<BatchValue>> lines;  // lines[k]: the values of line k + 2
  // The value at place `position` (from 0) of line `line` (from 2); a zero value for a
  // place outside the layout.
  const BatchValue& At(int line, int position = 0) const;
  bool operator==(const BatchParameters&) const = default;
};

enum class BatchReadStatus {
  Read,
  NotFound,         // no regular file of that name is there
  CannotOpen,       // the file is there but opening it failed (too many open files, ...)
  MalformedNumber,  // a token is no valid number: "Invalid numerical format"
};

struct BatchReadResult {
  BatchReadStatus status = BatchReadStatus::Read;
  // Complete when status is Read; else as far as it was read, zero values after.
  BatchParameters values;
  // MalformedNumber: `f.bat line 6: "abc"`; CannotOpen: the system's reason.
  std::string where;
};

// Reads the lines of `layout` from a stream; `name` is the file named in the messages.
// The lines after the first `requiredLines` are optional: a token there that is no number
// ends the values (the file's notes below its last line), instead of being malformed.
BatchReadResult ReadBatchParameters(std::istream& in, const BatchLayout& layout,
                                    const std::string& name = "",
                                    std::size_t requiredLines = SIZE_MAX);
// Opens the named file as given (only a regular file: a FIFO or a device would hang the
// reader or never end) and reads it.
BatchReadResult ReadBatchFile(const std::string& name, const BatchLayout& layout,
                              std::size_t requiredLines = SIZE_MAX);

}  // namespace zolk
