// The node page: every row of a fixture node, its numbers in the decimals
// the node table gives them, and the values it works out
// (absolute pressure, the effective loads for every flag combination, the
// energy rate) against the formulas written out here.
#include <cstdio>
#include <fstream>

#include "base/engineering_helpers.h"
#include "base/text_conversion.h"
#include "editor/tests/panel_test_support.h"
#include "lists/code_conversions.h"
#include "model/header_file.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

std::string f(const char* pattern, double v) {
  char b[64];
  std::snprintf(b, sizeof b, pattern, v);
  return b;
}

class NodePageTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    auto& mv = nv::shell::model_values();
    mv.Decimals_Table[7] = 2;
    mv.Decimals_Table[8] = 1;
    mv.Decimals_Table[9] = 1;
    mv.Decimals_Table[26] = 1;
    mv.Decimals_Table[27] = 4;
    mv.Decimals_Table[28] = 2;
    mv.Decimals_Table[29] = 3;
    mv.Temperature_Unit_Name = "F";
    mv.Pressure_Unit_Factor = 1;
    auto& hg = nv::model::header_globals();
    hg.Elevation_Unit_Name = "Feet";
    hg.Viscosity_Unit_Name = "cP";
    hg.Heating_Value_Unit_Name = "Btu/cf";
    hg.Pressure_Unit_Name = "PSIA";
    hg.Design_Factor = 0.9;
    const std::pair<int32_t, double> fields[] = {
        {302, 50}, {362, 1},  {303, 0},    {305, 100},  {306, 1},     {307, 1},    {308, 0},
        {311, 1},  {312, 0},  {310, 2000}, {363, 10},   {341, 500},   {345, 12.5}, {314, 60},
        {315, 0},  {371, 0},  {360, 0},    {318, -0.6}, {317, 0.012}, {320, 1000}, {319, 1.31},
        {330, 2},  {329, 0},  {328, -1},   {367, 0},    {326, 0},     {323, 0},    {324, 0},
        {381, 1},  {380, 48}, {382, 2},    {383, 3.19}, {316, 14.7}};
    for (auto [code, v] : fields) SetNdtVal(2, code, "", v);
    SetNdtVal(2, 301, "N2", 0);
    SetNdtVal(2, 304, "PSIG", 0);
    SetNdtVal(2, 309, "CFH", 0);
  }
};

TEST_F(NodePageTest, EveryRow) {
  show(2, 2);
  const std::string id = f("%.0f", GetNdtVal(2, nullptr, 377));
  auto h = [](const char* c, int16_t code, int32_t style) { return Row{c, c, code, style}; };
  auto a = [](const char* c, int32_t code) { return Row{c, c, code + 10000, kStyleAction}; };
  const std::string hyd = nv::lists::List_Code_To_Text("NODE_HYD_TYPE", 0);
  const std::string sym = nv::lists::List_Code_To_Text("NODE_SYM_TYPE+", 2);
  char date[16] = {};
  GetNdtVal(2, date, 359);
  const std::vector<Row> want = {
      {"Name", "N2", 301, kStyleFixed},
      {"Record Number", "2", 347, kStyleFixed},
      {"Internal ID Number", id, 377, kStyleFixed},
      {"Pipe Node 1", "1", 351, kStyleFixed},
      {"Pipe Node 2", "3", 352, kStyleFixed},
      h("[-] Hydraulic Data Items...", -10002, kStyleEdit),
      {"   Name", "N2", 301, kStyleEdit},
      {"   Pressure", "50.00", 302, kStyleEdit},
      {"   Pressure Units", "PSIG", 304, kStyleEdit},
      {"   Assigned Pressure Units", "PSIG", 362, kStyleReadOnly},
      {"   Pressure Known", "Yes", 303, kStyleEdit},
      {"   Base Load", "100.0", 305, kStyleEdit},
      {"   Load Units", "CFH", 309, kStyleEdit},
      {"   Base Load Known", "No", 306, kStyleEdit},
      {"   Adjust Base Load", "Yes", 307, kStyleEdit},
      {"   Base Load Status", "On", 308, kStyleEdit},
      {"   Adjust External Load", "Yes", 311, kStyleEdit},
      {"   External Load Status", "On", 312, kStyleEdit},
      {"   Elevation", "12.5", 345, kStyleEdit},
      {"   Elevation Units", "Feet", 0, kStyleReadOnly},
      {"   Temperature", "60", 314, kStyleEdit},
      {"   Temperature Units", "F", 0, kStyleReadOnly},
      {"   Temperature Known", "Yes", 315, kStyleEdit},
      {"   Hydraulic Type", hyd, 371, kStyleEdit},
      {"   Hydraulic Status", "On", 360, kStyleEdit},
      h("[-] Gas Properties Values...", -10012, kStyleEdit),
      {"   Specific Gravity", "0.600", 318, kStyleEdit},
      {"   Viscosity", "0.0120", 317, kStyleEdit},
      {"   Viscosity Units", "cP", 0, kStyleReadOnly},
      {"   Heating Value", "1000.0", 320, kStyleEdit},
      {"   Heating Value Units", "Btu/cf", 0, kStyleReadOnly},
      {"   Specific Heat", "1.31", 319, kStyleEdit},
      {"   Properties Known", "No", 333, kStyleEdit},
      h("[-] Graphic Data Items...", -10005, 2),
      {"   X-Coordinate", "1000.000", 321, kStyleEdit},
      {"   Y-Coordinate", "0.000", 322, kStyleEdit},
      {"   Coordinate Units", "Feet", 0, kStyleReadOnly},
      {"   Symbol Style", sym, 330, kStyleEdit},
      {"   Symbol Size Style", "Default", 329, kStyleEdit},
      {"   Symbol Size", "0", 349, kStyleEdit},
      {"   Symbol Color", "Default", 328, kStyleEdit},
      {"   Selected Color", "", 343, GetNodeColor(-1) == 0 ? 0 : GetNodeColor(-1)},
      {"   Allow Intersection Flag", "Yes", 361, kStyleEdit},
      h("[-] Text Display Items...", -10006, kStyleEdit),
      {"   Display Text Items", "No", 326, kStyleEdit},
      {"   Text Location Style", "Default", 0, kStyleReadOnly},
      h("[-] Calibration Data Values...", -10019, 2),
      {"   Calibration Type", "Pressure", 381, kStyleEdit},
      {"   Calibration Value", "48.00", 380, kStyleEdit},
      {"   Calibration Diff", "2.00", 382, kStyleReadOnly},
      {"   Calibration Diff, %", f("%.2f", GetNdtVal(2, nullptr, 383)), 383, kStyleReadOnly},  // the store's
      h("[-] Miscellaneous Data Values...", -10010, 2),
      {"   Pipe Count", "2", 350, kStyleReadOnly},
      {"   Edit Date", nv::shell::Format_Short_Date(nv::shell::Buffer_To_Text(date)), 359, kStyleReadOnly},
      h("[-] Calculated Values...", -10009, 2),
      {"   Pressure (Gauge)", "50.00 PSIG", 0, kStyleReadOnly},
      {"   Atmospheric Pressure", "14.70 PSIA", 0, kStyleReadOnly},
      {"   Pressure (Absolute)", "64.70 PSIA", 0, kStyleReadOnly},  // absolute, not gauge
      // Unknown base load stays; the external load is adjusted by the
      // design factor: 2000 / 10 * 0.9; the fixed one is not: 500 / 10.
      {"   Base Load", "100.0 CFH", 0, kStyleReadOnly},
      {"   External Load", "180.0 CFH", 0, kStyleReadOnly},
      {"   External Load (Fixed)", "50.0 CFH", 0, kStyleReadOnly},
      {"   Total Load", "330.0 CFH", 0, kStyleReadOnly},
      {"   Flow Error", f("%.1f CFH", GetNdtVal(2, nullptr, 375)), 0, kStyleReadOnly},
      // 1000 Btu/cf * 330 cf/hr = 330,000 Btu/hr.
      {"   Total Energy Load", "330.0 MBtu/hr", 0, kStyleReadOnly},
      {"   Specific Gravity", "0.600", 0, kStyleReadOnly},
      {"   Viscosity", "0.0120 cP", 0, kStyleReadOnly},
      {"   Heating Value", "1000.0 Btu/cf", 0, kStyleReadOnly},
      {"   Specific Heat", "1.31", 0, kStyleReadOnly},
      h("[-] Actions - Select One...", -10099, kStyleEdit),
      a("   Add Associated User Text", 335),
      a("   Add To Favorite Results", 495),
      a("   Delete Selected Node", 55),
      a("   Edit Multiple Nodes", 79),
      a("   Flag Selected Node", 337),
      a("   Match All Node Properties", 204),
      a("   Match Node Graphic Properties", 181),
      a("   Match Node Hydraulic Properties", 184),
      a("   Move Selected Node", 18),
      a("   Print Data List Values", 13),
  };
  const std::vector<Row> got = rows();
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << i;
  EXPECT_EQ(grid->FixedRows(), 5);
  // Hidden: the assigned units (own units) and the default symbol size.
  EXPECT_EQ(grid->RowHeight(row_of(362)), 0);
  EXPECT_EQ(grid->RowHeight(row_of(349)), 0);
  EXPECT_EQ(grid->RowHeight(row_of(380)), panel_row_height());
  EXPECT_EQ(pick_state().Panel_Item_Kind, 2);

  // Shown by a creating command: no pipe rows, one action.
  int32_t r = 2;
  int16_t selection = 0;
  Grd_Show_Node(r, selection);
  EXPECT_EQ(row_of(351), -1);
  EXPECT_EQ(value_of(350), "2");
  EXPECT_EQ(grid->TextMatrix(grid->Rows() - 1, 0), "   Cancel Current GDI Command");
  EXPECT_EQ(grid->TextMatrix(grid->Rows() - 2, 0), "[-] Actions - Select One...");
}

TEST_F(NodePageTest, AbsolutePressureInTheNodesUnits) {
  // Pressure 50 in a unit of factor 0.5 (base 25), atmospheric 14.7 psi
  // (the system pressure unit names none): (14.7 + 25) / 0.5 = 79.4,
  // whatever the base conditions' unit.
  SetNdtVal(2, 362, "", 0.5);
  nv::shell::model_values().Pressure_Unit_Factor = 2;
  show(2, 2);
  EXPECT_EQ(value_captioned("Pressure (Absolute)"), "79.40 PSIA");
  // A pressure given absolute ("psia", factor 1) is its own absolute
  // pressure: 50 psia, no atmosphere added.
  SetNdtVal(2, 362, "", 1);
  SetNdtVal(2, 304, "psia", 0);
  show(2, 2);
  EXPECT_EQ(value_captioned("Pressure (Absolute)"), "50.00 psia");
  EXPECT_DOUBLE_EQ(nv::shell::Node_Absolute_Pressure(2), 50);
  EXPECT_DOUBLE_EQ(nv::shell::Node_Atmosphere_Added(2), 0);
  SetNdtVal(2, 304, "PSIG", 0);
  EXPECT_NEAR(nv::shell::Node_Absolute_Pressure(2), 50 + 14.7, 1e-5);
  // Units from the facility table: the assigned row shows the units.
  SetNdtVal(2, 362, "", -0.5);
  show(2, 2);
  EXPECT_EQ(value_of(304), "Facility Table");
  EXPECT_EQ(grid->RowHeight(row_of(362)), panel_row_height());
}

TEST_F(NodePageTest, AtmosphereInTheBasePressureUnit) {
  // The solve holds a node's atmosphere in the base pressure's unit
  // (header item 1), here inches of water (27.707 to the psi at 60 F),
  // whatever unit the sizing limits take (item 19): 408.17 in-wc is
  // 14.732 psi, and a 10 psig node is 24.73 psia, not 10 + 408.17.
  const nv::editor::test::ScratchFolder scratch("nv_node_patm_");
  ASSERT_FALSE(scratch.path().empty());
  const std::string hdr = scratch.path() + "node_patm.hdr";
  { std::ofstream(hdr) << "T\r\n"; }
  ASSERT_EQ(HdrIo(hdr.c_str(), "T", 1), 200);
  SetHdrVal(1, "IN-WC");
  SetNdtVal(2, 302, "", 10);
  SetNdtVal(2, 316, "", 408.17);
  const double psia = 10 + 408.17 / 27.707;
  for (const char* sizing_unit : {"PSIA", "PSIG", "", "ATM"}) {
    SCOPED_TRACE(sizing_unit);
    SetHdrVal(19, sizing_unit);
    EXPECT_NEAR(nv::shell::Node_Atmosphere_Added(2), 408.17 / 27.707, 1e-4);
    EXPECT_NEAR(nv::shell::Node_Absolute_Pressure(2), psia, 1e-4);
    show(2, 2);
    EXPECT_EQ(value_captioned("Pressure (Absolute)"), f("%.2f PSIA", psia));
    EXPECT_EQ(value_captioned("Atmospheric Pressure"), "408.17 IN-WC");
  }
  // A gauge or plain base unit labels the atmosphere absolute; none is psi.
  for (const char* base : {"PSIG", "PSI", ""}) {
    SCOPED_TRACE(base);
    SetHdrVal(1, base);
    SetNdtVal(2, 316, "", 14.7);
    show(2, 2);
    EXPECT_EQ(value_captioned("Atmospheric Pressure"), "14.70 PSIA");
    EXPECT_EQ(value_captioned("Pressure (Absolute)"), "24.70 PSIA");
  }
  SetHdrVal(19, "");
}

TEST_F(NodePageTest, PipeCountCountsEveryLink) {
  // Seven links at node 1: six listed, all seven counted.
  make_model({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}},
             {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}});
  show(2, 1);
  EXPECT_EQ(value_of(356), "7");
  EXPECT_EQ(row_of(357), -1);
  EXPECT_EQ(value_of(350), "7");
}

TEST_F(NodePageTest, LoadsForEveryFlagCombination) {
  const double base = 100, ext = 2000, fixed = 500, factor = 10, df = 0.9;
  for (int mask = 0; mask < 32; ++mask) {
    const int s308 = mask & 1, k306 = (mask >> 1) & 1, a307 = (mask >> 2) & 1, a311 = (mask >> 3) & 1,
              s312 = (mask >> 4) & 1;
    SetNdtVal(2, 308, "", s308);
    SetNdtVal(2, 306, "", k306);
    SetNdtVal(2, 307, "", a307);
    SetNdtVal(2, 311, "", a311);
    SetNdtVal(2, 312, "", s312);
    // The page's rule: a switched-off base load counts only while unknown;
    // a known load on is adjusted when asked; the external loads leave the
    // base units, the adjustable one times the design factor.
    const double B = s308 != 0 ? (k306 == 0 ? 0 : base) : (k306 == 0 && a307 != 0 ? base * df : base);
    const double E = s312 != 0 ? 0 : ext / factor * (a311 != 0 ? df : 1);
    const double F = s312 != 0 ? 0 : fixed / factor;
    show(2, 2);
    const int32_t calc = row_of(kGrpCalculated);
    auto calc_value = [&](const std::string& caption) {
      for (int32_t r = calc; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 0) == "   " + caption) return grid->TextMatrix(r, 1);
      return std::string("<none>");
    };
    EXPECT_EQ(calc_value("Base Load"), f("%.1f CFH", B)) << mask;
    EXPECT_EQ(calc_value("External Load"), f("%.1f CFH", E)) << mask;
    EXPECT_EQ(calc_value("External Load (Fixed)"), f("%.1f CFH", F)) << mask;
    const double T = B + E + F;
    EXPECT_EQ(calc_value("Total Load"), T != 0 ? f("%.1f CFH", T) : "<none>") << mask;
    // Btu/cf times cf/hr in thousands once the rate reaches 10,000.
    const double btu = 1000 * T;
    EXPECT_EQ(calc_value("Total Energy Load"), T == 0        ? "<none>"
                                               : btu < 10000 ? f("%.1f Btu/hr", btu)
                                                             : f("%.1f MBtu/hr", btu / 1000))
        << mask;
  }
}

}  // namespace
}  // namespace nv::editor::test
