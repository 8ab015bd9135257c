// The framebuffer as an 8-bit RGB PNG file, in the colours the current mode shows.
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/graphics.h"

namespace zolk {

bool WritePng(const Graphics& graphics, const std::string& path) {
  const int width = graphics.Width(), height = graphics.Height();
  if (width <= 0 || height <= 0) return false;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
  const std::vector<std::uint8_t>& pixels = graphics.Pixels();
  // libpng reports errors by a long jump back here; nothing below owns resources that
  // the jump would skip (the row buffer and the file are released by their owners).
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t rgb = graphics.DisplayRgb(pixels[static_cast<std::size_t>(y) * width + x]);
      row[std::size_t(x) * 3 + 0] = static_cast<png_byte>(rgb >> 16);
      row[std::size_t(x) * 3 + 1] = static_cast<png_byte>(rgb >> 8);
      row[std::size_t(x) * 3 + 2] = static_cast<png_byte>(rgb);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // A full disk shows up only when the file is flushed and closed.
  FILE* raw = file.release();
  return std::fflush(raw) == 0 && std::ferror(raw) == 0 && std::fclose(raw) == 0;
}

}  // namespace zolk
