// What a headless run loads: SDL2 and the libraries it pulls in are for windows only, so
// a batch run without a display never maps them, and the PNG is encoded by the program
// itself (no libpng, no zlib). The dynamic loader's own trace (LD_DEBUG=libs) names
// every library it loads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "run_zolk.h"

namespace zolk::e2e {
namespace {

TEST(StartupCostE2e, HeadlessBatchRunNeverLoadsSdl) {
  const std::filesystem::path dir = FreshOutputDir("startup_cost");
  for (const char* ext : {".net", ".bat", ".sgr"}) {
    std::filesystem::copy_file(SourcePath(std::string("examples/sc_lowpass") + ext),
                               dir / (std::string("sc_lowpass") + ext));
  }
  setenv("LD_DEBUG", "libs", 1);
  const RunResult r = RunZolk({"--video", "headless", "sc_lowpass.bat"}, dir.string());
  unsetenv("LD_DEBUG");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "sc_lowpass.png"));
  // The trace is there (the C library is loaded), and names neither SDL nor a PNG or
  // deflate library.
  EXPECT_NE(r.err.find("libc.so"), std::string::npos) << r.err.substr(0, 2000);
  for (const char* library : {"libSDL2", "libpng", "libz."})
    EXPECT_EQ(r.err.find(library), std::string::npos) << library << "\n" << r.err.substr(0, 2000);
}

}  // namespace
}  // namespace zolk::e2e
