/*
 * Lists the model's user texts in a grid, one row for a text and one column for a property, with
 * editors laid over the cells. The column table drives it: the header pass stores a property code
 * with each column, and the cell pass reads that code back to pick and format the value, so the
 * header has to be made before rows are painted. Painting first rebuilds an index from grid rows
 * to record numbers, because sorting, narrowing and deletion make the two differ. Unless Paint_All
 * is set, just the rows in view are filled, and the scroll handler fills others as they appear.
 */
#include "tables/ViewGtx.h"

#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editor/annotation/annotation_support.h"
#include "editwin/node_location.h"
#include "lists/code_conversions.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/qt/twips.h"
#include "proptables/facility_types.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"
#include "tables/fnct_report.h"
#include "tables/table_window.h"

namespace nv::tables {

using namespace nv::platform;

namespace {

// One grid column. The code is the property number given to GetGtxVal, and 0 marks the record
// number column, which has no stored property.
struct ColumnSpec {
  int32_t code;
  const char* first;   // measured for the default width
  const char* second;  // appended; "@c" the coordinate unit, "@ c" after a blank
  // When set, measured in place of the first caption part, so a column can be wider than its
  // caption.
  const char* width_text;
  int16_t align;
  bool header_left;
  // Multiplies the measured width, two trailing blanks included; a column measuring 900 twips with
  // factor 2 gets 1800.
  double factor;
};

constexpr int16_t L = flexAlignLeftCenter, C = flexAlignCenterCenter, R = flexAlignRightCenter;

// The order here is the order of the grid's columns. The codes must match the cases in cell_text,
// since a code without a case gives an empty cell.
constexpr ColumnSpec kColumns[] = {
    {0, "Record ", "Number", nullptr, C, true, 1},
    {601, "Value", "", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", L, false, 1},
    {609, "Facility Type", "", nullptr, L, false, 2},
    {602, "Rotation, Deg", "", nullptr, R, true, 1},
    {603, "Height, ", "@c", nullptr, R, true, 1},
    {604, "Display Style", "", nullptr, L, true, 1},
    {621, "Width, ", "@c", nullptr, R, true, 1},
    {622, "Spacing", "", nullptr, R, true, 1},
    {605, "Bold", "", nullptr, C, true, 1},
    {606, "Italic", "", nullptr, C, true, 1},
    {607, "Underline", "", nullptr, C, true, 1},
    {608, "Color", "", nullptr, R, true, 1},
    {624, "Transparent", "", nullptr, C, true, 1},
    {617, "X-Coordinate,", "@ c", nullptr, R, true, 1},
    {618, "Y-Coordinate,", "@ c", nullptr, R, true, 1},
};
static_assert(std::size(kColumns) == 15);

double field(int32_t record, int32_t code) { return GetGtxVal(record, nullptr, code); }

// The highest record number, deleted texts included, so callers must still test each record with
// GetGtxDeleted.
int32_t record_count() { return int32_t(field(0, 615)); }

std::string yes_no(bool yes) { return yes ? "Yes" : "No"; }


// The two entries of a column a click flips, none for another column.
std::vector<std::string> toggle_entries(int32_t code) {
  return code == 605 || code == 606 || code == 607 || code == 624 ? std::vector<std::string>{"Yes", "No"}
                                                                  : std::vector<std::string>{};
}
}  // namespace

ViewGtx::ViewGtx(QWidget* parent) : FormDialog(parent) {
  setObjectName("ViewGtx");
  setWindowTitle("User Text Report...");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  build();
}

void ViewGtx::build() {
  const int bar_h = 26;
  // The tool images are placed outside the layout; the top margin below keeps the grid clear of
  // them, and their right edge sets the least window width.
  const int right = add_tool_images(this, tool_images(), tool_image_count(), bar_h, images_,
                                    [this](const std::string& n) { image_click(n); });
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(6, bar_h + 8, 6, 6);
  grd_ = new FlexGrid(this);
  grd_->setObjectName("GRD");
  grd_->setToolTip("Use Scroll Bars To Browse The Report - Click In A Data Cell To Edit A Value");
  grd_->setFixedRows(1);
  grd_->setFixedCols(0);
  top->addWidget(grd_, 1);
  add_overlay_editors(this, this, grd_dat_, grd_lst_, grd_combo_, [this](int16_t& k) { Editor_KeyPress(k); });
  Pass_Grid_Keys(*this, [] { return int16_t(-1); });
  Take_Typed_Entries(*this, toggle_entries, [this](int16_t) { GRD_Click(); },
                     [this](FlexGrid* g, int32_t row, int32_t code) { return opens_list(g, row, code); });
  cmd_close_ = new QPushButton("&Close", this);
  cmd_close_->setObjectName("CMD_CLOSE");
  top->addWidget(cmd_close_);
  connect(cmd_close_, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  connect(grd_, &FlexGrid::MouseDown, this, [this] { grid_mouse_down_ = 1; });
  connect(grd_, &FlexGrid::Click, this, [this] { GRD_Click(); });
  connect(grd_lst_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { commit(); });
  connect(grd_combo_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { commit(); });
  // An open editor is written back before the rows move; the rows
  // scrolled into view are painted as they come.
  connect(grd_, &FlexGrid::Scroll, this, [this] {
    commit();
    if (!Paint_All) paint_range(grd_->TopRow(), grd_->Rows() - 1);
  });
  resize(std::max(1240, right + 12), 420);
}

// Measures in the form's font and returns twips, the unit of the column widths. The text is
// converted from ANSI first so that accented letters measure correctly.
int32_t ViewGtx::text_width(const std::string& text) const {
  return twips_from_px_x(fontMetrics().horizontalAdvance(QString::fromStdString(ansi_to_utf8(text))));
}

void ViewGtx::Make_Header() {
  FlexGrid* g = grd_;
  g->setRow(0);
  // Rows are at least as tall as the list box that is laid over a cell.
  g->setRowHeightMin(control_height(grd_lst_));
  if (g->Rows() > 1) g->setRowHeight(0, 2 * g->RowHeight(1));
  // However short the window is made, the grid keeps room for twice its
  // caption row.
  g->setMinimumHeight(2 * nv::platform::px_from_twips_y(g->RowHeight(0)) + 1);
  // The columns are rebuilt from a single one, so the fixed column is released here and set again
  // once all columns exist.
  g->setFixedCols(0);
  g->setCols(1);
  const std::string& units = nv::shell::model_values().Coord_Units;
  int32_t c = 0;
  for (const ColumnSpec& spec : kColumns) {
    if (c > 0) g->setCols(c + 1);
    g->setColAlignment(c, spec.align);
    std::string measured = spec.width_text ? spec.width_text : spec.first;
    std::string caption = spec.first;
    if (spec.code == 0) {
      // Widens the column when the largest record number needs more room than the caption's first
      // part: "1234* " is measured against "Record ".
      const std::string count = vb_cstr(record_count()) + "* ";
      if (text_width(count) > text_width(measured)) measured = count;
      caption += spec.second;
    } else if (std::string(spec.second) == "@c") {
      caption += units;
    } else if (std::string(spec.second) == "@ c") {
      caption += " " + units;
    } else if (spec.code == 622) {
      caption = "Line " + caption;
    }
    // Heights and widths show every digit of their number: room for seven.
    if ((spec.code == 603 || spec.code == 621 || spec.code == 622) &&
        text_width("0.0000000") > text_width(measured))
      measured = "0.0000000";
    set_header_cell(g, c, caption, spec.header_left);
    int32_t width = 0;
    to_int32_half_even(text_width(measured + "  ") * spec.factor, width);
    g->setColWidth(c, width);
    // Ties the column to its property; cell_text finds the code here and not by column position.
    g->setColData(c, spec.code);
    ++c;
  }
  g->setFixedCols(1);
}

// Returns the cell's text and sets colour to its background. kCellKeep tells Paint_Row to leave
// the background alone, as for the record number column.
std::string ViewGtx::cell_text(int16_t col, int32_t record, int32_t& colour) const {
  const int32_t code = grd_->ColData(col);
  colour = code == 0 ? kCellKeep : kCellPlain;
  if (record <= 0) return {};
  // Property 604 does two jobs: above zero it marks a multi-line text and is also that text's
  // width, otherwise the text is a single line.
  const double multi = field(record, 604);
  switch (code) {
    case 0:
      return vb_cstr(record);
    case 601: {
      // The first line, without the blanks that end it.
      std::string t = nv::shell::Buffer_To_Text(nv::editor::gtx_value(record));
      while (!t.empty() && t.back() == ' ') t.pop_back();
      return t;
    }
    case 602:
      return nv::tables::format_number(nv::editor::Convert_Text_Angle(float(field(record, 602)), 0), "0.000");
    case 603:
      return vb_cstr_single(float(field(record, 603)));
    case 604:
      return nv::lists::List_Code_To_Text("TEXT_WIDTH", multi > 0 ? 1 : 0);
    case 605:
    case 606:
    case 607:
      return yes_no(field(record, code) != 0);
    case 608:
      // The colour is shown as the cell's background, with no text.
      colour = int32_t(field(record, 608));
      return {};
    case 609:
      return Fac_Name(int32_t(field(record, 609)));
    case 617:
    case 618:
      return nv::tables::format_number(field(record, code), coord_format_);
    case 621:
    case 622: {
      // Width and spacing belong to multi-line texts only.
      if (multi <= 0) {
        colour = kCellNotApplicable;
        return {};
      }
      if (code == 621) return vb_cstr_single(float(multi));
      const float spacing = float(field(record, 616));
      // A stored spacing of 0 stands for the default and is shown as 1.
      return spacing == 0 ? std::string("1") : vb_cstr_single(spacing);
    }
    case 624:
      // The stored flag is the reverse of the caption: 0 shows as Yes.
      return yes_no(field(record, 624) == 0);
    default:
      return {};
  }
}

std::string ViewGtx::Set_Col_Text(int16_t&, int16_t& col, int32_t& record, int32_t&, int16_t&, int16_t&,
                                  int32_t& colour) {
  return cell_text(col, record, colour);
}

// Returns 0 and leaves the row untouched for a deleted text, 1 once the row is filled.
int16_t ViewGtx::Paint_Row(int32_t record, int32_t row) {
  if (GetGtxDeleted(record) != 0) return 0;
  for (int32_t c = 0; c < grd_->Cols(); ++c) {
    // Columns 0 or 1 twip wide count as hidden and are skipped; a negative width does not, so
    // those are still painted.
    if (grd_->ColWidth(c) >= 0 && grd_->ColWidth(c) < 2) continue;
    int32_t colour = 0;
    grd_->setTextMatrix(row, c, cell_text(int16_t(c), record, colour));
    if (colour != kCellKeep) grd_->set_cell_back_color(row, c, colour);
  }
  return 1;
}

// Element 0 holds the row count and element r the record shown in grid row r. With five records,
// record 2 deleted and an old index of 3, 4, 2, 9, record 4 stays, 2 and 9 drop out, and 1, 3 and
// 5 follow, giving 4, 4, 1, 3, 5.
void ViewGtx::update_row_index() {
  // Listed texts keep their places (a sort's order stays); deleted ones
  // drop out and texts new since the last paint go to the end.
  const int32_t n = record_count();
  std::vector<char> listed(size_t(std::max(n, 0)) + 1, 0);
  std::vector<int32_t> index(1, 0);
  index.reserve(size_t(std::max(n, 0)) + 1);
  for (size_t i = 1; i < Gtx_Row_Index.size() && i <= size_t(Gtx_Row_Index[0]); ++i) {
    const int32_t r = Gtx_Row_Index[i];
    // Also drops repeats, so a record never gets two rows.
    if (r < 1 || r > n || listed[size_t(r)] || GetGtxDeleted(r) != 0) continue;
    listed[size_t(r)] = 1;
    index.push_back(r);
  }
  // A narrowed list takes in no further records, or those left out by the narrowing would come
  // back at the next paint.
  if (!narrowed_)
    for (int32_t r = 1; r <= n; ++r)
      if (!listed[size_t(r)] && GetGtxDeleted(r) == 0) index.push_back(r);
  index[0] = int32_t(index.size()) - 1;
  Gtx_Row_Index = std::move(index);
}

// Needs an up-to-date Gtx_Row_Index. The first row is painted without a visibility test, and the
// loop ends at the first later row out of view.
void ViewGtx::paint_range(int32_t first_row, int32_t last_row) {
  FlexGrid* g = grd_;
  const int32_t count = Gtx_Row_Index[0];
  for (int32_t row = std::max(1, first_row); row <= last_row && row <= count; ++row) {
    // Past the rows in view: the rest wait for the scroll that shows them.
    if (!Paint_All && row > first_row && !g->RowIsVisible(row)) break;
    Paint_Row(Gtx_Row_Index[size_t(row)], row);
  }
}

void ViewGtx::Paint_Rows() {
  FlexGrid* g = grd_;
  g->setRedraw(false);
  // Set before any row is painted, as cell_text formats both coordinates with it.
  coord_format_ = nv::shell::Get_Num_Format(15);
  g->setFillStyle(0);
  // The index comes first because it sets the number of rows, and painting looks up its records
  // there.
  update_row_index();
  g->setRows(Gtx_Row_Index[0] + 1);
  paint_range(Paint_All ? 1 : std::max(1, g->TopRow()), g->Rows() - 1);
  // With no texts there is just the header row, and no data cell to make current.
  if (g->Rows() > 1 && g->Cols() > g->FixedCols()) {
    g->setRow(std::max(1, g->TopRow()));
    g->setCol(g->FixedCols());
  }
  g->setRedraw(true);
}

}  // namespace nv::tables
