#include "tables/attribute_windows/SetDBUpdate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/undo_restore.h"
#include "editor/selection/db_update.h"
#include "editor/selection/query_engine.h"
#include "editor/selection/query_files.h"
#include "editor/selection/query_lists.h"
#include "editor/selection/query_memory.h"
#include "editwin/editor_seams.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "model/model_file_set.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/vb_file.h"
#include "tables/ViewCust.h"
#include "tables/ViewNode.h"
#include "tables/ViewPipe.h"

namespace nv::tables {

using nv::lists::ComboBoxList;
using nv::lists::ListControl;

namespace {

constexpr const char* kTag = "DBUP_10";
constexpr int16_t kAll = 12;

std::unique_ptr<SetDBUpdate>& pending() {
  static std::unique_ptr<SetDBUpdate> w;
  return w;
}

QWidget* main_window() {
  auto& f = nv::shell::neighbour_seams().Main_Window;
  return f ? f() : nullptr;
}

std::string trim(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(" \t");
  return std::string(s.substr(a, b - a + 1));
}

// A box's text as the update and the search take it.
// A box's whole text by the one reader of a typed line: none, said, for one
// with a line end inside.
std::optional<std::string> text_of(const ListControl& box) { return nv::shell::Typed_Line(box.text()); }

bool combo_box(int i) { return i == 1 || i == 4; }

}  // namespace

std::optional<DbUpdateSettings> read_dbupdate_settings(std::string_view bytes) {
  nv::platform::VbTextReader in;
  in.open_text(std::string(bytes));
  std::string line;
  if (!in.line_input(line) || nv::platform::ascii_upper(trim(line)) != kTag) return std::nullopt;
  DbUpdateSettings s;
  for (size_t i = 0; i < 5; ++i) {
    if (!in.line_input(line)) break;
    s.texts[i] = trim(line);
    if (!in.line_input(line)) break;
    int64_t p = -1;
    // A position that is no whole number chooses nothing.
    s.positions[i] = nv::platform::parse_int(trim(line), p) && p >= -1 && p <= INT32_MAX ? int32_t(p) : -1;
  }
  return s;
}

std::string dbupdate_settings_text(const DbUpdateSettings& s) {
  std::string out = std::string(kTag) + "\r\n";
  for (size_t i = 0; i < 5; ++i) out += s.texts[i] + "\r\n" + std::to_string(s.positions[i]) + "\r\n";
  return out;
}

std::string dbupdate_settings_path(int16_t kind) {
  static const char* const suffix[] = {"_cat.ini", "_pat.ini", "_nat.ini"};
  return nv::shell::settings_globals().Settings_Folder + "SetDBUpdate" +
         suffix[kind >= 0 && kind <= 2 ? kind : 0];
}

SetDBUpdate::SetDBUpdate(QWidget* parent) : FormDialog(parent), saved_(nullptr) {
  setObjectName("SetDBUpdate");
  setWindowTitle("Database Update Specifications...");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint);
  auto* outer = new QVBoxLayout(this);
  for (int i = 0; i < 6; ++i) {
    LST[i] = new QComboBox;
    LST[i]->setObjectName(QString("LST(%1)").arg(i));
    LST[i]->setMinimumContentsLength(34);
    LST[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (combo_box(i)) {
      LST[i]->setEditable(true);
      LST[i]->setInsertPolicy(QComboBox::NoInsert);
      LST[i]->lineEdit()->installEventFilter(this);
    }
    LST[i]->installEventFilter(this);
  }
  LBL[1] = new QLabel("Set...");
  LBL[2] = new QLabel("Equal To...");
  LBL[4] = new QLabel("Where...");
  LBL[3] = new QLabel("Is...");
  LBL[0] = new QLabel("To...");
  FRM_SET = new QGroupBox("Value Setting...");
  auto* a = new QVBoxLayout(FRM_SET);
  for (QWidget* w : std::initializer_list<QWidget*>{LBL[1], LST[0], LBL[2], LST[1]}) a->addWidget(w);
  FRM_SEARCH = new QGroupBox("Search Specification...");
  auto* b = new QVBoxLayout(FRM_SEARCH);
  for (QWidget* w : std::initializer_list<QWidget*>{LBL[4], LST[2], LBL[3], LST[3], LBL[0], LST[4]})
    b->addWidget(w);
  FRM_SAVED = new QGroupBox("Saved Specifications...");
  auto* c = new QVBoxLayout(FRM_SAVED);
  c->addWidget(LST[5]);
  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(FRM_SET);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(FRM_SEARCH);
  right->addWidget(FRM_SAVED);
  top->addLayout(left);
  top->addLayout(right);
  outer->addLayout(top);
  CMD_APPLY = new QPushButton("&Apply");
  const char* captions[5] = {nullptr, "&Close", "&Save Current Specification",
                             "&Delete Displayed Specification", "&Restore"};
  auto* row = new QHBoxLayout;
  row->addWidget(CMD_APPLY);
  for (int16_t i = 4; i >= 1; --i) {
    CMD[i] = new QPushButton(captions[i]);
    connect(CMD[i], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }
  row->addWidget(CMD[4]);
  row->addWidget(CMD[2]);
  row->addWidget(CMD[3]);
  row->addStretch();
  row->addWidget(CMD[1]);
  outer->addLayout(row);
  connect(CMD_APPLY, &QPushButton::clicked, this, [this] { CMD_APPLY_Click(); });
  // Return closes: a stray one must not apply whatever value stands.
  CMD_APPLY->setAutoDefault(false);
  CMD[1]->setDefault(true);
  for (int16_t i : {2, 3, 5})
    connect(LST[i], QOverload<int>::of(&QComboBox::activated), this, [this, i](int) { LST_Click(i); });
  connect(LST[4], QOverload<int>::of(&QComboBox::activated), this, [this](int) {
    ComboBoxList v(LST[4]);
    if (v.tag() == nv::editor::kValueColour) nv::editor::Show_Color_In_Combo(v);
  });
  saved_ = SavedSpecs(LST[5]);
}

void SetDBUpdate::Form_Load() {
  applied_ = false;
  kind_ = nv::shell::menu_state().Att_Kind;
  if (kind_ < 0 || kind_ > 2) kind_ = 0;
  ComboBoxList set(LST[0], true), equal(LST[1]), where(LST[2], true), is(LST[3]), to(LST[4]);
  set.clear();
  equal.clear();
  where.clear();
  using namespace nv::lists;
  if (kind_ == 0 && nv::editor::cust_count() > 0) {
    Make_Cust_List(set, "CDT_MUP", 0);
    Make_Cust_List(equal, "CDT_CATT", 0);
    Make_Cust_List(where, "CDT_MUP", 0);
    Make_Cust_List(where, "CI_CATT_MUP_PREFIX", 0);
  } else if (kind_ == 1) {
    Make_Pipe_List(set, "PDT_MUP", 0);
    Make_Pipe_List(equal, "PDT_PATT", 0);
    Make_Pipe_List(where, "PDT_MUP", 0);
    Make_Pipe_List(where, "PI_PATT_MUP_PREFIX", 0);
  } else if (kind_ == 2) {
    Make_Node_List(set, "NDT_MUP", 0);
    Make_Node_List(equal, "NI_NATT", 0);
    Make_Node_List(where, "NDT_MUP", 0);
    Make_Node_List(where, "NI_NATT_MUP_PREFIX", 0);
  }
  saved_.list();
  ComboBoxList saved(LST[5], true);
  if (saved.count() > 0) {
    saved.set_list_index(0);
    LST_Click(5);
  }
  if (where.count() > 0)
    nv::editor::Restore_Last_Query(nv::editor::query_memory().Last_Search_Field, where, is, to,
                                   [this] { LST_Click(2); });
  bool all = false;
  for (int i = 0; i < is.count(); ++i) all = all || is.item_data(i) == kAll;
  if (!all) is.add_item("All", kAll);
  Get_Data(dbupdate_settings_path(kind_));
  CMD[4]->setEnabled(nv::shell::settings_globals().Preferences[4] != 0);
  adjustSize();
  nv::shell::Restore_Form_Placement(this, 0, 0.5f, 0.5f, 0);
}

bool SetDBUpdate::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      (qobject_cast<QComboBox*>(watched) || qobject_cast<QLineEdit*>(watched))) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      nv::shell::Send_Tab_Key();
      return true;
    }
  }
  return FormDialog::eventFilter(watched, event);
}

void SetDBUpdate::Form_Unload() {
  Save_Data(dbupdate_settings_path(kind_));
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetDBUpdate, -1, 0);
  if (!applied_) return;
  if (ViewNode* v = open_view_node()) v->Paint_Rows();
  if (ViewPipe* v = open_view_pipe()) v->Paint_Rows();
  if (ViewCust* v = open_view_cust()) v->Paint_Rows();
}

void SetDBUpdate::Get_Data(const std::string& file) {
  auto choose = [this](int i, const std::string& text, int32_t position) {
    ComboBoxList box(LST[i]);
    if (combo_box(i)) {
      // The entry of the saved text, wherever the list now has it; a text
      // the list does not hold stays typed.
      int found = -1;
      for (int k = 0; k < box.count() && found < 0; ++k)
        if (nv::platform::ascii_upper(box.caption(k)) == nv::platform::ascii_upper(text)) found = k;
      if (position < 0 && text.empty() && box.count() > 0) found = 0;
      box.set_list_index(found);
      if (found < 0) box.set_text(text);
    } else {
      nv::lists::Select_List_Text(box, text, 0);
    }
    if (i == 2) LST_Click(2);
    if (i == 3) LST_Click(3);
  };
  if (nv::model::File_Exists(file) == 0) {
    for (int i = 0; i < 5; ++i) choose(i, "", -1);
    return;
  }
  nv::platform::VbTextReader in;
  if (!in.open(file)) return;
  std::string bytes, line;
  while (in.line_input(line)) bytes += line + "\r\n";
  const std::optional<DbUpdateSettings> s = read_dbupdate_settings(bytes);
  if (!s) return;
  for (int i = 0; i < 5; ++i) choose(i, s->texts[size_t(i)], s->positions[size_t(i)]);
}

void SetDBUpdate::Save_Data(const std::string& file) {
  DbUpdateSettings s;
  for (int i = 0; i < 5; ++i) {
    ComboBoxList box(LST[i]);
    s.texts[size_t(i)] = box.text();
    s.positions[size_t(i)] = box.list_index();
  }
  nv::platform::VbTextWriter out;
  if (!nv::model::Side_File_Opened(out, file)) return;
  out.print_line(kTag);
  for (int i = 0; i < 5; ++i) {
    out.print_line(s.texts[size_t(i)]);
    out.print_line(std::to_string(s.positions[size_t(i)]));
  }
  nv::model::Side_File_Closed(out);
}

void SetDBUpdate::LST_Click(int16_t index) {
  ComboBoxList where(LST[2]), is(LST[3]), to(LST[4]);
  switch (index) {
    case 2: {
      if (where.list_index() < 0) return;
      const int16_t field = int16_t(nv::lists::Get_List_Code(where));
      nv::editor::Fill_Operator_List(field, is);
      is.add_item("All", kAll);
      nv::editor::Fill_Value_List(field, to, 0);
      break;
    }
    case 3: {
      const bool all = nv::platform::ascii_upper(is.text()) == "ALL";
      for (QWidget* w : std::initializer_list<QWidget*>{LBL[0], LBL[4], LST[2], LST[4]}) w->setVisible(!all);
      break;
    }
    case 5: {
      ComboBoxList field(LST[2], true);
      saved_.load(field, is, to, [this] { LST_Click(2); });
      LST_Click(3);
      break;
    }
    default:
      break;
  }
}

void SetDBUpdate::CMD_APPLY_Click() {
  ComboBoxList set(LST[0]), equal(LST[1]), where(LST[2]), is(LST[3]), to(LST[4]);
  // A search value that is no number is refused before anything is updated.
  if (where.list_index() >= 0 && is.list_index() >= 0 &&
      !nv::editor::Typed_Query_Value(int16_t(nv::lists::Get_List_Code(where)),
                                     int16_t(nv::lists::Get_List_Code(is)), to))
    return;
  const std::optional<std::string> typed_value = text_of(equal), typed_search = text_of(to);
  if (!typed_value || !typed_search) return;
  nv::shell::model_io_state().Model_Saved = 0;
  applied_ = true;
  nv::shell::Set_Busy_Pointer(-1);
  const int16_t set_field = set.list_index() >= 0 ? int16_t(nv::lists::Get_List_Code(set)) : int16_t(-1);
  const std::string& value_text = *typed_value;
  const int32_t value_code = equal.list_index() >= 0 ? equal.item_data(equal.list_index()) : -1;
  const int16_t search_field =
      where.list_index() >= 0 ? int16_t(nv::lists::Get_List_Code(where)) : int16_t(-1);
  const int16_t op = is.list_index() >= 0 ? int16_t(nv::lists::Get_List_Code(is)) : int16_t(0);
  std::string search_text = *typed_search;
  int32_t search_code = to.list_index() >= 0 ? to.item_data(to.list_index()) : 0;
  if (to.tag() == nv::editor::kValueColour) {
    search_code = nv::editor::Value_Box_Entry(to).value_or(0);
    search_text = std::to_string(search_code);
  }
  nv::editor::query_memory().Last_Search_Field = search_field;
  nv::editor::Save_Last_Query(where, is, to);
  auto& set_ = nv::editor::pick_state().Selection_Set;
  set_.assign(2, 0);
  nv::editor::editor_seams().Query_Caller = nv::shell::kFormSetDBUpdate;
  if (set_field >= 0) nv::editor::Run_Item_Search(set_field, search_field, op, search_text, search_code, -1);
  if (set_.empty()) set_.assign(2, 0);
  nv::editor::Apply_DB_Update(set_field, value_text, op, value_code);
  nv::shell::Set_Busy_Pointer(0);
  nv::shell::Set_Solution_State(0);
  if (nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open != 0)
    nv::editor::Paint_Image(1, 1);
}

void SetDBUpdate::CMD_Click(int16_t index) {
  ComboBoxList where(LST[2]), is(LST[3]), to(LST[4]);
  switch (index) {
    case 1:
      done(0);
      break;
    case 2:
      if (where.list_index() >= 0) saved_.save(where, is, to);
      break;
    case 3:
      saved_.remove();
      break;
    case 4:
      nv::editor::Undo_Restore(-1, 0, 0);
      break;
    default:
      break;
  }
}

void Show_SetDBUpdate() {
  std::unique_ptr<SetDBUpdate> w = std::move(pending());
  if (!w) {
    w = std::make_unique<SetDBUpdate>(main_window());
    w->Form_Load();
  }
  nv::shell::run_modal(*w, [&] { w->CMD_Click(1); });
}

}  // namespace nv::tables
