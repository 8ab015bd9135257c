// The message log: every text goes to the messages window's text area and, when a
// transcript is set, to that file as well, flushed at once so the file is complete
// even when the program ends abruptly.
#include "ui/message_log.h"

#include "ui/text_area.h"

namespace zolk {

bool MessageLog::SetTranscript(const std::string& path) {
  if (transcript_.is_open()) transcript_.close();
  transcript_.clear();
  if (path.empty()) return true;
  // Appended to whatever the file holds, so several runs can share one transcript;
  // the text keeps its CR LF line ends.
  transcript_.open(path, std::ios::out | std::ios::app | std::ios::binary);
  return transcript_.is_open();
}

void MessageLog::AppendText(const std::string& text) {
  // The transcript first: it must hold the text even if drawing never returns.
  if (transcript_.is_open()) {
    transcript_ << text;
    transcript_.flush();
  }
  if (area_ != nullptr) zolk::AppendText(ui_, *area_, text);
}

}  // namespace zolk
