// INSERT: block records copied to the insertion, moved off the block's base
// point, scaled, mirrored and turned.
#include <cmath>
#include <string>

#include "store/gis/tests/dxf_test_util.h"

using namespace dxf_test;

namespace {

constexpr double kPi = 3.14159265358979323846;

class DxfInsertTest : public DxfTest {
 protected:
  static std::string block(const std::string& name, const std::string& body, double bx = 0, double by = 0) {
    return g(0, "BLOCK") + g(8, "0") + g(2, name) + g(70, 0) + g(10, bx) + g(20, by) + g(30, 0.0) +
           g(3, name) + body + g(0, "ENDBLK") + g(8, "0");
  }
  static std::string insert(const std::string& name, double x, double y, double xs = 1, double ys = 1,
                            double rot = 0, const std::string& more = "") {
    return g(0, "INSERT") + more + g(2, name) + g(10, x) + g(20, y) + g(30, 0.0) + g(41, xs) + g(42, ys) +
           g(43, 1.0) + g(50, rot);
  }
  int32_t load_blocks(const std::string& blocks, const std::string& body, double scale = 1, double ox = 0,
                      double oy = 0) {
    return load(layer_table(layer("0", 7) + layer("Doors", 3)) + section("BLOCKS", blocks) + entities(body),
                nullptr, scale, ox, oy);
  }
};

TEST_F(DxfInsertTest, ALineScaledAndTurned) {
  ASSERT_EQ(load_blocks(block("B", line(0, 0, 1, 0)), insert("B", 10, 10, 2, 2, 90)), 1);
  Ent e = ent(1);
  EXPECT_EQ(e.type, 1);
  EXPECT_NEAR(e.x1, 10, 1e-9);
  EXPECT_NEAR(e.y1, 10, 1e-9);
  EXPECT_NEAR(e.x2, 10, 1e-6);
  EXPECT_NEAR(e.y2, 12, 1e-9);
  EXPECT_DOUBLE_EQ(e.size, 2);
  // The row's placement moves the insertion point and scales the copy.
  ASSERT_EQ(load_blocks(block("B", line(0, 0, 1, 0)), insert("B", 10, 10, 2, 2, 0), 3, 100, 200), 1);
  e = ent(1);
  EXPECT_DOUBLE_EQ(e.x1, 130);
  EXPECT_DOUBLE_EQ(e.y1, 230);
  EXPECT_DOUBLE_EQ(e.x2, 136);
  EXPECT_DOUBLE_EQ(e.size, 6);
}

// The block's base point lands on the insertion point.
TEST_F(DxfInsertTest, TheBasePointLandsOnTheInsertion) {
  ASSERT_EQ(
      load_blocks(block("B", line(5, 5, 6, 5), 5, 5), insert("B", 0, 0) + insert("B", 20, 30, 2, 2, 90)), 2);
  EXPECT_NEAR(ent(1).x1, 0, 1e-9);
  EXPECT_NEAR(ent(1).y1, 0, 1e-9);
  EXPECT_NEAR(ent(1).x2, 1, 1e-9);
  EXPECT_NEAR(ent(2).x1, 20, 1e-9);
  EXPECT_NEAR(ent(2).y1, 30, 1e-9);
  EXPECT_NEAR(ent(2).x2, 20, 1e-6);
  EXPECT_NEAR(ent(2).y2, 32, 1e-9);
}

TEST_F(DxfInsertTest, NamesLayersHandlesAndNesting) {
  const std::string blocks =
      block("DOOR", line(0, 0, 1, 0, g(8, "0") + g(62, 1)) + line(0, 0, 0, 1) + insert("INNER", 0, 0)) +
      block("INNER", line(5, 5, 9, 9));
  ASSERT_EQ(
      load_blocks(blocks, insert("door", 0, 0, 1, 1, 0, g(8, "Doors") + g(62, 5)) + insert("DOOR", 50, 0)),
      4);
  // The INSERT inside DOOR copied nothing.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(ent(i).type, 1) << i;
  // The insertion's layer and its layer's colour, not group 62 and not the
  // block record's own.
  EXPECT_EQ(ent(1).layer, 2);
  EXPECT_EQ(ent(1).colour, 0x00FF00);
  EXPECT_EQ(ent(2).colour, 0x00FF00);
  EXPECT_EQ(ent(3).layer, 0);
  EXPECT_EQ(ent(3).colour, 0);
  // Two sets of records, each with its own running numbers.
  EXPECT_NE(ent(1).handle, ent(2).handle);
  EXPECT_NE(ent(1).handle, ent(3).handle);
  EXPECT_NE(ent(2).handle, ent(4).handle);
  EXPECT_DOUBLE_EQ(ent(3).x1, 50);
  // A name not in the table copies nothing.
  ASSERT_EQ(load_blocks(blocks, insert("WINDOW", 0, 0) + line(0, 0, 1, 1)), 1);
}

TEST_F(DxfInsertTest, ArcsAndCirclesKeepTheirRadiusWhenTurnedOrMirrored) {
  const std::string arc = g(0, "ARC") + g(10, 1.0) + g(20, 0.0) + g(40, 1.0) + g(50, 0.0) + g(51, 90.0);
  const std::string circle = g(0, "CIRCLE") + g(10, 3.0) + g(20, 0.0) + g(40, 1.0);
  const std::string blocks = block("A", arc + circle);
  ASSERT_EQ(load_blocks(blocks, insert("A", 0, 0, 1, 1, 90) + insert("A", 0, 0, 2, 2, 45) +
                                    insert("A", 0, 0, 1, 1, 135) + insert("A", 0, 0, -1, 1, 0)),
            8);
  // Turned 90 degrees: the arc from pi/2 to pi about (0, 1).
  Ent a = ent(1);
  EXPECT_NEAR(a.x1, 0, 1e-6);
  EXPECT_NEAR(a.y1, 1, 1e-9);
  EXPECT_NEAR(a.x2, kPi / 2, 1e-6);
  EXPECT_NEAR(a.y2, kPi, 1e-6);
  EXPECT_FLOAT_EQ(static_cast<float>(a.radius), 1.0f);
  // Circles keep their radius (times the scale) whatever the turn.
  struct Circle {
    int index;
    double cx, cy, r;
  } circles[] = {{4, 3 * 2 * std::cos(kPi / 4), 3 * 2 * std::sin(kPi / 4), 2},
                 {6, 3 * std::cos(3 * kPi / 4), 3 * std::sin(3 * kPi / 4), 1},
                 {8, -3, 0, 1}};
  for (const Circle& c : circles) {
    SCOPED_TRACE(c.index);
    Ent e = ent(c.index);
    EXPECT_EQ(e.type, 2);
    EXPECT_NEAR((e.x1 + e.x2) / 2, c.cx, 1e-6);
    EXPECT_NEAR((e.y1 + e.y2) / 2, c.cy, 1e-6);
    EXPECT_NEAR(e.x2 - e.x1, 2 * c.r, 1e-9);
    EXPECT_NEAR(e.y1 - e.y2, 2 * c.r, 1e-9);
  }
  // Mirrored in x: the quarter from (2, 0) to (1, 1) becomes the one from
  // (-1, 1) to (-2, 0), counter-clockwise, with a positive radius and size.
  Ent m = ent(7);
  EXPECT_NEAR(m.x1, -1, 1e-9);
  EXPECT_NEAR(m.y1, 0, 1e-9);
  EXPECT_GT(m.radius, 0);
  EXPECT_GT(m.size, 0);
  EXPECT_NEAR(m.x1 + m.radius * std::cos(m.x2), -1, 1e-6);
  EXPECT_NEAR(m.y1 + m.radius * std::sin(m.x2), 1, 1e-6);
  EXPECT_NEAR(m.x1 + m.radius * std::cos(m.y2), -2, 1e-6);
  EXPECT_NEAR(m.y1 + m.radius * std::sin(m.y2), 0, 1e-6);
  EXPECT_GT(ent(8).size, 0);
}

TEST_F(DxfInsertTest, RunsSolidsAndTextsInACopy) {
  const std::string triangle = g(0, "SOLID") + g(10, 0.0) + g(20, 0.0) + g(11, 1.0) + g(21, 0.0) +
                               g(12, 0.0) + g(22, 1.0) + g(13, 0.0) + g(23, 1.0);
  const std::string body = line(0, 0, 1, 0) + lwpolyline({{0, 0}, {1, 1}, {2, 0}}) + triangle +
                           line(5, 5, 6, 6) + g(0, "MTEXT") + g(10, 1.0) + g(20, 0.0) + g(40, 1.0) +
                           g(11, 1.0) + g(21, 0.0) + g(1, "Door") + g(0, "TEXT") + g(10, 0.0) + g(20, 0.0) +
                           g(40, 0.5) + g(50, 10.0) + g(1, "T");
  ASSERT_EQ(load_blocks(block("B", body), insert("B", 100, 0, 2, 2, 90)), 7);
  // A polyline in a block stays one run; other entities have runs of their own.
  EXPECT_EQ(ent(2).handle, ent(3).handle);
  EXPECT_NE(ent(1).handle, ent(2).handle);
  EXPECT_NE(ent(3).handle, ent(4).handle);
  // The triangular solid does not end the copy: the LINE and texts after it follow.
  EXPECT_EQ(ent(4).type, 9);
  EXPECT_EQ(ent(5).type, 1);
  Ent mt = ent(6);
  EXPECT_EQ(mt.type, 23);
  EXPECT_EQ(mt.text, "Door");
  EXPECT_NEAR(mt.x1, 100, 1e-6);
  EXPECT_NEAR(mt.y1, 2, 1e-9);
  // The direction is turned, not moved.
  EXPECT_NEAR(mt.x2, 0, 1e-6);
  EXPECT_NEAR(mt.y2, 1, 1e-9);
  Ent t = ent(7);
  EXPECT_EQ(t.text, "T");
  EXPECT_NEAR(t.radius, 1000, 1e-3);  // its own 10 degrees and the insertion's 90
  EXPECT_DOUBLE_EQ(t.size, 1);
  EXPECT_FLOAT_EQ(static_cast<float>(t.height), 100.0f);
}

}  // namespace
