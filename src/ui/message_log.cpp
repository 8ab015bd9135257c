// The message log: every text goes to the messages window's text area and, when a
// transcript is set, to that file as well, written at once so the file is complete
// even when the program ends abruptly.
#include "ui/message_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/whole_file_writer.h"
#include "ui/objects.h"
#include "ui/text_area.h"

namespace zolk {

MessageLog::~MessageLog() {
  if (fd_ >= 0) ::close(fd_);
}

bool MessageLog::SetTranscript(const std::string& path) {
  CloseTranscript();
  failure_.clear();
  path_ = path;
  if (path.empty()) return true;
  // Appended to whatever the file holds, so several runs can share one transcript;
  // the text keeps its CR LF line ends.
  std::string reason;
  fd_ = OpenForAppend(path, reason);
  if (fd_ < 0) {
    failure_ = "cannot write the log file " + path + ": " + reason;
    return false;
  }
  return true;
}

namespace {

// The drawing area of a window that answers keys: a plot's; none for other windows.
UiObject* KeyArea(const UiObject& window) {
  for (UiObject* c = window.frame.firstChild; c != nullptr; c = c->next)
    if (c->kind == ObjectKind::GraphicsArea && c->EventCallback) return c;
  return nullptr;
}

}  // namespace

void MessageLog::AppendText(const std::string& text) {
  // The transcript first: it must hold the text even if drawing never returns.
  WriteTranscript(text);
  echo_.Feed(text);
  if (area_ == nullptr) return;
  // A message shown over the plot that has the keyboard leaves the keyboard with it, so
  // the plot's next key (X after X) is not lost on the log.
  UiObject* plot = ui_.topWindow;
  zolk::AppendText(ui_, *area_, text);
  if (plot == nullptr || plot == area_->owner || ui_.topWindow != area_->owner) return;
  if (UiObject* keys = KeyArea(*plot)) ui_.keyboardLoan = {plot, keys, area_->owner};
}

void MessageLog::WriteTranscript(const std::string& text) {
  if (fd_ < 0) return;
  if (const int error = WriteAll(fd_, text.data(), text.size()); error != 0) Fail(error);
}

void MessageLog::Fail(int error) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!failure_.empty()) return;
  failure_ = "cannot write the log file " + path_ + ": " + std::strerror(error);
  std::cerr << "zolk: " << failure_ << "\n";
}

bool MessageLog::CloseTranscript() {
  if (fd_ >= 0) {
    // Some file systems report a failed write only when the file is closed.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail(errno);
  }
  return failure_.empty();
}

}  // namespace zolk
