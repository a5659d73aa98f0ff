// The support files of a release 7.0 model: the graphic settings item by
// item, the defaults, background layers and user text.
#include <gtest/gtest.h>

#include "base/shell_globals.h"
#include "exchange/v70/v70_support_files.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "model/tests/v9_model_fixture.h"

namespace nv::model::v70 {
namespace {

using namespace nv::model::test;

// The conversions write into state shared by the whole program, so each test resets it first;
// otherwise a value left by an earlier test could satisfy a check here. TearDown runs before the
// tmp member is destroyed, so the store is cleared while its folder still exists.
class V70Support : public ::testing::Test {
 protected:
  void SetUp() override {
    start_conversion(tmp.dir());
    reset_graphic_settings();
    reset_defaults_state();
  }
  void TearDown() override { clear_store(tmp.dir()); }
  std::string old() { return tmp / "old"; }
  TempFolder tmp;
};

// 201 items, item i holding 1000 + i unless given.
std::string grf_file(std::map<int, int> given) {
  // An item's value names its source: an expected 1044 below points to item 44. count is asked
  // first because given[i] on a missing key would insert a 0.
  std::string s;
  for (int i = 0; i <= 200; ++i) s += std::to_string(given.count(i) ? given[i] : 1000 + i) + "\r\n";
  return s + "\"Arial\"\r\nPlotter 1\r\n";
}

TEST_F(V70Support, GraphicSettingsItemsGoToTheirTargets) {
  std::map<int, int> labels;
  // These items act as switches for the label lists, so they get a plain 0 or 1 instead of 1000 +
  // i.
  for (int i : {90, 91, 92, 93, 94, 95, 96, 97, 110, 111, 112, 113, 114, 115, 116, 117, 134, 139}) labels[i] = 0;
  for (int i : {90, 92, 97, 111, 117, 139}) labels[i] = 1;
  // Items 26 and 160 are converted, not copied: 3 comes out as 30 in option 18, and 0 as 10 in
  // option 29.
  labels[26] = 3;
  labels[160] = 0;
  labels[76] = 1;  // metres
  labels[23] = 0;  // option 15 off
  write_file(old() + ".grf", grf_file(labels));
  Convert_Grf_70(old());
  GraphicSettings& g = graphic_settings();
  struct Setting {
    int setting, item;
  } settings[] = {{0, 0},    {1, 1},    {2, 2},    {3, 4},    {134, 4},  {144, 4},  {6, 5},    {115, 5},
                  {116, 5},  {4, 6},    {5, 7},    {7, 9},    {8, 31},   {11, 34},  {21, 44},  {26, 49},
                  {27, 51},  {28, 56},  {29, 57},  {120, 58}, {121, 58}, {30, 60},  {32, 62},  {39, 80},
                  {130, 80}, {140, 80}, {42, 83},  {143, 83}, {43, 84},  {48, 89},  {109, 163}, {111, 165},
                  {151, 166}, {154, 169}, {112, 170}, {36, 171}, {113, 172}, {114, 173}};
  // One item can feed several settings: item 4 must arrive as 1004 in settings 3, 134 and 144.
  for (const auto& s : settings) EXPECT_EQ(g.view(s.setting, 0), 1000 + s.item) << s.setting;
  struct Option {
    int option, value;
  } options[] = {{2, 1010}, {14, 1022}, {17, 1025}, {19, 1027}, {20, 1028}, {18, 30},   {59, 1029},
                 {21, 1030}, {22, 1050}, {23, 1052}, {26, 1055}, {29, 10},  {30, 1161}, {31, 1162},
                 {39, 1180}, {44, 1185}, {27, 0},    {63, 1},    {65, 1},   {66, 0},    {67, 100}, {68, 1}};
  for (const auto& o : options) EXPECT_EQ(g.Drawing_Options[std::size_t(o.option)], o.value) << o.option;
  EXPECT_EQ(g.text(0, 0), "1036");
  EXPECT_EQ(g.text(7, 0), "1043");
  // Label lists: field codes of the items that were on, in item order.
  EXPECT_EQ(g.view(49, 0), 7);
  EXPECT_EQ(g.view(50, 0), 9);
  EXPECT_EQ(g.view(51, 0), 1);
  // Items 90, 92 and 97 gave 7, 9 and 1 in settings 49 to 51. Item 91 was off and leaves no gap,
  // and the place after the last entry stays 0.
  EXPECT_EQ(g.view(52, 0), 0);
  EXPECT_EQ(g.view(69, 0), 302);
  EXPECT_EQ(g.view(70, 0), 310);
  EXPECT_EQ(g.view(89, 0), 401);
  // Fixed values, and the copies in the other two views (not setting 0).
  EXPECT_EQ(g.view(119, 0), -50);
  EXPECT_EQ(g.view(38, 0), 1);
  EXPECT_EQ(g.view(16, 0), 1);
  for (int v = 0; v < kViews; ++v) {
    EXPECT_EQ(g.view(123, v), 0);
    EXPECT_EQ(g.view(124, v), 10000);
    EXPECT_EQ(g.view(125, v), 12632256);
    for (int s : {137, 139, 148}) EXPECT_EQ(g.view(s, v), 1);
    EXPECT_EQ(g.view(151, v), 1166);
  }
  EXPECT_EQ(g.view(0, 1), 0);
  EXPECT_EQ(g.view(3, 1), 1004);
  EXPECT_EQ(g.view(50, 2), 9);
  EXPECT_EQ(g.text(0, 1), "");
  EXPECT_EQ(g.text(7, 2), "1043");
  // Dropped items leave nothing behind.
  EXPECT_EQ(g.view(13, 0), 0);
  EXPECT_EQ(g.Plot_Font_Name, "Arial");
  EXPECT_EQ(g.Plot_Printer_Name, "Plotter 1");
  EXPECT_EQ(nv::shell::model_values().Coord_Units, "Metres");
}

TEST_F(V70Support, ShortGraphicSettingsReadAsZero) {
  // The comma gives items 0 and 1 from one line; the rest are missing. Option 29 still becomes 10,
  // as a missing item 160 is converted like a stored 0.
  write_file(old() + ".grf", "5,6\r\n");
  Convert_Grf_70(old());
  EXPECT_EQ(graphic_settings().view(0, 0), 5);
  EXPECT_EQ(graphic_settings().view(2, 0), 0);
  EXPECT_EQ(graphic_settings().Drawing_Options[29], 10);
}

TEST_F(V70Support, Defaults) {
  // Items are found by position alone, so the blocks must keep their order and lengths: font, 11
  // texts, 21 flags, 41 decimals, 16 units, printer. One line too few would shift all that follow.
  std::string s = "Courier New\r\n\"Gas Co\"\r\n";
  for (int i = 1; i <= 10; ++i) s += "T" + std::to_string(i) + "\r\n";
  for (int i = 0; i <= 20; ++i) s += std::to_string(100 + i) + "\r\n";
  for (int i = 0; i <= 40; ++i) s += std::to_string(i) + ".5\r\n";
  for (int i = 0; i <= 15; ++i) s += "U" + std::to_string(i) + "\r\n";
  s += "Printer 7\r\n";
  write_file(old() + ".dft", s);
  Convert_Dft_70(old());
  const DefaultsState& d = defaults_state();
  const auto& mv = nv::shell::model_values();
  EXPECT_EQ(d.Print_Font_Name, "Courier New");
  EXPECT_EQ(d.Item_Default_Values[0], "Gas Co");
  EXPECT_EQ(d.Item_Default_Values[10], "T10");
  EXPECT_EQ(d.Item_Default_Flags[2], 102);
  // The file's flags run from 100 to 120, so these small values are set by the conversion and not
  // copied.
  for (auto [slot, v] : std::initializer_list<std::pair<int, int>>{{0, 0}, {1, 0}, {6, 1}, {9, 0}, {10, 5}})
    EXPECT_EQ(d.Item_Default_Flags[std::size_t(slot)], v) << slot;
  EXPECT_FLOAT_EQ(mv.Decimals_Table[7], 7.5f);
  // Slot 25 takes decimal item 8, while slot 15 is 0 although item 15 holds 15.5.
  EXPECT_FLOAT_EQ(mv.Decimals_Table[25], 8.5f);
  EXPECT_FLOAT_EQ(mv.Decimals_Table[15], 0);
  EXPECT_EQ(mv.Unit_Names[0], "U0");
  EXPECT_EQ(mv.Unit_Names[1], "U8");
  EXPECT_EQ(mv.Unit_Names[5], "U2");
  EXPECT_EQ(mv.Unit_Names[15], "U2");
  EXPECT_EQ(d.Printer_Name, "Printer 7");
  EXPECT_EQ(mv.Report_Options[3], "1");
  EXPECT_EQ(mv.Report_Options[8], "0");
  EXPECT_EQ(mv.Report_Options[20], "1");
  EXPECT_EQ(mv.Report_Options[21], "U12");
  EXPECT_EQ(mv.Report_Options[30], "2");
  EXPECT_EQ(mv.Report_Options[40], "");
}

TEST_F(V70Support, BackgroundLayersStopAtTheEndOfTheFile) {
  // The count of 30000 fits 16 bits but only three layers follow, so the stored count must be 3.
  // The third record is cut after its first number and still makes a layer with its name.
  write_file(old() + ".img",
             "30000\r\n\"C:\\maps\\a.dxf\",-3,0,2.5,3.5,0,5\r\n\"b.tif\",2,4,1,1,7,0\r\n\"c.tif\",1\r\n");
  Convert_Img_70(old());
  EXPECT_EQ(img(0, 15), 3);
  EXPECT_EQ(img_text(1), "C:\\maps\\a.dxf");
  EXPECT_EQ(img(1, 2), 3);
  // The zeros in the second and fifth numbers come back as 1, while layer 2 keeps its 4 and 7.
  EXPECT_EQ(img(1, 4), 1);
  EXPECT_EQ(img(1, 5), 2.5);
  EXPECT_EQ(img(1, 6), 3.5);
  EXPECT_EQ(img(1, 11), 1);
  EXPECT_EQ(img(1, 7), -1);
  EXPECT_EQ(img(1, 8), 1);
  EXPECT_EQ(img(2, 4), 4);
  EXPECT_EQ(img(2, 11), 7);
  EXPECT_EQ(img(2, 7), 0);
  EXPECT_NE(img(1, 3), img(2, 3));
  EXPECT_EQ(img_text(3), "c.tif");
  // A count past any 16-bit number reads as none.
  clear_store(tmp.dir());
  write_file(old() + ".img", "1000000000\r\n\"a.dxf\",1,1,0,0,1,0\r\n");
  Convert_Img_70(old());
  EXPECT_LE(img(0, 15), 0);
}

TEST_F(V70Support, UserText) {
  write_file(old() + ".gtx", "");
  Convert_Gtx_70(old());
  EXPECT_EQ(gtx(0, 615), 0);
  // Each text takes two lines, eight numbers and then the words. The numbers go to 617, 618, 602,
  // 603, 608, 605, 606 and 607 in that order, so the fifth, 255, lands in 608.
  write_file(old() + ".gtx", "10.5,20.25,45,12,255,1,0,1\r\nMain St  \r\n1,2,0,8,0,0,1,0\r\nSecond\r\n");
  Convert_Gtx_70(old());
  EXPECT_EQ(gtx(0, 615), 2);
  EXPECT_EQ(gtx(1, 617), 10.5);
  EXPECT_EQ(gtx(1, 618), 20.25);
  EXPECT_EQ(gtx(1, 602), 45);
  EXPECT_EQ(gtx(1, 603), 12);
  EXPECT_EQ(gtx(1, 608), 255);
  EXPECT_EQ(gtx(1, 605), 1);
  EXPECT_EQ(gtx(1, 606), 0);
  EXPECT_EQ(gtx(1, 607), 1);
  EXPECT_EQ(gtx_text(1, 601), "Main St");
  EXPECT_EQ(gtx(2, 606), 1);
  EXPECT_EQ(gtx_text(2, 601), "Second");
}

}  // namespace
}  // namespace nv::model::v70
