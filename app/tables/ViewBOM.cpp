/*
 * Shows one materials CSV file as two grids, split by the first letter of each row. Form_Load
 * reads the file once per tab through File_IO, applies the saved column widths and sorts; the
 * toolbar then works on the grid of the current tab, which GRD(-1) returns. Both grids share a
 * single Highlighted_Row, so loading the visible tab or sorting resets it. Form_Unload stores
 * widths and placement for the next opening. Printing, column selection and the drawing are
 * reached through table_seams, whose entries may be unset.
 */
#include "tables/ViewBOM.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>

#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/window_front.h"
#include "editwin/command_icons.h"
#include "output/printing/print_state.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/private_files.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/table_files.h"
#include "proptables/table_seams.h"
#include "tables/FindValue.h"
#include "tables/ViewCSV.h"
#include "tables/fnct_csv_table.h"
#include "tables/grid_report.h"

namespace nv::tables {
namespace {

constexpr int16_t kForm = nv::shell::kFormViewBOM;
// Indexed by tab. The captions also serve as the printed title and as the title of the table put
// on the drawing.
const char* const kTabs[2] = {"Main Materials", "Service Materials"};

// A QPointer turns null by itself when the window is destroyed, so open_view_bom never returns a
// dangling pointer.
QPointer<ViewBOM>& bom_window() {
  static QPointer<ViewBOM> w;
  return w;
}

QWidget* main_window() {
  auto& s = nv::shell::neighbour_seams();
  return s.Main_Window ? s.Main_Window() : nullptr;
}

QFont window_font() {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  f.setBold(true);
  return f;
}

}  // namespace

ViewBOM* open_view_bom() { return bom_window().data(); }

// Each tab has its own file, such as ViewBOM_cl1.ini for tab 1.
std::string ViewBOM::width_file(int16_t tab) {
  return nv::shell::settings_globals().Settings_Folder + "ViewBOM_cl" + std::to_string(tab) + ".ini";
}

ViewBOM::ViewBOM(QWidget* parent) : FormDialog(parent) {
  setObjectName("ViewBOM");
  setWindowTitle("Bill Of Materials Report...");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(window_font());
  auto* top = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  struct Image {
    // Zero or more is the slot in IMG and the case in IMG_Click; -1 and -2 mark the print and
    // drawing buttons, which have fields and handlers of their own.
    int index;
    const char *text, *tip, *picture;
  };
  const Image images[] = {{0, "Max", "Click To Maximize Screen Size", "IMG_MAX"},
                          {1, "Reset", "Click To Reset Screen Size", "IMG_MIN"},
                          {-1, "Print", "Click To Print The Report Contents", "IMG_PRINT"},
                          {6, "Columns", "Click To Select Which Columns To Display", "IMG_COL_SET"},
                          {7, "All", "Click To Display All Columns", "IMG_COL_RESET"},
                          {2, "Sheet", "Click To View In System Spreadsheet Application", "IMG_SHEET"},
                          {-2, "Drawing", "Click To Add The Content As User Text To GDI Image", "IMG_GTX"}};
  for (const Image& im : images) {
    auto* b = new QToolButton(this);
    b->setText(im.text);
    b->setToolTip(im.tip);
    nv::editor::show_tool_picture(b, im.picture);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(b);
    if (im.index == -1) {
      b->setObjectName("IMG_PRINT");
      IMG_PRINT = b;
      connect(b, &QToolButton::clicked, this, [this] { IMG_PRINT_Click(); });
    } else if (im.index == -2) {
      b->setObjectName("IMG_GTX");
      IMG_GTX = b;
      connect(b, &QToolButton::clicked, this, [this] { IMG_GTX_Click(); });
    } else {
      b->setObjectName(QString("IMG_%1").arg(im.index));
      IMG[im.index] = b;
      // The index is copied into the lambda, because im is gone by the time the button is clicked.
      connect(b, &QToolButton::clicked, this, [this, i = im.index] { IMG_Click(i); });
    }
  }
  bar->addStretch(1);
  top->addLayout(bar);
  TB_ = new QTabWidget(this);
  TB_->setObjectName("TB");
  for (int i = 0; i < 2; ++i) {
    FlexGrid* g = GRD_[size_t(i)] = new FlexGrid(TB_);
    g->setObjectName(QString("GRD_%1").arg(i));
    g->setToolTip("Use Scroll Bars To Browse The Report");
    g->setFixedRows(1);
    g->setFixedCols(0);
    TB_->addTab(g, kTabs[i]);
    connect(g, &FlexGrid::Click, this, [this] { GRD_Click(); });
  }
  top->addWidget(TB_, 1);
  CMD_0 = new QPushButton("&Close", this);
  CMD_0->setObjectName("CMD_0");
  CMD_0->setToolTip("Click To Exit");
  CMD_0->setAutoDefault(false);
  top->addWidget(CMD_0);
  connect(CMD_0, &QPushButton::clicked, this, [this] { CMD_Click(0); });
  // Connected only after both tabs are in place: adding the first tab makes it current and emits
  // currentChanged, which would run these handlers on a half-built window.
  connect(TB_, &QTabWidget::currentChanged, this, [this] {
    Hilit_Row(1);
    TB_Click();
  });
  resize(900, 500);
}

// Covers a window destroyed without having been unloaded. loaded_ is set near the end of
// Form_Load, so a window that was never filled does not overwrite the saved widths. The grids are
// still alive here, as Qt deletes child widgets later, in the base destructor.
ViewBOM::~ViewBOM() {
  if (loaded_ && !unloaded()) Form_Unload();
}

// currentIndex is -1 for a tab widget without a current tab; the clamp keeps the result usable as
// an array index.
int ViewBOM::current() const { return std::clamp(TB_->currentIndex(), 0, 1); }

// A tab outside 0 and 1 means the current one; callers here pass -1 for that.
FlexGrid* ViewBOM::GRD(int16_t tab) { return GRD_[size_t(tab >= 0 && tab < 2 ? tab : current())]; }

void ViewBOM::Form_Load() {
  Home_Place = nv::shell::Report_Home_Place(main_window());
  nv::shell::Register_Loaded_Form(this);
  nv::shell::form_placement_state().Form_Table[kForm].open = -1;
  nv::shell::Restore_Form_Placement(this, kForm, 0.5f, 0.5f, 1);
  const std::string file = nv::shell::settings_globals().Current_Model + ".bom.csv";
  for (int16_t t = 0; t < 2; ++t) {
    BOM_Files[size_t(t)] = file;
    File_IO(1, t, file);
    // Both tabs are offered when the window opens.
    TB_->setTabEnabled(t, true);
  }
  // Any saved value other than 1 opens the first tab.
  const int16_t saved = nv::shell::form_placement_state().Form_Table[kForm].tab_index;
  TB_->setCurrentIndex(saved == 1 ? 1 : 0);
  TB_Click();
  // Must follow File_IO, which sets each width to fit the text and would otherwise overwrite the
  // saved ones.
  for (int16_t t = 0; t < 2; ++t) Read_Column_Widths(width_file(t), *GRD_[size_t(t)], true);
  Sort_Report();
  loaded_ = true;
  bom_window() = this;
}

// Reads the whole file, then keeps the header and the rows that belong to the tab. Only action 1
// does anything. A missing file leaves the grid as it was, while an empty one disables the tab.
void ViewBOM::File_IO(int16_t action, int16_t tab, const std::string& file) {
  if (action != 1 || tab < 0 || tab > 1) return;
  if (nv::model::File_Exists(file) == 0) return;
  std::string bytes;
  {
    nv::platform::InputFile in(on_disk(file), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (bytes.empty()) {
    TB_->setTabEnabled(tab, false);
    return;
  }
  FlexGrid* g = GRD_[size_t(tab)];
  // With a header and rows starting M, M and S, tab 0 gets two body rows and tab 1 gets one.
  const char initial = tab == 0 ? 'M' : 'S';
  std::vector<int32_t> widths;
  // Counts the header, so it is also the index of the next free grid row.
  int32_t rows = 1;
  g->setRedraw(false);
  // Tracks the widest text per column. Cells beyond the header's column count are ignored, since
  // widths is sized from the header.
  auto widen = [&](const std::vector<std::string>& cells) {
    for (size_t c = 0; c < cells.size() && c < widths.size(); ++c) {
      const int32_t w = grid_text_width_twips(cells[c]);
      if (w > widths[c]) widths[c] = w;
    }
  };
  const CsvReadResult result = read_csv_lines(
      bytes,
      [&](std::vector<std::string>& header) {
        g->Clear();
        g->setCols(int32_t(header.size()));
        g->setRows(1);
        for (int32_t c = 1; c <= 3 && c < g->Cols(); ++c)
          g->setColAlignment(c, nv::platform::flexAlignLeftCenter);
        widths.assign(header.size(), 0);
        g->set_row_texts(0, header);
        widen(header);
      },
      [&](std::vector<std::string>& row) {
        if (row.empty() || row[0].empty() || row[0][0] != initial) return;
        // Doubling keeps the number of resizes low on long files. Five matching rows grow the grid
        // from 1 to 2, 4 and 8 rows, and setRows below trims it to 6.
        if (rows >= g->Rows()) g->setRows(std::max(2 * g->Rows(), rows + 1));
        g->set_row_texts(rows++, row);
        widen(row);
      });
  // A failed read counts as having no body rows, which disables the tab below.
  if (result != CsvReadResult::ok) rows = 1;
  // One body row is kept under the header even when nothing matched.
  g->setRows(std::max(rows, 2));
  for (size_t c = 0; c < widths.size(); ++c) g->setColWidth(int32_t(c), widths[c]);
  g->setRow(rows > 1 ? 1 : 0);
  g->setRedraw(true);
  TB_->setTabEnabled(tab, rows > 1);
  // Highlighted_Row refers to the visible grid, so loading the other tab must not reset it.
  if (tab == current()) Highlighted_Row = -1;
}

// Selects all body rows and up to the first three columns before sorting, then shrinks the
// selection again. A grid of 6 rows and 5 columns is selected over rows 1 to 5 and columns 0 to 2.
// Grids with a single body row are skipped. The highlight is forgotten because rows may have
// moved.
void ViewBOM::Sort_Report() {
  for (FlexGrid* g : GRD_) {
    if (g->Rows() <= 2) continue;
    g->setRow(1);
    g->setRowSel(g->Rows() - 1);
    g->setCol(0);
    g->setColSel(std::min(2, g->Cols() - 1));
    g->setSort(nv::platform::flexSortGenericAscending);
    g->setRowSel(1);
    g->setColSel(0);
  }
  Highlighted_Row = -1;
}

void ViewBOM::Hilit_Row(int16_t clear_only) { Hilit_Grid_Row(*GRD(-1), Highlighted_Row, clear_only != 0); }

void ViewBOM::GRD_Click() { Hilit_Row(0); }

// The path is held in the ANSI code page, whereas fromStdString expects UTF-8, hence the
// conversion.
void ViewBOM::TB_Click() {
  setWindowTitle(QString::fromStdString(
      nv::platform::ansi_to_utf8("Bill Of Materials Report - " + BOM_Files[size_t(current())])));
}

void ViewBOM::CMD_Click(int index) {
  if (index == 0) close();
}

void ViewBOM::IMG_Click(int index) {
  switch (index) {
    case 0:
      // Takes on the main window's outer size at the screen origin instead of using the maximized
      // state, so case 1 can simply put Home_Place back.
      if (QWidget* m = main_window()) {
        const nv::shell::TwipsRect r = nv::shell::outer_geometry_twips(m);
        nv::shell::set_outer_geometry_twips(this, {0, 0, r.width, r.height});
      }
      break;
    case 1:
      if (Home_Place.width > 0) nv::shell::set_outer_geometry_twips(this, Home_Place);
      break;
    case 2:
      // Both tabs are read from the same file, so the first entry serves either one.
      nv::platform::open_document(on_disk(BOM_Files[0]));
      break;
    case 6: {
      // The target form and grid are published before the column dialog is called.
      find_globals().Columns_Target_Form = this;
      find_globals().Columns_Target_Grid = GRD(-1);
      auto& s = table_seams();
      if (s.SetColumns) s.SetColumns(*this, int16_t(current()));
      break;
    }
    case 7:
      // Reading the file again rebuilds the grid with widths fitted to the text, which brings back
      // columns that had been narrowed or hidden.
      File_IO(1, int16_t(current()), BOM_Files[size_t(current())]);
      Sort_Report();
      break;
    default:
      break;
  }
}

void ViewBOM::IMG_PRINT_Click() {
  nv::output::print_state().Print_Source = kForm;
  nv::shell::settings_globals().Dialog_Result = 0;
  auto& s = table_seams();
  if (s.SetPrintGridReport) s.SetPrintGridReport(kForm);
}

void ViewBOM::Print_Data(int16_t check_width, int16_t& result) {
  const std::string title =
      std::string(kTabs[current()]) + " - " + nv::shell::settings_globals().Current_Model;
  result = Print_Grid_Report(*this, GRD(-1), title, check_width, kForm, nullptr, 0);
}

void ViewBOM::IMG_GTX_Click() {
  hide();
  if (auto& gdi = table_seams().GDI; gdi)
    if (QWidget* w = gdi()) nv::shell::Bring_Window_Forward(w);
  Make_Gtx_Table(-1, 0, 1, 30003, kBillOfMaterials, kTabs[current()], *GRD(-1));
  // Nonzero means the table was not placed, so the hidden report comes back; zero closes it for
  // good.
  if (nv::shell::settings_globals().Dialog_Result != 0) {
    show();
    return;
  }
  close();
}

void ViewBOM::Form_Unload() {
  table_seams().Find_Last_Record = 0;
  for (int16_t t = 0; t < 2; ++t) Write_Column_Widths(width_file(t), *GRD_[size_t(t)]);
  nv::shell::form_placement_state().Form_Table[kForm].open = 0;
  nv::shell::Save_Form_Placement(this, kForm, int16_t(current()), 1);
  // Cleared only if it still points here, so that unloading one window cannot drop the entry of
  // another.
  if (bom_window() == this) bom_window() = nullptr;
}

// Hands back the cell as the visible grid shows it and asks for its colour to be kept; the
// remaining arguments are left alone.
std::string ViewBOM::Set_Col_Text(int16_t&, int16_t& col, int32_t& record, int32_t&, int16_t&, int16_t&,
                                  int32_t& colour) {
  colour = kCellKeep;
  return GRD(-1)->TextMatrix(record, col);
}

// An earlier report is closed first, and the new one reads the file afresh. The window is not
// modal and outlives this call; WA_DeleteOnClose frees it when it is closed.
void Show_ViewBOM() {
  if (ViewBOM* w = open_view_bom()) w->close();
  auto* w = new ViewBOM(main_window());
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->Form_Load();
  w->show();
}

}  // namespace nv::tables
