/*
 * Converts the open model between longitude/latitude and plane coordinates with the parameters of
 * a projection file. A change of the file name reads the file into Params and Target_Units, and
 * Continue works from these without reading again. Continue projects the model, writes the
 * projection to a scratch file that waits for the next save, and adds a note to the model.
 * Dialog_Result carries the outcome to the caller, 0 for done and -1 for cancelled, but the file
 * chooser uses it too, so Continue sets it again at the end. The settings are read on load and
 * written on unload.
 */
#include "background/SetProjectCoords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>
#include <filesystem>

#include "background/model_conversion.h"
#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "base/work_folder.h"
#include "choosers/choose_file.h"
#include "editwin/editor_seams.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "model/model_file_set.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::background {
namespace {

constexpr const char* kTitleError = "Norvanta Error...";
constexpr const char* kTitleMessage = "Norvanta Message...";

std::string upper(const std::string& s) { return nv::platform::ascii_upper(s); }

// The model's coordinate unit for the projection's linear unit (metres a
// unit, as the file gives it; the readers' names of it vary): the unit of
// the one table of that size, a US survey foot being a foot within 2 ppm;
// feet when none is.
std::string coordinate_unit_of(double metres_per_unit) {
  // Brings the unit to the scale of the table's own factors: with 1 metre a unit this is just the
  // table's factor for Metres, and the loop finds a ratio of 1 at that name.
  const double feet = metres_per_unit * nv::shell::Get_Unit_Factor("LUS", "Metres");
  static const char* const kCoordinateUnits[] = {"Feet", "Metres", "Kilometres", "Centimetre", "Inches"};
  // The tolerance of 1e-5 lets in a US survey foot, 0.3048006 metres, which is 2e-6 away from
  // 0.3048. A size of 0 gives an infinite ratio, matches nothing and ends as feet.
  for (const char* name : kCoordinateUnits)
    if (std::fabs(nv::shell::Get_Unit_Factor("LUS", name) / feet - 1) < 1e-5) return name;
  return "Feet";
}

bool file_exists(const std::string& path) { return nv::model::File_Exists(path) != 0; }

// A number of the panel, in the user's decimal mark.
std::string shown(double v) {
  // projection_number writes a point as its decimal mark; only that character is exchanged, so the
  // text is for display and not for the projection file.
  std::string s = projection_number(v);
  const char mark = nv::shell::text_conversion_state().Locale_Separators.decimal;
  for (char& c : s)
    if (c == '.') c = mark;
  return s;
}

std::string today() {
  const NvLocalTime t = nv::platform::local_time();
  // Ten characters and the closing null fit in 16. The fixed year-month-day form is what
  // Format_Short_Date is given for the note.
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", t.year, t.month, t.day);
  return b;
}

// Line by line: the name ends at a comma or the line end, blanks round it
// dropped; each code a line of its own, kept when missing or no number.
bool read_settings(nv::platform::VbTextReader& in, ProjectCoordsSettings& s) {
  std::string line;
  // An empty file counts as read and leaves the caller's settings as they were.
  if (!in.line_input(line)) return true;
  // Without a comma find returns npos and substr keeps the whole line. A line " zone.prj , old"
  // ends up as "zone.prj".
  line = line.substr(0, line.find(','));
  const size_t a = line.find_first_not_of(" \t"), b = line.find_last_not_of(" \t");
  s.file_name = a == std::string::npos ? std::string() : line.substr(a, b - a + 1);
  // The same order as in write_project_coords_ini; changing one alone would swap the codes.
  int16_t* codes[] = {&s.lengths, &s.conversion, &s.file_type};
  for (int16_t* c : codes) {
    // The first missing line ends the reading, and the codes after it keep the values they came
    // with.
    if (!in.line_input(line)) break;
    double v = 0;
    std::string t = line;
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
    const size_t f = t.find_first_not_of(" \t");
    int16_t code = 0;
    // The code is read as a number and rounded half to even, so "2.5" gives 2. The field is
    // written only when both conversions succeed; "abc" leaves it alone.
    if (f != std::string::npos && nv::platform::parse_double(t.substr(f), v) &&
        nv::platform::to_int16_half_even(v, code))
      *c = code;
  }
  return true;
}

}  // namespace

std::string project_coords_ini_path() {
  return nv::shell::settings_globals().Settings_Folder + "SetProjectCoords_dat.ini";
}
std::string temp_projection_file_path() {
  // A scratch file until the model is saved with it: not a setting.
  return nv::shell::Work_Folder() + "temp_prj_file.prj";
}

bool read_project_coords_ini(const std::string& path, ProjectCoordsSettings& s) {
  nv::platform::VbTextReader in;
  // False means only that the file could not be opened; missing or odd lines still return true.
  if (!in.open(path)) return false;
  return read_settings(in, s);
}

bool read_project_coords_text(const std::string& text, ProjectCoordsSettings& s) {
  nv::platform::VbTextReader in;
  // Text held in memory goes through the same parser, so both sources follow the same rules.
  in.open_text(text);
  return read_settings(in, s);
}

bool write_project_coords_ini(const std::string& path, const ProjectCoordsSettings& s) {
  nv::platform::VbTextWriter out;
  if (!nv::model::Side_File_Opened(out, path)) return false;
  out.print_line(s.file_name);
  out.print_line(std::to_string(s.lengths));
  out.print_line(std::to_string(s.conversion));
  out.print_line(std::to_string(s.file_type));
  // The closing result counts too: a write that fails at the end returns false like a file that
  // would not open.
  return nv::model::Side_File_Closed(out);
}

SetProjectCoords::SetProjectCoords(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetProjectCoords");
  setWindowTitle("Convert To Projected Coordinate System...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  auto* frame = new QGroupBox(this);
  auto* grid = new QGridLayout(frame);
  LST_CONV = new QComboBox(frame);
  LST_CONV->setToolTip("Convert From One Coordinate System To Another - Select An Item From The List");
  LST_TYPE = new QComboBox(frame);
  LST_TYPE->setToolTip("Type Of Projection File Used To Project Coordinates - Select An Item From The List");
  DAT_FILENAME = new QLineEdit(frame);
  DAT_FILENAME->setToolTip("Either Type The Path & Filename Or Click Browse To Select A Filename");
  DAT_FILENAME->setMinimumWidth(360);
  DAT_FILENAME->installEventFilter(this);
  CMD_BROWSE = new QPushButton("&Browse", frame);
  CMD_BROWSE->setToolTip("Click To Select A Filename");
  CK_LENGTHS = new QCheckBox("Update Pipe Lengths", frame);
  CK_LENGTHS->setToolTip("Select To Recalculate The Pipe Lengths Based On The New Coordinate Values");
  CK_LENGTHS->setChecked(true);
  PNL = new QPlainTextEdit(frame);
  PNL->setReadOnly(true);
  PNL->setToolTip("Projection File Parameters");
  PNL->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  PNL->setMinimumHeight(150);
  grid->addWidget(new QLabel("Conversion:", frame), 0, 0);
  grid->addWidget(LST_CONV, 0, 1, 1, 2);
  grid->addWidget(new QLabel("File Type:", frame), 1, 0);
  grid->addWidget(LST_TYPE, 1, 1, 1, 2);
  grid->addWidget(new QLabel("Filename:", frame), 2, 0);
  grid->addWidget(DAT_FILENAME, 2, 1);
  grid->addWidget(CMD_BROWSE, 2, 2);
  grid->addWidget(CK_LENGTHS, 3, 1, 1, 2);
  grid->addWidget(new QLabel("Parameters:", frame), 4, 0, Qt::AlignTop);
  grid->addWidget(PNL, 4, 1, 1, 2);
  CMD_CONTINUE = new QPushButton("&Continue...", this);
  CMD_CONTINUE->setToolTip("Click To Proceed");
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  CMD_CANCEL->setToolTip("Click To Cancel");
  // This signal is what loads Params, for typed, browsed and restored names alike. While typing, a
  // name that is no file yet is passed over without a message.
  connect(DAT_FILENAME, &QLineEdit::textChanged, this, [this] { Show_Projection_Parameters(); });
  connect(LST_CONV, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { LST_CONV_Click(); });
  connect(CMD_BROWSE, &QPushButton::clicked, this, [this] { Get_PRJ_File(); });
  connect(CMD_CONTINUE, &QPushButton::clicked, this, [this] { CMD_CONTINUE_Click(); });
  connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { CMD_CANCEL_Click(); });
  nv::shell::Lay_Out_Dialog(this, frame, {CMD_CONTINUE, CMD_CANCEL});
  // Called last, because it sets texts and selections whose signals need the connections above and
  // the PNL box.
  Form_Load();
}

std::string SetProjectCoords::file_name() const { return DAT_FILENAME->text().toLatin1().toStdString(); }

// Wraps the list just for this call; the result is the entry's code and does not depend on its
// row.
int16_t SetProjectCoords::code_of(QComboBox* list) const {
  nv::lists::ComboBoxList l(list);
  return int16_t(nv::lists::Get_List_Code(l));
}

void SetProjectCoords::Form_Load() {
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::shell::Set_Busy_Pointer(-1);
  nv::lists::ComboBoxList conv(LST_CONV), type(LST_TYPE);
  conv.clear();
  conv.add_item("Longitude/Latitude To Plane Coordinates", 0);
  conv.add_item("Plane Coordinates To Longitude/Latitude", 1);
  type.clear();
  type.add_item("ESRI Projection (*.prj)", 0);
  type.add_item("EPSG Well Known Text (*.wkt)", 1);
  const std::string ini = project_coords_ini_path();
  ProjectCoordsSettings s;
  if (file_exists(ini) && read_project_coords_ini(ini, s)) {
    nv::lists::Select_List_Code(conv, s.conversion);
    // The file type must be selected before the file name is set: setText fires the signal that
    // reads the file, and the parser is picked by the type shown at that moment.
    nv::lists::Select_List_Code(type, s.file_type);
    // Called directly because a combo box sends no change signal when the entry selected is
    // already the current one, and the check box would then not follow.
    LST_CONV_Click();
    DAT_FILENAME->setText(QString::fromLatin1(s.file_name.c_str()));
    CK_LENGTHS->setChecked(s.lengths != 0);
  } else {
    nv::lists::Select_List_Code(conv, 0);
    nv::lists::Select_List_Code(type, 0);
    LST_CONV_Click();
    const std::string prj = nv::shell::settings_globals().Current_Model + ".prj";
    // With no settings to restore, a projection file named like the open model is tried. The test
    // for an empty name keeps a bare ".prj" from being looked up.
    if (!nv::shell::settings_globals().Current_Model.empty() && file_exists(prj))
      DAT_FILENAME->setText(QString::fromLatin1(prj.c_str()));
  }
  adjustSize();
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetProjectCoords, 0.5f, 0.5f, 1);
  nv::shell::Set_Busy_Pointer(0);
}

void SetProjectCoords::Show_Projection_Parameters() {
  const std::string name = file_name();
  // Most half-typed names end here, with the panel and the parameters left as they were.
  if (!file_exists(name)) return;
  std::string unit;
  int16_t r = 0;
  const int16_t type = code_of(LST_TYPE);
  if (type == 0)
    r = Read_PRJ_File(name, Params, unit);
  else if (type == 1)
    r = Read_WKT_File(name, Params, unit);
  // Leaves before the panel text and Target_Units are touched.
  if (r != 0) {
    nv::platform::msg_box("Error - Projection Not Found...", kTitleError, NV_MB_OK | NV_MB_CRITICAL);
    return;
  }
  // The method is recognised by a part of its name in upper case, so "Lambert_Conformal_Conic_2SP"
  // is found by LAMBERT. A name with neither word leaves the panel empty.
  const std::string m = upper(Params[Method].name);
  std::string t;
  auto line = [&](const std::string& s) { t += s + "\r\n"; };
  // The three lines both kinds share; the offsets carry the file's own unit name, the angles are
  // in degrees.
  auto common = [&] {
    line("False Easting: " + shown(Params[False_Easting].value) + " " + unit);
    line("False Northing: " + shown(Params[False_Northing].value) + " " + unit);
    line("Central Meridian: " + shown(Params[Central_Meridian].value) + " Degrees");
  };
  if (m.find("LAMBERT") != std::string::npos) {
    line("Projection:  Lambert Conformal Conic");
    common();
    line("Southern Standard Parallel: " + shown(Params[Southern_Parallel].value) + " Degrees");
    line("Northern Standard Parallel: " + shown(Params[Northern_Parallel].value) + " Degrees");
    line("Latitude of Grid Origin: " + shown(Params[Latitude_Of_Origin].value) + " Degrees");
  } else if (m.find("MERCATOR") != std::string::npos) {
    line("Projection:  Transverse Mercator");
    common();
    line("Scale Factor: " + shown(Params[Scale_Factor].value));
    line("Latitude of Grid Origin: " + shown(Params[Latitude_Of_Origin].value) + " Degrees");
  }
  PNL->setPlainText(QString::fromLatin1(t.c_str()));
  // Taken from the unit's size, not its name in the file; Continue passes it to the projection and
  // shows it in the reminder.
  Target_Units = coordinate_unit_of(Params[Linear_Unit].value);
}

// Only enables or disables the box and leaves its tick alone, so switching the conversion back and
// forth does not lose the user's choice.
void SetProjectCoords::LST_CONV_Click() {
  const int16_t c = code_of(LST_CONV);
  if (c == 0) CK_LENGTHS->setEnabled(true);
  if (c == 1) CK_LENGTHS->setEnabled(false);
}

void SetProjectCoords::Get_PRJ_File() {
  const int16_t type = code_of(LST_TYPE);
  const std::string ext = type == 1 ? ".wkt" : ".prj";
  std::string path = file_name();
  // A name without the extension of the chosen type is no use as a starting point: with type 1,
  // "zone.prj" is replaced by "*.wkt" in the projections folder.
  if (path.empty() || path.find(ext) == std::string::npos)
    path = nv::shell::settings_globals().Projections_Folder + "*" + ext;
  std::string pattern;
  int16_t result = 0;
  nv::shell::Choose_File(path, "Projection Filename...", 0, result, nv::shell::kFileChooser, pattern);
  // Whether a file was chosen is told by Dialog_Result here; the result argument is not looked at.
  // Anything but 0 keeps the present name.
  if (nv::shell::settings_globals().Dialog_Result != 0) return;
  std::string chosen = nv::shell::Buffer_To_Text(path);
  while (!chosen.empty() && chosen.back() == ' ') chosen.pop_back();
  while (!chosen.empty() && chosen.front() == ' ') chosen.erase(0, 1);
  // Setting the text fires the change signal, which reads the file and fills the panel.
  if (!chosen.empty()) DAT_FILENAME->setText(QString::fromLatin1(chosen.c_str()));
}

void SetProjectCoords::CMD_CONTINUE_Click() {
  const std::string name = file_name();
  if (!file_exists(name)) {
    // A beep and the focus take the place of a message, and the window stays open for another
    // name.
    nv::platform::beep();
    DAT_FILENAME->setFocus();
    return;
  }
  // A disabled box counts as off even when ticked, so plane to longitude/latitude never asks for
  // new pipe lengths.
  int16_t lengths = CK_LENGTHS->isEnabled() && CK_LENGTHS->isChecked() ? 1 : 0;
  int16_t conversion = code_of(LST_CONV);
  char b[257];
  const int32_t nodes = int32_t(GetNdtVal(0, b, 368));
  int32_t first = 0;
  for (int32_t i = 1; i <= nodes && first == 0; ++i)
    if (int16_t(GetNdtChanged(i)) != -1) first = i;
  if (first == 1) {
    // A longitude lies within 180 either way, so an x of 500000 is no longitude, while -95.4 may
    // be one. A plane x can be small as well, which is why the user is asked and not refused.
    const double x = std::fabs(GetNdtVal(1, b, 321));
    const char* ask = nullptr;
    if (conversion == 0 && x > 180)
      ask = "The Model Coordinates May Already Be In Plane Coordinates - Continue...";
    else if (conversion == 1 && x <= 180)
      ask = "The Model Coordinates May Already Be In Longitude & Latitude - Continue...";
    if (ask && nv::platform::msg_box(ask, kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES) {
      LST_CONV->setFocus();
      return;
    }
  }
  const int16_t cls = int16_t(Params[Crs].value);
  // Starts as unusable, so a class other than 1, 2 or 3 is reported as an error with neither
  // projection called.
  int16_t r = kProjectUnusable;
  if (cls == 1 || cls == 3)
    r = Project_Model(Params, lengths, conversion, Target_Units);
  else if (cls == 2)
    r = Project_Model_Mercator_UK(Params, lengths, conversion, Target_Units);
  // Each result without a text here counts as success; a null error lets the steps below run.
  const char* error = r == kProjectUnusable        ? "Error Reading Projection File"
                      : r == kProjectBadParallel   ? "Unacceptable Standard Parallel Value"
                      : r == kProjectUnknownMethod ? "Error - Projection Not Found..."
                                                   : nullptr;
  if (error) {
    nv::platform::msg_box(error, kTitleError, NV_MB_OK | NV_MB_CRITICAL);
    // The window stays open so that another file can be chosen; no projection file and no note are
    // written.
    return;
  }
  // Comes only after a successful projection, so a refused one leaves the pending file name as it
  // was.
  Write_PRJ_File();
  std::string& notes = nv::shell::model_io_state().Notes;
  // Added after whatever the notes already hold; the blocks of several conversions follow one
  // another in the order they were made.
  notes += "\r\n" + nv::shell::Format_Short_Date(today()) + " - ";
  notes += conversion == 0 ? "Model Projected From Longitude & Latitude To Plane Coordinates.\r\n"
                           : "Model Projected From Plane Coordinates To Longitude & Latitude.\r\n";
  notes += "   Projection File: " + name + "\r\n";
  notes += "   Projection: " + Params[Method].name + "\r\n";
  // The preference silences only the reminder; the model is already converted here.
  if (nv::shell::settings_globals().Preferences[1] != 0) {
    std::string t = "Calculation Complete...\r\n\r\n";
    t += conversion == 0 ? "The Coordinate Units Have Been Changed To '" + Target_Units + "'."
                         : std::string("The Coordinate Units Have Been Changed To 'Degrees L/L'.");
    t +=
        "\r\n\r\nIf You Use 'Undo' To Restore The Orginal Coordinate Values, Remember To Change Them Back To "
        "Thier Orginal Value.";
    nv::platform::msg_box(t, "Norvanta Reminder...", NV_MB_OK | NV_MB_INFORMATION);
  }
  // A chooser cancelled earlier left -1 here; the caller reads success.
  nv::shell::settings_globals().Dialog_Result = 0;
  done(QDialog::Accepted);
  // The converted coordinates lie in another range than the view was set for. The call comes after
  // done, so the dialog is already closed.
  nv::editor::call_method("CMD_Zoom_All");
}

void SetProjectCoords::CMD_CANCEL_Click() {
  nv::shell::settings_globals().Dialog_Result = -1;
  done(QDialog::Rejected);
}

// Leaves either a scratch file named in Pending_Projection_File or neither of the two. A failure
// is reported but does not undo the projection.
void SetProjectCoords::Write_PRJ_File() {
  std::string& pending = nv::shell::model_io_state().Pending_Projection_File;
  const std::string path = temp_projection_file_path();
  pending = path;
  const PrjWrite w = write_prj_file(path, Params);
  if (w != PrjWrite::Written) {
    // An older file left there must not be saved as this model's
    // projection, nor one that names another.
    pending.clear();
    // With the error code argument remove does not throw, for instance when the file was never
    // created.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // NoForm means the coordinate system has no form this writer can put in a file; any other
    // failure is reported with the path.
    nv::platform::msg_box(w == PrjWrite::NoForm ? unwritable_projection_text(Params[Crs].name)
                                                : "Unable To Write The Projection File " + path + "...",
                          kTitleError, NV_MB_OK | NV_MB_EXCLAMATION);
  }
}

void SetProjectCoords::Form_Unload() {
  // The settings are written only while a chooser path is set; the placement below is saved in
  // either case.
  if (!nv::shell::chooser_globals().Chooser_Path.empty()) {
    ProjectCoordsSettings s;
    s.file_name = file_name();
    // The tick is kept even while the box is disabled, unlike in Continue, so it comes back when
    // the other conversion is chosen later.
    s.lengths = CK_LENGTHS->isChecked() ? 1 : 0;
    s.conversion = code_of(LST_CONV);
    s.file_type = code_of(LST_TYPE);
    write_project_coords_ini(project_coords_ini_path(), s);
  }
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetProjectCoords, 0, 1);
}

bool SetProjectCoords::eventFilter(QObject* watched, QEvent* event) {
  // Queued to run after the event that brought the focus, since a mouse click would otherwise
  // clear the selection.
  if (watched == DAT_FILENAME && event->type() == QEvent::FocusIn)
    QMetaObject::invokeMethod(DAT_FILENAME, &QLineEdit::selectAll, Qt::QueuedConnection);
  if (watched == DAT_FILENAME && nv::shell::Enter_Moves_Focus(this, event)) return true;
  return FormDialog::eventFilter(watched, event);
}

void Show_SetProjectCoords() {
  SetProjectCoords d(nv::shell::neighbour_seams().Main_Window());
  // Cancel is the action handed over, so by that way too Dialog_Result becomes -1.
  nv::shell::run_modal(d, [&] { d.CMD_CANCEL_Click(); });
}

}  // namespace nv::background
