/*
 * Reads element names one character at a time, upper-cased for the netlist reader's switch on the
 * first letter.
 */
#include "circuit/netlist_lexer.h"

namespace zolk {

std::string NetlistLexer::ReadName() {
  std::string name;
  while (name.size() < 5) {
    const int c = Get();
    if (c == kEnd || c == ' ') break;
    name.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c));
  }
  return name;
}

}  // namespace zolk
