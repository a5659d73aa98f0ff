/*
 * Asks how a load update from an external table is to run and keeps the answers in xqup.ini. The
 * constructor builds the controls and ends in Form_Load, which fills the method list and then
 * loads the file into the controls through Ini_IO. The two button handlers only set the shared
 * Dialog_Result and close; Form_Unload reads that value to decide whether the controls are written
 * back. Read_Xqup_Ini and Write_Xqup_Ini handle the same four lines without a window, so the line
 * order must stay the same in all of them.
 */
#include "analysis/loads/SetExtQUpdate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "model/model_file_set.h"
#include "platform/num_text.h"
#include "platform/vb_file.h"

namespace nv::analysis {

namespace {

int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }

QWidget* main_window() {
  auto& f = nv::shell::neighbour_seams().Main_Window;
  return f ? f() : nullptr;
}

}  // namespace

// The folder and the name are joined as they are, so Settings_Folder must end in a separator.
std::string xqup_ini_path() { return nv::shell::settings_globals().Settings_Folder + "xqup.ini"; }

// Each value is stored as soon as its line is read, so a file holding only " 2 " and " 1 " gives
// method 2 and report 1 while check and zero keep the values passed in.
XqupOptions Read_Xqup_Ini(const std::string& path, XqupOptions o) {
  nv::platform::VbTextReader in;
  if (!in.open(path)) return o;
  std::string line;
  // The first number of each line; reading stops at the first line missing.
  auto next = [&](double& v) {
    if (!in.line_input(line)) return false;
    v = nv::platform::vb_val(line);
    return true;
  };
  // Any number but zero counts as set, so a -1 in the file reads as 1.
  auto flag = [](double v) -> int16_t { return v != 0 ? 1 : 0; };
  double v = 0;
  if (!next(v)) return o;
  o.method = nv::platform::to_int_clamped(nv::platform::round_half_even(v));
  if (!next(v)) return o;
  o.report = flag(v);
  if (!next(v)) return o;
  o.check = flag(v);
  if (!next(v)) return o;
  o.zero = flag(v);
  return o;
}

bool Write_Xqup_Ini(const std::string& path, const XqupOptions& o) {
  nv::platform::VbTextWriter out;
  if (!nv::model::Side_File_Opened(out, path)) return false;
  // The values are widened to one type so a single loop can print them. A blank stands where a
  // minus sign would: 1 becomes " 1 " and -1 becomes "-1 ".
  for (int64_t v : {int64_t(o.method), int64_t(o.report), int64_t(o.check), int64_t(o.zero)})
    out.print_line((v >= 0 ? " " : "") + std::to_string(v) + " ");
  return nv::model::Side_File_Closed(out);
}

SetExtQUpdate::SetExtQUpdate(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetExtQUpdate");
  setWindowTitle("External Load Update Options...");
  auto* g = new QGridLayout(this);
  LBL_LOAD = new QLabel("Load Assignment Method When Duplicate Record Found:", this);
  LST_LOAD = new QComboBox(this);
  LST_LOAD->setObjectName("LST_LOAD");
  LST_LOAD->setEditable(true);
  // Typed text is never added to the list, so text that matches no entry stays without a code.
  LST_LOAD->setInsertPolicy(QComboBox::NoInsert);
  LST_LOAD->setToolTip("Either Type A Value Or Select An Item From The List");
  CK_FILE = new QCheckBox("Create Unmatched Record File", this);
  CK_PIPE = new QCheckBox("Check/Validate Supply Main Assignments", this);
  CK_ZERO = new QCheckBox("Set Load To Zero When No Matching Attribute Record Is Found", this);
  CMD_CONTINUE = new QPushButton("&Continue...", this);
  CMD_CONTINUE->setToolTip("Click To Proceed");
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  CMD_CANCEL->setToolTip("Click To Exit Without Importing");
  for (QPushButton* b : {CMD_CONTINUE, CMD_CANCEL}) b->setAutoDefault(false);
  g->addWidget(LBL_LOAD, 0, 0, 1, 2);
  g->addWidget(LST_LOAD, 1, 0, 1, 2);
  g->addWidget(CK_FILE, 2, 0, 1, 2);
  g->addWidget(CK_PIPE, 3, 0, 1, 2);
  g->addWidget(CK_ZERO, 4, 0, 1, 2);
  g->addWidget(CMD_CONTINUE, 5, 0);
  g->addWidget(CMD_CANCEL, 5, 1);
  g->setSizeConstraint(QLayout::SetFixedSize);
  connect(CMD_CONTINUE, &QPushButton::clicked, this, [this] { CMD_CONTINUE_Click(); });
  connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { CMD_CANCEL_Click(); });
  // Comes last because it fills and reads the controls created above.
  Form_Load();
}

void SetExtQUpdate::Form_Load() {
  nv::lists::ComboBoxList list(LST_LOAD);
  nv::lists::Make_Cust_List(list, "Q_MATCH", 1);
  // Added before Ini_IO runs, so that a stored -1 has an entry to select.
  list.add_item("Ignore Duplicate", -1);
  Ini_IO(1, xqup_ini_path());
  nv::shell::Place_Form_Over(this, nv::shell::kFormSetExtQUpdate, 0.5f, 0.5f, main_window());
}

int32_t SetExtQUpdate::chosen_code() const {
  // Typed text chooses the entry it spells; any other text chooses none.
  const QString t = LST_LOAD->currentText();
  // The comparison is exact, including case, and the first equal entry wins.
  for (int i = 0; i < LST_LOAD->count(); ++i)
    if (LST_LOAD->itemText(i) == t) return LST_LOAD->itemData(i).toInt();
  return -1;
}

void SetExtQUpdate::Ini_IO(int16_t action, const std::string& file) {
  if (action == 0) {
    XqupOptions o;
    o.method = chosen_code();
    o.report = CK_FILE->isChecked() ? 1 : 0;
    o.check = CK_PIPE->isChecked() ? 1 : 0;
    o.zero = CK_ZERO->isChecked() ? 1 : 0;
    Write_Xqup_Ini(file, o);
    return;
  }
  if (action != 1) return;
  nv::lists::ComboBoxList list(LST_LOAD);
  // Without a file the entry with code 1 is chosen and the check boxes stay clear; this differs
  // from XqupOptions, whose method starts at -1.
  if (nv::model::File_Exists(file) == 0) {
    nv::lists::Select_List_Code(list, 1);
    return;
  }
  nv::platform::VbTextReader in;
  if (!in.open(file)) return;
  std::string line;
  if (!in.line_input(line)) return;
  int16_t code = 0;
  if (!nv::platform::to_int16_half_even(nv::shell::Text_To_Num(line), code)) return;
  nv::lists::Select_List_Code(list, code);
  // The boxes stand in the order of the file's lines: report, check, zero. A missing value ends
  // the loop and leaves the remaining boxes alone.
  for (QCheckBox* box : {CK_FILE, CK_PIPE, CK_ZERO}) {
    int32_t v = 0;
    if (!in.input_int32(v)) return;
    box->setChecked(v != 0);
  }
}

void SetExtQUpdate::CMD_CONTINUE_Click() {
  // Set before done, because Form_Unload saves or skips the options by this value.
  dialog_result() = 0;
  done(QDialog::Accepted);
}

void SetExtQUpdate::CMD_CANCEL_Click() {
  dialog_result() = -1;
  done(QDialog::Rejected);
}

void SetExtQUpdate::Form_Unload() {
  // Continue keeps the options; Cancel, Escape and the close box leave
  // the file as it was (Dialog_Result -1).
  if (dialog_result() != -1) Ini_IO(0, xqup_ini_path());
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetExtQUpdate, 0, 0);
}

void Show_SetExtQUpdate() {
  dialog_result() = 0;
  SetExtQUpdate d(main_window());
  nv::shell::run_modal(d, [&] { d.CMD_CANCEL_Click(); });
}

}  // namespace nv::analysis
