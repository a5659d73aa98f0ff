// Open dBASE tables: the attribute tables of shapefile layers and the tables
// the program reads. Values are read from the file on each call.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "store/gis/dxf_store.h"

namespace nv::store {

struct DbfFieldDesc {
  char Name[11];
  char Type;
  uint8_t Length;
  uint8_t Decimals;
  uint16_t Offset;
};

struct DbfTable {
  std::FILE* File = nullptr;
  int32_t RecordLength = 0;
  int32_t FirstFieldOffset = 0;
  int32_t RecordCount = 0;
  int16_t FieldCount = 0;
  std::vector<DbfFieldDesc> Fields;  // FieldCount entries and a zeroed one
  bool Utf8 = false;                 // a .cpg beside the table says UTF-8
  bool CutShort = false;             // the file holds fewer records than its header counts
};

// The table of a handle of the first family, or null.
NV_GIS_SERVICE DbfTable* dbf_table(int16_t handle);
// The raw text of one field, cut at a line feed, converted to Windows-1252;
// false when the record or field is not in the table.
NV_GIS_SERVICE bool dbf_raw_value(DbfTable& t, int32_t record, int field, std::string& out);
// The value as DBFGetRec gives it: numeric fields printed again with the
// field's decimals.
NV_GIS_SERVICE bool dbf_value(DbfTable& t, int32_t record, int field, std::string& out);
NV_GIS_SERVICE int FindDBFField(const DbfTable& t, const char* name);
NV_GIS_SERVICE int32_t FreeDBFTables(int32_t first, int32_t last);

}  // namespace nv::store
