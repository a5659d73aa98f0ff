/*
 * Merges short pipes into their neighbours at nodes where just two pipes meet, and supplies the
 * settings window and settings file that node reduction uses too. Combine_Pipes tabulates the
 * pipes at each node, joins what qualifies, hands the node's loads to a neighbour and repeats
 * until a pass joins nothing. ReduceSettingsWindow builds the controls, while the derived class
 * calls Form_Load in its constructor and does the run in its own CMD_Click. Settings go from the
 * ini file through Form_Load into the controls, and back through Form_Unload.
 */
#include "analysis/short_pipes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "analysis/analysis_seams.h"
#include "analysis/pipe_join.h"
#include "base/form_placement.h"
#include "base/held_selection.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/unit_factors.h"
#include "editing/delete_pipes.h"
#include "editing/undo_journal.h"
#include "lists/list_control.h"
#include "lists/unit_lists.h"
#include "model/model_file_set.h"
#include "platform/kept_files.h"
#include "platform/num_text.h"
#include "platform/private_files.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::analysis {

namespace {

// The number under which this window's placement is saved when it unloads.
constexpr int16_t kFormSetShortPipes = 110;

double pdt(int32_t r, int32_t code) {
  char buf[300] = {0};
  return GetPdtVal(r, buf, code);
}
std::string pdt_text(int32_t r, int32_t code) {
  char buf[300] = {0};
  GetPdtVal(r, buf, code);
  return nv::shell::Buffer_To_Text(buf);
}
double ndt(int32_t r, int32_t code) {
  char buf[300] = {0};
  return GetNdtVal(r, buf, code);
}

// The load values of a node: the base load in base units, the external
// load and the fixed external load.
struct NodeLoads {
  double base = 0, external = 0, fixed = 0;
  bool any() const { return base != 0 || external != 0 || fixed != 0; }
};
// Only the base load is multiplied by the node's factor, item 363; the other two are taken as
// stored and later added as stored.
NodeLoads loads_of(int32_t n) { return {ndt(n, 305) * ndt(n, 363), ndt(n, 310), ndt(n, 341)}; }

// Whether node `to` counts the loads of node `from` as `from` does: known,
// switched on and scaled by the design factor alike. Only then do the loads
// keep their weight in the solve when they move.
bool counts_alike(int32_t to, int32_t from, const NodeLoads& l) {
  // A missing or deleted neighbour cannot take loads.
  if (to < 1 || GetNdtChanged(to) < 0) return false;
  // Compares only whether the item is set at both nodes, not its value.
  auto same = [&](int32_t code) { return (ndt(to, code) != 0) == (ndt(from, code) != 0); };
  // Each load is held only to the items that govern it: the base load to 306, 307 and 308, the
  // external and fixed loads to 312, and the external load to 311 as well. A node with only a
  // fixed load can therefore pass although 311 differs. A zero factor is refused because add_loads
  // divides by it.
  if (l.base != 0 && (ndt(to, 363) == 0 || !same(306) || !same(307) || !same(308))) return false;
  if ((l.external != 0 || l.fixed != 0) && !same(312)) return false;
  return l.external == 0 || same(311);
}

// Call this only after counts_alike has accepted the node.
void add_loads(int32_t to, const NodeLoads& l) {
  // The load arrives in base units and is stored in the receiving node's own unit. A load of 4
  // with factor 2.5 is 10 in base units, and a node with factor 5 has 2 added to its item.
  if (l.base != 0) SetNdtVal(to, 305, "", ndt(to, 305) + l.base / ndt(to, 363));
  if (l.external != 0) SetNdtVal(to, 310, "", ndt(to, 310) + l.external);
  if (l.fixed != 0) SetNdtVal(to, 341, "", ndt(to, 341) + l.fixed);
  // A value of -1 is left as it stands; anything else becomes 1, as the node now carries a load.
  if (ndt(to, 332) != -1) SetNdtVal(to, 332, "", 1);
}


}  // namespace

// One of the two pipes must be shorter than m, which is in base length units; the other may have
// any length. Returns the counts of joined, refused and left-out nodes, while the texts go only to
// the callback.
CombineResult Combine_Pipes(float m, int16_t same_size, int16_t no_load,
                            const std::function<void(const std::string&)>& status) {
  CombineResult res;
  auto show = [&](const std::string& t) {
    if (status) status(t);
  };
  char buf[300] = {0};
  const int32_t N = static_cast<int32_t>(GetNdtVal(0, buf, 368));
  const int32_t P = static_cast<int32_t>(GetPdtVal(0, buf, 100));
  // Shared by the joins of all passes and stored back after each pass, so that the store and the
  // run agree on it.
  int32_t V = static_cast<int32_t>(GetVtxVal(0, 807));
  AnalysisSeams& seams = analysis_seams();
  seams.Grd_Close_Item_Pages();
  nv::shell::Set_Busy_Pointer(-1);
  // The whole run is one undo step: the first save opens it.
  int16_t new_step = 1;
  // A whole number: a run of more than 255 passes never wraps to 0.
  int32_t pass = 0;
  bool combined = true;
  std::vector<std::array<int32_t, 6>> links_at;
  std::vector<int16_t> count_at;
  std::vector<std::string> size_code;
  std::vector<char> excluded;
  JoinsLeftOut left_out(N);
  while (combined) {
    ++pass;
    combined = false;
    const std::string prefix = "Pass " + std::to_string(pass) + " - ";
    links_at.assign(static_cast<size_t>(N) + 1, {});
    count_at.assign(static_cast<size_t>(N) + 1, 0);
    size_code.assign(static_cast<size_t>(P) + 1, {});
    excluded.assign(static_cast<size_t>(P) + 1, 0);
    for (int32_t i = 1; i <= P; ++i) {
      // A deleted pipe is barred and does not count at its ends, so its former nodes can still
      // qualify.
      if (GetPdtChanged(i) < 0) {
        excluded[static_cast<size_t>(i)] = 1;
      } else {
        for (int32_t code : {81, 82}) {
          const int32_t n = static_cast<int32_t>(pdt(i, code));
          if (n < 0 || n > N) continue;
          auto& c = count_at[static_cast<size_t>(n)];
          if (c < 6)
            links_at[static_cast<size_t>(n)][static_cast<size_t>(c++)] = i;
          else
            c = 7;  // more than six: never taken
        }
        // A link that is not a plain pipe is barred but has already been counted at its ends. That
        // count matters: two pipes and a valve at a node make three, and the node stays.
        if (pdt(i, 4) != 0)
          excluded[static_cast<size_t>(i)] = 1;
        else
          size_code[static_cast<size_t>(i)] = pdt_text(i, 7);
      }
      // Reports every tenth pipe and lets the window handle its events, so that the status line is
      // drawn during a long run.
      if (i % 10 == 0) {
        show(prefix + "Creating Connectivity - " + std::to_string(i));
        nv::platform::process_events();
      }
    }
    for (int32_t i = 1; i <= N; ++i) {
      if (i % 10 == 0) {
        show(prefix + "Checking Connections - " + std::to_string(i));
        nv::platform::process_events();
      }
      // Tests the count first, because only then are both table slots filled for the lines below.
      if (count_at[static_cast<size_t>(i)] != 2 || GetNdtChanged(i) < 0) continue;
      if (no_load != 0 && (ndt(i, 305) != 0 || ndt(i, 310) != 0 || ndt(i, 341) != 0)) continue;
      const int32_t A = links_at[static_cast<size_t>(i)][0], B = links_at[static_cast<size_t>(i)][1];
      if (excluded[static_cast<size_t>(A)] || excluded[static_cast<size_t>(B)]) continue;
      const float a = static_cast<float>(pdt(A, 95)), b = static_cast<float>(pdt(B, 95));
      // The test is strict: with a limit of 10, pipes of 4 and 300 join, while 10 and 300 do not.
      if (!(a < m || b < m)) continue;
      if (same_size != 0 && size_code[static_cast<size_t>(A)] != size_code[static_cast<size_t>(B)]) continue;
      // Item 22 is the number of customers on a pipe. Unlike node reduction, this routine moves no
      // customers, so a pipe that has some is left alone.
      if (pdt(A, 22) != 0 || pdt(A, 18) != 0 || pdt(B, 22) != 0 || pdt(B, 18) != 0) continue;
      // The longer pipe is kept and the shorter goes; at equal lengths the second one in the table
      // is kept.
      const int32_t K = a > b ? A : B, R = a > b ? B : A;
      int32_t kf = 0, kl = 0, rf = 0, rl = 0;
      if (!Join_Vertex_Range(K, kf, kl) || !Join_Vertex_Range(R, rf, rl)) continue;
      // Finds the far end of each pipe and whether it must be turned so that the joined pipe runs
      // from fK through the node to fR. At node 5, a kept pipe 5 to 7 is reversed with fK 7, and a
      // removed pipe 5 to 9 is not reversed with fR 9.
      const bool k_rev = static_cast<int32_t>(pdt(K, 81)) == i;
      const int32_t fK = k_rev ? static_cast<int32_t>(pdt(K, 82)) : static_cast<int32_t>(pdt(K, 81));
      const bool r_rev = static_cast<int32_t>(pdt(R, 82)) == i;
      const int32_t fR = r_rev ? static_cast<int32_t>(pdt(R, 81)) : static_cast<int32_t>(pdt(R, 82));
      // Equal far ends would make the joined pipe start and finish at one node. This also stops a
      // single pipe that has both ends here and so fills both slots.
      if (fK == fR) continue;
      // Whichever is kept, the joined pipe must carry what both did.
      if (const JoinDifference d = Join_Difference(K, R, same_size != 0); d != JoinDifference::None) {
        left_out.count(i, d);
        continue;
      }
      // The node's loads go to the nearer neighbour, across the removed
      // shorter pipe, or else to the kept pipe's far end; a node whose loads
      // neither would count as it does stays.
      const NodeLoads loads = loads_of(i);
      // Stays 0 when the node has no loads, which still allows the join; -1 means that neither
      // neighbour fits.
      int32_t heir = 0;
      if (loads.any()) {
        heir = counts_alike(fR, i, loads) ? fR : counts_alike(fK, i, loads) ? fK : -1;
        if (heir < 0) continue;
      }
      PipeJoin join;
      join.kept = K, join.removed = R, join.node = i, join.from = fK, join.to = fR;
      join.kept_reversed = k_rev, join.removed_reversed = r_rev;
      join.kept_first = kf, join.kept_last = kl, join.removed_first = rf, join.removed_last = rl;
      join.length = a + b;
      // The loads were read before the join, since the node goes with it. The callback changes
      // only the heir, and saves it for undo before adding to it so that undo brings back the old
      // values.
      const bool joined = Join_Pipes_At_Node(join, V, new_step, [&] {
        if (heir > 0) {
          nv::editor::Undo_Save_Node(heir, new_step, 0);
          add_loads(heir, loads);
          ++res.loads_moved;
        }
      });
      // A refused join leaves the node and both pipes as candidates, so a later pass may try them
      // again.
      if (!joined) {
        ++res.refused;
        continue;
      }
      ++res.eliminated;
      // The table is not rebuilt until the next pass and still names the removed pipe at its far
      // node; this mark keeps that node from using it.
      excluded[static_cast<size_t>(R)] = 1;
      combined = true;
    }
    SetVtxVal(0, 807, V);
    // The cap at the number of nodes bounds the run, as each join takes one node away.
    if (!(combined && pass < N)) break;
  }
  res.passes = pass;
  res.left_out = left_out.total();
  nv::shell::Set_Busy_Pointer(0);
  show("Pipe Combination Complete - " + std::string(" ") + std::to_string(res.eliminated) +
       " Nodes Eliminated..." + left_out.text());
  // Done even when nothing was joined.
  nv::shell::Set_Solution_State(0);
  return res;
}

std::string reducenode_ini_path() { return nv::shell::settings_globals().Settings_Folder + "reducenode.ini"; }

// Starts from the struct's defaults, so a missing file or a short one still gives usable settings.
ReduceNodeSettings Read_Reducenode_Ini() {
  ReduceNodeSettings s;
  nv::platform::InputFile in(reducenode_ini_path());
  if (!in) return s;
  auto line = [&](std::string& out) {
    if (!std::getline(in, out)) return false;
    // Text written with carriage returns would otherwise keep one at the end of the unit, and the
    // unit would not be found in the list.
    if (!out.empty() && out.back() == '\r') out.pop_back();
    return true;
  };
  std::string l;
  // Group by group to the end; the last group read wins, and a value that
  // does not read as its line's kind is skipped.
  while (true) {
    double v = 0;
    int64_t k = 0;
    // A group is four lines: limit, unit and the two boxes. Each value takes effect as it is read,
    // so a file that ends after a fifth line replaces the limit of the first group and keeps its
    // other three values.
    if (!line(l)) break;
    if (nv::platform::parse_double(l, v)) s.limit = nv::platform::vb_cstr(v);
    if (!line(l)) break;
    if (!l.empty()) s.unit = l;
    if (!line(l)) break;
    // Any whole number other than zero means checked, so -1 is read as 1.
    if (nv::platform::parse_int(l, k)) s.box0 = k != 0 ? 1 : 0;
    if (!line(l)) break;
    if (nv::platform::parse_int(l, k)) s.box1 = k != 0 ? 1 : 0;
  }
  return s;
}

void Write_Reducenode_Ini(const ReduceNodeSettings& s) {
  // The length as the one typed-number reader takes it; a box left holding
  // no number ("12abc") keeps the length the file held, not its leading part.
  std::string limit;
  // The old limit has to be read before the file is opened for writing below.
  if (!nv::shell::Typed_Number_Text(s.limit, limit)) limit = Read_Reducenode_Ini().limit;
  // The one road: a folder that refuses the file is said, once.
  nv::platform::VbTextWriter out;
  // When the file cannot be opened nothing is written, and the settings last only as long as the
  // window.
  if (!nv::model::Side_File_Opened(out, reducenode_ini_path())) return;
  // The order must match the four reads in Read_Reducenode_Ini.
  for (const std::string& line : {limit, s.unit, std::to_string(std::abs(s.box0)), std::to_string(std::abs(s.box1))})
    out.print_line(line);
  nv::model::Side_File_Closed(out);
}

// Only builds the controls. Loading the settings is left to the derived constructor, so a new
// derived window must call Form_Load itself.
ReduceSettingsWindow::ReduceSettingsWindow(QWidget* parent, const ReduceWindowText& text)
    : FormDialog(parent), text_(text) {
  setObjectName(text.name);
  setWindowTitle(text.title);
  // With these flags the title bar has no close button, which leaves the Close button as the
  // visible way out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(text.length_label, this), 0, 0, 1, 2);
  DAT0 = new QLineEdit(this);
  DAT0->setObjectName("DAT0");
  DAT0->setToolTip(text.length_tip);
  LST0 = new QComboBox(this);
  LST0->setObjectName("LST0");
  LST0->setToolTip("Dimensional Unit - Select An Item From The List");
  g->addWidget(DAT0, 1, 0);
  g->addWidget(LST0, 1, 1);
  CK[0] = new QCheckBox(text.box0, this);
  CK[0]->setToolTip(text.box0_tip);
  CK[1] = new QCheckBox(text.box1, this);
  CK[1]->setToolTip(text.box1_tip);
  g->addWidget(CK[0], 2, 0, 1, 2);
  g->addWidget(CK[1], 3, 0, 1, 2);
  PNL = new QLineEdit(this);
  PNL->setObjectName("PNL");
  nv::shell::Make_Status_Line(PNL);
  PNL->setToolTip(text.status_tip);
  PNL->setStyleSheet("background-color: #FFFF80;");
  g->addWidget(PNL, 4, 0, 1, 2);
  CMD[1] = new QPushButton(text.run, this);
  CMD[1]->setToolTip(text.run_tip);
  CMD[0] = new QPushButton("&Close", this);
  CMD[0]->setToolTip("Click To Exit");
  for (int i = 0; i < 2; ++i) {
    // Keeps Enter in the length box from pressing a button and starting a run.
    CMD[i]->setAutoDefault(false);
    // CMD_Click is virtual, so a click reaches the derived window's version. The index is captured
    // by value because the loop variable is gone by then.
    connect(CMD[i], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }
  g->addWidget(CMD[1], 5, 0);
  g->addWidget(CMD[0], 5, 1);
  // Ties the window to the size its controls ask for, so the user cannot resize it and the status
  // line's minimum width sets how wide it is.
  g->setSizeConstraint(QLayout::SetFixedSize);
}

void ReduceSettingsWindow::Form_Load() {
  nv::lists::ComboBoxList list(LST0);
  // The list has to be filled before the saved unit is looked up in it.
  nv::lists::Make_Unit_List(list, "LUS", 1);
  const ReduceNodeSettings s = Read_Reducenode_Ini();
  DAT0->setText(QString::fromStdString(s.limit));
  // The match ignores case. A unit that is not in the list leaves the selection the list already
  // had.
  const int k = LST0->findText(QString::fromStdString(s.unit), Qt::MatchFixedString);
  if (k >= 0) LST0->setCurrentIndex(k);
  CK[0]->setChecked(s.box0 != 0);
  CK[1]->setChecked(s.box1 != 0);
  // Wide enough for a typical closing message plus a small margin; longer texts scroll within the
  // line.
  PNL->setMinimumWidth(PNL->fontMetrics().horizontalAdvance(
                           "Node Reduction Complete -  99999 Nodes Eliminated... The Loads Of 9999 Eliminated") +
                       16);
  nv::shell::Restore_Form_Placement(this, 0, 0.5f, 0.5f, 0);
}

// Returns the limit in base length units, or 0 when there is no usable one, so callers need test
// only for zero. A number of zero or less brings the message here and puts the cursor back in the
// box.
float ReduceSettingsWindow::Limit_Or_Refuse() {
  double typed = 0;
  if (!nv::shell::Typed_Box_Number(DAT0, typed)) return 0;
  const float limit =
      static_cast<float>(typed * nv::shell::Get_Unit_Factor("LUS", LST0->currentText().toStdString()));
  if (limit > 0) return limit;
  nv::platform::msg_box("Invalid Maximum Length Value...", "Norvanta Error...", NV_MB_CRITICAL);
  DAT0->setFocus();
  return 0;
}

// Passes the length as typed; Write_Reducenode_Ini decides whether it is a number worth keeping.
// The window position is stored under the form number the derived class supplied.
void ReduceSettingsWindow::Form_Unload() {
  ReduceNodeSettings s;
  s.limit = DAT0->text().toStdString();
  s.unit = LST0->currentText().toStdString();
  s.box0 = CK[0]->isChecked() ? 1 : 0;
  s.box1 = CK[1]->isChecked() ? 1 : 0;
  Write_Reducenode_Ini(s);
  nv::shell::Save_Form_Placement(this, text_.form, 0, 0);
}

// The doubled ampersand shows as one in the check box label, where a single one would mark a
// shortcut key; the tooltip needs no doubling.
SetShortPipes::SetShortPipes(QWidget* parent)
    : ReduceSettingsWindow(parent, {"SetShortPipes", "Pipe Combination Specifications...",
                                    "Combine Pipes With Length Less Than:", "Maximum Pipe Length - Type A Value",
                                    "Only Combine Same Size && Type Pipes",
                                    "Select To Only Combine Pipes That Are The Same Size & Type",
                                    "Only Combine Pipes Where Common Node Has No Load",
                                    "Select To Only Combine Pipes Where The Common Node Has No Load",
                                    "Status Of The Combine Pipes Routine", "Co&mbine", "Click To Combine Pipes",
                                    kFormSetShortPipes}) {
  Form_Load();
}

// Index 0 closes; any other index runs the combination with the first box as the same-size rule
// and the second as the no-load rule. The window stays open afterwards, so the limit can be
// changed and the run repeated.
void SetShortPipes::CMD_Click(int index) {
  if (index == 0) {
    if (nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open != 0)
      analysis_seams().Paint_Image(1, 1);
    done(QDialog::Accepted);
    return;
  }
  nv::shell::model_io_state().Model_Saved = 0;
  const float limit = Limit_Or_Refuse();
  // A refused limit leaves the pipes and the previous result as they were.
  if (limit == 0) return;
  last = Combine_Pipes(limit, CK[0]->isChecked() ? 1 : 0, CK[1]->isChecked() ? 1 : 0,
                       [this](const std::string& t) { PNL->setText(QString::fromStdString(t)); });
  // The drawing shows the combined pipes at once, not at the next repaint.
  if (last.eliminated > 0 && nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open != 0)
    analysis_seams().Paint_Image(1, 1);
}

void Show_SetShortPipes() {
  SetShortPipes d(nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window()
                                                           : nullptr);
  // The callback takes the same path as the Close button, including its repaint of an open
  // drawing.
  nv::shell::run_modal(d, [&] { d.CMD_Click(0); });
}

}  // namespace nv::analysis
