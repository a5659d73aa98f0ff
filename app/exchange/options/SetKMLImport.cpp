/*
 * Lets the user assign the folders of a KML file to pipe sizes and set the tolerance, length unit
 * and customer folder for its import. The constructor builds the pages and runs Form_Load, which
 * reads the folder names from the source file, fills the lists from them and only then lets Ini_IO
 * select the saved values. A grid row shows a readable folder name, while its row data holds a
 * slot in Folder_Names, where the raw name is kept for writing. Without a source file No_Source is
 * set and the form is left unfilled, so it has to be tested before the dialog is shown.
 */
#include "exchange/options/SetKMLImport.h"

#include <QGridLayout>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/menu_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/kml/kml_import.h"
#include "exchange/options/layer_dialogs.h"
#include "exchange/options/option_files.h"
#include "lists/file_lists.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "lists/unit_lists.h"
#include "model/model_file_set.h"
#include "platform/num_text.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"

namespace nv::exchange {
namespace {

constexpr int16_t kForm = nv::shell::kFormSetKMLImport;

// Turns each &quot; into a plain quote mark for display: &quot;Main&quot; St becomes "Main" St.
// The loop ends because the mark put in can never form part of another &quot;. The argument is a
// copy, so the caller's raw name stays as it was.
std::string quotes_shown(std::string s) {
  for (std::size_t at; (at = s.find("&quot;")) != std::string::npos;) s.replace(at, 6, "\"");
  return s;
}

}  // namespace

SetKMLImport::SetKMLImport(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetKMLImport");
  setWindowTitle("KML Import Specifications...");
  LayerDialogFrame frame(this, TB, FRM);
  auto* g0 = frame.page(0, "Pipe Settings");
  auto* g1 = frame.page(1, "Other Settings");
  // With no grid given, the label is only made a child of the second page and takes no place in a
  // layout; such callers hide it at once.
  auto label = [&](int i, const char* text, QGridLayout* g, int row) {
    LBL[size_t(i)] = new QLabel(text, g ? g->parentWidget() : FRM[1]);
    if (g) g->addWidget(LBL[size_t(i)], row, 0);
    return LBL[size_t(i)];
  };
  label(0, "Pipe Folders...", g0, 0);
  Grid = std::make_unique<AssignmentGrid>(FRM[0], "Folder Assignment", "Pipe Size", kRows,
                                          AssignmentGrid::Kind::Layers);
  Grid->GRD->setToolTip("Click In Data Cells To Make Pipe Layer Assignments");
  g0->addWidget(Grid->GRD, 1, 0, 1, 2);
  LST_ED = {Grid->LST_GRD_SHP, Grid->LST_GRD_NV};
  for (auto* e : LST_ED) e->setToolTip("Select An Item From The List");
  CMD_CLEAR = frame.button(g0, 2, 0, "Clea&r Pipe Folder Assignments",
                           "Click To Clear The Pipe Layer Assignments", 2);
  label(4, "Fuzzy Tolerance (Model Length Units):", g0, 3);
  LST_FUZZY = frame.list(g0, 3, "Either Type A Value Or Select An Item From The List", true);
  label(8, "Pipe Length Units:", g0, 4);
  LST_LUS = frame.list(g0, 4, "Dimensional Units - Select An Item From The List");
  label(3, "Model Coordinate Units:", nullptr, 0)->hide();
  LST_MDLUS = frame.hidden_list(FRM[0], "Dimensional Units - Select An Item From The List");
  LBL_XYUS = new QLabel(FRM[0]);
  LBL_XYUS->hide();

  label(5, "Customer Folder:", g1, 0);
  LST_CUST = frame.list(g1, 0, "Customer Layer - Select An Item From The List");
  CK_MULTI_C = new QCheckBox("Allow Multiple Customers At Same Location", FRM[1]);
  CK_MULTI_C->setToolTip("Select To Allow Multiple Customers At The Same Location");
  g1->addWidget(CK_MULTI_C, 1, 0, 1, 2);
  CK_CID = new QCheckBox("Assign Text Value To Customer Link ID Number", FRM[1]);
  CK_CID->setToolTip("Select To Assign A Text Value To The Customer Link ID Number");
  CK_CID->hide();
  // These lists are never shown, but Ini_IO still reads and writes their lines, which keeps the
  // later lines of the file in their places.
  LST_SERV = frame.hidden_list(FRM[1], "Service Line Layer - Select An Item From The List");
  LST_GTX = frame.hidden_list(FRM[1], "User Text Layer - Select An Item From The List");
  LST_VALVE = frame.hidden_list(FRM[1], "Attribute Valve Layer - Select An Item From The List");
  LST_REG = frame.hidden_list(FRM[1], "Regulator Symbol Layer - Select An Item From The List");
  for (auto [i, text] : {std::pair{11, "Service Line Folder:"},
                         {9, "User Text Folder:"},
                         {1, "Valve Node Folder:"},
                         {10, "Regulator Symbol Folder:"}})
    label(i, text, nullptr, 0)->hide();
  g1->setRowStretch(2, 1);

  CMD_DEFAULT = frame.button(nullptr, 0, 0, "Set &Default Values",
                             "Click To Set The Displayed Values As The Default Values");
  CMD_SAVE = frame.button(nullptr, 0, 1, "&Save Specification", "Click To Save The Current Specification");
  CMD_OPEN =
      frame.button(nullptr, 0, 2, "&Open Specification", "Click To Open A Previously Saved Specification");
  CMD_CANCEL = frame.button(nullptr, 1, 0, "Ca&ncel", "Click To Exit Without Importing");
  CMD_CLOSE = frame.button(nullptr, 1, 1, "C&lose", "Click To Exit & Save Changes Without Importing");
  CMD_CONTINUE = frame.button(nullptr, 1, 2, "&Continue...", "Click To Proceed");
  connect(CMD_CLEAR, &QPushButton::clicked, this, [this] { CMD_CLEAR_Click(); });
  connect(CMD_DEFAULT, &QPushButton::clicked, this, [this] { CMD_DEFAULT_Click(); });
  connect(CMD_SAVE, &QPushButton::clicked, this, [this] { CMD_SAVE_Click(); });
  connect(CMD_OPEN, &QPushButton::clicked, this, [this] { CMD_OPEN_Click(); });
  connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { CMD_CANCEL_Click(); });
  connect(CMD_CLOSE, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  connect(CMD_CONTINUE, &QPushButton::clicked, this, [this] { CMD_CONTINUE_Click(); });
  connect(LST_CUST, &QComboBox::currentIndexChanged, this, [this] { LST_CUST_Click(); });
  connect(TB, &QTabWidget::currentChanged, this, [this] { TB_Click(); });
  resize(nv::platform::px_from_twips_x(7200), nv::platform::px_from_twips_y(7000));
  // Comes last because it uses the widgets made above, and with the signals connected a customer
  // folder selected from the file already reaches LST_CUST_Click.
  Form_Load();
}

void SetKMLImport::Form_Load() {
  auto& g = nv::shell::settings_globals();
  const std::string source = exchange_state().Import_Source_Path;
  if (source_missing(source)) {
    No_Source = true;
    return;
  }
  std::vector<std::string> names;
  Read_KML_Folders(source, names);
  // The folders past the table are not offered: a row could not name them.
  if (names.size() > std::size_t(kFolderSlots) + 1) names.resize(std::size_t(kFolderSlots) + 1);
  if (names.empty()) names.assign(1, "");
  // Slot 0 is kept blank to mean no folder, so real folders start at 1 and the count is one less
  // than the size: four names give a Folder_Count of 3. An empty result becomes the single blank
  // slot and a count of 0.
  names[0].clear();
  Folder_Names = std::move(names);
  Folder_Count = int16_t(Folder_Names.size() - 1);
  auto& folders = Grid->shp_list();
  folders.clear();
  folders.add_item("", 0);
  if (Folder_Count > 0) {
    // Each entry carries its slot as item data, because the text shown has been converted and can
    // differ from the raw name.
    for (int i = 1; i <= Folder_Count; ++i)
      folders.add_item(nv::shell::Buffer_To_Text(quotes_shown(Folder_Names[size_t(i)])), i);
  } else {
    // The dialog still opens after the message; Ini_IO tests Folder_Count so that this "0" is not
    // written as a folder name.
    folders.add_item("0", 0);
    Export_Log_Line("Import Error - Corrupt Or Unusual KML File...", "", "", 1);
    nv::platform::msg_box("Folder Names Not Found - Ensure That KML File Is Properly Formatted...",
                          "Norvanta Error...", NV_MB_OK | NV_MB_CRITICAL);
  }
  nv::lists::Make_File_List(Grid->nv_list(), "PIPE", 1);
  nv::lists::ComboBoxList fuzzy(LST_FUZZY), lus(LST_LUS);
  fuzzy.clear();
  fuzzy.add_item("0", 0);
  nv::lists::Make_List(fuzzy, "1TO10", 0);
  // The grid's folder list is the source of the copies, so it must be full by now, and the copies
  // must be made before Ini_IO selects entries in them by text.
  copy_entries(LST_ED[0], {LST_VALVE, LST_CUST, LST_SERV, LST_GTX});
  nv::lists::Make_Unit_List(lus, "LUS", 1);
  Ini_IO(1, g.Settings_Folder + "kmlimp.ini");
  // The index signal does not fire when the selection stays the same, so the state of the
  // multiple-customer box is set here in any case.
  LST_CUST_Click();
  LBL_XYUS->setText(qt_text(nv::shell::model_values().Unit_Names[5]));
  nv::shell::Place_Form_Over(this, kForm, 0.5f, 0.5f, nv::shell::main_window_hooks().Main_Window());
  restore_tab(TB, FRM, kForm);
}

void SetKMLImport::showEvent(QShowEvent* e) {
  FormDialog::showEvent(e);
  Grid->Layout_Grid();
}

// Action 0 writes, 1 reads, any other does nothing. The lines have no keys, only an order:
// tolerance, valve folder, coordinate unit, customer, service line and text folders, length unit,
// regulator folder and two flags, ten in all, then the grid's pairs. A line added or moved in one
// half must be added or moved in the other.
void SetKMLImport::Ini_IO(int16_t action, const std::string& path) {
  nv::lists::ComboBoxList valve(LST_VALVE), cust(LST_CUST), serv(LST_SERV), gtx(LST_GTX), lus(LST_LUS),
      reg(LST_REG), mdlus(LST_MDLUS);
  if (action == 0) {
    // A tolerance that is no number keeps the file as it stood.
    const std::optional<std::string> tolerance = tolerance_text(LST_FUZZY);
    if (!tolerance) return;
    nv::platform::VbTextWriter out;
    if (!nv::model::Side_File_Opened(out, path)) return;
    // The "0" of a document without folders names no folder of it.
    auto folder = [this](nv::lists::ComboBoxList& l) { return Folder_Count > 0 ? l.text() : std::string(); };
    out.print_line(*tolerance);
    out.print_line(folder(valve));
    // KML coordinates are longitudes and latitudes, whatever the model's.
    out.print_line("Degrees L/L");
    out.print_line(folder(cust));
    out.print_line(folder(serv));
    out.print_line(folder(gtx));
    out.print_line(lus.text());
    out.print_line(reg.text());
    out.print_line(CK_MULTI_C->isChecked() ? "1" : "0");
    out.print_line(CK_CID->isChecked() ? "1" : "0");
    // A row keeps the raw name of the folder it was given; slot 0, the "0"
    // a document without folders offers, names none: written blank, it is
    // no folder that a later file's rows or the import would look for.
    Grid->write_pairs(out, [this](int r) -> std::optional<std::string> {
      const int32_t slot = Grid->GRD->RowData(r);
      // A row whose loaded name matched no folder of this document has slot -1, and there is no
      // raw name to give for it. With three folders, slot 2 gives Folder_Names[2], while -1 or 4
      // gives none.
      if (slot < 0 || slot > Folder_Count) return std::nullopt;
      return Folder_Names[size_t(slot)];
    });
    nv::model::Side_File_Closed(out);
    return;
  }
  if (action != 1) return;
  nv::platform::VbTextReader in;
  if (path.empty() || nv::model::File_Exists(path, 0) == 0 || !in.open(nv::model::find_file_on_disk(path))) {
    // With no file to read, the form goes back to its defaults: tolerance 0, no folders, the
    // model's own length unit, both boxes off and an empty grid.
    select_text(LST_FUZZY, "0");
    for (auto* l : {&valve, &cust, &serv, &gtx}) nv::lists::Select_List_Text(*l, "");
    select_unit(LST_LUS, "LUS", nv::shell::model_values().Unit_Names[2]);
    CK_MULTI_C->setChecked(false);
    CK_CID->setChecked(false);
    Grid->Clear_Texts();
    return;
  }
  std::string text;
  int64_t flag = 0;
  // A tolerance the file does not hold (a cut or foreign file) leaves the
  // box's default, so the box holds a number the import can take.
  if (double v = 0; option_line(in, text) && nv::shell::whole_number(text, v))
    LST_FUZZY->setEditText(qt_text(text));
  // A line that can't be read leaves its list as it was, and the reads after it are still tried.
  if (option_line(in, text)) nv::lists::Select_List_Text(valve, text);
  if (option_line(in, text)) nv::lists::Select_List_Text(mdlus, text);
  if (option_line(in, text)) nv::lists::Select_List_Text(cust, text);
  if (option_line(in, text)) nv::lists::Select_List_Text(serv, text);
  if (option_line(in, text)) nv::lists::Select_List_Text(gtx, text);
  if (option_line(in, text)) nv::lists::Select_List_Text(lus, text);
  if (option_line(in, text)) nv::lists::Select_List_Text(reg, text);
  if (option_int(in, flag, 0, 1)) CK_MULTI_C->setChecked(flag != 0);
  if (option_int(in, flag, 0, 1)) CK_CID->setChecked(flag != 0);
  Grid->read_pairs(in, [this](int r, const std::string& line) {
    Grid->GRD->setTextMatrix(r, 0, quotes_shown(line));
    int32_t slot = -1;
    // The raw line is compared with the raw names, not with the text shown, so a name holding
    // &quot; still matches. The search starts at 1, so a blank line is not tied to slot 0, and it
    // stops at the first match: with the same name in slots 2 and 5 the row gets 2. No match
    // leaves -1, though the name still shows in the grid.
    for (int i = 1; i <= Folder_Count && slot < 0; ++i)
      if (Folder_Names[size_t(i)] == line) slot = i;
    Grid->GRD->setRowData(r, slot);
  });
}

void SetKMLImport::LST_CUST_Click() {
  // Several customers at one place only matter once a customer folder is chosen. The tick is kept
  // while the box is disabled, and Ini_IO writes it all the same.
  CK_MULTI_C->setEnabled(!nv::shell::Buffer_To_Text(nv::lists::ComboBoxList(LST_CUST).text()).empty());
}

void SetKMLImport::TB_Click() { enable_tab_page(TB, FRM); }

void SetKMLImport::CMD_CLEAR_Click() {
  // The open edit is dropped before the question is put, so it is lost even if the user then
  // decides not to clear.
  Grid->Hide_Edit(false);
  if (ask_clear_layers()) Grid->Clear_Texts();
}

// Continue, Close and Save call this first and stay in the dialog when it gives false; Cancel
// leaves without it, so a bad tolerance can't hold the user in.
bool SetKMLImport::boxes_hold_numbers() {
  double v = 0;
  // A tolerance below 0 is taken as 0, as the file is written.
  return nv::shell::Typed_Box_Number(LST_FUZZY, v, nv::shell::Within_Single("Fuzzy Tolerance", "Import"));
}

void SetKMLImport::CMD_CONTINUE_Click() {
  Grid->Hide_Edit(true);
  // The box one number, said where it is typed (the file was written from
  // its leading number, a text with none as 0).
  if (!boxes_hold_numbers()) return;
  nv::shell::settings_globals().Dialog_Result = 0;
  done(QDialog::Accepted);
}

void SetKMLImport::CMD_CANCEL_Click() {
  nv::shell::settings_globals().Dialog_Result = -1;
  done(QDialog::Rejected);
}

void SetKMLImport::CMD_CLOSE_Click() {
  Grid->Hide_Edit(true);
  if (!boxes_hold_numbers()) return;
  // Close and Cancel both end as Rejected, so only Dialog_Result tells them apart: -2 here, -1 for
  // Cancel.
  nv::shell::settings_globals().Dialog_Result = -2;
  done(QDialog::Rejected);
}

void SetKMLImport::CMD_DEFAULT_Click() {
  nv::shell::show_form("SetDefaults", true);
  // The defaults dialog may have changed the model's units, so the label is read again.
  LBL_XYUS->setText(qt_text(nv::shell::model_values().Unit_Names[5]));
}

void SetKMLImport::CMD_OPEN_Click() {
  std::string path;
  // The file's rows replace the grid's: an open edit would write over one.
  Grid->Hide_Edit(false);
  if (choose_spec("*.kmi", "KML Import Specification Filename...", 0, path)) Ini_IO(1, path);
}

void SetKMLImport::CMD_SAVE_Click() {
  Grid->Hide_Edit(true);
  // Ini_IO returns nothing and skips the write when the tolerance is no number, so the box is
  // checked before a file name is asked for and before spec_saved is reached.
  if (!boxes_hold_numbers()) return;
  std::string path;
  if (!choose_spec("*.kmi", "KML Import Specification Filename...", 2, path)) return;
  Ini_IO(0, nv::model::Strip_Extension(path) + ".kmi");
  spec_saved();
}

void SetKMLImport::Form_Unload() {
  // The write is handed over as a function and goes to the same kmlimp.ini that Form_Load reads.
  // The page in front goes along with kForm, which Form_Load also gives to restore_tab.
  unload_options(this, kForm, int16_t(TB->currentIndex()),
                 [this] { Ini_IO(0, nv::shell::settings_globals().Settings_Folder + "kmlimp.ini"); });
}

void Show_SetKMLImport(const std::string& caption) {
  SetKMLImport dialog;
  // Form_Load has already run inside the constructor, so the flag is settled here.
  if (dialog.No_Source) return;  // Dialog_Result is -1: nothing to import
  dialog.setWindowTitle(qt_text(caption));
  nv::shell::run_modal(dialog, [&] { dialog.CMD_CONTINUE_Click(); });
}

}  // namespace nv::exchange
