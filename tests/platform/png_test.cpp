// Screenshots: the PNG, an indexed image, read back with libpng has the framebuffer's
// pixels in the colours of the mode; inflated by zlib, images of every kind the deflate
// stream meets (nothing to copy, long runs, repeated rows, short last bytes, each bit
// depth) give back their pixels, the palette of the colours used and valid checksums.
#include <gtest/gtest.h>
#include "test_paths.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>

#include "golden_image.h"
#include "platform/graphics.h"
#include "platform/png_writer.h"
#include "png_inflate_reader.h"
#include "test_seed.h"

namespace zolk {
namespace {

// A pattern goes through PutPixel, WritePng and libpng, and each pixel read back is compared with
// the colour tables written here, not with DisplayRgb, so a wrong palette in the drawing code
// cannot confirm itself.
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
    // Runs of three equal pixels, moved on by 7 colours each row, offer all 16 numbers in every
    // mode. The small modes keep only their low bits: at (6, 1) the number is 2 + 7 = 9, which a
    // four-colour mode stores as 1.
    for (int y = 0; y <= g.MaxY(); ++y)
      for (int x = 0; x <= g.MaxX(); ++x) g.PutPixel(x, y, (x / 3 + y * 7) % 16);
    const std::string path = zolk::test::TempPath("zolk_png_test.png");
    ASSERT_TRUE(WritePng(g, path));
    png_image header{};
    // libpng's simplified API refuses an image whose version is not set first. This first read
    // takes only the header, to look at the stored format, so png_image_free has to release what
    // the unfinished read holds.
    header.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&header, path.c_str()));
    EXPECT_NE(header.format & PNG_FORMAT_FLAG_COLORMAP, 0u) << "written as an indexed image";
    EXPECT_LE(header.colormap_entries, 16u);
    png_image_free(&header);
    test::RgbImage rgb;
    ASSERT_TRUE(test::ReadPngImage(path, rgb));
    // The pixels are already in memory, so the file goes before the assertions that could leave
    // the test early.
    std::remove(path.c_str());
    ASSERT_EQ(rgb.width, g.Width());
    ASSERT_EQ(rgb.height, g.Height());
    for (int y = 0; y <= g.MaxY(); ++y)
      for (int x = 0; x <= g.MaxX(); ++x) {
        // The expected colour follows from the number the framebuffer kept, since the one passed
        // to PutPixel may have lost its upper bits.
        const int stored = g.GetPixel(x, y);
        const std::uint32_t want = g.MaxColour() == 15 ? vga[stored] : g.MaxColour() == 3 ? four[stored] : (stored ? 0xFFFFFFu : 0u);
        ASSERT_EQ(rgb.pixels[std::size_t(y) * rgb.width + x], want) << x << "," << y;
      }
  }
}

// A colour for every number, all different, none of them the number itself.
std::uint32_t TestRgb(int colour) { return (0x123456u + 0x0A0B0Du * static_cast<std::uint32_t>(colour)) & 0xFFFFFFu; }

TEST(Png, InflatedByZlibEveryKindOfImageGivesBackItsPixels) {
  // The noise cases and two others draw from this one generator, so their images depend on the
  // seed and on the order of the cases and pixels.
  std::mt19937 random(test::TestSeed(22));
  auto noise = [&](int colours) { return [&random, colours](int, int) { return int(random() % colours); }; };
  // An 8 x 8 fill pattern: alternate rows differ, every second row repeats.
  auto pattern = [](int x, int y) { return (y % 2 == 0) ? ((x / 4) % 2) * 9 : (x % 8 == 3 ? 5 : 0); };
  struct Case {
    const char* name;
    int width, height;
    std::function<int(int x, int y)> colour;
  };
  const Case cases[] = {
      {"blank", 640, 480, [](int, int) { return 0; }},
      {"16-colour noise, nothing to copy", 640, 480, noise(16)},
      {"256-colour noise", 320, 200, noise(256)},
      {"long runs across rows", 640, 480, [](int x, int y) { return ((y * 640 + x) / 1000) % 16; }},
      {"fill pattern and repeated rows", 640, 480, pattern},
      {"rows like the row above with a few changes", 640, 480,
       [&](int x, int) { return random() % 50 == 0 ? 15 : (x / 40) % 8; }},
      {"637 wide at 4 bits: a half byte ends each row", 637, 60, [&](int x, int y) { return (x * 7 + y * 3) / 5 % 16; }},
      {"2 colours, 99 wide", 99, 70, [&](int x, int y) { return (x / 5 + y / 3 + int(random() % 7 == 0)) % 2; }},
      {"4 colours, 321 wide", 321, 40, [](int x, int y) { return (x / 3 + y) % 4; }},
      {"5 colours take 4 bits", 64, 64, [](int x, int y) { return (x + y) % 5; }},
      {"17 colours take 8 bits", 64, 64, [](int x, int y) { return (x * y) % 17; }},
      {"one pixel", 1, 1, [](int, int) { return 3; }},
      {"one column", 1, 300, [](int, int y) { return (y / 10) % 3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> pixels;
    int highest = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        // Each colour function runs just once per pixel: the random ones would answer differently
        // a second time, so this copy is the reference for the decoded image.
        pixels.push_back(static_cast<std::uint8_t>(c.colour(x, y)));
        highest = std::max(highest, int(pixels.back()));
      }
    const std::vector<std::uint8_t> file = EncodePng(IndexedImage{c.width, c.height, pixels.data(), TestRgb});
    test::InflatedPng png;
    ASSERT_EQ(test::ReadIndexedPng(file, png), "");
    EXPECT_EQ(png.chunks, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
    EXPECT_EQ(png.width, std::uint32_t(c.width));
    EXPECT_EQ(png.height, std::uint32_t(c.height));
    // The highest number decides the depth, not how many colours occur: the single pixel of colour
    // 3 needs 2 bits, and 17 colours reach number 16 and need 8.
    const int fewestBits = highest < 2 ? 1 : highest < 4 ? 2 : highest < 16 ? 4 : 8;
    EXPECT_EQ(png.bitDepth, fewestBits);
    EXPECT_EQ(png.compression, 0);
    EXPECT_EQ(png.filter, 0);
    // Pixels index the palette directly, so unused numbers below the highest keep their entries:
    // the fill pattern uses 0, 5 and 9 and gets ten.
    ASSERT_EQ(png.palette.size(), std::size_t(highest) + 1) << "the colours up to the highest used";
    for (int k = 0; k <= highest; ++k) EXPECT_EQ(png.palette[k], TestRgb(k)) << "colour " << k;
    EXPECT_TRUE(png.pixels == pixels) << "the pixels differ";
    // Whatever the image, the file is never much longer than its raw rows.
    const std::size_t raw = (std::size_t(c.width) * fewestBits + 7) / 8 * c.height + c.height;
    // Raw rows are packed pixels plus a filter byte each. A stored deflate block adds 5 bytes per
    // 65535, a palette entry takes 3, and 100 covers the fixed parts. For the 637-wide image that
    // is (319 + 1) * 60 + 0 + 100 + 48 = 19348 bytes.
    EXPECT_LE(file.size(), raw + raw / 65535 * 5 + 100 + 3 * png.palette.size());
  }
}

TEST(Png, UnwritablePathOrNoModeIsAFailureWithItsReason) {
  Graphics g;
  const std::string path = zolk::test::TempPath("zolk_png_none.png");
  std::string reason;
  EXPECT_FALSE(WritePng(g, path, &reason)) << "no mode started";
  EXPECT_EQ(reason, "No graphics mode");
  EXPECT_FALSE(std::filesystem::exists(path));
  // With a mode running, the failures below can only come from the file.
  g.Start(9, 2);
  EXPECT_FALSE(WritePng(g, "/nonexistent/dir/shot.png", &reason));
  EXPECT_EQ(reason, "No such file or directory");
  // On Linux this device opens normally and fails when data is written, so the error shows only if
  // write or flush results are checked.
  EXPECT_FALSE(WritePng(g, "/dev/full", &reason));
  EXPECT_EQ(reason, "No space left on device");
}

}  // namespace
}  // namespace zolk
