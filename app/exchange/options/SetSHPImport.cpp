/*
 * Runs the dialog that matches the columns of a shapefile's table or a CSV file to data items and
 * sets units, scale, shift and tolerance before an import. The constructor builds the widgets and
 * ends in Form_Load, which fills the lists by import type, reads the last-used settings through
 * Ini_IO and adds field matches found by name. Import type and source path must therefore stand in
 * exchange_state before construction. The exit buttons leave their outcome in the shared
 * Dialog_Result, and Form_Unload hands unload_options the call that writes the last-used file.
 */
#include "exchange/options/SetSHPImport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/menu_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/unit_factors.h"
#include "choosers/choose_file.h"
#include "data/attributes/csv_att.h"
#include "exchange/dbf/fnct_dbf.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/import_tools.h"
#include "exchange/options/layer_dialogs.h"
#include "exchange/options/option_files.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "lists/unit_lists.h"
#include "model/model_file_set.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"

namespace nv::exchange {
namespace {

constexpr int16_t kFormSetSHPImport = 119;
// Size of the array handed to Read_DBF_Fields. The count that comes back is still limited to it
// before names are read, so a larger count cannot run past the end.
constexpr int kFieldSlots = 101;

// Settings lines and grid cells hold ANSI text while Qt widgets hold Unicode, so text passes
// through these two helpers on its way.
QString qt(const std::string& ansi) { return QString::fromStdString(nv::platform::ansi_to_utf8(ansi)); }
std::string ansi(const QString& s) { return nv::platform::utf8_to_ansi(s.toStdString()); }

// Read afresh at each call, so Import_Type must not change while the dialog is open: Form_Unload
// picks the file to write by it.
int16_t import_type() { return exchange_state().Import_Type; }
// These types take no field assignments; Form_Load empties and disables their grid.
bool service_type(int16_t t) { return t == 33 || t == 34; }
// These types take their field names from the .dbf file that shares the source's base name.
bool table_type(int16_t t) { return t >= 9 && t <= 11; }
// The import settings chooser names the source the dialog serves, as the
// node and customer CSV dialogs name theirs.
const char* spec_chooser_title() {
  return import_type() == 16 ? "Pipe CSV Import Specification Filename..."
                             : "SHP Import Specification Filename...";
}

}  // namespace

// Types 10 and 11 share one file, as do 33 and 34, so settings left by one type come up for the
// other. The empty name of an unserved type leaves the bare settings folder as the path, which
// Form_Load tests for.
std::string shp_import_file(int16_t t) {
  switch (t) {
    case 9:
      return "shpimp_p.ini";
    case 16:
      return "csvimp_p.ini";
    case 10:
    case 11:
      return "shpimp_v.ini";
    case 33:
    case 34:
      return "shpimp_s.ini";
    default:
      return "";
  }
}

SetSHPImport::SetSHPImport(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetSHPImport");
  setWindowTitle("SHP Import Specifications...");
  fixed_bold_dialog(this);
  auto* outer = new QVBoxLayout(this);
  FRM_PIPE = new QGroupBox(this);
  outer->addWidget(FRM_PIPE);
  auto* g = new QGridLayout(FRM_PIPE);
  LBL_ASSIGN = new QLabel("Data Field Assignments...", FRM_PIPE);
  g->addWidget(LBL_ASSIGN, 0, 0, 1, 4);
  Grid = std::make_unique<AssignmentGrid>(FRM_PIPE, "Database Field Item", "Norvanta Data Item");
  Grid->GRD->setMinimumHeight(230);
  g->addWidget(Grid->GRD, 1, 0, 1, 4);
  CMD_CLEAR = new QPushButton("Clea&r Data Field Assignments", FRM_PIPE);
  CMD_CLEAR->setToolTip("Click To Clear Data Field Assignments");
  g->addWidget(CMD_CLEAR, 2, 0, 1, 4);
  // The index is the slot in LBL, not the row. Slots 0 and 1 are not filled here and stay null, so
  // a loop over LBL has to expect that.
  auto label = [&](int i, const char* text, int row) {
    LBL[size_t(i)] = new QLabel(text, FRM_PIPE);
    g->addWidget(LBL[size_t(i)], row, 0, 1, 2);
  };
  label(4, "Fuzzy Tolerance (Model Length Units):", 3);
  LST_FUZZY = new QComboBox(FRM_PIPE);
  LST_FUZZY->setEditable(true);
  LST_FUZZY->setInsertPolicy(QComboBox::NoInsert);
  LST_FUZZY->setToolTip("Either Type A Value Or Select An Item From The List");
  g->addWidget(LST_FUZZY, 3, 2, 1, 2);
  label(2, "Source File Coordinate Units:", 4);
  LST_XYUS_SHP = new QComboBox(FRM_PIPE);
  LST_XYUS_SHP->setToolTip("Dimensional Units - Select An Item From The List");
  g->addWidget(LST_XYUS_SHP, 4, 2, 1, 2);
  label(3, "Model Coordinate Units:", 5);
  LBL_XYUS = new QLabel(FRM_PIPE);
  g->addWidget(LBL_XYUS, 5, 2, 1, 2);
  LST_XYUS_NV = new QComboBox(FRM_PIPE);
  LST_XYUS_NV->setToolTip("Dimensional Units - Select An Item From The List");
  // Hidden and outside the layout, yet still in use: Ini_IO writes and reads its unit as the third
  // line of the settings.
  LST_XYUS_NV->hide();
  CK_PRJ = new QCheckBox("Use Assigned Projection File", FRM_PIPE);
  CK_PRJ->setToolTip("Select To Use The Assigned Projection File");
  CK_PRJ->setEnabled(false);
  g->addWidget(CK_PRJ, 6, 0, 1, 4);
  LBL_SCALE = new QLabel("Scale Factor:", FRM_PIPE);
  g->addWidget(LBL_SCALE, 7, 0, 1, 2);
  DAT_SCALE = new QLineEdit(FRM_PIPE);
  DAT_SCALE->setToolTip("Scale Factor - Type A Value");
  g->addWidget(DAT_SCALE, 7, 2, 1, 2);
  LBL_ORIGIN = new QLabel("Origin Shift (Drawing Units)", FRM_PIPE);
  g->addWidget(LBL_ORIGIN, 8, 0, 1, 4);
  LBL_X = new QLabel("X:", FRM_PIPE);
  DAT_X = new QLineEdit(FRM_PIPE);
  DAT_X->setToolTip("X-Value Origin Shift - Type A Value");
  LBL_Y = new QLabel("Y:", FRM_PIPE);
  DAT_Y = new QLineEdit(FRM_PIPE);
  DAT_Y->setToolTip("Y-Value Origin Shift - Type A Value");
  g->addWidget(LBL_X, 9, 0, Qt::AlignRight);
  g->addWidget(DAT_X, 9, 1);
  g->addWidget(LBL_Y, 9, 2, Qt::AlignRight);
  g->addWidget(DAT_Y, 9, 3);
  for (auto* e : {DAT_SCALE, DAT_X, DAT_Y}) nv::shell::Select_On_Focus(e);

  auto button = [&](QGridLayout* at, int row, int col, const char* text, const char* tip) {
    auto* b = new QPushButton(text, this);
    b->setToolTip(tip);
    at->addWidget(b, row, col);
    return b;
  };
  auto* buttons = new QGridLayout;
  outer->addLayout(buttons);
  CMD_DFLT =
      button(buttons, 0, 0, "Set &Default Values", "Click To Set The Displayed Values As The Default Values");
  CMD_SAVE = button(buttons, 0, 1, "&Save Specification", "Click To Save The Current Specification");
  CMD_GET = button(buttons, 0, 2, "&Open Specification", "Click To Open A Previously Saved Specification");
  CMD_CANCEL = button(buttons, 1, 0, "Ca&ncel", "Click To Exit Without Importing");
  CMD_CLOSE = button(buttons, 1, 1, "C&lose", "Click To Exit & Save Changes Without Importing");
  CMD_CONTINUE = button(buttons, 1, 2, "&Continue...", "Click To Proceed");
  connect(CMD_CLEAR, &QPushButton::clicked, this, [this] { CMD_CLEAR_Click(); });
  connect(CMD_DFLT, &QPushButton::clicked, this, [this] { CMD_DFLT_Click(); });
  connect(CMD_SAVE, &QPushButton::clicked, this, [this] { CMD_SAVE_Click(); });
  connect(CMD_GET, &QPushButton::clicked, this, [this] { CMD_GET_Click(); });
  connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { CMD_CANCEL_Click(); });
  connect(CMD_CLOSE, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  connect(CMD_CONTINUE, &QPushButton::clicked, this, [this] { CMD_CONTINUE_Click(); });
  connect(CK_PRJ, &QCheckBox::stateChanged, this, [this] { CK_PRJ_Click(); });
  resize(nv::platform::px_from_twips_x(8175), nv::platform::px_from_twips_y(7500));
  // Comes last because it reaches into the grid, lists and boxes made above.
  Form_Load();
}

// Works in a fixed order: source and item lists, unit lists, stored settings, then matching by
// field name. The lists have to be filled before Ini_IO, which selects entries in them, and the
// settings have to be read before the matching, which only fills gaps.
void SetSHPImport::Form_Load() {
  auto& g = nv::shell::settings_globals();
  const int16_t t = import_type();
  const std::string source = exchange_state().Import_Source_Path;
  Grid->Use_CSV = t == 16;
  std::array<std::string, kFieldSlots> names;
  int16_t n = 0;
  if (table_type(t)) {
    n = Read_DBF_Fields(nv::model::Strip_Extension(source) + ".dbf", names);
    auto& l = Grid->shp_list();
    l.clear();
    // The blank entry lets a cell go back to having no source. The fields follow with codes from
    // 1, so names[0] gets code 1.
    l.add_item("", 0);
    for (int i = 0; i < std::min<int>(n, kFieldSlots); ++i) l.add_item(names[size_t(i)], i + 1);
  } else if (t == 16) {
    nv::data::Fill_CSV_Columns(Grid->csv_list(), source, 1);
  }
  const char* key = t == 9 || t == 16 ? "PI" : t == 10 ? "VI" : t == 11 ? "VI_NODE" : nullptr;
  Grid->nv_list().clear();
  if (key) {
    Fill_Import_Items(key, Grid->nv_list(), 1);
    if (t == 16) Fill_Import_Items("PI_XY", Grid->nv_list(), 0);
  } else {
    // A type without a key, such as 33, has just this blank entry to offer, and List_Every_Item
    // skips blank captions.
    Grid->nv_list().add_item("", 0);
  }
  nv::lists::ComboBoxList fuzzy(LST_FUZZY), shp(LST_XYUS_SHP), nvu(LST_XYUS_NV);
  fuzzy.clear();
  fuzzy.add_item("0", 0);
  nv::lists::Make_List(fuzzy, "1TO10", 0);
  nv::lists::Make_Unit_List(shp, "XYUS+", 1);
  nv::lists::Make_Unit_List(nvu, "XYUS+", 1);
  const std::string settings = g.Settings_Folder + shp_import_file(t);
  const bool first_use = settings == g.Settings_Folder || nv::model::File_Exists(settings, 0) == 0;
  Ini_IO(1, settings);
  // The last file's assignment keeps only the fields this file has; with
  // none of them left, this file is met as on a first use.
  const bool kept = !(table_type(t) || t == 16) || Grid->Keep_File_Sources();
  if (t == 9 || t == 16) {
    // A table or CSV file whose fields are named as our export names them
    // is assigned field by field: on a first use, and wherever the last
    // file's assignment left an item without a source of this file or
    // never named it; a field already assigned keeps its row.
    std::vector<std::string> fields(names.begin(), names.begin() + std::clamp<int>(n, 0, kFieldSlots));
    if (t == 16) {
      fields.clear();
      for (int i = 0; i < Grid->csv_list().count(); ++i) fields.push_back(Grid->csv_list().caption(i));
    }
    nv::platform::FlexGrid& grd = *Grid->GRD;
    auto blank = [&](int r, int col) { return nv::shell::Buffer_To_Text(grd.TextMatrix(r, col)).empty(); };
    // Only the texts are blanked here; the row codes from the settings file remain. The search
    // below therefore takes a row as an item's own only if its caption is filled too.
    if (first_use || !kept)
      for (int r = 1; r < Grid->kRows; ++r) grd.setTextMatrix(r, 0, ""), grd.setTextMatrix(r, 1, "");
    // A pair goes to the row that lists its item without a source, else to the first wholly blank
    // row. With item code 5 in row 3 lacking a source and row 8 the first blank one, row is 3 and
    // free_row 8, so row 3 is filled; were item 5 not listed, row 8 would take it.
    for (const FieldAssignment& a : own_export_assignments("PI", fields)) {
      int row = 0, free_row = 0;
      bool taken = false;
      for (int r = 1; r < Grid->kRows; ++r) {
        taken = taken || source_field_key(grd.TextMatrix(r, 0)) == source_field_key(a.field);
        if (!blank(r, 1) && grd.RowData(r) == a.item.code) row = r;
        if (free_row == 0 && blank(r, 0) && blank(r, 1)) free_row = r;
      }
      // Passes over a field that some row already uses and an item that already has a source, so
      // the user's own assignment wins over the match by name.
      if (taken || (row != 0 && !blank(row, 0))) continue;
      if (row == 0) row = free_row;
      if (row == 0) break;
      grd.setRowData(row, a.item.code);
      grd.setTextMatrix(row, 1, a.item.caption);
      grd.setTextMatrix(row, 0, a.field);
    }
  }
  // Runs after the matching, so matched fields get the free rows first and the items still unnamed
  // share what is left.
  Grid->List_Every_Item();
  if (service_type(t)) {
    Grid->Clear_Assignments();
    for (QWidget* w : std::initializer_list<QWidget*>{LBL_ASSIGN, Grid->GRD, CMD_CLEAR, CK_PRJ})
      w->setEnabled(false);
  }
  LBL_XYUS->setText(qt(nv::shell::model_values().Unit_Names[5]));
  nv::shell::Place_Form_Over(this, kFormSetSHPImport, 0.5f, 0.5f,
                             nv::shell::main_window_hooks().Main_Window());
}

// The column widths are worked out from the grid's real width, which is settled once the dialog is
// being shown.
void SetSHPImport::showEvent(QShowEvent* e) {
  FormDialog::showEvent(e);
  Grid->Layout_Grid();
}

// The scale and origin boxes are greyed only while the projection box is both enabled and ticked.
// boxes_hold_numbers relies on this method switching them together: it asks DAT_SCALE alone
// whether to check all three.
void SetSHPImport::CK_PRJ_Click() {
  const bool on = !(CK_PRJ->isEnabled() && CK_PRJ->isChecked());
  for (QWidget* w :
       std::initializer_list<QWidget*>{LBL_SCALE, DAT_SCALE, LBL_ORIGIN, LBL_X, DAT_X, LBL_Y, DAT_Y})
    w->setEnabled(on);
}

// Action 0 writes, 1 reads, and other values do nothing. The order both ways is tolerance, source
// unit, model unit, projection flag, scale, X shift, Y shift, then the grid's rows. The lines
// carry no names, so a line added or moved in one half must be matched in the other, or the later
// values land in the wrong boxes.
void SetSHPImport::Ini_IO(int16_t action, const std::string& path) {
  nv::lists::ComboBoxList fuzzy(LST_FUZZY), shp(LST_XYUS_SHP), nvu(LST_XYUS_NV);
  if (action == 0) {
    // A tolerance that is no number keeps the file as it stood.
    const std::optional<double> typed =
        nv::shell::Box_Value(LST_FUZZY, nv::shell::Not_Negative("Fuzzy Tolerance", "Import"));
    if (!typed) return;
    nv::platform::VbTextWriter out;
    if (!nv::model::Side_File_Opened(out, path)) return;
    float tol = float(*typed);
    // A number too large for a float, such as 1e39, turns infinite in the cast and would be
    // written as 0.
    if (!(tol >= 0) || !std::isfinite(tol)) tol = 0;
    out.print_line(nv::platform::vb_cstr_single(tol));
    out.print_line(shp.text());
    out.print_line(nvu.text());
    out.print_line(std::to_string(CK_PRJ->isChecked() ? 1 : 0));
    out.print_line(positive_number(ansi(DAT_SCALE->text()), "1"));
    out.print_line(invariant_number(ansi(DAT_X->text())));
    out.print_line(invariant_number(ansi(DAT_Y->text())));
    Grid->write_rows(out);
    nv::model::Side_File_Closed(out);
    return;
  }
  if (action != 1) return;
  const std::string disk = nv::model::find_file_on_disk(path);
  nv::platform::VbTextReader in;
  // An empty path, a missing file and one that will not open are treated alike: tolerance 1 and a
  // placement worked out from the source file. The grid is left as it is.
  if (path.empty() || nv::model::File_Exists(path, 0) == 0 || !in.open(disk)) {
    nv::lists::Select_List_Text(fuzzy, "1");
    default_placement(LST_XYUS_SHP, LST_XYUS_NV, DAT_SCALE, DAT_X, DAT_Y,
                      exchange_state().Import_Source_Path);
  } else {
    std::string text;
    double v = 0;
    int64_t flag = 0;
    // A number the file does not hold (a cut or foreign file, a tolerance
    // below 0) leaves the box's default, so the boxes hold numbers the
    // import can take.
    DAT_X->setText("0");
    DAT_Y->setText("0");
    if (option_line(in, text) && nv::shell::whole_number(text, v) && v >= 0) LST_FUZZY->setEditText(qt(text));
    if (option_line(in, text)) select_unit(LST_XYUS_SHP, "XYUS", text);
    if (option_line(in, text)) select_unit(LST_XYUS_NV, "XYUS", text);
    if (option_int(in, flag, -1, 1)) CK_PRJ->setChecked(flag != 0);
    const bool scale = option_number(in, v);
    // The scale must be above 0: a stored 0, a stored -2 or an unreadable line gives 1, while 2.5
    // is kept.
    DAT_SCALE->setText(qt(shown_number(scale && v > 0 ? v : 1)));
    if (option_number(in, v)) DAT_X->setText(qt(shown_number(v)));
    if (option_number(in, v)) DAT_Y->setText(qt(shown_number(v)));
    Grid->read_rows(in);
  }
  CK_PRJ->setChecked(false);
  CK_PRJ_Click();
}

// An open cell editor is closed without saving before the question is asked, so its pending choice
// is dropped even when the answer is No. After a Yes the items are listed again without sources,
// ready for new assignments.
void SetSHPImport::CMD_CLEAR_Click() {
  Grid->Hide_Edit(false);
  if (nv::platform::msg_box("Really Clear Current Data Field Assigments...", "Norvanta Warning...",
                            NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) == NV_ID_YES) {
    Grid->Clear_Assignments();
    Grid->List_Every_Item();
  }
}

void SetSHPImport::CMD_DFLT_Click() {
  nv::shell::show_form("SetDefaults", true);
  // The defaults form may have changed the model's units, so the label is set again from the
  // current name.
  LBL_XYUS->setText(qt(nv::shell::model_values().Unit_Names[5]));
}

bool SetSHPImport::boxes_hold_numbers() {
  using nv::shell::Typed_Box_Number;
  double v = 0;
  // A tolerance not below 0, a scale above it, an origin of numbers; the
  // scale and origin only where the projection file does not place the
  // source.
  const auto finite = [](const char* what) { return nv::shell::Any_Number(what, "Import"); };
  // The chain stops at the first box that fails, so the user hears of one fault at a time, in the
  // order tolerance, scale, X, Y.
  return Typed_Box_Number(LST_FUZZY, v, nv::shell::Not_Negative("Fuzzy Tolerance", "Import")) &&
         (!DAT_SCALE->isEnabled() ||
          (Typed_Box_Number(DAT_SCALE, v, nv::shell::Above_Zero("Scale Factor", "Import")) &&
           Typed_Box_Number(DAT_X, v, finite("X-Value Origin Shift")) &&
           Typed_Box_Number(DAT_Y, v, finite("Y-Value Origin Shift"))));
}

void SetSHPImport::CMD_SAVE_Click() {
  // Commits a cell editor that is still open, since write_rows reads the grid's texts and not the
  // list floating over them.
  Grid->Hide_Edit(true);
  // Each box one number in its range, said where it is typed (the file was
  // written from their leading numbers, a text with none as 0).
  if (!boxes_hold_numbers()) return;
  auto& g = nv::shell::settings_globals();
  std::string path = g.Settings_Folder + "*.sxi";
  nv::shell::Choose_File(path, spec_chooser_title(), 2, g.Dialog_Result, nv::shell::kFileChooser);
  if (g.Dialog_Result == -1 || path.empty()) return;
  // The extension is replaced, not just added, so a choice of "mains.txt" is written as
  // "mains.sxi".
  Ini_IO(0, nv::model::Strip_Extension(path) + ".sxi");
  nv::platform::msg_box("Current Specification Saved...", "Norvanta Message...",
                        NV_MB_OK | NV_MB_INFORMATION);
}

void SetSHPImport::CMD_GET_Click() {
  auto& g = nv::shell::settings_globals();
  std::string path = g.Settings_Folder + "*.sxi";
  nv::shell::Choose_File(path, spec_chooser_title(), 0, g.Dialog_Result, nv::shell::kFileChooser);
  if (g.Dialog_Result != -1 && !path.empty()) {
    Ini_IO(1, path);
    // The file holds only assigned rows, so the items it does not name are put back into the grid
    // as rows without a source.
    if (!service_type(import_type())) Grid->List_Every_Item();
  }
}

// Checks no box, so a number out of range cannot keep the user from leaving.
void SetSHPImport::CMD_CANCEL_Click() {
  nv::shell::settings_globals().Dialog_Result = -1;
  done(QDialog::Rejected);
}

void SetSHPImport::CMD_CLOSE_Click() {
  Grid->Hide_Edit(true);
  // Close keeps the choices in the last-used file: the boxes as Continue.
  if (!boxes_hold_numbers()) return;
  // A code of its own sets Close apart from Cancel's -1 and Continue's 0; callers that go on only
  // at 0 stop for both.
  nv::shell::settings_globals().Dialog_Result = -2;
  done(QDialog::Rejected);
}

void SetSHPImport::CMD_CONTINUE_Click() {
  Grid->Hide_Edit(true);
  if (!boxes_hold_numbers()) return;
  nv::shell::settings_globals().Dialog_Result = 0;
  done(QDialog::Accepted);
}

// The lambda asks for the file name when it is run, so it writes to the file of the import type
// that is set at that moment.
void SetSHPImport::Form_Unload() {
  unload_options(this, kFormSetSHPImport, 0, [this] {
    Ini_IO(0, nv::shell::settings_globals().Settings_Folder + shp_import_file(import_type()));
  });
}

// The constructor has already loaded everything when the caption replaces its default title. The
// outcome is not returned; the caller reads it from Dialog_Result.
void Show_SetSHPImport(const std::string& caption) {
  SetSHPImport dialog;
  dialog.setWindowTitle(qt(caption));
  nv::shell::run_modal(dialog, [&] { dialog.CMD_CONTINUE_Click(); });
}

}  // namespace nv::exchange
