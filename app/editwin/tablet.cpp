#include "editwin/tablet.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <cmath>
#include <limits>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"

namespace nv::editor {

namespace tb = nv::platform::tablet;

namespace {

constexpr const char* kTitleError = "Norvanta Error...";
constexpr const char* kTitleMessage = "Norvanta Message...";
constexpr const char* kNotAvailable = "Tablet Not Available...";
constexpr int kIdleMs = 10;

// Ends a tablet wait on Esc.
class EscWatch : public QObject {
 public:
  bool pressed = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
      pressed = true;
      return true;
    }
    return false;
  }
};

// Lets pending events run for a moment; false when the wait must end
// (the window went away or the program is ending).
bool idle(QWidget* window) {
  if (!QCoreApplication::instance() || QCoreApplication::closingDown()) return false;
  bool tick = false;
  QTimer t;
  t.setSingleShot(true);
  QObject::connect(&t, &QTimer::timeout, [&] { tick = true; });
  t.start(kIdleMs);
  return run_wait_loop([&] { return tick; }, window);
}

void show_indicator(bool on) {
  if (GDI* g = gdi()) {
    auto it = g->IMG.find(11);
    if (it != g->IMG.end() && it->second) it->second->setVisible(on);
  }
}

QWidget* view_window() {
  GDI* g = gdi();
  return g ? static_cast<QWidget*>(g->current_picture()) : nullptr;
}

void prompt(const std::string& text) {
  if (GDI* g = gdi()) {
    std::string p = text;
    g->GDI_Make_Cmd_Line(p, "", 0, "", 0);
  }
}

// A digitized point: the button, and the tablet point into tx, ty.
int32_t digitize(const std::string& text, int32_t& tx, int32_t& ty) {
  prompt(text);
  const int32_t r = Tablet_Get_Point(view_window(), tx, ty);
  GDI_Clear_CMD_Line();
  return r;
}

// Typed model coordinates, asked again while they are refused; false on
// an abort.
bool typed_point(const std::string& text, double& x, double& y) {
  int16_t& dialog = nv::shell::settings_globals().Dialog_Result;
  for (;;) {
    prompt(text);
    if (GDI_Mouse_Wait(0, 2, 0, -1, 0) != 0) return false;
    int16_t status = 0;
    float z = 0;
    dialog = 0;
    Parse_Typed_Point(x, y, z, status, -1, 0, 0);
    if (dialog == -1) return false;
    if (status == 0) return true;
  }
}

bool start_tablet() {
  TabletState& t = tablet_state();
  if (t.Tablet_Present != 0) return true;
  if (Tablet_Init(view_window()) == -1) return true;
  nv::platform::msg_box("Could Not Initialize Tablet...", kTitleError, NV_MB_CRITICAL);
  return false;
}

void not_available() { nv::platform::msg_box(kNotAvailable, kTitleError, NV_MB_CRITICAL); }

std::string fixed2(double v) { return nv::platform::format_fixed(v, 2); }

void check_loop() {
  editor_seams().Tablet_Calibrated = -1;
  for (;;) {
    if (nv::platform::msg_box("Check Calibration Before Digitizing...", kTitleMessage,
                              NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES)
      return;
    int32_t tx = 0, ty = 0;
    const int32_t r = digitize("Digitize A Check Point...", tx, ty);
    if (r < 0) return not_available();
    if (r != 1) return;
    double x = 0, y = 0;
    Tablet_To_Model_XY(tx, ty, x, y);
    const std::string text = "The Calculated Coordinates For The Check Point Are...\r\r   X = " + fixed2(x) +
                             "\r   Y = " + fixed2(y) + "\r\rCheck Another Point...";
    if (nv::platform::msg_box(text, "Calibration Check Results...", NV_MB_YESNO | NV_MB_INFORMATION) !=
        NV_ID_YES)
      return;
  }
}

}  // namespace

TabletState& tablet_state() {
  static TabletState s;
  return s;
}

void reset_tablet_state() { tablet_state() = TabletState{}; }

int32_t tablet_output_extent(const tb::Axis& axis) {
  const int16_t whole = int16_t(uint32_t(axis.axResolution) >> 16);
  // Without a whole resolution there is no unit to count thousandths of:
  // the device's own counts are used.
  if (whole == 0) return axis.axMax;
  const double v = std::round(double(axis.axMax) / whole * 1000);
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(v);
}

int16_t Tablet_Init(QWidget* window) {
  TabletState& t = tablet_state();
  t.Tablet_Present = 0;
  tb::Backend& b = tb::backend();
  if (!b.default_context(t.Tablet_Context_Spec)) return 0;
  Tablet_Open(window);
  Tablet_Close();
  t.Tablet_Present = -1;
  tb::Context& c = t.Tablet_Context_Spec;
  c.lcOptions |= tb::kMessagesOption;
  c.lcMsgBase = tb::kDefaultMessageBase;
  c.lcPktData = tb::kButtonsXY;
  c.lcPktMode = 0;
  c.lcMoveMask = tb::kButtonsXY;
  c.lcBtnUpMask = c.lcBtnDnMask;
  b.axis(tb::kAxisX, t.Tablet_Axis_X);
  b.axis(tb::kAxisY, t.Tablet_Axis_Y);
  c.lcInOrgX = t.Tablet_Axis_X.axMin;
  c.lcInOrgY = t.Tablet_Axis_Y.axMin;
  c.lcInExtX = t.Tablet_Axis_X.axMax;
  c.lcInExtY = t.Tablet_Axis_Y.axMax;
  c.lcOutOrgX = c.lcOutOrgY = 0;
  c.lcOutExtX = tablet_output_extent(t.Tablet_Axis_X);
  c.lcOutExtY = tablet_output_extent(t.Tablet_Axis_Y);
  return t.Tablet_Present;
}

int16_t Tablet_Open(QWidget* window) {
  Tablet_Close();
  TabletState& t = tablet_state();
  t.Tablet_Context = tb::backend().open(window, t.Tablet_Context_Spec, true);
  return t.Tablet_Context != 0 ? -1 : 0;
}

void Tablet_Close() {
  TabletState& t = tablet_state();
  if (t.Tablet_Context != 0) tb::backend().close(t.Tablet_Context);
  t.Tablet_Context = 0;
}

int32_t Tablet_Get_Point(QWidget* window, int32_t& tx, int32_t& ty) {
  if (Tablet_Open(window) == 0) return -1;
  TabletState& t = tablet_state();
  QPointer<QWidget> win = window;
  const int16_t v = current_view();
  const ViewExtents& e = view_state().View_Extents[size_t(v)];
  const float left = float(e.Left), top = float(e.Top);
  const double width = window ? window->width() : 0, height = window ? window->height() : 0;
  // The pointer cannot be confined to the picture on every desktop, so it
  // is only moved with the puck.
  const QPoint origin = window ? window->mapToGlobal(QPoint(0, 0)) : QPoint();
  show_indicator(true);
  const double vw = View_Width(v), vh = View_Height(v);
  const double sx = vw != 0 ? width / vw : 0, sy = vh != 0 ? height / vh : 0;
  tb::backend().next_packet(t.Tablet_Context);
  EscWatch esc;
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(&esc);
  int32_t result = 0;
  for (;;) {
    std::optional<tb::Packet> p = tb::backend().next_packet(t.Tablet_Context);
    if (p && p->buttons != 0) {
      if (nv::shell::settings_globals().Preferences[1] != 0) nv::platform::beep();
      tx = p->x;
      ty = p->y;
      result = int32_t(p->buttons);
      break;
    }
    if (p && win) {
      double mx = 0, my = 0;
      Tablet_To_Model_XY(p->x, p->y, mx, my);
      QCursor::setPos(origin.x() + int(std::lround((mx - left) * sx)),
                      origin.y() + int(std::lround((my - top) * sy)));
    }
    // Given up on Esc, when the view goes or when the program ends.
    if (!idle(win) || esc.pressed || (window && !win) || nv::platform::esc_poll() == -1) break;
  }
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(&esc);
  Tablet_Close();
  show_indicator(false);
  return result;
}

void Tablet_To_Model_XY(int32_t tx, int32_t ty, double& x, double& y) {
  const TabletCalibration& c = tablet_state().Tablet_Calibration;
  if (c.method == 0) {
    const double dx = double(tx) - c.tx0, dy = double(ty) - c.ty0;
    const float distance = float(std::sqrt(dx * dx + dy * dy) * c.scale);
    const float angle = nv::shell::Calc_Bearing(c.tx0, c.ty0, tx, ty) + c.rotation;
    nv::shell::Polar_Point(c.x0, c.y0, angle, distance, x, y);
  } else {
    x = double(c.a) * tx - double(c.b) * ty + c.c;
    y = double(c.b) * tx + double(c.a) * ty + c.d;
  }
}

bool invert_in_place(std::array<std::array<double, 4>, 4>& n) {
  for (size_t j = 0; j < 4; ++j) {
    const double pivot = n[j][j];
    if (pivot == 0 || !std::isfinite(pivot)) return false;
    for (size_t k = 0; k < 4; ++k)
      if (k != j) n[k][j] /= pivot;
    n[j][j] = 1 / pivot;
    for (size_t f = 0; f < 4; ++f) {
      if (f == j) continue;
      for (size_t k = 0; k < 4; ++k)
        if (k != j) n[k][f] -= n[j][f] * n[k][j];
      n[j][f] = -n[j][f] * n[j][j];
    }
  }
  return true;
}

std::string residual_report(const std::vector<double>& dx, const std::vector<double>& dy) {
  std::string s = "Control Point Residuals...\r\r";
  double mx = 0, my = 0;
  for (size_t i = 0; i < dx.size(); ++i) {
    s += "   Point " + std::to_string(i + 1) + ":  X = " + fixed2(dx[i]) + ",  Y = " + fixed2(dy[i]) + "\r";
    mx += std::fabs(dx[i]);
    my += std::fabs(dy[i]);
  }
  if (!dx.empty()) mx /= double(dx.size()), my /= double(dx.size());
  s += "\r   Average:  X = " + fixed2(mx) + ",  Y = " + fixed2(my) + "\r";
  return s;
}

bool Tablet_Calibrate_Points(const std::vector<double>& tx, const std::vector<double>& ty,
                             const std::vector<double>& mx, const std::vector<double>& my, int16_t n) {
  // Normal equations of the rows (tx, -ty, 1, 0) = X and (ty, tx, 0, 1) = Y.
  std::array<std::array<double, 4>, 4> N{};
  std::array<double, 4> u{};
  for (int16_t i = 1; i <= n; ++i) {
    const std::array<std::array<double, 4>, 2> rows = {
        {{tx[size_t(i)], -ty[size_t(i)], 1, 0}, {ty[size_t(i)], tx[size_t(i)], 0, 1}}};
    const double obs[2] = {mx[size_t(i)], my[size_t(i)]};
    for (size_t r = 0; r < 2; ++r)
      for (size_t a = 0; a < 4; ++a) {
        u[a] += rows[r][a] * obs[r];
        for (size_t b = 0; b < 4; ++b) N[a][b] += rows[r][a] * rows[r][b];
      }
  }
  if (n < 2 || !invert_in_place(N)) return false;
  std::array<double, 4> s{};
  for (size_t a = 0; a < 4; ++a)
    for (size_t b = 0; b < 4; ++b) s[a] += N[a][b] * u[b];
  for (double v : s)
    if (!std::isfinite(v)) return false;
  TabletCalibration& c = tablet_state().Tablet_Calibration;
  c.method = 1;
  c.a = float(s[0]);
  c.b = float(s[1]);
  c.c = s[2];
  c.d = s[3];
  std::vector<double> dx, dy;
  for (int16_t i = 1; i <= n; ++i) {
    double x = 0, y = 0;
    Tablet_To_Model_XY(int32_t(std::lround(tx[size_t(i)])), int32_t(std::lround(ty[size_t(i)])), x, y);
    dx.push_back(x - mx[size_t(i)]);
    dy.push_back(y - my[size_t(i)]);
  }
  nv::platform::msg_box(residual_report(dx, dy), "", NV_MB_OK);
  return true;
}

void CMD_Tab_Calibrate_2PT() {
  if (!start_tablet()) return;
  // Worked on a copy: a calibration given up half way leaves the one in
  // use whole.
  TabletCalibration c = tablet_state().Tablet_Calibration;
  int32_t tx0 = 0, ty0 = 0, tx1 = 0, ty1 = 0;
  int32_t r = digitize("Digitize First Control Point...", tx0, ty0);
  if (r < 0) return not_available();
  if (r != 1) return;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!typed_point("Coordinates For First Control Point", x0, y0)) return;
  for (;;) {
    r = digitize("Digitize Second Control Point...", tx1, ty1);
    if (r < 0) return not_available();
    if (r != 1) return;
    // One tablet position for both points fixes no scale.
    if (tx1 != tx0 || ty1 != ty0) break;
    nv::platform::beep();
  }
  if (!typed_point("Coordinates For Second Control Point", x1, y1)) return;
  c.method = 0;
  c.tx0 = tx0;
  c.ty0 = ty0;
  c.x0 = x0;
  c.y0 = y0;
  const double dt = std::round(std::hypot(double(tx0) - tx1, double(ty0) - ty1));
  const double dm = std::hypot(x0 - x1, y0 - y1);
  c.scale = float(dm / dt);
  c.rotation = nv::shell::Calc_Bearing(x0, y0, x1, y1) - nv::shell::Calc_Bearing(tx0, ty0, tx1, ty1);
  tablet_state().Tablet_Calibration = c;
  check_loop();
}

void CMD_Tab_Calibrate_XPoint() {
  if (!start_tablet()) return;
  CommandState& cs = command_state();
  cs.Multi_Pick_Loop = 1;
  struct Reset {
    CommandState& c;
    ~Reset() { c.Multi_Pick_Loop = 0; }
  } reset{cs};
  std::vector<double> tx(kMaxControlPoints + 2), ty(tx.size()), mx(tx.size()), my(tx.size());
  int16_t count = 0;
  for (;;) {
    const std::string text = count == 0   ? "Digitize First Control Point..."
                             : count == 1 ? "Digitize Second Control Point..."
                                          : "Digitize Control Point " + std::to_string(count + 1);
    int32_t px = 0, py = 0;
    const int32_t r = digitize(text, px, py);
    if (r < 0) return not_available();
    if (r == 1) {
      if (count >= kMaxControlPoints) {
        nv::platform::beep();
        continue;
      }
      ++count;
      tx[size_t(count)] = px;
      ty[size_t(count)] = py;
      if (!typed_point("Coordinates For Control Point", mx[size_t(count)], my[size_t(count)])) return;
      continue;
    }
    if (r != 2) return;
    // Fewer than two distinct points fix no transform: collect on.
    const TabletCalibration before = tablet_state().Tablet_Calibration;
    if (!Tablet_Calibrate_Points(tx, ty, mx, my, count)) {
      tablet_state().Tablet_Calibration = before;
      nv::platform::beep();
      continue;
    }
    check_loop();
    return;
  }
}

void bind_tablet(EditorSeams& s) {
  s.methods.try_emplace("CMD_Tab_Calibrate_2PT", [](MethodCall&) { CMD_Tab_Calibrate_2PT(); });
  s.methods.try_emplace("CMD_Tab_Calibrate_XPoint", [](MethodCall&) { CMD_Tab_Calibrate_XPoint(); });
}

}  // namespace nv::editor
