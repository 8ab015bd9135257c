// The text-file reading of the netlist reader: the common text reader (tokens, numbers,
// lines, the end-of-file character) and element names read character by character.
#pragma once
#include <istream>
#include <string>

#include "common/text_reader.h"

namespace zolk {

class NetlistLexer : public TextReader {
public:
  using TextReader::TextReader;

  // An element name: up to 5 characters, a to z upper-cased. A blank ends it and is
  // consumed; after the fifth character nothing more is consumed. Tabs and line ends are
  // part of the name; the end of the file ends it.
  std::string ReadName();
};

}  // namespace zolk
