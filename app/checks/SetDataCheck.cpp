/*
 * Runs the data check dialog: its limits, switches and options are read from a file beside the
 * model, edited on four pages and written back when the form unloads. A check copies them from the
 * boxes into the shared run state, then calls the pipe, node, connectivity, flow balance and
 * customer checks in turn, which write their findings to one report. The run works inside the
 * button's click handler and lets events through between stages, so the Close button can serve as
 * Cancel and signal through the shared Dialog_Result. The report replaces the old one only at the
 * end, and is then offered for viewing.
 */
#include "checks/SetDataCheck.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <fstream>
#include <vector>

#include "base/engineering_helpers.h"
#include "base/file_locks.h"
#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "model/header_file.h"
#include "model/model_file_set.h"
#include "output/reports/ViewOtherPict.h"
#include "platform/ansi.h"
#include "platform/kept_files.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::checks {
namespace {

// Program texts are in the ANSI code page while Qt takes Unicode, so texts holding a path or a
// user's decimal mark go through here before they reach a widget.
QString qt(const std::string& ansi) { return QString::fromStdString(nv::platform::ansi_to_utf8(ansi)); }

// A row's place in kRows fixes its two box numbers, and so its lines in the settings file and its
// places in the run's limits: row 4, Total Load, is boxes 8 and 9. The tab only says on which page
// it stands.
struct LimitRow {
  const char* label;
  const char* tip;  // the quantity of the tooltips
  int tab;
};
// Rows of limits: DAT(2k) Minimum and DAT(2k+1) Maximum.
constexpr LimitRow kRows[9] = {
    {"Diameter:", "Diameter", 0},   {"Length:", "Length", 0},         {"Efficiency:", "Efficiency", 0},
    {"Pressure:", "Pressure", 1},   {"Total Load:", "Total Load", 1}, {"Temperature:", "Temperature", 1},
    {"Elevation:", "Elevation", 1}, {"Unit Count:", "Unit Count", 2}, {"Per Unit Load:", "Per Unit Load", 2}};
struct SwitchBox {
  const char* caption;
  int tab;
};
// The order is a file format: entry c is check box c, line c of the switches in the settings file
// and switches[c] of the run, which the Opt_ constants index. Moving an entry would give saved
// files another meaning.
constexpr SwitchBox kSwitchBoxes[kSwitches] = {{"Pipe Data", 0},
                                               {"Pipe Property Table", 0},
                                               {"Node Data", 1},
                                               {"Connectivity", 0},
                                               {"Customer Data", 2},
                                               {"Check For Large Flow Balance Errors", 1},
                                               {"Check For Redundant Link ID Numbers", 2},
                                               {"Check For Redundant Customer Locations", 2}};
struct OptionEntry {
  const char* caption;
  int16_t code;
};
// Two keys are in use. The run goes by the code, the settings file by the position in this list:
// the first entry carries code 6 but is saved as the first option line.
constexpr OptionEntry kOptionEntries[kOptions] = {
    {"Compare Customer Assignment To Closest Main", 6}, {"Compare Hydraulic And Graphical Pipe Length", 3},
    {"Graphically Flag Items With Errors", 2},          {"Ignore Dead End Nodes With No Load", 4},
    {"Ignore Large Diameter To Length Ratio Pipes", 5}, {"Only Include Facility Types Set To Report", 1}};

// A number as a limit box shows it: general form, leading zero, the
// user's decimal mark.
std::string shown(float v) {
  // The conversion gives a point, which is then exchanged for the user's mark: 0.01 is shown as
  // "0,01" where the decimal mark is a comma.
  std::string s = nv::platform::vb_cstr_single(v);
  const char mark = nv::shell::text_conversion_state().Locale_Separators.decimal;
  for (char& c : s)
    if (c == '.') c = mark;
  return s;
}

}  // namespace

SetDataCheck::SetDataCheck(QWidget* parent) : FormDialog(parent) {
  setObjectName("SetDataCheck");
  setWindowTitle("Data Check Specifications...");
  TB = new QTabWidget(this);
  const char* tabs[4] = {"&Pipe", "&Node", "&Customer", "&Other"};
  std::array<QGridLayout*, 4> grids{};
  for (int t = 0; t < 4; ++t) {
    auto* page = new QWidget(TB);
    auto* v = new QVBoxLayout(page);
    FRM[size_t(t)] = new QGroupBox(t == 3 ? "Miscellaneous Options..." : "", page);
    v->addWidget(FRM[size_t(t)]);
    TB->addTab(page, tabs[t]);
    grids[size_t(t)] = new QGridLayout(FRM[size_t(t)]);
    if (t < 3) {
      grids[size_t(t)]->addWidget(new QLabel("Minimum", FRM[size_t(t)]), 0, 1, Qt::AlignHCenter);
      grids[size_t(t)]->addWidget(new QLabel("Maximum", FRM[size_t(t)]), 0, 2, Qt::AlignHCenter);
    }
  }
  // The first three pages have the Minimum and Maximum headings in row 0, so their contents start
  // at row 1; the last page has none. Limits and switches draw on the same counter: three limits
  // fill rows 1 to 3 of the Pipe page, and its first switch goes to row 4.
  std::array<int, 4> next_row{1, 1, 1, 0};
  for (int r = 0; r < 9; ++r) {
    const LimitRow& row = kRows[r];
    QGroupBox* f = FRM[size_t(row.tab)];
    QGridLayout* g = grids[size_t(row.tab)];
    const int at = next_row[size_t(row.tab)]++;
    g->addWidget(new QLabel(row.label, f), at, 0);
    for (int k = 0; k < 2; ++k) {
      // A reference to the array's slot, so that the new box on the next line is stored in DAT and
      // not in a local pointer.
      QLineEdit*& box = DAT[size_t(2 * r + k)];
      box = new QLineEdit(f);
      box->setObjectName(QString("DAT_%1").arg(2 * r + k));
      box->setMinimumWidth(110);
      std::string tip = std::string(k == 0 ? "Minimum " : "Maximum ") + row.tip + " Value - Type A Value";
      if (2 * r + k == 9) tip = "Maximum Total Laod Value - Type A Value";
      box->setToolTip(qt(tip));
      box->installEventFilter(this);
      g->addWidget(box, at, 1 + k);
    }
  }
  for (int c = 0; c < kSwitches; ++c) {
    const SwitchBox& s = kSwitchBoxes[c];
    CK[size_t(c)] = new QCheckBox(s.caption, FRM[size_t(s.tab)]);
    CK[size_t(c)]->installEventFilter(this);
    grids[size_t(s.tab)]->addWidget(CK[size_t(c)], next_row[size_t(s.tab)]++, 0, 1, 3);
  }
  // The rows stand at the top of their page, the room left below them.
  for (int t = 0; t < 3; ++t) grids[size_t(t)]->setRowStretch(grids[size_t(t)]->rowCount(), 1);
  LST[0] = new QListWidget(FRM[3]);
  // Each click turns one entry on or off and leaves the others alone, with no modifier key held.
  LST[0]->setSelectionMode(QAbstractItemView::MultiSelection);
  LST[0]->setToolTip("Select The Desired Options");
  grids[3]->addWidget(LST[0], 0, 0);
  WORKING = new QLineEdit(this);
  WORKING->setReadOnly(true);
  WORKING->setToolTip("Data Check Status");
  WORKING->setStyleSheet("background-color: #FFFFC0;");  // &HC0FFFF
  CMD_CHECK = new QPushButton("Chec&k", this);
  CMD_CHECK->setToolTip("Click To Perform The Data Check");
  CMD_CLEAR = new QPushButton("Cl&ear", this);
  CMD_CLEAR->setToolTip("Click To Clear Data Values");
  CMD_CLOSE = new QPushButton("&Close", this);
  CMD_CLOSE->setToolTip("Click To Exit Without Performing A Data Check");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CMD_CHECK);
  buttons->addWidget(CMD_CLEAR);
  buttons->addWidget(CMD_CLOSE);
  auto* top = new QVBoxLayout(this);
  top->addWidget(TB);
  top->addWidget(WORKING);
  top->addLayout(buttons);
  connect(TB, &QTabWidget::currentChanged, this, [this] { TB_Click(); });
  connect(CMD_CHECK, &QPushButton::clicked, this, &SetDataCheck::CMD_CHECK_Click);
  connect(CMD_CLEAR, &QPushButton::clicked, this, &SetDataCheck::CMD_CLEAR_Click);
  connect(CMD_CLOSE, &QPushButton::clicked, this, &SetDataCheck::CMD_CLOSE_Click);
  // Comes last because it fills the list and the boxes and picks the page, all of which must exist
  // by then.
  Form_Load();
}

// Built from Current_Model at each call, so both paths follow the model that is open at that
// moment.
std::string SetDataCheck::spec_path() { return nv::shell::settings_globals().Current_Model + ".chk"; }
std::string SetDataCheck::report_path() { return nv::shell::settings_globals().Current_Model + ".dck"; }

void SetDataCheck::Form_Load() {
  for (const auto& o : kOptionEntries) {
    auto* item = new QListWidgetItem(o.caption, LST[0]);
    item->setData(Qt::UserRole, int(o.code));
  }
  // The list must be filled before this, since Get_Data selects its entries by index.
  Get_Data(spec_path());
  auto* main = nv::shell::main_window_hooks().Main_Window();
  nv::shell::Place_Form_Over(this, nv::shell::kFormSetDataCheck, 0.5f, 0.5f, main);
  const int16_t tab = nv::shell::form_placement_state().Form_Table[nv::shell::kFormSetDataCheck].tab_index;
  // A stored page outside 0 to 3 falls back to the first.
  TB->setCurrentIndex(tab >= 0 && tab < 4 ? tab : 0);
  // Setting the page that is already current sends no signal, so the frames are set here directly
  // as well.
  TB_Click();
}

void SetDataCheck::TB_Click() {
  for (int t = 0; t < 4; ++t) FRM[size_t(t)]->setEnabled(t == TB->currentIndex());
}

void SetDataCheck::Get_Data(const std::string& path) {
  if (nv::model::File_Exists(path, 0) == 0) {
    // First a general pair for every row; the lines below replace the rows that need other values.
    // The minimums left at 0.01 are written again further down through shown(), because this
    // literal has a point whatever the user's decimal mark is.
    for (int i = 0; i < kLimits; ++i) DAT[size_t(i)]->setText(i % 2 == 0 ? "0.01" : "9999999");
    for (int i : {8, 12, 16}) DAT[size_t(i)]->setText(qt(shown(0)));
    DAT[14]->setText("1");
    DAT[13]->setText("15000");
    DAT[15]->setText("30000");
    DAT[0]->setText(qt(shown(0.01f)));
    for (int i = 2; i < kLimits; i += 2)
      if (i != 8 && i != 12 && i != 14 && i != 16) DAT[size_t(i)]->setText(qt(shown(0.01f)));
    for (auto* c : CK) c->setChecked(true);
    LST[0]->clearSelection();
    return;
  }
  nv::platform::VbTextReader in;
  in.open(nv::model::find_file_on_disk(path));
  // Both carry over from one line to the next. They start at 0, so an unreadable first value gives
  // 0 and an unreadable later one repeats its predecessor.
  float number = 0;
  int16_t whole = 0;
  std::string field;
  // A value that cannot be read keeps what the one before left.
  auto next = [&](auto& v) {
    // At the end of the file this fails for each remaining value, so a short file fills the rest
    // with the last value read. Whole values outside the 16-bit range are passed over too: 40000
    // leaves v as it was, while 2.5 is rounded to the even 2.
    if (!in.input_text(field)) return;
    double d = 0;
    if (!nv::platform::parse_double(field, d)) return;
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
      v = float(d);
    else if (d >= -32768 && d <= 32767)
      v = int16_t(nv::platform::round_half_even(d));
  };
  for (int i = 0; i < kLimits; ++i) {
    // The file has no names, only order: limits, then switches, then options, as Save_Data writes
    // them.
    next(number);
    DAT[size_t(i)]->setText(qt(shown(number)));
  }
  for (int i = 0; i < kSwitches; ++i) {
    next(whole);
    CK[size_t(i)]->setChecked(whole != 0);
  }
  for (int i = 0; i < kOptions; ++i) {
    next(whole);
    LST[0]->item(i)->setSelected(whole != 0);
  }
}

void SetDataCheck::Save_Data(const std::string& path) {
  // Each limit as the one typed-number reader takes it, an empty box as 0
  // (none); a box left holding no number ("12abc") leaves the file as it
  // stood rather than keeping it as 0.
  std::vector<std::string> limits;
  // All the boxes are converted before the file is opened, so a refused one returns while the old
  // file is still untouched.
  for (auto* d : DAT) {
    double v = 0;
    if (!d->text().trimmed().isEmpty() && !nv::shell::whole_number(nv::platform::utf8_to_ansi(d->text().toStdString()), v))
      return;
    // The conversion puts a space where a minus sign would stand, and it is dropped here: " 15000"
    // becomes "15000".
    std::string s = nv::platform::vb_str(v);
    if (!s.empty() && s.front() == ' ') s.erase(0, 1);
    limits.push_back(s);
  }
  nv::platform::VbTextWriter out;
  // A file already on disk is written under the name it was found by; the given path is used only
  // when none is found.
  if (!nv::model::Side_File_Opened(
          out, nv::model::find_file_on_disk(path).empty() ? path : nv::model::find_file_on_disk(path)))
    return;
  for (const std::string& s : limits) out.print_line(s);
  for (auto* c : CK) out.print_line(c->isChecked() ? " 1 " : " 0 ");
  for (int i = 0; i < kOptions; ++i) out.print_line(LST[0]->item(i)->isSelected() ? " 1 " : " 0 ");
  nv::model::Side_File_Closed(out);
}

// Clearing does not bring the defaults back: empty boxes count as 0, no limit, both in a run and
// in the saved file.
void SetDataCheck::Clear_Form() {
  for (auto* d : DAT) d->clear();
  for (auto* c : CK) c->setChecked(false);
  LST[0]->clearSelection();
}

void SetDataCheck::CMD_CLEAR_Click() { Clear_Form(); }

void SetDataCheck::CMD_CLOSE_Click() {
  // The caption is the state: "&Cancel" is set only while a check runs. A press then closes
  // nothing; it leaves -1 in Dialog_Result, which the run finds at its next test.
  if (CMD_CLOSE->text() == "&Cancel") {
    CMD_CLOSE->setText("&Close");
    nv::shell::settings_globals().Dialog_Result = -1;
    return;
  }
  // The limits go into the data check file as typed: one that is no number keeps the window.
  if (!limits_hold_numbers()) return;
  done(QDialog::Rejected);
}

// Stops at the first box that holds no number, so one press turns down one box at most. The value
// itself is not kept; read_run_variables reads the boxes again.
bool SetDataCheck::limits_hold_numbers() {
  double limit = 0;
  for (QLineEdit* d : DAT)
    if (!d->text().trimmed().isEmpty() && !nv::shell::Typed_Box_Number(d, limit)) return false;
  return true;
}

void SetDataCheck::CMD_CHECK_Click() {
  // A press during the run's own pauses would start a run inside the run.
  if (data_check_run().running) return;
  Check_Data();
}

bool SetDataCheck::read_run_variables() {
  DataCheckRun& r = data_check_run();
  // An empty limit box is 0, no limit.
  for (int i = 0; i < kLimits; ++i) {
    QLineEdit* d = DAT[size_t(i)];
    // An empty box gives 0.0 and not a missing value, so only a box with unusable text ends the
    // reading.
    const std::optional<double> v = d->text().trimmed().isEmpty() ? 0.0 : nv::shell::Box_Value(d);
    if (!v) return false;
    r.limits[size_t(i)] = float(*v);
  }
  for (int i = 0; i < kSwitches; ++i) r.switches[size_t(i)] = CK[size_t(i)]->isChecked() ? 1 : 0;
  // Everything is reset first because the loop below visits only selected entries; without this, a
  // choice from the previous run would stay on.
  r.Reportable_Only = r.Flag_Items = r.Compare_Lengths = r.Compare_Closest_Main = 0;
  // These two work the other way round: their entries say "Ignore", so the check is on by default
  // and selecting the entry sets it to 0.
  r.Check_Dead_Ends = r.Check_Large_DL = 1;
  for (int i = 0; i < kOptions; ++i) {
    if (!LST[0]->item(i)->isSelected()) continue;
    switch (LST[0]->item(i)->data(Qt::UserRole).toInt()) {
      case 1:
        r.Reportable_Only = 1;
        break;
      case 2:
        r.Flag_Items = 1;
        break;
      case 3:
        r.Compare_Lengths = 1;
        break;
      case 4:
        r.Check_Dead_Ends = 0;
        break;
      case 5:
        r.Check_Large_DL = 0;
        break;
      case 6:
        r.Compare_Closest_Main = 1;
        break;
      default:
        break;
    }
  }
  return true;
}

void SetDataCheck::Check_Data() {
  auto& g = nv::shell::settings_globals();
  DataCheckRun& r = data_check_run();
  // Every limit is one number before the run starts; an empty box is none
  // (0), as a cleared form leaves it.
  if (!limits_hold_numbers()) return;
  char none[64] = {};
  // Used below only to tell an empty table from a filled one, so that a stage without data writes
  // a line to the report instead of running.
  const int32_t nodes = int32_t(GetNdtVal(0, none, 368)), pipes = int32_t(GetPdtVal(0, none, 100));
  r.New_Undo_Step = 1;
  const std::string dck = report_path();
  const int16_t e = nv::model::File_Exists(dck, 1);
  if (e == 2) {
    nv::platform::msg_box(
        "The Temporary Report File " + dck + " Is Read-only. The Report Cannot Be Created...",
        "Norvanta Error...", NV_MB_CRITICAL);
    return;
  }
  // Written whole beside the old report (whose bits, else the model's, it
  // takes) and put in its place only then: a report cut short is never
  // offered.
  const std::string on_disk = nv::model::find_file_on_disk(dck);
  // An existing report is replaced under the name it has on disk; a new one gets the native form
  // of the path.
  nv::platform::ReplacingFile report(on_disk.empty() ? nv::shell::to_native_path(dck) : on_disk);
  if (!report) {
    // A report that cannot be made must not end in "No Errors".
    nv::platform::msg_box("The Report File " + dck + " Cannot Be Created...", "Norvanta Error...",
                          NV_MB_CRITICAL);
    return;
  }
  // The limits by the one check first: a box that is no number runs nothing.
  if (!read_run_variables()) return;
  // From here to the commit there is no return, and one added there would have to undo all of
  // this: the running mark would block every later check, the button would stay on Cancel and the
  // pointer on busy.
  r.running = true;
  // Cleared before the first test, since a value left by an earlier dialog would read as a cancel.
  g.Dialog_Result = 0;
  CMD_CLOSE->setText("&Cancel");
  nv::shell::Set_Busy_Pointer(-1);
  // Holds this dialog's pointer inside the shared run state, so it must be dropped before the
  // dialog goes; that is done as soon as the run ends.
  r.Show_Status = [this](const std::string& t) { WORKING->setText(qt(t)); };
  nv::output::Unload_ViewOtherPict();
  Write_Err(report, "", 1);
  Write_Err(report, "Error Report For " + g.Current_Model + "...", 1);
  Write_Err(report, "", 1);
  // Zeroed after the heading lines and before the first finding; its value at the end decides
  // which closing message is shown.
  r.Errors_Found = 0;
  // A text without a leading number counts as 0. A blank pressure is therefore reported as
  // unusual, while a blank temperature passes the test for below zero and goes on to the range
  // test.
  const double base_p = nv::platform::vb_val(nv::model::Get_Hdr_Text(0)),
               base_t = nv::platform::vb_val(nv::model::Get_Hdr_Text(2));
  // Past the first, what the solve refuses, by the same ranges.
  if (base_p <= 0)
    Write_Err(report, "Header: Unusual Base Pressure Value", 0);
  else if (!nv::shell::Base_Pressure_Value_In_Range(base_p, nv::model::Get_Hdr_Text(1)))
    Write_Err(report, "Header: Base Pressure Out Of Range", 0);
  if (base_t < 0)
    Write_Err(report, "Header: Unusual Base Temperature Value", 0);
  else if (!nv::shell::Base_Temperature_Value_In_Range(base_t, nv::model::Get_Hdr_Text(3)))
    Write_Err(report, "Header: Base Temperature Out Of Range", 0);
  // The run holds the interface thread, so a press on Cancel is only handled when events are let
  // through; Dialog_Result is looked at after that.
  auto cancelled = [&] {
    nv::platform::process_events();
    return g.Dialog_Result != 0;
  };
  auto missing = [&](const char* line) {
    Write_Err(report, "", 0);
    Write_Err(report, line, 0);
  };
  bool stop = cancelled();
  if (!stop && r.switches[Opt_Pipe_Data] != 0) {
    show_status(" Checking Pipe Data...");
    if (pipes != 0)
      Chck_PDT(report, r.New_Undo_Step);
    else
      missing("Pipe: Pipe Data File Not Found or Empty");
    stop = cancelled();
  }
  if (!stop && r.switches[Opt_Node_Data] != 0) {
    show_status(" Checking Node Data...");
    if (nodes != 0)
      Check_Ndt(report, r.New_Undo_Step);
    else
      missing("Node: Node Data File Not Found or Empty");
    stop = cancelled();
  }
  // The three stages in this block have one cancel test between them, after the last.
  if (!stop) {
    if (r.switches[Opt_Connectivity] != 0) {
      show_status(" Making Connectivity...");
      if (pipes != 0)
        Ck_Connectivity(report, r.New_Undo_Step);
      else
        missing("Connectivity: Pipe Data File Not Found or Empty");
    }
    if (r.switches[Opt_Flow_Balance] != 0) {
      show_status(" Checking Node Errors...");
      if (pipes != 0 && nodes != 0)
        Ck_Node_Error(report, r.New_Undo_Step);
      else
        missing("Error: Pipe Or Node Data File Not Found or Empty");
    }
    // Any one of the three switches starts the same single pass over the customers.
    if (r.switches[Opt_Customer_Data] != 0 || r.switches[Opt_Redundant_Link_IDs] != 0 ||
        r.switches[Opt_Redundant_Locations] != 0) {
      show_status(" Checking Customer Data...");
      if (GetCdtVal(0, none, 448) > 0)
        Ck_Cdt(report, r.New_Undo_Step);
      else
        missing("Customer: Customer Data File Not Found or Empty");
    }
    stop = cancelled();
  }
  // Taken once, so the status text, the "No Errors" box and the closing of the window all go by
  // the same answer.
  const bool was_cancelled = g.Dialog_Result != 0;
  show_status(was_cancelled ? " Data Check Canceled..." : " Data Check Complete...");
  CMD_CLOSE->setText("&Close");
  nv::shell::Set_Busy_Pointer(0);
  // Must come before the report is offered, since only this puts it in place of the old one. A
  // cancelled run is committed too, with what it had found so far.
  const bool whole = report.commit();
  r.running = false;
  r.Show_Status = nullptr;
  if (!whole) {
    nv::platform::msg_box(nv::shell::msg::handed_file_not_written(dck), "Norvanta Error...", NV_MB_CRITICAL);
    return;
  }
  if (r.Errors_Found == 0) {
    // A cancelled run has checked too little to say there is nothing.
    if (!was_cancelled) {
      nv::platform::msg_box("No Errors Were Encountered...", "Norvanta Message...",
                            NV_MB_OK | NV_MB_INFORMATION);
      done(QDialog::Accepted);
    }
    return;
  }
  // Asked after a cancelled run as well, if it found something; in that case the window stays open
  // for another try.
  const int32_t a = nv::platform::msg_box("Errors Were Encountered - View Data Check Report?",
                                          "Norvanta Message...", NV_MB_YESNO | NV_MB_QUESTION);
  // The dialog is ended before the report is shown, so the report does not open behind a modal
  // window.
  if (!was_cancelled) done(QDialog::Accepted);
  if (a != NV_ID_YES) return;
  nv::output::Show_Report_File(dck, "Data Check Report - " + dck + "...");
}

// The page number stored here is the one Form_Load reads back as tab_index. The placement is saved
// even when Save_Data gives up over a box that holds no number.
void SetDataCheck::Form_Unload() {
  Save_Data(spec_path());
  nv::shell::Save_Form_Placement(this, nv::shell::kFormSetDataCheck, int16_t(TB->currentIndex()), 0);
}

// Enter is dealt with first and goes no further when it moved the focus. Selecting a limit box's
// text on entry does not take the event, so the box still gets its focus; the check boxes have
// this filter only for Enter.
bool SetDataCheck::eventFilter(QObject* watched, QEvent* event) {
  if (nv::shell::Enter_Moves_Focus(this, event)) return true;
  if (event->type() == QEvent::FocusIn)
    for (auto* d : DAT)
      if (watched == d) nv::shell::neighbour_seams().Select_All_Text(d);
  return FormDialog::eventFilter(watched, event);
}

void Show_SetDataCheck() {
  SetDataCheck dialog;
  // The callback goes through the Close button's handler, so this way out also cancels a running
  // check and also keeps the window over a box that holds no number.
  nv::shell::run_modal(dialog, [&] { dialog.CMD_CLOSE_Click(); });
}

}  // namespace nv::checks
