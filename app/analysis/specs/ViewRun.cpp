/*
 * Moves rows of model, design factor and output model between a grid and a file of fixed-size
 * records. Typed text reaches the grid through commit, which refuses bad values, and Run_File_IO
 * turns rows into records and back. Opening sets Run_File, the path Close later saves to, so the
 * open has to come first. The chooser's outcome travels through the shared Dialog_Result, where -1
 * means cancelled.
 */
#include "analysis/specs/ViewRun.h"

#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "analysis/specs/run_record.h"
#include "base/engineering_helpers.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "choosers/choose_file.h"
#include "lists/item_vocabulary.h"
#include "output/reports/summary_report.h"
#include "platform/private_files.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/model/value_ranges.h"

namespace nv::analysis {

namespace {

namespace fs = std::filesystem;

// Returned by reference, so the chooser can write its outcome here and Show_ViewRun can clear it
// beforehand.
int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }

std::string native(const std::string& p) {
  std::string s = p;
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

// The bytes to a temporary file beside the target, renamed over it.
bool replace_file(const std::string& path, const std::string& bytes) {
  return nv::platform::replace_file_contents(native(path), bytes);
}

// Placement is restored at load and stored at unload under this one number; the two uses must
// agree.
constexpr int16_t kFormViewRun = 95;

}  // namespace

ViewRun::ViewRun(QWidget* parent) : SpecGridForm(parent) {
  setObjectName("ViewRun");
  setWindowTitle("Run File Specification...");
  build({{"Run Seq", 0}, {"Model Filename", 40}, {"Design Factor", 0}, {"Output Model Filename", 40}},
        {{"IMG7", "Open", "Click To Open A Previously Saved Run File Specification"},
         {"IMG6", "Save", "Click To Save The Current Contents"},
         {"IMG5", "Max", "Click To Maximize Screen Size"},
         {"IMG0", "Min", "Click To Reset Screen Size"},
         {"IMG1", "Add", "Click To Add A New Run Sequence To The End Of The List"},
         {"IMG2", "Ins", "Click To Insert A Run Sequence Before The Current Run Sequence"},
         {"IMG3", "Del", "Click To Delete The Current Run Sequence"},
         {"IMG4", "Move", "Click To Move Current Item"}},
        {});
  CMD[0] = new QPushButton("Ca&ncel", this);
  CMD[0]->setToolTip("Click To Exit Without Saving Changes");
  CMD[1] = new QPushButton("&Close", this);
  CMD[1]->setToolTip("Click To Exit & Save Changes");
  // With auto-default left on, Enter pressed in the dialog could click one of these and close the
  // window.
  for (int i = 0; i < 2; ++i) {
    CMD[size_t(i)]->setAutoDefault(false);
    connect(CMD[size_t(i)], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }
  place_at_load(kFormViewRun);
}

std::vector<std::vector<QPushButton*>> ViewRun::button_rows() const { return {{CMD[0], CMD[1]}}; }

void ViewRun::image_clicked(const std::string& name) {
  // While a move waits for its target, the other images are ignored, so no row is added, deleted
  // or reloaded under it.
  if (Move_Waiting) return;
  if (name == "IMG7") Run_File_IO(1, "");
  if (name == "IMG6") Run_File_IO(0, "");
  if (name == "IMG5") IMG_MAX_Click();
  if (name == "IMG0") IMG_MIN_Click();
  if (name == "IMG1") Add_Record(0);
  if (name == "IMG2") Add_Record(1);
  if (name == "IMG3") Del_Record();
  if (name == "IMG4") Move_Record();
}

void ViewRun::fill_editor(int32_t col, nv::lists::ListControl& list) {
  if (col == 1 || col == 3) nv::lists::Make_Node_List(list, "R_MODEL", 1);
}

bool ViewRun::commit(int32_t row, int32_t col, const std::string& text) {
  // Choosing a model also overwrites the output name with it, so a different output name has to be
  // entered after the model.
  if (col == 1) {
    // The open model cannot be one of its own runs.
    if (text == nv::model::Get_File_Part(nv::shell::settings_globals().Current_Model)) return false;
    GRD_->setTextMatrix(row, 1, text);
    GRD_->setTextMatrix(row, 3, text);
  } else {
    // The design factor is a number by the one check, in its range.
    double v = 0;
    if (col == 2) {
      if (!nv::shell::typed_cell_number(text, v, GRD_->TextMatrix(0, col))) return false;
      if (!nv::store::design_factor_in_range(v)) {
        nv::shell::Refuse_Out_Of_Range("Design Factor", "Row", text);
        return false;
      }
    }
    // The text is stored as typed: "1.5" stays "1.5" until the file is opened again and shows
    // 1.50.
    GRD_->setTextMatrix(row, col, text);
  }
  Changed = true;
  return true;
}

std::vector<std::string> ViewRun::new_row_cells() const { return {"Select Model Filename...", "1.00", ""}; }

bool ViewRun::Run_File_IO(int16_t action, const std::string& name) {
  std::string path = name;
  if (path.empty()) {
    const auto& g = nv::shell::settings_globals();
    path = g.Current_Model.empty() ? g.Model_Folder + "*.run" : g.Current_Model + ".run";
    std::string pattern = "*.run";
    nv::shell::Choose_File(path,
                           action == 0 ? "Run File Filename To Save..." : "Run File Filename To Open...",
                           action == 0 ? 2 : 1, dialog_result(), 1, pattern);
    // Cancelling leaves before the grid, the file or Run_File is touched.
    if (dialog_result() == -1) return false;
    // Only a save forces the extension; an open takes the name as chosen.
    if (action == 0) path = nv::model::Strip_Extension(path) + ".run";
  }
  if (action == 0) {
    std::string bytes;
    // Row 0 holds the headings, so records start at row 1 and keep the grid's order.
    for (int32_t r = 1; r < GRD_->Rows(); ++r) {
      RunRecord rec;
      rec.model = GRD_->TextMatrix(r, 1);
      rec.design_factor = float(nv::shell::Cell_Number(GRD_->TextMatrix(r, 2)));
      rec.output = GRD_->TextMatrix(r, 3);
      bytes += encode_run_record(rec);
    }
    // Run_File is not changed here, so after a save under another name Close still writes to the
    // file last opened.
    return replace_file(path, bytes);
  }
  if (action != 1) return false;
  if (nv::model::File_Exists(path) != 0) {
    // Drops the old rows but keeps the headings.
    GRD_->setRows(1);
    nv::platform::InputFile in(native(path), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int32_t n = run_record_count(bytes.size());
    for (int32_t k = 0; k < n; ++k) {
      // Record k starts at k * 260, so the second is read from byte 260; k below n keeps the
      // offset inside the bytes.
      const RunRecord r = decode_run_record(std::string_view(bytes).substr(size_t(k) * kRunRecordSize));
      GRD_->AddItem(std::to_string(k + 1) + "\t" + r.model + "\t" +
                    nv::output::format_pattern(double(r.design_factor), "0.00") + "\t" + r.output);
    }
  } else {
    GRD_->setRows(GRD_->Rows() + 1);
    GRD_->setTextMatrix(1, 0, "1");
    GRD_->setTextMatrix(1, 1, "Select Model Filename...");
    GRD_->setTextMatrix(1, 2, "1.00");
  }
  // Set even when the file does not exist yet, so Close creates it under this name.
  Run_File = path;
  return true;
}

// Index 1 saves and accepts; any other index rejects and writes nothing.
void ViewRun::CMD_Click(int index) {
  if (index == 1) {
    // What was typed into the editor is kept, and a save that fails keeps
    // the window open so nothing is lost.
    Save_LST_ED(1);
    if (!Run_File_IO(0, Run_File)) {
      nv::platform::msg_box("Unable To Save The Run File " + Run_File + "...", "Norvanta Error...",
                            NV_MB_CRITICAL);
      return;
    }
    done(QDialog::Accepted);
    return;
  }
  done(QDialog::Rejected);
}

void ViewRun::reject() {
  // During a move, Escape ends only the move and the window stays.
  if (Move_Waiting) {
    GRD_Esc();
    return;
  }
  // Escape drops no typed work unasked.
  Save_LST_ED(1);
  const int32_t a = Ask_Save_Before_Closing();
  // Yes goes through the Close path, so a failed save still keeps the window open; No discards,
  // and Cancel returns to editing.
  if (a != NV_ID_CANCEL) CMD_Click(a == NV_ID_YES ? 1 : 0);
}

void ViewRun::Form_Unload() { nv::shell::Save_Form_Placement(this, kFormViewRun, 0, 1); }

void Show_ViewRun() {
  auto& f = nv::shell::neighbour_seams().Main_Window;
  ViewRun w(f ? f() : nullptr);
  // Cleared first, since a -1 left by an earlier dialog would read as a cancelled chooser below.
  dialog_result() = 0;
  w.Run_File_IO(1, "");
  if (dialog_result() != 0) return;
  nv::shell::run_modal(w, [&] { w.CMD_Click(0); });
}

}  // namespace nv::analysis
