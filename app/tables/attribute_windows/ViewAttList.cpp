/*
 * Edits a data list in a four-column grid and reads and writes it as .lst text in two layouts.
 * ViewAttList_File_IO loads a window and parks it in pending(); Show_ViewAttList then takes it out
 * and runs it modally, so the calls have to come in that order. A click puts one of three hidden
 * editors over the cell, and Save_Data checks its text before the cell takes it. Commands that
 * shift rows, touch files or print close the open edit first. Changed records unsaved edits and
 * decides whether Close and Open ask about saving.
 */
#include "tables/attribute_windows/ViewAttList.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <memory>

#include "base/menu_seams.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "choosers/choose_file.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "platform/ansi.h"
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

// Form_Load restores the window's placement under this id and Form_Unload saves it under the same
// one, so the two have to agree.
constexpr int16_t kFormViewAttList = 106;
constexpr const char* kNewItem = "Enter An Item Description...";
constexpr const char* kTitleMessage = "Norvanta Message...";
constexpr const char* kTitleWarning = "Norvanta Warning...";

int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }

// Rows with these keys carry the kind of a built-in list, not a number. Case is ignored, so a key
// typed or stored in lower case still counts.
bool is_special(const std::string& text) {
  const std::string u = ascii_upper(text);
  return u == "NV_UNITS_LIST" || u == "NV_PROPERTY_TABLE";
}
bool is_remark(const std::string& index) { return ascii_upper(index) == "REMARK"; }

// Infinity and NaN become 0. In the default rounding mode halves go to the even number: 2.5 gives
// 2 and 3.5 gives 4.
std::string whole_number_text(double v) { return format_double(std::isfinite(v) ? std::nearbyint(v) : 0); }

// A typed number as the grid holds it: the user's decimal mark read, "."
// kept; false for a word, which the file could not hold as a number.
bool number_cell(const std::string& typed, bool whole, std::string& out) {
  // Trims spaces at both ends. For an all-blank text the first erase already removes everything.
  std::string t = typed;
  t.erase(0, t.find_first_not_of(' '));
  t.erase(t.find_last_not_of(' ') + 1);
  // A blank is accepted as a value but not as an index, which has to be a whole number.
  if (t.empty()) {
    out.clear();
    return !whole;
  }
  // With a comma as decimal mark and a point for thousands, "1.234,5" becomes "1234.5". When the
  // separators are not mapped, the text passes through unchanged.
  const auto& sep = nv::shell::text_conversion_state().Locale_Separators;
  std::string plain;
  for (char ch : t)
    if (sep.mapped && ch == sep.decimal)
      plain += '.';
    else if (!(sep.mapped && ch == sep.thousands))
      plain += ch;
  double v = 0;
  if (!parse_double(plain, v) || !std::isfinite(v)) return false;
  // An index has to be whole and fit 16 bits: 12 passes, 12.5 and 32768 do not.
  if (whole && (v != std::floor(v) || v < -32768 || v > 32767)) return false;
  // A whole number is written afresh from the parsed value; any other number keeps the digits as
  // typed.
  out = whole ? whole_number_text(v) : plain;
  return true;
}

// Holds the loaded window between ViewAttList_File_IO and Show_ViewAttList; null when no list is
// waiting.
std::unique_ptr<ViewAttList>& pending() {
  static std::unique_ptr<ViewAttList> w;
  return w;
}

QWidget* main_window() {
  auto& f = nv::shell::neighbour_seams().Main_Window;
  return f ? f() : nullptr;
}

}  // namespace

ViewAttList::ViewAttList(QWidget* parent) : FormDialog(parent) {
  setObjectName("ViewAttList");
  setWindowTitle("Data List Definition...");
  // No close box: the window closes through its Close button only.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  QFont f = QApplication::font();
  f.setPointSizeF(8.25);
  f.setBold(true);
  setFont(f);
  build();
}

// Creates the buttons, the grid and its three editors, and ties each way of leaving an edit to
// saving or dropping it.
void ViewAttList::build() {
  images_ = make_image_row(this,
                           {{"IMG_MAX", "Max", "Click To Maximize Screen Size"},
                            {"IMG_MIN", "Min", "Click To Reset Screen Size"},
                            {"IMG_OPEN", "Open", "Click To Open A Previously Saved List"},
                            {"IMG_SAVE", "Save", "Click To Save The Current List Contents"},
                            {"IMG_PRINT", "Print", "Click To Print Contents"},
                            {"IMG_ADD", "Add", "Click To Add A New Item To The End Of The List"},
                            {"IMG_INSERT", "Ins", "Click To Insert An Item Before The Current Item"},
                            {"IMG_DEL", "Del", "Click To Delete The Current Item"},
                            {"IMG_MOVE", "Move", "Click To Move An Item"}},
                           [this](const std::string& name) {
                             // The names are matched as text against the button table above, so a
                             // renamed button without its branch here would do nothing.
                             if (name == "IMG_ADD")
                               Add_Record(0);
                             else if (name == "IMG_INSERT")
                               Add_Record(1);
                             else if (name == "IMG_DEL")
                               Del_Record();
                             else if (name == "IMG_MOVE")
                               Move_Record();
                             else if (name == "IMG_OPEN")
                               IMG_OPEN_Click();
                             else if (name == "IMG_SAVE")
                               IMG_SAVE_Click();
                             else if (name == "IMG_PRINT")
                               IMG_PRINT_Click();
                             else if (name == "IMG_MAX")
                               IMG_MAX_Click();
                             else if (name == "IMG_MIN")
                               IMG_MIN_Click();
                           });
  grd_ = new FlexGrid(this);
  grd_->setObjectName("GRD");
  grd_->setToolTip("Use Scroll Bars To Browse The List - Click In A Data Cell To Edit A Value");
  grd_lst_ = new QComboBox(this);
  grd_combo_ = new QComboBox(this);
  grd_combo_->setEditable(true);
  grd_dat_ = new QLineEdit(this);
  // Save_Data finds the editor in use by asking which one is not hidden, so all three have to
  // start hidden.
  for (QWidget* w :
       {static_cast<QWidget*>(grd_lst_), static_cast<QWidget*>(grd_combo_), static_cast<QWidget*>(grd_dat_)})
    w->hide();
  Pass_Grid_Keys(*this, [] { return int16_t(-1); });
  // Escape is the route that passes 0 and drops the typed text; the others in this window pass 1.
  Leave_Editors_On_Escape(*this, [this] {
    int16_t save = 0;
    Close_Grid_Edit(*this, -1, save, st.Edit_Row, st.Edit_Col);
  });
  auto save_close = [this] {
    int16_t save = 1;
    Close_Grid_Edit(*this, -1, save, st.Edit_Row, st.Edit_Col);
  };
  connect(grd_lst_, QOverload<int>::of(&QComboBox::activated), this, save_close);
  connect(grd_combo_, QOverload<int>::of(&QComboBox::activated), this, save_close);
  // Enter goes on as key 13 to the grid's key helper, not straight to the close.
  connect(grd_dat_, &QLineEdit::returnPressed, this, [this] {
    int16_t key = 13;
    Grid_Edit_Key(*this, key, -1, st.Edit_Row, st.Edit_Col);
  });
  connect(grd_, &FlexGrid::Click, this, [this] { GRD_Click(); });
  connect(grd_, &FlexGrid::MouseDown, this, [this] { GRD_MouseDown(); });
  // The editor sits over one cell, so scrolling saves and closes it before the cell moves away
  // beneath it.
  connect(grd_, &FlexGrid::Scroll, this, save_close);
  cmd_close_ = new QPushButton("&Close", this);
  cmd_close_->setToolTip("Click To Exit");
  connect(cmd_close_, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  resize(760, 460);
  grd_->setGeometry(px_from_twips_x(120), px_from_twips_y(660), 740, 360);
  cmd_close_->setGeometry(px_from_twips_x(120), 410, 740, px_from_twips_y(375));
}

QToolButton* ViewAttList::image(const std::string& name) const {
  auto it = images_.find(name);
  return it == images_.end() ? nullptr : it->second;
}

// Ends an open edit and keeps its text. Row commands call it before touching the grid, because
// Edit_Row is a row number and would point at another item once rows have shifted.
void ViewAttList::close_edit() {
  int16_t save = 1;
  Close_Grid_Edit(*this, -1, save, st.Edit_Row, st.Edit_Col);
}

// Cutting the grid to one row drops its items. The header takes row 0, so an item's row number is
// also its displayed number. Avg_Char_Width has to be set before this runs.
void ViewAttList::Make_Header() {
  FlexGrid* g = grd_;
  g->setRows(1);
  g->setCols(4);
  g->setFixedRows(1);
  g->setFixedCols(1);
  const QFontMetrics fm(font());
  auto tw = [&](const std::string& t) {
    return twips_from_px_x(fm.horizontalAdvance(QString::fromStdString(t)));
  };
  const char* captions[4] = {"Item #", "Item Description", "Item Index", "Item Value"};
  for (int16_t c = 0; c < 4; ++c) g->setTextMatrix(0, c, captions[c]);
  g->setColWidth(kListNumber, tw("Item #   "));
  g->setColWidth(kListText, static_cast<int32_t>(std::lround(40 * Avg_Char_Width)));
  g->setColWidth(kListIndex, tw("Item Index   "));
  g->setColWidth(kListValue, tw("TEMPERATUREWWW   "));
  g->setColAlignment(kListNumber, flexAlignCenterCenter);
  for (int16_t c = 1; c < 4; ++c) g->setColAlignment(c, flexAlignLeftCenter);
  // Rows are at least as tall as the combo editor, so it fits inside a cell.
  g->setRowHeightMin(twips_from_px_y(grd_combo_->sizeHint().height()));
}

// The average character width comes first because Make_Header sizes the description column with
// it; the layout pass comes last, once the window has its restored size.
void ViewAttList::Form_Load() {
  st.Highlighted_Row = -1;
  Grid_Mouse_Down = 0;
  const QFontMetrics fm(font());
  const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  // The sample has 52 letters. If they measure 7800 twips, the average is 150 and the description
  // column starts at 40 * 150 = 6000.
  Avg_Char_Width = twips_from_px_x(fm.horizontalAdvance(letters)) / 52.0;
  Make_Header();
  max_place_origin(Max_Left, Max_Top);
  nv::shell::Restore_Form_Placement(this, kFormViewAttList, 0.5f, 0.5f, 1);
  Changed = false;
  Form_Resize();
}

void ViewAttList::clear_rows() { grd_->setRows(1); }

// With just the header present Rows() is 1, so the first item lands in row 1. Changed is left
// alone because loading a file uses this too.
void ViewAttList::add_row(const std::string& text, const std::string& index, const std::string& value) {
  FlexGrid* g = grd_;
  const int32_t r = g->Rows();
  g->setRows(r + 1);
  g->setTextMatrix(r, kListNumber, std::to_string(r));
  g->setTextMatrix(r, kListText, text);
  g->setTextMatrix(r, kListIndex, index);
  g->setTextMatrix(r, kListValue, value);
}

// The number column is a position, not data: it is not written to the file, so it has to be
// rebuilt after rows shift.
void ViewAttList::renumber() {
  for (int32_t r = 1; r < grd_->Rows(); ++r) grd_->setTextMatrix(r, kListNumber, std::to_string(r));
}

// Current_File holds ANSI bytes and is converted to UTF-8 for the title.
void ViewAttList::set_caption() {
  setWindowTitle(QString::fromStdString(ansi_to_utf8("Data List Definition - " + Current_File + "...")));
}

// ---- files ----

void ViewAttList::File_IO(int16_t action, const std::string& name) {
  // Action 0 with a name saves straight to that name. Other calls go through the file chooser: 1
  // and 3 open, while 2, or 0 without a name, saves.
  std::string path = name;
  if (!(action == 0 && !name.empty())) {
    std::string start = name.empty() ? nv::shell::settings_globals().Datalists_Folder + "*.lst" : name;
    const bool opening = action == 1 || action == 3;
    int16_t result = 0;
    // Cleared first so that an old -1 is not taken for a cancelled chooser.
    dialog_result() = 0;
    nv::shell::Choose_File(start, opening ? "Data List Filename To Open..." : "Data List Filename To Save...",
                           opening ? 1 : 2, result, nv::shell::kFileChooser);
    // A cancel leaves -1 for the caller and keeps the grid, Changed and Current_File as they were.
    if (dialog_result() == -1 || result == -1) {
      dialog_result() = -1;
      return;
    }
    process_events();
    // Action 2 keeps the chosen name as it is; the other actions replace its extension, so
    // "pipes.txt" becomes "pipes.lst".
    path = action == 2 ? start : nv::model::Strip_Extension(start) + ".lst";
  }
  if (action == 1 || action == 3) {
    if (nv::model::File_Exists(path) != 0) {
      // The first line tells the layouts apart. Anything but exactly "9.1" is read as the older
      // layout, whose first line is already an item.
      VbTextReader in;
      std::string first;
      if (in.open(on_disk(path))) in.line_input(first);
      if (first == "9.1")
        Read_LST_91(path);
      else
        Read_LST_90(path);
    } else {
      // A name with no file behind it starts a new list with one placeholder item; nothing reaches
      // the disk until a save.
      clear_rows();
      add_row(kNewItem, "1", "");
    }
  } else if (!Write_LST(path)) {
    // After a failed write Changed stays set and Current_File keeps the old name, so the edits
    // still count as unsaved.
    return;
  }
  dialog_result() = 0;
  Changed = false;
  Current_File = path;
  set_caption();
}

// Writes the version line, then three lines an item: description, index, value. An item "Steel"
// with index 5 and value 120 gives "Steel", "5" and "120". The order has to match read_list.
bool ViewAttList::Write_LST(const std::string& path) {
  VbTextWriter out;
  bool ok = out.open_replace(on_disk(path));
  if (ok) {
    out.print_line("9.1");
    for (int32_t r = 1; r < grd_->Rows(); ++r) {
      // A remark takes one line with a leading "//", so its value cell is not written.
      if (is_remark(grd_->TextMatrix(r, kListIndex))) {
        out.print_line("//" + nv::shell::Buffer_To_Text(grd_->TextMatrix(r, kListText)));
        continue;
      }
      out.print_line(grd_->TextMatrix(r, kListText));
      out.print_line(grd_->TextMatrix(r, kListIndex));
      out.print_line(grd_->TextMatrix(r, kListValue));
    }
    // The result of close() decides success, since a write can still fail at that point.
    ok = out.close();
  }
  if (!ok) {
    // The old file stays: the new one replaces it only when written whole.
    msg_box("Error Writing " + path + " - The List Was Not Saved...", kTitleWarning, NV_MB_EXCLAMATION);
    return false;
  }
  return true;
}

// Both layouts: a remark is one line; a special key ends the list; a
// regular entry is text, code and (in 9.1) value. A failed read keeps the
// line read before it, as the old runtime did.
static void read_list(
    ViewAttList& w, FlexGrid* g, const std::string& path, bool layout_91,
    const std::function<void(const std::string&, const std::string&, const std::string&)>& add) {
  (void)w;
  // The rows go before the file is opened, so a file that cannot be opened leaves an empty list.
  g->setRows(1);
  VbTextReader in;
  if (!in.open(on_disk(path))) return;
  std::string line;
  // Skips the version line, which File_IO has already looked at with its own reader.
  if (layout_91) in.line_input(line);
  while (!in.eof()) {
    in.line_input(line);
    if (line.rfind("//", 0) == 0) {
      add(nv::shell::Buffer_To_Text(line.substr(2)), "Remark", "");
      continue;
    }
    const std::string text = nv::shell::Buffer_To_Text(line);
    // The older layout skips blank lines. In 9.1 a blank description still has an index and a
    // value after it, and skipping it would shift everything that follows.
    if (!layout_91 && text.empty()) continue;
    // In 9.1 two lines follow the key and the second is kept as the value; in the older layout the
    // single line after the key is the value. The index cell stays blank, and lines after this
    // entry are not read.
    if (is_special(text)) {
      in.line_input(line);
      if (layout_91) in.line_input(line);
      add(text, "", nv::shell::Buffer_To_Text(line));
      return;
    }
    in.line_input(line);
    const std::string index = whole_number_text(nv::shell::Text_To_Num(line));
    std::string value;
    // The older layout has no value line, so the value cell stays blank.
    if (layout_91) {
      in.line_input(line);
      value = format_double(nv::shell::Text_To_Num(line));
    }
    add(text, index, value);
  }
}

void ViewAttList::Read_LST_91(const std::string& path) {
  read_list(*this, grd_, path, true,
            [this](const std::string& t, const std::string& i, const std::string& v) { add_row(t, i, v); });
}

void ViewAttList::Read_LST_90(const std::string& path) {
  read_list(*this, grd_, path, false,
            [this](const std::string& t, const std::string& i, const std::string& v) { add_row(t, i, v); });
}

// ---- editing ----

void ViewAttList::GRD_MouseDown() { Grid_Mouse_Down = 1; }

// Opens the editor that suits the clicked cell. An earlier edit is closed first, because placing a
// new editor overwrites Edit_Row and Edit_Col.
void ViewAttList::GRD_Click() {
  Grid_Mouse_Down = 0;
  close_edit();
  Hilit_Grid_Row_NoTab(*this, st.Highlighted_Row, 0);
  if (Grid_Cell_Locked(*this, -1, st.Edit_Row)) return;
  FlexGrid* g = grd_;
  const int32_t row = g->Row(), col = g->Col();
  // The header row and the number column are not editable.
  if (row < 1 || col < 1) return;
  const std::string key = ascii_upper(g->TextMatrix(row, kListText));
  using nv::lists::ComboBoxList;
  // Offers "Remark" and then the 1TO100 list. The combo is editable, so other whole numbers can be
  // typed. A units-list row gets no index editor.
  if (col == kListIndex) {
    if (key == "NV_UNITS_LIST") return;
    grd_combo_->clear();
    ComboBoxList l(grd_combo_);
    l.add_item("Remark", 0);
    nv::lists::Make_List(l, "1TO100", 0);
    Place_Grid_Editor(*this, -1, kEditorCombo, st.Edit_Row, st.Edit_Col, 0);
  } else if (is_special(key)) {
    // The row's own key names the list to load, so both kinds of special row share this branch.
    grd_lst_->clear();
    ComboBoxList l(grd_lst_);
    nv::lists::Make_List(l, key, 0);
    Place_Grid_Editor(*this, -1, kEditorList, st.Edit_Row, st.Edit_Col, 0);
  } else {
    grd_dat_->clear();
    Place_Grid_Editor(*this, -1, kEditorText, st.Edit_Row, st.Edit_Col, 0);
  }
}

// Moves the open editor's text into its cell. Returns 1 when the cell was written and 0 when there
// was no cell to write or the text was refused.
int16_t ViewAttList::Save_Data(int16_t&) {
  const int32_t r = st.Edit_Row, c = st.Edit_Col;
  // Row or column 0 means no data cell is being edited; the upper bound catches a row number the
  // grid no longer has.
  if (r == 0 || c == 0 || r >= grd_->Rows()) return 0;
  std::string text;
  // isHidden() reports the editor's own state, so the choice still works while the window itself
  // is not on screen.
  if (!grd_lst_->isHidden())
    text = grd_lst_->currentText().toStdString();
  else if (!grd_combo_->isHidden())
    text = grd_combo_->currentText().toStdString();
  else
    text = grd_dat_->text().toStdString();
  if (!nv::shell::Typed_Text_Held(QString::fromStdString(text))) return 0;
  text = nv::shell::Buffer_To_Text(utf8_to_ansi(text));
  // A code or value must be a number: a word would be saved and read back
  // as 0. A special row's value is its kind.
  const bool special = is_special(grd_->TextMatrix(r, kListText));
  // "Remark" in any case passes, and so does a blank index on a special row, which is how such
  // rows are loaded. Other text has to be a whole number: "12" is kept, "12.5" is refused.
  if (c == kListIndex && !is_remark(text) && !(special && text.empty())) {
    std::string n;
    if (!number_cell(text, true, n)) {
      msg_box("The Item Index Must Be A Whole Number From -32768 To 32767 Or \"Remark\"...", kTitleWarning,
              NV_MB_EXCLAMATION);
      return 0;
    }
    text = n;
  } else if (c == kListValue && !special && grd_lst_->isHidden()) {
    std::string n;
    if (!number_cell(text, false, n)) {
      msg_box("The Item Value Must Be A Number...", kTitleWarning, NV_MB_EXCLAMATION);
      return 0;
    }
    text = n;
  } else if (c == kListText && text.rfind("//", 0) == 0) {
    // The file would read such a text back as a remark.
    msg_box("An Item Description Cannot Begin With \"//\"...", kTitleWarning, NV_MB_EXCLAMATION);
    return 0;
  }
  // A cell left with the text it showed is no change.
  if (grd_->TextMatrix(r, c) != text) Changed = true;
  grd_->setTextMatrix(r, c, text);
  return 1;
}

// Style 1 inserts before the current row; otherwise the item goes at the end. The new row is
// selected and opened for editing at once.
void ViewAttList::Add_Record(int16_t style) {
  close_edit();
  Hilit_Grid_Row_NoTab(*this, st.Highlighted_Row, 1);
  st.Highlighted_Row = -1;
  FlexGrid* g = grd_;
  int32_t at = g->Rows();
  if (style == 1) {
    if (g->Row() < 1 || g->Row() >= g->Rows()) return;
    at = g->Row();
  }
  // The new index is one above the highest in the list: 3, 7 and 5 give 8. The search starts at 0,
  // so a list with only negative indices gets 1.
  double top = 0;
  for (int32_t r = 1; r < g->Rows(); ++r)
    top = std::max(top, nv::shell::Text_To_Num(g->TextMatrix(r, kListIndex)));
  const bool had_rows = g->Rows() > 1;
  g->setRows(g->Rows() + 1);
  // Copies from the bottom up. Going down instead would overwrite each row before it had been
  // copied and repeat one item to the end.
  for (int32_t r = g->Rows() - 1; r > at; --r)
    for (int16_t c = 0; c < 4; ++c) g->setTextMatrix(r, c, g->TextMatrix(r - 1, c));
  for (int16_t c = 0; c < 4; ++c) g->setTextMatrix(at, c, "");
  g->setTextMatrix(at, kListNumber, std::to_string(at));
  // The first item of an empty list is left blank, without the placeholder text or an index.
  if (had_rows) {
    g->setTextMatrix(at, kListText, kNewItem);
    g->setTextMatrix(at, kListIndex, whole_number_text(top + 1));
  }
  renumber();
  // The current cell is set before GRD_Click runs, because that reads it to decide where to edit.
  g->setRow(at);
  if (g->Col() < 1) g->setCol(kListText);
  g->set_mouse_cell(at, g->Col());
  if (style == 0) g->show_row_whole(at);
  GRD_Click();
  Changed = true;
}

// Deletes by copying the later rows up one place and cutting off the last.
void ViewAttList::Del_Record() {
  close_edit();
  FlexGrid* g = grd_;
  const int32_t r = g->Row();
  // Two rows are the header and one item, so the last item cannot be deleted.
  if (r < 1 || r >= g->Rows() || g->Rows() <= 2) return;
  for (int32_t o = r; o + 1 < g->Rows(); ++o)
    for (int16_t c = 0; c < 4; ++c) g->setTextMatrix(o, c, g->TextMatrix(o + 1, c));
  g->setRows(g->Rows() - 1);
  renumber();
  st.Highlighted_Row = -1;
  Changed = true;
}

// Asks for a target, then waits in an event loop until another row is selected, Dialog_Result
// changes or the window is hidden.
void ViewAttList::Move_Record() {
  close_edit();
  FlexGrid* g = grd_;
  const int32_t from = g->Row();
  if (from < 1 || from >= g->Rows()) return;
  // Holds the three data columns of the moved row, because the first shift below overwrites it.
  std::string kept[3];
  for (int16_t c = 1; c < 4; ++c) kept[c - 1] = g->TextMatrix(from, c);
  if (msg_box("Select The New Row Location...", kTitleMessage, NV_MB_OKCANCEL | NV_MB_QUESTION) != NV_ID_OK)
    return;
  // A non-zero result ends the wait as a cancel, so a leftover value would end it at once.
  dialog_result() = 0;
  // The wait: this window's grid stays live, its buttons do not.
  for (auto& [n, b] : images_) b->setEnabled(false);
  cmd_close_->setEnabled(false);
  while (g->Row() == from && dialog_result() == 0 && isVisible()) process_events();
  // The buttons come back before the target is checked, so a cancelled move does not leave them
  // disabled.
  for (auto& [n, b] : images_) b->setEnabled(true);
  cmd_close_->setEnabled(true);
  const int32_t to = g->Row();
  if (dialog_result() != 0 || to < 1 || to >= g->Rows() || to == from) return;
  // The first pass closes the gap at the old row, the second opens one at the new row. Moving row
  // 1 to row 3 in A B C D gives B C D D, then the kept A goes into row 3: B C A D. The item ends
  // at the row picked, whether it moves up or down.
  for (int32_t o = from; o + 1 < g->Rows(); ++o)
    for (int16_t c = 1; c < 4; ++c) g->setTextMatrix(o, c, g->TextMatrix(o + 1, c));
  for (int32_t o = g->Rows() - 1; o > to; --o)
    for (int16_t c = 1; c < 4; ++c) g->setTextMatrix(o, c, g->TextMatrix(o - 1, c));
  for (int16_t c = 1; c < 4; ++c) g->setTextMatrix(to, c, kept[c - 1]);
  renumber();
  Changed = true;
}

// ---- buttons ----

void ViewAttList::CMD_CLOSE_Click() {
  // The open edit goes first so that its change counts when Changed is tested.
  close_edit();
  if (Changed) {
    const int32_t a = msg_box("Save Changes...", kTitleMessage, NV_MB_YESNOCANCEL | NV_MB_QUESTION);
    if (a == NV_ID_CANCEL) return;
    // Writes straight to the current file, or asks for a name when there is none yet.
    if (a == NV_ID_YES) File_IO(0, Current_File);
  }
  accept();
  // Tells the opener which list was being edited. A cancelled close returns earlier and leaves the
  // old name.
  nv::shell::menu_state().Data_List_File = Current_File;
}

void ViewAttList::IMG_OPEN_Click() {
  close_edit();
  // Cancel keeps the list open, No goes on without saving, and Yes saves before the chooser
  // appears.
  if (Changed) {
    const int32_t a = msg_box("Save Changes...", kTitleMessage, NV_MB_YESNOCANCEL | NV_MB_QUESTION);
    if (a == NV_ID_CANCEL) return;
    if (a == NV_ID_YES) File_IO(0, Current_File);
  }
  File_IO(1, Current_File);
}

void ViewAttList::IMG_SAVE_Click() {
  close_edit();
  File_IO(2, Current_File);
}

void ViewAttList::IMG_PRINT_Click() {
  close_edit();
  table_seams().SetPrintGridReport(kFormViewAttList);
  // The print setup leaves the number of copies in Dialog_Result. It is copied at once because
  // that variable is shared; zero or less prints nothing.
  const int16_t n = dialog_result();
  const std::string title = utf8_to_ansi(windowTitle().toStdString());
  for (int16_t k = 0; k < n; ++k)
    Print_Grid_Report(*this, grd_, title, k == 0 ? 1 : 0, kFormViewAttList, nullptr, 1);
}

// Placing the window raises resize events. Layout_Busy makes Form_Resize ignore them, and one
// layout pass follows when the placement is finished.
void ViewAttList::IMG_MAX_Click() {
  close_edit();
  Layout_Busy = -1;
  place_list_window_max(this, Max_Left, Max_Top);
  Layout_Busy = 0;
  Form_Resize();
}

void ViewAttList::IMG_MIN_Click() {
  close_edit();
  Layout_Busy = -1;
  place_list_window_half(this);
  Layout_Busy = 0;
  Form_Resize();
}

void ViewAttList::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  nv::shell::FormDialog::resizeEvent(e);
  Form_Resize();
}

// Fits the grid and the Close button to the window. It returns at once while a layout is under way
// or the controls do not exist yet, since a resize event can arrive in either state.
void ViewAttList::Form_Resize() {
  if (Layout_Busy != 0 || isMinimized() || !grd_ || !cmd_close_) return;
  Layout_Busy = -1;
  const auto& sg = nv::shell::startup_globals();
  const double top = fit_grid_height(this, grd_, cmd_close_);
  const nv::shell::TwipsRect outer = nv::shell::outer_geometry_twips(this);
  set_control_top(cmd_close_, top);
  const double grid_w = outer.width - 2.0 * sg.Sizing_Frame_X - 2.0 * sg.Border_Size_X - 180.0;
  set_control_width(grd_, grid_w);
  set_control_width(cmd_close_, grid_w);
  // The description column takes the width the others leave, but at least 40 average characters.
  // With a grid of 9000 twips and 3000 in the others, 5720 remains; at an average of 150 the
  // minimum of 6000 wins.
  const double others = grd_->ColWidth(kListNumber) + grd_->ColWidth(kListIndex) + grd_->ColWidth(kListValue);
  grd_->setColWidth(
      kListText, static_cast<int32_t>(std::lround(std::max(grid_w - others - 280.0, 40 * Avg_Char_Width))));
  Layout_Busy = 0;
}

void ViewAttList::Form_Unload() { nv::shell::Save_Form_Placement(this, kFormViewAttList, 0, 1); }

// Creates the waiting window on first use and reuses it after that. A non-zero Dialog_Result, such
// as a cancelled chooser, drops it, so a later Show_ViewAttList has nothing to open.
void ViewAttList_File_IO(int16_t action, const std::string& name) {
  auto& w = pending();
  if (!w) {
    w = std::make_unique<ViewAttList>(main_window());
    w->Form_Load();
  }
  w->File_IO(action, name);
  if (nv::shell::settings_globals().Dialog_Result != 0) w.reset();
}

// Takes the window out of pending(), so it is destroyed on return and the next list starts with a
// new one.
void Show_ViewAttList() {
  std::unique_ptr<ViewAttList> w = std::move(pending());
  if (!w) return;
  nv::shell::run_modal(*w, [&] { w->reject(); });
}

}  // namespace nv::tables
