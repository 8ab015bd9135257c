// The two ways a computation ends abnormally. A fatal error is a condition the program
// detects itself (shown in the message log, a key, orderly end with exit code 0); a
// run-time error is what the run-time system would catch (malformed number, memory,
// arithmetic), ending at once with its exit code and a one-line report.
#pragma once
#include <stdexcept>
#include <string>

namespace zolk {

class FatalErrorException : public std::runtime_error {
public:
  explicit FatalErrorException(const std::string& message) : std::runtime_error(message) {}
};

// Throws FatalErrorException; the shell catches it at the top.
[[noreturn]] void FatalError(const std::string& message);

// Exit codes of the run-time error report.
enum RunTimeCode : int {
  GraphicsNotFound = 1,
  InputOutputError = 100,
  InvalidNumericalFormat = 106,
  DivisionByZero = 200,
  StackOverflow = 202,
  HeapOverflow = 203,
  FloatingOverflow = 205,
  InvalidNumericalOperation = 207,
  UserInterrupt = 255,
};

class RunTimeErrorException : public std::runtime_error {
public:
  // `where` says what the error struck, for the report: `f.bat line 6: "abc"`.
  explicit RunTimeErrorException(int code, const std::string& where = "");
  int code() const { return code_; }
  const std::string& where() const { return where_; }

private:
  int code_;
  std::string where_;
};

[[noreturn]] void RunTimeError(int code, const std::string& where = "");

// The one-line message of the exit report for a code: "Heap overflow", "Error # 100", ...
std::string RunTimeMessage(int code);
// The message followed by ": " and where, when where is known.
std::string RunTimeMessage(int code, const std::string& where);

}  // namespace zolk
