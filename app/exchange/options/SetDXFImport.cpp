/*
 * Lets the user assign the layers of a DXF drawing to pipe sizes, valves, customers and service
 * lines, with units, scale, shift and tolerances. Construction reads the layer names from the
 * source, fills the lists and loads dxfimp.ini; when that cannot be done it sets No_Source, and
 * Show_SetDXFImport returns without showing the dialog. LST_Click derives the scale factor from
 * the two units and switches the customer boxes. CMD_Click serves six buttons by index, and Ini_IO
 * writes and reads the settings in one fixed line order, for the last-used file and for .dxi files
 * alike.
 */
#include "exchange/options/SetDXFImport.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QSignalBlocker>
#include <cmath>
#include <cstdio>

#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/menu_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/unit_factors.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/options/dxf_layers.h"
#include "exchange/options/layer_dialogs.h"
#include "exchange/options/option_files.h"
#include "lists/file_lists.h"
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

// One id serves placing the form, restoring its tab and unloading it, so the three calls must go
// on sharing it.
constexpr int16_t kForm = nv::shell::kFormSetDXFImport;

std::string ansi(const QString& s) { return nv::platform::utf8_to_ansi(s.toStdString()); }

// "0.0000" with the user's decimal mark.
std::string four_places(double v) {
  // snprintf never writes past the buffer: a text too long for it is cut.
  char b[64];
  std::snprintf(b, sizeof b, "%.4f", v);
  std::string s = b;
  // The scale box is read as typed text, so it gets the user's mark: 3.28084 becomes \"3.2808\",
  // or \"3,2808\" where the mark is a comma.
  const char mark = nv::shell::text_conversion_state().Locale_Separators.decimal;
  for (char& c : s)
    if (c == '.') c = mark;
  return s;
}

}  // namespace

SetDXFImport::SetDXFImport(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetDXFImport");
  setWindowTitle("DXF Import Specifications...");
  LayerDialogFrame frame(this, TB, FRM);
  auto* g0 = frame.page(0, "Pipe Settings");
  auto* g1 = frame.page(1, "Other Settings");
  // The number is the label's slot in LBL. LST_Click switches labels 6 and 13 by that number, so
  // renumbering a label means changing it there too.
  auto label = [&](int i, const char* text, QGridLayout* g, int row, int col = 0) {
    LBL[size_t(i)] = new QLabel(text, g->parentWidget());
    g->addWidget(LBL[size_t(i)], row, col);
    return LBL[size_t(i)];
  };
  label(0, "Pipe Layers...", g0, 0);
  Grid = std::make_unique<AssignmentGrid>(FRM[0], "Layer Assignment", "Pipe Size", kRows,
                                          AssignmentGrid::Kind::Layers);
  Grid->GRD->setToolTip("Click In Data Cells To Make Pipe Layer Assignments");
  g0->addWidget(Grid->GRD, 1, 0, 1, 2);
  // These are the grid's own two edit lists under a second name, not further widgets. Entries put
  // into the first one are also the layers offered in the grid.
  LST_ED = {Grid->LST_GRD_SHP, Grid->LST_GRD_NV};
  for (auto* e : LST_ED) e->setToolTip("Select An Item From The List");
  CMD[2] =
      frame.button(g0, 2, 0, "Clea&r Pipe Layer Assignments", "Click To Clear The Pipe Layer Assignments", 2);
  // The reader takes the tolerance in model length units.
  label(4, "Fuzzy Tolerance (Model Length Units):", g0, 3);
  LST[0] = frame.list(g0, 3, "Either Type A Value Or Select An Item From The List", true);
  label(7, "Arc Resolution (Degrees):", g0, 4);
  LST[1] = frame.list(g0, 4, "Either Type A Value Or Select An Item From The List - Enter 0 To Preserve Arcs",
                      true);
  label(8, "Pipe Length Units (Model Coordinate Units):", g0, 5);
  LST[9] = frame.list(g0, 5, "Dimensional Units - Select An Item From The List");
  CK[0] = new QCheckBox("Assign Entity Handle To Pipe Link ID Number", FRM[0]);
  CK[0]->setToolTip("Select To Assign Entity Handle To The Pipe Link ID Number");
  g0->addWidget(CK[0], 6, 0, 1, 2);
  label(1, "Valve Node Layer:", g0, 7);
  LST[2] = frame.list(g0, 7, "Attribute Valve Layer - Select An Item From The List");
  LBL[10] = new QLabel("Regulator Symbol Layer:", FRM[0]);
  LBL[10]->hide();
  // This list and LST[8] are hidden, but both have a line in the file, which keeps the lines after
  // them in place.
  LST[10] = frame.hidden_list(FRM[0], "Regulator Symbol Layer - Select An Item From The List");

  label(2, "Drawing Coordinate Units:", g1, 0);
  LST[3] = frame.list(g1, 0, "Dimensional Units - Select An Item From The List");
  label(13, "Scale Factor:", g1, 1);
  DAT[0] = new QLineEdit(" ", FRM[1]);
  DAT[0]->setToolTip("Scale Factor - Type A Value");
  g1->addWidget(DAT[0], 1, 1);
  label(12, "Origin Shift (Drawing Coordinate Units)", g1, 2);
  auto* shift = new QHBoxLayout;
  LBL[14] = new QLabel("X:", FRM[1]);
  DAT[1] = new QLineEdit(" ", FRM[1]);
  DAT[1]->setToolTip("X-Value Origin Shift - Type A Value");
  LBL[15] = new QLabel("Y:", FRM[1]);
  DAT[2] = new QLineEdit(" ", FRM[1]);
  DAT[2]->setToolTip("Y-Value Origin Shift - Type A Value");
  for (QWidget* w : std::initializer_list<QWidget*>{LBL[14], DAT[1], LBL[15], DAT[2]}) shift->addWidget(w);
  g1->addLayout(shift, 3, 0, 1, 2);
  label(3, "Model Coordinate Units:", g1, 4);
  LBL_XYUS = new QLabel(FRM[1]);
  g1->addWidget(LBL_XYUS, 4, 1);
  label(5, "Customer Layer:", g1, 5);
  LST[5] = frame.list(g1, 5, "Customer Layer - Select An Item From The List");
  label(6, "Customer Entity Type:", g1, 6);
  LST[6] = frame.list(g1, 6, "Customer Entity Type - Select An Item From The List");
  label(11, "Service Line Layer:", g1, 7);
  LST[7] = frame.list(g1, 7, "Service Line Layer - Select An Item From The List");
  LBL[9] = new QLabel("User Text Layer:", FRM[1]);
  LBL[9]->hide();
  LST[8] = frame.hidden_list(FRM[1], "User Text Layer - Select An Item From The List");
  CK[1] = new QCheckBox("Allow Multiple Customers At Same Location", FRM[1]);
  CK[1]->setToolTip("Select To Allow Multiple Customers At The Same Location");
  g1->addWidget(CK[1], 8, 0, 1, 2);
  CK[2] = new QCheckBox("Assign Text Value To Customer Link ID Number", FRM[1]);
  CK[2]->setToolTip("Select To Assign A Text Value To The Customer Link ID Number");
  g1->addWidget(CK[2], 9, 0, 1, 2);
  g1->setRowStretch(10, 1);
  // The filter gives the three number boxes their double click, focus and Enter behaviour; see
  // eventFilter.
  for (auto* d : DAT) d->installEventFilter(this);

  CMD[5] = frame.button(nullptr, 0, 0, "Set &Default Values",
                        "Click To Set The Displayed Values As The Default Values");
  CMD[4] = frame.button(nullptr, 0, 1, "&Save Specification", "Click To Save The Current Specification");
  CMD[3] =
      frame.button(nullptr, 0, 2, "&Open Specification", "Click To Open A Previously Saved Specification");
  CMD[1] = frame.button(nullptr, 1, 0, "Ca&ncel", "Click To Exit Without Importing");
  CMD_CLOSE = frame.button(nullptr, 1, 1, "C&lose", "Click To Exit & Save Changes Without Importing");
  CMD[0] = frame.button(nullptr, 1, 2, "&Continue...", "Click To Proceed");
  // The index passed on is the case number in CMD_Click, so a button's slot in CMD decides what it
  // does. All six slots must be filled before this loop.
  for (int i = 0; i < 6; ++i)
    connect(CMD[size_t(i)], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  connect(CMD_CLOSE, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  // Just these three lists have boxes that depend on them: drawing units, customer layer and
  // customer entity type.
  for (int i : {3, 5, 6})
    connect(LST[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { LST_Click(i); });
  connect(TB, &QTabWidget::currentChanged, this, [this] { TB_Click(); });
  resize(nv::platform::px_from_twips_x(7500), nv::platform::px_from_twips_y(7600));
  // Form_Load can leave early with No_Source set. A constructor has no return value, so the flag
  // is how the caller learns of it.
  Form_Load();
}

void SetDXFImport::Form_Load() {
  auto& g = nv::shell::settings_globals();
  const std::string source = exchange_state().Import_Source_Path;
  // Checked before the file is read; leaving here means that no list is filled and no settings are
  // loaded.
  if (source_missing(source)) {
    No_Source = true;
    return;
  }
  std::vector<std::string> layers;
  if (!Read_DXF_Layers(source, layers)) {
    Export_Log_Line("Import Error - Corrupt Or Unusal DXF File...", "", "", 1);
    nv::platform::msg_box(
        "No Layers Found - The DXF File Holds No Layer Table And None Of Its Entities Names A Layer...",
        "Norvanta Error...", NV_MB_OK | NV_MB_CRITICAL);
    // A file that names no layer has nothing to assign: the import ends
    // with the message instead of a dialog of empty lists.
    No_Source = true;
    exchange_state().Import_Source_Refused = true;
    // The same result as Cancel, so the caller does not go on to import.
    g.Dialog_Result = -1;
    Show_Last_Status();
    return;
  }
  auto& eds = Grid->shp_list();
  eds.clear();
  // The blank entry stands for no layer. copy_entries carries it into the other layer lists, where
  // Ini_IO selects it as the default and LST_Click takes it as no customer layer.
  eds.add_item("", 0);
  for (const auto& l : layers) eds.add_item(l, 0);
  nv::lists::Make_File_List(Grid->nv_list(), "PIPE", 1);
  for (int i : {0, 1}) {
    nv::lists::ComboBoxList l(LST[size_t(i)]);
    l.clear();
    l.add_item("0", 0);
    nv::lists::Make_List(l, "1TO10", 0);
  }
  // Has to follow the filling of the first list, since it copies the entries that are there at
  // this moment.
  copy_entries(LST_ED[0], {LST[2], LST[5], LST[7], LST[8]});
  {
    // Adding entries can change the current index and so run LST_Click(3), which works from the
    // model unit label that is not filled until further down. The blocker ends with this block.
    QSignalBlocker quiet(LST[3]);
    nv::lists::ComboBoxList units(LST[3]);
    units.clear();
    units.add_item("Other", 0);
    nv::lists::Make_Unit_List(units, "XYUS", 0);
  }
  {
    QSignalBlocker quiet(LST[6]);
    nv::lists::ComboBoxList kinds(LST[6]);
    kinds.clear();
    kinds.add_item("Text Location", 1);
    kinds.add_item("Block Insert Location", 2);
    // Starts with no entity type chosen. LST_Click treats this like text, and the writer turns it
    // into the first entry.
    LST[6]->setCurrentIndex(-1);
  }
  nv::lists::ComboBoxList lus(LST[9]);
  nv::lists::Make_Unit_List(lus, "LUS", 1);
  LBL_XYUS->setText(qt_text(nv::shell::model_values().Unit_Names[5]));
  // The unit label must be set before this call: the reader runs LST_Click(3), which takes the
  // model unit from the label.
  Ini_IO(1, g.Settings_Folder + "dxfimp.ini");
  // Brings the customer boxes in line with the layer just loaded, also when selecting it changed
  // no index and sent no signal.
  LST_Click(5);
  LBL_XYUS->setText(qt_text(nv::shell::model_values().Unit_Names[5]));
  nv::shell::Place_Form_Over(this, kForm, 0.5f, 0.5f, nv::shell::main_window_hooks().Main_Window());
  restore_tab(TB, FRM, kForm);
}

void SetDXFImport::showEvent(QShowEvent* e) {
  FormDialog::showEvent(e);
  Grid->Layout_Grid();
}

// Action 0 writes, 1 reads, and others do nothing. The order is two tolerances, the layer and unit
// lines, the check boxes, the scale, the two shifts and then the layer pairs. Both halves must
// keep to it, since a value is known by its line alone.
void SetDXFImport::Ini_IO(int16_t action, const std::string& path) {
  auto list = [this](int i) { return nv::lists::ComboBoxList(LST[size_t(i)]); };
  if (action == 0) {
    // A box that is no number keeps the file as it stood.
    std::optional<std::string> tolerances[2];
    std::optional<double> shifts[2];
    // Each test stores its value and checks it in one go, and the first failure ends the chain.
    // All four come before the writer is opened, which is what leaves the old file untouched.
    if (!(tolerances[0] = tolerance_text(LST[0], "Fuzzy Tolerance")) ||
        !(tolerances[1] = tolerance_text(LST[1], "Arc Resolution")) ||
        !(shifts[0] = nv::shell::Box_Value(DAT[1], nv::shell::Any_Number("X-Value Origin Shift", "Import"))) ||
        !(shifts[1] = nv::shell::Box_Value(DAT[2], nv::shell::Any_Number("Y-Value Origin Shift", "Import"))))
      return;
    nv::platform::VbTextWriter out;
    if (!nv::model::Side_File_Opened(out, path)) return;
    for (int i : {0, 1}) {
      // A negative value shows as 0 as well as being written so.
      const std::string& t = *tolerances[i];
      // Typing -3 yields the text \"0\", and the box is changed to match what goes into the file.
      if (t == "0") LST[size_t(i)]->setEditText("0");
      out.print_line(t);
    }
    out.print_line(list(2).text());
    out.print_line(list(3).text());
    // The fifth line is a placeholder. The reader skips one line at this point, so dropping it
    // here would shift all that follows.
    out.print_line("");
    out.print_line(list(5).text());
    // Without a choice there would be no entity code to write, so the first entry, Text Location
    // with code 1, is taken and shown.
    if (LST[6]->currentIndex() < 0) LST[6]->setCurrentIndex(0);
    out.print_line(std::to_string(nv::lists::Get_List_Code(list(6))));
    out.print_line(list(7).text());
    out.print_line(list(8).text());
    out.print_line(list(9).text());
    out.print_line(list(10).text());
    for (auto* c : CK) out.print_line(c->isChecked() ? "1" : "0");
    // The reader multiplies by the factor: a blank or a factor of 0 or
    // less would put the whole drawing on one point.
    out.print_line(positive_number(ansi(DAT[0]->text()), "1"));
    // Both values are present here, because the function has returned above if either box held no
    // number.
    for (const std::optional<double>& v : shifts) out.print_line(nv::platform::vb_cstr(*v));
    Grid->write_pairs(out);
    nv::model::Side_File_Closed(out);
    return;
  }
  if (action != 1) return;
  nv::platform::VbTextReader in;
  // Without a readable file the boxes get fixed defaults, the units come from the model, and the
  // grid's texts are cleared. The tests run from the empty path to the actual open, so open is not
  // tried on a file that is not there.
  if (path.empty() || nv::model::File_Exists(path, 0) == 0 || !in.open(nv::model::find_file_on_disk(path))) {
    for (int i : {0, 1}) select_text(LST[size_t(i)], "1");
    for (int i : {2, 5, 7, 8}) select_text(LST[size_t(i)], "");
    if (!select_unit(LST[3], "XYUS", nv::shell::model_values().Coord_Units)) select_text(LST[3], "Other");
    // Called directly because selecting the entry that is already current sends no signal, and the
    // scale box would not be worked out.
    LST_Click(3);
    select_unit(LST[9], "LUS", nv::shell::model_values().Unit_Names[2]);
    for (auto* c : CK) c->setChecked(false);
    DAT[1]->setText("0");
    DAT[2]->setText("0");
    Grid->Clear_Texts();
    return;
  }
  std::string text;
  double v = 0;
  int64_t n = 0;
  // A number the file does not hold (a cut or foreign file) shows the
  // default, so the boxes hold numbers the import can take.
  for (int i : {0, 1}) {
    // The default goes in first and is replaced only when the line holds a number, so a damaged
    // line leaves 1 in the box.
    select_text(LST[size_t(i)], "1");
    if (option_line(in, text) && nv::shell::whole_number(text, v)) LST[size_t(i)]->setEditText(qt_text(text));
  }
  for (int i : {1, 2}) DAT[size_t(i)]->setText("0");
  if (option_line(in, text)) select_text(LST[size_t(2)], text);
  if (option_line(in, text)) {
    select_text(LST[size_t(3)], text);
    LST_Click(3);
  }
  option_line(in, text);  // kept empty
  if (option_line(in, text)) select_text(LST[size_t(5)], text);
  if (option_int(in, n, INT16_MIN, INT16_MAX)) {
    select_code(LST[6], int16_t(n));
  }
  for (int i : {7, 8, 9, 10})
    if (option_line(in, text)) select_text(LST[size_t(i)], text);
  for (auto* c : CK)
    if (option_int(in, n, -1, 1)) c->setChecked(n != 0);
  // Written as !(v > 0) rather than v <= 0 so that a NaN also falls back to 1. The result is set
  // after LST_Click(3) above and takes the place of the factor worked out there.
  if (!option_number(in, v) || !(v > 0)) v = 1;
  DAT[0]->setText(qt_text(shown_number(v)));
  for (int i : {1, 2})
    if (option_number(in, v)) DAT[size_t(i)]->setText(qt_text(shown_number(v)));
  Grid->read_pairs(in);
}

// The index is the list's slot in LST; other slots have no dependents and do nothing. The code
// also calls this itself, since Qt sends a signal only when an index changes.
void SetDXFImport::LST_Click(int index) {
  if (index == 3) {
    const std::string units = nv::shell::Buffer_To_Text(ansi(LST[3]->currentText()));
    double factor = 0;
    if (units != "Other") {
      const double model = nv::shell::Get_Unit_Factor("LUS", ansi(LBL_XYUS->text()));
      const double drawing = nv::shell::Get_Unit_Factor("LUS", units);
      // Drawing factor 1 over model factor 0.3048 gives 3.28084, shown as 3.2808 with the box
      // locked. If either unit has no positive length factor the result is 0, which unlocks the
      // box. The test on model also keeps the division from a zero divisor.
      factor = model > 0 && drawing > 0 ? drawing / model : 0;
    }
    // No length factor ties drawing units to degrees: the user types one.
    const bool typed = factor <= 0;
    LBL[13]->setEnabled(typed);
    DAT[0]->setEnabled(typed);
    if (!typed) DAT[0]->setText(qt_text(four_places(factor)));
  } else if (index == 5) {
    const bool on = !nv::shell::Buffer_To_Text(ansi(LST[5]->currentText())).empty();
    for (QWidget* w : std::initializer_list<QWidget*>{LBL[6], LST[6], CK[1], CK[2]}) w->setEnabled(on);
    // The line above has just enabled CK[2] along with the rest; the entity type may have to turn
    // it off again.
    if (on) LST_Click(6);
  } else if (index == 6) {
    // With no customer layer the type list is off, and its choice must not turn CK[2] back on.
    if (!LST[6]->isEnabled()) return;
    // Only text can supply a link ID, so a block insert turns the box off. No choice yet counts as
    // text, the entry that the writer would pick.
    CK[2]->setEnabled(nv::lists::Get_List_Code(nv::lists::ComboBoxList(LST[6])) == 1 ||
                      LST[6]->currentIndex() < 0);
  }
}

void SetDXFImport::TB_Click() { enable_tab_page(TB, FRM); }

bool SetDXFImport::boxes_hold_numbers() {
  using nv::shell::Typed_Box_Number;
  double v = 0;
  // A tolerance below 0 is taken as 0, as the file is written.
  const auto single = [](const char* what) { return nv::shell::Within_Single(what, "Import"); };
  const auto finite = [](const char* what) { return nv::shell::Any_Number(what, "Import"); };
  // The chain stops at the first box that fails. The scale is tested just when the user types it,
  // and isEnabledTo(FRM[1]) leaves out the page's own state, so a scale in use is still tested
  // while the first page is in front.
  return Typed_Box_Number(LST[0], v, single("Fuzzy Tolerance")) &&
         Typed_Box_Number(LST[1], v, single("Arc Resolution")) &&
         (!DAT[0]->isEnabledTo(FRM[1]) ||
          Typed_Box_Number(DAT[0], v, nv::shell::Above_Zero("Scale Factor", "Import"))) &&
         Typed_Box_Number(DAT[1], v, finite("X-Value Origin Shift")) &&
         Typed_Box_Number(DAT[2], v, finite("Y-Value Origin Shift"));
}

void SetDXFImport::CMD_Click(int index) {
  auto& g = nv::shell::settings_globals();
  // Set for all six buttons before the switch; Cancel then overrides it with -1. For buttons that
  // leave the dialog open, the value is replaced by the way the dialog is closed later.
  g.Dialog_Result = 0;
  std::string path;
  switch (index) {
    case 0:
      // Each box one number in its range, said where it is typed (a text
      // was read by its leading digits, one with none as 0).
      if (!boxes_hold_numbers()) break;
      Grid->Hide_Edit(true);  // a pick still open counts
      done(QDialog::Accepted);
      break;
    case 1:
      g.Dialog_Result = -1;
      done(QDialog::Rejected);
      break;
    case 2:
      Grid->Hide_Edit(false);
      // The open edit was dropped first, so it cannot write a layer back into a cleared row.
      if (ask_clear_layers()) Grid->Clear_Texts();
      break;
    case 3:
      // Dropped rather than kept: the rows read from the file replace those of the grid, and a
      // late edit would change one of them.
      Grid->Hide_Edit(false);
      if (choose_spec("*.dxi", "DXF Import Specification Filename...", 0, path)) Ini_IO(1, path);
      break;
    case 4:
      Grid->Hide_Edit(true);
      if (!boxes_hold_numbers()) break;
      if (!choose_spec("*.dxi", "DXF Import Specification Filename...", 2, path)) break;
      // The typed extension is replaced, so streets.txt is saved as streets.dxi and matches the
      // filter used to open it.
      Ini_IO(0, nv::model::Strip_Extension(path) + ".dxi");
      spec_saved();
      break;
    case 5:
      nv::shell::show_form("SetDefaults", true);
      LBL_XYUS->setText(qt_text(nv::shell::model_values().Unit_Names[5]));
      // New defaults can change the model unit, and with it the scale factor. The label must be
      // refreshed first, since LST_Click reads the unit from it.
      LST_Click(3);
      break;
    default:
      break;
  }
}

void SetDXFImport::CMD_CLOSE_Click() {
  // Done before the check and the closing, so a layer picked but not yet entered in its cell is
  // part of what is kept.
  Grid->Hide_Edit(true);
  // Close keeps the choices in the last-used file: the boxes as Continue.
  if (!boxes_hold_numbers()) return;
  nv::shell::settings_globals().Dialog_Result = -2;
  done(QDialog::Rejected);
}

// Returning true ends the event here: after a double click the line edit does not go on to select
// a word in the emptied box. Focus passes through, so the box still handles it after its text is
// selected. Events of other objects go to the base class.
bool SetDXFImport::eventFilter(QObject* o, QEvent* e) {
  for (auto* d : DAT) {
    if (o != d) continue;
    if (e->type() == QEvent::MouseButtonDblClick) {
      d->clear();
      return true;
    }
    if (e->type() == QEvent::FocusIn) d->selectAll();
    if (nv::shell::Enter_Moves_Focus(this, e)) return true;
  }
  return FormDialog::eventFilter(o, e);
}

void SetDXFImport::Form_Unload() {
  // Unlike the fixed first page of some dialogs, the current tab is handed over here and Form_Load
  // restores it by the form id. The callback reads the boxes when run, so the widgets must still
  // exist then.
  unload_options(this, kForm, int16_t(TB->currentIndex()),
                 [this] { Ini_IO(0, nv::shell::settings_globals().Settings_Folder + "dxfimp.ini"); });
}

void Show_SetDXFImport(const std::string& caption) {
  SetDXFImport dialog;
  // Tested right after construction, before the dialog can be shown with empty lists. The message,
  // where there is one, has already been given by Form_Load.
  if (dialog.No_Source) return;  // Dialog_Result is -1: nothing to import
  dialog.setWindowTitle(qt_text(caption));
  // Gives run_modal the same path as the Continue button, so the number boxes are checked there
  // too.
  nv::shell::run_modal(dialog, [&] { dialog.CMD_Click(0); });
}

}  // namespace nv::exchange
