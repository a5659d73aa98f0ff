/*
 * Shows the dialog in which the fields of a DBF table or the columns of a CSV file are assigned to
 * node data items, with units, placement and matching options. Grid cells are edited through two
 * combo boxes that float over the grid, and their choice reaches the grid through Save_Edit, so
 * code that reads the grid closes them with saving first. to_spec and from_spec carry the widgets
 * to and from a NodeMergeSpec, which Ini_IO writes or reads. The outcome is left in Dialog_Result:
 * 0 to continue, -1 for cancel, -2 for close, and Form_Unload decides by it whether the choices
 * are kept.
 */
#include "exchange/nodemerge/SetNodeImport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <cmath>

#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/menu_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "choosers/choose_file.h"
#include "data/attributes/csv_att.h"
#include "display/SetBackground.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_tools.h"
#include "exchange/options/assignment_grid.h"
#include "exchange/options/layer_dialogs.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "lists/unit_lists.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"

namespace nv::exchange {
namespace {

using nv::lists::ComboBoxList;
using nv::platform::FlexGrid;

// Grid, model and file texts are in the ANSI code page, while Qt's are Unicode. This and ansi
// convert between the two.
QString qt(const std::string& ansi) { return QString::fromStdString(nv::platform::ansi_to_utf8(ansi)); }
std::string ansi(const QString& s) { return nv::platform::utf8_to_ansi(s.toStdString()); }

// A number of the file as the user's regional settings show it.
std::string shown(const std::string& file_text) {
  // The text is read as a number and written anew, then its point is replaced: 2.5 shows as 2,5
  // where the decimal mark is a comma.
  std::string s = nv::platform::vb_cstr(nv::shell::Text_To_Num(file_text));
  const char mark = nv::shell::text_conversion_state().Locale_Separators.decimal;
  for (char& c : s)
    if (c == '.') c = mark;
  return s;
}

// True for empty text as well as for spaces alone.
bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

// type is 13 for a shape file's table and 14 for a CSV file. It decides the list of sources, the
// items offered and the last-used file.
SetNodeImport::SetNodeImport(int16_t type, const std::string& caption, QWidget* parent)
    : FormDialog(parent), type_(type) {
  setWindowTitle(qt(caption));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
  TB = new QTabWidget(this);
  FRM_GEN = new QGroupBox("Data Field Assignments...");
  FRM_OTHER = new QGroupBox;
  FRM_OTHER->setFlat(true);
  TB->addTab(FRM_GEN, "Field Assignments");
  // A doubled ampersand shows as one; a single one would mark a shortcut letter.
  TB->addTab(FRM_OTHER, "Matching && Options");

  auto* gen = new QGridLayout(FRM_GEN);
  GRD = new FlexGrid(FRM_GEN);
  GRD->setToolTip("Click In Data Cells To Make Assignments");
  GRD->setMinimumSize(560, 300);
  gen->addWidget(GRD, 0, 0, 1, 4);
  CMD_CLEAR = new QPushButton("Clea&r Data Field Assignments", FRM_GEN);
  gen->addWidget(CMD_CLEAR, 1, 0, 1, 2, Qt::AlignLeft);
  gen->addWidget(new QLabel("Source File Coordinate Units:"), 2, 0);
  LST_XYUS_SHP = new QComboBox(FRM_GEN);
  gen->addWidget(LST_XYUS_SHP, 2, 1);
  gen->addWidget(new QLabel("Model Coordinate Units:"), 3, 0);
  LBL_XYUS = new QLabel(FRM_GEN);
  gen->addWidget(LBL_XYUS, 3, 1);
  // Stays hidden, with LBL_XYUS showing the model's unit in its place, but its choice is still
  // written to and read from the specification. The projection box below is kept in the same way.
  LST_XYUS_NV = new QComboBox(FRM_GEN);
  LST_XYUS_NV->hide();
  CK_PRJ = new QCheckBox("Use Assigned Projection File", FRM_GEN);
  CK_PRJ->hide();
  gen->addWidget(new QLabel("Scale Factor:"), 4, 0);
  DAT_SCALE = new QLineEdit(FRM_GEN);
  gen->addWidget(DAT_SCALE, 4, 1);
  gen->addWidget(new QLabel("Origin Shift (Drawing Units)"), 2, 2, 1, 2);
  gen->addWidget(new QLabel("X:"), 3, 2, Qt::AlignRight);
  DAT_X = new QLineEdit(FRM_GEN);
  gen->addWidget(DAT_X, 3, 3);
  gen->addWidget(new QLabel("Y:"), 4, 2, Qt::AlignRight);
  DAT_Y = new QLineEdit(FRM_GEN);
  gen->addWidget(DAT_Y, 4, 3);

  auto* other = new QVBoxLayout(FRM_OTHER);
  FRM_MATCH = new QGroupBox("Existing Node Matching Options...", FRM_OTHER);
  auto* match = new QGridLayout(FRM_MATCH);
  LBL_MATCH = new QLabel("Search Method:");
  LST_MATCH = new QComboBox;
  LBL_FUZZY = new QLabel("Fuzzy Tolerance (Model Length Units):");
  LST_FUZZY = new QComboBox;
  // Takes typed text as well as list entries, which is why boxes_hold_numbers checks it.
  LST_FUZZY->setEditable(true);
  LST_LOAD = new QComboBox;
  match->addWidget(LBL_MATCH, 0, 0);
  match->addWidget(LST_MATCH, 0, 1);
  match->addWidget(LBL_FUZZY, 1, 0);
  match->addWidget(LST_FUZZY, 1, 1);
  match->addWidget(new QLabel("Load Assignment Method When Match Found:"), 2, 0);
  match->addWidget(LST_LOAD, 2, 1);
  FRM_OPT = new QGroupBox("Other Options...", FRM_OTHER);
  auto* opt = new QVBoxLayout(FRM_OPT);
  CK_NEG_LOAD = new QCheckBox("Multiply Load Value By (-1) During Merge");
  opt->addWidget(CK_NEG_LOAD);
  other->addWidget(FRM_MATCH);
  other->addWidget(FRM_OPT);
  other->addStretch();

  // The choosers float over the grid's cells.
  LST_GRD_SHP = new QComboBox(this);
  // Children of the dialog and not of the grid, so Show_Edit has to add the grid's own position
  // when it places them.
  LST_GRD_NV = new QComboBox(this);
  for (QComboBox* c : {LST_GRD_SHP, LST_GRD_NV}) {
    c->hide();
    c->installEventFilter(this);
  }

  auto button = [&](const char* text, const char* tip) {
    auto* b = new QPushButton(text, this);
    if (tip) b->setToolTip(tip);
    return b;
  };
  CMD_SAVE = button("&Save Specification", nullptr);
  CMD_GET = button("&Open Specification", nullptr);
  CMD_CANCEL = button("Ca&ncel", "Click To Exit Without Importing");
  CMD_CLOSE = button("C&lose", "Click To Exit & Save Changes Without Importing");
  CMD_CONTINUE = button("&Continue...", "Click To Proceed");
  auto* buttons = new QHBoxLayout;
  for (auto* b : {CMD_SAVE, CMD_GET}) buttons->addWidget(b);
  buttons->addStretch();
  for (auto* b : {CMD_CANCEL, CMD_CLOSE, CMD_CONTINUE}) buttons->addWidget(b);
  auto* top = new QVBoxLayout(this);
  top->addWidget(TB);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);

  connect(TB, &QTabWidget::currentChanged, this, [this] { TB_Click(); });
  connect(GRD, &FlexGrid::Click, this, [this] { GRD_Click(GRD->MouseRow(), GRD->MouseCol()); });
  // Scrolling moves the cell away from under the chooser, so the chooser is closed and its choice
  // dropped.
  connect(GRD, &FlexGrid::Scroll, this, [this] { Hide_Edit(0); });
  // activated is sent for a choice by the user, not for one set by code. With a signal that also
  // follows code, select_text in Show_Edit could close the chooser it is preparing.
  for (QComboBox* c : {LST_GRD_SHP, LST_GRD_NV})
    connect(c, QOverload<int>::of(&QComboBox::activated), this, [this] { Hide_Edit(1); });
  connect(LST_MATCH, QOverload<int>::of(&QComboBox::activated), this, [this] { LST_MATCH_Click(); });
  for (QLineEdit* e : {DAT_SCALE, DAT_X, DAT_Y}) nv::shell::Select_On_Focus(e);
  connect(CMD_CLEAR, &QPushButton::clicked, this, &SetNodeImport::CMD_CLEAR_Click);
  connect(CMD_SAVE, &QPushButton::clicked, this, &SetNodeImport::CMD_SAVE_Click);
  connect(CMD_GET, &QPushButton::clicked, this, &SetNodeImport::CMD_GET_Click);
  connect(CMD_CANCEL, &QPushButton::clicked, this, &SetNodeImport::CMD_CANCEL_Click);
  connect(CMD_CLOSE, &QPushButton::clicked, this, &SetNodeImport::CMD_CLOSE_Click);
  connect(CMD_CONTINUE, &QPushButton::clicked, this, &SetNodeImport::CMD_CONTINUE_Click);
  // Comes last, as it fills and reads the widgets made above.
  Form_Load();
}

// Tables and CSV files keep their last choices in separate files, so the assignment of one kind
// does not overwrite the other's.
std::string SetNodeImport::last_used_path() const {
  return nv::shell::settings_globals().Settings_Folder + (type_ == 13 ? "shpimp_n.ini" : "csvimp_n.ini");
}

// The lists are filled first, then the defaults chosen, then the last-used file read over them.
// Assignments whose fields this file lacks are dropped after that, as they can be judged only once
// both are known.
void SetNodeImport::Form_Load() {
  const std::string& source = exchange_state().Import_Source_Path;
  ComboBoxList sources(LST_GRD_SHP, true);
  std::vector<std::string> names;
  if (type_ == 13) {
    // The blank entry lets the user take an assignment back: Save_Edit clears the row when it is
    // chosen.
    sources.clear();
    sources.add_item("", 0);
    // The table lies beside the source under the same name: nodes.shp is read from nodes.dbf.
    // Field i gets code i + 1, as 0 belongs to the blank entry.
    names = nv::editor::Read_DBF_Fields(nv::model::Strip_Extension(source) + ".dbf");
    for (size_t i = 0; i < names.size(); ++i) sources.add_item(names[i], int32_t(i + 1));
  } else {
    nv::data::Fill_CSV_Columns(sources, source, 1);
  }
  ComboBoxList items(LST_GRD_NV, true);
  // The X and Y items are offered for a CSV file only; CMD_CONTINUE_Click looks for them when
  // nodes are matched by location.
  Fill_Import_Items(type_ == 13 ? "NI" : "NI+XY", items, 1);

  // Row 0 is the heading, so assignments stand in rows 1 to 99.
  GRD->setRows(100);
  GRD->setCols(2);
  GRD->setFixedRows(1);
  GRD->setFixedCols(0);
  // Half of the grid's least width less 24 pixels, in twips: 560 - 24 leaves 268 pixels for each
  // column.
  const int32_t half = nv::platform::twips_from_px_x(GRD->minimumWidth() - 24) / 2;
  GRD->setColWidth(0, half);
  GRD->setColWidth(1, half);
  // Rows are at least as high as a chooser, so an open one does not cover the row below.
  GRD->setRowHeightMin(nv::platform::twips_from_px_y(LST_GRD_SHP->sizeHint().height()));
  GRD->setTextMatrix(0, 0, type_ == 13 ? "Database Field Assignment" : "CSV Column Assignment");
  GRD->setTextMatrix(0, 1, "Norvanta Data Item");
  GRD->setColAlignment(0, nv::platform::flexAlignLeftCenter);
  GRD->setColAlignment(1, nv::platform::flexAlignLeftCenter);

  ComboBoxList shp_units(LST_XYUS_SHP), nv_units(LST_XYUS_NV);
  shp_units.clear();
  shp_units.add_item("Other");
  nv::lists::Make_Unit_List(shp_units, "XYUS", 0);
  nv::lists::Make_Unit_List(nv_units, "XYUS", 1);
  // Matching needs nodes to match against, so it is offered in merge mode and greyed otherwise.
  const bool merge = nv::shell::menu_state().Import_Mode == 1;
  LBL_MATCH->setEnabled(merge);
  LST_MATCH->setEnabled(merge);
  ComboBoxList fuzzy(LST_FUZZY);
  nv::lists::Make_List(fuzzy, "1TO10", 1);
  ComboBoxList match(LST_MATCH), load(LST_LOAD);
  match.clear();
  match.add_item("By Node Name", 0);
  match.add_item("By Coordinate Location", 1);
  load.clear();
  load.add_item("Add To Existing Value", 0);
  load.add_item("Replace Existing Value", 1);
  load.add_item("Use Larger Value", 2);
  // These stand when there is no last-used file, since Ini_IO then sets just the tolerance and the
  // placement boxes.
  nv::lists::Select_List_Code(match, 0);
  nv::lists::Select_List_Code(load, 1);
  const bool first_use = nv::model::File_Exists(last_used_path(), 0) == 0;
  Ini_IO(1, last_used_path());
  // The last file's assignment keeps only the fields this file has; with
  // none of them left, this file is met as on a first use.
  const bool kept = keep_file_sources(*GRD, GRD->Rows(), sources);
  if (first_use || !kept) {
    // Nothing chosen before: a table whose fields are named as our export
    // names them is assigned field by field.
    int32_t row = 0;
    for (const FieldAssignment& a : own_export_assignments("NI", names)) {
      // row is raised before use, which leaves the heading alone, and fields beyond the grid's
      // last row are dropped.
      if (++row >= GRD->Rows()) break;
      GRD->setRowData(row, a.item.code);
      GRD->setTextMatrix(row, 1, a.item.caption);
      GRD->setTextMatrix(row, 0, a.field);
    }
  }
  list_items();
  LBL_XYUS->setText(qt(nv::shell::model_values().Unit_Names[5]));
  // Choosing a list entry from code sends no activated signal, so the state of the tolerance box
  // is brought into line here.
  LST_MATCH_Click();
  nv::shell::Place_Form_Over(this, nv::shell::kFormSetNodeImport, 0.5f, 0.5f,
                             nv::shell::main_window_hooks().Main_Window());
}

// Takes the widgets as they stand, so an open chooser has to be saved before this is called.
NodeMergeSpec SetNodeImport::to_spec() const {
  NodeMergeSpec s;
  s.fuzzy = ansi(LST_FUZZY->currentText());
  s.source_units = ansi(LST_XYUS_SHP->currentText());
  s.model_units = ansi(LST_XYUS_NV->currentText());
  s.projection = CK_PRJ->isChecked() ? 1 : 0;
  ComboBoxList match(LST_MATCH), load(LST_LOAD);
  // -1 records that nothing is chosen, as there is no code to ask for then.
  s.search = int16_t(match.list_index() < 0 ? -1 : nv::lists::Get_List_Code(match));
  s.load = int16_t(load.list_index() < 0 ? -1 : nv::lists::Get_List_Code(load));
  s.scale = ansi(DAT_SCALE->text());
  s.shift_x = ansi(DAT_X->text());
  s.shift_y = ansi(DAT_Y->text());
  s.negate_load = CK_NEG_LOAD->isChecked() ? 1 : 0;
  // Rows count from 1, as in the grid. The order in the braces is code, caption, source, whereas
  // the grid has the source in column 0 and the caption in column 1.
  for (int r = 1; r <= kNodeMergeRows; ++r)
    s.rows[size_t(r)] = {GRD->RowData(r), GRD->TextMatrix(r, 1), GRD->TextMatrix(r, 0)};
  return s;
}

void SetNodeImport::from_spec(const NodeMergeSpec& s, int /*rows*/) {
  LST_FUZZY->setEditText(qt(s.fuzzy));
  select_unit(LST_XYUS_SHP, "XYUS", s.source_units);
  select_unit(LST_XYUS_NV, "XYUS", s.model_units);
  CK_PRJ->setChecked(s.projection != 0);
  ComboBoxList match(LST_MATCH), load(LST_LOAD);
  nv::lists::Select_List_Code(match, s.search);
  nv::lists::Select_List_Code(load, s.load);
  // A scale that is not above 0 is shown as 1, because the checks before saving or continuing
  // would refuse it.
  DAT_SCALE->setText(qt(shown(nv::shell::Text_To_Num(s.scale) > 0 ? s.scale : "1")));
  DAT_X->setText(qt(shown(s.shift_x)));
  DAT_Y->setText(qt(shown(s.shift_y)));
  CK_NEG_LOAD->setChecked(s.negate_load != 0);
  // Goes through all rows of the specification, the empty ones too, so nothing of a former
  // assignment stays in them.
  for (int r = 1; r <= kNodeMergeRows; ++r) {
    const NodeMergeRow& row = s.rows[size_t(r)];
    GRD->setTextMatrix(r, 0, row.source);
    GRD->setTextMatrix(r, 1, row.caption);
    GRD->setRowData(r, row.code);
  }
}

// Action 0 writes the widgets to the file; any other value reads the file into them.
void SetNodeImport::Ini_IO(int16_t action, const std::string& path) {
  if (action == 0) {
    write_node_merge_spec(path, to_spec());
    return;
  }
  NodeMergeSpec s = to_spec();
  if (!read_node_merge_spec(path, s)) {
    // The file could not be read: tolerance and placement get their defaults, while the grid and
    // the other options stay as they are.
    LST_FUZZY->setEditText("1");
    default_placement(LST_XYUS_SHP, LST_XYUS_NV, DAT_SCALE, DAT_X, DAT_Y,
                      exchange_state().Import_Source_Path);
  } else {
    from_spec(s, kNodeMergeRows);
  }
  TB_Click();
}

// Works on Edit_Row and Edit_Col, which the caller sets. A chooser open on another cell must be
// closed before they change, or its text would be saved into the new cell.
void SetNodeImport::Show_Edit(QComboBox* chooser, int32_t width_less) {
  Hide_Edit(1);
  select_text(chooser, GRD->TextMatrix(Edit_Row, Edit_Col));
  GRD->setRow(Edit_Row);
  GRD->setCol(Edit_Col);
  // May scroll the grid, so it has to come before the cell's position is read.
  GRD->show_cell_whole(chooser->sizeHint().height());
  const QPoint o = GRD->mapTo(this, QPoint(0, 0));
  const int x = nv::platform::px_from_twips_x(GRD->CellLeft());
  const int y = nv::platform::px_from_twips_y(GRD->CellTop());
  // The grid measures in twips and the widgets in pixels. width_less leaves part of the cell
  // uncovered at the right, and the chooser is kept at least 40 pixels wide.
  const int w = nv::platform::px_from_twips_x(GRD->CellWidth()) - width_less;
  chooser->setGeometry(o.x() + x, o.y() + y, std::max(w, 40), chooser->sizeHint().height());
  GRD->add_cell_editor(chooser);
  chooser->show();
  chooser->raise();
  chooser->setFocus();
}

// The chooser that is not hidden tells which column is being saved; with both hidden nothing is
// written. isHidden speaks of the chooser itself, where isVisible would also depend on the dialog
// being shown.
void SetNodeImport::Save_Edit() {
  if (Edit_Row < 1) return;
  if (!LST_GRD_SHP->isHidden()) {
    const std::string text = ansi(LST_GRD_SHP->currentText());
    GRD->setTextMatrix(Edit_Row, Edit_Col, text);
    // Emptying the source takes the row's data item with it and sets its code to -1.
    if (text.empty()) {
      GRD->setTextMatrix(Edit_Row, 1, "");
      GRD->setRowData(Edit_Row, -1);
    }
  } else if (!LST_GRD_NV->isHidden()) {
    ComboBoxList items(LST_GRD_NV, true);
    GRD->setTextMatrix(Edit_Row, Edit_Col, ansi(LST_GRD_NV->currentText()));
    GRD->setRowData(Edit_Row, items.list_index() < 0 ? 0 : nv::lists::Get_List_Code(items));
  }
}

// Saving comes before hiding, because Save_Edit finds the chooser in use by its not being hidden.
// With save at 0 the choice is dropped and the cell keeps its text.
void SetNodeImport::Hide_Edit(int16_t save) {
  if (save != 0) Save_Edit();
  LST_GRD_SHP->hide();
  LST_GRD_NV->hide();
  nv::platform::process_events();
}

// The cell edited before is saved first, while Edit_Row and Edit_Col still name it.
void SetNodeImport::GRD_Click(int32_t row, int32_t col) {
  Hide_Edit(1);
  // Clicks on the heading or beyond the cells end the edit but open nothing.
  if (row < 1 || row >= GRD->Rows() || col < 0 || col > 1) return;
  Edit_Row = row;
  Edit_Col = col;
  if (col == 0) {
    Show_Edit(LST_GRD_SHP, 0);
  } else if (!blank(GRD->TextMatrix(row, 0))) {
    // The data item can be chosen only once the row has a source.
    Show_Edit(LST_GRD_NV, LST_GRD_NV->sizeHint().height());
  }
}

// Enter saves the choice and Escape drops it. Returning true keeps the key from the dialog, where
// Enter could press the default button and Escape would close the whole form.
bool SetNodeImport::eventFilter(QObject* o, QEvent* e) {
  if ((o == LST_GRD_SHP || o == LST_GRD_NV) && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Hide_Edit(1);
      return true;
    }
    if (key == Qt::Key_Escape) {
      Hide_Edit(0);
      return true;
    }
  }
  return FormDialog::eventFilter(o, e);
}

void SetNodeImport::LST_MATCH_Click() {
  ComboBoxList match(LST_MATCH);
  if (match.list_index() < 0) return;
  const int32_t code = nv::lists::Get_List_Code(match);
  // The tolerance has a meaning just for matching by location, so it is greyed for the other
  // methods.
  if (code == 1) {
    LST_FUZZY->setEnabled(true);
    LBL_FUZZY->setEnabled(true);
  } else if (code == 0 || code == 2) {
    LST_FUZZY->setEnabled(false);
    LBL_FUZZY->setEnabled(false);
  }
}

void SetNodeImport::TB_Click() {
  // A chooser floats over the grid: it must not stay over the other tab.
  if (!LST_GRD_SHP->isHidden() || !LST_GRD_NV->isHidden()) Hide_Edit(1);
  const int t = TB->currentIndex();
  if (t != 0 && t != 1) return;
  // The frames of the tab behind are disabled, and the tolerance box with them, whatever the
  // search method. boxes_hold_numbers has to allow for that.
  FRM_GEN->setEnabled(t == 0);
  FRM_MATCH->setEnabled(t == 1);
  FRM_OPT->setEnabled(t == 1);
}

// The open chooser is closed without saving before the question is asked. No is the default
// answer.
void SetNodeImport::CMD_CLEAR_Click() {
  Hide_Edit(0);
  if (nv::platform::msg_box("Really Clear Current Data Field Assigments...", msg::kTitleWarning,
                            NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2) != NV_ID_YES)
    return;
  for (int r = 1; r < GRD->Rows(); ++r) {
    GRD->setRowData(r, 0);
    GRD->setTextMatrix(r, 0, "");
    GRD->setTextMatrix(r, 1, "");
  }
  list_items();
}

void SetNodeImport::list_items() { list_every_item(*GRD, GRD->Rows(), ComboBoxList(LST_GRD_NV, true)); }

bool SetNodeImport::boxes_hold_numbers() {
  using nv::shell::Typed_Box_Number;
  // Receives the numbers but is not used: the specification is written from the boxes' text.
  double v = 0;
  // A tolerance below 0 is taken as 0, as the file is written.
  const auto single = [](const char* what) { return nv::shell::Within_Single(what, "Import"); };
  const auto finite = [](const char* what) { return nv::shell::Any_Number(what, "Import"); };
  // Asks whether the tolerance box is enabled apart from its frame, because the frame is disabled
  // while the first tab is in front. A plain isEnabled would skip the check there. The chain stops
  // at the first box that fails.
  return (!LST_FUZZY->isEnabledTo(LST_FUZZY->parentWidget()) ||
          Typed_Box_Number(LST_FUZZY, v, single("Fuzzy Tolerance"))) &&
         Typed_Box_Number(DAT_SCALE, v, nv::shell::Above_Zero("Scale Factor", "Import")) &&
         Typed_Box_Number(DAT_X, v, finite("X-Value Origin Shift")) &&
         Typed_Box_Number(DAT_Y, v, finite("Y-Value Origin Shift"));
}

void SetNodeImport::CMD_SAVE_Click() {
  Hide_Edit(1);
  // Each box one number in its range, said where it is typed (a text was
  // read by its leading digits, one with none as 0).
  if (!boxes_hold_numbers()) return;
  auto& g = nv::shell::settings_globals();
  // Choose_File reports through the same Dialog_Result that carries this dialog's outcome, so the
  // value is put back once the answer has been read.
  const int16_t before = g.Dialog_Result;
  std::string path = g.Settings_Folder + "*.nxi";
  nv::shell::Choose_File(path, "Node CSV Import Specification Filename...", 2, g.Dialog_Result,
                         nv::shell::kFileChooser);
  const bool cancelled = g.Dialog_Result == -1 || path.empty();
  g.Dialog_Result = before;
  if (cancelled) return;
  // Any extension typed is replaced: zones.txt and zones.nxi both become zones.nxi.
  Ini_IO(0, nv::model::Strip_Extension(path) + ".nxi");
  nv::platform::msg_box("Current Specification Saved...", msg::kTitleMessage, NV_MB_OK | NV_MB_INFORMATION);
}

void SetNodeImport::CMD_GET_Click() {
  // The grid is about to be replaced, so an open choice is dropped and not saved.
  Hide_Edit(0);
  auto& g = nv::shell::settings_globals();
  const int16_t before = g.Dialog_Result;
  std::string path = g.Settings_Folder + "*.nxi";
  nv::shell::Choose_File(path, "Node CSV Import Specification Filename...", 0, g.Dialog_Result,
                         nv::shell::kFileChooser);
  const bool cancelled = g.Dialog_Result == -1;
  g.Dialog_Result = before;
  if (!cancelled && !path.empty()) {
    Ini_IO(1, path);
    list_items();
  }
}

// -1 also tells Form_Unload to leave the last-used file alone.
void SetNodeImport::CMD_CANCEL_Click() {
  nv::shell::settings_globals().Dialog_Result = -1;
  done(QDialog::Rejected);
}

void SetNodeImport::CMD_CLOSE_Click() {
  Hide_Edit(1);
  // Close keeps the choices in the last-used file: the boxes as Continue.
  if (!boxes_hold_numbers()) return;
  // Neither cancelled nor continued: Form_Unload saves the choices for this value and then turns
  // it into -1.
  nv::shell::settings_globals().Dialog_Result = -2;
  done(QDialog::Rejected);
}

void SetNodeImport::CMD_CONTINUE_Click() {
  Hide_Edit(1);
  if (!boxes_hold_numbers()) return;
  ComboBoxList match(LST_MATCH);
  // Matching CSV rows by location needs columns for both coordinates. A shape file's table is not
  // asked for them, as its items do not include X and Y.
  if (type_ == 14 && match.list_index() >= 0 && nv::lists::Get_List_Code(match) == 1) {
    int found = 0;
    // A coordinate row counts when it has a source as well, as an item listed without one brings
    // no values. Two finds end the search.
    for (int r = 1; r < GRD->Rows() && found < 2; ++r)
      if (!blank(GRD->TextMatrix(r, 0)) && (GRD->RowData(r) == 321 || GRD->RowData(r) == 322)) ++found;
    if (found < 2) {
      nv::platform::msg_box(
          "No Columns Were Assigned To The Norvanta X & Y Coordinate Items - Matching Cannot Be Performed...",
          msg::kTitleError, NV_MB_OK | NV_MB_CRITICAL);
      return;
    }
  }
  nv::shell::settings_globals().Dialog_Result = 0;
  done(QDialog::Accepted);
}

void SetNodeImport::Form_Unload() {
  auto& g = nv::shell::settings_globals();
  // Tested before the next statement turns -2 into -1; the other way round, the choices of a
  // closed dialog would not be saved.
  if (g.Dialog_Result != -1) Ini_IO(0, last_used_path());
  if (g.Dialog_Result != 0) g.Dialog_Result = -1;
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetNodeImport, 0, 1);
}

void Show_SetNodeImport(const std::string& caption) {
  // Any import type other than 13 is handled as a CSV file.
  SetNodeImport dialog(exchange_state().Import_Type == 13 ? 13 : 14, caption);
  nv::shell::run_modal(dialog, [&] { dialog.CMD_CANCEL_Click(); });
}

}  // namespace nv::exchange
