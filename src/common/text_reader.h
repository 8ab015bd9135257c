// Reading the program's text files: characters up to the end of the file or the first
// end-of-file character (26), line numbers, blank-separated tokens, numbers, whole
// lines. A malformed number is the run-time error "Invalid numerical format", told with
// the file, the line and the token, so the user can find it.
#pragma once
#include <istream>
#include <string>
#include <utility>

#include "common/extended.h"

namespace zolk {

class TextReader {
public:
  static constexpr int kEnd = -1;

  // `name` is the file as the user gave it, for the messages; it may be empty.
  explicit TextReader(std::istream& in, std::string name = "")
      : in_(*in.rdbuf()), name_(std::move(name)) {}

  // The next character (0..255), or kEnd at the end of the file.
  int Peek();
  int Get();
  // The number of the line the next character lies in, from 1. CR LF, LF and a lone CR
  // each end one line.
  long Line() const { return line_; }
  const std::string& Name() const { return name_; }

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
  // The characters up to the line end (at most 255 are kept), then the line end.
  std::string ReadRestOfLine();
  // Everything up to and including the next line end.
  void SkipLine();
  // Consumes a line end (CR, LF or CR LF) when one is next.
  void SkipLineEnd();
  // Ends the file here: nothing more is read.
  void Stop() { ended_ = true; }

  // `filter.bat line 6: "abc"`: where the last token came from.
  std::string Where(const std::string& token) const;
  // Throws the run-time error "Invalid numerical format" for the token just read.
  [[noreturn]] void MalformedNumber(const std::string& token) const;

private:
  std::streambuf& in_;
  std::string name_;
  bool ended_ = false;
  long line_ = 1;
  long tokenLine_ = 1;  // the line of the last token read
};

}  // namespace zolk
