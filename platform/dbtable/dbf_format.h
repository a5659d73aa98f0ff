// The dBASE file header and field descriptors, read and written by every
// table reader and writer of the program (shapefile attributes, exports and
// the attribute tables), so the checks live in one place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nv::dbtable {

// Code-page byte of Windows ANSI, the text the program keeps.
inline constexpr uint8_t kDbfAnsiCodePage = 0x57;

struct DbfColumn {
  std::string name;  // at most 10 bytes
  char type = 'C';
  uint8_t length = 0;
  uint8_t decimals = 0;
  uint32_t offset = 0;  // in the record, after the deletion flag
};

struct DbfHeader {
  uint8_t version = 3;
  int32_t record_count = 0;   // bounded by what the file holds
  int32_t header_length = 0;  // where the first record starts
  int32_t record_length = 0;
  uint8_t code_page = 0;
  std::vector<DbfColumn> columns;
  // The file ends before its header or before the records its header
  // counts: what is there is not the whole table.
  bool cut_short = false;
};

// The header and descriptors from the first bytes of a file (as many as
// there are, at least its header length when the file has them). The
// columns are the descriptors before the terminator inside the header; the
// record count is what a file of file_size bytes can hold. False when not
// even the 32-byte header is there.
bool parse_dbf_header(const unsigned char* bytes, std::size_t size, uint64_t file_size, DbfHeader& h,
                      bool upper_names = false);
// The header, descriptors and terminator of a table of these columns
// (record_length and header_length are worked out; the date is the header's
// last-update date).
std::string dbf_header_bytes(uint8_t version, int32_t record_count, const std::vector<DbfColumn>& columns,
                             int year = 2000, int month = 1, int day = 1);
// True when the table's text is UTF-8 by the .cpg file beside path.
bool dbf_says_utf8(const std::string& dbf_path);

}  // namespace nv::dbtable
