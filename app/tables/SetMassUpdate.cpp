#include "tables/SetMassUpdate.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <filesystem>

#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/model_io.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/window_front.h"
#include "data/attributes/att_types.h"
#include "editing/undo_restore.h"
#include "editor/selection/query_engine.h"
#include "editor/selection/query_files.h"
#include "editor/selection/query_lists.h"
#include "editor/selection/query_memory.h"
#include "editwin/editor_seams.h"
#include "editwin/paint_image.h"
#include "editwin/store_counts.h"
#include "lists/annotation_lists.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "model/model_file_set.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "tables/ViewCust.h"
#include "tables/ViewNode.h"
#include "tables/ViewPipe.h"
#include "tables/fnct_calc.h"
#include "tables/table_window.h"

namespace nv::tables {
namespace {

using nv::lists::ComboBoxList;
using nv::lists::Get_List_Code;
using nv::lists::ListControl;
using nv::lists::Select_List_Code;

using MakeList = void (*)(ListControl&, const std::string&, int16_t);

// One Mass_Update_Type: its caption, the vocabulary of its fields, the
// field lists of the value to set and of the search (a second key is
// appended to the first).
struct TypeRow {
  int16_t code;
  const char* caption;
  MakeList make;
  const char* set[2];
  const char* where[2];
};

const TypeRow kTypes[] = {
    {kMupLines,
     "User Graphic Line Data",
     nv::lists::Make_Annotation_List,
     {"UGD_LINE_MUP", nullptr},
     {"UGD_LINE_ITEM", nullptr}},
    {kMupNodes,
     "Node Model Data",
     nv::lists::Make_Node_List,
     {"NDT_MUP_NOPREFIX", "NDT_MUP_GRPH_NOPREFIX"},
     {"NDT_ITEM_NOPREFIX", "NDT_GRPH_NOPREFIX"}},
    {kMupPipes,
     "Pipe Model Data",
     nv::lists::Make_Pipe_List,
     {"PDT_MUP_NOPREFIX", "PDT_MUP_GRPH_NOPREFIX"},
     {"PDT_ITEM_NOPREFIX", "PDT_GRPH_NOPREFIX"}},
    {kMupCusts,
     "Customer Model Data",
     nv::lists::Make_Cust_List,
     {"CDT_MUP_NOPREFIX", "CDT_MUP_GRPH_NOPREFIX"},
     {"CDT_ITEM_NOPREFIX", "CDT_GRPH_NOPREFIX"}},
    {kMupSymbols,
     "User Graphic Symbol Data",
     nv::lists::Make_Annotation_List,
     {"UGD_SYM_MUP", nullptr},
     {"UGD_SYM_ITEM", nullptr}},
    {kMupTexts,
     "User Text Data",
     nv::lists::Make_Annotation_List,
     {"GTX_MUP", nullptr},
     {"GTX_ITEM", nullptr}},
    {kMupCustAtt,
     "Customer Attribute Data",
     nv::lists::Make_Cust_List,
     {"CDT_CATT", nullptr},
     {"CDT_CATT", nullptr}},
    {kMupPipeAtt,
     "Pipe Attribute Data",
     nv::lists::Make_Pipe_List,
     {"PDT_PATT", nullptr},
     {"PDT_PATT", nullptr}},
    // A node attribute table is searched through the nodes' model data.
    {kMupNodeAtt,
     "Node Attribute Data",
     nv::lists::Make_Node_List,
     {"NDT_NATT", nullptr},
     {nullptr, nullptr}},
};

const TypeRow* type_row(int32_t code) {
  for (const TypeRow& t : kTypes)
    if (t.code == code) return &t;
  return nullptr;
}

const char* caption_of(int16_t code) { return type_row(code)->caption; }

bool attributes_open(int16_t kind) { return nv::data::att_attached(kind) != 0; }

bool offered(int16_t code) {
  switch (code) {
    case kMupLines:
    case kMupSymbols:
      return nv::editor::ugd_count() > 0;
    case kMupNodes:
      return nv::editor::node_count() > 0;
    case kMupPipes:
      return nv::editor::pipe_count() > 0;
    case kMupCusts:
      return nv::editor::cust_count() > 0;
    case kMupTexts:
      return nv::editor::gtx_count() > 0;
    case kMupCustAtt:
      return nv::editor::cust_count() > 0 && nv::data::att_linked_table_open(nv::data::kAttCust);
    case kMupPipeAtt:
      return nv::editor::pipe_count() > 0 && nv::data::att_linked_table_open(nv::data::kAttPipe);
    case kMupNodeAtt:
      return nv::editor::node_count() > 0 && nv::data::att_linked_table_open(nv::data::kAttNode);
    default:
      return false;
  }
}

// Fills the list from the row's keys; false for a code of no row.
bool fill_fields(QComboBox* combo, int32_t code, bool search) {
  const TypeRow* t = type_row(code);
  if (!t) return false;
  const char* const* keys = search ? t->where : t->set;
  if (!keys[0]) return false;
  ComboBoxList list(combo, true);
  t->make(list, keys[0], 1);
  if (keys[1]) t->make(list, keys[1], 0);
  return true;
}

// A value box's whole text by the one reader of a typed line: none (said)
// for a text with a line end inside ("5<LF>7" was taken as 5).
std::optional<std::string> text_of(const QComboBox* c) { return nv::shell::Typed_Line(nv::shell::combo_text(c)); }

// The search value as the engine takes it: the text of a typed or named
// value, else the code (a picked colour's) as decimal text.
std::optional<std::string> search_text_of(QComboBox* c) {
  const ComboBoxList box(c);
  const std::string kind = box.tag();
  if (kind == nv::editor::kValueFree || kind == nv::editor::kValueNamed) return text_of(c);
  // A coded value that names no entry searches for no entry's code: the
  // engine's -1, as the dialogs of conditions have it.
  return std::to_string(nv::editor::Value_Box_Entry(box).value_or(-1));
}

bool same_step(int16_t slot, const std::vector<nv::editor::UndoEntry>& entries) {
  const nv::editor::UndoStep* s = nv::editor::current_undo_step();
  if (!s || slot == 0 || nv::editor::current_undo_slot() != slot) return false;
  if (size_t(s->Entry_Count) + 1 != entries.size()) return false;
  for (size_t e = 1; e < entries.size(); ++e) {
    const nv::editor::UndoEntry& a = s->Entries[e];
    const nv::editor::UndoEntry& b = entries[e];
    if (a.Added != b.Added || a.UndoType != b.UndoType || a.Record != b.Record) return false;
  }
  return true;
}

std::vector<nv::editor::UndoEntry> step_entries() {
  const nv::editor::UndoStep* s = nv::editor::current_undo_step();
  if (!s) return {};
  return std::vector<nv::editor::UndoEntry>(s->Entries.begin(), s->Entries.begin() + (s->Entry_Count + 1));
}

QComboBox* make_combo(QWidget* parent, const char* name, bool editable, const char* tip) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(editable);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setToolTip(tip);
  c->setMinimumWidth(320);
  c->setMaxVisibleItems(20);
  return c;
}

QPushButton* make_button(QWidget* parent, const char* name, const char* caption, const char* tip) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setToolTip(tip);
  return b;
}

QPointer<SetMassUpdate>& open_dialog() {
  static QPointer<SetMassUpdate> d;
  return d;
}

constexpr const char* kTitleMessage = "Norvanta Message...";

}  // namespace

MassUpdateEngine& mass_update_engine() {
  static MassUpdateEngine e = [] {
    MassUpdateEngine d;
    d.Run_Item_Search = Run_Item_Search;
    d.Apply_Field_Update = Apply_Field_Update;
    return d;
  }();
  return e;
}

void reset_mass_update_engine() {
  mass_update_engine().Run_Item_Search = Run_Item_Search;
  mass_update_engine().Apply_Field_Update = Apply_Field_Update;
}

int16_t Mass_Update_Search_Mode(int16_t update, int16_t search) {
  struct Pair {
    int16_t update, search, mode;
  };
  static const Pair kPairs[] = {
      {kMupLines, kMupLines, 1},     {kMupNodes, kMupNodes, 2},      {kMupNodes, kMupPipes, 14},
      {kMupPipes, kMupNodes, 15},    {kMupPipes, kMupPipes, 3},      {kMupPipes, kMupPipeAtt, 21},
      {kMupCusts, kMupPipes, 16},    {kMupCusts, kMupCusts, 4},      {kMupCusts, kMupCustAtt, 12},
      {kMupSymbols, kMupSymbols, 8}, {kMupTexts, kMupTexts, 9},      {kMupCustAtt, kMupPipes, 23},
      {kMupCustAtt, kMupCusts, 13},  {kMupCustAtt, kMupCustAtt, 17}, {kMupPipeAtt, kMupNodes, 24},
      {kMupPipeAtt, kMupPipes, 19},  {kMupPipeAtt, kMupPipeAtt, 18}, {kMupNodeAtt, kMupNodes, 2},
  };
  for (const Pair& p : kPairs)
    if (p.update == update && p.search == search) return p.mode;
  return 0;
}

std::string Mass_Update_Ini_Path() {
  return nv::shell::settings_globals().Settings_Folder + "SetMassUpdate.ini";
}

SetMassUpdate::SetMassUpdate(QWidget* parent) : QWidget(parent) {
  setObjectName("SetMassUpdate");
  setWindowTitle("Mass Update Specifications...");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  static const char* const kFrames[3] = {"Value Setting...", "Search Specification...",
                                         "Saved Search Specifications..."};
  for (int i = 0; i < 3; ++i) {
    FRM[i] = new QGroupBox(kFrames[i], this);
    FRM[i]->setObjectName(QString("FRM_%1").arg(i));
  }
  LST_MUP_TYPE =
      make_combo(FRM[0], "LST_MUP_TYPE", false, "Model Feature To Update - Select An Item From The List");
  LST_SET = make_combo(FRM[0], "LST_SET", false, "Value To Set - Select An Item From The List");
  LST_EQUAL = make_combo(FRM[0], "LST_EQUAL", true,
                         "New Value - Either Type A Value Or Select An Item From The List");
  OPT_ALL = new QRadioButton("Apply To All Records", FRM[1]);
  OPT_ALL->setObjectName("OPT_ALL");
  OPT_ALL->setToolTip("Select This Option To Apply To All Records Of Selected Type");
  OPT_WHERE = new QRadioButton("Apply Only To A Selection Set...", FRM[1]);
  OPT_WHERE->setObjectName("OPT_WHERE");
  OPT_WHERE->setToolTip("Select This Option To Apply Only To Records Meeting The Following Criteria");
  OPT_ALL->setChecked(true);
  LST_SEL_TYPE = make_combo(FRM[1], "LST_SEL_TYPE", false,
                            "Model Data Or Attribute Type - Select An Item From The List");
  LST_WHERE = make_combo(FRM[1], "LST_WHERE", false, "Value To Query - Select An Item From The List");
  LST_IS = make_combo(FRM[1], "LST_IS", false, "Query Operator - Select An Item From The List");
  LST_TO = make_combo(FRM[1], "LST_TO", true,
                      "Query Condition - Either Type A Value Or Select An Item From The List");
  LST_SPEC = make_combo(FRM[2], "LST_SPEC", false, "Saved Specifications - Select An Item From The List");
  CMD_SAVE_SPEC = make_button(FRM[2], "CMD_SAVE_SPEC", "&Save Current Specification",
                              "Click To Save The Current Specification");
  CMD_DEL_SPEC = make_button(FRM[2], "CMD_DEL_SPEC", "&Delete Displayed Specification",
                             "Click To Delete Displayed Specification");
  CMD_APPLY = make_button(this, "CMD_APPLY", "&Update", "Click To Update The Specified Data Values");
  CMD_RESTORE = make_button(this, "CMD_RESTORE", "&Restore", "Click To Restore Previous Data Values");
  CMD_CLOSE = make_button(this, "CMD_CLOSE", "&Close", "Click To Exit");

  static const char* const kLabels[7] = {"Item Type...", "Set...", "Equal To...", "Item Type...",
                                         "Where...",     "Is...",  "To..."};
  for (int i = 0; i < 7; ++i) LBL[i] = new QLabel(kLabels[i], FRM[i < 3 ? 0 : 1]);
  auto* g0 = new QGridLayout(FRM[0]);
  QComboBox* const value_lists[3] = {LST_MUP_TYPE, LST_SET, LST_EQUAL};
  for (int i = 0; i < 3; ++i) {
    g0->addWidget(LBL[i], i, 0);
    g0->addWidget(value_lists[i], i, 1);
  }
  auto* g1 = new QGridLayout(FRM[1]);
  g1->addWidget(OPT_ALL, 0, 0, 1, 2);
  g1->addWidget(OPT_WHERE, 1, 0, 1, 2);
  QComboBox* const search_lists[4] = {LST_SEL_TYPE, LST_WHERE, LST_IS, LST_TO};
  for (int i = 0; i < 4; ++i) {
    g1->addWidget(LBL[3 + i], 2 + i, 0);
    g1->addWidget(search_lists[i], 2 + i, 1);
  }
  for (QGridLayout* g : {g0, g1}) {
    g->setColumnMinimumWidth(0, 110);
    g->setColumnStretch(1, 1);
  }
  auto* g2 = new QVBoxLayout(FRM[2]);
  g2->addWidget(LST_SPEC);
  auto* saved = new QHBoxLayout;
  saved->addWidget(CMD_SAVE_SPEC);
  saved->addWidget(CMD_DEL_SPEC);
  g2->addLayout(saved);
  auto* root = new QVBoxLayout(this);
  for (QGroupBox* f : FRM) root->addWidget(f);
  auto* row = new QHBoxLayout;
  for (QPushButton* b : {CMD_APPLY, CMD_RESTORE, CMD_CLOSE}) {
    b->setMinimumWidth(120);
    row->addWidget(b);
  }
  root->addLayout(row);
  // A fixed window: the layout's own size.
  root->setSizeConstraint(QLayout::SetFixedSize);

  auto on = [this](QComboBox* c, void (SetMassUpdate::*handler)()) {
    connect(c, qOverload<int>(&QComboBox::activated), this, [this, handler](int) { (this->*handler)(); });
  };
  on(LST_MUP_TYPE, &SetMassUpdate::LST_MUP_TYPE_Click);
  on(LST_SEL_TYPE, &SetMassUpdate::LST_SEL_TYPE_Click);
  on(LST_SET, &SetMassUpdate::LST_SET_Click);
  on(LST_WHERE, &SetMassUpdate::LST_WHERE_Click);
  on(LST_EQUAL, &SetMassUpdate::LST_EQUAL_Click);
  on(LST_TO, &SetMassUpdate::LST_TO_Click);
  on(LST_SPEC, &SetMassUpdate::LST_SPEC_Click);
  connect(OPT_ALL, &QRadioButton::clicked, this, [this] { OPT_ALL_Click(); });
  connect(OPT_WHERE, &QRadioButton::clicked, this, [this] { OPT_WHERE_Click(); });
  connect(CMD_APPLY, &QPushButton::clicked, this, [this] { CMD_APPLY_Click(); });
  connect(CMD_RESTORE, &QPushButton::clicked, this, [this] { CMD_RESTORE_Click(); });
  connect(CMD_SAVE_SPEC, &QPushButton::clicked, this, [this] { CMD_SAVE_SPEC_Click(); });
  connect(CMD_DEL_SPEC, &QPushButton::clicked, this, [this] { CMD_DEL_SPEC_Click(); });
  connect(CMD_CLOSE, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  LST_SET->installEventFilter(this);
}

void SetMassUpdate::Form_Load() {
  data_changed_ = colour_chooser_ = opened_ = false;
  own_slot_ = 0;
  own_entries_.clear();
  ComboBoxList types(LST_MUP_TYPE, true);
  types.clear();
  for (const TypeRow& t : kTypes)
    if (offered(t.code)) types.add_item(t.caption, t.code);
  Ini_IO(1);
  list_saved();
  if (LST_SPEC->count() > 0) LST_SPEC->setCurrentIndex(0);
  CMD_RESTORE->setEnabled(nv::shell::settings_globals().Preferences[4] != 0);
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetMassUpdate, 0.5f, 0.5f, 0);
  colour_chooser_ = opened_ = true;
}

void SetMassUpdate::list_saved() {
  ComboBoxList saved(LST_SPEC, true);
  nv::editor::List_Saved_Queries(saved, files_);
}

void SetMassUpdate::Set_Where(int16_t enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{LST_SEL_TYPE, LST_WHERE, LST_IS, LST_TO, CMD_SAVE_SPEC})
    w->setEnabled(enabled != 0);
}

void SetMassUpdate::Set_Sel_Type(int16_t update) {
  ComboBoxList sel(LST_SEL_TYPE, true);
  sel.clear();
  auto add = [&sel](int16_t code) { sel.add_item(caption_of(code), code); };
  int16_t chosen = update;
  switch (update) {
    case kMupLines:
    case kMupSymbols:
    case kMupTexts:
      add(update);
      break;
    case kMupNodes:
    case kMupNodeAtt:
      add(kMupNodes);
      if (update == kMupNodes && nv::editor::pipe_count() > 0) add(kMupPipes);
      chosen = kMupNodes;
      break;
    case kMupPipes:
    case kMupPipeAtt:
      add(kMupPipes);
      if (attributes_open(nv::data::kAttPipe)) add(kMupPipeAtt);
      add(kMupNodes);
      chosen = kMupPipes;
      break;
    case kMupCusts:
    case kMupCustAtt:
      add(kMupCusts);
      if (attributes_open(nv::data::kAttCust)) add(kMupCustAtt);
      if (nv::editor::pipe_count() > 0) add(kMupPipes);
      chosen = kMupCusts;
      break;
    default:
      return;
  }
  Select_List_Code(sel, chosen);
  LST_SEL_TYPE_Click();
}

void SetMassUpdate::LST_MUP_TYPE_Click() {
  const int32_t code = Get_List_Code(ComboBoxList(LST_MUP_TYPE));
  if (!fill_fields(LST_SET, code, false)) return;
  ComboBoxList fields(LST_SET, true);
  if (code == kMupPipes) {
    fields.add_item("Pipe To Node P Known", 75);
    fields.add_item("Pipe To Node Q Known", 122);
  }
  Select_List_Code(fields, -1);
  LST_SET_Click();
  Set_Sel_Type(int16_t(code));
}

void SetMassUpdate::LST_SEL_TYPE_Click() {
  if (!fill_fields(LST_WHERE, Get_List_Code(ComboBoxList(LST_SEL_TYPE)), true)) return;
  ComboBoxList fields(LST_WHERE);
  Select_List_Code(fields, -1);
  LST_WHERE_Click();
}

void SetMassUpdate::LST_SET_Click() {
  colour_chooser_ = false;
  ComboBoxList values(LST_EQUAL);
  nv::editor::Fill_Value_List(int16_t(Get_List_Code(ComboBoxList(LST_SET))), values, 1);
  colour_chooser_ = isVisible();
}

void SetMassUpdate::LST_WHERE_Click() {
  const int16_t field = int16_t(Get_List_Code(ComboBoxList(LST_WHERE)));
  ComboBoxList relations(LST_IS), values(LST_TO);
  nv::editor::Fill_Operator_List(field, relations);
  colour_chooser_ = false;
  nv::editor::Fill_Value_List(field, values, 0);
  colour_chooser_ = isVisible();
}

void SetMassUpdate::value_click(QComboBox* combo) {
  ComboBoxList box(combo);
  if (box.tag() == nv::editor::kValueColour && colour_chooser_) nv::editor::Show_Color_In_Combo(box);
}
void SetMassUpdate::LST_EQUAL_Click() { value_click(LST_EQUAL); }
void SetMassUpdate::LST_TO_Click() { value_click(LST_TO); }

void SetMassUpdate::OPT_ALL_Click() { Set_Where(0); }
void SetMassUpdate::OPT_WHERE_Click() { Set_Where(1); }

void SetMassUpdate::CMD_APPLY_Click() {
  data_changed_ = true;
  if (auto& f = nv::editor::editor_seams().Grd_Show_Settings_Page) f(1);
  nv::shell::Set_Busy_Pointer(-1);
  const ComboBoxList set(LST_SET), equal(LST_EQUAL), where(LST_WHERE), is(LST_IS), to(LST_TO);
  const int16_t field = int16_t(Get_List_Code(set));
  const std::optional<std::string> typed_value = text_of(LST_EQUAL);
  if (!typed_value) {
    nv::shell::Set_Busy_Pointer(0);
    return;
  }
  const std::string& value = *typed_value;
  const std::optional<int32_t> value_code = nv::editor::Value_Box_Entry(equal);
  // A text typed into a list of coded entries names none of them: refused,
  // not written as the code of no entry into every record found.
  if (nv::editor::Typed_Off_Coded_List(equal)) {
    nv::shell::Set_Busy_Pointer(0);
    nv::platform::msg_box("The " + set.text() + " Value \"" + value +
                              "\" Is Not An Entry Of Its List - No Records Were Updated...",
                          "Norvanta Error...", NV_MB_OK | NV_MB_EXCLAMATION);
    return;
  }
  const int16_t search_field = int16_t(Get_List_Code(where));
  int16_t relation = OPT_ALL->isChecked() ? int16_t(nv::editor::kRelAll) : int16_t(Get_List_Code(is));
  if (!nv::editor::Typed_Query_Value(search_field, relation, to)) {
    nv::shell::Set_Busy_Pointer(0);
    return;
  }
  // A condition on a coded field whose text names no entry finds no entry:
  // refused, where it searched the code -1 ("Facility Table" is -1) and the
  // update wrote every record that entry holds.
  if (relation != nv::editor::kRelAll && relation != nv::editor::kRelEveryRecord &&
      to.tag() == nv::editor::kValueCoded && !nv::editor::Value_Box_Entry(to)) {
    nv::shell::Set_Busy_Pointer(0);
    nv::platform::msg_box("The " + where.text() + " Value \"" + to.text() +
                              "\" Is Not An Entry Of Its List - No Records Were Updated...",
                          "Norvanta Error...", NV_MB_OK | NV_MB_EXCLAMATION);
    return;
  }
  nv::editor::Save_Last_Mass_Update(set, equal, -1);
  const std::optional<std::string> typed_search = search_text_of(LST_TO);
  if (!typed_search) {
    nv::shell::Set_Busy_Pointer(0);
    return;
  }
  const std::string& search_text = *typed_search;
  const int32_t search_code = Get_List_Code(to);
  nv::editor::query_memory().Last_Search_Field = search_field;
  nv::editor::Save_Last_Query(where, is, to);
  int16_t mode = Mass_Update_Search_Mode(int16_t(Get_List_Code(ComboBoxList(LST_MUP_TYPE))),
                                         int16_t(Get_List_Code(ComboBoxList(LST_SEL_TYPE))));
  nv::editor::editor_seams().Query_Caller = nv::shell::kFormSetMassUpdate;
  // The step this update opens is its own: remembered so that Restore
  // undoes it and nothing else.
  const int16_t slot_before = nv::editor::current_undo_slot();
  const int16_t cursor_before = nv::editor::undo_state().Undo_Cursor;
  const std::vector<nv::editor::UndoEntry> before = step_entries();
  mass_update_engine().Run_Item_Search(field, search_field, relation, search_text, search_code, mode);
  mass_update_engine().Apply_Field_Update(field, value, relation, value_code, search_text);
  if (nv::editor::undo_state().Undo_Cursor != cursor_before ||
      nv::editor::current_undo_slot() != slot_before || !same_step(slot_before, before)) {
    own_slot_ = nv::editor::current_undo_slot();
    own_entries_ = step_entries();
  }
  nv::shell::Set_Busy_Pointer(0);
  // Only a run that changed records leaves the model unsaved (the store's
  // mark says so) and its solution stale.
  if (nv::tables::last_field_update().updated > 0) nv::shell::Set_Solution_State(0);
}

void SetMassUpdate::CMD_RESTORE_Click() {
  data_changed_ = true;
  // A later edit made elsewhere (the editor, a table) is not this dialog's
  // to undo; its own step stays reachable through the editor's undo.
  if (!same_step(own_slot_, own_entries_)) {
    nv::platform::msg_box("Nothing To Restore...", "Norvanta Warning...", NV_MB_OK | NV_MB_EXCLAMATION);
    return;
  }
  own_slot_ = 0;
  own_entries_.clear();
  nv::editor::Undo_Restore(-1, 0, 0);
}

void SetMassUpdate::CMD_SAVE_SPEC_Click() {
  ComboBoxList where(LST_WHERE), is(LST_IS), to(LST_TO), sel(LST_SEL_TYPE);
  // The file keeps the value's text only: a colour picked would come back
  // as no colour.
  if (nv::editor::Colour_Field(int16_t(Get_List_Code(where))) && to.list_index() >= 0 &&
      to.item_data(to.list_index()) == 0) {
    nv::platform::msg_box("Cannot Save A Specification With A Color Value...", "Norvanta Warning...",
                          NV_MB_OK | NV_MB_CRITICAL);
    return;
  }
  nv::editor::Mass_Update_File_IO(0, nv::editor::New_Query_File_Path(), where, is, to, sel);
  list_saved();
  LST_SPEC->setCurrentIndex(-1);
  if (nv::shell::settings_globals().Preferences[1] != 0)
    nv::platform::msg_box("Query Saved...", "Norvanta Reminder...", NV_MB_OK | NV_MB_INFORMATION);
}

void SetMassUpdate::CMD_DEL_SPEC_Click() {
  const std::string caption = nv::shell::combo_text(LST_SPEC);
  if (caption.empty()) return;
  if (nv::platform::msg_box("Really Delete " + caption + "...", kTitleMessage,
                            NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2) != NV_ID_YES)
    return;
  const int32_t k = Get_List_Code(ComboBoxList(LST_SPEC));
  if (k >= 0 && size_t(k) < files_.size() && !files_[size_t(k)].empty()) {
    std::error_code ec;
    std::filesystem::remove(nv::shell::settings_globals().Settings_Folder + files_[size_t(k)], ec);
  }
  list_saved();
  nv::platform::msg_box(caption + " Deleted...", kTitleMessage, NV_MB_OK | NV_MB_EXCLAMATION);
}

void SetMassUpdate::LST_SPEC_Click() {
  if (!opened_) return;
  const int32_t k = Get_List_Code(ComboBoxList(LST_SPEC));
  const std::string path = k >= 0 && size_t(k) < files_.size() && !files_[size_t(k)].empty()
                               ? nv::shell::settings_globals().Settings_Folder + files_[size_t(k)]
                               : std::string();
  if (path.empty() || nv::model::File_Exists(path) == 0) {
    nv::platform::beep();
    return;
  }
  ComboBoxList w(LST_WHERE), i(LST_IS), t(LST_TO), s(LST_SEL_TYPE);
  nv::editor::Mass_Update_File_IO(
      1, path, w, i, t, s, [this] { LST_WHERE_Click(); }, [this] { LST_SEL_TYPE_Click(); });
}

void SetMassUpdate::CMD_CLOSE_Click() {
  const ComboBoxList set(LST_SET), equal(LST_EQUAL), where(LST_WHERE), is(LST_IS), to(LST_TO);
  nv::editor::query_memory().Last_Search_Field = int16_t(Get_List_Code(where));
  nv::editor::Save_Last_Mass_Update(set, equal, -1);
  nv::editor::Save_Last_Query(where, is, to);
  if (data_changed_ && nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open != 0)
    nv::editor::Paint_Image(1, 1);
  Ini_IO(0);
  Form_Unload();
  close_mdi_dialog(this);
}

void SetMassUpdate::Form_Unload() {
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetMassUpdate, 0, 0);
  if (!data_changed_) return;
  if (ViewNode* v = open_view_node()) v->Paint_Rows();
  if (ViewPipe* v = open_view_pipe()) v->Paint_Rows();
  if (ViewCust* v = open_view_cust()) v->Paint_Rows();
}

void SetMassUpdate::Ini_IO(int16_t mode) {
  const std::string path = Mass_Update_Ini_Path();
  if (mode == 0) {
    nv::platform::VbTextWriter w;
    if (!nv::model::Side_File_Opened(w, path)) return;
    // A list with nothing chosen writes -1 (which selects its first entry
    // when read): leaving its line out would shift every later line.
    auto code = [&w](QComboBox* c) { w.print_line(nv::editor::Number_Line(Get_List_Code(ComboBoxList(c)))); };
    code(LST_MUP_TYPE);
    code(LST_SET);
    w.print_line(nv::shell::combo_text(LST_EQUAL));
    code(LST_SEL_TYPE);
    code(LST_WHERE);
    code(LST_IS);
    w.print_line(nv::shell::combo_text(LST_TO));
    w.print_line(nv::editor::Number_Line(OPT_ALL->isChecked() ? 1 : 0));
    w.print_line(nv::editor::Number_Line(ComboBoxList(LST_EQUAL).back_color()));
    nv::model::Side_File_Closed(w);
    return;
  }
  nv::platform::VbTextReader r;
  r.open(path);
  // Each list chosen by its code (the first entry when none has it), whose
  // handler refills the lists after it in the chain.
  auto choose = [&r](QComboBox* c, SetMassUpdate* d, void (SetMassUpdate::*handler)()) {
    int16_t v = 0;
    r.input_int16(v);
    ComboBoxList list(c);
    if (list.count() == 0) return;
    Select_List_Code(list, v);
    if (handler) (d->*handler)();
  };
  auto text = [&r](QComboBox* c) {
    std::string line;
    r.line_input(line);
    ComboBoxList list(c);
    nv::lists::Select_List_Text(list, line);
    list.set_text(nv::shell::Buffer_To_Text(line));
  };
  colour_chooser_ = false;
  choose(LST_MUP_TYPE, this, &SetMassUpdate::LST_MUP_TYPE_Click);
  choose(LST_SET, this, &SetMassUpdate::LST_SET_Click);
  text(LST_EQUAL);
  choose(LST_SEL_TYPE, this, &SetMassUpdate::LST_SEL_TYPE_Click);
  choose(LST_WHERE, this, &SetMassUpdate::LST_WHERE_Click);
  choose(LST_IS, this, nullptr);
  text(LST_TO);
  int16_t all = 0;
  r.input_int16(all);
  OPT_ALL->setChecked(all != 0);
  OPT_WHERE->setChecked(all == 0);
  Set_Where(all != 0 ? 0 : 1);
  int32_t colour = 0;
  if (r.input_int32(colour) && nv::editor::Colour_Field(int16_t(Get_List_Code(ComboBoxList(LST_SET)))))
    ComboBoxList(LST_EQUAL).set_back_color(colour);
}

bool SetMassUpdate::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LST_SET && nv::shell::Enter_Moves_Focus(this, event)) return true;
  return QWidget::eventFilter(watched, event);
}

SetMassUpdate* Show_SetMassUpdate() {
  if (SetMassUpdate* open = open_dialog().data()) {
    nv::shell::Bring_Window_Forward(open);
    return open;
  }
  auto* d = new SetMassUpdate;
  open_dialog() = d;
  show_mdi_dialog(d, [d] { d->Form_Load(); });
  return d;
}

}  // namespace nv::tables
