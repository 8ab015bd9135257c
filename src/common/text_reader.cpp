/*
 * Every read goes through Peek, which looks at the next character without consuming it, and Get,
 * which consumes it and counts lines. Once ended_ is set, by the end of the data, character 26 or
 * Stop, Peek returns kEnd from then on, and the loops here stop on that. ReadToken notes the
 * token's line in tokenLine_, which Where puts into the message for a malformed number.
 */
#include "common/text_reader.h"

#include "common/errors.h"
#include "common/number_text.h"

namespace zolk {

namespace {

constexpr int kEndOfFileCharacter = 26;
constexpr std::size_t kMaxLine = 255;

bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

}  // namespace

int TextReader::Peek() {
  if (ended_) return kEnd;
  const auto c = in_.sgetc();
  if (c == std::char_traits<char>::eof() || c == kEndOfFileCharacter) {
    // Whatever follows an end-of-file character is not part of the file.
    ended_ = true;
    return kEnd;
  }
  return static_cast<unsigned char>(c);
}

int TextReader::Get() {
  const int c = Peek();
  if (c == kEnd) return c;
  in_.sbumpc();
  // A CR ends its line unless the LF of a CR LF follows; that LF ends it then.
  if (c == '\n' || (c == '\r' && Peek() != '\n')) ++line_;
  return c;
}

bool TextReader::SeekEnd() {
  int c = Peek();
  while (c != kEnd && c <= ' ') {
    Get();
    c = Peek();
  }
  return c == kEnd;
}

bool TextReader::SeekLineEnd() {
  int c = Peek();
  while (c == ' ' || c == '\t') {
    Get();
    c = Peek();
  }
  return c == kEnd || IsLineEnd(c);
}

std::string TextReader::ReadToken() {
  std::string token;
  if (SeekEnd()) return token;
  // Taken after the skip, because SeekEnd may cross line ends before the token starts.
  tokenLine_ = line_;
  for (int c = Peek(); c != kEnd && c > ' '; c = Peek()) token.push_back(static_cast<char>(Get()));
  return token;
}

int TextReader::ReadInteger() {
  const std::string token = ReadToken();
  if (token.empty()) return 0;
  std::size_t i = 0;
  bool negative = false;
  if (token[0] == '+' || token[0] == '-') {
    negative = token[0] == '-';
    i = 1;
  }
  // A sign without digits is malformed, not zero.
  if (i == token.size()) MalformedNumber(token);
  long value = 0;
  for (; i < token.size(); ++i) {
    const char c = token[i];
    if (c < '0' || c > '9') MalformedNumber(token);
    value = value * 10 + (c - '0');
    // Tested after each digit, so value cannot overflow however long the token is. 32768 passes
    // here because the sign is applied later: "-32768" is accepted, while "32768" fails the check
    // after the loop.
    if (value > 32768) MalformedNumber(token);
  }
  if (negative) value = -value;
  if (value > 32767) MalformedNumber(token);
  return static_cast<int>(value);
}

Extended TextReader::ReadReal() {
  const std::string token = ReadToken();
  if (token.empty()) return 0;
  Extended value = 0;
  if (ParseReal(token, value) != 0) MalformedNumber(token);
  return value;
}

void TextReader::SkipLineEnd() {
  const int c = Peek();
  if (c == '\n') {
    Get();
  } else if (c == '\r') {
    Get();
    // At a CR LF both go, or the next read would see an extra empty line.
    if (Peek() == '\n') Get();
  }
}

std::string TextReader::ReadRestOfLine() {
  std::string text;
  for (int c = Peek(); c != kEnd && !IsLineEnd(c); c = Peek()) {
    Get();
    // Characters beyond the limit are still consumed, so the next read starts on the following
    // line and not in this one's tail.
    if (text.size() < kMaxLine) text.push_back(static_cast<char>(c));
  }
  SkipLineEnd();
  return text;
}

void TextReader::SkipLine() {
  for (int c = Peek(); c != kEnd && !IsLineEnd(c); c = Peek()) Get();
  SkipLineEnd();
}

std::string TextReader::Where(const std::string& token) const {
  // A token far longer than any number is cut: the message is one line.
  constexpr std::size_t kShown = 40;
  std::string shown = token.substr(0, kShown);
  if (token.size() > kShown) shown += "...";
  const std::string place = name_.empty() ? "line " : name_ + " line ";
  return place + IntText(tokenLine_) + ": \"" + shown + "\"";
}

void TextReader::MalformedNumber(const std::string& token) const {
  RunTimeError(InvalidNumericalFormat, Where(token));
}

}  // namespace zolk
