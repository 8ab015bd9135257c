// Screenshots: the PNG, an indexed image, read back with libpng has the framebuffer's
// pixels in the colours of the mode.
#include <gtest/gtest.h>
#include "test_paths.h"

#include <cstdio>
#include <filesystem>

#include "golden_image.h"
#include "platform/graphics.h"

namespace zolk {
namespace {

TEST(Png, RoundTripGivesThePaletteColourOfEveryPixel) {
  struct Case {
    int driver, mode;
  } cases[] = {{9, 2}, {1, 0}, {1, 4}};
  // The colours each mode shows, written out here: 16-colour palette, black/cyan/magenta/
  // white, black/white.
  const std::uint32_t vga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  const std::uint32_t four[4] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "driver " << c.driver << " mode " << c.mode);
    Graphics g;
    ASSERT_EQ(g.Start(c.driver, c.mode), GraphicsOk);
    for (int y = 0; y <= g.MaxY(); ++y)
      for (int x = 0; x <= g.MaxX(); ++x) g.PutPixel(x, y, (x / 3 + y * 7) % 16);
    const std::string path = zolk::test::TempPath("zolk_png_test.png");
    ASSERT_TRUE(WritePng(g, path));
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&header, path.c_str()));
    EXPECT_NE(header.format & PNG_FORMAT_FLAG_COLORMAP, 0u) << "written as an indexed image";
    EXPECT_LE(header.colormap_entries, 16u);
    png_image_free(&header);
    test::RgbImage rgb;
    ASSERT_TRUE(test::ReadPngImage(path, rgb));
    std::remove(path.c_str());
    ASSERT_EQ(rgb.width, g.Width());
    ASSERT_EQ(rgb.height, g.Height());
    for (int y = 0; y <= g.MaxY(); ++y)
      for (int x = 0; x <= g.MaxX(); ++x) {
        const int stored = g.GetPixel(x, y);
        const std::uint32_t want = g.MaxColour() == 15 ? vga[stored] : g.MaxColour() == 3 ? four[stored] : (stored ? 0xFFFFFFu : 0u);
        ASSERT_EQ(rgb.pixels[std::size_t(y) * rgb.width + x], want) << x << "," << y;
      }
  }
}

TEST(Png, UnwritablePathOrNoModeIsAFailureWithItsReason) {
  Graphics g;
  const std::string path = zolk::test::TempPath("zolk_png_none.png");
  std::string reason;
  EXPECT_FALSE(WritePng(g, path, &reason)) << "no mode started";
  EXPECT_EQ(reason, "No graphics mode");
  EXPECT_FALSE(std::filesystem::exists(path));
  g.Start(9, 2);
  EXPECT_FALSE(WritePng(g, "/nonexistent/dir/shot.png", &reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_FALSE(WritePng(g, "/dev/full", &reason));
  EXPECT_EQ(reason, "No space left on device");
}

}  // namespace
}  // namespace zolk
