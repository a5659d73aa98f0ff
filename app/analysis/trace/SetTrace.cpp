/*
 * Builds the modal window that edits the settings of one trace and stores them before it closes.
 * Construction ends in Form_Load, which sets defaults and then lets Get_Ini replace them from
 * nvtrace.ini. Trace settles the results file first, then sets Dialog_Result, writes the settings
 * through Save_Ini and closes; Cancel puts -1 in Dialog_Result and leaves the settings file alone.
 * Get_Ini and Save_Ini walk the same line order, so a line added to one must be added to the other
 * at the same place.
 */
#include "analysis/trace/SetTrace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

#include "analysis/analysis_seams.h"
#include "analysis/trace/trace_window_helpers.h"
#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "choosers/choose_file.h"
#include "display/display_commands.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "model/model_file_set.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/vb_file.h"

namespace nv::analysis {

namespace {

int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }

// The report sections in list order, with the codes their lines carry.
const struct {
  const char* caption;
  // Kept as the list item's user data and written to nvtrace.ini when the section is ticked.
  int code;
} kReports[] = {{"Report Customers Along Route", 2},
                {"Report Pipes Along Route", 1},
                {"Report Regulators & Set Pressures Feeding Into Route", 5},
                {"Report Summary Of Features Along Route", 4},
                {"Report Valves & Control Devices Along Route", 3}};

constexpr int32_t kDefaultTraceColour = 0x00FFFF;  // yellow, red in the low byte

}  // namespace

std::string nvtrace_ini_path() { return nv::shell::settings_globals().Settings_Folder + "nvtrace.ini"; }

SetTrace::SetTrace(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetTrace");
  setWindowTitle("Trace Specifications...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* v = new QVBoxLayout(this);
  auto* style = new QGroupBox("Trace Style...", this);
  auto* sv = new QVBoxLayout(style);
  LST_STYLE = new QComboBox(style);
  LST_STYLE->setObjectName("LST_STYLE");
  LST_STYLE->setToolTip("Trace Style - Select An Item From The List");
  sv->addWidget(LST_STYLE);
  auto* start = new QGroupBox("Start Trace At...", this);
  auto* st = new QHBoxLayout(start);
  const char* starts[] = {"A Node", "A Pipe", "A Customer"};
  for (int i = 8; i <= 10; ++i) {
    // The index is also the number stored in the file and returned in Dialog_Result, so slots 8 to
    // 10 are used; slots 0 to 7 stay null and must not be dereferenced.
    OPT[size_t(i)] = new QRadioButton(starts[i - 8], start);
    OPT[size_t(i)]->installEventFilter(this);
    st->addWidget(OPT[size_t(i)]);
  }
  auto* options = new QGroupBox("Options...", this);
  auto* og = new QGridLayout(options);
  DAT = new QLineEdit(options);
  DAT->setObjectName("DAT");
  DAT->setReadOnly(true);
  DAT->setFixedWidth(60);
  DAT->setToolTip("Click In The Color Box To Set The Trace Highlight Color");
  // A line edit has no clicked signal, so its mouse release is caught in eventFilter and passed to
  // DAT_Click.
  DAT->installEventFilter(this);
  og->addWidget(DAT, 0, 0);
  og->addWidget(new QLabel("Trace Highlight Color", options), 0, 1);
  CK[5] = new QCheckBox("Highlight Customers", options);
  CK[6] = new QCheckBox("Reset Feature Colors Before Tracing", options);
  CK_BLEND = new QCheckBox("Blend Colors On Overlapping Trace Paths", options);
  CK_REPORT = new QCheckBox("Create A Trace Results File", options);
  og->addWidget(CK[5], 1, 0, 1, 2);
  og->addWidget(CK[6], 2, 0, 1, 2);
  og->addWidget(CK_BLEND, 3, 0, 1, 2);
  og->addWidget(CK_REPORT, 4, 0, 1, 2);
  for (QCheckBox* b : {CK[5], CK[6], CK_BLEND, CK_REPORT}) b->installEventFilter(this);
  LST_REPORT = new QListWidget(options);
  LST_REPORT->setObjectName("LST_REPORT");
  LST_REPORT->setToolTip("Report Options - Select Items From The List");
  og->addWidget(LST_REPORT, 5, 0, 1, 2);
  CMD_RESET = new QPushButton("&Reset Feature Colors", this);
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  CMD_TRACE = new QPushButton("&Trace", this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {CMD_RESET, CMD_CANCEL, CMD_TRACE}) {
    // A QDialog lets Enter press an auto-default button, which could start or cancel a trace where
    // eventFilter means Enter to move the focus.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  v->addWidget(style);
  v->addWidget(start);
  v->addWidget(options);
  v->addLayout(buttons);
  connect(CMD_RESET, &QPushButton::clicked, this, [this] { CMD_RESET_Click(); });
  connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { CMD_CANCEL_Click(); });
  connect(CMD_TRACE, &QPushButton::clicked, this, [this] { CMD_TRACE_Click(); });
  // clicked is emitted for a user's click but not for setChecked, so Form_Load has to set the
  // list's enabled state itself after Get_Ini.
  connect(CK_REPORT, &QCheckBox::clicked, this, [this] { CK_REPORT_Click(); });
  Form_Load();
}

void SetTrace::Form_Load() {
  nv::lists::ComboBoxList styles(LST_STYLE, true);
  nv::lists::Make_List(styles, "TRACE_STYLE", 1);
  // With no saved trace settings the first trace still shows: the first
  // style, a start kind and a colour that stands out on the black picture.
  LST_STYLE->setCurrentIndex(LST_STYLE->count() > 0 ? 0 : -1);
  OPT[8]->setChecked(true);
  // Color_Text is what Save_Ini writes and the box only displays it, so the two are set together;
  // the default is kept as the text 65535.
  Color_Text = std::to_string(kDefaultTraceColour);
  show_trace_colour(DAT, kDefaultTraceColour);
  for (const auto& r : kReports) {
    auto* item = new QListWidgetItem(r.caption, LST_REPORT);
    item->setData(Qt::UserRole, r.code);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  LST_REPORT->setMinimumHeight(LST_REPORT->sizeHintForRow(0) * 5 + 2 * LST_REPORT->frameWidth() + 4);
  LST_REPORT->setMinimumWidth(LST_REPORT->sizeHintForColumn(0) + 40);
  Get_Ini();
  LST_REPORT->setEnabled(CK_REPORT->isChecked());
  nv::shell::Restore_Form_Placement(this, 0, 0.5f, 0.5f, 0);
}

// Reads the lines by position. A numeric line without a digit is refused by trace_line_number; its
// control then keeps its value and reading goes on with the next line.
void SetTrace::Get_Ini() {
  const std::string path = nvtrace_ini_path();
  if (nv::model::File_Exists(path) == 0) return;
  nv::platform::VbTextReader in;
  if (!in.open(path)) return;
  std::string line;
  int64_t n = 0;
  // A file that ends early leaves the remaining controls as they are.
  if (!in.line_input(line)) return;
  if (trace_line_number(line, n)) {
    nv::lists::ComboBoxList styles(LST_STYLE, true);
    nv::lists::Select_List_Code(styles, int16_t(n));
  }
  if (!in.line_input(line)) return;
  if (trace_line_number(line, n)) {
    Color_Text = std::to_string(int32_t(n));
    show_trace_colour(DAT, int32_t(n));
  }
  if (!in.line_input(line)) return;
  // The flag goes into the check box and not into Report_Flag, which stays 0 until CMD_TRACE_Click
  // sets it.
  if (trace_line_number(line, n)) CK_REPORT->setChecked(std::llabs(n) != 0);
  // The results file's name is the whole line, commas and all.
  if (!in.line_input(line)) return;
  Results_File = line;
  if (!in.line_input(line)) return;
  // The range test guards the array access: lower slots are null and an index above 10 is out of
  // bounds. A stored 0 thus leaves the node option on.
  if (trace_line_number(line, n) && n >= 8 && n <= 10) OPT[size_t(n)]->setChecked(true);
  for (int k = 5; k <= 6; ++k) {
    if (!in.line_input(line)) return;
    if (trace_line_number(line, n)) CK[size_t(k)]->setChecked(std::llabs(n) != 0);
  }
  if (!in.line_input(line)) return;
  if (trace_line_number(line, n) && n == LST_REPORT->count()) {
    for (int i = 0; i < LST_REPORT->count(); ++i) {
      if (!in.line_input(line)) return;
      int64_t code = 0;
      if (trace_line_number(line, code))
        LST_REPORT->item(i)->setCheckState(code != 0 ? Qt::Checked : Qt::Unchecked);
    }
  }
  if (!in.line_input(line)) return;
  if (trace_line_number(line, n)) CK_BLEND->setChecked(std::llabs(n) != 0);
}

// Report_Flag is written as it stands, so CMD_TRACE_Click must set it before calling this.
bool SetTrace::Save_Ini() {
  nv::platform::VbTextWriter out;
  if (!nv::model::Side_File_Opened(out, nvtrace_ini_path())) return false;
  nv::lists::ComboBoxList styles(LST_STYLE, true);
  int start = 0;
  for (int i = 8; i <= 10; ++i)
    if (OPT[size_t(i)]->isChecked()) start = i;
  auto flag = [](const QCheckBox* b) { return b->checkState() != Qt::Unchecked ? "1" : "0"; };
  out.print_line(std::to_string(nv::lists::Get_List_Code(styles)));
  out.print_line(Color_Text);
  out.print_line(std::to_string(Report_Flag));
  out.print_line(Results_File);
  out.print_line(std::to_string(start));
  out.print_line(flag(CK[5]));
  out.print_line(flag(CK[6]));
  out.print_line(std::to_string(LST_REPORT->count()));
  for (int i = 0; i < LST_REPORT->count(); ++i) {
    const QListWidgetItem* item = LST_REPORT->item(i);
    out.print_line(item->checkState() == Qt::Checked ? std::to_string(item->data(Qt::UserRole).toInt())
                                                     : "0");
  }
  out.print_line(flag(CK_BLEND));
  return nv::model::Side_File_Closed(out);
}

void SetTrace::DAT_Click() {
  DAT->clear();
  int32_t chosen = 0;
  const int32_t start = nv::platform::whole_or(nv::platform::vb_val(Color_Text), 0);
  if (!nv::platform::choose_color(start, 1, chosen)) return;
  Color_Text = std::to_string(chosen);
  show_trace_colour(DAT, chosen);
}

void SetTrace::CK_REPORT_Click() { LST_REPORT->setEnabled(CK_REPORT->isChecked()); }

void SetTrace::CMD_RESET_Click() {
  nv::editor::CMD_ResetColorAll();
  // The repaint hook may be unfilled; the colours are then reset without a redraw from here. The
  // window stays open either way.
  if (auto& paint = analysis_seams().Paint_Image) paint(1, 0);
}

void SetTrace::CMD_CANCEL_Click() {
  dialog_result() = -1;
  done(QDialog::Rejected);
}

void SetTrace::CMD_TRACE_Click() {
  Report_Flag = 0;
  if (CK_REPORT->isChecked()) {
    const auto& g = nv::shell::settings_globals();
    // An earlier results name is offered before the model's own. The extension is added here and
    // stripped again below, so a stored name does not gather a second .trc.
    std::string path = (Results_File.empty() ? g.Current_Model : Results_File) + ".trc";
    std::string pattern;
    nv::shell::Choose_File(path, "Trace Results Filename...", 2, dialog_result(), 1, pattern);
    // A cancelled chooser leaves the window open and the file as it was.
    if (dialog_result() == -1) return;
    Results_File = nv::model::Strip_Extension(path);
    Report_Flag = 1;
  }
  int16_t start = 8;
  for (int i = 8; i <= 10; ++i)
    if (OPT[size_t(i)]->isChecked()) start = int16_t(i);
  // Set only now because the chooser reports through the same Dialog_Result and would otherwise
  // overwrite the start kind.
  dialog_result() = start;
  Save_Ini();
  done(QDialog::Accepted);
}

// No close box: Esc is the Cancel button.
void SetTrace::reject() { CMD_CANCEL_Click(); }

void SetTrace::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormSetTrace, 0, 0); }

// Sees only events of the objects given installEventFilter: the start options, the check boxes and
// the colour box. Returning true stops the event, so the control does not handle it as well.
bool SetTrace::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease && o == DAT) {
    DAT_Click();
    return true;
  }
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Enter moves on to the next control.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return FormDialog::eventFilter(o, e);
}

// The window is a local and is gone on return; callers get the outcome from Dialog_Result and
// nvtrace.ini. Without a Main_Window hook it opens with no parent.
void Show_SetTrace() {
  auto& f = nv::shell::neighbour_seams().Main_Window;
  SetTrace w(f ? f() : nullptr);
  nv::shell::run_modal(w, [&] { w.CMD_CANCEL_Click(); });
}

}  // namespace nv::analysis
