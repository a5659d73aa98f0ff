/*
 * Lets the user choose how customers from a shapefile or CSV file enter the model, and keeps the
 * choices as text files. The constructor builds and connects the boxes, then runs Form_Load, which
 * fills the lists for the type in exchange_state and reads the last-used file. Ini_IO writes and
 * reads the format, so its two halves must keep one line order. Click handlers switch dependent
 * boxes on and off, and the number check and the writer go by that state. Cancel, Close and
 * Continue set Dialog_Result before closing; Form_Unload passes on the writing of the last-used
 * file.
 */
#include "exchange/options/SetCustImport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <cmath>

#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/menu_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "data/attributes/att_types.h"
#include "data/attributes/csv_att.h"
#include "data/attributes/find_by_att.h"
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
#include "platform/vb_file.h"

namespace nv::exchange {
namespace {

constexpr int16_t kForm = nv::shell::kFormSetCustImport;

// Qt holds UTF-16 text; the list, number and file helpers here are given ANSI bytes, so box text
// goes through UTF-8 on its way to them.
std::string ansi(const QString& s) { return nv::platform::utf8_to_ansi(s.toStdString()); }
int16_t import_type() { return exchange_state().Import_Type; }
// The code of the chosen entry; -1 for none, or for a text typed in its place.
int32_t chosen_code(QComboBox* box) {
  const int i = box->currentIndex();
  // In an editable box the index can still point at the old entry after the user types over it.
  // Comparing the texts keeps that stale entry's code from being returned.
  if (i < 0 || box->itemText(i) != box->currentText()) return -1;
  return box->itemData(i).isValid() ? nv::lists::Get_List_Code(nv::lists::ComboBoxList(box)) : -1;
}

}  // namespace

// Each type has its own file, so the field assignment of a shapefile is not overwritten by the
// column assignment of a CSV file.
std::string cust_import_file(int16_t t) {
  if (t == 8) return "shpimp_c.ini";
  if (t == 15) return "csvimp_c.ini";
  return "";
}

SetCustImport::SetCustImport(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetCustImport");
  setWindowTitle("Customer Import Specifications...");
  // The pages must be made before the widgets below, which take FRM_GEN (a reference to FRM[0]) or
  // FRM[1] as their parent. Those Qt parents own the widgets; the members are plain pointers to
  // them.
  LayerDialogFrame frame(this, TB, FRM);
  fixed_bold_dialog(this, false);  // closed through its buttons alone
  auto* g0 = frame.page(0, "&General Settings");
  auto* g1 = frame.page(1, "&Other Settings");
  auto label = [](const char* text, QGridLayout* g, int row, int col = 0, int span = 1) {
    auto* l = new QLabel(text, g->parentWidget());
    g->addWidget(l, row, col, 1, span);
    return l;
  };
  LBL[0] = label("Data Field Assignments...", g0, 0, 0, 2);
  Grid = std::make_unique<AssignmentGrid>(FRM_GEN, "Database Field Assignment", "Norvanta Data Item");
  Grid->GRD->setMinimumHeight(200);
  for (auto* l : {Grid->LST_GRD_SHP, Grid->LST_GRD_CSV, Grid->LST_GRD_NV})
    l->setToolTip("Select An Item From The List");
  g0->addWidget(Grid->GRD, 1, 0, 1, 2);
  CMD_CLEAR =
      frame.button(g0, 2, 0, "Clea&r Data Field Assignments", "Click To Clear The Data Field Assignments", 2);
  LBL[2] = label("Source File Coordinate Units:", g0, 3);
  LST_XYUS_SHP = frame.list(g0, 3, "Dimensional Units - Select An Item From The List");
  LBL[3] = label("Model Coordinate Units:", g0, 4);
  LBL_XYUS = new QLabel(FRM_GEN);
  g0->addWidget(LBL_XYUS, 4, 1);
  // Never shown to the user, yet not idle: its text is written as the third line of the file and
  // set again when one is read.
  LST_XYUS_NV = frame.hidden_list(FRM_GEN, "Dimensional Units - Select An Item From The List");
  CK_PRJ = new QCheckBox("Use Assigned Projection File", FRM_GEN);
  CK_PRJ->setToolTip("Click To Select");
  // The box is hidden but keeps its state: Form_Load sets it for a shapefile and Ini_IO writes it
  // as 1 or 0.
  CK_PRJ->hide();
  LBL_SCALE = label("Scale Factor:", g0, 5);
  DAT_SCALE = new QLineEdit(FRM_GEN);
  DAT_SCALE->setToolTip("Scale Factor - Type A Value");
  g0->addWidget(DAT_SCALE, 5, 1);
  LBL_ORIGIN = label("Origin Shift (Model Coordinate Units)", g0, 6, 0, 2);
  auto* shift = new QHBoxLayout;
  LBL_X = new QLabel("X:", FRM_GEN);
  DAT_X = new QLineEdit(FRM_GEN);
  DAT_X->setToolTip("X-Value Origin Shift - Type A Value");
  LBL_Y = new QLabel("Y:", FRM_GEN);
  DAT_Y = new QLineEdit(FRM_GEN);
  DAT_Y->setToolTip("Y-Value Origin Shift - Type A Value");
  for (QWidget* w : std::initializer_list<QWidget*>{LBL_X, DAT_X, LBL_Y, DAT_Y}) shift->addWidget(w);
  g0->addLayout(shift, 7, 0, 1, 2);
  for (auto* e : {DAT_SCALE, DAT_X, DAT_Y}) nv::shell::Select_On_Focus(e);

  auto group = [&](const char* title, int row) {
    auto* b = new QGroupBox(title, FRM[1]);
    g1->addWidget(b, row, 0, 1, 2);
    auto* g = new QGridLayout(b);
    g->setColumnStretch(1, 1);
    return std::pair{b, g};
  };
  auto [match, gm] = group("Existing/Redundant Customer Matching Options...", 0);
  FRM_MATCH = match;
  LBL_MATCH = label("Search Method:", gm, 0);
  LST_MATCH = frame.list(gm, 0, "Select A Method From The List", true);
  LBL_LOAD = label("Load Assignment Method When Match Found:", gm, 1);
  LST_LOAD = frame.list(gm, 1, "Select A Method From The List", true);
  LBL_FUZZY = label("Fuzzy Tolerance (Model Length Units):", gm, 2);
  LST_FUZZY = frame.list(gm, 2, "Either Type A Value Or Select An Item From The List", true);
  auto [service, gs] = group("Customer Service Line Options...", 1);
  FRM_SERVICE = service;
  CK_SERV_LINES = new QCheckBox("Assign Service Lines During Import/Merge", FRM_SERVICE);
  CK_SERV_LINES->setToolTip("Click To Select");
  gs->addWidget(CK_SERV_LINES, 0, 0, 1, 2);
  LBL_ASS_OPT = label("Assignment Method:", gs, 1);
  auto* methods = new QHBoxLayout;
  OPT_MAIN = new QRadioButton("Nearest Main", FRM_SERVICE);
  OPT_PID = new QRadioButton("Main Link ID Number", FRM_SERVICE);
  for (auto* o : {OPT_MAIN, OPT_PID}) {
    o->setToolTip("Click To Select");
    methods->addWidget(o);
  }
  gs->addLayout(methods, 1, 1);
  LBL_SERV_MAX = label("Maximum Service Line Length (Model Coordinate Units):", gs, 2);
  DAT_SERV_MAX = new QLineEdit(" ", FRM_SERVICE);
  DAT_SERV_MAX->setToolTip("Type A Value");
  gs->addWidget(DAT_SERV_MAX, 2, 1);
  LBL_SERV_MAX->setEnabled(false);
  DAT_SERV_MAX->setEnabled(false);
  auto [other, go] = group("Other Options...", 2);
  FRM_OPT = other;
  CK_NEG_LOAD = new QCheckBox("Multiply Load Value By (-1) During Import/Merge", FRM_OPT);
  CK_NEG_LOAD->setToolTip("Click To Select");
  go->addWidget(CK_NEG_LOAD, 0, 0, 1, 2);
  g1->setRowStretch(3, 1);

  CMD_DFLT = frame.button(nullptr, 0, 0, "Set &Default Values",
                          "Click To Set The Displayed Values As The Default Values");
  CMD_SAVE = frame.button(nullptr, 0, 1, "&Save Specification", "Click To Save The Current Specification");
  CMD_GET =
      frame.button(nullptr, 0, 2, "&Open Specification", "Click To Open A Previously Saved Specification");
  CMD_CANCEL = frame.button(nullptr, 1, 0, "Ca&ncel", "Click To Exit Without Importing");
  CMD_CLOSE = frame.button(nullptr, 1, 1, "C&lose", "Click To Exit & Save Changes Without Importing");
  CMD_CONTINUE = frame.button(nullptr, 1, 2, "&Continue...", "Click To Proceed");
  connect(CMD_CLEAR, &QPushButton::clicked, this, [this] { CMD_CLEAR_Click(); });
  connect(CMD_DFLT, &QPushButton::clicked, this, [this] { CMD_DFLT_Click(); });
  connect(CMD_SAVE, &QPushButton::clicked, this, [this] { CMD_SAVE_Click(); });
  connect(CMD_GET, &QPushButton::clicked, this, [this] { CMD_GET_Click(); });
  connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { CMD_CANCEL_Click(); });
  connect(CMD_CLOSE, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  connect(CMD_CONTINUE, &QPushButton::clicked, this, [this] { CMD_CONTINUE_Click(); });
  connect(LST_MATCH, &QComboBox::currentIndexChanged, this, [this] { LST_MATCH_Click(); });
  // toggled also fires when Ini_IO calls setChecked, while clicked on the two radio buttons below
  // fires for the user alone. Ini_IO therefore runs the service line handler itself after it has
  // set them.
  connect(CK_SERV_LINES, &QCheckBox::toggled, this, [this] { CK_SERV_LINES_Click(); });
  connect(OPT_MAIN, &QRadioButton::clicked, this, [this] { OPT_MAIN_Click(); });
  connect(OPT_PID, &QRadioButton::clicked, this, [this] { OPT_PID_Click(); });
  connect(TB, &QTabWidget::currentChanged, this, [this] { TB_Click(); });
  resize(nv::platform::px_from_twips_x(8200), nv::platform::px_from_twips_y(7600));
  // Comes last because it fills the widgets made above and counts on the handlers being connected.
  // Import_Type and the source path must be in exchange_state before the dialog is constructed.
  Form_Load();
}

void SetCustImport::Form_Load() {
  auto& g = nv::shell::settings_globals();
  const int16_t t = import_type();
  const std::string source = exchange_state().Import_Source_Path;
  // Type 15 is the CSV import, 8 the shapefile. The flag is set before the lists are filled and
  // the saved rows are read into the grid.
  Grid->Use_CSV = t == 15;
  Grid->GRD->setTextMatrix(0, 0, t == 15 ? "CSV Column Assignment" : "Database Field Assignment");
  if (t == 8) {
    // The table beside the shapefile holds the fields.
    nv::data::Fill_Att_DB_Fields(Grid->shp_list(), nv::model::Strip_Extension(source) + ".dbf", 0, 1,
                                 nv::data::kAttDbase4);
  } else if (t == 15) {
    nv::data::Fill_CSV_Columns(Grid->csv_list(), source, 1);
  }
  auto& items = Grid->nv_list();
  Fill_Import_Items("CI", items, 1);
  // The items offered depend on the type. Codes 462 and 463 exist for CSV alone, and
  // CMD_CONTINUE_Click counts them as location items beside 406 and 407.
  if (t == 8) items.add_item("Link ID Number Suffix", 461);
  if (t == 15) {
    items.add_item("Geo Location Value", 462);
    items.add_item("Geo Zip Code Value", 463);
  }
  nv::lists::ComboBoxList shp(LST_XYUS_SHP), nvu(LST_XYUS_NV), fuzzy(LST_FUZZY), match(LST_MATCH),
      load(LST_LOAD);
  shp.clear();
  shp.add_item("Other", 0);
  nv::lists::Make_Unit_List(shp, "XYUS", 0);
  // The model's own units, degrees among them, are what line 3 records.
  nv::lists::Make_Unit_List(nvu, "XYUS+", 1);
  // Mode 1 is a merge. In any other mode there are no earlier customers to match through this
  // list, so the search method is locked.
  const bool merge = nv::shell::menu_state().Import_Mode == 1;
  for (QWidget* w : std::initializer_list<QWidget*>{FRM_MATCH, LBL_MATCH, LST_MATCH}) w->setEnabled(merge);
  fuzzy.clear();
  fuzzy.add_item("0", 0);
  nv::lists::Make_List(fuzzy, "1TO10", 0);
  match.clear();
  match.add_item("None - Do Not Search For Match", 0);
  match.add_item("By Coordinate Location", 1);
  match.add_item("By Link ID Number", 2);
  LST_MATCH->setCurrentIndex(0);
  // Called directly because setCurrentIndex sends no signal when the index is already 0; the
  // tolerance and load boxes would then keep their constructed state.
  LST_MATCH_Click();
  load.clear();
  load.add_item("Add To Existing Value", 0);
  load.add_item("Do Not Change Existing Value", -1);
  load.add_item("Replace Existing Value", 1);
  load.add_item("Use Larger Value", 2);
  // Index 1 is the entry with code -1, so existing loads stay unchanged unless the file read next
  // says otherwise.
  LST_LOAD->setCurrentIndex(1);
  // All lists have to be filled by now, since the reader selects entries by their text or code and
  // finds nothing in an empty list.
  Ini_IO(1, g.Settings_Folder + cust_import_file(t));
  // The last file's assignment keeps only the fields this file has.
  if (t == 8 || t == 15) Grid->Keep_File_Sources();
  Grid->List_Every_Item();
  // Whether a projection file stands beside the shapefile is only recorded:
  // the readers apply the scale and shift whatever it says, so they stay
  // editable.
  if (t == 8) CK_PRJ->setChecked(nv::model::File_Exists(nv::model::Strip_Extension(source) + ".prj", 0) != 0);
  LBL_XYUS->setText(qt_text(nv::shell::model_values().Unit_Names[5]));
  nv::shell::Place_Form_Over(this, kForm, 0.5f, 0.5f, nv::shell::main_window_hooks().Main_Window());
  // The dialog starts on the first page each time. TB_Click is called as well because no signal
  // comes when page 0 is already in front, and the page enabling must match.
  TB->setCurrentIndex(0);
  TB_Click();
}

void SetCustImport::showEvent(QShowEvent* e) {
  FormDialog::showEvent(e);
  // Layout waits for the show because a widget's size is not settled while its constructor runs.
  Grid->Layout_Grid();
}

// Action 0 writes the boxes to path, 1 reads them from it, and other values do nothing. The file
// holds twelve option lines, then the grid rows. A line added or moved in one half must be added
// or moved in the other, or the later values land in the wrong boxes.
void SetCustImport::Ini_IO(int16_t action, const std::string& path) {
  nv::lists::ComboBoxList shp(LST_XYUS_SHP), nvu(LST_XYUS_NV);
  if (action == 0) {
    // A tolerance that is no number keeps the file as it stood; one the
    // options leave off is not read (its number kept where it holds one,
    // else 0, as the import takes none).
    std::optional<std::string> tolerance;
    // isEnabledTo leaves out the state of the ancestors. TB_Click disables the whole page when the
    // other one is in front, so isEnabled would report a tolerance in use as switched off.
    if (LST_FUZZY->isEnabledTo(LST_FUZZY->parentWidget())) {
      tolerance = tolerance_text(LST_FUZZY);
    } else {
      double v = 0;
      // With the box off, a text of \"5\" is still written as 5, while \"-2\" or an empty text
      // becomes 0.
      tolerance = nv::shell::whole_number(ansi(LST_FUZZY->currentText()), v) && v > 0 ? nv::platform::vb_cstr(v)
                                                                                       : std::string("0");
    }
    // Must stay ahead of opening the writer, so that leaving here does not touch the existing
    // file.
    if (!tolerance) return;
    nv::platform::VbTextWriter out;
    if (!nv::model::Side_File_Opened(out, path)) return;
    out.print_line(*tolerance);
    out.print_line(shp.text());
    out.print_line(nvu.text());
    out.print_line(CK_PRJ->isChecked() ? "1" : "0");
    out.print_line(std::to_string(chosen_code(LST_MATCH)));
    // A typed text gives -1 here, which is also the code of Do Not Change Existing Value, so both
    // read back as that entry.
    out.print_line(std::to_string(chosen_code(LST_LOAD)));
    out.print_line(positive_number(ansi(DAT_SCALE->text()), "1"));
    out.print_line(invariant_number(ansi(DAT_X->text())));
    out.print_line(invariant_number(ansi(DAT_Y->text())));
    // The readers take a length of 0 as given: no main would be in reach.
    out.print_line(positive_number(ansi(DAT_SERV_MAX->text()), "500"));
    // Three states share one line: 0 for no service lines, -1 for the nearest main, 1 for the main
    // named by its link ID.
    out.print_line(!CK_SERV_LINES->isChecked() ? "0" : OPT_MAIN->isChecked() ? "-1" : "1");
    out.print_line(CK_NEG_LOAD->isChecked() ? "1" : "0");
    Grid->write_rows(out, true);
    nv::model::Side_File_Closed(out);
    return;
  }
  if (action != 1) return;
  nv::platform::VbTextReader in;
  // An empty path is caught first, and open is tried last, on a file known to exist. When one of
  // the tests fails, the defaults below are set, while the match and load choices, the check boxes
  // and the grid stay as they are.
  if (path.empty() || nv::model::File_Exists(path, 0) == 0 || !in.open(nv::model::find_file_on_disk(path))) {
    select_text(LST_FUZZY, "1");
    default_placement(LST_XYUS_SHP, LST_XYUS_NV, DAT_SCALE, DAT_X, DAT_Y,
                      exchange_state().Import_Source_Path);
    // The reach the import takes for none, shown.
    DAT_SERV_MAX->setText(qt_text(shown_number(500)));
  } else {
    std::string text;
    double v = 0;
    int64_t n = 0;
    // A number the file does not hold (a cut or foreign file) leaves the
    // box's default, so the boxes hold numbers the import can take.
    DAT_X->setText("0");
    DAT_Y->setText("0");
    if (option_line(in, text) && nv::shell::whole_number(text, v)) LST_FUZZY->setEditText(qt_text(text));
    if (option_line(in, text)) select_unit(LST_XYUS_SHP, "XYUS", text);
    if (option_line(in, text)) select_unit(LST_XYUS_NV, "XYUS", text);
    if (option_int(in, n, -1, 1)) CK_PRJ->setChecked(n != 0);
    if (option_int(in, n, INT16_MIN, INT16_MAX)) select_code(LST_MATCH, int16_t(n));
    if (option_int(in, n, INT16_MIN, INT16_MAX)) select_code(LST_LOAD, int16_t(n));
    const bool scale = option_number(in, v);
    // A stored 2.5 shows as 2.5; a stored 0, a negative number or a missing one shows as 1, which
    // the check in boxes_hold_numbers accepts.
    DAT_SCALE->setText(qt_text(shown_number(scale && v > 0 ? v : 1)));
    if (option_number(in, v)) DAT_X->setText(qt_text(shown_number(v)));
    if (option_number(in, v)) DAT_Y->setText(qt_text(shown_number(v)));
    const bool reach = option_number(in, v);
    DAT_SERV_MAX->setText(qt_text(shown_number(reach && v > 0 ? v : 500)));
    if (option_int(in, n, INT16_MIN, INT16_MAX)) {
      // Both -1 and 0 select the nearest main. For 0 the check box is off, so this is merely the
      // method that waits there if the user turns service lines on.
      CK_SERV_LINES->setChecked(n != 0);
      (n < 1 ? OPT_MAIN : OPT_PID)->setChecked(true);
    }
    if (option_int(in, n, INT16_MIN, INT16_MAX)) CK_NEG_LOAD->setChecked(n != 0);
    Grid->read_rows(in);
  }
  // The radio buttons were set without a clicked signal, so the length box is brought in line with
  // them here, for the defaults as well as for a file.
  CK_SERV_LINES_Click();
  TB_Click();
}

// The tolerance counts for a search by location, the load method for either search. Code 0 turns
// both off, 1 turns both on, and 2 leaves the load method alone on. A typed text (-1) leaves the
// tolerance as it was and turns the load method on.
void SetCustImport::LST_MATCH_Click() {
  const int32_t code = chosen_code(LST_MATCH);
  auto fuzzy = [this](bool on) {
    LBL_FUZZY->setEnabled(on);
    LST_FUZZY->setEnabled(on);
  };
  if (code >= 0 && code <= 2) fuzzy(code == 1);
  const bool load = code != 0;
  LBL_LOAD->setEnabled(load);
  LST_LOAD->setEnabled(load);
}

// Ends in OPT_PID_Click because the length box depends on the radio buttons just switched: once
// they are off it goes off too, and otherwise it follows the chosen method.
void SetCustImport::CK_SERV_LINES_Click() {
  const bool on = CK_SERV_LINES->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{LBL_ASS_OPT, OPT_MAIN, OPT_PID}) w->setEnabled(on);
  OPT_PID_Click();
}

void SetCustImport::OPT_PID_Click() {
  // The length limits the search for the nearest main. A line to a main named by link ID needs no
  // such limit, so the box goes off with that choice.
  const bool on = OPT_PID->isEnabled() && !OPT_PID->isChecked();
  LBL_SERV_MAX->setEnabled(on);
  DAT_SERV_MAX->setEnabled(on);
}

void SetCustImport::OPT_MAIN_Click() {
  const bool on = OPT_MAIN->isEnabled() && OPT_MAIN->isChecked();
  LBL_SERV_MAX->setEnabled(on);
  DAT_SERV_MAX->setEnabled(on);
}

void SetCustImport::TB_Click() {
  const int t = TB->currentIndex();
  // Qt reports index -1 when a tab widget has no current page; the pages are then left as they
  // are.
  if (t != 0 && t != 1) return;
  FRM_GEN->setEnabled(t == 0);
  // On an import the search method itself stays locked: only a merge matches.
  for (QWidget* w : std::initializer_list<QWidget*>{FRM[1], FRM_MATCH, FRM_SERVICE, FRM_OPT})
    w->setEnabled(t == 1);
}

void SetCustImport::CMD_CLEAR_Click() {
  // The open edit is dropped before the question, so it is gone even when the answer is No. No is
  // also the default button.
  Grid->Hide_Edit(false);
  if (nv::platform::msg_box("Really Clear Current Data Field Assigments...", "Norvanta Warning...",
                            NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) == NV_ID_YES) {
    Grid->Clear_Assignments();
    Grid->List_Every_Item();
  }
}

void SetCustImport::CMD_DFLT_Click() {
  nv::shell::show_form("SetDefaults", true);
  // The label holds a copy of the unit name, so it is read again after the defaults form, where
  // the units may have changed.
  LBL_XYUS->setText(qt_text(nv::shell::model_values().Unit_Names[5]));
}

bool SetCustImport::boxes_hold_numbers() {
  using nv::shell::Typed_Box_Number;
  // The number is only tested here and then dropped; Ini_IO reads the boxes again when it writes.
  // The conditions below stop at the first box that fails, so the user gets one message at a time,
  // in the order of the pages.
  double v = 0;
  // A box the chosen options leave off (the tolerance of a search by link
  // ID, the reach of a service line to a named main) is not read.
  const auto used = [](QWidget* box) { return box->isEnabledTo(box->parentWidget()); };
  const auto finite = [](const char* what) { return nv::shell::Any_Number(what, "Import"); };
  // A tolerance below 0 is taken as 0, as the file is written.
  return (!used(LST_FUZZY) ||
          Typed_Box_Number(LST_FUZZY, v, nv::shell::Within_Single("Fuzzy Tolerance", "Import"))) &&
         Typed_Box_Number(DAT_SCALE, v, nv::shell::Above_Zero("Scale Factor", "Import")) &&
         Typed_Box_Number(DAT_X, v, finite("X-Value Origin Shift")) &&
         Typed_Box_Number(DAT_Y, v, finite("Y-Value Origin Shift")) &&
         (!used(DAT_SERV_MAX) ||
          Typed_Box_Number(DAT_SERV_MAX, v, nv::shell::Above_Zero("Maximum Service Line Length", "Import")));
}

void SetCustImport::CMD_SAVE_Click() {
  Grid->Hide_Edit(true);
  // Each box one number in its range, said where it is typed (the file was
  // written from their leading numbers, a text with none as 0).
  if (!boxes_hold_numbers()) return;
  std::string path;
  if (!choose_spec("*.cxi", "Customer CSV Import Specification Filename...", 2, path)) return;
  // Stripping first keeps the extension from doubling: homes.cxi stays homes.cxi, and homes
  // becomes homes.cxi.
  Ini_IO(0, nv::model::Strip_Extension(path) + ".cxi");
  spec_saved();
}

void SetCustImport::CMD_GET_Click() {
  std::string path;
  // The file's rows replace the grid's: an open edit would write over one.
  Grid->Hide_Edit(false);
  if (choose_spec("*.cxi", "Customer CSV Import Specification Filename...", 0, path)) {
    Ini_IO(1, path);
    Grid->List_Every_Item();
  }
}

void SetCustImport::CMD_CANCEL_Click() {
  nv::shell::settings_globals().Dialog_Result = -1;
  done(QDialog::Rejected);
}

// No endless call arises, because CMD_CANCEL_Click closes through done(), which does not come back
// to reject().
void SetCustImport::reject() { CMD_CANCEL_Click(); }

void SetCustImport::CMD_CLOSE_Click() {
  Grid->Hide_Edit(true);
  // Close keeps the choices in the last-used file: the boxes as Continue.
  if (!boxes_hold_numbers()) return;
  // -2 tells Close from Cancel (-1); both end the dialog as Rejected, so the Qt result alone
  // cannot separate them.
  nv::shell::settings_globals().Dialog_Result = -2;
  done(QDialog::Rejected);
}

void SetCustImport::CMD_CONTINUE_Click() {
  Grid->Hide_Edit(true);
  if (!boxes_hold_numbers()) return;
  if (import_type() == 15) {
    int located = 0;
    // Row 0 is the heading. A row counts when it has a source column and one of the four location
    // codes, and two such rows are enough: 406 and 407 both assigned give 2 and no question, 406
    // alone gives 1 and the question. Answering No leaves the dialog open.
    for (int r = 1; r < Grid->kRows && located < 2; ++r) {
      const int32_t code = Grid->GRD->RowData(r);
      if (!nv::shell::Buffer_To_Text(Grid->GRD->TextMatrix(r, 0)).empty() &&
          (code == 406 || code == 407 || code == 462 || code == 463))
        ++located;
    }
    if (located < 2 &&
        nv::platform::msg_box("No Columns Were Assigned To The Norvanta X & Y Coordinate Items. No Customer "
                              "Locations Will Be Created - Continue...",
                              "Norvanta Message...", NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES)
      return;
  }
  nv::shell::settings_globals().Dialog_Result = 0;
  done(QDialog::Accepted);
}

void SetCustImport::Form_Unload() {
  // The callback reads the boxes when it is run, so the widgets must still exist at that time. The
  // file name again follows Import_Type, which has to be the same as when the dialog was loaded.
  unload_options(this, kForm, 0, [this] {
    Ini_IO(0, nv::shell::settings_globals().Settings_Folder + cust_import_file(import_type()));
  });
}

void Show_SetCustImport(const std::string& caption) {
  // Construction already loads the lists and the file; the caption then replaces the title set
  // there. The callback gives run_modal the same path as the Continue button, checks included.
  SetCustImport dialog;
  dialog.setWindowTitle(qt_text(caption));
  nv::shell::run_modal(dialog, [&] { dialog.CMD_CONTINUE_Click(); });
}

}  // namespace nv::exchange
