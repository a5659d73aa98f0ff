/*
 * Runs the window that edits one comma-separated table in a grid, filled from a file or from the
 * cells of the shared table request. Form_Load picks the source, File_IO moves data between grid,
 * request and disk, and a click opens one line editor over the cell, whose text goes back through
 * Save_DAT_ED. Unsaved work is tracked twice: Model_Changed for the drawing, File_State for the
 * file. The close buttons, Escape and the title bar pass through Form_QueryUnload, which asks
 * about both and may refuse. Dialog_Result carries the outcome of a save or placement, so it is
 * read directly after that call.
 */
#include "tables/ViewCSV.h"

#include "platform/private_files.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "base/form_placement.h"
#include "base/model_store_calls.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/window_front.h"
#include "choosers/choose_file.h"
#include "editwin/prompt_wait.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "proptables/table_files.h"
#include "proptables/table_messages.h"
#include "proptables/table_seams.h"
#include "store/nv10gdi.h"
#include "tables/FindValue.h"
#include "tables/csv_messages.h"
#include "tables/fnct_csv_table.h"

namespace nv::tables {

using nv::platform::msg_box;
using nv::shell::settings_globals;

namespace {

// The QPointer turns null by itself when the viewer is destroyed. Form_Unload clears it only when
// it still names the closing viewer, so a viewer opened later stays registered.
QPointer<ViewCSV>& last_viewer() {
  static QPointer<ViewCSV> v;
  return v;
}

struct ImageSpec {
  int index;  // -1 IMG_OPEN, -2 IMG_SAVE, -3 IMG_GTEXT
  const char* label;
  const char* tooltip;
};
// The order here is the order of the buttons in the bar. An index of 0 or more is both the key in
// IMG and the case taken in IMG_Click, so the two must change together.
const ImageSpec kImages[] = {
    {0, "Max", "Click To Maximize Screen Size"},
    {1, "Reset", "Click To Reset Screen Size"},
    {-1, "Open", "Click To Open A Previously Saved File"},
    {-2, "Save", "Click To Save The Current Contents"},
    {4, "Print", "Click To Print Contents"},
    {15, "Add", "Click To Add A New Row To The End Of The Report"},
    {16, "Insert", "Click To Insert A Row Before The Current Row"},
    {17, "Delete", "Click To Delete The Current Row"},
    {14, "Move", "Click To Move Current Row"},
    {6, "Columns", "Click To Select Which Columns To Display"},
    {7, "All Cols", "Click To Display All Columns"},
    {12, "A-Z", "Click To Sort Ascending (A To Z)"},
    {11, "Z-A", "Click To Sort Decending (Z to A)"},
    {8, "1-9", "Click To Sort In Numerical Order"},
    {2, "Find", "Click To Find A Record"},
    {5, "Sheet", "Click To View In System Spreadsheet Application"},
    {-3, "To Drawing", "Click To Add The Content As User Text To GDI Image"},
    {20, "Copy", "Click To Copy Contents To Clipboard"},
    {21, "Paste", "Click To Paste Contents From The Clipboard"},
};

}  // namespace

ViewCSV* current_csv_viewer() { return last_viewer().data(); }

// build() has to come before anything that can bring a resize event, because Form_Resize uses GRD_
// and DAT_ED without a null test.
ViewCSV::ViewCSV(QWidget* parent) : FormDialog(parent) {
  setObjectName("ViewCSV");
  setWindowTitle("CSV File Viewer...");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  build();
  resize(nv::platform::px_from_twips_x(10380), nv::platform::px_from_twips_y(2625) + 260);
}

// Unloads a viewer that was loaded but never closed the usual way. It must happen here: once this
// destructor has ended, a virtual call no longer reaches this class's Form_Unload.
ViewCSV::~ViewCSV() {
  if (loaded_ && !unloaded()) Form_Unload();
}

void ViewCSV::build() {
  auto* top = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  bar->setSpacing(1);
  for (const auto& spec : kImages) {
    auto* b = new QToolButton(this);
    b->setText(spec.label);
    b->setToolTip(spec.tooltip);
    // Without focus of their own, the buttons leave it in the cell editor, and the handler decides
    // what becomes of the typed text.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    bar->addWidget(b);
    // Copied out of the table so that the lambda holds the number itself.
    const int index = spec.index;
    if (index >= 0) {
      b->setObjectName(QString("IMG_%1").arg(index));
      IMG[index] = b;
      connect(b, &QToolButton::clicked, this, [this, index] { IMG_Click(index); });
    } else if (index == -1) {
      b->setObjectName("IMG_OPEN");
      IMG_OPEN = b;
      connect(b, &QToolButton::clicked, this, [this] { IMG_OPEN_Click(); });
    } else if (index == -2) {
      b->setObjectName("IMG_SAVE");
      IMG_SAVE = b;
      connect(b, &QToolButton::clicked, this, [this] { IMG_SAVE_Click(); });
    } else {
      b->setObjectName("IMG_GTEXT");
      IMG_GTEXT = b;
      connect(b, &QToolButton::clicked, this, [this] { IMG_GTEXT_Click(); });
    }
  }
  bar->addStretch(1);
  top->addLayout(bar);
  GRD_ = new FlexGrid(this);
  GRD_->setObjectName("GRD");
  GRD_->setToolTip("Use Scroll Bars To Browse The Report - Click In A Data Cell To Edit A Value");
  // Column 0 holds the row numbers but is an ordinary column, so it can be clicked; only the
  // header row is fixed.
  GRD_->setFixedCols(0);
  GRD_->setFixedRows(1);
  top->addWidget(GRD_, 1);
  auto* buttons = new QHBoxLayout;
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  CMD_CANCEL->setObjectName("CMD_CANCEL");
  CMD_CANCEL->setToolTip("Click To Exit");
  CMD_CLOSE = new QPushButton("&Close", this);
  CMD_CLOSE->setObjectName("CMD_CLOSE");
  CMD_CLOSE->setToolTip("Click To Exit");
  for (auto* b : {CMD_CANCEL, CMD_CLOSE}) {
    // In a dialog, Enter would otherwise press an auto-default button and so close the window.
    b->setAutoDefault(false);
    buttons->addWidget(b, 1);
  }
  top->addLayout(buttons);
  connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { CMD_CANCEL_Click(); });
  connect(CMD_CLOSE, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  DAT_ED = new QLineEdit(this);
  DAT_ED->setObjectName("DAT_ED");
  DAT_ED->setToolTip("Type A Value");
  DAT_ED->hide();
  // Brings Enter and Escape to eventFilter before the dialog can act on them.
  DAT_ED->installEventFilter(this);
  // Rows are at least as tall as the line editor, which is laid over the cell at its own height.
  GRD_->setRowHeightMin(nv::platform::twips_from_px_y(DAT_ED->sizeHint().height()));
  connect(GRD_, &FlexGrid::Click, this, [this] { GRD_Click(); });
  connect(GRD_, &FlexGrid::RowColChange, this, [this] { GRD_RowColChange(); });
  connect(GRD_, &FlexGrid::Scroll, this, [this] { GRD_Scroll(); });
}

namespace {

// The font the report grids of other windows measure their cells in.
QFont window_font() {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  f.setBold(true);
  return f;
}

// The advance of each ANSI character in a font, and a text's width from
// such a table: as fast for a file of a million cells as for one.
void fill_advances(const QFont& font, std::array<int, 256>& advance) {
  const QFontMetrics fm(font);
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    // Each byte is turned into its letter first, so a code above 127 is measured as the letter the
    // ANSI code page gives it.
    advance[size_t(c)] =
        fm.horizontalAdvance(QString::fromStdString(nv::platform::ansi_to_utf8(std::string_view(&ch, 1))));
  }
}
int32_t width_from(const std::array<int, 256>& advance, const std::string& text) {
  // Three blanks are the margin: with a blank of 3 pixels and letters of 7, "AB" gives 9 + 14 = 23
  // pixels, then turned into twips. An empty text still gets the 9.
  int px = 3 * advance[' '];
  // The unsigned type matters: a plain char above 127 can be negative and would index before the
  // array.
  for (unsigned char c : text) px += advance[c];
  return nv::platform::twips_from_px_x(px);
}

}  // namespace

// In the grid's own font (bold, as a header may be): as wide as the grid
// draws the text.
int32_t ViewCSV::text_width_twips(const std::string& text) const {
  QFont font = GRD_->font();
  font.setBold(true);
  // The table is filled again only when the grid's font has changed. The bold copy is what is
  // kept, so that the next call compares like with like.
  if (!advance_ready_ || font != advance_font_) {
    fill_advances(font, advance_);
    advance_font_ = font;
    advance_ready_ = true;
  }
  return width_from(advance_, text);
}

// The widths are those of the font given here; a later change of a grid's font needs a new object.
GridTextWidths::GridTextWidths(QFont font) {
  font.setBold(true);
  fill_advances(font, advance_);
}
int32_t GridTextWidths::twips(const std::string& text) const { return width_from(advance_, text); }

int32_t grid_text_width_twips(const std::string& text) {
  // Filled once, on the first call, which needs the application object to exist because it
  // measures a font.
  static const std::array<int, 256> advance = [] {
    std::array<int, 256> a{};
    fill_advances(window_font(), a);
    return a;
  }();
  return width_from(advance, text);
}

// Expects the shared request to be filled already. An empty Table_File means the table comes from
// the request's cells, any other name that the file is read.
void ViewCSV::Form_Load() {
  auto& req = csv_table_request();
  Hilit_Row_No = -1;
  Model_Changed = false;
  Editor_Enabled = true;
  // -1 while no file was opened from the toolbar, 1 when the grid matches its file, 0 once a cell
  // edit has followed. Only 0 brings up the file question at closing.
  File_State = -1;
  File_Name = req.Table_File;
  if (File_Name.empty())
    File_IO(2, 0, File_Name);
  else
    File_IO(1, 0, File_Name);
  // Has to follow File_IO, which sets the mark back to false. A new table is thus offered to the
  // model at closing even when no cell was edited.
  if (req.Open_Mode == kOpenNew) Model_Changed = true;
  // From here on the destructor will unload the window if nothing else has.
  loaded_ = true;
  last_viewer() = this;
  nv::shell::Register_Loaded_Form(this);
  nv::shell::form_placement_state().Form_Table[nv::shell::kFormViewCSV].open = -1;
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormViewCSV, 0.5f, 0.5f, 1);
  Form_Resize();
  nv::platform::process_events();
  nv::shell::Bring_Window_Forward(this);
}

void ViewCSV::Form_Resize() {
  // A minimized window has no layout worth adjusting.
  if (isMinimized()) return;
  GRD_->setRowHeightMin(nv::platform::twips_from_px_y(DAT_ED->sizeHint().height()));
}

void ViewCSV::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  FormDialog::resizeEvent(e);
  Form_Resize();
}

// ---- reading and writing

bool ViewCSV::read_file(const std::string& file) {
  const std::string path = on_disk(file);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  std::string bytes;
  {
    // The inner block closes the file before the parsing starts.
    nv::platform::InputFile in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  GRD_->setRedraw(false);
  std::vector<int32_t> widths;
  CsvFileForm form;
  if (load_csv_grid(*GRD_, bytes, 0, [this](const std::string& t) { return text_width_twips(t); }, form,
                    widths) != CsvReadResult::ok) {
    GRD_->setRedraw(true);
    // A pointer that was busy before the call stays busy for the caller; otherwise it goes back to
    // 0. The other loads and the sort end the same way.
    nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0);
    msg_box(csvmsg::not_a_table(file), msg::kTitleError, NV_MB_CRITICAL);
    return false;
  }
  // Kept for write_file, which writes the texts back in the form they were read in.
  form_ = form;
  // The grid shows a header row and a data row at least: rows the file
  // did not hold, which a save leaves out while they hold nothing.
  const int32_t held = GRD_->Rows();
  if (held < 2) {
    GRD_->setRows(2);
    // An empty file has both rows marked as not held; a file with just a header has only row 1
    // marked, and its header stays its own.
    if (held == 0) GRD_->setRowData(0, kCsvRowNotInFile);
    GRD_->setTextMatrix(1, 0, "1");
    GRD_->setRowData(1, kCsvRowNotInFile);
    // Column 0 must be wide enough for the number just written. This relies on load_csv_grid
    // having given at least one width, and the loop below on one for each column.
    widths[0] = std::max(widths[0], text_width_twips("1"));
  }
  for (int32_t c = 0; c < GRD_->Cols(); ++c) {
    GRD_->setColWidth(c, widths[c]);
    GRD_->setColAlignment(c, nv::platform::flexAlignLeftCenter);
  }
  GRD_->setRedraw(true);
  Model_Changed = false;
  // The highlighted row and column belonged to the old contents.
  Hilit_Row_No = -1;
  Hilit_Col_No = 0;
  nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0);
  return true;
}

bool ViewCSV::write_file(const std::string& file) {
  const std::string path = nv::shell::to_native_path(file);
  return write_file_whole(path, csv_grid_text(*GRD_, 0, form_, true));
}

// Reading a file or loading the request also sets from_records_, which decides whether a later
// save must first pass Records_Past_Range_Refused. A save reports its outcome through
// write_failed_.
void ViewCSV::File_IO(int16_t action, int16_t, const std::string& file) {
  if (action == 1) {
    read_file(file);
    from_records_ = false;
  } else if (action == 2) {
    from_records_ = true;
    // A file read earlier in this window must not lend its encoding to the new table.
    form_ = CsvFileForm{};
    auto& req = csv_table_request();
    const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
    setWindowTitle(QString::fromStdString(nv::platform::ansi_to_utf8(req.Table_Caption)));
    // A request with no rows or columns still gets one cell, which also keeps the division by cols
    // below from dividing by zero.
    const int32_t cols = std::max<int32_t>(1, req.Col_Count), rows = std::max<int32_t>(1, req.Row_Count);
    GRD_->Clear();
    GRD_->setRows(1);
    GRD_->setCols(cols);
    GRD_->setRows(rows);
    // Every row is the table's own, written as wide as the grid.
    for (int32_t r = 0; r < rows; ++r) GRD_->setRowData(r, 0);
    // The cells run row by row: with 4 columns, cell 6 goes to row 6 / 4 = 1, column 6 % 4 = 2.
    // Cells beyond the grid are dropped, and missing ones stay empty.
    for (size_t i = 0; i < req.Cells.size() && i < size_t(rows) * cols; ++i)
      GRD_->setTextMatrix(static_cast<int32_t>(i / cols), static_cast<int32_t>(i % cols), req.Cells[i]);
    // Columns without a width in the request keep the grid's own.
    for (int32_t c = 0; c < cols && c < int32_t(req.Col_Widths.size()); ++c)
      GRD_->setColWidth(c, static_cast<int32_t>(std::lround(req.Col_Widths[c])));
    Model_Changed = false;
    // The cells now live in the grid, so another load needs the caller to fill the request again.
    req.Cells.clear();
    nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0);
  } else if (action == 0) {
    if (from_records_ && nv::shell::Records_Past_Range_Refused(" - The Table Was Not Saved:")) {
      // A refusal counts as a failed write, so that Save_File does not report success to a closing
      // window.
      write_failed_ = true;
      return;
    }
    write_failed_ = !write_file(file);
    if (write_failed_) {
      msg_box(csvmsg::not_saved(file), msg::kTitleError, NV_MB_CRITICAL);
      return;
    }
    if (settings_globals().Reminders_On != 0) msg_box("File Saved...", msg::kTitleMessage, NV_MB_OK);
  }
}

void ViewCSV::Open_File() {
  // The name goes in as a pattern or the present file and comes back as the choice. On a cancel
  // File_Name and the grid stay as they are.
  std::string name = File_Name.empty() ? settings_globals().Model_Folder + "*.csv" : File_Name;
  int16_t result = 0;
  nv::shell::Choose_File(name, "Filename To Open...", 0, result, nv::shell::kFileChooser);
  if (result == -1) return;
  File_Name = name;
  File_IO(1, 0, File_Name);
  File_State = 1;
}

// Leaves 0 in Dialog_Result when the file was written and -1 on a refusal, a cancel or a failed
// write. Form_QueryUnload relies on this to keep the window open.
void ViewCSV::Save_File() {
  // Checked before the chooser, so that no name is asked for a save that will be refused. File_IO
  // checks again for its other callers.
  if (from_records_ && nv::shell::Records_Past_Range_Refused(" - The Table Was Not Saved:")) {
    settings_globals().Dialog_Result = -1;
    write_failed_ = true;
    return;
  }
  std::string name = File_Name.empty() ? settings_globals().Model_Folder + "NewFile.csv" : File_Name;
  int16_t result = 0;
  nv::shell::Choose_File(name, "Filename To Save Changes To...", 1, result, nv::shell::kFileChooser);
  if (result == -1) {
    settings_globals().Dialog_Result = -1;
    return;
  }
  settings_globals().Dialog_Result = 0;
  File_Name = nv::model::Strip_Extension(name) + ".csv";
  // Text still in the open cell editor must reach the grid before the grid is written.
  Save_DAT_ED(true);
  File_IO(0, 0, File_Name);
  if (write_failed_) {
    // Closing must not go on as if the table were saved.
    settings_globals().Dialog_Result = -1;
    return;
  }
  // A state of -1 stays -1, so saving a table that was not opened from the toolbar does not start
  // the file question for later edits.
  if (File_State == 0) File_State = 1;
}

// ---- editing and highlight

void ViewCSV::click_cell(int32_t row, int32_t col) {
  // Must come first: it stores the open editor's text by Edit_Row and Edit_Col, which are
  // overwritten below.
  Save_DAT_ED(true);
  Hilit_Row(true);
  Hilit_Col(true);
  if (row >= 1)
    Hilit_Row(false);
  else
    Hilit_Col(false);
  // Off while Move_Record waits for a target row, so that the click there only selects.
  if (!Editor_Enabled) return;
  Edit_Row = row;
  Edit_Col = static_cast<int16_t>(col);
  // The text as opened, which Save_DAT_ED compares with to tell an edit from a mere visit.
  edit_start_ = GRD_->text_q(row, col);
  DAT_ED->setText(edit_start_);
  // This may scroll the grid, so the cell's position is read only afterwards.
  GRD_->show_cell_whole(DAT_ED->sizeHint().height());
  const QPoint at = GRD_->mapTo(this, QPoint(nv::platform::px_from_twips_x(GRD_->CellLeft()),
                                             row == 0 ? 0 : nv::platform::px_from_twips_y(GRD_->CellTop())));
  // At least 20 pixels wide, so that a very narrow column can still be typed in.
  DAT_ED->setGeometry(at.x(), at.y(), std::max(20, nv::platform::px_from_twips_x(GRD_->CellWidth())),
                      DAT_ED->sizeHint().height());
  GRD_->add_cell_editor(DAT_ED);
  DAT_ED->show();
  DAT_ED->raise();
  DAT_ED->setFocus();
  DAT_ED->selectAll();
}

void ViewCSV::GRD_Click() { click_cell(GRD_->Row(), GRD_->Col()); }

void ViewCSV::GRD_RowColChange() {
  // The current cell has already moved, but Edit_Row and Edit_Col still name the old one, so the
  // text lands where it was typed. isHidden() asks about the editor alone; isVisible() would also
  // be false while the whole window is hidden.
  if (!DAT_ED->isHidden() && (GRD_->Row() != Edit_Row || GRD_->Col() != Edit_Col)) Save_DAT_ED(true);
}

// The editor does not move with the cells, so a scroll closes it and drops the typed text.
void ViewCSV::GRD_Scroll() { Save_DAT_ED(false); }

// With save false the text is dropped. The range tests cover a row or column that has gone since
// the editor opened.
void ViewCSV::Save_DAT_ED(bool save) {
  // A cell left as it was opened is no edit: it keeps what the line editor
  // cannot show (a line end), and the table stays unchanged.
  if (save && !DAT_ED->isHidden() && Edit_Row < GRD_->Rows() && Edit_Col < GRD_->Cols() &&
      DAT_ED->text() != edit_start_) {
    // A UTF-8 file's cell takes every letter typed; an ANSI one what its code
    // page holds.
    if (form_.utf8)
      GRD_->set_text_q(Edit_Row, Edit_Col, DAT_ED->text());
    else
      GRD_->setTextMatrix(Edit_Row, Edit_Col, nv::platform::utf8_to_ansi(DAT_ED->text().toStdString()));
    Model_Changed = true;
    // A state of -1 stays, as there is no opened file to fall behind.
    if (File_State == 1) File_State = 0;
  }
  DAT_ED->hide();
}

// Enter stores the text and Escape drops it; the key is set to 0 to show that it was used.
void ViewCSV::DAT_ED_KeyPress(int16_t& key) {
  if (key == 13) {
    key = 0;
    Save_DAT_ED(true);
  } else if (key == 27) {
    key = 0;
    Save_DAT_ED(false);
  }
}

bool ViewCSV::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DAT_ED && event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(event)->key();
    int16_t code = k == Qt::Key_Return || k == Qt::Key_Enter ? 13 : k == Qt::Key_Escape ? 27 : -1;
    if (code > 0) {
      DAT_ED_KeyPress(code);
      // The key stops here. Passed on, Escape would reach reject() and start closing the window.
      return true;
    }
  }
  if (watched == DAT_ED && event->type() == QEvent::FocusIn) DAT_ED->selectAll();
  return FormDialog::eventFilter(watched, event);
}

void ViewCSV::Hilit_Row(bool clear_only) { Hilit_Grid_Row(*GRD_, Hilit_Row_No, clear_only); }

// Recolours the column cell by cell from the colour each cell has at that moment; no copy of the
// old colours is kept. With clear_only the old highlight goes and no new one follows.
void ViewCSV::Hilit_Col(bool clear_only) {
  const int32_t col = GRD_->Col();
  if (col == Hilit_Col_No && !clear_only) return;
  if (Hilit_Col_No > 0 && Hilit_Col_No < GRD_->Cols()) {
    for (int32_t r = 0; r < GRD_->Rows(); ++r)
      GRD_->set_cell_back_color(r, Hilit_Col_No, Unhilit_Colour(GRD_->cell_back_color(r, Hilit_Col_No)));
    Hilit_Col_No = -1;
  }
  if (clear_only) return;
  // A column with an empty heading cannot be highlighted and so cannot be chosen for sorting.
  if (col < 0 || col >= GRD_->Cols() || GRD_->TextMatrix(0, col).empty()) return;
  Hilit_Col_No = static_cast<int16_t>(col);
  GRD_->set_cell_back_color(0, col, kCellFixedHilit);
  for (int32_t r = 1; r < GRD_->Rows(); ++r)
    GRD_->set_cell_back_color(r, col, Hilit_Colour(GRD_->cell_back_color(r, col)));
}

// ---- sorting

void ViewCSV::Sort_Rows(int16_t style) {
  int32_t key_col = 0;
  if (style != 3) {
    if (Hilit_Col_No <= 0) {
      msg_box("A Column Must Be Selected (Highlighted) Before Sorting - Please Try Again...",
              msg::kTitleError, NV_MB_CRITICAL);
      return;
    }
    key_col = Hilit_Col_No;
  }
  if (GRD_->Rows() < 2) return;
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  // The grid's generic order is one strict order, stable: numbers by value
  // before texts, texts without regard to case; equal keys keep their order.
  Hilit_Row(true);
  // The row highlight is gone by now, as its number would name another row after the sort. Col and
  // ColSel on the same column make that column the one key.
  GRD_->setRow(1);
  GRD_->setRowSel(1);
  GRD_->setCol(key_col);
  GRD_->setColSel(key_col);
  GRD_->setSort(style == 2 ? nv::platform::flexSortGenericDescending
                           : nv::platform::flexSortGenericAscending);
  GRD_->setRow(1);
  GRD_->setCol(key_col);
  nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0);
}

// ---- closing

void ViewCSV::Form_QueryUnload(int16_t& cancel) {
  cancel = 0;
  if (File_State == 0) {
    const int32_t a = msg_box("Changes Were Made To The Table - Save Changes To A File Before Closing...",
                              msg::kTitleMessage, NV_MB_QUESTION | NV_MB_YESNOCANCEL);
    if (a == NV_ID_CANCEL) {
      cancel = 1;
      return;
    }
    if (a == NV_ID_YES) {
      Save_File();
      // Not saved after all, by a cancel, a refusal or a failed write: the window stays.
      if (settings_globals().Dialog_Result != 0) {
        cancel = 1;
        return;
      }
    }
  }
  // Saving to a file does not clear this mark, so a changed table saved as a file is still offered
  // to the model.
  if (Model_Changed) {
    const int32_t a = msg_box("The Table Contents Have Not Been Saved To The Model - Save Them Now...",
                              msg::kTitleMessage, NV_MB_QUESTION | NV_MB_YESNOCANCEL);
    if (a == NV_ID_CANCEL) {
      cancel = 1;
      return;
    }
    if (a == NV_ID_YES) {
      place_into_drawing();
      // A cancelled placement shows the viewer again, open.
      if (settings_globals().Dialog_Result != 0) cancel = 1;
    }
  }
}

void ViewCSV::request_close() {
  if (unloaded()) return;
  int16_t cancel = 0;
  Form_QueryUnload(cancel);
  // Tested again because the window may have been unloaded while the questions were open.
  if (cancel || unloaded()) return;
  done(QDialog::Accepted);
}

// Asks the same questions as request_close, but here the event itself must be refused to keep the
// window open.
void ViewCSV::closeEvent(QCloseEvent* e) {
  if (!unloaded()) {
    int16_t cancel = 0;
    Form_QueryUnload(cancel);
    if (cancel) {
      e->ignore();
      return;
    }
    if (!unloaded()) done(QDialog::Accepted);
  }
  e->accept();
}

// A dialog turns Escape into reject(); this sends it through the same questions as the buttons.
void ViewCSV::reject() { request_close(); }
void ViewCSV::CMD_CLOSE_Click() { request_close(); }
void ViewCSV::CMD_CANCEL_Click() { request_close(); }

void ViewCSV::Form_Unload() {
  Save_DAT_ED(true);
  // Overwrites whatever a save or placement left here, so that result has to be read before the
  // window unloads.
  settings_globals().Dialog_Result = -1;
  table_seams().Find_Last_Record = 0;
  nv::shell::form_placement_state().Form_Table[nv::shell::kFormViewCSV].open = 0;
  nv::shell::Save_Form_Placement(this, nv::shell::kFormViewCSV, 0, 1);
  auto& req = csv_table_request();
  // A request with a group has its highlight in the drawing taken off and the image painted again,
  // if a paint hook is set; group 0 needs neither.
  if (req.Table_Group != 0) {
    HilitGrp(req.Table_Group, 0);
    auto& paint = table_seams().Paint_Image;
    if (paint) paint(0, 0);
  }
  if (last_viewer() == this) last_viewer() = nullptr;
}

// The grid is itself the data: record is used directly as the grid row, and the colour handed back
// is kCellKeep.
std::string ViewCSV::Set_Col_Text(int16_t&, int16_t& col, int32_t& record, int32_t&, int16_t&, int16_t&,
                                  int32_t& colour) {
  colour = kCellKeep;
  return GRD_->TextMatrix(record, col);
}

}  // namespace nv::tables
