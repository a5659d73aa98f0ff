/*
 * Edits the report settings of the model: decimals per quantity, sort order, pressure drop basis,
 * printer units and the exceptions to list. Form_Load copies the model into the widgets, and
 * Save_Data copies them back when CMD_Click handles Close or Save As Default. The decimals grid
 * has one shared drop-down, LST_ED, laid over the clicked cell, with edited_row_ remembering which
 * row it belongs to. Its choice reaches the grid only through Save_LST_ED, so that must run before
 * Save_Data reads the cells.
 */
#include "output/settings/SetReport.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "lists/unit_lists.h"
#include "model/defaults_file.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"

namespace nv::output {
namespace {

using nv::lists::ComboBoxList;
using nv::platform::FlexGrid;

auto& values() { return nv::shell::model_values(); }
// q and ansi are the two directions of one conversion: model text is ANSI, widget text is Unicode.
// Text crossing between them should pass through one or the other.
QString q(const std::string& ansi) { return QString::fromStdString(nv::platform::ansi_to_utf8(ansi)); }
std::string ansi(const QString& s) { return nv::platform::utf8_to_ansi(s.toStdString()); }

// A row_data of 1 to 30 means Decimals_Table[row_data - 1], while 31 means Report_Options[30],
// which is text. Coordinate Values, with 16, therefore uses Decimals_Table[15]. Counting from 1
// leaves 0 free to mark a grid row without a setting, which GRD_Click and the Tab handling test
// for.
struct DecimalRow {
  const char* caption;
  int32_t row_data;  // the quantity index + 1
};
// The order here is the order of the grid rows. The values 13 and 24 must stay out of this table:
// their slots, Decimals_Table[12] and [23], hold the pressure drop basis and the printer unit
// flag, which Save_Data writes separately.
constexpr DecimalRow kDecimalRows[] = {
    {"Angle/Rotation Values", 31},
    {"Coordinate Values", 16},
    {"Customer Load Values", 26},
    {"Diameter Values", 1},
    {"Efficiency Values", 4},
    {"Elevation Values", 10},
    {"Heat Content Values", 27},
    {"Length Values", 3},
    {"Node Load Values", 9},
    {"Node Pressure Values", 8},
    {"Pipe Flow Values", 5},
    {"Pipe Roughness Values", 2},
    {"Pressure Drop Values", 6},
    {"Specific Gravity Values", 30},
    {"Specific Heat Values", 29},
    {"Temperature Values", 11},
    {"Velocity Values", 12},
    {"Viscosity Values", 28},
    {"Z Factor (Compressibility) Values", 7},
};

// The item is an index into Report_Options, carried as Qt::UserRole data so that list order and
// storage order stay independent.
struct ExceptionRow {
  const char* caption;
  int item;
};
constexpr ExceptionRow kExceptions[] = {
    {"Compressors With High Inlet Pressure", 18},
    {"Large Pressure Nodes", 16},
    {"Low Flow Pipes", 11},
    {"Negative Pressure Nodes", 15},
    {"Node Errors Greater Than Convergence Tolerance", 13},
    {"Regulators With Back Flow", 22},
    {"Regulators With Low Inlet Pressure", 17},
    {"Regulators With Low Outlet Pressure", 23},
    {"Zero Flow Pipes", 12},
    {"Zero Pressure Nodes", 14},
};

bool form_open(int16_t number) { return nv::shell::form_placement_state().Form_Table[number].open != 0; }

// A decimals setting as a whole number of places, 0 to 15.
std::string places_text(double v) {
  // Infinity and NaN have no whole-number form, so they become 0 before the conversion.
  if (!std::isfinite(v)) v = 0;
  int32_t n = 0;
  nv::platform::to_int32_half_even(v, n);
  return std::to_string(n);
}

}  // namespace

// Creates and wires the widgets but loads no model values; Form_Load does that and must follow
// before the dialog is shown.
SetReport::SetReport(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetReport");
  setWindowTitle("Report Options...");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint);
  auto* outer = new QVBoxLayout(this);
  TB = new QTabWidget;
  TB->setObjectName("TB");
  outer->addWidget(TB);

  auto* decimals = new QWidget;
  auto* dl = new QVBoxLayout(decimals);
  FRM[1] = new QGroupBox("Number Of Decimals To Display...");
  dl->addWidget(FRM[1]);
  auto* fl = new QVBoxLayout(FRM[1]);
  GRD = new FlexGrid(FRM[1]);
  GRD->setObjectName("GRD");
  GRD->setToolTip("Click In A Data Cell To Edit A Value");
  fl->addWidget(GRD);
  // The editor is a child of the grid, so GRD_Click can place it in the grid's own coordinates. It
  // starts hidden, and its hidden state is what tells Save_LST_ED that no edit is open.
  LST_ED = new QComboBox(GRD);
  LST_ED->setObjectName("LST_ED");
  LST_ED->setToolTip("Select An Item From The List");
  LST_ED->hide();
  LST_ED->installEventFilter(this);
  GRD->viewport()->installEventFilter(this);
  TB->addTab(decimals, "&Decimals");

  auto* other = new QWidget;
  auto* ol = new QVBoxLayout(other);
  FRM[0] = new QGroupBox("Data Report Options...");
  auto* g0 = new QGridLayout(FRM[0]);
  g0->addWidget(new QLabel("Sort All Reports When Opened:"), 0, 0);
  OPT[2] = new QRadioButton("Never");
  OPT[2]->setToolTip("Select This Option To Never Sort The Opened Data Reports");
  OPT[3] = new QRadioButton("Ascending");
  OPT[3]->setToolTip("Select This Option To Sort The Opened Data Reports In Ascending Order");
  OPT[4] = new QRadioButton("Descending");
  OPT[4]->setToolTip("Select This Option To Sort The Opened Data Reports In Descending Order");
  auto* sort_row = new QHBoxLayout;
  for (int i = 2; i <= 4; ++i) sort_row->addWidget(OPT[size_t(i)]);
  sort_row->addStretch();
  // Radio buttons exclude one another among siblings of the same parent. OPT[2] to OPT[4] share
  // this widget and OPT[0] and OPT[1] share FRM[3], so choosing a sort order leaves the printer
  // units alone.
  auto* sort_group = new QWidget;
  sort_group->setLayout(sort_row);
  g0->addWidget(sort_group, 0, 1);
  g0->addWidget(new QLabel("Pressure Drop Per:"), 1, 0);
  DAT_DROP = new QLineEdit;
  DAT_DROP->setObjectName("DAT_DROP");
  DAT_DROP->setToolTip("Basis Of Pressure Drop Per Unit Length - Type A Value");
  DAT_DROP->setMaximumWidth(90);
  DAT_DROP->installEventFilter(this);
  LST_LUS = new QComboBox;
  LST_LUS->setObjectName("LST_LUS");
  auto* drop_row = new QHBoxLayout;
  drop_row->addWidget(DAT_DROP);
  drop_row->addWidget(LST_LUS);
  drop_row->addStretch();
  auto* drop_group = new QWidget;
  drop_group->setLayout(drop_row);
  g0->addWidget(drop_group, 1, 1);
  ol->addWidget(FRM[0]);

  FRM[3] = new QGroupBox("Printing Options...");
  auto* g3 = new QHBoxLayout(FRM[3]);
  g3->addWidget(new QLabel("Printer Dimensional Units:"));
  OPT[0] = new QRadioButton("Inches");
  OPT[0]->setToolTip("Select This Option To Use Inches For The Printer/Plot Settings");
  OPT[1] = new QRadioButton("Millimeters");
  OPT[1]->setToolTip("Select This Option To Use Millimeters For The Printer/Plot Settings");
  g3->addWidget(OPT[0]);
  g3->addWidget(OPT[1]);
  g3->addStretch();
  ol->addWidget(FRM[3]);

  FRM[2] = new QGroupBox("Solution Log - Exceptions Report Options...");
  auto* g2 = new QVBoxLayout(FRM[2]);
  g2->addWidget(new QLabel("Indicate Which Options To Include In Exceptions Report..."));
  LST0 = new QListWidget;
  LST0->setObjectName("LST(0)");
  LST0->setToolTip("Select The Options To Include In The Exceptions Report");
  g2->addWidget(LST0);
  ol->addWidget(FRM[2]);
  TB->addTab(other, "&Other");

  CMD[2] = new QPushButton("&Save As Default");
  CMD[2]->setToolTip("Click To Save The Current Settings As The Default Settings");
  CMD[0] = new QPushButton("Ca&ncel");
  CMD[0]->setToolTip("Click To Exit Without Saving Changes");
  CMD[1] = new QPushButton("&Close");
  CMD[1]->setToolTip("Click To Exit & Save Changes");
  outer->addWidget(CMD[2]);
  auto* row = new QHBoxLayout;
  row->addWidget(CMD[0]);
  row->addWidget(CMD[1]);
  outer->addLayout(row);
  for (int16_t i = 0; i < 3; ++i) {
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one while a value is being typed.
    CMD[size_t(i)]->setAutoDefault(false);
    connect(CMD[size_t(i)], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }
  // Connected only after both pages exist: adding the first tab already changes the current index,
  // and TB_Click would then reach for group boxes not yet created.
  connect(TB, &QTabWidget::currentChanged, this, [this](int) { TB_Click(); });
  connect(GRD, &FlexGrid::Click, this, [this] { GRD_Click(GRD->MouseRow(), GRD->MouseCol()); });
  // Scrolling moves the cell from under the drop-down, so the open edit is dropped without being
  // stored.
  connect(GRD, &FlexGrid::Scroll, this, [this] { Save_LST_ED(0); });
  // Tab goes from a setting to the next row's (Shift+Tab the last one's),
  // its list open there, as a click opens it: the captions take no keys.
  GRD->set_next_cell([](const FlexGrid& g, int32_t& row, int32_t& col, bool back) {
    // Steps in either direction past rows whose data is 0 and stops at both ends, never landing on
    // the header. With 19 settings Rows() is 20, so Tab from row 19 tries 20, fails the test and
    // returns false.
    for (int32_t r = row + (back ? -1 : 1); r >= 1 && r < g.Rows(); r += back ? -1 : 1)
      if (g.RowData(r) != 0) {
        row = r;
        col = 1;
        return true;
      }
    return false;
  });
  connect(GRD, &FlexGrid::Tabbed, this, [this] { GRD_Click(GRD->Row(), GRD->Col()); });
  // activated fires for a choice made by the user, not for one set by code, so the preselection in
  // GRD_Click does not trigger a save.
  connect(LST_ED, QOverload<int>::of(&QComboBox::activated), this, [this](int) { Save_LST_ED(1); });
}

// Fills every widget from the model, then sizes and places the dialog. The grid must have its rows
// and widths before the minimum sizes are worked out from them.
void SetReport::Form_Load() {
  auto& v = values();
  ComboBoxList units(LST_LUS, true);
  nv::lists::Make_Unit_List(units, "LUS", 1);
  nv::lists::Select_List_Text_Keep(units, v.Unit_Names[15]);

  GRD->setCols(2);
  GRD->setRows(1);
  GRD->setFixedRows(1);
  GRD->setFixedCols(0);
  // Rows are made at least as high as the drop-down, so that it fits over a cell.
  GRD->setRowHeightMin(nv::platform::twips_from_px_y(LST_ED->sizeHint().height()));
  // The text measured is one of the captions in kDecimalRows plus some padding. A wider caption
  // added to the table needs this text changed as well.
  const int32_t first = nv::platform::twips_from_px_x(
      QFontMetrics(GRD->font()).horizontalAdvance("Z Factor (Compressibility) Values      "));
  GRD->setColWidth(0, first);
  // The setting column fills the rest of the grid, and the grid is made
  // wide and tall enough that every row shows without scrolling.
  const int first_px = nv::platform::px_from_twips_x(first);
  const int second_px = std::max(QFontMetrics(GRD->font()).horizontalAdvance("Setting...      "), 120);
  GRD->setColWidth(1, nv::platform::twips_from_px_x(second_px));
  GRD->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  GRD->setColAlignment(1, nv::platform::flexAlignLeftCenter);
  GRD->setTextMatrix(0, 0, "Item...");
  GRD->setTextMatrix(0, 1, "Setting...");
  GRD->setRows(int32_t(std::size(kDecimalRows)) + 1);
  for (size_t i = 0; i < std::size(kDecimalRows); ++i) {
    const int32_t r = int32_t(i) + 1;
    const DecimalRow& d = kDecimalRows[i];
    GRD->setTextMatrix(r, 0, d.caption);
    // None set is the 0 places the reports use (the cell stood blank).
    const std::string text = d.row_data <= 30 ? places_text(v.Decimals_Table[size_t(d.row_data - 1)])
                                              : places_text(nv::shell::Text_To_Num(v.Report_Options[30]));
    GRD->setTextMatrix(r, 1, text);
    GRD->setRowData(r, d.row_data);
  }
  const int frame = 2 * GRD->frameWidth() + 4;
  GRD->setMinimumWidth(first_px + second_px + GRD->verticalScrollBar()->sizeHint().width() + frame);
  GRD->setMinimumHeight(GRD->Rows() * GRD->rowHeight(0) + frame);

  // A basis of 0 stands for the whole pipe and is shown as the word "Total"; Save_Data turns that
  // word back into 0.
  const float basis = v.Decimals_Table[12];
  DAT_DROP->setText(basis == 0 ? QString("Total") : q(nv::platform::vb_cstr_single(basis)));
  (v.Decimals_Table[23] != 0 ? OPT[1] : OPT[0])->setChecked(true);
  LST0->clear();
  for (const ExceptionRow& e : kExceptions) {
    auto* item = new QListWidgetItem(e.caption, LST0);
    item->setData(Qt::UserRole, e.item);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Any number other than 0 counts as ticked here, so an option stored as "-1" shows ticked and
    // is written back as "1".
    item->setCheckState(nv::shell::Text_To_Num(v.Report_Options[size_t(e.item)]) != 0 ? Qt::Checked
                                                                                      : Qt::Unchecked);
  }
  LST0->scrollToTop();
  // "1" is ascending and "2" descending; any other text, including an empty one, selects Never.
  const std::string& order = v.Report_Options[8];
  (order == "1" ? OPT[3] : order == "2" ? OPT[4] : OPT[2])->setChecked(true);
  adjustSize();
  setMinimumWidth(std::max(width(), GRD->sizeHint().width() + 80));
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetReport, 0.5f, 0.5f, 0);
  // Called directly because restoring tab 0 below would change nothing and so send no
  // currentChanged, leaving the group boxes in their initial enabled state.
  TB_Click();
  const int16_t tab = nv::shell::form_placement_state().Form_Table[nv::shell::kFormSetReport].tab_index;
  // A remembered tab number outside the existing pages is ignored, and the current page stays.
  if (tab >= 0 && tab < TB->count()) TB->setCurrentIndex(tab);
  ask_before_dropping_edits("Changes Were Made To The Report Options - Close Without Saving...");
}

void SetReport::Form_Unload() {
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetReport, int16_t(TB->currentIndex()), 0);
}

// Enables only the group boxes on the page in front: FRM[1] belongs to page 0, the other three to
// page 1. A box moved to another page must be moved here too.
void SetReport::TB_Click() {
  const int tab = TB->currentIndex();
  FRM[1]->setEnabled(tab == 0);
  for (int i : {0, 2, 3}) FRM[size_t(i)]->setEnabled(tab == 1);
}

// Opens the drop-down over a setting cell, for a mouse click as well as for Tab. A click on a
// caption only finishes the edit already open.
void SetReport::GRD_Click(int32_t row, int32_t col) {
  // Must come before edited_row_ changes. If row 3 is being edited and row 7 is clicked, the open
  // value still belongs to row 3 and would otherwise land in row 7.
  Save_LST_ED(1);
  if (col != 1) return;
  edited_row_ = row;
  if (row < 1 || row >= GRD->Rows() || GRD->RowData(row) == 0) {
    nv::platform::beep();
    return;
  }
  // The decimals in numeric order, as the list holds them.
  ComboBoxList l(LST_ED);
  nv::lists::Make_List(l, "0TO15", 1);
  nv::lists::Select_List_Text(l, GRD->TextMatrix(row, 1), 0);
  // When the cell's text selects no entry, the list falls back to 0 rather than opening with
  // nothing chosen.
  if (LST_ED->currentIndex() < 0) nv::lists::Select_List_Text(l, "0", 0);
  GRD->setRow(row);
  GRD->setCol(1);
  // Any scrolling has to happen before the cell position is read and before the drop-down is
  // shown: the Scroll signal hides it, and a position taken earlier would be out of date.
  GRD->show_cell_whole(LST_ED->sizeHint().height());
  LST_ED->setGeometry(
      nv::platform::px_from_twips_x(GRD->CellLeft()), nv::platform::px_from_twips_y(GRD->CellTop()),
      std::max(nv::platform::px_from_twips_x(GRD->CellWidth()), 60), LST_ED->sizeHint().height());
  GRD->add_cell_editor(LST_ED);
  LST_ED->show();
  LST_ED->raise();
  LST_ED->setFocus();
}

// Closes the drop-down in every case, and stores its value first when save is not 0. Callers need
// not know whether an edit is open, since a hidden drop-down or an edited_row_ outside the data
// rows stores nothing.
void SetReport::Save_LST_ED(int16_t save) {
  // A count of places typed is held to the list's 0 to 15 by the one
  // check; one refused leaves the cell as it was.
  double places = 0;
  // isHidden is true only after an explicit hide. A drop-down left open while the user switches to
  // the other tab is therefore still stored by Close, which a visibility test would miss.
  if (save != 0 && !LST_ED->isHidden() && edited_row_ >= 1 && edited_row_ < GRD->Rows() &&
      nv::shell::Typed_Box_Number(LST_ED, places, nv::shell::Whole_Count("Decimal Places", 0, 15)))
    GRD->setTextMatrix(edited_row_, 1, places_text(places));
  LST_ED->hide();
}

void SetReport::LST_ED_Key(int16_t key) {
  if (key == 13) Save_LST_ED(1);
  if (key == 27) Save_LST_ED(0);
}

// Returns false with the model untouched if the basis is refused, which is why that check comes
// before the first write. CMD_Click then keeps the dialog open.
bool SetReport::Save_Data() {
  // The drop basis is "Total" (0, as the box shows it) or a length, not
  // below 0; anything else stores nothing.
  double basis = 0;
  // "Total" is accepted in any letter case and with spaces around it. It skips the number check,
  // so basis keeps its initial 0.
  if (DAT_DROP->text().trimmed().compare("Total", Qt::CaseInsensitive) != 0 &&
      !nv::shell::Typed_Box_Number(DAT_DROP, basis, nv::shell::Not_Negative("Pressure Drop Basis", "Model")))
    return false;
  auto& v = values();
  for (int32_t r = 1; r < GRD->Rows(); ++r) {
    const int32_t d = GRD->RowData(r);
    // The cell holds a count the form wrote or the check above took.
    const double n = nv::shell::Cell_Number(GRD->TextMatrix(r, 1));
    // The reverse of the mapping used in Form_Load: row data 16 writes slot 15, and 31 goes to the
    // text option.
    if (d >= 1 && d <= 30)
      v.Decimals_Table[size_t(d - 1)] = float(n);
    else if (d == 31)
      v.Report_Options[30] = places_text(n);
  }
  const std::string unit = nv::shell::Buffer_To_Text(ansi(LST_LUS->currentText()));
  // Has to be worked out before the new basis and unit overwrite the old ones. The basis is
  // narrowed to float first because the table holds floats; a typed 0.1 as a double would differ
  // from the stored 0.1 and report a change each time.
  const bool caption_changes = float(basis) != v.Decimals_Table[12] || unit != v.Unit_Names[15];
  v.Decimals_Table[12] = float(basis);
  // Millimeters is stored as -1 and inches as 0, though Form_Load takes any nonzero value as
  // millimeters.
  v.Decimals_Table[23] = OPT[1]->isChecked() ? -1.0f : 0.0f;
  v.Unit_Names[15] = unit;
  for (int i = 0; i < LST0->count(); ++i) {
    const QListWidgetItem* item = LST0->item(i);
    v.Report_Options[size_t(item->data(Qt::UserRole).toInt())] =
        item->checkState() == Qt::Checked ? "1" : "0";
  }
  v.Report_Options[8] = OPT[3]->isChecked() ? "1" : OPT[4]->isChecked() ? "2" : "0";
  // The pipe table's drop column is captioned by its own rule from the new
  // basis and unit.
  auto& m = nv::shell::menu_seams();
  if (caption_changes && form_open(nv::shell::kFormViewPipe) && m.Make_Header)
    m.Make_Header(nv::shell::kFormViewPipe);
  // Marks the model as unsaved after every successful store, even when no value differs from
  // before.
  nv::shell::model_io_state().Model_Saved = 0;
  return true;
}

void SetReport::CMD_Click(int16_t index) {
  auto& m = nv::shell::menu_seams();
  switch (index) {
    // Leaves without calling Save_Data, so edits still in the widgets are discarded.
    case 0:
      done(QDialog::Rejected);
      break;
    case 1: {
      // An edit still open in the drop-down is moved to its cell first, because Save_Data reads
      // only the grid.
      Save_LST_ED(1);
      if (!Save_Data()) break;
      // Reached only after the model holds the new values, so the repaints below pick them up. The
      // dialog object itself lives on in Show_SetReport until run_modal returns. Each hook is
      // tested before use because it may be unset.
      done(QDialog::Accepted);
      // What shows formatted numbers shows them again.
      if (form_open(nv::shell::kFormGDI) && m.Paint_Image) m.Paint_Image(0, 0);
      for (int16_t form : {nv::shell::kFormViewPipe, nv::shell::kFormViewNode, nv::shell::kFormViewCust})
        if (form_open(form) && m.Paint_Rows) m.Paint_Rows(form);
      if (m.Grd_Show_Settings_Page) m.Grd_Show_Settings_Page(1);
      break;
    }
    case 2: {
      // The model is updated first, since Dft_File_IO is given no settings as arguments. The
      // dialog stays open afterwards.
      Save_LST_ED(1);
      if (!Save_Data()) break;
      int16_t mode = 3;
      nv::model::Dft_File_IO(mode, "");
      // mode is passed as a variable and read again after the call; the confirmation is skipped
      // when it comes back as -1.
      if (mode != -1)
        nv::platform::msg_box("Current Settings Saved As Default Values...", nv::shell::msg::kTitleMessage,
                              NV_MB_OK | NV_MB_INFORMATION);
      break;
    }
    default:
      break;
  }
}

// Watches the drop-down, the basis box and the grid's viewport. Returning true swallows a key;
// everything else goes on to FormDialog.
bool SetReport::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == LST_ED && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
      LST_ED_Key(key == Qt::Key_Escape ? 27 : 13);
      // Without this, Escape could travel on to the dialog and close it, when only the cell edit
      // should be abandoned.
      return true;
    }
    // Enter in the basis box moves on as Tab does, instead of reaching the dialog.
    if (watched == DAT_DROP && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      nv::shell::Send_Tab_Key();
      return true;
    }
  }
  if (watched == DAT_DROP && event->type() == QEvent::FocusIn) DAT_DROP->selectAll();
  // The setting column takes whatever width the grid has beyond the captions.
  if (watched == GRD->viewport() && event->type() == QEvent::Resize) {
    // With a viewport 400 pixels wide and captions taking 260, the setting column gets 140. At 40
    // pixels or less the column keeps its width, which also avoids a zero or negative one.
    const int rest = GRD->viewport()->width() - nv::platform::px_from_twips_x(GRD->ColWidth(0));
    if (rest > 40) GRD->setColWidth(1, nv::platform::twips_from_px_x(rest));
  }
  return FormDialog::eventFilter(watched, event);
}

// The dialog lives on the stack for the length of the modal run. The callback given to run_modal
// takes the Cancel path, so leaving that way stores nothing.
void Show_SetReport() {
  QWidget* main =
      nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window() : nullptr;
  SetReport dialog(main);
  dialog.Form_Load();
  nv::shell::run_modal(dialog, [&dialog] { dialog.CMD_Click(0); });
}

}  // namespace nv::output
