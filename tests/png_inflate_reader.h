// Indexed PNG files read back by a route that shares nothing with the program's writer:
// zlib's inflate and crc32/adler32, and the chunk layout and bit packing of the PNG format
// spelled out here. Every structural fault is reported as a text naming what is wrong.
#pragma once
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace zolk::test {

struct InflatedPng {
  std::vector<std::string> chunks;  // the chunk types in file order
  std::uint32_t width = 0, height = 0;
  int bitDepth = 0, colourType = 0, compression = 0, filter = 0, interlace = 0;
  std::vector<std::uint32_t> palette;  // 0xRRGGBB
  std::vector<std::uint8_t> pixels;    // colour numbers, row by row
};

inline std::uint32_t BigEndian32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Inflates `stream` (a zlib stream) into exactly `expected` bytes; the empty text when
// that worked, the stream ended there, and its Adler-32 is the one zlib computes.
inline std::string InflateExactly(const std::vector<std::uint8_t>& stream, std::size_t expected,
                                  std::vector<std::uint8_t>& raw) {
  raw.assign(expected + 1, 0);  // one byte more: a longer stream shows
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return "inflateInit failed";
  z.next_in = const_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = raw.data();
  z.avail_out = static_cast<uInt>(raw.size());
  const int status = inflate(&z, Z_FINISH);
  const std::size_t produced = raw.size() - z.avail_out;
  const std::size_t unread = z.avail_in;
  inflateEnd(&z);
  if (status != Z_STREAM_END) return "inflate: " + std::to_string(status) + (z.msg ? std::string(" ") + z.msg : "");
  if (produced != expected) return "inflated " + std::to_string(produced) + " bytes, not " + std::to_string(expected);
  if (unread != 0) return std::to_string(unread) + " bytes after the zlib stream";
  raw.resize(expected);
  if (stream.size() < 6 || BigEndian32(stream.data() + stream.size() - 4) !=
                               adler32(adler32(0, nullptr, 0), raw.data(), static_cast<uInt>(raw.size())))
    return "Adler-32 differs";
  return "";
}

// Reads an indexed PNG (colour type 3, no interlace); the empty text on success.
inline std::string ReadIndexedPng(const std::vector<std::uint8_t>& file, InflatedPng& png) {
  static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin())) return "no PNG signature";
  std::vector<std::uint8_t> stream;
  std::size_t at = 8;
  while (at < file.size()) {
    if (file.size() - at < 12) return "a chunk cut short at " + std::to_string(at);
    const std::uint32_t length = BigEndian32(&file[at]);
    if (file.size() - at - 12 < length) return "a chunk longer than the file at " + std::to_string(at);
    const std::uint8_t* type = &file[at + 4];
    const std::uint8_t* data = type + 4;
    const std::string name(type, type + 4);
    png.chunks.push_back(name);
    if (BigEndian32(data + length) != crc32(crc32(0, nullptr, 0), type, length + 4)) return name + " CRC differs";
    if (name == "IHDR") {
      if (length != 13) return "IHDR of " + std::to_string(length) + " bytes";
      png.width = BigEndian32(data);
      png.height = BigEndian32(data + 4);
      png.bitDepth = data[8];
      png.colourType = data[9];
      png.compression = data[10];
      png.filter = data[11];
      png.interlace = data[12];
    } else if (name == "PLTE") {
      if (length % 3 != 0) return "PLTE of " + std::to_string(length) + " bytes";
      for (std::uint32_t k = 0; k < length; k += 3)
        png.palette.push_back(std::uint32_t(data[k]) << 16 | std::uint32_t(data[k + 1]) << 8 | data[k + 2]);
    } else if (name == "IDAT") {
      stream.insert(stream.end(), data, data + length);
    }
    at += 12 + length;
  }
  if (png.colourType != 3 || png.interlace != 0) return "not an indexed image without interlace";
  const int depth = png.bitDepth;
  if (depth != 1 && depth != 2 && depth != 4 && depth != 8) return "bit depth " + std::to_string(depth);
  const std::size_t stride = (std::size_t(png.width) * depth + 7) / 8;
  std::vector<std::uint8_t> raw;
  if (std::string e = InflateExactly(stream, (stride + 1) * png.height, raw); !e.empty()) return e;
  for (std::uint32_t y = 0; y < png.height; ++y) {
    const std::uint8_t* row = &raw[y * (stride + 1)];
    if (row[0] != 0) return "row " + std::to_string(y) + " has filter type " + std::to_string(row[0]);
    for (std::uint32_t x = 0; x < png.width; ++x) {
      const std::size_t bit = std::size_t(x) * depth;  // from the high bit of the row's first byte
      const int value = (row[1 + bit / 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1);
      png.pixels.push_back(static_cast<std::uint8_t>(value));
    }
    if (const std::size_t used = std::size_t(png.width) * depth; used % 8 != 0 &&
        (row[stride] & ((1u << (8 - used % 8)) - 1)) != 0)
      return "row " + std::to_string(y) + " has padding bits set";
  }
  return "";
}

}  // namespace zolk::test
