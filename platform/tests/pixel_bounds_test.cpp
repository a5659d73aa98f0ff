// The bounds every picture coordinate is held to before it becomes an
// integer: segments cut to a box, and values cast to device integers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/dc_clip.h"
#include "platform/num_text.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

TEST(PixelBounds, SegmentsNotFiniteAreOutsideAndFarEndsKeepTheirDirection) {
  struct Case {
    double x1, y1, x2, y2;
    bool inside;
    double cx1, cy1, cx2, cy2;  // the cut ends, when inside
  } cases[] = {
      {10, 10, 90, 90, true, 10, 10, 90, 90},
      {-50, 50, 150, 50, true, 0, 50, 100, 50},
      {kNaN, 50, 50, 50, false, 0, 0, 0, 0},
      {50, 50, 50, kNaN, false, 0, 0, 0, 0},
      {50, 50, kInf, 50, false, 0, 0, 0, 0},
      {-kInf, 50, kInf, 50, false, 0, 0, 0, 0},
      // Ends a whole double range apart: the difference alone overflows.
      {-1.7e308, 50, 1.7e308, 50, true, 0, 50, 100, 50},
      {50, -1.7e308, 50, 1.7e308, true, 50, 0, 50, 100},
      {-1e15, -1e15, 1e15, 1e15, true, 0, 0, 100, 100},
  };
  for (const Case& c : cases) {
    double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    const bool in = nv::platform::clip_segment(x1, y1, x2, y2, 0, 0, 100, 100);
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    ASSERT_EQ(in, c.inside);
    if (!in) continue;
    EXPECT_NEAR(x1, c.cx1, 1e-3);
    EXPECT_NEAR(y1, c.cy1, 1e-3);
    EXPECT_NEAR(x2, c.cx2, 1e-3);
    EXPECT_NEAR(y2, c.cy2, 1e-3);
  }
  // Far beyond what the ends' rounding can place: cut ends in the box all the same.
  double fx1 = -1e300, fy1 = -1e300, fx2 = 1e300, fy2 = 1e300;
  ASSERT_TRUE(nv::platform::clip_segment(fx1, fy1, fx2, fy2, 0, 0, 100, 100));
  for (const double v : {fx1, fy1, fx2, fy2}) EXPECT_TRUE(v >= 0 && v <= 100) << v;
  double x1 = 0, y1 = 0, x2 = 10, y2 = 10;
  EXPECT_FALSE(nv::platform::clip_segment(x1, y1, x2, y2, 0, 0, kNaN, 100)) << "a box not finite";
}

TEST(PixelBounds, AnyTwoDeviceIntegersSumAndSubtractWithin32Bits) {
  using nv::platform::to_int_clamped;
  using nv::platform::to_int_rounded;
  const int32_t hi = to_int_clamped(1e300), lo = to_int_clamped(-kInf);
  EXPECT_LE(int64_t(hi) - lo, int64_t(INT32_MAX));
  EXPECT_GE(int64_t(lo) - hi, int64_t(INT32_MIN));
  EXPECT_LE(int64_t(hi) + hi, int64_t(INT32_MAX));
  EXPECT_GE(int64_t(lo) + lo, int64_t(INT32_MIN));
  EXPECT_EQ(to_int_clamped(kNaN), 0);
  EXPECT_EQ(to_int_clamped(-7.9), -7);
  struct Case {
    double v;
    int32_t rounded;
  } cases[] = {{2.5, 3}, {-2.5, -3}, {7.49, 7}, {kNaN, 0}, {3e38, hi}, {-kInf, lo}};
  for (const Case& c : cases) EXPECT_EQ(to_int_rounded(c.v), c.rounded) << c.v;
}

}  // namespace
