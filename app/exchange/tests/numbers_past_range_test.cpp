// A number read from outside into a store field: finite and within what
// the field holds, or the import's log names the record and the field and
// the field keeps its default; a point that is no number refuses its item.
// The shapefile and CSV imports read one number one way, and the writers
// never write a value that is not finite as "NaN" or "Inf".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/csv/csv_export.h"
#include "exchange/csv/csv_import_readers.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/import_tools.h"
#include "exchange/kml/kml_export.h"
#include "exchange/shp/shp_import.h"
#include "exchange/shp/tests/shp_import_test_support.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "model/tests/model_test_support.h"
#include "platform/dbtable/table.h"
#include "platform/num_text.h"
#include "proptables/property_tables.h"
#include "store/nv10gdi.h"

namespace nv::exchange::test {
namespace {

using nv::editor::pd;
using nv::model::test::read_file;
using nv::model::test::write_file;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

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

// The byte of point i of record k (from 1) of a polyline main file.
std::size_t point_at(const std::string& shp, int k, int i) {
  auto be = [&](std::size_t at) {
    return uint32_t(uint8_t(shp[at])) << 24 | uint32_t(uint8_t(shp[at + 1])) << 16 |
           uint32_t(uint8_t(shp[at + 2])) << 8 | uint32_t(uint8_t(shp[at + 3]));
  };
  std::size_t at = 100;
  for (int r = 1; r < k; ++r) at += 8 + 2 * std::size_t(be(at + 4));
  int32_t parts = 0;
  std::memcpy(&parts, shp.data() + at + 8 + 36, 4);
  return at + 8 + 44 + 4 * std::size_t(parts) + 16 * std::size_t(i);
}

class NumbersPastRange : public ShpImportTest {
 protected:
  void SetUp() override {
    ShpImportTest::SetUp();
    nv::model::defaults_state().Item_Default_Values[3] = "0.92";  // a new pipe's efficiency
    nv::editor::test::make_model({}, {});
  }
};

// "1e308" fits a double but no single: the shapefile import once stored it
// as infinity (then exported "Inf") and the CSV import as 0, unsaid. Now
// both log it and keep the default, and a vertex that is no number refuses
// its pipe instead of placing nodes at NaN.
TEST_F(NumbersPastRange, ShapefileAndCsvImportsKeepTheDefaultAndSaySo) {
  // The fixture's lines with a table of text values (a number column
  // could not hold these), and the second record's second point NaN.
  std::string shp = read_file(fixture("ogr_pipes.shp"));
  const std::size_t nan_at = point_at(shp, 2, 1);
  std::memcpy(shp.data() + nan_at, &kNaN, 8);
  write_file(tmp / "lines.shp", shp);
  write_file(tmp / "lines.shx", read_file(fixture("ogr_pipes.shx")));
  nv::dbtable::Table t;
  t.set_fields({{"LINK_ID", nv::dbtable::kTypeText, 10},
                {"EFF", nv::dbtable::kTypeText, 10},
                {"ROUGH", nv::dbtable::kTypeText, 10},
                {"MAOP", nv::dbtable::kTypeText, 10}});
  t.add_row({"P-1", "1e308", "-1e39", "1e400"});
  t.add_row({"P-2", "0.9", "0.0001", "50"});
  t.add_row({"P-3", "0.85", "0.0002", "60"});
  t.add_row({"P-4", "", "", ""});
  t.add_row({"P-5", "0.8", "3e38", "70"});
  ASSERT_TRUE(nv::dbtable::write_dbf(tmp / "lines.dbf", t));
  std::string ini = "0.5\r\nFt\r\nFt\r\n0\r\n1\r\n0\r\n0\r\n4\r\n";
  for (auto [code, field] :
       std::vector<std::pair<int, std::string>>{{43, "LINK_ID"}, {11, "EFF"}, {38, "ROUGH"}, {76, "MAOP"}})
    ini += std::to_string(code) + "\r\nCaption\r\n" + field + "\r\n";
  write_file(tmp / "shpimp_p.ini", ini);
  Import_SHP_Pipe(tmp / "lines.shp", 0, 1);
  ASSERT_EQ(result(), 0);
  // Record 2 refused: record 1's pipe, record 3's two parts, record 5's.
  ASSERT_EQ(pipes(), 4);
  EXPECT_TRUE(logged("  Record 2 - Coordinate Is Not A Number - Item Not Imported..."));
  for (const char* field : {"EFF", "ROUGH", "MAOP"})
    EXPECT_TRUE(logged(std::string("  Record 1 - ") + field + " - Value Out Of Range - Default Kept..."))
        << field;
  EXPECT_EQ(store_text(GetPdtVal, 1, 43), "P-1");
  EXPECT_FLOAT_EQ(float(pd(1, 11)), 0.92f);  // the default
  EXPECT_EQ(pd(1, 38), 0);
  EXPECT_EQ(pd(1, 76), 0);
  // Both parts of record 3 carry its row: the first once had none of it.
  for (int32_t part : {2, 3}) {
    EXPECT_EQ(store_text(GetPdtVal, part, 43), "P-3") << part;
    EXPECT_FLOAT_EQ(float(pd(part, 11)), 0.85f) << part;
  }
  // The closing line says of how many records the pipes were made.
  const std::string closing = "  Pipe Import Successful - 4 Pipes From 3 Records & ";
  const std::vector<std::string> lines = log_lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.rfind(closing, 0) == 0; }))
      << (lines.empty() ? std::string() : lines.back());
  EXPECT_EQ(store_text(GetPdtVal, 4, 43), "P-5");
  EXPECT_FLOAT_EQ(float(pd(4, 11)), 0.8f);
  // Within a single's range but no pipe's roughness (past 3.7 bores of any
  // pipe): refused as a value out of range.
  EXPECT_EQ(pd(4, 38), 0);
  EXPECT_TRUE(logged("  Record 5 - ROUGH - Value Out Of Range - Default Kept..."));
  for (int32_t p = 1; p <= pipes(); ++p) EXPECT_TRUE(std::isfinite(pd(p, 9))) << p;
  for (int32_t n = 1; n <= nodes(); ++n)
    EXPECT_TRUE(std::isfinite(nv::editor::nd(n, 321)) && std::isfinite(nv::editor::nd(n, 322))) << n;
  // And the export writes the defaults, never "Inf" or "NaN".
  Export_CSV_Pipe(tmp / "out.csv");
  const std::string csv = read_file(tmp / "out.csv");
  ASSERT_FALSE(csv.empty());
  EXPECT_EQ(csv.find("Inf"), std::string::npos);
  EXPECT_EQ(csv.find("NaN"), std::string::npos);

  // The CSV import of the same values: the same rule, rows counted from the
  // first after the header.
  nv::editor::test::make_model({}, {});
  reset_exchange_log();
  std::string opts = "1\r\nFeet\r\nFeet\r\n0\r\n1\r\n0\r\n0\r\n5\r\n";
  for (auto [code, col] : std::vector<std::pair<int, int>>{{2, 1}, {3, 2}, {11, 3}, {38, 4}, {9, 5}})
    opts += std::to_string(code) + "\r\ncaption\r\n" + std::to_string(col) + " - c\r\n";
  write_file(tmp / "csvimp_p.ini", opts);
  write_file(tmp / "p.csv", "FROM,TO,EFF,ROUGH,L\r\na,b,1e308,-1e39,1\r\nb,c,0.9,0.0001,1\r\n");
  std::string path = tmp / "p.csv";
  nv::shell::settings_globals().Dialog_Result = 0;
  Import_CSV_Pipe(path, 0, 1);
  ASSERT_EQ(pipes(), 2);
  EXPECT_FLOAT_EQ(float(pd(1, 11)), 0.92f);
  EXPECT_FLOAT_EQ(float(pd(2, 11)), 0.9f);
  EXPECT_FLOAT_EQ(float(pd(2, 38)), 0.0001f);
  const std::vector<std::string> l = log_lines();
  EXPECT_TRUE(logged("  Record 1 - Column 3 - Value Out Of Range - Default Kept..."))
      << ::testing::PrintToString(l);
  EXPECT_TRUE(logged("  Record 1 - Column 4 - Value Out Of Range - Default Kept..."));
}

// The rule itself, field by field: the bounds of each kind exactly, and
// what lies past them or is no number.
TEST_F(NumbersPastRange, EachKindOfFieldTakesWhatItHoldsAndNoMore) {
  const double flt = std::numeric_limits<float>::max();
  const struct {
    double v;
    FieldHolds holds;
    bool fits;
  } cases[] = {
      {flt, FieldHolds::single, true},
      {-flt, FieldHolds::single, true},
      {1e39, FieldHolds::single, false},
      {-1e39, FieldHolds::single, false},
      {kNaN, FieldHolds::single, false},
      {std::numeric_limits<double>::infinity(), FieldHolds::single, false},
      // A unit count: none up to what its 16-bit field holds, never fewer
      // (a negative count made the customer a source).
      {32767, FieldHolds::unit_count, true},
      {0, FieldHolds::unit_count, true},
      {-0.5, FieldHolds::unit_count, true},  // truncated as the setter takes it
      {32767.9, FieldHolds::unit_count, true},
      {32768, FieldHolds::unit_count, false},
      {-1, FieldHolds::unit_count, false},
      {-5, FieldHolds::unit_count, false},
      {-32768, FieldHolds::unit_count, false},
      {2147483647, FieldHolds::whole32, true},
      {2147483648.0, FieldHolds::whole32, false},
      {255, FieldHolds::byte, true},
      {256, FieldHolds::byte, false},
      {-1, FieldHolds::byte, false},
      {kNaN, FieldHolds::whole32, false},
      // Efficiency in the model's unit (percent here, 0.01): above 0, up to
      // twice a law's own flow (200 %).
      {95, FieldHolds::efficiency, true},
      {200, FieldHolds::efficiency, true},
      {200.5, FieldHolds::efficiency, false},
      {0, FieldHolds::efficiency, false},
      {-1, FieldHolds::efficiency, false},
      {3e38, FieldHolds::efficiency, false},
      {kNaN, FieldHolds::efficiency, false},
      // Roughness: 0 (the law's default) up to 3.7 bores of the largest pipe
      // in the smallest unit; the bore itself is checked by the solve.
      {0, FieldHolds::roughness, true},
      {0.0018, FieldHolds::roughness, true},
      {-0.001, FieldHolds::roughness, false},
      {3e38, FieldHolds::roughness, false},
  };
  const float unit = nv::shell::model_values().Efficiency_Unit_Factor;
  nv::shell::model_values().Efficiency_Unit_Factor = 0.01f;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.v << " kind " << int(c.holds));
    reset_exchange_log();
    EXPECT_EQ(Import_Number_Fits(c.v, c.holds, "7", "FLD"), c.fits);
    EXPECT_EQ(exchange_log().Import_Log.size(), c.fits ? 0u : 1u);
  }
  nv::shell::model_values().Efficiency_Unit_Factor = unit;
  double v = 1;
  for (const char* text : {"1e400", "-1e400", "inf", "NaN", "1e39"}) {
    SCOPED_TRACE(text);
    v = 1;
    EXPECT_FALSE(Import_Number(text, FieldHolds::single, "3", "F", v));
    EXPECT_EQ(v, 0);
  }
  EXPECT_TRUE(Import_Number("1e-400", FieldHolds::single, "3", "F", v));  // too small is 0, a fair reading
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(Import_Number("", FieldHolds::single, "3", "F", v));  // no value reads 0, as ever
  // No efficiency given keeps the default without a word; 0 given is refused.
  reset_exchange_log();
  EXPECT_FALSE(Import_Number("", FieldHolds::efficiency, "3", "F", v));
  EXPECT_TRUE(exchange_log().Import_Log.empty());
  EXPECT_FALSE(Import_Number("0", FieldHolds::efficiency, "3", "F", v));
  EXPECT_EQ(exchange_log().Import_Log.size(), 1u);
  EXPECT_TRUE(Import_Number("12.5", FieldHolds::single, "3", "F", v));
  EXPECT_EQ(v, 12.5);
}

// The store's single-precision setters hold no infinity made of a finite
// number, and no NaN: a value past what the single holds, or no number, is
// refused (-2) and the record keeps what it held (no number was once
// stored as 0, which passes for a value given).
TEST_F(NumbersPastRange, TheStoresSinglePrecisionSettersTakeNoValueTheyCannotHold) {
  nv::editor::test::make_model({{0, 0}, {10, 0}}, {{1, 2}});
  const double flt = std::numeric_limits<float>::max();
  const double cases[] = {1e308,
                          -1e39,
                          1e300,
                          kNaN,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
  SetPdtVal(1, 4, "", 0);  // a pipe
  for (int32_t code : {9, 11, 38, 76}) SetPdtVal(1, code, "", 2);
  for (int32_t code : {302, 313, 305}) SetNdtVal(1, code, "", 3);
  for (double v : cases) {
    SCOPED_TRACE(v);
    for (int32_t code : {9, 11, 38, 76}) {
      EXPECT_EQ(SetPdtVal(1, code, "", v), -2) << code;
      EXPECT_EQ(pd(1, code), 2) << code;
    }
    for (int32_t code : {302, 313, 305}) {
      EXPECT_EQ(SetNdtVal(1, code, "", v), -2) << code;
      EXPECT_EQ(nv::editor::nd(1, code), 3) << code;
    }
  }
  SetPdtVal(1, 11, "", flt);
  EXPECT_EQ(pd(1, 11), flt);
}

// A value that is not finite, put straight into a record (as a solve can
// leave one), writes as no value: CSV cells, KML numbers.
TEST_F(NumbersPastRange, WritersWriteNoNumberForAValueThatIsNotFinite) {
  nv::editor::test::make_model({{0, 0}, {10, 0}}, {{1, 2}});
  GetPdtAddress()[1].Efficiency = float(kNaN);
  GetPdtAddress()[1].FlowRate = std::numeric_limits<float>::infinity();
  Export_CSV_Pipe(tmp / "out.csv");
  const std::string csv = read_file(tmp / "out.csv");
  ASSERT_FALSE(csv.empty());
  EXPECT_EQ(csv.find("Inf"), std::string::npos) << csv;
  EXPECT_EQ(csv.find("NaN"), std::string::npos) << csv;
  EXPECT_EQ(kml_number(kNaN), "");
  EXPECT_EQ(kml_number(-std::numeric_limits<double>::infinity()), "");
  EXPECT_EQ(kml_number(2.5), "2.5");
  EXPECT_EQ(nv::platform::number_written(kNaN), "");
  EXPECT_EQ(nv::platform::single_written(std::numeric_limits<float>::infinity()), "");
  EXPECT_EQ(nv::platform::number_written(-0.25), "-0.25");
}

// A pipe size read from outside (an inside or outside diameter, a wall) is
// a number within a single's range and above 0, or the import's log names
// the record and the field and the pipe keeps its default size: "nan" once
// became the code "nan" and solved to pressures of NaN, "1e39" the code
// "1E+39" (the solver's 1e39 in., the store's 1 in.). A millimetre bore of
// no row is its own number in millimetres, which the store gives in inches
// as the solver takes it. The CSV pipe import refuses a row of a point that
// is not a number, and no import makes a node of a name another node has.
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
       {"  Record 1 - ID_TX - Value Is Not A Number - Default Kept...",
        "  Record 2 - ID_TX - Value Out Of Range - Default Kept...",
        "  Record 3 - ID_TX - Value Out Of Range - Default Kept...",
        "  Record 4 - ID_TX - Value Out Of Range - Default Kept..."}},
      {{{43, "LINK_ID"}, {141, "OD_TX"}, {142, "WT_TX"}},
       {"  Record 1 - OD_TX - Value Is Not A Number - Default Kept...",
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
// from the first after the header line); a bore of 1e38, a single but no pipe's (past
// 1,000 in in any unit), is refused as one that is not a number.
TEST_F(PipeSizes, CsvSizesThatAreNotSizesKeepTheDefaultAndAreLogged) {
  csv_settings({{2, 1}, {3, 2}, {35, 3}, {9, 4}});  // a length: the ends are made at no place
  import_csv(
      "FROM,TO,ID,L\r\na,b,nan,1\r\nb,c,inf,1\r\nc,d,1e38,1\r\nd,e,1e400,1\r\ne,f,-2,1\r\nf,g,4.026,1\r\n");
  ASSERT_EQ(pipes(), 6);
  // "nan" is no number at all; the others are past what a single holds.
  EXPECT_TRUE(logged("  Record 1 - Column 3 - Value Is Not A Number - Default Kept..."))
      << ::testing::PrintToString(log_lines());
  for (int k = 2; k <= 4; ++k)
    EXPECT_TRUE(
        logged("  Record " + std::to_string(k) + " - Column 3 - Value Out Of Range - Default Kept..."))
        << k << ::testing::PrintToString(log_lines());
  EXPECT_TRUE(logged("  Record 5 - Column 3 - Value Not Above 0 - Default Kept..."));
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
  EXPECT_TRUE(logged("  Record 3 - Coordinate Is Not A Number - Item Not Imported..."))
      << ::testing::PrintToString(log_lines());
  EXPECT_TRUE(logged("  Record 4 - Coordinate Is Not A Number - Item Not Imported..."));
  EXPECT_TRUE(logged("  Record 5 - Node Name A Is Taken - Node Numbered..."));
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

// A point past the store's range of a place (a shapefile's or a CSV row's
// X of 1e30 was taken, and Zoom Fit drew the network as one dot) is left
// out and counted as a point of no number is, in words of its own; the
// range's edges are places.
TEST_F(PipeSizes, PointsPastTheStoresRangeOfAPlaceAreLeftOut) {
  csv_settings({{2, 1}, {3, 2}, {61, 3}, {62, 4}, {59, 5}, {60, 6}});
  import_csv(
      "FROM,TO,FX,FY,TX,TY\r\n"
      "A,B,0,0,100,0\r\n"
      "C,D,1e30,0,300,0\r\n"
      "E,F,0,0,300,-1e30\r\n"
      "G,H,0,0,1.1e12,0\r\n"
      "I,J,-1e12,0,1e12,5\r\n");
  for (int k : {2, 3, 4})
    EXPECT_TRUE(logged("  Record " + std::to_string(k) + " - Coordinate Out Of Range - Item Not Imported..."))
        << k << ::testing::PrintToString(log_lines());
  // The store's edges lie past the model's limits (999,999,999 in feet):
  // that row is left out too, naming the limits, never moved onto them.
  EXPECT_TRUE(logged("  Record 5 - Coordinate Past The Model's Limits (X From -999999999 To 999999999, Y From "
                     "-999999999 To 999999999) - Item Not Imported..."))
      << ::testing::PrintToString(log_lines());
  ASSERT_EQ(pipes(), 1);
  ASSERT_EQ(nodes(), 2);
  // With no model limits set, the store's range alone: its edges are places.
  new_model();
  reset_exchange_log();
  auto& limits = nv::model::header_globals().Coord_Limits;
  const auto kept = limits;
  limits = {};
  import_csv("FROM,TO,FX,FY,TX,TY\r\nI,J,-1e12,0,1e12,5\r\n");
  limits = kept;
  ASSERT_EQ(pipes(), 1);
  EXPECT_EQ(nv::editor::nd(1, 321), -1e12);
  EXPECT_EQ(nv::editor::nd(2, 321), 1e12);
  // A shapefile's record: its second point at 1e30.
  new_model();
  reset_exchange_log();
  std::string shp = read_file(fixture("ogr_pipes.shp"));
  const double far = 1e30;
  std::memcpy(shp.data() + point_at(shp, 2, 1), &far, 8);
  write_file(tmp / "lines.shp", shp);
  write_file(tmp / "lines.shx", read_file(fixture("ogr_pipes.shx")));
  shp_settings({});
  Import_SHP_Pipe(tmp / "lines.shp", 0, 1);
  EXPECT_TRUE(logged("  Record 2 - Coordinate Out Of Range - Item Not Imported..."))
      << ::testing::PrintToString(log_lines());
  for (int32_t n = 1; n <= nodes(); ++n) EXPECT_LE(std::fabs(nv::editor::nd(n, 321)), 1e12) << n;
  for (int32_t v = 1; v <= int32_t(GetVtxVal(0, 807)); ++v)
    EXPECT_LE(std::fabs(GetVtxVal(v, 803)), 1e12) << v;
}

// A length that is no length ("nan", "inf", past a single or any double)
// never makes a pipe of 0 ft: a CSV row that places its ends is measured
// between them (here 3-4-5 triangles in feet), one that names its ends only
// makes no pipe and no node; a shapefile's pipe keeps the length drawn.
// The log says which.
TEST_F(PipeSizes, LengthsThatAreNotLengthsAreMeasuredOrMakeNoPipe) {
  csv_settings({{2, 1}, {3, 2}, {9, 3}, {61, 4}, {62, 5}, {59, 6}, {60, 7}});
  import_csv(
      "FROM,TO,LEN,FX,FY,TX,TY\r\n"
      "a,b,nan,0,0,30,40\r\n"
      "b,c,inf,30,40,90,120\r\n"
      "c,d,1e400,90,120,90,130\r\n"
      "d,e,1e39,90,130,90,140\r\n"
      "e,f,250,90,140,90,150\r\n");
  ASSERT_EQ(pipes(), 5);
  const double measured[] = {50, 100, 10, 10, 250};
  for (int32_t p = 1; p <= 5; ++p) EXPECT_NEAR(pd(p, 9) * pd(p, 94), measured[p - 1], 1e-4) << p;
  for (int k = 1; k <= 4; ++k)
    EXPECT_TRUE(logged("  Record " + std::to_string(k) +
                       (k == 1 ? " - Column 3 - Value Is Not A Number" : " - Column 3 - Value Out Of Range") +
                       " - Length Taken From The Pipe's Points..."))
        << k << ::testing::PrintToString(log_lines());
  // By name: no end points, no pipe.
  new_model();
  reset_exchange_log();
  csv_settings({{2, 1}, {3, 2}, {9, 3}});
  import_csv("FROM,TO,LEN\r\na,b,nan\r\nb,c,120\r\nc,d,1e400\r\n");
  ASSERT_EQ(pipes(), 1);
  EXPECT_EQ(nodes(), 2);
  EXPECT_NEAR(pd(1, 9), 120, 1e-4);
  for (int k : {1, 3})
    EXPECT_TRUE(logged("  Record " + std::to_string(k) +
                       (k == 1 ? " - Column 3 - Value Is Not A Number" : " - Column 3 - Value Out Of Range") +
                       " - Pipe Not Imported..."))
        << k << ::testing::PrintToString(log_lines());
  // The shapefile fixture's text field of "nan", "inf", "1e39", "1e400" and
  // 4.026 as the length: its lines are 100 ft long.
  new_model();
  reset_exchange_log();
  shp_settings({{43, "LINK_ID"}, {9, "ID_TX"}});
  Import_SHP_Pipe(fixture("ogr_pipessz.shp"), 0, 1);
  ASSERT_EQ(result(), 0);
  ASSERT_EQ(pipes(), 5);
  for (int32_t p = 1; p <= 4; ++p) {
    EXPECT_NEAR(pd(p, 9) * pd(p, 94), 100, 1e-4) << p;
    EXPECT_TRUE(logged("  Record " + std::to_string(p) +
                       (p == 1 ? " - ID_TX - Value Is Not A Number" : " - ID_TX - Value Out Of Range") +
                       " - Length Taken From The Pipe's Points..."))
        << p << ::testing::PrintToString(log_lines());
  }
  EXPECT_NEAR(pd(5, 9), 4.026, 1e-5);
}

// A size code's number is read one way by every reader: the store (the
// inside diameter the solver takes for a code of no row), the lookup of the
// fitting pop-up, the queries and the CSV export, and the imports' size
// fields. The rule: blanks, a sign, digits with "." and an exponent "E";
// nothing of the shell's number reading ("&H" hexadecimal, a "D" exponent,
// "%", the user's decimal comma).
TEST_F(PipeSizes, ASizeCodesNumberIsReadOneWayByEveryReader) {
  nv::shell::text_conversion_state().Locale_Separators = {'.', ',', true};  // a decimal comma
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}});
  SetPdtVal(1, 92, "", 1);  // inches
  const struct {
    const char* code;
    float number;
  } cases[] = {{"&H10", 0},     {"1D2", 1}, {"50%", 50}, {"4,5", 4},  {"2.5 ZZ", 2.5f},
               {" 3E1 ZZ", 30}, {"-7", -7}, {"nan", 0},  {"1e400", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    float efficiency = 0, roughness = 0;
    int16_t row = 0;
    EXPECT_EQ(nv::tables::Pipe_Size_Lookup(c.code, 1, efficiency, roughness, row), c.number);
    EXPECT_EQ(row, 0);
    SetPdtVal(1, 7, c.code, 0);
    EXPECT_FLOAT_EQ(float(pd(1, 93)), c.number);
  }
  // A factor stored negative (a facility table's -1) scales by its size, as the store takes it.
  {
    float efficiency = 0, roughness = 0;
    int16_t row = 0;
    SetPdtVal(1, 92, "", -1);
    SetPdtVal(1, 7, "3", 0);
    EXPECT_FLOAT_EQ(float(pd(1, 93)), 3);
    EXPECT_EQ(nv::tables::Pipe_Size_Lookup("3", -1, efficiency, roughness, row), 3);
  }
  nv::shell::reset_text_conversion_state();
  // The CSV import's inside diameter: "&H10" is no size (the default kept,
  // said), "1D2" the size 1 in. (once 16 and 100).
  new_model();
  reset_exchange_log();
  csv_settings({{2, 1}, {3, 2}, {35, 3}, {9, 4}});
  import_csv("FROM,TO,ID,L\r\na,b,&H10,1\r\nb,c,1D2,1\r\n");
  ASSERT_EQ(pipes(), 2);
  EXPECT_EQ(store_text(GetPdtVal, 1, 7), "2 PE");
  EXPECT_TRUE(logged("  Record 1 - Column 3 - Value Not Above 0 - Default Kept..."))
      << ::testing::PrintToString(log_lines());
  EXPECT_NEAR(pd(2, 93), 1, 1e-6);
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
  csv_settings({{2, 1}, {3, 2}, {35, 3}, {49, 4}, {9, 5}});
  import_csv("FROM,TO,ID,DU,L\r\na,b,88.9,mm,1\r\n");
  ASSERT_EQ(pipes(), 1);
  EXPECT_EQ(store_text(GetPdtVal, 1, 7), "88.9");
  EXPECT_NEAR(pd(1, 93), 88.9 / 25.4, 1e-4);
}

}  // namespace
}  // namespace nv::exchange::test
