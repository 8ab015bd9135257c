// The framebuffer as the bytes of an indexed PNG file, in the colours the current mode
// shows (WritePng in graphics.h writes them to a file).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/graphics.h"

namespace zolk {

// Colour numbers row by row, and the colour each number is shown in.
struct IndexedImage {
  int width = 0, height = 0;           // both at least 1
  const std::uint8_t* pixels = nullptr;  // width * height colour numbers
  std::function<std::uint32_t(int colour)> rgb;  // 0xRRGGBB
};

// Signature, IHDR, PLTE (the colour of every number up to the highest in the image), one
// IDAT of unfiltered rows packed to the fewest bits that hold those numbers, IEND.
std::vector<std::uint8_t> EncodePng(const IndexedImage& image);
// The screen in the colours the current mode shows; the graphics must be started.
std::vector<std::uint8_t> EncodePng(const Graphics& graphics);

}  // namespace zolk
