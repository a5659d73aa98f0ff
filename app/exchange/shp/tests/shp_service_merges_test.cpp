// The service-line merges from polyline shapefiles written by ogr2ogr:
// taps, vertices from the tap towards the customer, attachments counted
// once, chains of segments and branches, the warnings and notes, one undo
// step a run, and bad input.
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/shp/shp_import.h"
#include "exchange/shp/tests/shp_import_test_support.h"
#include "store/nv10gdi.h"

namespace nv::exchange::test {
namespace {

using nv::editor::cd;
using nv::editor::nd;
using nv::editor::pd;
using nv::editor::vx;
using nv::model::test::read_file;
using nv::model::test::write_file;

using Points = std::vector<std::pair<double, double>>;

// The customer's service-line vertices, in range order.
Points line_of(int32_t c) {
  Points out;
  const auto first = static_cast<int32_t>(cd(c, 451)), last = static_cast<int32_t>(cd(c, 452));
  for (int32_t v = first; v >= 1 && v <= last; ++v) out.push_back({vx(v, 803), vx(v, 804)});
  return out;
}
std::pair<double, double> tap_of(int32_t c) { return {cd(c, 416), cd(c, 417)}; }

// Mains P1 from node 1 (0, 0) to node 2 (100, 0) and P2 on to node 3
// (200, 0); customers where the given points are.
class ShpServiceMerge : public ShpImportTest {
 protected:
  void model(const Points& customers) {
    nv::editor::test::make_model({{0, 0}, {100, 0}, {200, 0}}, {{1, 2}, {2, 3}},
                                 static_cast<int32_t>(customers.size()));
    ResetPipeFacSettings(1, 2, 0, "PSIG", 0);
    for (std::size_t i = 0; i < customers.size(); ++i) {
      const auto c = static_cast<int32_t>(i + 1);
      SetCdtVal(c, 406, "", customers[i].first);
      SetCdtVal(c, 407, "", customers[i].second);
      UpdateCXY(c, 0, 0, 0, 0);
    }
  }
  void settings(const std::string& tolerance = "1") {
    write_file(tmp / "shpimp_s.ini", tolerance + "\r\nFt\r\nFt\r\n0\r\n1\r\n0\r\n0\r\n0\r\n");
  }
  // An old service line of the customer: its vertices at the points.
  static void old_line(int32_t c, const Points& pts) {
    const auto v0 = static_cast<int32_t>(vx(0, 807));
    ReallocVtx(v0 + static_cast<int32_t>(pts.size()));
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const int32_t v = v0 + 1 + static_cast<int32_t>(i);
      SetVtxVal(v, 801, cd(c, 401));
      SetVtxVal(v, 802, 1);
      SetVtxVal(v, 803, pts[i].first);
      SetVtxVal(v, 804, pts[i].second);
    }
    SetVtxVal(0, 807, v0 + static_cast<double>(pts.size()));
    UpdateCXY(c, v0 + 1, v0 + static_cast<int32_t>(pts.size()), 0, 0);
    SetCdtVal(c, 418, "", 4);
  }
  // The customer on the main with a load of units x per-unit load, put on
  // the main's nodes by the application code (1 from, 2 to, 3 both).
  static void load(int32_t c, double units, double per_unit, int16_t application) {
    SetCdtVal(c, 426, "", 1);
    SetCdtVal(c, 421, "", units);
    SetCdtVal(c, 404, "", per_unit);
    SetCdtVal(c, 444, "", 1);
    SetCdtVal(c, 403, "", application);
  }
};

// C1 at (20, 50), on P2 before the run with a load of 2 x 10 split on both
// ends and an old line; C2 (60, 20) with an old line; C3 (80, 50) whose
// line ends near no main; C4 (150, 50) with 1 x 6 on its main's from node.
class ShpSingleServiceMerge : public ShpServiceMerge {
 protected:
  void SetUp() override {
    ShpServiceMerge::SetUp();
    model({{20, 50}, {60, 20}, {80, 50}, {150, 50}});
    settings();
    load(1, 2, 10, 3);
    load(4, 1, 6, 1);
    SetCdtVal(1, 433, "", 2);
    SetPdtVal(2, 22, "", 1);
    SetNdtVal(2, 341, "", 10);
    SetNdtVal(3, 341, "", 10);
    old_line(1, {{150, 20}, {150, 40}});
    old_line(2, {{60, 10}});
  }
};

TEST_F(ShpSingleServiceMerge, GivesCustomersTheirTapsLinesAndMains) {
  // C2 a branch at C1's second old vertex: both new lines stand alone.
  SetCdtVal(1, 419, "", 1), SetCdtVal(1, 420, "", cd(2, 401));
  SetCdtVal(2, 419, "", 2), SetCdtVal(2, 420, "", cd(1, 401));
  SetVtxVal(2, 802, 7);
  const auto before = nv::editor::test::take_snapshot();
  Import_SHP_Service(fixture("ogr_services.shp"), 1, 0);
  ASSERT_EQ(result(), 0);
  // Drawn customer to main: the tap on P1, vertices from the tap out.
  EXPECT_EQ(tap_of(1), std::make_pair(20.0, 0.0));
  EXPECT_EQ(line_of(1), (Points{{25, 10}, {20, 30}}));
  EXPECT_EQ(cd(1, 418), 4);
  EXPECT_EQ(cd(1, 433), 1);
  // Two points drawn main to customer: a tap and no vertex, the old range gone.
  EXPECT_EQ(tap_of(2), std::make_pair(60.0, 0.0));
  EXPECT_EQ(cd(2, 451), 0);
  EXPECT_EQ(cd(2, 418), 0);
  EXPECT_EQ(cd(2, 433), 1);
  // Near no main: the end is the tap, the line kept, no attachment.
  EXPECT_EQ(tap_of(3), std::make_pair(80.0, 30.0));
  EXPECT_EQ(line_of(3), (Points{{85, 40}}));
  EXPECT_EQ(cd(3, 433), 0);
  // Two parts are one line through all their points.
  EXPECT_EQ(tap_of(4), std::make_pair(150.0, 0.0));
  EXPECT_EQ(line_of(4), (Points{{152, 20}, {150, 30}}));
  EXPECT_EQ(cd(4, 433), 2);
  // C1 moved from P2 to P1: counted once on P1, its 20 taken off nodes 2
  // and 3 (10 each) and put on nodes 1 and 2; C4's 6 on node 2.
  EXPECT_EQ(pd(1, 22), 2);
  EXPECT_EQ(pd(2, 22), 1);
  EXPECT_DOUBLE_EQ(nd(1, 341), 10);
  EXPECT_DOUBLE_EQ(nd(2, 341), 10 - 10 + 10 + 6);
  EXPECT_DOUBLE_EQ(nd(3, 341), 0);
  EXPECT_EQ((std::vector<double>{cd(1, 419), cd(1, 420), cd(2, 419), cd(2, 420)}),
            (std::vector<double>{0, 0, 0, 0}));
  // The old line's vertices hang on nothing.
  EXPECT_EQ(vx(1, 801), 0);
  EXPECT_EQ(vx(2, 801), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Warning: 1 Customers Not Found"});
  EXPECT_EQ(log_tail(1)[0], "  Service Import Successful - 4 Services Created...");
  const std::string& notes = nv::shell::model_io_state().Notes;
  EXPECT_NE(notes.find(" - Service Data merged From Shape File: " + fixture("ogr_services.shp") +
                       "\r\n   Source File Dated: "),
            std::string::npos);
  EXPECT_NE(notes.find("   Fuzzy Tolerance: 1 Ft\r\n"), std::string::npos);
  expect_one_undo_step(before);
}

TEST_F(ShpSingleServiceMerge, TheSameLineEitherWayAndAgainChangesNothingMore) {
  Import_SHP_Service(fixture("ogr_services.shp"), 1, 0);
  const Points forward = line_of(1);
  messages();
  // C1's line drawn from the main: the same tap and vertices, and C1
  // still counted once on P1 with its load there once.
  Import_SHP_Service(fixture("ogr_servicer.shp"), 1, 0);
  EXPECT_EQ(result(), 0);
  EXPECT_EQ(tap_of(1), std::make_pair(20.0, 0.0));
  EXPECT_EQ(line_of(1), forward);
  EXPECT_EQ(pd(1, 22), 2);
  EXPECT_EQ(pd(2, 22), 1);
  EXPECT_DOUBLE_EQ(nd(1, 341), 10);
  EXPECT_DOUBLE_EQ(nd(2, 341), 16);
  EXPECT_TRUE(messages().empty());
}

TEST_F(ShpSingleServiceMerge, RefusesWhatItCannotMerge) {
  const auto before = nv::editor::test::take_snapshot();
  Import_SHP_Service(fixture("ogr_services.shp"), 0, 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Service Shapefile Must Be Merged..."});
  nv::shell::settings_globals().Dialog_Result = 0;
  Import_SHP_Service(fixture("ogr_valves.shp"), 1, 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Wrong Type Shapefile..."});
  nv::shell::settings_globals().Dialog_Result = 0;
  Import_SHP_Service_Multi(fixture("ogr_valves.shp"), 1, 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Wrong Type Shapefile..."});
  EXPECT_SNAPSHOT_EQ(before, nv::editor::test::take_snapshot());
  // No settings: the log names the folder and the file.
  nv::shell::settings_globals().Dialog_Result = 0;
  std::filesystem::remove(tmp / "shpimp_s.ini");
  Import_SHP_Service(fixture("ogr_services.shp"), 1, 0);
  EXPECT_EQ(result(), -1);
  EXPECT_EQ(exchange_log().Import_Log.back(), "Error - " + tmp.dir() + "shpimp_s.ini Not Found!");
  // A model without customers.
  settings();
  model({});
  nv::shell::settings_globals().Dialog_Result = 0;
  Import_SHP_Service_Multi(fixture("ogr_servicem.shp"), 1, 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Existing Model Must Have At Least One Customer..."});
}

// D1 (20, 80) drawn in three segments out of order; D2 (40, 50) and D3
// (50, 50) ending on one main point; D4 (120, 80) a trunk for D5 (140,
// 60); D6 (100, 60) a second branch; D7 (170, 70) seven segments; D8
// (190, 80) eight.
class ShpMultiServiceMerge : public ShpServiceMerge {
 protected:
  void SetUp() override {
    ShpServiceMerge::SetUp();
    model({{20, 80}, {40, 50}, {50, 50}, {120, 80}, {140, 60}, {100, 60}, {170, 70}, {190, 80}});
    settings();
  }
};

TEST_F(ShpMultiServiceMerge, ChainsSegmentsAndBranchesOnTrunks) {
  const auto before = nv::editor::test::take_snapshot();
  Import_SHP_Service_Multi(fixture("ogr_servicem.shp"), 1, 0);
  ASSERT_EQ(result(), 0);
  // Chained from D1's own segment, each next one at the open end, points
  // from the tap towards the customer.
  EXPECT_EQ(tap_of(1), std::make_pair(20.0, 0.0));
  EXPECT_EQ(line_of(1), (Points{{25, 30}, {25, 30}, {20, 60}, {20, 60}}));
  EXPECT_EQ(cd(1, 433), 1);
  // Both lines on one main point.
  EXPECT_EQ(tap_of(2), std::make_pair(45.0, 0.0));
  EXPECT_EQ(tap_of(3), std::make_pair(45.0, 0.0));
  EXPECT_EQ(pd(1, 22), 3);
  // D5 branches at D4's vertex: types, partners, the vertex and the main.
  const int32_t at = static_cast<int32_t>(cd(4, 451));
  EXPECT_EQ(cd(4, 419), 1);
  EXPECT_EQ(cd(5, 419), 2);
  EXPECT_EQ(cd(4, 420), cd(5, 401));
  EXPECT_EQ(cd(5, 420), cd(4, 401));
  EXPECT_EQ(vx(at, 802), 7);
  EXPECT_EQ(cd(5, 433), 2);
  EXPECT_EQ(tap_of(5), std::make_pair(120.3, 40.2));
  // The second branch on that trunk is refused.
  EXPECT_EQ(cd(6, 433), 0);
  EXPECT_EQ(cd(6, 419), 0);
  // Seven segments reach the main; eight are given up.
  EXPECT_EQ(cd(7, 433), 2);
  EXPECT_EQ(line_of(7).size(), 12u);
  EXPECT_EQ(cd(8, 433), 0);
  EXPECT_EQ(cd(8, 451), 0);
  EXPECT_EQ(pd(2, 22), 3);
  EXPECT_EQ(messages(), std::vector<std::string>{"  Warning: 9 Service Segments Not Used"});
  EXPECT_EQ(log_tail(2), (std::vector<std::string>{"  Searching For Customers...",
                                                   "  Service Import Successful - 6 Services Created..."}));
  expect_one_undo_step(before);
}

TEST_F(ShpMultiServiceMerge, CustomersOnAMainAreLeft) {
  SetCdtVal(1, 433, "", 1);
  Import_SHP_Service_Multi(fixture("ogr_servicem.shp"), 1, 0);
  EXPECT_EQ(cd(1, 451), 0);
  EXPECT_EQ(cd(1, 416), 0);
  // D1's three segments beside D6's one and D8's eight.
  EXPECT_EQ(messages(), std::vector<std::string>{"  Warning: 12 Service Segments Not Used"});
}

TEST_F(ShpMultiServiceMerge, AStopKeepsWhatWasMergedAndWritesNoSummary) {
  // Close pressed at the fifth pause: the reading pass has paused twice at
  // records 11 and 22 (each twice, the record count's refresh included),
  // the matching pass stops at its eleventh segment.
  static int pauses;
  pauses = 0;
  NvPlatformHooks h{};
  h.process_events = [] {
    if (++pauses == 5) nv::shell::settings_globals().Dialog_Result = -1;
  };
  nv::platform::set_hooks(&h);
  const std::string notes = nv::shell::model_io_state().Notes;
  Import_SHP_Service_Multi(fixture("ogr_servicem.shp"), 1, 0);
  nv::platform::reset_hooks();
  EXPECT_EQ(result(), -1);
  EXPECT_EQ(cd(7, 433), 2);  // served before the stop
  EXPECT_EQ(cd(8, 433), 0);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(nv::shell::model_io_state().Notes, notes);
  EXPECT_EQ(log_tail(1)[0], "  Searching For Customers...");
}

TEST_F(ShpServiceMerge, ALineNeverTakesBackASegmentItHolds) {
  // The second segment ends near the first again: taking the first back
  // would run on to the third segment's main. The line is given up, and
  // the third segment serves the customer alone.
  model({{0, 200}});
  settings();
  Import_SHP_Service_Multi(fixture("ogr_serviceb.shp"), 1, 0);
  EXPECT_NEAR(cd(1, 416), 0.3, 1e-12);
  EXPECT_EQ(cd(1, 417), 0);
  EXPECT_EQ(cd(1, 451), 0);
  EXPECT_EQ(cd(1, 433), 1);
  EXPECT_EQ(messages(), std::vector<std::string>{"  Warning: 2 Service Segments Not Used"});
}

TEST_F(ShpServiceMerge, BadFilesEndCleanly) {
  for (const char* f : {"ogr_services.shp", "ogr_servicem.shp"}) {
    auto inputs = broken_copies(read_file(fixture(f)));
    // A billion parts, and a billion points, in the first record.
    for (std::size_t at : {144u, 148u}) {
      std::string bad = read_file(fixture(f));
      const int32_t huge = 1000000000;
      std::memcpy(bad.data() + at, &huge, 4);
      inputs.push_back(bad);
    }
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      model({{20, 50}, {60, 20}, {80, 50}, {150, 50}});
      settings();
      start_undo();
      nv::shell::settings_globals().Dialog_Result = 0;
      write_file(tmp / "cut.shp", inputs[k]);
      if (std::string(f) == "ogr_servicem.shp")
        Import_SHP_Service_Multi(tmp / "cut.shp", 1, 0);
      else
        Import_SHP_Service(tmp / "cut.shp", 1, 0);
      messages();
      ASSERT_LE(vx(0, 807), 40) << f << k;
      ASSERT_LE(nv::editor::undo_state().Undo_Cursor, 1) << f << k;
    }
  }
}

}  // namespace
}  // namespace nv::exchange::test
