#include "platform/whole_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace zolk {

namespace {

std::string SystemText(int error) { return std::strerror(error); }

// The file a name stands for: a symbolic link is followed, so that the link stays and
// its target is replaced.
std::string ResolvedTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Writes and closes fd; the close is where some file systems report a failed write.
bool WriteAndClose(int fd, const FileContentWriter& write, std::string& reason) {
  const bool written = write(fd, reason);
  if (::close(fd) == 0) return written;
  if (written) reason = SystemText(errno);
  return false;
}

bool WriteDirectly(const std::string& path, const FileContentWriter& write, std::string& reason) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    reason = SystemText(errno);
    return false;
  }
  return WriteAndClose(fd, write, reason);
}

}  // namespace

int WriteAll(int fd, const void* data, std::size_t size) {
  const char* next = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, next, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    next += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

bool WriteWholeFile(const std::string& path, const FileContentWriter& write, std::string& reason) {
  const std::string target = ResolvedTarget(path);
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    if (S_ISDIR(info.st_mode)) {
      reason = SystemText(EISDIR);
      return false;
    }
    return WriteDirectly(target, write, reason);
  }

  // The temporary name carries the process id and a counter, so that two runs writing
  // beside each other never share one.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temporary = target + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0 && (errno != EEXIST || attempt >= 100)) {
      reason = SystemText(errno);
      return false;
    }
  }
  bool complete = WriteAndClose(fd, write, reason);
  if (complete && ::rename(temporary.c_str(), target.c_str()) != 0) {
    reason = SystemText(errno);
    complete = false;
  }
  if (!complete) ::unlink(temporary.c_str());
  return complete;
}

}  // namespace zolk
