#include "display/SetXYShift.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cmath>
#include <cstdio>

#include "base/form_placement.h"
#include "base/held_selection.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "data/attributes/att_types.h"
#include "editing/edit_fields.h"
#include "editing/edit_pipes.h"
#include "editing/undo_journal.h"
#include "editwin/coord_entry.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "model/model_file_set.h"
#include "platform/num_text.h"
#include "platform/private_files.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr double kDegree = 0.017453292519444445;  // with pi taken as 3.1415926535
constexpr double kTurn = 6.283185307;
constexpr const char* kTitleError = "Norvanta Error...";
constexpr const char* kTitleWarning = "Norvanta Warning...";

// Box order on the form: shifts, scales, rotation.
constexpr std::array<int, 9> kBoxOrder = {0, 1, 7, 2, 6, 8, 3, 4, 5};
const char* const kCaptions[9] = {
    "X Shift:",          "Y Shift:", "X Scale:", "Rotation Angle:", "Rotation Point X:",
    "Rotation Point Y:", "Y Scale:", "Z Shift:", "Z Scale:"};

struct Transform {
  double DX = 0, DY = 0;
  float DZ = 0, SX = 1, SY = 1, SZ = 1;
  float A = 0;   // signed rotation, radians (clockwise negative)
  double R = 0;  // the same in 0 to one turn
  double BX = 0, BY = 0;
  double cosR = 1, sinR = 0;

  // Rotated about the rotation point, scaled about the origin, shifted.
  // Worked in double precision: a state-plane model lies millions of units
  // from the origin, where single precision loses tenths.
  void point(double& x, double& y) const {
    if (R > 0) {
      const double rx = x - BX, ry = y - BY;
      x = BX + rx * cosR - ry * sinR;
      y = BY + rx * sinR + ry * cosR;
    }
    x = double(SX) * x + DX;
    y = double(SY) * y + DY;
  }
  float z(float v) const { return SZ * v + DZ; }
  // A label rotation (radians clockwise, negative the default).
  float label_rotation(float v) const {
    if (v < 0) return v;
    float n = v - A;
    if (n < 0) n = float(n + kTurn);
    return n;
  }
  // Tenths of a degree counter-clockwise.
  double tenths(double old) const {
    double n = R / kDegree * 10 + old;
    if (n > 3600) n -= 3600;
    return n;
  }
};

// The range flags of the transformed points.
struct RangeFlags {
  bool low = false, high = false;
  void test(double x, double y) {
    const int16_t r = Check_Coordinate_Range(x, y, 0, 0);
    if (r < 0) low = true;
    if (r > 0) high = true;
  }
};

char g_buf[4097];

bool one_line_number(const std::string& line, double& out) {
  std::string t = line;
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
  size_t a = t.find_first_not_of(" \t");
  if (a == std::string::npos) return false;
  return nv::platform::parse_double(t.substr(a), out);
}

}  // namespace

std::string xyshift_ini_path() { return nv::shell::settings_globals().Settings_Folder + "xyshift.ini"; }

bool read_xyshift_ini(const std::string& path, ShiftSettings& s) {
  nv::platform::VbTextReader in;
  if (!in.open(path)) return false;
  std::string line;
  for (size_t i = 0; i < 9 && in.line_input(line); ++i) {
    double v = 0;
    if (one_line_number(line, v)) s.dat[i] = nv::platform::vb_cstr(v);
  }
  for (size_t i = 0; i < 2 && in.line_input(line); ++i) {
    double v = 0;
    if (one_line_number(line, v)) s.ck[i] = v != 0;
  }
  if (double x = 0; !one_line_number(s.dat[2], x) || !(x > 0))
    s.dat[2] = std::string("1");  // a temporary: gcc 12 mis-warns on assigning the literal
  return true;
}

bool write_xyshift_ini(const std::string& path, const ShiftSettings& s) {
  // Each box as the one typed-number reader takes it; a box that holds no
  // number leaves the file as it stood.
  std::array<std::string, 9> lines;
  for (size_t i = 0; i < lines.size(); ++i)
    if (!nv::shell::Typed_Number_Text(s.dat[i], lines[i])) return false;
  nv::platform::VbTextWriter out;
  if (!nv::model::Side_File_Opened(out, path)) return false;
  for (const std::string& d : lines) out.print_line(d);
  for (bool c : s.ck) out.print_integer(c ? 1 : 0);
  return nv::model::Side_File_Closed(out);
}

SetXYShift::SetXYShift(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetXYShift");
  setWindowTitle("Shift Specifications...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  auto* frame = new QGroupBox(this);
  auto* grid = new QGridLayout(frame);
  for (int k = 0; k < 9; ++k) {
    const int i = kBoxOrder[size_t(k)];
    dat[size_t(i)] = new QLineEdit(frame);
    dat[size_t(i)]->setMinimumWidth(120);
    dat[size_t(i)]->installEventFilter(this);
    const int row = k % 3, col = (k / 3) * 2;
    grid->addWidget(new QLabel(kCaptions[i], frame), row, col);
    grid->addWidget(dat[size_t(i)], row, col + 1);
  }
  CK[0] = new QCheckBox("Update Pipe Lengths", frame);
  CK[1] = new QCheckBox("Scale User Text && User Graphics", frame);
  for (auto* c : CK) {
    c->setChecked(true);
    c->installEventFilter(this);
  }
  grid->addWidget(CK[0], 3, 0, 1, 3);
  grid->addWidget(CK[1], 3, 3, 1, 3);
  PNL = new QLineEdit(frame);
  nv::shell::Make_Status_Line(PNL);
  grid->addWidget(PNL, 4, 0, 1, 6);
  cmd[1] = new QPushButton("&Shift", this);
  cmd[0] = new QPushButton("&Close", this);
  for (int16_t i = 0; i < 2; ++i)
    connect(cmd[size_t(i)], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  nv::shell::Lay_Out_Dialog(this, frame, {cmd[1], cmd[0]});
  Form_Load();
}

void SetXYShift::Form_Load() {
  ShiftSettings s;
  read_xyshift_ini(xyshift_ini_path(), s);
  for (size_t i = 0; i < 9; ++i) dat[i]->setText(QString::fromLatin1(s.dat[i]));
  for (size_t i = 0; i < 2; ++i) CK[i]->setChecked(s.ck[i]);
  adjustSize();
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetXYShift, 0.5f, 0.5f, 0);
}

ShiftSettings SetXYShift::current() const {
  ShiftSettings s;
  for (size_t i = 0; i < 9; ++i) s.dat[i] = dat[i]->text().toLatin1().toStdString();
  for (size_t i = 0; i < 2; ++i) s.ck[i] = CK[i]->isChecked();
  return s;
}

void SetXYShift::CMD_Click(int16_t index) {
  if (shifting_) return;
  if (index == 0) {
    done(QDialog::Rejected);
    return;
  }
  // The boxes are kept for the next opening only as the numbers they hold:
  // one that is none was written as its leading number, a text with none
  // as 0.
  if (!shift_boxes_hold_numbers()) {
    nv::shell::settings_globals().Dialog_Result = -1;
    return;
  }
  nv::shell::model_io_state().Model_Saved = 0;
  write_xyshift_ini(xyshift_ini_path(), current());
  Shift_XY();
  if (nv::shell::settings_globals().Dialog_Result == 0) {
    done(QDialog::Accepted);
    call_method("CMD_Zoom_All");
  }
}

void SetXYShift::reject() {
  if (!shifting_) FormDialog::reject();
}

void SetXYShift::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormSetXYShift, 0, 0); }

bool SetXYShift::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    if (auto* e = qobject_cast<QLineEdit*>(watched))
      QMetaObject::invokeMethod(e, &QLineEdit::selectAll, Qt::QueuedConnection);
  if (nv::shell::Enter_Moves_Focus(this, event)) return true;
  return FormDialog::eventFilter(watched, event);
}

bool SetXYShift::shift_boxes_hold_numbers() {
  for (size_t i = 0; i < dat.size(); ++i) {
    if (!dat[i]) continue;
    std::string name = kCaptions[i];
    if (!name.empty() && name.back() == ':') name.pop_back();
    // The Z shift and the scales are singles.
    const bool single = i == 2 || i == 6 || i == 7 || i == 8;
    const nv::shell::BoxRange range =
        single ? nv::shell::Within_Single(name, "Model") : nv::shell::Any_Number(name, "Model");
    if (double v = 0; !nv::shell::Typed_Box_Number(dat[i], v, range)) return false;
  }
  return true;
}

void SetXYShift::Shift_XY() {
  int16_t& result = nv::shell::settings_globals().Dialog_Result;
  call_method("Grd_Close_Node_Page");
  // Every box one number before anything moves.
  if (!shift_boxes_hold_numbers()) {
    result = -1;
    return;
  }
  std::vector<QLineEdit*> boxes;
  for (QLineEdit* b : dat)
    if (b) boxes.push_back(b);
  const std::optional<nv::shell::BoxNumbers> typed = nv::shell::Read_Boxes(boxes);
  if (!typed) {
    result = -1;
    return;
  }
  auto num = [&](int i) { return dat[size_t(i)] ? (*typed)(dat[size_t(i)]) : 0.0; };
  Transform t;
  t.DX = num(0);
  t.DY = num(1);
  t.DZ = float(num(7));
  t.SX = float(num(2));
  t.SY = float(num(6));
  t.SZ = float(num(8));
  const std::pair<float, std::pair<const char*, int>> scales[] = {{t.SX, {"Invalid X Scale Factor...", 2}},
                                                                  {t.SY, {"Invalid Y Scale Factor...", 6}},
                                                                  {t.SZ, {"Invalid Z Scale Factor...", 8}}};
  for (const auto& [v, m] : scales) {
    if (v != 0) continue;
    nv::platform::msg_box(m.first, kTitleError, NV_MB_CRITICAL);
    dat[size_t(m.second)]->setFocus();
    result = -1;
    return;
  }
  const double degrees = num(3);
  t.A = float(-degrees * kDegree);
  t.R = -degrees * kDegree;
  if (t.R < 0) t.R += kTurn;
  t.cosR = std::cos(t.R);
  t.sinR = std::sin(t.R);
  t.BX = num(4);
  t.BY = num(5);
  const bool lengths = CK[0]->isChecked(), sizes = CK[1]->isChecked();
  shifting_ = true;
  nv::shell::Set_Busy_Pointer(-1);
  RangeFlags range;
  int16_t new_step = 1;
  // A place the shift carries past the store's range of a place is kept
  // where it was: said once, counted by field, not in a box per record.
  const nv::shell::StoreRefusals refusals;
  // The pump runs for every record; the progress box is rewritten a few
  // dozen times a second at most, since a repaint per record would cost
  // more than the shift itself.
  QElapsedTimer shown;
  const char* last_text = nullptr;
  auto progress = [&](const char* text, int32_t i) {
    if (text != last_text || !shown.isValid() || shown.elapsed() >= 30) {
      PNL->setText(QString::fromLatin1(text) + ' ' + QString::number(i));
      last_text = text;
      shown.start();
    }
    nv::platform::process_events();
  };
  char* b = g_buf;

  const int32_t nodes = int32_t(GetNdtVal(0, b, 368));
  for (int32_t i = 1; i <= nodes; ++i) {
    progress(" Processing Node -", i);
    double x = GetNdtVal(i, b, 321), y = GetNdtVal(i, b, 322);
    float z = float(GetNdtVal(i, b, 313));
    double lx = GetNdtVal(i, b, 323), ly = GetNdtVal(i, b, 324);
    const float rot = t.label_rotation(float(GetNdtVal(i, b, 325)));
    t.point(x, y);
    z = t.z(z);
    range.test(x, y);
    if (lx != 0 || ly != 0) t.point(lx, ly);
    Undo_Save_Node(i, new_step, 0);
    SetNdtVal(i, 321, "", x);
    SetNdtVal(i, 322, "", y);
    SetNdtVal(i, 313, "", z);
    SetNdtVal(i, 323, "", lx);
    SetNdtVal(i, 324, "", ly);
    SetNdtVal(i, 325, "", rot);
  }

  const int32_t vertices = int32_t(GetVtxVal(1, 807));
  for (int32_t i = 1; i <= vertices; ++i) {
    progress(" Processing Vertex -", i);
    double x = GetVtxVal(i, 803), y = GetVtxVal(i, 804);
    float z = float(GetVtxVal(i, 805));
    if (GetVtxVal(i, 802) != 8) {
      t.point(x, y);
      z = t.z(z);
      range.test(x, y);
    }
    Undo_Save_Vtx(i, new_step, 0);
    SetVtxVal(i, 803, x);
    SetVtxVal(i, 804, y);
    SetVtxVal(i, 805, z);
  }

  const int16_t att_type = nv::data::att_file_type(1);
  const int32_t pipes = int32_t(GetPdtVal(0, b, 100));
  for (int32_t i = 1; i <= pipes; ++i) {
    progress(" Processing Pipe -", i);
    if (GetPdtVal(i, b, 32) == -1) continue;
    double lx = GetPdtVal(i, b, 23), ly = GetPdtVal(i, b, 24);
    if (lx != 0 || ly != 0) t.point(lx, ly);
    const float rot = t.label_rotation(float(GetPdtVal(i, b, 25)));
    Undo_Save_Pipe(i, new_step, 0);
    SetPdtVal(i, 23, "", lx);
    SetPdtVal(i, 24, "", ly);
    SetPdtVal(i, 25, "", rot);
    SetPdtVal(i, 32, "", 1);
    nv::editor::measure_drawn_length(i, nv::editor::DrawnMeasure::Plan);
    if (lengths && GetPdtVal(i, b, 4) == 0) {
      const double factor = GetPdtVal(i, b, 94);
      if (factor != 0) SetPdtVal(i, 9, "", GetPdtVal(i, b, 119) / factor);
      if (att_type == 7 || att_type == 9)
        call_method("Update_Pipe_Seg_Lengths", {double(i)}, Get_Pipe_Str(i, 43));
    }
  }

  const int32_t custs = int32_t(GetCdtVal(1, b, 448));
  for (int32_t i = 1; i <= custs; ++i) {
    progress(" Processing Customer -", i);
    Undo_Save_Cust(i, new_step, 0);
    double x = GetCdtVal(i, b, 406), y = GetCdtVal(i, b, 407);
    t.point(x, y);
    SetCdtVal(i, 406, "", x);
    SetCdtVal(i, 407, "", y);
    SetCdtVal(i, 435, "", t.z(float(GetCdtVal(i, b, 435))));
    range.test(x, y);
    if (GetCdtVal(i, b, 433) != 0) {
      double tx = GetCdtVal(i, b, 416), ty = GetCdtVal(i, b, 417);
      t.point(tx, ty);
      SetCdtVal(i, 416, "", tx);
      SetCdtVal(i, 417, "", ty);
    }
    double lx = GetCdtVal(i, b, 412), ly = GetCdtVal(i, b, 413);
    if (lx != 0 || ly != 0) {
      t.point(lx, ly);
      SetCdtVal(i, 412, "", lx);
      SetCdtVal(i, 413, "", ly);
    }
    const float v = float(GetCdtVal(i, b, 414));
    if (v >= 0) SetCdtVal(i, 414, "", t.label_rotation(v));
  }

  const int32_t texts = int32_t(GetGtxVal(0, b, 615));
  for (int32_t i = 1; i <= texts; ++i) {
    progress(" Processing User Text -", i);
    Undo_Save_Gtx(i, new_step, 0);
    if (GetGtxDeleted(i) != 0) continue;
    double x = GetGtxVal(i, b, 617), y = GetGtxVal(i, b, 618);
    const double z = GetGtxVal(i, b, 619);
    t.point(x, y);
    SetGtxVal(i, 617, "", x);
    SetGtxVal(i, 618, "", y);
    SetGtxVal(i, 619, "", z);
    SetGtxVal(i, 602, "", nv::platform::round_half_even(t.tenths(GetGtxVal(i, b, 602))));
    if (sizes) SetGtxVal(i, 603, "", GetGtxVal(i, b, 603) * t.SX);
    range.test(x, y);
  }

  const int32_t graphics = int32_t(GetUgdVal(0, 726));
  for (int32_t i = 1; i <= graphics; ++i) {
    progress(" Processing User Graphics -", i);
    Undo_Save_Ugd(i, new_step, 3, 0, 0);
    double x1 = GetUgdVal(i, 703), y1 = GetUgdVal(i, 704);
    t.point(x1, y1);
    SetUgdVal(i, 703, x1);
    SetUgdVal(i, 704, y1);
    SetUgdVal(i, 705, t.z(float(GetUgdVal(i, 705))));
    range.test(x1, y1);
    const int16_t type = int16_t(GetUgdVal(i, 702));
    // An image keeps its background layer's identifier where a second
    // point would be: moving it would part the image from its layer.
    const bool image = type == 5;
    double x2 = GetUgdVal(i, 706), y2 = GetUgdVal(i, 707);
    if (!image) {
      t.point(x2, y2);
      SetUgdVal(i, 706, x2);
      SetUgdVal(i, 707, y2);
      SetUgdVal(i, 708, t.z(float(GetUgdVal(i, 708))));
    }
    const bool line = type == 1 || type == 2;
    if (!line) SetUgdVal(i, 709, float(t.tenths(GetUgdVal(i, 709))));
    if (sizes) {
      const int32_t code = line ? 709 : 712;
      SetUgdVal(i, code, GetUgdVal(i, code) * t.SX);
    }
    if (!image) range.test(x2, y2);
  }

  PNL->setText(" Done");
  nv::shell::Set_Busy_Pointer(0);
  shifting_ = false;
  refusals.say();
  if (range.high)
    nv::platform::msg_box(
        "Coordinates Greater Than 99,999,999 Were Created. Nodes With These Large Coordinate Values "
        "Will Not Be Displayed. Use Restore A Model To Restore Original Coordinates...",
        kTitleWarning, NV_MB_EXCLAMATION);
  else if (range.low)
    nv::platform::msg_box(
        "Negative Or Zero Coordinates Were Created. Nodes With Negative Coordinate Values Will Not "
        "Be Displayed. Use Restore A Model To Restore Original Coordinates...",
        kTitleWarning, NV_MB_EXCLAMATION);
  else if (nv::shell::settings_globals().Preferences[1] != 0)
    nv::platform::msg_box("Shift Complete...", "Norvanta Reminder...", NV_MB_INFORMATION);
  nv::shell::Set_Solution_State(0);
  result = 0;
}

void Show_SetXYShift() {
  WaitState& w = wait_state();
  w.Modal_Dialog_Shown = 1;
  SetXYShift d(nv::shell::neighbour_seams().Main_Window());
  nv::shell::run_modal(d, [&] { d.CMD_Click(0); });
  w.Modal_Dialog_Shown = 0;
}

void bind_shift_command(EditorSeams& s) {
  s.methods.try_emplace("SetXYShift", [](MethodCall&) { Show_SetXYShift(); });
}

}  // namespace nv::editor
