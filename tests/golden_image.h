// Screens compared with stored images. A golden image is a PNG in the checkout; a test
// passes when the screen (or a rectangle of it) has exactly its colours.
//
// When a comparison fails, the actual image and a picture of the differences are written
// to golden_actual/ beside the test program, for a developer to look at. To accept a
// changed screen, run the test again with ZOLK_UPDATE_GOLDEN=1 in the environment: it
// rewrites the golden images in the checkout (look at them before committing).
#pragma once
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/graphics.h"
#include "test_paths.h"

namespace zolk::test {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
};

// The rectangle (x1, y1)-(x2, y2) of the screen, corners included, in the colours the
// current mode shows.
inline RgbImage ScreenImage(const Graphics& g, int x1, int y1, int x2, int y2) {
  RgbImage image{x2 - x1 + 1, y2 - y1 + 1, {}};
  image.pixels.reserve(std::size_t(image.width) * image.height);
  const std::vector<std::uint8_t>& p = g.Pixels();
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      image.pixels.push_back(g.DisplayRgb(p[std::size_t(y) * g.Width() + x]));
  return image;
}
inline RgbImage ScreenImage(const Graphics& g) { return ScreenImage(g, 0, 0, g.MaxX(), g.MaxY()); }

inline bool ReadPngImage(const std::filesystem::path& path, RgbImage& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) return false;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.clear();
  for (std::size_t i = 0; i + 2 < buffer.size(); i += 3)
    out.pixels.push_back(std::uint32_t(buffer[i]) << 16 | std::uint32_t(buffer[i + 1]) << 8 |
                         buffer[i + 2]);
  return true;
}

// Written with a colour map when the image has at most 256 colours (a screen always
// has), which keeps golden images small.
inline bool WritePngImage(const RgbImage& in, const std::filesystem::path& path) {
  std::vector<std::uint32_t> colours;
  std::vector<png_byte> indices;
  indices.reserve(in.pixels.size());
  for (std::uint32_t rgb : in.pixels) {
    const auto at = std::find(colours.begin(), colours.end(), rgb);
    if (at == colours.end() && colours.size() == 256) break;
    indices.push_back(static_cast<png_byte>(at - colours.begin()));
    if (at == colours.end()) colours.push_back(rgb);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(in.width);
  image.height = static_cast<png_uint_32>(in.height);
  auto bytesOf = [](const std::vector<std::uint32_t>& from) {
    std::vector<png_byte> bytes;
    for (std::uint32_t rgb : from) {
      bytes.push_back(static_cast<png_byte>(rgb >> 16));
      bytes.push_back(static_cast<png_byte>(rgb >> 8));
      bytes.push_back(static_cast<png_byte>(rgb));
    }
    return bytes;
  };
  if (indices.size() == in.pixels.size()) {
    const std::vector<png_byte> map = bytesOf(colours);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(colours.size());
    return png_image_write_to_file(&image, path.c_str(), 0, indices.data(), 0, map.data()) != 0;
  }
  const std::vector<png_byte> bytes = bytesOf(in.pixels);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

// The palette colour of every pixel of an image taken from a screen of this mode, for the
// probes of platform/framebuffer_probe.h; 255 where no colour of the mode matches.
inline std::vector<std::uint8_t> PaletteFrame(const RgbImage& image, const Graphics& g) {
  std::vector<std::uint8_t> frame;
  frame.reserve(image.pixels.size());
  for (std::uint32_t rgb : image.pixels) {
    int colour = 255;
    for (int c = 0; c <= g.MaxColour() && colour == 255; ++c)
      if (g.DisplayRgb(c) == rgb) colour = c;
    frame.push_back(static_cast<std::uint8_t>(colour));
  }
  return frame;
}

// Where a failed comparison leaves its images: golden_actual/ beside the test program.
inline std::filesystem::path ActualImageDirectory() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path dir =
      (error ? std::filesystem::current_path() : self.parent_path()) / "golden_actual";
  std::filesystem::create_directories(dir, error);
  return dir;
}

inline std::string HexColour(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

// Compares an image with the golden PNG at `golden` (relative to the checkout's top) and
// returns an empty string when they agree, else what differs and where the actual image
// was written. With ZOLK_UPDATE_GOLDEN=1 the golden image is rewritten instead.
inline std::string CompareWithGolden(const RgbImage& actual, const std::string& golden) {
  const std::filesystem::path goldenPath = SourcePath(golden);
  const char* update = std::getenv("ZOLK_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::filesystem::create_directories(goldenPath.parent_path());
    if (!WritePngImage(actual, goldenPath)) return "cannot write " + goldenPath.string();
    std::printf("rewrote the golden image %s\n", goldenPath.c_str());
    return "";
  }
  RgbImage expected;
  std::string difference;
  RgbImage diff{actual.width, actual.height, {}};
  if (!ReadPngImage(goldenPath, expected)) {
    difference = "no golden image " + goldenPath.string();
  } else if (expected.width != actual.width || expected.height != actual.height) {
    difference = "the golden image is " + std::to_string(expected.width) + " x " +
                 std::to_string(expected.height) + ", the screen " + std::to_string(actual.width) +
                 " x " + std::to_string(actual.height);
  } else {
    int count = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
      const bool differs = actual.pixels[i] != expected.pixels[i];
      if (differs && count++ == 0) first = i;
      // The differences in magenta over a dimmed copy of the golden image.
      diff.pixels.push_back(differs ? 0xFF00FFu : (expected.pixels[i] >> 2) & 0x3F3F3Fu);
    }
    if (count == 0) {
      // Images of an earlier failure would mislead whoever looks next.
      std::error_code ignored;
      const std::filesystem::path dir = ActualImageDirectory(), stem = goldenPath.stem();
      std::filesystem::remove(dir / (stem.string() + ".png"), ignored);
      std::filesystem::remove(dir / (stem.string() + ".diff.png"), ignored);
      return "";
    }
    const int x = static_cast<int>(first % std::size_t(actual.width));
    const int y = static_cast<int>(first / std::size_t(actual.width));
    difference = std::to_string(count) + " of " + std::to_string(actual.pixels.size()) +
                 " pixels differ from " + golden + ", the first at (" + std::to_string(x) + ", " +
                 std::to_string(y) + "): " + HexColour(actual.pixels[first]) + " instead of " +
                 HexColour(expected.pixels[first]);
  }
  const std::filesystem::path dir = ActualImageDirectory();
  const std::string stem = goldenPath.stem().string();
  WritePngImage(actual, dir / (stem + ".png"));
  difference += "\nactual image: " + (dir / (stem + ".png")).string();
  if (!diff.pixels.empty()) {
    WritePngImage(diff, dir / (stem + ".diff.png"));
    difference += "\ndifferences: " + (dir / (stem + ".diff.png")).string();
  }
  return difference +
         "\nZOLK_UPDATE_GOLDEN=1 rewrites the golden image once the new screen is right";
}

}  // namespace zolk::test
