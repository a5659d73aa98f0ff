/*
 * Shows which nodes each node is linked to, as a grid report that can be searched, printed and
 * resized. Form_Load reads the link and node tables once into con_ and sizes the columns from it;
 * Form_Resize then works out how many rows fit, and Paint_Rows fills them through Set_Col_Text,
 * starting at the scroll bar's value. Moving the scroll bar repaints, so a jump to a record just
 * sets its value. resize_lock_ and paint_lock_ hold layout and painting back while the window is
 * being prepared, and must be released before the final Form_Resize, which otherwise returns at
 * once.
 */
#include "tables/ViewCon.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "platform/num_text.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/table_seams.h"
#include "store/nv10gdi.h"
#include "tables/FindValue.h"
#include "tables/ViewCSV.h"
#include "tables/grid_report.h"
#include "tables/table_window.h"

namespace nv::tables {
namespace {

// The QPointer goes back to null by itself when the window is destroyed, so a later lookup never
// finds a dangling pointer.
QPointer<ViewCon>& the_view() {
  static QPointer<ViewCon> v;
  return v;
}

// An entry's position here is the index IMG_Click switches on: 0 for IMG_MAX up to 4 for
// IMG_PRINT. Changing the order means changing the cases too.
constexpr ToolImage kImages[] = {
    {"IMG_MAX", "Max", "Click To Maximize Screen Size"},
    {"IMG_MIN", "Reset", "Click To Reset Screen Size"},
    {"IMG_FIND", "Find", "Click To Find A Record"},
    {"IMG_GOTO", "Go To", "Click To Go To A Record"},
    {"IMG_PRINT", "Print", "Click To Print Report Contents"},
};

// Hilit_Row works in pairs: an uncoloured cell (0) becomes kBlueData and a kMarked cell becomes
// kMarkedHilit, so clearing the highlight can tell from the colour alone what to put back.
constexpr int32_t kGreyFixed = 0xDFDFDF, kBlueData = 0xFFDFDF, kMarked = 0xC0FFFF, kMarkedHilit = 0x80FFFF;

}  // namespace

// Makes one pass over the links for the neighbour lists and one over the nodes for the names. Both
// vectors get nodes + 1 entries so that record numbers, which start at 1, index them directly.
Connectivity Build_Connectivity() {
  Connectivity c;
  char none[64] = {};
  // A negative count becomes 0, since it would otherwise turn into a huge size in the assign
  // below.
  c.nodes = std::max<int32_t>(int32_t(GetNdtVal(0, none, 368)), 0);
  c.neighbours.assign(size_t(c.nodes) + 1, {});
  const int32_t links = int32_t(GetPdtVal(0, none, 100));
  auto add = [&](int32_t at, int32_t other) {
    // An end outside the records gets no row of its own; the other end
    // still lists it. Ends naming no node (0) are not shown, so they do
    // not widen the table either.
    if (at < 1 || at > c.nodes) return;
    auto& row = c.neighbours[size_t(at)];
    row.push_back(other);
    // Tracks the longest list so far; Form_Load makes one column for each of these neighbours.
    c.widest = std::max<int32_t>(c.widest, int32_t(row.size()));
  };
  for (int32_t i = 1; i <= links; ++i) {
    // Links whose change mark, taken as a signed 16-bit value, is -1 or lower are left out of the
    // report.
    if (int16_t(GetPdtChanged(i)) <= -1) continue;
    const int32_t f = int32_t(GetPdtVal(i, none, 81)), t = int32_t(GetPdtVal(i, none, 82));
    // Each link is entered from both ends: a link from 3 to 7 puts 7 in row 3 and 3 in row 7.
    // Nothing removes duplicates, so two links between the same nodes list the neighbour twice,
    // and a link from 5 to 5 puts 5 in its own row twice.
    add(f, t);
    add(t, f);
  }
  c.names.assign(size_t(c.nodes) + 1, {});
  for (int32_t i = 1; i <= c.nodes; ++i) {
    char name[64] = {};
    GetNdtVal(i, name, 301);
    // At most 40 bytes of the name are taken, and the length search stops there even if no
    // terminator was written.
    c.names[size_t(i)] = nv::shell::Buffer_To_Text(std::string(name, strnlen(name, 40)), 0);
  }
  return c;
}

// Both range tests come before the lookup, so the unused names[0] is never shown. With 10 nodes,
// 10 gives that node's name and 11 gives "*Corrupt #*".
std::string neighbour_text(const Connectivity& c, int32_t index) {
  if (index == 0) return "*Not In File*";
  if (index < 0 || index > c.nodes) return "*Corrupt #*";
  return c.names[size_t(index)];
}

// Creates the controls and wires them, but loads no data. Both locks start out true, so resize and
// scroll events that arrive before Form_Load lay out and paint nothing.
ViewCon::ViewCon(QWidget* parent) : QWidget(parent) {
  setObjectName("ViewCon");
  setWindowTitle("Connectivity Report...");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  const int top = add_tool_images(this, kImages, std::size(kImages), 28, images_,
                                  [this](const std::string& name) {
                                    // The toolbar reports the clicked image by name; its place in
                                    // kImages becomes the index for IMG_Click.
                                    for (size_t i = 0; i < std::size(kImages); ++i)
                                      if (name == kImages[i].name) IMG_Click(int(i));
                                  });
  (void)top;
  grd_ = new FlexGrid(this);
  grd_->setObjectName("GRD");
  grd_->setToolTip("Use The Scroll Bars To Browse The Report");
  grd_->setScrollBars(nv::platform::flexScrollBarHorizontal);
  vscrl_ = new QScrollBar(Qt::Vertical, this);
  vscrl_->setObjectName("VSCRL");
  cmd_close_ = new QPushButton("&Close", this);
  cmd_close_->setToolTip("Click To Exit");
  connect(cmd_close_, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  connect(grd_, &FlexGrid::Click, this, [this] { Hilit_Row(0); });
  // The highlight is cleared before the repaint because cell colours belong to grid rows, not
  // records. Paint_Rows replaces the texts and leaves the colours, so the highlight would
  // otherwise end up on a different record.
  connect(vscrl_, &QScrollBar::valueChanged, this, [this](int) {
    Hilit_Row(1);
    Paint_Rows();
  });
}

void ViewCon::Form_Load() {
  nv::shell::Set_Busy_Pointer(-1);
  Highlighted_Row = -1;
  // Setting the scroll range below can change the bar's value and fire its signal, which would
  // paint a grid whose columns are not ready.
  resize_lock_ = paint_lock_ = true;
  con_ = Build_Connectivity();
  const int32_t widest = con_.widest;
  vscrl_->setMinimum(1);
  // The maximum stays at least 1 so the range is valid with no nodes; Paint_Rows then finds record
  // 1 out of range and leaves the row blank.
  vscrl_->setMaximum(std::max<int32_t>(con_.nodes, 1));
  // Two columns more than the longest list, for the record number and the node name. With 4
  // neighbours at most, that makes 6 columns.
  grd_->setCols(widest + 2);
  grd_->setRows(2);
  grd_->setFixedRows(1);
  grd_->setFixedCols(1);
  grd_->setRowHeightMin(315);
  // Widths in the grid's own font. A name column is as wide as "Node
  // Name" or the longest name, so no name is cut.
  const GridTextWidths widths(grd_->font());
  const std::string digits = std::to_string(con_.nodes) + "  ";
  grd_->setColWidth(0, std::max(widths.twips(digits), widths.twips("Record")));
  grd_->setColAlignment(0, nv::platform::flexAlignCenterCenter);
  // The caption wraps onto two lines over the narrow column.
  set_header_cell(grd_, 0, "Record Number", false);
  grd_->setRowHeight(0, 2 * 315);
  int32_t name_width = widths.twips("Node Name  ");
  for (int32_t i = 1; i <= con_.nodes; ++i) name_width = std::max(name_width, widths.twips(con_.names[size_t(i)]));
  // Column 1 is the node's own name, so column c holds neighbour c - 1: column 2 is headed "Node
  // 1".
  for (int32_t c = 1; c <= widest + 1; ++c) {
    grd_->setColAlignment(c, nv::platform::flexAlignLeftCenter);
    grd_->setColWidth(c, name_width);
    set_header_cell(grd_, c, c == 1 ? "Node Name" : "Node " + std::to_string(c - 1), true);
  }
  place_reset();
  // Sizing under the locks laid nothing out, so Form_Resize is called by hand once they are open.
  resize_lock_ = paint_lock_ = false;
  Form_Resize();
  nv::shell::Set_Busy_Pointer(0);
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormViewCon, 0.5f, 0.5f, 0);
}

// Twice the grid's offset, the scroll bar, frame and border, and the
// columns: all of them up to "Node 3", else the first six (record number,
// name and four neighbours); the rest are reached by scrolling sideways.
int32_t ViewCon::reset_width_twips() const {
  const auto& sg = nv::shell::startup_globals();
  double w = 2.0 * nv::platform::twips_from_px_x(6) + nv::platform::twips_from_px_x(vscrl_->sizeHint().width()) +
             2.0 * sg.Sizing_Frame_X + 2.0 * sg.Border_Size_X + nv::platform::twips_from_px_x(1);
  // With 3 neighbours at most there are 5 columns and all count; with 9 there are 11 and the first
  // 6 count.
  const int32_t shown = con_.widest > 3 ? 6 : grd_->Cols();
  for (int32_t c = 0; c < std::min<int32_t>(grd_->Cols(), shown); ++c)
    w += grd_->ColWidth(c) + nv::platform::twips_from_px_x(1);
  return int32_t(std::lround(w));
}

// Without a main window the screen size stands in, so the placing methods have a size to work
// from.
nv::shell::TwipsRect ViewCon::main_twips() const {
  if (QWidget* m = nv::shell::neighbour_seams().Main_Window()) return nv::shell::outer_geometry_twips(m);
  return {0, 0, nv::shell::screen_width_twips(), nv::shell::screen_height_twips()};
}

// Sets the opening size: the width of the chosen columns and half the main window's height. The
// lock makes resize events during the change do nothing; the caller runs Form_Resize once
// afterwards.
void ViewCon::place_reset() {
  resize_lock_ = true;
  nv::shell::TwipsRect r;
  r.width = reset_width_twips();
  r.height = main_twips().height / 2;
  nv::shell::set_outer_geometry_twips(this, r);
  resize_lock_ = false;
}

// Takes the main window's size less its frame, border and two menu heights. As with place_reset,
// the caller must follow with Form_Resize.
void ViewCon::place_max() {
  const auto& sg = nv::shell::startup_globals();
  const auto m = main_twips();
  resize_lock_ = true;
  nv::shell::TwipsRect r;
  r.width = int32_t(std::lround(m.width - 2.0 * sg.Sizing_Frame_X - 2.0 * sg.Border_Size_X));
  r.height = int32_t(
      std::lround(m.height - 2.0 * sg.Sizing_Frame_Y - 2.0 * sg.Border_Size_Y - 2.0 * sg.Menu_Height));
  nv::shell::set_outer_geometry_twips(this, r);
  resize_lock_ = false;
}

void ViewCon::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  QWidget::resizeEvent(e);
  Form_Resize();
}

void ViewCon::Form_Resize() {
  if (resize_lock_ || isMinimized()) return;
  resize_lock_ = true;
  // The pitch is one data row's height in pixels plus 1. If the grid has just its caption row,
  // that row's height is used instead.
  const int top = 34, pitch = nv::platform::px_from_twips_y(grd_->RowHeight(1 < grd_->Rows() ? 1 : 0)) + 1;
  const int header = nv::platform::px_from_twips_y(grd_->RowHeight(0)) + 1;
  const int button = cmd_close_->sizeHint().height();
  // Rows that fit below the caption row, two at least.
  int d = height() - top - button - 16 - header;
  if (d < 2 * pitch) d = 2 * pitch + 1;
  // Rounds to the nearest row rather than down, then adds the caption row. With a pitch of 22 and
  // d = 100, 4.55 becomes 5 and the grid gets 6 rows; the 16 pixels held back above absorb the
  // overhang.
  const int32_t rows = std::max<int32_t>(int32_t(nv::platform::round_half_even(double(d) / pitch)), 2) + 1;
  grd_->setRows(rows);
  const int bar = vscrl_->sizeHint().width();
  const int gh = header + pitch * (rows - 1) + 1;
  grd_->setGeometry(6, top, width() - 12 - bar, gh);
  vscrl_->setGeometry(6 + grd_->width(), top, bar, gh);
  cmd_close_->setGeometry(6, top + gh + 4, grd_->width() + bar, button);
  // A page moves one row less than the data rows in view, so one record stays visible: 6 grid rows
  // show 5 records and page by 4.
  vscrl_->setPageStep(std::max(rows - 2, 1));
  resize_lock_ = false;
  Paint_Rows();
}

// Serves the TableView interface, but uses just the column and the record.
std::string ViewCon::Set_Col_Text(int16_t&, int16_t& col, int32_t& record, int32_t&, int16_t&, int16_t&,
                                  int32_t&) {
  if (record < 1 || record > con_.nodes) return "";
  if (col == 0) return std::to_string(record);
  if (col == 1) return con_.names[size_t(record)];
  const auto& row = con_.neighbours[size_t(record)];
  // Column 2 is the first neighbour, entry 0. A node with fewer neighbours than the widest one
  // gets blank cells in the remaining columns.
  const size_t k = size_t(col - 2);
  return k < row.size() ? neighbour_text(con_, row[k]) : std::string();
}

void ViewCon::Paint_Rows() {
  if (paint_lock_) return;
  const int32_t v = vscrl_->value();
  grd_->setFillStyle(0);
  for (int32_t r = 1; r < grd_->Rows(); ++r) {
    // Grid row 1 shows the record at the scroll value: at value 20, row 3 shows record 22. Rows
    // beyond the last record are blanked, which also removes texts left from an earlier position.
    int32_t record = v + r - 1;
    const bool shown = record >= 1 && record <= con_.nodes;
    for (int16_t c = 0; c < grd_->Cols(); ++c) {
      int16_t tab = 0, seg = 0, hyd = 0, col = c;
      int32_t found = 0, colour = 0;
      grd_->setTextMatrix(r, c, shown ? Set_Col_Text(tab, col, record, found, seg, hyd, colour) : "");
    }
  }
  if (grd_->Rows() > 1) grd_->setRow(1);
  if (grd_->Cols() > 1) grd_->setCol(1);
}

// With clear_only at 0 the highlight moves to the grid's current row; with another value it is
// just taken off.
void ViewCon::Hilit_Row(int16_t clear_only) {
  // Read first, because recolouring a cell means making it the current one. The row is put back
  // after the clearing loop.
  const int32_t current = grd_->Row();
  if (current == Highlighted_Row && clear_only == 0) return;
  if (Highlighted_Row >= 1 && Highlighted_Row < grd_->Rows()) {
    for (int32_t c = 0; c < grd_->Cols(); ++c) {
      grd_->setRow(Highlighted_Row);
      grd_->setCol(c);
      const int32_t colour = grd_->CellBackColor();
      if (colour == kMarkedHilit)
        grd_->setCellBackColor(kMarked);
      else if (colour == kGreyFixed || colour == kBlueData)
        grd_->setCellBackColor(0);
    }
    grd_->setRow(current);
    Highlighted_Row = -1;
  }
  if (clear_only != 0) return;
  // The caption row and the blank rows below the last record have nothing to highlight; an empty
  // record number identifies the latter.
  if (current < 1 || grd_->TextMatrix(current, 0).empty()) return;
  const int32_t keep_col = grd_->Col();
  for (int32_t c = 0; c < grd_->Cols(); ++c) {
    grd_->setCol(c);
    const int32_t colour = grd_->CellBackColor();
    if (c < grd_->FixedCols())
      grd_->setCellBackColor(kGreyFixed);
    else if (colour == 0)
      grd_->setCellBackColor(kBlueData);
    else if (colour == kMarked)
      grd_->setCellBackColor(kMarkedHilit);
  }
  grd_->setCol(keep_col);
  Highlighted_Row = current;
}

int16_t ViewCon::Print_Data(int16_t first_copy) {
  // Every node goes on paper, not only the rows in view: the grid holds
  // them all for the print and goes back to its window's rows after.
  const int32_t keep = vscrl_->value();
  // While locked, a resize cannot cut the grid back to the window's rows in the middle of the
  // print.
  resize_lock_ = true;
  grd_->setRows(std::max<int32_t>(con_.nodes, 1) + 1);
  // Signals are blocked so the move to 1 does not paint on its own. At value 1, grid row r holds
  // record r, which lines up the full list for the one Paint_Rows call.
  vscrl_->blockSignals(true);
  vscrl_->setValue(1);
  Paint_Rows();
  const int16_t result = Print_Grid_Report(
      *this, grd_, windowTitle().toStdString() + " - " + nv::shell::settings_globals().Current_Model,
      first_copy, 10, nullptr, 0);
  vscrl_->setValue(keep);
  vscrl_->blockSignals(false);
  // Must come before Form_Resize, which brings back the window's row count and repaints at the
  // restored scroll value.
  resize_lock_ = false;
  Form_Resize();
  return result;
}

void ViewCon::IMG_Click(int index) {
  auto& g = nv::shell::settings_globals();
  auto& s = table_seams();
  switch (index) {
    case 0:
      place_max();
      Form_Resize();
      break;
    case 1:
      place_reset();
      Form_Resize();
      break;
    case 2: {
      // Cleared first so that a record found by an earlier search is not taken as this one's
      // result.
      s.Find_Last_Record = 0;
      if (s.FindValue) s.FindValue(kFindNodeRecords, "Node Name...", this);
      if (g.Dialog_Result != 0) return;
      // Setting the value is enough: the bar's change signal clears the highlight and repaints.
      if (s.Find_Last_Record >= 1 && s.Find_Last_Record <= con_.nodes) vscrl_->setValue(s.Find_Last_Record);
      break;
    }
    case 3:
      if (s.SetGoto) s.SetGoto(this);
      if (g.Dialog_Result != 0) return;
      // A record outside the report leaves it where it is.
      if (s.Goto_Record >= 1 && s.Goto_Record <= con_.nodes) vscrl_->setValue(s.Goto_Record);
      break;
    case 4:
      // The same report number, 10, that Print_Data hands to Print_Grid_Report.
      if (s.SetPrintGridReport) s.SetPrintGridReport(10);
      break;
    default:
      break;
  }
}

// Empties the tables first, so a repaint during closing finds no records. In an MDI area the
// parent frame is closed, and the window goes with it.
void ViewCon::CMD_CLOSE_Click() {
  con_ = Connectivity{};
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

// Resets the shared dialog result and the last found record, and saves the placement while the
// window still has its geometry.
void ViewCon::closeEvent(QCloseEvent* e) {
  nv::shell::settings_globals().Dialog_Result = -1;
  table_seams().Find_Last_Record = 0;
  nv::shell::Save_Form_Placement(this, nv::shell::kFormViewCon, 0, 0);
  QWidget::closeEvent(e);
}

ViewCon* open_view_con() { return the_view().data(); }
ViewCon* Show_View_Con() { return show_table_window(the_view()); }

}  // namespace nv::tables
