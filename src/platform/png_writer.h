// The framebuffer as the bytes of an indexed PNG file, in the colours the current mode
// shows (WritePng in graphics.h writes them to a file).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/graphics.h"

namespace zolk {

// Signature, IHDR, PLTE (the displayed colour of every colour number up to the highest on
// the screen), one IDAT of unfiltered rows packed to the fewest bits that hold those
// numbers, IEND. The graphics must be started.
std::vector<std::uint8_t> EncodePng(const Graphics& graphics);

}  // namespace zolk
