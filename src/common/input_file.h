// Opening the files the program reads. Only a regular file is opened: a FIFO, a device
// or a directory named as input would block the program or feed it without end, so it
// gets the same refusal as a missing file. Opening never blocks, not even on a FIFO.
#pragma once
#include <cstdint>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace zolk {

// A read buffer over a POSIX file descriptor; a read error ends the input and is kept.
class FileDescriptorBuffer : public std::streambuf {
public:
  void Attach(int fd);
  bool ReadFailed() const { return readError_ != 0; }
  int ReadError() const { return readError_; }  // the errno of the failed read, or 0

protected:
  int_type underflow() override;

private:
  static constexpr std::size_t kSize = 64 * 1024;
  int fd_ = -1;
  int readError_ = 0;
  // Taken at the first read and left uninitialised: a read touches only the pages it
  // fills, and most files fill one.
  std::unique_ptr<char[]> data_;
};

class InputFile {
public:
  InputFile();
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens path when it is a regular file (a symbolic link to one counts). On failure
  // returns false and Reason() says why: the system's text for a missing or unreadable
  // file, "Is a directory", or "Not a regular file".
  bool Open(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Reason() const { return reason_; }
  // Whether the last Open failed because no regular file of that name is there (no such
  // file or directory, a directory, a FIFO, a device), not because opening it failed
  // (too many open files, no permission, an input/output error).
  bool Missing() const { return missing_; }
  // The file's bytes; reads end early (as at the end of the file) on a read error.
  std::istream& Stream() { return stream_; }
  std::uintmax_t Size() const { return size_; }  // when it was opened
  bool ReadFailed() const { return buffer_.ReadFailed(); }
  int ReadError() const { return buffer_.ReadError(); }
  void Close();

private:
  int fd_ = -1;
  std::uintmax_t size_ = 0;
  std::string reason_;
  bool missing_ = false;
  FileDescriptorBuffer buffer_;
  std::istream stream_;
};

// Whether path names a regular file (a symbolic link to one counts).
bool IsRegularFile(const std::string& path);

// Reads a whole regular file of at most maxBytes bytes into text. On failure returns false
// with the reason as for InputFile::Open, "Larger than N bytes", or the read error.
bool ReadInputFile(const std::string& path, std::uintmax_t maxBytes, std::string& text,
                   std::string& reason);

}  // namespace zolk
