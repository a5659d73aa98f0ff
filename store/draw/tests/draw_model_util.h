// A drawing test over a small model made through the store's exports.
#pragma once

#include "draw_test_util.h"
#include "store/tests/records_test_util.h"

namespace draw_test {

class DrawModelTest : public records_test::RecordsTest {
 protected:
  void SetUp() override {
    ensure_app();
    nv::store::reset_draw_state();
    records_test::RecordsTest::SetUp();
  }
  void TearDown() override {
    records_test::RecordsTest::TearDown();
    // Resets the state again, so that none built on this test's s_ carries over.
    nv::store::reset_draw_state();
  }
  // SetDrawVars runs first, then the scale that turns world units into pixels; ViewHeight is set
  // by hand afterwards. The argument after iso is the target here, whereas DrawTest's hand_over
  // takes coord_mode in that place.
  void hand_over(nv::platform::DrawDC* dc, double left, double top, double right, double bottom, int w, int h,
                 int16_t iso = 0, int16_t target = 0) {
    SetDrawVars(target, dc, nullptr, 1.0f, s_.options, s_.view, s_.decimals, nullptr, 0, 0, iso, 0, 0, 0);
    SetNVGDIScale(left, top, right, bottom, w, h, 1.0f, static_cast<float>(top - bottom));
    nv::store::draw_state().ViewHeight = static_cast<float>(top - bottom);
  }
  Settings s_;
};

}  // namespace draw_test
