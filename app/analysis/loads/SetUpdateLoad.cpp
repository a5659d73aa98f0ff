/*
 * Turns the records of the customer attribute table into node loads and shows the window that sets
 * up this update. The window copies its choices into the shared customer attribute settings, and
 * its member Update_Ext_Q_DBOnly hands them to the free function of the same name. That function
 * adds up the loads per node over the whole table first and writes the nodes afterwards, so a node
 * named by many records is journaled and written once.
 */
#include "analysis/loads/SetUpdateLoad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <vector>

#include "analysis/loads/load_messages.h"
#include "analysis/loads/load_table.h"
#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/att_types.h"
#include "editing/edit_pipes.h"
#include "editing/undo_journal.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "output/reports/store_reads.h"
#include "panel/panel.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::analysis {

namespace {

using nv::output::ndt;

int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }

QWidget* main_window() {
  auto& f = nv::shell::neighbour_seams().Main_Window;
  return f ? f() : nullptr;
}

// A reference to the live settings: what the window assigns through it is what the update and the
// next opening of the window read.
nv::data::Att_Settings& cust_settings() {
  return nv::data::att_state().kinds[size_t(nv::data::kAttCust)].settings;
}

// The types whose fields and records the update reads: dBASE, linked,
// spreadsheet and CSV tables.
bool readable_type(int16_t t) { return t == 2 || t == 3 || t == 6 || t == 8 || t == 11; }

// Removes leading blanks from the converted text. For a text of blanks only the search finds
// nothing, and the limit to its size makes the erase empty it.
std::string trimmed(const std::string& s) {
  std::string t = nv::shell::Buffer_To_Text(s);
  t.erase(0, std::min(t.find_first_not_of(' '), t.size()));
  return t;
}

// At most 40 characters of the buffer are taken, even when no terminator comes before that.
std::string node_name(int32_t r) {
  char buf[64] = {0};
  GetNdtVal(r, buf, 301);
  return trimmed(std::string(buf, strnlen(buf, 40)));
}

void error(const char* text) { nv::platform::msg_box(text, load_msg::kTitleError, NV_MB_CRITICAL); }

}  // namespace

bool Update_Ext_Q_DBOnly(int16_t method, const std::string& field1, const std::string& field2, int16_t zero) {
  char buf[64] = {0};
  const int32_t nodes = int32_t(GetNdtVal(0, buf, 368));
  const int32_t pipes = int32_t(GetPdtVal(0, buf, 100));
  nv::editor::Grd_Close_Node_Page();
  const nv::data::Att_Settings& s = cust_settings();
  LoadTable table;
  double factor = 0;
  int32_t n = 0;
  if (readable_type(s.File_Type) && table.usable()) {
    // The sign is turned here, so a table load enters the sums with the opposite sign of its value
    // times the unit factor.
    factor = -nv::shell::Get_Unit_Factor("QUS", s.Load_Units);
    n = table.count();
  }
  // Both field checks come before any node is touched, so a refused call leaves the loads as they
  // were. By node names one of the two fields is enough.
  if (method == 0 && field1.empty() && field2.empty()) {
    error(load_msg::kNodeFields);
    return false;
  }
  if (method != 0 && field1.empty()) {
    error(load_msg::kPipeField);
    return false;
  }
  nv::shell::Set_Busy_Pointer(-1);
  // Sums in double precision: thousands of small loads lose nothing.
  std::vector<double> sum(size_t(nodes) + 1, 0.0);
  // Kept apart from the sums because a node may be reached by records that add up to 0, which is
  // not the same as being reached by none.
  std::vector<char> reached(size_t(nodes) + 1, 0);
  std::vector<std::string> names;
  struct PipeEnds {
    std::string id;
    int32_t from = 0, to = 0;
  };
  // Ids and end nodes are read once here, so the search for each record compares strings in
  // memory. Slot p belongs to pipe p and slot 0 is unused.
  std::vector<PipeEnds> links(size_t(pipes) + 1);
  if (method != 0) {
    for (int32_t p = 1; p <= pipes; ++p) {
      // A deleted pipe keeps an empty id. The searches below test for deletion again, or a record
      // with a blank id would match such a slot.
      if (GetPdtChanged(p) < 0) continue;
      links[size_t(p)] = {trimmed(nv::editor::Get_Pipe_Str(p, 43)), int32_t(GetPdtVal(p, buf, 81)),
                          int32_t(GetPdtVal(p, buf, 82))};
    }
  } else {
    names.assign(size_t(nodes) + 1, {});
    for (int32_t i = 1; i <= nodes; ++i) names[size_t(i)] = node_name(i);
  }
  // The search for each record begins at the last match, so a table sorted like the model finds
  // its items within a few steps. With duplicate names or ids the match therefore depends on where
  // the previous record ended.
  int32_t start = 1;
  for (int32_t r = 0; r < n; ++r) {
    const float load = float(nv::shell::Text_To_Num(table.value(r, s.Load_Field)) * factor);
    int32_t end1 = 0, end2 = 0;
    if (method != 0) {
      const std::string id = trimmed(table.value(r, field1));
      int32_t found = 0;
      for (int32_t p = start; p <= pipes && !found; ++p)
        if (GetPdtChanged(p) >= 0 && links[size_t(p)].id == id) found = p;
      // Wraps round to the items before start when nothing was found from start onward.
      for (int32_t p = 1; p < start && p <= pipes && !found; ++p)
        if (GetPdtChanged(p) >= 0 && links[size_t(p)].id == id) found = p;
      if (found) {
        start = found;
        end1 = links[size_t(found)].from;
        end2 = links[size_t(found)].to;
      }
    } else {
      // A field left empty names no second node: the record's whole load
      // goes to the one node it names.
      std::string a = trimmed(table.value(r, field1.empty() ? field2 : field1));
      std::string b = field2.empty() || field1.empty() ? a : trimmed(table.value(r, field2));
      int matches = 0;
      // Kept as a copy because look moves start at each match, while the second pass must still
      // end where the first one began.
      const int32_t from = start;
      auto look = [&](int32_t from, int32_t to) {
        for (int32_t i = from; i <= to && matches < 2; ++i) {
          // An end already found is not replaced, so the second pass only fills the one still
          // missing. With nodes A, B, C, start 3 and a record naming A and C, the first pass sets
          // end2 to 3 and the second sets end1 to 1. When both names are equal, one node fills
          // both ends.
          if (!a.empty() && names[size_t(i)] == a && end1 == 0) end1 = i, ++matches, start = i;
          if (!b.empty() && names[size_t(i)] == b && end2 == 0) end2 = i, ++matches, start = i;
        }
      };
      look(start, nodes);
      if (matches < 2) look(1, std::min(from, nodes));
    }
    // Both ends must be found; a record with one unknown name adds nothing, not even half. A load
    // of 8 gives 4 to each of two nodes, or all 8 to one node that fills both ends.
    if (end1 >= 1 && end1 <= nodes && end2 >= 1 && end2 <= nodes) {
      sum[size_t(end1)] += double(load) / 2;
      sum[size_t(end2)] += double(load) / 2;
      reached[size_t(end1)] = reached[size_t(end2)] = 1;
    }
  }
  // One undo step; only the nodes whose load changes are journaled.
  int16_t new_step = 1;
  for (int32_t i = 1; i <= nodes; ++i) {
    if (GetNdtChanged(i) < 0) continue;
    const double old = ndt(i, 310);
    double value = old;
    // For an old load of 10 and a sum of 4, the node gets 4 with zero set and 14 without. A node
    // no record reached goes to 0 with zero set and otherwise stays at 10.
    if (reached[size_t(i)])
      value = zero != 0 ? sum[size_t(i)] : sum[size_t(i)] + old;
    else if (zero != 0)
      value = 0;
    // Compared in single precision, so a difference lost at that precision makes no undo entry.
    if (float(value) == float(old)) continue;
    // The journal entry must come before the two writes, as it has to hold the old values.
    nv::editor::Undo_Save_Node(i, new_step, 0);
    SetNdtVal(i, 310, "", value);
    SetNdtVal(i, 332, "", 1);
  }
  nv::shell::Set_Busy_Pointer(0);
  // Reached after every completed update, even one that changed no node: the model counts as
  // unsaved and the solution state is reset.
  nv::shell::model_io_state().Model_Saved = 0;
  nv::shell::Set_Solution_State(0);
  if (nv::shell::settings_globals().Preferences[1] != 0)
    nv::platform::msg_box(load_msg::kTableUpdated, load_msg::kTitleReminder, NV_MB_INFORMATION);
  return true;
}

SetUpdateLoad::SetUpdateLoad(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetUpdateLoad");
  setWindowTitle("Update Options...");
  // With only the title hint given, the title bar offers no close button; Escape still arrives
  // through reject.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* v = new QVBoxLayout(this);
  auto* method = new QGroupBox("Update Method...", this);
  auto* mv = new QVBoxLayout(method);
  OPT[0] = new QRadioButton("Using Node Names", method);
  OPT[0]->setToolTip("Select To Update Using The Node Names");
  OPT[1] = new QRadioButton("Using Pipe Link ID's", method);
  OPT[1]->setToolTip("Select To Update Using The Pipe Link ID Numbers");
  mv->addWidget(OPT[0]);
  mv->addWidget(OPT[1]);
  CK = new QCheckBox("Zero Loads Before Updating", this);
  CK->setToolTip("Select To Zero The Loads Before Updating");
  CK->setChecked(true);
  auto* fields = new QGroupBox("Database Field Names...", this);
  auto* fg = new QGridLayout(fields);
  for (int i = 0; i < 2; ++i) {
    LBL[size_t(i)] = new QLabel(i == 0 ? "Node 1 Name:" : "Node 2 Name:", fields);
    LST[size_t(i)] = new QComboBox(fields);
    LST[size_t(i)]->setObjectName(QString("LST%1").arg(i));
    LST[size_t(i)]->setToolTip("Select An Item From The List");
    LST[size_t(i)]->setMinimumContentsLength(24);
    fg->addWidget(LBL[size_t(i)], i, 0);
    fg->addWidget(LST[size_t(i)], i, 1);
  }
  CMD[0] = new QPushButton("&Update", this);
  CMD[0]->setToolTip("Click To Update The External Node Loads");
  CMD[1] = new QPushButton("Ca&ncel", this);
  CMD[1]->setToolTip("Click To Exit Without Performing Update");
  auto* buttons = new QHBoxLayout;
  for (int i = 0; i < 2; ++i) {
    // Keeps Enter in another control from pressing one of these buttons.
    CMD[size_t(i)]->setAutoDefault(false);
    buttons->addWidget(CMD[size_t(i)]);
    connect(CMD[size_t(i)], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
    // A change of method fires toggled on both radio buttons; only the one switched on adjusts the
    // fields.
    connect(OPT[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) OPT_Click(i);
    });
  }
  v->addWidget(method);
  v->addWidget(CK);
  v->addWidget(fields);
  v->addLayout(buttons);
  v->setSizeConstraint(QLayout::SetFixedSize);
  Form_Load();
}

// Resets Dialog_Result, so a value left by an earlier window cannot be taken for this one's.
void SetUpdateLoad::Form_Load() {
  dialog_result() = 0;
  const nv::data::Att_Settings& s = cust_settings();
  OPT[0]->setChecked(true);
  // Called directly because setChecked emits toggled only when the state really changes.
  OPT_Click(0);
  // Checking this button clears the other and, through toggled, hides the second field.
  if (s.Update_By == 1) OPT[1]->setChecked(true);
  CK->setChecked(s.Zero_Loads != 0);
  Fill_Field_Lists();
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetUpdateLoad, 0.5f, 0.5f, 0);
}

void SetUpdateLoad::OPT_Click(int index) {
  LBL[0]->setText(index == 0 ? "Node 1 Name:" : "Pipe ID Value:");
  LBL[1]->setVisible(index == 0);
  LST[1]->setVisible(index == 0);
}

void SetUpdateLoad::Fill_Field_Lists() {
  const nv::data::Att_Settings& s = cust_settings();
  for (QComboBox* c : LST) {
    c->clear();
    // The blank first entry lets a field stay unassigned, which the update tests for.
    c->addItem("");
  }
  if (!readable_type(s.File_Type)) return;
  LoadTable table;
  if (!table.usable()) {
    error(load_msg::kDatabaseError);
    return;
  }
  for (const std::string& name : table.field_names())
    for (QComboBox* c : LST) c->addItem(QString::fromLatin1(name.c_str()));
  nv::lists::ComboBoxList first(LST[0]), second(LST[1]);
  nv::lists::Select_List_Text(first, s.Update_Field_1);
  nv::lists::Select_List_Text(second, s.Update_Field_2);
}

// Update stores the choices first, since the update reads them from the settings and not from the
// controls. Cancel leaves the settings untouched and reports -1.
void SetUpdateLoad::CMD_Click(int index) {
  if (index == 0) {
    nv::editor::Grd_Close_Pipe_Page();
    nv::data::Att_Settings& s = cust_settings();
    s.Update_By = OPT[0]->isChecked() ? 0 : 1;
    s.Update_Field_1 = nv::shell::Buffer_To_Text(nv::shell::combo_text(LST[0]));
    s.Update_Field_2 = nv::shell::Buffer_To_Text(nv::shell::combo_text(LST[1]));
    s.Zero_Loads = CK->isChecked() ? 1 : 0;
    Update_Ext_Q_DBOnly();
    done(QDialog::Accepted);
    return;
  }
  dialog_result() = -1;
  done(QDialog::Rejected);
}

void SetUpdateLoad::Update_Ext_Q_DBOnly() {
  const nv::data::Att_Settings& s = cust_settings();
  // The namespace is spelled out because the member of the same name would hide the free function.
  // By pipe ids the second field goes in as empty, although the settings may still hold a name for
  // it.
  nv::analysis::Update_Ext_Q_DBOnly(s.Update_By, s.Update_Field_1, s.Update_By == 0 ? s.Update_Field_2 : "",
                                    s.Zero_Loads);
}

// Escape takes the same path as the Cancel button, so Dialog_Result becomes -1 there too.
void SetUpdateLoad::reject() { CMD_Click(1); }

void SetUpdateLoad::Form_Unload() {
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetUpdateLoad, 0, 0);
}

void Show_SetUpdateLoad() {
  SetUpdateLoad d(main_window());
  nv::shell::run_modal(d, [&] { d.CMD_Click(1); });
}

}  // namespace nv::analysis
