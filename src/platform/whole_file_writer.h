// Writing an output file whole or not at all, in one go: the writer gets the descriptor of
// a temporary file beside the target (common/output_file.h), which takes the target's
// name once everything is written and closed.
#pragma once
#include <functional>
#include <string>

#include "common/output_file.h"

namespace zolk {

// Writes the file's bytes to an open descriptor; returns false with a reason on failure.
using FileContentWriter = std::function<bool(int fd, std::string& reason)>;

// A character device (/dev/null, a terminal) is written in place; a FIFO, a socket or a
// block device is refused with "Not a regular file". Returns false with the reason
// ("No such file or directory", "No space left on device", ...) when the file was not
// written; an older file of that name then keeps its bytes.
bool WriteWholeFile(const std::string& path, const FileContentWriter& write, std::string& reason);

}  // namespace zolk
