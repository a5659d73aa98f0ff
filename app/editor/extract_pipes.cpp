#include "editor/extract_pipes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/window_seams.h"
#include "choosers/choose_file.h"
#include "editing/command_support.h"
#include "editing/delete_pipes.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editor/attached_customers.h"
#include "editwin/editor_seams.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "model/defaults_file.h"
#include "model/file_moves.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "model/model_file_set.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

struct ExtractFailure {};

// Vertex types of links (straight runs and arcs) and of service lines.
bool link_vertex(int32_t type) { return type == 0 || type == 2; }
bool service_vertex(int32_t type) { return type == 1 || type == 3 || type == 5 || type == 7; }

// The store's record files in numbered slots, written one record a time;
// a slot that cannot be opened or a record that cannot be written fails
// the whole run.
int32_t open_for_writing(const std::string& path) {
  const int32_t slot = FileOpen(path.c_str(), 1);
  if (slot < 0) throw ExtractFailure{};
  return slot & 0xFFFF;
}
void put(int32_t result) {
  if (result < 0) throw ExtractFailure{};
}
void close_slot(int32_t slot) {
  if (FileClose(slot) < 0) throw ExtractFailure{};
}

using Counts = ExtractCounts;

class Extraction {
 public:
  Extraction(const std::string& temp, bool with_customers) : temp_(temp), with_customers_(with_customers) {}

  // Writes the set under the temporary name; throws on a failed write.
  void run() {
    if (!nv::model::Write_Header_Of_Open_Model(temp_ + ".hdr")) throw ExtractFailure{};
    node_map_.assign(size_t(std::max(0, node_count())) + 1, 0);
    const int32_t ndt = open_for_writing(temp_ + ".ndt");
    const int32_t pdt = open_for_writing(temp_ + ".pdt");
    const int32_t fdt = open_for_writing(temp_ + ".fdt");
    const int32_t cdt = with_customers_ ? open_for_writing(temp_ + ".cdt") : 0;
    if (with_customers_) customers_.emplace();
    const auto& set = pick_state().Selection_Set;
    const int32_t n = set.empty() ? 0 : std::clamp<int32_t>(set[0], 0, int32_t(set.size()) - 1);
    for (int32_t i = 1; i <= n; ++i) write_link(set[size_t(i)], ndt, pdt, fdt, cdt);
    if (cdt) close_slot(cdt);
    close_slot(ndt);
    close_slot(pdt);
    close_slot(fdt);
    write_vertices();
    // The defaults, facility table and graphic settings as the open model
    // has them; a failure of each fails the run (the defaults writer's own
    // box is noted by the stage).
    int16_t mode = 0;
    nv::model::Dft_File_IO(mode, temp_);
    if (SaveFac((temp_ + ".fac").c_str(), "10.1") < 0) throw ExtractFailure{};
    if (!nv::model::Grf_File_IO(1, temp_)) throw ExtractFailure{};
    FileFree();
  }

  const Counts& counts() const { return counts_; }

 private:
  // The fittings of an owner in record order, found in one pass over the
  // fitting table the first time a link has any.
  const std::vector<int32_t>& fittings_of(int32_t owner) {
    if (!fittings_indexed_) {
      fittings_indexed_ = true;
      char b[64] = {};
      const int32_t count = int32_t(GetFdtVal(0, b, 907));
      for (int32_t k = 1; k <= count; ++k) {
        const int32_t id = int32_t(GetFdtVal(k, b, 903));
        if (id != 0) fittings_by_owner_[id].push_back(k);
      }
    }
    static const std::vector<int32_t> none;
    auto it = fittings_by_owner_.find(owner);
    return it == fittings_by_owner_.end() ? none : it->second;
  }

  int32_t map_node(int32_t node, int32_t ndt) {
    if (node < 1 || size_t(node) >= node_map_.size()) return 0;
    int32_t& mapped = node_map_[size_t(node)];
    if (mapped == 0) {
      mapped = ++counts_.nodes;
      put(FilePutNdt(ndt, node, mapped));
    }
    return mapped;
  }

  void write_link(int32_t r, int32_t ndt, int32_t pdt, int32_t fdt, int32_t cdt) {
    if (r < 1 || r > pipe_count() || GetPdtChanged(r) < 0 || GetFacActivePipe(r) == 0) return;
    ++counts_.links;
    // The scratch record 0 carries the copy; its fields are set in place
    // so the written link keeps its own change date.
    CopyPdt(r, 0, -1, 0);
    Pdt& p = GetPdtAddress()[0];
    const int32_t from = map_node(p.FromNode, ndt);
    const int32_t to = map_node(p.ToNode, ndt);
    p.FromNode = from;
    p.ToNode = to;
    if (!with_customers_) p.CustomerCount = 0;
    const int32_t link_no = ++links_written_;
    put(FilePutPdt(pdt, 0, link_no));
    const int32_t id = p.InternalID;
    const int32_t k = int32_t(std::lround(double(p.FittingsAttached)));
    if (k > 0) {
      int32_t found = 0;
      for (int32_t f : fittings_of(id)) {
        if (found == k) break;
        ++found;
        if (FilePutFdt(fdt, f, ++counts_.fittings) != 1) throw ExtractFailure{};
      }
    }
    if (p.GraphicLineStyle != 0) link_owners_.insert(id);
    if (!with_customers_) return;
    for (int32_t c : customers_->of(r)) {
      CopyCdt(c, 0);
      Cdt& cu = GetCdtAddress()[0];
      cu.PipeRecord = link_no;
      put(FilePutCdt(cdt, 0, ++counts_.customers));
      if (cu.ServiceLineType != 0) service_owners_.insert(cu.InternalID);
      counts_.customers_written.push_back(c);
    }
  }

  void write_vertices() {
    if (link_owners_.empty() && service_owners_.empty()) return;
    const int32_t vtx = open_for_writing(temp_ + ".vtx");
    const int32_t count = int32_t(GetVtxVal(1, 807));
    for (int32_t v = 1; v <= count; ++v) {
      const int32_t owner = int32_t(GetVtxVal(v, 801));
      if (owner == 0) continue;
      const int32_t type = int32_t(GetVtxVal(v, 802));
      const bool take = (link_vertex(type) && link_owners_.count(owner)) ||
                        (with_customers_ && service_vertex(type) && service_owners_.count(owner));
      if (take) put(FilePutVtx(vtx, v, ++counts_.vertices));
    }
    close_slot(vtx);
  }

  std::string temp_;
  bool with_customers_;
  Counts counts_;
  int32_t links_written_ = 0;
  std::vector<int32_t> node_map_;
  std::unordered_set<int32_t> link_owners_, service_owners_;
  std::optional<AttachedCustomers> customers_;
  std::unordered_map<int32_t, std::vector<int32_t>> fittings_by_owner_;
  bool fittings_indexed_ = false;
};

// The model to write: a name the user chose that is not the open model's.
// The chooser asks before it accepts an existing name, so an earlier set
// of that name goes only with the user's consent. Empty when cancelled.
std::string choose_target(const std::string& current) {
  for (;;) {
    std::string path = current + "_x.hdr", pattern;
    int16_t result = 0;
    nv::shell::Choose_File(path, "Name To Extract Into...", 2, result, nv::shell::kModelChooser, pattern);
    if (result != 0) return {};
    const std::string name = nv::model::Strip_Extension(path);
    if (name.empty()) return {};
    if (nv::model::Same_Model(name, current)) {
      show_error("Cannot Insert Into The Current Model...");
      continue;
    }
    return name;
  }
}

std::string number(int32_t n) { return std::to_string(n); }

}  // namespace

bool Write_Extracted_Model(const std::string& name, bool with_customers, ExtractCounts& counts,
                           std::string* words) {
  // Written whole in a folder of its own beside the name; the set takes the
  // name only when every file is whole, an earlier model of the name (the
  // user agreed in the chooser) stepping aside as it does.
  nv::model::StagedModelSet stage(name);
  Extraction run(nv::shell::from_native_path(stage.staged_base()), with_customers);
  bool ok = !stage.staged_base().empty();
  if (ok) {
    // The defaults, facility and graphic settings writers say their own
    // failures in a box: noted on the stage, each fails the run.
    nv::model::StagedModelSet::Writing noting(stage);
    try {
      run.run();
    } catch (const ExtractFailure&) {
      ok = false;
    }
  }
  FileFree();
  counts = run.counts();
  if (!ok) stage.note_failure(name);
  ok = stage.commit(true, false);
  if (words) {
    words->clear();
    for (const std::string& f : stage.failures()) *words += "\r\n" + f;
    if (!stage.replaced_words().empty()) *words += "\r\n\r\n" + stage.replaced_words();
  }
  return ok;
}

void Extract_Selected_Pipes() {
  const std::string current = nv::shell::settings_globals().Current_Model;
  const std::string name = choose_target(current);
  if (name.empty()) return;
  bool with_customers = false;
  if (cust_count() != 0) {
    const int32_t a =
        ask("Include Attached Customers In Extraction...", kTitleMessage, NV_MB_YESNOCANCEL | NV_MB_QUESTION);
    if (a == NV_ID_CANCEL) return;
    with_customers = a == NV_ID_YES;
  }
  const bool delete_after = ask(with_customers ? "Delete Selected Pipes And Customers After Inserting..."
                                               : "Delete Selected Pipes After Inserting...",
                                kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2) == NV_ID_YES;
  nv::shell::Set_Busy_Pointer(-1);
  ExtractCounts k;
  std::string words;
  if (!Write_Extracted_Model(name, with_customers, k, &words)) {
    // Nothing was extracted: nothing is deleted from the open model, and
    // its solution stands as it did.
    nv::shell::Set_Busy_Pointer(0);
    show_error("Extract Process Failed..." + words);
    return;
  }
  // Only a delete afterwards changes the open model: an extraction alone
  // leaves it and its solution as they were.
  int16_t new_step = 1;
  if (delete_after) {
    nv::shell::Set_Solution_State(0);
    for (int32_t c : k.customers_written) Delete_Cust_Rec(c, 1, new_step);
  }
  nv::shell::Set_Busy_Pointer(0);
  const auto& set = pick_state().Selection_Set;
  const int32_t entries = set.empty() ? 0 : set[0];
  std::string text = number(entries) + " Pipes Selected - " + number(k.links);
  text += k.customers > 0 ? " Pipes And " + number(k.customers) + " Customers Extracted..."
                          : " Pipes Extracted...";
  ask(text, kTitleMessage, NV_MB_OK | NV_MB_INFORMATION);
  if (!delete_after) return;
  int16_t prompt = 1, journal = 1;
  Delete_Pipe_Selection(prompt, journal, new_step);
  nv::shell::Set_Solution_State(0);
}

void bind_extract_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  if (!m.count("Extract_Selected_Pipes"))
    m["Extract_Selected_Pipes"] = [](MethodCall&) { Extract_Selected_Pipes(); };
}

}  // namespace nv::editor
