#include "store/model/relate.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/export.h"
#include "store/model/exports_tables.h"
#include "store/model/header_io.h"
#include "store/model/write_mark.h"

namespace nv::store {
namespace {

std::vector<Rdx> g_rdx;  // count + 1 records, record 0 empty

bool valid_entry(int32_t index) { return index >= 1 && index < static_cast<int32_t>(g_rdx.size()); }

}  // namespace

Rdx* relate_records() { return g_rdx.empty() ? nullptr : g_rdx.data(); }
int32_t relate_count() { return g_rdx.empty() ? 0 : static_cast<int32_t>(g_rdx.size()) - 1; }
void free_relate_index() { std::vector<Rdx>().swap(g_rdx); }

bool reset_relate_index(int32_t entries) {
  free_relate_index();
  if (entries < 0) return false;
  try {
    g_rdx.assign(static_cast<std::size_t>(entries) + 1, Rdx{});
  } catch (const std::bad_alloc&) {
    free_relate_index();
    return false;
  }
  return true;
}

bool rdx_file_record(int32_t index, unsigned char* out) {
  if (!out || !valid_entry(index)) return false;
  const Rdx& r = g_rdx[index];
  std::memset(out, 0, kRdxFileRecord);
  std::memcpy(out, r.key, strnlen(r.key, 40));
  std::memcpy(out + 40, r.text, strnlen(r.text, 256));
  std::memcpy(out + 296, r.value, strnlen(r.value, 40));
  return true;
}

}  // namespace nv::store

using namespace nv::store;

NV_EXPORT int32_t ReadRdx(int32_t count, const char* path) {
  if (!reset_relate_index(count)) return -1;
  if (count == 0) return 0;
  std::string name = std::string(path ? path : "") + ".rdx";
  File f = open_read(name.c_str(), true);
  if (!f) return -2;
  unsigned char rec[kRdxFileRecord];
  for (int32_t i = 1; i <= count; ++i) {
    // Fields sit at fixed places: a line feed ends a text but never moves
    // the next field. A file shorter than the count is reported; the
    // entries read so far stay.
    if (std::fread(rec, 1, sizeof rec, f.get()) != sizeof rec) return -3;
    Rdx& r = g_rdx[i];
    fixed_text(rec, 40, r.key);
    fixed_text(rec + 40, 256, r.text);
    fixed_text(rec + 296, 40, r.value);
  }
  return 0;
}

NV_EXPORT int32_t PutRdx(int32_t index, const char* key, const char* text, const char* value) {
  if (!valid_entry(index)) return 0;
  Rdx& r = g_rdx[index];
  // The relate index is saved with the model: judged by what its file holds.
  unsigned char before[kRdxFileRecord], after[kRdxFileRecord];
  rdx_file_record(index, before);
  set_field(r.key, key);
  set_field(r.text, text);
  set_field(r.value, value);
  rdx_file_record(index, after);
  if (std::memcmp(before, after, sizeof before) != 0) note_record_written();
  return index;
}

NV_EXPORT Rdx* GetRdxAddress() { return relate_records(); }

NV_EXPORT int32_t WriteRdxRecord(std::FILE* file, int32_t index) {
  unsigned char rec[kRdxFileRecord];
  if (!file || !rdx_file_record(index, rec)) return 0;
  return std::fwrite(rec, 1, sizeof rec, file) == sizeof rec ? index : -1;
}

NV_EXPORT int32_t FindRdx(int32_t count, const char* key, char* text, char* value) {
  if (count <= 0 || g_rdx.empty()) return 0;
  std::string want = key ? key : "";
  trim_right(want);
  int32_t last = count < relate_count() ? count : relate_count();
  for (int32_t i = 1; i <= last; ++i) {
    Rdx& r = g_rdx[i];
    TrimRight(r.key);
    if (want == r.key) {
      if (text) std::strcpy(text, r.text);
      if (value) std::strcpy(value, r.value);
      return i;
    }
  }
  return 0;
}
