// The pipe page of every link type and its calculated values, checked
// against the formulas written out here; the fitting rows, their totals and
// the fitting selection.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <cmath>
#include <cstdio>

#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/att_types.h"
#include "editing/fittings.h"
#include "editor/tests/panel_test_support.h"
#include "lists/list_seams.h"
#include "model/header_file.h"
#include "panel/SelectFitting.h"
#include "proptables/property_tables.h"
#include "store/nv10gdi.h"
#include "store/tests/tables_fixtures.h"

namespace nv::editor::test {
namespace {

using tables_test::Rec;
using tables_test::write_table;

std::string f(const char* pattern, double v) {
  char b[64];
  std::snprintf(b, sizeof b, pattern, v);
  return b;
}

class PipePageTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // No facility table an earlier test loaded: the type reads blank.
    FreeFac();
    auto& mv = nv::shell::model_values();
    mv.Decimals_Table[0] = 3;
    mv.Decimals_Table[1] = 4;
    mv.Decimals_Table[2] = 2;
    mv.Decimals_Table[3] = 3;
    mv.Decimals_Table[4] = 1;
    mv.Decimals_Table[5] = 3;
    mv.Decimals_Table[7] = 2;
    mv.Decimals_Table[12] = 100;  // drops per 100 feet
    mv.Unit_Names[15] = "FT";
    mv.Decimals_Table[10] = 1;
    mv.Pressure_Unit_Factor = 1;
    mv.Temperature_Unit_Name = "F";
    nv::model::Send_Base_Conditions(14.73f, 519.67f, "PSIA", "F", "cP", "Btu/cf");
    nv::model::header_globals().Efficiency_Unit_Name = "Fraction";
    // A pipe table: 2 IPS listed with wall 0.154, outside 2.375, inside
    // 2.067 inches, efficiency 95 %, cost 12 a foot, SMYS 35000 psi.
    Rec p(432);
    p.text(0, 40, "2 IPS")
        .f32(40, 0.154f)
        .f32(44, 2.375f)
        .f32(48, 2.067f)
        .f32(52, 0.0006f)
        .f32(56, 95)
        .f32(60, 12)
        .f32(64, 35000)
        .f32(70, 1)
        .text(74, 10, "IN")
        .text(88, 10, "PSI")
        .i16(86, 1);
    ppf = tree.folder("tables") + "t.ppf";
    write_table(ppf, 432, "NV.10.2", {p});
    ASSERT_GT(ReadPLut(ppf.c_str()), 0);
    // Fittings: an elbow (10 ft at 2 in), a tee (20 ft at 1 in), a hidden
    // cap and a meter of another equation.
    auto fitting = [](const std::string& code, float l, float d, int16_t shown, int16_t type) {
      Rec r(436);
      r.text(0, 40, code)
          .f32(40, l)
          .f32(44, d)
          .text(56, 10, "Inches")
          .text(66, 10, "Feet")
          .i16(166, shown)
          .i16(428, type);
      return r;
    };
    fpf = tree.folder("tables") + "t.fpf";
    write_table(fpf, 436, "NV.10.3",
                {fitting("Elbow", 10, 2, 1, 0), fitting("Tee", 20, 1, 1, 0), fitting("Cap", 5, 2, 0, 0),
                 fitting("Meter", 1, 1, 1, 58)});
    ASSERT_GT(ReadFLut(fpf.c_str()), 0);
    // Both tables in use, as loading them for a model marks them.
    lut_status = nv::tables::Lut_Status();
    nv::tables::Lut_Status()[nv::tables::kLutPipe] = 1;
    nv::tables::Lut_Status()[nv::tables::kLutFitting] = 1;
    for (auto [code, v] :
         std::vector<std::pair<int32_t, double>>{{302, 60}, {362, 1}, {316, 14.7}, {314, 50}})
      SetNdtVal(1, code, "", v);
    for (auto [code, v] :
         std::vector<std::pair<int32_t, double>>{{302, 58}, {362, 1}, {316, 14.7}, {314, 70}})
      SetNdtVal(2, code, "", v);
    const std::pair<int32_t, double> fields[] = {{4, 0},   {9, 1000}, {94, 1}, {11, 1},  {6, 0},    {5, 1},
                                                 {8, 1},   {34, 0},   {18, 0}, {27, -1}, {26, 0},   {17, 0},
                                                 {76, 60}, {22, 3},   {83, 0}, {58, 0},  {12, 500}, {14, 2},
                                                 {96, 1},  {28, 0},   {92, 1}};
    for (auto [code, v] : fields) SetPdtVal(1, code, "", v);
    for (auto [code, text] : std::vector<std::pair<int32_t, const char*>>{
             {7, "2 IPS"}, {49, "IN"}, {10, "FT"}, {15, "PSIG"}, {13, "CFH"}})
      SetPdtVal(1, code, text, 0);
  }
  void TearDown() override {
    nv::tables::Lut_Status() = lut_status;
    PanelTest::TearDown();
  }
  std::string ppf, fpf;
  std::array<int16_t, 6> lut_status{};
};

TEST_F(PipePageTest, ListedPipeRowsAndCalculatedValues) {
  // The pipe's length in metres: 304.8 m is 1000 feet.
  SetPdtVal(1, 10, "M", 0);
  SetPdtVal(1, 94, "", 3.280839895);
  SetPdtVal(1, 9, "", 304.8);
  ASSERT_NEAR(GetPdtVal(1, nullptr, 95), 1000, 0.01);
  show(3, 1);
  EXPECT_EQ(value_of(78), "1");
  EXPECT_EQ(value_of(81), "1");
  EXPECT_EQ(value_of(82), "2");
  // A listed size: roughness read-only under code 0.
  EXPECT_EQ(row_of(38), -1);
  EXPECT_EQ(value_captioned("Roughness"), f("%.4f", GetPdtVal(1, nullptr, 38)));
  EXPECT_EQ(value_of(5), std::string("IGT-Improved"));
  EXPECT_EQ(value_of(8), "Yes");
  EXPECT_GT(grid->RowHeight(row_of(34)), 0);
  // Inside diameter and roughness of the table, in the pipe's units.
  const int32_t calc = row_of(kGrpCalculated);
  auto calc_value = [&](const std::string& caption) {
    for (int32_t r = calc; r < grid->Rows(); ++r)
      if (grid->TextMatrix(r, 0) == "   " + caption) return grid->TextMatrix(r, 1);
    return std::string("<none>");
  };
  EXPECT_EQ(calc_value("Inside Diameter"), "2.067 IN");
  EXPECT_EQ(calc_value("Roughness"), "0.0006 IN");
  EXPECT_EQ(calc_value("Total Efficiency"), "0.950 Fraction");
  // The table's cost is per foot: 12 * 1000 feet, whatever the pipe's unit.
  EXPECT_EQ(calc_value("Estimated Cost"), "12000");
  // 2 psi over 1000 feet is 0.2 psi per 100 feet.
  // A drop and a stress are differences of pressure, of no kind: "PSI".
  EXPECT_EQ(calc_value("Drop Per 100.00 FT"), "0.200 PSI");
  // Hoop stress P D / (2 w) on the higher end pressure (gauge).
  const double H = 60 * 2.375 / (2 * 0.154);
  EXPECT_EQ(calc_value("Hoop Stress"), f("%.2f PSI", H));
  EXPECT_EQ(calc_value("SMYS"), "35000 PSI");
  EXPECT_EQ(calc_value("Percent SMYS"), f("%.2f %%", H / 35000 * 100));
  EXPECT_EQ(calc_value("Flow Rate"), "500.0 CFH");
  EXPECT_EQ(calc_value("From Pressure"), "60.00 ");
  // Every row, as the pipe page's tables give them (styles: -6 fixed, -2
  // read-only, -1 editable, -4 action, 2 and 0 colours).
  const std::vector<Row> want = {
      {"Record Number", "1", 78, -6},
      {"Internal ID Number", "1", 0, -6},
      {"From Node", "1", 81, -6},
      {"To Node", "2", 82, -6},
      {"[-] Hydraulic Data Items...", "[-] Hydraulic Data Items...", -10002, -1},
      {"   Hydraulic Type", "Pipe", 4, -1},
      {"   Size/Type Code", "2 IPS", 7, -1},
      {"   Diameter Units", "IN", 49, -1},
      {"   Roughness", "0.0006", 0, -2},
      {"   Hydraulic Length", "304.80", 9, -1},  // in the pipe table's decimals
      {"   Length Units", "M", 10, -1},
      {"   Hydraulic Efficiency", "1.000", 11, -1},
      {"   Efficiency Units", "Fraction", 0, -2},
      {"   Status", "On", 6, -1},
      {"   Flow Equation", "IGT-Improved", 5, -1},
      {"   Flow Rate Units", "CFH", 13, -1},
      // The field's own text, which an Apply would write back.
      {"   Pressure Drop Units", "PSIG", 15, -1},
      {"[-] Pipe Sizing Items...", "[-] Pipe Sizing Items...", -10003, -1},
      {"   Allow Sizing", "Yes", 8, -1},
      {"   Sizing Group", "Group-1", 34, -1},
      {"[-] Attached Fittings...", "[-] Attached Fittings...", -10004, -1},
      {"   Attached Fittings", "0", 18, -2},
      {"   Equivalent Length", "0.00 M", 19, -2},
      {"   Fitting", "Click To Add...", 80, -1},
      {"[-] Graphic Data Items...", "[-] Graphic Data Items...", -10005, 2},
      {"   Pipe Line Style", "Default", 30, -1},
      {"   Pipe Line Thickness", "Default", 29, -1},
      {"   Pipe Line Color", "Default", 27, -1},
      {"   Selected Color", "", 48, 0},
      {"   Pipe Line Type", "2-Point Pipe", 0, -2},
      {"   Graphic Length", "0.00 M", 0, -2},
      {"[-] Text Display Items...", "[-] Text Display Items...", -10006, -1},
      {"   Display Text Items", "No", 26, -1},
      {"   Text Location Style", "Default", 0, -2},
      {"[-] Miscellaneous Data Values...", "[-] Miscellaneous Data Values...", -10010, 2},
      {"   Facility Type", "", 17, -1},
      {"   MAOP, PSIG", "60.00", 76, -1},
      {"   Customer Count", "3", 22, -2},
      {"   Edit Date", "", 87, -2},
      {"[-] Attribute Data Values...", "[-] Attribute Data Values...", -10011, -1},
      {"   Link ID Number", "", 43, -1},
      {"[-] Calculated Values...", "[-] Calculated Values...", -10009, 2},
      {"   Flow Rate", "500.0 CFH", 0, -2},
      {"   From Pressure", "60.00 ", 0, -2},
      {"   To Pressure", "58.00 ", 0, -2},
      {"   Pressure Drop", "2.000 PSI", 0, -2},
      {"   Average Pressure", f("%.2f PSIG", float(GetPdtVal(0, nullptr, 130))), 0, -2},
      // The ends' absolute temperatures as the store gives them (converted
      // only while the calculation library is loaded), averaged.
      {"   Average Temperature", "60.0 F", 0, -2},
      {"   Average Compressibility", "0", 0, -2},
      {"   Inside Diameter", "2.067 IN", 0, -2},
      {"   Roughness", "0.0006 IN", 0, -2},
      {"   Total Efficiency", "0.950 Fraction", 0, -2},
      {"   Estimated Cost", "12000", 0, -2},
      {"   Drop Per 100.00 FT", "0.200 PSI", 0, -2},
      {"   Hoop Stress", "462.66 PSI", 0, -2},
      {"   SMYS", "35000 PSI", 0, -2},
      {"   Percent SMYS", "1.32 %", 0, -2},
      {"   Volume", "0.0 Cf", 0, -2},
      {"   Velocity", "0 ", 0, -2},
      {"   Reynolds Number", "0", 0, -2},
      {"[-] Actions - Select One...", "[-] Actions - Select One...", -10099, -1},
      {"   Add Associated User Text", "   Add Associated User Text", 10335, -4},
      {"   Add To Favorite Results", "   Add To Favorite Results", 10495, -4},
      {"   Add Vertex To Selected Pipe", "   Add Vertex To Selected Pipe", 10088, -4},
      {"   Copy Selected Pipe", "   Copy Selected Pipe", 10287, -4},
      {"   Delete Selected Pipe", "   Delete Selected Pipe", 10007, -4},
      {"   Edit Multiple Pipes", "   Edit Multiple Pipes", 10072, -4},
      {"   Flag Selected Pipe", "   Flag Selected Pipe", 10441, -4},
      {"   Insert Compressor Into Selected Pipe", "   Insert Compressor Into Selected Pipe", 10175, -4},
      {"   Insert Regulator Into Selected Pipe", "   Insert Regulator Into Selected Pipe", 10174, -4},
      {"   Insert Valve Into Selected Pipe", "   Insert Valve Into Selected Pipe", 10176, -4},
      {"   Join A Pipe To The Selected Pipe", "   Join A Pipe To The Selected Pipe", 10017, -4},
      {"   Match All Pipe Properties", "   Match All Pipe Properties", 10203, -4},
      {"   Match Pipe Facility Type", "   Match Pipe Facility Type", 10189, -4},
      {"   Match Pipe Graphic Properties", "   Match Pipe Graphic Properties", 10182, -4},
      {"   Match Pipe Hydraulic Properties", "   Match Pipe Hydraulic Properties", 10185, -4},
      {"   Move An End Of The Selected Pipe", "   Move An End Of The Selected Pipe", 10068, -4},
      {"   Print Data List Values", "   Print Data List Values", 10013, -4},
      {"   Segment Selected Pipe", "   Segment Selected Pipe", 10262, -4},
      {"   Swap Ends Of Selected Pipe", "   Swap Ends Of Selected Pipe", 10086, -4},
      {"   Tap Selected Pipe", "   Tap Selected Pipe", 10002, -4},
  };
  const std::vector<Row> got = rows();
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << i;
  // The fittings group: no fitting, the add row, totals 0.
  EXPECT_EQ(value_of(18), "0");
  EXPECT_EQ(value_of(80), "Click To Add...");
  EXPECT_EQ(row_of(79), -1);
  EXPECT_EQ(pick_state().Panel_Item_Kind, 3);
  // Link record 0 holds the copy the page read.
  char b[41] = {};
  GetPdtVal(0, b, 7);
  EXPECT_STREQ(std::string(b).substr(0, 5).c_str(), "2 IPS");
}

// A 60 psia source feeding a gauge node, the drop named "PSIA" as the solve
// names it by an end's unit: a drop and a stress are of no kind, the
// average and the MAOP gauge, and the stress is the gauge 45.27 psi's
// (the absolute 60 gave a third more).
TEST_F(PipePageTest, PressuresOfOneKindAndTheStressFromTheGauge) {
  const double atm = 14.73;
  SetNdtVal(1, 304, "PSIA", 0);
  SetNdtVal(2, 304, "PSIG", 0);
  for (int32_t n : {1, 2}) SetNdtVal(n, 316, "", atm);
  SetNdtVal(1, 302, "", 60);
  SetNdtVal(2, 302, "", 44.991);
  SetPdtVal(1, 15, "PSIA", 0);
  show(3, 1);
  const double H = (60 - atm) * 2.375 / (2 * 0.154);
  EXPECT_EQ(value_captioned("Hoop Stress"), f("%.2f PSI", H));
  EXPECT_EQ(value_captioned("Percent SMYS"), f("%.2f %%", H / 35000 * 100));
  EXPECT_EQ(value_captioned("Pressure Drop"), "2.000 PSI");
  EXPECT_EQ(value_of(15), "PSIA");  // the unit row shows the field's own text
  EXPECT_EQ(value_captioned("Average Pressure"), f("%.2f PSIG", float(GetPdtVal(0, nullptr, 130))));
  EXPECT_EQ(value_captioned("MAOP, PSIG"), "60.00");
  EXPECT_EQ(value_captioned("From Pressure"), "60.00 PSIA");
  EXPECT_EQ(value_captioned("To Pressure"), "44.99 PSIG");
}

TEST_F(PipePageTest, UnlistedSizesEquationsAndSizing) {
  SetPdtVal(1, 7, "4", 0);
  SetPdtVal(1, 5, "", -1);
  SetPdtVal(1, 8, "", 0);
  show(3, 1);
  // Unlisted: the pipe's own roughness, editable; the diameter is the code.
  EXPECT_GT(row_of(38), 0);
  EXPECT_EQ(value_captioned("Inside Diameter"), "4.000 IN");
  EXPECT_EQ(value_captioned("Hoop Stress"), "<none>");
  EXPECT_EQ(value_captioned("SMYS"), "<none>");
  EXPECT_EQ(value_of(5), "Facility Table");
  EXPECT_EQ(value_of(90), std::string("IGT-Improved"));
  EXPECT_EQ(grid->RowHeight(row_of(34)), 0);
}

TEST_F(PipePageTest, EveryLinkType) {
  struct Case {
    int16_t type;
    const char* size;
    std::vector<std::pair<std::string, int32_t>> rows;  // caption and code after "Hydraulic Type"
  };
  const Case cases[] = {
      {1, "R-1", {{"Size/Type Code", 7}, {"Set Pressure", 9}, {"Set Pressure Units", 10}, {"Status", 6}}},
      {2,
       "C-1",
       {{"Size/Type Code", 7},
        {"Set Pressure", 9},
        {"Set Pressure Units", 10},
        {"Hydraulic Efficiency", 11},
        {"Efficiency Units", 0},
        {"Status", 6},
        {"Control Style", 5}}},
      {3, "V-1", {{"Size/Type Code", 7}, {"Valve Opening, %", 9}, {"Status", 6}}},
      // A listed well: one row for field 9, its number of wells.
      {4, "W-1", {{"Size/Type Code", 7}, {"Number Of Wells", 9}, {"Well Exponent", 11}, {"Status", 6}}},
      {4, "Unique", {{"Size/Type Code", 7}, {"Well Coefficient", 9}, {"Well Exponent", 11}, {"Status", 6}}},
      {5,
       "Elbow",
       {{"Size/Type Code", 7},
        {"Hydraulic Efficiency", 11},
        {"Efficiency Units", 0},
        {"Status", 6},
        {"Flow Equation", 5}}},
  };
  for (const Case& c : cases) {
    SetPdtVal(1, 4, "", c.type);
    SetPdtVal(1, 7, c.size, 0);
    show(3, 1);
    const int32_t t = row_of(4);
    ASSERT_GT(t, 0);
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(grid->TextMatrix(t + 1 + int32_t(i), 0), "   " + c.rows[i].first) << c.type << " " << i;
      EXPECT_EQ(grid->RowData(t + 1 + int32_t(i)), c.rows[i].second) << c.type << " " << i;
    }
    EXPECT_EQ(grid->TextMatrix(t + 1 + int32_t(c.rows.size()), 0), "   Flow Rate Units") << c.type;
    // No sizing, fittings or pipe-only actions for other links.
    EXPECT_EQ(row_of(kGrpSizing), -1) << c.type;
    EXPECT_EQ(row_of(kGrpFittings), -1) << c.type;
    EXPECT_EQ(row_captioned("Tap Selected Pipe"), -1) << c.type;
    EXPECT_EQ(row_of(76) > 0, c.type == 5) << c.type;
  }
  // A fitting of the meter equation shows its meter rows and the link's
  // own efficiency as its total.
  SetPdtVal(1, 4, "", 5);
  SetPdtVal(1, 7, "Meter", 0);
  SetPdtVal(1, 11, "", 0.9);
  show(3, 1);
  EXPECT_EQ(value_captioned("Meter Diameter"), "1.000");
  EXPECT_EQ(value_of(90), "Turbine Meter");
  EXPECT_EQ(value_captioned("Total Efficiency"), "0.900 Fraction");
}

TEST_F(PipePageTest, AttributeLinkSwitchedOff) {
  // A linked kind whose source is not open says so on the pipe page.
  nv::data::Att_Settings& a = nv::data::att_state().kinds[1].settings;
  a.File_Type = 10;
  a.Attached = 1;  // and no table open
  SetPdtVal(1, 58, "", 1);
  show(3, 1);
  EXPECT_EQ(value_of(58), "Yes");
  EXPECT_EQ(style_of(row_of(43)), kStyleReadOnly);
  const int32_t r = row_of(58) + 1;
  EXPECT_EQ(grid->TextMatrix(r, 0), "   Attribute File Error");
  EXPECT_EQ(grid->TextMatrix(r, 1), "Connection Off");
  // No attribute kind at all: no link row.
  a.File_Type = 0;
  show(3, 1);
  EXPECT_EQ(row_of(58), -1);
  EXPECT_EQ(style_of(row_of(43)), kStyleEdit);
}

TEST_F(PipePageTest, CompressionRatio) {
  Rec c(388);
  c.text(0, 40, "C-1").f32(58, 250).text(62, 10, "Cfh/hp").text(72, 10, "hp").i16(82, 1);
  const std::string cpf = tree.folder("tables") + "t.cpf";
  write_table(cpf, 388, "NV.10.2", {c});
  ASSERT_GT(ReadCLut(cpf.c_str()), 0);
  SetPdtVal(1, 4, "", 2);
  SetPdtVal(1, 7, "C-1", 0);
  show(3, 1);
  // To-node over from-node in absolute pressures: (58 + 14.7) / (60 + 14.7).
  EXPECT_EQ(value_captioned("Compression Ratio"), f("%.2f : 1", (58 + 14.7) / (60 + 14.7)));
  EXPECT_EQ(value_captioned("Rated Power"), "250.0 hp");
}

TEST_F(PipePageTest, GraphicStylesAndTheShortPage) {
  struct Case {
    int16_t style;
    const char* type;
    bool vertex_action;
  };
  for (Case c : {Case{1, "Arc Pipe", false}, Case{2, "Arc Pipe", false}, Case{4, "Polyline Pipe", true},
                 Case{0, "2-Point Pipe", true}, Case{3, "2-Point Pipe", false}}) {
    SetPdtVal(1, 28, "", c.style);
    show(3, 1);
    EXPECT_EQ(value_captioned("Pipe Line Type"), c.type) << c.style;
    EXPECT_EQ(row_captioned("Add Vertex To Selected Pipe") > 0, c.vertex_action) << c.style;
    if (c.style == 1 || c.style == 2) {
      EXPECT_EQ(value_captioned("Rotation"), c.style == 1 ? "Clockwise" : "Counter-Clockwise");
    }
  }
  // full 0: no end-node rows, a read-only group type, one action.
  SetPdtVal(1, 83, "", 5);
  Grd_Show_Pipe(1, 0);
  EXPECT_EQ(row_of(81), -1);
  EXPECT_EQ(style_of(row_of(84)), kStyleReadOnly);
  EXPECT_EQ(grid->TextMatrix(grid->Rows() - 1, 0), "   Cancel Current GDI Command");
  Grd_Show_Pipe(1, 1);
  EXPECT_EQ(style_of(row_of(84)), kStyleEdit);
  // A negative record shows record 0 as it is, without copying.
  SetPdtVal(0, 9, "", 777);
  Grd_Show_Pipe(-1, 1);
  EXPECT_EQ(value_of(9), "777.00");
  EXPECT_EQ(value_of(78), "1");
}

// A long list of fittings left out of the selection (fixed drops) is named
// whole below the list, not cut at the note's second line.
TEST_F(PipePageTest, TheFittingSelectionNamesEveryFittingLeftOut) {
  std::vector<Rec> rows;
  for (int i = 1; i <= 24; ++i) {
    Rec r(436);
    r.text(0, 40, "Turbine Meter " + std::to_string(i))
        .f32(40, 1)
        .f32(44, 1)
        .text(56, 10, "Inches")
        .text(66, 10, "Feet")
        .i16(166, 1)
        .i16(428, 58);
    rows.push_back(r);
  }
  Rec elbow(436);
  elbow.text(0, 40, "Elbow").f32(40, 10).f32(44, 2).text(56, 10, "Inches").text(66, 10, "Feet").i16(166, 1);
  rows.push_back(elbow);
  const std::string many = tree.folder("tables") + "many.fpf";
  write_table(many, 436, "NV.10.3", rows);
  ASSERT_GT(ReadFLut(many.c_str()), 0);
  SelectFitting s;
  s.show();
  QApplication::processEvents();
  ASSERT_TRUE(s.NOTE->isVisibleTo(&s));
  EXPECT_NE(s.NOTE->text().toStdString().find("Turbine Meter 24"), std::string::npos);
  EXPECT_GE(s.NOTE->height(), s.NOTE->heightForWidth(s.NOTE->width())) << "the note is cut";
  EXPECT_TRUE(s.FRM[1]->rect().contains(s.NOTE->geometry()))
      << "the note runs out of its page: " << s.NOTE->y() << "+" << s.NOTE->height() << " in "
      << s.FRM[1]->height() << ", tabs " << s.TB->height();
  EXPECT_GE(s.FULL_LIST->height(), 3 * s.FULL_LIST->fontMetrics().height());
  EXPECT_LE(s.FULL_LIST->geometry().bottom(), s.NOTE->geometry().top());
  EXPECT_GE(s.CMD_APPLY->y(), s.TB->geometry().bottom());
  EXPECT_LE(s.CMD_APPLY->geometry().bottom(), s.height());
  s.grab().save(
      QString::fromStdString((nv::shell::test::test_output("FittingSelection") / "note.png").string()));
  s.CMD_CANCEL_Click();
}

TEST_F(PipePageTest, FittingRowsTotalsAndSelection) {
  // Two fittings stored for the pipe, one for another link.
  const int32_t id = int32_t(GetPdtVal(1, nullptr, 1));
  ReallocFdt(3);
  const std::pair<int32_t, const char*> stored[] = {{id, "Elbow"}, {id + 100, "Tee"}, {id, "Tee"}};
  for (int32_t i = 0; i < 3; ++i) {
    SetFdtVal(i + 1, 903, "", stored[i].first);
    SetFdtVal(i + 1, 901, stored[i].second, 0);
    SetFdtVal(i + 1, 902, "", 1);
  }
  SetPdtVal(1, 18, "", 2);
  show(3, 1);
  // By hand: L (d / D)^e with the exponent of the page's equation
  // (IGT-Improved, 4.796763), inside diameter 2.067.
  const double d = 2.067, e = 4.796763;
  const double elbow = 10 * std::pow(d / 2, e), tee = 20 * std::pow(d / 1, e);
  EXPECT_EQ(value_of(18), "2");
  EXPECT_EQ(value_of(19), f("%.2f FT", elbow + tee));
  // The selection lists the shown fittings of the equivalent-length kind
  // in table order and preselects the one attached last.
  std::vector<std::string> listed;
  std::string note;
  nv::shell::modal_driver() = [&](QDialog& dlg) {
    auto& s = static_cast<SelectFitting&>(dlg);
    listed.clear();
    note = s.NOTE->isVisibleTo(&s) ? s.NOTE->text().toStdString() : "";
    for (int i = 0; i < s.FULL_LIST->count(); ++i)
      listed.push_back(s.FULL_LIST->item(i)->text().toStdString());
    EXPECT_EQ(s.windowTitle().toStdString(), "Fitting Selection...");
    EXPECT_EQ(s.FULL_LIST->currentItem()->text().toStdString(),
              panel_state().Chosen_Fitting.empty() ? "Elbow" : panel_state().Chosen_Fitting);
    s.FULL_LIST->setCurrentRow(1);
    s.CMD_APPLY->click();
  };
  grid->setRow(row_of(80));
  click(row_of(80));
  EXPECT_EQ(listed, (std::vector<std::string>{"Elbow", "Tee"}));
  // The shown meter, left out, is named with the reason (the hidden cap is not).
  EXPECT_EQ(note, "Not Listed - A Fixed Pressure Drop, No Equivalent Length: Meter");
  EXPECT_EQ(panel_state().Chosen_Fitting, "Tee");
  // The new row sits above "Click To Add..."; three rows now.
  EXPECT_EQ(grid->TextMatrix(row_of(80) - 1, 1), "Tee");
  EXPECT_EQ(value_of(18), "3");
  EXPECT_EQ(value_of(19), f("%.2f FT", elbow + 2 * tee));
  EXPECT_EQ(panel_button_caption(), "Apply Data Values");
  // A cancelled selection adds nothing; a later recount still counts.
  nv::shell::modal_driver() = [](QDialog& dlg) { static_cast<SelectFitting&>(dlg).CMD_CANCEL_Click(); };
  click(row_of(80));
  EXPECT_EQ(value_of(18), "3");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  grid->RemoveItem(row_of(79));
  Grd_Refresh_Fitting_Totals();
  EXPECT_EQ(value_of(18), "2");
  EXPECT_EQ(value_of(19), f("%.2f FT", tee + tee));
  // More than a hundred rows are all counted.
  for (int i = 0; i < 120; ++i) {
    int16_t n = int16_t(row_of(80) - 1);
    Grd_Add_Row(n, "Fitting", "Elbow", 79, 3, kStyleEdit);
  }
  Grd_Refresh_Fitting_Totals();
  EXPECT_EQ(value_of(18), "122");
  // An empty list refuses "&Attach" with its warning.
  FreeLut();
  nv::shell::modal_driver() = [](QDialog& dlg) {
    auto& s = static_cast<SelectFitting&>(dlg);
    s.CMD_APPLY->click();
    s.CMD_CANCEL_Click();
  };
  messages();
  Show_Select_Fitting();
  EXPECT_EQ(messages(), std::vector<std::string>{"No Device Size/Type Code Selected..."});
}

// The rows that follow the fittings follow an attach at once: a pipe of no
// fittings shows no total hydraulic length until one is attached, and then
// the length and the fitting's equivalent length together.
TEST_F(PipePageTest, AnAttachedFittingShowsTheTotalHydraulicLengthAtOnce) {
  SetPdtVal(1, 18, "", 0);
  show(3, 1);
  EXPECT_EQ(value_captioned("Total Hydraulic Length"), "<none>");
  nv::shell::modal_driver() = [](QDialog& dlg) {
    auto& s = static_cast<SelectFitting&>(dlg);
    s.FULL_LIST->setCurrentRow(0);  // "Elbow"
    s.CMD_APPLY->click();
  };
  grid->setRow(row_of(80));
  click(row_of(80));
  nv::shell::modal_driver() = nullptr;
  // By hand, as above: L (d / D)^e on the 2.067 in bore, IGT-Improved.
  const double elbow = 10 * std::pow(2.067 / 2, 4.796763);
  EXPECT_EQ(value_of(18), "1");
  EXPECT_EQ(value_captioned("Total Hydraulic Length"), f("%.2f FT", GetPdtVal(1, nullptr, 9) + elbow));
  EXPECT_EQ(panel_button_caption(), "Apply Data Values");
}

// A fitting on a size code of no table row is moved to the code's bore in
// the pipe's own diameter unit at once: on the page, in the stored pipe
// when the page is applied, and by the rule a reopen counts it with.
TEST_F(PipePageTest, AFittingOnASizeOfNoRowCountsAtOnce) {
  struct Case {
    const char *code, *units;
    double bore;  // inches
  };
  const Case cases[] = {{"3.5", "IN", 3.5}, {"88.9", "MM", 88.9 / 25.4}, {"2 IPS", "IN", 2.067}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SetPdtVal(1, 7, c.code, 0);
    SetPdtVal(1, 49, c.units, 0);
    SetPdtVal(1, 92, "", nv::shell::Get_Unit_Factor("DUS", c.units));
    SetPdtVal(1, 18, "", 0);
    SetPdtVal(1, 19, "", 0);
    FreeFdt();
    show(3, 1);
    nv::shell::modal_driver() = [](QDialog& dlg) {
      auto& s = static_cast<SelectFitting&>(dlg);
      s.FULL_LIST->setCurrentRow(0);  // the elbow
      s.CMD_APPLY->click();
    };
    grid->setRow(row_of(80));
    click(row_of(80));
    // 10 ft at 2 in moved to the bore under IGT-Improved: 10 (D / 2)^(2.667 / 0.556).
    const double hand = 10 * std::pow(c.bore / 2, 2.667 / 0.556);
    EXPECT_EQ(value_of(18), "1");
    // Shown to two places (the code's single-precision factor may move the last).
    EXPECT_NEAR(nv::shell::Text_To_Num(value_of(19)), hand, 0.011);
    g->GRD_CMD->click();
    EXPECT_EQ(GetPdtVal(1, nullptr, 18), 1);
    EXPECT_NEAR(GetPdtVal(1, nullptr, 19), hand, 1e-4 * hand) << "as stored";
    EXPECT_NEAR(nv::tables::Calc_Pipe_Fitting_EqL(1), hand, 1e-4 * hand) << "as a reopen counts it";
    show(3, 1);
    EXPECT_NEAR(nv::shell::Text_To_Num(value_of(19)), hand, 0.011) << "shown again";
  }
}

}  // namespace
}  // namespace nv::editor::test
