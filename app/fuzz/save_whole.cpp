// A save that fails at any write leaves the saved model as it was, opening
// as before, and the model changed. The input picks a few edits of the open
// sample (a field of a node, pipe or customer, and its value) and the size
// past which no file may grow while the save runs; the writes past it fail
// as on a file system without room. A save that fails leaves every file of
// the models folder as it was and the model counted changed when it was;
// the model then opens from its files with the records it had before the
// edits. A save that succeeds leaves the model unchanged, and it opens.
#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "base/model_io.h"
#include "platform/tests/file_size_limit.h"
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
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
