// A small heap set with --memory: a window whose background does not fit is refused
// with a beep (the console's bell on standard output) and leaves the screen as it was;
// once a closed window has given its memory back the same command works. Too little
// for the curve arrays ends the start-up with "Heap overflow".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_zolk.h"

namespace zolk::e2e {
namespace {

TEST(LowMemoryE2e, ARefusedWindowBeepsAndTheProgramRecovers) {
  const std::filesystem::path dir = FreshOutputDir("low_memory");
  const std::string log = (dir / "low_memory.log").string();
  RunResult r = RunZolk({"--video", "headless", "--memory", "150000", "--script",
                         SourcePath("tests/e2e/scripts/low_memory.txt"), "--log", log,
                         "--screenshot", (dir / "end.png").string()},
                        dir.string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // One beep for each of the ten lines of the first "informations", none afterwards.
  EXPECT_EQ(r.out, std::string(10, '\a'));
  EXPECT_EQ(ReadFile((dir / "refused.png").string()), ReadFile((dir / "before.png").string()))
      << "a refused window changes nothing on the screen";
  EXPECT_NE(ReadFile((dir / "end.png").string()), ReadFile((dir / "before.png").string()))
      << "Messages opened at the second try";

  // The transcript holds both rounds; the free memory is what the budget left over.
  const std::string transcript = ReadFile(log);
  std::vector<long> freeBytes;
  for (std::size_t at = transcript.find("Free memory: "); at != std::string::npos;
       at = transcript.find("Free memory: ", at + 1))
    freeBytes.push_back(std::stol(transcript.substr(at + 13)));
  ASSERT_EQ(freeBytes.size(), 2u) << transcript;
  EXPECT_GT(freeBytes[0], 2000);
  EXPECT_LT(freeBytes[0], 150000 - 9 * 601 * 8) << "the curve arrays alone take 43272 bytes";
}

TEST(LowMemoryE2e, TooLittleForTheCurveArraysIsAHeapOverflow) {
  RunResult r = RunZolk({"--video", "headless", "--memory", "40000"}, OutputDir());
  EXPECT_EQ(r.exitCode, 203) << r.err;
  EXPECT_EQ(r.out, "\nHeap overflow\n\n");
}

}  // namespace
}  // namespace zolk::e2e
