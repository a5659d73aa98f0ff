/*
 * Edits the table of facility types in a grid, where each row has its cell texts, a line colour in
 * Line_Colour and an id in the grid's row data. Rows are inserted, removed and moved by changing
 * all three in step. The grid is filled from the store, from a default file read into the store,
 * or from built-in rows. Edits stay in the grid until Apply, which writes the store, moves the
 * pipes from old ids to new ones and repaints the open windows. Saving and opening facility files
 * work on the grid alone.
 */
#include "tables/ViewFacility.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/engineering_helpers.h"
#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/window_seams.h"
#include "choosers/choose_file.h"
#include "editing/fittings.h"
#include "editwin/command_icons.h"
#include "lists/code_conversions.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "model/main_settings.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/private_files.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "proptables/facility_types.h"
#include "proptables/property_tables.h"
#include "proptables/table_files.h"
#include "proptables/table_messages.h"
#include "proptables/table_seams.h"
#include "store/nv10gdi.h"
#include "tables/ViewPipe.h"
#include "tables/fnct_report.h"
#include "tables/grid_report.h"
#include "tables/list_window_place.h"

namespace nv::tables {

using namespace nv::platform;

namespace {

constexpr int16_t kFormViewFacility = 80;
// Indexed by column number, so the order must follow the kFac column constants. The thickness
// heading also names the field when a typed number is checked.
const char* const kCaptions[12] = {"Record Number",
                                   "Index No",
                                   "Facility Type",
                                   "Display",
                                   "Solve",
                                   "Report",
                                   "Active",
                                   "Pipe Line Color",
                                   "Pipe Line Style",
                                   "Pipe Line Thickness",
                                   "Pipe Flow Equation",
                                   "Pressure Units"};
// The same limit holds for names that are typed, read from a file and stored, so a name does not
// change length on its way through the table.
constexpr int32_t kMaxNameLength = 40;

// Only spaces are stripped, not tabs. A text of nothing but spaces comes back empty.
std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}
// Case and outer spaces do not matter, so " default " counts too.
bool is_default(const std::string& s) { return ascii_upper(trimmed(s)) == "DEFAULT"; }
std::string x_of(int32_t v) { return v != 0 ? "X" : ""; }
// Zero and below show as Default, and values_of turns that word back into 0. Thickness follows the
// same rule.
std::string style_text(int32_t v) {
  return v > 0 ? nv::lists::Line_Style_Name(static_cast<int16_t>(v)) : "Default";
}
// The widest line the thickness list offers ("1TO100").
constexpr double kMaxThickness = 100;
std::string thickness_text(int32_t v) { return v > 0 ? std::to_string(v) : "Default"; }
// Equation 0 is a real equation ("Equivalent Length"); only a negative
// code is the facility default.
std::string equation_text(int32_t v) {
  return v >= 0 ? nv::lists::Flow_Eq_Name(static_cast<int16_t>(v)) : "Default";
}
// A negative number, such as the stored "-1", and the word itself both show as Default. Other text
// is shown as it stands.
std::string units_text(const std::string& u) {
  const std::string t = nv::shell::Buffer_To_Text(u);
  return nv::shell::Text_To_Num(t) < 0 || is_default(t) ? "Default" : t;
}
bool form_open(int16_t n) { return nv::shell::form_placement_state().Form_Table[n].open != 0; }

// A whole number line of a facility file; false when it is not one.
bool number_line(const std::string& line, int64_t& v) {
  const std::string t = trimmed(nv::shell::Buffer_To_Text(line));
  return parse_int(t, v);
}

}  // namespace

ViewFacility::ViewFacility(QWidget* parent) : FormDialog(parent) {
  setObjectName("ViewFacility");
  setWindowTitle("Facility Settings...");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  QFont f = QApplication::font();
  f.setPointSizeF(8.25);
  f.setBold(true);
  setFont(f);
  build();
}

void ViewFacility::build() {
  struct Img {
    const char* name;
    const char* label;
    const char* tip;
    int left;  // twips; the groups stand apart
  } imgs[] = {{"IMG_MAX", "Max", "Click To Maximize Screen Size", 120},
              {"IMG_MIN", "Min", "Click To Reset Screen Size", 615},
              {"IMG_OPEN", "Open", "Click To Open A Previously Saved File", 1200},
              {"IMG_SAVE", "Save", "Click To Save The Current Settings", 1710},
              {"IMG_PRINT", "Print", "Click To Print Contents", 2220},
              {"IMG_ADD", "Add", "Click To Add A New Record To The End Of The List", 2820},
              {"IMG_INS", "Ins",
               "Click To Insert A New Record Before The Currently Selected (Highlighted) Record", 3330},
              {"IMG_DEL", "Del", "Click To Delete The Currently Selected (Highlighted) Record", 3840},
              {"IMG_MOVE", "Move", "Click To Move A Record To A New Location", 4350}};
  for (const auto& i : imgs) {
    auto* b = new QToolButton(this);
    b->setObjectName(i.name);
    b->setText(i.label);
    b->setToolTip(i.tip);
    // Without focus of their own, the buttons do not take it from the grid or an open cell editor
    // when clicked.
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(px_from_twips_x(i.left), px_from_twips_y(60), px_from_twips_x(495), px_from_twips_y(495));
    nv::editor::show_tool_picture(b, i.name);
    // An image without a picture shows its text, small enough to fit the square.
    QFont f = b->font();
    f.setPointSizeF(f.pointSizeF() * 0.8);
    b->setFont(f);
    images_[i.name] = b;
    // The name is copied into the handler because the table of buttons is local and gone by the
    // time a click arrives.
    const std::string name = i.name;
    connect(b, &QToolButton::clicked, this, [this, name] {
      // Move_Record runs events while it waits for the new row, so a click could otherwise start a
      // second command inside it.
      if (Move_Waiting) return;
      toolbar_first();
      if (name == "IMG_ADD")
        Add_Record(0);
      else if (name == "IMG_INS")
        Add_Record(1);
      else if (name == "IMG_DEL")
        Del_Record();
      else if (name == "IMG_MOVE")
        Move_Record();
      else if (name == "IMG_OPEN")
        Fac_Read("");
      else if (name == "IMG_SAVE")
        Fac_Write("");
      else if (name == "IMG_PRINT")
        IMG_PRINT_Click();
      else if (name == "IMG_MAX")
        IMG_MAX_Click();
      else if (name == "IMG_MIN")
        IMG_MIN_Click();
    });
  }
  grd_ = new FlexGrid(this);
  grd_->setObjectName("GRD");
  grd_->setToolTip("Use Scroll Bars To Browse The List - Click In A White Data Cell To Edit A Value");
  grd_lst_ = new QComboBox(this);
  grd_combo_ = new QComboBox(this);
  grd_combo_->setEditable(true);
  grd_dat_ = new QLineEdit(this);
  for (QWidget* w :
       {static_cast<QWidget*>(grd_lst_), static_cast<QWidget*>(grd_combo_), static_cast<QWidget*>(grd_dat_)})
    w->hide();
  // This form has one grid and no tabs, so -1 is passed as the tab here and in the calls below.
  Pass_Grid_Keys(*this, [] { return int16_t(-1); });
  // Escape closes the editor with the save flag at 0, which drops the typed value. A choice in a
  // list or a scroll closes it with 1, which keeps the value.
  Leave_Editors_On_Escape(*this, [this] {
    int16_t save = 0;
    Close_Grid_Edit(*this, -1, save, st.Edit_Row, st.Edit_Col);
  });
  connect(grd_lst_, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
    int16_t save = 1;
    Close_Grid_Edit(*this, -1, save, st.Edit_Row, st.Edit_Col);
  });
  connect(grd_combo_, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
    int16_t save = 1;
    Close_Grid_Edit(*this, -1, save, st.Edit_Row, st.Edit_Col);
  });
  connect(grd_dat_, &QLineEdit::returnPressed, this, [this] {
    int16_t key = 13;
    Grid_Edit_Key(*this, key, -1, st.Edit_Row, st.Edit_Col);
  });
  connect(grd_, &FlexGrid::Click, this, [this] { GRD_Click(); });
  connect(grd_, &FlexGrid::MouseDown, this, [this] { GRD_MouseDown(grd_->MouseRow(), grd_->MouseCol()); });
  // The editor lies over its cell as a separate widget, so it has to be closed before the rows
  // move away beneath it.
  connect(grd_, &FlexGrid::Scroll, this, [this] {
    int16_t save = 1;
    Close_Grid_Edit(*this, -1, save, st.Edit_Row, st.Edit_Col);
  });
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  CMD_CANCEL->setToolTip("Click To Exit Without Saving Changes");
  CMD_SAVE = new QPushButton("&Save As Default", this);
  CMD_SAVE->setToolTip("Click To Save The Current Settings As The Default Settings");
  CMD_APPLY = new QPushButton("&Apply", this);
  CMD_APPLY->setToolTip("Click To Exit & Apply The Changes");
  connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { CMD_CANCEL_Click(); });
  connect(CMD_SAVE, &QPushButton::clicked, this, [this] { CMD_SAVE_Click(); });
  connect(CMD_APPLY, &QPushButton::clicked, this, [this] { CMD_APPLY_Click(); });
  resize(1120, 420);
  grd_->setGeometry(px_from_twips_x(120), px_from_twips_y(660), 1108, 330);
  CMD_CANCEL->setGeometry(px_from_twips_x(120), 374, 368, px_from_twips_y(375));
  CMD_SAVE->setGeometry(376, 374, 368, px_from_twips_y(375));
  CMD_APPLY->setGeometry(746, 374, 368, px_from_twips_y(375));
  Form_Resize();
}

// An unknown name gives null, so a caller must check the result.
QToolButton* ViewFacility::image(const std::string& name) const {
  auto it = images_.find(name);
  return it == images_.end() ? nullptr : it->second;
}

// This is the id that values_of hands to the store and the files. It is held apart from the Index
// No text, so a change to one must also be made to the other.
int32_t ViewFacility::held_id(int32_t row) const { return grd_->RowData(row); }

// A row opened at `at` (the rows from there move down) and a row taken out,
// with their texts, backgrounds and held ids.
void ViewFacility::insert_row(int32_t at) {
  // Line_Colour is not touched here: the caller must insert into it at the same place. With at
  // equal to the row count nothing moves and the row is appended.
  FlexGrid* g = grd_;
  const int32_t n = g->Rows();
  g->setRows(n + 1);
  // The copy runs from the bottom up so that no row is overwritten before it is read. With five
  // rows and at = 2, row 4 goes to 5, 3 to 4 and 2 to 3, and then row 2 is cleared.
  for (int32_t r = n; r > at; --r) {
    for (int16_t c = 0; c < g->Cols(); ++c) {
      g->setTextMatrix(r, c, g->TextMatrix(r - 1, c));
      g->set_cell_back_color(r, c, g->cell_back_color(r - 1, c));
    }
    g->setRowData(r, g->RowData(r - 1));
  }
  for (int16_t c = 0; c < g->Cols(); ++c) {
    g->setTextMatrix(at, c, "");
    g->set_cell_back_color(at, c, 0);
  }
  g->setRowData(at, 0);
}

// The mirror of insert_row, copying from the top down for the same reason, after which the last
// row is cut off. The caller must erase the entry in Line_Colour.
void ViewFacility::remove_row(int32_t at) {
  FlexGrid* g = grd_;
  const int32_t n = g->Rows();
  for (int32_t r = at; r + 1 < n; ++r) {
    for (int16_t c = 0; c < g->Cols(); ++c) {
      g->setTextMatrix(r, c, g->TextMatrix(r + 1, c));
      g->set_cell_back_color(r, c, g->cell_back_color(r + 1, c));
    }
    g->setRowData(r, g->RowData(r + 1));
  }
  g->setRows(n - 1);
}

void ViewFacility::Form_Load() {
  // Minus 1 means that no row is highlighted.
  st.Highlighted_Row = -1;
  Id_Counter = 0;
  Grid_Mouse_Down = 0;
  FlexGrid* g = grd_;
  g->setRows(1);
  g->setCols(12);
  g->setFixedRows(1);
  g->setFixedCols(1);
  const QFontMetrics fm(font());
  auto tw = [&](const std::string& t) {
    return twips_from_px_x(fm.horizontalAdvance(QString::fromStdString(t)));
  };
  // Columns whose values can be wider than their heading are measured by a long sample text, and
  // three spaces are added to the others as a margin.
  for (int16_t c = 0; c < 12; ++c) {
    // The name column is measured by forty capitals, its room.
    std::string measured = c == kFacName ? std::string(40, 'A') : std::string(kCaptions[c]);
    measured += "   ";
    if (c == kFacColour) measured = "Click To Select Color...   ";
    if (c == kFacStyle) measured = "Long Dash-Dot-Dash-Dot...   ";
    if (c == kFacThickness) measured = "Pipe Line Thickness.....";
    if (c == kFacEquation) measured = "Pipe Flow Equation.....";
    g->setTextMatrix(0, c, kCaptions[c]);
    g->setColWidth(c, tw(measured));
    const bool centred = c == 0 || c == 1 || (c >= 3 && c <= 6);
    if (c != kFacColour && c != kFacStyle)
      g->setColAlignment(c, centred ? flexAlignCenterCenter : flexAlignLeftCenter);
  }
  g->setColData(kFacColour, 7);
  // Rows are at least as tall as the drop-down list, so an editor placed in a cell fits it.
  g->setRowHeightMin(twips_from_px_y(grd_lst_->sizeHint().height()));
  // Entry 0 belongs to the heading row, so the vector is indexed by grid row directly. Minus 1
  // stands for the default colour, since 0 is a real colour, black.
  Line_Colour.assign(1, -1);
  char none[48] = {};
  // The store is preferred, then the saved defaults, then the built-in rows. Facility types
  // already in the store are therefore never replaced by the default file on opening.
  if (GetFacVal(0, 0, none, 13) > 0) {
    Paint_Grid();
    // Paint_Grid has worked out a counter from the ids it showed. The store's own value then takes
    // its place, so this line must come after the painting.
    Id_Counter = GetFacVal(0, 0, none, 12);
  } else if (nv::model::File_Exists(nv::shell::settings_globals().Settings_Folder + "dft_facility.ini", 0) !=
             0) {
    // The default file is loaded into the store and not into the grid, so the same painting serves
    // both cases. Without a model, Form_Unload frees what was loaded here.
    ReadFac(on_disk(nv::shell::settings_globals().Settings_Folder + "dft_facility.ini").c_str());
    Paint_Grid();
  } else {
    Paint_Default_Grid();
  }
  max_place_origin(Max_Left, Max_Top);
  nv::shell::Restore_Form_Placement(this, kFormViewFacility, 0.5f, 0.5f, 1);
  // Apply writes to the pipes of a model, so it is offered only when one is open. The settings can
  // still be edited and saved as defaults without one.
  CMD_APPLY->setEnabled(!nv::shell::settings_globals().Current_Model.empty());
  // Taken after the grid is filled, because reject compares against it to tell whether anything
  // was changed.
  Loaded_Contents = contents();
}

// One text for each row below the heading, for comparing the grid with an earlier state. The tab
// keeps "ab", "c" apart from "a", "bc". The colour number is added because a cell with any chosen
// colour is blank, so its text would not show a change from one colour to another.
std::vector<std::string> ViewFacility::contents() const {
  std::vector<std::string> rows;
  for (int32_t r = 1; r < grd_->Rows(); ++r) {
    std::string row;
    for (int16_t c = 1; c < grd_->Cols(); ++c) row += grd_->TextMatrix(r, c) + '\t';
    if (size_t(r) < Line_Colour.size()) row += std::to_string(Line_Colour[size_t(r)]);
    rows.push_back(row);
  }
  return rows;
}

void ViewFacility::reject() {
  // Escape and the close box drop what was typed: asked first, as the
  // definition windows ask, and only when the grid holds other settings
  // than it was opened with (a refused value changed nothing).
  int16_t save = 0;
  // An open editor is closed unsaved first, so a half-typed value does not count as a change.
  // Comparing contents instead of keeping a changed mark means that an edit which was put back
  // raises no question.
  Close_Grid_Edit(*this, -1, save, st.Edit_Row, st.Edit_Col);
  if (contents() != Loaded_Contents &&
      msg_box("Changes Were Made To The Facility Settings - Close Without Saving...", msg::kTitleMessage,
              NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES)
    return;
  FormDialog::reject();
}

// Fills row r from stored codes, growing the grid and Line_Colour when r lies past their end. It
// clears the backgrounds of the data cells, so locks have to be applied after it and not before.
void ViewFacility::set_row(int32_t r, const std::string& name, int32_t id, const int16_t flags[4],
                           int32_t colour, int16_t style, int16_t thickness, int16_t equation,
                           const std::string& units) {
  FlexGrid* g = grd_;
  if (g->Rows() <= r) g->setRows(r + 1);
  if (static_cast<int32_t>(Line_Colour.size()) <= r) Line_Colour.resize(static_cast<size_t>(r) + 1, -1);
  g->setTextMatrix(r, kFacRecord, std::to_string(r));
  g->setTextMatrix(r, kFacIndex, std::to_string(id));
  g->setTextMatrix(r, kFacName, name);
  // The id is kept as row data as well as text, because values_of reads it from there.
  g->setRowData(r, id);
  for (int i = 0; i < 4; ++i) g->setTextMatrix(r, kFacDisplay + i, x_of(flags[i]));
  for (int16_t c = 1; c < 12; ++c) g->set_cell_back_color(r, c, 0);
  Line_Colour[static_cast<size_t>(r)] = colour;
  // The text tells the two cases apart: "Default" for -1 and an empty cell for a chosen colour,
  // which is then shown as background. values_of depends on this.
  g->setTextMatrix(r, kFacColour, colour == -1 ? "Default" : "");
  g->setTextMatrix(r, kFacStyle, style_text(style));
  g->setTextMatrix(r, kFacThickness, thickness_text(thickness));
  g->setTextMatrix(r, kFacEquation, equation_text(equation));
  g->setTextMatrix(r, kFacUnits, units_text(units));
}

// Special rows: Solve, Report and the pipe columns do not apply (the
// colour of row 30006 does); the key cells are locked.
void ViewFacility::lock_special(int32_t r, int32_t id, bool lock_name, bool blank) {
  // With blank set the texts of the columns that do not apply are emptied; without it they stay as
  // read and only the background changes. Id 30002 loses its colour cell, while 30006 keeps it. Id
  // 0 has its index locked but keeps all the pipe columns.
  FlexGrid* g = grd_;
  if (id == 0 || id > 30000) {
    g->set_cell_back_color(r, kFacIndex, kCellLocked);
    if (lock_name) g->set_cell_back_color(r, kFacName, kCellLocked);
  }
  if (id > 30000) {
    for (int16_t c : {kFacSolve, kFacReport, kFacColour, kFacStyle, kFacThickness, kFacEquation, kFacUnits}) {
      if (c == kFacColour && id == 30006) continue;
      if (blank) g->setTextMatrix(r, c, "");
      g->set_cell_back_color(r, c, kCellNotApplicable);
      // An empty colour cell is read as a chosen colour by values_of, so the entry must be -1 or
      // an old colour would be stored.
      if (c == kFacColour) Line_Colour[static_cast<size_t>(r)] = -1;
    }
  }
}

// Highlighting paints over the backgrounds, and the line colour is shown only as a background, so
// this runs again after each change of highlight. Cells that do not apply are passed over, and a
// default colour leaves the background as it is.
void ViewFacility::show_colours() {
  FlexGrid* g = grd_;
  for (int32_t r = 1; r < g->Rows(); ++r) {
    const int32_t back = g->cell_back_color(r, kFacColour);
    if (back == kCellNotApplicable || back == kCellNotApplicableHilit) continue;
    const int32_t colour =
        r < static_cast<int32_t>(Line_Colour.size()) ? Line_Colour[static_cast<size_t>(r)] : -1;
    if (colour != -1) g->set_cell_back_color(r, kFacColour, colour);
  }
}

void ViewFacility::Paint_Grid() {
  Id_Counter = 0;
  grd_->setRows(1);
  Line_Colour.assign(1, -1);
  char buf[48] = {};
  const int32_t n = GetFacVal(0, 0, buf, 13);
  for (int32_t i = 1; i <= n; ++i) {
    const int16_t row = static_cast<int16_t>(i);
    const int32_t id = GetFacVal(row, 0, buf, 2);
    // The counter follows the highest ordinary id and ignores the special range. Ids 0, 1, 4 and
    // 30002 give 4.
    if (id < 30000 && id > Id_Counter) Id_Counter = id;
    // The buffer is shared by all the reads, so it is cleared before each text. Otherwise the end
    // of a longer earlier text could remain behind a shorter one.
    std::memset(buf, 0, sizeof buf);
    GetFacVal(row, 0, buf, 1);
    const std::string name = nv::shell::Buffer_To_Text(std::string(buf, strnlen(buf, 41)));
    const int16_t flags[4] = {
        static_cast<int16_t>(GetFacVal(row, 0, buf, 3)), static_cast<int16_t>(GetFacVal(row, 0, buf, 4)),
        static_cast<int16_t>(GetFacVal(row, 0, buf, 5)), static_cast<int16_t>(GetFacVal(row, 0, buf, 6))};
    std::memset(buf, 0, sizeof buf);
    GetFacVal(row, 0, buf, 11);
    const std::string units(buf, strnlen(buf, 41));
    set_row(i, name, id, flags, GetFacVal(row, 0, buf, 7), static_cast<int16_t>(GetFacVal(row, 0, buf, 8)),
            static_cast<int16_t>(GetFacVal(row, 0, buf, 9)), static_cast<int16_t>(GetFacVal(row, 0, buf, 10)),
            units);
    // The name of the first row is locked whatever its id. The same row cannot be deleted, moved
    // or pushed down by an insert.
    if (i == 1) grd_->set_cell_back_color(i, kFacName, kCellLocked);
    // The names of special rows stay open to editing here, unlike in Paint_Default_Grid, which
    // locks them.
    lock_special(i, id, false, true);
  }
  // Runs after the loop because set_row and lock_special both reset or change backgrounds.
  show_colours();
}

void ViewFacility::Paint_Default_Grid() {
  grd_->setRows(1);
  Line_Colour.assign(1, -1);
  const int16_t all[4] = {1, 1, 1, 1};
  const std::pair<int32_t, const char*> rows[] = {{0, "Unspecified"},
                                                  {1, "Enter A Name..."},
                                                  {30002, "Color Legend"},
                                                  {30003, "Bill-Of-Material"},
                                                  {30005, "Marked Views"}};
  int32_t r = 0;
  for (const auto& [id, name] : rows) {
    // Style 0, thickness 0, equation -1 and units "-1" are the codes that show as Default. The
    // equation needs -1 because 0 names a real one.
    set_row(++r, name, id, all, -1, 0, 0, -1, "-1");
    lock_special(r, id, true, true);
  }
  // Of the ids above, 1 is the highest below the special range.
  Id_Counter = 1;
}

void ViewFacility::renumber() {
  for (int32_t r = 1; r < grd_->Rows(); ++r) grd_->setTextMatrix(r, kFacRecord, std::to_string(r));
}

void ViewFacility::toolbar_first() {
  // The highlight changes the row's backgrounds, so the line colours are put back over it straight
  // after.
  Hilit_Grid_Row_NoTab(*this, st.Highlighted_Row, 0);
  show_colours();
}

// Takes the highlight off by mapping each highlighted background to its normal one. Locks are
// known only by their background, so they must survive this. Plain and fixed cells both return to
// 0. Add_Record and Move_Record call it before rows shift, since Highlighted_Row is a row number
// and would then point at another row.
void ViewFacility::Hilit_Row(int16_t) {
  FlexGrid* g = grd_;
  const int32_t r = st.Highlighted_Row;
  if (r > 0 && r < g->Rows()) {
    for (int16_t c = 0; c < g->Cols(); ++c) {
      const int32_t back = g->cell_back_color(r, c);
      if (back == kCellLockedHilit)
        g->set_cell_back_color(r, c, kCellLocked);
      else if (back == kCellFixedHilit || back == kCellPlainHilit)
        g->set_cell_back_color(r, c, 0);
      else if (back == kCellNotApplicableHilit)
        g->set_cell_back_color(r, c, kCellNotApplicable);
    }
  }
  st.Highlighted_Row = -1;
  show_colours();
}

// ---- editing ----

void ViewFacility::Add_Record(int16_t style) {
  int16_t save = 1;
  Close_Grid_Edit(*this, -1, save, st.Edit_Row, st.Edit_Col);
  Hilit_Row(1);
  ++Id_Counter;
  FlexGrid* g = grd_;
  int32_t at = g->Rows();
  if (style == 1) {
    // An insert goes before the current row, so from row 1 it would push the first row down. It is
    // allowed only from row 2 on.
    if (g->Row() < 2) return;
    at = g->Row();
  }
  int32_t next = 0;
  // The new row shows the highest index below 30000 plus one. Shown ids 0, 1, 4 and 30002 give 5.
  for (int32_t r = 1; r < g->Rows(); ++r) {
    const int32_t v = static_cast<int32_t>(vb_val(g->TextMatrix(r, kFacIndex)));
    if (v < 30000 && v > next) next = v;
  }
  const bool had_rows = g->Rows() > 1;
  insert_row(at);
  // Both inserts use the same position, so each colour stays with its row. They come before
  // set_row, which writes into the opened row.
  Line_Colour.insert(Line_Colour.begin() + at, -1);
  const int16_t all[4] = {1, 1, 1, 1};
  if (had_rows) {
    set_row(at, "Enter New Facility Description Here...", next + 1, all, -1, 0, 0, -1, "-1");
  } else {
    g->setTextMatrix(at, kFacRecord, std::to_string(at));
  }
  g->setRowData(at, Id_Counter);
  renumber();
  show_colours();
  g->setRow(at);
  g->setCol(kFacName);
  // GRD_Click looks at the cell under the mouse and ignores the fixed column. The mouse cell is
  // set here so that the call opens the name editor as a real click would.
  g->set_mouse_cell(at, kFacName);
  GRD_Click();
}

void ViewFacility::Del_Record() {
  int16_t save = 1;
  Close_Grid_Edit(*this, -1, save, st.Edit_Row, st.Edit_Col);
  FlexGrid* g = grd_;
  const int32_t r = g->Row();
  // The first row is never deleted. Pipes that use a deleted type are left alone until Apply,
  // which counts them.
  if (r < 2 || r >= g->Rows()) return;
  remove_row(r);
  Line_Colour.erase(Line_Colour.begin() + r);
  renumber();
  // The highlighted row number may now name another row or none, so it is dropped.
  st.Highlighted_Row = -1;
}

void ViewFacility::Move_Record() {
  int16_t save = 1;
  Close_Grid_Edit(*this, -1, save, st.Edit_Row, st.Edit_Col);
  FlexGrid* g = grd_;
  const int32_t from = g->Row();
  if (from < 2 || from >= g->Rows()) return;
  std::vector<std::string> texts;
  std::vector<int32_t> backs;
  // The texts and backgrounds are copied before the wait, because later clicks can change the
  // highlight. Column 0 is left out since renumber writes it again.
  for (int16_t c = 1; c < 12; ++c) {
    texts.push_back(g->TextMatrix(from, c));
    backs.push_back(g->cell_back_color(from, c));
  }
  const int32_t id = held_id(from), colour = Line_Colour[static_cast<size_t>(from)];
  if (msg_box("Select The New Row Location...", msg::kTitleMessage, NV_MB_OKCANCEL | NV_MB_QUESTION) !=
      NV_ID_OK)
    return;
  auto& g_ = nv::shell::settings_globals();
  // The wait below takes a nonzero result as a sign to stop, so a value left by an earlier dialog
  // must be cleared first.
  g_.Dialog_Result = 0;
  // The wait: the grid stays live, the toolbar does not (a delete now would
  // make the kept row another).
  Move_Waiting = true;
  for (auto& [name, b] : images_) b->setEnabled(false);
  // The loop ends when another row becomes current, when a result is set, or when the window is
  // closed. Events are run inside it, or the click that it waits for would never arrive.
  while (g->Row() == from && g_.Dialog_Result == 0 && isVisible()) {
    process_events();
  }
  for (auto& [name, b] : images_) b->setEnabled(true);
  Move_Waiting = false;
  if (g_.Dialog_Result != 0) return;
  const int32_t to = g->Row();
  // A click on the heading or on row 1 gives up the move, so the first row keeps its place.
  if (to < 2 || to >= g->Rows()) return;
  Hilit_Row(1);
  // The row is taken out first and then opened at the clicked number, so it ends on exactly that
  // number in both directions. From 2 to 4, the old rows 3 and 4 become 2 and 3 and the moved row
  // lands on 4. From 5 to 3, the old rows 3 and 4 become 4 and 5.
  remove_row(from);
  Line_Colour.erase(Line_Colour.begin() + from);
  insert_row(to);
  Line_Colour.insert(Line_Colour.begin() + to, colour);
  for (int16_t c = 1; c < 12; ++c) {
    g->setTextMatrix(to, c, texts[static_cast<size_t>(c - 1)]);
    // The kept marks travel with the row, its line colour too.
    const int32_t b = backs[static_cast<size_t>(c - 1)];
    g->set_cell_back_color(to, c,
                           b == kCellLockedHilit                          ? kCellLocked
                           : b == kCellPlainHilit || b == kCellFixedHilit ? 0
                           : b == kCellNotApplicableHilit                 ? kCellNotApplicable
                                                                          : b);
  }
  g->setRowData(to, id);
  renumber();
  show_colours();
}

void ViewFacility::GRD_MouseDown(int32_t row, int32_t col) {
  Grid_Mouse_Down = 1;
  if (row != 0) return;
  FlexGrid* g = grd_;
  if (col >= kFacDisplay && col <= kFacActive) {
    // Row 1 decides for the whole column: an X there clears each row, and anything else sets each
    // row. A mixed column thus becomes uniform at the first click.
    const bool set = g->Rows() > 1 && g->TextMatrix(1, col) == "X";
    for (int32_t r = 1; r < g->Rows(); ++r) g->setTextMatrix(r, col, set ? "" : "X");
  } else if (col == kFacColour) {
    // Text, background and Line_Colour are all reset. If the last were left, show_colours would
    // paint the old colour again.
    for (int32_t r = 1; r < g->Rows(); ++r) {
      g->setTextMatrix(r, kFacColour, "Default");
      g->set_cell_back_color(r, kFacColour, 0);
      Line_Colour[static_cast<size_t>(r)] = -1;
    }
  }
}

void ViewFacility::GRD_Click() {
  Grid_Mouse_Down = 0;
  int16_t save = 1;
  // The earlier edit is saved before anything else, because placing a new editor overwrites the
  // edit row and column that the save needs.
  Close_Grid_Edit(*this, -1, save, st.Edit_Row, st.Edit_Col);
  Hilit_Grid_Row_NoTab(*this, st.Highlighted_Row, 0);
  show_colours();
  FlexGrid* g = grd_;
  const int32_t col = g->Col(), row = g->Row();
  if (row < 1) return;
  // The colour column is left out of this lock test. Its case below decides by the row's id, so
  // that row 30006 can still be given a colour.
  if (col != kFacColour && Grid_Cell_Locked(*this, -1, st.Edit_Row)) return;
  if (g->MouseCol() < g->FixedCols()) return;
  using nv::lists::ComboBoxList;
  // One list box serves several columns, so it is emptied and filled again for each click and only
  // then placed over the cell.
  auto list = [&](auto fill) {
    grd_lst_->clear();
    ComboBoxList l(grd_lst_);
    fill(l);
    Place_Grid_Editor(*this, -1, kEditorList, st.Edit_Row, st.Edit_Col, 0);
  };
  switch (col) {
    case kFacIndex:
    case kFacName:
      grd_dat_->clear();
      grd_dat_->setMaxLength(col == kFacName ? kMaxNameLength : 10);
      Place_Grid_Editor(*this, -1, kEditorText, st.Edit_Row, st.Edit_Col, 0);
      break;
    case kFacDisplay:
    case kFacSolve:
    case kFacReport:
    case kFacActive:
      // A flag is switched at once in the grid without an editor, which is why Save_Data has no
      // case for these columns.
      g->setTextMatrix(row, col, g->TextMatrix(row, col) == "X" ? "" : "X");
      break;
    case kFacColour: {
      // Below 30000 the full colour list is offered. In the special range only 30006 gets a list,
      // and a click on the others opens nothing.
      const double id = vb_val(g->TextMatrix(row, kFacIndex));
      if (id >= 30000) {
        if (id == 30006) list([](ComboBoxList& l) { nv::lists::Make_List(l, "COLOR_ONLY", 1); });
      } else {
        list([](ComboBoxList& l) { nv::lists::Make_List(l, "COLOR", 1); });
        grd_lst_->setCurrentIndex(0);
      }
      break;
    }
    case kFacStyle:
      list([](ComboBoxList& l) {
        l.add_item("Default", -1);
        nv::lists::Make_Pipe_List(l, "PIPE_LINE_TYPE", 0);
      });
      break;
    case kFacThickness: {
      grd_combo_->clear();
      ComboBoxList l(grd_combo_);
      // Default comes first with the code -1, so the user can always go back to the general
      // setting. The style, equation and units lists begin the same way.
      l.add_item("Default", -1);
      nv::lists::Make_List(l, "1TO100", 0);
      Place_Grid_Editor(*this, -1, kEditorCombo, st.Edit_Row, st.Edit_Col, 0);
      break;
    }
    case kFacEquation:
      list([](ComboBoxList& l) {
        l.add_item("Default", -1);
        nv::lists::Make_List(l, "EQ_PIPE", 0);
      });
      break;
    case kFacUnits:
      list([](ComboBoxList& l) {
        l.add_item("Default", -1);
        nv::lists::Make_List(l, "PUS", 0);
      });
      break;
    default:
      break;
  }
}

// Checks the value in the open editor and writes it to its cell. The result is 0 on every path, so
// it does not tell a refused value from a stored one. A refusal simply leaves the cell as it was.
int16_t ViewFacility::Save_Data(int16_t&) {
  FlexGrid* g = grd_;
  const int32_t r = st.Edit_Row, c = st.Edit_Col;
  if (r < 1 || r >= g->Rows()) return 0;
  switch (c) {
    case kFacIndex: {
      const std::optional<std::string> typed = nv::shell::Typed_Line(utf8_to_ansi(grd_dat_->text().toStdString()));
      if (!typed) return 0;
      const std::string& t = *typed;
      // The row being edited is passed over, so entering its own number again is not reported as a
      // duplicate.
      for (int32_t o = 1; o < g->Rows(); ++o)
        if (o != r && g->TextMatrix(o, kFacIndex) == t) {
          msg_box("The Entered ID Number Is Already In Use - Try Again...", msg::kTitleWarning,
                  NV_MB_EXCLAMATION);
          return 0;
        }
      // An edited Index No becomes the row's id, below the special range;
      // the pipes of the old id follow it on Apply.
      int64_t v = 0;
      if (!parse_int(trimmed(t), v) || v < 1 || v >= 30000) {
        msg_box("The ID Number Must Be A Whole Number From 1 To 29999...", msg::kTitleWarning,
                NV_MB_EXCLAMATION);
        return 0;
      }
      const int32_t old = held_id(r);
      if (old != v) {
        // The map leads from the id the pipes still have to the newest one. Changing 4 to 7 stores
        // 4 to 7; changing that row again to 9 finds 7 as a value, goes back to 4 and stores 4 to
        // 9. Apply can then move each pipe in one step.
        int32_t origin = old;
        for (auto it = renamed_.begin(); it != renamed_.end(); ++it)
          if (it->second == old) origin = it->first;
        renamed_[origin] = static_cast<int32_t>(v);
        g->setRowData(r, static_cast<int32_t>(v));
        // The counter never stays below an id in use, so numbers taken from it later are new.
        if (v > Id_Counter) Id_Counter = static_cast<int32_t>(v);
      }
      g->setTextMatrix(r, kFacIndex, std::to_string(v));
      break;
    }
    case kFacName:
      if (!nv::shell::Typed_Text_Held(grd_dat_->text())) return 0;
      // The text is converted before it is cut, so the limit counts characters in the stored
      // encoding and not in UTF-8.
      g->setTextMatrix(r, kFacName, utf8_to_ansi(grd_dat_->text().toStdString()).substr(0, kMaxNameLength));
      break;
    case kFacStyle:
    case kFacEquation:
    case kFacUnits:
      if (const std::optional<std::string> typed =
              nv::shell::Typed_Line(utf8_to_ansi(grd_lst_->currentText().toStdString())))
        g->setTextMatrix(r, c, trimmed(*typed));
      else
        return 0;
      break;
    case kFacThickness: {
      // A thickness is "Default" or one of the list's whole widths: another
      // number would be stored as some other width, so it is refused and
      // the cell keeps its own.
      const std::optional<std::string> typed =
          nv::shell::Typed_Line(utf8_to_ansi(grd_combo_->currentText().toStdString()));
      if (!typed) return 0;
      const std::string t = trimmed(*typed);
      if (is_default(t)) {
        g->setTextMatrix(r, c, "Default");
        break;
      }
      double width = 0;
      if (!nv::shell::typed_cell_number(t, width, g->TextMatrix(0, c))) return 0;
      // Written as a negated test so that a value that is not a number is refused too. 12 and 100
      // pass, while 0, 12.5 and 101 do not.
      if (!(width >= 1 && width <= kMaxThickness && width == std::floor(width))) {
        nv::shell::Refuse_Out_Of_Range("Line Thickness", "Facility", t);
        return 0;
      }
      g->setTextMatrix(r, c, thickness_text(static_cast<int32_t>(width)));
      break;
    }
    case kFacColour: {
      nv::lists::ComboBoxList l(grd_lst_);
      std::string text = g->TextMatrix(r, kFacColour);
      // The default colour has no colour value, so white is handed to the picker as the current
      // colour instead of -1.
      int32_t colour =
          Line_Colour[static_cast<size_t>(r)] == -1 ? 0xFFFFFF : Line_Colour[static_cast<size_t>(r)];
      const int32_t got = nv::lists::Pick_Color_From_Combo(l, text, colour);
      if (text == "Default" || ascii_upper(text) == "DEFAULT") {
        g->setTextMatrix(r, kFacColour, "Default");
        g->set_cell_back_color(r, kFacColour, 0);
        Line_Colour[static_cast<size_t>(r)] = -1;
      } else if (got != -1) {
        g->setTextMatrix(r, kFacColour, "");
        Line_Colour[static_cast<size_t>(r)] = got;
        g->set_cell_back_color(r, kFacColour, got);
      }
      process_events();
      break;
    }
    default:
      break;
  }
  return 0;
}

// ---- files and the store ----

ViewFacility::RowValues ViewFacility::values_of(int32_t r) const {
  FlexGrid* g = grd_;
  RowValues v;
  v.name = trimmed(g->TextMatrix(r, kFacName)).substr(0, kMaxNameLength);
  v.id = held_id(r);
  // Any text other than spaces counts as set, not only an X.
  for (int i = 0; i < 4; ++i) v.flags[i] = trimmed(g->TextMatrix(r, kFacDisplay + i)).empty() ? 0 : 1;
  // A colour counts only when its cell is empty. Any text there, or a row without an entry in
  // Line_Colour, gives the default -1.
  v.colour = !g->TextMatrix(r, kFacColour).empty() || r >= static_cast<int32_t>(Line_Colour.size())
                 ? -1
                 : Line_Colour[static_cast<size_t>(r)];
  const std::string style = g->TextMatrix(r, kFacStyle), thick = g->TextMatrix(r, kFacThickness),
                    eq = g->TextMatrix(r, kFacEquation), units = g->TextMatrix(r, kFacUnits);
  // Each default has its own code: 0 for style and thickness, -1 for the equation, because 0 is a
  // real one, and "-1" as text for units. Blank units also count as default.
  v.style = is_default(style) ? 0 : nv::lists::Line_Style_Code(trimmed(style));
  v.thickness = is_default(thick) ? int16_t(0) : nv::shell::Text_To_Int16(thick);
  v.equation = is_default(eq) ? -1 : nv::lists::Flow_Eq_Code(trimmed(eq));
  v.units = is_default(units) || trimmed(units).empty() ? "-1" : trimmed(units);
  return v;
}

// The named rows in grid order; a row sharing its held id with a later row
// (the first row excepted) takes a new id, so no two stored facility types
// share one and the store's lookup by id finds each.
std::vector<ViewFacility::RowValues> ViewFacility::named_rows_with_unique_ids() {
  FlexGrid* g = grd_;
  // The counter is first raised over all held ids, also those of unnamed rows, so that a number
  // given out below is not already in use.
  for (int32_t r = 1; r < g->Rows(); ++r) {
    const int32_t id = held_id(r);
    if (id < 30000 && id > Id_Counter) Id_Counter = id;
  }
  std::vector<RowValues> out;
  for (int32_t r = 1; r < g->Rows(); ++r) {
    if (trimmed(g->TextMatrix(r, kFacName)).empty()) continue;
    // The earlier of two equal rows gets the new number and the last one keeps the id. With held
    // ids 0, 4, 4 and 6 the counter is 6, so row 2 becomes 7 and row 3 stays 4. The first row
    // keeps its id in any case.
    if (r > 1)
      for (int32_t o = r + 1; o < g->Rows(); ++o)
        if (held_id(o) == held_id(r)) {
          g->setRowData(r, ++Id_Counter);
          break;
        }
    out.push_back(values_of(r));
  }
  return out;
}

// Writes the named rows to a facility file. An empty path asks for one; a given path is used as it
// is, which lets CMD_SAVE_Click write the defaults under another extension. The result is false
// when the user leaves the chooser or the write fails.
bool ViewFacility::Fac_Write(std::string path) {
  if (path.empty()) {
    Id_Counter = 0;
    std::string start = nv::shell::settings_globals().Support_Folder + "Settings" + "\\*.fac";
    std::string pattern = "*.fac";
    int16_t result = 0;
    nv::shell::Choose_File(start, "Facility Filename To Save...", 1, result, nv::shell::kFileChooser,
                           pattern);
    if (nv::shell::settings_globals().Dialog_Result == -1 || result == -1) return false;
    // Whatever extension was typed is replaced, so files saved from the toolbar always end in
    // .fac.
    path = nv::model::Strip_Extension(start) + ".fac";
  }
  const std::vector<RowValues> rows = named_rows_with_unique_ids();
  std::ostringstream out;
  // The layout is a version line, a count line and eleven lines for each record: name, id, four
  // flags, colour, style, thickness, equation and units. Fac_Read expects the same number for this
  // version, so a new line here needs a new version there.
  out << "10.1\r\n" << rows.size() << "\r\n";
  for (const auto& v : rows) {
    out << v.name << '\0' << "\r\n" << v.id << "\r\n";
    for (int i = 0; i < 4; ++i) out << v.flags[i] << "\r\n";
    out << v.colour << "\r\n" << v.style << "\r\n" << v.thickness << "\r\n" << v.equation << "\r\n";
    out << (v.units == "-1" ? v.units : v.units + '\0') << "\r\n";
  }
  // The old file is kept as .bak and the new one takes its place only when
  // whole: a failing write never leaves a half table behind.
  const std::string disk = on_disk(path);
  std::error_code ec;
  bool ok = true;
  // The backup is made only when there is an old file. If that copy fails, the new file is not
  // written, so the one good copy is not risked.
  if (std::filesystem::exists(disk, ec)) ok = nv::shell::Copy_File_Chunked(disk, disk + ".bak", 1) == 1;
  if (ok) ok = nv::platform::replace_file_contents(disk, out.str());
  if (!ok) {
    msg_box("Error Writing " + path + " - The Previous File Is Kept...", msg::kTitleError, NV_MB_CRITICAL);
    return false;
  }
  set_caption_file(path);
  return true;
}

void ViewFacility::set_caption_file(const std::string& path) {
  setWindowTitle(QString::fromStdString(
      ansi_to_utf8("Facility Settings - " + nv::model::Strip_Extension(path) + "...")));
}

// Fills the grid from a facility file and leaves the store alone, so the result takes effect only
// through Apply. Loaded_Contents is not renewed, so closing afterwards asks about the changes if
// the file differs from what was shown at first.
void ViewFacility::Fac_Read(std::string path) {
  if (path.empty()) {
    Id_Counter = 0;
    std::string start = nv::shell::settings_globals().Support_Folder + "Settings" + "\\*.fac";
    std::string pattern = "*.fac";
    int16_t result = 0;
    nv::shell::Choose_File(start, "Facility Filename To Open...", 0, result, nv::shell::kFileChooser,
                           pattern);
    if (nv::shell::settings_globals().Dialog_Result == -1 || result == -1) return;
    path = nv::model::Strip_Extension(start) + ".fac";
    if (nv::model::File_Exists(path, 0) == 0) {
      Paint_Default_Grid();
      return;
    }
  }
  nv::platform::InputFile f(on_disk(path), std::ios::binary);
  std::vector<std::string> lines;
  for (std::string l; std::getline(f, l);) {
    // The file is opened as binary, so the carriage return is taken off by hand. Files with plain
    // line feeds are read as well.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  grd_->setRows(1);
  Line_Colour.assign(1, -1);
  // Only the part of the first line before a comma is the version.
  const std::string version =
      lines.empty() ? ""
                    : ascii_upper(trimmed(nv::shell::Buffer_To_Text(lines[0].substr(0, lines[0].find(',')))));
  // The number of lines for each record depends on the version: 7 without style and thickness, 9
  // with them, and 11 when equation and units follow. An unknown version gives 0, and no records
  // are read.
  const int per = version == "9.3"                        ? 7
                  : version == "9.4" || version == "10.0" ? 9
                  : version == "10.1"                     ? 11
                                                          : 0;
  int64_t count = 0;
  if (per == 0 || lines.size() < 2 || !number_line(lines[1], count)) {
    set_caption_file(path);
    return;
  }
  // The count line is not trusted: no more records than the file holds.
  const int64_t whole = static_cast<int64_t>(lines.size() - 2) / per;
  count = std::clamp<int64_t>(count, 0, std::min<int64_t>(whole, 32767));
  int32_t refused = 0, r = 0;
  for (int64_t k = 0; k < count; ++k) {
    // The first two lines are the version and the count, so with 11 lines each, record k = 1
    // starts at line index 13.
    const size_t at = 2 + static_cast<size_t>(k) * static_cast<size_t>(per);
    // A line that is not a whole number gives the default of its field, so one bad value does not
    // shift the fields after it or stop the reading.
    auto num = [&](int i, int64_t dflt) {
      int64_t v = dflt;
      if (!number_line(lines[at + static_cast<size_t>(i)], v)) v = dflt;
      return v;
    };
    const int64_t id = num(1, -1);
    // Pipes keep the facility id in 16 bits: a larger id cannot be kept.
    if (id < 0 || id >= 32768) {
      ++refused;
      continue;
    }
    const int16_t flags[4] = {static_cast<int16_t>(num(2, 0) != 0), static_cast<int16_t>(num(3, 0) != 0),
                              static_cast<int16_t>(num(4, 0) != 0), static_cast<int16_t>(num(5, 0) != 0)};
    const int64_t colour = num(6, -1);
    // Values are limited before they are narrowed to 16 bits; a large number would otherwise wrap
    // into some unrelated code. Layouts without these lines get the default codes.
    const int16_t style = per >= 9 ? static_cast<int16_t>(std::clamp<int64_t>(num(7, 0), -1, 32767)) : 0;
    const int16_t thick = per >= 9 ? static_cast<int16_t>(std::clamp<int64_t>(num(8, 0), -1, 32767)) : 0;
    const int16_t eq = per == 11 ? static_cast<int16_t>(std::clamp<int64_t>(num(9, -1), -1, 32767)) : -1;
    std::string units = "-1";
    if (per == 11) {
      const std::string& u = lines[at + 10];
      units = nv::shell::Buffer_To_Text(u.substr(0, u.find(',')));
    }
    // Rows are counted apart from records, so a refused record leaves no empty row in the grid.
    ++r;
    set_row(r, nv::shell::Buffer_To_Text(lines[at]).substr(0, kMaxNameLength), static_cast<int32_t>(id),
            flags, colour < INT32_MIN || colour > INT32_MAX ? -1 : static_cast<int32_t>(colour), style, thick,
            eq, units);
    if (id < 30000 && id > Id_Counter) Id_Counter = static_cast<int32_t>(id);
    // This version locks only the index of the zero and special rows. The others go through
    // lock_special, which also locks the names and keeps the texts read from the file.
    if (version == "10.0") {
      if (id == 0 || id > 30000) grd_->set_cell_back_color(r, kFacIndex, kCellLocked);
    } else {
      lock_special(r, static_cast<int32_t>(id), true, false);
      if (version != "10.1") {
        // The older layouts lock the key cells only.
        for (int16_t c :
             {kFacSolve, kFacReport, kFacColour, kFacStyle, kFacThickness, kFacEquation, kFacUnits})
          if (grd_->cell_back_color(r, c) == kCellNotApplicable) grd_->set_cell_back_color(r, c, 0);
      }
    }
  }
  show_colours();
  set_caption_file(path);
  if (refused > 0)
    msg_box(std::to_string(refused) + " Facility Types With An ID Number Above 32767 Were Not Read...",
            msg::kTitleWarning, NV_MB_EXCLAMATION);
}

// Replaces the store's facility types with the named rows of the grid. When the space cannot be
// had it returns before any value is written.
void ViewFacility::Fac_Save_Mem() {
  FlexGrid* g = grd_;
  const int32_t n = g->Rows() - 1;
  const std::vector<RowValues> rows = named_rows_with_unique_ids();
  // Space is taken for each grid row, which is enough because unnamed rows only make the list
  // shorter. The row number in the store has 16 bits, hence the limit.
  if (ReallocFac(static_cast<int16_t>(std::min<int32_t>(n, 32767))) < 1) return;
  SetFacVal(1, 12, "", 0);
  int16_t i = 0;
  for (const auto& v : rows) {
    ++i;
    SetFacVal(i, 1, nv::shell::Make_Dll_Buffer(v.name).c_str(), 0);
    SetFacVal(i, 2, "", v.id);
    for (int k = 0; k < 4; ++k) SetFacVal(i, static_cast<int16_t>(3 + k), "", v.flags[k]);
    SetFacVal(i, 7, "", v.colour);
    SetFacVal(i, 8, "", v.style);
    SetFacVal(i, 9, "", v.thickness);
    SetFacVal(i, 10, "", v.equation);
    SetFacVal(i, 11, v.units.c_str(), 0);
  }
  // The count is written last, once every record is filled, and it covers only the named rows: six
  // grid rows with one unnamed give 5.
  SetFacVal(1, 13, "", i);
}

void ViewFacility::CMD_APPLY_Click() {
  property_table_state().Pipe_Color_Refresh = 1;
  if (auto& f = nv::shell::window_seams().Set_Pipe_Color_Refresh) f(1);
  nv::shell::model_io_state().Model_Saved = 0;
  int16_t save = 1;
  // An edit still open in a cell is saved into the grid first, or it would be missing from what
  // Fac_Save_Mem stores.
  Close_Grid_Edit(*this, -1, save, st.Edit_Row, st.Edit_Col);
  // The store is written before the pipes are checked, because FindFacRnoIdx has to search the new
  // table and not the old one.
  Fac_Save_Mem();
  // Pipes whose id was renumbered follow it; pipes whose facility type is
  // no longer in the table fall back to the unspecified one: say how many.
  char none[2] = {};
  const int32_t pipes = std::max(0, static_cast<int32_t>(GetPdtVal(0, none, 100)));
  int32_t orphaned = 0;
  for (int32_t p = 1; p <= pipes; ++p) {
    if (GetPdtChanged(p) < 0) continue;
    const int32_t id = static_cast<int32_t>(GetPdtVal(p, none, 17));
    // Each pipe is looked up once by the id it had before the edits. Two types that exchanged the
    // ids 4 and 7 are therefore handled properly: a pipe moved from 4 to 7 is not moved back. Id 0
    // is the unspecified type and is not counted as lost.
    auto it = renamed_.find(id);
    if (it != renamed_.end())
      SetPdtVal(p, 17, none, it->second);
    else if (id != 0 && FindFacRnoIdx(id) == 0)
      ++orphaned;
  }
  for (const auto& [from, to] : renamed_) table_seams().Move_Item_Facility(from, to);
  // The changes are done, so the map is emptied; applying them again would move pipes that already
  // have the right id.
  renamed_.clear();
  // The defaults are applied only after the pipes have their new ids, since a pipe takes them from
  // its own facility type.
  Apply_Fac_Defaults();
  // The equations the pipes took are their fittings' too.
  nv::tables::Recount_All_Fitting_EqL();
  if (orphaned > 0)
    msg_box(std::to_string(orphaned) +
                " Pipes Have A Facility Type No Longer In The Table - They Take The Unspecified Facility "
                "Type Settings...",
            msg::kTitleMessage, NV_MB_INFORMATION);
  // The dialog is closed before the other windows are repainted, and only those that are open are
  // touched.
  accept();
  if (form_open(nv::shell::kFormGDI)) table_seams().Paint_Image(1, 1);
  if (form_open(nv::shell::kFormViewPipe))
    if (ViewPipe* v = open_view_pipe()) v->Paint_Rows();
  if (form_open(nv::shell::kFormViewCust)) table_seams().Reset_Cust_Table();
}

// Writes the grid to the file that Form_Load falls back on when the store has no facility types.
// The store is not changed and the window stays open.
void ViewFacility::CMD_SAVE_Click() {
  if (Fac_Write(nv::shell::settings_globals().Settings_Folder + "dft_facility.ini"))
    msg_box("Current Settings Saved As Default Values...", msg::kTitleMessage, NV_MB_INFORMATION);
}

// Cancel is the choice to leave without saving: it asks nothing.
void ViewFacility::CMD_CANCEL_Click() { FormDialog::reject(); }

void ViewFacility::IMG_PRINT_Click() {
  auto& s = table_seams();
  s.SetPrintGridReport(80);
  // The print dialog returns the number of copies as its result, so zero or a negative value
  // prints nothing. Only the first copy is marked with 1.
  const int16_t n = nv::shell::settings_globals().Dialog_Result;
  const std::string title = utf8_to_ansi(windowTitle().toStdString());
  for (int16_t k = 0; k < n; ++k) Print_Grid_Report(*this, grd_, title, k == 0 ? 1 : 0, 80, nullptr, 1);
}

void ViewFacility::IMG_MAX_Click() {
  // The resize event raised by the new size calls Form_Resize, which returns at once while this is
  // set. One layout pass then follows when the window has its final size. IMG_MIN_Click works the
  // same way.
  Layout_Busy = -1;
  place_list_window_max(this, Max_Left, Max_Top);
  Layout_Busy = 0;
  Form_Resize();
}

void ViewFacility::IMG_MIN_Click() {
  Layout_Busy = -1;
  place_list_window_half(this);
  Layout_Busy = 0;
  Form_Resize();
}

void ViewFacility::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  nv::shell::FormDialog::resizeEvent(e);
  Form_Resize();
}

// The grid takes the room the buttons leave; never less than two rows.
void ViewFacility::Form_Resize() {
  // Resize events can arrive before build has made the controls, and a minimized window has no
  // useful size. The busy mark keeps a layout from starting inside another.
  if (Layout_Busy != 0 || isMinimized() || !grd_ || !CMD_CANCEL) return;
  Layout_Busy = -1;
  const auto& sg = nv::shell::startup_globals();
  const double top = fit_grid_height(this, grd_, CMD_CANCEL);
  const nv::shell::TwipsRect outer = nv::shell::outer_geometry_twips(this);
  for (QWidget* b :
       {static_cast<QWidget*>(CMD_CANCEL), static_cast<QWidget*>(CMD_SAVE), static_cast<QWidget*>(CMD_APPLY)})
    set_control_top(b, top);
  // The width left inside the frame and border on both sides, less 180 twips of margin.
  const double grid_w = outer.width - 2.0 * sg.Sizing_Frame_X - 2.0 * sg.Border_Size_X - 180.0;
  set_control_width(grd_, grid_w);
  const double third = grid_w / 3.0;
  const double right = control_left(grd_) + control_width(grd_);
  set_control_width(CMD_CANCEL, third);
  set_control_width(CMD_APPLY, third);
  set_control_left(CMD_APPLY, right - control_width(CMD_APPLY));
  // Cancel starts at the grid's left edge, Apply ends at its right edge, and Save fills what lies
  // between. Any rounding of the thirds to pixels thus falls to Save, and no gap appears. For a
  // grid 3000 wide at 120, Cancel spans 120 to 1120, Save 1120 to 2120 and Apply 2120 to 3120.
  const double save_left = control_left(CMD_CANCEL) + control_width(CMD_CANCEL);
  set_control_left(CMD_SAVE, save_left);
  set_control_width(CMD_SAVE, control_left(CMD_APPLY) - save_left);
  Layout_Busy = 0;
}

void ViewFacility::Form_Unload() {
  // Without a model, the facility types in the store served only this window, so they are freed.
  // With one open they belong to it and must stay.
  if (nv::shell::settings_globals().Current_Model.empty()) FreeFac();
  nv::shell::Save_Form_Placement(this, kFormViewFacility, 0, 1);
}

// The dialog lives only for the length of this call, so no pointer to it may be kept. Form_Load
// must run before the modal loop, because the constructor builds the controls but leaves the grid
// without its rows. The callback goes through ViewFacility::reject, so that way of closing also
// asks about unsaved changes.
void Show_View_Facility() {
  QWidget* main =
      nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window() : nullptr;
  ViewFacility d(main);
  d.Form_Load();
  nv::shell::run_modal(d, [&] { d.reject(); });
}

}  // namespace nv::tables
