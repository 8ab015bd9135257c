/*
 * Lets the callback fill the opened file and commits it on success; otherwise the callback's
 * reason outlives the close.
 */
#include "platform/whole_file_writer.h"

namespace zolk {

bool WriteWholeFile(const std::string& path, const FileContentWriter& write, std::string& reason) {
  OutputFile file;
  if (!file.Open(path, reason)) return false;
  if (!write(file.Descriptor(), reason)) {
    std::string ignored;
    file.Close(ignored);
    return false;
  }
  return file.CommitAndClose(reason);
}

}  // namespace zolk
