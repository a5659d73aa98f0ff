/*
 * Compares the open model's pipes with the records of a base model's pipe file and copies the base
 * size code wherever the two diameters differ. A first pass over the file only collects pairs of
 * open pipe and base record; a second reads those records again, logs them and applies the
 * changes, so the file stays open through both. Base records are read into pipe record 0, which
 * belongs to the open model, so its content is saved first and put back at the end. The count
 * returned stands even when the log could not be written.
 */
#include "analysis/update_sizes.h"

#include <filesystem>
#include <unordered_map>
#include <vector>

#include "base/model_store_calls.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "choosers/choose_file.h"
#include "editing/fittings.h"
#include "editing/undo_journal.h"
#include "output/reports/ViewOtherPict.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::analysis {
namespace {

// Uses the returned number only; the buffer is there because the call takes one.
double pdt(int32_t r, int32_t code) {
  char buf[300] = {0};
  return GetPdtVal(r, buf, code);
}
// Here the answer is the text left in the buffer, and the returned number is dropped.
std::string size_code(int32_t r) {
  char buf[300] = {0};
  GetPdtVal(r, buf, 7);
  return nv::shell::Buffer_To_Text(buf);
}

// Record 0 of the pipes is where the base records are read; it holds the
// open model's own values, kept and put back.
struct PipeSlotKeeper {
  // Copied on construction, so the keeper must exist before the first FileGetPdt into record 0.
  Pdt saved = GetPdtAddress() ? GetPdtAddress()[0] : Pdt{};
  ~PipeSlotKeeper() {
    // The address is asked for again, so no pointer from before the file reads is written through.
    if (GetPdtAddress()) GetPdtAddress()[0] = saved;
  }
};

}  // namespace

int32_t Update_Sizes_From_Base(const std::string& base) {
  using nv::shell::msg::kTitleError;
  const std::string model = nv::shell::settings_globals().Current_Model;
  const std::string report = model + ".upmlog";
  if (nv::model::File_Exists(report, 1) == 2) {
    nv::platform::msg_box("The Log Report File " + report + " Is Read-only. The Log Report Cannot Be Created...",
                          kTitleError, NV_MB_CRITICAL);
    return -1;
  }
  // The log carries record values: one past its field's range is said, not
  // written as another number.
  if (nv::shell::Records_Past_Range_Refused(" - No Log Report Was Written:")) return -1;
  nv::shell::Set_Busy_Pointer(-1);
  nv::platform::VbTextWriter out;
  if (!out.open_replace(nv::shell::to_native_path(report))) {
    nv::shell::Set_Busy_Pointer(0);
    nv::platform::msg_box("Unable To Open File " + report + "...", kTitleError, NV_MB_CRITICAL);
    return -1;
  }
  out.print_line("Current Model: " + model);
  out.print_line("Base Model: " + base);
  int32_t changed = 0;
  {
    // Lives in an inner block so that record 0 is the model's own again before the report is
    // shown.
    PipeSlotKeeper keep;
    const std::string base_pdt = nv::model::find_file_on_disk(nv::shell::to_native_path(base + ".pdt"));
    // With no file found the slot is -2, so a slot of 0 or more is the one test for an open file
    // below.
    const int32_t slot = base_pdt.empty() ? -2 : FileOpen(base_pdt.c_str(), 0);
    const int32_t record = FilePdtSize();
    const int32_t records = slot >= 0 ? FileRecCount(slot, int16_t(record)) : -1;
    // A pipe file of another layout does not divide into whole records.
    const bool whole = slot >= 0 && records >= 0 && std::filesystem::file_size(base_pdt) % uint64_t(record) == 0;
    const int32_t P = int32_t(pdt(0, 100));
    out.print_line("");
    out.print_line("Pipe Summary...");
    out.print_line("");
    if (!whole) {
      nv::platform::msg_box("Unable To Read The Base Model Pipe File " + base + ".pdt...", kTitleError,
                            NV_MB_CRITICAL);
      changed = -1;
    } else {
      // The open pipes of each internal ID in record order, each taken by
      // the first base record of its ID not yet matched.
      std::unordered_map<int64_t, std::vector<int32_t>> by_id;
      // Counting down leaves the lowest record at the back: pipes 3 and 7 of one ID are pushed as
      // 7, 3, and pop_back hands out 3 first.
      for (int32_t p = P; p >= 1; --p)
        if (int16_t(GetPdtChanged(p)) != -1) by_id[int64_t(pdt(p, 1))].push_back(p);
      std::vector<std::pair<int32_t, int32_t>> changes;
      for (int32_t e = 1; e <= records; ++e) {
        if (FileGetPdt(slot, e, 0) < 0) continue;
        auto it = by_id.find(int64_t(pdt(0, 1)));
        if (it == by_id.end() || it->second.empty()) continue;
        const int32_t p = it->second.back();
        // Used up even when the sizes agree, so the next base record of this ID meets the next
        // pipe.
        it->second.pop_back();
        if (pdt(p, 93) != pdt(0, 93)) changes.push_back({p, e});
      }
      if (!changes.empty()) {
        out.print_line(" " + std::to_string(changes.size()) + " Changes Were Made");
        out.print_line("");
        out.print_line(" Pipe ID\tCurrent Size\tBase Size");
        int16_t new_step = 1;
        for (const auto& [p, e] : changes) {
          // Record 0 holds whatever the first pass read last, so this pair's base record is
          // fetched again.
          FileGetPdt(slot, e, 0);
          const std::string mine = size_code(p), theirs = size_code(0);
          out.print_line(" " + nv::platform::vb_cstr(pdt(p, 1)) + "\t" + mine + "\t" + theirs);
          // Saved before the size is set, or the undo entry would hold the new size.
          nv::editor::Undo_Save_Pipe(p, new_step, 0);
          SetPdtVal(p, 7, nv::shell::Make_Dll_Buffer(theirs).c_str(), 0);
          nv::tables::Recount_Pipe_Fitting_EqL(p);
        }
        out.print_line("");
      }
      changed = int32_t(changes.size());
    }
    if (slot >= 0) FileClose(slot);
    FileFree();
  }
  out.print_line("");
  out.print_line("End Of Change Log");
  // A report that could not be written whole is said so, not shown.
  if (out.close())
    nv::output::Show_Report_File(report, "Model Update Report...");
  else
    nv::platform::msg_box(nv::shell::msg::handed_file_not_written(report), "Norvanta Error...", NV_MB_CRITICAL);
  nv::shell::Set_Busy_Pointer(0);
  return changed;
}

void Update_Sizes_From_Model() {
  const std::string model = nv::shell::settings_globals().Current_Model;
  for (;;) {
    std::string path = model + ".hdr";
    int16_t result = 0;
    nv::shell::Choose_File(path, "Filename Of Model To Update From...", 0, result, nv::shell::kModelChooser);
    if (result == -1) return;
    const std::string base = nv::model::Strip_Extension(path);
    // Compared without regard to ASCII case, so "NET1" and "net1" count as one model and the
    // chooser opens again.
    if (nv::platform::ascii_upper(base) == nv::platform::ascii_upper(model)) {
      nv::platform::msg_box("Cannot Update From The Currently Open Model...", nv::shell::msg::kTitleError,
                            NV_MB_CRITICAL);
      continue;
    }
    Update_Sizes_From_Base(base);
    return;
  }
}

}  // namespace nv::analysis
