// A scripted session on examples/sc_lowpass.net through the sensitivity form: the
// selection file written beside the netlist, read back, changed with the pointer and
// written again; then the output spectrum listed.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_zolk.h"

namespace zolk::e2e {
namespace {

TEST(SensitivitySessionE2e, SelectionFileAndSpectrumListing) {
  const std::filesystem::path dir = FreshOutputDir("sensitivity_session");
  std::filesystem::copy_file(SourcePath("examples/sc_lowpass.net"), dir / "sc_lowpass.net");
  const std::string log = (dir / "session.log").string();
  RunResult r = RunZolk({"--video", "headless", "--script",
                         SourcePath("tests/e2e/scripts/sensitivity_session.txt"), "--log", log},
                        dir.string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string transcript = ReadFile(log);
  for (const char* line : {"Selection saved on file sc_lowpass.sgr\r\n",
                           "Selection read from file sc_lowpass.sgr\r\n",
                           "Output spectrum for N(1)\r\nInput frequency:    1.000000000000000 rd/s\r\n"}) {
    EXPECT_NE(transcript.find(line), std::string::npos) << line << "\n" << transcript;
  }
  // The first write had nothing selected (no transconductor in the circuit); the second
  // has C1 in group a.
  EXPECT_EQ(ReadFile((dir / "sc_lowpass.sgr").string()), "*-V1\r\na+C1\r\n*-C2\r\n*-C3\r\n");
}

}  // namespace
}  // namespace zolk::e2e
