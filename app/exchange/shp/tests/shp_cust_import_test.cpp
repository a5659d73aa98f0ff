// The customer import from shapefiles written by ogr2ogr: customers and
// fields against the fixture's source, services by nearest main and by the
// main's link ID, merges by location and by link ID under each load rule
// with the main's count and node loads kept, purges by location and by
// link ID, heights, parcel centres, one undo step a run, and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "base/model_io.h"
#include "base/shell_globals.h"
#include "editing/cust_loads.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/shp/shp_files.h"
#include "exchange/shp/shp_import.h"
#include "exchange/shp/tests/shp_import_test_support.h"
#include "model/tests/model_test_support.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::exchange::test {
namespace {

using nv::editor::cd;
using nv::editor::nd;
using nv::editor::pd;
using nv::model::test::read_file;
using nv::model::test::write_file;

std::string link_id(int32_t c) {
  char b[300] = {};
  GetCdtVal(c, b, 422);
  return nv::shell::Buffer_To_Text(std::string(b, strnlen(b, 256)), 0);
}
int32_t custs() {
  char b[8] = {};
  return static_cast<int32_t>(GetCdtVal(0, b, 448));
}
int32_t live_custs() {
  int32_t n = 0;
  for (int32_t c = 1; c <= custs(); ++c) n += static_cast<int16_t>(GetCdtChanged(c)) >= 0;
  return n;
}

class ShpCustImport : public ShpImportTest {
 protected:
  void SetUp() override {
    ShpImportTest::SetUp();
    // A main P-1 from (0, 0) to (100, 0).
    nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}});
    ResetPipeFacSettings(1, 1, 0, "PSIG", 0);
    SetPdtVal(1, 43, "P-1", 0);
  }
  // shpimp_c.ini: tolerance 1, the search, load rule, service option and rows.
  void settings(int search, int rule, int service, const std::vector<std::pair<int, std::string>>& rows,
                const std::string& shift = "0") {
    std::string s = "1\r\nFt\r\nFt\r\n0\r\n" + std::to_string(search) + "\r\n" + std::to_string(rule) +
                    "\r\n1\r\n" + shift + "\r\n" + shift + "\r\n20\r\n" + std::to_string(service) +
                    "\r\n0\r\n" + std::to_string(rows.size()) + "\r\n";
    for (auto& [code, field] : rows) s += std::to_string(code) + "\r\nCaption\r\n" + field + "\r\n";
    write_file(tmp / "shpimp_c.ini", s);
  }
  // A customer at a point with a link ID and a load on pipe 1's from node.
  int32_t add_cust(double x, double y, const char* id, double load) {
    ReallocCdt(custs() + 1);
    ReallocCXY(custs() + 1);
    const int32_t c = GetNextCdtCnt();
    InitCXY(c);
    SetCdtVal(c, 401, "", GetNextCid());
    SetCdtVal(c, 406, "", x), SetCdtVal(c, 407, "", y);
    SetCdtVal(c, 422, id, 0);
    SetCdtVal(c, 404, "", load), SetCdtVal(c, 421, "", 1), SetCdtVal(c, 426, "", 1);
    SetCdtVal(c, 403, "", 1), SetCdtVal(c, 444, "", 1);
    return c;
  }
};

TEST_F(ShpCustImport, ImportGivesCustomersTheirFieldsAndNearestMains) {
  settings(0, 0, -1,
           {{422, "LINK_ID"},
            {461, "suffix"},
            {404, "LOAD"},
            {421, "UNITS"},
            {403, "APP"},
            {405, "LOAD_U"},
            {416, "TAP_X"}},
           "1");
  Import_SHP_Cust(fixture("ogr_custs.shp"), 0, 1);
  ASSERT_EQ(result(), 0);
  ASSERT_EQ(custs(), 3);  // the null record makes none
  const double at[3][2] = {{11, 6}, {51, -4}, {151, 9}};
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(cd(c, 406), at[c - 1][0]);
    EXPECT_EQ(cd(c, 407), at[c - 1][1]);
  }
  // The rows in file order: the third shape takes the fourth row.
  EXPECT_EQ(link_id(1), "C-1-B");
  EXPECT_EQ(link_id(2), "C-2");
  EXPECT_EQ(link_id(3), "");
  EXPECT_FLOAT_EQ(static_cast<float>(cd(1, 404)), 2.5f);
  EXPECT_EQ(cd(1, 421), 2);
  EXPECT_EQ(cd(1, 403), 0);  // "N"
  EXPECT_EQ(cd(2, 403), 3);  // "n" is no code
  EXPECT_EQ(cd(3, 403), 2);  // "T"
  // Mains within 20 ft: the first two; the third is 51 ft past the main's end.
  EXPECT_EQ(cd(1, 433), 1);
  EXPECT_EQ(cd(2, 433), 1);
  EXPECT_EQ(cd(3, 433), 0);
  EXPECT_EQ(pd(1, 22), 2);    // counted on their main
  EXPECT_EQ(cd(1, 416), 11);  // the table's tap, shifted as the shapes are
  EXPECT_EQ(cd(2, 416), 51);  // a tap of 0 in the table keeps the one found
  const auto& log = exchange_log().Import_Log;
  ASSERT_GE(log.size(), 4u);
  // The supply main was given no field: every customer took its default.
  EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()),
            (std::vector<std::string>{
                "  No Data Field Assigned To Supply Main Link ID Number - Default Value Taken...",
                "  Customer Import Successful - 1 Data Item Took Its Default...",
                "  3 New Customers Added...", "  2 Services Assigned..."}));
  EXPECT_NE(nv::shell::model_io_state().Notes.find("   Source File Dated: "), std::string::npos);
  EXPECT_NE(nv::shell::model_io_state().Notes.find("   SUFFIX = Link ID Number Suffix\r\n"),
            std::string::npos);
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 1);
  nv::editor::CMD_Undo();
  EXPECT_EQ(live_custs(), 0);
  EXPECT_EQ(pd(1, 22), 0);
  nv::editor::CMD_Redo();
  EXPECT_EQ(live_custs(), 3);
}

TEST_F(ShpCustImport, MergeByLinkIdKeepsTheMainsCountAndNodeLoads) {
  const int32_t c1 = add_cust(10, 5, "C-1", 4), c2 = add_cust(60, 5, "C-2", -5),
                blank = add_cust(70, 5, "", 7);
  int16_t step = 1;
  for (int32_t c : {c1, c2}) {
    SetCdtVal(c, 433, "", 1);
    nv::editor::Attach_Cust_To_Pipe(c, 1, step);
  }
  start_undo();
  const double from_before = nd(1, 341);
  ASSERT_EQ(pd(1, 22), 2);
  // By link ID with the suffix joined; use the larger load; the units from the file.
  settings(2, 2, 0, {{422, "LINK_ID"}, {461, "SUFFIX"}, {404, "LOAD"}, {421, "UNITS"}});
  Import_SHP_Cust(fixture("ogr_custs.shp"), 1, 1);
  ASSERT_EQ(result(), 0);
  EXPECT_FLOAT_EQ(static_cast<float>(cd(c1, 404)), 4);  // larger of 4 and 2.5
  EXPECT_FLOAT_EQ(static_cast<float>(cd(c2, 404)), 3);  // larger of -5 and 3
  EXPECT_EQ(cd(c1, 421), 2);
  EXPECT_EQ(cd(c1, 406), 10);  // a customer found keeps its place
  EXPECT_EQ(link_id(c1), "C-1-B");
  // C-1 found, C-2 found (its ID has no suffix), the last row's empty ID matches nothing.
  EXPECT_EQ(custs(), 3 + 1);
  EXPECT_EQ(link_id(blank), "");
  EXPECT_EQ(cd(blank, 404), 7);
  // Their loads left the main's from node and came back as they are now:
  // 4 x 2 and 3 x 1 in place of 4 x 1 and -5 x 1; the count stays.
  EXPECT_EQ(pd(1, 22), 2);
  EXPECT_NEAR(nd(1, 341) - from_before, (8 + 3) - (4 - 5), 1e-6);
  const auto& log = exchange_log().Import_Log;
  EXPECT_NE(std::find(log.begin(), log.end(), "  2 Existing Customers Found & Updated..."), log.end());
  nv::editor::CMD_Undo();
  EXPECT_FLOAT_EQ(static_cast<float>(cd(c2, 404)), -5);
  EXPECT_NEAR(nd(1, 341), from_before, 1e-6);
  EXPECT_EQ(pd(1, 22), 2);
}

TEST_F(ShpCustImport, LoadRulesAndServicesByTheMainsLinkId) {
  struct Case {
    int rule;
    double stored, expected;
  };
  for (const Case& k : {Case{-1, 4, 4}, Case{0, 4, 6.5}, Case{1, 4, 2.5}, Case{2, -5, 2.5}, Case{2, 3, 3}}) {
    SCOPED_TRACE(k.rule);
    nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}});
    ResetPipeFacSettings(1, 1, 0, "PSIG", 0);
    SetPdtVal(1, 43, "P-1", 0);
    const int32_t c = add_cust(10, 5.5, "X", k.stored);
    // By location within 1 ft: the first shape (10, 5) finds it.
    settings(1, k.rule, 1, {{404, "LOAD"}, {402, "MAIN_ID"}});
    Import_SHP_Cust(fixture("ogr_custs.shp"), 1, 1);
    ASSERT_EQ(result(), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(cd(c, 404)), static_cast<float>(k.expected));
    EXPECT_EQ(cd(c, 433), 1);  // MAIN_ID P-1
    EXPECT_EQ(cd(c, 416), 10);
    EXPECT_EQ(custs(), 3);     // the other two shapes are new
    EXPECT_EQ(cd(2, 433), 0);  // no main named
  }
}

TEST_F(ShpCustImport, PurgeByLocationAndByLinkId) {
  add_cust(10, 5.5, "A", 1);
  add_cust(50, -5, "C-1", 1);
  add_cust(90, 0, "C-1", 1);
  add_cust(150, 8, "", 1);
  write_file(tmp / "shpprg_c.ini", "0\r\n-1\r\n\r\n1\r\n");
  Import_SHP_Cust(fixture("ogr_custs.shp"), 2, 1);
  ASSERT_EQ(result(), 0);
  // Within 1 ft of (10, 5), (50, -5) and (150, 8).
  EXPECT_EQ(live_custs(), 1);
  EXPECT_GE(static_cast<int16_t>(GetCdtChanged(3)), 0);
  EXPECT_EQ(exchange_log().Import_Log.back(), "  3 Existing Customers Found & Deleted...");
  EXPECT_NE(nv::shell::model_io_state().Notes.find("Customer Data purged From Shape File: "),
            std::string::npos);
  nv::editor::CMD_Undo();
  EXPECT_EQ(live_custs(), 4);
  // By link ID: "C-1" once in the table deletes one; the empty ID deletes none.
  write_file(tmp / "shpprg_c.ini", "-1\r\n0\r\nLINK_ID\r\n1\r\n");
  Import_SHP_Cust(fixture("ogr_custs.shp"), 2, 1);
  ASSERT_EQ(result(), 0);
  EXPECT_EQ(live_custs(), 3);
  EXPECT_LT(static_cast<int16_t>(GetCdtChanged(2)), 0);
  EXPECT_GE(static_cast<int16_t>(GetCdtChanged(4)), 0);
}

TEST_F(ShpCustImport, OwnExportImportsBackWithItsPlacesAndFields) {
  add_cust(10, 5, "A-1", 2.5);
  add_cust(20, 6, "B-2", 3);
  add_cust(30, 7, "C-3", 4);
  SetCdtVal(3, 421, "", 6);
  DelCust(1);  // the rows follow the records after a deletion
  nv::platform::script_answers({NV_ID_NO});
  Export_SHP_Cust(tmp / "model", tmp / "out.shp", 1);
  ASSERT_EQ(result(), 0);
  nv::editor::test::make_model({}, {});
  settings(0, 0, 0, {{422, "LINK_ID"}, {404, "UNIT_LOAD"}, {421, "COUNT"}});
  Import_SHP_Cust(tmp / "out.shp", 0, 1);
  ASSERT_EQ(result(), 0);
  ASSERT_EQ(custs(), 2);
  EXPECT_EQ(cd(1, 406), 20);
  EXPECT_EQ(cd(2, 407), 7);
  EXPECT_EQ(link_id(1), "B-2");
  EXPECT_EQ(link_id(2), "C-3");
  EXPECT_FLOAT_EQ(static_cast<float>(cd(2, 404)), 4);
  EXPECT_EQ(cd(2, 421), 6);
}

// The four customer points beside a whole table of two rows, or of five
// (all written by ogr2ogr): the import and the merge fail naming both
// counts and make nothing.
TEST_F(ShpCustImport, AWholeTableShorterOrLongerThanItsPointsFailsNamingBothCounts) {
  settings(2, 0, 0, {{422, "LINK_ID"}});
  std::filesystem::copy_file(fixture("ogr_custs.shp"), tmp / "short.shp");
  for (auto [table, rows] : {std::pair{"ogr_short.dbf", 2}, std::pair{"ogr_pipessz.dbf", 5}})
    for (int16_t mode : {0, 1}) {
      SCOPED_TRACE(std::string(table) + " " + std::to_string(mode));
      std::filesystem::copy_file(fixture(table), tmp / "short.dbf",
                                 std::filesystem::copy_options::overwrite_existing);
      const std::string refusal = "The Attribute Table " + (tmp / "short.dbf") + " Holds " +
                                  std::to_string(rows) + " Rows For The 4 Shapes Of " + (tmp / "short.shp") +
                                  " - The Import Cannot Continue...";
      const auto before = nv::editor::test::take_snapshot();
      nv::shell::settings_globals().Dialog_Result = 0;
      reset_exchange_log();
      Import_SHP_Cust(tmp / "short.shp", mode, 1);
      EXPECT_EQ(result(), -1);
      EXPECT_EQ(messages(), std::vector<std::string>{refusal});
      EXPECT_EQ(exchange_log().Import_Log.back(), "Error - " + refusal);
      EXPECT_SNAPSHOT_EQ(before, nv::editor::test::take_snapshot());
    }
}

TEST_F(ShpCustImport, HeightsParcelsAndBadInput) {
  settings(0, 0, 0, {{422, "LINK_ID"}});
  Import_SHP_Cust(fixture("ogr_custz.shp"), 0, 1);
  ASSERT_EQ(result(), 0);
  EXPECT_FLOAT_EQ(static_cast<float>(cd(1, 435)), 3.5f);
  // A square parcel: its centre, the closing point counted once.
  Import_SHP_Cust(fixture("ogr_parcels.shp"), 0, 1);
  EXPECT_EQ(cd(2, 406), 5);
  EXPECT_EQ(cd(2, 407), 5);
  EXPECT_EQ(link_id(2), "S-1");
  // A line file is refused and fails; a field the table lacks stops it.
  Import_SHP_Cust(fixture("ogr_pipes.shp"), 0, 1);
  EXPECT_EQ(result(), -1);
  EXPECT_EQ(messages(), std::vector<std::string>{"Wrong Type Shapefile..."});
  nv::shell::settings_globals().Dialog_Result = 0;
  settings(0, 0, 0, {{404, "NO_LOAD"}});
  Import_SHP_Cust(fixture("ogr_custs.shp"), 0, 1);
  EXPECT_EQ(result(), -1);  // a failure, naming the field
  EXPECT_EQ(custs(), 2);
  const auto said = messages();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("Data Field: NO_LOAD"), std::string::npos) << said[0];
  // Cut at every byte: no more customers than the source has, one step.
  settings(0, 0, -1, {{422, "LINK_ID"}, {404, "LOAD"}});
  const std::string shp = read_file(fixture("ogr_custs.shp"));
  std::filesystem::copy_file(fixture("ogr_custs.dbf"), tmp / "cut.dbf");
  for (std::size_t n = 0; n <= shp.size(); ++n) {
    write_file(tmp / "cut.shp", shp.substr(0, n));
    nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}});
    start_undo();
    nv::shell::settings_globals().Dialog_Result = 0;
    Import_SHP_Cust(tmp / "cut.shp", 0, 1);
    messages();
    ASSERT_LE(custs(), 3) << n;
    ASSERT_LE(nv::editor::undo_state().Undo_Cursor, 1) << n;
  }
}

}  // namespace
}  // namespace nv::exchange::test
