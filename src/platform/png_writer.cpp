// The framebuffer as an indexed PNG file, built whole in memory and written with one
// write. The rows are the framebuffer's own bytes packed to the fewest bits that hold
// them, each behind filter type 0: screens are runs of few colours and rows like the
// row above, which the deflate stream finds without filtering.
#include "platform/png_writer.h"

#include "common/fresh_pages.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include <emmintrin.h>

#include "platform/checksums.h"
#include "platform/deflate.h"
#include "platform/whole_file_writer.h"

namespace zolk {

namespace {

// The fewest bits per pixel that hold the colour numbers 0..count-1.
int BitDepthFor(int count) {
  if (count <= 2) return 1;
  if (count <= 4) return 2;
  if (count <= 16) return 4;
  return 8;
}

// The highest colour number on the screen, 32 bytes at a time: a full screen is scanned
// before every save.
int HighestColour(const std::uint8_t* p, std::size_t size) {
  const std::size_t whole = size / 32 * 32;
  __m128i even = _mm_setzero_si128(), odd = even;  // two chains of maxima run side by side
  for (std::size_t i = 0; i < whole; i += 32) {
    even = _mm_max_epu8(even, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    odd = _mm_max_epu8(odd, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16)));
  }
  std::uint8_t lanes[16];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), _mm_max_epu8(even, odd));
  std::uint8_t h = *std::max_element(lanes, lanes + 16);
  for (std::size_t i = whole; i < size; ++i) h = std::max(h, p[i]);
  return h;
}

// Eight colour numbers of `Depth` bits, one a byte of `x` (the first in the lowest
// byte), packed into `Depth` bytes, the first pixel in the high bits of the first byte.
// Neighbouring fields are joined in lanes twice as wide until they fill a byte (bytes
// into 16-bit lanes, those into 32-bit lanes, ...); then the bytes are gathered.
template <int Depth>
std::uint64_t PackEight(std::uint64_t x) {
  x = ((x << Depth) | (x >> 8)) & 0x00FF00FF00FF00FFull;
  if constexpr (Depth == 4) {
    x = (x | x >> 8) & 0x0000FFFF0000FFFFull;
    return (x | x >> 16) & 0xFFFFFFFFull;
  }
  x = ((x << 2 * Depth) | (x >> 16)) & 0x000000FF000000FFull;
  if constexpr (Depth == 2) return (x | x >> 24) & 0xFFFFull;
  return ((x << 4) | (x >> 32)) & 0xFFull;
}

// One row of colour numbers packed `Depth` bits each, the leftmost pixel in the high bits
// of a byte; a short last byte is padded with zero bits.
template <int Depth>
void PackRow(const std::uint8_t* from, int width, std::uint8_t* to) {
  static_assert(std::endian::native == std::endian::little, "pixels are read eight at a time");
  int x = 0;
  if constexpr (Depth == 4) {
    // Thirty-two pixels at a time: in each 16-bit lane (first | second << 8) the packed
    // byte is first << 4 | second.
    const __m128i lowByte = _mm_set1_epi16(0x00FF);
    auto pairs = [&](const std::uint8_t* at) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      return _mm_and_si128(_mm_or_si128(_mm_slli_epi16(v, 4), _mm_srli_epi16(v, 8)), lowByte);
    };
    for (; x + 32 <= width; x += 32, from += 32, to += 16)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(pairs(from), pairs(from + 16)));
  }
  for (; x + 8 <= width; x += 8, from += 8, to += Depth) {
    std::uint64_t eight;
    std::memcpy(&eight, from, 8);
    const std::uint64_t packed = PackEight<Depth>(eight);
    std::memcpy(to, &packed, Depth);
  }
  constexpr int perByte = 8 / Depth;
  for (; x < width; x += perByte, ++to) {
    unsigned byte = 0;
    const int n = std::min(perByte, width - x);
    for (int k = 0; k < n; ++k) byte = (byte << Depth) | *from++;
    *to = static_cast<std::uint8_t>(byte << (Depth * (perByte - n)));
  }
}

// The image data as deflate sees it: every row is a filter-type byte (0, none) followed by
// the row packed `depth` bits a pixel. Every byte is written, so none is cleared first.
std::unique_ptr<std::uint8_t[]> FilteredRows(const std::uint8_t* pixels, int width, int height,
                                             int depth, std::size_t stride) {
  const std::size_t size = (stride + 1) * static_cast<std::size_t>(height);
  auto rows = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  PreparePagesForWriting(rows.get(), size);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = pixels + static_cast<std::size_t>(y) * width;
    std::uint8_t* to = rows.get() + static_cast<std::size_t>(y) * (stride + 1);
    *to++ = 0;
    if (depth == 1) PackRow<1>(from, width, to);
    else if (depth == 2) PackRow<2>(from, width, to);
    else if (depth == 4) PackRow<4>(from, width, to);
    else std::memcpy(to, from, static_cast<std::size_t>(width));
  }
  return rows;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A chunk is its data length, its four-letter type, the data and the CRC of type and
// data. `fill` appends the data.
template <class Fill>
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], Fill fill) {
  const std::size_t lengthAt = out.size();
  PutBigEndian(out, 0);
  out.insert(out.end(), type, type + 4);
  fill();
  const std::size_t length = out.size() - lengthAt - 8;
  for (int k = 0; k < 4; ++k) out[lengthAt + k] = static_cast<std::uint8_t>(length >> (24 - 8 * k));
  PutBigEndian(out, Crc32(out.data() + lengthAt + 4, length + 4));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const IndexedImage& image) {
  const int width = image.width, height = image.height;
  const std::uint8_t* pixels = image.pixels;
  const int count = HighestColour(pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) + 1;
  const int depth = BitDepthFor(count);
  const std::size_t stride = (static_cast<std::size_t>(width) * depth + 7) / 8;
  const std::unique_ptr<std::uint8_t[]> rows = FilteredRows(pixels, width, height, depth, stride);
  // The row above (the filter byte included) and the one above that (fill patterns and
  // dotted lines alternate rows), runs of one byte, and the 8-pixel period of fill
  // patterns along a row, which is `depth` bytes.
  std::vector<std::size_t> distances = {stride + 1, 2 * (stride + 1), 1};
  if (depth > 1) distances.push_back(static_cast<std::size_t>(depth));
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  png.reserve(1024);
  PutChunk(png, "IHDR", [&] {
    PutBigEndian(png, static_cast<std::uint32_t>(width));
    PutBigEndian(png, static_cast<std::uint32_t>(height));
    // Bit depth, colour type 3 (palette), deflate, filtering by rows, no interlace.
    png.insert(png.end(), {static_cast<std::uint8_t>(depth), 3, 0, 0, 0});
  });
  PutChunk(png, "PLTE", [&] {
    for (int c = 0; c < count; ++c) {
      const std::uint32_t rgb = image.rgb(c);
      png.insert(png.end(), {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                             static_cast<std::uint8_t>(rgb)});
    }
  });
  PutChunk(png, "IDAT", [&] {
    AppendZlibStream(rows.get(), (stride + 1) * static_cast<std::size_t>(height), distances, png);
  });
  PutChunk(png, "IEND", [] {});
  return png;
}

std::vector<std::uint8_t> EncodePng(const Graphics& graphics) {
  return EncodePng(IndexedImage{graphics.Width(), graphics.Height(), graphics.Pixels().data(),
                                [&](int colour) { return graphics.DisplayRgb(colour); }});
}

bool WritePng(const Graphics& graphics, const std::string& path, std::string* reason) {
  std::string why = "No graphics mode";
  bool written = false;
  if (graphics.Width() > 0 && graphics.Height() > 0) {
    // The whole file is built before the old one is touched; one write puts it out.
    std::vector<std::uint8_t> png;
    try {
      png = EncodePng(graphics);
    } catch (const std::bad_alloc&) {
      why = std::strerror(ENOMEM);
    }
    written = !png.empty() && WriteWholeFile(path,
                                             [&](int fd, std::string& r) {
                                               const int error = WriteAll(fd, png.data(), png.size());
                                               if (error != 0) r = std::strerror(error);
                                               return error == 0;
                                             },
                                             why);
  }
  if (!written && reason) *reason = why;
  return written;
}

}  // namespace zolk
