// The solve loop of one model or of every model of a run file: checks of the
// files and tables, the preparation, the solutions with their diversity and
// adjustment passes or the pipe sizing run, and the save of the results.
#include "analysis/solve_driver.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "analysis/SolveLog.h"
#include "analysis/analysis_seams.h"
#include "analysis/solve_calls.h"
#include "analysis/solve_items.h"
#include "analysis/solve_log.h"
#include "analysis/solve_state.h"
#include "base/file_locks.h"
#include "base/model_io.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/fittings.h"
#include "model/defaults_file.h"
#include "model/file_moves.h"
#include "model/header_file.h"
#include "model/library_calls.h"
#include "model/model_file_set.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/kept_files.h"
#include "platform/private_files.h"
#include "platform/ui_hooks.h"
#include "proptables/property_tables.h"
#include "store/model/records.h"

namespace nv::analysis {

namespace {

using nv::model::Get_Hdr_Text;
using nv::shell::Text_To_Num;

constexpr const char* kErrorTitle = "Norvanta Error...";
constexpr const char* kMessageTitle = "Norvanta Message...";
constexpr int32_t kMaxTableRows = 32767;
// SaveNV's buffers, as the solver sizes them.
constexpr size_t kSolveTextSize = 257, kNodeNameSize = 41;
// The solve date's place when a solve ended without a solution, as the
// solver words it.
constexpr const char* kNotCompleteText = "* Solution Not Complete *";
bool g_complete = false;

// A run record's name as the models folder holds it: a full path to a model
// inside the folder names it as a name relative to the folder does.
std::string name_in_models_folder(const std::string& name, const std::string& folder) {
  namespace fs = std::filesystem;
  std::string n = name, f = folder;
  std::replace(n.begin(), n.end(), '\\', '/');
  std::replace(f.begin(), f.end(), '\\', '/');
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  if (n.empty() || n.front() != '/' || f.empty()) return name;
  const fs::path rel = fs::path(n).lexically_normal().lexically_relative(fs::path(f).lexically_normal());
  if (rel.empty() || *rel.begin() == ".." || rel == ".") return name;
  return rel.generic_string();
}

std::string native(const std::string& path) { return nv::shell::to_native_path(path); }
std::string upper(const std::string& s) { return nv::platform::ascii_upper(s); }

void log_line(int16_t show, const std::string& text) {
  Add_Solve_Log_Line(show, solve_globals().Log_Indent + text);
}
int32_t critical(const std::string& text) { return nv::platform::msg_box(text, kErrorTitle, NV_MB_CRITICAL); }
// A refusal before the solve starts: said in the box and kept in the log,
// which is all a run file or a later look at the log has of it.
bool refuse(int16_t show, const std::string& text) {
  log_line(show, text);
  critical(text);
  return false;
}
bool ask_save_before_ending() {
  return nv::platform::msg_box("Save Before Ending...", kMessageTitle, NV_MB_YESNO | NV_MB_QUESTION) ==
         NV_ID_YES;
}

// Every export the driver calls is reachable.
bool calls_complete(const SolveCalls& c) {
  return c.SetPLutAddress && c.SetRLutAddress && c.SetCLutAddress && c.SetVLutAddress && c.SetWLutAddress &&
         c.SetFLutAddress && c.ReadNodeData && c.ReadPipeData && c.ReadCustDivData && c.CalcTrace &&
         c.CalcColumns && c.SetSolveArrays && c.FreeSolveArrays && c.ResetPs && c.ResetKdl && c.CalcRows &&
         c.InitDiversity && c.CalcDiversity && c.CheckRegs && c.CheckValves && c.CheckComps && c.SaveNV &&
         c.OptiInitVel && c.OptiCheck && c.OptiOverCheck && c.OptiLongRun && c.FreeHeaderArrays &&
         c.FreeCattArrays && c.FreeNodeArrays && c.FreePipeArrays && c.FreeAGA8 && c.GetPLutAddress &&
         c.GetPPTypeAddress && c.GetPLutVal && c.GetNdtVal && c.SetNdtVal;
}

void free_model_arrays(const SolveCalls& c) {
  c.FreeHeaderArrays();
  c.FreeCattArrays();
  c.FreeNodeArrays();
  c.FreePipeArrays();
  c.FreeAGA8();
}

struct TableUse {
  const char* name;       // as the messages name it
  int16_t name_item;      // header item of the table's name
  const char* extension;  // file extension
  int16_t use_item;       // header item saying the table is in use
  nv::tables::LutKind kind;
};
// Check order; the hand-over order is the kinds' order.
constexpr TableUse kTables[] = {
    {"The Pipe", 65, ".ppf", 120, nv::tables::kLutPipe},
    {"The Regulator", 66, ".rpf", 122, nv::tables::kLutRegulator},
    {"The Valve", 67, ".vpf", 124, nv::tables::kLutValve},
    // The fitting table goes with the regulator's item.
    {"The Fitting", 64, ".fpf", 122, nv::tables::kLutFitting},
    {"The Compressor", 63, ".cpf", 121, nv::tables::kLutCompressor},
    {"The Well", 68, ".wpf", 125, nv::tables::kLutWell},
};

// A run record's own model in place of the open one while the record is
// checked and solved: its header (units, solve settings, table names), the
// values derived from it and its property tables. The open model's, or
// none, come back when the record is done.
class RecordModel {
 public:
  RecordModel() = default;
  RecordModel(const RecordModel&) = delete;
  RecordModel& operator=(const RecordModel&) = delete;
  ~RecordModel() { close(); }
  bool open(const std::string& source);
  void close();

 private:
  bool active_ = false, had_header_ = false;
  std::vector<std::string> header_;
  nv::model::HeaderGlobals globals_;
  nv::shell::ModelValues values_;
  std::string current_, property_folder_;
};

// A record's tables, and the open model's after it, load without a box:
// what the record cannot use, the run's check says once, in its log and
// in one box.
void load_tables_quietly() {
  int16_t recalc = 0, recolour = 0;
  bool& quiet = nv::tables::property_table_state().Quiet_Load;
  quiet = true;
  nv::tables::Load_Property_Tables(recalc, recolour);
  quiet = false;
}

bool RecordModel::open(const std::string& source) {
  close();
  auto& g = nv::shell::settings_globals();
  const auto& calls = nv::model::library_calls();
  had_header_ = calls.GetHdrAddress && calls.GetHdrAddress() != nullptr;
  header_.assign(nv::model::kHeaderItems, std::string());
  if (had_header_)
    for (int i = 0; i < nv::model::kHeaderItems; ++i)
      header_[size_t(i)] = Get_Hdr_Text(static_cast<int16_t>(i));
  globals_ = nv::model::header_globals();
  values_ = nv::shell::model_values();
  current_ = g.Current_Model;
  property_folder_ = g.Property_Folder;
  active_ = true;
  // The table loader and the header's readers take the model they serve
  // from the current name.
  g.Current_Model = source;
  if (nv::model::Hdr_File_IO(4, source) != 0) return false;
  if (g.Preferences[20] != 0)
    g.Property_Folder = nv::shell::with_trailing_separator(nv::model::Get_Dir_Part(source));
  load_tables_quietly();
  return true;
}

void RecordModel::close() {
  if (!active_) return;
  active_ = false;
  auto& g = nv::shell::settings_globals();
  g.Current_Model = current_;
  g.Property_Folder = property_folder_;
  for (int i = 0; i < nv::model::kHeaderItems; ++i)
    nv::model::set_hdr_text(static_cast<int16_t>(i), header_[size_t(i)]);
  nv::model::header_globals() = globals_;
  nv::shell::model_values() = values_;
  if (had_header_) nv::model::Load_Header_Globals();
  // With no model open this frees the record's tables.
  load_tables_quietly();
}

class Driver {
 public:
  Driver(const std::string& run_file, int16_t show, int16_t no_sizing, int16_t new_log)
      : run_file_(run_file), show_(show), no_sizing_(no_sizing), new_log_(new_log), c_(solve_calls()) {}
  void run();

 private:
  enum class Step { Prepare, Solve, Passes, Size, Save, Terminate, End, Next };

  const std::string run_file_;
  const int16_t show_, no_sizing_, new_log_;
  const SolveCalls& c_;
  SolveGlobals& g_ = solve_globals();
  bool run_mode() const { return !run_file_.empty(); }

  int32_t iteration_limit_ = 0, divergence_limit_ = 0;
  int16_t diversity_ = 0;
  int16_t failure_ = 0;
  bool table_swapped_ = false;
  // Per model.
  std::string source_, output_;
  int32_t sizing_ = 0;
  // The sizing run chose sizes, which the results write into the records.
  bool sized_ = false;
  // It ended short of a limit it could not meet.
  bool sized_short_ = false;
  int16_t first_read_ = 1, first_iteration_ = 1;
  int32_t solves_ = 0, preparations_ = 0;
  int32_t regulator_passes_ = 0, valve_passes_ = 0, compressor_passes_ = 0;
  int32_t customer_passes_ = 0, starved_passes_ = 0, diversity_passes_ = 0;
  PreparedKinds kinds_;
  RecordModel record_model_;
  bool has_regs_ = false, has_valves_ = false, has_comps_ = false;
  bool customer_loads_ = false, starved_nodes_ = false;
  // Nodes the starved-node pass turned off: record, base and external status.
  struct Starved {
    int32_t record;
    double base, external;
  };
  std::vector<Starved> starved_;
  // The node and link records as they were before the starved-node pass
  // first put a solution into them, for a Terminate to put back.
  std::string records_before_;
  bool records_saved_ = false;
  void put_solution_in_store();
  void restore_records();
  // The node and link records as they stand, once per solve, for restore_records.
  void keep_records_before();

  void start_model();
  bool check_files();
  bool check_units();
  bool check_tables();
  Step prepare();
  Step solve();
  Step passes();
  Step size();
  Step save();
  Step terminate();
  void end();
  void read_limits();
  void stamp_results(const char* date, float error, const char* node);
  bool commit_results(nv::model::StagedModelSet& stage);
  int32_t log_zero_pressure_nodes();
  bool log_not_finite_result();
  bool read_record(std::istream& in, int32_t record);
  std::string outside_name_;  // a record's name that leaves the models folder
};

bool Driver::read_record(std::istream& in, int32_t record) {
  char rec[kRunRecordSize];
  in.seekg(static_cast<std::streamoff>(record - 1) * static_cast<std::streamoff>(kRunRecordSize));
  if (!in.read(rec, sizeof rec)) return false;
  const RunRecord r = decode_run_record(std::string_view(rec, sizeof rec));
  const std::string& mf = nv::shell::settings_globals().Model_Folder;
  const std::string model = name_in_models_folder(r.model, mf);
  const std::string out = name_in_models_folder(r.output, mf);
  source_ = model.empty() ? std::string() : mf + model;
  output_ = out.empty() ? std::string() : mf + out;
  // Names are below the models folder: an absolute name, a ".." step or a
  // folder link on the way would read or write a model anywhere.
  outside_name_.clear();
  const std::string folder = nv::shell::to_native_path(mf);
  for (const std::string* name : {&model, &out})
    if (!name->empty() && nv::shell::name_below_folder(folder, *name).empty()) outside_name_ = *name;
  return true;
}

void Driver::start_model() {
  sizing_ = 0;
  sized_ = sized_short_ = false;
  first_read_ = first_iteration_ = 1;
  solves_ = preparations_ = 0;
  regulator_passes_ = valve_passes_ = compressor_passes_ = 0;
  customer_passes_ = starved_passes_ = diversity_passes_ = 0;
  kinds_ = PreparedKinds{};
  has_regs_ = has_valves_ = has_comps_ = false;
  starved_.clear();
  records_before_.clear();
  records_saved_ = false;
  // A run record's output names the log only once its results are there:
  // a record that fails leaves no file in it.
  g_.Last_Solved_Model = run_mode() ? std::string() : output_;
  g_.Log_Indent = "   ";
}

bool Driver::check_files() {
  if (nv::model::File_Exists(source_ + ".hdr") == 0) {
    log_line(show_, "No Header File Found...");
    return false;
  }
  // The results are written beside the output: its folder must be there,
  // named as the record names it.
  const std::string& mf = nv::shell::settings_globals().Model_Folder;
  const std::string folder = nv::model::Get_Dir_Part(output_);
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::is_directory(native(folder), ec)) {
    std::string named = folder.size() > mf.size() ? folder.substr(mf.size()) : folder;
    while (named.size() > 1 && (named.back() == '/' || named.back() == '\\')) named.pop_back();
    log_line(show_, "Output Folder Not Found (" + named + "). Cannot Solve...");
    return false;
  }
  for (const char* ext : {".hdr", ".hdr.bak", ".ndt", ".ndt.bak", ".pdt", ".pdt.bak"}) {
    if (nv::model::Is_File_Locked(output_ + ext) != 0) {
      nv::platform::beep();
      log_line(show_, "Output File Is Read-only. Cannot Solve...");
      return false;
    }
  }
  return true;
}

bool Driver::check_units() {
  const int16_t item = First_Unnamed_Unit(sizing_ != 0);
  if (item == 0) return true;
  return refuse(show_, unnamed_unit_text(item));
}

bool Driver::check_tables() {
  const std::string& folder = nv::shell::settings_globals().Property_Folder;
  std::string pipe_path = folder + Get_Hdr_Text(65) + ".ppf";
  if (sizing_ != 0 && !nv::shell::Buffer_To_Text(Get_Hdr_Text(kSizingTable)).empty())
    pipe_path = folder + Get_Hdr_Text(kSizingTable) + ".ppf";
  for (const TableUse& t : kTables) {
    const bool in_use = Text_To_Num(Get_Hdr_Text(t.use_item)) != 0;
    if (!in_use) continue;
    const std::string path =
        t.kind == nv::tables::kLutPipe ? pipe_path : folder + Get_Hdr_Text(t.name_item) + t.extension;
    // The reason the table's loading gives: missing and empty differ.
    if (const std::string why = nv::tables::Table_File_Problem_Text(t.name, path); !why.empty())
      return refuse(show_, why);
  }
  // What the table loader found when the model's tables were last loaded.
  const auto& ready = nv::tables::Lut_Status();
  if (ready[nv::tables::kLutPipe] < 1) {
    return refuse(show_, nv::tables::Lut_Refusal_Text(nv::tables::kLutPipe));
  }
  if (upper(pipe_path) != upper(folder + Get_Hdr_Text(65) + ".ppf")) {
    table_swapped_ = true;
    std::string path = pipe_path;
    if (nv::tables::Load_Pipe_Table(path, 0) < 1) {
      return refuse(show_, "Error Reading Pipe Property Table...");
    }
  }
  // Hand-over order: pipe, regulator, fitting, valve, well, compressor.
  char buf[nv::model::kHeaderSlot] = {};
  const double pipe_rows = c_.GetPLutVal(0, buf, 13);
  if (pipe_rows > kMaxTableRows) {
    return refuse(show_, "The Pipe Property Table Holds More Than 32767 Rows...");
  }
  c_.SetPLutAddress(c_.GetPLutAddress(), c_.GetPPTypeAddress(), static_cast<int16_t>(pipe_rows));
  // Each table's address getter called through its own type.
  const auto getter = []<class T>(T* (*f)()) -> std::function<const void*()> {
    if (!f) return {};
    return [f] { return static_cast<const void*>(f()); };
  };
  struct HandOver {
    nv::tables::LutKind kind;
    std::function<const void*()> address;
    double (*count)(int16_t, char*, int16_t);
    const void* (*set)(const void*, int16_t);
  };
  const HandOver order[] = {
      {nv::tables::kLutRegulator, getter(c_.GetRLutAddress), c_.GetRLutVal, c_.SetRLutAddress},
      {nv::tables::kLutFitting, getter(c_.GetFLutAddress), c_.GetFLutVal, c_.SetFLutAddress},
      {nv::tables::kLutValve, getter(c_.GetVLutAddress), c_.GetVLutVal, c_.SetVLutAddress},
      {nv::tables::kLutWell, getter(c_.GetWLutAddress), c_.GetWLutVal, c_.SetWLutAddress},
      {nv::tables::kLutCompressor, getter(c_.GetCLutAddress), c_.GetCLutVal, c_.SetCLutAddress},
  };
  for (const HandOver& h : order) {
    const TableUse* use = nullptr;
    for (const TableUse& t : kTables)
      if (t.kind == h.kind) use = &t;
    if (Text_To_Num(Get_Hdr_Text(use->use_item)) == 0 || !h.address || !h.count) {
      h.set(nullptr, 0);
      continue;
    }
    if (ready[h.kind] < 1) {
      return refuse(show_, nv::tables::Lut_Refusal_Text(h.kind));
    }
    const double rows = h.count(0, buf, 1);
    if (rows > kMaxTableRows) {
      return refuse(show_, std::string(use->name) + " Property Table Holds More Than 32767 Rows...");
    }
    h.set(h.address(), static_cast<int16_t>(rows));
  }
  return true;
}

Driver::Step Driver::prepare() {
  Prepare_Solve_Data(run_mode() ? 1 : 0, source_, output_, no_sizing_, first_read_, show_, kinds_);
  ++preparations_;
  if (g_.Solve_Status != 0) return Step::Terminate;
  has_regs_ = kinds_.regulators != 0 && Text_To_Num(Get_Hdr_Text(kAdjustRegulators)) != 0;
  has_valves_ = kinds_.check_valves != 0;
  has_comps_ = kinds_.compressors != 0 && Text_To_Num(Get_Hdr_Text(kAdjustCompressors)) != 0;
  return Step::Solve;
}

Driver::Step Driver::solve() {
  ++solves_;
  if (!starved_nodes_ && solves_ > iteration_limit_) {
    log_line(show_, "* Iteration Limit Exceeded On Multiple Iteration Loop *");
    g_.Solve_Status = -1;
    return Step::Save;
  }
  g_.Solve_Status = 0;
  if (sizing_ != 0) return Step::Size;
  if (c_.SetSolveArrays() == 0) {
    failure_ = static_cast<int16_t>(c_.FreeSolveArrays());
    return Step::Terminate;
  }
  g_.Solve_Status = Iterate_Solution(source_, show_, first_iteration_);
  first_iteration_ = 0;
  failure_ = static_cast<int16_t>(c_.FreeSolveArrays());
  if (g_.Solve_Status == -1) {
    // A run record's output takes only a completed solve: nothing to ask.
    if (run_mode()) return Step::Terminate;
    // Yes saves what there is at once: the passes would reset the status and solve on.
    if (!ask_save_before_ending()) return Step::Terminate;
    return Step::Save;
  }
  if (g_.Solve_Status == 3 && show_ != 0 && !run_mode()) {
    // A diverging solution would overwrite the model's results: ask first.
    if (!ask_save_before_ending()) return Step::Terminate;
    return Step::Save;
  }
  if (g_.Solve_Status > 0 && diversity_ != 0) {
    switch (Run_Diversity_Pass(show_, iteration_limit_, diversity_passes_)) {
      case -6:
        return Step::Save;
      case -5:
        if (preparations_ < divergence_limit_) {
          first_read_ = 0;
          diversity_passes_ = 0;
          log_line(show_, "Optimization Unstable - Reinitializing Solution...");
          return Step::Prepare;
        }
        log_line(show_, "Solution Terminated - Diversity Loop Exceeds Iteration Limit...");
        return Step::Save;
      case -2:
        return Step::Solve;
      case -1:
        return Step::Terminate;
      default:
        break;
    }
  }
  return Step::Passes;
}

Driver::Step Driver::passes() {
  // Each kind until settled; a kind at its limit is dropped, so its check
  // does not run again after later solves.
  struct Kind {
    bool& has;
    int32_t& count;
    const char* text;
    int (*check)(const SolveCalls&);
  };
  Kind kinds[] = {
      {has_regs_, regulator_passes_, "Adjusting Regulators - Pass ",
       [](const SolveCalls& c) { return static_cast<int>(c.CheckRegs(0.1f)); }},
      {has_valves_, valve_passes_, "Reviewing Check Valves - Pass ",
       [](const SolveCalls& c) { return static_cast<int>(c.CheckValves()); }},
      {has_comps_, compressor_passes_, "Adjusting Compressors - Pass ",
       [](const SolveCalls& c) { return static_cast<int>(c.CheckComps(1.0f)); }},
  };
  for (Kind& k : kinds) {
    if (!k.has) continue;
    log_line(show_, k.text + std::to_string(k.count + 1) + "...");
    if (k.check(c_) == 0) {
      k.has = false;
      return Step::Solve;
    }
    if (k.count < iteration_limit_) {
      ++k.count;
      return Step::Solve;
    }
    k.has = false;
  }
  // The two load passes change the open model: a run file's models are not in the store.
  if (customer_loads_ && !run_mode()) {
    log_line(show_,
             "Adjusting Customer Downstream Loads - Pass " + std::to_string(customer_passes_ + 1) + "...");
    // The loads follow the flows just solved, which reach the records only
    // through a save.
    put_solution_in_store();
    if (analysis_seams().Update_External_Loads(0, 1, 0) != 0 && customer_passes_ < iteration_limit_) {
      ++customer_passes_;
      return Step::Prepare;
    }
  }
  if (starved_nodes_ && !run_mode()) {
    log_line(show_,
             "Adjusting (Turning Off) Starved Nodes - Pass " + std::to_string(starved_passes_ + 1) + "...");
    char buf[nv::model::kHeaderSlot] = {};
    const int32_t n = static_cast<int32_t>(c_.GetNdtVal(0, buf, 368));
    // The solver puts its pressures into the records only when it saves:
    // without this the pass would look at the pressures of the last save.
    put_solution_in_store();
    int32_t candidate = 0;
    double lowest = 0;
    for (int32_t i = 1; i <= n; ++i) {
      if (c_.GetNdtVal(i, buf, 308) != 0 && c_.GetNdtVal(i, buf, 312) != 0) continue;
      const double p = c_.GetNdtVal(i, buf, 364);
      if (p < 0 && (candidate == 0 || p < lowest)) {
        candidate = i;
        lowest = p;
      }
    }
    if (candidate == 0) return Step::Save;
    starved_.push_back({candidate, c_.GetNdtVal(candidate, buf, 308), c_.GetNdtVal(candidate, buf, 312)});
    c_.SetNdtVal(candidate, 308, "", 1);
    c_.SetNdtVal(candidate, 312, "", 1);
    if (starved_passes_ < n) {
      ++starved_passes_;
      return Step::Prepare;
    }
  }
  return Step::Save;
}

void Driver::keep_records_before() {
  char buf[nv::model::kHeaderSlot] = {};
  const size_t nodes = static_cast<size_t>(c_.GetNdtVal(0, buf, 368)) + 1;
  const size_t links = static_cast<size_t>(c_.GetPdtVal(0, buf, 100)) + 1;
  if (!records_saved_ && c_.GetNdtAddress && c_.GetPdtAddress) {
    records_before_.assign(reinterpret_cast<const char*>(c_.GetNdtAddress()), nodes * sizeof(::Ndt));
    records_before_.append(reinterpret_cast<const char*>(c_.GetPdtAddress()), links * sizeof(::Pdt));
    records_saved_ = true;
  }
}

void Driver::put_solution_in_store() {
  keep_records_before();
  char date[kSolveTextSize] = {};
  char node[kNodeNameSize] = {};
  float error = 0;
  const std::array<int16_t, 10> none{};
  c_.SaveNV(native(output_).c_str(), date, &error, node, none.data());
}

void Driver::restore_records() {
  if (!records_saved_) return;
  char buf[nv::model::kHeaderSlot] = {};
  const size_t nodes = static_cast<size_t>(c_.GetNdtVal(0, buf, 368)) + 1;
  const size_t links = static_cast<size_t>(c_.GetPdtVal(0, buf, 100)) + 1;
  if (records_before_.size() == nodes * sizeof(::Ndt) + links * sizeof(::Pdt)) {
    std::memcpy(c_.GetNdtAddress(), records_before_.data(), nodes * sizeof(::Ndt));
    std::memcpy(c_.GetPdtAddress(), records_before_.data() + nodes * sizeof(::Ndt), links * sizeof(::Pdt));
  }
  records_saved_ = false;
}

Driver::Step Driver::size() {
  g_.Solve_Status = Size_Pipes(source_, diversity_, show_, &sized_short_);
  if (g_.Solve_Status == -6) return Step::Save;
  if (g_.Solve_Status == -1) {
    g_.Solve_Status = -5;
    return Step::Terminate;
  }
  log_line(show_, "Performing Final Solution...");
  sizing_ = 0;
  sized_ = true;
  diversity_passes_ = 0;
  c_.ResetPs();
  c_.ResetKdl();
  if (diversity_ != 0) c_.InitDiversity();
  return Step::Solve;
}

// The first pressure or flow of the solution that is not a number, named in
// the log; true when there is one (the solution is then no solution).
bool Driver::log_not_finite_result() {
  if (!c_.GetNotFiniteResult) return false;
  char name[kNodeNameSize] = {};
  int32_t record = 0;
  const int32_t kind = c_.GetNotFiniteResult(name, &record);
  if (kind == 1)
    log_line(show_, std::string("Pressure Is Not A Number At Node - ") +
                        std::string(name, strnlen(name, sizeof name)));
  else if (kind == 2)
    log_line(show_, "Flow Is Not A Number - Pipe Record: " + std::to_string(record) + "...");
  return kind != 0;
}

void Driver::stamp_results(const char* date, float error, const char* node) {
  nv::model::set_hdr_text(kSolveDate,
                          nv::shell::Make_Dll_Buffer(std::string(date, strnlen(date, kSolveTextSize))));
  nv::model::set_hdr_text(kLargestError, nv::shell::Num_To_Dll_Text(error));
  nv::model::set_hdr_text(kLargestErrorNode,
                          nv::shell::Make_Dll_Buffer(std::string(node, strnlen(node, kNodeNameSize))));
}

// A run record's set, written whole in its stage, takes the output's
// place: every file of the output model standing there (its notes, user
// text and reports among them) steps aside with the rest, so the output
// is the run's model alone, and goes to the trash once the set stands. A
// rename that fails takes back those before it, so the output model
// stands as it was, never half the run's and half its own; the log says
// what could not be written, and where any file that could not go back is.
bool Driver::commit_results(nv::model::StagedModelSet& stage) {
  // The output keeps its bits: each file of the set takes those every file
  // of the output model standing there allows (a private output stays so).
  const int bits = nv::platform::model_files_mode(native(output_));
  if (bits >= 0)
    for (const std::string& ext : stage.written())
      nv::platform::give_file_mode(stage.staged_base() + ext, bits);
  if (stage.commit(true, false)) return true;
  for (const std::string& f : stage.failures()) log_line(show_, f);
  if (!stage.replaced_words().empty()) log_line(show_, stage.replaced_words());
  return false;
}

Driver::Step Driver::save() {
  if (run_mode() && (g_.Solve_Status != 1 || sizing_ != 0)) {
    // A solve that did not complete (stalled, past its limits, sizing
    // stopped) leaves the output model's files as they were.
    free_model_arrays(c_);
    log_line(show_, "Results Not Saved - The Output Model Is Left As It Was...");
    log_line(show_, sizing_ != 0           ? "* Pipe Sizing Not Complete *"
                    : g_.Solve_Status == 2 ? "* Iteration Limit Exceeded *"
                                           : "* Solution Not Complete *");
    nv::platform::process_events();
    return g_.Solve_Status < 0 ? Step::End : Step::Next;
  }
  log_line(show_, "Saving Results...");
  auto& sw = g_.Exception_Switches;
  sw.fill(0);
  if (!run_mode()) {
    const auto& opts = nv::shell::model_values().Report_Options;
    const int items[10] = {11, 12, 13, 14, 15, 16, 17, 18, 22, 23};
    for (int i = 0; i < 10; ++i) sw[static_cast<size_t>(i)] = nv::shell::Text_To_Int16(opts[items[i]]);
  }
  // A run record solved into another model writes its set in a stage
  // beside it: the output's files are replaced only by a completed solve.
  std::optional<nv::model::StagedModelSet> stage;
  std::string written = output_;
  bool copied = true;
  if (output_ != source_) {
    stage.emplace(output_);
    written = nv::shell::from_native_path(stage->staged_base());
    // A copy that failed half way would have the results written over a
    // partial file set: nothing is saved then.
    auto& result = nv::shell::settings_globals().Dialog_Result;
    result = 0;
    if (!written.empty()) nv::model::Copy_Model_Files(source_, written);
    copied = !written.empty() && result == 0;
  }
  char date[kSolveTextSize] = {};
  char node[kNodeNameSize] = {};
  float error = 0;
  // The records as they were, for a solution that proves to be none.
  if (!run_mode()) keep_records_before();
  int32_t r = copied ? c_.SaveNV(native(written).c_str(), date, &error, node, sw.data()) : -1;
  bool saved = r != -1;
  if (saved && log_not_finite_result()) {
    // The records take back what they held before the solve.
    free_model_arrays(c_);
    restore_records();
    g_.Solve_Status = -1;
    failure_ = -1;
    log_line(show_, "* Solution Not Complete *");
    nv::platform::process_events();
    return Step::End;
  }
  if (saved && run_mode()) {
    // The output's header is the record's, with this solve's results, in
    // the form a save from the menu gives it.
    stamp_results(date, error, node);
    if (!nv::model::Write_Hdr_Block(written + ".hdr")) saved = false;
    // The sizes the solve chose carry their fittings' lengths, as on the
    // menu's road; here they are counted in the written link file.
    if (saved && sized_ && !nv::tables::Recount_File_Fitting_EqL(written)) saved = false;
  }
  if (saved && (r & 0xFFFF) != 0) {
    log_line(show_, "Creating Exceptions Report...");
    Add_Exceptions_To_Log(written);
  }
  if (saved && stage && !commit_results(*stage)) saved = false;
  if (!saved) {
    // Nothing was written: the header keeps its results and the model its state.
    log_line(show_, "Error Saving Results...");
  }
  if (!run_mode() && saved) {
    if (g_.Reset_Colours_Flag != 0 && c_.ResetPipeColors) c_.ResetPipeColors();
    // The sizes the solve chose carry their fittings' lengths from now on.
    if (sized_) nv::tables::Recount_All_Fitting_EqL();
  }
  const int32_t zero_nodes = saved ? log_zero_pressure_nodes() : 0;
  if (!run_mode() && saved) {
    // Only a solution that completed is dated: whatever else ended the
    // solve (a limit, a divergence, a cancel, pressures no gas has, sizing
    // stopped) leaves the mark of none, and the model's solution stale.
    const bool complete = g_.Solve_Status == 1 && sizing_ == 0 && zero_nodes == 0;
    stamp_results(complete ? date : kNotCompleteText, error, node);
    g_complete = complete && date[0] != '*';
  }
  free_model_arrays(c_);
  if (!saved) {
    g_.Solve_Status = -1;
    failure_ = -1;
    log_line(show_, "* Solution Not Complete *");
  } else if (sizing_ != 0) {
    log_line(show_, "* Pipe Sizing Not Complete *");
  } else if (g_.Solve_Status == 1 && zero_nodes > 0) {
    // Converged, but on pressures no gas can have: the results are saved
    // for the user to look at, not offered as a solution.
    g_.Solve_Status = kSolveNotSound;
    log_line(show_, "* Solution Not Sound - " + std::to_string(zero_nodes) +
                        (zero_nodes == 1 ? " Node" : " Nodes") + " At Or Below Zero Absolute Pressure *");
  } else if (g_.Solve_Status == 1 && sized_short_) {
    // The solution of the sizes chosen, saved, but not a sizing that holds.
    log_line(show_, "* Pipe Sizing Not Complete *");
  } else if (g_.Solve_Status == 1) {
    log_line(show_, "Solution Complete.");
  } else if (g_.Solve_Status == 2) {
    log_line(show_, "* Iteration Limit Exceeded *");
  } else {
    log_line(show_, "* Solution Not Complete *");
  }
  // The output's log holds the run so far, its closing line included.
  if (run_mode() && saved) {
    g_.Last_Solved_Model = output_;
    Save_Solve_Log(output_);
  }
  nv::platform::process_events();
  return g_.Solve_Status < 0 ? Step::End : Step::Next;
}

// The nodes the results write-back found at or below zero absolute
// pressure, one log line each up to a limit; their count.
int32_t Driver::log_zero_pressure_nodes() {
  if (!c_.GetZeroPressureNode) return 0;
  const int32_t count = c_.GetZeroPressureNode(0, nullptr);
  constexpr int32_t kListed = 50;
  for (int32_t k = 1; k <= std::min(count, kListed); ++k) {
    char name[kNodeNameSize] = {};
    c_.GetZeroPressureNode(k, name);
    log_line(show_, std::string("Zero Absolute Pressure At Node - ") +
                        std::string(name, strnlen(name, sizeof name)));
  }
  if (count > kListed)
    log_line(show_, "... And " + std::to_string(count - kListed) + " More Nodes At Zero Absolute Pressure");
  return count;
}

Driver::Step Driver::terminate() {
  free_model_arrays(c_);
  // A terminated solve leaves the model as it was: undo the starved-node pass.
  for (auto it = starved_.rbegin(); it != starved_.rend(); ++it) {
    c_.SetNdtVal(it->record, 308, "", it->base);
    c_.SetNdtVal(it->record, 312, "", it->external);
  }
  starved_.clear();
  restore_records();
  log_line(show_, "* Solution Terminated *");
  if (sizing_ != 0) log_line(show_, "* Pipe Sizing Not Complete *");
  return Step::End;
}

void Driver::end() {
  if (show_ != 0) {
    nv::shell::Set_Busy_Pointer(0);
    if (failure_ < 0) Add_Solve_Log_Line(show_, " * Solution Terminated *");
    if (SolveLog* w = SolveLog::instance()) w->solve_ended();
  }
  if (table_swapped_) {
    std::string own;
    nv::tables::Load_Pipe_Table(own, 0);
  }
  nv::model::set_hdr_text(kSizePipes, "0");
}

void Driver::run() {
  g_complete = false;
  const std::string& current = nv::shell::settings_globals().Current_Model;
  // The log in the window is this run's from here on: a run refused before
  // its first output has results names no model's log, least of all the
  // one an earlier solve left named.
  if (run_mode()) g_.Last_Solved_Model.clear();
  if (new_log_ != 0) {
    g_.Solve_Log_Text.clear();
    // A run file writes its own outputs' logs: the open model's stay.
    if (!run_mode()) {
      nv::model::Delete_File_If_Exists(current + ".slg");
      nv::model::Delete_File_If_Exists(current + ".plg");
    }
  }
  analysis_seams().Grd_Close_Item_Pages();

  if (!calls_complete(c_)) {
    Add_Solve_Log_Line(show_, " Solver Library Not Found - Model Not Solved...");
    failure_ = -1;
    end();
    return;
  }
  nv::platform::InputFile run_in;
  int32_t count = 1;
  if (run_mode()) {
    run_in.open(native(run_file_), std::ios::binary);
    std::error_code ec;
    const auto size = std::filesystem::file_size(native(run_file_), ec);
    if (!run_in || ec) {
      Add_Solve_Log_Line(show_, " Run File Error. Unable To Open " + run_file_ + "...");
      failure_ = -1;
      end();
      return;
    }
    count = run_record_count(size);
    if (count == 0) {
      Add_Solve_Log_Line(show_, " Run File Error. No Models Found In " + run_file_ + "...");
      failure_ = -1;
    }
  }
  // One rule says when a run ends before its last record: a record the run
  // cannot take as it stands (refused, its model, output folder, files or
  // tables not there) and a solve whose status is below 0 (cancelled,
  // terminated, past the multiple iteration loop's limit, its results not
  // saved) end it; a solve that stops at the iteration limit goes on to the
  // next record. The log says which records were not solved.
  int32_t record = 1;
  for (; record <= count && failure_ >= 0; ++record) {
    g_.Run_Record = record;
    if (run_mode()) {
      if (!read_record(run_in, record)) break;
      if (source_.empty() || output_.empty()) {
        Add_Solve_Log_Line(show_, " Run File Error. Record " + std::to_string(record) +
                                      " Has No Model Name - Model Not Solved...");
        failure_ = -1;
        break;
      }
      if (!outside_name_.empty()) {
        Add_Solve_Log_Line(show_, " Run File Error. Record " + std::to_string(record) +
                                      " Names A Model Outside The Models Folder (" + outside_name_ +
                                      ") - Model Not Solved...");
        failure_ = -1;
        break;
      }
      const std::string cur = upper(current);
      const bool src_open = !current.empty() && upper(source_) == cur;
      const bool out_open = !current.empty() && upper(output_) == cur;
      if (src_open || out_open) {
        const std::string& mf = nv::shell::settings_globals().Model_Folder;
        const std::string& which = src_open ? source_ : output_;
        Add_Solve_Log_Line(show_, " Run File Error. Current Model (" + which.substr(mf.size()) +
                                      ") Cannot Be Included In Run File - Model Not Solved...");
        failure_ = -1;
        break;
      }
    } else {
      source_ = output_ = current;
    }
    start_model();
    Add_Solve_Log_Line(show_, " Model: " + source_ + "...");
    if (!run_mode() && nv::shell::settings_globals().Preferences[12] != 0) {
      log_line(show_, "Saving Model Data...");
      nv::shell::model_file_calls().Save_Model(current, 1);
    }
    log_line(show_, "Preparing Data For Solution...");
    if (run_mode() && (!check_files() || !record_model_.open(source_))) {
      failure_ = -1;
      break;
    }
    read_limits();
    sizing_ = no_sizing_ != 0 ? 0 : nv::model::Get_Hdr_Whole(kSizePipes);
    if (!check_units() || !check_tables()) {
      failure_ = -1;
      break;
    }
    customer_loads_ = Text_To_Num(Get_Hdr_Text(kCustomerLoads)) != 0;
    starved_nodes_ = Text_To_Num(Get_Hdr_Text(kStarvedNodes)) != 0;
    Step step = Step::Prepare;
    while (step != Step::End && step != Step::Next) {
      switch (step) {
        case Step::Prepare:
          step = prepare();
          break;
        case Step::Solve:
          step = solve();
          break;
        case Step::Passes:
          step = passes();
          break;
        case Step::Size:
          step = size();
          break;
        case Step::Save:
          step = save();
          break;
        case Step::Terminate:
          step = terminate();
          break;
        default:
          step = Step::End;
          break;
      }
    }
    record_model_.close();
    if (step == Step::End) break;
  }
  record_model_.close();
  if (run_mode() && record < count) {
    const std::string rest = record + 1 == count
                                 ? "Record " + std::to_string(count)
                                 : "Records " + std::to_string(record + 1) + " To " + std::to_string(count);
    Add_Solve_Log_Line(show_, " Run Stopped At Record " + std::to_string(record) + " Of " +
                                  std::to_string(count) + " - " + rest + " Not Solved...");
  }
  end();
}

void Driver::read_limits() {
  iteration_limit_ = nv::model::Get_Hdr_Whole(kIterationLimit);
  divergence_limit_ = nv::model::Get_Hdr_Whole(kDivergenceLimit);
  diversity_ = static_cast<int16_t>(nv::model::Get_Hdr_Whole(kDiversity, INT16_MIN, INT16_MAX));
}

}  // namespace

int16_t First_Unnamed_Unit(bool sizing) {
  auto name = [](int16_t item) {
    std::string t = nv::shell::Buffer_To_Text(Get_Hdr_Text(item));
    const size_t first = t.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : t.substr(first);
  };
  for (int16_t item : {kBasePressureUnit, kTemperatureUnit, kElevationUnit, kViscosityUnit, kEfficiencyUnit,
                       kHeatingValueUnit, kToleranceUnit, kSystemPressureUnit}) {
    const std::string unit = name(item);
    if (unit.empty()) return item;
    // A temperature scale the unit table does not know has no reading.
    if (item == kTemperatureUnit && !nv::shell::Unit_Known("TUS", unit)) return item;
  }
  if (Text_To_Num(Get_Hdr_Text(kCalculateTemperatures)) != 0 && name(kThicknessUnit).empty())
    return kThicknessUnit;
  if (sizing && Text_To_Num(Get_Hdr_Text(kMaxVelocity)) != 0 && name(kVelocityUnit).empty())
    return kVelocityUnit;
  return 0;
}

bool last_solve_complete() { return g_complete; }

void Solve_Driver(const std::string& run_file, int16_t show_log, int16_t no_sizing, int16_t new_log) {
  Driver(run_file, show_log, no_sizing, new_log).run();
}

}  // namespace nv::analysis
