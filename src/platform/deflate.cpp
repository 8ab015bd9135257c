#include "platform/deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include <emmintrin.h>

#include "platform/checksums.h"

namespace zolk {

namespace {

static_assert(std::endian::native == std::endian::little, "the bit writer stores words as they lie");

constexpr std::size_t kMinMatch = 3, kMaxMatch = 258, kWindow = 32768;

// A run of bits in the order deflate sends them: first bit in the lowest place.
struct Bits {
  std::uint32_t value = 0;
  int count = 0;
};

// Huffman codes are sent from their highest bit down, so they are stored reversed.
constexpr std::uint32_t Reversed(std::uint32_t code, int length) {
  std::uint32_t r = 0;
  for (int k = 0; k < length; ++k) r |= ((code >> k) & 1u) << (length - 1 - k);
  return r;
}

// The fixed literal/length code: 0-143 in 8 bits from 0x30, 144-255 in 9 bits from
// 0x190, 256-279 in 7 bits from 0, 280-287 in 8 bits from 0xC0.
constexpr Bits FixedLiteral(int symbol) {
  if (symbol < 144) return {Reversed(0x30 + symbol, 8), 8};
  if (symbol < 256) return {Reversed(0x190 + symbol - 144, 9), 9};
  if (symbol < 280) return {Reversed(symbol - 256, 7), 7};
  return {Reversed(0xC0 + symbol - 280, 8), 8};
}

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,
                                             15, 17, 19, 23, 27, 31, 35, 43, 51,  59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Symbol and extra bits of every match length, as one run of bits.
constexpr std::array<Bits, kMaxMatch + 1> MakeLengthCodes() {
  std::array<Bits, kMaxMatch + 1> codes{};
  for (int length = static_cast<int>(kMinMatch); length <= static_cast<int>(kMaxMatch); ++length) {
    int s = 28;
    while (kLengthBase[s] > length) --s;
    const Bits symbol = FixedLiteral(257 + s);
    codes[length] = {symbol.value | static_cast<std::uint32_t>(length - kLengthBase[s]) << symbol.count,
                     symbol.count + kLengthExtra[s]};
  }
  return codes;
}

constexpr std::array<Bits, kMaxMatch + 1> kLengthCodes = MakeLengthCodes();

// The fixed distance code is the five-bit symbol itself, then its extra bits.
Bits DistanceCode(std::size_t distance) {
  int s = 29;
  while (static_cast<std::size_t>(kDistanceBase[s]) > distance) --s;
  return {Reversed(static_cast<std::uint32_t>(s), 5) |
              static_cast<std::uint32_t>(distance - kDistanceBase[s]) << 5,
          5 + kDistanceExtra[s]};
}

// Bits gathered in a word and stored four bytes at a time. A put adds at most 31 bits.
class BitWriter {
public:
  explicit BitWriter(std::uint8_t* to) : at_(to) {}
  void Put(Bits b) {
    pending_ |= static_cast<std::uint64_t>(b.value) << count_;
    count_ += b.count;
    if (count_ >= 32) {
      const auto word = static_cast<std::uint32_t>(pending_);
      std::memcpy(at_, &word, 4);
      at_ += 4;
      pending_ >>= 32;
      count_ -= 32;
    }
  }
  // Pads the last byte with zero bits; returns the end of what was written.
  std::uint8_t* Finish() {
    for (; count_ > 0; count_ -= 8, pending_ >>= 8) *at_++ = static_cast<std::uint8_t>(pending_);
    return at_;
  }

private:
  std::uint8_t* at_;
  std::uint64_t pending_ = 0;
  int count_ = 0;
};

// How many bytes from `a` equal those from `b`, up to `most`; sixteen compared at a time.
std::size_t MatchLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t most) {
  std::size_t n = 0;
  for (; n + 16 <= most; n += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + n));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + n));
    const unsigned differ = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y))) & 0xFFFFu;
    if (differ != 0) return n + static_cast<std::size_t>(std::countr_zero(differ));
  }
  while (n < most && a[n] == b[n]) ++n;
  return n;
}

struct Candidate {
  std::size_t distance;
  Bits code;
};

// One final block with the fixed codes; returns the end of what was written. At most 9
// bits a byte: a literal takes 8 or 9, a match of n bytes fewer than 8n (25 for 3).
std::uint8_t* FixedBlock(const std::uint8_t* data, std::size_t size,
                         const std::vector<Candidate>& candidates, std::uint8_t* to) {
  static constexpr std::array<Bits, 257> literals = [] {
    std::array<Bits, 257> codes{};
    for (int s = 0; s <= 256; ++s) codes[s] = FixedLiteral(s);
    return codes;
  }();
  BitWriter bits(to);
  bits.Put({0b011, 3});  // final block, fixed codes
  for (std::size_t i = 0; i < size;) {
    const std::size_t most = std::min(kMaxMatch, size - i);
    std::size_t best = 0;
    const Candidate* chosen = nullptr;
    for (const Candidate& c : candidates) {
      // A copy that differs where the best so far ends cannot be longer.
      if (c.distance > i || (best > 0 && (best == most || data[i + best] != data[i + best - c.distance])))
        continue;
      const std::size_t n = MatchLength(data + i, data + i - c.distance, most);
      if (n > best) {
        best = n;
        chosen = &c;
      }
    }
    if (best >= kMinMatch) {
      bits.Put(kLengthCodes[best]);
      bits.Put(chosen->code);
      i += best;
    } else {
      bits.Put(literals[data[i++]]);
    }
  }
  bits.Put(literals[256]);  // end of block
  return bits.Finish();
}

// The bytes as they are, in stored blocks of at most 65535.
std::uint8_t* StoredBlocks(const std::uint8_t* data, std::size_t size, std::uint8_t* to) {
  do {
    const std::size_t n = std::min<std::size_t>(size, 65535);
    size -= n;
    *to++ = size == 0 ? 1 : 0;  // final block?, stored; the header is padded to the byte
    const auto length = static_cast<std::uint16_t>(n), complement = static_cast<std::uint16_t>(~n);
    *to++ = static_cast<std::uint8_t>(length);
    *to++ = static_cast<std::uint8_t>(length >> 8);
    *to++ = static_cast<std::uint8_t>(complement);
    *to++ = static_cast<std::uint8_t>(complement >> 8);
    std::memcpy(to, data, n);
    to += n;
    data += n;
  } while (size > 0);
  return to;
}

}  // namespace

void AppendZlibStream(const std::uint8_t* data, std::size_t size,
                      std::span<const std::size_t> distances, std::vector<std::uint8_t>& out) {
  std::vector<Candidate> candidates;
  for (std::size_t d : distances)
    if (d >= 1 && d <= kWindow) candidates.push_back({d, DistanceCode(d)});
  const std::size_t storedSize = size + 5 * (size / 65535 + 1);
  // Not zeroed: only the bytes written are touched.
  const std::size_t room = std::max(size / 8 * 9 + 16, storedSize);
  const std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[room]);
  std::size_t length = static_cast<std::size_t>(FixedBlock(data, size, candidates, block.get()) - block.get());
  if (length > storedSize) length = static_cast<std::size_t>(StoredBlocks(data, size, block.get()) - block.get());
  const std::uint32_t adler = Adler32(data, size);
  // Deflate with a 32 KiB window; the check bits make the header a multiple of 31.
  out.insert(out.end(), {0x78, 0x01});
  out.insert(out.end(), block.get(), block.get() + length);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(adler >> shift));
}

}  // namespace zolk
