// The screenshot of a real batch run: the screen examples/sc_lowpass.bat leaves, written
// as a PNG and inflated by zlib, has the framebuffer's pixels and the mode's colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "png_inflate_reader.h"
#include "shell/batch_mode.h"
#include "shell_session.h"
#include "test_paths.h"

namespace zolk::test {
namespace {

TEST(BatchScreenshot, InflatedItIsTheScreenInItsColours) {
  WorkDirectory work;
  work.Example("sc_lowpass.net");
  work.Example("sc_lowpass.sgr");
  ShellSession session({work.Example("sc_lowpass.bat")});
  RunBatchMode(session.p());
  const Graphics& g = session.p().graphics;
  ASSERT_TRUE(WritePng(g, "shot.png"));
  std::ifstream in("shot.png", std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  InflatedPng png;
  ASSERT_EQ(ReadIndexedPng(file, png), "");
  EXPECT_EQ(png.chunks, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
  ASSERT_EQ(png.width, 640u);
  ASSERT_EQ(png.height, 480u);
  EXPECT_EQ(png.bitDepth, 4) << "a plot with its bands uses more than four colours";
  EXPECT_TRUE(png.pixels == g.Pixels()) << "the pixels differ from the framebuffer";
  ASSERT_GE(png.palette.size(), 5u);
  for (std::size_t c = 0; c < png.palette.size(); ++c)
    EXPECT_EQ(png.palette[c], g.DisplayRgb(int(c))) << "colour " << c;
  // The highest colour on the screen is the last in the palette.
  EXPECT_NE(std::find(g.Pixels().begin(), g.Pixels().end(), png.palette.size() - 1), g.Pixels().end());
}

}  // namespace
}  // namespace zolk::test
