// The US keyboard's rows, from the digit row down, and the scan code of each key.
#include "platform/keyboard_layout.h"

#include <cctype>
#include <cstring>

namespace zolk {
namespace {

struct KeyRow {
  const char* plain;
  const char* shifted;
  std::uint8_t firstScan;
};

// Each row's keys have consecutive scan codes.
constexpr KeyRow kRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 2},
    {"qwertyuiop[]", "QWERTYUIOP{}", 16},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 30},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 43},
};

}  // namespace

KeyStroke CharacterKey(unsigned char ch) {
  switch (ch) {
    case ' ': return {ch, ScanSpace};
    case '\r': return {ch, ScanEnter};
    case '\t': return {ch, ScanTab};
    case 8: return {ch, ScanBackspace};
    case 27: return {ch, ScanEsc};
    default: break;
  }
  if (ch != 0) {
    for (const KeyRow& row : kRows) {
      for (const char* keys : {row.plain, row.shifted}) {
        const char* at = std::strchr(keys, ch);
        if (at) return {ch, static_cast<std::uint8_t>(row.firstScan + (at - keys))};
      }
    }
  }
  return {ch, 0};
}

KeyStroke ControlKey(unsigned char letter) {
  const unsigned char lower = static_cast<unsigned char>(std::tolower(letter));
  return {static_cast<std::uint8_t>(lower - 'a' + 1), CharacterKey(lower).scan};
}

}  // namespace zolk
