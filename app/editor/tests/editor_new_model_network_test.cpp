// A network drawn from nothing in a new model, by scripted clicks through
// the router as a new user draws it, solved from the menu with the solve
// options as they open: the pressures are those of the flow equation
// written out with an atmosphere added to the gauge pressures. With the
// atmosphere "None - Entered", the nodes' own entered value is the one
// solved with; with none entered, the solve log and the data check say so.
// And a pipe drawn in the shipped UK sample takes the default size.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "analysis/ViewHdr.h"
#include "analysis/tests/shipped_samples_support.h"
#include "base/unit_factors.h"
#include "checks/data_check.h"
#include "editing/edit_fields.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/GDI.h"
#include "model/header_file.h"
#include "platform/qt/flex_grid.h"
#include "shell/model_files.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

using A = ScriptedAnswer;

struct Point {
  double x, y;
};
// The tee: a source, a junction and two loads of 500 and 300 CFH, on pipes
// of 1500, 1200 and 1200 ft.
constexpr Point kSource{0, 1000}, kJunction{1500, 1000}, kLoad500{1500, 2200}, kLoad300{1500, -200};

class NewModelNetwork : public nv::analysis::test::ShippedSamplesSolve {
 protected:
  void SetUp() override {
    ShippedSamplesSolve::SetUp();
    begin_editor_session();
  }
  void TearDown() override {
    nv::shell::Drop_Model_Changes();
    end_editor_session();
    ShippedSamplesSolve::TearDown();
  }
  static int32_t node_at(Point p) {
    for (int32_t n = 1; n <= ndi(0, 368); ++n)
      if (nd(n, 332) >= 0 && std::fabs(nd(n, 321) - p.x) < 0.01 && std::fabs(nd(n, 322) - p.y) < 0.01)
        return n;
    ADD_FAILURE() << "no node at " << p.x << ", " << p.y;
    return 0;
  }
  // One pipe with the editor's pipe command, between two points.
  static void draw_pipe(Point a, Point b) {
    ScriptedInput::instance().push(A::click(a.x, a.y));
    ScriptedInput::instance().push(A::click(b.x, b.y));
    CMD__Router(1, 0);
  }
  void open_editor_on(double left, double top, double right, double bottom) {
    Show_Editor();
    QApplication::processEvents();
    ASSERT_NE(gdi(), nullptr);
    // No data prompt for each new item: the script gives points only.
    nv::model::graphic_settings().Drawing_Options[21] = 0;
    set_view(view_state().View_Tab, left, top, right, bottom);
    Paint_Image(0, 0);
  }
  // The tee drawn in a new model and given its source pressure and loads,
  // in whatever units the new model's nodes take.
  void draw_tee() {
    nv::shell::New_Model(models + "Fresh.hdr", 1);
    ASSERT_EQ(nv::shell::settings_globals().Current_Model, models + "Fresh");
    base = models + "Fresh";
    open_editor_on(-300, 2500, 1800, -500);
    draw_pipe(kSource, kJunction);
    draw_pipe(kJunction, kLoad500);
    draw_pipe(kJunction, kLoad300);
    ASSERT_EQ(pdi(0, 100), 3) << ::testing::PrintToString(take_messages());
    ASSERT_EQ(ndi(0, 368), 4);
    const int32_t s = node_at(kSource);
    set_nd(s, 303, 0);  // pressure given
    set_nd(s, 306, 1);  // load solved
    set_nd(s, 302, 10 / nd(s, 362));
    // A demand is a negative load.
    for (auto [p, load] : {std::pair{kJunction, 0.0}, {kLoad500, -500.0}, {kLoad300, -300.0}}) {
      const int32_t n = node_at(p);
      set_nd(n, 303, 1);
      set_nd(n, 306, 0);
      set_nd(n, 305, load / nd(n, 363));
    }
  }
  void solve(const std::function<void(nv::analysis::SetSolve&)>& set = nullptr) {
    take_messages();
    nv::shell::modal_driver() = [set](QDialog& d) {
      auto& s = static_cast<nv::analysis::SetSolve&>(d);
      if (set) set(s);
      s.CMD[0]->click();
    };
    nv::analysis::test::close_log_when_done();
    nv::shell::main_window()->mnuA[0]->trigger();
    nv::shell::modal_driver() = nullptr;
  }
  static double gauge_psi(Point p) {
    const int32_t n = node_at(p);
    return nd(n, 302) * nd(n, 362);
  }

  // The IGT-Improved equation as published for the flow kernel:
  //   Q = 664 Tb / (Pb SG^0.4448 mu^0.1111 (T Zf)^0.556) E D^2.667 ((P1^2 - P2^2) / L)^0.556
  // with Q in cfh, D in inches, L in feet, P absolute in psia, T in Rankine,
  // mu in the solver's base viscosity unit, Zf 1 (no compressibility
  // method). Returns P1^2 - P2^2 for a flow Q through a pipe of length L.
  struct Igt {
    double Tb, Pb, sg, mu, T, E, D;
    double psq_drop(double Q, double L) const {
      const double C = 664 * Tb / (Pb * std::pow(sg, 0.4448) * std::pow(mu, 0.1111) * std::pow(T, 0.556));
      return L * std::pow(Q / (C * E * std::pow(D, 2.667)), 1 / 0.556);
    }
  };
  // The pipe's equation inputs as the new model's records and header hold
  // them (the drawn pipes take the table's "2 PE", 1.943 in. inside).
  static Igt igt_of_model() {
    char buf[64] = {};
    const int32_t n = node_at(kLoad500);
    EXPECT_EQ(pdi(1, 5), 1) << "IGT-Improved";
    EXPECT_EQ(pd_text(1, 7), "2 PE");
    const double tb = nv::shell::Text_To_Num(nv::model::Get_Hdr_Text(2));
    EXPECT_EQ(nv::model::Get_Hdr_Text(3).substr(0, 1), "F");
    EXPECT_NEAR(nd(n, 314), 60, 1e-6);
    const double vis = nv::shell::Get_Unit_Factor("VUS", nv::model::Get_Hdr_Text(5));
    (void)buf;
    return Igt{tb + 459.67,
               nv::shell::Text_To_Num(nv::model::Get_Hdr_Text(0)) *
                   nv::shell::Get_Unit_Factor("PUS", nv::model::Get_Hdr_Text(1)),
               std::fabs(nd(n, 318)),
               vis * nd(n, 317),
               60 + 459.67,
               pd(1, 11) * nv::shell::Get_Unit_Factor("EUS", nv::model::Get_Hdr_Text(7)),
               1.943};
  }
  // The tee's gauge pressures (junction, 500, 300) by the equation, with
  // the atmosphere pa (psia) added to every gauge pressure.
  static std::array<double, 3> tee_by_hand(const Igt& q, double pa) {
    auto length = [](int32_t p) { return pd(p, 9) * pd(p, 94); };
    const double ps = 10 + pa;
    const double pj = std::sqrt(ps * ps - q.psq_drop(800, length(1)));
    const double p5 = std::sqrt(pj * pj - q.psq_drop(500, length(2)));
    const double p3 = std::sqrt(pj * pj - q.psq_drop(300, length(3)));
    return {pj - pa, p5 - pa, p3 - pa};
  }
};

// A new model starts with a method of its own ("AGA"), so the solve adds an
// atmosphere; the standard one (14.696 psia) against AGA's 14.73 psia at
// sea level moves these pressures by less than 3e-4 psi.
TEST_F(NewModelNetwork, ATeeDrawnInANewModelSolvesToTheEquationWithAnAtmosphere) {
  draw_tee();
  EXPECT_EQ(nv::model::Get_Hdr_Text(95), "3");
  for (int32_t n = 1; n <= 4; ++n) EXPECT_NEAR(nd(n, 316), 14.54 * 55457 / 54735, 1e-4) << n;
  solve();
  ASSERT_EQ(nv::analysis::solve_globals().Solve_Status, 1)
      << nv::analysis::test::closed_log() << ::testing::PrintToString(take_messages());
  EXPECT_EQ(nv::analysis::test::closed_log().find("Atmospheric Pressure Of 0"), std::string::npos);
  const auto hand = tee_by_hand(igt_of_model(), 14.696);
  EXPECT_NEAR(gauge_psi(kJunction), hand[0], 1e-3);
  EXPECT_NEAR(gauge_psi(kLoad500), hand[1], 1e-3);
  EXPECT_NEAR(gauge_psi(kLoad300), hand[2], 1e-3);
  // What a solve without an atmosphere would give is far off: the check
  // above can tell the two apart.
  const auto none = tee_by_hand(igt_of_model(), 0);
  EXPECT_GT(std::fabs(none[1] - hand[1]), 0.1);
  Paint_Image(0, 0);
  gdi()->PICT[0]->image().save(
      QString::fromStdString((nv::shell::test::test_output("editor_new_model") / "drawn_tee.png").string()));
  // Header Data says the model is solved, and with which largest error.
  nv::analysis::ViewHdr* v = nv::analysis::Show_View_Hdr();
  ASSERT_NE(v, nullptr);
  std::map<std::string, std::string> rows;
  for (int r = 0; r < v->GRD_->Rows(); ++r) rows[v->GRD_->TextMatrix(r, 0)] = v->GRD_->TextMatrix(r, 1);
  EXPECT_EQ(rows["   Last Solved:"].rfind("On ", 0), 0u) << rows["   Last Solved:"];
  const std::string error = rows["   Largest Node Error:"];
  EXPECT_NE(error.rfind('*', 0), 0u) << error;
  EXPECT_NE(error.find(nv::model::Get_Hdr_Text(12)), std::string::npos) << error;
  v->resize(520, 420);
  QApplication::processEvents();
  v->grab().save(QString::fromStdString(
      (nv::shell::test::test_output("editor_new_model") / "header_after_solve.png").string()));
  v->close();
}

// "None" (no method: the value entered) solves with each node's own
// atmospheric pressure; with none entered at a node the log and the data
// check name it.
TEST_F(NewModelNetwork, NoneEnteredSolvesWithTheNodesOwnAtmosphere) {
  draw_tee();
  auto entered = [](nv::analysis::SetSolve& s) {
    s.LST_PATM->setCurrentIndex(s.LST_PATM->findText("None"));
    ASSERT_GE(s.LST_PATM->currentIndex(), 0);
  };
  for (int32_t n = 1; n <= 4; ++n) set_nd(n, 316, 14.2);
  solve(entered);
  ASSERT_EQ(nv::analysis::solve_globals().Solve_Status, 1)
      << nv::analysis::test::closed_log() << ::testing::PrintToString(take_messages());
  EXPECT_EQ(nv::model::Get_Hdr_Text(95), "0");
  const auto hand = tee_by_hand(igt_of_model(), 14.2);
  EXPECT_NEAR(gauge_psi(kJunction), hand[0], 1e-3);
  EXPECT_NEAR(gauge_psi(kLoad500), hand[1], 1e-3);
  EXPECT_NEAR(gauge_psi(kLoad300), hand[2], 1e-3);
  for (int32_t n = 1; n <= 4; ++n) EXPECT_NEAR(nd(n, 316), 14.2, 1e-5) << "kept as entered, node " << n;

  // One node left with none: the solve says so, naming it, and so does the data check.
  const int32_t bare = node_at(kLoad300);
  set_nd(bare, 316, 0);
  solve(entered);
  const std::string name = nd_text(bare, 301);
  EXPECT_NE(nv::analysis::test::closed_log().find("Atmospheric Pressure Of 0 At Node - " + name),
            std::string::npos)
      << nv::analysis::test::closed_log();
  EXPECT_EQ(nv::analysis::test::closed_log().find("Atmospheric Pressure Of 0 At Node - " +
                                                  nd_text(node_at(kLoad500), 301)),
            std::string::npos);
  std::ostringstream report;
  int16_t step = 1;
  nv::checks::Check_Ndt(report, step);
  EXPECT_NE(report.str().find("Node: " + name + ", Record " + std::to_string(bare) +
                              ", No Atmospheric Pressure - Gauge Pressure Taken As Absolute"),
            std::string::npos)
      << report.str();
  EXPECT_EQ(report.str().find("No Atmospheric Pressure", report.str().find("No Atmospheric Pressure") + 1),
            std::string::npos)
      << "one node only: " << report.str();
}

// In the shipped UK sample (its pipe table ukdm_pipe, 20 PE to 180 PE, its
// own default the first) a pipe drawn takes the default size as Apply
// writes it: a row of the table,
// a typed diameter, or a named size the table lacks ("2 PE", a row of the
// US table only, a first start's default), which is said once and solved
// as its number. A pipe whose code the table lacks still solves with its
// code's number as the diameter, and the solve log says so once for the
// code; the data check lists each such pipe.
TEST_F(NewModelNetwork, APipeDrawnInTheUkSampleTakesTheDefaultSize) {
  open("UKServices");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  take_messages();
  char buf[64] = {};
  ASSERT_EQ(nv::model::Get_Hdr_Text(65), "ukdm_pipe");
  // The sample's own defaults: the first size of its own table.
  ASSERT_EQ(nv::model::defaults_state().Item_Default_Values[0], "20 PE");
  GetPLutVal(1, buf, 6);
  ASSERT_EQ(trimmed(buf, sizeof buf), "20 PE");
  // Free points left of the network.
  double left = 1e300, top = -1e300, bottom = 1e300;
  for (int32_t n = 1; n <= ndi(0, 368); ++n) {
    left = std::min(left, nd(n, 321));
    top = std::max(top, nd(n, 322));
    bottom = std::min(bottom, nd(n, 322));
  }
  open_editor_on(left - 1200, top + 200, left + 200, bottom - 200);
  const std::string lacking =
      "The Default Pipe Size/Type Code 2 PE Is Not In The Pipe Table ukdm_pipe - Its Number Is Taken As The "
      "Inside Diameter Of Each New Pipe...";
  // The default, the messages drawing two pipes gives, the inside diameter
  // the solve takes (inches): 14 mm the row's, the typed 3.5 in., 2 in.
  struct Case {
    std::string size;
    std::vector<std::string> said;
    double inside;
  } const cases[] = {{"20 PE", {}, 14 / 25.4}, {"3.5", {}, 3.5}, {"2 PE", {lacking}, 2.0}};
  auto& size = nv::model::defaults_state().Item_Default_Values[0];
  std::vector<int32_t> drawn;
  double x = left - 300;
  for (const Case& c : cases) {
    size = c.size;
    for (int k = 0; k < 2; ++k, x -= 150) {
      const int32_t before = pdi(0, 100);
      draw_pipe({x, top}, {x, bottom});
      ASSERT_EQ(pdi(0, 100), before + 1) << ::testing::PrintToString(take_messages());
      drawn.push_back(before + 1);
      EXPECT_EQ(pd_text(before + 1, 7), c.size);
    }
    EXPECT_EQ(take_messages(), c.said) << c.size;
  }
  size = "2 PE";
  solve();
  for (size_t i = 0; i < drawn.size(); ++i) EXPECT_NEAR(pd(drawn[i], 93), cases[i / 2].inside, 1e-3) << i;
  const int32_t p = drawn[0];

  // Two pipes of a code the table lacks: one line in the log, both in the check.
  const int32_t q = p - 1;
  for (int32_t k : {p, q}) SetPdtVal(k, 7, "2 PE", 0);
  solve();
  const std::string log = nv::analysis::test::closed_log();
  const std::string line =
      "Size/Type Code 2 PE Not In The Pipe Table - Its Number Taken As The Inside Diameter";
  const auto at = log.find(line);
  EXPECT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.find(line, at + 1), std::string::npos) << log;
  std::ostringstream report;
  int16_t step = 1;
  nv::checks::data_check_run().switches[nv::checks::Opt_Pipe_Table] = 0;
  nv::checks::Chck_PDT(report, step);
  const std::string finding =
      "Type (2 PE) Not In The Pipe Property Table - Its Number Taken As The Inside Diameter";
  int listed = 0;
  for (auto f = report.str().find(finding); f != std::string::npos; f = report.str().find(finding, f + 1))
    ++listed;
  // The two set to it and the two drawn with the lacking default.
  EXPECT_EQ(listed, 4) << report.str();
}

}  // namespace
}  // namespace nv::editor::test
