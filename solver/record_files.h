// Node and link records of the model's record files (.ndt 220 bytes, .pdt
// 280 bytes), read and written field by field, little-endian, for solves
// from run files. Texts are NUL-padded without terminator on file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "store/model/records.h"

namespace nv::solver {

inline constexpr int kNodeFileRecord = 220;
inline constexpr int kLinkFileRecord = 280;
inline constexpr int kCustomerFileRecord = 214;

// Record to memory record and back; a read fills the memory-only fields with 0.

void decode_node(const unsigned char* b, Ndt& n);
void encode_node(const Ndt& n, unsigned char* b);
void decode_link(const unsigned char* b, Pdt& p);
void encode_link(const Pdt& p, unsigned char* b);

// An open binary file closed by its destructor.
struct File {
  std::FILE* f = nullptr;
  File() = default;
  File(const std::string& path, const char* mode) { open(path, mode); }
  ~File() { close(); }
  // Opens with a buffer of some hundred kilobytes: a model's files are read
  // and written a record at a time, and the standard buffer cost a system
  // call every few records.
  void open(const std::string& path, const char* mode);
  // Makes path anew for writing with the bits of like (the file it is to
  // replace, else its model's), from the moment it exists.
  void create_for(const std::string& path, const std::string& like);
  // Flushes and closes; false when any write or the close failed.
  bool finish() {
    if (!f) return false;
    const bool ok = std::fflush(f) == 0 && !std::ferror(f);
    const bool closed = std::fclose(f) == 0;
    f = nullptr;
    at = -1;
    buffer.reset();
    return ok && closed;
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  void close() {
    if (f) std::fclose(f);
    f = nullptr;
    at = -1;
    buffer.reset();
  }
  explicit operator bool() const { return f != nullptr; }
  long size() const;
  // Record `index` (1-based) of `width` bytes; bytes past the end read 0.
  bool read_record(int64_t index, int width, unsigned char* out) const;
  bool write_record(int64_t index, int width, const unsigned char* in) const;

 private:
  // Where the last record read or written ended, -1 unknown, and whether it
  // was written: records taken in order need no seek, which would drop the
  // stream's buffer and cost a system call a record. Use of `f` beside
  // these calls must close and reopen the file first.
  mutable int64_t at = -1;
  mutable bool wrote = false;
  std::unique_ptr<char[]> buffer;
};

}  // namespace nv::solver
