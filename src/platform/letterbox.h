// Where the framebuffer goes in a window: the largest whole multiple of its 4:3 picture
// that fits, centred (a smaller window gets a fractional fit), and the way back from a
// window pixel to the framebuffer pixel under it.
#pragma once

namespace zolk {

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The picture of a framebuffer of fbWidth x fbHeight pixels on a 4:3 screen, in an output
// area of outWidth x outHeight pixels.
ScreenRect FitFramebuffer(int outWidth, int outHeight, int fbWidth, int fbHeight);

// The framebuffer pixel under an output pixel, clamped onto the framebuffer.
void OutputToFramebuffer(const ScreenRect& picture, int fbWidth, int fbHeight, int outX, int outY,
                         int& fbX, int& fbY);

// The output pixel at the middle of a framebuffer pixel's picture.
void FramebufferToOutput(const ScreenRect& picture, int fbWidth, int fbHeight, int fbX, int fbY,
                         int& outX, int& outY);

}  // namespace zolk
