// Writing an output file whole or not at all: the bytes go to a temporary file beside the
// target, which takes the target's name only once everything is written and closed. A
// failed write leaves no half file behind, and an older file of that name stays as it was.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace zolk {

// Writes the file's bytes to an open descriptor; returns false with a reason on failure.
using FileContentWriter = std::function<bool(int fd, std::string& reason)>;

// A target that exists and is no regular file (a device such as /dev/stdout, a FIFO) is
// written directly, since it cannot be replaced. Returns false with the reason
// ("No such file or directory", "No space left on device", ...) when the file was not
// written.
bool WriteWholeFile(const std::string& path, const FileContentWriter& write, std::string& reason);

// Writes all size bytes to fd, going on after a short or interrupted write. Returns 0, or
// the errno of the write that failed (EIO when the descriptor took no byte).
int WriteAll(int fd, const void* data, std::size_t size);

}  // namespace zolk
