// The text-file reading of the netlist reader: number tokens that skip blanks and line
// ends, element names read character by character, the rest of a line. The file ends at
// its last byte or at the first end-of-file character (26).
#pragma once
#include <istream>
#include <string>

#include "common/extended.h"

namespace zolk {

class NetlistLexer {
public:
  explicit NetlistLexer(std::istream& in) : in_(*in.rdbuf()) {}

  // Skips every character of code 32 or less; true when nothing else is left.
  bool SeekEnd();
  // Skips blanks and tabs; true at a line end or at the end of the file.
  bool SeekLineEnd();
  // Skips characters of code 32 or less, then returns the token of the characters above
  // 32 that follow; empty at the end of the file.
  std::string ReadToken();
  // A decimal integer token in the 16-bit range; 0 when the file has ended. Anything else
  // is the run-time error "Invalid numerical format".
  int ReadInteger();
  // A real token; 0 when the file has ended; a malformed one is a run-time error.
  Extended ReadReal();
  // An element name: up to 5 characters, a to z upper-cased. A blank ends it and is
  // consumed; after the fifth character nothing more is consumed. Tabs and line ends are
  // part of the name; the end of the file ends it.
  std::string ReadName();
  // The characters up to the line end (at most 255 are kept), then the line end.
  std::string ReadRestOfLine();
  // Everything up to and including the next line end.
  void SkipLine();

private:
  static constexpr int kEnd = -1;
  int Peek();
  int Get();
  // Consumes a line end (CR, LF or CR LF) when one is next.
  void SkipLineEnd();

  std::streambuf& in_;
  bool ended_ = false;
};

}  // namespace zolk
