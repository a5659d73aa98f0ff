/*
 * Turns a typed gas composition into heating value, viscosity, specific gravity and heat ratio,
 * and hands those results to a file, a printed page, the model's nodes or the default values.
 * Form_Load fills the unit and method lists and then restores the last inputs; Calculate passes
 * the boxes as text to Calc_Gas_Properties and shows the texts that come back. No numeric copy of
 * the results is kept, so Apply, Write_Prp_File and Print_Data read the result boxes again. A
 * component's slot number is at once its place in DAT, in the solver's composition and in the
 * file.
 */
#include "analysis/calculators/CalcGasProp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <cstring>

#include "analysis/analysis_seams.h"
#include "analysis/calculators/calculator_format.h"
#include "analysis/calculators/calculator_messages.h"
#include "analysis/calculators/calculator_seams.h"
#include "analysis/calculators/calculator_window.h"
#include "analysis/calculators/gas_properties.h"
#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/model_io.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/unit_factors.h"
#include "choosers/choose_file.h"
#include "editing/undo_journal.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "lists/unit_lists.h"
#include "model/header_file.h"
#include "output/printing/SetPrintShort.h"
#include "output/printing/printer_setup.h"
#include "platform/num_text.h"
#include "platform/qt/report_printer.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::analysis {

namespace {

// First line of the files Write_Prp_File makes. Both readers compare it before they touch a box,
// so a changed tag would make them turn away the files already saved.
constexpr const char* kTag = "KV30_PROP";

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string text(const QLineEdit* b) { return b->text().toStdString(); }
std::string text(const QComboBox* c) { return c->currentText().toStdString(); }

// Up to 15 significant digits with a point, no blanks: the solver reads
// the composition lines itself.
std::string plain(double v) {
  // Sign, 15 digits, point and a three-digit exponent stay under 25 characters, so 40 hold any
  // double. Trailing zeros are dropped: 95.50 comes out as 95.5.
  char b[40];
  std::snprintf(b, sizeof b, "%.15g", v);
  return b;
}

// The composition rows: left and right column labels with their slots.
struct Row {
  const char* left;
  int left_slot;
  const char* right;
  int right_slot;
};
// Row order is only the screen order; the slots tie each label to its box. The slots 0 to 23 each
// stand here once, and build relies on that: a slot left out would leave its box in no layout, and
// a slot named twice would move its box to the later place. The null labels mark rows with nothing
// on the right.
constexpr Row kRows[13] = {
    {"Methane (CH4):", 11, "Air (N2+O2):", 0},
    {"Ethylene (C2H4):", 6, "Water (H2O):", 23},
    {"Ethane (C2H6):", 5, "Argon (Ar):", 21},
    {"Propane (C3H8):", 16, "Carbon Monoxide (CO):", 3},
    {"I-Butane (iC4H10):", 1, "Carbon Dioxide (CO2):", 4},
    {"N-Butane (nC4H10):", 2, "Hydro Sulfide (H2S):", 22},
    {"I-Pentane (iC5H12):", 14, "Helium (He):", 7},
    {"N-Pentane (nC5H12):", 15, "Hydrogen (H2):", 10},
    {"Hexane (C6H14): ", 9, "Nitrogen (N2):", 12},
    {"Heptane (C7H16):", 8, "Oxygen (O2):", 13},
    {"Octane (C8H18):", 18, "Other:", 17},
    {"Nonane (C9H20):", 19, nullptr, -1},
    {"Decane (C10H22):", 20, nullptr, -1},
};

// The report's lines: the same slots with the report's labels.
constexpr Row kReportRows[12] = {
    {"Methane (CH4): ", 11, "Air (N2 + O2): ", 0},
    {"Ethylene (C2H4): ", 6, "Water (H2O): ", 23},
    {"Ethane (C2H6): ", 5, "Argon (Ar): ", 21},
    {"Propane (C3H8): ", 16, "Carbon Monoxide (CO): ", 3},
    {"I-Butane (iC4H10): ", 1, "Carbon Dioxide (CO2): ", 4},
    {"N-Butane (nC4H10): ", 2, "Hydrogen Sulfide (H2S): ", 22},
    {"I-Pentane (iC5H12): ", 14, "Helium (He): ", 7},
    {"N-Pentane (nC5H12): ", 15, "Hydrogen (H2): ", 10},
    // Hexane is C6H14.
    {"Hexane (C6H14): ", 9, "Nitrogen (N2): ", 12},
    {"Heptane (C7H16): ", 8, "Oxygen (O2): ", 13},
    {"Octane (C8H18): ", 18, "Other: ", 17},
    {"Nonane (C9H20): ", 19, nullptr, -1},
};

// Runs a printer step; a failure asks Retry (the step again) or Cancel
// (the document is dropped, Dialog_Result -1).
template <class Fn>
bool print_step(nv::platform::ReportPrinter& p, Fn&& fn) {
  // A retry runs the whole step again from its start, so a step has to set its own print position
  // rather than count on what a failed try left behind.
  for (;;) {
    try {
      fn();
      return true;
    } catch (const nv::platform::PrintFault&) {
      if (nv::platform::msg_box("Printer Not Ready...", calc_text::kErrorTitle,
                                NV_MB_RETRYCANCEL | NV_MB_EXCLAMATION) == NV_ID_RETRY)
        continue;
      // Set before the document is dropped, so the cancelled state is recorded even when KillDoc
      // fails as well. That second fault is swallowed, since the caller only needs the false.
      nv::shell::settings_globals().Dialog_Result = -1;
      try {
        p.KillDoc();
      } catch (const nv::platform::PrintFault&) {
      }
      return false;
    }
  }
}

}  // namespace

// The caller number is fixed for the life of the dialog and decides where Apply writes. The lists
// are still empty after construction; Form_Load has to run before the window is shown.
CalcGasProp::CalcGasProp(int16_t caller, QWidget* parent) : FormDialog(parent), Gas_Calc_Caller(caller) {
  setObjectName("CalcGasProp");
  setWindowTitle("Gas Properties Calculator...");
  build();
}

// The name is joined to the folder as it stands, so Settings_Folder has to end in its separator.
std::string CalcGasProp::ini_path() { return nv::shell::settings_globals().Settings_Folder + "property.ini"; }

void CalcGasProp::build() {
  auto* top = new QVBoxLayout(this);
  auto* comp = new QGroupBox("Enter Gas Composition (%)...");
  auto* g = new QGridLayout(comp);
  for (int i = 0; i < 24; ++i) {
    auto* d = new QLineEdit(" ");
    d->setObjectName(QString("DAT_%1").arg(i));
    d->setToolTip("Component Mole Percent - Type A Value");
    d->setAlignment(Qt::AlignRight);
    d->setMaximumWidth(90);
    d->installEventFilter(this);
    DAT[size_t(i)] = d;
  }
  // Places the boxes made above by slot, not in the order they were made. Row 0, for example,
  // takes box 11 on the left and box 0 on the right. Column 2 stays free as a gap between the
  // halves.
  for (int r = 0; r < 13; ++r) {
    g->addWidget(new QLabel(kRows[r].left), r, 0);
    g->addWidget(DAT[size_t(kRows[r].left_slot)], r, 1);
    if (kRows[r].right) {
      g->addWidget(new QLabel(kRows[r].right), r, 3);
      g->addWidget(DAT[size_t(kRows[r].right_slot)], r, 4);
    }
  }
  g->setColumnMinimumWidth(2, 24);
  auto combo = [this](int i, const char* tip) {
    auto* c = new QComboBox;
    c->setObjectName(QString("LST_%1").arg(i));
    c->setToolTip(tip);
    c->setMinimumContentsLength(11);
    c->installEventFilter(this);
    LST[size_t(i)] = c;
    // currentIndexChanged also fires when code changes the selection, not only for the user. That
    // is why Form_Load needs signal blockers and loading_ while it fills and sets these lists.
    connect(c, &QComboBox::currentIndexChanged, this, [this, i] { LST_Click(i); });
    return c;
  };
  // Row 11 has no right-hand component in kRows, so the method list can use columns 3 and 4 there.
  g->addWidget(new QLabel("Heating Value Method:"), 11, 3);
  g->addWidget(combo(2, "Heating Value Calculation Method - Select An Item From The List"), 11, 4);
  top->addWidget(comp);

  auto* res = new QGroupBox("Calculated Values...");
  auto* rg = new QGridLayout(res);
  const char* labels[4] = {"Heating:", "Viscosity:", "Specific Gravity:", "Specific Heat Ratio:"};
  for (int i = 0; i < 4; ++i) {
    auto* p = new QLineEdit;
    p->setObjectName(QString("PNL_%1").arg(i));
    p->setReadOnly(true);
    // A result box takes neither typing nor focus, so its text comes from Calculate or from a file
    // that was read.
    p->setFocusPolicy(Qt::NoFocus);
    p->setToolTip("Calculated Value");
    p->setAlignment(Qt::AlignRight);
    p->setMinimumWidth(110);
    p->setMaximumWidth(140);
    PNL[size_t(i)] = p;
    rg->addWidget(new QLabel(labels[i]), i, 0);
    rg->addWidget(p, i, 1);
  }
  rg->addWidget(combo(0, "Dimensional Unit - Select An Item From The List"), 0, 2);
  rg->addWidget(combo(1, "Dimensional Unit - Select An Item From The List"), 1, 2);
  rg->setColumnStretch(3, 1);
  top->addWidget(res);

  auto* buttons = new QHBoxLayout;
  // The index is the case number in CMD_Click and the place in CMD, while the order of the entries
  // is the order on screen. Open (5) therefore stands before Save (4); moving an entry changes the
  // look only, changing its index changes what it does.
  const struct {
    int index;
    const char* caption;
    const char* tip;
  } b[7] = {{0, "Ca&lculate", "Click To Calculate Results"},
            {1, "&Apply", "Click To Exit & Apply The Calculated Values"},
            {3, "Clea&r", "Cilck To Clear Data Values"},
            {5, "&Open", "Click To Open A Saved File"},
            {4, "&Save", "Click To Save Current Data To A File"},
            {6, "&Print", "Click To Print Current Data & Results"},
            {2, "&Close", "Click To Exit & Save Changes"}};
  for (const auto& x : b) {
    auto* c = new QPushButton(x.caption);
    c->setObjectName(QString("CMD_%1").arg(x.index));
    c->setToolTip(x.tip);
    // In a dialog Qt makes push buttons auto-default, and Enter in a box would then click one of
    // them.
    c->setAutoDefault(false);
    CMD[size_t(x.index)] = c;
    connect(c, &QPushButton::clicked, this, [this, i = x.index] { CMD_Click(i); });
    buttons->addWidget(c);
  }
  top->addLayout(buttons);
}

// Lists first, values second: a saved position can only be selected once the list has its entries.
// loading_ stays true throughout, so selecting a unit does not start Calculate on half-filled
// boxes.
void CalcGasProp::Form_Load() {
  loading_ = true;
  {
    // The blockers end with this block. The selections made afterwards from the file or the model
    // do emit signals, and there loading_ alone keeps LST_Click quiet.
    const QSignalBlocker b0(LST[0]), b1(LST[1]), b2(LST[2]);
    nv::lists::ComboBoxList hv(LST[0]), mu(LST[1]);
    nv::lists::Make_Unit_List(hv, "HVUS", 1);
    nv::lists::Make_Unit_List(mu, "VUS", 1);
    LST[2]->clear();
    LST[2]->addItem("GPA 2172");
    LST[2]->addItem("GPSA");
    LST[0]->setCurrentIndex(-1);
    LST[1]->setCurrentIndex(-1);
    // Position -1 on the method list does not leave it empty: select_position turns it into GPA
    // 2172.
    select_position(2, -1);
  }
  if (nv::model::File_Exists(ini_path()) != 0) {
    Read_Prp_File(ini_path());
  } else {
    const auto& names = nv::shell::model_values().Unit_Names;
    nv::lists::ComboBoxList hv(LST[0]), mu(LST[1]);
    nv::lists::Select_List_Text(hv, names[13]);
    nv::lists::Select_List_Text(mu, names[11]);
  }
  for (auto* p : PNL) p->setStyleSheet("background-color: rgb(255, 255, 192)");
  loading_ = false;
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormCalcGasProp, 0.5f, 0.5f, 0);
}

// The inputs are written only when the component boxes hold numbers; otherwise the earlier
// property.ini stays as it was. No message is asked for, as the window is closing. The placement
// is saved in either case.
void CalcGasProp::Form_Unload() {
  if (!any_holds_no_number(DAT)) Write_Prp_File(ini_path(), false);
  nv::shell::Save_Form_Placement(this, nv::shell::kFormCalcGasProp, 0, 0);
}

// The shared calculator key handling goes first, and a true from it ends the event there.
// Everything else goes on to the dialog's own filter.
bool CalcGasProp::eventFilter(QObject* watched, QEvent* event) {
  if (calculator_key(watched, event)) return true;
  return FormDialog::eventFilter(watched, event);
}

void CalcGasProp::CMD_Click(int index) {
  switch (index) {
    case 0:
      Calculate();
      break;
    case 1:
      Apply();
      break;
    case 2:
      // Ends the modal loop. Show_CalcGasProp also comes through this case when its run_modal
      // callback is called, so both roads close the window alike.
      done(QDialog::Accepted);
      break;
    case 3:
      Clear();
      break;
    case 4:
      Save_File();
      break;
    case 5:
      Open_File();
      break;
    case 6:
      // The report is handed over as a callback, so choosing this button prints nothing by itself;
      // the print dialog decides when Print_Data runs.
      nv::output::Show_SetPrintShort(nv::shell::kFormCalcGasProp, [this] { Print_Data(); });
      break;
    default:
      break;
  }
}

// A new unit (lists 0 and 1) recalculates at once, so a result does not stay beside a unit it was
// not computed in. A new method (list 2) waits for the Calculate button.
void CalcGasProp::LST_Click(int index) {
  if (loading_ || index > 1) return;
  Calculate();
}

void CalcGasProp::Calculate() {
  // No result of earlier inputs stays beside inputs refused or giving none;
  // a component left blank is none of the gas.
  for (auto* p : PNL) p->clear();
  // The result boxes are already empty at this point, so a refusal here or a false from
  // Calc_Gas_Properties leaves them empty, and results_ready then holds Apply back.
  if (refuse_first_unusable(DAT)) return;
  GasPropertyInputs in;
  for (int i = 0; i < 24; ++i) in.composition[size_t(i)] = text(DAT[size_t(i)]);
  in.heating_value_unit = text(LST[0]);
  in.viscosity_unit = text(LST[1]);
  in.method = text(LST[2]);
  GasPropertyResults out;
  if (!Calc_Gas_Properties(in, out)) return;
  PNL[0]->setText(q(out.heating_value));
  PNL[1]->setText(q(out.viscosity));
  PNL[2]->setText(q(out.gravity));
  PNL[3]->setText(q(out.heat_ratio));
}

// Only the boxes are emptied. The units, the method and Prp_File_Name stay, so a following save
// still offers the same file.
void CalcGasProp::Clear() {
  for (auto* d : DAT) d->clear();
  for (auto* p : PNL) p->clear();
}

// ---- files ------------------------------------------------------------------

bool CalcGasProp::Write_Prp_File(const std::string& path, bool tell) {
  // Every box one number (checked as it was left); a file is never written
  // with a box read as 0.
  std::vector<QLineEdit*> boxes(DAT.begin(), DAT.end());
  // The 24 components and 4 results are checked together before the file is opened, so one
  // unreadable box among the 28 leaves the file on disk untouched.
  boxes.insert(boxes.end(), PNL.begin(), PNL.end());
  const std::optional<nv::shell::BoxNumbers> typed = calculator_values(boxes);
  if (!typed) return false;
  const nv::shell::BoxNumbers& num = *typed;
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  nv::platform::VbTextWriter out;
  bool ok = out.open_replace(path);
  if (ok) {
    // The layout is the tag, 24 components in slot order, a position and a text for each of the
    // three lists, then the 4 results: 35 lines. Read_Prp_Values reads by this order alone, so
    // both must change together.
    out.print_line(kTag);
    for (auto* d : DAT) out.print_line(plain(num(d)));
    for (int i = 0; i < 3; ++i) {
      // A line print's number: the sign place, the digits, one blank.
      const int position = LST[size_t(i)]->currentIndex();
      // The first entry is written as a blank, 0 and a blank; a list with nothing selected as -1
      // and a blank.
      out.print_line((position < 0 ? "" : " ") + std::to_string(position) + " ");
      out.print_line(text(LST[size_t(i)]));
    }
    for (auto* p : PNL) out.print_line(plain(num(p)));
    ok = out.close();
  }
  // Set_Busy_Pointer gave back the earlier state: -2 is put back as it was, any other state
  // becomes 0.
  nv::shell::Set_Busy_Pointer(pointer == -2 ? int16_t(-2) : int16_t(0));
  // The model's .prp is the solver's gas: a file not written must be said.
  if (!ok && tell)
    nv::platform::msg_box("The Gas Properties File " + path + " Could Not Be Written...",
                          calc_text::kErrorTitle, NV_MB_CRITICAL);
  return ok;
}

// Selects by position and tolerates positions from a file that the list does not have. For a unit
// list of five entries, 7 gives no selection; for the method list it gives the entry found as GPA
// 2172.
void CalcGasProp::select_position(int list, int16_t position) {
  QComboBox* c = LST[size_t(list)];
  const bool listed = position >= 0 && position < c->count();
  // No method chosen (a first opening, a file that kept none) calculates by
  // GPA 2172, and the list shows it.
  if (list == 2 && !listed) position = int16_t(c->findText("GPA 2172"));
  c->setCurrentIndex(listed || list == 2 ? position : -1);
}

// Expects the reader to stand just behind the tag. A value that cannot be read leaves its box or
// list as it was.
void CalcGasProp::Read_Prp_Values(nv::platform::VbTextReader& in) {
  for (auto* d : DAT) {
    float v = 0;
    if (in.input_float(v)) d->setText(q(nv::platform::vb_cstr_single(v)));
  }
  for (int i = 0; i < 3; ++i) {
    int16_t position = -1;
    std::string entry;
    if (in.input_int16(position)) select_position(i, position);
    // The entry's text is read only to step past its line; the position alone decides the
    // selection.
    in.input_text(entry);
  }
  // Results come last for a reason: outside Form_Load, selecting a unit above can run Calculate,
  // and the saved results then replace what it put here.
  for (auto* p : PNL) {
    float v = 0;
    if (in.input_float(v)) p->setText(q(nv::platform::vb_cstr_single(v)));
  }
}

bool CalcGasProp::Read_Prp_File(const std::string& path) {
  nv::platform::VbTextReader in;
  if (!in.open(path)) return false;
  std::string tag;
  if (!in.input_text(tag) || tag != kTag) return false;
  Read_Prp_Values(in);
  return true;
}

bool CalcGasProp::Open_File() {
  const auto& g = nv::shell::settings_globals();
  // With no file chosen yet, the name offered is the model's own path with its extension replaced
  // by .prp. With no model either, the chooser starts from a wildcard in the model folder.
  if (Prp_File_Name.empty() && !g.Current_Model.empty())
    Prp_File_Name = nv::model::Strip_Extension(g.Current_Model) + ".prp";
  // Repeats until the user cancels, picks a file with the right tag, or names a file that does not
  // exist. That last case counts as success: the name is taken into the title and the boxes stay
  // as they are.
  for (;;) {
    std::string path = !Prp_File_Name.empty() ? Prp_File_Name : g.Model_Folder + "*.prp";
    std::string pattern = "*.prp";
    int16_t result = 0;
    nv::shell::Choose_File(path, "Gas Properties Calculation Filename...", 1, result, 1, pattern);
    if (result == -1) return false;
    Prp_File_Name = path;
    if (nv::model::File_Exists(path) == 0) break;
    nv::platform::VbTextReader in;
    std::string tag;
    if (in.open(path) && in.input_text(tag) && tag == kTag) {
      Read_Prp_Values(in);
      break;
    }
    nv::platform::msg_box("Incorrect File Type...", calc_text::kErrorTitle, NV_MB_CRITICAL);
  }
  setWindowTitle(q("Gas Properties - " + Prp_File_Name + "..."));
  return true;
}

bool CalcGasProp::Save_File() {
  // The model's gas is every component one number, not a text's leading part.
  if (refuse_first_unusable(DAT)) return false;
  const auto& g = nv::shell::settings_globals();
  if (Prp_File_Name.empty() && !g.Current_Model.empty())
    Prp_File_Name = nv::model::Strip_Extension(g.Current_Model) + ".prp";
  std::string path = !Prp_File_Name.empty() ? Prp_File_Name : g.Model_Folder + "*.prp";
  std::string pattern = "*.prp";
  int16_t result = 0;
  nv::shell::Choose_File(path, "Gas Properties Calculation Filename...", 2, result, 1, pattern);
  if (result == -1) return false;
  // Only a name with no extension gets one: gas becomes gas.prp, while gas.txt is kept.
  if (nv::model::Get_Extension(path).empty()) path += ".prp";
  Prp_File_Name = path;
  setWindowTitle(q("Gas Properties - " + Prp_File_Name + "..."));
  return Write_Prp_File(Prp_File_Name, true);
}

// ---- Apply --------------------------------------------------------------------

// Empty boxes or "N/A" would write 0 as every node's gas.
bool CalcGasProp::results_ready() const {
  for (auto* p : PNL) {
    const std::string t = nv::shell::Buffer_To_Text(text(p));
    if (t.empty() || t == "N/A") return false;
  }
  return true;
}

void CalcGasProp::Apply() {
  nv::shell::model_io_state().Model_Saved = 0;
  if ((Gas_Calc_Caller == 1 || Gas_Calc_Caller == 3) && !results_ready()) {
    nv::platform::msg_box("Calculate The Gas Properties Before Applying Them...", calc_text::kErrorTitle,
                          NV_MB_EXCLAMATION);
    return;
  }
  if (Gas_Calc_Caller == 1) {
    // With no model loaded there are no nodes to write, and the solution state is left alone too.
    if (nv::shell::startup_globals().Model_Loaded == 0) return;
    apply_to_nodes();
  } else if (Gas_Calc_Caller == 3) {
    apply_to_defaults();
  }
  // Reached after the gas was handed on, since a solution found with the old properties no longer
  // belongs to the model.
  nv::shell::Set_Solution_State(0);
}

void CalcGasProp::apply_to_nodes() {
  // The unit names go into the model header first and are read back from it, so the names and
  // factors held in memory match what the header stores.
  nv::model::set_hdr_text(5, text(LST[1]));
  nv::model::set_hdr_text(9, text(LST[0]));
  auto& h = nv::model::header_globals();
  auto& v = nv::shell::model_values();
  h.Viscosity_Unit_Name = nv::model::Get_Hdr_Text(5);
  h.Viscosity_Unit_Factor = nv::shell::Get_Unit_Factor("VUS", h.Viscosity_Unit_Name);
  h.Heating_Value_Unit_Name = nv::model::Get_Hdr_Text(9);
  v.Heating_Value_Unit_Factor = nv::shell::Get_Unit_Factor("HVUS", h.Heating_Value_Unit_Name);

  const std::optional<nv::shell::BoxNumbers> typed = calculator_values({PNL[0], PNL[1], PNL[2], PNL[3]});
  if (!typed) return;
  const nv::shell::BoxNumbers& num = *typed;
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  const double hv = num(PNL[0]), mu = num(PNL[1]), sg = num(PNL[2]), k = num(PNL[3]);
  char buf[300] = {0};
  const auto count = int32_t(GetNdtVal(0, buf, 368));
  int16_t new_step = 1;
  for (int32_t n = 1; n <= count; ++n) {
    // Only the low 16 bits of the flag count: 0xFFFF there reads as -1, and such a node is passed
    // over with neither an undo record nor a change.
    if (int16_t(GetNdtChanged(n) & 0xFFFF) == -1) continue;
    // Has to come before the first SetNdtVal of the node, or the undo record would hold the new
    // values.
    nv::editor::Undo_Save_Node(n, new_step, 0);
    // The sign of the node's stored gravity is kept and only its size replaced: a node at -0.60
    // given 0.65 becomes -0.65, one at 0.60 becomes 0.65.
    const double own = GetNdtVal(n, buf, 318);
    SetNdtVal(n, 318, "", own < 0 ? -sg : sg);
    SetNdtVal(n, 320, "", hv);
    SetNdtVal(n, 319, "", k);
    SetNdtVal(n, 317, "", mu);
    // The buffer is shared by all reads in the loop; clearing it keeps an earlier text from
    // running on behind a shorter unit name.
    std::memset(buf, 0, sizeof buf);
    GetNdtVal(n, buf, 309);
    // The heating value goes in base units into the lookup of the node's flow unit factor, so
    // field 363 follows the new gas.
    float btu = float(hv * v.Heating_Value_Unit_Factor);
    SetNdtVal(n, 363, "", nv::shell::Get_Unit_Factor("QUS", nv::shell::Buffer_To_Text(buf), btu));
    SetNdtVal(n, 332, "", 1);
  }
  nv::model::Send_Base_Conditions(v.Base_Pressure_Psi, v.Base_Temperature_R, nv::model::Get_Hdr_Text(1),
                                  nv::model::Get_Hdr_Text(3), h.Viscosity_Unit_Name,
                                  h.Heating_Value_Unit_Name);
  nv::shell::Set_Busy_Pointer(pointer == -2 ? int16_t(-2) : int16_t(0));
  if (nv::shell::settings_globals().Preferences[1] != 0)
    nv::platform::msg_box("Gas Properties For All Nodes Updated...", "Norvanta Reminder...",
                          NV_MB_INFORMATION);
}

// The defaults window keeps its values in the units of its own lists: both
// values go there converted, and its captions keep those units.
void CalcGasProp::apply_to_defaults() {
  // An empty unit from the defaults window is replaced by the unit chosen here, and the conversion
  // below then multiplies and divides by the same factor.
  std::string mu_unit, hv_unit;
  calculator_seams().Default_Gas_Units(mu_unit, hv_unit);
  if (mu_unit.empty()) mu_unit = text(LST[1]);
  if (hv_unit.empty()) hv_unit = text(LST[0]);
  const std::optional<nv::shell::BoxNumbers> typed = calculator_values({PNL[0], PNL[1], PNL[2], PNL[3]});
  if (!typed) return;
  const nv::shell::BoxNumbers& num = *typed;
  // Own factor over target factor: 1000 in a unit of factor 2 becomes 500 in a unit of factor 4.
  // The viscosity below goes the same way; gravity and heat ratio have no unit.
  const double hv = num(PNL[0]) * nv::shell::Get_Unit_Factor("HVUS", text(LST[0])) /
                    nv::shell::Get_Unit_Factor("HVUS", hv_unit);
  const double mu = num(PNL[1]) * nv::shell::Get_Unit_Factor("VUS", text(LST[1])) /
                    nv::shell::Get_Unit_Factor("VUS", mu_unit);
  DefaultGasProperties d;
  d.gravity = pattern_text(num(PNL[2]), nv::shell::Get_Num_Format(29));
  d.viscosity = pattern_text(mu, nv::shell::Get_Num_Format(27));
  d.heating_value = pattern_text(hv, nv::shell::Get_Num_Format(26));
  d.heat_ratio = pattern_text(num(PNL[3]), nv::shell::Get_Num_Format(28));
  d.viscosity_unit = mu_unit;
  d.heating_value_unit = hv_unit;
  calculator_seams().Set_Default_Gas_Properties(d);
  if (nv::shell::settings_globals().Preferences[1] != 0)
    nv::platform::msg_box("Default Gas Properties Updated...", "Norvanta Reminder...", NV_MB_INFORMATION);
}

// ---- the report -------------------------------------------------------------------

void CalcGasProp::Print_Data() {
  // Checked before a printer is asked for, so refused boxes start no document. With no printer
  // given, nothing is printed.
  if (refuse_first_unusable(DAT)) return;
  if (nv::platform::ReportPrinter* p = analysis_seams().Report_Printer()) Print_Data(*p);
}

void CalcGasProp::Print_Data(nv::platform::ReportPrinter& p) {
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  auto restore = [&] { nv::shell::Set_Busy_Pointer(pointer == -2 ? int16_t(-2) : int16_t(0)); };
  const std::string title = Prp_File_Name.empty() ? " - Gas Properties Calculator Results"
                                                  : " - Gas Properties Calculator Results - " + Prp_File_Name;
  float L = 0, R = 0, T = 0, B = 0, W = 0, H = 0;
  bool ok = print_step(p, [&] { nv::output::Start_Print_Page(p, title, L, R, T, B, W, H); });
  // Once a step is cancelled, ok is false and the short circuit turns all later lines into no-ops,
  // so the code below need not test after each one.
  auto line = [&](float x, const std::string& t) {
    return ok && (ok = print_step(p, [&] {
                    p.CurrentX = x;
                    p.Print(t);
                  }));
  };
  auto heading = [&](const std::string& t) {
    p.setFontBold(true);
    p.setFontItalic(true);
    line(L + 0.1f, t);
    p.setFontBold(false);
    p.setFontItalic(false);
  };
  // Prints a label and a right-aligned value without moving down. The y position is taken first
  // and put back after, so a second pair can go on the same line; next_line then moves on.
  auto at_right = [&](float x_label, const std::string& label, float right, double v) {
    if (!ok) return;
    const std::string value = pattern_text(v, "0.0000");
    ok = print_step(p, [&] {
      const double y = p.CurrentY;
      p.CurrentX = x_label;
      p.Print(label, false);
      p.CurrentX = right - p.TextWidth(value);
      p.CurrentY = y;
      p.Print(value, false);
      p.CurrentY = y;
    });
  };
  auto next_line = [&] { line(L, ""); };
  if (!ok) return restore();
  p.CurrentY = T;
  next_line();
  next_line();
  heading("Gas Composition Data (%)...");
  next_line();
  // The width of one long sample line sets both columns, so the values line up whatever their
  // labels. It is measured after heading has switched bold and italic off again.
  const float S = float(p.TextWidth("Normal Pentane (nC5H12): 100.0000"));
  const float M = L + W / 2;
  const std::optional<nv::shell::BoxNumbers> typed = calculator_values(std::vector<QLineEdit*>(DAT.begin(), DAT.end()));
  if (!typed) return restore();
  const nv::shell::BoxNumbers& num = *typed;
  float total = 0;
  for (auto* d : DAT) total += float(num(d));
  for (int r = 0; r < 13 && ok; ++r) {
    // kReportRows has 12 rows, so index 12 must not reach it. The thirteenth printed line holds
    // Decane and the total instead.
    if (r < 12) {
      const Row& row = kReportRows[r];
      at_right(L + 0.2f, row.left, L + 0.4f + S, num(DAT[size_t(row.left_slot)]));
      if (row.right) at_right(M, row.right, M + S, num(DAT[size_t(row.right_slot)]));
    } else {
      at_right(L + 0.2f, "Decane (C10H22): ", L + 0.4f + S, num(DAT[20]));
      at_right(M, "Total: ", M + S, total);
    }
    next_line();
  }
  next_line();
  next_line();
  heading("Calculated Gas Properties...");
  next_line();
  line(L + 0.2f, "Heating Value: " + text(PNL[0]) + " " + text(LST[0]));
  line(L + 0.2f, "Viscosity: " + text(PNL[1]) + " " + text(LST[1]));
  line(L + 0.2f, "Specific Gravity: " + text(PNL[2]));
  line(L + 0.2f, "Specific Heat Ratio: " + text(PNL[3]));
  next_line();
  next_line();
  heading("Calculation Notes...");
  next_line();
  // The base conditions the calculation used, not fixed ones.
  float pb = 14.73f, tb = 519.67f;
  // With no model open the preset 14.73 psi and 519.67 degrees Rankine stand. They print as 519.67
  // - 459.67 = 60.0 Fahrenheit and 28 / 1.8 = 15.6 Celsius.
  if (nv::shell::startup_globals().Model_Loaded != 0) {
    pb = nv::shell::model_values().Base_Pressure_Psi;
    tb = nv::shell::model_values().Base_Temperature_R;
  }
  const double kpa = pb / nv::shell::Get_Unit_Factor("PUS", "KPA");
  const double fahrenheit = tb - 459.67, celsius = (tb - 491.67) / 1.8;
  line(L + 0.2f, "All Properties Are Calculated At " + pattern_text(pb, "0.00") + " Psi (" +
                     pattern_text(kpa, "0.0") + " KPa) and");
  line(L + 0.2f, pattern_text(fahrenheit, "0.0") + " Degrees Fahrenheit (" + pattern_text(celsius, "0.0") +
                     " Degrees Celsius)");
  next_line();
  line(L + 0.2f, "References:");
  line(L + 0.3f, text(LST[2]) == "GPSA"
                     ? "Heating Value - Gas Processors Suppliers Association, Engineering Data Book, 1987."
                     : "Heating Value - Gas Processors Association, GPA Standard 2172-86.");
  line(L + 0.3f, "Viscosity - None");
  line(L + 0.3f, "Specific Gravity - Gas Processors Suppliers Association, Engineering Data Book, 1987.");
  line(L + 0.3f, "Specific Heat Ratio - Gas Processors Suppliers Association, Engineering Data Book, 1987.");
  // After a cancelled step the document was already dropped by print_step, so there is none left
  // to end.
  if (ok) print_step(p, [&] { p.EndDoc(); });
  nv::platform::process_events();
  restore();
}

// The dialog lives on the stack for the length of the call, so no pointer to it may outlast
// run_modal.
void Show_CalcGasProp(int16_t caller) {
  CalcGasProp d(caller, nv::shell::main_window_hooks().Main_Window());
  d.Form_Load();
  nv::shell::run_modal(d, [&] { d.CMD_Click(2); });
}

}  // namespace nv::analysis
