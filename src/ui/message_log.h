// The message log: the text area of the messages window as the program's message sink.
#pragma once
#include <string>

#include "common/message_sink.h"
#include "common/warning_echo.h"
#include "ui/ui_context.h"

namespace zolk {

class MessageLog : public MessageSink {
public:
  MessageLog(Ui& ui) : ui_(ui) {}
  ~MessageLog() override;
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  void SetArea(UiObject* area) { area_ = area; }
  UiObject* Area() const { return area_; }
  // Everything written is also appended to this file (--log); "" ends the transcript.
  // False when the file cannot be opened; TranscriptFailure() then says why.
  bool SetTranscript(const std::string& path);
  void AppendText(const std::string& text) override;
  // Ends the transcript; false when text was lost, now or earlier.
  bool CloseTranscript();
  // "cannot write the log file NAME: reason" for the first failure; empty while every
  // text has reached the file. A failed write is said once on standard error, and the
  // transcript stops there rather than going on with a hole in it.
  const std::string& TranscriptFailure() const { return failure_; }
  // Passes the "* " lines on (a headless run writes them to standard error).
  WarningEcho& Echo() { return echo_; }

private:
  void WriteTranscript(const std::string& text);
  void Fail(int error);

  Ui& ui_;
  UiObject* area_ = nullptr;
  std::string path_;
  int fd_ = -1;
  std::string failure_;
  WarningEcho echo_;
};

}  // namespace zolk
