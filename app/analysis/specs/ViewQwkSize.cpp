/*
 * Edits a list of pipe-sizing steps in the shared grid, keeps it in small text files and passes it
 * on to a run through a working copy in the settings folder. File_IO does both directions: it
 * turns the cells' names into codes when saving and codes back into names when loading. The user's
 * choice leaves through the shared Dialog_Result, which the file chooser and the print prompt use
 * as well, so it is set last, just before the window closes. A window opened from the Edit menu is
 * filled first and waits in pending() until it is shown.
 */
#include "analysis/specs/ViewQwkSize.h"

#include <QPushButton>
#include <cmath>
#include <memory>

#include "base/engineering_helpers.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "choosers/choose_file.h"
#include "lists/enumerations.h"
#include "lists/list_dispatcher.h"
#include "model/header_file.h"
#include "output/reports/summary_report.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "proptables/facility_types.h"
#include "proptables/table_seams.h"
#include "tables/grid_report.h"

namespace nv::analysis {

namespace {

constexpr int16_t kFormViewQwkSize = 130;

int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }

// Zero and positive numbers get a blank where the minus sign would stand, so 3 is written as " 3"
// and -2 as "-2". Infinity and not-a-number are written as 0.
std::string number_line(double v) {
  const std::string t = nv::platform::format_double(std::isfinite(v) ? v : 0);
  return t[0] == '-' ? t : " " + t;
}

// The window the Edit menu's File_IO opened, until the menu shows it.
std::unique_ptr<ViewQwkSize>& pending() {
  static std::unique_ptr<ViewQwkSize> w;
  return w;
}

QWidget* main_window() {
  auto& f = nv::shell::neighbour_seams().Main_Window;
  return f ? f() : nullptr;
}

}  // namespace

// A run writes its steps here, and Show_ViewQwkSize_For_Command loads them again the next time.
std::string qwk_working_copy_path() {
  return nv::shell::settings_globals().Settings_Folder + "viewqwksize_dat.ini";
}

// After the version line come four lines for each step and no count, so Read_Qwk_File relies on
// this order and on the end of the file.
bool Write_Qwk_File(const std::string& path, const std::vector<QwkStep>& steps) {
  nv::platform::VbTextWriter out;
  if (!out.open_replace(path)) return false;
  out.print_line("10.0");
  for (const QwkStep& s : steps) {
    out.print_line(number_line(s.facility));
    out.print_line(number_line(s.method));
    out.print_line(number_line(s.min_pressure));
    out.print_line(nv::shell::Buffer_To_Text(s.unit));
  }
  // The result of closing is passed on, so File_IO leaves Changed set when the file could not be
  // finished.
  return out.close();
}

bool Read_Qwk_File(const std::string& path, std::vector<QwkStep>& steps) {
  // The list is emptied before the file is opened, so a failed open does not leave old steps in
  // it.
  steps.clear();
  nv::platform::VbTextReader in;
  if (!in.open(path)) return false;
  std::string version;
  // An empty file counts as read, with no steps. The version is taken off but not compared.
  if (!in.line_input(version)) return true;
  while (!in.eof()) {
    QwkStep s;
    double v = 0;
    if (!in.input_number(v)) break;
    // Halves go to the even number, so 2.5 becomes 2 and 3.5 becomes 4.
    s.facility = nv::platform::to_int_clamped(nv::platform::round_half_even(v));
    // A step cut short by the end of the file is kept: the fields read so far count and the rest
    // stay at their defaults.
    if (in.input_number(v)) {
      s.method = nv::platform::to_int_clamped(nv::platform::round_half_even(v));
      if (in.input_number(v)) {
        s.min_pressure = std::isfinite(v) ? v : 0;
        std::string unit;
        if (in.input_text(unit)) s.unit = nv::shell::Buffer_To_Text(unit);
      }
    }
    steps.push_back(s);
  }
  return true;
}

ViewQwkSize::ViewQwkSize(QWidget* parent) : SpecGridForm(parent) {
  setObjectName("ViewQwkSize");
  setWindowTitle("Quick Pipe Sizing Specification...");
  scroll_commits = insert_before_first = add_opens_new_row = move_to_first = true;
  // The order of the columns fixes the numbers used in fill_editor, commit and File_IO: 1
  // facility, 2 method, 3 minimum pressure, 4 unit. Printing is the one image that leaves an open
  // editor uncommitted.
  build({{"Sequence", 0},
         {"Facility Type", 30},
         {"Sizing Method", 30},
         {"Minimum Pressure", 0},
         {"Pressure Units", 15}},
        {{"IMG_OPEN", "Open", "Click To Open A Previously Saved File"},
         {"IMG_SAVE", "Save", "Click To Save The Current Contents"},
         {"IMG_PRINT", "Print", "Click To Print"},
         {"IMG_MAX", "Max", "Click To Maximize Screen Size"},
         {"IMG_MIN", "Min", "Click To Reset Screen Size"},
         {"IMG_ADD", "Add", "Click To Add A New Sequence To The End"},
         {"IMG_INSERT", "Ins", "Click To Insert A Sequence Before The Current Sequence"},
         {"IMG_DEL", "Del", "Click To Delete The Currently Highlighted Sequence"},
         {"IMG_MOVE", "Move", "Click To Move The Currently Highlighted Sequence"}},
        {"IMG_PRINT"});
  CMD_RUN_ONE = new QPushButton("Run &Individual Steps", this);
  CMD_SOLVE = new QPushButton("Run &All Steps", this);
  CMD_CANCEL = new QPushButton("Ca&ncel", this);
  CMD_CANCEL->setToolTip("Click To Exit Without Saving Changes");
  CMD_CLOSE = new QPushButton("&Close", this);
  CMD_CLOSE->setToolTip("Click To Exit");
  // Push buttons in a Qt dialog are auto-default, so without this Enter could start a run or close
  // the window.
  for (QPushButton* b : {CMD_RUN_ONE, CMD_SOLVE, CMD_CANCEL, CMD_CLOSE}) b->setAutoDefault(false);
  connect(CMD_RUN_ONE, &QPushButton::clicked, this, [this] { CMD_RUN_ONE_Click(); });
  connect(CMD_SOLVE, &QPushButton::clicked, this, [this] { CMD_SOLVE_Click(); });
  connect(CMD_CANCEL, &QPushButton::clicked, this, [this] { CMD_CANCEL_Click(); });
  connect(CMD_CLOSE, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  Changed = false;
  // This comes last because the layout asks button_rows for the four buttons, which must exist by
  // then.
  place_at_load(kFormViewQwkSize);
}

std::vector<std::vector<QPushButton*>> ViewQwkSize::button_rows() const {
  return {{CMD_RUN_ONE, CMD_SOLVE}, {CMD_CANCEL, CMD_CLOSE}};
}

void ViewQwkSize::image_clicked(const std::string& name) {
  // A second row operation or a load during the wait of Move_Record would shift the rows that it
  // still refers to.
  if (Move_Waiting) return;
  // Row operations change the settings as edits do.
  if (name == "IMG_ADD" || name == "IMG_INSERT" || name == "IMG_DEL" || name == "IMG_MOVE") {
    const int32_t rows = GRD_->Rows();
    std::vector<std::vector<std::string>> before = data_rows();
    if (name == "IMG_ADD") Add_Record(0);
    if (name == "IMG_INSERT") Add_Record(1);
    if (name == "IMG_DEL") Del_Record();
    if (name == "IMG_MOVE") Move_Record();
    // The texts are compared because an operation may be refused or cancelled. Moving a row past
    // one with equal texts leaves the rows the same and does not count as a change.
    if (GRD_->Rows() != rows || data_rows() != before) Changed = true;
    return;
  }
  if (name == "IMG_OPEN") File_IO(1, "");
  if (name == "IMG_SAVE") File_IO(0, "");
  if (name == "IMG_PRINT") IMG_PRINT_Click();
  if (name == "IMG_MAX") IMG_MAX_Click();
  if (name == "IMG_MIN") IMG_MIN_Click();
}

// Column 3 gets no list, as the minimum pressure is typed.
void ViewQwkSize::fill_editor(int32_t col, nv::lists::ListControl& list) {
  if (col == 1) nv::lists::Make_List(list, "FACILITY", 1);
  if (col == 2) nv::lists::Make_List(list, "SIZE_METHOD", 1);
  if (col == 4) nv::lists::Make_List(list, "PUS", 1);
}

bool ViewQwkSize::commit(int32_t row, int32_t col, const std::string& text) {
  // The minimum pressure is a number by the one check, a pressure the laws
  // take in the row's unit; the cell keeps what it held otherwise.
  double v = 0;
  if (col == 3) {
    if (!nv::shell::typed_cell_number(text, v, GRD_->TextMatrix(0, col))) return false;
    // The limit is tested with the unit that stands in column 4 of the same row, so the same
    // number may pass in one unit and be refused in another.
    if (!nv::shell::Pressure_Value_In_Range(v, nv::shell::Get_Unit_Factor("PUS", GRD_->TextMatrix(row, 4)))) {
      nv::shell::Refuse_Out_Of_Range("Pressure", "Row", text);
      return false;
    }
  }
  GRD_->setTextMatrix(row, col, text);
  Changed = true;
  return true;
}

// The order is that of columns 1 to 4. Both Add_Record and File_IO lay these texts out from column
// 1.
std::vector<std::string> ViewQwkSize::new_row_cells() const {
  return {"Select Facility Type...", "Select Sizing Method...", "", nv::model::Get_Hdr_Text(1)};
}

// Action 0 saves and action 1 opens; any other action returns false. An empty name asks the user
// for a file, while a given name is used exactly as it stands, which lets the working copy keep
// its own extension.
bool ViewQwkSize::File_IO(int16_t action, const std::string& name) {
  std::string path = name;
  if (path.empty()) {
    path = nv::shell::settings_globals().Support_Settings_Folder + "*.qwk";
    std::string pattern = "*.qwk";
    nv::shell::Choose_File(path,
                           action == 0 ? "Quick Sizing Specification Name To Save..."
                                       : "Quick Sizing Specification Name To Open...",
                           action == 0 ? 2 : 1, dialog_result(), 1, pattern);
    if (dialog_result() == -1) return false;
    // Whatever extension was chosen is replaced, so "north.txt" becomes "north.qwk".
    path = nv::model::Strip_Extension(path) + ".qwk";
  }
  if (action == 0) {
    std::vector<QwkStep> steps;
    for (int32_t r = 1; r < GRD_->Rows(); ++r) {
      QwkStep s;
      s.facility = nv::tables::Fac_ID_From_Name(GRD_->TextMatrix(r, 1));
      s.method = nv::lists::Enum_Code_For_Text("SIZE_METHOD", GRD_->TextMatrix(r, 2));
      s.min_pressure = nv::shell::Cell_Number(GRD_->TextMatrix(r, 3));
      s.unit = GRD_->TextMatrix(r, 4);
      steps.push_back(s);
    }
    if (!Write_Qwk_File(path, steps)) return false;
    // Any successful save clears the mark, the working copy included. Opening leaves the mark
    // alone, so a caller that wants it cleared does that itself.
    Changed = false;
    return true;
  }
  if (action != 1) return false;
  if (nv::model::File_Exists(path) != 0) {
    std::vector<QwkStep> steps;
    if (!Read_Qwk_File(path, steps)) return false;
    // The file has been read by now, so a failed read leaves the grid as it was. One row keeps the
    // heading and drops all data rows.
    GRD_->setRows(1);
    const std::string format = nv::shell::Get_Num_Format(7);
    for (size_t k = 0; k < steps.size(); ++k) {
      const QwkStep& s = steps[k];
      GRD_->AddItem(std::to_string(k + 1) + "\t" + nv::tables::Fac_Name(s.facility) + "\t" +
                    nv::lists::Enum_Text_For_Code("SIZE_METHOD", s.method) + "\t" +
                    nv::output::format_pattern(s.min_pressure, format) + "\t" + s.unit);
    }
  } else {
    // A name without a file starts a new specification: a window with only its heading grows to
    // two rows, and row 1 takes the prompts. This counts as success.
    GRD_->setRows(GRD_->Rows() + 1);
    const std::vector<std::string> cells = new_row_cells();
    GRD_->setTextMatrix(1, 0, "1");
    for (size_t c = 0; c < cells.size(); ++c) GRD_->setTextMatrix(1, int32_t(c) + 1, cells[c]);
  }
  return true;
}

void ViewQwkSize::IMG_PRINT_Click() {
  auto& s = nv::tables::table_seams();
  if (s.SetPrintGridReport) s.SetPrintGridReport(kFormViewQwkSize);
  // The number of copies is taken from Dialog_Result once the print hook has run; zero or less
  // prints nothing. It is copied out because the variable is shared and printing might change it.
  const int16_t copies = dialog_result();
  const std::string title = nv::platform::utf8_to_ansi(windowTitle().toStdString());
  for (int16_t k = 0; k < copies; ++k)
    nv::tables::Print_Grid_Report(*this, GRD_, title, k == 0 ? 1 : 0, kFormViewQwkSize, nullptr, 1);
}

void ViewQwkSize::run(int16_t result) {
  // What was typed and not yet committed is part of what runs.
  Save_LST_ED(1);
  File_IO(0, qwk_working_copy_path());
  // The result is set after the save and right before closing, so nothing done by the save can
  // replace it.
  dialog_result() = result;
  done(QDialog::Accepted);
}

// The caller tells the two runs apart by this number: 1 runs step by step, 0 runs them all.
void ViewQwkSize::CMD_RUN_ONE_Click() { run(1); }
void ViewQwkSize::CMD_SOLVE_Click() { run(0); }

void ViewQwkSize::CMD_CANCEL_Click() {
  // The open editor is dropped unwritten, and done is called directly because reject would lead
  // into the closing question.
  Save_LST_ED(0);
  dialog_result() = -1;
  done(QDialog::Rejected);
}

void ViewQwkSize::CMD_CLOSE_Click() {
  // Committing first lets a value just typed set Changed, so the question covers it too.
  Save_LST_ED(1);
  const int32_t a = Ask_Save_Before_Closing();
  if (a == NV_ID_CANCEL) return;
  if (a == NV_ID_YES) File_IO(0, "");
  // Closing never starts a run, so the result is -1 even after the steps were saved.
  dialog_result() = -1;
  done(QDialog::Rejected);
}

// Qt calls this for Esc and for the window's close button. During a move it only ends the wait and
// the window stays open.
void ViewQwkSize::reject() {
  if (Move_Waiting) {
    GRD_Esc();
    return;
  }
  CMD_CLOSE_Click();
}

void ViewQwkSize::Form_Unload() { nv::shell::Save_Form_Placement(this, kFormViewQwkSize, 0, 1); }

void ViewQwkSize_File_IO(int16_t action, const std::string& name) {
  if (!pending()) pending() = std::make_unique<ViewQwkSize>(main_window());
  // A failed open that left the result at 0 is turned into -1, so the caller does not take it for
  // success.
  if (!pending()->File_IO(action, name) && dialog_result() == 0 && action == 1) dialog_result() = -1;
  // Any result other than 0 destroys the waiting window, so Show_ViewQwkSize finds one only after
  // a call that ended with 0.
  if (dialog_result() != 0) pending().reset();
}

void Show_ViewQwkSize() {
  // Taking the window out empties pending(), so the next file opened from the menu starts with a
  // new one. If none was waiting, an empty window is made.
  std::unique_ptr<ViewQwkSize> w = std::move(pending());
  if (!w) w = std::make_unique<ViewQwkSize>(main_window());
  nv::shell::run_modal(*w, [&] { w->CMD_CANCEL_Click(); });
}

void Show_ViewQwkSize_For_Command() {
  ViewQwkSize w(main_window());
  const std::string copy = qwk_working_copy_path();
  if (nv::model::File_Exists(copy) != 0) {
    w.File_IO(1, copy);
    // The steps just loaded match the file, so closing without an edit should not ask about
    // saving.
    w.Changed = false;
  }
  nv::shell::run_modal(w, [&] { w.CMD_CANCEL_Click(); });
}

}  // namespace nv::analysis
