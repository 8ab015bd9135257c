// The framebuffer as an 8-bit RGB PNG file, in the colours the current mode shows.
#include <png.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/whole_file_writer.h"

namespace zolk {

namespace {

// Where libpng's bytes go, and the first failure met on the way.
struct PngOutput {
  int fd = -1;
  std::string reason;
};

PngOutput& OutputOf(png_structp png) { return *static_cast<PngOutput*>(png_get_io_ptr(png)); }

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
  PngOutput& out = OutputOf(png);
  if (const int error = WriteAll(out.fd, data, length); error != 0) {
    out.reason = std::strerror(error);
    png_error(png, "write failed");
  }
}

void FlushNothing(png_structp) {}  // every write goes straight to the descriptor

// libpng's own report would go to standard error; the reason is kept instead.
void OnError(png_structp png, png_const_charp message) {
  PngOutput& out = OutputOf(png);
  if (out.reason.empty()) out.reason = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

bool EncodePng(const Graphics& graphics, int fd, std::string& reason) {
  const int width = graphics.Width(), height = graphics.Height();
  PngOutput out;
  out.fd = fd;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    reason = std::strerror(ENOMEM);
    return false;
  }
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
  const std::vector<std::uint8_t>& pixels = graphics.Pixels();
  // libpng reports errors by a long jump back here; nothing below owns resources that
  // the jump would skip (the row buffer is released by its owner).
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    reason = out.reason;
    return false;
  }
  png_set_write_fn(png, &out, WriteBytes, FlushNothing);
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
  return true;
}

}  // namespace

bool WritePng(const Graphics& graphics, const std::string& path, std::string* reason) {
  std::string why = "No graphics mode";
  const bool written =
      graphics.Width() > 0 && graphics.Height() > 0 &&
      WriteWholeFile(path, [&](int fd, std::string& r) { return EncodePng(graphics, fd, r); }, why);
  if (!written && reason) *reason = why;
  return written;
}

}  // namespace zolk
