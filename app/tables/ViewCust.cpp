/*
 * Lists the customer records in a grid with a model tab and an attribute tab. Form_Load fills
 * Cust_Row_Index with the record numbers to show, then sets the scroll range, the headers and the
 * saved layout; Paint_Rows reads the cell values afresh for the rows in view. Each column carries
 * a code in its ColData, and Set_Col_Text picks a cell's text and colour by that code. The tab,
 * scroll, resize and close handlers first end an open cell edit through Close_Grid_Edit. loaded_
 * keeps early window events from acting, and unloaded_ lets Form_Unload do its work once.
 */
#include "tables/ViewCust.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalBlocker>
#include <algorithm>
#include <cstring>
#include <map>

#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "editing/edit_customers.h"
#include "lists/enumerations.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "proptables/table_codes.h"
#include "proptables/table_seams.h"
#include "store/model/record_flags.h"
#include "store/nv10gdi.h"
#include "tables/att_link.h"
#include "tables/fnct_report.h"
#include "tables/table_window.h"

namespace nv::tables {

using namespace nv::platform;
using nv::shell::kFormGDI;
using nv::shell::kFormViewCust;

namespace {

// The window is deleted when it closes, and the QPointer then becomes null, so the next call to
// Show_View_Cust does not meet a stale pointer.
QPointer<ViewCust>& the_view() {
  static QPointer<ViewCust> v;
  return v;
}

// The toolbar images in their order, each with its tooltip.
constexpr ToolImage kImages[] = {
    {"IMG_AZ", "A-Z", "Click To Sort Ascending (A To Z)"},
    {"IMG_ZA", "Z-A", "Click To Sort Decending (Z to A)"},
    {"IMG_CSV", "CSV", "Click To Save The Current Contents To A CSV Format File"},
    {"IMG_DEL", "Del", "Click To Delete The Current Customer"},
    {"IMG_SEL_DEL", "Sel Del", "Click To Delete The Current Selection Set"},
    {"IMG_FIND", "Find", "Click To Find A Record"},
    {"IMG_FIND_XY", "Flag", "Click To Find The Current Customer"},
    {"IMG_GOTO", "Go To", "Click To Go To A Record"},
    {"IMG_MAX", "Max", "Click To Maximize Screen Size"},
    {"IMG_MIN", "Min", "Click To Reset Screen Size"},
    {"IMG_SEL_MUP", "Sel Edit", "Click To Edit Values In The Current Selection Set"},
    {"IMG_PRINT", "Print", "Click To Print Report Contents"},
    {"IMG_SEL_SET", "Sel", "Click To Make A Selection Set"},
    {"IMG_SEL_RESET", "Sel Reset", "Click To Reset Selection Set"},
    {"IMG_COL_RESET", "All Cols", "Click To Display All Columns"},
    {"IMG_COL_SET", "Cols", "Click To Select Which Columns To Display"},
    {"IMG_SOLVE", "Solve", "Click To Quick Solve The Model"},
    {"IMG_UNDO", "Undo", "Click To Restore A Data Change"},
    {"IMG_XY", "Place", "Click To Assign Customer In The GDI Display"},
};

bool form_open(int16_t number) { return nv::shell::form_placement_state().Form_Table[number].open != 0; }

// Never negative, because Set_Base_IDX uses the result as a vector size.
int32_t cust_count() {
  char none[2] = {};
  return std::max(0, int32_t(GetCdtVal(0, none, 448)));
}

// Reads the count kept in entry 0 but limits it to the entries present: a count of 5 in a vector
// of 4 gives 3. Loops up to this number cannot run past the end.
int32_t listed(const std::vector<int32_t>& rows) {
  if (rows.empty()) return 0;
  return std::clamp<int32_t>(rows[0], 0, int32_t(rows.size()) - 1);
}

// Reads a numeric field; the small buffer just fills the text argument. Fields wanted as text go
// through text() instead.
double v(int32_t r, int32_t code) {
  char none[2] = {};
  return GetCdtVal(r, none, code);
}

// A text field read into a buffer of n blanks and trimmed.
std::string text(int32_t r, int32_t code, int n) {
  // For n = 10 the callee gets 11 blanks and a zero byte. The length search below stops at the
  // first zero and never leaves the buffer.
  std::string buf(size_t(n) + 1, ' ');
  buf.push_back('\0');
  GetCdtVal(r, buf.data(), code);
  return nv::shell::Buffer_To_Text(buf.substr(0, strnlen(buf.data(), buf.size())));
}

std::string plain(double x) { return format_number(x, ""); }

// One model column. The code selects the case in Set_Col_Text, and the width is that of the
// measured text times factor, so the caption itself does not affect it.
struct ColumnSpec {
  int32_t code;
  const char* measured;
  const char* caption;  // the whole caption; "@c" appends the coordinate unit
  int16_t align;
  double factor;
};

constexpr int16_t L = flexAlignLeftCenter, C = flexAlignCenterCenter, R = flexAlignRightCenter;

// The columns in the order Make_Header adds them. The entry with code 0 is the record column,
// which add_record_column builds and Make_Header skips.
constexpr ColumnSpec kColumns[] = {
    {0, "Record ", "Record Number", C, 1},
    {401, "Internal", "Internal ID Number", L, 1.35},
    {433, "Supply Main", "Supply Main Number", L, 1.25},
    {422, "Link", "Link ID Number", L, 2.5},
    {403, "Node Load", "Node Load Application", L, 1.25},
    {421, "Unit", "Unit Count", R, 1.5},
    {404, "Per Unit Load", "Per Unit Load", R, 1},
    {405, "Load Units", "Load Units", L, 1.25},
    {427, "Adjust", "Adjust Load", C, 1},
    {426, "Load", "Load Status", C, 1.25},
    {406, "X-Coordinate,", "X-Coordinate,@c", R, 1},
    {407, "Y-Coordinate,", "Y-Coordinate,@c", R, 1},
    {416, "Tap X-Coordinate,", "Tap X-Coordinate,@c", R, 1},
    {417, "Tap Y-Coordinate,", "Tap Y-Coordinate,@c", R, 1},
    {419, "Branch Type", "Branch Type", L, 1},
    {420, "Branch ID", "Branch ID", L, 1},
    {17, "Pipe Facility Type", "Pipe Facility Type", L, 1.15},
    {456, " Adjusted Load", "Per Unit Adjusted Load", R, 1.15},
    {454, "Adjusted Load", "Total Adjusted Load", R, 1},
    {442, "XX/XX/XXXX", "Edit Date", L, 1},
};
// The build stops if an entry is added or dropped without changing this count.
static_assert(std::size(kColumns) == 20);


// The two entries of a column a click flips, none for another column.
std::vector<std::string> toggle_entries(int32_t code) {
  // The words must be the ones Set_Col_Text shows for the same codes, or an entry would not match
  // its cell.
  switch (code) {
    case 425:
    case 427:
      return {"Yes", "No"};
    case 426:
      return {"On", "Off"};
    default:
      return {};
  }
}
}  // namespace

// The list both tabs share: entry 0 is the count and entries 1 to count are customer record
// numbers in display order. It starts, and is left by Form_Unload, as a single 0, which means no
// rows.
std::vector<int32_t>& Cust_Row_Index() {
  static std::vector<int32_t> rows(1, 0);
  return rows;
}

// The font is set before build() so that the child controls are created under it; text_width later
// measures column widths with the same font.
ViewCust::ViewCust(QWidget* parent) : QWidget(parent) {
  setObjectName("ViewCust");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Customer Data Report...");
  QFont f = QApplication::font();
  f.setPointSizeF(8.25);
  f.setBold(true);
  setFont(f);
  build();
}

void ViewCust::build() {
  using Handler = void (ViewCust::*)();
  // Ties each toolbar image name to its method. A name without an entry is ignored by the lookup
  // below, so a new image in kImages needs a line here to do something.
  static const std::map<std::string, Handler> handlers = {
      {"IMG_AZ", &ViewCust::IMG_AZ_Click},
      {"IMG_ZA", &ViewCust::IMG_ZA_Click},
      {"IMG_CSV", &ViewCust::IMG_CSV_Click},
      {"IMG_DEL", &ViewCust::IMG_DEL_Click},
      {"IMG_SEL_DEL", &ViewCust::IMG_SEL_DEL_Click},
      {"IMG_FIND", &ViewCust::IMG_FIND_Click},
      {"IMG_FIND_XY", &ViewCust::IMG_FIND_XY_Click},
      {"IMG_GOTO", &ViewCust::IMG_GOTO_Click},
      {"IMG_MAX", &ViewCust::IMG_MAX_Click},
      {"IMG_MIN", &ViewCust::IMG_MIN_Click},
      {"IMG_SEL_MUP", &ViewCust::IMG_SEL_MUP_Click},
      {"IMG_PRINT", &ViewCust::IMG_PRINT_Click},
      {"IMG_SEL_SET", &ViewCust::IMG_SEL_SET_Click},
      {"IMG_SEL_RESET", &ViewCust::IMG_SEL_RESET_Click},
      {"IMG_COL_RESET", &ViewCust::IMG_COL_RESET_Click},
      {"IMG_COL_SET", &ViewCust::IMG_COL_SET_Click},
      {"IMG_SOLVE", &ViewCust::IMG_SOLVE_Click},
      {"IMG_UNDO", &ViewCust::IMG_UNDO_Click},
      {"IMG_XY", &ViewCust::IMG_XY_Click},
  };
  const int bar_h = 26;
  const int right =
      add_tool_images(this, kImages, std::size(kImages), bar_h, images_, [this](const std::string& n) {
        auto it = handlers.find(n);
        if (it != handlers.end()) (this->*(it->second))();
      });
  tb_ = new QTabWidget(this);
  tb_->setObjectName("TB");
  tb_->move(6, bar_h + 8);
  const char* tab_names[] = {"&Model Data", "&Attribute Data"};
  // Both tabs get the same kind of grid and scroll bar and share the handlers, which receive the
  // tab number as their index.
  for (int16_t t = 0; t < 2; ++t) {
    add_record_tab(tb_, t, tab_names[t],
                   "Use Scroll Bars To Browse The Report - Click In A White "
                   "Data Cell To Edit A Value",
                   grd_[size_t(t)], vscrl_[size_t(t)]);
    FlexGrid* g = grd_[size_t(t)];
    QScrollBar* bar = vscrl_[size_t(t)];
    connect(bar, &QScrollBar::valueChanged, this, [this, t] { VSCRL_Change(t); });
    connect(g, &FlexGrid::Scroll, this, [this, t] { GRD_Scroll(t); });
    connect(g, &FlexGrid::MouseDown, this, [this, t] { GRD_MouseDown(t); });
    connect(g, &FlexGrid::Click, this, [this, t] { GRD_Click(t); });
    // Each wheel step moves three positions against its sign: one step of +1 at position 10 goes
    // to 7. The bar's own range limits the result.
    connect(g, &FlexGrid::Wheel, this, [bar](int steps) { bar->setValue(bar->value() - 3 * steps); });
  }
  // The signal arrives after the tab has changed and gives just the new index, so the old one is
  // remembered in last_tab_. It is updated even before loading, so that the first real switch
  // names the right previous tab.
  connect(tb_, &QTabWidget::currentChanged, this, [this](int) {
    const int16_t previous = last_tab_;
    last_tab_ = current_tab();
    if (loaded_) TB_Click(previous);
  });
  cmd_close_ = new QPushButton("&Close", this);
  cmd_close_->setObjectName("CMD_CLOSE");
  cmd_close_->setToolTip("Click To Close The Customer Data Report");
  cmd_close_->resize(200, 26);
  connect(cmd_close_, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  add_overlay_editors(this, this, grd_dat_, grd_lst_, grd_combo_, [this](int16_t& k) { Editor_KeyPress(k); });
  // The current tab is asked for at each key, since it can change after this set-up.
  Pass_Grid_Keys(*this, [this] { return current_tab(); });
  Take_Typed_Entries(*this, toggle_entries, [this](int16_t tab) { GRD_Click(tab); },
                     [this](FlexGrid* g, int32_t row, int32_t code) { return opens_list(g, row, code); });
  // activated fires when the user picks an entry, not when code fills or sets the list, so
  // preparing an editor does not end the edit.
  connect(grd_lst_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { Editor_Click(); });
  connect(grd_combo_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { Editor_Click(); });
  // At least 1000 pixels wide, and wider if the toolbar needs it: a right edge of 1100 gives 1112.
  built_size_ = QSize(std::max(1000, right + 12), 560);
  resize(built_size_);
}

// Covers a window destroyed without a close event. The scroll bars that Form_Unload reads still
// exist here, because Qt deletes child widgets later, in the base class destructor.
ViewCust::~ViewCust() {
  if (!unloaded_ && loaded_) Form_Unload();
}

int16_t ViewCust::current_tab() const { return tb_ ? int16_t(tb_->currentIndex()) : 0; }

// Gives null for an unknown name, so callers test the result before using it.
QToolButton* ViewCust::image(const std::string& name) const {
  auto it = images_.find(name);
  return it == images_.end() ? nullptr : it->second;
}

// Converts the text from ANSI for Qt to measure, and the pixels to twips, the unit the grid's
// column widths take.
int32_t ViewCust::text_width(const std::string& t) const {
  return twips_from_px_x(fontMetrics().horizontalAdvance(QString::fromStdString(ansi_to_utf8(t))));
}

// Column 0 of either tab: as wide as the wider of "Record " and the
// customer count followed by "* ".
void ViewCust::add_record_column(FlexGrid* g) {
  g->setRow(0);
  g->setRowHeightMin(control_height(GRD_LST()));
  // The caption row is two data rows high. The test is needed because the height is taken from row
  // 1.
  if (g->Rows() > 1) g->setRowHeight(0, 2 * g->RowHeight(1));
  // The fixed count drops to 0 before the columns drop to 1, so the fixed columns never make up
  // the whole grid. Make_Header sets it back to 1 once the other columns exist.
  g->setFixedCols(0);
  g->setCols(1);
  g->setColAlignment(0, kColumns[0].align);
  std::string measured = kColumns[0].measured;
  // The star leaves room for the mark Set_Col_Text puts after some record numbers.
  const std::string count = vb_cstr(cust_count()) + "* ";
  if (text_width(count) > text_width(measured)) measured = count;
  set_header_cell(g, 0, kColumns[0].caption, true);
  g->setColWidth(0, text_width(measured + "  "));
  g->setColData(0, 0);
}

// Rebuilds the model tab's columns from kColumns. add_record_column first cuts the grid to one
// column, so running this again does not pile up columns.
void ViewCust::Make_Header() {
  FlexGrid* g = GRD(0);
  add_record_column(g);
  int32_t c = 1;
  for (const ColumnSpec& spec : kColumns) {
    if (spec.code == 0) continue;
    g->setCols(c + 1);
    g->setColAlignment(c, spec.align);
    std::string caption = spec.caption;
    // Everything from "@c" on is replaced by a space and the coordinate unit: with a unit of Feet,
    // "X-Coordinate,@c" becomes "X-Coordinate, Feet".
    if (const size_t at = caption.find("@c"); at != std::string::npos)
      caption = caption.substr(0, at) + " " + nv::shell::model_values().Coord_Units;
    set_header_cell(g, c, caption, true);
    int32_t w = 0;
    // The two padding blanks are measured too, before the factor applies. A text 1000 twips wide
    // with factor 1.35 gives 1350.
    to_int32_half_even(text_width(std::string(spec.measured) + "  ") * spec.factor, w);
    g->setColWidth(c, w);
    // This code, not the column's position, decides what the cells show, so Set_Col_Text does not
    // depend on the column order.
    g->setColData(c, spec.code);
    ++c;
  }
  g->setFixedCols(1);
}

std::string ViewCust::Set_Col_Text(int16_t& tab, int16_t& col, int32_t& record, int32_t& found,
                                   int16_t& seg_idx, int16_t&, int32_t& colour) {
  int32_t f = found;
  // An attribute column needs the customer's attribute record, so it is prepared here unless it is
  // the one already at hand. Att_Record_Ref then replaces the caller's found value.
  if (tab == 1 && col >= 0 && col < GRD(1)->Cols() && GRD(1)->ColData(col) >= 1000) {
    if (record != prepared_record_) Prepare_Att_Row(record);
    f = Att_Record_Ref;
  }
  // The other overload takes colour before seg_idx, the reverse of this one's order.
  return Set_Col_Text(tab, col, record, f, colour, seg_idx);
}

// Does the real work for both tabs. The colour starts as plain, so a case that sets none yields an
// ordinary cell; a bad record or column number gives an empty text.
std::string ViewCust::Set_Col_Text(int16_t tab, int16_t col, int32_t r, int32_t found, int32_t& colour,
                                   int16_t seg_idx) {
  colour = kCellPlain;
  std::string out;
  FlexGrid* g = GRD(tab == 1 ? 1 : 0);
  if (r <= 0 || col < 0 || col >= g->Cols()) return out;
  const int32_t code = g->ColData(col);
  if (code >= 1000 && code <= 1999) return att_cell_text(code, found, seg_idx, colour);
  switch (code) {
    case 0:
      // Record 12 shows as "12*" when its field 443 is above 0. kCellKeep tells Paint_Row to leave
      // the cell's background alone.
      out = plain(r) + (v(r, 443) > 0 ? "*" : "");
      colour = kCellKeep;
      break;
    case 401:
      out = plain(v(r, 401));
      colour = kCellLocked;
      break;
    case 433: {
      const double main = v(r, 433);
      // A main number of 0 means the customer has no supply main; other values lose their
      // fraction.
      out = main == 0 ? "Unassigned" : plain(std::trunc(main));
      colour = kCellLocked;
      break;
    }
    case 422: {
      out = nv::editor::Get_Cust_Str(r, 422);
      const int16_t t = nv::data::att_state().kinds[nv::data::kAttCust].settings.File_Type;
      // The link text is locked while the attribute tab is enabled with file type 6, 7 or 9;
      // otherwise the cell stays plain.
      if (Att_Tab_Enabled != 0 && (t == 6 || t == 7 || t == 9)) colour = kCellLocked;
      break;
    }
    case 403:
      out = nv::lists::Enum_Text_For_Code("LOAD_APP_LONG", v(r, 403));
      break;
    case 421:
      out = v(r, 421) <= 0 ? "Unused" : plain(v(r, 421));
      break;
    case 404:
      out = format_number(v(r, 404), Load_Format);
      break;
    case 405:
      out = text(r, 405, 10);
      break;
    case 425:
    case 427:
      out = nv::store::flag_on(code, v(r, code)) ? "Yes" : "No";
      break;
    case 426:
      out = nv::store::flag_on(426, v(r, 426)) ? "On" : "Off";
      break;
    case 406:
    case 407:
      out = format_number(v(r, code), Coord_Format);
      break;
    case 416:
    case 417:
      out = format_number(v(r, code), Coord_Format);
      colour = kCellLocked;
      break;
    case 419: {
      const double b = v(r, 419);
      // Type 1 is "Trunk" and 2 is "Branch". Type 0 has no text and counts as not applicable,
      // while another value is also blank but locked.
      out = b == 1 ? "Trunk" : b == 2 ? "Branch" : "";
      colour = b == 0 ? kCellNotApplicable : kCellLocked;
      break;
    }
    case 420:
      // A branch number has meaning only with a branch type, so this follows field 419 in the same
      // way as the column before it.
      if (v(r, 419) != 0) {
        out = plain(v(r, 420));
        colour = kCellLocked;
      } else {
        colour = kCellNotApplicable;
      }
      break;
    case 17: {
      // The facility type belongs to the supply main, so the main's number is used as the record
      // in the pipe table. Without a main the cell stays blank and no lookup is made.
      const int32_t main = int32_t(v(r, 433));
      if (main != 0) out = Fac_Name(int32_t(GetPdtVal(main, nullptr, 17)));
      colour = kCellLocked;
      break;
    }
    case 456:
      out = text(r, 456, 30);
      colour = kCellLocked;
      break;
    case 454:
      // The total appears from two units up; for one unit or fewer the cell is marked not
      // applicable.
      if (v(r, 421) > 1) {
        out = text(r, 454, 30);
        colour = kCellLocked;
      } else {
        colour = kCellNotApplicable;
      }
      break;
    case 442:
      out = nv::shell::Format_Short_Date(text(r, 442, 10));
      colour = kCellLocked;
      break;
    default:
      break;
  }
  return out;
}

// Returns 1 if the record took the grid row and 0 if it was passed over, so the caller knows
// whether to move to the next row.
int16_t ViewCust::Paint_Row(int16_t tab, int32_t r, int32_t row) {
  if (r <= 0 || GetCdtChanged(r) < 0) return 0;
  // The tests match those in Set_Base_IDX. They are repeated because a record may have changed
  // since the list was built.
  if ((GetFacReportCust(r) & 0xFFFF) == 0) return 0;
  FlexGrid* g = GRD(tab == 1 ? 1 : 0);
  if (tab == 1) {
    Prepare_Att_Row(r);
  } else {
    Comp1_Present = Comp2_Present = false;
    Att_Record_Ref = 1;
    // Customer records start at 1, so 0 matches none of them and the next attribute cell prepares
    // its record again.
    prepared_record_ = 0;
  }
  const int16_t type = Att_Settings_Of(0).Att_File_Type;
  int16_t seg = 0;
  for (int16_t c = 0; c < g->Cols(); ++c) {
    // Each column's segment is worked out from the one before it, so the columns must be taken
    // from left to right.
    if (tab == 1 && (type == 7 || type == 9)) seg = cell_segment(g->ColData(c), seg);
    int32_t colour = 0;
    const std::string t = Set_Col_Text(tab, c, r, Att_Record_Ref, colour, seg);
    g->setTextMatrix(row, c, t);
    if (colour != kCellKeep) g->set_cell_back_color(row, c, colour);
  }
  return 1;
}

void ViewCust::Paint_Rows() {
  // A hidden window is not painted; showEvent runs the layout again when it appears.
  if (!isVisible()) return;
  const int16_t t = current_tab();
  FlexGrid* g = grd_[size_t(t)];
  g->setRedraw(false);
  // Fetched on each paint, before the rows, because Set_Col_Text formats loads and coordinates
  // with these two members.
  Load_Format = nv::shell::Get_Num_Format(25);
  Coord_Format = nv::shell::Get_Num_Format(15);
  const auto& rows = Cust_Row_Index();
  const int32_t count = listed(rows);
  const int32_t value = vscrl_[size_t(t)]->value();
  // The bar's value is scaled by Scroll_Factor to a place in the list. A value of 1 or less always
  // means the first entry, without scaling.
  const int32_t first = value <= 1 ? 1 : scroll_start_position(value, st.Scroll_Factor);
  int32_t gr = 1;
  // A record that Paint_Row passes over leaves no gap: if the second of three is skipped, the
  // third lands in grid row 2. The loop ends at the end of the list or of the grid.
  for (int32_t p = std::max(1, first); p <= count && gr <= g->Rows() - 1; ++p)
    if (Paint_Row(t, rows[size_t(p)], gr)) ++gr;
  // Rows left over lose both text and colour, since they may still hold records from an earlier
  // position.
  for (; gr < g->Rows(); ++gr)
    for (int32_t c = 0; c < g->Cols(); ++c) {
      g->setTextMatrix(gr, c, "");
      g->set_cell_back_color(gr, c, 0);
    }
  g->setRedraw(true);
}

// Collects the customers that are in the report and have no negative change mark, then sorts them
// if an option asks for it.
void ViewCust::Set_Base_IDX() {
  const int32_t n = cust_count();
  nv::shell::Set_Busy_Pointer(-1);
  auto& rows = Cust_Row_Index();
  // Sized for every customer plus the count entry. With 5 customers and 2 left out, there are 6
  // entries, entry 0 is 3 and the last two stay 0.
  rows.assign(size_t(n) + 1, 0);
  int32_t kept = 0;
  for (int32_t j = 1; j <= n; ++j)
    if ((GetFacReportCust(j) & 0xFFFF) != 0 && GetCdtChanged(j) >= 0) rows[size_t(++kept)] = j;
  rows[0] = kept;
  nv::shell::Set_Busy_Pointer(0);
  const std::string& sort = nv::shell::model_values().Report_Options[8];
  // Option "1" sorts with key 4 and "2" with key 5; with another value the list stays in record
  // order.
  if (sort == "1")
    SortCust(4, kept, rows.data());
  else if (sort == "2")
    SortCust(5, kept, rows.data());
}

void ViewCust::Set_VS() {
  Set_View_Scroll(*this, listed(Cust_Row_Index()), st.Scroll_Factor, st.Highlighted_Row);
}

// The order matters: the list gives the count for the scroll range and the layout, and the headers
// must exist before a saved layout is applied to them.
void ViewCust::Form_Load() {
  st.Layout_Busy = -1;
  st.Highlighted_Row = -1;
  st.Edit_Col = st.Edit_Row = 0;
  Grid_Mouse_Down = 0;
  Set_Base_IDX();
  Set_VS();
  const AttSettings& att = Att_Settings_Of(0);
  const int16_t t = att.Att_File_Type;
  // The attribute link must be on, its database open and its file type one of those listed.
  // Set_Col_Text also reads this flag when it colours the link column.
  Att_Tab_Enabled = att.link_on != 0 && att.database_open != 0 &&
                            (t == 2 || t == 3 || t == 6 || t == 7 || t == 8 || t == 9 || t == 11)
                        ? 1
                        : 0;
  Make_Header();
  Make_Header_Att();
  const double saved = vb_val(nv::shell::model_values().Report_Options[3]);
  int32_t saved_position = 0;
  // The range test keeps the stored number within 32 bits, so 250.4 becomes 250. Blank or unusable
  // text leaves the position at 0.
  if (saved >= 1 && saved <= INT32_MAX) to_int32_half_even(saved, saved_position);
  Load_View_Layout(*this, listed(Cust_Row_Index()), saved_position);
  nv::shell::Restore_Form_Placement(this, kFormViewCust, 0.5f, 0.5f, 1);
  // The restored placement can select a tab that is disabled now; the model tab is used then.
  if (!tb_->isTabEnabled(current_tab())) tb_->setCurrentIndex(0);
  last_tab_ = current_tab();
  // From here on resize, show and tab events take effect. Layout_Busy is cleared next, ahead of
  // the Form_Resize that hands it to Resize_View.
  loaded_ = true;
  st.Layout_Busy = 0;
  Form_Resize();
  Paint_Rows();
  const bool editor = form_open(kFormGDI);
  // These two buttons are shown only while the GDI form is open.
  if (QToolButton* b = image("IMG_FIND")) b->setVisible(editor);
  if (QToolButton* b = image("IMG_XY")) b->setVisible(editor);
}

void ViewCust::Form_Unload() {
  // Both closeEvent and the destructor can lead here; the second call must not save the position
  // and layout again from an emptied list.
  if (unloaded_) return;
  unloaded_ = true;
  table_seams().Find_Last_Record = 0;
  // A scroll value below 1 is no position: the table opens at its top.
  const float position = std::max(1.0f, float(vscrl_[0]->value() * st.Scroll_Factor));
  // Stores a list position rather than a bar value: 40 with a factor of 2.5 is kept as 100.
  // Form_Load reads it back from the same option. Either bar would do, as VSCRL_Change keeps them
  // equal.
  nv::shell::model_values().Report_Options[3] = vb_cstr_single(position);
  Cust_Row_Index().assign(1, 0);
  nv::shell::Save_Form_Placement(this, kFormViewCust, current_tab(), 1);
  Save_View_Layout(*this);
  if (form_open(kFormGDI)) table_seams().CMD__Router(6, 0);
}

void ViewCust::closeEvent(QCloseEvent* e) {
  int16_t save = 1;
  // An open edit is saved before Form_Unload empties the record list.
  Close_Grid_Edit(*this, current_tab(), save, st.Edit_Row, st.Edit_Col);
  Form_Unload();
  e->accept();
}

void ViewCust::CMD_CLOSE_Click() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

void ViewCust::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  QWidget::resizeEvent(e);
  // Qt may send size events before the data is loaded, when there is nothing to lay out.
  if (loaded_) Form_Resize();
}

void ViewCust::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (loaded_) Form_Resize();
}

void ViewCust::Form_Resize() {
  const int16_t tab = current_tab();
  int16_t save = 1;
  // The editor lies over a cell whose place is about to change, so the edit is saved and closed
  // first, and the row highlight is taken off before the rows move.
  Close_Grid_Edit(*this, tab, save, st.Edit_Row, st.Edit_Col);
  Hilit_Grid_Row(*this, st.Highlighted_Row, 1, tab, 0);
  Resize_View(*this, st.Layout_Busy, st.Visible_Rows);
}

void ViewCust::TB_Click(int16_t previous_tab) {
  int16_t save = 1;
  // The new tab is already current at this point, so the edit is closed on the tab that was left,
  // and that tab's scroll value is handed to the new one.
  Close_Grid_Edit(*this, previous_tab, save, st.Edit_Row, st.Edit_Col);
  Switch_View_Tab(*this, vscrl_[previous_tab == 1 ? 1 : 0]->value());
}

void ViewCust::VSCRL_Change(int16_t index) {
  const int16_t tab = current_tab();
  // The edit is saved only if the bar belongs to the tab in view. save is a variable because
  // Close_Grid_Edit takes it by reference.
  int16_t save = index == tab ? 1 : 0;
  Close_Grid_Edit(*this, index, save, st.Edit_Row, st.Edit_Col);
  Hilit_Grid_Row(*this, st.Highlighted_Row, 1, -1, 0);
  // Both tabs always show the same first row.
  QScrollBar* other = vscrl_[index == 0 ? 1 : 0];
  {
    // Without the blocker the other bar's change would call this method again. The braces release
    // it before the repaint.
    QSignalBlocker b(other);
    other->setValue(vscrl_[size_t(index)]->value());
  }
  Paint_Rows();
}

void ViewCust::GRD_Scroll(int16_t index) {
  int16_t save = 1;
  Close_Grid_Edit(*this, index, save, st.Edit_Row, st.Edit_Col);
}

// While this is set, Editor_LostFocus does nothing, so a focus loss that comes with a press on the
// grid leaves the edit open.
void ViewCust::GRD_MouseDown(int16_t) { Grid_Mouse_Down = 1; }

void ViewCust::Editor_KeyPress(int16_t& key) {
  Grid_Edit_Key(*this, key, current_tab(), st.Edit_Row, st.Edit_Col);
}

void ViewCust::Editor_LostFocus() {
  if (Grid_Mouse_Down != 0) return;
  int16_t save = 1;
  Close_Grid_Edit(*this, current_tab(), save, st.Edit_Row, st.Edit_Col);
}

// Picking an entry from either list completes the edit, so it is saved at once.
void ViewCust::Editor_Click() {
  int16_t save = 1;
  Close_Grid_Edit(*this, current_tab(), save, st.Edit_Row, st.Edit_Col);
}

bool ViewCust::eventFilter(QObject* o, QEvent* e) {
  // The event is looked at for focus changes and then passed on to the base class, which decides
  // whether it is consumed.
  Grid_Editor_Focus_Event(o, e, grd_combo_, nullptr, [this] { Editor_LostFocus(); });
  return QWidget::eventFilter(o, e);
}

ViewCust* open_view_cust() { return the_view().data(); }

ViewCust* Show_View_Cust() { return show_table_window(the_view()); }

}  // namespace nv::tables
