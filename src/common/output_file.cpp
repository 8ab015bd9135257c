#include "common/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace zolk {

const char* const kNotRegularOutput = "Not a regular file";

namespace {

std::string SystemText(int error) { return std::strerror(error); }

// The temporary files being written, for the signal handler: fixed storage, so that the
// handler neither allocates nor takes a lock. A slot is claimed before its name is written
// and marked used after; the handler reads used slots only.
constexpr int kSlots = 16;
struct TemporarySlot {
  std::atomic<int> state{0};  // 0 free, 1 claimed, 2 used
  char path[PATH_MAX];
};
TemporarySlot slots[kSlots];

int Remember(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int expected = 0;
    if (!slots[i].state.compare_exchange_strong(expected, 1)) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].state.store(2);
    return i;
  }
  return -1;
}

void Release(int slot) {
  if (slot >= 0) slots[slot].state.store(0);
}

extern "C" void RemoveTemporariesAndEnd(int signal) {
  for (TemporarySlot& s : slots)
    if (s.state.load() == 2) ::unlink(s.path);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// The file a name stands for: a symbolic link is followed, so that the link stays and
// its target is replaced.
std::string ResolvedTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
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

int OpenForAppend(const std::string& path, std::string& reason) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a reader; the type is checked on
  // the open descriptor, so a name replaced in between cannot slip through.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) {
    reason = errno == ENXIO ? kNotRegularOutput : SystemText(errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISCHR(info.st_mode))) {
    reason = kNotRegularOutput;
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

void InstallOutputSignalHandlers() {
  std::signal(SIGXFSZ, SIG_IGN);
  for (int s : {SIGTERM, SIGINT, SIGHUP}) {
    // A signal the caller chose to ignore (nohup) stays ignored.
    if (std::signal(s, RemoveTemporariesAndEnd) == SIG_IGN) std::signal(s, SIG_IGN);
  }
}

OutputFile::~OutputFile() {
  std::string ignored;
  Close(ignored);
}

bool OutputFile::Open(const std::string& path, std::string& reason) {
  Close(reason);
  reason.clear();
  committed_ = written_ = 0;
  if (path.empty()) {
    reason = SystemText(ENOENT);
    return false;
  }
  target_ = ResolvedTarget(path);
  struct stat info {};
  if (::stat(target_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    if (!S_ISCHR(info.st_mode)) {
      reason = S_ISDIR(info.st_mode) ? SystemText(EISDIR) : kNotRegularOutput;
      return false;
    }
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) reason = SystemText(errno);
    inPlace_ = fd_ >= 0;
    return fd_ >= 0;
  }
  // The temporary name carries the process id and a counter, so that two runs writing
  // beside each other never share one.
  for (int attempt = 0; fd_ < 0; ++attempt) {
    temporary_ =
        target_ + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0 && (errno != EEXIST || attempt >= 100)) {
      reason = SystemText(errno);
      temporary_.clear();
      return false;
    }
  }
  slot_ = Remember(temporary_);
  inPlace_ = false;
  return true;
}

bool OutputFile::Write(const void* data, std::size_t size, std::string& reason) {
  if (fd_ < 0) {
    reason = SystemText(EBADF);
    return false;
  }
  if (const int error = WriteAll(fd_, data, size); error != 0) {
    reason = SystemText(error);
    TakeBack();
    return false;
  }
  written_ += static_cast<long long>(size);
  return true;
}

bool OutputFile::Commit(std::string& reason) {
  if (fd_ < 0) {
    reason = SystemText(EBADF);
    return false;
  }
  if (!inPlace_) {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
      reason = SystemText(errno);
      return false;
    }
    Release(slot_);
    slot_ = -1;
    temporary_.clear();
    inPlace_ = true;
  }
  committed_ = written_;
  return true;
}

bool OutputFile::CommitAndClose(std::string& reason) {
  if (fd_ < 0) {
    reason = SystemText(EBADF);
    return false;
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    reason = SystemText(errno);
    Forget();
    return false;
  }
  if (!inPlace_ && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    reason = SystemText(errno);
    Forget();
    return false;
  }
  temporary_.clear();
  Forget();
  return true;
}

void OutputFile::TakeBack() {
  // A failed write may have left part of its bytes. A device cannot be cut; a regular
  // file loses what came after the last commit.
  struct stat info {};
  if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) {
    if (::ftruncate(fd_, committed_) == 0) ::lseek(fd_, committed_, SEEK_SET);
  }
  written_ = committed_;
}

bool OutputFile::Close(std::string& reason) {
  if (fd_ < 0) return true;
  TakeBack();
  // Some file systems report a failed write only at the close.
  const bool closed = ::close(fd_) == 0;
  if (!closed) reason = SystemText(errno);
  fd_ = -1;
  Forget();
  return closed;
}

void OutputFile::Forget() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  Release(slot_);
  slot_ = -1;
  temporary_.clear();
  inPlace_ = false;
}

}  // namespace zolk
