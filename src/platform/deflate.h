// A zlib stream (a deflate stream with its two-byte header and Adler-32) made quickly for
// screens: large runs of few colours and rows much like the row above. Copies are looked
// for only at a few given distances, taken greedily, and coded with the fixed Huffman
// codes; when that would be longer than the bytes themselves, they are stored.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zolk {

// Appends the zlib stream of data[0..size) to `out`. `distances` are where earlier
// copies of a byte are looked for (1 finds runs; the length of a row finds the row
// above); those beyond the 32768 bytes deflate can reach back are not used.
void AppendZlibStream(const std::uint8_t* data, std::size_t size,
                      std::span<const std::size_t> distances, std::vector<std::uint8_t>& out);

}  // namespace zolk
