// The fixed enumerations: every key's rows in order, the three modes, the
// design-method rows, the group types with and without a grp_type.lst, the
// sizing groups, and the conversions' edge cases.
#include <cmath>

#include "base/shell_globals.h"
#include "lists/enumerations.h"
#include "lists/tests/lists_test_support.h"

namespace nv::lists::test {
namespace {

// Rows of the fixed enumerations whose rows stand as they are, key by key.
const std::vector<std::pair<std::string, Rows>> kPlainEnums = {
    {"CAL_STYLE", {{"None", 0}, {"Pressure", 1}, {"Flow", 2}}},
    {"COMP_EQ", {{"Adiabatic", 0}, {"Empirical", 1}, {"Polytropic", 3}, {"Rule-Of-Thumb", 2}}},
    {"DIV_METHOD+", {{"None", 0}, {"IGE/GL/1 Appendix A5.1.5", 1}, {"IGE/GL/1 Appendix A5.1.1-1.4", 2}}},
    {"DIV_METHOD", {{"IGE/GL/1 Appendix A5.1.5", 1}, {"IGE/GL/1 Appendix A5.1.1-1.4", 2}}},
    {"EQ_FITTING",
     {{"Equivalent Length", 0},
      {"Crane-K", 52},
      {"Crane-Cv", 53},
      {"Fixed Dp", 55},
      {"Generic Dp2", 54},
      {"Generic Dp x P1", 56},
      {"Orifice Meter", 57},
      {"Turbine Meter", 58}}},
    {"EQ_REG",
     {{"American", 4},
      {"American AFV", 3},
      {"Equimeter", 2},
      {"Fisher", 0},
      {"Grove 80", 8},
      {"Grove 900", 6},
      {"ISA-S75.01", 5},
      {"Itron", 16},
      {"Mokveld", 15},
      {"Mooney", 7},
      {"Pietro Fiorentini", 10},
      {"Rockwell", 1},
      {"Table", 9},
      {"Universal", 11}}},
    {"FITTING_SYM",
     {{"None", 0},
      {"Elbow", 1003},
      {"Reducer", 1004},
      {"Tee", 1001},
      {"Tee - Branch", 1002},
      {"Valve", 1000}}},
    {"IMAGE_TYPE",
     {{"Bitmap (.bmp)", 1},
      {"Drawing Exchange Format (.dxf)", 2},
      {"(.jpg)", 6},
      {"Portable Document File (.pdf))", 4},
      {"Shapefile (.shp)", 3},
      {"Tagged Image File (.tif)", 7}}},
    {"IMAGE_OVERLAP", {{"Combine Images", 0}, {"Replace Previous Image", 1}}},
    {"LOAD_APP_SHORT",
     {{"From Node", 1},
      {"To Node", 2},
      {"Both Nodes", 3},
      {"None", 0},
      {"Downstream", 9},
      {"Diversified", 10}}},
    {"LOAD_APP_LONG",
     {{"From Node", 1},
      {"To Node", 2},
      {"Both Nodes", 3},
      {"None", 0},
      {"Downstream", 9},
      {"Div - Wet<1977", 11},
      {"Div - Wet>1976", 12},
      {"Div - Non Cen Old", 13},
      {"Div - Non Cen New", 14}}},
    {"LOAD_DIV_TYPE",
     {{"Wet-Central Pre 1977", 11},
      {"Wet-Central Post 1976", 12},
      {"Non-Central Older Housing", 13},
      {"Non-Central Newer Housing", 14}}},
    {"NODE_COLOR", {{"Default", -1}, {"Selected Color", 0}}},
    {"CUST_COLOR", {{"Default", -1}, {"Selected Color", 0}}},
    {"NODE_FLAG", {{"Item", 2}, {"Intersection", 3}, {"No Intersection", -1}, {"None", 0}}},
    {"NODE_HYD_TYPE", {{"Connection", 0}, {"Control Fitting", 3}, {"Valve", 1}, {"Valve - Maintained", 2}}},
    {"NODE_VALVE_TYPE", {{"Control Fitting", 3}, {"Valve", 1}, {"Valve - Maintained", 2}}},
    {"N/Y", {{"Yes", 0}, {"No", 1}}},
    {"ON/OFF", {{"On", 0}, {"Off", 1}}},
    {"OFF/ON", {{"On", 1}, {"Off", 0}}},
    {"OPTI_MAX_MIN", {{"Maximums", 2}, {"Minimums", 1}}},
    {"OPTI_SIZE_COST", {{"None", 0}, {"Cost", 2}, {"Size", 1}}},
    {"PATM_METHOD",
     {{"None", 0},
      {"AGA", 3},
      {"ASHRAE 2009", 7},
      {"Handbook Of Chemistry & Physics", 2},
      {"ISHM", 1},
      {"NOAA 1976", 5}}},
    {"PCONTROL", {{"Ignore/Bypass", 0}, {"Downstream", 1}, {"Upstream", 2}}},
    {"PIPE_COLOR",
     {{"Default", -1}, {"Facility Table", -3}, {"Pipe Property Table", -2}, {"Selected Color", 0}}},
    {"PIPE_COLOR-", {{"Facility Table", -3}, {"Pipe Property Table", -2}, {"Selected Color", 0}}},
    {"PIPE_COLOR-P", {{"Default", -1}, {"Facility Table", -3}, {"Selected Color", 0}}},
    {"PIPE_LINE_TYPE++", {{"Facility Table", 98}, {"Pipe Property Table", 99}}},
    {"PRINTUS", {{"Inches", 0}, {"Millimetre", 1}}},
    {"Q_MATCH", {{"Add To Existing Value", 0}, {"Replace Existing Value", 1}, {"Use Larger Value", 2}}},
    {"TEXT_LSPACE", {{"Default", 0}, {"Entered Value", 1}}},
    {"TEXT_WIDTH", {{"Multiline", 1}, {"Single Line", 0}}},
    {"VATT_TYPE",
     {{"Fire", 10},
      {"Isolation", 4},
      {"Key", 5},
      {"Main", 1},
      {"Other", 3},
      {"Service", 11},
      {"Strategic", 2}}},
    {"USER_IMG_CLR_STYLE", {{"Drawing Colors", 0}, {"Gray Color", -1}, {"Selected Color", 1}}},
    {"VTX_TYPE",
     {{"Pipe/Main", 0},
      {"Pipe/Main Arc Center", 8},
      {"Pipe/Main Attribute", 2},
      {"Service", 1},
      {"Service Attribute", 3},
      {"Service Branch Tap", 7},
      {"Service Governor", 5}}},
    {"Y/N", {{"Yes", 1}, {"No", 0}}},
    {"ISO", {{"Aligned", 0}, {"Unaligned", 1}}},
    {"XSPACE", {{"Model Space", 0}, {"Paper Space", 1}}},
    {"ZF_METHOD",
     {{"None", 0}, {"AGA8-92-Detailed", 4}, {"AGA8-92-Gross-1", 2}, {"AGA8-92-Gross-2", 3}, {"GPSA", 1}}},
};
const Rows kNodeSymbolsX = {{"Box - Hollow", -3},      {"Box - Solid", 3},     {"Circle - Hollow", -2},
                            {"Circle - Solid", 2},     {"Invisible", 1},       {"Star - Hollow", -6},
                            {"Star - Solid", 6},       {"Sun - Hollow", -4},   {"Sun - Solid", 4},
                            {"Triangle - Hollow", -5}, {"Triangle - Solid", 5}};
const Rows kCustExtraX = {{"Governor", 101},
                          {"Kiosk", -107},
                          {"Meter Module", -102},
                          {"Governor-Meter Module", -103},
                          {"Meter Module With Kiosk", -104},
                          {"Governor-Meter Module With Kiosk", -105},
                          {"Emergency Control Valve - Open", -111},
                          {"Emergency Control Valve - Closed", 111}};
const Rows kSymbolTypesX = {{"Box - Hollow", -3},
                            {"Box - Solid", 3},
                            {"Box - T", -109},
                            {"Circle - Hollow", -2},
                            {"Circle - Solid", 2},
                            {"Circle - X", -110},
                            {"Circle - X Long", -111},
                            {"Circle - Slashed", -16},
                            {"Diamond - Hollow", -7},
                            {"Diamond - Solid", 7},
                            {"Invisible", 1},
                            {"Star - Hollow", -6},
                            {"Star - Solid", 6},
                            {"Sun - Hollow", -4},
                            {"Sun - Solid", 4},
                            {"Triangle - Hollow", -5},
                            {"Triangle - Solid", 5},
                            {"---", -1},
                            {"Cap - Style 1", 12},
                            {"Cap - Style 2", 13},
                            {"Regulator - Hollow", -11},
                            {"Regulator - Solid", 11},
                            {"Valve - Hollow", -10},
                            {"Valve - Solid", 10},
                            {"---", -1},
                            {"North Arrow", -14},
                            {"North Arrow & Scale", -114},
                            {"Size Change", 106}};
const Rows kLineStylesX = {{"Circled", 15},
                           {"Crossed", 12},
                           {"Dashed", 2},
                           {"Dash-Dot", 4},
                           {"Dash-Dot-Dot", 5},
                           {"Dash-Dot-Dot-Dot", 7},
                           {"Dash-Dash-Dot", 22},
                           {"Dotted", 3},
                           {"Leader", 10},
                           {"Long Dashed", 16},
                           {"Long Dash-Dot", 17},
                           {"Long Dash-Dot-Dot", 18},
                           {"Long Dash-Dot-Dot-Dot", 19},
                           {"Long Dash-Dot-Dash-Dot", 20},
                           {"Slashed - Left", 21},
                           {"Slashed - Right", 11},
                           {"Solid", 1},
                           {"Ticked", 14},
                           {"Zig-Zagged", 13}};
const Rows kPipeLineStylesX = {{"Dashed", 2},
                               {"Dash-Dot", 4},
                               {"Dash-Dot-Dot", 5},
                               {"Dash-Dot-Dot-Dot", 7},
                               {"Dash-Dash-Dot", 22},
                               {"Dotted", 3},
                               {"Invisible", 6},
                               {"Long Dashed", 16},
                               {"Long Dash-Dot", 17},
                               {"Long Dash-Dot-Dot", 18},
                               {"Long Dash-Dot-Dot-Dot", 19},
                               {"Long Dash-Dot-Dash-Dot", 20},
                               {"Solid", 1}};
const Rows kSpecialGroupsX = {{"Bill Of Materials", 30004},  {"Color Legend", 30001},
                              {"Leader Line & Text", 30003}, {"Load Summary", 30006},
                              {"Symbol Table", 30005},       {"Text Table", 30002}};

Rows numbered(int from, int to, int step = 1) {
  Rows r;
  for (int n = from; n <= to; n += step) r.push_back({std::to_string(n), n});
  return r;
}

Rows enum_fill(const std::string& key, double value = 1) {
  return filled([&](ListControl& l) {
    std::string text;
    double v = value;
    Make_Enum_List(key, 0, &l, text, v);
  });
}

class EnumTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    nv::shell::model_values().Unit_Names[2] = "Feet";
  }
};

// Every key with its rows, built under the given design method.
std::vector<std::pair<std::string, Rows>> all_keys(int16_t method) {
  std::vector<std::pair<std::string, Rows>> k = kPlainEnums;
  Rows cust = kNodeSymbolsX;
  if (method == 105) cust = join(cust, kCustExtraX);
  Rows groups = {{"Unspecified", 0}};
  if (method == 104)
    groups = join(groups, {{"Connection 1", 1},
                           {"Connection 2", 2},
                           {"Connection 3", 3},
                           {"Connection 4", 4},
                           {"Connection 5", 5},
                           {"Manifold Assembly", 6},
                           {"Meter Bank", 7},
                           {"Other 1", 8},
                           {"Other 2", 9},
                           {"Other 3", 10},
                           {"Other 4", 11},
                           {"Other 5", 12}});
  Rows sizing = {{"None", -1}};
  for (int n = 1; n <= 20; ++n) sizing.push_back({"Group-" + std::to_string(n), n - 1});
  bool uk = method == 100 || method == 101;
  Rows size_method = {{"Alternate Processing", 3}};
  if (method == 104) size_method.push_back({"Branch Length Method", 7});
  size_method = join(size_method, {{"Flow-Pressure Drop Processing", 5}, {"Flow Processing Only", 4}});
  if (method == 104) size_method.push_back({"Longest Run Method", 8});
  size_method = join(
      size_method,
      {{"No Path Processing", 0}, {"Process Along Largest Flow", 2}, {"Process Along Smallest Flow", 1}});
  if (method == 104) size_method.push_back({"Sum Of Pressure Loss", 9});
  k.insert(k.end(),
           {
               {"1TO10", numbered(1, 10)},
               {"CUST_SYM_TYPE", cust},
               {"CUST_SYM_TYPE+", join({{"Default", 0}}, cust)},
               {"FONTUS", {{"Feet", 1}, {"Printer Points", 0}}},
               {"GRP_TYPE", groups},
               {"GRP_TYPE_SEL", join(groups, kSpecialGroupsX)},
               {"HYD_TYPE",
                {{"Compressor", 2},
                 {"Fitting", 5},
                 {"Pipe", 0},
                 {uk ? "Governor" : "Regulator", 1},
                 {"Valve", 3},
                 {"Well", 4}}},
               {"LINE_TYPE+", join({{"Default", 0}}, kLineStylesX)},
               {"LINE_TYPE", kLineStylesX},
               {"NODE_SYM_SIZE", {{"Default", 0}, {"Feet", 1}, {"% Of Display", -1}}},
               {"CUST_SYM_SIZE", {{"Default", 0}, {"Feet", 1}, {"% Of Display", -1}}},
               {"NODE_SYM_SIZE_VAL", {{"Default", 0}}},
               {"NODE_SYM_TYPE+", join({{"Default", 0}}, kNodeSymbolsX)},
               {"NODE_SYM_TYPE", kNodeSymbolsX},
               {"PIPE_LINE_SIZE",
                join({{"Default", 0}, {"Facility Table", 98}, {"Pipe Property Table", 99}}, numbered(1, 10))},
               {"PIPE_LINE_TYPE+", join({{"Default", 0}, {"Facility Table", 98}, {"Pipe Property Table", 99}},
                                        kPipeLineStylesX)},
               {"PIPE_LINE_TYPE", kPipeLineStylesX},
               {"SIZE_GRP", sizing},
               {"SIZE_GRP_FTG", join({{"Any", 99}, {"Connection", 98}, {"Termination", 97}}, sizing)},
               {"SIZE_METHOD", size_method},
               {"SYM_SIZE_STYLE", {{"Default", 0}, {"Feet", 1}, {"% Of Display", -1}}},
               {"SYM_TYPE+", join({{"Default", 0}}, kSymbolTypesX)},
               {"SYM_TYPE", kSymbolTypesX},
               {"TEXT_ROT", join({{"Default", -1}}, numbered(0, 180, 15))},
               {"TEXT_XY", {{"Default", -1}}},
           });
  return k;
}

TEST_F(EnumTest, SharedRowSetsHaveTheirCounts) {
  EXPECT_EQ(kNodeSymbolsX.size(), 11u);
  EXPECT_EQ(kCustExtraX.size(), 8u);
  EXPECT_EQ(kSymbolTypesX.size(), 28u);
  EXPECT_EQ(kLineStylesX.size(), 19u);
  EXPECT_EQ(kPipeLineStylesX.size(), 13u);
  EXPECT_EQ(kSpecialGroupsX.size(), 6u);
  EXPECT_EQ(all_keys(0).size(), 64u);
}

TEST_F(EnumTest, EveryKeyFillsItsRowsInOrderUnderEachDesignMethod) {
  for (int16_t method : {0, 100, 101, 102, 104, 105}) {
    design_method() = method;
    for (const auto& [key, rows] : all_keys(method)) {
      SCOPED_TRACE(key + " under design method " + std::to_string(method));
      EXPECT_EQ(enum_fill(key), rows);
    }
  }
}

TEST_F(EnumTest, ConditionalCounts) {
  struct Case {
    const char* key;
    int16_t method;
    std::size_t count;
  };
  const Case cases[] = {{"SIZE_METHOD", 0, 6},      {"SIZE_METHOD", 104, 9},   {"CUST_SYM_TYPE", 104, 11},
                        {"CUST_SYM_TYPE", 105, 19}, {"PIPE_LINE_SIZE", 0, 13}, {"TEXT_ROT", 0, 14},
                        {"GRP_TYPE", 0, 1},         {"GRP_TYPE", 104, 13}};
  for (const Case& c : cases) {
    design_method() = c.method;
    EXPECT_EQ(enum_fill(c.key).size(), c.count) << c.key << " " << c.method;
  }
}

TEST_F(EnumTest, EachCodeGivesItsFirstCaptionAndBack) {
  for (int16_t method : {0, 100, 104, 105}) {
    design_method() = method;
    for (const auto& [key, rows] : all_keys(method)) {
      SCOPED_TRACE(key);
      for (const Entry& row : rows) {
        // The first row carrying the code is the one mode 1 gives.
        std::string first;
        for (const Entry& r : rows)
          if (r.second == row.second) {
            first = r.first;
            break;
          }
        double code = row.second;
        // GRP_TYPE_SEL overwrites the code to look up with 30001.
        if (key != "GRP_TYPE_SEL") {
          EXPECT_EQ(Enum_Text_For_Code(key, code), first);
        }
        // Mode 2 finds the first row of that caption.
        int32_t want = row.second;
        for (const Entry& r : rows)
          if (r.first == row.first) {
            want = r.second;
            break;
          }
        // GRP_TYPE builds its special rows only for a value above 30000.
        if (key == "GRP_TYPE" && want > 30000) continue;
        EXPECT_EQ(Enum_Code_For_Text(key, row.first), want) << row.first;
      }
    }
  }
}

TEST_F(EnumTest, ModeTwoComparesExactlyAndFallsBackToTheNumber) {
  struct Case {
    const char* key;
    const char* text;
    int32_t want;
  };
  const Case cases[] = {
      {"EQ_REG", "fisher", 0},  // case matters
      {"EQ_REG", "Fisher", 0},  // the row's own code
      {"EQ_REG", "Rockwell", 1},
      {"TEXT_ROT", "45", 45},      // a row
      {"EQ_REG", "12", 12},        // no row: the caption's own number
      {"EQ_REG", "12.5 psi", 12},  // rounded half to even
      {"EQ_REG", "13.5", 14},
      {"NO_SUCH_KEY", "12", 0},  // unknown key: nothing done
      {"LINE_TYPE", "Zig-Zagged", 13},
      {"LINE_TYPE", "Zig-Zaged", 0},  // the dispatcher's spelling is not a row here
      {"SYM_TYPE", "---", -1},
      {"eq_reg", "Fisher", 0},  // keys compare exactly
  };
  for (const Case& c : cases) EXPECT_EQ(Enum_Code_For_Text(c.key, c.text), c.want) << c.key << " " << c.text;
  EXPECT_EQ(Enum_Text_For_Code("SYM_TYPE", -1), "---");
  EXPECT_EQ(Enum_Text_For_Code("EQ_REG", 99), "");
  EXPECT_EQ(Enum_Text_For_Code("eq_reg", 0), "");
  EXPECT_EQ(Enum_Text_For_Code("ON/OFF", 1), "Off");
}

TEST_F(EnumTest, UnknownKeyAndOtherModesLeaveEverythingAsItWas) {
  MemoryList l(MemoryList::Kind::DropDown);
  l.add_item("kept", 5);
  std::string text = "as passed";
  double value = 7;
  Make_Enum_List("NOT_A_KEY", 0, &l, text, value);
  Make_Enum_List("NOT_A_KEY", 1, &l, text, value);
  Make_Enum_List("NOT_A_KEY", 2, &l, text, value);
  EXPECT_EQ(entries(l), (Rows{{"kept", 5}}));
  EXPECT_EQ(text, "as passed");
  EXPECT_EQ(value, 7);
  Make_Enum_List("Y/N", 3, &l, text, value);
  EXPECT_EQ(entries(l), (Rows{{"kept", 5}}));
  EXPECT_EQ(text, "as passed");
  // Mode 0 with value 0 appends; nonzero clears first.
  value = 0;
  Make_Enum_List("Y/N", 0, &l, text, value);
  EXPECT_EQ(entries(l), (Rows{{"kept", 5}, {"Yes", 1}, {"No", 0}}));
  value = -1;
  Make_Enum_List("Y/N", 0, &l, text, value);
  EXPECT_EQ(entries(l), (Rows{{"Yes", 1}, {"No", 0}}));
}

TEST_F(EnumTest, GroupTypesWithAndWithoutTheDataListFile) {
  // Without the file: the built-in list; the special rows only above 30000.
  EXPECT_EQ(Enum_Text_For_Code("GRP_TYPE", 30004), "Bill Of Materials");
  EXPECT_EQ(Enum_Text_For_Code("GRP_TYPE", 30000), "");
  EXPECT_EQ(Enum_Code_For_Text("GRP_TYPE", "Color Legend"), 0);
  EXPECT_EQ(Enum_Code_For_Text("GRP_TYPE_SEL", "Color Legend"), 30001);
  std::string text;
  double value = 0;
  Make_Enum_List("GRP_TYPE_SEL", 1, nullptr, text, value);
  EXPECT_EQ(value, 30001);
  EXPECT_EQ(text, "Color Legend");
  // Filling GRP_TYPE_SEL clears first, whatever the caller asked.
  MemoryList l(MemoryList::Kind::DropDown);
  l.add_item("old");
  value = 0;
  Make_Enum_List("GRP_TYPE_SEL", 0, &l, text, value);
  EXPECT_EQ(l.count(), 7);
  EXPECT_EQ(l.caption(0), "Unspecified");

  // With grp_type.lst in the data-list folder, its entries replace the
  // built-in list (not even "Unspecified" stays).
  auto& g = nv::shell::settings_globals();
  g.Datalists_Folder = tree.folder("Datalists");
  tree.write("Datalists/grp_type.lst", "9.1\r\n");
  std::vector<std::string> asked;
  list_seams().Load_Data_List = [&](std::vector<DataList>& lists, int16_t& count, const std::string& name) {
    asked.push_back(name);
    DataList d;
    d.name = name;
    d.add("Station", 3);
    d.add("Crossing", 31000);
    lists.push_back(d);
    return ++count;
  };
  EXPECT_EQ(enum_fill("GRP_TYPE"), (Rows{{"Station", 3}, {"Crossing", 31000}}));
  EXPECT_EQ(enum_fill("GRP_TYPE_SEL"), join({{"Station", 3}, {"Crossing", 31000}}, kSpecialGroupsX));
  EXPECT_EQ(Enum_Text_For_Code("GRP_TYPE", 31000), "Crossing");
  EXPECT_EQ(Enum_Code_For_Text("GRP_TYPE", "Station"), 3);
  EXPECT_EQ(asked.front(), "grp_type");

  // A file that does not load falls back to the built-in list.
  list_seams().Load_Data_List = [](std::vector<DataList>&, int16_t&, const std::string&) -> int16_t {
    return 0;
  };
  EXPECT_EQ(enum_fill("GRP_TYPE"), (Rows{{"Unspecified", 0}}));
}

TEST_F(EnumTest, LongDataListsAreNotCutAtAHundredRows) {
  DataList d;
  for (int i = 0; i < 150; ++i) d.add("Group " + std::to_string(i), int16_t(i));
  list_seams().Size_Group_List.lists = {d};
  list_seams().Size_Group_List.index = 1;
  Rows got = enum_fill("SIZE_GRP_FTG");
  ASSERT_EQ(got.size(), 153u);
  EXPECT_EQ(got[0], (Entry{"Any", 99}));
  EXPECT_EQ(got.back(), (Entry{"Group 149", 149}));
  EXPECT_EQ(Enum_Text_For_Code("SIZE_GRP", 120), "Group 120");
}

TEST_F(EnumTest, LengthUnitCaptionFollowsTheModel) {
  nv::shell::model_values().Unit_Names[2] = "Metres";
  EXPECT_EQ(Enum_Text_For_Code("FONTUS", 1), "Metres");
  EXPECT_EQ(Enum_Code_For_Text("NODE_SYM_SIZE", "Metres"), 1);
}

}  // namespace
}  // namespace nv::lists::test
