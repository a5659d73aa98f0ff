// The run file's record, read by the run-file solve and written by the
// run-file window: the model name, the design factor (single precision,
// little-endian) and the output model name, names blank-padded to 128
// bytes. A file holds as many records as whole 260-byte pieces.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nv::analysis {

inline constexpr size_t kRunRecordSize = 260;
inline constexpr size_t kRunNameSize = 128;

struct RunRecord {
  std::string model;
  float design_factor = 0;
  std::string output;
};

// The 260 bytes of a record: each name cut at its first NUL, CR or LF,
// trailing blanks removed, then cut or blank-padded to 128.
std::string encode_run_record(const RunRecord& r);
// A record from 260 bytes (fewer read as blanks).
RunRecord decode_run_record(std::string_view bytes);
// Whole records only: a last piece shorter than a record is not one.
int32_t run_record_count(uint64_t file_size);

}  // namespace nv::analysis
