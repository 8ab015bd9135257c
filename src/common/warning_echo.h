// The warnings and refusals of a run nobody watches, on standard error too: every line of
// the message log that starts with "* " is passed on once, whole, in the order written.
#pragma once
#include <functional>
#include <string>

namespace zolk {

class WarningEcho {
public:
  using LineWriter = std::function<void(const std::string& line)>;

  // Without a writer the echo does nothing.
  void SetWriter(LineWriter writer) { writer_ = std::move(writer); }
  // Text as the log gets it, in pieces; a line ends at CR or LF.
  void Feed(const std::string& text);
  // While held, lines are not passed on (a message said on standard error another way).
  void Hold(bool held) { held_ = held; }
  // Passes on a last line that has no line end.
  void Flush();

private:
  void EndLine();

  LineWriter writer_;
  std::string line_;
  bool held_ = false;
};

}  // namespace zolk
