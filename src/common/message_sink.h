// Where computations write their messages: the message log in the program, a string
// in tests. WriteMessage adds the line end (CR LF); AppendText writes text as it is.
#pragma once
#include <string>

namespace zolk {

class MessageSink {
public:
  virtual ~MessageSink() = default;
  virtual void AppendText(const std::string& text) = 0;
  // A whole line: text + CR LF, the whole cut to 255 characters.
  void WriteMessage(const std::string& text) {
    std::string line = text + "\r\n";
    if (line.size() > 255) line.resize(255);
    AppendText(line);
  }
};

// Collects everything in one string; for tests and batch transcripts.
class StringSink : public MessageSink {
public:
  void AppendText(const std::string& text) override { text_ += text; }
  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }

private:
  std::string text_;
};

}  // namespace zolk
