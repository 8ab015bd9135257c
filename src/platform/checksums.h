// The two checksums a PNG file carries: CRC-32 (ISO 3309, the polynomial 0xEDB88320 in
// reflected form) over every chunk, and Adler-32 over the uncompressed bytes of the
// zlib stream. Both may be continued: pass the value of the bytes before.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zolk {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler = 1);

}  // namespace zolk
