/*
 * Runs the dialog that sets which attribute table an item kind uses: its type, file, key,
 * description and load fields, and whether the link is on. Form_Load copies the kind's stored
 * settings into copy_ and fills the widgets from it; choosing a type enables and refills the
 * widgets that type needs. Close runs Save_Data, which reads the widgets into copy_, stores it in
 * the shared kind state and detaches or reopens the table where the change calls for it. Cancel
 * stores nothing of copy_ and leaves -1 as the dialog result.
 */
#include "tables/attribute_windows/SetAtt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "base/file_locks.h"
#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "choosers/choose_file.h"
#include "data/attributes/att_tables.h"
#include "data/attributes/attach.h"
#include "data/attributes/find_by_att.h"
#include "editwin/side_column.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "lists/unit_lists.h"
#include "platform/ansi.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "tables/attribute_windows/ViewDBDef.h"
#include "tables/fnct_report.h"
#include "tables/list_window_place.h"

namespace nv::tables {

using namespace nv::data;
using nv::lists::ComboBoxList;
using nv::platform::FlexGrid;

namespace {

constexpr const char* kTitleWarning = "Norvanta Warning...";
constexpr const char* kTitleError = "Norvanta Error...";
constexpr int32_t kPaleYellow = 0xC0FFFF;  // red 255, green 255, blue 192

// Returns a reference to the shared setting, so assigning to the call changes what other windows
// read.
int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }
bool prompts_on() { return nv::shell::startup_globals().Startup_Done != 0; }
std::string trim(const std::string& s) { return nv::shell::Buffer_To_Text(s); }
std::string text_of(const QLineEdit* e) { return trim(e->text().toLatin1().toStdString()); }
std::string text_of(const QComboBox* c) { return trim(nv::shell::combo_text(c)); }

// Yes when prompts are off, as every confirmation of this dialog.
bool asked_yes(const char* question, const char* title, int32_t default_button) {
  if (!prompts_on()) return true;
  return nv::platform::msg_box(question, title, NV_MB_YESNO | NV_MB_QUESTION | default_button) == NV_ID_YES;
}

struct TypeEntry {
  const char* caption;
  int16_t code;
};
// The list shows these in this order, but the rest of the dialog goes by the code, never by the
// row.
constexpr TypeEntry kTypes[] = {
    {"None", kAttNone},
    {"CSV (Comma Separated Values)", kAttCsv},
    {"dBase III", kAttDbase3},
    {"dBase IV", kAttDbase4},
    {"Excel 8.0 (XLS Workbook)", kAttExcel8},
    {"Linked Attribute", kAttLinked},
    {"Linked UK Attribute", kAttLinkedUK},
};
// The question before a linked table is opened in place of the open one:
// what the new table keeps of the table it replaces.
std::string reopen_question(const Att_Settings& before, int16_t type) {
  // There are three wordings: a table that was not external loses its data changes, an external
  // one turned into kAttLinked hands on its fields without values, and one turned into a design
  // method's type hands on neither.
  const std::string head = "A Change Was Made That Requires The Database To Be Reopened. ";
  if (!is_external_type(before.File_Type))
    return head + "Any Changes That Have Been Made To The Attribtue Data Will Be Lost - Continue...";
  const std::string file = nv::shell::Buffer_To_Text(before.File_Name);
  if (type == kAttLinked)
    return head + "The Linked Table Takes The Fields Of " + file + " But None Of Its Values - Continue...";
  return head +
         "The Linked Table Takes The Fields Of The Design Method's Definition And None Of The Values Of " +
         file + " - Continue...";
}

const char* type_caption(int16_t code) {
  for (const TypeEntry& t : kTypes)
    if (t.code == code) return t.caption;
  return "";
}

// The design methods' own linked tables have no entry a user can choose;
// a kind stored with one lists it, so that the dialog shows and keeps it.
const char* stored_only_caption(int16_t code) {
  // Null means the type has no special caption, and Form_Load then adds no extra entry.
  return code == kAttLinkedUS    ? "Linked US Attribute"
         : code == kAttLinked104 ? "Linked Design Attribute"
                                 : nullptr;
}

const char* kind_caption(int16_t kind) {
  return kind == kAttCust   ? "Customer Attribute File Settings..."
         : kind == kAttPipe ? "Pipe Attribute File Settings..."
                            : "Node Attribute File Settings...";
}

// A dialog placed here is taken by the next Show_SetAtt and run as it stands, without another
// Form_Load.
std::unique_ptr<SetAtt>& pending() {
  static std::unique_ptr<SetAtt> w;
  return w;
}

QWidget* main_window() {
  auto& f = nv::shell::neighbour_seams().Main_Window;
  return f ? f() : nullptr;
}

QComboBox* drop_down(QWidget* parent, const char* name, const char* tip) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setToolTip(tip);
  c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  c->setMinimumContentsLength(28);
  return c;
}

// The choice is made by text, so a chosen text that is not among the items leaves the combo with
// no selection.
void put_only(QComboBox* c, std::initializer_list<const char*> items, const char* chosen) {
  c->clear();
  for (const char* i : items) c->addItem(i);
  c->setCurrentIndex(c->findText(chosen));
}

}  // namespace

// Creates the widgets only. The kind and its settings come with Form_Load, which has to run before
// the dialog is shown.
SetAtt::SetAtt(QWidget* parent) : FormDialog(parent) { build(); }

void SetAtt::build() {
  setObjectName("SetAtt");
  setWindowTitle("Attribute File Settings...");
  // With CustomizeWindowHint the title bar gets just what is asked for, here the title, so it has
  // no close button and the user leaves through Close or Cancel.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint);
  auto* outer = new QVBoxLayout(this);
  TB = new QTabWidget(this);
  TB->setObjectName("TB");
  outer->addWidget(TB);

  FRM0 = new QWidget;
  FRM0->setObjectName("FRM(0)");
  auto* g0 = new QGridLayout(FRM0);
  LBL5 = new QLabel("Attribute File Type:");
  LST_ATT = drop_down(FRM0, "LST_ATT",
                      "Type Of File Containing The Customer Attribute Data - Select An Item From The List");
  g0->addWidget(LBL5, 0, 0);
  g0->addWidget(LST_ATT, 0, 1);
  FRM1 = new QGroupBox("Database Settings...");
  FRM1->setObjectName("FRM(1)");
  auto* g1 = new QGridLayout(FRM1);
  LBL_FILE = new QLabel("Filename:");
  DAT_FILENAME = new QLineEdit;
  DAT_FILENAME->setObjectName("DAT_FILENAME");
  DAT_FILENAME->setToolTip("Either Type The Path & Filename Or Click Browse To Select A Filename");
  DAT_FILENAME->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QString(48, 'x')));
  CMD_FILE = new QPushButton("&Browse");
  CMD_FILE->setToolTip("Click To Select A Filename");
  CK_PATH = new QCheckBox("Use The Model Path Location For The Attibute File Location");
  LBL_ID = new QLabel("Link ID Number Field:");
  LST_ID = drop_down(FRM1, "LST_ID", "Link Identification Field - Select An Item From The List");
  LBL_ADRS = new QLabel("Address Field:");
  LST_DESC = drop_down(FRM1, "LST_DESC", "Address Field - Select An Item From The List");
  LBL_Q = new QLabel("Total Load Field:");
  LST_Q = drop_down(FRM1, "LST_Q", "Total Load Field - Select An Item From The List");
  LBL_QUS = new QLabel("Total Load Units:");
  LST_QUS = drop_down(FRM1, "LST_QUS",
                      "Dimensional Units For The Total Load Values - Select An Item From The List");
  g1->addWidget(LBL_FILE, 0, 0);
  g1->addWidget(DAT_FILENAME, 0, 1);
  g1->addWidget(CMD_FILE, 0, 2);
  g1->addWidget(CK_PATH, 1, 1, 1, 2);
  g1->addWidget(LBL_ID, 2, 0);
  g1->addWidget(LST_ID, 2, 1, 1, 2);
  g1->addWidget(LBL_ADRS, 3, 0);
  g1->addWidget(LST_DESC, 3, 1, 1, 2);
  g1->addWidget(LBL_Q, 4, 0);
  g1->addWidget(LST_Q, 4, 1, 1, 2);
  g1->addWidget(LBL_QUS, 5, 0);
  g1->addWidget(LST_QUS, 5, 1, 1, 2);
  g0->addWidget(FRM1, 1, 0, 1, 2);
  LBL6 = new QLabel("Connection Status:");
  // Both buttons end up with FRM0 as parent, which makes them exclude each other; checking one is
  // enough, and Save_Data reads OPT_ON alone.
  OPT_ON = new QRadioButton("On");
  OPT_OFF = new QRadioButton("Off");
  auto* status = new QHBoxLayout;
  status->addWidget(LBL6);
  status->addWidget(OPT_ON);
  status->addWidget(OPT_OFF);
  status->addStretch();
  g0->addLayout(status, 2, 0, 1, 2);
  g0->setRowStretch(3, 1);
  // Added first, this page is tab 0 and the definition page becomes tab 1. LST_ATT_Click and
  // TB_Click rely on those numbers.
  TB->addTab(FRM0, "&General");

  FRM2 = new QWidget;
  FRM2->setObjectName("FRM(2)");
  auto* v2 = new QVBoxLayout(FRM2);
  LBL7 = new QLabel("Attribute Database Definition...");
  GRD = new FlexGrid(FRM2);
  GRD->setObjectName("GRD");
  GRD->setToolTip("Assigned Data Fields For The Attribute Database Definition");
  CMD4 = new QPushButton("&Edit Attribute Database Definition");
  CMD4->setToolTip("Click To Edit The Attribute Database Definition");
  v2->addWidget(LBL7);
  v2->addWidget(GRD, 1);
  v2->addWidget(CMD4, 0, Qt::AlignLeft);
  TB->addTab(FRM2, "&Other");

  CMD_CLOSE = new QPushButton("&Close");
  CMD_CLOSE->setToolTip("Click To Exit & Save Changes");
  CMD_CANCEL = new QPushButton("Ca&ncel");
  CMD_CANCEL->setToolTip("Click To Exit Without Saving Changes");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CMD_CLOSE);
  buttons->addWidget(CMD_CANCEL);
  outer->addLayout(buttons);

  // The activated signal comes from a user's choice and not from a selection made in code, so
  // Form_Load has to call LST_ATT_Click itself.
  connect(LST_ATT, QOverload<int>::of(&QComboBox::activated), this, [this](int) { LST_ATT_Click(); });
  connect(CMD_FILE, &QPushButton::clicked, this, [this] { Get_DB_File(); });
  connect(CMD4, &QPushButton::clicked, this, [this] { CMD_Click(4); });
  connect(CMD_CLOSE, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { CMD_CANCEL_Click(); });
  connect(TB, &QTabWidget::currentChanged, this, [this](int i) { TB_Click(i); });
  connect(DAT_FILENAME, &QLineEdit::returnPressed, this, [] { nv::shell::Send_Tab_Key(); });
  DAT_FILENAME->installEventFilter(this);
}

// Selects the whole file name when the box gets the focus. The event is still passed on, so the
// box does its own focus handling too.
bool SetAtt::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DAT_FILENAME && event->type() == QEvent::FocusIn) Select_All_Text(DAT_FILENAME);
  return FormDialog::eventFilter(watched, event);
}

// Goes by the entry's code since rows shift: the list for nodes lacks the Linked UK entry.
int16_t SetAtt::selected_type() const { return int16_t(nv::lists::Get_List_Code(ComboBoxList(LST_ATT))); }

// Keeps the file's name and swaps its folder: with the model in C:\jobs, D:\data\pipes.dbf becomes
// C:\jobs\pipes.dbf.
std::string SetAtt::model_folder_path(const std::string& path) const {
  const std::string& model = nv::shell::settings_globals().Current_Model;
  return nv::model::Get_Dir_Part(model) + "\\" + nv::model::Get_File_Part(path);
}

// Loads the dialog for the kind named in the menu state. While loaded_ is false LST_ATT_Click does
// nothing, so the lists can be filled before the type's rules are applied to them.
void SetAtt::Form_Load() {
  dialog_result() = 0;
  loaded_ = type_chosen_ = false;
  nv::shell::Set_Busy_Pointer(-1);
  kind_ = nv::shell::menu_state().Att_Kind;
  if (kind_ < 0 || kind_ >= kAttKinds) kind_ = kAttCust;
  // The dialog edits this copy; the kind's own settings change when Save_Data stores it.
  copy_ = att_state().kinds[size_t(kind_)].settings;

  ComboBoxList types(LST_ATT, true);
  types.clear();
  for (const TypeEntry& t : kTypes)
    if (t.code != kAttLinkedUK || kind_ != kAttNode) types.add_item(t.caption, t.code);
  // Must be added before the selection below, or a stored type without a regular entry could not
  // be selected.
  if (const char* own = stored_only_caption(copy_.File_Type)) types.add_item(own, copy_.File_Type);
  nv::lists::Select_List_Code(types, copy_.File_Type);

  const bool pipes = kind_ == kAttPipe;
  LBL_ID->setText(kind_ == kAttNode ? "Node Name Field:" : "Link ID Number Field:");
  LBL_ADRS->setText(kind_ == kAttCust ? "Address Field:" : "Description Field:");
  // Pipes have no load field or units, so those rows are hidden and their unit list is left
  // unfilled.
  for (QWidget* w : std::initializer_list<QWidget*>{LBL_Q, LST_Q, LBL_QUS, LST_QUS}) w->setVisible(!pipes);
  if (!pipes) {
    ComboBoxList units(LST_QUS);
    nv::lists::Make_Unit_List(units, "QUS", 1);
    nv::lists::Select_List_Text(units, copy_.Load_Units);
  }
  (copy_.Link_On != 0 ? OPT_ON : OPT_OFF)->setChecked(true);
  setWindowTitle(kind_caption(kind_));
  // Puts the stored file name into its box first; LST_ATT_Click below then works with that name.
  Fill_Field_Lists(true);
  loaded_ = true;
  // The dialog is not visible yet, so this call applies the type's rules without clearing the
  // stored file name.
  LST_ATT_Click();
  Paint_DB_Def();
  // LST_ATT_Click has just set the flag, but the user has chosen nothing yet. Left set, a plain
  // Close would make Save_Data ask about and reopen a linked table that did not change.
  type_chosen_ = false;
  TB_Click(TB->currentIndex());
  adjustSize();
  nv::shell::Restore_Form_Placement(this, 0, 0.5f, 0.5f, 0);
  nv::shell::Set_Busy_Pointer(0);
}

void SetAtt::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormSetAtt, -1, 0); }

// Clears the three field lists even when enabling them, so callers fill them afterwards. The unit
// list keeps its items.
void SetAtt::Init_Lists(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{LBL_ID, LST_ID, LBL_ADRS, LST_DESC, LBL_Q, LST_Q, LBL_QUS,
                                                    LST_QUS, LBL_FILE})
    w->setEnabled(enabled);
  LST_ID->clear();
  LST_DESC->clear();
  LST_Q->clear();
}

// Reads the file's fields into the key, description and load lists. The answer is that of the key
// list; the results of the other two reads are not looked at.
bool SetAtt::fill_from_file(const std::string& path, int16_t type, bool csv_filters) {
  ComboBoxList id(LST_ID, true), desc(LST_DESC, true), load(LST_Q, true);
  const bool read = Fill_Att_DB_Fields(id, path, 0, 0, type);
  Fill_Att_DB_Fields(desc, path, csv_filters ? 0 : 2, 1, type);
  Fill_Att_DB_Fields(load, path, csv_filters ? 0 : 1, 1, type);
  return read;
}

// Refills the field lists for the file in the box and selects the stored names in them. With
// from_settings the file name and folder choice come from copy_, otherwise from the widgets. With
// an empty file name the lists stay as they are.
void SetAtt::Fill_Field_Lists(bool from_settings) {
  bool model_folder = CK_PATH->isChecked();
  if (from_settings) {
    DAT_FILENAME->setText(QString::fromLatin1(copy_.File_Name.c_str()));
    model_folder = copy_.Use_Model_Folder != 0;
  }
  if (!DAT_FILENAME->text().isEmpty()) {
    std::string path = text_of(DAT_FILENAME);
    // Only the path to read from is changed; the box goes on showing the name as entered.
    if (model_folder) path = model_folder_path(path);
    const int16_t type = selected_type();
    if (is_external_type(type)) {
      fill_from_file(path, type, type == kAttCsv);
    } else if (is_linked_type(type)) {
      // A linked table gets just its load list here, as LST_ATT_Click puts in its fixed key and
      // description names.
      ComboBoxList load(LST_Q, true);
      Fill_Att_Field_List(load, 1, 1, 1, kind_);
    }
    // The fixed lists of a linked table keep their own choice unless a
    // name is stored.
    ComboBoxList id(LST_ID), desc(LST_DESC), load(LST_Q);
    // For example, a linked kind with an empty Desc_Field keeps the DESCRIPT that put_only chose,
    // where selecting the empty text would replace that choice.
    const bool fixed = is_linked_type(type);
    if (id.count() > 0 && !(fixed && copy_.Key_Field.empty()))
      nv::lists::Select_List_Text(id, copy_.Key_Field);
    if (desc.count() > 0 && !(fixed && copy_.Desc_Field.empty()))
      nv::lists::Select_List_Text(desc, copy_.Desc_Field);
    if (kind_ != kAttPipe && load.count() > 0) nv::lists::Select_List_Text(load, copy_.Load_Field);
  }
  if (from_settings) CK_PATH->setChecked(copy_.Use_Model_Folder != 0);
}

// Brings the widgets in line with the selected type. It first returns the folder box, the second
// tab and the edit button to a common start, then each case turns on or off what its type needs.
void SetAtt::LST_ATT_Click() {
  if (!loaded_) return;
  // A user's new choice drops the file name of the former type; during Form_Load the dialog is
  // hidden and the stored name stays.
  if (isVisible()) DAT_FILENAME->clear();
  CK_PATH->setEnabled(true);
  TB->setTabEnabled(1, false);
  CMD4->setEnabled(false);
  type_chosen_ = true;
  const int16_t type = selected_type();
  // A linked table's file is fixed by the model path and the kind's extension, which is why its
  // box and the browse button are disabled below.
  const std::string table = nv::shell::settings_globals().Current_Model + att_table_extension(kind_);
  auto linked_file_box = [&] {
    DAT_FILENAME->setText(QString::fromLatin1(table.c_str()));
    DAT_FILENAME->setEnabled(false);
    CMD_FILE->setEnabled(false);
    CK_PATH->setEnabled(false);
    TB->setTabEnabled(1, true);
  };
  switch (type) {
    case kAttNone:
      Init_Lists(false);
      DAT_FILENAME->setEnabled(false);
      CMD_FILE->setEnabled(false);
      CK_PATH->setEnabled(false);
      break;
    case kAttDbase3:
    case kAttDbase4:
    case kAttExcel8:
    case kAttCsv:
      // After a user's choice the file name is empty, so the field lists stay empty until a file
      // is picked. During Form_Load the stored name fills them.
      Init_Lists(true);
      DAT_FILENAME->setEnabled(true);
      CMD_FILE->setEnabled(true);
      TB->setTabEnabled(1, true);
      Fill_Field_Lists(false);
      break;
    case kAttLinked:
      Init_Lists(true);
      // The key and description fields of this type are fixed; the load field and its units stay
      // open to choice.
      for (QWidget* w : std::initializer_list<QWidget*>{LBL_ID, LBL_ADRS, LBL_FILE, LST_ID, LST_DESC})
        w->setEnabled(false);
      put_only(LST_ID, {"LINK_ID"}, "LINK_ID");
      put_only(LST_DESC, {"DESCRIPT"}, "DESCRIPT");
      Fill_Field_Lists(false);
      linked_file_box();
      CMD4->setEnabled(true);
      break;
    case kAttLinkedUK:
    case kAttLinkedUS:
    case kAttLinked104:
      Init_Lists(false);
      put_only(LST_ID, {"LINK_ID"}, "LINK_ID");
      if (type == kAttLinkedUK)
        put_only(LST_DESC, {"ADDRESS", "DESCRIPT"}, "DESCRIPT");
      else
        put_only(LST_DESC, {"ADDRESS"}, "ADDRESS");
      linked_file_box();
      // Linked UK under design method 101 is the one case here in which the definition cannot be
      // edited.
      CMD4->setEnabled(type != kAttLinkedUK || nv::shell::model_values().Design_Method != 101);
      // Comes after put_only and linked_file_box: it needs a file name in the box to do anything,
      // and items in the lists to select a stored ADDRESS or DESCRIPT.
      Fill_Field_Lists(false);
      break;
    default:
      break;
  }
}

void SetAtt::Get_DB_File() {
  const int16_t type = selected_type();
  const std::string ext = type == kAttDbase3 || type == kAttDbase4 ? ".dbf"
                          : type == kAttExcel8                     ? ".xls"
                          : type == kAttCsv                        ? ".csv"
                                                                   : "";
  std::string path = text_of(DAT_FILENAME);
  // The present name is the starting point if it holds the type's extension in either case of
  // letters. Otherwise the chooser starts from a pattern such as *.dbf, joined to Model_Folder
  // without a separator.
  if (path.empty() || ext.empty() ||
      nv::platform::ascii_upper(path).find(nv::platform::ascii_upper(ext)) == std::string::npos)
    path = nv::shell::settings_globals().Model_Folder + "*" + ext;
  int16_t result = 0;
  nv::shell::Choose_File(path, "Database Filename...", 0, result, nv::shell::kFileChooser);
  // A nonzero result or a blank path leaves the box and the lists untouched.
  if (result != 0 || trim(path).empty()) return;
  DAT_FILENAME->setText(QString::fromLatin1(trim(path).c_str()));
  Init_Lists(true);
  // Said now, naming the user's file, not when the table fails to open.
  if (!fill_from_file(trim(path), type, type == kAttCsv))
    nv::platform::msg_box(
        "Unable To Read The Attribute File " + trim(path) + " As " + type_caption(type) + "...", kTitleError,
        NV_MB_CRITICAL);
  // The picked path carries its own folder. With the box still checked, Save_Data would replace
  // that folder with the model's.
  CK_PATH->setChecked(false);
}

void SetAtt::CMD_Click(int16_t index) {
  if (index != 4) return;
  const int16_t method = nv::shell::model_values().Design_Method;
  const char* question =
      method == 100 ? "Changing The Database Definition Could Cause The UKDM To Become Corrupt - Continue..."
      : method == 102
          ? "Changing The Database Definition Could Cause The USDM To Become Corrupt - Continue..."
          : nullptr;
  // This question does not go through asked_yes, so it is shown even when prompts are off; its
  // default answer is No.
  if (question && nv::platform::msg_box(question, kTitleWarning,
                                        NV_MB_YESNO | NV_MB_EXCLAMATION | NV_MB_DEFBUTTON2) != NV_ID_YES)
    return;
  auto& m = nv::shell::menu_state();
  m.DB_Def_Mode = 0;
  m.Att_Kind = kind_;
  Show_ViewDBDef();
  // Takes the kind's settings again after the editor, since Save_Data writes copy_ back whole and
  // an older copy would undo them there.
  copy_ = att_state().kinds[size_t(kind_)].settings;
  Paint_DB_Def();
}

// Sets the grid back to its heading row, which drops old definition rows. Column widths come from
// sample texts plus three spaces, not from the cells' contents.
void SetAtt::Make_Header() {
  GRD->setRows(1);
  GRD->setCols(5);
  GRD->setFixedRows(1);
  GRD->setFixedCols(0);
  GRD->setRowHeightMin(nv::platform::twips_from_px_y(LST_ID->sizeHint().height()));
  const QFontMetrics fm(font());
  const char* captions[5] = {"Field Display Text", "Field Type", "Field Width", "Allow Edit", "Data List"};
  const std::string samples[5] = {std::string(20, 'A'), "Float - Double", "Field Width", "Allow Edit",
                                  std::string(40, 'A')};
  for (int16_t c = 0; c < 5; ++c) {
    GRD->setTextMatrix(0, c, captions[c]);
    GRD->setColWidth(
        c, nv::platform::twips_from_px_x(fm.horizontalAdvance(QString::fromStdString(samples[c] + "   "))));
    GRD->setColAlignment(c, nv::platform::flexAlignLeftCenter);
  }
}

void SetAtt::Paint_DB_Def() {
  // Save_Data can set the count to -1 as well as 0, and both hide the grid.
  if (copy_.Field_Count <= 0) {
    GRD->hide();
    return;
  }
  GRD->show();
  Make_Header();
  GRD->setMinimumWidth(grid_columns_width(GRD, 1000));
  const AttKindState& k = att_state().kinds[size_t(kind_)];
  // The count is held to the definitions present, element 0 not being one: a count of 12 with 9
  // elements paints 8 rows under the heading.
  const int32_t n = std::min<int32_t>(copy_.Field_Count, int32_t(k.Field_Defs.size()) - 1);
  GRD->setRows(n + 1);
  const std::string& lists = nv::shell::settings_globals().Datalists_Folder;
  for (int32_t i = 1; i <= n; ++i) {
    const Att_Field_Def& d = k.Field_Defs[size_t(i)];
    std::string list = d.Data_List_Name;
    // A named data list without its .lst file in the data list folder is marked in the cell; the
    // stored name is not changed.
    if (!trim(list).empty() && nv::model::File_Exists(lists + trim(list) + ".lst") == 0)
      list += " - Not Found";
    const std::string cells[5] = {trim(d.Display_Text), Get_Att_Type_Name(d.Field_Type),
                                  d.Field_Width == 0 ? "N/A" : std::to_string(d.Field_Width),
                                  d.Edit_Flag != 0 ? "Yes" : "No", list};
    for (int16_t c = 0; c < 5; ++c) {
      GRD->setTextMatrix(i, c, cells[c]);
      GRD->set_cell_back_color(i, c, kPaleYellow);
    }
  }
}

void SetAtt::TB_Click(int index) {
  FRM0->setEnabled(index == 0);
  FRM2->setEnabled(index == 1);
}

// Takes the widgets into the settings and reopens the table if needed. An answer of -1 keeps the
// dialog open; 0 lets CMD_CLOSE_Click close it, also after the user has said No to a reopening.
int16_t SetAtt::Save_Data() {
  // Kept because the type in copy_ is overwritten next, and the questions and field rules below
  // compare the old type with the new.
  const Att_Settings before = copy_;
  AttKindState& k = att_state().kinds[size_t(kind_)];
  // Closing leaves the flag to its caller: the kind is detached after it.
  auto detach = [&] {
    Close_Att_DB(kind_, 1);
    k.settings.Attached = 0;
  };
  int16_t type = selected_type();
  copy_.File_Type = type;
  bool carry_fields = false;
  auto take_lists = [this] {
    copy_.Key_Field = text_of(LST_ID);
    copy_.Desc_Field = text_of(LST_DESC);
    copy_.Load_Field = text_of(LST_Q);
    copy_.Load_Units = text_of(LST_QUS);
  };
  if (type == kAttNone) {
    copy_.File_Name.clear();
    copy_.Key_Field.clear();
    copy_.Desc_Field.clear();
    copy_.Load_Field.clear();
    copy_.Load_Units.clear();
    copy_.Field_Count = 0;
  } else if (is_linked_type(type)) {
    // An external table hands on no values: the question says so, also
    // when that table is not open.
    const bool from_file = is_external_type(before.File_Type);
    // Asked when a type was chosen in this dialog and there is something to lose: an attached
    // table, or an external one whose values are not carried over.
    if (type_chosen_ && (copy_.Attached != 0 || from_file) &&
        !asked_yes(reopen_question(before, type).c_str(), kTitleError, NV_MB_DEFBUTTON2))
      return 0;
    copy_.File_Name = text_of(DAT_FILENAME);
    take_lists();
    bool file_kept = false;
    // Changing to a linked type can meet a file left by an earlier link, and the user decides
    // whether it is deleted or used again.
    if (before.File_Type != type && nv::model::File_Exists(copy_.File_Name) != 0) {
      file_kept = !asked_yes("A Linked Attribute Data File Already Exists - Delete It...", kTitleError,
                             NV_MB_DEFBUTTON2);
      if (!file_kept) {
        // The open table is closed before its file is deleted, and the copy then takes over the
        // cleared flag.
        if (k.settings.Attached != 0) detach();
        copy_.Attached = k.settings.Attached;
        nv::model::Delete_File_If_Exists(copy_.File_Name);
        // With the file gone the table has to be opened anew, which the branch below does only
        // when this flag is set.
        type_chosen_ = true;
      }
    }
    // The definitions of another type are not this table's: a table kept
    // gives its own fields, a design method's new table those of the
    // method's definition, and an external table its fields to a new
    // linked one.
    if (before.File_Type != type) {
      // For example, dBase IV to Linked with no file kept sets carry_fields, while dBase IV to
      // Linked UK gives -1. With the type unchanged the count stays.
      if (file_kept || type != kAttLinked)
        copy_.Field_Count = -1;
      else
        carry_fields = from_file;
    }
  } else {
    std::string path = text_of(DAT_FILENAME);
    if (CK_PATH->isChecked()) path = model_folder_path(path);
    if (nv::model::File_Exists(path) == 0) {
      // Yes is the default here: the usual answer is to pick another file.
      const bool again =
          !prompts_on() || nv::platform::msg_box(
                               "The Specified Filename Could Not Be Found. The Selected Attribute File Type "
                               "Requires A Valid Filename - Enter Or Select Another Filename...",
                               kTitleWarning, NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES;
      // With prompts off this is reached as well, so a missing file then keeps the dialog open
      // without a message.
      if (again) return -1;
    } else {
      copy_.File_Name = path;
      take_lists();
      copy_.Field_Count = 0;
    }
  }
  copy_.Use_Model_Folder = CK_PATH->isChecked() ? 1 : 0;
  copy_.Link_On = OPT_ON->isChecked() ? 1 : 0;

  // The kind's record takes the new settings before the table is opened
  // again, since the attach reads them there.
  auto store = [&] {
    // The flag is taken from the kind, not the copy: after a detach the kind holds 0 while the
    // copy may still hold 1, and storing that would mark a closed table as attached.
    copy_.Attached = k.settings.Attached;
    k.settings = copy_;
  };
  if (is_external_type(type)) {
    detach();
    store();
    // A file table with its link off is stored but left detached; the linked types below are
    // opened whatever Link_On says.
    if (copy_.Link_On == 1) Open_Att_DB(kind_, 0, 1, nv::shell::settings_globals().Current_Model);
  } else if (is_linked_type(type)) {
    if (type_chosen_) {
      if (def_editor_globals().Def_Applied != 0 &&
          !asked_yes("Changes Made To The Database Definition Will Be Lost - Continue...", kTitleError,
                     NV_MB_DEFBUTTON2))
        return 0;
      detach();
      // Runs before store, so that the count it returns goes into the kind's settings together
      // with the converted definitions.
      if (carry_fields) copy_.Field_Count = Linked_Defs_From_External(k.Field_Defs, copy_.Field_Count);
      store();
      Open_Att_DB(kind_, 0, 1, nv::shell::settings_globals().Current_Model);
    } else {
      // No type was chosen, so the table stays as it is and just the settings, such as the load
      // field or link status, are renewed.
      store();
    }
  } else {
    // "None" detaches the table of the type it replaces, so the kind never
    // keeps a table its settings no longer name.
    if (type == kAttNone && k.settings.Attached != 0) detach();
    store();
  }
  // Opening may have changed the kind's settings, so the copy is brought level with them.
  copy_ = k.settings;
  return 0;
}

// A nonzero answer from Save_Data leaves the dialog open with its entries. Otherwise the model is
// marked as not saved, since its attribute settings may differ now.
void SetAtt::CMD_CLOSE_Click() {
  if (Save_Data() != 0) return;
  // A customer table of a design method's type brings its design status.
  nv::editor::Apply_Design_Status_Icon();
  nv::shell::model_io_state().Model_Saved = 0;
  dialog_result() = 0;
  done(0);
}

void SetAtt::CMD_CANCEL_Click() {
  dialog_result() = -1;
  done(0);
}

void Show_SetAtt() {
  // Moving the dialog out empties the holder, and the local pointer destroys it when this function
  // ends, so the next call builds and loads a new one.
  std::unique_ptr<SetAtt> w = std::move(pending());
  if (!w) {
    w = std::make_unique<SetAtt>(main_window());
    w->Form_Load();
  }
  nv::shell::run_modal(*w, [&] { w->CMD_CANCEL_Click(); });
}

}  // namespace nv::tables
