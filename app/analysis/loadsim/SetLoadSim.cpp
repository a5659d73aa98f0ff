/*
 * Lets the user edit the load simulation's settings and hands them over in the units the
 * simulation works with. Construction builds the controls, fills the unit lists and then loads the
 * last typed texts from the ini file. Continue reads all boxes, converts them into the shared
 * load_sim_settings() and saves the texts as typed, while Cancel leaves both untouched. The caller
 * learns the outcome from the global Dialog_Result, 0 for accepted and -1 for canceled. Get_Data()
 * and Save_Data() share a file layout known only by line order, so the two must change together.
 */
#include "analysis/loadsim/SetLoadSim.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "analysis/loadsim/load_sim.h"
#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "base/typed_boxes.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "lists/unit_lists.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/model/unit_table.h"

namespace nv::analysis {
namespace {

// Qt's text is turned into the ANSI code page that the unit lookups and the ini file use;
// Get_Data() makes the opposite turn for the boxes.
std::string text_of(const QLineEdit* e) { return nv::platform::utf8_to_ansi(e->text().toStdString()); }
std::string text_of(const QComboBox* c) { return nv::platform::utf8_to_ansi(c->currentText().toStdString()); }

// A temperature typed in the chosen unit as degrees Fahrenheit, and a
// difference of temperatures likewise: the building's UA factor is per
// degree Fahrenheit. The unit's scale is the one table's reading of its name.
double fahrenheit(double t, const std::string& unit) {
  // Goes by way of the absolute scale: 20 Celsius is 527.67 Rankine, less 459.67 gives 68 F.
  return double(nv::shell::Temp_To_Rankine(unit, float(t))) - 459.67;
}
// A difference has no zero point to shift: 5 Celsius degrees are 9 F degrees, where fahrenheit()
// would give 41.
double fahrenheit_difference(double d, const std::string& unit) {
  // A degree of the table's scale 1 (Celsius) or 2 (Kelvin) is 1.8 F.
  const int scale = int(nv::units::unit_factor("T", unit.c_str()));
  return scale == 1 || scale == 2 ? d * 1.8 : d;
}
// The heating rate in Btu/hr, by the table's size of the rate named.
double btu_per_hour(double rate, const std::string& unit) {
  // A name the table does not know, or one that is not an energy rate, leaves the number
  // unchanged.
  const auto size = nv::units::unit_size(nv::units::UnitSet::kFlow, unit);
  return size && size->energy_rate ? rate * size->factor : rate;
}

}  // namespace

// The name is simply appended, so Settings_Folder has to end with its own separator.
std::string setloadsim_ini_path() { return nv::shell::settings_globals().Settings_Folder + "SetLoadSim_frm.ini"; }

// Builds one row per setting. Form_Load() has to come last, since it fills and reads controls that
// must all exist by then.
SetLoadSim::SetLoadSim(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetLoadSim");
  setWindowTitle("Load Simulation Settings...");
  auto* v = new QVBoxLayout(this);
  auto* frame = new QGroupBox(this);
  auto* g = new QGridLayout(frame);
  int row = 0;
  // Takes the member pointer by reference and sets it, so each call both creates the box and
  // stores it in the class. A null unit leaves the third column empty.
  auto box = [&](const char* label, QLineEdit*& edit, QWidget* unit) {
    g->addWidget(new QLabel(label, frame), row, 0);
    edit = new QLineEdit(frame);
    edit->setFixedWidth(90);
    g->addWidget(edit, row, 1);
    if (unit) g->addWidget(unit, row, 2);
    ++row;
  };
  auto combo = [&](QComboBox*& c) {
    c = new QComboBox(frame);
    c->setMinimumWidth(110);
    return c;
  };
  auto label = [&](QLabel*& l) {
    l = new QLabel(frame);
    return l;
  };
  box("Outside Temperature:", DAT_T_OUT, combo(UNIT_T_OUT));
  box("Inside Target Temperature:", DAT_T_TARGET, label(UNITS_T_TARGET));
  box("Temperature Offset (Off):", DAT_T_OFF, label(UNITS_T_OFF));
  box("Temperature Offset (On):", DAT_T_ON, label(UNITS_T_ON));
  box("Simulation Duration:", DAT_ET, combo(UNIT_ET));
  box("Display Increment:", DAT_DISPLAY_INC, combo(UNIT_DISPLAY_INC));
  CK_DISPLAY = new QCheckBox("Display Intermediate Results", frame);
  g->addWidget(CK_DISPLAY, row++, 0, 1, 3);
  box("Average Building Volume:", DAT_VOL, combo(UNIT_VOL));
  box("Average Exposed UA Factor:", DAT_UA, label(UNITS_UA));
  box("Infiltration Factor:", DAT_INFIL, nullptr);
  box("Distribution Loss Factor:", DAT_DIST_LOSS, nullptr);
  box("Average Heating Rate:", DAT_HEAT_RATE, combo(UNIT_HEAT_RATE));
  box("Average Heating Efficiency:", DAT_HEAT_EFF, nullptr);
  box("Heating Exchange Factor:", DAT_HEAT_X, nullptr);
  box("Cooling Exchange Factor:", DAT_COOL_X, nullptr);
  box("Set Back Percent:", DAT_SET_BACK, label(UNITS_SET_BACK));
  box("Set BackTemperature:", DAT_T_BACK, label(UNITS_T_BACK));
  g->setColumnStretch(3, 1);
  v->addWidget(frame);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  CMD[0] = new QPushButton("&Continue...", this);
  CMD[1] = new QPushButton("Ca&ncel", this);
  for (int i = 0; i < 2; ++i) {
    // Keeps Enter in a text box from pressing a button through Qt's auto-default handling.
    CMD[size_t(i)]->setAutoDefault(false);
    buttons->addWidget(CMD[size_t(i)]);
    // The loop index is captured by value: 0 is Continue, 1 is Cancel.
    connect(CMD[size_t(i)], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }
  v->addLayout(buttons);
  connect(UNIT_T_OUT, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) { UNIT_T_OUT_Click(); });
  Form_Load();
}

// The unit lists are filled before Get_Data(), which selects the saved units in them.
void SetLoadSim::Form_Load() {
  nv::shell::settings_globals().Dialog_Result = 0;
  const std::pair<QComboBox*, const char*> lists[] = {{UNIT_T_OUT, "TUS"},
                                                       {UNIT_VOL, "VOLUS"},
                                                       {UNIT_HEAT_RATE, "HEATUS"},
                                                       {UNIT_ET, "TIMEUS"},
                                                       {UNIT_DISPLAY_INC, "TIMEUS"}};
  for (const auto& [c, key] : lists) {
    nv::lists::ComboBoxList l(c);
    nv::lists::Make_Unit_List(l, key, 1);
    // No entry is selected yet, so Get_Data() can tell a saved unit that matched nothing and fall
    // back to the first entry.
    c->setCurrentIndex(-1);
  }
  UNITS_UA->setText("Btu/hr*F");
  UNITS_SET_BACK->setText("%");
  Get_Data();
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormSetLoadSim, 0.5f, 0.5f, 0);
}

// One unit serves all the temperatures, so the other rows only repeat the choice as a label.
void SetLoadSim::UNIT_T_OUT_Click() {
  const QString u = UNIT_T_OUT->currentText();
  for (QLabel* l : {UNITS_T_TARGET, UNITS_T_OFF, UNITS_T_ON, UNITS_T_BACK}) l->setText(u);
}

// Reads 22 lines: 16 boxes, 5 units and the check box. The order is the file's, not the screen's;
// a setting put in the middle would shift every later line of files already saved. Without a file
// the boxes are blank, each unit list shows its first entry and the check box is off.
void SetLoadSim::Get_Data() {
  const std::array<QLineEdit*, 16> boxes = {DAT_T_OUT,    DAT_T_TARGET,  DAT_T_OFF,     DAT_T_ON,
                                            DAT_VOL,      DAT_UA,        DAT_INFIL,     DAT_DIST_LOSS,
                                            DAT_HEAT_RATE, DAT_HEAT_EFF, DAT_HEAT_X,    DAT_COOL_X,
                                            DAT_SET_BACK, DAT_T_BACK,    DAT_ET,        DAT_DISPLAY_INC};
  const std::array<QComboBox*, 5> units = {UNIT_T_OUT, UNIT_VOL, UNIT_HEAT_RATE, UNIT_ET, UNIT_DISPLAY_INC};
  nv::platform::VbTextReader in;
  const std::string path = setloadsim_ini_path();
  const bool have = nv::model::File_Exists(path) != 0 && in.open(nv::model::find_file_on_disk(path));
  // Each value is its whole line, commas and all; a file that ends early
  // gives the remaining controls the last text read.
  std::string line;
  bool more = have;
  auto next = [&] {
    if (more && !in.line_input(line)) more = false;
    return have ? line : std::string();
  };
  for (QLineEdit* b : boxes) b->setText(QString::fromStdString(nv::platform::ansi_to_utf8(next())));
  for (QComboBox* c : units) {
    nv::lists::ComboBoxList l(c);
    nv::lists::Select_List_Text(l, next(), 0);
    if (c->currentIndex() < 0 && c->count() > 0) c->setCurrentIndex(0);
  }
  const std::string flag = next();
  // Starting from 0 leaves the box unchecked when the text gives no number.
  int32_t n = 0;
  nv::platform::to_int32_half_even(nv::shell::Text_To_Num(flag), n);
  CK_DISPLAY->setChecked(have && n != 0);
  // Called directly so that the labels agree with the unit however it was selected.
  UNIT_T_OUT_Click();
}

// Writes the texts as typed, with their units, not the converted numbers, so the dialog opens
// again just as the user left it. The result is false if the file cannot be opened or closed
// properly.
bool SetLoadSim::Save_Data() {
  nv::platform::VbTextWriter out;
  if (!out.open_replace(setloadsim_ini_path())) return false;
  for (QLineEdit* b : {DAT_T_OUT, DAT_T_TARGET, DAT_T_OFF, DAT_T_ON, DAT_VOL, DAT_UA, DAT_INFIL, DAT_DIST_LOSS,
                       DAT_HEAT_RATE, DAT_HEAT_EFF, DAT_HEAT_X, DAT_COOL_X, DAT_SET_BACK, DAT_T_BACK, DAT_ET,
                       DAT_DISPLAY_INC})
    out.print_line(text_of(b));
  for (QComboBox* c : {UNIT_T_OUT, UNIT_VOL, UNIT_HEAT_RATE, UNIT_ET, UNIT_DISPLAY_INC}) out.print_line(text_of(c));
  out.print_line(CK_DISPLAY->isChecked() ? "1" : "0");
  return out.close();
}

// Continue works in a fixed order: read every box, convert, save, close. Nothing is stored until
// all boxes have been read, so a refused entry cannot leave the settings half changed.
void SetLoadSim::CMD_Click(int index) {
  auto& g = nv::shell::settings_globals();
  if (index == 1) {
    g.Dialog_Result = -1;
    done(QDialog::Rejected);
    return;
  }
  // A box refused keeps the dialog open and the settings as they were.
  const std::optional<nv::shell::BoxNumbers> typed =
      nv::shell::Read_Boxes({DAT_T_OUT, DAT_T_TARGET, DAT_T_OFF, DAT_T_ON, DAT_VOL, DAT_UA, DAT_INFIL, DAT_DIST_LOSS,
                             DAT_HEAT_RATE, DAT_HEAT_EFF, DAT_HEAT_X, DAT_COOL_X, DAT_SET_BACK, DAT_T_BACK,
                             DAT_DISPLAY_INC, DAT_ET});
  if (!typed) return;
  // Each box's number as read, as a single.
  auto number = [&typed](const QLineEdit* e) { return float((*typed)(e)); };
  // This is the shared settings object, changed in place from here on.
  LoadSimSettings& s = load_sim_settings();
  const std::string t_unit = text_of(UNIT_T_OUT);
  s.T_Out = float(fahrenheit(number(DAT_T_OUT), t_unit));
  s.T_Target = float(fahrenheit(number(DAT_T_TARGET), t_unit));
  // The two offsets are differences, so 2 Celsius is stored as 3.6 F; the outside, target and set
  // back temperatures are points on the scale and go through fahrenheit().
  s.T_Off = float(fahrenheit_difference(number(DAT_T_OFF), t_unit));
  s.T_On = float(fahrenheit_difference(number(DAT_T_ON), t_unit));
  s.Volume = float(number(DAT_VOL) * nv::shell::Get_Unit_Factor("VOLUS", text_of(UNIT_VOL)));
  // No conversion here: the label fixes the unit as Btu/hr*F.
  s.UA = number(DAT_UA);
  s.Infiltration = number(DAT_INFIL);
  s.Distribution_Loss = number(DAT_DIST_LOSS);
  s.Heat_Rate = float(btu_per_hour(number(DAT_HEAT_RATE), text_of(UNIT_HEAT_RATE)));
  s.Heat_Efficiency = number(DAT_HEAT_EFF);
  s.Heat_Exchange = number(DAT_HEAT_X);
  s.Cool_Exchange = number(DAT_COOL_X);
  // Stored as the percentage typed: 25 stays 25, not 0.25.
  s.Set_Back_Percent = number(DAT_SET_BACK);
  s.T_Back = float(fahrenheit(number(DAT_T_BACK), t_unit));
  s.Display = CK_DISPLAY->isChecked() ? 1 : 0;
  int32_t minutes = 0;
  // Rounds to whole minutes with halves going to the even number: 2.5 gives 2 and 3.5 gives 4.
  nv::platform::to_int32_half_even(
      number(DAT_DISPLAY_INC) * nv::shell::Get_Unit_Factor("TIMEUS", text_of(UNIT_DISPLAY_INC)), minutes);
  // The field has 16 bits. The clamp turns 40000 into 32767, where the bare cast would not keep
  // the value; a negative entry becomes 0.
  s.Display_Increment = int16_t(std::clamp(minutes, 0, 32767));
  // Cleared so that the duration cannot inherit the display increment if the next conversion sets
  // nothing.
  minutes = 0;
  nv::platform::to_int32_half_even(number(DAT_ET) * nv::shell::Get_Unit_Factor("TIMEUS", text_of(UNIT_ET)),
                                   minutes);
  // Held in a wider type than the increment, so only negative values need limiting.
  s.Duration = std::max(minutes, 0);
  // A failed save is reported but does not stop the run: the settings in memory are already set
  // and the dialog is still accepted.
  if (!Save_Data())
    nv::platform::msg_box("Unable To Save The Load Simulation Settings - " + setloadsim_ini_path() + "...", "",
                          NV_MB_EXCLAMATION);
  g.Dialog_Result = 0;
  done(QDialog::Accepted);
}

// Qt calls this for Escape, so that key also sets Dialog_Result to -1. CMD_Click(1) ends through
// done(), not reject(), so it does not come back here.
void SetLoadSim::reject() { CMD_Click(1); }

// Uses the same form id as the restore in Form_Load(); the two must match for the placement to be
// found again.
void SetLoadSim::Form_Unload() { nv::shell::Save_Form_Placement(this, nv::shell::kFormSetLoadSim, 0, 0); }

void Show_SetLoadSim() {
  // The hook may be unset, in which case the dialog opens without a parent.
  auto& f = nv::shell::neighbour_seams().Main_Window;
  SetLoadSim w(f ? f() : nullptr);
  // The callback gives run_modal the same way out as the Cancel button. The dialog is gone on
  // return; its outcome lives on in the globals.
  nv::shell::run_modal(w, [&] { w.CMD_Click(1); });
}

}  // namespace nv::analysis
