// Netlists for tests: the text written to a temporary file and read back as the
// program reads it, with the log and the fatal or run-time error it ended with.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "circuit/netlist_reader.h"
#include "common/message_sink.h"
#include "program_ending.h"
#include "test_paths.h"

namespace zolk {

// The test's own directory for netlists; the reader is given short names in it.
inline std::filesystem::path TestDirectory() { return test::TempDirectory("netlists"); }

inline std::string WriteTestFile(const std::string& name, const std::string& text) {
  return test::WriteFileIn(TestDirectory(), name, text);
}

struct ReadOutcome {
  Circuit circuit;
  NetlistReadResult result;
  std::string log;
  std::string fatal;  // the message of a fatal error, empty when none
  int runTimeCode = 0;
};

// Reads the netlist `name` (relative to the test directory, where it is opened as the
// program opens a name typed into "Filename").
inline ReadOutcome ReadFile(const std::string& name, int phases,
                            const MosfetParameters& mosfet = {}) {
  ReadOutcome out;
  StringSink sink;
  test::InDirectory here(TestDirectory());
  const test::Ending ending =
      test::EndingOf([&] { out.result = ReadNetlist(name, phases, mosfet, out.circuit, sink); });
  out.fatal = ending.fatal;
  out.runTimeCode = ending.runTimeCode;
  out.log = sink.text();
  return out;
}

inline ReadOutcome ReadText(const std::string& text, int phases,
                            const MosfetParameters& mosfet = {}) {
  return ReadFile(WriteTestFile("circuit.net", text), phases, mosfet);
}

// One of the example netlists, copied into the test directory and read from there.
inline ReadOutcome ReadExample(const std::string& name, int phases,
                               const MosfetParameters& mosfet = {}) {
  return ReadFile(test::CopyExample(name, TestDirectory()), phases, mosfet);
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

// Line i (from 0) of a log, or a text that says it is missing, so a short log fails the
// comparison instead of reading past the end.
inline std::string LogLine(const std::string& log, std::size_t i) {
  const std::vector<std::string> lines = LogLines(log);
  return i < lines.size() ? lines[i] : "(no line " + std::to_string(i) + ")";
}

}  // namespace zolk
