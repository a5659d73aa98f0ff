// Colour by value: range matching, the value of each quantity on a small
// model (formulas written out here), applying, saving and resetting
// colours as undo steps, and the model's colour-legend texts.
#include <gtest/gtest.h>

#include <cmath>

#include "base/form_placement.h"
#include "display/Legend.h"
#include "display/colour_by_value.h"
#include "editing/undo_journal.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/picking.h"
#include "editwin/view_settings.h"

namespace nv::editor::test {
namespace {

class ColourTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    // Three nodes in a line, pipe 1 from 1 to 2, pipe 2 (a regulator) from 2 to 3.
    make_model({{0, 0}, {100, 0}, {200, 0}}, {{1, 2}, {2, 3}}, 2);
    start_undo();
    const double pressure[] = {50, 20, 10}, factor[] = {1, 2, 1};
    for (int n = 1; n <= 3; ++n) {
      set_nd(n, 302, pressure[n - 1]);
      set_nd(n, 362, factor[n - 1]);
      set_nd(n, 307, 0);
      set_nd(n, 311, 0);
    }
    set_pd(2, 4, 1);
  }
  static void define(int32_t code, const std::string& unit, const std::vector<std::string>& limits,
                     const std::vector<int32_t>& colours) {
    Set_View_Setting_Text(kRangeCodeText, std::to_string(code));
    Set_View_Setting_Text(kRangeUnitText, unit);
    for (int16_t k = 0; k < 7; ++k) Set_View_Setting_Text(int16_t(kRangeLimitText + k), limits[size_t(k)]);
    for (int16_t k = 0; k < 8; ++k)
      Set_View_Setting_Text(int16_t(kRangeColourText + k), std::to_string(colours[size_t(k)]));
  }
  static std::vector<int32_t> rainbow() { return {11, 22, 33, 44, 55, 66, 77, 88}; }
  static int steps() {
    int n = 0;
    for (const UndoStep& s : undo_state().Undo_Steps) n += s.Entry_Count > 0 ? 1 : 0;
    return n;
  }
};

TEST_F(ColourTest, RangesAsATable) {
  const std::array<float, 7> up{10, 20, 30, 40, 50, 60, 70};
  const std::array<float, 7> zero{};
  const std::array<float, 7> shuffled{50, 10, 20, 30, 40, 60, 70};
  struct Case {
    const std::array<float, 7>* limits;
    float value;
    int16_t range;
  } cases[] = {
      {&up, 5, 0},    {&up, 10, 0},  {&up, 10.5f, 1},  {&up, 70, 6},       {&up, 70.01f, 7},
      {&zero, -3, 0}, {&zero, 0, 0}, {&zero, 0.1f, 7}, {&shuffled, 15, 0}, {&shuffled, 55, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(Match_Range(c.value, *c.limits), c.range) << c.value;
}

TEST_F(ColourTest, EveryQuantityOfTheFixture) {
  // Loads of node 1: base 3, external 8 and fixed 4 (base units), 2 base units a node unit.
  set_nd(1, 305, 3);
  set_nd(1, 310, 8);
  set_nd(1, 341, 4);
  set_nd(1, 363, 2);
  set_pd(1, 12, -500);
  set_pd(1, 97, 2);
  set_pd(1, 14, -3);
  set_pd(1, 96, -2);
  set_pd(1, 33, 12);
  set_pd(2, 33, 99);
  set_pd(1, 65, 4000);
  const float mcfh = 1000, kpa = 0.145f;
  struct Case {
    int32_t code, record;
    float f;
    double want;
  } cases[] = {
      {305, 1, mcfh, 3.0 * 2 / 1000},
      {310, 1, mcfh, (8.0 + 4) / 2 * 2 / 1000},
      {335, 1, mcfh, (3 + (8.0 + 4) / 2) * 2 / 1000},
      // Unadjusted total in base units: with no design factor it equals the adjusted one.
      {334, 1, mcfh, (8.0 + 4 + 3 * 2) / 1000},
      {302, 2, kpa, 20.0 * 2 / 0.145},
      {42, 1, kpa, 50 / 0.145},
      {41, 1, kpa, 20.0 * 2 / 0.145},
      {12, 1, mcfh, 500.0 * 2 / 1000},
      {14, 1, 1, 3.0 * 2},
      {33, 1, 1, 12},
      {65, 1, 1, 4000},
      {38, 1, 1, 0},
  };
  for (const Case& c : cases) {
    auto v = Range_Item_Value(c.code, c.record, c.f);
    ASSERT_TRUE(v.has_value()) << c.code;
    EXPECT_NEAR(*v, c.want, std::fabs(c.want) * 1e-6 + 1e-9) << c.code;
  }
  // A regulator has no velocity or Reynolds number.
  EXPECT_FALSE(Range_Item_Value(33, 2, 1).has_value());
  EXPECT_FALSE(Range_Item_Value(65, 2, 1).has_value());
  EXPECT_FLOAT_EQ(range_unit_factor(302, "KPA"), 0.145f);
  EXPECT_FLOAT_EQ(range_unit_factor(12, "MCFH"), 1000);
  EXPECT_FLOAT_EQ(range_unit_factor(313, "KPA"), 1);
}

TEST_F(ColourTest, ApplySkipsDeletedAndIsOneUndoStep) {
  define(302, "PSIG", {"15", "30", "45", "60", "75", "90", "105"}, rainbow());
  SetColorNXY(2, 5);
  DelNode(2);
  const int before = steps();
  Apply_Color_By_Value();
  EXPECT_EQ(GetColorNXY(1), 44);  // 50 psi: range 4
  EXPECT_EQ(GetColorNXY(2), 5);   // deleted: left alone
  EXPECT_EQ(GetColorNXY(3), 11);  // 10 psi: range 1
  EXPECT_EQ(steps(), before + 1);
  EXPECT_EQ(current_undo_step()->Node_Entries, 2);
}

TEST_F(ColourTest, PipesAreJournalledAndOtherLinksKeepTheirColour) {
  define(33, "FT/S", {"5", "10", "15", "20", "25", "30", "35"}, rainbow());
  set_pd(1, 33, 12);
  SetColorPXY(2, 7, 7, 0);
  const int before = steps();
  Apply_Color_By_Value();
  EXPECT_EQ(GetColorPXY(1), 33);
  EXPECT_EQ(GetColorPXY(2), 7);
  EXPECT_EQ(steps(), before + 1);
  EXPECT_EQ(current_undo_step()->Pipe_Entries, 1);
}

TEST_F(ColourTest, NoDefinitionMatchesEveryPipeWithZero) {
  Set_View_Setting_Text(kRangeColourText, "255");
  Apply_Color_By_Value();
  EXPECT_EQ(GetColorPXY(1), 255);
}

TEST_F(ColourTest, SaveWritesLiveRecordsAndResetReadsThemBack) {
  SetColorPXY(1, 0x0000FF, 0x0000FF, 0);
  SetColorNXY(1, 0x00FF00);
  SetColorCXY(1, 0xFF0000);
  SetColorCXY(2, 0x123456);
  set_cd(2, 408, -1);
  DelCust(2);
  nv::shell::settings_globals().Preferences[1] = 0;
  const int before = steps();
  Save_Current_Colors();
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(steps(), before + 1);
  EXPECT_EQ(pdi(1, 27), 0x0000FF);
  EXPECT_EQ(ndi(1, 328), 0x00FF00);
  EXPECT_EQ(cdi(1, 408), 0xFF0000);
  EXPECT_EQ(cdi(2, 408), -1);  // a deleted customer is not written
  nv::shell::settings_globals().Preferences[1] = 1;
  Save_Current_Colors();
  EXPECT_EQ(messages(), std::vector<std::string>{"Current Colors Saved..."});

  SetColorNXY(1, 9);
  SetColorPXY(1, 9, 9, 0);
  int16_t step = 1;
  pick_state().Selection_Set = {1, 1};
  Reset_Selection_Colors(300, 1, step);
  Reset_Selection_Colors(0, 1, step);
  EXPECT_EQ(GetColorNXY(1), 0x00FF00);
  EXPECT_EQ(GetColorPXY(1), 0x0000FF);
  EXPECT_EQ(step, 0);
}

class LegendTextTest : public ColourTest {
 protected:
  // The title and eight rows, the title highest.
  void add_group(int rows) {
    for (int k = 0; k <= rows; ++k) {
      const int32_t n = int32_t(GetGtxVal(0, nullptr, 615)) + 1;
      ReallocTXY(n);
      GetNextGtxCnt();
      SetGtxVal(n, 601, "old", 0);
      SetGtxVal(n, 617, "", 10);
      SetGtxVal(n, 618, "", 100 - k * 10);
      SetGtxVal(n, 609, "", Color_Legend_Mark);
    }
  }
  static std::string text(int32_t r) {
    char b[4097] = {};
    GetGtxVal(r, b, 601);
    return b;
  }
  void SetUp() override {
    ColourTest::SetUp();
    ReadUserText(1, 0, "", 0);
    define(302, "PSIG", {"1", "2", "3", "4", "5", "6", "7"}, rainbow());
    Set_View_Setting_Text(kRangeTitleText, "Node Pressure, PSIG");
  }
};

TEST_F(LegendTextTest, RowsGoToTheirOwnTextsPastADeletedOne) {
  add_group(8);
  DelTXY(4);
  Update_Color_Legend_Text();
  EXPECT_EQ(text(1), "Node Pressure, PSIG...");
  EXPECT_EQ(text(2), "Below 1");
  EXPECT_EQ(text(3), "1 <= 2");
  EXPECT_EQ(text(4), "old");
  EXPECT_EQ(text(5), "3 <= 4");
  EXPECT_EQ(text(9), "Above 7");
  EXPECT_EQ(GetGtxVal(9, nullptr, 608), 88);
  EXPECT_EQ(current_undo_step()->Gtx_Entries, 8);
  // Loaded only to be read.
  EXPECT_EQ(legend_window(), nullptr);
  EXPECT_NE(nv::shell::form_placement_state().Form_Table[nv::shell::kFormLegend].open, 1);
}

TEST_F(LegendTextTest, AGroupThatEndsEarlyAndNoGroup) {
  add_group(3);
  const int32_t plain = int32_t(GetGtxVal(0, nullptr, 615)) + 1;
  ReallocTXY(plain);
  GetNextGtxCnt();
  SetGtxVal(plain, 601, "note", 0);
  Update_Color_Legend_Text();
  EXPECT_EQ(text(4), "2 <= 3");
  EXPECT_EQ(text(plain), "note");

  FreeModel();
  ReadUserText(1, 0, "", 0);
  const int before = steps();
  Update_Color_Legend_Text();  // no texts at all
  ReallocTXY(1);
  GetNextGtxCnt();
  SetGtxVal(1, 601, "note", 0);
  Set_View_Setting(28, 0);
  Update_Color_Legend_Text();  // texts, but no legend among them
  EXPECT_EQ(steps(), before);
  EXPECT_EQ(text(1), "note");
  EXPECT_EQ(Get_View_Setting(28), -1);
}

}  // namespace
}  // namespace nv::editor::test
