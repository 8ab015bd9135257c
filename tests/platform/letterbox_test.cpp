// Fitting the framebuffer into a window: whole multiples of the 4:3 picture, centred, and
// the mapping of window pixels back to the framebuffer.
#include <gtest/gtest.h>

#include "platform/letterbox.h"

namespace zolk {
namespace {

TEST(Letterbox, FitsTheLargestWholeMultipleCentred) {
  struct Case {
    int outW, outH, fbW, fbH;
    ScreenRect expected;
  } cases[] = {
      {640, 480, 640, 480, {0, 0, 640, 480}},
      {1280, 1024, 640, 480, {0, 32, 1280, 960}},
      {1920, 1080, 640, 480, {320, 60, 1280, 960}},
      {1000, 2000, 640, 480, {180, 760, 640, 480}},
      {640, 480, 640, 350, {0, 0, 640, 480}},   // 350 rows shown 480 high: a 4:3 screen
      {1300, 1000, 320, 200, {10, 20, 1280, 960}},
      {320, 240, 640, 480, {0, 0, 320, 240}},   // smaller than the picture: fractional
  };
  for (const Case& c : cases) {
    const ScreenRect r = FitFramebuffer(c.outW, c.outH, c.fbW, c.fbH);
    SCOPED_TRACE(::testing::Message() << c.outW << "x" << c.outH << " for " << c.fbW << "x" << c.fbH);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.w, c.expected.w);
    EXPECT_EQ(r.h, c.expected.h);
  }
}

// Every framebuffer pixel's output position maps back to that pixel; the picture's
// corners map to the framebuffer's corners and the black bars clamp onto its edges.
TEST(Letterbox, MappingRoundTripsAndClamps) {
  struct Case {
    int outW, outH, fbW, fbH;
  } cases[] = {{1280, 1024, 640, 480}, {700, 500, 640, 350}, {1000, 1000, 320, 200}, {640, 480, 640, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.outW << "x" << c.outH << " for " << c.fbW << "x" << c.fbH);
    const ScreenRect r = FitFramebuffer(c.outW, c.outH, c.fbW, c.fbH);
    for (int y = 0; y < c.fbH; y += 7)
      for (int x = 0; x < c.fbW; x += 5) {
        int ox = 0, oy = 0, fx = -1, fy = -1;
        FramebufferToOutput(r, c.fbW, c.fbH, x, y, ox, oy);
        OutputToFramebuffer(r, c.fbW, c.fbH, ox, oy, fx, fy);
        ASSERT_EQ(fx, x);
        ASSERT_EQ(fy, y);
      }
    int fx = 0, fy = 0;
    OutputToFramebuffer(r, c.fbW, c.fbH, r.x, r.y, fx, fy);
    EXPECT_EQ(fx, 0);
    EXPECT_EQ(fy, 0);
    OutputToFramebuffer(r, c.fbW, c.fbH, r.x + r.w - 1, r.y + r.h - 1, fx, fy);
    EXPECT_EQ(fx, c.fbW - 1);
    EXPECT_EQ(fy, c.fbH - 1);
    OutputToFramebuffer(r, c.fbW, c.fbH, -50, c.outH + 50, fx, fy);
    EXPECT_EQ(fx, 0);
    EXPECT_EQ(fy, c.fbH - 1);
  }
}

}  // namespace
}  // namespace zolk
