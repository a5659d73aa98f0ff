// The valve and junction merges from point shapefiles written by ogr2ogr
// (points, PointZ without measures, PointM) and by hand (null records, a
// measure left out, lengths that lie): nodes made valves, pipes tapped,
// the counts and notes, one undo step a run, and bad input.
#include <gtest/gtest.h>

#include <filesystem>

#include "editing/undo_restore.h"
#include "editor/tests/store_snapshot.h"
#include "exchange/shp/shp_import.h"
#include "exchange/shp/tests/shp_import_test_support.h"
#include "model/header_file.h"
#include "store/nv10gdi.h"

namespace nv::exchange::test {
namespace {

using nv::editor::nd;
using nv::editor::pd;
using nv::model::test::read_file;
using nv::model::test::write_file;

std::string node_name(int32_t n) { return store_text(GetNdtVal, n, 301); }
std::string pipe_link(int32_t p) { return store_text(GetPdtVal, p, 43); }
int32_t nodes() { return static_cast<int32_t>(nd(0, 368)); }
int32_t pipes() { return static_cast<int32_t>(pd(0, 100)); }

// A point file by hand: each record its shape type and the doubles given.
std::string point_file(int32_t type, const std::vector<std::pair<int32_t, std::vector<double>>>& recs) {
  std::string body;
  int32_t k = 0;
  for (const auto& [t, values] : recs) {
    std::string c(4, '\0');
    std::memcpy(c.data(), &t, 4);
    for (double v : values) c.append(reinterpret_cast<const char*>(&v), 8);
    const int32_t words = static_cast<int32_t>(c.size() / 2);
    ++k;
    const unsigned char h[8] = {0,
                                0,
                                0,
                                static_cast<unsigned char>(k),
                                static_cast<unsigned char>(words >> 24),
                                static_cast<unsigned char>(words >> 16),
                                static_cast<unsigned char>(words >> 8),
                                static_cast<unsigned char>(words)};
    body.append(reinterpret_cast<const char*>(h), 8);
    body += c;
  }
  std::string head(100, '\0');
  const int32_t words = static_cast<int32_t>((100 + body.size()) / 2);
  head[0] = 0, head[1] = 0, head[2] = 0x27, head[3] = 0x0a;
  for (int i = 0; i < 4; ++i) head[24 + i] = static_cast<char>(words >> (24 - 8 * i));
  const int32_t version = 1000;
  std::memcpy(head.data() + 28, &version, 4);
  std::memcpy(head.data() + 32, &type, 4);
  return head + body;
}

class ShpPointMerge : public ShpImportTest {
 protected:
  void SetUp() override {
    ShpImportTest::SetUp();
    // A main P-1 from node 1 (0, 0) to node 2 (100, 0), node 2 a maintained valve.
    nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}});
    ResetPipeFacSettings(1, 1, 0, "PSIG", 0);
    SetPdtVal(1, 43, "P-1", 0);
    SetNdtVal(2, 371, "", 2);
  }
  void valve_settings(const std::string& tolerance = "1", const std::string& field = "valve_no") {
    write_file(tmp / "shpimp_v.ini", tolerance +
                                         "\r\nFt\r\nFt\r\n0\r\n1\r\n0\r\n0\r\n1\r\n301\r\n"
                                         "Valve/Node Number\r\n" +
                                         field + "\r\n");
  }
};

TEST_F(ShpPointMerge, ValvesMarkNodesTapPipesAndTakeTheirNumbers) {
  valve_settings();
  const auto before = nv::editor::test::take_snapshot();
  Import_SHP_Valve(fixture("ogr_valves.shp"), 1, 1);
  ASSERT_EQ(result(), 0);
  EXPECT_TRUE(messages().empty());
  // Node 1 made a valve; node 2 kept as the maintained valve it was.
  EXPECT_EQ(nd(1, 371), 1);
  EXPECT_EQ(nd(2, 371), 2);
  // The point on the pipe tapped it: a new valve node, both halves P-1.
  ASSERT_EQ(nodes(), 3);
  ASSERT_EQ(pipes(), 2);
  EXPECT_EQ(nd(3, 371), 1);
  EXPECT_EQ(nd(3, 321), 50);
  EXPECT_EQ(node_name(3).substr(0, 2), "V_");
  EXPECT_EQ(pipe_link(1), "P-1");
  EXPECT_EQ(pipe_link(2), "P-1");
  // Names in file order, the later record of one place last.
  EXPECT_EQ(node_name(1), "V-11");
  EXPECT_EQ(node_name(2), "V-20");
  EXPECT_EQ(log_tail(4), (std::vector<std::string>{"  Valve Import Successful...", "  2 New Valves Added...",
                                                   "  2 Existing Valves Found & Updated...",
                                                   "  1 Valves Not Imported..."}));
  const std::string& notes = nv::shell::model_io_state().Notes;
  EXPECT_NE(notes.find(" - Valve Data merged From Shape File: " + fixture("ogr_valves.shp") + "\r\n"),
            std::string::npos);
  EXPECT_NE(notes.find("   Source File Dated: "), std::string::npos);
  EXPECT_NE(notes.find("   Fuzzy Tolerance: 1 Ft\r\n"), std::string::npos);
  EXPECT_NE(
      notes.find("   The Following Attribute Data Fields Were Assigned:\r\n   VALVE_NO = Valve Number\r\n"),
      std::string::npos);
  // One step: the types, names and the tap all come back, and go again.
  expect_one_undo_step(before);
}

TEST_F(ShpPointMerge, ValveRecordsStayInStepWhateverTheirLength) {
  valve_settings();
  // PointZ as GDAL writes it (no measure) and PointM: the same places.
  for (const char* f : {"ogr_valvesz.shp", "ogr_valvesm.shp"}) {
    SetUp();
    valve_settings();
    Import_SHP_Valve(fixture(f), 1, 0);
    ASSERT_EQ(result(), 0) << f;
    EXPECT_EQ(nd(1, 371), 1) << f;
    EXPECT_EQ(nodes(), 3) << f;
    EXPECT_EQ(log_tail(3)[0], "  2 New Valves Added...") << f;
  }
  // By hand: a PointZ with its measure, one without, a null, then node 1.
  SetUp();
  valve_settings();
  write_file(tmp / "mixed.shp",
             point_file(11, {{11, {500, 500, 1, 0}}, {11, {600, 600, 1}}, {0, {}}, {11, {0.5, 0.3, 2}}}));
  Import_SHP_Valve(tmp / "mixed.shp", 1, 0);
  EXPECT_EQ(nd(1, 371), 1);
  EXPECT_EQ(log_tail(3),
            (std::vector<std::string>{"  1 New Valves Added...", "  0 Existing Valves Found & Updated...",
                                      "  2 Valves Not Imported..."}));
  // A point past the model's limits is left out and named with them, never
  // moved onto them.
  SetUp();
  valve_settings();
  auto& limits = nv::model::header_globals().Coord_Limits;
  const auto kept = limits;
  limits = {-10, 10, -10, 10};
  write_file(tmp / "far.shp", point_file(1, {{1, {50, 0}}}));
  Import_SHP_Valve(tmp / "far.shp", 1, 0);
  limits = kept;
  EXPECT_EQ(nodes(), 2);
  // No valve was added, so none took the number's default: unsaid.
  EXPECT_EQ(log_tail(4)[0],
            "  Record 1 - Coordinate Past The Model's Limits (X From -10 To 10, Y From -10 To 10) - Item Not "
            "Imported...")
      << ::testing::PrintToString(log_tail(6));
  EXPECT_EQ(log_tail(4)[1], "  Valve Import Successful...");
}

// The six valve points beside a whole table of two rows, and one point
// beside a table of three (all written by ogr2ogr): the merge fails naming
// both counts and changes nothing; no row is dropped unseen.
TEST_F(ShpPointMerge, AWholeTableShorterOrLongerThanItsPointsFailsNamingBothCounts) {
  valve_settings("1", "LINK_ID");
  const struct {
    const char *shp, *dbf, *counts;
  } cases[] = {{"ogr_valves.shp", "ogr_short.dbf", " Holds 2 Rows For The 6 Shapes Of "},
               {"ogr_custz.shp", "ogr_long.dbf", " Holds 3 Rows For The 1 Shapes Of "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dbf);
    const auto copy = std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy_file(fixture(c.shp), tmp / "short.shp", copy);
    std::filesystem::copy_file(fixture(c.dbf), tmp / "short.dbf", copy);
    const auto before = nv::editor::test::take_snapshot();
    nv::shell::settings_globals().Dialog_Result = 0;
    Import_SHP_Valve(tmp / "short.shp", 1, 1);
    EXPECT_EQ(result(), -1);
    const std::string refusal = "The Attribute Table " + (tmp / "short.dbf") + c.counts +
                                (tmp / "short.shp") + " - The Import Cannot Continue...";
    EXPECT_EQ(messages(), std::vector<std::string>{refusal});
    EXPECT_EQ(exchange_log().Import_Log.back(), "Error - " + refusal);
    EXPECT_SNAPSHOT_EQ(before, nv::editor::test::take_snapshot());
  }
}

TEST_F(ShpPointMerge, ValveMergeRefusesWhatItCannotRead) {
  // A polyline file: refused, nothing changed.
  valve_settings();
  Import_SHP_Valve(fixture("ogr_pipes.shp"), 1, 0);
  EXPECT_EQ(result(), -1);
  EXPECT_EQ(messages(), std::vector<std::string>{"Wrong Type Shapefile..."});
  EXPECT_EQ(nd(1, 371), 0);
  // No settings: the log names the folder and the file.
  nv::shell::settings_globals().Dialog_Result = 0;
  std::filesystem::remove(tmp / "shpimp_v.ini");
  Import_SHP_Valve(fixture("ogr_valves.shp"), 1, 1);
  EXPECT_EQ(result(), -1);
  EXPECT_EQ(exchange_log().Import_Log.back(), "Error - " + tmp.dir() + "shpimp_v.ini Not Found!");
  // A field the table lacks stops the run before any change.
  nv::shell::settings_globals().Dialog_Result = 0;
  valve_settings("1", "NO_SUCH");
  Import_SHP_Valve(fixture("ogr_valves.shp"), 1, 1);
  EXPECT_EQ(result(), -1);  // a failure, naming the field
  EXPECT_EQ(nd(1, 371), 0);
  const auto said = messages();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("Data Field: NO_SUCH"), std::string::npos) << said[0];
  // Cut at every byte, empty, lengths negative, past the end or huge: no
  // crash, never more nodes than the file has places, one step at most.
  valve_settings();
  const auto inputs = broken_copies(read_file(fixture("ogr_valves.shp")));
  std::filesystem::copy_file(fixture("ogr_valves.dbf"), tmp / "cut.dbf");
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    write_file(tmp / "cut.shp", inputs[k]);
    SetUp();
    valve_settings();
    std::filesystem::copy_file(fixture("ogr_valves.dbf"), tmp / "cut.dbf",
                               std::filesystem::copy_options::overwrite_existing);
    Import_SHP_Valve(tmp / "cut.shp", 1, 1);
    messages();
    ASSERT_LE(nodes(), 3) << k;
    ASSERT_LE(nv::editor::undo_state().Undo_Cursor, 1) << k;
  }
}

// A pipe from node 1 (0, 0) to node 2 (100, 0) through vertices at (50, 0)
// and (80, 0); node 3 lies free beside the first vertex, node 4 free on
// the straight run at (20, 0).
class ShpJunctionMerge : public ShpImportTest {
 protected:
  void SetUp() override {
    ShpImportTest::SetUp();
    nv::editor::test::make_model({{0, 0}, {100, 0}, {50, 0.2}, {20, 0}}, {{1, 2}});
    ResetPipeFacSettings(1, 1, 0, "PSIG", 0);
    SetPdtVal(1, 43, "P-1", 0);
    ReallocVtx(2);
    for (int32_t v = 1; v <= 2; ++v) {
      SetVtxVal(v, 801, pd(1, 1));
      SetVtxVal(v, 802, 0);
      SetVtxVal(v, 803, v == 1 ? 50 : 80);
      SetVtxVal(v, 804, 0);
    }
    SetVtxVal(0, 807, 2);
    SetPdtVal(1, 28, "", 4);
    UpdatePXY(1, 1, 2, 0);
  }
  // The node's live links.
  static std::vector<int32_t> ends_at(int32_t n) {
    std::vector<int32_t> out;
    for (int32_t p = 1; p <= pipes(); ++p)
      if (static_cast<int16_t>(GetPdtChanged(p)) >= 0 && (pd(p, 81) == n || pd(p, 82) == n)) out.push_back(p);
    return out;
  }
};

TEST_F(ShpJunctionMerge, SplitsThePipeAtTheNodeBesideItsVertexOnce) {
  const auto before = nv::editor::test::take_snapshot();
  Import_SHP_Junction(fixture("ogr_junctions.shp"), 1, 1.0f);
  ASSERT_EQ(result(), 0);
  // Only the first point had both a vertex and a node: one tap, at node 3.
  ASSERT_EQ(pipes(), 2);
  EXPECT_EQ(nodes(), 4);
  EXPECT_EQ(ends_at(3).size(), 2u);
  EXPECT_EQ(ends_at(4).size(), 0u);
  EXPECT_EQ((std::vector<double>{pd(1, 81), pd(1, 82), pd(2, 81), pd(2, 82)}),
            (std::vector<double>{1, 3, 3, 2}));
  EXPECT_EQ(log_tail(2), (std::vector<std::string>{"  Junction Merge Successful...",
                                                   "  4 Junctions Reviewed - 1 New Taps Created..."}));
  const std::string& notes = nv::shell::model_io_state().Notes;
  EXPECT_NE(notes.find(" - Junction Locations merged From Shape File: " + fixture("ogr_junctions.shp") +
                       "\r\n   Source File Dated: "),
            std::string::npos);
  EXPECT_NE(notes.find("   Fuzzy Tolerance: 1\r\n"), std::string::npos);
  // One step, and back again.
  expect_one_undo_step(before);
  // A second run finds node 3 at an end of both halves: no further tap.
  Import_SHP_Junction(fixture("ogr_junctions.shp"), 1, 1.0f);
  EXPECT_EQ(pipes(), 2);
  EXPECT_EQ(log_tail(1)[0], "  4 Junctions Reviewed - 0 New Taps Created...");
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 1);
}

TEST_F(ShpJunctionMerge, RefusesAPolylineFileAndACrowdedNode) {
  Import_SHP_Junction(fixture("ogr_pipes.shp"), 1, 1.0f);
  EXPECT_EQ(messages(), std::vector<std::string>{"Wrong Type Shapefile..."});
  EXPECT_EQ(pipes(), 1);
  // Node 3 with five pipes of its own would take a sixth and seventh.
  nv::shell::settings_globals().Dialog_Result = 0;
  const int32_t n0 = nodes();
  ReallocNdt(n0 + 5);
  ReallocNXY(n0 + 5);
  ReallocPdt(1 + 5);
  ReallocPXY(1 + 5);
  for (int32_t k = 1; k <= 5; ++k) {
    const int32_t n = GetNextNdtCnt();
    SetNdtVal(n, 377, "", GetNextNid());
    SetNdtVal(n, 321, "", 40.0 + 4 * k);
    SetNdtVal(n, 322, "", 30);
    InitNXY(n);
    const int32_t p = GetNextPdtCnt();
    SetPdtVal(p, 1, "", GetNextPid());
    SetPdtVal(p, 81, "", 3);
    SetPdtVal(p, 82, "", n);
    InitPXY(p);
    UpdatePXY(p, 0, 0, 0);
  }
  const auto before = nv::editor::test::take_snapshot();
  Import_SHP_Junction(fixture("ogr_junctions.shp"), 1, 1.0f);
  EXPECT_EQ(result(), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "1 Junctions Not Tapped - Their Nodes Would Have More Than Six Pipes Connected"});
  EXPECT_EQ(ends_at(3).size(), 5u);
  EXPECT_SNAPSHOT_EQ(before, nv::editor::test::take_snapshot());
}

TEST_F(ShpJunctionMerge, BadFilesEndCleanly) {
  const auto inputs = broken_copies(read_file(fixture("ogr_junctions.shp")));
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    SetUp();
    write_file(tmp / "cut.shp", inputs[k]);
    Import_SHP_Junction(tmp / "cut.shp", 1, 1.0f);
    messages();
    ASSERT_LE(pipes(), 2) << k;
    ASSERT_LE(nv::editor::undo_state().Undo_Cursor, 1) << k;
  }
}

}  // namespace
}  // namespace nv::exchange::test
