#include "platform/checksums.h"

#include <algorithm>
#include <array>

#include <emmintrin.h>

namespace zolk {

namespace {

// Slice-by-8 tables: table[0] is the CRC of one byte; table[k][b] is the CRC of byte b
// followed by k zero bytes, so eight bytes are folded in with eight independent lookups
// instead of a chain of eight dependent ones.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables() {
  CrcTables t{};
  for (std::uint32_t b = 0; b < 256; ++b) {
    std::uint32_t c = b;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[0][b] = c;
  }
  for (int k = 1; k < 8; ++k)
    for (std::uint32_t b = 0; b < 256; ++b) t[k][b] = (t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xFF];
  return t;
}

constexpr CrcTables kCrc = MakeCrcTables();

constexpr std::uint32_t kAdlerBase = 65521;  // the largest prime below 2^16

std::uint32_t HorizontalSum(__m128i v) {
  v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
  v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(v));
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* p, std::size_t size, std::uint32_t crc) {
  std::uint32_t c = ~crc;
  for (; size >= 8; size -= 8, p += 8) {
    const std::uint32_t low = c ^ (std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                   std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
    c = kCrc[7][low & 0xFF] ^ kCrc[6][(low >> 8) & 0xFF] ^ kCrc[5][(low >> 16) & 0xFF] ^
        kCrc[4][low >> 24] ^ kCrc[3][p[4]] ^ kCrc[2][p[5]] ^ kCrc[1][p[6]] ^ kCrc[0][p[7]];
  }
  for (; size > 0; --size, ++p) c = kCrc[0][(c ^ *p) & 0xFF] ^ (c >> 8);
  return ~c;
}

// Adler-32 is a = 1 + sum of the bytes, b = sum of the successive a, both mod 65521. Over
// a block of n bytes starting with a0, b grows by n * a0 + sum (n - k) * byte[k], two sums
// taken sixteen bytes at a time (SSE2: byte sums by _mm_sad_epu8, the weighted sum by
// 16-bit multiply-adds). The modulo waits as long as b cannot pass 2^32: 5552 bytes from
// values below 65521, of which 5536 is the last whole number of 32-byte blocks.
std::uint32_t Adler32(const std::uint8_t* p, std::size_t size, std::uint32_t adler) {
  constexpr std::size_t block = 32, chunk = 5536;
  std::uint32_t a = adler & 0xFFFF, b = adler >> 16;
  const __m128i zero = _mm_setzero_si128();
  const __m128i weightsHigh = _mm_setr_epi16(32, 31, 30, 29, 28, 27, 26, 25);
  const __m128i weightsLow = _mm_setr_epi16(24, 23, 22, 21, 20, 19, 18, 17);
  const __m128i weightsHigh2 = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
  const __m128i weightsLow2 = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
  while (size >= block) {
    std::size_t run = std::min(size / block * block, chunk);
    size -= run;
    // Lanes of 32-bit partial sums: of the bytes, of the weighted bytes, and of the byte
    // sums before each block (what the run added to a by then; times 32 into b).
    __m128i sums = zero, weighted = zero, starts = zero;
    b += a * static_cast<std::uint32_t>(run);  // the a before the run, once a byte
    for (; run > 0; run -= block, p += block) {
      const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
      starts = _mm_add_epi32(starts, sums);
      sums = _mm_add_epi32(sums, _mm_add_epi32(_mm_sad_epu8(first, zero), _mm_sad_epu8(second, zero)));
      weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(first, zero), weightsHigh));
      weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(first, zero), weightsLow));
      weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(second, zero), weightsHigh2));
      weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(second, zero), weightsLow2));
    }
    b += static_cast<std::uint32_t>(HorizontalSum(starts)) * block + HorizontalSum(weighted);
    a += HorizontalSum(sums);
    a %= kAdlerBase;
    b %= kAdlerBase;
  }
  for (; size > 0; --size, ++p) {
    a += *p;
    b += a;
  }
  return (b % kAdlerBase) << 16 | (a % kAdlerBase);
}

}  // namespace zolk
