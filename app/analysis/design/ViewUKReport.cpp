/*
 * Shows four CSV reports of the current model, one grid per tab, and lets the user highlight a
 * row, resize the window and print the visible tab. Showing the report either refreshes the window
 * already open or builds one and loads it before display. Loading derives the file names, fills
 * the grids and picks a tab, so file reading decides which tabs are enabled before one is
 * selected. Clicks, titles and printing then work from the current tab index, which ties the grid,
 * file name and highlighted row together.
 */
#include "analysis/design/ViewUKReport.h"

#include "platform/private_files.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editwin/command_icons.h"
#include "output/printing/SetPrintShort.h"
#include "output/printing/print_state.h"
#include "platform/ansi.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/table_seams.h"
#include "tables/ViewCSV.h"
#include "tables/fnct_csv_table.h"
#include "tables/grid_report.h"

namespace nv::analysis::design {

namespace {

constexpr int16_t kForm = nv::shell::kFormViewUKReport;
constexpr int32_t kHilit = nv::tables::kCellPlainHilit;
// Shares its index with kExtensions, GRD_, Report_Files and Hilit_Row_No, so a change of order
// must be made in all of them.
const char* const kTabs[4] = {"Main Assumptions", "Service Assumptions", "Main Authorisation",
                              "Service Authorisation"};
// Appended to the model name as it stands: a model "abc" gives "abc.mas.csv" for tab 0 and
// "abc.car.csv" for tab 3.
const char* const kExtensions[4] = {".mas.csv", ".cas.csv", ".mar.csv", ".car.csv"};

// Holds the single open window. QPointer turns null when the window is destroyed, so callers can't
// be handed a dangling pointer.
QPointer<ViewUKReport>& open_window() {
  static QPointer<ViewUKReport> w;
  return w;
}

QFont window_font() {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  f.setBold(true);
  return f;
}

// Returns null when the hook isn't installed; the report is then created without a parent, and Max
// leaves the geometry alone.
QWidget* main_window() {
  auto& s = nv::shell::neighbour_seams();
  return s.Main_Window ? s.Main_Window() : nullptr;
}

}  // namespace

ViewUKReport* uk_report_window() { return open_window().data(); }

ViewUKReport::ViewUKReport(QWidget* parent) : FormDialog(parent) {
  setObjectName("ViewUKReport");
  setWindowTitle("Assumption & Authorisation Report...");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(window_font());
  auto* top = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  struct Image {
    const char *text, *tip, *picture;
  };
  const Image images[3] = {{"Max", "Click To Maximize Screen Size", "IMG_MAX"},
                           {"Reset", "Click To Reset Screen Size", "IMG_MIN"},
                           {"Print", "Click To Print The Report Contents", "IMG_PRINT"}};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QToolButton(this);
    b->setText(images[i].text);
    b->setToolTip(images[i].tip);
    nv::editor::show_tool_picture(b, images[i].picture);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(b);
    if (i < 2) {
      b->setObjectName(QString("IMG_%1").arg(i));
      IMG[i] = b;
      connect(b, &QToolButton::clicked, this, [this, i] { IMG_Click(i); });
    } else {
      b->setObjectName("IMG_PRINT");
      IMG_PRINT = b;
      connect(b, &QToolButton::clicked, this, [this] { IMG_PRINT_Click(); });
    }
  }
  bar->addStretch(1);
  top->addLayout(bar);
  TB_ = new QTabWidget(this);
  TB_->setObjectName("TB");
  for (int i = 0; i < 4; ++i) {
    // Each grid is parented to the tab widget, so Qt deletes it along with the window.
    GRD_[size_t(i)] = new FlexGrid(TB_);
    FlexGrid* g = GRD_[size_t(i)];
    g->setObjectName(QString("GRD_%1").arg(i));
    g->setToolTip("Use Scroll Bars To Browse The Report");
    g->setFixedCols(0);
    g->setFixedRows(1);
    TB_->addTab(g, kTabs[i]);
    connect(g, &FlexGrid::Click, this, [this, i] { GRD_Click(i); });
  }
  top->addWidget(TB_, 1);
  CMD_0 = new QPushButton("&Close", this);
  CMD_0->setObjectName("CMD_0");
  CMD_0->setToolTip("Click To Exit");
  CMD_0->setAutoDefault(false);
  top->addWidget(CMD_0);
  connect(CMD_0, &QPushButton::clicked, this, [this] { CMD_Click(0); });
  // Connected after the tabs are added, because adding the first one changes the current index and
  // would call TB_Click during construction.
  connect(TB_, &QTabWidget::currentChanged, this, [this] { TB_Click(); });
  resize(nv::platform::px_from_twips_x(10065), nv::platform::px_from_twips_y(4335));
}

// Covers destruction without a prior unload, so the placement is still saved. A window that never
// finished Form_Load saves nothing.
ViewUKReport::~ViewUKReport() {
  if (loaded_ && !unloaded()) Form_Unload();
}

// A tab outside 0 to 3 means the current one, which is how Set_Col_Text uses -1. The clamp turns
// Qt's -1 for no current tab into 0.
FlexGrid* ViewUKReport::GRD(int16_t tab) {
  const int t = tab >= 0 && tab < 4 ? tab : TB_->currentIndex();
  return GRD_[size_t(std::clamp(t, 0, 3))];
}

bool ViewUKReport::tab_available(int tab) const { return TB_->isTabEnabled(tab); }

void ViewUKReport::Form_Load() {
  // Taken once at load and kept, so the Reset button can return to it later.
  Reset_Placement = nv::shell::Report_Home_Place(main_window());
  nv::shell::Register_Loaded_Form(this);
  nv::shell::form_placement_state().Form_Table[kForm].open = -1;
  nv::shell::Restore_Form_Placement(this, kForm, 0.5f, 0.5f, 1);
  nv::platform::process_events();
  const std::string model = nv::shell::settings_globals().Current_Model;
  for (int t = 0; t < 4; ++t) Report_Files[size_t(t)] = model + kExtensions[t];
  for (int16_t t = 0; t < 4; ++t) File_IO(1, t, Report_Files[size_t(t)]);
  int saved = nv::shell::form_placement_state().Form_Table[kForm].tab_index;
  // The remembered tab is used only if it is in range and enabled; otherwise the first enabled tab
  // wins. With a saved 2 disabled and tabs 1 and 3 enabled, tab 1 is shown. If none is enabled,
  // the saved value is just clamped.
  if (saved < 0 || saved > 3 || !tab_available(saved))
    for (int t = 0; t < 4; ++t)
      if (tab_available(t)) {
        saved = t;
        break;
      }
  TB_->setCurrentIndex(std::clamp(saved, 0, 3));
  // Called directly because setCurrentIndex emits no signal when the index is unchanged, which
  // would leave the constructor's title in place.
  TB_Click();
  // Set last: until then resizeEvent skips Form_Resize and the destructor skips Form_Unload.
  loaded_ = true;
  open_window() = this;
}

void ViewUKReport::Form_Resize() {
  if (isMinimized()) return;
  for (FlexGrid* g : GRD_) g->update();
}

void ViewUKReport::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  FormDialog::resizeEvent(e);
  if (loaded_) Form_Resize();
}

void ViewUKReport::Form_Unload() {
  nv::shell::form_placement_state().Form_Table[kForm].open = 0;
  nv::shell::Save_Form_Placement(this, kForm, int16_t(TB_->currentIndex()), 1);
  // Clears the pointer only if it refers to this window, so the next Show_UK_Report builds a new
  // one even if this object still exists.
  if (open_window() == this) open_window() = nullptr;
}

void ViewUKReport::CMD_Click(int index) {
  if (index == 0) close();
}

void ViewUKReport::TB_Click() {
  const int t = TB_->currentIndex();
  if (t < 0 || t > 3) return;
  setWindowTitle(
      QString::fromStdString(nv::platform::ansi_to_utf8("Assumption Report - " + Report_Files[size_t(t)])));
}

void ViewUKReport::GRD_Click(int) { Hilit_Row(false); }

void ViewUKReport::IMG_Click(int index) {
  if (index == 0) {
    if (QWidget* m = main_window()) {
      const nv::shell::TwipsRect r = nv::shell::outer_geometry_twips(m);
      // Takes the main window's outer size but places the report at the origin, rather than
      // maximizing it through the window system.
      nv::shell::set_outer_geometry_twips(this, {0, 0, r.width, r.height});
    }
  } else if (index == 1 && Reset_Placement.width > 0) {
    nv::shell::set_outer_geometry_twips(this, Reset_Placement);
  }
  Form_Resize();
}

void ViewUKReport::IMG_PRINT_Click() {
  // The stored callback can outlive the window, so it captures a QPointer and does nothing once
  // the window is gone.
  nv::output::grid_print_targets()[kForm] = [w = QPointer<ViewUKReport>(this)](int16_t check_width) {
    int16_t first = check_width != 0 ? 1 : 0;
    if (w) w->Print_Data(first);
  };
  nv::output::print_state().Print_Source = kForm;
  // Cleared before the print dialog hook runs, so a missing hook or an untouched result gives zero
  // copies.
  nv::shell::settings_globals().Dialog_Result = 0;
  auto& s = nv::tables::table_seams();
  if (s.SetPrintGridReport) s.SetPrintGridReport(kForm);
  const int32_t copies = nv::shell::settings_globals().Dialog_Result;
  for (int32_t i = 0; i < copies; ++i) {
    // Only the first copy carries the flag: three copies pass 1, 0, 0. Print_Data takes it by
    // reference, hence the fresh variable on each pass.
    int16_t first = i == 0 ? 1 : 0;
    Print_Data(first);
  }
}

// Loads one CSV into its grid and enables the tab only if some cell below the header has text.
// Only action 1 does anything. A file that isn't found leaves the grid and tab as they were, while
// an empty or unreadable size disables the tab.
void ViewUKReport::File_IO(int16_t action, int16_t tab, const std::string& file) {
  if (action != 1 || tab < 0 || tab > 3) return;
  if (nv::model::File_Exists(file) == 0) return;
  std::error_code ec;
  // The name is tried as given first, and converted only when no such path exists.
  const std::string path = std::filesystem::exists(file, ec) ? file : nv::shell::Buffer_To_Text(file);
  const auto size = std::filesystem::file_size(path, ec);
  FlexGrid* g = GRD_[size_t(tab)];
  // A refresh with data makes a tab available again.
  if (ec || size == 0) {
    TB_->setTabEnabled(tab, false);
    return;
  }
  std::string bytes;
  {
    nv::platform::InputFile in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<int32_t> widths;
  int32_t rows = 0;
  bool data = false;
  g->setRedraw(false);
  const auto result = nv::tables::read_csv_rows(
      bytes,
      [&](int32_t cols) {
        g->Clear();
        g->setRows(1);
        g->setCols(cols);
        widths.assign(size_t(cols), 0);
      },
      [&](std::vector<std::string>& row) {
        // Doubling keeps the number of resizes low. Starting from 1 row, the grid grows to 2, 4,
        // then 8; a header with four data rows ends at 8 and is cut back to 5 after the read.
        if (rows >= g->Rows()) g->setRows(std::max(2 * g->Rows(), rows + 1));
        for (size_t c = 0; c < row.size() && c < widths.size(); ++c) {
          const int32_t w = nv::tables::grid_text_width_twips(row[c]);
          // Each column ends as wide as its widest text: cells of 900, 1400 and 1100 twips leave
          // it at 1400.
          if (w > widths[c]) {
            widths[c] = w;
            g->setColWidth(int32_t(c), w);
          }
        }
        if (rows > 0)
          for (const std::string& cell : row) data |= !cell.empty();
        g->set_row_texts(rows++, row);
      });
  // A failed read counts as no data, whatever rows had already arrived, so the tab ends up
  // disabled.
  if (result != nv::tables::CsvReadResult::ok) rows = 0, data = false;
  // The shared reader numbers the row it adds under a lone header; here
  // that row stays empty.
  const size_t eol = bytes.find('\n');
  // For "A,B\n\n" nothing but blanks follows the first newline, so the file counts as header only,
  // as does one without a newline.
  if (eol == std::string::npos || bytes.find_first_not_of(" \t\r\n", eol) == std::string::npos) {
    data = false;
    for (int32_t c = 0; c < g->Cols() && g->Rows() > 1; ++c) g->setTextMatrix(1, c, "");
  }
  // Only the header: one empty row under it, and the tab unavailable.
  g->setRows(std::max(data ? rows : 2, 2));
  g->setRow(data ? 1 : 0);
  g->setRedraw(true);
  TB_->setTabEnabled(tab, data);
  // Zero means no highlighted row; a row number from the old contents must not survive the reload.
  Hilit_Row_No[size_t(tab)] = 0;
}

// Rereads the names built in Form_Load, without deriving them again from the current model.
void ViewUKReport::Refresh_Report() {
  for (int16_t t = 0; t < 4; ++t) File_IO(1, t, Report_Files[size_t(t)]);
}

// Moves the highlight on the current tab to the grid's current row, or just removes it when
// clear_only is set. With row 3 lit, a click on row 5 clears 3 and paints 5; if row 5 has an empty
// first cell, 3 is cleared and nothing is painted.
void ViewUKReport::Hilit_Row(bool clear_only) {
  const int t = std::clamp(TB_->currentIndex(), 0, 3);
  FlexGrid* g = GRD_[size_t(t)];
  int32_t& hilit = Hilit_Row_No[size_t(t)];
  const int32_t r = g->Row();
  if (r == hilit && !clear_only) return;
  const int32_t col = g->Col();
  if (hilit > 0 && hilit < g->Rows()) {
    const int32_t row = g->Row();
    // Cell colours apply to the current cell, so the row and column are moved for the work and
    // then put back to the user's position.
    g->setRow(hilit);
    for (int32_t c = 0; c < g->Cols(); ++c) {
      g->setCol(c);
      if (g->CellBackColor() == kHilit) g->setCellBackColor(0);
    }
    g->setRow(row);
    g->setCol(col);
    hilit = -1;
  }
  if (clear_only || r < 1 || g->TextMatrix(r, 0).empty()) return;
  hilit = r;
  for (int32_t c = 0; c < g->Cols(); ++c) {
    g->setCol(c);
    // Only cells without a colour are painted, and only highlight-coloured ones are reset above,
    // so cells with a colour of their own keep it.
    if (g->CellBackColor() == 0) g->setCellBackColor(kHilit);
  }
  g->setCol(col);
}

int16_t ViewUKReport::Print_Data(int16_t& first_copy) {
  const int t = std::clamp(TB_->currentIndex(), 0, 3);
  const std::string title = std::string(kTabs[t]) + " - " + nv::shell::settings_globals().Current_Model;
  return nv::tables::Print_Grid_Report(*this, GRD_[size_t(t)], title, first_copy, kForm, nullptr, 0);
}

// Supplies the text of one cell from the visible tab, the same grid Print_Data hands over, and
// sets the colour to kCellKeep for each.
std::string ViewUKReport::Set_Col_Text(int16_t&, int16_t& col, int32_t& record, int32_t&, int16_t&, int16_t&,
                                       int32_t& colour) {
  colour = nv::tables::kCellKeep;
  return GRD(-1)->TextMatrix(record, col);
}

void Show_UK_Report() {
  // An open window is only reloaded; its tab choice, size and position are not reset here.
  if (ViewUKReport* w = uk_report_window()) {
    w->Refresh_Report();
    return;
  }
  auto* w = new ViewUKReport(main_window());
  // The window frees itself on close, so no caller has to own the pointer.
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->Form_Load();
  w->show();
}

}  // namespace nv::analysis::design
