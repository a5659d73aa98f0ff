/*
 * Asks for the options of a shapefile purge and keeps them in a text file of four lines: link-ID
 * flag, location flag, field name and tolerance. Show_SetSHPPurge zeroes the shared Dialog_Result
 * and builds the dialog, whose Form_Load sets defaults and lays the saved file over them. Continue
 * leaves 0, Cancel sets -1 and Close -2; Form_Unload writes the file unless it finds -1, then
 * turns -2 into -1 for the caller. The purge gets its options through Read_Purge_Settings, so the
 * line order Ini_IO writes has to stay in step with both readers.
 */
#include "exchange/shp/SetSHPPurge.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/form_placement.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "display/SetBackground.h"
#include "exchange/exchange_dispatch.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "model/model_file_set.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/vb_file.h"

namespace nv::exchange {
namespace {

// The purge dialog keeps its place under this form number.
constexpr int16_t kFormSetSHPPurge = 119;

QString qt_text(const std::string& ansi) { return QString::fromStdString(nv::platform::ansi_to_utf8(ansi)); }
std::string ansi_text(const QString& s) { return nv::platform::utf8_to_ansi(s.toStdString()); }

// Takes -1 and any other non-zero number as true. A line that is no integer returns false and
// leaves out alone, so the caller's default stands.
bool read_flag(const std::string& line, bool& out) {
  int64_t v = 0;
  if (!nv::platform::parse_int(line, v)) return false;
  out = v != 0;
  return true;
}

// A type without a file gives an empty text rather than the bare folder; Form_Load and Form_Unload
// test for that before they touch the disk.
std::string settings_path() {
  const std::string file = purge_settings_file(exchange_state().Import_Type);
  return file.empty() ? std::string() : nv::shell::settings_globals().Settings_Folder + file;
}

}  // namespace

// Two import types share each file: what is saved under type 8 comes up again under type 15.
std::string purge_settings_file(int16_t type) {
  switch (type) {
    case 8:
    case 15:
      return "shpprg_c.ini";
    case 9:
    case 16:
      return "shpprg_p.ini";
    case 10:
    case 11:
      return "shpprg_v.ini";
    case 33:
    case 34:
      return "shpprg_s.ini";
    default:
      return "";
  }
}

// Lines that are absent or unreadable leave the members of out as they were passed in, so a fresh
// PurgeSettings supplies the defaults. The tolerance stays text; turning it into a number is left
// to the caller.
bool Read_Purge_Settings(const std::string& path, PurgeSettings& out) {
  nv::platform::VbTextReader r;
  if (!r.open(nv::model::find_file_on_disk(path))) return false;
  std::string line;
  bool flag = out.by_link_id;
  if (r.line_input(line) && read_flag(line, flag)) out.by_link_id = flag;
  r.line_input(line);  // "By Location": what is not by link ID is by location
  if (r.line_input(line)) out.field = line;
  if (r.line_input(line)) out.tolerance = line;
  return true;
}

SetSHPPurge::SetSHPPurge(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetSHPPurge");
  setWindowTitle("SHP Purge Specifications...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  FRM_PIPE = new QGroupBox(this);
  LBL0 = new QLabel("Match Style...", FRM_PIPE);
  OPT_ID = new QRadioButton("By Link Id Number", FRM_PIPE);
  OPT_ID->setObjectName("OPT_ID");
  LBL_ID = new QLabel("Link ID Field Name:", FRM_PIPE);
  LST_ID = new QComboBox(FRM_PIPE);
  LST_ID->setObjectName("LST_ID");
  LST_ID->setEditable(true);
  LST_ID->setToolTip("Either Type A Value Or Select An Item From The List");
  OPT_XY = new QRadioButton("By Location", FRM_PIPE);
  OPT_XY->setObjectName("OPT_XY");
  LBL_FUZZY = new QLabel("Fuzzy Tolerance (Model Length Units):", FRM_PIPE);
  LST_FUZZY = new QComboBox(FRM_PIPE);
  LST_FUZZY->setObjectName("LST_FUZZY");
  LST_FUZZY->setEditable(true);
  LST_FUZZY->setToolTip("Either Type A Value Or Select An Item From The List");
  // A file may choose neither option, so they are not exclusive by Qt.
  OPT_ID->setAutoExclusive(false);
  OPT_XY->setAutoExclusive(false);
  auto* grid = new QGridLayout(FRM_PIPE);
  grid->addWidget(LBL0, 0, 0, 1, 3);
  grid->addWidget(OPT_ID, 1, 0, 1, 3);
  grid->addWidget(LBL_ID, 2, 1);
  grid->addWidget(LST_ID, 2, 2);
  grid->addWidget(OPT_XY, 3, 0, 1, 3);
  grid->addWidget(LBL_FUZZY, 4, 1);
  grid->addWidget(LST_FUZZY, 4, 2);
  grid->setColumnMinimumWidth(0, 16);
  grid->setColumnStretch(2, 1);
  LST_ID->setMinimumWidth(LST_ID->fontMetrics().averageCharWidth() * 32);
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  CMD_CANCEL->setToolTip("Click To Exit Without Importing");
  CMD_CLOSE = new QPushButton("C&lose", this);
  CMD_CLOSE->setToolTip("Click To Exit & Save Changes Without Importing");
  CMD_CONTINUE = new QPushButton("&Continue...", this);
  CMD_CONTINUE->setToolTip("Click To Proceed");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CMD_CANCEL);
  buttons->addWidget(CMD_CLOSE);
  buttons->addWidget(CMD_CONTINUE);
  auto* top = new QVBoxLayout(this);
  top->addWidget(FRM_PIPE);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);
  // Checking one option unchecks the other, whose own handler then runs with on false and just
  // refreshes the enabling, so the two do not chase each other. Unchecking leaves the other alone,
  // which is how both can be off.
  connect(OPT_ID, &QRadioButton::toggled, this, [this](bool on) {
    if (on) OPT_XY->setChecked(false);
    Opt_Set();
  });
  connect(OPT_XY, &QRadioButton::toggled, this, [this](bool on) {
    if (on) OPT_ID->setChecked(false);
    Opt_Set();
  });
  // A click on the chosen option keeps it chosen.
  connect(OPT_ID, &QRadioButton::clicked, this, [this] { OPT_ID->setChecked(true); });
  connect(OPT_XY, &QRadioButton::clicked, this, [this] { OPT_XY->setChecked(true); });
  connect(CMD_CANCEL, &QPushButton::clicked, this, &SetSHPPurge::CMD_CANCEL_Click);
  connect(CMD_CLOSE, &QPushButton::clicked, this, &SetSHPPurge::CMD_CLOSE_Click);
  connect(CMD_CONTINUE, &QPushButton::clicked, this, &SetSHPPurge::CMD_CONTINUE_Click);
  Form_Load();
}

// The order matters: list entries, then defaults, then the saved file, each step overriding the
// one before. The field names come from the table beside the source: pipes.shp gives pipes.dbf.
void SetSHPPurge::Form_Load() {
  const std::string dbf = nv::model::Strip_Extension(exchange_state().Import_Source_Path) + ".dbf";
  for (const std::string& name : nv::editor::Read_DBF_Fields(nv::shell::to_native_path(dbf)))
    LST_ID->addItem(qt_text(name));
  LST_FUZZY->addItem("0");
  nv::lists::ComboBoxList fuzzy(LST_FUZZY);
  nv::lists::Make_List(fuzzy, "1TO10", 0);
  // The first purge on a machine: by link ID, a tolerance of 1.
  OPT_ID->setChecked(true);
  // Adding the first entry to an empty combo box makes it the current text; cleared so that no
  // field looks chosen until the file or the user names one.
  LST_ID->setCurrentText("");
  LST_FUZZY->setCurrentText("1");
  const std::string file = settings_path();
  if (!file.empty()) Ini_IO(1, file);
  Opt_Set();
  nv::shell::Restore_Form_Placement(this, kFormSetSHPPurge, 0.5f, 0.5f, 1);
}

void SetSHPPurge::Ini_IO(int16_t action, const std::string& file) {
  if (action == 0) {
    // A tolerance that is no number keeps the file as it stood; one the
    // choices leave off is not read (its number kept where it holds one,
    // else 0).
    std::optional<double> t;
    if (LST_FUZZY->isEnabled()) {
      t = nv::shell::Box_Value(LST_FUZZY, nv::shell::Not_Negative("Tolerance", "Purge"));
    } else {
      double v = 0;
      t = nv::shell::whole_number(nv::platform::utf8_to_ansi(LST_FUZZY->currentText().toStdString()), v) ? v : 0.0;
    }
    if (!t) return;
    nv::platform::VbTextWriter w;
    if (!nv::model::Side_File_Opened(w, nv::shell::to_native_path(file))) return;
    w.print_line(OPT_ID->isChecked() ? "-1" : "0");
    w.print_line(OPT_XY->isChecked() ? "-1" : "0");
    w.print_line(ansi_text(LST_ID->currentText()));
    // "." whatever the locale.
    w.print_line(nv::platform::vb_cstr(*t > 0 ? *t : 0));
    nv::model::Side_File_Closed(w);
    return;
  }
  nv::platform::VbTextReader r;
  if (!r.open(nv::model::find_file_on_disk(file))) return;
  std::string line;
  bool flag = false;
  // With 0 and -1 in the file, By Link Id goes off and By Location on; with -1 twice, checking By
  // Location unchecks the other, so location wins. A file that ends early leaves the remaining
  // controls at their defaults.
  if (r.line_input(line) && read_flag(line, flag)) OPT_ID->setChecked(flag);
  if (!r.eof() && r.line_input(line) && read_flag(line, flag)) OPT_XY->setChecked(flag);
  if (!r.eof() && r.line_input(line)) LST_ID->setCurrentText(qt_text(line));
  if (!r.eof() && r.line_input(line)) LST_FUZZY->setCurrentText(qt_text(line));
}

// Enabling is more than looks: Ini_IO and tolerance_holds_number take the enabled state of
// LST_FUZZY as the sign that the tolerance is in use.
void SetSHPPurge::Opt_Set() {
  LBL_ID->setEnabled(OPT_ID->isChecked());
  LST_ID->setEnabled(OPT_ID->isChecked());
  LBL_FUZZY->setEnabled(OPT_XY->isChecked());
  LST_FUZZY->setEnabled(OPT_XY->isChecked());
}

void SetSHPPurge::CMD_CANCEL_Click() {
  nv::shell::settings_globals().Dialog_Result = -1;
  done(QDialog::Rejected);
}

void SetSHPPurge::CMD_CLOSE_Click() {
  // Close keeps the choices in the settings: the tolerance as Continue.
  if (!tolerance_holds_number()) return;
  // Form_Unload tells -2 from a cancel and writes the file, yet the caller ends up with the same
  // -1.
  nv::shell::settings_globals().Dialog_Result = -2;
  done(QDialog::Rejected);
}

bool SetSHPPurge::tolerance_holds_number() {
  // The purge reads its tolerance from the settings this writes: one
  // number, not below 0, where it is used.
  double tolerance = 0;
  return !LST_FUZZY->isEnabled() ||
         nv::shell::Typed_Box_Number(LST_FUZZY, tolerance, nv::shell::Not_Negative("Tolerance", "Purge"));
}

void SetSHPPurge::CMD_CONTINUE_Click() {
  // A refused tolerance leaves the dialog open. Otherwise Dialog_Result keeps the 0 it was given
  // before the dialog ran, which is the go-ahead.
  if (!tolerance_holds_number()) return;
  done(QDialog::Accepted);
}

void SetSHPPurge::closeEvent(QCloseEvent* event) {
  // The close box is no way to start a purge: it cancels.
  event->ignore();
  CMD_CANCEL_Click();
}

// Writing comes before the result is folded, while -2 can still be told from -1: 0 writes and
// stays 0, -2 writes and becomes -1, -1 writes nothing.
void SetSHPPurge::Form_Unload() {
  int16_t& result = nv::shell::settings_globals().Dialog_Result;
  const std::string file = settings_path();
  if (result != -1 && !file.empty()) Ini_IO(0, file);
  if (result != 0) result = -1;
  nv::shell::Save_Form_Placement(this, kFormSetSHPPurge, 0, 1);
}

void Show_SetSHPPurge(const std::string& caption, bool by_link_id) {
  // Continue does not touch this value, so an old -1 left here would read as a cancel.
  nv::shell::settings_globals().Dialog_Result = 0;
  SetSHPPurge dialog;
  dialog.setWindowTitle(qt_text(caption));
  // Comes after the constructor has read the settings file, so the forced choice beats a saved By
  // Location.
  if (by_link_id) {
    dialog.OPT_ID->setChecked(true);
    dialog.OPT_XY->setEnabled(false);
  }
  // Headless without a driver nobody answers: a cancel.
  nv::shell::run_modal(dialog, [&] { dialog.CMD_CANCEL_Click(); });
}

}  // namespace nv::exchange
