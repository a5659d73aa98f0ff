/*
 * Thins the vertex runs of pipes and service lines by dropping points where the line hardly bends,
 * and supplies the dialog that asks for the angle. Reduce_Vtx describes each kind of line as a
 * LineKind of callbacks and gives it to passes, which marks vertices, copies the survivors to a
 * new run at the end of the vertex store and points the line's record at it. Field 807 of vertex
 * record 0 holds the last vertex number in use, so it must advance with each new run. Undo images
 * are taken before the data they cover changes. The dialog keeps its three inputs in a small file
 * between openings.
 */
#include "display/SetReduceVtx.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "base/form_placement.h"
#include "base/geometry_helpers.h"
#include "base/held_selection.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/window_seams.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editwin/paint_image.h"
#include "editwin/store_counts.h"
#include "model/model_file_set.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

struct P2 {
  double x = 0, y = 0;
};

// Measures the bend at p1 in radians from the bearings to its two neighbours. On a straight line
// they differ by pi, giving 0. At a right angle they differ by pi/2 or 3pi/2, and the outer
// absolute value turns both into pi/2.
float deflection(const P2& p0, const P2& p1, const P2& p2) {
  const float b1 = nv::shell::Calc_Bearing(p1.x, p1.y, p0.x, p0.y);
  const float b2 = nv::shell::Calc_Bearing(p1.x, p1.y, p2.x, p2.y);
  return float(std::fabs(std::fabs(double(b1) - double(b2)) - 3.1415926535));
}

// One kind of line: pipes or service lines, by their field codes.
struct LineKind {
  std::function<int32_t()> count;
  std::function<bool(int32_t)> eligible;
  std::function<P2(int32_t)> start, end;
  // Fields holding the first and last vertex number of a line's run. A code below 400 is read from
  // the pipe table, a higher one from the customer table.
  int32_t first_code, last_code;
  std::function<void(int32_t, int16_t&)> journal;
  std::function<void(int32_t, int32_t, int32_t)> repoint;  // record, first, last (0, 0 none)
  const char* checking;
  const char* updating;
};

// A whole number text, '.' the decimal point, as the settings file holds it.
bool number_text(const std::string& t) {
  // The whole text must be consumed and the result finite: "1.5" passes, "1.5x" and "1e999" do
  // not.
  if (t.empty()) return false;
  char* end = nullptr;
  std::strtod(t.c_str(), &end);
  return end && *end == '\0' && std::isfinite(std::strtod(t.c_str(), nullptr));
}

// Leading blanks and tabs are cut here; text made of nothing else comes back empty.
std::string trimmed_both(const std::string& t) {
  const std::string r = nv::shell::Buffer_To_Text(t);
  const size_t a = r.find_first_not_of(" \t");
  return a == std::string::npos ? std::string() : r.substr(a);
}

P2 vertex(int32_t v) { return {vx(v, 803), vx(v, 804)}; }

// Passes over one kind until one removes nothing, at most `limit` passes.
void passes(const LineKind& k, float a, int32_t& pass, int16_t& new_step, int32_t& eliminated,
            const std::function<void(const std::string&)>& status) {
  // A pass that does not end the loop removes at least one vertex, so the count at the start is
  // enough passes. With no vertices nothing runs.
  const int32_t limit = int32_t(vx(0, 807));
  for (int32_t done = 0; done < limit; ++done) {
    ++pass;
    const std::string prefix = "Pass " + std::to_string(pass) + " - ";
    const int32_t n = k.count();
    // Indexed directly by vertex number, which starts at 1, hence the extra element. It is sized
    // anew for each pass because rewritten runs raise the highest number in use.
    std::vector<uint8_t> remove(size_t(std::max<int32_t>(0, int32_t(vx(0, 807)))) + 1, 0);
    std::vector<int32_t> changed;
    for (int32_t t = 1; t <= n; ++t) {
      if (t % 10 == 0) {
        if (status) status(prefix + k.checking + std::to_string(t));
        nv::platform::process_events();
      }
      if (!k.eligible(t)) continue;
      const int32_t f =
          int32_t(k.first_code > 0 ? (k.first_code < 400 ? pd(t, k.first_code) : cd(t, k.first_code)) : 0);
      const int32_t l = int32_t(k.last_code < 400 ? pd(t, k.last_code) : cd(t, k.last_code));
      // Skips a line without a run, one whose range is reversed, and one reaching past the marks
      // array.
      if (f <= 0 || l < f || size_t(l) >= remove.size()) continue;
      // Each vertex is measured from the last point kept, so a smooth
      // curve of small bends keeps its shape while a straight run goes.
      P2 kept = k.start(t);
      bool any = false;
      // With a limit of 1 degree and equal segments each turning 0.6, the first vertex bends 0.6
      // and goes. The second, seen from the start point, bends 0.9 and goes; the third bends 1.2
      // and stays, becoming the new reference. Small bends therefore add up until one is kept.
      for (int32_t v = f; v <= l; ++v) {
        const P2 p1 = vertex(v);
        // The last vertex has no successor in the run, so it is measured against the line's end
        // point.
        const P2 p2 = v < l ? vertex(v + 1) : k.end(t);
        // A bend equal to the limit stays, whatever the last bits of the
        // bearings' rounding say.
        if (deflection(kept, p1, p2) + 1e-6f < a) {
          remove[size_t(v)] = 1;
          any = true;
        } else {
          kept = p1;
        }
      }
      if (any) changed.push_back(t);
    }
    // The scan is finished for every line before a run is rewritten, so the marks refer to vertex
    // numbers that are still valid.
    if (changed.empty()) return;
    for (size_t i = 0; i < changed.size(); ++i) {
      const int32_t t = changed[i];
      if ((i + 1) % 10 == 0) {
        if (status) status(prefix + k.updating + std::to_string(t));
        nv::platform::process_events();
      }
      const int32_t f = int32_t(k.first_code < 400 ? pd(t, k.first_code) : cd(t, k.first_code));
      const int32_t l = int32_t(k.last_code < 400 ? pd(t, k.last_code) : cd(t, k.last_code));
      int32_t keep = 0;
      // Counts the survivors: a run 10 to 14 with two marks keeps 3, and 2 are added to the
      // eliminated total.
      for (int32_t v = f; v <= l; ++v) keep += remove[size_t(v)] ? 0 : 1;
      eliminated += (l - f + 1) - keep;
      // The record is saved for undo before repoint changes its run fields.
      k.journal(t, new_step);
      int32_t first = 0, last = 0;
      if (keep > 0) {
        // Survivors go to the end of the store because a record names just a first and last
        // vertex, so its run must be unbroken. With 100 in use and 3 kept, they become 101 to 103,
        // and field 807 moves to 103.
        const int32_t base = int32_t(vx(0, 807));
        if (ReallocVtx(base + keep) < 0) continue;
        int32_t to = base;
        for (int32_t v = f; v <= l; ++v) {
          if (remove[size_t(v)]) continue;
          CopyVtx(v, ++to);
        }
        SetVtxVal(0, 807, to);
        first = base + 1, last = to;
      }
      // The old run dies, as every rewrite of a run leaves it; its images
      // give it back on undo.
      for (int32_t v = f; v <= l; ++v) {
        // The undo image has to be taken before KillVtx. The survivors were copied out above, so
        // the old numbers are no longer needed.
        Undo_Save_Vtx(v, new_step, 0);
        KillVtx(v);
      }
      // first and last are both 0 when no vertex was kept, which the callbacks take as a line
      // without a run.
      k.repoint(t, first, last);
    }
  }
}

}  // namespace

// Takes the angle in degrees and compares in radians, so 1 becomes about 0.01745. A limit of 0
// removes nothing, since a bend is not below it. status may be empty.
ReduceVtxResult Reduce_Vtx(float max_angle, int16_t pipes, int16_t service_lines,
                           const std::function<void(const std::string&)>& status) {
  ReduceVtxResult r;
  const float a = float(double(max_angle) * 3.1415926535 / 180.0);
  nv::shell::Set_Busy_Pointer(-1);
  // One step variable is passed by reference through the undo saves of both kinds, so service
  // lines carry on with the value the pipes left.
  int16_t new_step = 1;
  if (pipes != 0) {
    LineKind k{pipe_count,
               [](int32_t t) { return GetPdtChanged(t) >= 0 && GetFacActivePipe(t) != 0 && pdi(t, 28) == 4; },
               [](int32_t t) {
                 // A pipe's end points are the coordinates of the nodes it refers to, whereas a
                 // service line has its own in its record.
                 const int32_t n = pdi(t, 81);
                 return P2{nd(n, 321), nd(n, 322)};
               },
               [](int32_t t) {
                 const int32_t n = pdi(t, 82);
                 return P2{nd(n, 321), nd(n, 322)};
               },
               106,
               107,
               [](int32_t t, int16_t& s) { Undo_Save_Pipe(t, s, 0); },
               [](int32_t t, int32_t f, int32_t l) {
                 // Field 28 is what the eligibility test compares with 4, so a pipe left without
                 // vertices is not picked up by the next pass.
                 if (f == 0) set_pd(t, 28, 0);
                 UpdatePXY(t, f, l, 0);
               },
               "Checking Pipe - ",
               "Updating Vertices Pipe - "};
    passes(k, a, r.passes, new_step, r.eliminated, status);
  }
  if (service_lines != 0) {
    LineKind k{
        cust_count,
        [](int32_t c) { return GetCdtChanged(c) >= 0 && GetFacActiveCust(c) != 0 && cdi(c, 418) == 4; },
        [](int32_t c) {
          return P2{cd(c, 416), cd(c, 417)};
        },
        [](int32_t c) {
          return P2{cd(c, 406), cd(c, 407)};
        },
        451,
        452,
        [](int32_t c, int16_t& s) { Undo_Save_Cust(c, s, 0); },
        [](int32_t c, int32_t f, int32_t l) {
          if (f == 0) set_cd(c, 418, 0);
          UpdateCXY(c, f, l, 0, 0);
        },
        "Checking Customer - ",
        "Updating Vertices Customer - "};
    passes(k, a, r.passes, new_step, r.eliminated, status);
  }
  SetVtxVal(0, 807, vx(0, 807));
  nv::shell::Set_Busy_Pointer(0);
  if (status)
    status("Vertex Reduction Complete - " + std::to_string(r.eliminated) + " Vertices Eliminated...");
  nv::shell::Set_Solution_State(0);
  return r;
}

std::string reduce_vtx_file() { return nv::shell::settings_globals().Settings_Folder + "reducevtx.ini"; }

SetReduceVtx::SetReduceVtx(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetReduceVtx");
  setWindowTitle("Vertex Reduction Specifications...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Maximum Defelection Angle:", this), 0, 0);
  DAT_MAX_ANG = new QLineEdit(this);
  DAT_MAX_ANG->setObjectName("DAT_MAX_ANG");
  DAT_MAX_ANG->setMaximumWidth(90);
  DAT_MAX_ANG->installEventFilter(this);
  grid->addWidget(DAT_MAX_ANG, 0, 1);
  grid->addWidget(new QLabel("Degrees", this), 0, 2);
  CK_PIPE = new QCheckBox("Include Pipe Vertices", this);
  CK_PIPE->setObjectName("CK_PIPE");
  CK_SERV = new QCheckBox("Include Service Line Vertices", this);
  CK_SERV->setObjectName("CK_SERV");
  grid->addWidget(CK_PIPE, 1, 0, 1, 3);
  grid->addWidget(CK_SERV, 2, 0, 1, 3);
  top->addLayout(grid);
  PNL = new QLineEdit(this);
  PNL->setObjectName("PNL");
  nv::shell::Make_Status_Line(PNL);
  PNL->setMinimumWidth(380);
  top->addWidget(PNL);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  CMD_REDUCE = new QPushButton("&Reduce", this);
  CMD_REDUCE->setObjectName("CMD_REDUCE");
  CMD_CLOSE = new QPushButton("&Close", this);
  CMD_CLOSE->setObjectName("CMD_CLOSE");
  buttons->addWidget(CMD_REDUCE);
  buttons->addWidget(CMD_CLOSE);
  top->addLayout(buttons);
  connect(CMD_REDUCE, &QPushButton::clicked, this, [this] { CMD_REDUCE_Click(); });
  connect(CMD_CLOSE, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  // Comes last because it fills the controls created above.
  Form_Load();
}

void SetReduceVtx::Form_Load() {
  nv::platform::VbTextReader in;
  if (nv::model::File_Exists(reduce_vtx_file(), 0) != 0 && in.open(reduce_vtx_file())) {
    std::string angle, pipes, serv;
    // Three lines in a fixed order, angle, pipes, service lines, matching what Form_Unload writes.
    in.line_input(angle);
    in.line_input(pipes);
    in.line_input(serv);
    // Unreadable values leave their controls empty or unticked.
    const std::string a = trimmed_both(angle);
    DAT_MAX_ANG->setText(number_text(a) ? QString::fromLatin1(a) : QString());
    // Remembers the angle read at opening as the fallback for Form_Unload; a negative or
    // unreadable one does not replace the member's earlier value.
    if (double v = 0; number_text(a) && nv::platform::parse_double(a, v) && v >= 0) kept_angle_ = v;
    CK_PIPE->setChecked(trimmed_both(pipes) == "1");
    CK_SERV->setChecked(trimmed_both(serv) == "1");
  } else {
    // Starting values when there is no file to read: 1 degree, with both kinds included.
    DAT_MAX_ANG->setText("1");
    CK_PIPE->setChecked(true);
    CK_SERV->setChecked(true);
  }
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetReduceVtx, 0.5f, 0.5f, 1);
}

void SetReduceVtx::CMD_REDUCE_Click() {
  // The vertices the reduction takes away mark the model where they are
  // written; a refused angle changes nothing.
  double angle = 0;
  if (!nv::shell::Typed_Box_Number(DAT_MAX_ANG, angle)) return;
  if (angle < 0) {
    nv::platform::msg_box("Invalid Maximum Deflection Angle Value...", "Norvanta Error...",
                          NV_MB_OK | NV_MB_CRITICAL);
    DAT_MAX_ANG->setFocus();
    return;
  }
  // Reduce_Vtx reports its progress through this callback into the status line. The dialog stays
  // open afterwards, so the reduction can be run again with another angle.
  Reduce_Vtx(float(angle), CK_PIPE->isChecked() ? 1 : 0, CK_SERV->isChecked() ? 1 : 0,
             [this](const std::string& s) { PNL->setText(QString::fromLatin1(s)); });
}

// The reductions are already in the model by now, so Rejected undoes nothing; an open editor is
// repainted to show the thinned lines.
void SetReduceVtx::CMD_CLOSE_Click() {
  if (nv::shell::window_seams().Editor_Open()) Paint_Image(0, 0);
  done(Rejected);
}

void SetReduceVtx::Form_Unload() {
  nv::platform::VbTextWriter out;
  if (nv::model::Side_File_Opened(out, reduce_vtx_file())) {
    // The angle is kept for the next opening as the number the box holds;
    // a text that is none, or an angle the reduction refuses, keeps the one
    // the dialog opened with (it was written as its leading number, a text
    // with none as 0).
    double angle = 0;
    if (!nv::shell::whole_number(nv::platform::utf8_to_ansi(DAT_MAX_ANG->text().toStdString()), angle) ||
        angle < 0)
      angle = kept_angle_;
    out.print_number(angle);
    // Written as 1 or 0 because Form_Load ticks a box just for the text "1".
    out.print_integer(CK_PIPE->checkState() != Qt::Unchecked ? 1 : 0);
    out.print_integer(CK_SERV->checkState() != Qt::Unchecked ? 1 : 0);
    nv::model::Side_File_Closed(out);
  }
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetReduceVtx, 0, 1);
}

// Selecting the text on focus lets typing replace the old angle. Enter moves to the next control
// and is consumed, so it does not also press a button.
bool SetReduceVtx::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DAT_MAX_ANG) {
    if (event->type() == QEvent::FocusIn) DAT_MAX_ANG->selectAll();
    if (event->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        focusNextChild();
        return true;
      }
    }
  }
  return FormDialog::eventFilter(watched, event);
}

void Show_SetReduceVtx() {
  auto& n = nv::shell::neighbour_seams();
  SetReduceVtx d(n.Main_Window ? n.Main_Window() : nullptr);
  // Leaving by this route runs the Close handler too, so the repaint is not missed.
  nv::shell::run_modal(d, [&] { d.CMD_CLOSE_Click(); });
}

}  // namespace nv::editor
