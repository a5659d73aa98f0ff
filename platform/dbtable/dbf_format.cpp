/*
 * Converts between the raw bytes of a dBASE header and DbfHeader, with small little-endian helpers
 * handling the integers. Parsing bounds what the header declares: columns stop where the supplied
 * bytes do, and the record count is cut to what file_size can hold. Writing derives both lengths
 * from the column list, while the text encoding is looked up separately in a .cpg file.
 */
#include "platform/dbtable/dbf_format.h"

#include "platform/private_files.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace nv::dbtable {

namespace {
// The top byte is widened first, since as an int its shift by 24 could reach the sign bit.
uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24; }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void put16(char* p, uint32_t v) {
  p[0] = char(v & 0xFF);
  p[1] = char((v >> 8) & 0xFF);
}
void put32(char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}
}  // namespace

bool parse_dbf_header(const unsigned char* b, std::size_t size, uint64_t file_size, DbfHeader& h,
                      bool upper_names) {
  h = DbfHeader{};
  if (size < 32) return false;
  h.version = b[0];
  h.header_length = le16(b + 8);
  h.record_length = le16(b + 10);
  h.code_page = b[29];
  uint32_t used = 1;  // the deletion flag
  // A buffer shorter than the declared header yields fewer columns, not a failure.
  const std::size_t end = std::min<std::size_t>(size, std::size_t(h.header_length));
  for (std::size_t at = 32; at + 32 <= end; at += 32) {
    const unsigned char* d = b + at;
    if (d[0] == 0x0D) break;
    DbfColumn c;
    std::size_t n = 0;
    while (n < 10 && d[n] && d[n] != '\n') ++n;
    for (std::size_t i = 0; i < n; ++i) c.name += upper_names ? char(std::toupper(d[i])) : char(d[i]);
    c.type = char(d[11]);
    c.length = d[16];
    c.decimals = d[17];
    // Offsets leave out the flag that used counts: lengths 10 and 5 give offsets 0 and 10.
    c.offset = used - 1;
    used += c.length;
    h.columns.push_back(std::move(c));
    if (h.columns.size() == 0x7FFF) break;
  }
  uint32_t records = std::min<uint32_t>(le32(b + 4), 0x7FFFFFFF);
  const int64_t body = int64_t(file_size) - h.header_length;
  const uint32_t declared = records;
  // Also keeps the division below from a zero record length. A 1000-byte file with header 97 and
  // records of 30 holds at most 903 / 30 = 30.
  if (h.record_length <= 0 || body <= 0)
    records = 0;
  else
    records = uint32_t(std::min<int64_t>(records, body / h.record_length));
  h.cut_short = body < 0 || records < declared;
  h.record_count = int32_t(records);
  return true;
}

std::string dbf_header_bytes(uint8_t version, int32_t record_count, const std::vector<DbfColumn>& columns,
                             int year, int month, int day) {
  std::string out(32, '\0');
  out[0] = char(version);
  out[1] = char((year - 1900) & 0xFF);
  out[2] = char(month);
  out[3] = char(day);
  put32(out.data() + 4, uint32_t(std::max(record_count, 0)));
  uint32_t rec_len = 1;
  for (const DbfColumn& c : columns) rec_len += c.length;
  // Header, descriptors and the one-byte terminator: two columns give 97.
  put16(out.data() + 8, uint32_t(32 * columns.size() + 33));
  put16(out.data() + 10, rec_len);
  out[29] = char(kDbfAnsiCodePage);
  for (const DbfColumn& c : columns) {
    char d[32] = {};
    std::memcpy(d, c.name.data(), std::min<std::size_t>(c.name.size(), 10));
    d[11] = c.type;
    d[16] = char(c.length);
    d[17] = char(c.decimals);
    out.append(d, 32);
  }
  out += char(0x0D);
  return out;
}

bool dbf_says_utf8(const std::string& dbf_path) {
  std::filesystem::path p(dbf_path);
  p.replace_extension(".cpg");
  nv::platform::InputFile f(p, std::ios::binary);
  std::string s;
  if (!f || !std::getline(f, s)) return false;
  std::string u;
  // Punctuation and case are dropped, so "utf-8" matches too.
  for (char c : s)
    if (std::isalnum(static_cast<unsigned char>(c))) u.push_back(static_cast<char>(std::toupper(c)));
  return u == "UTF8";
}

}  // namespace nv::dbtable
