/*
 * Reads the message log back as text.
 */
#include "shell_session.h"

#include "ui/text_area.h"

namespace zolk::test {

// Returned by value, so later logging leaves it unchanged.
std::string ShellSession::LogText() const { return StoredText(*program->screen.MessageLogArea); }

}  // namespace zolk::test
