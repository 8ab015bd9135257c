#include "platform/deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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

// Bits gathered in a word and stored four bytes at a time into a small buffer, which is
// appended to the output when full. A put adds at most 31 bits.
class BitWriter {
public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void Put(Bits b) {
    pending_ |= static_cast<std::uint64_t>(b.value) << count_;
    count_ += b.count;
    if (count_ >= 32) {
      const auto word = static_cast<std::uint32_t>(pending_);
      std::memcpy(buffer_.data() + used_, &word, 4);
      used_ += 4;
      pending_ >>= 32;
      count_ -= 32;
      if (used_ == buffer_.size()) Flush();
    }
  }
  // Pads the last byte with zero bits.
  void Finish() {
    for (; count_ > 0; count_ -= 8, pending_ >>= 8) buffer_[used_++] = static_cast<std::uint8_t>(pending_);
    Flush();
  }

private:
  void Flush() {
    out_.insert(out_.end(), buffer_.data(), buffer_.data() + used_);
    used_ = 0;
  }
  std::vector<std::uint8_t>& out_;
  std::array<std::uint8_t, 4096> buffer_;  // a multiple of 4, with room for Finish's bytes
  std::size_t used_ = 0;
  std::uint64_t pending_ = 0;
  int count_ = 0;
};

// One bit a byte, bit i in bit i % 64 of word i / 64, with zero bits beyond the end.
using Bitmap = std::vector<std::uint64_t>;

// Bit i is set where data[i] equals data[i - distance]: a copy from that distance runs
// as long as the bits are set. A word of bits from 64 bytes compared 16 at a time.
Bitmap EqualBytes(const std::uint8_t* data, std::size_t size, std::size_t distance) {
  Bitmap bits(size / 64 + 2, 0);
  auto bitAt = [&](std::size_t i) {
    if (data[i] == data[i - distance]) bits[i / 64] |= std::uint64_t{1} << (i % 64);
  };
  const std::size_t start = std::min((distance + 63) / 64 * 64, size);
  for (std::size_t i = distance; i < start; ++i) bitAt(i);
  std::size_t i = start;
  auto same16 = [&](std::size_t at) -> std::uint64_t {
    const __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    const __m128i then = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at - distance));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(now, then)));
  };
  for (; i + 64 <= size; i += 64)
    bits[i / 64] = same16(i) | same16(i + 16) << 16 | same16(i + 32) << 32 | same16(i + 48) << 48;
  for (; i < size; ++i) bitAt(i);
  return bits;
}

// The set bits from `at` on, at most `most` of them.
std::size_t RunOfOnes(const Bitmap& bits, std::size_t at, std::size_t most) {
  std::size_t n = 0;
  while (n < most) {
    const std::size_t p = at + n, left = 64 - p % 64;
    const auto run = static_cast<std::size_t>(std::countr_one(bits[p / 64] >> (p % 64)));
    n += std::min(run, left);
    if (run < left) break;
  }
  return std::min(n, most);
}

// The 64 bits from `at` on (the bitmap has a word beyond the last bit).
std::uint64_t BitsFrom(const Bitmap& bits, std::size_t at) {
  const std::size_t w = at / 64;
  const unsigned shift = at % 64;
  return bits[w] >> shift | (bits[w + 1] << 1) << (63 - shift);
}

// The first set bit from `at` on, or `size` when there is none before it.
std::size_t NextSetBit(const Bitmap& bits, std::size_t at, std::size_t size) {
  if (at >= size) return size;
  std::size_t w = at / 64;
  std::uint64_t word = bits[w] & (~std::uint64_t{0} << (at % 64));
  while (word == 0) {
    if (++w * 64 >= size) return size;
    word = bits[w];
  }
  return std::min(w * 64 + static_cast<std::size_t>(std::countr_zero(word)), size);
}

struct Candidate {
  Bits code;     // of the distance
  Bitmap equal;  // EqualBytes at the distance
};

// Where a copy of kMinMatch bytes or more starts at one of the candidates' distances:
// three set bits in a row.
Bitmap CopyStarts(const std::vector<Candidate>& candidates, std::size_t words) {
  Bitmap starts(words, 0);
  for (std::size_t w = 0; w + 1 < words; ++w) {
    std::uint64_t any = 0;
    for (const Candidate& c : candidates) {
      const std::uint64_t b = c.equal[w], next = c.equal[w + 1];
      any |= b & (b >> 1 | next << 63) & (b >> 2 | next << 62);
    }
    starts[w] = any;
  }
  return starts;
}

// One final block with the fixed codes, copies taken greedily: the longest at the
// candidates' distances (the first of equal ones), appended to `out`.
void FixedBlock(const std::uint8_t* data, std::size_t size, const std::vector<Candidate>& candidates,
                std::vector<std::uint8_t>& out) {
  static constexpr std::array<Bits, 257> literals = [] {
    std::array<Bits, 257> codes{};
    for (int s = 0; s <= 256; ++s) codes[s] = FixedLiteral(s);
    return codes;
  }();
  const Bitmap starts = CopyStarts(candidates, size / 64 + 2);
  BitWriter bits(out);
  bits.Put({0b011, 3});  // final block, fixed codes
  for (std::size_t i = 0; i < size;) {
    for (const std::size_t copy = NextSetBit(starts, i, size); i < copy; ++i) bits.Put(literals[data[i]]);
    if (i == size) break;
    // The copies' first 64 bytes without a branch to mispredict; only a copy that runs
    // the whole 64 is followed further.
    std::size_t best = 0;
    const Candidate* chosen = nullptr;
    for (const Candidate& c : candidates) {
      const auto n = static_cast<std::size_t>(std::countr_one(BitsFrom(c.equal, i)));
      chosen = n > best ? &c : chosen;
      best = n > best ? n : best;
    }
    const std::size_t most = std::min(kMaxMatch, size - i);
    if (best == 64 && most > 64) {
      for (const Candidate& c : candidates)
        if (BitsFrom(c.equal, i) == ~std::uint64_t{0})
          if (const std::size_t n = 64 + RunOfOnes(c.equal, i + 64, most - 64); n > best) {
            best = n;
            chosen = &c;
          }
    }
    best = std::min(best, most);
    bits.Put(kLengthCodes[best]);
    bits.Put(chosen->code);
    i += best;
  }
  bits.Put(literals[256]);  // end of block
  bits.Finish();
}

// The bytes as they are, in stored blocks of at most 65535, appended to `out`.
void StoredBlocks(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
  do {
    const std::size_t n = std::min<std::size_t>(size, 65535);
    size -= n;
    const auto length = static_cast<std::uint16_t>(n), complement = static_cast<std::uint16_t>(~n);
    // Final block or not, stored (the header is padded to the byte); the length and its
    // complement, low byte first.
    out.insert(out.end(), {static_cast<std::uint8_t>(size == 0 ? 1 : 0), static_cast<std::uint8_t>(length),
                           static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(complement),
                           static_cast<std::uint8_t>(complement >> 8)});
    out.insert(out.end(), data, data + n);
    data += n;
  } while (size > 0);
}

}  // namespace

void AppendZlibStream(const std::uint8_t* data, std::size_t size,
                      std::span<const std::size_t> distances, std::vector<std::uint8_t>& out) {
  // Nearer distances first: their codes are no longer, so they win a tie.
  std::vector<std::size_t> nearest(distances.begin(), distances.end());
  std::sort(nearest.begin(), nearest.end());
  nearest.erase(std::unique(nearest.begin(), nearest.end()), nearest.end());
  std::vector<Candidate> candidates;
  for (std::size_t d : nearest)
    if (d >= 1 && d <= kWindow && d < size) candidates.push_back({DistanceCode(d), EqualBytes(data, size, d)});
  // Deflate with a 32 KiB window; the check bits make the header a multiple of 31.
  out.insert(out.end(), {0x78, 0x01});
  const std::size_t start = out.size();
  FixedBlock(data, size, candidates, out);
  if (out.size() - start > size + 5 * (size / 65535 + 1)) {
    out.resize(start);
    StoredBlocks(data, size, out);
  }
  const std::uint32_t adler = Adler32(data, size);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(adler >> shift));
}

}  // namespace zolk
