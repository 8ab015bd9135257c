// The one way the program creates a file: its bytes go to a temporary file beside the
// target, which takes the target's name only once they are all written. A failed write,
// a full disk, a file-size limit or a signal leaves the older file of that name, or the
// complete new one, never a half file. A FIFO, a socket or a block device named as output
// is refused (it would block the program or cannot be replaced); a character device such
// as /dev/null or /dev/full is written in place, as the user asked.
#pragma once
#include <cstddef>
#include <string>

namespace zolk {

// "Not a regular file": the refusal of an output that would block or cannot be replaced.
extern const char* const kNotRegularOutput;

class OutputFile {
public:
  OutputFile() = default;
  ~OutputFile();  // discards what was not committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Starts a new file for path (a symbolic link is followed: the link stays, its target is
  // replaced). Nothing of an older file changes yet. False with the reason on failure.
  bool Open(const std::string& path, std::string& reason);
  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }

  // Appends bytes. On failure (reason set) everything written since the last Commit or
  // Checkpoint is taken back, so the file never ends inside a failed piece.
  bool Write(const void* data, std::size_t size, std::string& reason);
  // The bytes so far stay when a later write fails; the file keeps its temporary name.
  void Checkpoint() { committed_ = written_; }
  // Puts the bytes written so far in place under the target's name. The file stays open
  // for more writes, which a later Commit adds.
  bool Commit(std::string& reason);
  // Closes the file, then puts it in place: for a file written in one go, where some file
  // systems report a failed write only at the close.
  bool CommitAndClose(std::string& reason);
  // Ends the file: committed bytes stay, the rest is taken back (never committed: the
  // temporary file goes and an older file keeps its bytes). False when closing failed.
  bool Close(std::string& reason);

private:
  void TakeBack();
  void Forget();

  int fd_ = -1;
  std::string target_, temporary_;  // temporary_ is empty once renamed, or for a device
  bool inPlace_ = false;            // the target itself is open (device, or renamed)
  long long committed_ = 0;         // bytes that stay whatever happens later
  long long written_ = 0;
  int slot_ = -1;                   // in the list of temporary files a signal removes
};

// Opens path for appending (created when missing), for a file several runs add to: a
// regular file or a character device. Returns the descriptor, or -1 with the reason; a
// FIFO, a socket or a block device gets "Not a regular file" and is never waited on.
int OpenForAppend(const std::string& path, std::string& reason);

// Writes all size bytes to fd, going on after a short or interrupted write. Returns 0, or
// the errno of the write that failed (EIO when the descriptor took no byte).
int WriteAll(int fd, const void* data, std::size_t size);

// SIGTERM, SIGINT and SIGHUP remove the temporary files of the files being written, then
// end the process as the signal would; SIGXFSZ is ignored, so a file-size limit is a failed
// write (EFBIG) like a full disk. Installed once at start-up; allocates nothing.
void InstallOutputSignalHandlers();

}  // namespace zolk
