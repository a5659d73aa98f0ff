// The dispatcher: its own lists, the forwarding of keys, the lists drawn
// from the model and the machine, and the look-ups through the work list.
#include <cstring>
#include <memory>

#include "base/shell_globals.h"
#include "lists/list_dispatcher.h"
#include "lists/tests/lists_test_support.h"
#include "store/nv10gdi.h"

namespace nv::lists::test {
namespace {

// The dispatcher's own fixed lists, key by key.
const std::vector<std::pair<std::string, Rows>> kOwnLists = {
    {"ON/OFF", {{"On", 1}, {"Off", 0}}},
    {"OFF/ON", {{"On", 0}, {"Off", 1}}},
    {"Y-1", {{"Yes", -1}}},
    {"N0", {{"No", 0}}},
    {"DFLT", {{"Default", -1}}},
    {"DFLT0", {{"Default", 0}}},
    {"ATT_MATCH", {{"Found", 1}}},
    {"ASGND", {{"Assigned", 1}, {"Unassigned", 0}}},
    {"ARROW_SYM", {{"Arrow Head", 1}, {"Chevron", 0}}},
    {"PIPE_FITTING", {{"Fitting", 5}, {"Pipe", 0}}},
    {"COLOR", {{"Default", -1}, {"Click To Select Color...", 0}}},
    {"COLOR_ONLY", {{"Click To Select Color...", 0}}},
    {"TB_TEXT_POS", {{"Below Image", 1}, {"Beside Image", 0}}},
    {"ISO_PLANE", {{"Z-X", 1}, {"Z-Y", 2}}},
    {"U_TEXT", {{"Scale User Text Size", 9}, {"User Text Size", 0}}},
    {"U_LINE", {{"Pattern Spacing", 0}, {"Scale Pattern Spacing", 9}}},
    {"U_SYMBOL", {{"Scale User Graphic Symbol Size", 9}, {"User Graphic Symbol Size", 0}}},
    {"SEARCH_OP_ALL",
     {{"=", 0},
      {"<>", 7},
      {"<", 1},
      {">", 2},
      {"<=", 3},
      {">=", 4},
      {"Min", 5},
      {"Max", 6},
      {"Like", 8},
      {"Not Like", 9},
      {"Starts With", 10},
      {"Ends With", 11}}},
    {"SEARCH_OP_NUM",
     {{"=", 0}, {"<>", 7}, {"<", 1}, {">", 2}, {"<=", 3}, {">=", 4}, {"Min", 5}, {"Max", 6}}},
    {"SEARCH_OP_STR",
     {{"=", 0}, {"<>", 7}, {"Like", 8}, {"Not Like", 9}, {"Starts With", 10}, {"Ends With", 11}}},
    {"SEARCH_OP_BOL", {{"=", 0}, {"<>", 7}}},
    {"SEARCH_OP_EQ", {{"=", 0}}},
    {"TB_DATA",
     {{"Blank Line", 9},
      {"Current Date", 1},
      {"Data Item - Multiline", 2},
      {"Data Item - Single Line", 3},
      {"Fixed Text Value", 0},
      {"Plot Scale Value", 7},
      {"Section Break", 8},
      {"User Graphic Line", 4},
      {"User Graphic Line & Symbol", 5},
      {"User Graphic Symbol", 6}}},
    {"TB_LOGO_POS", {{"Center", 1}, {"Left", 0}, {"Right", 2}}},
    {"TB_ORIENT",
     {{"Horizontal - Bottom", 4}, {"Horizontal - Top", 3}, {"Vertical - Left", 1}, {"Vertical - Right", 2}}},
    {"CTRL_F",
     {{"Customer Location", 0},
      {"DXF Text Value", 4},
      {"Node Location", 1},
      {"Pipe Location", 2},
      {"User Text Value", 3}}},
    {"DB_TYPE",
     {{"Float - Double", 7},
      {"Float - Single", 6},
      {"Integer - Long", 4},
      {"Integer - Short", 3},
      {"Text", 10}}},
    {"TRACE_STYLE",
     {{"Trace All Directions", 2},
      {"Trace To Any Flow Control Device", 3},
      {"Trace Downstream - All Flow Paths", 1},
      {"Trace Downstream - Primary Flow Path Only", 6},
      {"Trace To Maintained Valves Only", 5},
      {"Trace Upstream - All Flow Paths", 0},
      {"Trace Upstream - Primary Flow Path Only", 7},
      {"Trace To Primary Source", 8},
      {"Trace To Regulators", 20}}},
    {"UL",
     {{"Solid", 1},
      {"Circled", 15},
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
      {"Ticked", 14},
      {"Zig-Zaged", 13}}},
    {"US", {{"Box - Hollow", -3},         {"Box - Solid", 3},        {"Box - T", -109},
            {"Circle - Hollow", -2},      {"Circle - Solid", 2},     {"Circle - X", -110},
            {"Circle - X Long", -111},    {"Circle - Slashed", -16}, {"Diamond - Hollow", -7},
            {"Diamond - Solid", 7},       {"Star - Hollow", -6},     {"Star - Solid", 6},
            {"Sun - Hollow", -4},         {"Sun - Solid", 4},        {"Triangle - Hollow", -5},
            {"Triangle - Solid", 5},      {"Cap - Style 1", 12},     {"Cap - Style 2", 13},
            {"Regulator - Hollow", -11},  {"Regulator - Solid", 11}, {"Valve - Hollow", -10},
            {"Valve - Solid", 10},        {"Size Change", 106},      {"North Arrow", -14},
            {"North Arrow & Scale", -114}}},
    {"XYZ", {{"X", 0}, {"-X", 0}, {"Y", 0}, {"-Y", 0}, {"Z", 0}, {"-Z", 0}}},
    {"NV_PROPERTY_TABLE",
     {{"COMPRESSOR", 0}, {"FITTING", 0}, {"PIPE", 0}, {"REGULATOR", 0}, {"VALVE", 0}, {"WELL", 0}}},
    {"NV_UNITS_LIST",
     {{"COORDINATE", 0},
      {"DIAMETER", 0},
      {"EFFICIENCY", 0},
      {"ELEVATION", 0},
      {"ENERGY", 0},
      {"FLOW", 0},
      {"FUEL", 0},
      {"HEATING", 0},
      {"LENGTH", 0},
      {"POWER", 0},
      {"PRESSURE", 0},
      {"TEMPERATURE", 0},
      {"VELOCITY", 0},
      {"VISCOSITY", 0},
      {"VOLUME", 0}}},
    {"RI",
     {{"Customer Load Per Unit", 404},
      {"Customer Unit Count", 421},
      {"Node Elevation", 313},
      {"Node Heating Value", 320},
      {"Node Load, Base", 305},
      {"Node Load, External", 310},
      {"Node Load, Total Adjusted", 335},
      {"Node Load, Total Unadjusted", 334},
      {"Node Pressure", 302},
      {"Node Specific Gravity", 318},
      {"Node Specific Heat Ratio", 319},
      {"Node Temperature", 314},
      {"Node Viscosity", 317},
      {"Pipe Customer Count", 22},
      {"Pipe Diameter", 35},
      {"Pipe Efficiency", 11},
      {"Pipe Flow Rate", 12},
      {"Pipe Pressure, Average", 40},
      {"Pipe Pressure, Inlet", 42},
      {"Pipe Pressure, Outlet", 41},
      {"Pipe Pressure Drop", 14},
      {"Pipe Reynolds Number", 65},
      {"Pipe Velocity", 33}}},
};

Rows make(const std::string& key) {
  return filled([&](ListControl& l) { Make_List(l, key, 1); });
}

Rows counted(int from, int to, int step = 1) {
  Rows r;
  for (int n = from; n <= to; n += step) r.push_back({std::to_string(n), n});
  return r;
}

using DispatchTest = ListsTest;

TEST_F(DispatchTest, OwnListsInOrderAndInAnyCase) {
  EXPECT_EQ(kOwnLists.size(), 34u);
  for (const auto& [key, rows] : kOwnLists) {
    EXPECT_EQ(make(key), rows) << key;
    std::string lower = key;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(make(lower), rows) << lower;
  }
  const std::pair<const char*, Rows> ranges[] = {{"0TO7", counted(0, 7)},     {"0TO15", counted(0, 15)},
                                                 {"0TO359", counted(0, 359)}, {"1TO10", counted(1, 10)},
                                                 {"1TO25", counted(1, 25)},   {"1TO100", counted(1, 100)},
                                                 {"1TO255", counted(1, 255)}, {"5TO100", counted(5, 100, 5)}};
  for (const auto& [key, rows] : ranges) EXPECT_EQ(make(key), rows) << key;
  EXPECT_EQ(make("0to7"), counted(0, 7));
  EXPECT_EQ(make("5TO100").size(), 20u);
  EXPECT_EQ(make("0TO359").size(), 360u);
  EXPECT_EQ(make("US").size(), 25u);
  EXPECT_EQ(make("UL").back(), (Entry{"Zig-Zaged", 13}));
}

TEST_F(DispatchTest, ForwardedKeysCompareExactly) {
  // "PUS" reaches the unit list; "pus" is looked for among the dispatcher's
  // own keys and the enumerations, which do not hold it.
  EXPECT_EQ(make("PUS").size(), 21u);
  EXPECT_TRUE(make("pus").empty());
  MemoryList l;
  l.add_item("kept");
  Make_List(l, "pus", 0);
  EXPECT_EQ(l.count(), 1);
  EXPECT_EQ(make("EQ_PIPE").size(), 24u);  // the pipe builder, not the file list's two rows
  EXPECT_EQ(make("EQ_PIPE_FAC").size(), 25u);
  EXPECT_EQ(make("C_SEARCH").front(), (Entry{"Address", 2}));
  EXPECT_EQ(make("N_SEARCH"), (Rows{{"Name", 0}, {"Record Number", 4}}));
  EXPECT_EQ(make("NDT_TEXT").front(), (Entry{"Node Name", 301}));
  EXPECT_EQ(make("CDT_TEXT").front(), (Entry{"Customer Internal ID Number", 401}));
  EXPECT_EQ(make("PDT_TEXT").front(), (Entry{"Pipe Size/Type Code", 7}));
  // Item keys are not the dispatcher's: they reach the enumerations, empty.
  EXPECT_TRUE(make("PDT_ITEM").empty());
  // Other keys go to the enumerations, upper-cased; "ON/OFF" is the
  // dispatcher's own with the reverse codes.
  EXPECT_EQ(make("zf_method").size(), 5u);
  EXPECT_EQ(make("ON/OFF").front(), (Entry{"On", 1}));
}

TEST_F(DispatchTest, BackgroundLayers) {
  struct Layer {
    std::string name;
    int type, shown;
  };
  std::vector<Layer> layers = {{"site.bmp", 1, 1},
                               {"roads.shp", 3, 1},
                               {"hidden.bmp", 1, 0},
                               {"placed.dxf", 12, 1},
                               {"plan.dxf  ", 2, 1}};
  list_seams().GetImgVal = [&](int16_t rec, char* text, int16_t code) -> double {
    if (rec == 0 && code == 15) return double(layers.size());
    if (rec < 1 || rec > int(layers.size())) return 0;
    const Layer& l = layers[rec - 1];
    if (code == 1) std::strcpy(text, l.name.c_str());
    return code == 2 ? l.type : code == 8 ? l.shown : 0;
  };
  EXPECT_EQ(make("IMG_ON"), (Rows{{"site.bmp", 1}, {"roads.shp", 2}, {"placed.dxf", 4}, {"plan.dxf", 5}}));
  EXPECT_EQ(make("IMG_BMP"), (Rows{{"site.bmp", 1}}));
  EXPECT_EQ(make("SHP_IMG_ONLY"), (Rows{{"roads.shp", 2}}));
  EXPECT_EQ(make("IMG_ONLY"),
            (Rows{{"Graphically Select It...", 0}, {"site.bmp", 1}, {"roads.shp", 2}, {"plan.dxf", 5}}));
  layers = {{"a", 5, 1}, {"b", 12, 1}, {"c", 16, 1}, {"d", 1, 0}};
  EXPECT_TRUE(make("IMG_ONLY").empty());
  // An entry left by an earlier fill counts.
  MemoryList l;
  l.add_item("earlier", 9);
  Make_List(l, "IMG_ONLY", 0);
  EXPECT_EQ(entries(l), (Rows{{"Graphically Select It...", 0}, {"earlier", 9}}));
}

// Without a fake, the lists read the store's layer registry.
TEST_F(DispatchTest, BackgroundLayersOfTheModel) {
  FreeImg(1, 100, 1, 1);
  EXPECT_TRUE(make("IMG_ON").empty());
  ReallocImg(2);
  const std::pair<const char*, int> layers[] = {{"parcels.bmp", 1}, {"streets.shp", 3}};
  for (int16_t r = 1; r <= 2; ++r) {
    SetImgVal(r, 1, layers[r - 1].first, 0);
    SetImgVal(r, 2, "", layers[r - 1].second);
    SetImgVal(r, 8, "", 1);
  }
  EXPECT_EQ(make("IMG_ON"), (Rows{{"parcels.bmp", 1}, {"streets.shp", 2}}));
  EXPECT_EQ(make("IMG_BMP"), (Rows{{"parcels.bmp", 1}}));
  EXPECT_EQ(make("SHP_IMG_ONLY"), (Rows{{"streets.shp", 2}}));
  EXPECT_EQ(make("IMG_ONLY"),
            (Rows{{"Graphically Select It...", 0}, {"parcels.bmp", 1}, {"streets.shp", 2}}));
  // A layer turned off leaves the lists.
  SetImgVal(1, 8, "", 0);
  EXPECT_EQ(make("IMG_ON"), (Rows{{"streets.shp", 2}}));
  FreeImg(1, 100, 1, 1);
  EXPECT_TRUE(make("IMG_ONLY").empty());
}

TEST_F(DispatchTest, SavedViewsRecentValuesAndPrinters) {
  auto& views = list_seams().Saved_Views;
  views.push_back({"North", 0, 0, 1, 1, 1});
  views.push_back({"Iso one", 0, 0, 1, 1, 3});
  views.push_back({"Sheet", 0, 0, 1, 1, 2});
  views.push_back({"South\r\n", 0, 0, 1, 1, 1});
  EXPECT_EQ(make("VIEWS_PLAN"), (Rows{{"North", 0}, {"South", 0}}));
  EXPECT_EQ(make("VIEWS_ISO"), (Rows{{"Iso one", 0}}));
  EXPECT_EQ(make("PLOT_WINDOW"), (Rows{{"Sheet", 0}}));

  Rows ten_empty(10, Entry{"", -1});
  for (const char* k : {"LAST_QRY_C", "LAST_QRY_N", "LAST_QRY_P", "LAST_MUP_C", "LAST_MUP_N", "LAST_MUP_P",
                        "LAST_MUP_GTX", "LAST_MUP_UGD"})
    EXPECT_EQ(make(k), ten_empty) << k;
  auto mass_update = std::make_shared<std::array<std::array<std::string, 10>, 5>>();
  auto query = std::make_shared<std::array<std::array<std::string, 10>, 3>>();
  const auto bound = list_seams().Recent_Values;
  list_seams().Recent_Values = [mass_update, query](bool mup,
                                                    int16_t i) -> const std::array<std::string, 10>& {
    return mup ? (*mass_update)[size_t(i)] : (*query)[size_t(i)];
  };
  (*mass_update)[3][0] = "newest";
  (*query)[kQueryNode][1] = "older";
  EXPECT_EQ(make("LAST_MUP_GTX")[0], (Entry{"newest", -1}));
  EXPECT_EQ(make("LAST_QRY_N")[1], (Entry{"older", -1}));
  EXPECT_EQ(make("LAST_QRY_P")[1], (Entry{"", -1}));
  list_seams().Recent_Values = bound;

  // The printer to a PDF file: the only one with none installed, else last.
  EXPECT_EQ(make("PRINTER"), (Rows{{"", 0}, {"Print to File (PDF)", 0}}));
  nv::model::printer_source().printer_names = [] {
    return std::vector<std::string>{"Office Laser", "  ", "Plotter A0"};
  };
  EXPECT_EQ(make("PRINTER"),
            (Rows{{"", 0}, {"Office Laser", 0}, {"Plotter A0", 0}, {"Print to File (PDF)", 0}}));
}

TEST_F(DispatchTest, LookUpsThroughTheWorkList) {
  EXPECT_EQ(List_Text_For_Code(0, "TB_ORIENT", 3), "Horizontal - Top");
  EXPECT_EQ(List_Text_For_Code(1, "TB_ORIENT", 1), "Vertical - Left");  // already filled
  EXPECT_EQ(List_Text_For_Code(1, "TB_ORIENT", 9), "");
  EXPECT_EQ(List_Code_For_Text(0, "TB_DATA", "plot scale value  "), 7);
  EXPECT_EQ(List_Code_For_Text(1, "TB_DATA", "Section Break\r\n"), 8);
  EXPECT_EQ(List_Code_For_Text(1, "TB_DATA", "Fixed Text Value"), 0);
  EXPECT_EQ(List_Code_For_Text(1, "TB_DATA", "No such item"), 0);
  // With the filled flag set, the list of the last fill answers.
  EXPECT_EQ(List_Text_For_Code(1, "TB_LOGO_POS", 1), "Current Date");
  EXPECT_EQ(List_Text_For_Code(0, "TB_LOGO_POS", 1), "Center");
  EXPECT_EQ(List_Code_For_Text(0, "TB_TEXT_POS", "beside image"), 0);
  EXPECT_EQ(List_Code_For_Text(0, "TB_TEXT_POS", "Below Image"), 1);
}

}  // namespace
}  // namespace nv::lists::test
