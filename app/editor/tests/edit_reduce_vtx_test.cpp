// Vertex reduction: the passes over polyline pipes and service lines, and
// the dialog's settings file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "base/chooser_lists.h"
#include "display/SetReduceVtx.h"
#include "editing/undo_restore.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/store_counts.h"
#include "platform/ui_hooks.h"
#include "shell/tests/window_test_support.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;

class ReduceVtxTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    // Pipes 1-4 from node 1 (0, 0) to node 2 (100, 0) and on; customer 1.
    make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}, {{1, 2}, {2, 3}, {3, 4}, {4, 5}}, 1);
    DefaultFac();
    ResetPipeFacSettings(1, pipe_count(), 0, "PSIG", 0);
    start_undo();
  }
  // A polyline run for a pipe or a customer's service line.
  int32_t add_run(int32_t owner_id, const std::vector<std::pair<double, double>>& pts, int16_t type) {
    const int32_t base = int32_t(GetVtxVal(0, 807));
    ReallocVtx(base + int32_t(pts.size()));
    for (size_t i = 0; i < pts.size(); ++i) {
      const int32_t v = base + 1 + int32_t(i);
      SetVtxVal(v, 801, owner_id);
      SetVtxVal(v, 802, type);
      SetVtxVal(v, 803, pts[i].first);
      SetVtxVal(v, 804, pts[i].second);
    }
    SetVtxVal(0, 807, base + int32_t(pts.size()));
    return base + 1;
  }
  void polyline(int32_t pipe, const std::vector<std::pair<double, double>>& pts) {
    const int32_t f = add_run(pdi(pipe, 1), pts, 0);
    SetPdtVal(pipe, 28, "", 4);
    UpdatePXY(pipe, f, f + int32_t(pts.size()) - 1, 0);
  }
  std::vector<std::pair<double, double>> run_of(int32_t pipe) {
    std::vector<std::pair<double, double>> out;
    for (int32_t v = pdi(pipe, 106); v >= 1 && v <= pdi(pipe, 107); ++v)
      out.push_back({vx(v, 803), vx(v, 804)});
    return out;
  }
};

TEST_F(ReduceVtxTest, CollinearRunGoesInOnePassAndThePipeBecomesTwoPoint) {
  polyline(1, {{25, 0}, {50, 0}, {75, 0}});
  const int32_t old_first = pdi(1, 106);
  std::string last_status;
  const ReduceVtxResult r = Reduce_Vtx(1, 1, 0, [&](const std::string& s) { last_status = s; });
  EXPECT_EQ(r.eliminated, 3);
  EXPECT_EQ(r.passes, 2);  // the second pass finds nothing more
  EXPECT_EQ(pdi(1, 28), 0);
  EXPECT_EQ(run_of(1).size(), 0u);
  // The old run is dead: no owner.
  for (int32_t v = old_first; v < old_first + 3; ++v) EXPECT_EQ(vx(v, 801), 0) << v;
  EXPECT_EQ(last_status, "Vertex Reduction Complete - 3 Vertices Eliminated...");
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
}

TEST_F(ReduceVtxTest, AngleLimitIsStrictAndBendsAreMeasuredFromTheLastKeptPoint) {
  // A bend of exactly 10 degrees at (50, 0): kept at a 10-degree limit.
  const double t = std::tan(10.0 * M_PI / 180.0);
  polyline(1, {{50, 0}, {75, 25 * t}});
  // Pipe 2 from (100, 0) to (200, 0): a shallow arc of bends of 0.3 degree
  // each. Judged against the original neighbours every vertex would go; from
  // the last kept point the curve keeps vertices wherever it has turned by
  // a degree.
  std::vector<std::pair<double, double>> arc;
  double x = 100, y = 0, dir = 0;
  for (int i = 0; i < 20; ++i) {
    dir += 0.3 * M_PI / 180.0;
    x += 4;
    y += 4 * std::tan(dir);
    arc.push_back({x, y});
  }
  polyline(2, arc);
  const int32_t before = int32_t(GetVtxVal(0, 807));
  Reduce_Vtx(1, 1, 0);
  // The rule written out: the bend at each vertex between the direction
  // back to the last kept point and on to the next vertex.
  std::vector<double> want;
  {
    std::pair<double, double> last{100, 0};
    for (size_t i = 0; i < arc.size(); ++i) {
      const auto& p = arc[i];
      const auto& n = i + 1 < arc.size() ? arc[i + 1] : std::pair<double, double>{200, 0};
      const double back = std::atan2(last.second - p.second, last.first - p.first);
      const double on = std::atan2(n.second - p.second, n.first - p.first);
      double bend = std::fabs(std::fabs(back - on) - M_PI);
      if (bend > M_PI) bend = 2 * M_PI - bend;
      if (bend >= M_PI / 180) want.push_back(p.first), last = p;
    }
  }
  const auto kept = run_of(2);
  ASSERT_EQ(kept.size(), want.size());
  ASSERT_GT(want.size(), 2u);
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_DOUBLE_EQ(kept[i].first, want[i]) << i;
  EXPECT_GT(int32_t(GetVtxVal(0, 807)), before);  // kept vertices were copied to the end
  Reduce_Vtx(10, 1, 0);
  EXPECT_EQ(run_of(1).size(), 2u) << "a deflection equal to the limit stays";
}

TEST_F(ReduceVtxTest, PipesThatMayNotChangeAreLeftAlone) {
  polyline(1, {{25, 0}, {50, 0}});    // deleted
  polyline(2, {{125, 0}, {150, 0}});  // an arc style
  polyline(3, {{225, 0}, {250, 0}});  // facility not active
  polyline(4, {{325, 0}, {350, 0}});
  SetPdtVal(1, 32, "", -1);
  SetPdtVal(2, 28, "", 1);
  SetPdtVal(3, 17, "", 99);
  SetPipeFacSettings(99, 3, 0);  // facility 99 not active
  const int32_t f3 = pdi(3, 106);
  const ReduceVtxResult r = Reduce_Vtx(1, 1, 0);
  EXPECT_EQ(r.eliminated, 2);  // pipe 4 alone
  EXPECT_EQ(run_of(1).size(), 2u);
  EXPECT_EQ(pdi(2, 28), 1);
  EXPECT_EQ(pdi(3, 106), f3);
  EXPECT_EQ(pdi(3, 28), 4);
  EXPECT_EQ(pdi(4, 28), 0);
  // Neither box ticked: nothing changes, the report still comes.
  std::string last;
  EXPECT_EQ(Reduce_Vtx(1, 0, 0, [&](const std::string& s) { last = s; }).eliminated, 0);
  EXPECT_EQ(last, "Vertex Reduction Complete - 0 Vertices Eliminated...");
}

TEST_F(ReduceVtxTest, ServiceLinesAndOneUndoStep) {
  polyline(1, {{25, 0}, {50, 0}, {75, 0}});
  SetCdtVal(1, 416, "", 0);
  SetCdtVal(1, 417, "", 10);
  SetCdtVal(1, 406, "", 40);
  SetCdtVal(1, 407, "", 10);
  const int32_t f = add_run(cdi(1, 401), {{10, 10}, {20, 10}, {30, 12}}, 1);
  SetCdtVal(1, 418, "", 4);
  UpdateCXY(1, f, f + 2, 0, 0);
  const StoreSnapshot before = take_snapshot();
  const ReduceVtxResult r = Reduce_Vtx(1, 1, 1);
  // Three pipe vertices; on the service line (10, 10) lies on the line from
  // the tap to (20, 10), where the line turns up to (30, 12).
  EXPECT_EQ(r.eliminated, 4);
  EXPECT_EQ(cdi(1, 418), 4);
  const int32_t kept = cdi(1, 451);
  ASSERT_EQ(cdi(1, 452), kept + 1);
  EXPECT_EQ(vx(kept, 803), 20);
  EXPECT_EQ(vx(kept + 1, 803), 30);
  const UndoStep* s = current_undo_step();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Pipe_Entries, 1);
  EXPECT_EQ(s->Cust_Entries, 1);
  EXPECT_EQ(s->Vtx_Entries, 6);            // the old runs' records, killed
  EXPECT_EQ(undo_state().Undo_Cursor, 1);  // one step for the run
  // One undo gives back every pipe, customer and vertex of the run (the
  // copies appended at the end lose their owner).
  Undo_Restore(-1, 0, 0);
  StoreSnapshot after = take_snapshot();
  const int32_t old_last = before.kinds.at("vtx").rbegin()->first;
  auto& v = after.kinds["vtx"];
  v.erase(v.upper_bound(old_last), v.end());
  EXPECT_EQ(snapshot_differences(before, after), std::vector<std::string>{});
}

TEST_F(ReduceVtxTest, DialogKeepsItsSettingsAndRefusesANegativeAngle) {
  const fs::path dir = fs::temp_directory_path() / ("nv_reduce_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  nv::shell::settings_globals().Settings_Folder = dir.string() + "/";
  std::string angle;
  bool pipes = false, serv = false;
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto& w = static_cast<SetReduceVtx&>(d);
    angle = w.DAT_MAX_ANG->text().toStdString();
    pipes = w.CK_PIPE->isChecked();
    serv = w.CK_SERV->isChecked();
    w.DAT_MAX_ANG->setText("-2");
    w.CMD_REDUCE->click();
    // Letters typed are refused naming the box by its label.
    w.DAT_MAX_ANG->clear();
    nv::shell::test::type_on(w.DAT_MAX_ANG, "abc");
    w.CMD_REDUCE->click();
    w.DAT_MAX_ANG->setText("2.5");
    w.CK_SERV->setChecked(false);
    w.CMD_CLOSE->click();
  };
  Show_SetReduceVtx();
  EXPECT_EQ(angle, "1");
  EXPECT_TRUE(pipes && serv);
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Invalid Maximum Deflection Angle Value...",
                            "Invalid Number For The Maximum Defelection Angle - Enter A Numeric Value..."}));
  std::ifstream in(dir / "reducevtx.ini", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, " 2.5\r\n 1\r\n 0\r\n");
  EXPECT_FALSE(fs::exists(dir / "reducevtx.ini.tmp"));
  Show_SetReduceVtx();
  EXPECT_EQ(angle, "2.5");
  EXPECT_TRUE(pipes);
  EXPECT_FALSE(serv);
  // An angle that is no number, or one the reduction refuses, is not kept:
  // the next opening offers the one before (it was kept as its leading
  // number, "abc" as 0).
  const auto file = [&] {
    std::ifstream f(dir / "reducevtx.ini", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  };
  for (const char* typed : {"abc", "1,5", "", "-2"}) {
    nv::shell::modal_driver() = [&](QDialog& d) {
      auto& w = static_cast<SetReduceVtx&>(d);
      w.DAT_MAX_ANG->setText(typed);
      w.CK_PIPE->setChecked(false);
      w.CMD_CLOSE->click();
    };
    Show_SetReduceVtx();
    EXPECT_EQ(file(), " 2.5\r\n 0\r\n 0\r\n") << typed;
  }
  // A garbage file leaves the controls empty.
  std::ofstream(dir / "reducevtx.ini", std::ios::binary) << "abc\r\nx\r\n";
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto& w = static_cast<SetReduceVtx&>(d);
    angle = w.DAT_MAX_ANG->text().toStdString();
    pipes = w.CK_PIPE->isChecked();
    serv = w.CK_SERV->isChecked();
    w.reject();
  };
  Show_SetReduceVtx();
  EXPECT_EQ(angle, "");
  EXPECT_FALSE(pipes || serv);
  // Closed so, the settings take the dialog's own angle again.
  EXPECT_EQ(file(), " 1\r\n 0\r\n 0\r\n");
  nv::shell::modal_driver() = nullptr;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace nv::editor::test
