// Property tables: loading the six table files into rows in base units, the
// pipe key index, value queries by code and key searches.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/num_text.h"
#include "store/model/binding.h"
#include "store/model/exports_records.h"
#include "store/model/exports_tables.h"
#include "store/model/header_io.h"
#include "store/model/leading_number.h"
#include "store/model/lut_codec.h"
#include "store/model/records_state.h"
#include "store/model/table_code.h"

namespace nv::store {

namespace {

template <class Row>
struct Table {
  std::vector<Row> rows;  // count + 1 rows at least, row 0 empty
  int16_t count = 0;
  void release() {
    std::vector<Row>().swap(rows);
    count = 0;
  }
  bool has(int32_t row) const { return row >= 0 && row < static_cast<int32_t>(rows.size()); }
};

Table<PLut> g_plut;
std::vector<PPType> g_pptype;
char g_marks[3][41];
int32_t g_q[3];
Table<RLut> g_rlut;
Table<CLut> g_clut;
Table<VLut> g_vlut;
Table<WLut> g_wlut;
Table<FLut> g_flut;

// Loads a table file with the shared reader. The count is 0 while a read is
// under way and after a failure; a memory failure also releases the table.
TableRowFault g_read_fault;

template <class Row>
int32_t read_table(Table<Row>& t, const char* path) {
  t.count = 0;
  std::vector<Row> rows;
  const int32_t r = read_table_file(path, rows, &g_read_fault);
  if (r == TableFile<Row>::memory_code) t.release();
  if (r < 0) return r;
  t.rows.swap(rows);
  t.count = static_cast<int16_t>(r);
  return r;
}

template <class Row>
int32_t init_table(Table<Row>& t, int32_t memory_code) {
  t.release();
  try {
    t.rows.assign(1, Row{});
  } catch (const std::bad_alloc&) {
    return memory_code;
  }
  return 0;
}

template <class Row>
Row* address(Table<Row>& t) {
  return t.rows.empty() ? nullptr : t.rows.data();
}

// The rows whose code is the key's, padding of either aside. The key is the
// caller's text, whatever its length.
template <class Row>
int32_t find_rows(const Table<Row>& t, const char* key, bool count_them) {
  const std::string_view k = table_code(key, key ? std::strlen(key) : 0);
  int32_t found = 0;
  for (int32_t r = 1; r <= t.count && t.has(r); ++r) {
    if (table_code(t.rows[r].key, sizeof t.rows[r].key) != k) continue;
    if (!count_them) return r;
    ++found;
  }
  return found;
}

double copy_text(char* text, const char* field) {
  if (text) std::strcpy(text, field);
  return 1;
}

double unknown_code(const char* what, int16_t code, double result) {
  field_code_error(what, code);
  return result;
}

// The quarter marks of the sorted pipe key index.
void mark_pipe_index(std::size_t file_records) {
  g_q[0] = static_cast<int32_t>(file_records / 4);
  g_q[1] = static_cast<int32_t>(file_records / 2);
  g_q[2] = static_cast<int32_t>(3 * file_records / 4);
  for (int i = 0; i < 3; ++i) {
    std::memcpy(g_marks[i], g_pptype[g_q[i]].key, 40);
    g_marks[i][40] = '\0';
  }
}

int cmp40(const char* a, const char* b) { return std::memcmp(a, b, kTableCodeWidth); }

void release_pipe_table() {
  g_plut.release();
  std::vector<PPType>().swap(g_pptype);
  std::memset(g_marks, 0, sizeof g_marks);
  g_q[0] = g_q[1] = g_q[2] = 0;
}

}  // namespace
}  // namespace nv::store

using namespace nv::store;

// ------------------------------------------------------------------ readers

NV_EXPORT int32_t ReadPLut(const char* path) {
  int32_t r = read_table(g_plut, path);
  if (r < 0) {
    if (g_plut.rows.empty()) release_pipe_table();
    return r;
  }
  const std::size_t file_records = static_cast<std::size_t>(r) + 1;
  try {
    g_pptype.assign(file_records, PPType{});
  } catch (const std::bad_alloc&) {
    release_pipe_table();
    return -4;
  }
  fill_pipe_index(g_plut.rows.data(), r, g_pptype.data());
  mark_pipe_index(file_records);
  return r;
}

NV_EXPORT int32_t ReadRLut(const char* path) { return read_table(g_rlut, path); }
NV_EXPORT int32_t ReadCLut(const char* path) { return read_table(g_clut, path); }
NV_EXPORT int32_t ReadVLut(const char* path) { return read_table(g_vlut, path); }
NV_EXPORT int32_t ReadWLut(const char* path) { return read_table(g_wlut, path); }
NV_EXPORT int32_t ReadFLut(const char* path) { return read_table(g_flut, path); }

NV_EXPORT int32_t GetLutReadFault(int32_t* row) {
  if (row) *row = g_read_fault.row;
  return static_cast<int32_t>(g_read_fault.fault);
}

// ------------------------------------------------------- init, free, address

NV_EXPORT int32_t InitPLut() {
  release_pipe_table();
  if (init_table(g_plut, -4) != 0) return -4;
  try {
    g_pptype.assign(1, PPType{});
  } catch (const std::bad_alloc&) {
    release_pipe_table();
    return -4;
  }
  return 0;
}
NV_EXPORT int32_t InitRLut() { return init_table(g_rlut, -3); }
NV_EXPORT int32_t InitCLut() { return init_table(g_clut, -3); }
NV_EXPORT int32_t InitVLut() { return init_table(g_vlut, -3); }
NV_EXPORT int32_t InitWLut() { return init_table(g_wlut, -3); }
NV_EXPORT int32_t InitFLut() { return init_table(g_flut, -3); }

NV_EXPORT int32_t FreeLut() {
  g_flut.release();
  g_rlut.release();
  g_vlut.release();
  g_wlut.release();
  g_clut.release();
  return 1;
}
NV_EXPORT int32_t FreePLut() {
  release_pipe_table();
  return 1;
}

NV_EXPORT PLut* GetPLutAddress() { return address(g_plut); }
NV_EXPORT RLut* GetRLutAddress() { return address(g_rlut); }
NV_EXPORT CLut* GetCLutAddress() { return address(g_clut); }
NV_EXPORT VLut* GetVLutAddress() { return address(g_vlut); }
NV_EXPORT WLut* GetWLutAddress() { return address(g_wlut); }
NV_EXPORT FLut* GetFLutAddress() { return address(g_flut); }
NV_EXPORT PPType* GetPPTypeAddress() { return g_pptype.empty() ? nullptr : g_pptype.data(); }

// ------------------------------------------------------------- pipe search

NV_EXPORT int16_t FindPLutRno(const char* key, int16_t mode) {
  int32_t count = g_plut.count;
  if (count <= 0 || g_pptype.size() <= static_cast<std::size_t>(count)) return 0;
  char k[kTableCodeWidth];
  table_index_key(key, kTableCodeWidth, k);
  // Each search walks one quarter of the sorted index.
  int32_t lo, hi;
  if (cmp40(k, g_marks[0]) <= 0) {
    lo = 1;
    hi = g_q[0];
  } else if (cmp40(k, g_marks[1]) <= 0) {
    lo = g_q[0];
    hi = g_q[1];
  } else if (cmp40(k, g_marks[2]) <= 0) {
    lo = g_q[1];
    hi = g_q[2];
  } else {
    lo = g_q[2];
    hi = count;
  }
  int32_t found = 0;
  for (int32_t i = lo; i <= hi; ++i) {
    if (cmp40(g_pptype[i].key, k) != 0) continue;
    if (mode == 0) return g_pptype[i].row;
    ++found;
  }
  return static_cast<int16_t>(found);
}

// ------------------------------------------------------------ value queries

NV_EXPORT double GetPLutVal(int16_t row, char* text, int16_t code) {
  if (row < 0 || g_plut.count <= 0) return 0;
  switch (code) {
    case 0:
      return FindPLutRno(text, 0);
    case 13:
      return g_plut.count;
    case 14:
      return FindPLutRno(text, 1);
    default:
      break;
  }
  if (code < 1 || code > 12) return unknown_code("getplut", code, 0);
  // Rows past the count hold no entry: absent, like a negative row.
  if (row > g_plut.count || !g_plut.has(row)) return 0;
  const PLut& r = g_plut.rows[row];
  switch (code) {
    case 1:
      return r.use_when_sizing;
    case 2:
      return r.inside_diameter;
    case 3:
      return r.equation;
    case 4:
      return r.display;
    case 5:
      return r.cost_per_length;
    case 6:
      return copy_text(text, r.size_type_code);
    case 7:
      return r.efficiency;
    case 8:
      return r.roughness;
    case 9:
      return r.outside_diameter;
    case 10:
      return r.sizing_group;
    case 11:
      return r.wall_thickness;
    default:
      return r.smys;  // 12
  }
}

// The codes that take a link, for any link record: the 16-bit entries
// reach links up to 32,767 only.
NV_EXPORT double GetRLutLinkVal(int32_t link, char* text, int16_t code) {
  const Table<RLut>& t = g_rlut;
  if (link < 0 || t.count <= 0 || code != 6) return -1;
  int32_t r = find_rows(t, text, false);
  return r > 0 ? regulator_coefficient(link, t.rows[r]) : -1;
}

NV_EXPORT double GetCLutLinkVal(int32_t link, char* text, int16_t code) {
  const Table<CLut>& t = g_clut;
  if (link < 0 || t.count <= 0 || (code != 8 && code != 9)) return -1;
  int32_t r = find_rows(t, text, false);
  return r > 0 ? compressor_value(link, t.rows[r], code == 9) : 0;
}

NV_EXPORT double GetRLutVal(int16_t row, char* text, int16_t code) {
  const Table<RLut>& t = g_rlut;
  if (row < 0 || t.count <= 0) return -1;
  if (code == 6) return GetRLutLinkVal(row, text, code);  // the first argument is a link
  if (row > t.count || !t.has(row)) return -1;
  const RLut& r = t.rows[row];
  switch (code) {
    case 0:
      return find_rows(t, text, false);
    case 1:
      return t.count;
    case 2: {
      double f = unit_factor("PUS", r.pressure_units);
      return f != 0 ? r.minimum_differential / f : r.minimum_differential;
    }
    case 3:
      return copy_text(text, r.pressure_units);
    case 4:
    case 8:
      return r.capacity_coefficient;
    case 5:
      return r.minimum_differential;
    case 7:
      return r.equation;
    case 9:
      return r.display;
    case 10:
      return copy_text(text, r.key);
    case 11:
      return find_rows(t, text, true);
    case 13:
      return r.reserved_value;
    case 14:
      return r.droop * 100.0;
    case 15:
      return copy_text(text, r.regulator_text);
    default:
      return unknown_code("getrlut", code, -1);
  }
}

NV_EXPORT double GetCLutVal(int16_t row, char* text, int16_t code) {
  const Table<CLut>& t = g_clut;
  if (row < 0 || t.count <= 0) return -1;
  if (code == 8 || code == 9) return GetCLutLinkVal(row, text, code);  // the first argument is a link
  if (row > t.count || !t.has(row)) return -1;
  const CLut& r = t.rows[row];
  switch (code) {
    case 0:
      return find_rows(t, text, false);
    case 1:
      return t.count;
    case 2: {
      // A fuel unit of no size (0) has no way back.
      double f = unit_factor("FUEL", r.fuel_units);
      return f != 0 ? r.fuel_consumption / f : 0;
    }
    case 3:
      return r.fuel_consumption;
    case 4:
      return copy_text(text, r.fuel_units);
    case 5:
      return copy_text(text, r.power_units);
    case 6:
      return r.rated_power;
    case 10: {
      static const char* const kRates[][2] = {{"Cfh/hp", "Cfh"}, {"MCfh/hp", "MCfh"}, {"kWh/hp", "kWh"}};
      for (const auto& rate : kRates)
        if (text && std::strncmp(r.fuel_units, rate[0], std::strlen(rate[0])) == 0)
          std::strcpy(text, rate[1]);
      return 1;
    }
    case 11:
      return r.display;
    case 12:
      return copy_text(text, r.key);
    case 13:
      return find_rows(t, text, true);
    case 15:
      return r.reserved_value;
    default:
      return unknown_code("getclut", code, -1);
  }
}

NV_EXPORT double GetVLutVal(int16_t row, char* text, int16_t code) {
  const Table<VLut>& t = g_vlut;
  if (row < 0 || t.count <= 0 || row > t.count || !t.has(row)) return -1;
  const VLut& r = t.rows[row];
  switch (code) {
    case 0:
      return find_rows(t, text, false);
    case 1:
      return t.count;
    case 2:
      return r.display;
    case 3:
      return copy_text(text, r.key);
    case 4:
      return find_rows(t, text, true);
    case 6:
      return r.reserved_value;
    case 7:
      return r.equation;
    default:
      return unknown_code("getvlut", code, -1);
  }
}

NV_EXPORT double GetWLutVal(int16_t row, char* text, int16_t code) {
  const Table<WLut>& t = g_wlut;
  if (row < 0 || t.count <= 0 || row > t.count || !t.has(row)) return -1;
  const WLut& r = t.rows[row];
  switch (code) {
    case 0:
      return find_rows(t, text, false);
    case 1:
      return t.count;
    case 2:
      return r.well_parameter_1;
    case 3:
      return r.well_parameter_2;
    case 4:
      return r.display;
    case 5:
      return copy_text(text, r.key);
    case 6:
      return find_rows(t, text, true);
    case 8:
      return r.reserved_value;
    default:
      return unknown_code("getwlut", code, -1);
  }
}

NV_EXPORT double GetFLutVal(int16_t row, char* text, int16_t code) {
  const Table<FLut>& t = g_flut;
  if (row < 0 || t.count <= 0 || row > t.count || !t.has(row)) return -1;
  const FLut& r = t.rows[row];
  switch (code) {
    case 0:
      return find_rows(t, text, false);
    case 1:
      return t.count;
    case 3:
    case 4: {
      // Back in the table's units: undo exactly what the reader applied.
      FittingFactors f = fitting_factors(r.fitting_type, r.diameter_units, r.length_units);
      if (code == 3) return f.diameter != 0 ? r.diameter / f.diameter : r.diameter;
      return f.length != 0 ? r.equivalent_length / f.length : r.equivalent_length;
    }
    case 5:
      return copy_text(text, r.key);
    case 6:
      return r.fitting_number_a;
    case 7:
      return r.fitting_value_c;
    case 8:
      return r.fitting_value_d;
    case 9:
      return copy_text(text, r.fitting_text_a);
    case 10:
      return r.display;
    case 11:
      return r.diameter;
    case 12:
      return r.equivalent_length;
    case 13:
      return copy_text(text, r.diameter_units);
    case 14:
      return copy_text(text, r.length_units);
    case 15:
      return r.fitting_value_a;
    case 16:
      return find_rows(t, text, true);
    case 17:
      return copy_text(text, r.fitting_text_b);
    case 18:
      return r.fitting_value_b;
    case 19:
      return r.fitting_type;
    case 20:
      return r.fitting_number_b;
    case 21:
      return r.fitting_value_e;
    case 22:
      return copy_text(text, r.fitting_text_c);
    default:
      return unknown_code("getflut", code, -1);
  }
}

// -------------------------------------------- helpers of the link accessors

NV_EXPORT double GetSizeCodeDiameter(const char* code, double factor) {
  int16_t r = FindPLutRno(code, 0);
  if (r > 0 && g_plut.has(r)) return g_plut.rows[r].inside_diameter / factor;
  // A code in no row is solved as its leading number: the label says that one.
  return code ? leading_number(code) : 0;
}

NV_EXPORT double GetSizeCodeEfficiency(const char* code, double efficiency) {
  int16_t r = FindPLutRno(code, 0);
  if (r > 0 && g_plut.has(r)) return efficiency * g_plut.rows[r].efficiency;
  return efficiency;
}
