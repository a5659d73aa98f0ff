/*
 * Edits the field definitions of a linked attribute table in an eight-column grid, one row per
 * field under the header. Form_Load fills it from the current kind; edits stay in the grid until
 * Apply_Data copies them to the model or File_IO writes them to a .ddf file. A click opens one
 * combo box over the cell, and Save_LST_ED commits or drops it before rows are shifted. A cell's
 * lock is its background colour and a field's type code is its row data, so both must travel with
 * the row. Outcomes pass through the global Dialog_Result.
 */
#include "tables/attribute_windows/ViewDBDef.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <memory>

#include "base/grid_contents.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/typed_entries.h"
#include "choosers/choose_file.h"
#include "data/attributes/att_tables.h"
#include "data/attributes/data_lists.h"
#include "data/attributes/ddf_file.h"
#include "data/attributes/recreate.h"
#include "lists/file_lists.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "output/printing/SetPrintShort.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "proptables/table_files.h"
#include "proptables/table_seams.h"
#include "tables/fnct_report.h"
#include "tables/grid_report.h"
#include "tables/list_window_place.h"

namespace nv::tables {

using namespace nv::platform;

namespace {

// One number serves as the key of the saved window placement and as the source number of the grid
// printout.
constexpr int16_t kFormViewDBDef = 99;
// The first two colours are the lock itself, as no separate flag exists: GRD_Click refuses a cell
// that has either. Colour 0 is a plain, editable cell. Each highlight shade maps back to one base
// colour, so the four values must stay distinct.
constexpr int32_t kLocked = 0xC0FFFF, kLockedHilit = 0x80FFFF, kPlainHilit = 0xFFDFDF, kFixedHilit = 0xDFDFDF;
constexpr const char* kTitleMessage = "Norvanta Message...";
constexpr const char* kTitleWarning = "Norvanta Warning...";
constexpr const char* kTitleError = "Norvanta Error...";

// Shared by the whole program: 0 lets the caller go on, -1 means cancelled or failed. Any nested
// dialog may overwrite it, so it is set to 0 just before the step whose outcome matters.
int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }
bool startup_done() { return nv::shell::startup_globals().Startup_Done != 0; }
std::string trim(const std::string& s) { return nv::shell::Buffer_To_Text(s); }
bool yes(const std::string& s) { return ascii_upper(trim(s)) == "YES"; }
// A width cell's number, rounded: the whole cell one number by the user's
// decimal mark (a text that only begins with one is none), 0 for an empty
// cell. False for a text that is no number.
bool field_width(const std::string& s, double& width) {
  // Zeroed before any test, so a refused text still leaves 0 for grid_defs, which ignores the
  // return value. Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
  width = 0;
  double v = 0;
  if (trim(s).find_first_not_of(' ') == std::string::npos) return true;
  if (!nv::shell::whole_number(s, v)) return false;
  width = round_half_even(v);
  return true;
}

// Holds the window between ViewDBDef_File_IO, which loads it, and Show_ViewDBDef, which takes it
// over. Null when no window is waiting.
std::unique_ptr<ViewDBDef>& pending() {
  static std::unique_ptr<ViewDBDef> w;
  return w;
}

QWidget* main_window() {
  auto& f = nv::shell::neighbour_seams().Main_Window;
  return f ? f() : nullptr;
}

}  // namespace

// A function-local static, built at the first call, so its state outlives each editor window.
DefEditorGlobals& def_editor_globals() {
  static DefEditorGlobals g;
  return g;
}

ViewDBDef::ViewDBDef(QWidget* parent) : FormDialog(parent) {
  setObjectName("ViewDBDef");
  setWindowTitle("Linked Attribute Database Definition...");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  QFont f = QApplication::font();
  f.setPointSizeF(8.25);
  f.setBold(true);
  setFont(f);
  build();
}

void ViewDBDef::build() {
  images_ = make_image_row(this,
                           {{"IMG(5)", "Max", "Click To Maximize Screen Size"},
                            {"IMG(0)", "Min", "Click To Reset Screen Size"},
                            {"IMG(7)", "Open", "Click To Open A Saved Definition File"},
                            {"IMG(6)", "Save", "Click To Save The Current Definition Contents"},
                            {"IMG_PRINT", "Print", "Click To Print Contents"},
                            {"IMG(1)", "Add", "Click To Add A New Field To The End Of The List"},
                            {"IMG(2)", "Ins", "Click To Insert A Field Before The Current Field"},
                            {"IMG(3)", "Del", "Click To Delete The Current Field"},
                            {"IMG(4)", "Move", "Click To Move A Field To A New Location"},
                            {"IMG(22)", "Req", "Click To Delete Non-Required Fields"}},
                           [this](const std::string& name) {
                             // Every image button drops an open cell edit first.
                             Save_LST_ED(0);
                             // The edit is already closed here, so the handlers below work on the
                             // grid's own contents.
                             if (name == "IMG(1)")
                               Add_Record(0);
                             else if (name == "IMG(2)")
                               Add_Record(1);
                             else if (name == "IMG(3)")
                               IMG_DEL_Click();
                             else if (name == "IMG(4)")
                               Move_Record();
                             else if (name == "IMG(22)")
                               IMG_Required_Click();
                             else if (name == "IMG(7)") {
                               // An opened file replaces every row, so it counts as a structure
                               // change and Apply_Data will ask before recreating the table. A
                               // cancelled chooser leaves -1 and the flag alone.
                               File_IO(1, "");
                               if (dialog_result() == 0) Structure = true;
                             } else if (name == "IMG(6)")
                               File_IO(0, Current_File);
                             else if (name == "IMG_PRINT")
                               IMG_PRINT_Click();
                             else if (name == "IMG(5)") {
                               // Placing the window raises resize events; the busy flag makes
                               // Form_Resize ignore them, and one layout follows when the final
                               // size is known.
                               Layout_Busy = -1;
                               place_list_window_max(this, Max_Left, Max_Top);
                               Layout_Busy = 0;
                               Form_Resize();
                             } else if (name == "IMG(0)") {
                               Layout_Busy = -1;
                               place_list_window_half(this);
                               Layout_Busy = 0;
                               Form_Resize();
                             }
                           });
  grd_ = new FlexGrid(this);
  grd_->setObjectName("GRD");
  grd_->setToolTip("Use Scroll Bars To Browse The List - Click In A Data Cell To Edit A Value");
  lst_ed_ = new QComboBox(this);
  lst_ed_->setObjectName("LST_ED");
  lst_ed_->setEditable(true);
  lst_ed_->setToolTip("Enter A Value");
  lst_ed_->hide();
  // The grid's own editor from the start: a Return on the grid, an edit
  // made or none, is the grid's and presses no button.
  grd_->add_cell_editor(lst_ed_);
  dummy_ = new QLineEdit(this);
  dummy_->hide();
  // Picking an entry commits at once, with no Return needed.
  connect(lst_ed_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { Save_LST_ED(1); });
  connect(lst_ed_->lineEdit(), &QLineEdit::returnPressed, this, [this] { LST_ED_Key(13); });
  connect(grd_, &FlexGrid::Click, this, [this] { GRD_Click(); });
  connect(grd_, &FlexGrid::MouseDown, this, [this] { GRD_MouseDown(grd_->MouseRow()); });
  // The editor stands over a fixed spot while the rows move under it, so scrolling commits the
  // value and hides it.
  connect(grd_, &FlexGrid::Scroll, this, [this] { Save_LST_ED(1); });
  Leave_Editors_On_Escape(*this, [this] { Save_LST_ED(0); });
  // Display and Allow Edit take Yes or No typed on them as a click flips them.
  nv::shell::take_typed_entries(
      grd_,
      [](int32_t, int32_t col) {
        return col == kDefDisplay || col == kDefEdit ? std::vector<std::string>{"Yes", "No"}
                                                     : std::vector<std::string>{};
      },
      [this] {
        // Replays a mouse click from the current row: the press clears Header_Press for a data
        // row, and the click then flips the cell.
        GRD_MouseDown(grd_->Row());
        GRD_Click();
      });
  cmd0_ = new QPushButton("Ca&ncel", this);
  cmd0_->setToolTip("Click To Exit Without Saving Changes");
  cmd1_ = new QPushButton("&Apply", this);
  cmd1_->setToolTip("Click To Exit & Apply Changes");
  connect(cmd0_, &QPushButton::clicked, this, [this] { CMD_Click(0); });
  connect(cmd1_, &QPushButton::clicked, this, [this] { CMD_Click(1); });
  // A first geometry only; Form_Resize lays out the grid and both buttons again at the end of
  // Form_Load.
  resize(px_from_twips_x(8805), px_from_twips_y(4845));
  grd_->setGeometry(px_from_twips_x(120), px_from_twips_y(660), width() - 20, 240);
  cmd0_->setGeometry(px_from_twips_x(120), 260, 200, px_from_twips_y(375));
  cmd1_->setGeometry(320, 260, 200, px_from_twips_y(375));
}

// Null for a name that is not in the button row.
QToolButton* ViewDBDef::image(const std::string& name) const {
  auto it = images_.find(name);
  return it == images_.end() ? nullptr : it->second;
}

// Setting the row count to 1 drops all field rows, so this must run before the grid is painted.
void ViewDBDef::Make_Header() {
  FlexGrid* g = grd_;
  g->setRows(1);
  g->setCols(8);
  g->setFixedRows(1);
  g->setFixedCols(1);
  // Rows are at least as high as the combo box, so the editor fits within the row it covers.
  g->setRowHeightMin(twips_from_px_y(lst_ed_->sizeHint().height()));
  const QFontMetrics fm(font());
  const char* captions[8] = {"Field No",     "Field Name", "Field Type", "Field Width",
                             "Display Text", "Display",    "Allow Edit", "Data List"};
  // Sample texts that set the column widths in the window's font; the trailing blanks are the
  // margin. They are measured, never shown.
  const std::string samples[8] = {
      "Field No   ",    "Enter New Field Name Here...      ", "Float - Double       ",
      "Field Width   ", std::string(20, 'A') + "   ",         "Display   ",
      "Allow Edit   ",  std::string(40, 'A') + "   "};
  for (int16_t c = 0; c < 8; ++c) {
    g->setTextMatrix(0, c, captions[c]);
    g->setColWidth(c, twips_from_px_x(fm.horizontalAdvance(QString::fromStdString(samples[c]))));
    g->setColAlignment(c, c == 0 ? flexAlignCenterCenter : flexAlignLeftCenter);
  }
}

void ViewDBDef::Form_Load() {
  auto& dg = def_editor_globals();
  // Loaded stays false while the grid is filled, which makes GRD_Click ignore clicks until the
  // contents are complete.
  Highlighted_Row = -1;
  Edited = Loaded = Structure = false;
  dg.Def_Applied = 0;
  Make_Header();
  const int16_t kind = nv::shell::menu_state().Att_Kind;
  Copy_Settings = {};
  // Definitions count from 1, so entry 0 is a blank filler and a kind outside the range still
  // leaves a valid, empty list.
  Copy_Defs.assign(1, Att_Field_Def{});
  if (kind >= 0 && kind < nv::data::kAttKinds) {
    const auto& k = nv::data::att_state().kinds[size_t(kind)];
    Copy_Settings = k.settings;
    Copy_Defs = k.Field_Defs;
  }
  // A kind without fields, or no kind at all (Att_Kind -1), starts from the two default fields.
  if (Copy_Settings.Field_Count <= 0)
    Paint_Default_Grid();
  else
    Paint_Model_Grid();
  // In mode 0 the button writes to the model through Apply_Data; in the other mode it closes,
  // asking to save a changed definition file.
  cmd1_->setText(nv::shell::menu_state().DB_Def_Mode == 0 ? "&Apply" : "&Close");
  max_place_origin(Max_Left, Max_Top);
  // Wide enough for every column at the first opening; a saved place
  // decides afterwards.
  const QScreen* screen = QGuiApplication::primaryScreen();
  // The 40 pixels keep the window short of the screen's full width; 1200 stands in when no screen
  // is reported.
  const int room = screen ? screen->availableGeometry().width() - 40 : 1200;
  const int want = grid_columns_width(grd_, room) + 2 * grd_->x();
  if (width() < want) resize(std::min(want, room), height());
  nv::shell::Restore_Form_Placement(this, kFormViewDBDef, 0.5f, 0.5f, 1);
  Loaded = true;
  // Taken after painting and before any edit: changed() compares the grid with this snapshot.
  Loaded_Contents = nv::shell::grid_contents(*grd_);
  // Without a current model there is nothing to apply to.
  if (nv::shell::menu_state().DB_Def_Mode == 0 && nv::shell::settings_globals().Current_Model.empty())
    cmd1_->setEnabled(false);
  Form_Resize();
}

// Locking is only a colour, so setting the cell back to 0 unlocks it.
void ViewDBDef::lock(int32_t row, int16_t col) { grd_->set_cell_back_color(row, col, kLocked); }

// Appends one row. The old row count is the new row's index and field number: with just the header
// the count is 1, so the first field becomes row 1.
void ViewDBDef::add_field_row(const Att_Field_Def& d) {
  FlexGrid* g = grd_;
  const int32_t r = g->Rows();
  g->setRows(r + 1);
  g->setTextMatrix(r, kDefNumber, std::to_string(r));
  g->setTextMatrix(r, kDefName, d.Field_Name);
  g->setTextMatrix(r, kDefType, nv::data::Get_Att_Type_Name(d.Field_Type));
  // grid_defs reads the type from this code, not from the type name in the cell, so the two must
  // be set together.
  g->setRowData(r, d.Field_Type);
  // Only type 10 shows its width; the others get an empty cell, which later reads as 0.
  g->setTextMatrix(r, kDefWidth, d.Field_Type == 10 ? std::to_string(d.Field_Width) : std::string());
  g->setTextMatrix(r, kDefText, d.Display_Text);
  g->setTextMatrix(r, kDefDisplay, d.Display_Flag != 0 ? "Yes" : "No");
  g->setTextMatrix(r, kDefEdit, d.Edit_Flag != 0 ? "Yes" : "No");
  g->setTextMatrix(r, kDefList, d.Data_List_Name);
  // New rows start unlocked; the callers lock cells afterwards, never before.
  for (int16_t c = 1; c < 8; ++c) g->set_cell_back_color(r, c, 0);
}

// Discards whatever the grid held. LINK_ID is locked in all its columns, while ADDRESS keeps its
// display text, both flags and data list open.
void ViewDBDef::Paint_Default_Grid() {
  FlexGrid* g = grd_;
  g->setRows(1);
  Att_Field_Def link{"LINK_ID", 10, 20, "Link ID Number", 0, "", 0};
  Att_Field_Def address{"ADDRESS", 10, 40, "Address", 1, "", 1};
  add_field_row(link);
  for (int16_t c = 1; c < 8; ++c) lock(1, c);
  add_field_row(address);
  for (int16_t c : {kDefName, kDefType, kDefWidth}) lock(2, c);
  g->setRow(g->Rows() - 1);
}

void ViewDBDef::Paint_Model_Grid() {
  FlexGrid* g = grd_;
  g->setRows(1);
  const int16_t kind = nv::shell::menu_state().Att_Kind;
  // Kind 0 has three required fields at the top, the others one. These rows also lose their data
  // list and have width, edit flag and list locked.
  const int32_t required = kind == 0 ? 3 : 1;
  // Both limits count: the stored field count may exceed the definitions at hand, and the vector's
  // entry 0 is the filler.
  for (int16_t i = 1; i <= Copy_Settings.Field_Count && size_t(i) < Copy_Defs.size(); ++i) {
    add_field_row(Copy_Defs[size_t(i)]);
    // Name and type are locked for each field that comes from the model; only rows added later can
    // be given new ones.
    lock(i, kDefName);
    lock(i, kDefType);
    if (i <= required) {
      g->setTextMatrix(i, kDefList, "");
      for (int16_t c : {kDefWidth, kDefEdit, kDefList}) lock(i, c);
    }
  }
  if (g->Rows() > 1) g->setRow(g->Rows() - 1);
}

// The number column mirrors the row index, so any insert, delete or move must end here.
void ViewDBDef::renumber() {
  for (int32_t r = 1; r < grd_->Rows(); ++r) grd_->setTextMatrix(r, kDefNumber, std::to_string(r));
}

void ViewDBDef::set_caption() {
  setWindowTitle(
      QString::fromStdString(ansi_to_utf8("Attribute Database Definition - " + Current_File + "...")));
}

// Moves the highlight to the current row, or only removes it when clear_only is not 0. Code that
// copies rows with their colours clears it first, or the highlight shades would be copied along
// with the fields.
void ViewDBDef::Hilit_Row(int16_t clear_only) {
  FlexGrid* g = grd_;
  const int32_t row = g->Row(), col = g->Col();
  if (row == Highlighted_Row && clear_only == 0) return;
  // The remembered row may have gone since, when the grid was repainted with fewer rows.
  if (Highlighted_Row > 0 && Highlighted_Row < g->Rows()) {
    for (int16_t c = 0; c < g->Cols(); ++c) {
      const int32_t b = g->cell_back_color(Highlighted_Row, c);
      // Each shade goes back to its own base, so a locked cell is still locked after the highlight
      // leaves it.
      if (b == kLockedHilit)
        g->set_cell_back_color(Highlighted_Row, c, kLocked);
      else if (b == kFixedHilit || b == kPlainHilit)
        g->set_cell_back_color(Highlighted_Row, c, 0);
    }
  }
  Highlighted_Row = -1;
  if (clear_only != 0 || row < 1 || row >= g->Rows()) return;
  Highlighted_Row = row;
  for (int16_t c = 0; c < g->Cols(); ++c) {
    const int32_t b = g->cell_back_color(row, c);
    if (c < g->FixedCols())
      g->set_cell_back_color(row, c, kFixedHilit);
    else if (b == 0)
      g->set_cell_back_color(row, c, kPlainHilit);
    else if (b == kLocked)
      g->set_cell_back_color(row, c, kLockedHilit);
  }
  g->setRow(row);
  g->setCol(col);
}

// Remembers a press on the header so that the click after it opens no editor. A header press with
// the current column below 2 leaves the flag as it was.
void ViewDBDef::GRD_MouseDown(int32_t row) {
  if (row > 0)
    Header_Press = false;
  else if (grd_->Col() >= 2)
    Header_Press = true;
}

void ViewDBDef::GRD_Click() {
  if (!Loaded) return;
  // The highlight moves first, then the open editor is committed. That commit uses Edit_Row and
  // Edit_Col, which still name the previous cell, so they may be changed only after it.
  Hilit_Row(0);
  Save_LST_ED(1);
  FlexGrid* g = grd_;
  // Tests where the mouse was, not the current column; Add_Record therefore sets the mouse cell
  // before it calls this.
  if (g->MouseCol() < g->FixedCols()) return;
  const int32_t row = g->Row(), col = g->Col();
  const int32_t back = g->cell_back_color(row, col);
  // Both lock colours are tested because the row has just been highlighted, which turns kLocked
  // into kLockedHilit.
  if (back == kLocked || back == kLockedHilit || Header_Press) return;
  Edit_Row = row;
  Edit_Col = static_cast<int16_t>(col);
  if (row == 0) {
    if (desktop_hooks().beep) desktop_hooks().beep();
    lst_ed_->setEditText("");
    return;
  }
  using nv::lists::ComboBoxList;
  // Emptied before each use, so the entries of one column never show up for another.
  lst_ed_->clear();
  ComboBoxList l(lst_ed_);
  switch (col) {
    case kDefDisplay:
    case kDefEdit:
      // The flags flip in place without an editor. A text other than Yes counts as No and becomes
      // Yes. Edit_Row goes to 0 so that a later commit finds no cell to write.
      g->setTextMatrix(row, col, yes(g->TextMatrix(row, col)) ? "No" : "Yes");
      Edited = true;
      Edit_Row = Edit_Col = 0;
      return;
    case kDefType:
      nv::lists::Make_List(l, "DB_TYPE", 1);
      break;
    case kDefWidth:
      nv::lists::Make_List(l, "1TO255", 1);
      break;
    case kDefList:
      nv::lists::Make_File_List(l, "LST", 1);
      break;
    // Field name and display text have no list: the combo box serves as a plain text box.
    default:
      break;
  }
  Place_Grid_Editor(*this, -1, kEditorCombo, Edit_Row, Edit_Col, 0);
}

// Closes the cell editor: 0 drops the typed text, any other value writes it to Edit_Row and
// Edit_Col. With no editor open it changes no cell, so callers need not check first.
void ViewDBDef::Save_LST_ED(int16_t save) {
  FlexGrid* g = grd_;
  if (save != 0 && !lst_ed_->isHidden() && Edit_Row > 0 && Edit_Row < g->Rows()) {
    const std::string text = utf8_to_ansi(lst_ed_->currentText().toStdString());
    // A cell left as it was is no change.
    const std::string was = g->TextMatrix(Edit_Row, Edit_Col);
    // The type code is compared as well as the text, since typing a name instead of choosing it
    // can leave the same text with code -1.
    const int32_t was_type = g->RowData(Edit_Row);
    // A character the definition's one-byte files cannot hold is refused,
    // and the cell keeps what it held.
    if (!nv::shell::Typed_Text_Held(lst_ed_->currentText())) {
      lst_ed_->hide();
      lst_ed_->clear();
      return;
    }
    // A width that is no number is refused where it is typed, naming the
    // row as the grid shows it, and the cell keeps its width.
    if (double w = 0; Edit_Col == kDefWidth && !field_width(text, w)) {
      msg_box(row_fault(Edit_Row, ": Invalid Field Width"), "", NV_MB_OK);
      lst_ed_->hide();
      lst_ed_->clear();
      return;
    }
    if (Edit_Col == kDefType) {
      // A typed text is no entry of the list: its type code is -1.
      const int i = lst_ed_->currentIndex();
      const bool chosen = i >= 0 && lst_ed_->itemText(i) == lst_ed_->currentText();
      g->setRowData(Edit_Row, chosen ? lst_ed_->itemData(i).toInt() : -1);
      g->setTextMatrix(Edit_Row, kDefType, text);
      // Only Text starts with a width, 10. The other types leave the cell empty, which Ck_Att_Flds
      // accepts for them.
      g->setTextMatrix(Edit_Row, kDefWidth, ascii_upper(text) == "TEXT" ? "10" : "");
    } else {
      g->setTextMatrix(Edit_Row, Edit_Col, text);
    }
    if (g->TextMatrix(Edit_Row, Edit_Col) != was || g->RowData(Edit_Row) != was_type) {
      Edited = true;
      // Structure makes Apply_Data recreate an attached table, after a question. A new name or
      // display text sets Edited alone; rows whose name can be typed after Add_Record have
      // Structure set there.
      if (Edit_Col == kDefType || Edit_Col == kDefWidth || Edit_Col == kDefList) Structure = true;
    }
  }
  lst_ed_->hide();
  lst_ed_->clear();
}

std::string ViewDBDef::row_fault(int32_t row, const std::string& fault) const {
  return "Field No " + trim(grd_->TextMatrix(row, kDefNumber)) + fault + " - Correct Before Continuing...";
}

void ViewDBDef::LST_ED_Key(int16_t key) {
  if (key == 13)
    Save_LST_ED(1);
  else if (key == 27)
    Save_LST_ED(0);
}

void ViewDBDef::GRD_KeyDown(int16_t key) {
  if (key != 27) return;
  // A value other than 0 also ends the wait for a target row in Move_Record.
  dialog_result() = -1;
  Save_LST_ED(0);
}

// Style 0 appends a field, style 1 inserts one before the current row, and either way the new
// row's name cell is opened for editing.
void ViewDBDef::Add_Record(int16_t style) {
  Save_LST_ED(0);
  // Cleared before the rows are shifted, since the copy below takes the colours too.
  Hilit_Row(1);
  Highlighted_Row = -1;
  FlexGrid* g = grd_;
  // 257 rows are the header and 256 fields.
  if (g->Rows() >= 257) {
    msg_box("No More Fields May Be Added...", kTitleError, NV_MB_CRITICAL);
    return;
  }
  int32_t at = g->Rows();
  if (style == 1) {
    // Nothing can be inserted above the first field, so it stays in row 1.
    if (g->Row() < 2 || g->Row() >= g->Rows()) return;
    at = g->Row();
  }
  // Both are read before the grid grows. With 5 rows, last is row 4, the new field is named
  // FIELD_5 and the grid gets 6 rows.
  const int32_t last = g->Rows() - 1, before = g->Rows();
  std::string cells[8];
  int32_t type = 0;
  if (last >= 1) {
    // The new field takes the type of the last, not its data list: a list
    // belongs to its own field.
    for (int16_t c : {kDefType, kDefWidth, kDefDisplay, kDefEdit}) cells[c] = g->TextMatrix(last, c);
    cells[kDefName] = cells[kDefText] = "FIELD_" + std::to_string(before);
    type = g->RowData(last);
  }
  g->setRows(before + 1);
  // Works from the bottom up, so each row is read before it is overwritten. Inserting at 3 with 5
  // old rows copies 4 to 5, then 3 to 4, and leaves row 3 to be filled. An append runs no step.
  for (int32_t r = before; r > at; --r) {
    for (int16_t c = 0; c < 8; ++c) {
      g->setTextMatrix(r, c, g->TextMatrix(r - 1, c));
      g->set_cell_back_color(r, c, g->cell_back_color(r - 1, c));
    }
    g->setRowData(r, g->RowData(r - 1));
  }
  // The new row is unlocked even when the row that gave it its type is locked.
  for (int16_t c = 1; c < 8; ++c) {
    g->setTextMatrix(at, c, cells[c]);
    g->set_cell_back_color(at, c, 0);
  }
  g->set_cell_back_color(at, 0, 0);
  g->setRowData(at, type);
  renumber();
  // The whole new row in view: its editor stands over the row, and one cut
  // by the grid's edge would stand partly below it.
  g->show_row_whole(at);
  g->setRow(at);
  g->setCol(kDefName);
  // GRD_Click rejects a click whose mouse column is fixed, and here the mouse was last over a
  // button.
  g->set_mouse_cell(at, kDefName);
  GRD_Click();
  Structure = true;
}

void ViewDBDef::IMG_DEL_Click() {
  if (startup_done()) {
    const char* q = nv::shell::menu_state().DB_Def_Mode == 1
                        ? "Really Delete This Field - Continue..."
                        : "Data Will Be Lost If The Field Is Deleted - Continue...";
    // No is the default button, so a stray Return deletes nothing. The question is skipped until
    // startup is done.
    if (msg_box(q, kTitleWarning, NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2) != NV_ID_YES) return;
  }
  Del_Record();
}

void ViewDBDef::Del_Record() {
  Save_LST_ED(0);
  FlexGrid* g = grd_;
  const int32_t r = g->Row();
  // The header and the first field cannot be deleted.
  if (r < 2 || r >= g->Rows()) return;
  // Moves each lower row up by one, from the top down, then cuts the last row, which by then is a
  // duplicate.
  for (int32_t o = r; o + 1 < g->Rows(); ++o) {
    for (int16_t c = 0; c < 8; ++c) {
      g->setTextMatrix(o, c, g->TextMatrix(o + 1, c));
      g->set_cell_back_color(o, c, g->cell_back_color(o + 1, c));
    }
    g->setRowData(o, g->RowData(o + 1));
  }
  g->setRows(g->Rows() - 1);
  renumber();
  // Forgotten, not repainted: after the shift the stored index would name another field.
  Highlighted_Row = -1;
  Structure = true;
}

void ViewDBDef::IMG_Required_Click() {
  Paint_Default_Grid();
  Highlighted_Row = -1;
  Structure = true;
}

void ViewDBDef::Move_Record() {
  // While Loaded is false GRD_Click returns at once, so the user's click only selects the target
  // row and opens no editor.
  Loaded = false;
  Save_LST_ED(0);
  FlexGrid* g = grd_;
  const int32_t from = g->Row();
  // Sets Loaded again on every way out, the early returns included; without it the grid would
  // ignore clicks afterwards.
  struct Restore {
    bool& flag;
    ~Restore() { flag = true; }
  } restore{Loaded};
  if (from < 2 || from >= g->Rows()) return;
  Hilit_Row(1);
  // The moved field is kept here because the shifting below overwrites its row.
  std::string texts[8];
  int32_t backs[8] = {};
  for (int16_t c = 1; c < 8; ++c) {
    texts[c] = g->TextMatrix(from, c);
    backs[c] = g->cell_back_color(from, c);
  }
  const int32_t type = g->RowData(from);
  if (msg_box("Select The New Row Location...", kTitleMessage, NV_MB_OKCANCEL | NV_MB_QUESTION) != NV_ID_OK)
    return;
  // Must be 0 before the wait below, which ends when another row is selected, Dialog_Result
  // changes or the window is hidden.
  dialog_result() = 0;
  // The wait handles events, so the image buttons are disabled to keep them from changing the rows
  // under the stored index.
  for (auto& [n, b] : images_) b->setEnabled(false);
  while (g->Row() == from && dialog_result() == 0 && isVisible()) process_events();
  for (auto& [n, b] : images_) b->setEnabled(true);
  if (dialog_result() != 0 || g->Row() == from) return;
  const int32_t to = g->Row();
  // The first field keeps its place, so row 2 is the highest target.
  if (to < 2 || to >= g->Rows()) {
    msg_box("Invalid Row Location...", kTitleError, NV_MB_CRITICAL);
    return;
  }
  Hilit_Row(1);
  // Column 0 is left out, as the number belongs to the position and not to the field.
  auto move_cells = [&](int32_t dst, int32_t src) {
    for (int16_t c = 1; c < 8; ++c) {
      g->setTextMatrix(dst, c, g->TextMatrix(src, c));
      g->set_cell_back_color(dst, c, g->cell_back_color(src, c));
    }
    g->setRowData(dst, g->RowData(src));
  };
  // At most one of the two loops runs. From 3 to 5, row 4 goes to 3 and 5 to 4; from 5 to 3, row 4
  // goes to 5 and 3 to 4. The target row is then free for the saved field.
  for (int32_t o = from; o < to; ++o) move_cells(o, o + 1);
  for (int32_t o = from; o > to; --o) move_cells(o, o - 1);
  for (int16_t c = 1; c < 8; ++c) {
    g->setTextMatrix(to, c, texts[c]);
    g->set_cell_back_color(to, c,
                           backs[c] == kLockedHilit  ? kLocked
                           : backs[c] == kPlainHilit ? 0
                                                     : backs[c]);
  }
  g->setRowData(to, type);
  g->setCol(kDefName);
  renumber();
}

// ---- checks, files, apply ----

int16_t ViewDBDef::Ck_Att_Flds() {
  // Returns the number of fields, 0 for a grid with only its header. At the first fault it shows a
  // message, sets Dialog_Result to -1 and returns -1, so later faults appear one per attempt.
  dialog_result() = 0;
  FlexGrid* g = grd_;
  const int32_t n = g->Rows() - 1;
  // Within a row the first fault found wins, as each later test is skipped once fault is filled. A
  // repeated name is reported at its upper row: equal names in rows 2 and 5 name field 2.
  for (int32_t r = 1; r <= n; ++r) {
    const std::string name = trim(g->TextMatrix(r, kDefName));
    std::string fault;
    if (name.empty()) fault = ": Invalid Field Name";
    if (fault.empty())
      for (int32_t o = r + 1; o <= n; ++o)
        if (trim(g->TextMatrix(o, kDefName)) == name) fault = ": Redundant Field Name";
    if (fault.empty() && name.size() > 10) fault = ": Field Name Too Long. Maximum Is 10";
    if (fault.empty() && name.find(' ') != std::string::npos) fault = ": Field Name Cannot Contain Spaces";
    // A Text field's width is a number from 1 to 255; another type's may be
    // left empty, but a text in it is a number too.
    double w = 0;
    const bool number = field_width(g->TextMatrix(r, kDefWidth), w);
    // Goes by the type's text, not its code. An empty width reads as 0 and is refused for Text.
    // The limits apply after rounding: 255.4 passes as 255, while 255.5 becomes 256 and is too
    // large.
    if (fault.empty() && ascii_upper(trim(g->TextMatrix(r, kDefType))) == "TEXT") {
      if (!number || w <= 0)
        fault = ": Invalid Field Width";
      else if (w > 255)
        fault = ": Field Width Too Large. Maximum Is 255";
    } else if (fault.empty() && !number) {
      fault = ": Invalid Field Width";
    }
    if (!fault.empty()) {
      msg_box(row_fault(r, fault), "", NV_MB_OK);
      dialog_result() = -1;
      return -1;
    }
  }
  return static_cast<int16_t>(n);
}

// Entry 0 is a blank filler, so a definition's index equals its grid row, as in the model's own
// list.
std::vector<Att_Field_Def> ViewDBDef::grid_defs() const {
  std::vector<Att_Field_Def> defs{Att_Field_Def{}};
  for (int32_t r = 1; r < grd_->Rows(); ++r) {
    Att_Field_Def d;
    d.Field_Name = trim(grd_->TextMatrix(r, kDefName));
    d.Field_Type = static_cast<int16_t>(grd_->RowData(r));
    double width = 0;
    // The result is not tested: a text that is no number gives width 0, and both callers run
    // Ck_Att_Flds first.
    field_width(grd_->TextMatrix(r, kDefWidth), width);
    d.Field_Width = nv::data::int16_of(width);
    d.Display_Text = trim(grd_->TextMatrix(r, kDefText));
    d.Display_Flag = yes(grd_->TextMatrix(r, kDefDisplay)) ? 1 : 0;
    d.Edit_Flag = yes(grd_->TextMatrix(r, kDefEdit)) ? 1 : 0;
    d.Data_List_Name = trim(grd_->TextMatrix(r, kDefList));
    defs.push_back(d);
  }
  return defs;
}

// Action 0 saves, any other opens. Dialog_Result ends at -1 when the check fails, the chooser is
// cancelled or the file cannot be written.
void ViewDBDef::File_IO(int16_t action, const std::string& name) {
  // A save checks the grid before it asks for a file.
  const int16_t fields = action == 0 ? Ck_Att_Flds() : int16_t(0);
  if (fields == -1) return;
  std::string start = name.empty() ? nv::shell::settings_globals().Definitions_Folder + "*.ddf" : name;
  const int16_t mode = action == 0 ? 2 : (nv::shell::menu_state().Att_Kind == -1 ? 1 : 0);
  int16_t result = 0;
  dialog_result() = 0;
  nv::shell::Choose_File(
      start,
      action == 0 ? "Database Definition Filename To Save..." : "Database Definition Filename To Open...",
      mode, result, nv::shell::kFileChooser);
  // The chooser can report a cancel in two ways; both become -1 here, before the grid or
  // Current_File is touched.
  if (dialog_result() == -1 || result == -1) {
    dialog_result() = -1;
    return;
  }
  process_events();
  // Whatever extension was chosen is replaced, so the file always ends in .ddf.
  const std::string path = nv::model::Strip_Extension(start) + ".ddf";
  // Only kind -1 keeps a current file. For a model's table the name stays empty, so the next save
  // starts again from the definitions folder.
  Current_File.clear();
  if (action == 0) {
    const int16_t n = fields;
    if (n < 1) return;
    if (nv::shell::menu_state().Att_Kind == -1) {
      Current_File = path;
      set_caption();
    }
    // Written through a temporary file: a failure keeps the old file and
    // is reported, never taken for a save.
    if (!nv::data::write_ddf_file(on_disk(path), grid_defs(), n)) {
      msg_box("Error Writing " + path + " - The Definition Was Not Saved...", kTitleError, NV_MB_CRITICAL);
      dialog_result() = -1;
    } else if (nv::shell::menu_state().DB_Def_Mode == 1) {
      // The saved state becomes the new reference, so Close asks nothing until the grid differs
      // from it again.
      Loaded_Contents = nv::shell::grid_contents(*grd_);
    }
    return;
  }
  if (nv::shell::menu_state().Att_Kind == -1) {
    Current_File = path;
    set_caption();
    // A name that does not exist yet starts a new definition with the default fields; the file
    // itself appears at the first save.
    if (nv::model::File_Exists(path) == 0) {
      Paint_Default_Grid();
      return;
    }
  }
  std::vector<Att_Field_Def> defs;
  const int16_t n = nv::data::Read_DDF_File(on_disk(path), defs);
  grd_->setRows(1);
  // The loop index is also the grid row, because the grid was just cut back to its header.
  for (int16_t i = 1; i <= n && size_t(i) < defs.size(); ++i) {
    add_field_row(defs[size_t(i)]);
    // The width cell shows what the file holds, whatever the type.
    grd_->setTextMatrix(i, kDefWidth, std::to_string(defs[size_t(i)].Field_Width));
    // The first two fields keep only their display text and display flag editable.
    if (i <= 2)
      for (int16_t c : {kDefName, kDefType, kDefWidth, kDefEdit, kDefList}) lock(i, c);
  }
  if (grd_->Rows() > 1) grd_->setRow(grd_->Rows() - 1);
  // A definition file opened to be edited is what its window loaded; one
  // opened for the model's table changes the model's.
  if (nv::shell::menu_state().DB_Def_Mode == 1) Loaded_Contents = nv::shell::grid_contents(*grd_);
}

bool ViewDBDef::changed() const {
  // Both parts are needed: the flags say that something was touched, the comparison that it still
  // differs. An edit that was typed back to the old value does not count.
  return (Edited || Structure) && nv::shell::grid_contents(*grd_) != Loaded_Contents;
}

// Brings the checked grid into the model's current kind. The caller closes the window only when
// Dialog_Result is still 0 afterwards.
void ViewDBDef::Apply_Data() {
  auto& dg = def_editor_globals();
  dialog_result() = 0;
  // The grid is checked before any question: a fault is said first.
  const int16_t n = Ck_Att_Flds();
  if (n == -1) return;
  // Asked before anything is changed, with No as the default; a refusal leaves the model as it was
  // and the window open.
  if (Structure && startup_done() &&
      msg_box("A Change Was Made To The Database Definition And Requires That The Database Be Recreated - "
              "Continue...",
              kTitleWarning, NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES) {
    dialog_result() = -1;
    return;
  }
  const int16_t kind = nv::shell::menu_state().Att_Kind;
  if (kind < 0 || kind >= nv::data::kAttKinds) return;
  auto& k = nv::data::att_state().kinds[size_t(kind)];
  // A kind whose table is attached never goes without field definitions.
  if (n == 0 && Copy_Settings.Attached != 0) {
    msg_box("The Definition Holds No Fields - Nothing Was Applied...", kTitleWarning, NV_MB_EXCLAMATION);
    dialog_result() = -1;
    return;
  }
  nv::shell::Set_Busy_Pointer(-1);
  std::vector<Att_Field_Def> defs = grid_defs();
  // An attached table is recreated only for a structure change. Edited display texts and flags
  // reach the definitions below without it.
  if (Copy_Settings.Attached != 0 && Structure) {
    nv::data::Recreate_Att_DB(kind, defs, n);
    // Set before the outcome is tested, so it tells that a recreation was tried, not that it
    // succeeded.
    dg.Def_Applied = 1;
    if (dialog_result() != 0) {
      // The table was not rebuilt: the kind keeps the definitions that
      // describe the table it still has.
      nv::shell::Set_Busy_Pointer(0);
      return;
    }
    if (startup_done())
      msg_box("Database Changes Applied And Database Recreated...", kTitleMessage, NV_MB_OK);
  }
  Copy_Settings.Field_Count = n;
  Copy_Defs = defs;
  // The table's working copy and state are the attach's; the editor only
  // brings the definition and the lists it names.
  const Att_Settings live = k.settings;
  k.settings.Field_Count = n;
  k.Field_Defs = defs;
  (void)live;
  // Must follow the new definitions, since they name the lists to load. The list count is then
  // copied back from the settings.
  nv::data::Load_Att_Data_Lists(k.settings, k.Field_Defs, k.Data_Lists);
  Copy_Settings.List_Count = k.settings.List_Count;
  nv::shell::Set_Busy_Pointer(0);
}

void ViewDBDef::CMD_Click(int16_t index) {
  if (index == 0) {
    // Calls the base class directly: this class's own reject would ask again and then return here
    // without end.
    FormDialog::reject();
    return;
  }
  if (nv::shell::menu_state().DB_Def_Mode == 0) {
    Apply_Data();
    // After a fault, a refusal or a failed recreation the window stays open with the user's edits.
    // On success the model is marked as not saved.
    if (dialog_result() == 0) {
      nv::shell::model_io_state().Model_Saved = 0;
      accept();
    }
    return;
  }
  // Answering No closes without saving. A save that is cancelled or fails keeps the window open,
  // so the edits are not lost.
  if (changed()) {
    if (msg_box("Changes Were Made To The Database Defintion - Save Changes...", kTitleMessage,
                NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
      File_IO(0, Current_File);
      if (dialog_result() < 0) return;
    }
  }
  accept();
}

// Asks before changed contents are dropped, unlike the Cancel button, which goes straight to
// CMD_Click.
void ViewDBDef::reject() {
  if (changed() && msg_box("Changes Were Made To The Database Defintion - Close Without Saving...",
                           kTitleMessage, NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES)
    return;
  CMD_Click(0);
}

int16_t ViewDBDef::Print_Data(int16_t check_width) {
  const std::string title = utf8_to_ansi(windowTitle().toStdString());
  const std::vector<int32_t> none(2, 0);
  return Print_Grid_Report(*this, grd_, title, check_width, kFormViewDBDef, &none, 1);
}

void ViewDBDef::IMG_PRINT_Click() {
  // The target stays registered after the window closes, so it holds a guarded pointer that turns
  // null when the window is destroyed.
  nv::output::grid_print_targets()[kFormViewDBDef] = [w = QPointer<ViewDBDef>(this)](int16_t check_width) {
    if (w) w->Print_Data(check_width);
  };
  table_seams().SetPrintGridReport(kFormViewDBDef);
  // The settings dialog prints source 99 itself; a dialog that only answers
  // with a pass count is served here.
  const int16_t n = dialog_result();
  // Only the first pass checks the width. A result of 0 or -1 prints nothing.
  for (int16_t k = 0; k < n; ++k) Print_Data(k == 0 ? 1 : 0);
}

void ViewDBDef::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  nv::shell::FormDialog::resizeEvent(e);
  Form_Resize();
}

void ViewDBDef::Form_Resize() {
  // A resize event can arrive before build has made the controls, and the layout can raise further
  // ones; both return here.
  if (Layout_Busy != 0 || isMinimized() || !grd_ || !cmd0_) return;
  Layout_Busy = -1;
  const auto& sg = nv::shell::startup_globals();
  const double top = fit_grid_height(this, grd_, cmd0_);
  const nv::shell::TwipsRect outer = nv::shell::outer_geometry_twips(this);
  set_control_top(cmd0_, top);
  set_control_top(cmd1_, top);
  // All lengths are in twips. The frame and border are taken off both sides of the outer width,
  // then 180 for the margins.
  const double grid_w = outer.width - 2.0 * sg.Sizing_Frame_X - 2.0 * sg.Border_Size_X - 180.0;
  set_control_width(grd_, grid_w);
  set_control_width(cmd1_, grid_w / 2.0);
  // The right button ends at the grid's right edge and the left one fills the rest. With the grid
  // at 120 and 8000 wide, Apply is 4000 wide at 4120, and Cancel runs from 120 up to it.
  set_control_left(cmd1_, control_left(grd_) + grid_w - control_width(cmd1_));
  set_control_width(cmd0_, control_left(cmd1_) - control_left(cmd0_));
  Layout_Busy = 0;
}

// Stores the place that Form_Load restores the next time.
void ViewDBDef::Form_Unload() { nv::shell::Save_Form_Placement(this, kFormViewDBDef, 0, 1); }

void ViewDBDef_File_IO(int16_t action, const std::string& name) {
  auto& w = pending();
  if (!w) {
    w = std::make_unique<ViewDBDef>(main_window());
    // Loaded first, because Form_Load paints the grid and would overwrite the rows of an opened
    // file.
    w->Form_Load();
  }
  w->File_IO(action, name);
  // A cancelled or failed step destroys the window, so the next call starts with a fresh one.
  if (nv::shell::settings_globals().Dialog_Result != 0) w.reset();
}

void Show_ViewDBDef() {
  // Takes the window out of pending, which is then empty, so it is destroyed when this function
  // returns. Without a prepared window a new one shows the current kind.
  std::unique_ptr<ViewDBDef> w = std::move(pending());
  if (!w) {
    w = std::make_unique<ViewDBDef>(main_window());
    w->Form_Load();
  }
  nv::shell::run_modal(*w, [&] { w->CMD_Click(0); });
}

}  // namespace nv::tables
