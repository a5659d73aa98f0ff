// dBASE tables in and out of memory. Memo texts live in the .dbt beside
// the table: dBASE III memos (512-byte blocks, text ended by 0x1A 0x1A) are
// written; dBASE IV memos (a block header with the length) are read too.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/ansi.h"
#include "platform/dbtable/table.h"
#include "platform/num_text.h"
#include "platform/private_files.h"
#include "platform/vb_file.h"

namespace nv::dbtable {

namespace {

constexpr uint64_t kMaxTableBytes = 2ull << 30;
constexpr size_t kMemoBlock = 512;

bool slurp(const std::string& path, std::string& out) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxTableBytes) return false;
  nv::platform::InputFile f(path, std::ios::binary);
  if (!f) return false;
  out.resize(size_t(size));
  f.read(out.data(), std::streamsize(size));
  out.resize(size_t(f.gcount()));
  return true;
}

std::string sibling(const std::string& path, const char* ext) {
  std::filesystem::path p(path);
  p.replace_extension(ext);
  if (std::filesystem::exists(p)) return p.string();
  // Tables copied from a case-blind system keep their spelling.
  std::string want = nv::platform::ascii_upper(p.filename().string());
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(p.parent_path().empty() ? "." : p.parent_path(), ec))
    if (nv::platform::ascii_upper(e.path().filename().string()) == want) return e.path().string();
  return p.string();
}

uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24; }

// The text of memo block `block`, or empty when the memo file lacks it.
std::string memo_text(const std::string& dbt, uint32_t block) {
  uint64_t at = uint64_t(block) * kMemoBlock;
  if (block == 0 || at >= dbt.size()) return "";
  const auto* p = reinterpret_cast<const unsigned char*>(dbt.data() + at);
  size_t room = dbt.size() - size_t(at);
  if (room >= 8 && p[0] == 0xFF && p[1] == 0xFF && p[2] == 0x08 && p[3] == 0x00) {
    uint32_t len = le32(p + 4);
    len = len >= 8 ? len - 8 : 0;
    return std::string(dbt.data() + at + 8, std::min<size_t>(len, room - 8));
  }
  size_t end = dbt.find("\x1A", size_t(at));
  return dbt.substr(size_t(at), (end == std::string::npos ? dbt.size() : end) - size_t(at));
}

std::string trim(std::string_view s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return "";
  size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

void fail(std::string* error, const std::string& why) {
  if (error) *error = why;
}

}  // namespace

bool read_dbf(const std::string& path, Table& t, std::string* error) {
  std::string bytes;
  if (!slurp(path, bytes)) {
    fail(error, "cannot read " + path);
    return false;
  }
  DbfHeader h;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  if (!parse_dbf_header(b, bytes.size(), bytes.size(), h) || h.columns.empty()) {
    fail(error, "not a dBASE table");
    return false;
  }
  if (size_t(h.header_length) > bytes.size() || h.header_length < 33) {
    fail(error, "not a dBASE table");
    return false;
  }
  // Records the header counts and the file lacks would be lost unseen.
  if (h.cut_short) {
    fail(error, "the table ends before its last record");
    return false;
  }
  uint32_t used = 1;
  for (const auto& c : h.columns) {
    used += c.length;
    if (std::string("CNFDLM").find(nv::platform::ascii_upper(c.type)) == std::string::npos || c.length == 0) {
      fail(error, "a field of an unknown type");
      return false;
    }
  }
  if (used > uint32_t(h.record_length)) {
    fail(error, "fields longer than the record");
    return false;
  }
  std::vector<Field> fields;
  bool memo = false;
  for (const auto& c : h.columns) {
    fields.push_back(field_of(c));
    memo = memo || nv::platform::ascii_upper(c.type) == 'M';
  }
  std::string dbt;
  if (memo) slurp(sibling(path, ".dbt"), dbt);  // no memo file: empty memos
  const bool utf8 = dbf_says_utf8(path);
  t.set_fields(fields);
  for (int32_t r = 0; r < h.record_count; ++r) {
    const char* rec = bytes.data() + h.header_length + size_t(r) * size_t(h.record_length);
    std::vector<std::string> values(fields.size());
    for (size_t k = 0; k < h.columns.size(); ++k) {
      const DbfColumn& c = h.columns[k];
      std::string raw(rec + 1 + c.offset, c.length);
      char type = nv::platform::ascii_upper(c.type);
      std::string v;
      if (type == 'M') {
        double block = nv::platform::vb_val(raw);
        v = block > 0 && block < 4294967295.0 ? memo_text(dbt, uint32_t(block)) : "";
      } else if (type == 'C') {
        v = raw.substr(0, raw.find('\0'));
        while (!v.empty() && v.back() == ' ') v.pop_back();
      } else {
        v = trim(raw.substr(0, raw.find('\0')));
        if (type == 'D' && v.find_first_not_of('0') == std::string::npos) v.clear();  // no date
      }
      if (utf8 && (type == 'C' || type == 'M')) v = nv::platform::utf8_to_ansi(v);
      values[k] = std::move(v);
    }
    t.normalise_row(values);
    int32_t i = t.add_row(std::move(values));
    if (rec[0] == '*') t.delete_row(i);
  }
  return true;
}

bool write_dbf(const std::string& path, const Table& t) { return write_dbf(path, t, nullptr); }

bool write_dbf(const std::string& path, const Table& t, const std::function<bool(const Row&)>& leave_out) {
  std::vector<DbfColumn> cols;
  bool memo = false;
  for (const Field& f : t.fields()) {
    cols.push_back(column_of(f));
    memo = memo || cols.back().type == 'M';
  }
  // Offsets of the columns in a record.
  uint32_t at = 0;
  for (auto& c : cols) {
    c.offset = at;
    at += c.length;
  }
  std::string dbt;
  if (memo) {
    dbt.assign(kMemoBlock, '\0');
    dbt[16] = 0x03;  // dBASE III memo
  }
  std::string body;
  body.reserve(size_t(t.live_count()) * (at + 1));
  int32_t written = 0;
  std::string rec;
  for (int32_t r = 0; r < t.row_count(); ++r) {
    const Row& row = t.row(r);
    if (row.deleted || (leave_out && leave_out(row))) continue;
    rec.assign(1, ' ');
    for (size_t k = 0; k < cols.size(); ++k) {
      const DbfColumn& c = cols[k];
      const std::string& v = row.values[k];
      std::string cell;
      if (c.type == 'M') {
        if (!v.empty()) {
          size_t block = dbt.size() / kMemoBlock;
          dbt += v;
          dbt += "\x1A\x1A";
          dbt.resize((dbt.size() + kMemoBlock - 1) / kMemoBlock * kMemoBlock, '\0');
          cell = std::to_string(block);
        }
        cell.insert(0, c.length > cell.size() ? c.length - cell.size() : 0, ' ');
      } else if (c.type == 'C' || c.type == 'D' || c.type == 'L') {
        // A logical without a value is "?".
        cell = c.type == 'L' && v.empty() ? std::string(1, '?') : v.substr(0, c.length);
        cell.resize(c.length, ' ');
      } else {
        double d = 0;
        if (!v.empty() && nv::platform::parse_double(v, d)) cell = nv::platform::format_fixed(d, c.decimals);
        if (cell.size() > c.length) return false;  // refused before it came here
        cell.insert(0, c.length - cell.size(), ' ');
      }
      rec += cell;
    }
    body += rec;
    ++written;
  }
  if (memo) {
    uint32_t next = uint32_t(dbt.size() / kMemoBlock);
    for (int i = 0; i < 4; ++i) dbt[size_t(i)] = char((next >> (8 * i)) & 0xFF);
  }
  std::string out = dbf_header_bytes(memo ? 0x83 : 0x03, written, cols);
  out += body;
  out += char(0x1A);

  auto put = [](const std::string& file, const std::string& data) {
    return nv::platform::replace_file_contents(file, data);
  };
  std::filesystem::path memo_path(path);
  memo_path.replace_extension(".dbt");
  if (memo && !put(memo_path.string(), dbt)) return false;
  if (!put(path, out)) return false;
  if (!memo) {
    std::error_code ec;
    std::filesystem::remove(memo_path, ec);  // a memo file of an older shape
  }
  return true;
}

}  // namespace nv::dbtable
