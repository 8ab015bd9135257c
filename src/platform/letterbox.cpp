// Fitting the framebuffer into a window.
#include "platform/letterbox.h"

#include <algorithm>
#include <cmath>

namespace zolk {

// Every mode fills a 4:3 screen, so the picture is fbWidth wide and fbWidth * 3/4 high at
// scale 1 whatever the pixel count: 640 x 350 pixels are drawn 640 x 480, 320 x 200 are
// drawn 320 x 240. Whole multiples keep the square-pixel modes sharp.
ScreenRect FitFramebuffer(int outWidth, int outHeight, int fbWidth, int fbHeight) {
  ScreenRect r;
  if (outWidth <= 0 || outHeight <= 0 || fbWidth <= 0 || fbHeight <= 0) return r;
  const int baseW = fbWidth, baseH = fbWidth * 3 / 4;
  const int k = std::min(outWidth / baseW, outHeight / baseH);
  if (k >= 1) {
    r.w = baseW * k;
    r.h = baseH * k;
  } else {
    const double s = std::min(double(outWidth) / baseW, double(outHeight) / baseH);
    r.w = std::max(1, int(std::floor(baseW * s)));
    r.h = std::max(1, int(std::floor(baseH * s)));
  }
  r.x = (outWidth - r.w) / 2;
  r.y = (outHeight - r.h) / 2;
  return r;
}

void OutputToFramebuffer(const ScreenRect& picture, int fbWidth, int fbHeight, int outX, int outY,
                         int& fbX, int& fbY) {
  if (picture.w <= 0 || picture.h <= 0) {
    fbX = fbY = 0;
    return;
  }
  const long long dx = outX - picture.x, dy = outY - picture.y;
  // Floor division, so the pixels left of and above the picture map below 0 and clamp.
  auto floorDiv = [](long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  fbX = int(std::clamp<long long>(floorDiv(dx * fbWidth, picture.w), 0, fbWidth - 1));
  fbY = int(std::clamp<long long>(floorDiv(dy * fbHeight, picture.h), 0, fbHeight - 1));
}

// The first output pixel of the framebuffer pixel's span, moved towards its middle: it is
// always inside the span when the picture is at least as large as the framebuffer, so
// OutputToFramebuffer takes it back to the same framebuffer pixel.
void FramebufferToOutput(const ScreenRect& picture, int fbWidth, int fbHeight, int fbX, int fbY,
                         int& outX, int& outY) {
  if (fbWidth <= 0 || fbHeight <= 0) {
    outX = outY = 0;
    return;
  }
  auto along = [](long long p, long long span, long long count) {
    const long long first = (p * span + count - 1) / count;
    const long long towardsMiddle = span > count ? (span - count) / (2 * count) : 0;
    return first + towardsMiddle;
  };
  outX = picture.x + int(along(fbX, picture.w, fbWidth));
  outY = picture.y + int(along(fbY, picture.h, fbHeight));
}

}  // namespace zolk
