// The pipe import from shapefiles written by ogr2ogr: pipes, nodes,
// vertices and fields against the fixture's source, the size and material
// join, the diameter from outside diameter and wall thickness, a merge
// that matches a pipe drawn the other way but never one of its own run or
// a deleted one, a purge of every pipe of a link ID, heights, rings, our
// own export read back, one undo step a run, and bad input of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "base/model_io.h"
#include "base/shell_globals.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/editor_state.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_seams.h"
#include "exchange/shp/shp_files.h"
#include "exchange/shp/shp_import.h"
#include "exchange/shp/tests/shp_import_test_support.h"
#include "model/header_file.h"
#include "model/defaults_file.h"
#include "model/tests/model_test_support.h"
#include "platform/dbtable/table.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::exchange::test {
namespace {

using nv::editor::nd;
using nv::editor::pd;
using nv::model::test::read_file;
using nv::model::test::write_file;

std::string text(double (*get)(int32_t, char*, int32_t), int32_t r, int32_t code) {
  char b[300] = {};
  get(r, b, code);
  return nv::shell::Buffer_To_Text(std::string(b, strnlen(b, 256)), 0);
}
int32_t count(int32_t code) {
  char b[8] = {};
  return static_cast<int32_t>(code == 100 ? GetPdtVal(0, b, 100) : GetNdtVal(0, b, 368));
}
int32_t live_pipes() {
  int32_t n = 0;
  for (int32_t p = 1; p <= count(100); ++p) n += static_cast<int16_t>(GetPdtChanged(p)) >= 0;
  return n;
}
// The node at a point, 0 when none.
int32_t node_at(double x, double y) {
  for (int32_t n = 1; n <= count(368); ++n)
    if (static_cast<int16_t>(GetNdtChanged(n)) >= 0 && nd(n, 321) == x && nd(n, 322) == y) return n;
  return 0;
}

class ShpPipeImport : public ShpImportTest {
 protected:
  void SetUp() override {
    ShpImportTest::SetUp();
    nv::shell::model_values().Decimals_Table[0] = 3;
    nv::shell::model_io_state().Notes = "Old notes  ";
    nv::editor::test::make_model({}, {});
  }
  // shpimp_p.ini with a tolerance of 0.5 and the rows (code, field).
  void settings(const std::vector<std::pair<int, std::string>>& rows, const std::string& scale = "1",
                const std::string& shift = "0") {
    std::string s = "0.5\r\nFt\r\nFt\r\n0\r\n" + scale + "\r\n" + shift + "\r\n" + shift + "\r\n" +
                    std::to_string(rows.size()) + "\r\n";
    for (auto& [code, field] : rows) s += std::to_string(code) + "\r\nCaption\r\n" + field + "\r\n";
    write_file(tmp / "shpimp_p.ini", s);
  }
};

TEST_F(ShpPipeImport, ImportGivesPipesNodesVerticesAndFieldsOfTheSource) {
  settings({{43, "link_id"},
            {2, "FROM_N"},
            {3, "TO_N"},
            {4, "HYD"},
            {134, "NOM"},
            {90, "MAT"},
            {9, "LEN"},
            {10, "LEN_U"},
            {49, "DIAM_U"},
            {11, "EFF"},
            {38, "ROUGH"},
            {76, "MAOP"}});
  Import_SHP_Pipe(fixture("ogr_pipes.shp"), 0, 1);
  ASSERT_EQ(result(), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{});
  // Five lines of six parts less the null record; ends within 0.5 shared.
  ASSERT_EQ(count(100), 5);
  ASSERT_EQ(count(368), 5);
  const double ends[5][4] = {
      {0, 0, 100, 0}, {100, 0, 200, 0}, {200, 0, 300, 0}, {300, 0, 400, 0}, {400, 0, 300, 0}};
  for (int p = 1; p <= 5; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(pd(p, 1), p);  // a part's own ID
    const auto a = static_cast<int32_t>(pd(p, 81)), b = static_cast<int32_t>(pd(p, 82));
    EXPECT_EQ(a, node_at(ends[p - 1][0], ends[p - 1][1]));
    EXPECT_EQ(b, node_at(ends[p - 1][2], ends[p - 1][3]));
  }
  char b[8] = {};
  EXPECT_EQ(GetPdtVal(0, b, 101), 5);
  // The five-point line: three vertices of its own, style 4.
  EXPECT_EQ(pd(2, 28), 4);
  const auto first = static_cast<int32_t>(pd(2, 106)), last = static_cast<int32_t>(pd(2, 107));
  ASSERT_EQ(last - first, 2);
  const double vx[3][2] = {{120, 10}, {140, -10}, {160, 10}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(GetVtxVal(first + k, 803), vx[k][0]);
    EXPECT_EQ(GetVtxVal(first + k, 804), vx[k][1]);
    EXPECT_EQ(GetVtxVal(first + k, 801), 2);
  }
  EXPECT_EQ(pd(1, 28), 0);
  // The drawn length ("Graphic Length") along each line's points as the
  // file gives them, by hand; a straight line's is its ends' distance.
  EXPECT_NEAR(pd(2, 119), std::hypot(20, 10) + 2 * std::hypot(20, 20) + std::hypot(40, 10), 1e-3);
  EXPECT_NEAR(pd(3, 119), 2 * std::hypot(50, 50), 1e-3);
  EXPECT_NEAR(pd(1, 119), 100, 1e-3);
  // Fields of row 1 on pipe 1; the size and material joined.
  EXPECT_EQ(text(GetPdtVal, 1, 43), "P-1");
  EXPECT_EQ(pd(1, 58), 1);
  EXPECT_EQ(text(GetNdtVal, static_cast<int32_t>(pd(1, 81)), 301), "A");
  // Row 2's empty FROM_N leaves the shared node's name.
  EXPECT_EQ(text(GetNdtVal, static_cast<int32_t>(pd(1, 82)), 301), "B");
  EXPECT_EQ(pd(1, 4), 1);  // "Regulator"
  EXPECT_EQ(pd(2, 4), 0);  // "pipe"
  EXPECT_EQ(pd(5, 4), 3);  // "Valve"
  EXPECT_EQ(text(GetPdtVal, 1, 7), "2PE");
  EXPECT_NEAR(pd(1, 9), 120.5, 1e-4);  // a length the table gives, not converted again
  EXPECT_NEAR(pd(1, 11), 0.95, 1e-6);
  EXPECT_NEAR(pd(1, 38), 0.0006, 1e-9);
  EXPECT_NEAR(pd(1, 76), 60, 1e-6);
  EXPECT_EQ(text(GetPdtVal, 1, 49), "IN");  // the file's "In" in its records' spelling
  // A record of two parts: the row goes to both (the first once had none of
  // it); each keeps its drawn length, in the row's length unit (metres).
  EXPECT_EQ(text(GetPdtVal, 4, 43), "P-3");
  EXPECT_EQ(text(GetPdtVal, 3, 43), "P-3");
  EXPECT_EQ(text(GetPdtVal, 3, 10), text(GetPdtVal, 4, 10));
  EXPECT_NEAR(pd(3, 9), 2 * std::hypot(50, 50) * 0.3048, 1e-3);
  // The null record's row (P-4) reached nothing; P-5 went to the fifth pipe.
  EXPECT_EQ(text(GetPdtVal, 5, 43), "P-5");
  const std::string& notes = nv::shell::model_io_state().Notes;
  EXPECT_EQ(notes.substr(0, 11), "Old notes\r\n");
  EXPECT_NE(notes.find(" - Pipe Data Imported From Shape File: " + fixture("ogr_pipes.shp")),
            std::string::npos);
  EXPECT_NE(notes.find("   Fuzzy Tolerance: 0.5 Ft\r\n"), std::string::npos);
  EXPECT_NE(notes.find("   LINK_ID = Pipe Link ID Number\r\n"), std::string::npos);
  EXPECT_NE(notes.find("The Size & Material Values Were Concatenated To Create The Size/Type Code."),
            std::string::npos);
  // The flow equation alone was given no field: every pipe took the default.
  EXPECT_EQ(log_tail(2),
            (std::vector<std::string>{
                "  No Data Field Assigned To Flow Equation - Default Value Taken...",
                "  Pipe Import Successful - 5 Pipes From 4 Records & 5 Nodes Created - 1 Data Item Took Its Default..."}));
  // One undo step takes it all back, redo puts it back.
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 1);
  nv::editor::CMD_Undo();
  EXPECT_EQ(live_pipes(), 0);
  EXPECT_EQ(node_at(0, 0), 0);
  nv::editor::CMD_Redo();
  EXPECT_EQ(live_pipes(), 5);
  EXPECT_NE(node_at(400, 0), 0);
}

// A line the row makes a regulator (the fixture's five-point line) is drawn
// straight at once: its three vertices are dropped in the import's own undo
// step (they stayed until the next open took them out), and the count is
// said once after the run. One undo takes the import back whole.
TEST_F(ShpPipeImport, ALineTheRowMakesAFacilityKeepsNoVertex) {
  write_file(tmp / "lines.shp", read_file(fixture("ogr_pipes.shp")));
  write_file(tmp / "lines.shx", read_file(fixture("ogr_pipes.shx")));
  nv::dbtable::Table t;
  t.set_fields({{"LINK_ID", nv::dbtable::kTypeText, 10}, {"HYD", nv::dbtable::kTypeText, 10}});
  for (const char* hyd : {"Pipe", "Regulator", "Pipe", "Pipe", "Pipe"})
    t.add_row({"P-" + std::to_string(t.row_count() + 1), hyd});
  ASSERT_TRUE(nv::dbtable::write_dbf(tmp / "lines.dbf", t));
  settings({{43, "LINK_ID"}, {4, "HYD"}});
  const auto before = nv::editor::test::take_snapshot();
  nv::shell::model_file_calls().Save_Model = [](const std::string&, int16_t) {};
  exchange_seams().SetSHPImport = [](const std::string&) { nv::shell::settings_globals().Dialog_Result = 0; };
  messages();
  Import_Dispatch(9, tmp / "lines.shp", 0, 1);
  nv::shell::reset_model_file_calls();
  reset_exchange_seams();
  ASSERT_EQ(result(), 0);
  ASSERT_EQ(count(100), 5);
  auto live_vertices_of = [](int32_t pipe) {
    int32_t n = 0;
    for (int32_t v = 1; v <= int32_t(GetVtxVal(0, 807)); ++v) n += int32_t(GetVtxVal(v, 801)) == pd(pipe, 1);
    return n;
  };
  auto straight_regulator = [&] {
    EXPECT_EQ(pd(2, 4), 1);
    EXPECT_EQ(pd(2, 28), 0);  // drawn straight
    EXPECT_EQ(pd(2, 106), 0);
    EXPECT_EQ(pd(2, 107), 0);
    EXPECT_EQ(live_vertices_of(2), 0);
  };
  straight_regulator();
  EXPECT_EQ(messages(), (std::vector<std::string>{"3 Vertices Were Dropped From The Link Made A Facility - A "
                                                  "Facility Takes No Vertex..."}));
  expect_one_undo_step(before);
  straight_regulator();
}

TEST_F(ShpPipeImport, MergeMatchesEitherDirectionButNotItsOwnOrDeletedPipes) {
  nv::editor::test::make_model({{0, 0}, {100, 0}, {300, 0}, {400, 0}}, {{2, 1}, {3, 4}});
  ResetPipeFacSettings(1, 2, 0, "PSIG", 0);
  SetPdtVal(0, 101, "", 50);
  DelPipe(2);
  settings({{43, "LINK_ID"}, {141, "OD"}, {142, "WT"}, {10, "LEN_U"}});
  char b[8] = {};
  const double highest = GetPdtVal(0, b, 101);
  Import_SHP_Pipe(fixture("ogr_pipes.shp"), 1, 1);
  ASSERT_EQ(result(), 0);
  // Record 1 (0,0 to 100,0) is pipe 1, drawn 100 to 0: no new pipe.
  EXPECT_EQ(text(GetPdtVal, 1, 43), "P-1");
  EXPECT_EQ(text(GetPdtVal, 1, 7), "4.000");  // 4.5 less twice 0.25
  EXPECT_EQ(count(100), 2 + 4);
  EXPECT_EQ(count(368), 4 + 1);  // (200, 0) only
  // 300 to 400 did not match the deleted pipe, and 400 to 300 not the new one.
  EXPECT_EQ(text(GetPdtVal, 5, 43), "P-3");
  EXPECT_EQ(text(GetPdtVal, 6, 43), "P-5");
  // A matched part still takes its ID: the first new pipe skips one.
  EXPECT_GE(pd(3, 1), highest + 2);
  EXPECT_EQ(pd(6, 1), pd(3, 1) + 3);
  EXPECT_EQ(text(GetPdtVal, 5, 7), "5.625");
  // A unit row alone converts the drawn length: 100 ft in metres.
  EXPECT_EQ(text(GetPdtVal, 5, 10), "M");
  EXPECT_NEAR(pd(5, 9), 100 / 3.28084, 1e-3);
  EXPECT_EQ(exchange_log().Import_Log.front(), "  Collecting Existing Pipe Node Names...");
  // The matched pipe's new values are part of the step.
  nv::editor::CMD_Undo();
  EXPECT_EQ(text(GetPdtVal, 1, 43), "");
  EXPECT_EQ(live_pipes(), 1);
  nv::editor::CMD_Redo();
  EXPECT_EQ(text(GetPdtVal, 1, 43), "P-1");
}

TEST_F(ShpPipeImport, PurgeDeletesEveryLivePipeOfALinkId) {
  nv::editor::test::make_model({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
                               {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {1, 5}});
  ResetPipeFacSettings(1, 5, 0, "PSIG", 0);
  const char* ids[5] = {"P-1", "P-1", "P-2", "", "P-5"};
  for (int p = 1; p <= 5; ++p) SetPdtVal(p, 43, ids[p - 1], 0);
  DelPipe(5);
  write_file(tmp / "shpprg_p.ini", "-1\r\n0\r\nlink_id\r\n1\r\n");
  Import_SHP_Pipe(fixture("ogr_pipes.shp"), 2, 1);
  ASSERT_EQ(result(), 0);
  EXPECT_EQ(live_pipes(), 1);
  EXPECT_GE(static_cast<int16_t>(GetPdtChanged(4)), 0);  // no link ID: never named
  EXPECT_EQ(exchange_log().Import_Log.back(), "  Pipe Purge Successful - 3 Pipes Deleted...");
  EXPECT_NE(nv::shell::model_io_state().Notes.find("Pipe Features Purged Using Shape File: "),
            std::string::npos);
  nv::editor::CMD_Undo();
  EXPECT_EQ(live_pipes(), 4);
  // No table, or no field: nothing to delete.
  nv::editor::CMD_Redo();
  write_file(tmp / "shpprg_p.ini", "-1\r\n0\r\n\r\n1\r\n");
  Import_SHP_Pipe(fixture("ogr_pipes.shp"), 2, 1);
  EXPECT_EQ(exchange_log().Import_Log.back(), "  Pipe Purge Successful - 0 Pipes Deleted...");
}

TEST_F(ShpPipeImport, HeightsOnNodesAndVerticesAndRingsMakeNoPipe) {
  nv::editor::test::make_model({{100, 0}}, {});
  settings({});
  Import_SHP_Pipe(fixture("ogr_pipesz.shp"), 1, 1);
  ASSERT_EQ(result(), 0);
  EXPECT_FLOAT_EQ(static_cast<float>(nd(node_at(0, 0), 313)), 5);
  EXPECT_FLOAT_EQ(static_cast<float>(nd(1, 313)),
                  9 - 2);  // the shared existing node: the last record's first Z
  EXPECT_FLOAT_EQ(static_cast<float>(nd(1, 345)), 7);
  EXPECT_FLOAT_EQ(static_cast<float>(GetVtxVal(static_cast<int32_t>(pd(1, 106)), 805)), 6);
  EXPECT_FLOAT_EQ(static_cast<float>(nd(node_at(100, 80), 345)), 9);
  nv::editor::CMD_Undo();
  EXPECT_FLOAT_EQ(static_cast<float>(nd(1, 313)), 0);  // the existing node's height comes back

  // A ring ends where it starts, at one node: it would be a pipe from that
  // node to itself, so it makes no pipe and no node, each record named.
  nv::editor::test::make_model({}, {});
  reset_exchange_log();
  Import_SHP_Pipe(fixture("ogr_rings.shp"), 0, 1);
  EXPECT_EQ(count(100), 0);
  EXPECT_EQ(count(368), 0);
  EXPECT_EQ(GetVtxVal(0, 807), 0);
  // Its two rings are the two parts of its one record.
  const auto& log = exchange_log().Import_Log;
  const std::string head = "  Record 1 - Pipe Has The Same From and To Node At ";
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [&](const std::string& l) {
                            return l.rfind(head, 0) == 0 && l.size() > 23 &&
                                   l.substr(l.size() - 23) == " - Pipe Not Imported...";
                          }),
            2)
      << ::testing::PrintToString(log);
  EXPECT_EQ(log.back().find("  Pipe Import Failed - 0 Pipes & 0 Nodes Created"), 0u) << log.back();
}

// A record listing its part offsets out of order (a damaged file) would make
// a pipe across the gap between its parts: it is left out, named and counted.
TEST_F(ShpPipeImport, ARecordListingItsPartsOutOfOrderIsNamedAndMakesNoPipe) {
  nv::editor::test::make_model({}, {});
  settings({});
  std::ifstream in(fixture("ogr_rings.shp"), std::ios::binary);
  std::string shp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Record 1's two part starts (0 and 5, at content offsets 44 and 48),
  // given the other way round.
  ASSERT_GT(shp.size(), 160u);
  std::swap_ranges(shp.begin() + 108 + 44, shp.begin() + 108 + 48, shp.begin() + 108 + 48);
  nv::model::test::write_file(tmp / "damaged.shp", shp);
  std::filesystem::copy_file(fixture("ogr_rings.dbf"), tmp / "damaged.dbf");
  Import_SHP_Pipe(tmp / "damaged.shp", 0, 1);
  EXPECT_EQ(count(100), 0);
  const auto& log = exchange_log().Import_Log;
  EXPECT_EQ(std::count(log.begin(), log.end(),
                       "  Record 1 - Its Parts Are Listed Out Of Order (A Damaged File) - Item Not Imported..."),
            1)
      << ::testing::PrintToString(log);
}

// A point inside the store's range but past the model's coordinate limits
// (a file in millimetres, or in another projection) makes no pipe: the
// record is named with the limits and counted, never moved onto them, and
// the run does not end as if every pipe were made.
TEST_F(ShpPipeImport, APointPastTheModelsLimitsMakesNoPipeAndIsNamed) {
  settings({});
  auto& limits = nv::model::header_globals().Coord_Limits;
  const auto kept = limits;
  limits = {-250, 250, -250, 250};
  exchange_state().Import_Left_Out = 0;
  Import_SHP_Pipe(fixture("ogr_pipes.shp"), 0, 1);
  limits = kept;
  // The lines from 0 to 100 and 100 to 200; those reaching 300 and 400 not.
  EXPECT_EQ(count(100), 2);
  for (int32_t n = 1; n <= count(368); ++n) EXPECT_LE(nd(n, 321), 200) << n;
  const auto& log = exchange_log().Import_Log;
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) {
                            return l.find(" - Coordinate Past The Model's Limits (X From -250 To 250, Y From -250 "
                                          "To 250) - Item Not Imported...") != std::string::npos;
                          }),
            3)
      << ::testing::PrintToString(log);
  EXPECT_EQ(exchange_state().Import_Left_Out, 3);
}

TEST_F(ShpPipeImport, OwnExportImportsBackWithItsGeometryAndFields) {
  nv::editor::test::make_model({{0, 0}, {10, 0}, {20, 5}, {30, 5}}, {{1, 2}, {3, 4}, {2, 3}});
  ResetPipeFacSettings(1, 3, 0, "PSIG", 0);
  ReallocVtx(2);
  SetVtxVal(0, 807, 2);
  SetVtxVal(1, 803, 24), SetVtxVal(1, 804, 8), SetVtxVal(2, 803, 27), SetVtxVal(2, 804, 6);
  SetPdtVal(2, 28, "", 4);
  UpdatePXY(2, 1, 2, 0);
  const char* ids[3] = {"A-1", "B-2", "C-3"};
  for (int p = 1; p <= 3; ++p)
    SetPdtVal(p, 43, ids[p - 1], 0), SetPdtVal(p, 7, (std::to_string(p) + " PE").c_str(), 0);
  DelPipe(1);  // the rows follow the records after a deletion
  Export_SHP_Pipe(tmp / "out.shp", 1);
  ASSERT_EQ(result(), 0);
  nv::editor::test::make_model({}, {});
  settings({{43, "LINK_ID"}, {7, "SIZE_TYPE"}});
  Import_SHP_Pipe(tmp / "out.shp", 0, 1);
  ASSERT_EQ(result(), 0);
  ASSERT_EQ(count(100), 2);
  EXPECT_EQ(text(GetPdtVal, 1, 43), "B-2");
  EXPECT_EQ(text(GetPdtVal, 1, 7), "2 PE");
  EXPECT_EQ(text(GetPdtVal, 2, 43), "C-3");
  EXPECT_EQ(nd(static_cast<int32_t>(pd(1, 81)), 321), 20);
  EXPECT_EQ(nd(static_cast<int32_t>(pd(1, 82)), 322), 5);
  EXPECT_EQ(GetVtxVal(static_cast<int32_t>(pd(1, 106)), 803), 24);
  EXPECT_EQ(GetVtxVal(static_cast<int32_t>(pd(1, 107)), 803), 27);
}

// A table that ends before the records its header counts gives the pipes
// past its end no values: the import fails, naming the table, and makes
// nothing; the whole table imports.
TEST_F(ShpPipeImport, ATableCutShortFailsNamingItAndMakesNothing) {
  settings({{43, "LINK_ID"}, {9, "LEN"}});
  const std::string dbf = read_file(fixture("ogr_pipes.dbf"));
  std::filesystem::copy_file(fixture("ogr_pipes.shp"), tmp / "cut.shp");
  const std::size_t header = std::size_t(uint8_t(dbf[8]) | uint8_t(dbf[9]) << 8);
  const std::size_t record = std::size_t(uint8_t(dbf[10]) | uint8_t(dbf[11]) << 8);
  ASSERT_GT(dbf.size(), header + 2 * record);
  for (std::size_t n :
       {header - 5, header, header + 1, header + record, dbf.size() - record, dbf.size() - 2}) {
    SCOPED_TRACE(n);
    write_file(tmp / "cut.dbf", dbf.substr(0, n));
    nv::editor::test::make_model({}, {});
    nv::shell::settings_globals().Dialog_Result = 0;
    reset_exchange_log();
    Import_SHP_Pipe(tmp / "cut.shp", 0, 1);
    EXPECT_EQ(result(), -1);
    const std::string refusal =
        "The Attribute Table " + tmp.dir() + "cut.dbf Cannot Be Read - The Import Cannot Continue...";
    EXPECT_EQ(messages(), std::vector<std::string>{refusal});
    ASSERT_FALSE(exchange_log().Import_Log.empty());
    EXPECT_EQ(exchange_log().Import_Log.back(), "Error - " + refusal);
    EXPECT_EQ(count(100), 0);
  }
  // Without its end-of-file mark the table is whole.
  write_file(tmp / "cut.dbf", dbf.back() == '\x1A' ? dbf.substr(0, dbf.size() - 1) : dbf);
  nv::editor::test::make_model({}, {});
  nv::shell::settings_globals().Dialog_Result = 0;
  Import_SHP_Pipe(tmp / "cut.shp", 0, 1);
  EXPECT_EQ(result(), 0);
  EXPECT_EQ(count(100), 5);
  EXPECT_EQ(text(GetPdtVal, 5, 43), "P-5");
}

// A whole table of two rows beside three shapes (both written by ogr2ogr)
// would give the third pipe no values unseen, and one of three rows beside
// two shapes would drop its third row unseen: the import, the merge and the
// purge fail, naming the table, the main file and both counts, and change
// nothing.
TEST_F(ShpPipeImport, AWholeTableShorterOrLongerThanItsShapesFailsNamingBothCounts) {
  const struct {
    const char* base;
    int rows, shapes;
  } files[] = {{"ogr_short", 2, 3}, {"ogr_long", 3, 2}};
  for (const auto& f : files)
    for (int16_t mode : {0, 1, 2}) {
      SCOPED_TRACE(std::string(f.base) + " " + std::to_string(mode));
      const std::string refusal = "The Attribute Table " + fixture(std::string(f.base) + ".dbf") + " Holds " +
                                  std::to_string(f.rows) + " Rows For The " + std::to_string(f.shapes) +
                                  " Shapes Of " + fixture(std::string(f.base) + ".shp") +
                                  " - The Import Cannot Continue...";
      nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}});
      SetPdtVal(1, 43, "S-1", 0);
      const auto before = nv::editor::test::take_snapshot();
      if (mode == 2)
        write_file(tmp / "shpprg_p.ini", "-1\r\n0\r\nLINK_ID\r\n0.5\r\n");
      else
        settings({{43, "LINK_ID"}, {2, "FROM_N"}});
      nv::shell::settings_globals().Dialog_Result = 0;
      nv::platform::recorded_messages().clear();
      reset_exchange_log();
      Import_SHP_Pipe(fixture(std::string(f.base) + ".shp"), mode, 1);
      EXPECT_EQ(result(), -1);
      EXPECT_EQ(messages(), std::vector<std::string>{refusal});
      ASSERT_FALSE(exchange_log().Import_Log.empty());
      EXPECT_EQ(exchange_log().Import_Log.back(), "Error - " + refusal);
      EXPECT_SNAPSHOT_EQ(before, nv::editor::test::take_snapshot());
    }
  // Nothing asked of the table: the shapes alone are read.
  nv::editor::test::make_model({}, {});
  settings({});
  nv::shell::settings_globals().Dialog_Result = 0;
  Import_SHP_Pipe(fixture("ogr_short.shp"), 0, 1);
  EXPECT_EQ(result(), 0);
  EXPECT_EQ(count(100), 3);
}

// A pipe shapefile imported as its dialog offers it on a first use (no
// field assigned) makes pipes of the defaults: the log names each item so
// left, the size counted once, and the closing line says how many; with
// every item assigned it names none.
TEST_F(ShpPipeImport, ItemsGivenNoFieldAreNamedAsTakingTheDefaults) {
  settings({});
  Import_SHP_Pipe(fixture("ogr_pipes.shp"), 0, 1);
  ASSERT_EQ(result(), 0);
  std::vector<std::string> want;
  for (const char* item :
       {"Diameter Units", "Efficiency", "Flow Equation", "From Node Name", "Hydraulic Type", "Length",
        "Length Units", "Link ID Number", "MAOP", "Size/Type Code", "To Node Name", "Wall Roughness"})
    want.push_back(std::string("  No Data Field Assigned To ") + item + " - Default Value Taken...");
  want.push_back(
      "  Pipe Import Successful - 5 Pipes From 4 Records & 5 Nodes Created - 12 Data Items Took Their Defaults...");
  EXPECT_EQ(log_tail(13), want);
  // A field for each item (the size by its outside diameter and wall): none named.
  nv::editor::test::make_model({}, {});
  reset_exchange_log();
  settings({{43, "LINK_ID"},
            {2, "FROM_N"},
            {3, "TO_N"},
            {4, "HYD"},
            {5, "HYD"},
            {141, "OD"},
            {142, "WT"},
            {9, "LEN"},
            {10, "LEN_U"},
            {49, "DIAM_U"},
            {11, "EFF"},
            {38, "ROUGH"},
            {76, "MAOP"}});
  Import_SHP_Pipe(fixture("ogr_pipes.shp"), 0, 1);
  ASSERT_EQ(result(), 0);
  EXPECT_EQ(exchange_log().Import_Log.back(), "  Pipe Import Successful - 5 Pipes From 4 Records & 5 Nodes Created...");
  for (const std::string& l : exchange_log().Import_Log)
    EXPECT_EQ(l.find("No Data Field"), std::string::npos) << l;
}

TEST_F(ShpPipeImport, BadInputFailsClearlyAndKeepsTheModel) {
  settings({{43, "LINK_ID"}});
  // Refusals: no settings, a table without an assigned field, a point file.
  std::filesystem::remove(tmp / "shpimp_p.ini");
  Import_SHP_Pipe(fixture("ogr_pipes.shp"), 0, 1);
  EXPECT_EQ(result(), -1);
  EXPECT_EQ(exchange_log().Import_Log.back(), "Error - " + tmp.dir() + "shpimp_p.ini Not Found!");
  settings({{43, "NO_SUCH"}});
  nv::shell::settings_globals().Dialog_Result = 0;
  Import_SHP_Pipe(fixture("ogr_pipes.shp"), 0, 1);
  // A failure, not a cancel, naming the field and its item.
  EXPECT_EQ(result(), -1);
  EXPECT_EQ(messages(),
            std::vector<std::string>{
                "An Assigned Data Field Does Not Exist In The Source File - The Import Cannot Continue..."
                "\r\n\r\nData Field: NO_SUCH (Caption)"});
  EXPECT_EQ(exchange_log().Import_Log.back(),
            "Error - Assigned Data Field NO_SUCH (Caption) Does Not Exist In The Source File");
  nv::shell::settings_globals().Dialog_Result = 0;
  settings({{43, "LINK_ID"}});
  // A table of garbage is not a table that lacks a field: it says so.
  std::filesystem::copy_file(fixture("ogr_pipes.shp"), tmp / "junk.shp");
  write_file(tmp / "junk.dbf", "not a table");
  Import_SHP_Pipe(tmp / "junk.shp", 0, 1);
  EXPECT_EQ(result(), -1);
  EXPECT_EQ(messages(), std::vector<std::string>{"The Attribute Table " + tmp.dir() +
                                                 "junk.dbf Cannot Be Read - The Import Cannot Continue..."});
  EXPECT_EQ(count(100), 0);
  nv::shell::settings_globals().Dialog_Result = 0;
  Import_SHP_Pipe(std::string(NV_SOURCE_DIR) + "/store/gis/tests/data/shp/ogr_points.shp", 0, 0);
  EXPECT_EQ(result(), -1);
  EXPECT_EQ(messages(), std::vector<std::string>{"Wrong Type Shapefile..."});
  EXPECT_EQ(count(100), 0);
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 0);

  // The main file cut at every byte, with its whole table: never more than
  // the source holds, everything in the run's one step.
  const std::string shp = read_file(fixture("ogr_pipes.shp"));
  std::filesystem::copy_file(fixture("ogr_pipes.dbf"), tmp / "cut.dbf");
  for (std::size_t n = 0; n <= shp.size(); ++n) {
    write_file(tmp / "cut.shp", shp.substr(0, n));
    nv::editor::test::make_model({}, {});
    start_undo();
    nv::shell::settings_globals().Dialog_Result = 0;
    Import_SHP_Pipe(tmp / "cut.shp", 0, 1);
    messages();
    ASSERT_LE(count(100), 5) << n;
    ASSERT_LE(nv::editor::undo_state().Undo_Cursor, 1) << n;
  }
  // Counts and lengths from the file that lie: a content length negative
  // and past the end, a billion parts, starts past the points. A length
  // that ends the walk at the first record leaves the table's five rows
  // beside no shape: refused, as a table of another length is.
  auto be = [](std::string& s, std::size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) s[at + k] = static_cast<char>(v >> (24 - 8 * k));
  };
  auto le = [](std::string& s, std::size_t at, int32_t v) { std::memcpy(&s[at], &v, 4); };
  struct Lie {
    const char* what;
    std::function<void(std::string&)> edit;
    int pipes;
    int16_t result;
  };
  const Lie lies[] = {
      {"negative length", [&](std::string& s) { be(s, 104, 0x80000010u); }, 0, -1},
      {"length past the end", [&](std::string& s) { be(s, 104, 0x7FFFFFF0u); }, 0, -1},
      {"a billion parts", [&](std::string& s) { le(s, 144, 1000000000); }, 4, 0},
      {"a billion points", [&](std::string& s) { le(s, 148, 1000000000); }, 4, 0},
      {"start past the points", [&](std::string& s) { le(s, 152, 99); }, 4, 0},
  };
  for (const Lie& l : lies) {
    SCOPED_TRACE(l.what);
    std::string s = shp;
    l.edit(s);
    write_file(tmp / "cut.shp", s);
    nv::editor::test::make_model({}, {});
    nv::shell::settings_globals().Dialog_Result = 0;
    Import_SHP_Pipe(tmp / "cut.shp", 0, 1);
    EXPECT_EQ(result(), l.result);
    EXPECT_EQ(count(100), l.pipes);
  }
  // A table shorter than the shapes is refused (see the test of whole
  // tables shorter than their shapes).
  std::filesystem::copy_file(fixture("ogr_rings.dbf"), tmp / "cut.dbf",
                             std::filesystem::copy_options::overwrite_existing);
  write_file(tmp / "cut.shp", shp);
  nv::editor::test::make_model({}, {});
  nv::shell::settings_globals().Dialog_Result = 0;
  Import_SHP_Pipe(tmp / "cut.shp", 0, 1);
  EXPECT_EQ(result(), -1);
  EXPECT_EQ(count(100), 0);
}

}  // namespace
}  // namespace nv::exchange::test

namespace nv::exchange::test {
namespace {

// Pipes a GIS gives by inside diameter only (ogr2ogr's Real field,
// "4.026000000000000"): with the shipped pipe table open, a diameter of a
// row names that row, so the pipe's Size/Type Code, inside diameter and
// roughness are the row's, which the solver takes for a listed code; a
// diameter of no row keeps the number as the code (the solver takes a
// code's number as its inside diameter) and the roughness the solver gives
// a pipe of no row and none of its own, 0.0007 in.
TEST_F(ShpPipeImport, AnInsideDiameterNamesTheTablesRowOfThatDiameter) {
  ASSERT_GT(ReadPLut((std::string(NV_SOURCE_DIR) + "/properties/pipe.ppf").c_str()), 0);
  settings({{43, "LINK_ID"}, {35, "ID_IN"}});
  Import_SHP_Pipe(fixture("ogr_pipesid.shp"), 0, 1);
  ASSERT_EQ(result(), 0);
  ASSERT_EQ(count(100), 3);
  // The shipped table's rows (tools/sample_tables.cpp): "4 STEEL" 4.026 in.
  // inside, roughness 0.0018 in.; "2 PE" 1.943 in., 0.00006 in.
  const struct {
    const char* link_id;
    const char* code;
    double inside, roughness;
  } cases[] = {
      {"D-1", "4 STEEL", 4.026, 0.0018}, {"D-2", "2 PE", 1.943, 0.00006}, {"D-3", "3.5", 3.5, 0.0007}};
  for (int p = 1; p <= 3; ++p) {
    const auto& c = cases[p - 1];
    SCOPED_TRACE(c.link_id);
    EXPECT_EQ(text(GetPdtVal, p, 43), c.link_id);
    EXPECT_EQ(text(GetPdtVal, p, 7), c.code);
    EXPECT_NEAR(pd(p, 93), c.inside, 1e-5);  // as solved, in inches
    EXPECT_NEAR(pd(p, 38), c.roughness, 1e-8);
  }
  FreePLut();
}

}  // namespace
}  // namespace nv::exchange::test

namespace nv::exchange::test {
namespace {

// A first start's default size ("2 PE", a row of the US table only) that the
// open model's table lacks: the imported pipes take it as Apply writes it,
// and that the table lacks it is said once (the shipped UK table); with the
// US table, nothing is said.
TEST_F(ShpPipeImport, ADefaultSizeTheTableLacksIsTakenAndSaidOnce) {
  nv::model::defaults_state().Item_Default_Values[0] = "2 PE";
  for (const auto& [table, said] : {std::pair<const char*, int>{"ukdm_pipe.ppf", 1}, {"pipe.ppf", 0}}) {
    SCOPED_TRACE(table);
    nv::editor::test::make_model({}, {});
    ASSERT_GT(ReadPLut((std::string(NV_SOURCE_DIR) + "/properties/" + table).c_str()), 0);
    settings({{43, "LINK_ID"}});
    nv::platform::recorded_messages().clear();
    Import_SHP_Pipe(fixture("ogr_pipesz.shp"), 0, 1);
    ASSERT_EQ(result(), 0);
    ASSERT_EQ(count(100), 2);
    for (int p = 1; p <= 2; ++p) EXPECT_EQ(text(GetPdtVal, p, 7), "2 PE") << p;
    int lacking = 0;
    for (const auto& m : nv::platform::recorded_messages())
      lacking += m.text.rfind("The Default Pipe Size/Type Code 2 PE Is Not In The Pipe Table", 0) == 0;
    EXPECT_EQ(lacking, said);
  }
  FreePLut();
}

}  // namespace
}  // namespace nv::exchange::test
