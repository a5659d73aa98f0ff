// A pipe size read from outside (an inside or outside diameter, a wall) is
// a number within a single's range and above 0, or the import's log names
// the record and the field and the pipe keeps its default size: "nan" once
// became the code "nan" and solved to pressures of NaN, "1e39" the code
// "1E+39" (the solver's 1e39 in., the store's 1 in.). A millimetre bore of
// no row is its own number in millimetres, which the store gives in inches
// as the solver takes it. The CSV pipe import refuses a row of a point that
// is not a number, and no import makes a node of a name another node has.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/shell_globals.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/csv/csv_import_readers.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/shp/shp_import.h"
#include "exchange/shp/tests/shp_import_test_support.h"
#include "model/defaults_file.h"
#include "model/tests/model_test_support.h"
#include "store/nv10gdi.h"

namespace nv::exchange::test {
namespace {

using nv::editor::pd;
using nv::model::test::write_file;

int32_t pipes() {
  char b[8] = {};
  return static_cast<int32_t>(GetPdtVal(0, b, 100));
}
int32_t nodes() {
  char b[8] = {};
  return static_cast<int32_t>(GetNdtVal(0, b, 368));
}
std::vector<std::string> log_lines() { return exchange_log().Import_Log; }
bool logged(const std::string& line) {
  const auto& l = exchange_log().Import_Log;
  return std::find(l.begin(), l.end(), line) != l.end();
}

class PipeSizes : public ShpImportTest {
 protected:
  void SetUp() override {
    ShpImportTest::SetUp();
    nv::model::defaults_state().Item_Default_Values[0] = "2 PE";  // a new pipe's size
    nv::model::defaults_state().Item_Default_Flags[10] = 1;       // node numbers step by 1
    nv::shell::settings_globals().Preferences[17] = 0;            // no duplicate node names
    new_model();
  }
  // An empty model on the shipped pipe table (a new model frees the table).
  static void new_model(const std::vector<std::pair<double, double>>& nodes = {}) {
    nv::editor::test::make_model(nodes, {});
    ASSERT_GT(ReadPLut((std::string(NV_SOURCE_DIR) + "/properties/pipe.ppf").c_str()), 0);
  }
  void TearDown() override {
    FreePLut();
    ShpImportTest::TearDown();
  }
  void shp_settings(const std::vector<std::pair<int, std::string>>& rows) {
    std::string s = "0.5\r\nFt\r\nFt\r\n0\r\n1\r\n0\r\n0\r\n" + std::to_string(rows.size()) + "\r\n";
    for (auto& [code, field] : rows) s += std::to_string(code) + "\r\nCaption\r\n" + field + "\r\n";
    write_file(tmp / "shpimp_p.ini", s);
  }
  void csv_settings(const std::vector<std::pair<int, int>>& rows) {
    std::string s = "1\r\nFeet\r\nFeet\r\n0\r\n1\r\n0\r\n0\r\n" + std::to_string(rows.size()) + "\r\n";
    for (auto [code, col] : rows)
      s += std::to_string(code) + "\r\ncaption\r\n" + std::to_string(col) + " - c\r\n";
    write_file(tmp / "csvimp_p.ini", s);
  }
  void import_csv(const std::string& text) {
    write_file(tmp / "p.csv", text);
    std::string path = tmp / "p.csv";
    nv::shell::settings_globals().Dialog_Result = 0;
    Import_CSV_Pipe(path, 0, 1);
  }
};

// The fixture's five records (make_fixtures.sh): the inside diameters
// "nan", "inf", "1e39", "1e400" and 4.026 in.; the outside diameters and
// walls "nan"/0.25, 4.5/"inf", 2/1.5 (a bore of -1), "1e39"/0.25 and
// 4.5/0.237 (4.026 in.). Only the last is a size: the shipped "4 STEEL".
TEST_F(PipeSizes, ShapefileSizesThatAreNotSizesKeepTheDefaultAndAreLogged) {
  struct Run {
    std::vector<std::pair<int, std::string>> rows;
    std::vector<std::string> lines;
  };
  const Run runs[] = {
      {{{43, "LINK_ID"}, {35, "ID_TX"}},
       {"  Record 1 - ID_TX - Value Out Of Range - Default Kept...",
        "  Record 2 - ID_TX - Value Out Of Range - Default Kept...",
        "  Record 3 - ID_TX - Value Out Of Range - Default Kept...",
        "  Record 4 - ID_TX - Value Out Of Range - Default Kept..."}},
      {{{43, "LINK_ID"}, {141, "OD_TX"}, {142, "WT_TX"}},
       {"  Record 1 - OD_TX - Value Out Of Range - Default Kept...",
        "  Record 2 - WT_TX - Value Out Of Range - Default Kept...",
        "  Record 3 - OD_TX, WT_TX - Value Not Above 0 - Default Kept...",
        "  Record 4 - OD_TX - Value Out Of Range - Default Kept..."}},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.rows[1].second);
    new_model();
    reset_exchange_log();
    shp_settings(run.rows);
    Import_SHP_Pipe(fixture("ogr_pipessz.shp"), 0, 1);
    ASSERT_EQ(result(), 0);
    ASSERT_EQ(pipes(), 5);
    for (const std::string& l : run.lines)
      EXPECT_TRUE(logged(l)) << l << ::testing::PrintToString(log_lines());
    for (int32_t p = 1; p <= 4; ++p) {
      EXPECT_EQ(store_text(GetPdtVal, p, 7), "2 PE") << p;
      EXPECT_NEAR(pd(p, 93), 1.943, 1e-5) << p;  // the shipped "2 PE"
    }
    EXPECT_EQ(store_text(GetPdtVal, 5, 7), "4 STEEL");
    EXPECT_NEAR(pd(5, 93), 4.026, 1e-5);
  }
}

// The CSV pipe import reads the same values by the same rule (rows counted
// from the header line).
TEST_F(PipeSizes, CsvSizesThatAreNotSizesKeepTheDefaultAndAreLogged) {
  csv_settings({{2, 1}, {3, 2}, {35, 3}});
  import_csv("FROM,TO,ID\r\na,b,nan\r\nb,c,inf\r\nc,d,1e39\r\nd,e,1e400\r\ne,f,-2\r\nf,g,4.026\r\n");
  ASSERT_EQ(pipes(), 6);
  for (int k = 2; k <= 5; ++k)
    EXPECT_TRUE(
        logged("  Record " + std::to_string(k) + " - Column 3 - Value Out Of Range - Default Kept..."))
        << k << ::testing::PrintToString(log_lines());
  EXPECT_TRUE(logged("  Record 6 - Column 3 - Value Not Above 0 - Default Kept..."));
  for (int32_t p = 1; p <= 5; ++p) EXPECT_EQ(store_text(GetPdtVal, p, 7), "2 PE") << p;
  EXPECT_EQ(store_text(GetPdtVal, 6, 7), "4 STEEL");
}

// A point of "nan" or "inf" refuses its row (it was read as 0 and made a
// second node "E" at the origin), and an end the file names after another
// node of the model, at another place, gets a number of its own.
TEST_F(PipeSizes, CsvPointsThatAreNotNumbersAndNamesAlreadyTaken) {
  csv_settings({{2, 1}, {3, 2}, {61, 3}, {62, 4}, {59, 5}, {60, 6}});
  import_csv(
      "FROM,TO,FX,FY,TX,TY\r\n"
      "A,B,0,0,100,0\r\n"
      "B,E,100,0,200,0\r\n"
      "E,F,nan,0,300,0\r\n"
      "E,F,200,0,inf,0\r\n"
      "A,G,500,0,600,0\r\n");
  EXPECT_TRUE(logged("  Record 4 - Coordinate Is Not A Number - Item Not Imported..."))
      << ::testing::PrintToString(log_lines());
  EXPECT_TRUE(logged("  Record 5 - Coordinate Is Not A Number - Item Not Imported..."));
  EXPECT_TRUE(logged("  Node Name A Is Taken - Node Numbered..."));
  ASSERT_EQ(pipes(), 3);
  ASSERT_EQ(nodes(), 5);  // A, B, E, the numbered one at (500, 0), G
  std::set<std::string> names;
  for (int32_t n = 1; n <= nodes(); ++n) {
    EXPECT_TRUE(std::isfinite(nv::editor::nd(n, 321)) && std::isfinite(nv::editor::nd(n, 322))) << n;
    EXPECT_TRUE(names.insert(store_text(GetNdtVal, n, 301)).second) << store_text(GetNdtVal, n, 301);
  }
  EXPECT_EQ(names.count("F"), 0u);
  // With duplicates allowed the file's name is kept.
  new_model();
  reset_exchange_log();
  nv::shell::settings_globals().Preferences[17] = 1;
  import_csv("FROM,TO,FX,FY,TX,TY\r\nA,B,0,0,100,0\r\nA,G,500,0,600,0\r\n");
  ASSERT_EQ(nodes(), 4);
  EXPECT_EQ(store_text(GetNdtVal, 3, 301), "A");
}

// A shapefile names the ends of its pipes: a name another node has is not
// given (the pipes' common node may take its own name again).
TEST_F(PipeSizes, ShapefileEndNamesAlreadyTakenAreNotGiven) {
  new_model({{1000, 1000}});
  SetNdtVal(1, 301, "A", 0);
  shp_settings({{43, "LINK_ID"}, {2, "FROM_N"}, {3, "TO_N"}});
  Import_SHP_Pipe(fixture("ogr_pipes.shp"), 0, 1);
  ASSERT_EQ(result(), 0);
  EXPECT_TRUE(logged("  Node Name A Is Taken - Name Kept...")) << ::testing::PrintToString(log_lines());
  std::set<std::string> names;
  for (int32_t n = 1; n <= nodes(); ++n)
    EXPECT_TRUE(names.insert(store_text(GetNdtVal, n, 301)).second) << store_text(GetNdtVal, n, 301);
  EXPECT_EQ(names.count("B"), 1u);
}

// 88.9 mm (3.5 in.) is no row of the shipped table: the code is the bore as
// the file gives it, in the pipe's millimetres, and the store's inside
// diameter is in inches, as the solver takes the code: 88.9 / 25.4.
TEST_F(PipeSizes, AMillimetreBoreOfNoRowIsItsNumberInMillimetresAndInchesInTheStore) {
  shp_settings({{43, "LINK_ID"}, {35, "ID_MM"}, {49, "DIAM_U"}});
  Import_SHP_Pipe(fixture("ogr_pipesmm.shp"), 0, 1);
  ASSERT_EQ(result(), 0);
  ASSERT_EQ(pipes(), 1);
  EXPECT_EQ(store_text(GetPdtVal, 1, 7), "88.9");
  EXPECT_NEAR(pd(1, 93), 88.9 / 25.4, 1e-4);
  // The solver's roughness for a pipe of no row, 0.0007 in., in millimetres.
  EXPECT_NEAR(pd(1, 38) * pd(1, 92), 0.0007, 1e-8);
  // And so through CSV.
  new_model();
  csv_settings({{2, 1}, {3, 2}, {35, 3}, {49, 4}});
  import_csv("FROM,TO,ID,DU\r\na,b,88.9,mm\r\n");
  ASSERT_EQ(pipes(), 1);
  EXPECT_EQ(store_text(GetPdtVal, 1, 7), "88.9");
  EXPECT_NEAR(pd(1, 93), 88.9 / 25.4, 1e-4);
}

}  // namespace
}  // namespace nv::exchange::test
