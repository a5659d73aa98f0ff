#include "store/model/fitting.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/export.h"
#include "store/model/exports_tables.h"
#include "store/model/field_ranges.h"
#include "store/model/fitting_types.h"
#include "store/model/header_io.h"
#include "store/model/records_state.h"
#include "store/model/write_mark.h"

namespace nv::store {
namespace {

struct Fittings {
  std::vector<Fdt> records;  // slots 0..; record 0 holds no fitting
  int32_t count = 0;         // highest valid index
};
Fittings g_fdt;

Fdt* slot(int32_t index) {
  if (index < 0 || index > g_fdt.count || index >= static_cast<int32_t>(g_fdt.records.size())) return nullptr;
  return &g_fdt.records[index];
}

// Grows (or shrinks) to slots 0..n; false, with the old array kept, when
// memory fails.
bool resize(int32_t n) {
  try {
    g_fdt.records.resize(static_cast<std::size_t>(n) + 1, Fdt{});
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void read_record(const unsigned char* rec, int32_t id_offset, Fdt& f) {
  // Identifier shifts wrap like the 32-bit field they land in.
  f.owner_pipe_id =
      static_cast<int32_t>(static_cast<uint32_t>(read_le<int32_t>(rec)) + static_cast<uint32_t>(id_offset));
  fixed_text(rec + 4, 20, f.size_type_code);
  f.quantity = read_le<int16_t>(rec + 24);
  f.value = read_le<float>(rec + 26);
  f.option = read_le<int16_t>(rec + 30);
}

void write_record(const Fdt& f, unsigned char* rec) {
  std::memset(rec, 0, kFdtFileRecord);
  write_le<int32_t>(rec, f.owner_pipe_id);
  std::memcpy(rec + 4, f.size_type_code, strnlen(f.size_type_code, 20));
  write_le<int16_t>(rec + 24, f.quantity);
  write_le<float>(rec + 26, f.value);
  write_le<int16_t>(rec + 30, f.option);
}

// True when the version text is a beginning of "10.0": such files open with
// the 4-byte version header; older ones start with the first record.
bool has_header(const char* version) {
  const char* v = version ? version : "";
  std::size_t n = std::strlen(v);
  return n <= 4 && std::strncmp(v, "10.0", n) == 0;
}

}  // namespace

bool fdt_file_record(int32_t index, unsigned char* out32) {
  const Fdt* r = slot(index);
  if (!r || !out32) return false;
  write_record(*r, out32);
  return true;
}

}  // namespace nv::store

using namespace nv::store;

NV_EXPORT int32_t ReadFtg(const char* model_path, int16_t append, int32_t id_offset, const char* version) {
  if (append == 0) {
    std::vector<Fdt>().swap(g_fdt.records);
    g_fdt.count = 0;
    if (!resize(0)) return -1;
  }
  std::string name = std::string(model_path ? model_path : "") + ".fdt";
  File f = open_read(name.c_str(), true);
  if (!f) return -2;
  long header = has_header(version) ? kFdtFileHeader : 0;
  if (std::fseek(f.get(), 0, SEEK_END) != 0) return -2;
  long len = std::ftell(f.get());
  long n = len > header ? (len - header) / kFdtFileRecord : 0;
  int32_t old = g_fdt.count;
  if (n > INT32_MAX - 1 - old || !resize(old + static_cast<int32_t>(n))) return -1;
  if (n == 0) return g_fdt.count;
  if (std::fseek(f.get(), header, SEEK_SET) != 0) return -2;
  unsigned char rec[kFdtFileRecord];
  int32_t got = 0;
  for (; got < n; ++got) {
    if (std::fread(rec, 1, sizeof rec, f.get()) != sizeof rec) break;
    read_record(rec, id_offset, g_fdt.records[old + 1 + got]);
  }
  g_fdt.count = old + got;
  return g_fdt.count;
}

NV_EXPORT int32_t SaveFtg(const char* model_path, const char* header4) {
  if (g_fdt.count <= 0) return 0;
  std::string name = path_for_writing((std::string(model_path ? model_path : "") + ".fdt").c_str());
  rotate_backup(name);
  File f = open_write(name.c_str(), true);
  if (!f) return -1;
  // Deleted records leave holes of zero bytes, so every record keeps its
  // place in the file.
  std::vector<unsigned char> out(kFdtFileHeader, 0);
  if (header4) std::memcpy(out.data(), header4, strnlen(header4, kFdtFileHeader));
  int32_t written = 0;
  int32_t last = g_fdt.count < static_cast<int32_t>(g_fdt.records.size())
                     ? g_fdt.count
                     : static_cast<int32_t>(g_fdt.records.size()) - 1;
  for (int32_t k = 1; k <= last; ++k) {
    if (g_fdt.records[k].owner_pipe_id == 0) continue;
    std::size_t at = kFdtFileHeader + static_cast<std::size_t>(k - 1) * kFdtFileRecord;
    out.resize(at + kFdtFileRecord, 0);
    fdt_file_record(k, out.data() + at);
    ++written;
  }
  bool ok = std::fwrite(out.data(), 1, out.size(), f.get()) == out.size();
  ok = std::fclose(f.release()) == 0 && ok;
  return ok ? written : -1;
}

NV_EXPORT double GetFdtVal(int32_t index, char* text, int32_t code) {
  Fdt* r = slot(index);
  if (!r) return -1;
  switch (code) {
    case 901:
      if (text) std::strcpy(text, r->size_type_code);
      return 1;
    case 902:
      return r->quantity;
    case 903:
      return r->owner_pipe_id;
    case 904:
      return r->option;
    case 905:
      return r->value;
    case 906:
      return kFdtFileRecord;
    case 907:
      return g_fdt.count;
    default:
      field_code_error("getfdt", code);
      return -1;
  }
}

NV_EXPORT int32_t SetFdtVal(int32_t index, int32_t code, const char* text, double value) {
  if (code == 907) {
    // The count alone; the array grows only through ReallocFdt, and every
    // access stays within what is allocated.
    if (index >= 0 && index <= g_fdt.count) put_marked(g_fdt.count, truncate_to<int32_t>(value));
    return 0;
  }
  Fdt* r = slot(index);
  if (!r) return 0;
  if (FieldRefusal why; code != 901 && !fitting_value_fits(code, value, why))
    return refuse_value(FieldRecord::Fitting, index, code, value, why);
  const RecordWatch<Fdt> watch(r, index);
  switch (code) {
    case 901:
      set_field(r->size_type_code, text);
      break;
    case 902:
      r->quantity = truncate_to<int16_t>(value);
      break;
    case 903:
      r->owner_pipe_id = truncate_to<int32_t>(value);
      break;
    case 904:
      r->option = truncate_to<int16_t>(value);
      break;
    case 905:
      r->value = static_cast<float>(value);
      break;
    default:
      field_code_error("setfdt", code);
      break;
  }
  return 0;
}

NV_EXPORT int32_t CopyFdt(int32_t from, int32_t to) {
  Fdt* a = slot(from);
  Fdt* b = slot(to);
  if (!a || !b) return 0;
  const RecordWatch<Fdt> watch(b, to);
  *b = *a;
  return 1;
}

NV_EXPORT int32_t ReallocFdt(int32_t count) {
  if (count < 0 || count == INT32_MAX) return 0;
  int32_t old = g_fdt.count;
  if (!resize(count)) return 0;
  for (int32_t k = old + 1; k <= count; ++k) {
    if (k < 0) continue;
    g_fdt.records[k].owner_pipe_id = 0;
    g_fdt.records[k].quantity = 0;
  }
  // The count decides how many records a save writes.
  put_marked(g_fdt.count, count);
  return 1;
}

NV_EXPORT int32_t FreeFdt() {
  bool had = !g_fdt.records.empty();
  std::vector<Fdt>().swap(g_fdt.records);
  g_fdt.count = 0;
  return had ? 1 : 0;
}

namespace {

// The exponent that keeps the drop of a length of pipe when its diameter
// changes, by the pipe's flow equation.
float diameter_exponent(int16_t equation) {
  switch (equation) {
    case 1:
      return 4.796763f;
    case 6:
      return 4.8557124f;
    case 7:
      return 4.9607844f;
    case 15:
    case 18:
      return 4.7391305f;
    case 32:
    case 33:
      return 4.8484287f;
    case 37:
    case 38:
      return 4.8521256f;
    case 39:
      return 4.0f;
    case 50:
    case 51:
      return 4.854263f;
    default:
      return 5.0f;
  }
}

// A length L (feet) of the row's own diameter D moved to the pipe's d.
float moved_to_pipe(double L, double D, float d, int16_t equation) {
  return static_cast<float>(L * std::pow(static_cast<double>(d) / D, diameter_exponent(equation)));
}

}  // namespace

namespace nv::store {

double crane_turbulent_friction(double inside_diameter) {
  // Nominal size: schedule 40 bore (inches) and f_T, as Crane's table of
  // resistance coefficients gives them.
  static constexpr struct {
    double bore, f;
  } kTable[] = {{0.622, 0.027},  {0.824, 0.025},  {1.049, 0.023},  {1.380, 0.022},  {1.610, 0.021},
                {2.067, 0.019},  {2.469, 0.018},  {3.068, 0.018},  {4.026, 0.017},  {5.047, 0.016},
                {6.065, 0.015},  {7.981, 0.014},  {10.020, 0.014}, {11.938, 0.013}, {13.124, 0.013},
                {15.000, 0.013}, {16.876, 0.012}, {18.812, 0.012}, {22.624, 0.012}};
  double f = kTable[0].f, best = std::fabs(inside_diameter - kTable[0].bore);
  for (const auto& row : kTable)
    if (const double gap = std::fabs(inside_diameter - row.bore); gap < best) best = gap, f = row.f;
  return f;
}

}  // namespace nv::store

// The row's method says what its two values are. Equivalent length: a
// length of its own diameter. Crane-K: a resistance coefficient K of a
// fitting of its own bore D, Crane's K = f_T L / D, so L = K D / f_T with
// the f_T of that bore; moved to the pipe like a length. Crane-Cv: a flow
// coefficient, K = 891 d^4 / Cv^2 at the pipe's own bore d (inches), so
// L = K d / f_T there. The other methods are no length of pipe.
NV_EXPORT float CalcEqLFtgNo(float inside_diameter, int16_t equation, int16_t row) {
  using namespace nv::store;
  double count = GetFLutVal(0, nullptr, 1);  // -1 for an empty table
  if (row > (count < 0 ? 0 : count)) return -3;
  if (row <= 0) return -4;
  const auto type = static_cast<int32_t>(GetFLutVal(row, nullptr, 19));
  if (!fitting_type_has_length(type)) return kFittingNoLength;
  const float d_row = static_cast<float>(GetFLutVal(row, nullptr, 11));
  const float l_row = static_cast<float>(GetFLutVal(row, nullptr, 12));
  const double d = inside_diameter;
  if (type == kFittingCraneCv) {
    // The Cv factor is kept in the diameter's place.
    if (!(d_row > 0) || !(d > 0)) return -1;
    const double K = 891.0 * std::pow(d, 4) / (static_cast<double>(d_row) * d_row);
    return static_cast<float>(K * (d / 12.0) / crane_turbulent_friction(d));
  }
  if (type == kFittingCraneK) {
    // The K factor is kept in the length's place; a row without a bore of
    // its own is the pipe's size.
    if (!(l_row > 0)) return -2;
    if (!(d_row > 0)) {
      if (!(d > 0)) return -1;
      return static_cast<float>(l_row * (d / 12.0) / crane_turbulent_friction(d));
    }
    const double own = l_row * (d_row / 12.0) / crane_turbulent_friction(d_row);
    return moved_to_pipe(own, d_row, inside_diameter, equation);
  }
  if (d_row == 0) return -1;
  if (l_row == 0) return -2;
  return moved_to_pipe(l_row, d_row, inside_diameter, equation);
}
