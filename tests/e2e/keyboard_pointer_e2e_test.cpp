// The keyboard-driven pointer in the real program: a menu popped up at the pointer is
// walked with the arrow keys and Enter picks the item under the pointer.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_zolk.h"

namespace zolk::e2e {
namespace {

TEST(KeyboardPointerE2e, ArrowKeysWalkTheMainMenuAndEnterPicksTheRow) {
  const std::filesystem::path dir = FreshOutputDir("keyboard_menu");
  const std::string log = (dir / "keyboard_menu.log").string();
  RunResult r = RunZolk({"--video", "headless", "--no-mouse", "--script",
                         SourcePath("tests/e2e/scripts/keyboard_menu.txt"), "--log", log},
                        dir.string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // "denominator" without an analysis, not the remembered "frequency response".
  EXPECT_EQ(ReadFile(log), "* No analysis made\r\n");
}

}  // namespace
}  // namespace zolk::e2e
