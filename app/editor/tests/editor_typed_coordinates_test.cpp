// A point typed at the editor's prompt, read by the one typed-number
// reader: the coordinates of "x,y" and the relative distance and angle of
// "@d<a", each value a number whole or the entry refused with the prompt's
// own words and no point given; a value of a text that only begins with a
// number ("12abc"), holds two signs ("+-1") or two pasted lines ("5<LF>7"),
// or is past a double ("1e400") places nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editor/tests/editor_test_support.h"
#include "editwin/coord_entry.h"
#include "model/header_file.h"

namespace nv::editor::test {
namespace {

class TypedCoordinates : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    nv::model::header_globals().Coord_Limits = {-99999999, 99999999, -99999999, 99999999};
    messages();
  }
};

TEST_F(TypedCoordinates, EachValueIsOneNumberWholeOrTheEntryIsRefused) {
  // The x typed before ",5" (the separator a comma); the values written
  // out by hand.
  const struct {
    std::string x;
    std::optional<double> taken;  // none: refused
  } cases[] = {
      {"+-1", std::nullopt}, {"5\n7", std::nullopt}, {"12abc", std::nullopt}, {"1e400", std::nullopt},
      {" 12 ", 12.0},        {"-3.5", -3.5},         {"abc", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.x));
    double x = -1, y = -1;
    float z = -1;
    int16_t status = 0;
    nv::platform::script_answers({NV_ID_NO});
    Parse_Coordinate_Text(c.x + ",5", x, y, z, status, 0);
    const std::vector<std::string> said = messages();
    if (c.taken) {
      EXPECT_TRUE(said.empty());
      EXPECT_DOUBLE_EQ(x, *c.taken);
      EXPECT_DOUBLE_EQ(y, 5);
    } else {
      EXPECT_EQ(said, std::vector<std::string>{"Bad Coordinate Entry - Try Again?"});
      EXPECT_EQ(status, 0);
      EXPECT_DOUBLE_EQ(x, -1);  // nothing placed
    }
  }
  // "1,5" is two values by the separator: x 1, y 5.
  double x = 0, y = 0;
  float z = 0;
  int16_t status = 0;
  Parse_Coordinate_Text("1,5", x, y, z, status, 0);
  EXPECT_DOUBLE_EQ(x, 1);
  EXPECT_DOUBLE_EQ(y, 5);
  // The third value, the height, is read the same way.
  nv::platform::script_answers({NV_ID_NO});
  Parse_Coordinate_Text("1,5,12abc", x, y, z, status, 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Bad Coordinate Entry - Try Again?"});
}

TEST_F(TypedCoordinates, ARelativeDistanceAndAngleAreEachOneNumberWhole) {
  wait_state().Band_Anchor = Point3{100, 200, 0};
  const struct {
    const char* typed;
    const char* said;
  } refused[] = {
      {"@12abc<30", "Bad Relative Distance Reference..."}, {"@+-1<30", "Bad Relative Distance Reference..."},
      {"@5\n7<30", "Bad Relative Distance Reference..."},  {"@1e400<30", "Bad Relative Distance Reference..."},
      {"@10<30abc", "Bad Relative Angle Reference..."},    {"@10<+-30", "Bad Relative Angle Reference..."},
      {"@10<3\n0", "Bad Relative Angle Reference..."},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.typed)));
    double x = -1, y = -1;
    float z = 0;
    int16_t status = 0;
    Parse_Relative_Entry(c.typed, x, y, z, status, 0);
    EXPECT_EQ(messages(), std::vector<std::string>{c.said});
    EXPECT_EQ(status, -1);
    EXPECT_DOUBLE_EQ(x, -1);
  }
  // 10 at 0 degrees (north, as bearings are typed) is 10 up from the anchor.
  double x = 0, y = 0;
  float z = 0;
  int16_t status = 0;
  Parse_Relative_Entry("@ 10 < 0", x, y, z, status, 0);
  EXPECT_TRUE(messages().empty());
  EXPECT_NEAR(x, 100, 1e-3);
  EXPECT_GT(y, 200);
}

}  // namespace
}  // namespace nv::editor::test
