/*
 * Turns both kinds of abnormal end into exceptions; a run-time code becomes its report text when
 * the exception is built.
 */
#include "common/errors.h"

namespace zolk {

void FatalError(const std::string& message) { throw FatalErrorException(message); }

RunTimeErrorException::RunTimeErrorException(int code, const std::string& where)
    : std::runtime_error(RunTimeMessage(code, where)), code_(code), where_(where) {}

void RunTimeError(int code, const std::string& where) { throw RunTimeErrorException(code, where); }

std::string RunTimeMessage(int code, const std::string& where) {
  return where.empty() ? RunTimeMessage(code) : RunTimeMessage(code) + ": " + where;
}

std::string RunTimeMessage(int code) {
  switch (code) {
    case GraphicsNotFound: return "Graphics driver not found";
    case HeapOverflow: return "Heap overflow";
    case InvalidNumericalFormat: return "Invalid numerical format";
    case DivisionByZero: return "Division by zero";
    case StackOverflow: return "Stack overflow";
    case FloatingOverflow: return "Overflow";
    case InvalidNumericalOperation: return "Invalid numerical operation";
    case UserInterrupt: return "Interrupted by user";
    // InputOutputError has no case above, so it ends here with its bare number, like any unlisted
    // code.
    default: return "Error # " + std::to_string(code);
  }
}

}  // namespace zolk
