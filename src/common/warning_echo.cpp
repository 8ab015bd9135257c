/*
 * Gathers text in line_ across calls, so a line fed in pieces is judged whole.
 */
#include "common/warning_echo.h"

namespace zolk {

void WarningEcho::Feed(const std::string& text) {
  if (!writer_) return;
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      EndLine();
    } else {
      line_.push_back(c);
    }
  }
}

void WarningEcho::EndLine() {
  if (!held_ && line_.rfind("* ", 0) == 0) writer_(line_);
  // Cleared even while held, so a held line is dropped, not delayed.
  line_.clear();
}

void WarningEcho::Flush() {
  if (writer_ && !line_.empty()) EndLine();
}

}  // namespace zolk
