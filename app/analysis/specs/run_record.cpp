/*
 * Packs two names and a factor into one fixed-size record and unpacks it, both directions relying
 * on the same offsets: 0, 128 and 132.
 */
#include "analysis/specs/run_record.h"

#include <bit>
#include <cstring>

#include "base/text_conversion.h"

namespace nv::analysis {

namespace {

// The factor's bytes are copied straight from memory, so another byte order would change the file
// format.
static_assert(std::endian::native == std::endian::little, "run records are little-endian");

std::string name_field(const std::string& text) {
  std::string t = nv::shell::Buffer_To_Text(text);
  t.resize(kRunNameSize, ' ');
  return t;
}

}  // namespace

std::string encode_run_record(const RunRecord& r) {
  std::string rec = name_field(r.model);
  char f[4];
  std::memcpy(f, &r.design_factor, 4);
  rec.append(f, 4);
  rec += name_field(r.output);
  return rec;
}

RunRecord decode_run_record(std::string_view bytes) {
  std::string rec(bytes.substr(0, kRunRecordSize));
  // Padding first keeps the reads below inside the string when input is short.
  rec.resize(kRunRecordSize, ' ');
  RunRecord r;
  r.model = nv::shell::Buffer_To_Text(rec.substr(0, kRunNameSize));
  std::memcpy(&r.design_factor, rec.data() + kRunNameSize, 4);
  r.output = nv::shell::Buffer_To_Text(rec.substr(kRunNameSize + 4));
  return r;
}

int32_t run_record_count(uint64_t file_size) {
  // 600 bytes give 2 records; the last 80 are ignored.
  const uint64_t n = file_size / kRunRecordSize;
  return n > uint64_t(INT32_MAX) ? INT32_MAX : int32_t(n);
}

}  // namespace nv::analysis
