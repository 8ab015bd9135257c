// Netlists for tests: the text written to a temporary file and read back as the
// program reads it, with the log and the fatal or run-time error it ended with.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "circuit/netlist_reader.h"
#include "common/errors.h"
#include "common/message_sink.h"

namespace zolk {

// A directory of this test process's own, so parallel test runs never share a file;
// it goes when the process ends.
inline const std::filesystem::path& TestDirectory() {
  struct Holder {
    std::filesystem::path dir;
    Holder()
        : dir(std::filesystem::temp_directory_path() /
              ("zolk_core_a_" + std::to_string(static_cast<long>(getpid())))) {
      std::filesystem::create_directories(dir);
    }
    ~Holder() {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    }
  };
  static const Holder holder;
  return holder.dir;
}

inline std::string WriteTestFile(const std::string& name, const std::string& text) {
  const std::filesystem::path path = TestDirectory() / name;
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

inline std::string ExamplePath(const std::string& name) {
  return std::string(ZOLK_SOURCE_DIR) + "/examples/" + name;
}

struct ReadOutcome {
  Circuit circuit;
  NetlistReadResult result;
  std::string log;
  std::string fatal;  // the message of a fatal error, empty when none
  int runTimeCode = 0;
};

inline ReadOutcome ReadFile(const std::string& path, int phases,
                            const MosfetParameters& mosfet = {}) {
  ReadOutcome out;
  StringSink sink;
  try {
    out.result = ReadNetlist(path, phases, mosfet, out.circuit, sink);
  } catch (const FatalErrorException& e) {
    out.fatal = e.what();
  } catch (const RunTimeErrorException& e) {
    out.runTimeCode = e.code();
  }
  out.log = sink.text();
  return out;
}

inline ReadOutcome ReadText(const std::string& text, int phases,
                            const MosfetParameters& mosfet = {}) {
  return ReadFile(WriteTestFile("circuit.net", text), phases, mosfet);
}

// The log lines, without their CR LF.
inline std::vector<std::string> LogLines(const std::string& log) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(log.substr(start, end - start));
  }
  if (start < log.size()) lines.push_back(log.substr(start));
  return lines;
}

}  // namespace zolk
