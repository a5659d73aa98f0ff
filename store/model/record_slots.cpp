// Record files opened in numbered slots, for commands that read or write a
// second model's files record by record without loading that model. Single
// records move between a file and a slot of the loaded arrays with the same
// per-record encoding as the whole-file readers and writers.
//
// Slot numbers are never reused while the table lives, so a number a caller
// keeps cannot come to name another file; FileFree starts the numbering over.
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "platform/export.h"
#include "store/model/exports_records.h"
#include "store/model/field_ranges.h"
#include "store/model/fitting.h"
#include "store/model/header_io.h"
#include "store/model/records_codec.h"
#include "store/model/records_state.h"

using namespace nv::store;

namespace {

enum : int32_t {
  kOk = 0,
  kNoTable = -1,   // FileOpen: the table cannot grow
  kNoFile = -2,    // FileOpen: the file cannot be opened
  kBadSlot = -1,   // no open file of the right kind in that slot
  kBadIndex = -2,  // record number below 1 or array index outside the array
  kIoFailed = -3,  // seek, read or write failed, or the record is not (wholly) in the file
};

// Callers read FileOpen's result as a 16-bit number, so the table stops
// before a slot number would turn negative there.
constexpr std::size_t kMaxSlots = 32767;

enum class Mode : int16_t { None = -1, Read = 0, Write = 1 };

struct Slot {
  File file;  // null: an empty slot
  Mode mode = Mode::None;
};

struct SlotTable {
  std::vector<Slot> slots;  // slot n at slots[n - 1]

  void reset() { std::vector<Slot>().swap(slots); }

  Slot* at(int32_t n) {
    if (n < 1 || static_cast<std::size_t>(n) > slots.size()) return nullptr;
    return &slots[static_cast<std::size_t>(n) - 1];
  }
  // The slot's file when it is open in the given mode.
  std::FILE* file(int32_t n, Mode m) {
    Slot* s = at(n);
    return (s && s->file && s->mode == m) ? s->file.get() : nullptr;
  }
};

SlotTable g_files;

// Byte offset of record `record` (from 1); -1 when the number is below 1.
off_t record_offset(int32_t record, std::size_t size, std::size_t header = 0) {
  if (record < 1) return -1;
  return static_cast<off_t>(header) + static_cast<off_t>(record - 1) * static_cast<off_t>(size);
}

// Writes `n` bytes at `at`; a position past the end leaves the gap as zero
// bytes, as the file system fills it.
bool write_at(std::FILE* f, off_t at, const unsigned char* data, std::size_t n) {
  if (fseeko(f, at, SEEK_SET) != 0) return false;
  if (std::fwrite(data, 1, n, f) != n) {
    std::clearerr(f);
    return false;
  }
  return true;
}

// Reads up to `n` bytes at `at` into `out`, the rest zero; the number read.
std::size_t read_at(std::FILE* f, off_t at, unsigned char* out, std::size_t n) {
  std::memset(out, 0, n);
  if (fseeko(f, at, SEEK_SET) != 0) return 0;
  std::size_t got = std::fread(out, 1, n, f);
  std::clearerr(f);
  return got;
}

// One record of the file into array slot `index`. Fields the file does not
// hold keep the slot's own values.
template <class T, std::size_t Bytes>
int32_t get_record(int32_t slot, int32_t record, RecordArray<T>& array, int32_t index) {
  std::FILE* f = g_files.file(slot, Mode::Read);
  if (!f) return kBadSlot;
  T* dst = array.at(index);
  const off_t at = record_offset(record, Bytes);
  if (!dst || at < 0) return kBadIndex;
  unsigned char buf[Bytes];
  const std::size_t got = read_at(f, at, buf, Bytes);
  if (got == 0) return kIoFailed;
  return decode_record(buf, got, *dst) ? kOk : kIoFailed;
}

// Every record of the file, the last one cut short read as get_record
// reads it; false when the slot is no read file.
template <class T, std::size_t Bytes>
bool all_records(int32_t slot, std::vector<T>& out) {
  if (slot < 1) return true;
  std::FILE* f = g_files.file(slot, Mode::Read);
  if (!f) return false;
  unsigned char buf[Bytes];
  for (int32_t record = 1;; ++record) {
    const std::size_t got = read_at(f, record_offset(record, Bytes), buf, Bytes);
    T r{};
    if (got == 0 || !decode_record(buf, got, r)) return true;
    out.push_back(r);
  }
}

template <class T, std::size_t Bytes>
int32_t put_record(int32_t slot, const RecordArray<T>& array, int32_t index, int32_t record) {
  std::FILE* f = g_files.file(slot, Mode::Write);
  if (!f) return kBadSlot;
  const T* src = array.at(index);
  const off_t at = record_offset(record, Bytes);
  if (!src || at < 0) return kBadIndex;
  unsigned char buf[Bytes];
  encode_record(*src, buf);
  return write_at(f, at, buf, Bytes) ? kOk : kIoFailed;
}

}  // namespace

NV_EXPORT int32_t FileOpen(const char* path, int16_t mode) {
  if (g_files.slots.size() >= kMaxSlots) return kNoTable;
  try {
    g_files.slots.emplace_back();
  } catch (const std::bad_alloc&) {
    return kNoTable;
  }
  const int32_t n = static_cast<int32_t>(g_files.slots.size());
  Slot& s = g_files.slots.back();
  if (mode != 0 && mode != 1) return n;  // an empty slot, as asked
  s.file = mode == 0 ? open_read(path, true) : open_write(path, true);
  if (!s.file) return kNoFile;
  s.mode = mode == 0 ? Mode::Read : Mode::Write;
  return n;
}

NV_EXPORT int32_t FileClose(int32_t slot) {
  Slot* s = g_files.at(slot);
  if (!s || !s->file) return kOk;
  const bool ok = std::fclose(s->file.release()) == 0;
  s->mode = Mode::None;
  // A failed close of a written file means its last records may be lost.
  return ok ? kOk : kIoFailed;
}

NV_EXPORT int32_t FileFree() {
  g_files.reset();
  return kOk;
}

NV_EXPORT int32_t FileRecCount(int32_t slot, int16_t record_size) {
  Slot* s = g_files.at(slot);
  if (!s || !s->file) return kBadSlot;
  if (record_size <= 0) return kBadIndex;
  std::FILE* f = s->file.get();
  if (fseeko(f, 0, SEEK_END) != 0) return kIoFailed;
  const off_t size = ftello(f);
  if (size < 0) return kIoFailed;
  const off_t count = (size + record_size - 1) / record_size;
  return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
}

NV_EXPORT int32_t FileNdtSize() { return static_cast<int32_t>(kNdtRecordBytes); }
NV_EXPORT int32_t FilePdtSize() { return static_cast<int32_t>(kPdtRecordBytes); }
NV_EXPORT int32_t FileCdtSize() { return static_cast<int32_t>(kCdtRecordBytes); }

NV_EXPORT int32_t FileGetNdt(int32_t slot, int32_t record, int32_t index) {
  return get_record<Ndt, kNdtRecordBytes>(slot, record, records().ndt, index);
}
NV_EXPORT int32_t FileGetPdt(int32_t slot, int32_t record, int32_t index) {
  return get_record<Pdt, kPdtRecordBytes>(slot, record, records().pdt, index);
}
NV_EXPORT int32_t FileGetCdt(int32_t slot, int32_t record, int32_t index) {
  return get_record<Cdt, kCdtRecordBytes>(slot, record, records().cdt, index);
}
NV_EXPORT int32_t FileGetVtx(int32_t slot, int32_t record, int32_t index) {
  // Highlight and Vertex Mark are not on file, so they keep their values.
  return get_record<Vtx, kVtxRecordBytes>(slot, record, records().vtx, index);
}

NV_EXPORT int32_t FileRecordsPastRange(int32_t node_slot, int32_t link_slot, int32_t customer_slot,
                                       int32_t vertex_slot) {
  std::vector<Ndt> nodes;
  std::vector<Pdt> links;
  std::vector<Cdt> customers;
  std::vector<Vtx> vertices;
  try {
    if (!all_records<Ndt, kNdtRecordBytes>(node_slot, nodes) ||
        !all_records<Pdt, kPdtRecordBytes>(link_slot, links) ||
        !all_records<Cdt, kCdtRecordBytes>(customer_slot, customers) ||
        !all_records<Vtx, kVtxRecordBytes>(vertex_slot, vertices))
      return kBadSlot;
  } catch (const std::bad_alloc&) {
    return kIoFailed;
  }
  return past_range_records(nodes.data(), int32_t(nodes.size()), links.data(), int32_t(links.size()),
                            customers.data(), int32_t(customers.size()), vertices.data(),
                            int32_t(vertices.size()));
}

NV_EXPORT int32_t FilePutNdt(int32_t slot, int32_t index, int32_t record) {
  return put_record<Ndt, kNdtRecordBytes>(slot, records().ndt, index, record);
}
NV_EXPORT int32_t FilePutPdt(int32_t slot, int32_t index, int32_t record) {
  return put_record<Pdt, kPdtRecordBytes>(slot, records().pdt, index, record);
}
NV_EXPORT int32_t FilePutCdt(int32_t slot, int32_t index, int32_t record) {
  return put_record<Cdt, kCdtRecordBytes>(slot, records().cdt, index, record);
}
NV_EXPORT int32_t FilePutVtx(int32_t slot, int32_t index, int32_t record) {
  return put_record<Vtx, kVtxRecordBytes>(slot, records().vtx, index, record);
}

// Result: the number of items the write of the record's last field put out,
// 1 when written and 0 when nothing was, as a write count reads.
NV_EXPORT int32_t FilePutFdt(int32_t slot, int32_t index, int32_t record) {
  std::FILE* f = g_files.file(slot, Mode::Write);
  const off_t at = record_offset(record, kFdtFileRecord, kFdtFileHeader);
  unsigned char buf[kFdtFileRecord];
  if (!f || at < 0 || !fdt_file_record(index, buf)) return 0;
  return write_at(f, at, buf, sizeof buf) ? 1 : 0;
}
