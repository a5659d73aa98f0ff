/*
 * Runs a modal dialog that changes the selected items of one kind, either by setting one field to
 * one value or by choosing a command. Show_SetMultiEdit stores the kind, and Form_Load reads it to
 * fill the lists and decide which tabs are usable. Apply then takes one of two paths: a command
 * code goes into the global Dialog_Result and closes the dialog for the caller to act on, while a
 * field value is written through Apply_Field_Update and the dialog stays open. The last choices
 * and the window placement are remembered between uses.
 */
#include "tables/SetMultiEdit.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "editor/multi_edit_actions.h"
#include "editor/selection/query_files.h"
#include "editor/selection/query_lists.h"
#include "editor/selection/query_memory.h"
#include "lists/annotation_lists.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "tables/fnct_calc.h"

namespace nv::tables {
namespace {

// The record of Last_Mass_Update that remembers a kind's last update:
// customers, nodes, links, user texts, user graphics.
size_t record_of(int16_t item_class) {
  // Takes the item class worked out in Form_Load, not the raw kind. Lines, symbols and images all
  // arrive as class 25 and share record 4 through the default, while user text arrives as 9 and
  // has record 3 to itself.
  switch (item_class) {
    case 4:
      return 0;
    case 2:
      return 1;
    case 3:
      return 2;
    case 9:
      return 3;
    default:
      return 4;
  }
}

// A code names the same action in each table, so 10005 is a move for pipes, nodes, customers and
// graphics alike, and whoever reads the code needs the kind as well. A command added to one of
// these tables must also be added to multi_edit_accepts, or Apply only beeps when it is chosen.
const std::vector<MultiEditCommand> kLinkCommands = {{"Clear Flags For Selected Pipes", 10016},
                                                     {"Copy Selected Pipes", 10009},
                                                     {"Delete Selected Pipes", 10001},
                                                     {"Extract Selected Pipes", 10002},
                                                     {"Find Pipe Crossings", 10019},
                                                     {"Join Selected Pipes", 10018},
                                                     {"Move Selected Pipes", 10005},
                                                     {"Convert Selected Pipes To Service Lines", 10011},
                                                     {"Summarize Selected Pipes", 10006},
                                                     {"Export Selected Pipes To DXF", 10012}};
const std::vector<MultiEditCommand> kNodeCommands = {
    {"Clear Flags For Selected Nodes", 10016}, {"Clear Unbroken Intersection Flags", 10008},
    {"Flag Unbroken Intersections", 10014},    {"Move Selected Nodes", 10005},
    {"Renumber Selected Nodes", 10017},        {"Report Selected Nodes", 10010},
    {"Summarize Selected Nodes", 10006}};
const std::vector<MultiEditCommand> kCustCommands = {{"Assign Service Lines For Selected Customers", 10013},
                                                     {"Clear Flags For Selected Customers", 10016},
                                                     {"Delete Selected Customers", 10001},
                                                     {"Move Selected Customers", 10005},
                                                     {"Reassign Selected Customers Supply Main", 10004},
                                                     {"Stack Selected Customers", 10003},
                                                     {"Summarize Selected Customers", 10006},
                                                     {"Unassign Selected Customers", 10007}};
const std::vector<MultiEditCommand> kLineCommands = {{"Copy Selected User Graphic Lines", 10009},
                                                     {"Delete Selected User Graphic Lines", 10001},
                                                     {"Move Selected User Graphic Lines", 10005},
                                                     {"Ungroup Selected User Graphic Lines", 10015}};
const std::vector<MultiEditCommand> kSymbolCommands = {{"Copy Selected User Graphic Symbols", 10009},
                                                       {"Delete Selected User Graphic Symbols", 10001},
                                                       {"Move Selected User Graphic Symbols", 10005}};
const std::vector<MultiEditCommand> kTextCommands = {{"Copy Selected User Text", 10009},
                                                     {"Delete Selected User Text", 10001},
                                                     {"Move Selected User Text", 10005}};
const std::vector<MultiEditCommand> kImageCommands = {{"Copy Selected User Graphic Images", 10009},
                                                      {"Delete Selected User Graphic Images", 10001},
                                                      {"Move Selected User Graphic Images", 10005},
                                                      {"Stack Selected User Graphic Images", 10003}};

// A link or customer ID is the key of its attribute row in a linked table:
// changing it here would leave the row behind, so it is not offered.
bool linked_table(int16_t att_kind) {
  const int16_t t = nv::data::att_state().kinds[size_t(att_kind)].settings.File_Type;
  return t == 6 || t == 7 || t == 9;
}
// Walks from the last entry to the first, because removing entry i shifts the later ones down by
// one. Going upwards would skip the entry that moves into the gap.
void drop_codes(QComboBox* c, std::initializer_list<int32_t> codes) {
  for (int i = c->count() - 1; i >= 0; --i)
    for (int32_t code : codes)
      if (c->itemData(i).toInt() == code) c->removeItem(i);
}

QComboBox* make_combo(QWidget* parent, const char* name, bool editable, const char* tip) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(editable);
  c->setToolTip(tip);
  // Without NoInsert, Qt would add typed text to an editable list as a new entry when Enter is
  // pressed, and it would then look like one of the offered values.
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setMinimumWidth(360);
  c->setMaxVisibleItems(20);
  return c;
}

constexpr const char* kItemTip = "Item To Change - Select An Item From The List";
constexpr const char* kValueTip = "New Item Value - Either Type A Value Or Select An Item From The List";

}  // namespace

// The sign of the kind is ignored, so -3 gives the same commands as 3. An unknown kind gets a
// static empty list, which keeps the returned reference valid.
const std::vector<MultiEditCommand>& multi_edit_commands(int16_t kind) {
  static const std::vector<MultiEditCommand> none;
  switch (std::abs(kind)) {
    case 1:
      return kLineCommands;
    case 2:
      return kNodeCommands;
    case 3:
      return kLinkCommands;
    case 4:
      return kCustCommands;
    case 8:
      return kSymbolCommands;
    case 9:
      return kTextCommands;
    case 10:
      return kImageCommands;
    default:
      return none;
  }
}

// Decides in CMD_APPLY_Click whether a code is a command to hand back or a field to update. It
// must therefore refuse field codes: with kind 3, code 10005 is accepted, while field code 43 is
// not.
bool multi_edit_accepts(int16_t kind, int32_t code) {
  static const std::vector<int32_t> links = {10001, 10002, 10005, 10006, 10009,
                                             10011, 10012, 10016, 10018, 10019};
  static const std::vector<int32_t> nodes = {10005, 10006, 10008, 10010, 10014, 10016, 10017};
  static const std::vector<int32_t> custs = {10001, 10003, 10004, 10005, 10006, 10007, 10013, 10016};
  static const std::vector<int32_t> features = {10001, 10003, 10005, 10009, 10015};
  const int16_t k = int16_t(std::abs(kind));
  // The four graphic kinds share one list, so it is the union of their commands: 10015 is offered
  // for lines only and 10003 for images only. Any other kind also lands on that list here, and the
  // next check turns it away.
  const auto& list = k == 3 ? links : k == 2 ? nodes : k == 4 ? custs : features;
  if (k != 1 && k != 2 && k != 3 && k != 4 && k != 8 && k != 9 && k != 10) return false;
  return std::find(list.begin(), list.end(), code) != list.end();
}

// Builds the widgets and connections only. The item and command lists stay empty until Form_Load
// has run, since their content depends on the kind.
SetMultiEdit::SetMultiEdit(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetMultiEdit");
  setWindowTitle("Multiple Edit Specifications...");
  // These flags give a title bar without a close box, so the mouse route out of the dialog is
  // through its own buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  TB = new QTabWidget(this);
  TB->setObjectName("TB");
  static const char* const kTabs[3] = {"&Model Data Items", "Co&mmands", "&Attribute Data Items"};
  for (int i = 0; i < 3; ++i) {
    auto* page = new QWidget(TB);
    auto* pl = new QVBoxLayout(page);
    FRM[i] = new QGroupBox(page);
    FRM[i]->setObjectName(QString("FRM_%1").arg(i));
    pl->addWidget(FRM[i]);
    TB->addTab(page, kTabs[i]);
  }
  // The first call for a tab creates the layout of its group box and later calls reuse it, so
  // pairs appear from top to bottom in the order they are added.
  auto add_pair = [this](int tab, int label, QComboBox* combo, const char* caption) {
    auto* l = qobject_cast<QVBoxLayout*>(FRM[tab]->layout());
    if (!l) l = new QVBoxLayout(FRM[tab]);
    LBL[label] = new QLabel(caption, FRM[tab]);
    l->addWidget(LBL[label]);
    l->addWidget(combo);
  };
  LST_SET = make_combo(FRM[0], "LST_SET", false, kItemTip);
  LST_EQUAL = make_combo(FRM[0], "LST_EQUAL", true, kValueTip);
  LST_CMD = make_combo(FRM[1], "LST_CMD", false, "Command To Execute - Select An Item From The List");
  LST[3] = make_combo(FRM[2], "LST_3", false, kItemTip);
  LST[4] = make_combo(FRM[2], "LST_4", true, kValueTip);
  // The first three slots are second names for the named combos, so a loop over LST reaches all
  // five boxes. Only slots 3 and 4, the attribute pair, have no name of their own.
  LST[0] = LST_SET;
  LST[1] = LST_EQUAL;
  LST[2] = LST_CMD;
  add_pair(0, 0, LST_SET, "Set...");
  add_pair(0, 1, LST_EQUAL, "Equal To...");
  add_pair(1, 2, LST_CMD, "Command...");
  add_pair(2, 3, LST[3], "Set...");
  add_pair(2, 4, LST[4], "Equal To...");
  // Must follow the add_pair calls, because a group box has no layout before its first pair and
  // the cast would give a null pointer.
  for (int i = 0; i < 3; ++i) qobject_cast<QVBoxLayout*>(FRM[i]->layout())->addStretch(1);
  for (QComboBox* c : LST) c->installEventFilter(this);
  // The activated signal comes from a user's pick and not from changes made in code, so filling
  // the lists in Form_Load does not run these handlers.
  connect(LST_SET, qOverload<int>(&QComboBox::activated), this, [this](int) { LST_SET_Click(); });
  connect(LST[3], qOverload<int>(&QComboBox::activated), this, [this](int) { LST_Click(3); });
  connect(LST_EQUAL, qOverload<int>(&QComboBox::activated), this, [this](int) { LST_EQUAL_Click(); });
  connect(TB, &QTabWidget::currentChanged, this, [this](int) { TB_Click(); });
  CMD_APPLY = new QPushButton("&Apply", this);
  CMD_APPLY->setObjectName("CMD_APPLY");
  CMD_APPLY->setToolTip("Click To Apply The Changes");
  // The doubled ampersand shows as one character, and the single one makes S the shortcut key.
  CMD_SOLVE = new QPushButton("Close && &Solve", this);
  CMD_SOLVE->setObjectName("CMD_SOLVE");
  CMD_SOLVE->setToolTip("Click To Exit & Solve The Model");
  CMD_CLOSE = new QPushButton("&Close", this);
  CMD_CLOSE->setObjectName("CMD_CLOSE");
  CMD_CLOSE->setToolTip("Click To Exit");
  connect(CMD_APPLY, &QPushButton::clicked, this, [this] { CMD_APPLY_Click(); });
  connect(CMD_SOLVE, &QPushButton::clicked, this, [this] { CMD_SOLVE_Click(); });
  connect(CMD_CLOSE, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  auto* root = new QVBoxLayout(this);
  root->addWidget(TB);
  auto* row = new QHBoxLayout;
  for (QPushButton* b : {CMD_APPLY, CMD_SOLVE, CMD_CLOSE}) {
    b->setMinimumWidth(130);
    row->addWidget(b, 1);
  }
  root->addLayout(row);
  setMinimumWidth(440);
}

// Resets the dialog for the current kind. The order matters: lists are filled first, then tabs are
// disabled, then the saved tab is chosen among those left, and the last update is restored at the
// end, when its item can be found in the lists.
void SetMultiEdit::Form_Load() {
  list_ready_ = false;
  TB->setTabEnabled(1, true);
  TB->setTabEnabled(2, true);
  changes_applied_ = false;
  kind_ = nv::editor::multi_edit_state().Multi_Edit_Kind;
  const int16_t k = int16_t(std::abs(kind_));
  nv::lists::ComboBoxList items(LST_SET, true), atts(LST[3], true), cmds(LST_CMD, true);
  items.clear();
  atts.clear();
  cmds.clear();
  switch (k) {
    case 2:
      nv::lists::Make_Node_List(items, "NDT_MUP", 1);
      nv::lists::Make_Node_List(items, "NDT_MUP_GRPH", 0);
      nv::lists::Make_Node_List(atts, "NI_NATT_MUP", 1);
      break;
    case 3:
      nv::lists::Make_Pipe_List(items, "PDT_MUP", 1);
      nv::lists::Make_Pipe_List(items, "PDT_MUP_GRPH", 0);
      if (linked_table(nv::data::kAttPipe)) drop_codes(LST_SET, {43, 123, 124});
      nv::lists::Make_Pipe_List(atts, "PI_PATT_MUP", 1);
      break;
    case 4:
      nv::lists::Make_Cust_List(items, "CDT_ITEM", 1);
      nv::lists::Make_Cust_List(items, "CDT_GRPH", 0);
      // These two entries are added by hand, and the drop below must come after them because it
      // removes both again when the customer attributes are in a linked table.
      items.add_item("Customer Link ID Number Prefix", 429);
      items.add_item("Customer Link ID Number Suffix", 430);
      if (linked_table(nv::data::kAttCust)) drop_codes(LST_SET, {422, 429, 430});
      nv::lists::Make_Cust_List(atts, "CDT_CATT_MUP", 1);
      break;
    case 9:
      nv::lists::Make_Annotation_List(items, "GTX_MUP", 1);
      break;
    case 1:
      nv::lists::Make_Annotation_List(items, "UGD_LINE_MUP", 1);
      break;
    case 8:
      nv::lists::Make_Annotation_List(items, "UGD_SYM_MUP", 1);
      break;
    case 10:
      nv::lists::Make_Annotation_List(items, "UGD_IMG_MUP", 1);
      break;
    default:
      break;
  }
  for (const auto& c : multi_edit_commands(k)) cmds.add_item(c.caption, c.code);
  // Graphics and texts have no attribute list filled above, so their attribute tab is disabled.
  const bool features = k == 1 || k == 8 || k == 9 || k == 10;
  if (features) {
    nv::lists::Select_List_Code(items, -1);
    TB->setTabEnabled(2, false);
  }
  if (k == 9 || k == 1 || k == 10) Hide_Cmd_Solve();
  // A negative kind means the same items without commands: -2 edits nodes with the command tab
  // disabled.
  if (kind_ < 0) TB->setTabEnabled(1, false);
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetMultiEdit, 0.5f, 0.5f, 0);
  int tab = nv::shell::form_placement_state().Form_Table[nv::shell::kFormSetMultiEdit].tab_index;
  // The saved tab may come from a session with another kind. If tab 2 was saved while editing
  // pipes and the kind is now 9, that tab is disabled and the first one is shown instead.
  if (tab < 0 || tab > 2 || !TB->isTabEnabled(tab)) tab = 0;
  {
    const QSignalBlocker b(TB);
    TB->setCurrentIndex(tab);
  }
  // Called directly because the tab was set with signals blocked, and because Qt sends no change
  // signal when the tab is already current.
  TB_Click();
  const int16_t item_class = features ? int16_t(k == 9 ? 9 : 25) : k;
  nv::lists::ComboBoxList equal(LST_EQUAL);
  // Restores the model data pair and the command. The callback lets the value list be refilled for
  // the restored item, since its entries depend on that item.
  nv::editor::Restore_Last_Mass_Update(
      nv::editor::query_memory().Last_Mass_Update[record_of(item_class)].field, items, equal, cmds,
      [this] { item_changed(LST_SET, LST_EQUAL); });
  LST[3]->setCurrentIndex(-1);
  LST[4]->setCurrentIndex(-1);
  LST[4]->setEditText({});
  list_ready_ = true;
}

void SetMultiEdit::Hide_Cmd_Solve() {
  // The button row's layout then shares its width between Apply and Close.
  CMD_SOLVE->hide();
}

// Gives the item and value boxes of the current tab. The value is null on the command tab, and
// CMD_APPLY_Click relies on that to tell a missing command from a field update.
void SetMultiEdit::Get_Lst_Idx(QComboBox*& item, QComboBox*& value) const {
  switch (TB->currentIndex()) {
    case 1:
      item = LST_CMD;
      value = nullptr;
      break;
    case 2:
      item = LST[3];
      value = LST[4];
      break;
    default:
      item = LST_SET;
      value = LST_EQUAL;
      break;
  }
}

void SetMultiEdit::TB_Click() {
  for (int i = 0; i < 3; ++i) FRM[i]->setEnabled(i == TB->currentIndex());
}

// Refills the value list for the chosen item. While it does so list_ready_ is false, which keeps
// LST_EQUAL_Click from opening the colour chooser. With no item chosen it returns early, leaving
// the old values in place and the flag false.
void SetMultiEdit::item_changed(QComboBox* item, QComboBox* value) {
  list_ready_ = false;
  const int32_t code = item->currentIndex() >= 0 ? item->currentData().toInt() : -1;
  CMD_SOLVE->setEnabled(true);
  if (code == -1) return;
  nv::lists::ComboBoxList box(value);
  nv::editor::Fill_Value_List(int16_t(code), box, 1);
  list_ready_ = true;
}

void SetMultiEdit::LST_SET_Click() { item_changed(LST_SET, LST_EQUAL); }

void SetMultiEdit::LST_Click(int index) {
  if (index == 3) item_changed(LST[3], LST[4]);
}

void SetMultiEdit::LST_EQUAL_Click() {
  nv::lists::ComboBoxList box(LST_EQUAL);
  if (box.tag() == nv::editor::kValueColour && list_ready_) nv::editor::Show_Color_In_Combo(box);
}

void SetMultiEdit::CMD_APPLY_Click() {
  QComboBox *item = nullptr, *value = nullptr;
  Get_Lst_Idx(item, value);
  const int32_t code = item->currentIndex() >= 0 ? item->currentData().toInt() : -1;
  auto& g = nv::shell::settings_globals();
  changes_applied_ = true;
  if (multi_edit_accepts(kind_, code)) {
    // The command is not run here. The code is left in Dialog_Result and the dialog closes, so the
    // caller can carry it out.
    g.Dialog_Result = code;
    done(QDialog::Accepted);
    return;
  }
  // The command tab with no command chosen has nothing to apply.
  if (!value) {
    nv::platform::beep();
    return;
  }
  const std::string text = nv::shell::combo_text(value);
  const nv::lists::ComboBoxList box(value), item_box(item), command_box(LST_CMD);
  const std::optional<int32_t> value_code = nv::editor::Value_Box_Entry(box);
  // A text typed into a list of coded entries names none: refused, not
  // written into every item as a code no entry has.
  if (nv::editor::Typed_Off_Coded_List(box)) {
    nv::platform::msg_box("The " + item_box.text() + " Value \"" + text +
                              "\" Is Not An Entry Of Its List - No Records Were Updated...",
                          "Norvanta Error...", NV_MB_OK | NV_MB_EXCLAMATION);
    return;
  }
  // The command choice is saved along with the field and value, so all three can be restored
  // together. A negative command code is stored as 0.
  nv::editor::Save_Last_Mass_Update(item_box, box,
                                    int16_t(std::max<int32_t>(nv::lists::Get_List_Code(command_box), 0)));
  Apply_Field_Update(int16_t(code), text, 0, value_code, "");
  // Only a run that changed records leaves the model unsaved and its
  // solution stale.
  if (last_field_update().updated > 0) {
    nv::shell::model_io_state().Model_Saved = 0;
    nv::shell::Set_Solution_State(0);
  }
}

// Returns false when the user chooses to stay, and the callers must then leave the dialog open.
// The question is skipped once Apply has been clicked since Form_Load, and No is its default
// button.
bool SetMultiEdit::close_form() {
  if (!changes_applied_ &&
      nv::platform::msg_box("No Changes Have Been Made - Continue To Close Without Applying Changes...",
                            "Norvanta Message...",
                            NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2) != NV_ID_YES)
    return false;
  nv::shell::settings_globals().Dialog_Result = 0;
  return true;
}

void SetMultiEdit::CMD_CLOSE_Click() {
  // Close, Close and Solve, and an accepted command all end with Accepted, so the caller has to
  // read Dialog_Result to tell them apart: 0, -2 or the command code.
  if (close_form()) done(QDialog::Accepted);
}

void SetMultiEdit::CMD_SOLVE_Click() {
  if (!close_form()) return;
  // Set after close_form, which writes 0 there on success and would otherwise wipe out the -2.
  nv::shell::settings_globals().Dialog_Result = -2;
  done(QDialog::Accepted);
}

// Saves the model data pair even when another tab is showing, as the attribute pair is not
// restored by Form_Load. The current tab goes in with the placement and is read back there as
// tab_index.
void SetMultiEdit::Form_Unload() {
  const nv::lists::ComboBoxList item(LST_SET), value(LST_EQUAL), command(LST_CMD);
  nv::editor::Save_Last_Mass_Update(item, value,
                                    int16_t(std::max<int32_t>(nv::lists::Get_List_Code(command), 0)));
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetMultiEdit, int16_t(TB->currentIndex()), 0);
}

bool SetMultiEdit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter moves to the next field and is consumed here. Passed on, it could reach the dialog
      // and press its default button while a value is still being typed.
      focusNextChild();
      return true;
    }
  }
  return FormDialog::eventFilter(watched, event);
}

void Show_SetMultiEdit(int16_t kind) {
  // Must be set before Form_Load, which reads the kind from this state.
  nv::editor::multi_edit_state().Multi_Edit_Kind = kind;
  auto& mw = nv::shell::neighbour_seams().Main_Window;
  SetMultiEdit d(mw ? mw() : nullptr);
  d.Form_Load();
  nv::shell::run_modal(d, [&] {
    // Leaving by this route gives 0, the same result as Close, so a command code from an earlier
    // use cannot be taken for a new choice.
    nv::shell::settings_globals().Dialog_Result = 0;
    d.reject();
  });
}

}  // namespace nv::tables
