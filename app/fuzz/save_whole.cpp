// A save that fails at any write leaves the saved model as it was, opening
// as before, and the model changed. The input picks a few edits of the open
// sample (a field of a node, pipe or customer, and its value) and the size
// past which no file may grow while the save runs; the writes past it fail
// as on a file system without room. A save that fails leaves every file of
// the models folder as it was and the model counted changed when it was;
// the model then opens from its files with the records it had before the
// edits. A save that succeeds leaves the model unchanged, and it opens.
//
// A road of 5 runs the data check under the limit instead: its report is
// either the whole report an unlimited run writes, or an old report of the
// name stays as it was, the box says it could not be written, and the
// report is not offered.
//
// With its third byte the input may take another road that writes a set
// over a model standing there (Save As onto it, Copy, Extract, the export
// to the previous release), and with its fourth the rename of the commit
// that fails. Such a road that fails leaves every file of the folder as it
// was, the other model among them, and its words say the model standing
// there was kept; one that succeeds leaves no file of the old model mixed
// in with the new set, and the new set opens.
//
// A road of 6 solves a run file whose record writes the sample's results
// over the model "Other" standing beside it (its own notes, data check
// settings and reports among its files), the fourth byte's rename of the
// commit failing and, with its high bit, every rename that would take one
// back failing too. No file of the old model is ever lost: each is at its
// place, in the trash, or where the log says it is kept. With the
// take-backs working, a run that did not save leaves every file of the
// folder as it was; one that saved leaves none of the old model's files
// beside its own, all of them in the trash, and the new set opens.
#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "analysis/solve_entry.h"
#include "analysis/solve_state.h"
#include "analysis/specs/run_record.h"
#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "base/library_imports.h"
#include "base/model_io.h"
#include "checks/SetDataCheck.h"
#include "editor/extract_pipes.h"
#include "editwin/picking.h"
#include "exchange/v9_model.h"
#include "model/model_file_set.h"
#include "platform/kept_files.h"
#include "platform/tests/file_size_limit.h"
#include "platform/ui_hooks.h"
#include "shell/model_files.h"
#include "store/nv10gdi.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> files_under(const std::string& folder) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    out[fs::relative(it->path(), folder).string()] = ss.str();
  }
  return out;
}

// The fields an edit may write: kind (1 node, 2 link, 3 customer) and code.
struct Field {
  int kind;
  int32_t code;
};
constexpr Field kFields[] = {{1, 305}, {1, 302}, {1, 321}, {1, 313}, {2, 9},   {2, 11},
                             {2, 6},   {2, 17},  {3, 404}, {3, 419}, {1, 332}, {2, 32}};

double get(int kind, int32_t record, int32_t code) {
  char none[300] = {};
  return kind == 1 ? GetNdtVal(record, none, code) : kind == 2 ? GetPdtVal(record, none, code)
                                                                : GetCdtVal(record, none, code);
}
int32_t count(int kind) {
  return int32_t(get(kind, 0, kind == 1 ? 368 : kind == 2 ? 100 : 448));
}
void set(int kind, int32_t record, int32_t code, double v) {
  if (kind == 1) SetNdtVal(record, code, "", v);
  if (kind == 2) SetPdtVal(record, code, "", v);
  if (kind == 3) SetCdtVal(record, code, "", v);
}

// What the edits may touch, as the store holds it.
std::string records_text() {
  std::string out;
  for (const Field& f : kFields)
    for (int32_t r = 1; r <= count(f.kind); ++r) out += std::to_string(get(f.kind, r, f.code)) + ",";
  return out;
}

// The renames of a commit counted, the one numbered g_fail_at refused.
int g_renames = 0, g_fail_at = 0;
bool counted_rename(const std::string&, const std::string&) { return ++g_renames != g_fail_at; }

// Every box's words, while a road runs.
std::string g_words;
int32_t keep_words(const char* text, const char*, int32_t) {
  g_words += text ? text : "";
  g_words += "\n";
  return NV_ID_OK;
}

// A road that writes a set over the model "Other" standing beside the
// sample: 1 Save As's write, 2 Copy, 3 Extract of every pipe, 4 the export
// to the previous release (over "Other_90"). True when it said it wrote.
bool write_over_other(int road, const std::string& model, const std::string& other) {
  auto& g = nv::shell::settings_globals();
  switch (road) {
    case 1:
      return nv::shell::Save_Model(other, 0);
    case 2:
      g.Dialog_Result = 0;
      nv::model::Copy_Model_Files(model, other);
      return g.Dialog_Result == 0;
    case 3: {
      auto& set = nv::editor::pick_state().Selection_Set;
      const int32_t n = count(2);
      set.assign(1, n);
      for (int32_t p = 1; p <= n; ++p) set.push_back(p);
      nv::editor::ExtractCounts counts;
      std::string words;
      const bool ok = nv::editor::Write_Extracted_Model(other, false, counts, &words);
      if (!ok) g_words += words;
      return ok;
    }
    default: {
      std::string target = other + "_90";
      g_words += nv::model::Export_Model_90(target, 0);
      return g.Dialog_Result == 0;
    }
  }
}

// The files under the folder and the trash that hold one of the old
// model's, by their bytes.
std::multiset<std::string> old_files_in(const std::string& folder, const std::string& trash) {
  std::multiset<std::string> out;
  for (const std::string& where : {folder, trash})
    for (const auto& [name, bytes] : files_under(where))
      if (bytes.rfind("the other model's ", 0) == 0) out.insert(bytes);
  return out;
}

bool refuse_takeback(const std::string&, const std::string&) { return false; }

// Road 6: the run file's output over the standing model.
void run_output_over_other(const uint8_t* data, size_t size, rlim_t limit, const std::string& folder) {
  const std::string other = folder + "/Other";
  // The run solves a copy of the sample (the open model is never a record's).
  for (const auto& [name, bytes] : nv::fuzz::sample_files())
    if (name.rfind("Sample.", 0) == 0) nv::fuzz::write_file("models/Src." + name.substr(7), bytes);
  std::multiset<std::string> stood;
  for (const char* ext : {".hdr", ".ndt", ".pdt", ".cdt", ".vtx", ".gtx", ".nts", ".chk", ".sum", ".clg",
                          ".exc", ".ndt.bak", ".NTS.BAK"}) {
    const std::string bytes = std::string("the other model's ") + ext;
    nv::fuzz::write_file(std::string("models/Other") + ext, bytes);
    stood.insert(bytes);
  }
  std::string record(nv::analysis::kRunRecordSize, ' ');
  record.replace(0, 3, "Src");
  const float factor = 1;
  std::memcpy(record.data() + nv::analysis::kRunNameSize, &factor, 4);
  record.replace(nv::analysis::kRunNameSize + 4, 5, "Other");
  const std::string run = nv::fuzz::write_file("models/batch.run", record);
  const std::string trash = nv::fuzz::scratch_path("home/.local/share/Trash/files");
  const auto before = files_under(folder);
  g_renames = 0;
  g_fail_at = size > 3 ? data[3] % 64 : 0;
  const bool takebacks_fail = size > 3 && (data[3] & 0x80) != 0;
  nv::platform::staged_rename_hook() = counted_rename;
  if (takebacks_fail) nv::platform::staged_takeback_hook() = refuse_takeback;
  nv::analysis::reset_solve_globals();
  {
    nv::test::FileSizeLimit l(limit);
    nv::analysis::Solve_Model(run, 0, 0, 0, 1);
  }
  nv::platform::staged_rename_hook() = nullptr;
  nv::platform::staged_takeback_hook() = nullptr;
  const std::string log = nv::analysis::solve_globals().Solve_Log_Text;
  const auto after = files_under(folder);
  if (old_files_in(folder, trash) != stood) {
    std::fprintf(stderr,
                 "the run's output (limit %llu, rename %d, take-backs %s) lost a file of the old model\n%s\n",
                 static_cast<unsigned long long>(limit), g_fail_at, takebacks_fail ? "failing" : "working",
                 log.c_str());
    __builtin_trap();
  }
  // Each old file neither at its place nor in the trash is where the log says.
  for (const auto& [name, bytes] : after) {
    if (bytes.rfind("the other model's ", 0) != 0) continue;
    const auto was = before.find(name);
    if (was != before.end() && was->second == bytes) continue;
    if (log.find(" Could Not Be Put Back And Is Kept As " + folder + "/" + name) == std::string::npos) {
      std::fprintf(stderr, "a file of the old model stands at %s, which the log does not name\n%s\n",
                   name.c_str(), log.c_str());
      __builtin_trap();
    }
  }
  bool saved = false;
  for (const auto& [name, bytes] : after)
    if (name == "Other.hdr" && bytes.rfind("the other model's ", 0) != 0) saved = true;
  if (!takebacks_fail && !saved && after != before) {
    std::fprintf(stderr, "a run that did not save (limit %llu, rename %d) changed the folder\n%s\n",
                 static_cast<unsigned long long>(limit), g_fail_at, log.c_str());
    __builtin_trap();
  }
  if (saved) {
    for (const auto& [name, bytes] : after)
      if (bytes.rfind("the other model's ", 0) == 0) {
        std::fprintf(stderr, "the run's output left %s of the old model with its own\n%s\n", name.c_str(),
                     log.c_str());
        __builtin_trap();
      }
    nv::fuzz::close_sample_model();
    nv::shell::settings_globals().Current_Model = other;
    nv::shell::settings_globals().Dialog_Result = 0;
    nv::fuzz::open_sample_model();
    if (nv::shell::startup_globals().Model_Loaded == 0) {
      std::fprintf(stderr, "the run's output does not open\n%s\n", log.c_str());
      __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  // The calculation library, as the program binds it at start-up: road 6
  // solves.
  if (auto f = nv::shell::store_imports().SetKVDll) f();
  if (auto f = nv::shell::solver_imports().SetKVDll) f();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  std::error_code ec;
  fs::remove_all(nv::fuzz::scratch_path("home/.local/share/Trash"), ec);
  const std::string model = nv::fuzz::write_sample_model(nullptr, nullptr, 0);
  const std::string folder = fs::path(model).parent_path().string();
  nv::fuzz::open_sample_model();
  if (nv::shell::startup_globals().Model_Loaded == 0) std::abort();
  const std::string saved_records = records_text();
  // The limit: up to twice the largest file of the set, so that each file in
  // turn can be the first too big.
  const auto before = files_under(folder);
  size_t largest = 0;
  for (const auto& [name, bytes] : before) largest = std::max(largest, bytes.size());
  const rlim_t limit = rlim_t((uint32_t(data[0]) << 8 | data[1]) % (2 * largest + 2));
  // The edits, four bytes each: field, record, value.
  for (size_t i = 2; i + 3 < size && i < 2 + 4 * 8; i += 4) {
    const Field& f = kFields[data[i] % (sizeof kFields / sizeof kFields[0])];
    const int32_t n = count(f.kind);
    if (n <= 0) continue;
    const int32_t record = 1 + int32_t(data[i + 1]) % n;
    double v = double(int16_t(uint16_t(data[i + 2]) << 8 | data[i + 3])) / 4;
    // A negative edit mark deletes the record, which no save writes.
    if (f.code == 332 || f.code == 32) v = std::fabs(std::trunc(v));
    set(f.kind, record, f.code, v);
  }
  if (size & 1) nv::shell::model_io_state().Model_Saved = 0;
  const int road = data[2] % 7;
  if (road == 6) {
    run_output_over_other(data, size, limit, folder);
    nv::fuzz::close_sample_model();
    nv::shell::settings_globals().Dialog_Result = 0;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
  }
  if (road == 5) {
    const std::string dck = model + ".dck";
    auto report = [&] {
      std::ifstream in(dck, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto check = [&] {
      nv::checks::SetDataCheck d;
      nv::platform::script_answers({NV_ID_NO});
      d.CMD_CHECK_Click();
      nv::platform::script_answers({});
    };
    check();
    const std::string whole = report();
    nv::fuzz::write_file("models/Sample.dck", "an old report\r\n");
    g_words.clear();
    NvPlatformHooks h = nv::platform::hooks();
    const NvMsgBoxFn shown = h.msg_box;
    h.msg_box = keep_words;
    nv::platform::set_hooks(&h);
    {
      nv::test::FileSizeLimit l(limit);
      check();
    }
    h.msg_box = shown;
    nv::platform::set_hooks(&h);
    const std::string after = report();
    const bool said = g_words.find("Could Not Be Written Whole") != std::string::npos;
    if (after != whole && !(said && after == "an old report\r\n" && g_words.find("View Data Check") == std::string::npos)) {
      std::fprintf(stderr, "the data check under a limit of %llu left a report of %zu of %zu bytes: %s\n",
                   static_cast<unsigned long long>(limit), after.size(), whole.size(), g_words.c_str());
      __builtin_trap();
    }
    nv::fuzz::close_sample_model();
    nv::shell::settings_globals().Dialog_Result = 0;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
  }
  if (road != 0) {
    // Another model where the road writes: the sample's files under its
    // name, and a summary the new set has not.
    const std::string other = folder + "/Other", target = road == 4 ? other + "_90" : other;
    for (const auto& [name, bytes] : before)
      if (name.rfind("Sample.", 0) == 0) nv::fuzz::write_file("models/" + fs::path(target).filename().string() + name.substr(6), bytes);
    nv::fuzz::write_file("models/" + fs::path(target).filename().string() + ".sum", "the other model's summary");
    const auto both = files_under(folder);
    g_renames = 0;
    g_fail_at = size > 3 ? data[3] % 48 : 0;
    g_words.clear();
    nv::platform::staged_rename_hook() = counted_rename;
    NvPlatformHooks h = nv::platform::hooks();
    const NvMsgBoxFn shown = h.msg_box;
    h.msg_box = keep_words;
    nv::platform::set_hooks(&h);
    bool wrote;
    {
      nv::test::FileSizeLimit l(limit);
      wrote = write_over_other(road, model, other);
    }
    h.msg_box = shown;
    nv::platform::set_hooks(&h);
    nv::platform::staged_rename_hook() = nullptr;
    if (!wrote) {
      if (files_under(folder) != both) {
        std::fprintf(stderr, "road %d failed (limit %llu, rename %d) and changed the files\n", road,
                     static_cast<unsigned long long>(limit), g_fail_at);
        __builtin_trap();
      }
      const std::string kept = road == 4 ? "Any Earlier Export Of That Name Is Kept As It Was"
                                         : "The Model Already Saved As " + other + " Is Kept As It Was";
      if (g_words.find(kept) == std::string::npos) {
        std::fprintf(stderr, "road %d failed at rename %d without saying the model there was kept: %s\n", road,
                     g_fail_at, g_words.c_str());
        __builtin_trap();
      }
    } else {
      if (fs::exists(target + ".sum")) {
        std::fprintf(stderr, "road %d left a file of the old model with the new set\n", road);
        __builtin_trap();
      }
      if (road != 4) {
        nv::fuzz::close_sample_model();
        nv::shell::settings_globals().Current_Model = other;
        nv::shell::settings_globals().Dialog_Result = 0;
        nv::fuzz::open_sample_model();
        if (nv::shell::startup_globals().Model_Loaded == 0) {
          std::fprintf(stderr, "road %d wrote a set that does not open\n", road);
          __builtin_trap();
        }
      }
    }
    nv::fuzz::close_sample_model();
    nv::shell::settings_globals().Dialog_Result = 0;  // a failed road's answer is no open's
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& e : fs::directory_iterator(folder, ec))
      if (e.path().filename().string().rfind("Other", 0) == 0) fs::remove_all(e.path(), ec);
    return 0;
  }
  const bool changed = nv::shell::Model_Changed();
  bool saved;
  {
    nv::test::FileSizeLimit l(limit);
    saved = nv::shell::Save_Model(model, 1);
  }
  if (saved) {
    if (nv::shell::Model_Changed()) {
      std::fprintf(stderr, "a whole save left the model changed\n");
      __builtin_trap();
    }
  } else {
    if (files_under(folder) != before) {
      std::fprintf(stderr, "a failed save (limit %llu) changed the saved model's files\n",
                   static_cast<unsigned long long>(limit));
      __builtin_trap();
    }
    if (changed && !nv::shell::Model_Changed()) {
      std::fprintf(stderr, "a failed save (limit %llu) left the model unchanged\n",
                   static_cast<unsigned long long>(limit));
      __builtin_trap();
    }
  }
  // The model opens from its files, as saved last.
  nv::fuzz::close_sample_model();
  nv::shell::settings_globals().Current_Model = model;
  nv::fuzz::open_sample_model();
  if (nv::shell::startup_globals().Model_Loaded == 0) {
    std::fprintf(stderr, "the saved model no longer opens (limit %llu, saved %d)\n",
                 static_cast<unsigned long long>(limit), int(saved));
    __builtin_trap();
  }
  // After a failed save, with the records it was saved with. (A whole save's
  // records are read back as the open settles them: a facility type the
  // table lacks, say, is not kept.)
  if (!saved && records_text() != saved_records) {
    std::fprintf(stderr, "the model opens with other records than were saved (limit %llu)\n",
                 static_cast<unsigned long long>(limit));
    __builtin_trap();
  }
  nv::fuzz::close_sample_model();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
