// The digitizing tablet: the least-squares fit and its in-place inversion
// against values worked out here, the residual report, the two-point
// transform, the output extent, the wait for a puck button, and both
// calibration commands end to end with a fake tablet and typed points.
#include <QLabel>
#include <QTimer>
#include <cmath>
#include <random>

#include "editor/tests/editor_window_support.h"
#include "editwin/command_router.h"
#include "editwin/tablet.h"
#include "platform/num_text.h"

namespace nv::editor::test {
namespace {

namespace tb = nv::platform::tablet;
using A = ScriptedAnswer;
using Matrix = std::array<std::array<double, 4>, 4>;

// A fake tablet that notes the prompt shown when each point is asked for.
class PromptFake : public tb::FakeBackend {
 public:
  std::vector<std::string> prompts;
  tb::Handle open(void* w, const tb::Context& c, bool e) override {
    if (GDI* g = gdi()) prompts.push_back(g->LBL[1]->isVisible() ? g->LBL[1]->text().toStdString() : "");
    return FakeBackend::open(w, c, e);
  }
  // One digitized point: the packet the wait throws away, moves, then the
  // button.
  void point(int32_t x, int32_t y, uint32_t button = 1) {
    script.push_back(std::nullopt);
    script.push_back(tb::Packet{0, x / 2, y / 2});
    script.push_back(std::nullopt);
    script.push_back(tb::Packet{button, x, y});
  }
};

class TabletTest : public EditorWindowTest {
 protected:
  PromptFake* fake = nullptr;
  void SetUp() override {
    EditorWindowTest::SetUp();
    reset_tablet_state();
    auto f = std::make_unique<PromptFake>();
    fake = f.get();
    tb::set_backend(std::move(f));
  }
  void TearDown() override {
    tb::set_backend(nullptr);
    EditorWindowTest::TearDown();
  }
  static void calibrate(TabletCalibration c) { tablet_state().Tablet_Calibration = c; }
};

// Least squares for X = a tx - b ty + c, Y = b tx + a ty + d from the
// centred sums.
std::array<double, 4> closed_form(const std::vector<double>& tx, const std::vector<double>& ty,
                                  const std::vector<double>& x, const std::vector<double>& y) {
  const size_t n = tx.size();
  double mtx = 0, mty = 0, mx = 0, my = 0;
  for (size_t i = 0; i < n; ++i) mtx += tx[i], mty += ty[i], mx += x[i], my += y[i];
  mtx /= n, mty /= n, mx /= n, my /= n;
  double sa = 0, sb = 0, ss = 0;
  for (size_t i = 0; i < n; ++i) {
    const double u = tx[i] - mtx, v = ty[i] - mty, X = x[i] - mx, Y = y[i] - my;
    sa += u * X + v * Y;
    sb += u * Y - v * X;
    ss += u * u + v * v;
  }
  const double a = sa / ss, b = sb / ss;
  return {a, b, mx - a * mtx + b * mty, my - b * mtx - a * mty};
}

// Lists indexed from 1, as the command keeps them.
std::vector<double> from1(const std::vector<double>& v) {
  std::vector<double> out{0};
  out.insert(out.end(), v.begin(), v.end());
  return out;
}

TEST_F(TabletTest, LeastSquaresMatchesTheClosedForm) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> pos(0, 30000), noise(-2, 2);
  for (int run = 0; run < 5; ++run) {
    const double a = 0.4 + 0.1 * run, b = -0.2 + 0.07 * run, c = 12000 + 500 * run, d = 8000 - 300 * run;
    std::vector<double> tx, ty, x, y;
    for (int i = 0; i < 4 + run; ++i) {
      tx.push_back(std::round(pos(rng)));
      ty.push_back(std::round(pos(rng)));
      x.push_back(a * tx.back() - b * ty.back() + c + noise(rng));
      y.push_back(b * tx.back() + a * ty.back() + d + noise(rng));
    }
    ASSERT_TRUE(Tablet_Calibrate_Points(from1(tx), from1(ty), from1(x), from1(y), int16_t(tx.size())));
    const auto want = closed_form(tx, ty, x, y);
    const TabletCalibration& k = tablet_state().Tablet_Calibration;
    EXPECT_EQ(k.method, 1);
    EXPECT_NEAR(k.a, want[0], 1e-6) << run;
    EXPECT_NEAR(k.b, want[1], 1e-6) << run;
    EXPECT_NEAR(k.c, want[2], 0.02) << run;
    EXPECT_NEAR(k.d, want[3], 0.02) << run;
  }
  EXPECT_EQ(take_messages().size(), 5u);
}

// The inverse by Gauss-Jordan with row exchanges on [M | I].
Matrix inverse_with_pivoting(Matrix m) {
  Matrix inv{};
  for (int i = 0; i < 4; ++i) inv[i][i] = 1;
  for (int col = 0; col < 4; ++col) {
    int best = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(m[r][col]) > std::fabs(m[best][col])) best = r;
    std::swap(m[col], m[best]);
    std::swap(inv[col], inv[best]);
    const double p = m[col][col];
    for (int k = 0; k < 4; ++k) m[col][k] /= p, inv[col][k] /= p;
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      const double f = m[r][col];
      for (int k = 0; k < 4; ++k) m[r][k] -= f * m[col][k], inv[r][k] -= f * inv[col][k];
    }
  }
  return inv;
}

TEST_F(TabletTest, InPlaceInversionOfSymmetricPositiveDefiniteMatrices) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-5, 5);
  for (int run = 0; run < 20; ++run) {
    Matrix b{}, m{};
    for (auto& row : b)
      for (double& v : row) v = u(rng);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        for (int k = 0; k < 4; ++k) m[i][j] += b[k][i] * b[k][j];
        if (i == j) m[i][j] += 0.5;
      }
    const Matrix want = inverse_with_pivoting(m);
    Matrix got = m;
    ASSERT_TRUE(invert_in_place(got));
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_NEAR(got[i][j], want[i][j], 1e-9 * (1 + std::fabs(want[i][j])));
  }
  Matrix singular{};
  singular[0][0] = 1;
  EXPECT_FALSE(invert_in_place(singular));
}

TEST_F(TabletTest, ResidualReportAndItsEdgeCases) {
  EXPECT_EQ(
      residual_report({0.125, -0.5}, {2, -0.004}),
      "Control Point Residuals...\r\r   Point 1:  X = 0.13,  Y = 2.00\r   Point 2:  X = -0.50,  Y = 0.00\r"
      "\r   Average:  X = 0.31,  Y = 1.00\r");
  // Two points reproduce themselves exactly.
  ASSERT_TRUE(Tablet_Calibrate_Points(from1({1000, 21000}), from1({500, 9000}), from1({1234.5, 9876.25}),
                                      from1({4321.75, 6789.5}), 2));
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"Control Point Residuals...\r\r   Point 1:  X = 0.00,  Y = 0.00\r"
                                     "   Point 2:  X = 0.00,  Y = 0.00\r\r   Average:  X = 0.00,  "
                                     "Y = 0.00\r"});
  // One of three points 1 unit off in X: X residuals of both signs, the
  // average their mean size.
  ASSERT_TRUE(Tablet_Calibrate_Points(from1({0, 1000, 0}), from1({0, 0, 1000}), from1({0, 2001, 0}),
                                      from1({0, 0, 2000}), 3));
  const std::string r = take_messages().at(0);
  double dx[3];
  ASSERT_EQ(std::sscanf(
                r.c_str(),
                "Control Point Residuals...\r\r   Point 1:  X = %lf,%*[^\r]\r   Point 2:  X = %lf,%*[^\r]\r  "
                " Point 3:  X = %lf",
                &dx[0], &dx[1], &dx[2]),
            3)
      << r;
  EXPECT_LT(*std::min_element(dx, dx + 3), 0);
  EXPECT_GT(*std::max_element(dx, dx + 3), 0);
  const std::string avg = r.substr(r.find("Average:  X = ") + 14, 4);
  EXPECT_EQ(avg, nv::platform::format_fixed((std::fabs(dx[0]) + std::fabs(dx[1]) + std::fabs(dx[2])) / 3, 2));
  // Fewer than two distinct points fix nothing.
  const TabletCalibration before = tablet_state().Tablet_Calibration;
  EXPECT_FALSE(Tablet_Calibrate_Points(from1({5}), from1({5}), from1({1}), from1({1}), 1));
  EXPECT_FALSE(Tablet_Calibrate_Points(from1({5, 5}), from1({5, 5}), from1({1, 2}), from1({1, 2}), 2));
  EXPECT_EQ(tablet_state().Tablet_Calibration.a, before.a);
  EXPECT_TRUE(take_messages().empty());
}

TEST_F(TabletTest, TwoPointTransformAndMillionsInMultiPoint) {
  // First control point (1000, 1000) at model (5000, 6000); 2.5 model units
  // per tablet unit; a quarter turn counter-clockwise.
  TabletCalibration c;
  c.method = 0, c.tx0 = 1000, c.ty0 = 1000, c.x0 = 5000, c.y0 = 6000, c.scale = 2.5f;
  c.rotation = float(3.14159265358979 / 2);
  calibrate(c);
  double x = 0, y = 0;
  Tablet_To_Model_XY(1000, 1000, x, y);
  EXPECT_EQ(x, 5000);
  EXPECT_EQ(y, 6000);
  Tablet_To_Model_XY(1100, 1000, x, y);
  EXPECT_NEAR(x, 5000, 1e-3);
  EXPECT_NEAR(y, 6250, 1e-3);
  // Offsets of a state-plane model keep their hundredths.
  TabletCalibration m;
  m.method = 1, m.a = 0.5f, m.b = 0, m.c = 2000000.37, m.d = 13000000.61;
  calibrate(m);
  Tablet_To_Model_XY(100, 200, x, y);
  EXPECT_NEAR(x, 2000050.37, 1e-6);
  EXPECT_NEAR(y, 13000100.61, 1e-6);
}

TEST_F(TabletTest, OutputExtentAndTheContext) {
  EXPECT_EQ(tablet_output_extent({0, 30000, 0, 1000 << 16}), 30000);
  EXPECT_EQ(tablet_output_extent({0, 30000, 0, int32_t(2540u << 16)}), 11811);
  EXPECT_EQ(tablet_output_extent({0, 30000, 0, 0x8000}), 30000);  // no whole part: the device's counts
  fake->context.lcOptions = 0x1;
  fake->context.lcBtnDnMask = 0x7;
  fake->x_axis = {10, 24000, 0, 1000 << 16};
  fake->y_axis = {20, 18000, 0, 500 << 16};
  ASSERT_EQ(Tablet_Init(nullptr), -1);
  const tb::Context& s = tablet_state().Tablet_Context_Spec;
  EXPECT_EQ(s.lcOptions, 0x5u);
  EXPECT_EQ(s.lcMsgBase, 0x7FF0u);
  EXPECT_EQ(s.lcPktData, 0x1C0u);
  EXPECT_EQ(s.lcMoveMask, 0x1C0u);
  EXPECT_EQ(s.lcBtnUpMask, 0x7u);
  EXPECT_EQ(s.lcInOrgX, 10);
  EXPECT_EQ(s.lcInExtY, 18000);
  EXPECT_EQ(s.lcOutExtX, 24000);
  EXPECT_EQ(s.lcOutExtY, 36000);
  EXPECT_EQ(fake->opens, 1);
  EXPECT_EQ(fake->closes, 1);
}

TEST_F(TabletTest, GetPointEndsOnAButtonAndNeverHangs) {
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  QWidget* pict = g->current_picture();
  set_view(view_state().View_Tab, 0, 1000, 1000, 0);
  TabletCalibration c;
  c.method = 1, c.a = 1, c.b = 0;
  calibrate(c);
  int32_t tx = 0, ty = 0;
  fake->point(300, 400, 1);
  EXPECT_EQ(Tablet_Get_Point(pict, tx, ty), 1);
  EXPECT_EQ(tx, 300);
  EXPECT_EQ(ty, 400);
  EXPECT_EQ(fake->opens, fake->closes);
  EXPECT_TRUE(fake->script.empty());
  fake->point(1, 2, 4);
  EXPECT_EQ(Tablet_Get_Point(pict, tx, ty), 4);
  // Nothing comes: Esc gives up the wait.
  QTimer::singleShot(50, [] { ScriptedInput::post(A::esc()); });
  EXPECT_EQ(Tablet_Get_Point(pict, tx, ty), 0);
  // Nor when the view picture goes away.
  auto* gone = new QWidget;
  QTimer::singleShot(50, gone, [gone] { gone->deleteLater(); });
  EXPECT_EQ(Tablet_Get_Point(gone, tx, ty), 0);
  fake->open_fails = true;
  EXPECT_EQ(Tablet_Get_Point(pict, tx, ty), -1);
}

TEST_F(TabletTest, TwoPointCalibrationEndToEnd) {
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  fake->point(1000, 1000);
  push(A::typed("5000,6000"));
  fake->point(1000, 1000);  // one tablet position for both: asked again
  fake->point(1100, 1000);
  push(A::typed("5250,6000"));
  fake->point(1050, 1000);  // the check point, midway
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  const int before = beeps();
  CMD__Router(95, 0);
  EXPECT_EQ(beeps() - before, 1);
  const TabletCalibration& c = tablet_state().Tablet_Calibration;
  EXPECT_EQ(c.method, 0);
  EXPECT_FLOAT_EQ(c.scale, 2.5f);
  EXPECT_EQ(c.rotation, 0);
  EXPECT_EQ(editor_seams().Tablet_Calibrated, -1);
  EXPECT_NE(editor_seams().Tablet_On, 0);
  EXPECT_EQ(take_messages(),
            (std::vector<std::string>{
                "Check Calibration Before Digitizing...",
                "The Calculated Coordinates For The Check Point Are...\r\r   X = 5125.00\r   Y = "
                "6000.00\r\rCheck Another Point..."}));
  // prompts[0]: the context opened once to find the tablet.
  EXPECT_EQ(fake->prompts[1], "Digitize First Control Point...");
  EXPECT_EQ(fake->prompts[3], "Digitize Second Control Point...");
  EXPECT_EQ(fake->prompts[4], "Digitize A Check Point...");
  // Command 96 switches tablet input off and on.
  CMD__Router(96, 0);
  EXPECT_EQ(editor_seams().Tablet_On, 0);
  CMD__Router(96, 0);
  EXPECT_NE(editor_seams().Tablet_On, 0);
  CMD__Router(96, 0);
  EXPECT_EQ(editor_seams().Tablet_On, 0);
}

TEST_F(TabletTest, MultiPointCalibrationEndToEnd) {
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  fake->point(0, 0, 2);  // a finish before two points: collect on
  fake->point(0, 0);
  push(A::typed("100,100"));
  fake->point(1000, 0);
  push(A::typed("600,100"));
  fake->point(0, 1000);
  push(A::typed("100,600"));
  fake->point(0, 0, 2);
  nv::platform::script_answers({NV_ID_OK, NV_ID_NO});
  CMD__Router(109, 0);
  const TabletCalibration& c = tablet_state().Tablet_Calibration;
  EXPECT_EQ(c.method, 1);
  EXPECT_NEAR(c.a, 0.5, 1e-7);
  EXPECT_NEAR(c.b, 0, 1e-7);
  EXPECT_NEAR(c.c, 100, 1e-6);
  EXPECT_NEAR(c.d, 100, 1e-6);
  const auto msgs = take_messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(std::count(msgs[0].begin(), msgs[0].end(), '\r'), 7);  // three point lines and the average
  EXPECT_EQ(fake->prompts[3], "Digitize Second Control Point...");
  EXPECT_EQ(fake->prompts[4], "Digitize Control Point 3: ");
  EXPECT_EQ(fake->prompts[5], "Digitize Control Point 4: ");
  EXPECT_EQ(command_state().Multi_Pick_Loop, 0);
  EXPECT_NE(editor_seams().Tablet_On, 0);
}

TEST_F(TabletTest, AnAbandonedCalibrationKeepsTheOneInUse) {
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  TabletCalibration c;
  c.method = 1, c.a = 2, c.b = 0, c.c = 7, c.d = 8;
  calibrate(c);
  tablet_state().Tablet_Present = -1;
  fake->point(10, 20);
  push(A::typed("1,1"));
  fake->point(99, 99, 4);  // the third button gives up
  CMD__Router(95, 0);
  EXPECT_EQ(tablet_state().Tablet_Calibration.method, 1);
  EXPECT_EQ(tablet_state().Tablet_Calibration.a, 2);
  EXPECT_EQ(tablet_state().Tablet_Calibration.tx0, 0);
  // The 256th point is refused with a beep.
  fake->script.clear();
  for (int i = 0; i < kMaxControlPoints + 1; ++i) {
    fake->script.push_back(std::nullopt);
    fake->script.push_back(tb::Packet{1, i, i % 7});
  }
  for (int i = 0; i < kMaxControlPoints; ++i) push(A::typed(QString("%1,%2").arg(i * 2).arg((i % 7) * 2)));
  fake->point(0, 0, 4);
  const int before = beeps();
  CMD__Router(109, 0);
  EXPECT_EQ(beeps() - before, 1);
  EXPECT_EQ(ScriptedInput::instance().pending(), 0u);
}

TEST_F(TabletTest, AWaitTakesItsPointFromTheTabletWhenItIsOn) {
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  TabletCalibration c;
  c.method = 1, c.a = 2, c.b = 0, c.c = 10, c.d = 20;
  calibrate(c);
  editor_seams().Tablet_On = 1;
  std::vector<std::pair<int16_t, int16_t>> got;  // wait result, click state
  double x = 0, y = 0;
  editor_seams().methods["CMD_Add_Pipe"] = [&](MethodCall&) {
    for (int i = 0; i < 2; ++i) {
      const int16_t r = GDI_Mouse_Wait(0, 2, 0, 1, -1);
      got.push_back({r, wait_state().Click_State});
      if (i == 0) x = wait_state().Click_Point.X, y = wait_state().Click_Point.Y;
      if (r != 0) break;
    }
  };
  fake->point(100, 50, 1);
  fake->point(0, 0, 4);  // any other button: the wait is given up
  CMD__Router(1, 0);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], (std::pair<int16_t, int16_t>{0, 1}));
  EXPECT_EQ(x, 210);
  EXPECT_EQ(y, 120);
  EXPECT_EQ(got[1].first, -1);
}

TEST_F(TabletTest, WithoutATabletTheCommandsSaySo) {
  tb::set_backend(nullptr);
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  CMD__Router(95, 0);
  CMD__Router(109, 0);
  EXPECT_EQ(take_messages(),
            (std::vector<std::string>{"Could Not Initialize Tablet...", "Could Not Initialize Tablet..."}));
  // Uncalibrated, command 96 offers the calibration.
  nv::platform::script_answers({NV_ID_YES});
  CMD__Router(96, 0);
  EXPECT_EQ(take_messages(), (std::vector<std::string>{"Tablet Not Calibrated - Calibrate It Now...",
                                                       "Could Not Initialize Tablet..."}));
  EXPECT_EQ(editor_seams().Tablet_On, 0);
  // A tablet that opens no context: not available, and nothing more.
  auto f = std::make_unique<tb::FakeBackend>();
  f->open_fails = true;
  tb::set_backend(std::move(f));
  CMD__Router(95, 0);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Tablet Not Available..."});
}

}  // namespace
}  // namespace nv::editor::test
