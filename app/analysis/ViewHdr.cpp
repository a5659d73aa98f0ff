/*
 * Shows the open model's header items as a two-column report in which many values can be edited in
 * place. Form_Load builds the rows with make_rows, tagging each with its item number or with a
 * heading or calculated mark, and that tag later decides what a click may do. GRD_Click places one
 * of three shared editors over a value cell, and Save_Data checks what was entered, stores it in
 * the header and marks the model unsaved and its solution stale. Closing commits an open edit
 * first and then runs Form_Unload, which saves the place once. The same rows are what Print_Data
 * prints.
 */
#include "analysis/ViewHdr.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QWindow>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/analysis_seams.h"
#include "analysis/header_numbers.h"
#include "base/engineering_helpers.h"
#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/unit_factors.h"
#include "base/window_front.h"
#include "lists/enumerations.h"
#include "lists/file_lists.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "model/header_file.h"
#include "model/model_file_set.h"
#include "output/printing/SetPrintShort.h"
#include "output/printing/print_state.h"
#include "platform/ansi.h"
#include "platform/kept_files.h"
#include "platform/num_text.h"
#include "platform/private_files.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/report_printer.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "tables/fnct_report.h"

namespace nv::analysis {

using nv::model::Get_Hdr_Text;
using nv::model::set_hdr_text;
using nv::platform::FlexGrid;
using nv::platform::vb_val;

namespace {

constexpr const char* kNotSolved = "*** Not Solved Yet ***";
constexpr const char* kIndent = "   ";
// A header item's room.
constexpr std::size_t kItemChars = 256;
// Condition node and pressure items run 70 to 79 and 80 to 89.
constexpr int kMaxConditionNodes = 10;

// The view deletes itself on close; the guarded pointer then reads null instead of pointing at a
// dead widget.
QPointer<ViewHdr>& the_view() {
  static QPointer<ViewHdr> v;
  return v;
}

std::string item(int i) { return Get_Hdr_Text(static_cast<int16_t>(i)); }
double num(int i) { return vb_val(item(i)); }
// The leading number of an item in general number format.
std::string number_text(int i) { return nv::platform::vb_cstr(num(i)); }
std::string caption_of(const char* key, int i) { return nv::lists::Enum_Text_For_Code(key, num(i)); }

// Looks the code up in the facility list by each entry's data. A code the list does not hold gives
// an empty caption.
std::string facility_caption(double code) {
  nv::lists::MemoryList list;
  nv::lists::Make_Pipe_List(list, "FACILITY", 1);
  for (int k = 0; k < list.count(); ++k)
    if (list.item_data(k) == code) return list.caption(k);
  return {};
}

// These rows are edited by picking a coded entry. 104, 105 and 106 are only row tags for the three
// parts of item 23, which Save_Data packs together. The table name in item 48 also comes from a
// list, but is stored as text and so is not counted here.
bool is_list_item(int32_t i) {
  return i == 8 || i == 17 || i == 42 || i == 47 || i == 95 || i == 104 || i == 105 || i == 106;
}
// The items the report shows as numbers; the others it shows are names.
bool is_number_item(int32_t i) {
  return i == 0 || i == 2 || i == 10 || i == 11 || i == 13 || i == 14 || i == 15 || i == 16 || i == 20 ||
         i == 22 || i == 45 || i == 51 || i == 52 || (i >= 80 && i <= 89);
}

std::string settings_file() { return nv::shell::settings_globals().Settings_Folder + "viewhdr.ini"; }

using nv::shell::frame_of;

// The mirrors of header items the rest of the program reads between header
// reads, refreshed as the solve options dialog refreshes them.
void refresh_header_mirrors() {
  auto& hg = nv::model::header_globals();
  auto& mv = nv::shell::model_values();
  hg.Design_Factor = nv::shell::Text_To_Num(item(10));
  int32_t patm = 0;
  nv::platform::to_int32_half_even(vb_val(item(95)), patm);
  hg.Patm_Method = static_cast<int16_t>(patm);
  // Both base values are converted before Send_Base_Conditions below, which is handed the
  // converted numbers and not the header's text.
  mv.Base_Pressure_Psi = static_cast<float>(nv::shell::Text_To_Num(item(0)) * mv.Pressure_Unit_Factor);
  mv.Base_Temperature_R = nv::shell::Temp_To_Rankine(mv.Temperature_Unit_Name,
                                                     static_cast<float>(nv::shell::Text_To_Num(item(2))));
  nv::model::Send_Base_Conditions(mv.Base_Pressure_Psi, mv.Base_Temperature_R, hg.Pressure_Unit_Name,
                                  mv.Temperature_Unit_Name, hg.Viscosity_Unit_Name,
                                  hg.Heating_Value_Unit_Name);
}

// A solve names the node of its largest error only when some node has one:
// a solve that balances every node exactly still has a largest error, 0.
std::string largest_error_text() {
  const std::string solved = item(98);
  const bool has_node = !item(100).empty();
  // A Last Solved item that is empty or starts with an asterisk, as kNotSolved does, counts as
  // unsolved. When a node is named the error is shown without looking at that item.
  if (!has_node && (solved.empty() || solved[0] == '*')) return kNotSolved;
  std::string text = nv::tables::format_number(num(99), nv::shell::Get_Num_Format(8)) + " " + item(12);
  if (has_node) text += " At Node " + item(100);
  return text;
}

}  // namespace

// Packs three choices into one number: optimize gives 1 or 2, a check of 2 (maximums) adds 10, and
// a reset makes it negative. Check 2, optimize 1 and reset 1 give -11. With optimize 0 the result
// is 0, which carries neither of the other two choices. make_rows does the unpacking, so the two
// must change together.
int32_t Pack_Optimize_Item(double check, double optimize, double reset) {
  int32_t result = 0;
  if (optimize > 0 && check > 0) {
    if (optimize == 1 && check == 1)
      result = 1;
    else if (optimize == 1 && check == 2)
      result = 11;
    else if (optimize == 2 && check == 1)
      result = 2;
    else if (optimize == 2 && check == 2)
      result = 12;
  }
  return reset != 0 ? -result : result;
}

ViewHdr::ViewHdr(QWidget* parent) : QWidget(parent) {
  setObjectName("ViewHdr");
  setWindowTitle("Header Data Report...");
  // Closing destroys the view, so code that may have closed it has to ask instance() again before
  // using it.
  setAttribute(Qt::WA_DeleteOnClose);
  const char* tips[] = {"Click To Maximize Screen Size", "Click To Reset Screen Size",
                        "Click To Print Report Contents"};
  const QStyle::StandardPixmap icons[] = {QStyle::SP_TitleBarMaxButton, QStyle::SP_TitleBarNormalButton,
                                          QStyle::SP_DialogSaveButton};
  int x = 6;
  for (int i = 0; i < 3; ++i) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString("IMG%1").arg(i));
    b->setToolTip(tips[i]);
    b->setIcon(style()->standardIcon(icons[i]));
    b->setGeometry(x, 4, 26, 26);
    x += 28;
    connect(b, &QToolButton::clicked, this, [this, i] { IMG_Click(i); });
    IMG[i] = b;
  }
  IMG_SOLVE = new QToolButton(this);
  IMG_SOLVE->setObjectName("IMG_SOLVE");
  IMG_SOLVE->setToolTip("Click To Quick Solve The Model");
  IMG_SOLVE->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  IMG_SOLVE->setGeometry(x, 4, 26, 26);
  x += 36;
  connect(IMG_SOLVE, &QToolButton::clicked, this, [this] { IMG_SOLVE_Click(); });

  CMD[1] = new QPushButton("View/Edit &Model Notes", this);
  CMD[1]->setObjectName("CMD1");
  CMD[1]->setToolTip("Click To View Or Edit The Model Notes");
  CMD[1]->setGeometry(x, 4, CMD[1]->sizeHint().width() + 20, 26);
  CMD[0] = new QPushButton("&Close", this);
  CMD[0]->setObjectName("CMD0");
  CMD[0]->setToolTip("Click To Close The Header Data Report");
  // Only a size is set here; Form_Resize moves the button below the grid and stretches it.
  CMD[0]->resize(200, 26);
  for (int i = 0; i < 2; ++i) connect(CMD[i], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });

  GRD_ = new FlexGrid(this);
  GRD_->setObjectName("GRD");
  GRD_->setToolTip("Use Scroll Bars To Browse The Report");
  GRD_->setHighLight(0);
  GRD_->move(6, 34);
  connect(GRD_, &FlexGrid::Click, this, [this] { GRD_Click(); });
  connect(GRD_, &FlexGrid::DblClick, this, [this] { GRD_DblClick(); });
  // Pressing the mouse in the grid takes the focus from an open editor. This flag makes
  // Editor_LostFocus stand back, and GRD_Click then clears it and closes the edit itself.
  connect(GRD_, &FlexGrid::MouseDown, this, [this] { Grid_Mouse_Down = 1; });
  // The editors are children of the view, not of the grid, so they would stay put while the cells
  // moved beneath them. Scrolling therefore closes the edit first.
  connect(GRD_, &FlexGrid::Scroll, this, [this] {
    int16_t save = 1;
    nv::tables::Close_Grid_Edit(*this, -1, save, Edit_Row, Edit_Col);
  });

  GRD_DAT_ = new QLineEdit(this);
  GRD_DAT_->setObjectName("GRD_DAT");
  GRD_LST_ = new QComboBox(this);
  GRD_LST_->setObjectName("GRD_LST");
  GRD_COMBO_ = new QComboBox(this);
  GRD_COMBO_->setObjectName("GRD_COMBO");
  GRD_COMBO_->setEditable(true);
  const int editor_h = GRD_LST_->sizeHint().height();
  for (QWidget* e : {static_cast<QWidget*>(GRD_DAT_), static_cast<QWidget*>(GRD_LST_),
                     static_cast<QWidget*>(GRD_COMBO_)}) {
    e->resize(100, editor_h);
    e->hide();
    e->installEventFilter(this);
    auto* keys = nv::platform::KeyCodeFilter::install(e);
    keys->KeyPress = [this](int16_t& k) { Editor_KeyPress(k); };
  }
  // activated comes from the user's choice and not from a change made in code, so filling a list
  // or setting its entry does not end the edit.
  connect(GRD_LST_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { Editor_Click(); });
  connect(GRD_COMBO_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { Editor_Click(); });
}

ViewHdr::~ViewHdr() {
  // Covers a view destroyed without a close event. After a normal close unloaded_ is already set
  // and this does nothing.
  Form_Unload();
  // The pointer may already name a newer view, which an older one being destroyed must not clear.
  if (the_view() == this) the_view() = nullptr;
}

ViewHdr* ViewHdr::instance() { return the_view().data(); }

void Set_View_Hdr_Solution_Cell(const std::string& text) {
  ViewHdr* v = ViewHdr::instance();
  // Rows 8 and 9 are Last Solved and Largest Node Error: make_rows writes a heading in row 0,
  // seven values in rows 1 to 7, then these two. A row added above them would shift these numbers.
  if (!v || v->GRD_->Rows() <= 8) return;
  v->GRD_->setTextMatrix(8, 1, text);
  // The largest error says the same of the solution as the row above.
  if (v->GRD_->Rows() > 9) v->GRD_->setTextMatrix(9, 1, largest_error_text());
}

// ---- rows ----

void ViewHdr::Set_Grd_Row_Merge(int16_t row, const std::string& text) {
  // Both cells get the same text so that the merged row reads as one heading across the grid.
  GRD_->setMergeRow(row, true);
  for (int c = 0; c < 2; ++c) {
    GRD_->setTextMatrix(row, c, text);
    GRD_->set_cell_back_color(row, c, kHdrCaptionColour);
  }
  GRD_->setRowData(row, kHdrRowHeading);
}

void ViewHdr::Set_Grd_Row_Val(int16_t row, const std::string& caption, const std::string& value, int16_t i) {
  GRD_->setMergeRow(row, true);
  // The indent becomes part of the cell's text, and GRD_DblClick compares a caption with its three
  // spaces included. An empty caption gets none.
  GRD_->setTextMatrix(row, 0, caption.empty() ? caption : kIndent + caption);
  GRD_->setTextMatrix(row, 1, value);
  GRD_->set_cell_back_color(row, 0, kHdrCaptionColour);
  GRD_->set_cell_back_color(row, 1, 0);
  // The item number travels with the row: GRD_Click chooses the editor by it and Save_Data the
  // item to store. It must be 0 or more, since GRD_Click gives negative rows no editor.
  GRD_->setRowData(row, i);
}

void ViewHdr::Set_Grd_Row_Calc(int16_t row, const std::string& caption, const std::string& value) {
  GRD_->setMergeRow(row, true);
  GRD_->setTextMatrix(row, 0, caption.empty() ? caption : kIndent + caption);
  GRD_->setTextMatrix(row, 1, value);
  GRD_->set_cell_back_color(row, 0, kHdrCaptionColour);
  GRD_->set_cell_back_color(row, 1, kHdrCalcColour);
  // Marks the row as calculated in place of an item number, so there is no header item behind its
  // value.
  GRD_->setRowData(row, kHdrRowCalc);
}

int16_t ViewHdr::next_row() {
  // make_rows leaves the grid with one row, so the first call uses row 0 as it stands and later
  // calls add one each. Rows can only be written from the top down.
  if (rows_written_ > 0) GRD_->setRows(GRD_->Rows() + 1);
  return rows_written_++;
}

// Writes the report from the header's present items and fills unpacked_ on the way. Captions that
// carry a unit read it at this moment, so they show the units in force when the report was built.
void ViewHdr::make_rows() {
  const auto& hg = nv::model::header_globals();
  rows_written_ = 0;
  GRD_->setRows(1);
  auto heading = [&](const char* t) { Set_Grd_Row_Merge(next_row(), t); };
  auto val = [&](const std::string& c, const std::string& v, int i) {
    Set_Grd_Row_Val(next_row(), c, v, static_cast<int16_t>(i));
  };
  auto calc = [&](const std::string& c, const std::string& v) { Set_Grd_Row_Calc(next_row(), c, v); };

  heading("Solution Data...");
  val("Design Factor:", number_text(10), 10);
  val("Convergence Tolerance, " + item(12) + ":", number_text(11), 11);
  val("Maximum Iterations:", number_text(14), 14);
  val("Divergence Limit:", number_text(13), 13);
  val("Atmospheric Pressure Method:", caption_of("PATM_METHOD", 95), 95);
  val("Compressibility Method:", caption_of("ZF_METHOD", 17), 17);
  val("Diversity Method:", caption_of("DIV_METHOD+", 42), 42);
  calc("Last Solved:", item(98).empty() ? kNotSolved : item(98));
  calc("Largest Node Error:", largest_error_text());

  heading("Selected Solution Options...");
  const std::pair<int, const char*> options[] = {{131, "Adjust Compressor Control Pressures"},
                                                 {130, "Adjust Regulator Outlet Pressures"},
                                                 {29, "Calculate Gas Mixing"},
                                                 {28, "Calculate Temperature Values"},
                                                 {34, "Create Node Error Report"},
                                                 {101, "Create Pipe Sizing Log"},
                                                 {102, "Display Favorite Results List Upon Completion"},
                                                 {39, "Flag Large Error Node Upon Completion"},
                                                 {37, "Ignore Elevation Differences"},
                                                 {30, "Ignore Related Node Data"},
                                                 {38, "Include Exceptions In Solution Log"},
                                                 {44, "Reset Unknown Node Pressures To Zero"},
                                                 {41, "Update Color Coding"}};
  // Only options that are on get a row, so row numbers from here down differ between models. Code
  // that needs a later row must find it by its tag or caption, not by a fixed number.
  for (const auto& [i, text] : options)
    if (num(i) != 0) calc("", text);

  heading("Pipe Sizing Control Settings...");
  // The header has room for ten condition nodes; a larger count shows ten.
  const double conditions = std::min<double>(num(21), kMaxConditionNodes);
  // n = 1 reads items 70 and 80, and n = 10 reads 79 and 89, the last of each range. A count of
  // zero or less writes no rows.
  for (int n = 1; n <= conditions; ++n) {
    const std::string k = std::to_string(n);
    val("Condition Node (" + k + "):", item(69 + n), 69 + n);
    val("Condition Pressure (" + k + "), " + item(19) + ":", number_text(79 + n), 79 + n);
  }
  val("System Pressures, " + item(19) + ":", number_text(20), 20);
  // The sign of item 23 holds only the reset choice, so it is taken off before the other two are
  // read. For -12, opt is 12: maximums, optimized by cost, and the sign gives a reset of Yes.
  const double opt = std::fabs(num(23));
  const bool maximums = opt == 11 || opt == 12;
  val("System Pressures Are:", maximums ? "Maximums" : "Minimums", 104);
  // The three parts are remembered here because Save_Data packs them again after an edit of any
  // item. Without these starting values, editing an unrelated row would overwrite item 23.
  unpacked_[0] = maximums ? 2 : 1;
  val("Maximum Velocity, " + hg.Velocity_Unit_Name + ":", number_text(45), 45);
  val("Pass Limit:", nv::tables::format_number(num(22), "0"), 22);
  val("Path Processing Method:", caption_of("SIZE_METHOD", 8), 8);
  // Code 0 stands for all facilities and is named here; GRD_Click adds an entry with the same text
  // and code to the list.
  val("Facility Type:", num(47) != 0 ? facility_caption(num(47)) : "All Facility Types", 47);
  val("Pipe Sizing Table:", item(48), 48);
  const int optimize = (opt == 1 || opt == 11) ? 1 : (opt == 2 || opt == 12) ? 2 : 0;
  val("Optimize By:", optimize == 1 ? "Size" : optimize == 2 ? "Cost" : "None", 105);
  unpacked_[1] = optimize;
  const bool reset = num(23) < 0;
  val("Reset Diameters To Minimum Size:", reset ? "Yes" : "No", 106);
  unpacked_[2] = reset ? 1 : 0;

  heading("Other Settings...");
  val("Base Pressure, " + nv::shell::Absolute_Pressure_Unit(item(1)) + ":", number_text(0), 0);
  val("Base Temperature, " + nv::shell::model_values().Temperature_Unit_Name + ":", number_text(2), 2);
  val("Row Reduction Limit:", number_text(15), 15);
  val("Lower Dampening Factor:", number_text(16), 16);
  val("Diameter Path Factor:", number_text(51), 51);
  val("Length Path Factor:", number_text(52), 52);
  // The options dialog writes 0 or 1; readers take any other number as on.
  calc("Temperature Calculated:", num(28) != 0 ? "Yes" : "No");
  calc("Temperature Calculation Method:", num(32) == 1 ? "Inner Wall Convection" : "None");
  calc("Joule-Thomson Effect Considered:", num(32) > 10 ? "Yes" : "No");
  calc("Solved With Program Revision:", item(96));

  // A unit name the unit table does not know is read as its set's base unit
  // by every reader: each is named here.
  if (const auto unknown = nv::model::Unknown_Header_Unit_Rows(); !unknown.empty()) {
    heading("Unknown Units...");
    for (const auto& [caption, text] : unknown) calc(caption, text);
  }

  heading("Data File Versions...");
  const std::pair<const char*, int> versions[] = {
      {"Customer File Version:", 57},      {"Node File Version:", 56},
      {"Pipe File Version:", 55},          {"Pipe Fitting File Version:", 90},
      {"Pipe Vertex File Version:", 91},   {"Graphic Settings File Version:", 58},
      {"User Graphics File Version:", 53}, {"User Text File Version:", 54}};
  for (const auto& [caption, i] : versions) calc(caption, item(i));
}

// ---- opening, layout, closing ----

void ViewHdr::Form_Load() {
  Data_Changed = 0;
  Grid_Mouse_Down = 0;
  auto& table = nv::shell::form_placement_state().Form_Table;
  table[nv::shell::kFormViewHdr].open = 1;
  // It keeps no place, but shows the model: closing the model closes it.
  nv::shell::Track_Loaded_Form(this);
  nv::shell::Apply_Tooltip_Pref(this);

  // Rows are at least as high as the list box, so that an editor placed over a cell fits in it.
  GRD_->setRowHeightMin(nv::platform::control_height(GRD_LST_));
  GRD_->setFixedRows(0);
  GRD_->setFixedCols(0);
  GRD_->setCols(3);
  GRD_->setMergeCells(nv::platform::flexMergeRestrictRows);
  const QFontMetrics fm(font());
  GRD_->setColWidth(
      0, nv::platform::twips_from_px_x(fm.horizontalAdvance("Apply Design Factor To External Load:     ")));
  // The value column is given the width of 80 capital Ws, so that long texts have room.
  GRD_->setColWidth(1, 80 * nv::platform::twips_from_px_x(fm.horizontalAdvance("W")));
  GRD_->setColAlignment(1, nv::platform::flexAlignLeftCenter);
  GRD_->setRow(0);
  GRD_->setCol(0);
  GRD_->setRows(1);
  make_rows();

  const auto& g = nv::shell::startup_globals();
  // The place the reset button returns the window to, four menu heights in from the left and the
  // top; the saved place is not used for it.
  Restore_Left = Restore_Top = static_cast<int32_t>(4 * g.Menu_Height);
  // Moving the frame sends resize events. While Placing is -1, Form_Resize ignores them, and it is
  // called once when the place is settled.
  Placing = -1;
  QWidget* f = frame_of(this);
  nv::platform::InputFile in(settings_file());
  double v[4] = {0, 0, 0, 0};
  bool from_file = false;
  if (in) {
    std::string line;
    int k = 0;
    while (k < 4 && std::getline(in, line)) v[k++] = vb_val(line);
    // A place counts only when all four lines were read and height and width are above zero. A
    // missing or short file falls back to the place worked out below.
    from_file = k == 4 && v[2] > 0 && v[3] > 0;
  }
  QWidget* main =
      nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window() : nullptr;
  if (from_file) {
    // The file holds left, top, height, width, in the order Form_Unload writes them, while the
    // rectangle takes width before height: hence v[3] ahead of v[2].
    nv::shell::set_outer_geometry_twips(
        f, {nv::platform::to_int_clamped(v[0]), nv::platform::to_int_clamped(v[1]),
            nv::platform::to_int_clamped(v[3]), nv::platform::to_int_clamped(v[2])});
  } else {
    nv::shell::TwipsRect r = nv::shell::outer_geometry_twips(f);
    if (table[nv::shell::kFormViewPipe].open != 0) {
      const auto& pipe = table[nv::shell::kFormViewPipe];
      // Set off from the pipe table's corner by a menu height and the frame, so that the table's
      // title stays in sight.
      r.top = pipe.top + static_cast<int32_t>(g.Menu_Height + g.Sizing_Frame_Y + g.Border_Size_Y);
      r.left = pipe.left + static_cast<int32_t>(g.Menu_Height + g.Sizing_Frame_X + g.Border_Size_X);
    }
    if (main) {
      const auto m = nv::shell::outer_geometry_twips(main);
      r.height = m.height / 2;
      r.width = m.width / 2;
    } else {
      r.height = nv::shell::screen_height_twips() / 2;
      r.width = nv::shell::screen_width_twips() / 2;
    }
    nv::shell::set_outer_geometry_twips(f, r);
    // Beside the open pipe table, else centred on its window as every form
    // with no place of its own opens.
    if (table[nv::shell::kFormViewPipe].open == 0) nv::shell::Centre_In_Room(this);
  }
  Placing = 0;
  // Both this and Placing must be set before the call below, as Form_Resize returns at once
  // otherwise.
  loaded_ = true;
  Form_Resize();
  // Row 0 is a heading, so the current row starts on the first value.
  if (GRD_->Rows() > 1) GRD_->setRow(1);
}

// Fits the grid to a whole number of rows in the room above the Close button. All measures are in
// twips. Nothing is done before loading ends, during a placement or while minimized.
void ViewHdr::Form_Resize() {
  if (!loaded_ || Placing == -1 || frame_of(this)->isMinimized()) return;
  using namespace nv::platform;
  // Setting the view's own height below sends another resize event, which this keeps from entering
  // the layout again.
  Placing = -1;
  const double px_y = twips_per_pixel_y();
  // One row plus a pixel for its grid line. Row 1 is measured when there is one, else row 0.
  const double h = GRD_->RowHeight(1 < GRD_->Rows() ? 1 : 0) + px_y;
  // Our size is the client area: no frame or menu bar to take off.
  const double f = GRD_->Top() + control_height(CMD[0]) + 180;
  double a = control_height(this) - f;
  // At least three rows stay visible: a view too low for them is made higher instead of squeezing
  // the grid.
  if (a < 3 * h) {
    set_control_height(this, 3 * h + f);
    a = 3 * h + px_y;
  }
  // With h = 300, a = 1000 and 15 twips a pixel, n is 3 and the grid becomes 3 * 300 + 15 - 120 =
  // 795 high.
  const double n = std::round(a / h);
  GRD_->setHeight(n * h + px_y - 120);
  set_control_top(CMD[0], GRD_->Top() + GRD_->Height() + 60);
  GRD_->setWidth(control_width(this) - 180);
  // Both buttons end at the grid's right edge. Close is sized first, because the notes button
  // takes its width from where Close ends.
  set_control_width(CMD[0], GRD_->Left() + GRD_->Width() - control_left(CMD[0]));
  set_control_width(CMD[1], control_left(CMD[0]) + control_width(CMD[0]) - control_left(CMD[1]));
  Placing = 0;
}

void ViewHdr::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  QWidget::resizeEvent(e);
  Form_Resize();
}

// Marks the model unsaved and its solution out of date. Save_Data calls it at each real change,
// and Form_Unload once more if anything was changed.
void ViewHdr::Set_Hdr_Vals() {
  nv::shell::model_io_state().Model_Saved = 0;
  nv::shell::Set_Solution_State(0);
}

void ViewHdr::Form_Unload() {
  // Reached from both closeEvent and the destructor; only the first call does the work, and a view
  // that never finished loading has no place to save.
  if (unloaded_ || !loaded_) return;
  unloaded_ = true;
  // Closed from here on, though its widget goes later.
  if (the_view() == this) the_view() = nullptr;
  if (Data_Changed != 0) Set_Hdr_Vals();
  QWidget* f = frame_of(this);
  // A view closed while maximised keeps the place it had before, as its
  // place in the form table does: its next opening would otherwise fill
  // the main window without being maximised.
  if (!f->isMinimized() && !f->isMaximized()) {
    const auto r = nv::shell::outer_geometry_twips(f);
    // Written whole beside the old file, then put in its place; a failure
    // is said, once.
    nv::platform::VbTextWriter out;
    if (nv::model::Side_File_Opened(out, settings_file())) {
      for (const auto v : {r.left, r.top, r.height, r.width}) out.print_line(std::to_string(v));
      nv::model::Side_File_Closed(out);
    }
  }
  nv::shell::Save_Form_Placement(this, nv::shell::kFormViewHdr, 0, 0);
  nv::shell::form_placement_state().Form_Table[nv::shell::kFormViewHdr].open = 0;
}

void ViewHdr::closeEvent(QCloseEvent* e) {
  int16_t save = 1;
  // The open edit is committed before Form_Unload, since storing it may set Data_Changed, which
  // Form_Unload reads.
  nv::tables::Close_Grid_Edit(*this, -1, save, Edit_Row, Edit_Col);
  Form_Unload();
  e->accept();
}

void ViewHdr::unload_now() {
  // Inside the main window the surrounding frame has to be closed, which closes the view in turn;
  // closing the view alone would leave its frame behind.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

// ---- buttons ----

void ViewHdr::CMD_Click(int index) {
  nv::shell::settings_globals().Dialog_Result = 0;
  if (index == 0)
    unload_now();
  else if (index == 1)
    analysis_seams().Show_ViewNotes();
}

void ViewHdr::IMG_Click(int index) {
  Hilit_Row(0);
  QWidget* f = frame_of(this);
  QWidget* main =
      nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window() : nullptr;
  const auto& g = nv::shell::startup_globals();
  if (index == 0 || index == 1) {
    // Holds the layout back while the frame is moved; the call after Placing is cleared then does
    // it once at the final size.
    Placing = -1;
    nv::shell::TwipsRect r;
    const auto m =
        main ? nv::shell::outer_geometry_twips(main)
             : nv::shell::TwipsRect{0, 0, nv::shell::screen_width_twips(), nv::shell::screen_height_twips()};
    if (index == 0) {
      // Fills the main window less its borders and two menu heights. Left and top keep the
      // rectangle's starting values, as only the reset branch sets them.
      r.width = static_cast<int32_t>(m.width - 2 * g.Sizing_Frame_X - 2 * g.Border_Size_X);
      r.height =
          static_cast<int32_t>(m.height - 2 * g.Sizing_Frame_Y - 2 * g.Border_Size_Y - 2 * g.Menu_Height);
    } else {
      r.left = Restore_Left;
      r.top = Restore_Top;
      r.width = m.width / 2;
      r.height = m.height / 2;
    }
    nv::shell::set_outer_geometry_twips(f, r);
    Placing = 0;
    Form_Resize();
  } else if (index == 2) {
    nv::output::Show_SetPrintShort(nv::shell::kFormViewHdr, [this] { Print_Data(); });
  }
}

void ViewHdr::IMG_SOLVE_Click() {
  Hilit_Row(0);
  // The solve closes this view: nothing of it is touched afterwards.
  analysis_seams().CMD__Router(288, 0);
  // The view is looked up afresh, because this object may be gone by now. One that the solve
  // opened again is brought forward, otherwise a new one is made.
  if (ViewHdr* v = instance())
    nv::shell::Bring_Window_Forward(v);
  else
    Show_View_Hdr();
}

// ---- highlight and editing ----

void ViewHdr::Hilit_Row(int16_t clear) {
  // The engine's single-grid highlight keeps the rules of this view.
  nv::tables::Hilit_Grid_Row(*this, Highlighted_Row, clear != 0 ? 1 : 0, -2, 0);
}

// Ends any open edit before anything else, so that its value is stored under its own row before
// the current cell is used for the next one. An editor then opens only for an unlocked value cell
// whose row holds an item.
void ViewHdr::GRD_Click() {
  Grid_Mouse_Down = 0;
  int16_t save = 1;
  nv::tables::Close_Grid_Edit(*this, -1, save, Edit_Row, Edit_Col);
  nv::tables::Hilit_Grid_Row(*this, Highlighted_Row, 0, -2, 0);
  int32_t locked_row = 0;
  if (nv::tables::Grid_Cell_Locked(*this, -1, locked_row)) return;
  // Both the current cell and the cell under the mouse must be in the value column.
  if (GRD_->Col() != 1 || GRD_->MouseCol() != 1) return;
  const int32_t i = GRD_->RowData(GRD_->Row());
  // Headings and calculated rows end here; they have no item to edit.
  if (i < 0) return;
  int16_t kind = nv::tables::kEditorText;
  if (is_list_item(i)) {
    kind = nv::tables::kEditorList;
    nv::lists::ComboBoxList list(GRD_LST_);
    if (i == 47) {
      list.clear();
      // Added ahead of the facilities after the list is cleared, so the choice for all of them
      // comes first with code 0.
      list.add_item("All Facility Types", 0);
      nv::lists::Make_Pipe_List(list, "FACILITY", 0);
    } else {
      const char* key = i == 8     ? "SIZE_METHOD"
                        : i == 17  ? "ZF_METHOD"
                        : i == 42  ? "DIV_METHOD+"
                        : i == 95  ? "PATM_METHOD"
                        : i == 104 ? "OPTI_MAX_MIN"
                        : i == 105 ? "OPTI_SIZE_COST"
                                   : "Y/N";
      nv::lists::Make_List(list, key, 1);
    }
  } else if (i == 48) {
    kind = nv::tables::kEditorList;
    nv::lists::ComboBoxList list(GRD_LST_);
    nv::lists::Make_File_List(list, "PIPE_LUT", 1);
  }
  nv::tables::Place_Grid_Editor(*this, -1, kind, Edit_Row, Edit_Col, 1);
}

void ViewHdr::click_cell(int32_t row, int32_t col) {
  // The mouse cell is set as a real click would set it, since GRD_Click also tests where the mouse
  // was.
  GRD_->set_mouse_cell(row, col);
  GRD_->setRow(row);
  GRD_->setCol(col);
  GRD_Click();
}

// Stores the open editor's content in the item its row is tagged with, then shows it in the cell.
// A refused entry returns before either is touched, so header and grid keep the old value.
int16_t ViewHdr::Save_Data(int16_t&) {
  // Row 0 is a heading and column 0 holds captions, so a zero in either means there is no value
  // cell being edited.
  if (Edit_Row == 0 || Edit_Col == 0) return 0;
  nv::lists::ComboBoxList lst(GRD_LST_), combo(GRD_COMBO_);
  // What the cell's editor holds, whole, by the one reader of a typed line:
  // one with a line end inside is refused in its words, never cut.
  std::optional<std::string> typed;
  int32_t code = -1;
  // Whichever editor is visible holds the entry; this must run while it is still shown.
  if (GRD_LST_->isVisible()) {
    typed = nv::shell::Typed_Line(lst.text());
    code = nv::lists::Get_List_Code(lst);
  } else if (GRD_COMBO_->isVisible()) {
    typed = nv::shell::Typed_Line(combo.text());
    code = nv::lists::Get_List_Code(combo);
  } else {
    // A character the header's one-byte file cannot hold is refused, as
    // every other text box refuses it, never stored as '?'.
    if (!nv::shell::Typed_Text_Held(GRD_DAT_->text())) return 0;
    typed = nv::shell::Typed_Line(nv::platform::utf8_to_ansi(GRD_DAT_->text().toStdString()));
  }
  if (!typed) return 0;
  std::string text = *typed;
  const int32_t i = GRD_->RowData(Edit_Row);
  if (i >= 0) {
    // Kept to tell a real change from an edit that left the value alone. Item 23 is kept too,
    // because rows 104 to 106 change that item and not one of their own number.
    const std::string was = item(i), was_packed = item(23);
    if (i >= 104 && i <= 106) {
      // Only the remembered part changes here; the packing further down stores it. Choosing cost
      // in row 105 sets unpacked_[1] to 2.
      if (code >= 0) unpacked_[size_t(i - 104)] = code;
    } else if (is_list_item(i)) {
      // No entry chosen leaves the item as it was.
      if (code >= 0) set_hdr_text(static_cast<int16_t>(i), std::to_string(code));
    } else if (is_number_item(i)) {
      // A number typed is checked as the solve options dialog checks it; a
      // refused one leaves the item and its cell as they were. The item
      // keeps the number in the form files keep it.
      double number = 0;
      if (!Header_Item_Number(i, text, number, {}, GRD_->TextMatrix(Edit_Row, 0))) return 0;
      text = nv::shell::Num_To_Dll_Text(number);
      set_hdr_text(static_cast<int16_t>(i), text);
      // The cell shows the number as read back from the header, so it matches what make_rows would
      // write.
      text = number_text(i);
    } else {
      // An item holds 256 characters; a longer text is cut there.
      if (text.size() > kItemChars) text.resize(kItemChars);
      set_hdr_text(static_cast<int16_t>(i), text);
    }
    // Packed again after each edit, but stored only when the number differs. Going from minimums
    // to maximums with size optimizing turns {1, 1, 0} into {2, 1, 0}, and item 23 from 1 into 11.
    const int32_t packed = Pack_Optimize_Item(unpacked_[0], unpacked_[1], unpacked_[2]);
    if (packed != num(23)) set_hdr_text(23, nv::shell::Num_To_Dll_Text(packed));
    // These four items are the ones the mirrors are worked out from; other edits leave them valid.
    if (i == 0 || i == 2 || i == 10 || i == 95) refresh_header_mirrors();
    // A changed item makes the solution stale now, so that the Last Solved
    // row (and every other window showing the state) says so while this
    // window is still open; a cell left as it was changes nothing.
    if (item(i) != was || item(23) != was_packed) {
      Data_Changed = 1;
      Set_Hdr_Vals();
    }
  }
  GRD_->setTextMatrix(Edit_Row, Edit_Col, text);
  return 0;
}

void ViewHdr::Editor_KeyPress(int16_t& key) { nv::tables::Grid_Edit_Key(*this, key, -1, Edit_Row, Edit_Col); }

void ViewHdr::Editor_LostFocus() {
  // A press in the grid caused the loss of focus; GRD_Click will close the edit.
  if (Grid_Mouse_Down != 0) return;
  int16_t save = 1;
  nv::tables::Close_Grid_Edit(*this, -1, save, Edit_Row, Edit_Col);
}

// Picking an entry finishes the edit at once, without waiting for the focus to leave.
void ViewHdr::Editor_Click() {
  int16_t save = 1;
  nv::tables::Close_Grid_Edit(*this, -1, save, Edit_Row, Edit_Col);
}

bool ViewHdr::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (auto* w = qobject_cast<QWidget*>(o)) nv::tables::Select_All_Text(w);
  } else if (nv::platform::focus_leaves_cell(o, e)) {
    auto* w = qobject_cast<QWidget*>(o);
    // An editor already hidden has been closed and must not be closed twice. A combo box also
    // loses the focus when its own list drops down, and then the edit is still going on.
    if (w && w->isVisible() &&
        !(qobject_cast<QComboBox*>(w) && static_cast<QComboBox*>(w)->view()->isVisible()))
      Editor_LostFocus();
  }
  return QWidget::eventFilter(o, e);
}

void ViewHdr::GRD_DblClick() {
  const int32_t r = GRD_->Row();
  // The text must match the indent and caption that make_rows writes, so a change to either has to
  // be made here as well.
  if (GRD_->TextMatrix(r, 0) != "   Largest Node Error:") return;
  const std::string value = GRD_->TextMatrix(r, 1);
  // A value starting with an asterisk is the not-solved text and has no node behind it.
  if (value.empty() || value[0] == '*') return;
  if (nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open == 0) return;
  // A solve that balanced every node names none to find.
  if (item(100).empty()) return;
  analysis_seams().CMD_Find_Node(0, 0, item(100));
}

// ---- printing ----

void ViewHdr::Print_Data() {
  // Without a report printer nothing is printed.
  if (nv::platform::ReportPrinter* p = analysis_seams().Report_Printer()) Print_Data(*p);
}

// Prints the grid's rows page by page, each page under a title naming the model. A cancel is
// looked for after the set-up and again between pages.
void ViewHdr::Print_Data(nv::platform::ReportPrinter& printer) {
  AnalysisSeams& s = analysis_seams();
  ReportLayout lay;
  s.Setup_Report_Printer(printer, lay);
  if (nv::output::print_state().Print_Cancel == -1) {
    printer.EndDoc();
    return;
  }
  // A page with no room for a line (the set-up said so) prints nothing.
  if (lay.lines_per_page <= 0) {
    printer.KillDoc();
    return;
  }
  const int32_t per_page = std::max<int32_t>(1, lay.lines_per_page);
  const int32_t rows = GRD_->Rows();
  const std::string model = nv::shell::settings_globals().Current_Model;
  int32_t row = 0;
  for (int32_t page = 1; row < rows; ++page) {
    printer.CurrentY = lay.y0;
    printer.setFontBold(true);
    printer.CurrentX = lay.x0;
    printer.Print("Header Data Report - " + model);
    printer.CurrentX = lay.x0;
    printer.Print("");
    printer.setFontBold(false);
    // A heading's empty line counts against the page too, so a page of
    // headings keeps clear of the bottom margin and the page number.
    int32_t lines = 0;
    while (row < rows) {
      const std::string caption = nv::shell::Buffer_To_Text(GRD_->TextMatrix(row, 0));
      // Headings are known by their three closing dots, which every heading in make_rows has. A
      // value caption ending the same way would be printed as a heading, without its value.
      const bool is_heading = caption.size() >= 3 && caption.compare(caption.size() - 3, 3, "...") == 0;
      const int32_t need = is_heading ? 2 : 1;
      // With room for 5 lines, a heading (2) and three values fill the page and the next row
      // starts a new one. The first row of a page is printed even if it needs more than the room,
      // so the loop always moves on.
      if (lines > 0 && lines + need > per_page) break;
      printer.CurrentX = lay.x0;
      if (is_heading) {
        printer.Print("");
        printer.CurrentX = lay.x0;
        printer.Print(caption);
      } else {
        printer.Print(caption + "  " + GRD_->TextMatrix(row, 1));
      }
      lines += need;
      ++row;
    }
    if (s.Report_Print_Setting(18) != 0) {
      const std::string text = "Header Data - Page " + std::to_string(page);
      // The page number sits on the last line of the printable area, moved left by its own width
      // so that it ends at the right edge.
      printer.CurrentY = lay.y0 + lay.printable_height - lay.line_height;
      printer.CurrentX = lay.x0 + lay.printable_width - printer.TextWidth(text);
      printer.Print(text);
    }
    // Tested before NewPage, so no empty page follows the last row.
    if (row >= rows) {
      printer.EndDoc();
      break;
    }
    printer.NewPage();
    // Lets waiting clicks through between pages, so that a cancel can be seen by the test that
    // follows.
    nv::platform::process_events();
    if (nv::output::print_state().Print_Cancel == -1) {
      printer.EndDoc();
      break;
    }
  }
}

// ---- showing ----

ViewHdr* Show_View_Hdr() {
  // An open report is closed, not refreshed, which commits its open edit and saves its place; the
  // new one then reads the header as it stands.
  if (ViewHdr* old = the_view().data()) {
    old->unload_now();
    nv::platform::process_events();
  }
  QMdiArea* area = nv::shell::main_window_hooks().Mdi_Area();
  auto* view = new ViewHdr;
  the_view() = view;
  if (area) {
    QMdiSubWindow* sub = area->addSubWindow(view);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(view->windowTitle());
  }
  // Loaded after it has been put in its frame and before it is shown: Form_Load sets the place of
  // the surrounding frame, which must exist by then, and the window appears already in position.
  view->Form_Load();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget()))
    sub->show();
  else
    view->show();
  nv::shell::Bring_Window_Forward(view);
  return view;
}

void Unload_View_Hdr() {
  if (ViewHdr* v = the_view().data()) {
    v->unload_now();
    // Out of the table at once, so callers see it closed.
    nv::shell::form_placement_state().Form_Table[nv::shell::kFormViewHdr].open = 0;
  }
}

}  // namespace nv::analysis
