// Adding, copying and matching user graphic symbols.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/annotation/tests/annotation_test_support.h"
#include "editor/annotation/ugd_symbols.h"
#include "editwin/view_settings.h"

namespace nv::editor::test {
namespace {

// Runs the commands that add, copy and match user graphic symbols on queued answers and checks the
// resulting record fields. Adding asks for style, location, rotation and size in that order; a
// refused answer is asked again, so its replacement must come next in the queue. Field 712 carries
// two kinds of size by its sign: a plain length is stored as typed, a percentage is stored
// negated. The commands differ in what they carry over: adding starts from the newest symbol,
// copying keeps the third coordinate but drops the group, and matching leaves the target's style
// and facility alone.
class SymbolTest : public AnnotationCmdTest {
 protected:
  double u(int32_t r, int32_t code) { return GetUgdVal(r, code); }
};

TEST_F(SymbolTest, AddOnAnEmptyModelStartsFromTheDefaults) {
  // With no symbol to use as template, the colour in 711 comes from this setting.
  Set_View_Setting(34, 0x0000FF);
  type("Box - Solid");
  click(200, 200);
  type("-45");  // negative rotations are taken
  type("50%");
  CMD_Add_UGD_Symbol();
  ASSERT_EQ(ugd_count(), 1);
  EXPECT_EQ(u(1, 702), 0);
  EXPECT_EQ(u(1, 710), 3);
  EXPECT_EQ(u(1, 711), 0x0000FF);
  // A percentage is negated when stored: 50% becomes -50.
  EXPECT_EQ(u(1, 712), -50);
  EXPECT_EQ(u(1, 709), -45);
  EXPECT_EQ(u(1, 703), 200);
  EXPECT_EQ(u(1, 704), 200);
  EXPECT_EQ(u(1, 720), 0);
  EXPECT_GT(u(1, 701), 0);
  EXPECT_EQ(undo_steps(), 1);
  EXPECT_EQ(current_undo_step()->Entry_Count, 1);
  EXPECT_TRUE(messages().empty());
}

TEST_F(SymbolTest, AddTakesTheNewestSymbolAsTemplateButNotItsGroupOrThirdCoordinate) {
  const int32_t old = add_symbol(50, 50, 4, 6);
  SetUgdVal(old, 709, 30);
  SetUgdVal(old, 710, -7);
  SetUgdVal(old, 711, 0x123456);
  SetUgdVal(old, 712, 7);
  SetUgdVal(old, 705, 2);
  SetUgdVal(old, 720, 1);
  type("");  // the template's style
  click(200, 200);
  type("30");       // the template's rotation, as offered
  // The offsets from the anchor (200, 200) are 3 and 4, so the size is the square root of 9 + 16,
  // which is 5.
  click(203, 204);  // size: the distance from the anchor
  CMD_Add_UGD_Symbol();
  ASSERT_EQ(ugd_count(), 2);
  EXPECT_EQ(u(2, 710), -7);
  EXPECT_EQ(u(2, 711), 0x123456);
  EXPECT_DOUBLE_EQ(u(2, 712), 5.0);
  EXPECT_EQ(u(2, 713), u(old, 713));
  // The template holds 2, 4, 6 and 1 in these fields; the new symbol must start with 0 in each.
  for (int32_t code : {705, 714, 715, 720}) EXPECT_EQ(u(2, code), 0) << code;
  EXPECT_NE(u(2, 701), u(old, 701));
  EXPECT_EQ(last_prompt(), "User Graphic Symbol Size, Feet (Or Use % Symbol For Relative Size)");
}

TEST_F(SymbolTest, AddRefusalsAndRetries) {
  type("North Arrow & Scale");
  type("");  // an empty location is a bad entry: back to the style
  type("North Arrow & Scale");
  click(200, 200);
  // The upper limit is exclusive: 360 is refused and 359.9 is taken.
  type("360");
  type("359.9");
  type("0");
  type("-5");  // a negative size needs its "%"
  type("-2%");
  CMD_Add_UGD_Symbol();
  ASSERT_EQ(ugd_count(), 1);
  EXPECT_EQ(u(1, 710), -14);
  EXPECT_FLOAT_EQ(float(u(1, 709)), 359.9f);
  // The percentage is negated here too, so "-2%" ends up as a positive 2.
  EXPECT_EQ(u(1, 712), 2);
  const auto& p = edit_state().Prompts;
  EXPECT_EQ(std::count(p.begin(), p.end(), "User Graphic Symbol Style"), 2);
  const std::vector<std::string> m = messages();
  // One refusal for the empty location, one for 360, and two for the sizes 0 and -5.
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[1], "Bad Rotation Value...");
  EXPECT_EQ(m[2], "Invalid User Graphic Symbol Size Value - Try Again...");
  EXPECT_EQ(m[3], "Invalid User Graphic Symbol Size Value - Try Again...");
}

TEST_F(SymbolTest, ATypedPointWithElevationInTheIsometricViewStoresItsPlanPoint) {
  // The isometric view shows (x, y, z) at ((x + y) cos 30, (y - x) / 2 + z);
  // the point at elevation 0 shown there is (x - z, y + z).
  Set_View_Setting(122, 1);
  type("North Arrow & Scale");
  type("10,20,30");
  type("0");
  type("5");
  type("NO");
  CMD_Add_UGD_Symbol();
  // Put back before the ASSERT below, which returns from the test on failure and would leave the
  // isometric view on.
  Set_View_Setting(122, 0);
  ASSERT_EQ(ugd_count(), 1);
  // Both points show at the same place: (10, 20, 30) gives x + y = 30 and (20 - 10) / 2 + 30 = 35,
  // and (-20, 50, 0) gives 30 and (50 + 20) / 2 = 35.
  EXPECT_NEAR(u(1, 703), 10 - 30, 1e-9);
  EXPECT_NEAR(u(1, 704), 20 + 30, 1e-9);
  EXPECT_EQ(u(1, 705), 0);
  EXPECT_EQ(u(1, 720), 1);  // "NO": not drawn aligned
}

TEST_F(SymbolTest, RotationByClickIsDegreesFromNorth) {
  struct Case {
    double x, y, rotation;
  };
  // Each click is 100 units from the anchor along an axis, or diagonal to it. East is 90 and west
  // is -90, not 270.
  for (const Case& c : {Case{200, 300, 0}, Case{300, 200, 90}, Case{100, 200, -90}, Case{300, 300, 45}}) {
    type("Box - Solid");
    click(200, 200);
    click(c.x, c.y);
    type("1");
    CMD_Add_UGD_Symbol();
    EXPECT_NEAR(u(ugd_count(), 709), c.rotation, 1e-6) << c.x << "," << c.y;
  }
}

TEST_F(SymbolTest, ACancelStoresNothing) {
  // Each pass cancels one prompt later: style, location, rotation, then size.
  for (int at = 0; at < 4; ++at) {
    if (at > 0) type("Box - Solid");
    if (at > 1) click(200, 200);
    if (at > 2) type("10");
    cancel();
    CMD_Add_UGD_Symbol();
    EXPECT_EQ(ugd_count(), 0) << at;
  }
  EXPECT_EQ(undo_steps(), 0);
}

TEST_F(SymbolTest, CopiesGetFreshIdsAndNoGroupInOneStep) {
  // With no symbols in the model the command reports that and ends, so no answers are queued for
  // it.
  CMD_Copy_UGD_Symbol();
  EXPECT_EQ(messages(), (std::vector<std::string>{"No User Graphic Data Features Were Found..."}));
  const int32_t s = add_symbol(200, 200, 3, 30005);
  SetUgdVal(s, 705, 1.5);
  click(200, 200);  // the symbol
  click(200, 200);  // base point
  click(250, 210);
  click(180, 190);
  end_picks();
  CMD_Copy_UGD_Symbol();
  ASSERT_EQ(ugd_count(), 3);
  EXPECT_EQ(u(2, 703), 250);
  EXPECT_EQ(u(2, 704), 210);
  EXPECT_EQ(u(3, 703), 180);
  EXPECT_EQ(u(3, 704), 190);
  // The third coordinate goes along with a copy, unlike a newly added symbol, which gets 0.
  EXPECT_FLOAT_EQ(float(u(3, 705)), 1.5f);
  for (int32_t r : {2, 3}) {
    EXPECT_EQ(u(r, 714), 0);
    EXPECT_EQ(u(r, 715), 0);
    EXPECT_EQ(u(r, 710), u(s, 710));
  }
  EXPECT_NE(u(2, 701), u(s, 701));
  EXPECT_NE(u(3, 701), u(2, 701));
  // The source stays in its own group; only the copies are ungrouped.
  EXPECT_EQ(u(s, 714), 3);
  EXPECT_EQ(undo_steps(), 1);
  EXPECT_EQ(current_undo_step()->Entry_Count, 2);
}

TEST_F(SymbolTest, MatchCopiesEverythingButStyleOneStepEach) {
  const int32_t base = add_symbol(100, 300);
  SetUgdVal(base, 709, 15);
  SetUgdVal(base, 711, 0xABCDEF);
  SetUgdVal(base, 712, -3);
  SetUgdVal(base, 713, 30005);  // a system layer stays with the system's items
  SetUgdVal(base, 720, 1);
  const int32_t a = add_symbol(300, 300), b = add_symbol(400, 400);
  SetUgdVal(a, 710, 7);
  // Both targets were made alike, so this one value serves for a and b.
  const double facility = u(a, 713);
  click(100, 300);
  click(300, 300);
  click(400, 400);
  end_picks();
  CMD_Match_UGD_Symbol();
  for (int32_t t : {a, b}) {
    EXPECT_EQ(u(t, 709), 15);
    EXPECT_EQ(u(t, 711), 0xABCDEF);
    EXPECT_EQ(u(t, 712), -3);
    EXPECT_EQ(u(t, 720), 1);
    EXPECT_EQ(u(t, 713), facility);
  }
  EXPECT_EQ(u(a, 710), 7);
  // Each matched target is a step of its own, whereas a run of copies shares one.
  EXPECT_EQ(undo_steps(), 2);
}

}  // namespace
}  // namespace nv::editor::test
