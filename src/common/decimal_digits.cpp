#include "common/decimal_digits.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace zolk {

namespace {

// 5^55 < 2^128 <= 5^56: the largest power of five a 128-bit integer holds.
constexpr int kLargestScale = 55;
// Digits asked for stay below 10^38 < 2^128 even with the one spare digit of a low estimate.
constexpr int kMostDigits = 37;

template <std::size_t N>
constexpr std::array<UInt128, N> Powers(unsigned base) {
  std::array<UInt128, N> p{};
  p[0] = 1;
  for (std::size_t k = 1; k < N; ++k) p[k] = p[k - 1] * base;
  return p;
}

constexpr auto kPowersOfFive = Powers<kLargestScale + 1>(5);
constexpr auto kPowersOfTen = Powers<kMostDigits + 2>(10);

// a / b, in 64-bit arithmetic when both fit it (a 128-bit division is a library call).
UInt128 Quotient(UInt128 a, UInt128 b) {
  if ((a >> 64) == 0 && (b >> 64) == 0)
    return static_cast<std::uint64_t>(a) / static_cast<std::uint64_t>(b);
  return a / b;
}

// |v| = m · 2^e exactly. The x87 format keeps the 64-bit mantissa with its integer bit in
// the low 8 bytes and the sign with a 15-bit biased exponent in the next two; subnormals
// (biased exponent 0) have the scale of biased exponent 1.
void Decompose(Extended v, std::uint64_t& m, int& e) {
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &v, sizeof v);
  std::uint16_t signAndExponent = 0;
  std::memcpy(&m, bytes, sizeof m);
  std::memcpy(&signAndExponent, bytes + sizeof m, sizeof signAndExponent);
  const int biased = signAndExponent & 0x7FFF;
  e = (biased == 0 ? 1 : biased) - 16383 - 63;
}

// floor(m · f · 2^shift) for f < 2^128, when the result is below 2^128. The product m · f
// has up to 192 bits: high · 2^64 + low, with high < 2^128.
bool ShiftedProduct(std::uint64_t m, UInt128 f, int shift, UInt128& q) {
  const UInt128 lowProduct = static_cast<UInt128>(m) * static_cast<std::uint64_t>(f);
  const UInt128 high =
      static_cast<UInt128>(m) * static_cast<std::uint64_t>(f >> 64) + (lowProduct >> 64);
  const std::uint64_t low = static_cast<std::uint64_t>(lowProduct);
  if (shift >= 0) {
    // Fits when m · f < 2^(128 - shift), that is high < 2^(64 - shift).
    if (shift > 64 || (high >> (64 - shift)) != 0) return false;
    q = ((high << 64) | low) << shift;
    return true;
  }
  const int r = -shift;
  if (r >= 192) {
    q = 0;
  } else if (r >= 64) {
    q = high >> (r - 64);
  } else {
    // high · 2^(64 - r) + floor(low / 2^r): fits when high < 2^(64 + r).
    if ((high >> (64 + r)) != 0) return false;
    q = (high << (64 - r)) | (low >> r);
  }
  return true;
}

// The digit pairs 00, 01, ..., 99: two digits per division.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the digits of n backwards before `end`, zero-padded to `count` of them: eight
// digits at a time in 32-bit arithmetic, so that the blocks overlap in the processor.
void WriteBackwards(std::uint64_t n, char* end, int count) {
  char* p = end;
  auto pair = [&p](std::uint32_t twoDigits) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * twoDigits], 2);
  };
  for (; n >= 100000000; n /= 100000000) {
    std::uint32_t block = static_cast<std::uint32_t>(n % 100000000);
    for (int i = 0; i < 4; ++i, block /= 100) pair(block % 100);
  }
  std::uint32_t rest = static_cast<std::uint32_t>(n);
  for (; rest >= 10; rest /= 100) pair(rest % 100);
  if (rest != 0 || p == end) *--p = static_cast<char>('0' + rest);
  while (end - p < count) *--p = '0';
}

// With 2^(w-1) <= q < 2^w, t = floor(w · log10 2) (1233 / 2^12 is close enough for w up
// to 128) and q has t or t + 1 digits.
int DigitCount(UInt128 q) {
  const auto high = static_cast<std::uint64_t>(q >> 64);
  const int w = high != 0 ? 128 - std::countl_zero(high)
                          : 64 - std::countl_zero(static_cast<std::uint64_t>(q));
  const int t = (w * 1233) >> 12;
  return q >= kPowersOfTen[static_cast<std::size_t>(t)] ? t + 1 : t;
}

// |v| · 10^s = m · 2^e · 2^s · 5^s: for s >= 0 the product m · 5^s shifted by e + s; for
// s < 0 the quotient of m · 2^(e+s) by 5^-s, where a negative e + s first drops bits of m,
// since floor(floor(m / 2^k) / 5^t) = floor(m / (2^k · 5^t)).
bool ScaledFloor(std::uint64_t m, int e, int scale, UInt128& q) {
  if (scale < -kLargestScale || scale > kLargestScale) return false;
  const int shift = e + scale;
  if (scale >= 0) return ShiftedProduct(m, kPowersOfFive[static_cast<std::size_t>(scale)], shift, q);
  UInt128 n = 0;
  if (shift >= 0) {
    if (shift > 64) return false;  // m · 2^shift would pass 128 bits
    n = static_cast<UInt128>(m) << shift;
  } else if (shift > -64) {
    n = m >> -shift;
  }
  q = Quotient(n, kPowersOfFive[static_cast<std::size_t>(-scale)]);
  return true;
}

}  // namespace

bool ScaledDecimalFloor(Extended v, int scale, UInt128& q) {
  std::uint64_t m = 0;
  int e = 0;
  Decompose(v, m, e);
  return ScaledFloor(m, e, scale, q);
}

// With 2^b <= |v| < 2^(b+1), floor(b · log10 2) is the power of the first digit or one
// below it. The first `count` digits are floor(|v| · 10^(count - 1 - exponent)); a low
// estimate gives one digit more, and dropping it is the truncation at `count` digits.
bool LeadingDecimalDigits(Extended v, int count, UInt128& q, int& exponent) {
  if (count < 1 || count > kMostDigits) return false;
  std::uint64_t m = 0;
  int e = 0;
  Decompose(v, m, e);
  if (m == 0) return false;
  const int b = e + 63 - std::countl_zero(m);
  // No scale fits 128 bits beyond |b| = 1000. Within it b · 1292913986 / 2^32 is exactly
  // floor(b · log10 2): the constant is off by 1.2e-10, and b · log10 2 stays at least
  // 4.5e-4 away from every integer but 0 there.
  if (b < -1000 || b > 1000) return false;
  exponent = static_cast<int>((static_cast<std::int64_t>(b) * 1292913986) >> 32);
  if (!ScaledFloor(m, e, count - 1 - exponent, q)) return false;
  if (q >= kPowersOfTen[static_cast<std::size_t>(count)]) {
    q = Quotient(q, 10);
    ++exponent;
  }
  return q >= kPowersOfTen[static_cast<std::size_t>(count - 1)];
}

int WriteDecimalDigits(UInt128 q, char* out) {
  const int count = q == 0 ? 1 : DigitCount(q);
  // Nineteen digits at a time in 64-bit arithmetic, one 128-bit division per block.
  constexpr std::uint64_t kBlock = 10000000000000000000ULL;
  char* end = out + count;
  for (; q >= kBlock; q /= kBlock, end -= 19)
    WriteBackwards(static_cast<std::uint64_t>(q % kBlock), end, 19);
  WriteBackwards(static_cast<std::uint64_t>(q), end, static_cast<int>(end - out));
  return count;
}

}  // namespace zolk
