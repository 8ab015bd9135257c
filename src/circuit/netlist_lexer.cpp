/*
 * Splits a character stream into tokens, numbers, names and lines. Reading goes through Peek,
 * which looks at one character without consuming it, and Get, which consumes it. Once the end is
 * seen, ended_ makes it permanent for every later call.
 */
#include "circuit/netlist_lexer.h"

#include "common/number_text.h"
#include "common/errors.h"

namespace zolk {

namespace {

constexpr int kEndOfFileCharacter = 26;
constexpr std::size_t kMaxLine = 255;

bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

}  // namespace

int NetlistLexer::Peek() {
  if (ended_) return kEnd;
  const auto c = in_.sgetc();
  if (c == std::char_traits<char>::eof() || c == kEndOfFileCharacter) {
    // Whatever follows an end-of-file character is not part of the file.
    ended_ = true;
    return kEnd;
  }
  // Bytes 128 to 255 stay positive, so 255 cannot be taken for kEnd.
  return static_cast<unsigned char>(c);
}

int NetlistLexer::Get() {
  const int c = Peek();
  if (c != kEnd) in_.sbumpc();
  return c;
}

bool NetlistLexer::SeekEnd() {
  int c = Peek();
  // The kEnd test is needed for the loop to stop: kEnd is -1 and would pass as a blank.
  while (c != kEnd && c <= ' ') {
    Get();
    c = Peek();
  }
  return c == kEnd;
}

bool NetlistLexer::SeekLineEnd() {
  int c = Peek();
  while (c == ' ' || c == '\t') {
    Get();
    c = Peek();
  }
  return c == kEnd || IsLineEnd(c);
}

std::string NetlistLexer::ReadToken() {
  std::string token;
  if (SeekEnd()) return token;
  for (int c = Peek(); c != kEnd && c > ' '; c = Peek()) token.push_back(static_cast<char>(Get()));
  return token;
}

int NetlistLexer::ReadInteger() {
  const std::string token = ReadToken();
  if (token.empty()) return 0;
  std::size_t i = 0;
  bool negative = false;
  if (token[0] == '+' || token[0] == '-') {
    negative = token[0] == '-';
    i = 1;
  }
  if (i == token.size()) RunTimeError(InvalidNumericalFormat);
  long value = 0;
  for (; i < token.size(); ++i) {
    const char c = token[i];
    if (c < '0' || c > '9') RunTimeError(InvalidNumericalFormat);
    value = value * 10 + (c - '0');
    // Checking after each digit keeps value from overflowing on long tokens. 32768 passes here
    // because the sign is applied later.
    if (value > 32768) RunTimeError(InvalidNumericalFormat);
  }
  if (negative) value = -value;
  // Now "-32768" is accepted, while "32768" without a minus is an error.
  if (value > 32767) RunTimeError(InvalidNumericalFormat);
  return static_cast<int>(value);
}

Extended NetlistLexer::ReadReal() {
  const std::string token = ReadToken();
  if (token.empty()) return 0;
  Extended value = 0;
  if (ParseReal(token, value) != 0) RunTimeError(InvalidNumericalFormat);
  return value;
}

std::string NetlistLexer::ReadName() {
  std::string name;
  while (name.size() < 5) {
    const int c = Get();
    if (c == kEnd || c == ' ') break;
    name.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c));
  }
  return name;
}

void NetlistLexer::SkipLineEnd() {
  const int c = Peek();
  if (c == '\n') {
    Get();
  } else if (c == '\r') {
    Get();
    // CR LF counts as one line end; a leftover LF would read as an extra empty line.
    if (Peek() == '\n') Get();
  }
}

std::string NetlistLexer::ReadRestOfLine() {
  std::string text;
  for (int c = Peek(); c != kEnd && !IsLineEnd(c); c = Peek()) {
    Get();
    // Characters beyond the limit are consumed but dropped, so the next read still starts on the
    // following line.
    if (text.size() < kMaxLine) text.push_back(static_cast<char>(c));
  }
  SkipLineEnd();
  return text;
}

void NetlistLexer::SkipLine() {
  for (int c = Peek(); c != kEnd && !IsLineEnd(c); c = Peek()) Get();
  SkipLineEnd();
}

}  // namespace zolk
