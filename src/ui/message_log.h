// The message log: the text area of the messages window as the program's message sink.
#pragma once
#include <fstream>
#include <string>

#include "common/message_sink.h"
#include "ui/ui_context.h"

namespace zolk {

class MessageLog : public MessageSink {
public:
  MessageLog(Ui& ui) : ui_(ui) {}
  void SetArea(UiObject* area) { area_ = area; }
  UiObject* Area() const { return area_; }
  // Everything written is also appended to this file (--log).
  bool SetTranscript(const std::string& path);
  void AppendText(const std::string& text) override;

private:
  Ui& ui_;
  UiObject* area_ = nullptr;
  std::ofstream transcript_;
};

}  // namespace zolk
