#include "common/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zolk {

namespace {

std::string SystemText(int error) { return std::strerror(error); }

// The errors of a name that leads to no file, as against a file that could not be opened.
bool NameLeadsNowhere(int error) {
  return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == ELOOP;
}

// The refusal for a file that exists but is no regular file.
std::string NotRegularText(mode_t mode) {
  return S_ISDIR(mode) ? SystemText(EISDIR) : std::string("Not a regular file");
}

}  // namespace

void FileDescriptorBuffer::Attach(int fd) {
  fd_ = fd;
  readError_ = 0;
  setg(nullptr, nullptr, nullptr);
}

FileDescriptorBuffer::int_type FileDescriptorBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (fd_ < 0 || readError_ != 0) return traits_type::eof();
  if (!data_) data_.reset(new char[kSize]);
  ssize_t got;
  do {
    got = ::read(fd_, data_.get(), kSize);
  } while (got < 0 && errno == EINTR);
  if (got < 0) readError_ = errno;
  if (got <= 0) return traits_type::eof();
  setg(data_.get(), data_.get(), data_.get() + got);
  return traits_type::to_int_type(*gptr());
}

InputFile::InputFile() : stream_(&buffer_) {}

InputFile::~InputFile() { Close(); }

bool InputFile::Open(const std::string& path) {
  Close();
  reason_.clear();
  missing_ = true;
  // The type is checked before opening, so that a device is never opened at all, and
  // again on the open descriptor, in case the name was replaced in between. O_NONBLOCK
  // keeps the open of a FIFO from waiting for a writer.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    missing_ = NameLeadsNowhere(errno);
    reason_ = SystemText(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    reason_ = NotRegularText(info.st_mode);
    return false;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    missing_ = NameLeadsNowhere(errno);
    reason_ = SystemText(errno);
    return false;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason_ = S_ISREG(info.st_mode) ? SystemText(errno) : NotRegularText(info.st_mode);
    ::close(fd);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  missing_ = false;
  fd_ = fd;
  size_ = static_cast<std::uintmax_t>(info.st_size);
  buffer_.Attach(fd_);
  stream_.clear();
  return true;
}

void InputFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
  buffer_.Attach(-1);
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ReadInputFile(const std::string& path, std::uintmax_t maxBytes, std::string& text,
                   std::string& reason) {
  text.clear();
  InputFile file;
  if (!file.Open(path)) {
    reason = file.Reason();
    return false;
  }
  const std::string tooLarge = "Larger than " + std::to_string(maxBytes) + " bytes";
  if (file.Size() > maxBytes) {
    reason = tooLarge;
    return false;
  }
  // Read one byte past the bound: the size at opening is not the last word, the file
  // may grow while it is read.
  std::string data;
  data.resize(static_cast<std::size_t>(file.Size()) + 1);
  std::size_t have = 0;
  for (;;) {
    if (have == data.size()) {
      if (data.size() > maxBytes) break;
      data.resize(std::min<std::uintmax_t>(maxBytes + 1, data.size() * 2 + 4096));
    }
    const std::streamsize got = file.Stream().rdbuf()->sgetn(
        data.data() + have, static_cast<std::streamsize>(data.size() - have));
    if (got <= 0) break;
    have += static_cast<std::size_t>(got);
  }
  if (file.ReadFailed()) {
    reason = SystemText(file.ReadError());
    return false;
  }
  if (have > maxBytes) {
    reason = tooLarge;
    return false;
  }
  data.resize(have);
  text = std::move(data);
  return true;
}

}  // namespace zolk
