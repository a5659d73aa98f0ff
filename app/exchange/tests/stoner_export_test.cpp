// The PD and XY files of a model with every link kind: the lines as the
// format lays them out (columns, joins, number forms), regulators and
// fittings found in their tables and not, loads with the design factor and
// their status, node types, names made one word and kept apart, polyline
// and arc points; the conversions of a metric model against factors worked
// out here; and our own files read back.
#include "exchange/other/stoner_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "base/model_io.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/other/stoner_format.h"
#include "exchange/tests/table_files.h"
#include "model/defaults_file.h"
#include "model/tests/model_test_support.h"
#include "platform/ui_hooks.h"

namespace nv::exchange::test {
namespace {

using nv::model::test::FakeHeader;
using nv::model::test::TempFolder;

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  const std::string t = s.str();
  std::vector<std::string> out;
  std::size_t at = 0, e = 0;
  while ((e = t.find("\r\n", at)) != std::string::npos) out.push_back(t.substr(at, e - at)), at = e + 2;
  EXPECT_EQ(at, t.size()) << "every line ends with CR LF";
  return out;
}
std::vector<std::string> words_of(const std::string& l) { return nv::exchange::stoner::words(l); }
double num(const std::string& w) { return std::stod(w); }

class StonerExport : public nv::editor::test::EditTest {
 protected:
  TempFolder tmp;
  void SetUp() override {
    EditTest::SetUp();
    FakeHeader::install();
    reset_exchange_log();
    // Nodes: "N 1" and "N_1" are one word apart only by the blank.
    nv::editor::test::make_model(
        {{0, 0}, {100, 0}, {200, 0}, {300, 50}, {400, 0}},
        {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 2}, {2, 4}, {4, 2}, {1, 4}, {2, 4}, {1, 2}, {1, 2}});
    ResetPipeFacSettings(1, 11, 0, "PSIG", 0);
    const char* names[] = {"", "N 1", "N2", "N_1", "D", "GONE"};
    for (int32_t n = 1; n <= 5; ++n) {
      SetNdtVal(n, 301, names[n], 0);
      SetNdtVal(n, 318, "", 0.6), SetNdtVal(n, 320, "", 1000), SetNdtVal(n, 363, "", 1);
    }
    SetNdtVal(5, 332, "", -1);
    SetPdtVal(11, 32, "", -1);
    // Link kinds: pipes, three regulators, two fittings, a compressor, a valve.
    const int types[] = {0, 0, 0, 1, 1, 1, 5, 5, 2, 3, 0};
    // Lengths in feet, diameters in inches.
    for (int32_t p = 1; p <= 11; ++p)
      SetPdtVal(p, 4, "", types[p - 1]), SetPdtVal(p, 94, "", 1), SetPdtVal(p, 92, "", 1);
    SetPdtVal(1, 5, "", 1), SetPdtVal(1, 7, "6.065", 0), SetPdtVal(1, 9, "", 100), SetPdtVal(1, 11, "", 0.95);
    SetPdtVal(1, 38, "", -1);
    SetPdtVal(2, 5, "", 15), SetPdtVal(2, 7, "4", 0), SetPdtVal(2, 9, "", 50.5), SetPdtVal(2, 11, "", 1);
    SetPdtVal(2, 38, "", 0.0005);
    SetPdtVal(3, 5, "", 9), SetPdtVal(3, 7, "2", 0), SetPdtVal(3, 9, "", 10), SetPdtVal(3, 11, "", 1);
    SetPdtVal(3, 38, "", 0.0007);
    SetPdtVal(4, 7, "REG-FI", 0), SetPdtVal(4, 9, "", 60);
    SetPdtVal(5, 7, "REG-DR", 0), SetPdtVal(5, 9, "", 25);
    SetPdtVal(6, 7, "NOPE", 0), SetPdtVal(6, 9, "", 0);
    SetPdtVal(7, 7, "ELL", 0), SetPdtVal(7, 5, "", 14), SetPdtVal(7, 11, "", 1);
    SetPdtVal(8, 7, "ZZZ", 0), SetPdtVal(8, 5, "", 14);
    // An upstream-controlled compressor, and a check valve half open and
    // turned off.
    SetPdtVal(9, 7, "RECIP", 0), SetPdtVal(9, 5, "", 2), SetPdtVal(9, 11, "", 0.8), SetPdtVal(9, 9, "", 300);
    SetPdtVal(10, 7, "CHECK 2", 0), SetPdtVal(10, 9, "", 50), SetPdtVal(10, 6, "", 1);
    write_table(tmp / "t.rpf", 430,
                {regulator_row("REG-FI", 0, 1200, 2), regulator_row("REG-DR", 1, 500, 1.5f)});
    ASSERT_GT(ReadRLut((tmp / "t.rpf").c_str()), 0);
    Rec fit(436);
    fit.text(0, 40, std::string("ELL\0", 4))
        .f32(40, 10)
        .f32(44, 2)
        .f32(48, 0.0018f)
        .text(56, 10, "Inches")
        .text(66, 10, "Feet");
    fit.i16(166, 1).i16(428, 0);
    // A fitting of a table in millimetres and metres.
    Rec metric(436);
    metric.text(0, 40, std::string("ELM\0", 4)).f32(40, 3).f32(44, 50).f32(48, 0.05f).text(56, 10, "MM");
    metric.text(66, 10, "M").i16(166, 1).i16(428, 0);
    write_table(tmp / "t.fpf", 436, {fit, metric});
    ASSERT_GT(ReadFLut((tmp / "t.fpf").c_str()), 0);
    // Node data: pressure known with a base load scaled by the design
    // factor, an external and a fixed load; loads switched off; flags.
    SetNdtVal(1, 345, "", 10), SetNdtVal(1, 302, "", 50), SetNdtVal(1, 362, "", 1),
        SetNdtVal(1, 305, "", 100), SetNdtVal(1, 307, "", 1);
    SetNdtVal(1, 310, "", 20), SetNdtVal(1, 341, "", 5), SetNdtVal(1, 303, "", 1), SetNdtVal(1, 306, "", 0);
    SetNdtVal(2, 305, "", 40), SetNdtVal(2, 308, "", 1), SetNdtVal(2, 310, "", 30), SetNdtVal(2, 312, "", 1);
    SetNdtVal(2, 341, "", 7), SetNdtVal(2, 303, "", 0), SetNdtVal(2, 306, "", 1);
    SetNdtVal(3, 303, "", 0), SetNdtVal(3, 306, "", 2);
    // A solved load, which the design factor does not scale.
    SetNdtVal(4, 303, "", 1), SetNdtVal(4, 306, "", 1), SetNdtVal(4, 305, "", 8), SetNdtVal(4, 307, "", 1);
    // Link 1 a polyline of two points.
    ReallocVtx(2);
    SetVtxVal(1, 801, 1), SetVtxVal(1, 803, 25), SetVtxVal(1, 804, 10);
    SetVtxVal(2, 801, 1), SetVtxVal(2, 803, 75), SetVtxVal(2, 804, -10);
    SetVtxVal(0, 807, 2);
    SetPdtVal(1, 28, "", 4);
    UpdatePXY(1, 1, 2, 0);
    english();
  }
  void TearDown() override {
    nv::model::bind_library_calls();
    EditTest::TearDown();
  }
  void english() {
    auto& h = FakeHeader::get();
    h.items[0] = "14.73", h.items[1] = "Psi", h.items[2] = "60", h.items[3] = "Fahrenheit",
    h.items[4] = "Feet";
    h.items[5] = "Lb-sec/Ft2", h.items[7] = "Decimal", h.items[9] = "Btu/Cf", h.items[10] = "1.5";
    h.items[11] = "0.5", h.items[12] = "Cfh", h.items[14] = "100\r\n", h.items[17] = "1";
    auto& u = nv::shell::model_values().Unit_Names;
    u[0] = "Inches", u[2] = "Feet", u[3] = "Decimal", u[6] = "Psi", u[8] = "Cfh";
    nv::shell::model_values().Coord_Units = "Feet";
    auto& d = nv::model::defaults_state().Item_Default_Values;
    d[1] = "2.17E-07", d[2] = "1000", d[7] = "60", d[9] = "0.6";
    nv::shell::model_io_state().Notes = "First line  \r\nsecond";
  }
};

TEST_F(StonerExport, EveryLinkKindLineByLine) {
  std::string path = tmp / "net.pd";
  nv::shell::settings_globals().Dialog_Result = 0;
  Export_Stoner_PD(path);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_EQ(path, tmp / "net");
  const auto pd = lines_of(tmp / "net.pd");
  const std::vector<std::string> head = {"TITLE",
                                         "     First line",
                                         "     ZZZZ",
                                         "UNITS",
                                         "     FLOWRATE           SCFH",
                                         "     PRESSURE           PSIG",
                                         "     LENGTH             FEET",
                                         "     DIAMETER           INCHES",
                                         "     VISCOSITY          'LB-S/FT2'",
                                         "     TEMPERATURE        'DEG. F'",
                                         "     ELEVATION          FEET",
                                         "     HEATCONTENT        'BTU/SCF'",
                                         "     ZZZZ",
                                         "SYSTEM",
                                         "     BASE PRESSURE=14.73"};
  ASSERT_GT(pd.size(), head.size());
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(pd[i], head[i]) << i;
  EXPECT_EQ(pd[4].find("SCFH"), 24u);  // column 25
  // The model's degrees F are the file's: 60 written as 60, not as what
  // single precision through degrees Rankine and back makes of it.
  EXPECT_EQ(pd[15], "     BASE TEMPERATURE=60");
  EXPECT_EQ(pd[16], "     DEFAULT  BTU=1000");
  EXPECT_EQ(pd[17], "     DEFAULT  GRAVITY=.6");
  EXPECT_EQ(pd[18], "     DEFAULT  TEMP=60");
  EXPECT_EQ(pd[19], "     MAXITER=100");
  EXPECT_EQ(pd[20], "     SUPER=YES");
  EXPECT_EQ(pd[21], "     TOLERANCE FLOW=.5");
  // The model's viscosity unit is the one the file names, lbf-s/ft2: the
  // default is written as it is held.
  EXPECT_EQ(pd[22].substr(0, 16), "     VISCOSITY= ");
  EXPECT_NEAR(num(pd[22].substr(16)), 2.17e-07, 2.17e-07 * 2e-3);
  const std::vector<std::string> rest = {"     ZZZZ",
                                         "NCE",
                                         "     1  N_1  N2  IG   6.065   100   .95   .0007",
                                         "     2  N2  N_1_2  MU   4   50.5   1   .0005",
                                         "     3  N_1_2  D  FM   2   10   1   .0007",
                                         "     4  D  N_1  FI   1200   1200   1200   2  'REG-FI'",
                                         "           &SETPRES  60",
                                         "     5  N_1  N2  DR  500  500  1.5  'REG-DR'",
                                         "           &SETPRES  25",
                                         "     6  N2  D  DR S  5000  10000  0  'NOPE'",
                                         "           &SETPRES  0",
                                         "     7  D  N2  FM   2   10   1   .0018  0  0  'ELL'",
                                         "     8  N_1  D  FM 0  0  0  0  'ZZZ *Not Found In LUT*'",
                                         "     9  N2  D  CE  2   .8  'RECIP'",
                                         "           &SETPRES  300",
                                         "     10  N_1  N2  GV   50  'CHECK 2'",
                                         "           &OFF",
                                         "     ZZZZ",
                                         "NODE",
                                         "     N_1   10   50   175  QF   .6   1000",
                                         "     N2   0   0   0  P   .6   1000",
                                         "     N_1_2   0   0   0   .6   1000",
                                         "     D   0   0   8  N   .6   1000",
                                         "     ZZZZ",
                                         "ZZZZ"};
  ASSERT_EQ(pd.size(), 23 + rest.size());
  for (std::size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(pd[23 + i], rest[i]) << i;
  const auto xy = lines_of(tmp / "net.xy");
  const std::vector<std::string> want_xy = {"UNITS = FEET",
                                            "NODE",
                                            "     N_1   0   0",
                                            "     N2   100   0",
                                            "     N_1_2   200   0",
                                            "     D   300   50",
                                            "     ZZZZ",
                                            "GNODE",
                                            "     1   25   10",
                                            "     1   75  -10",
                                            "     ZZZZ",
                                            "ZZZZ"};
  EXPECT_EQ(xy, want_xy);
  EXPECT_FALSE(std::filesystem::exists(tmp / "net.pd.tmp"));
  const auto& log = exchange_log().Export_Log;
  EXPECT_EQ(log.back(), "  File Creation Successful...");
  // Each form the format's own reader may not know, and each link the
  // format has no kind for, said in the log.
  for (const char* line :
       {"  1 Compressor Written As CE With Its Control Style, Efficiency And Size/Type Code",
        "  1 Valve Written As GV With Its Opening And Size/Type Code",
        "  1 Link Turned Off Written With The Option &OFF",
        "  Fitting 7 Written As A Pipe Of Its Equivalent Diameter And Length",
        "  Fitting 8 Written As A Pipe Of Its Equivalent Diameter And Length"})
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line << ::testing::PrintToString(log);
}

TEST_F(StonerExport, MetricConversionsAgainstFactorsWorkedOutHere) {
  auto& u = nv::shell::model_values().Unit_Names;
  u[0] = "MM", u[2] = "Metres", u[3] = "Percent", u[6] = "KPa", u[8] = "MCFD";
  auto& h = FakeHeader::get().items;
  h[1] = "Psi", h[2] = "288.15", h[3] = "Kelvin", h[4] = "Metres", h[5] = "Centipoise", h[10] = "1";
  h[11] = "1000", h[12] = "Cfh";
  auto& d = nv::model::defaults_state().Item_Default_Values;
  d[1] = "0.000672", d[7] = "300";
  SetPdtVal(1, 38, "", 0.0005), SetPdtVal(1, 28, "", 0);
  SetVtxVal(0, 807, 0);
  // Base loads in the node's own load unit: 100 cubic feet an hour, then
  // 2 thousand; an external load in cubic feet an hour.
  SetNdtVal(1, 307, "", 0), SetNdtVal(1, 310, "", 0), SetNdtVal(1, 341, "", 0);
  SetNdtVal(2, 305, "", 2), SetNdtVal(2, 308, "", 0), SetNdtVal(2, 363, "", 1000);
  SetNdtVal(3, 310, "", 1e6 / 24 * 0.1), SetNdtVal(3, 312, "", 0);
  SetPdtVal(8, 7, "ELM", 0);
  std::string path = tmp / "metric.pd";
  Export_Stoner_PD(path);
  const auto pd = lines_of(tmp / "metric.pd");
  ASSERT_GT(pd.size(), 40u);
  EXPECT_EQ(pd[4], "     FLOWRATE           MMCFD");
  EXPECT_EQ(pd[5], "     PRESSURE           KPASCALS");
  EXPECT_EQ(pd[6], "     LENGTH             METRES");
  EXPECT_EQ(pd[7], "     DIAMETER           MM");
  EXPECT_EQ(pd[8], "     VISCOSITY          CPOISE");
  EXPECT_EQ(pd[9], "     TEMPERATURE        'DEG. C'");
  EXPECT_EQ(pd[10], "     ELEVATION          METRES");
  // Independent factors: 1 psi = 6.894757 kPa, 1 in = 25.4 mm, 1 ft =
  // 0.3048 m, 1 MMcfd = 10^6/24 cfh, K - 273.15.
  const double kpa = 6.894757, mm = 25.4, m = 0.3048, mmcfd = 24 / 1e6;
  auto value = [&](const std::string& line, std::size_t at) { return num(line.substr(at)); };
  auto near = [](double got, double want) { EXPECT_NEAR(got, want, std::fabs(want) * 2e-3 + 1e-9); };
  near(value(pd[14], 19), 14.73 * kpa);
  near(value(pd[15], 22), 15);
  near(value(pd[18], 19), 300 - 273.15);
  near(value(pd[21], 20), 1000 * mmcfd);
  // The default viscosity is held in the model's unit, centipoise, the
  // unit the file names.
  near(value(pd[22], 15), 0.000672);
  const auto pipe = words_of(pd[25]);
  ASSERT_EQ(pipe.size(), 8u);
  near(num(pipe[4]), 6.065 * mm);
  near(num(pipe[5]), 100 * m);
  near(num(pipe[6]), 95);  // a decimal efficiency as a percentage
  near(num(pipe[7]), 0.0005 * mm);
  // The regulators' set pressure and the DR values in kPa.
  EXPECT_EQ(pd[29].substr(0, 21), "           &SETPRES  ");
  near(num(words_of(pd[29])[1]), 60 * kpa);
  near(num(words_of(pd[28])[7]), 2 * kpa);
  // The fitting of the metric table: its own values, once converted.
  const auto elm = words_of(pd[35]);
  ASSERT_EQ(elm.size(), 11u) << pd[35];
  near(num(elm[4]), 50);
  near(num(elm[5]), 3);
  near(num(elm[7]), 0.05);
  std::size_t node = 0;
  while (node < pd.size() && pd[node] != "NODE") ++node;
  ASSERT_LT(node + 3, pd.size());
  near(num(words_of(pd[node + 1])[2]), 50 * kpa);
  near(num(words_of(pd[node + 1])[3]), 100 * mmcfd);
  near(num(words_of(pd[node + 2])[3]), 2000 * mmcfd);  // through the node's own unit
  near(num(words_of(pd[node + 3])[3]), 0.1);
}

TEST_F(StonerExport, DefaultsHeldInUnitsOfTheirOwnAreWrittenInTheFilesUnits) {
  // The defaults in Fahrenheit, pound-force seconds per square foot and
  // Btu per cubic foot; the model's header in Kelvin, centipoise and MJ/m3.
  auto& u = nv::shell::model_values().Unit_Names;
  u[10] = "Fahrenheit", u[11] = "Lb-sec/Ft2", u[13] = "Btu/Cf";
  auto& h = FakeHeader::get().items;
  h[2] = "288.15", h[3] = "Kelvin", h[5] = "Centipoise", h[9] = "MJ/m3";
  std::string path = tmp / "defaults.pd";
  Export_Stoner_PD(path);
  const auto pd = lines_of(tmp / "defaults.pd");
  ASSERT_GT(pd.size(), 22u);
  EXPECT_EQ(pd[9], "     TEMPERATURE        'DEG. C'");
  EXPECT_EQ(pd[8], "     VISCOSITY          CPOISE");
  auto value = [&](const std::string& line, std::size_t at) { return num(line.substr(at)); };
  // 60 F is 15.556 C; 1 lbf-s/ft2 is 47880.26 cP; the file's heat content is in Btu/scf.
  EXPECT_EQ(pd[18].substr(0, 19), "     DEFAULT  TEMP=");
  EXPECT_NEAR(value(pd[18], 19), (60 - 32) / 1.8, 1e-3);
  EXPECT_EQ(pd[22].substr(0, 16), "     VISCOSITY= ");
  EXPECT_NEAR(value(pd[22], 15), 2.17e-7 * 47880.26, 2.17e-7 * 47880.26 * 2e-3);
  EXPECT_EQ(pd[16].substr(0, 18), "     DEFAULT  BTU=");
  EXPECT_NEAR(value(pd[16], 18), 1000, 1);
}

// The store keeps a roughness in the pipe's own diameter unit: a
// millimetre pipe's 0.04572 mm is 0.0018 in. in a file of inches (it was
// written .04572, 25.4 times too rough); a pipe with none of its own has
// the solver's 0.0007 in.
TEST_F(StonerExport, RoughnessIsWrittenInTheFilesDiameterUnit) {
  SetPdtVal(2, 92, "", 1 / 25.4), SetPdtVal(2, 49, "MM", 0), SetPdtVal(2, 38, "", 0.04572);
  SetPdtVal(3, 38, "", 0);
  std::string path = tmp / "rough.pd";
  Export_Stoner_PD(path);
  const auto pd = lines_of(tmp / "rough.pd");
  std::map<std::string, double> rough;
  bool nce = false;
  for (const std::string& l : pd) {
    if (l == "NCE") nce = true;
    const auto w = words_of(l);
    char* end = nullptr;
    const double v = w.size() == 8 ? std::strtod(w[7].c_str(), &end) : 0;
    if (nce && w.size() == 8 && end && *end == '\0') rough[w[0]] = v;
  }
  ASSERT_EQ(rough.count("2"), 1u) << ::testing::PrintToString(pd);
  EXPECT_NEAR(rough["2"], 0.04572 / 25.4, 1e-9);
  EXPECT_NEAR(rough["3"], 0.0007, 1e-9);
}

TEST_F(StonerExport, XyUnitsAndArcPoints) {
  // Links 2 and 3 half circles of radius 50 about (150, 0): anticlockwise
  // from the start, clockwise from the end.
  for (int32_t p : {2, 3}) SetPdtVal(p, 81, "", 2), SetPdtVal(p, 82, "", 3);
  ReallocVtx(4);
  for (int32_t v : {3, 4})
    SetVtxVal(v, 801, v - 1), SetVtxVal(v, 803, 50), SetVtxVal(v, 804, 3.14159265358979);
  SetVtxVal(0, 807, 4);
  SetPdtVal(2, 28, "", 2), SetPdtVal(3, 28, "", 1);
  UpdatePXY(2, 3, 3, 0), UpdatePXY(3, 4, 4, 0);
  for (const auto& [units, keyword, k] :
       std::vector<std::tuple<std::string, std::string, double>>{{"Metres", "METRES", 1},
                                                                 {"cm", "METRES", 0.01},
                                                                 {"Inches", "FEET", 1.0 / 12},
                                                                 {"Feet", "FEET", 1},
                                                                 // Every spelling the unit table
                                                                 // reads: "Meters" once went out
                                                                 // as feet.
                                                                 {"Meters", "METRES", 1},
                                                                 {" metres ", "METRES", 1},
                                                                 {"Kilometres", "METRES", 1000},
                                                                 {"MM", "METRES", 0.001},
                                                                 {"Miles", "FEET", 5280}}) {
    nv::shell::model_values().Coord_Units = units;
    std::filesystem::remove(tmp / "a.pd"), std::filesystem::remove(tmp / "a.xy");
    std::string path = tmp / "a.pd";
    Export_Stoner_PD(path);
    const auto xy = lines_of(tmp / "a.xy");
    ASSERT_GT(xy.size(), 10u);
    EXPECT_EQ(xy[0], "UNITS = " + keyword);
    // (The table's millimetre is 0.03937 in, within 3 ppm of 0.001 m.)
    EXPECT_NEAR(num(words_of(xy[3])[1]), 100 * k, 1e-9 + 100 * k * 3e-6) << units;
    std::map<std::string, std::vector<std::pair<double, double>>> points;
    std::size_t g = 0;
    while (xy[g] != "GNODE") ++g;
    for (std::size_t i = g + 1; xy[i] != "     ZZZZ"; ++i) {
      const auto w = words_of(xy[i]);
      points[w[0]].push_back({num(w[1]) / k, num(w[2]) / k});
    }
    ASSERT_EQ(points["1"].size(), 2u);
    for (const char* id : {"2", "3"}) {
      const auto& p = points[id];
      ASSERT_EQ(p.size(), 180u) << id;  // one a degree
      for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_NEAR(std::hypot(p[i].first - 150, p[i].second), 50, 1e-3);
        if (i == 0) continue;
        double step =
            std::atan2(p[i].second, p[i].first - 150) - std::atan2(p[i - 1].second, p[i - 1].first - 150);
        if (step > 3.14159) step -= 2 * 3.14159265358979;
        if (step < -3.14159) step += 2 * 3.14159265358979;
        EXPECT_NEAR(step, (std::string(id) == "2" ? 1 : -1) * 3.14159265358979 / 180, 1e-5) << id << " " << i;
      }
    }
  }
  // Longitude and latitude go out as they stand, with a line in the log.
  nv::shell::model_values().Coord_Units = "Degrees L/L";
  std::filesystem::remove(tmp / "a.pd"), std::filesystem::remove(tmp / "a.xy");
  std::string path = tmp / "a.pd";
  reset_exchange_log();
  Export_Stoner_PD(path);
  EXPECT_EQ(lines_of(tmp / "a.xy")[0], "UNITS = FEET");
  const auto& log = exchange_log().Export_Log;
  EXPECT_NE(std::find(log.begin(), log.end(), "  Coordinates Are Longitude And Latitude, Written As Degrees"),
            log.end());
}

// The record-status box ends each chapter at its last record, not at the
// last tenth: 23 nodes and 22 links.
TEST_F(StonerExport, TheRecordStatusEndsAtEachChaptersLastRecord) {
  std::vector<std::pair<double, double>> points;
  std::vector<nv::editor::test::Pipe> links;
  for (int32_t k = 0; k < 23; ++k) points.push_back({k * 10.0, 0});
  for (int32_t k = 1; k < 23; ++k) links.push_back({k, k + 1});
  nv::editor::test::make_model(points, links);
  std::map<std::string, std::string> shown;
  exchange_log().Show_Log = [&] {
    if (!exchange_log().Export_Log.empty()) shown[exchange_log().Export_Log.back()] = exchange_log().Record_Status;
  };
  std::string path = tmp / "count.pd";
  Export_Stoner_PD(path);
  exchange_log().Show_Log = nullptr;
  EXPECT_EQ(shown["  Creating Node Chapter..."], "22") << ::testing::PrintToString(shown);
  EXPECT_EQ(shown["  Creating XY File..."], "23");
}

TEST_F(StonerExport, NoLinksNoVerticesAndAnOverwriteDeclined) {
  nv::editor::test::make_model({{0, 0}, {1, 1}}, {});
  std::string path = tmp / "bare.pd";
  Export_Stoner_PD(path);
  const auto pd = lines_of(tmp / "bare.pd");
  const auto nce = std::find(pd.begin(), pd.end(), "NCE");
  ASSERT_NE(nce, pd.end());
  EXPECT_EQ(*(nce + 1), "     ZZZZ");
  const auto xy = lines_of(tmp / "bare.xy");
  EXPECT_EQ(std::find(xy.begin(), xy.end(), "GNODE"), xy.end());
  EXPECT_EQ(xy.back(), "ZZZZ");
  // The file is there: the question is answered No, nothing is written.
  std::ofstream(tmp / "bare.pd", std::ios::binary) << "old";
  nv::platform::script_answers({NV_ID_NO});
  path = tmp / "bare.pd";
  Export_Stoner_PD(path);
  std::ifstream old(tmp / "bare.pd", std::ios::binary);
  std::string kept((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "old");
  EXPECT_EQ(path, tmp / "bare.pd");
}

}  // namespace
}  // namespace nv::exchange::test
