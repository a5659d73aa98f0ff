#include "editor/SetNodeNumber.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <unordered_set>
#include <vector>

#include "base/form_placement.h"
#include "base/held_selection.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"
#include "editing/command_support.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editor/multi_edit_actions.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr int16_t kProfileData = 331;

// A whole count typed into a box: none when it is no number or past a long.
std::optional<int32_t> whole(QLineEdit* box, const char* what) {
  const std::optional<double> typed =
      nv::shell::Box_Value(box, nv::shell::Whole_Count(what, -2147483647.0, 2147483647.0, "Model"));
  int32_t v = 0;
  if (!typed || !nv::platform::to_int32_half_even(*typed, v)) return std::nullopt;
  return v;
}

bool form_open(int16_t form) { return nv::shell::form_placement_state().Form_Table[size_t(form)].open != 0; }

}  // namespace

SetNodeNumber::SetNodeNumber(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetNodeNumber");
  setWindowTitle("Renumber Specifications...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  QFont f = font();
  f.setPointSizeF(8.25);
  f.setBold(true);
  setFont(f);
  FRM = new QGroupBox(this);
  auto* grid = new QGridLayout(FRM);
  const char* captions[] = {"Starting Number:", "Increment Value:"};
  const char* tips[] = {"Starting Node Number - Type A Value", "Increment For Node Numbers - Type A Value"};
  for (int i = 0; i < 2; ++i) {
    LBL[size_t(i)] = new QLabel(captions[i], FRM);
    DAT[size_t(i)] = new QLineEdit(FRM);
    DAT[size_t(i)]->setObjectName(QString("DAT%1").arg(i));
    DAT[size_t(i)]->setToolTip(tips[i]);
    DAT[size_t(i)]->setMinimumWidth(120);
    DAT[size_t(i)]->installEventFilter(this);
    grid->addWidget(LBL[size_t(i)], i, 0);
    grid->addWidget(DAT[size_t(i)], i, 1);
  }
  PNL = new QLineEdit(this);
  nv::shell::Make_Status_Line(PNL);
  PNL->setToolTip("Renumber Status");
  QPalette p = PNL->palette();
  p.setColor(QPalette::Base, QColor(255, 255, 192));
  PNL->setPalette(p);
  CMD[0] = new QPushButton("&Close", this);
  CMD[0]->setToolTip("Click To Exit");
  CMD[1] = new QPushButton("&Renumber", this);
  CMD[1]->setToolTip("Click To Renumber The Nodes");
  for (QPushButton* b : CMD) b->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CMD[0]);
  buttons->addStretch(1);
  buttons->addWidget(CMD[1]);
  auto* top = new QVBoxLayout(this);
  top->addWidget(FRM);
  top->addWidget(PNL);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);
  connect(CMD[0], &QPushButton::clicked, this, [this] { CMD_Click(0); });
  connect(CMD[1], &QPushButton::clicked, this, [this] { CMD_Click(1); });
  Form_Load();
}

void SetNodeNumber::Form_Load() {
  DAT[0]->setText("10");
  DAT[1]->setText("5");
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetNodeNumber, 0.5f, 0.5f, 1);
}

void SetNodeNumber::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormSetNodeNumber, 0, 1); }

void SetNodeNumber::DAT_GotFocus(int16_t index) {
  nv::shell::neighbour_seams().Select_All_Text(DAT[size_t(index)]);
}

void SetNodeNumber::DAT_KeyPress(int16_t, int16_t& key) {
  if (key == 13) {
    key = 0;
    nv::shell::Send_Tab_Key();
  }
}

bool SetNodeNumber::eventFilter(QObject* watched, QEvent* event) {
  for (int16_t i = 0; i < 2; ++i) {
    if (watched != DAT[size_t(i)]) continue;
    if (event->type() == QEvent::FocusIn) DAT_GotFocus(i);
    if (event->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        int16_t key = 13;
        DAT_KeyPress(i, key);
        if (key == 0) return true;
      }
    }
  }
  return FormDialog::eventFilter(watched, event);
}

void SetNodeNumber::CMD_Click(int16_t index) {
  if (index == 0) {
    done(QDialog::Rejected);
    return;
  }
  // Node names are whole numbers from the first; the renumbered nodes mark
  // the model where their names are written.
  const std::optional<int32_t> start = whole(DAT[0], "Starting Number");
  const std::optional<int32_t> step = start ? whole(DAT[1], "Increment") : std::nullopt;
  if (!step) return;
  Renumber_Nodes(*start, *step, multi_edit_state().Renumber_Selected_Only != 0,
                 [this](const std::string& t) { PNL->setText(QString::fromLatin1(t)); });
}

void Renumber_Nodes(int32_t start, int32_t increment, bool selected_only,
                    const std::function<void(const std::string&)>& status) {
  std::vector<int32_t> nodes;
  if (selected_only) {
    const auto& set = pick_state().Selection_Set;
    for (int32_t i = 1; i <= set[0] && i < int32_t(set.size()); ++i) nodes.push_back(set[size_t(i)]);
  } else {
    for (int32_t n = 1; n <= node_count(); ++n) nodes.push_back(n);
  }
  // Where names must be unique, a run that would give a name twice, or a
  // name another node keeps, changes nothing.
  if (nv::shell::settings_globals().Preferences[17] == 0) {
    std::vector<char> renamed(size_t(node_count()) + 1, 0);
    for (int32_t n : nodes) renamed[size_t(n)] = 1;
    std::unordered_set<std::string> kept;
    for (int32_t n = 1; n <= node_count(); ++n)
      if (!renamed[size_t(n)] && GetNdtChanged(n) != -1) kept.insert(nd_text(n, 301));
    std::unordered_set<int64_t> given;
    int64_t s = start;
    for (size_t i = 0; i < nodes.size(); ++i, s += increment) {
      const std::string name = std::to_string(s);
      if (kept.count(name) || !given.insert(s).second) {
        ask("Node Name " + name + " Would Not Be Unique - No Nodes Were Renumbered...", kTitleError,
            NV_MB_OK | NV_MB_CRITICAL);
        if (status) status(" Done");
        return;
      }
    }
  }
  const int32_t rows = nv::shell::model_io_state().Relate_Count;
  int16_t new_step = 1;
  int64_t s = start;
  size_t shown = 0;
  for (int32_t n : nodes) {
    // The status shows progress without the repaints costing more than the
    // renaming itself.
    if (status && (shown++ % 256 == 0)) {
      status(" Node  " + std::to_string(n));
      nv::platform::process_events();
    }
    const std::string name = std::to_string(s);
    s += increment;
    if (nd(n, kProfileData) != 0) {
      char text[300] = {}, value[64] = {};
      const int32_t row = FindRdx(rows, nd_text(n, 301).c_str(), text, value);
      if (row > 0) PutRdx(row, name.c_str(), text, value);
    }
    Undo_Save_Node(n, new_step, 0);
    set_nd_text(n, 301, name);
  }
  if (status) status(" Done");
  nv::shell::Set_Busy_Pointer(0);
}

void CMD_Renumber() {
  if (nv::shell::startup_globals().Model_Loaded == 0) return;
  int16_t& shown = wait_state().Modal_Dialog_Shown;
  shown = 1;
  {
    SetNodeNumber dialog;
    nv::shell::run_modal(dialog, [&] { dialog.CMD_Click(0); });
  }
  shown = 0;
  auto& menus = nv::shell::menu_seams();
  if (form_open(nv::shell::kFormViewNode)) menus.Paint_Rows(nv::shell::kFormViewNode);
  if (form_open(nv::shell::kFormViewPipe)) menus.Paint_Rows(nv::shell::kFormViewPipe);
}

void CMD_Strip_Leading_Zeros() {
  nv::shell::Set_Busy_Pointer(-1);
  using namespace nv::data;
  auto& att = att_state().kinds[kAttCust].settings;
  const bool table = att_file_type(kAttCust) != kAttNone && att_link_on(kAttCust) != 0;
  const std::string key_field = att.Key_Field.empty() ? "LINK_ID" : att.Key_Field;
  int16_t new_step = 1;
  int32_t count = 0;
  const int32_t n = int32_t(cd(1, 448));
  att_write_tally() = {};
  for (int32_t r = 1; r <= n; ++r) {
    if (GetCdtChanged(r) == -1) continue;
    const std::string id = nv::shell::Buffer_To_Text(Get_Cust_Str(r, 422), 0);
    const size_t first = id.find_first_not_of('0');
    if (first == 0 || first == std::string::npos) continue;
    const std::string stripped = id.substr(first);
    // Journalled, and the customer's attribute row renamed with it, so
    // that the customer keeps its attribute record.
    Undo_Save_Cust(r, new_step, 0);
    // A row whose key field cannot hold the new ID keeps the old one, and
    // so does its customer, which would lose the row.
    std::string note;
    if (table && Update_Att_Value(kAttCust, id, key_field, -1, stripped, &note) == 0 && !note.empty()) continue;
    set_cd_text(r, 422, stripped);
    ++count;
  }
  nv::shell::Set_Busy_Pointer(0);
  const std::string done = "Processing Complete - Leading Zeros Removed From " + std::to_string(count) + " Records";
  if (!Say_Att_Refusals(done + " - Customers Whose Row Could Not Take The New ID Keep The Old One"))
    ask(done + "...", kTitleMessage, NV_MB_OK);
}

void CMD_Reset_Fac_Id() { nv::tables::Renumber_Fac_IDs(); }

void bind_renumber_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  m["CMD_Renumber"] = [](MethodCall&) { CMD_Renumber(); };
  m["CMD_Strip_Leading_Zeros"] = [](MethodCall&) { CMD_Strip_Leading_Zeros(); };
  m["CMD_Reset_Fac_Id"] = [](MethodCall&) { CMD_Reset_Fac_Id(); };
}

}  // namespace nv::editor
