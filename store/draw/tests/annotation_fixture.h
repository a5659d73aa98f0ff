// User texts and graphics on top of the passes' network: records made
// through the store's exports, their fields then set in place.
#pragma once

// Before any Qt header: the store's record arrays have a member Qt's
// keywords would take.
#include "store/model/annotation.h"
#include "store/model/exports_annotation.h"
// clang-format off
#include "pass_fixture.h"
// clang-format on

namespace draw_test {

class AnnotationFixture : public PassFixture {
 protected:
  void SetUp() override {
    PassFixture::SetUp();
    ASSERT_EQ(ReadUserText(1, 0, model_.c_str(), 0), 0);
    ASSERT_EQ(ReadUGData(1, 0, model_.c_str(), 0), 0);
    s_.view[28] = s_.view[33] = 1;
  }

  // Records by index (a new record may move the arrays).
  static ::Gtx& gtx(int32_t i) { return *nv::store::annotation().gtx.at(i); }
  static ::Ugd& ugd(int32_t i) { return *nv::store::annotation().ugd.at(i); }

  // A shown text at (x, y), `height` world units high.
  int32_t text(const char* value, double x, double y, float height = 10) {
    const int32_t n = static_cast<int32_t>(GetGtxVal(0, nullptr, 615)) + 1;
    EXPECT_EQ(ReallocTXY(n), 1);
    EXPECT_EQ(GetNextGtxCnt(), n);
    SetGtxVal(n, 601, value, 0);
    ::Gtx& t = *nv::store::annotation().gtx.at(n);
    t.X = x;
    t.Y = y;
    t.TextHeight = height;
    t.TextColor = 0x102030;
    t.Display = 1;
    return n;
  }
  int32_t texts() const { return nv::store::annotation().gtx.count; }

  // A shown graphic of the given type.
  int32_t graphic(int32_t id, int16_t type, double x1, double y1, double x2 = 0, double y2 = 0) {
    const int32_t n = static_cast<int32_t>(GetUgdVal(0, 726)) + 1;
    EXPECT_EQ(ReallocUgd(n), 1);
    EXPECT_EQ(GetNextUgdCnt(), n);
    ::Ugd& g = *nv::store::annotation().ugd.at(n);
    g.GraphicID = id;
    g.GraphicType = type;
    g.X1 = x1, g.Y1 = y1, g.X2 = x2, g.Y2 = y2;
    g.LineColor = 0x0000C0;
    g.Display = 1;
    return n;
  }
  int32_t graphics() const { return nv::store::annotation().ugd.count; }
};

}  // namespace draw_test
