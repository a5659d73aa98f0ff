/*
 * Checks where label text is anchored for nodes, customers and pipes, and which way it runs. Each
 * test builds a tiny model, stores label settings by field number, calls one CalcText function and
 * compares the values it hands back through pointers. The fixture first puts fixed label heights,
 * gap and step into the shared draw state, so expected positions can be worked out by hand.
 */
#include "draw_model_util.h"
#include "store/model/exports_records.h"

using namespace nv::store;
using nv::platform::RecordingDc;

namespace {

class LabelPlaceTest : public draw_test::DrawModelTest {
 protected:
  void SetUp() override {
    DrawModelTest::SetUp();
    hand_over(&dc_, -200, 200, 200, -200, 400, 400);  // one pixel a unit, PixPerUnitY -1
    auto& s = draw_state();
    s.NodeLabelHeight = s.CustLabelHeight = s.PipeLabelHeight = 10;
    s.PipeLabelGap = 1;
    s.PipeLabelStep = 11;
  }
  RecordingDc dc_{400, 400};
};

TEST_F(LabelPlaceTest, NodeAnchors) {
  const int32_t n = add_node("N", 100, 100);
  draw_state().LabelNorthAngle = 0;  // view setting 120 = 900: horizontal text
  struct Case {
    float rotation;
    double offx, offy;
    float F;
    double dx, dy, x, y;
  } cases[] = {
      // 0.6 × 20 to the right, one line up.
      {-1, 0, 0, 0.0f, 0, 10, 112, 110},
      // North: the lines stack towards +X.
      {0, 0, 0, 1.5707963705062866f, 10, -4.37e-7, 100 - 10, 100 + 12},
      // A stored place stands as stored.
      {-1, 50, -40, 0.0f, 0, 10, 50, -40},
  };
  for (const Case& c : cases) {
    SetNdtVal(n, 325, "", c.rotation);
    // The pair 323 and 324 is a position in world units, not a distance from the node: with the
    // node at 100, 100 the third case still lands on 50, -40. Zero in both leaves the place to be
    // worked out from the node.
    SetNdtVal(n, 323, "", c.offx);
    SetNdtVal(n, 324, "", c.offy);
    float F = -9, step = -9;
    double dx = 0, dy = 0, x = 0, y = 0;
    CalcTextNXY(n, 20, &F, &dx, &dy, &x, &y, &step);
    EXPECT_EQ(F, c.F) << c.rotation;
    EXPECT_NEAR(dx, c.dx, 1e-5);
    EXPECT_NEAR(dy, c.dy, 1e-5);
    EXPECT_NEAR(x, c.x, 1e-5);
    EXPECT_NEAR(y, c.y, 1e-5);
    EXPECT_NEAR(step, 10, 1e-5);
  }
  // The escapement the drawers take from F = π/2: 899.99997 truncated.
  EXPECT_EQ(static_cast<int>(1.5707963705062866f * 572.957763671875), 899);
}

TEST_F(LabelPlaceTest, CustomerAnchorIsOneLineAboveTheCustomer) {
  const int32_t a = add_node("A", 0, 0), b = add_node("B", 10, 0);
  const int32_t c = add_customer(add_link(a, b), 30, 40);
  SetCdtVal(c, 414, "", -1);
  draw_state().CustLabelNorthAngle = 0;
  float F = 0, step = 0;
  double dx = 0, dy = 0, x = 0, y = 0;
  // No text width goes in, so x stays at the customer's 30 and only y moves, 40 + 10.
  CalcTextCXY(c, &F, &dx, &dy, &x, &y, &step);
  EXPECT_NEAR(x, 30, 1e-9);
  EXPECT_NEAR(y, 50, 1e-9);
}

TEST_F(LabelPlaceTest, PipeEscapementsAndAnchors) {
  const int32_t o = add_node("O", 0, 0);
  struct Case {
    double deg;  // bearing of the pipe
    int16_t escapement;
    bool flipped;
  } cases[] = {{180, -1, true}, {91, 909, false}, {92, -881, true}, {0, 0, false}};
  for (const Case& c : cases) {
    const double th = c.deg * M_PI / 180;
    const int32_t e = add_node("E", 100 * std::cos(th), 100 * std::sin(th));
    const int32_t l = add_link(o, e);
    SetPdtVal(l, 25, "", -1);
    float angle = 0, z = 0, step = 0;
    int16_t esc = 0;
    double dx, dy, x, y, mx, my, ox, oy;
    ASSERT_EQ(CalcTextPXY(l, 2, 0, &angle, &esc, &dx, &dy, &x, &y, &mx, &my, &z, &step, &ox, &oy), 0);
    // A pipe at 91 degrees keeps its direction and one at 92 is turned by 180. In tenths of a
    // degree the exact angles are 0, 910, -880 and 0; the first three results lie one lower, so a
    // change in rounding fails here.
    EXPECT_EQ(esc, c.escapement) << c.deg;
    const double F = th - (c.flipped ? M_PI : 0);
    // The angle handed back is the direction in which lines stack, a quarter turn on from the text
    // itself.
    EXPECT_NEAR(angle, F + M_PI / 2, 1e-5) << c.deg;
    // Line 1 at 1.1 h above the middle, line 2 0.1 h plus half the pen below it.
    EXPECT_NEAR(x, mx + 11 * std::cos(F + M_PI / 2), 1e-4) << c.deg;
    EXPECT_NEAR(y, my + 11 * std::sin(F + M_PI / 2), 1e-4) << c.deg;
    EXPECT_NEAR(ox, mx + 2 * std::cos(F - M_PI / 2), 1e-4) << c.deg;
    EXPECT_NEAR(oy, my + 2 * std::sin(F - M_PI / 2), 1e-4) << c.deg;
    EXPECT_NEAR(mx, 50 * std::cos(th), 1e-9);
  }
}

TEST_F(LabelPlaceTest, StoredPipeLabelStepsDownFromOneLineAbove) {
  const int32_t a = add_node("A", 0, 0), b = add_node("B", 100, 0);
  const int32_t l = add_link(a, b);
  SetPdtVal(l, 25, "", -1);
  SetPdtVal(l, 23, "", 40);
  SetPdtVal(l, 24, "", 30);
  float angle = 0, z = 0, step = 0;
  int16_t esc = 0;
  double dx, dy, x, y, mx, my, ox = -7, oy = -7;
  CalcTextPXY(l, 0, 0, &angle, &esc, &dx, &dy, &x, &y, &mx, &my, &z, &step, &ox, &oy);
  EXPECT_NEAR(x, 40, 1e-6);
  // The stored 30 plus the label height of 10, not the step of 11 that a computed place uses.
  EXPECT_NEAR(y, 40, 1e-6);
  EXPECT_EQ(ox, -7);  // not set for a stored label
}

}  // namespace
