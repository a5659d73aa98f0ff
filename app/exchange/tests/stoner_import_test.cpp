// A PD file and its XY file read into a new model: chapters in any order
// and unknown ones skipped, units and presets into the header, every link
// kind, the "S" shift, options, node types, loads shared from links,
// coordinates and vertices, our own export read back, 10,000 names all
// found, one undo step, and bad files of every kind without a crash.
#include "exchange/other/stoner_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "base/model_io.h"
#include "base/unit_factors.h"
#include "editing/undo_restore.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/other/stoner_export.h"
#include "exchange/tests/record_values.h"
#include "exchange/tests/table_files.h"
#include "model/defaults_file.h"
#include "model/tests/model_test_support.h"

namespace nv::exchange::test {
namespace {

using nv::model::test::FakeHeader;
using nv::model::test::TempFolder;

bool has(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

class StonerImport : public nv::editor::test::EditTest {
 protected:
  TempFolder tmp;
  void SetUp() override {
    EditTest::SetUp();
    FakeHeader::install();
    empty();
    auto& u = nv::shell::model_values().Unit_Names;
    u[0] = "Inches", u[2] = "Feet", u[3] = "Decimal", u[6] = "Psi", u[8] = "Cfh", u[9] = "Feet";
    u[10] = "Fahrenheit", u[11] = "Lb-sec/Ft2", u[13] = "Btu/Cf";
    nv::shell::model_values().Coord_Units = "Feet";
    auto& d = nv::model::defaults_state().Item_Default_Values;
    d[1] = "2.17E-07", d[3] = "0.9", d[8] = "1", d[9] = "0.6";
    start_undo();
  }
  void empty() {
    nv::editor::test::make_model({}, {});
    reset_exchange_log();
    nv::shell::settings_globals().Dialog_Result = 0;
  }
  void TearDown() override {
    nv::model::bind_library_calls();
    EditTest::TearDown();
  }
  int32_t nodes() { return int32_t(nd(0, 368)); }
  int32_t links() { return int32_t(pv(0, 100)); }
  int32_t node(const std::string& name) {
    for (int32_t n = 1; n <= nodes(); ++n)
      if (ntext(n, 301) == name) return n;
    return 0;
  }
};

const char* kPd =
    "* written by hand\r\n"
    "TITLE\r\n anything at all\r\nZZZZ\r\n"
    "NODES\r\n"
    "\tA 10 50 0 QF\r\n"
    " B 0 0 100 P\r\n"
    " C 0 0 0 QH\r\n"
    " D 0 0 0 BF\r\n"
    " E 0 0 5 JUNK\r\n"
    " &CO2 1 2 3\r\n"
    "ZZZZ\r\n"
    "UNITS\r\n"
    "     FLOWRATE     MCFH\r\n"
    "     PRESSURE     PSIG\r\n"
    "     LENGTH       MILES\r\n"
    "     DIAMETER     INCHES\r\n"
    "     TEMPERATURE  'DEG. C'\r\n"
    "     VISCOSITY    CPOISE\r\n"
    "     ELEVATION    GOLD\r\n"
    "     HEATCONTENT  'BTU/SCF'\r\n"
    "ZZZZ\r\n"
    "SOMETHING ELSE\r\n NCE 1 2 3 IG\r\nZZZZ\r\n"
    "SYSTEM\r\n"
    "     BASE PRESSURE=14.65\r\n"
    "     DEFAULT E=0.95 R=0.0005\r\n"
    "     TOLERANCE FLOW=.25\r\n"
    "     SUPER=MAYBE\r\n"
    "     VISCOSITY= .0104\r\n"
    "ZZZZ\r\n"
    "NCE\r\n"
    "     1  A  B  IG   6.065   2   0   0\r\n"
    "     2  B  C  DR 1 2 3 4\r\n"
    "           &SETPRES  60\r\n"
    "     3  C  D  CE\r\n"
    "     4  D  E  FM S 4.026 1 .8 .0007\r\n"
    "           &L  10\r\n"
    "           &P  1\r\n"
    "           &Q  1\r\n"
    "     5  A  E  XX 1 1\r\n"
    "     6  A  F  GV\r\n"
    "ZZZZ\r\n"
    "ZZZZ\r\n";
const char* kXy =
    "UNITS = FEET\r\nNODE\r\n A 0 0\r\n B 100 0\r\n C 200 0\r\n D 300 50\r\n E 400 0\r\n NOBODY 1 1\r\n "
    "ZZZZ\r\n"
    "GNODE\r\n 1 25 5 50 10 75 5\r\n 99 1 1\r\n 4 350 25\r\n ZZZZ\r\nZZZZ\r\n";

TEST_F(StonerImport, HandWrittenFilesInEveryChapter) {
  const std::string xy = kXy;
  import_stoner_text(kPd, &xy);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  ASSERT_EQ(nodes(), 5);
  ASSERT_EQ(links(), 5);  // XX dropped
  const auto& log = exchange_log().Import_Log;
  // The node chapter came first: the links still find their ends.
  const int32_t a = node("A"), b = node("B"), c = node("C"), d = node("D"), e = node("E");
  ASSERT_TRUE(a && b && c && d && e);
  const std::pair<int32_t, int32_t> ends[] = {{a, b}, {b, c}, {c, d}, {d, e}};
  for (int32_t k = 1; k <= 4; ++k) {
    EXPECT_EQ(pv(k, 81), ends[k - 1].first) << k;
    EXPECT_EQ(pv(k, 82), ends[k - 1].second) << k;
  }
  // Link kinds.
  EXPECT_EQ(pv(1, 4), 0);
  EXPECT_EQ(pv(1, 5), 1);
  EXPECT_EQ(ptext(1, 7), "6.065");
  EXPECT_NEAR(pv(1, 95), 2 * 5280.0, 1e-3);  // miles into the record
  EXPECT_NEAR(pv(1, 11), 0.95, 1e-6);        // 0 takes the default of the SYSTEM chapter
  EXPECT_NEAR(pv(1, 38), 0.0005, 1e-9);
  EXPECT_EQ(pv(2, 4), 1);
  EXPECT_EQ(ptext(2, 7), "Universal");
  EXPECT_NEAR(pv(2, 9), 60, 1e-6);  // from the option line, not word 7
  EXPECT_EQ(ptext(2, 10), "PSIG");
  EXPECT_EQ(pv(3, 4), 2);
  EXPECT_EQ(pv(3, 95), 0);  // a compressor takes no length of the line before
  // The shift: "S" becomes word 3, the diameter word 4.
  EXPECT_EQ(pv(4, 5), 14);
  EXPECT_EQ(ptext(4, 7), "4.026");
  EXPECT_NEAR(pv(4, 95), 5280, 1e-3);
  EXPECT_NEAR(pv(4, 11), 0.8, 1e-6);
  EXPECT_TRUE(has(log, "Error - Unknown Diameter - Record: 38"));
  // GV: a pipe of no size, with the pipe before's efficiency; its end F is
  // in no file: no pipe, said so, and no word of a solve that it would have
  // refused. The log names every record by its line in the file.
  EXPECT_LT(int16_t(GetPdtChanged(5) & 0xFFFF), 0);
  EXPECT_TRUE(has(log, "Error - Bad To Node Pipe ID 6 - Pipe Not Imported"));
  EXPECT_FALSE(has(log, "  Record 43 - Pipe Has No Diameter - A Solve Refuses It..."));
  // The regulator's size of the file's kind is in no regulator table.
  EXPECT_TRUE(
      has(log, "  Record 35 - Regulator Universal Is Not In The Regulator Table - A Solve Refuses It..."));
  EXPECT_EQ(pv(5, 4), 0);
  EXPECT_EQ(ptext(5, 7), "");
  EXPECT_EQ(pv(5, 95), 0);
  EXPECT_NEAR(pv(5, 11), 0.8, 1e-6);
  EXPECT_EQ(ptext(5, 43), "6");
  for (const char* line :
       {"Theoretic Compressor Set - Record: 37", "Unsupported/Unknown NCE Type XX - Record: 42",
        "GV Type Converted To Pipe - Record: 43", "Error - Unsupported Option &Q  1 - Record: 41",
        "Error - Unsupported Node Type - Record: 8", "Error - Unsupported Supercompressibility Flag",
        "Error - Unsupported Elevation Unit Encountered", "  Processing NCE Section...",
        "  Pipe Creation Successful...", "  Processing Node XY File...", "  X-Y Assignment Complete...",
        "  Processing Pipe Graphic Lengths...", "  Processing Connectivity...",
        "  Assigning Pipe Loads To Nodes...", "  Connectivity Created - 1 Link Not Imported (Named Above)..."})
    EXPECT_TRUE(has(log, line)) << line << ::testing::PrintToString(log);
  // Node types, loads shared from the link load: D and E 5 each.
  EXPECT_EQ(nd(a, 303), 1);
  EXPECT_EQ(nd(a, 306), 0);
  EXPECT_EQ(nd(b, 303), 0);
  EXPECT_EQ(nd(b, 306), 1);
  EXPECT_EQ(nd(c, 303), 1);
  EXPECT_EQ(nd(c, 306), 0);
  EXPECT_EQ(nd(e, 303), 0);
  EXPECT_EQ(nd(e, 306), 0);  // JUNK keeps D's flags
  EXPECT_NEAR(nd(d, 305), -5, 1e-6);
  EXPECT_NEAR(nd(e, 305), 0, 1e-6);
  EXPECT_NEAR(nd(b, 305), 100, 1e-6);
  EXPECT_NEAR(nd(a, 345), 10, 1e-6);
  EXPECT_NEAR(nd(a, 302), 50, 1e-6);
  // Coordinates and vertices.
  EXPECT_EQ(nd(d, 321), 300);
  EXPECT_EQ(nd(d, 322), 50);
  EXPECT_EQ(pv(1, 28), 4);
  EXPECT_EQ(pv(1, 106), 1);
  EXPECT_EQ(pv(1, 107), 3);
  EXPECT_EQ(GetVtxVal(2, 803), 50);
  EXPECT_EQ(GetVtxVal(2, 804), 10);
  EXPECT_EQ(GetVtxVal(2, 801), pv(1, 1));
  EXPECT_EQ(pv(4, 106), 4);
  EXPECT_EQ(pv(4, 107), 4);
  // The drawn length, in feet, from A at elevation 10.
  EXPECT_NEAR(pv(1, 119), std::sqrt(25.0 * 25 + 5 * 5 + 10 * 10) + 3 * std::hypot(25, 5), 1e-3);
  // The header: the units found, the others kept; base conditions.
  auto& h = FakeHeader::get().items;
  EXPECT_EQ(h[0], "14.65");
  EXPECT_EQ(h[1], "Psia");  // the base pressure is absolute
  EXPECT_EQ(h[3], "Celsius");
  EXPECT_NEAR(std::stod(h[2]), 15.5556, 1e-3);  // 60 F in C
  EXPECT_EQ(h[4], "Feet");
  EXPECT_EQ(h[5], "Centipoise");
  EXPECT_EQ(h[6], "Inches");
  EXPECT_EQ(h[11], "0.25");
  EXPECT_EQ(h[12], "Mcfh");
  // The nodes came before the SYSTEM chapter: they keep the viscosity before it.
  EXPECT_NEAR(nd(a, 317), 2.17e-07, 1e-12);
  // The store's counters go on from the items made.
  EXPECT_GE(nd(0, 369), 5);
  EXPECT_GE(pv(0, 101), 5);
  // One undo step takes all of it back.
  nv::editor::CMD_Undo();
  for (int32_t k = 1; k <= 5; ++k) EXPECT_LT(int16_t(GetPdtChanged(k)), 0);
  for (int32_t n = 1; n <= 5; ++n) EXPECT_LT(int16_t(GetNdtChanged(n)), 0);
}

// A set pressure after a pipe is no length of it: the pipe keeps its own,
// and the option is named as one it has not.
TEST_F(StonerImport, ASetPressureAfterAPipeIsNotItsLength) {
  std::string pd = kPd;
  const std::string option = "           &P  1\r\n";
  const auto at = pd.find(option);
  ASSERT_NE(at, std::string::npos);
  pd.replace(at, option.size(), "           &SETPRES  7\r\n");
  const std::string xy = kXy;
  import_stoner_text(pd, &xy);
  ASSERT_EQ(links(), 5);
  EXPECT_NEAR(pv(4, 95), 5280, 1e-3);  // one mile, as before the option
  const auto& log = exchange_log().Import_Log;
  EXPECT_TRUE(has(log, "Error - Unsupported Option &SETPRES  7 - Record: 40"))
      << ::testing::PrintToString(log);
}

TEST_F(StonerImport, PresetsSystemLinesAndTheEndOfTheFile) {
  import_stoner_text(
      "UNITS\r\nMETRIC\r\nLENGTH METRES\r\nZZZZ\r\nSYSTEM\r\nDEFAULT E=0 G=0 R=0\r\nZZZZ\r\n"
      "NCE\r\n1 A B WE 100 2 0 0\r\nZZZZ\r\nNODE\r\nA 1 2 3 BF\r\nB 0 0 0 P",
      nullptr);
  auto& h = FakeHeader::get().items;
  EXPECT_EQ(h[1], "KPa");
  EXPECT_EQ(h[3], "Celsius");
  EXPECT_EQ(h[12], "MMm3/D");
  EXPECT_NEAR(std::stod(h[0]), 101.59, 1e-4);
  EXPECT_EQ(std::stod(h[2]), 0);
  ASSERT_EQ(links(), 1);
  ASSERT_EQ(nodes(), 2);  // the file ends without ZZZZ
  // 0 restores the fallbacks: the preset's roughness, the model's efficiency.
  EXPECT_NEAR(pv(1, 38), 0.37204, 1e-6);
  EXPECT_NEAR(pv(1, 11), 0.9, 1e-6);
  EXPECT_NEAR(pv(1, 95), 2 * 3.2808399, 1e-4);
  // The bore in the pipe's own unit, as the solver reads a code of no row:
  // 100 mm, 100 / 25.4 in.
  EXPECT_EQ(ptext(1, 7), "100");
  EXPECT_NEAR(pv(1, 93), 100 / 25.4, 1e-4);
  EXPECT_EQ(pv(1, 81), 1);
  EXPECT_EQ(pv(1, 82), 2);
  empty();
  import_stoner_text("UNITS\r\nENGLISH\r\nZZZZ\r\n", nullptr);
  EXPECT_EQ(h[12], "MMcfd");
  EXPECT_EQ(h[5], "Lb-sec/Ft2");
  EXPECT_EQ(h[0], "14.73");
}

TEST_F(StonerImport, NodesTakeTheFilesDefaultTemperatureInTheFilesUnit) {
  nv::model::defaults_state().Item_Default_Values[7] = "60";  // Fahrenheit, the defaults' unit
  const struct {
    const char* system;
    double want;  // degrees C
  } cases[] = {{"", (60 - 32) / 1.8}, {"DEFAULT  TEMP=20\r\n", 20}};
  for (const auto& c : cases) {
    empty();
    import_stoner_text(
        std::string("UNITS\r\nTEMPERATURE 'DEG. C'\r\nZZZZ\r\nSYSTEM\r\n") + c.system +
            "ZZZZ\r\nNCE\r\n1 A B WE 100 2 0 0\r\nZZZZ\r\nNODE\r\nA 1 2 3 BF\r\nB 0 0 0 P\r\nZZZZ\r\n",
        nullptr);
    EXPECT_EQ(FakeHeader::get().items[3], "Celsius");
    ASSERT_EQ(nodes(), 2) << c.system;
    for (int32_t n = 1; n <= 2; ++n) EXPECT_NEAR(nd(n, 314), c.want, 1e-4) << c.system << " node " << n;
  }
}

TEST_F(StonerImport, OurOwnExportReadsBack) {
  // A metric model with water-column pressures and the Mueller equation,
  // which the reader once did not know.
  nv::editor::test::make_model({{0, 0}, {100, 0}, {100, 100}}, {{1, 2}, {2, 3}});
  ResetPipeFacSettings(1, 2, 0, "PSIG", 0);
  SetNdtVal(1, 301, "FIRST NODE", 0);
  for (int32_t p = 1; p <= 2; ++p)
    SetPdtVal(p, 9, "", 1000), SetPdtVal(p, 94, "", 1), SetPdtVal(p, 92, "", 1), SetPdtVal(p, 11, "", 1);
  SetPdtVal(1, 5, "", 15), SetPdtVal(1, 7, "6", 0);
  SetPdtVal(2, 4, "", 1), SetPdtVal(2, 7, "R", 0), SetPdtVal(2, 9, "", 0.25);  // 0.25 psi set
  SetNdtVal(3, 302, "", 1), SetNdtVal(3, 362, "", 1), SetNdtVal(3, 303, "", 1);
  // The regulator's size in the table of the model it is read into.
  write_table(tmp / "t.rpf", 430, {regulator_row("R", 0, 1200, 2)});
  ASSERT_GT(ReadRLut((tmp / "t.rpf").c_str()), 0);
  auto& u = nv::shell::model_values().Unit_Names;
  u[0] = "MM", u[2] = "Metres", u[6] = "Inches H2O", u[8] = "Cfh";
  auto& h = FakeHeader::get().items;
  h[0] = "14.73", h[1] = "Psi", h[2] = "60", h[3] = "Fahrenheit", h[4] = "Metres", h[5] = "Centipoise";
  h[10] = "1", h[12] = "Cfh";
  std::string path = tmp / "m.pd";
  Export_Stoner_PD(path);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  empty();
  // Through the dispatcher, as the Import dialog starts it; it saves the
  // model after the run.
  std::vector<std::string> saved;
  nv::shell::model_file_calls().Save_Model = [&](const std::string& name, int16_t) { saved.push_back(name); };
  nv::shell::settings_globals().Current_Model = tmp / "model";
  Import_Dispatch(1, tmp / "m.pd", 0, 1);
  nv::shell::reset_model_file_calls();
  EXPECT_EQ(saved, std::vector<std::string>{tmp / "model"});
  EXPECT_EQ(exchange_log().Import_Log.front(), "Processing " + (tmp / "m.pd"));
  EXPECT_EQ(exchange_log().Import_Log.back(), "Import Complete");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  for (const std::string& l : exchange_log().Import_Log) EXPECT_EQ(l.find("Error"), std::string::npos) << l;
  ASSERT_EQ(nodes(), 3);
  ASSERT_EQ(links(), 2);
  EXPECT_EQ(ntext(1, 301), "FIRST_NODE");
  EXPECT_EQ(pv(1, 5), 15);
  EXPECT_NEAR(pv(1, 95), 1000, 1e-2);  // feet out, metres in the file, feet back
  // 6 in out, 152.4 mm in the file, the bore back in millimetres, 6 in.
  EXPECT_NEAR(std::stod(ptext(1, 7)), 6 * 25.4, 1e-3);
  EXPECT_NEAR(pv(1, 93), 6, 1e-4);
  EXPECT_EQ(FakeHeader::get().items[1], "Inches H2O");
  // What the program derives from the header follows it at once.
  EXPECT_FLOAT_EQ(nv::shell::model_values().Pressure_Unit_Factor,
                  float(nv::shell::Get_Unit_Factor("PUS", "Inches H2O")));
  EXPECT_NEAR(pv(2, 95), 0.25, 1e-4);  // the set pressure, back in psi
  EXPECT_EQ(ptext(2, 7), "R");
  EXPECT_NEAR(nd(3, 364), 1, 1e-4);
  EXPECT_EQ(nd(3, 321), 100);
  EXPECT_EQ(nd(3, 322), 100);
  EXPECT_EQ(pv(2, 81), 2);
  EXPECT_EQ(pv(2, 82), 3);
}

// Our own forms read back: a link turned off, a valve of the model's valve
// table at its opening (its code in another case too). A gate valve of no
// size is a pipe of no diameter and a regulator of the file's own kind one
// the regulator table lacks: each is named at its line, and the run's last
// line says that a solve refuses them.
TEST_F(StonerImport, OffLinksValvesAndLinksASolveRefuses) {
  write_table(tmp / "t.vpf", 344, {valve_row("V1", 9, 2.067f, 2)});
  ASSERT_GT(ReadVLut((tmp / "t.vpf").c_str()), 0);
  {
    std::ofstream pd(tmp / "v.pd", std::ios::binary), xy(tmp / "v.xy", std::ios::binary);
    pd << "NCE\r\n1 A B FM 2 100 1 0\r\n   &OFF\r\n2 B C GV 50 'v1'\r\n3 C D GV\r\n4 D E FI 1 1 1 1 "
          "'NONE'\r\n"
          "ZZZZ\r\nNODE\r\nA 0 50 0 P\r\nB 0 0 -10 QF\r\nC\r\nD\r\nE\r\nZZZZ\r\nZZZZ\r\n";
    xy << "NODE\r\nA 0 0\r\nB 100 0\r\nC 200 0\r\nD 300 0\r\nE 400 0\r\nZZZZ\r\nZZZZ\r\n";
  }
  nv::shell::model_file_calls().Save_Model = [](const std::string&, int16_t) {};
  Import_Dispatch(1, tmp / "v.pd", 0, 1);
  nv::shell::reset_model_file_calls();
  const auto& log = exchange_log().Import_Log;
  ASSERT_EQ(links(), 4);
  EXPECT_EQ(pv(1, 6), 1);
  EXPECT_EQ(pv(2, 6), 0);
  EXPECT_EQ(pv(2, 4), 3);
  EXPECT_EQ(ptext(2, 7), "V1");
  EXPECT_EQ(pv(2, 9), 50);
  EXPECT_EQ(pv(3, 4), 0);
  EXPECT_EQ(ptext(3, 7), "");
  EXPECT_EQ(ptext(4, 7), "Universal");
  for (const char* line :
       {"GV Type Converted To Pipe - Record: 5", "  Record 5 - Pipe Has No Diameter - A Solve Refuses It...",
        "  Record 6 - Regulator Universal Is Not In The Regulator Table - A Solve Refuses It..."})
    EXPECT_TRUE(has(log, line)) << line << ::testing::PrintToString(log);
  EXPECT_FALSE(has(log, "GV Type Converted To Pipe - Record: 4"));
  EXPECT_EQ(log.back(), "Import Complete - 2 Links Made That A Solve Refuses (Named Above)");
}

// A record from a node to itself is no link: it is taken back, named at its
// line, and its load stays on its node.
TEST_F(StonerImport, ARecordFromANodeToItselfMakesNoLink) {
  import_stoner_text(
      "NCE\r\n1 N1 N1 FM 2 100 1 0\r\n&L 10\r\n2 N1 N2 FM 2 100 1 0\r\nZZZZ\r\n"
      "NODE\r\nN1 0 50 0 P\r\nN2 0 0 -5 QF\r\nZZZZ\r\n",
      nullptr);
  ASSERT_EQ(links(), 2);
  EXPECT_LT(int16_t(GetPdtChanged(1)), 0);
  EXPECT_GE(int16_t(GetPdtChanged(2)), 0);
  EXPECT_NEAR(nd(node("N1"), 305), -10, 1e-6);
  EXPECT_TRUE(has(exchange_log().Import_Log,
                  "  Record 2 - Pipe Has The Same From and To Node N1 - Pipe Not Imported..."))
      << ::testing::PrintToString(exchange_log().Import_Log);
}

// A link to a node the file never defines is not kept as a link of no
// node (which a save refuses): it is taken back and named, the closing
// lines count it, and the one undo step of the run still takes everything
// back.
TEST_F(StonerImport, ALinkToANodeTheFileNeverDefinesIsNotKept) {
  {
    std::ofstream pd(tmp / "bad.pd", std::ios::binary);
    pd << "NCE\r\n9007 X N1 FM 2 100 1 0\r\n9008 N1 Y FM 2 100 1 0\r\n9009 X Y FM 2 100 1 0\r\n"
          "9010 N1 N2 FM 2 100 1 0\r\nZZZZ\r\nNODE\r\nN1 0 50 0 P\r\nN2 0 0 -5 QF\r\nZZZZ\r\n";
  }
  nv::shell::model_file_calls().Save_Model = [](const std::string&, int16_t) {};
  Import_Dispatch(1, tmp / "bad.pd", 0, 1);
  nv::shell::reset_model_file_calls();
  // Counted as links, one each however many of its ends are missing.
  EXPECT_TRUE(has(exchange_log().Import_Log, "  Connectivity Created - 3 Links Not Imported (Named Above)..."))
      << ::testing::PrintToString(exchange_log().Import_Log);
  EXPECT_FALSE(has(exchange_log().Import_Log, "  Connectivity Creation Successful..."));
  EXPECT_EQ(exchange_log().Import_Log.back(), "Import Complete - 3 Items Not Imported (Named Above)");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  ASSERT_EQ(links(), 4);
  for (int32_t k = 1; k <= 3; ++k) EXPECT_LT(int16_t(GetPdtChanged(k)), 0) << k;
  ASSERT_GE(int16_t(GetPdtChanged(4)), 0);
  EXPECT_EQ(pv(4, 81), node("N1"));
  EXPECT_EQ(pv(4, 82), node("N2"));
  const auto& log = exchange_log().Import_Log;
  for (const char* line :
       {"Error - Bad From Node Pipe ID 9007 - Pipe Not Imported",
        "Error - Bad To Node Pipe ID 9008 - Pipe Not Imported", "Error - Bad From Node Pipe ID 9009",
        "Error - Bad To Node Pipe ID 9009 - Pipe Not Imported"})
    EXPECT_TRUE(has(log, line)) << line << ::testing::PrintToString(log);
  // The model saves (a link of no node made the save fail).
  EXPECT_GE(SavePipe(0, (tmp / "back").c_str()), 0);
  nv::editor::CMD_Undo();
  for (int32_t k = 1; k <= 4; ++k) EXPECT_LT(int16_t(GetPdtChanged(k)), 0) << k;
  for (int32_t n = 1; n <= 2; ++n) EXPECT_LT(int16_t(GetNdtChanged(n)), 0) << n;
}

TEST_F(StonerImport, RecordsAfterThoseTheModelHolds) {
  nv::editor::test::make_model({{5, 5}, {6, 6}}, {{1, 2}});
  const std::string xy = kXy;
  import_stoner_text(kPd, &xy);
  ASSERT_EQ(nodes(), 7);
  ASSERT_EQ(links(), 6);
  EXPECT_EQ(pv(1, 81), 1);  // the model's own link as it was
  EXPECT_EQ(pv(2, 81), node("A"));
  EXPECT_EQ(pv(2, 82), node("B"));
  EXPECT_EQ(pv(2, 28), 4);
  EXPECT_EQ(nd(node("D"), 321), 300);
  EXPECT_NEAR(nd(node("D"), 305), -5, 1e-6);
}

// The file's units become the header's: the records the model held before
// the import are put in them, so they keep their values (60 F = 15.556 C;
// 2.17e-7 lbf-s/ft2 = 2.17e-7 x 32.2 / 0.000672 cP; 95 % = 0.95).
TEST_F(StonerImport, TheRecordsTheModelHeldKeepTheirValuesInTheFilesUnits) {
  nv::editor::test::make_model({{5, 5}, {6, 6}}, {{1, 2}});
  auto& h = FakeHeader::get().items;
  h[3] = "Fahrenheit", h[5] = "Lb-sec/Ft2", h[7] = "Percent";
  SetNdtVal(1, 314, "", 60);
  SetNdtVal(1, 317, "", 2.17e-7);
  SetPdtVal(1, 11, "", 95);
  const std::string xy = kXy;
  import_stoner_text(kPd, &xy);
  ASSERT_EQ(nodes(), 7);
  EXPECT_EQ(h[3], "Celsius");
  EXPECT_EQ(h[5], "Centipoise");
  EXPECT_EQ(h[7], "Decimal");
  EXPECT_NEAR(nd(1, 314), (60 - 32) / 1.8, 1e-4);
  EXPECT_NEAR(nd(1, 317), 2.17e-7 * 32.2 / 0.000672, 1e-8);
  EXPECT_NEAR(pv(1, 11), 0.95, 1e-6);
  h[3] = h[5] = h[7] = "";
}

// New nodes are made in the file's units, which the header takes: a model
// in MJ/m3 whose default gas is 1000 Btu/cf ends in Btu/cf with every new
// node at 1000 (once 37.26, the default in the model's old unit), and the
// node it held is converted alike (1 Btu/cf = 1055.056 J / 0.0283168 m3 =
// 0.0372589 MJ/m3).
TEST_F(StonerImport, NewNodesTakeTheDefaultsInTheFilesUnits) {
  nv::editor::test::make_model({{5, 5}, {6, 6}}, {{1, 2}});
  auto& h = FakeHeader::get().items;
  auto& names = nv::shell::model_values().Unit_Names;
  auto& values = nv::model::defaults_state().Item_Default_Values;
  const auto kept_names = names;
  const auto kept_values = values;
  h[9] = "MJ/m3", h[4] = "Metres";
  names[13] = "Btu/cf", names[9] = "Feet";
  values[2] = "1000", values[6] = "100";
  SetNdtVal(1, 320, "", 37.2589);
  const std::string xy = kXy;
  import_stoner_text(kPd, &xy);
  ASSERT_EQ(nodes(), 7);
  EXPECT_EQ(h[9], "Btu/cf");
  EXPECT_EQ(h[4], "Feet");
  for (const char* name : {"A", "B", "C", "D", "E"}) {
    SCOPED_TRACE(name);
    EXPECT_NEAR(nd(node(name), 320), 1000, 0.05);
  }
  EXPECT_NEAR(nd(1, 320), 37.2589 / 0.0372589, 0.05);
  names = kept_names;
  values = kept_values;
  h[9] = h[4] = "";
}

// A diameter that is not a size leaves the pipe's default size, and a point
// of the XY file that is not a number moves no node and adds no bend, each
// named in the log (they were read as 0: a code "0", a node at the origin).
TEST_F(StonerImport, SizesAndPointsThatAreNotNumbers) {
  SetPdtVal(0, 7, "", 0);
  std::string xy = "NODE\r\nA 10 20\r\nB nan 5\r\nZZZZ\r\nGNODE\r\n7 1 inf 2 2\r\nZZZZ\r\nZZZZ\r\n";
  import_stoner_text(
      "NCE\r\n7 A B FM nan 1 1 0\r\n8 B C FM 1e39 1 1 0\r\n9 C A FM 4 1 1 "
      "0\r\nZZZZ\r\nNODE\r\nA\r\nB\r\nC\r\n"
      "ZZZZ\r\n",
      &xy);
  ASSERT_EQ(links(), 3);
  EXPECT_EQ(ptext(1, 7), "");
  EXPECT_EQ(ptext(2, 7), "");
  EXPECT_EQ(ptext(3, 7), "4");
  const auto& l = exchange_log().Import_Log;
  for (const char* line : {"  Record 2 - Diameter - Value Is Not A Number - Default Kept...",
                           "  Record 3 - Diameter - Value Out Of Range - Default Kept...",
                           "  Record B - Coordinate Is Not A Number - Item Not Imported...",
                           "  Record 7 - Coordinate Is Not A Number - Item Not Imported..."})
    EXPECT_NE(std::find(l.begin(), l.end(), line), l.end()) << line << ::testing::PrintToString(l);
  EXPECT_EQ(nd(node("A"), 321), 10);
  EXPECT_EQ(nd(node("B"), 321), 0);  // where it was made
  EXPECT_EQ(GetVtxVal(0, 807), 1);   // the bend at (2, 2) only
}

// A length that is no number: measured between its ends where the XY file
// places both (A and B, 500 ft apart), else the pipe is not made.
TEST_F(StonerImport, LengthsThatAreNotNumbersAreMeasuredOrMakeNoPipe) {
  std::string xy = "NODE\r\nA 0 0\r\nB 300 400\r\nZZZZ\r\nZZZZ\r\n";
  import_stoner_text(
      "NCE\r\n7 A B FM 4 nan 1 0\r\n8 B C FM 4 1e400 1 0\r\n9 C A FM 4 2 1 0\r\nZZZZ\r\n"
      "NODE\r\nA\r\nB\r\nC\r\nZZZZ\r\n",
      &xy);
  ASSERT_EQ(links(), 3);
  EXPECT_NEAR(pv(1, 9) * pv(1, 94), 500, 1e-3);
  EXPECT_LT(int16_t(GetPdtChanged(2)), 0);  // not made
  EXPECT_GE(int16_t(GetPdtChanged(3)), 0);
  const auto& l = exchange_log().Import_Log;
  for (const char* line :
       {"  Record 2 - Length - Value Is Not A Number - Length Taken From The Pipe's Points...",
        "  Record 3 - Length - Value Out Of Range - Pipe Not Imported..."})
    EXPECT_NE(std::find(l.begin(), l.end(), line), l.end()) << line << ::testing::PrintToString(l);
}

TEST_F(StonerImport, AGnodeRowOfAnyNumberOfPairs) {
  std::string xy = "NODE\r\nA 0 0\r\nB 1 0\r\nZZZZ\r\nGNODE\r\n7";
  for (int i = 0; i < 600; ++i) xy += " " + std::to_string(i) + " 1";
  xy += "\r\nZZZZ\r\nZZZZ\r\n";
  import_stoner_text("NCE\r\n7 A B FM 4 1 1 0\r\nZZZZ\r\nNODE\r\nA\r\nB\r\nZZZZ\r\n", &xy);
  EXPECT_EQ(GetVtxVal(0, 807), 600);
  EXPECT_EQ(pv(1, 106), 1);
  EXPECT_EQ(pv(1, 107), 600);
  EXPECT_EQ(GetVtxVal(600, 803), 599);
}

TEST_F(StonerImport, TenThousandNamesAllFound) {
  std::string pd = "NODE\r\n", xy = "NODE\r\n", nce = "NCE\r\n";
  const int n = 10000;
  auto name = [](int i) { return "N" + std::to_string((i * 7919) % 10007); };
  for (int i = 1; i <= n; ++i) {
    pd += name(i) + " 0 0 0 BF\r\n";
    xy += name(i) + " " + std::to_string(i) + " 1\r\n";
    if (i > 1) nce += std::to_string(i) + " " + name(i - 1) + " " + name(i) + " FM 4 1 1 0\r\n";
  }
  // More nodes than twice the links, and the node chapter first.
  const std::string text = pd + "ZZZZ\r\n" + nce + "ZZZZ\r\n";
  const std::string coords = xy + "ZZZZ\r\n";
  import_stoner_text(text, &coords);
  ASSERT_EQ(nodes(), n);
  for (int32_t k = 1; k < n; ++k) {
    ASSERT_EQ(pv(k, 81), k) << k;
    ASSERT_EQ(pv(k, 82), k + 1) << k;
  }
  for (int32_t i = 1; i <= n; ++i) ASSERT_EQ(nd(i, 321), i) << i;
}

// The progress box counts the file's records as the log names them, and
// each pass ends at its last: the node and link chapters at their last
// record, the links joined at the last link.
std::vector<std::string>& shown_counts() {
  static std::vector<std::string> shown;
  return shown;
}

TEST_F(StonerImport, TheProgressEndsAtTheLastRecord) {
  std::string text = "NODE\r\n";  // record 1
  const int n = 24;
  for (int i = 1; i <= n; ++i) text += "N" + std::to_string(i) + " 0 0 0 BF\r\n";  // records 2 to 25
  text += "ZZZZ\r\nNCE\r\n";                                                       // 26, 27
  for (int i = 2; i <= n; ++i)
    text += std::to_string(i) + " N" + std::to_string(i - 1) + " N" + std::to_string(i) + " FM 4 1 1 0\r\n";
  text += "ZZZZ\r\n";  // record 51
  shown_counts().clear();
  NvPlatformHooks h = nv::platform::hooks();
  h.process_events = [] {
    const std::string& s = exchange_log().Record_Status;
    if (shown_counts().empty() || shown_counts().back() != s) shown_counts().push_back(s);
  };
  nv::platform::set_hooks(&h);
  import_stoner_text(text, nullptr);
  nv::platform::reset_hooks();
  ASSERT_EQ(links(), n - 1);
  const auto& shown = shown_counts();
  auto seen = [&](const std::string& v) { return std::find(shown.begin(), shown.end(), v) != shown.end(); };
  EXPECT_TRUE(seen("26")) << "the node chapter's last record";
  EXPECT_TRUE(seen("51")) << "the link chapter's last record";
  EXPECT_TRUE(seen("23")) << "the last of the 23 links joined";
}

TEST_F(StonerImport, BadFilesFailClearlyOrReadWhatTheyHold) {
  std::string missing = tmp / "none.pd";
  Import_Stoner_PD(missing);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_EQ(exchange_log().Import_Log.back(), "Error - Unable To Read " + missing);
  const std::string full = kPd, xy = kXy;
  // Cut at every byte (the XY file too): each reads what it holds.
  for (std::size_t cut = 0; cut <= full.size(); ++cut) {
    empty();
    const std::string x = xy.substr(0, cut % xy.size());
    import_stoner_text(full.substr(0, cut), &x);
    // Five nodes at most, and a cut "&CO2" line is a node of its own.
    ASSERT_LE(nodes(), 6) << cut;
    ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0) << cut;
  }
  // One link, five nodes: more than twice the links.
  empty();
  import_stoner_text("NCE\r\n1 A B FM 4 1 1 0\r\nZZZZ\r\nNODE\r\nA\r\nB\r\nC\r\nD\r\nE\r\nZZZZ\r\n", nullptr);
  ASSERT_EQ(nodes(), 5);
  EXPECT_EQ(pv(1, 81), node("A"));
  EXPECT_EQ(pv(1, 82), node("B"));
  std::string twenty = "NCE\r\n";
  for (int i = 0; i < 20; ++i) twenty += "W" + std::to_string(i) + " ";
  twenty += "\r\n1 A B FM" + std::string(20, ' ') + "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\r\nZZZZ\r\n";
  std::string garbage(3000, '\0');
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 131 + 7) % 256);
  for (const std::string& text : {std::string(), garbage, twenty, std::string("NCE\r\n&L 5\r\n&S 1\r\nZZZZ"),
                                  std::string("NODE\r\n\t\t\r\n\r\n*\r\n")}) {
    empty();
    import_stoner_text(text, &text);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  }
}

}  // namespace
}  // namespace nv::exchange::test
