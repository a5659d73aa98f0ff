// Equipment catalogues: pipes, regulators, relief valves and gas meters,
// read from fixed-length little-endian records (record 0 is a header) and
// answered entry by entry. Entries are numbered from 1.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numeric>

#include "calc/equip_internal.h"

#include "platform/private_files.h"
#include "calc/exports_equipment.h"
#include "calc/units.h"
#include "platform/export.h"

namespace nv::calc {
namespace {

constexpr size_t kPipeRecord = 348, kRegRecord = 496, kRlfRecord = 436, kMtrRecord = 508;
// Indexes are 16-bit: a larger file cannot be answered entry by entry.
constexpr size_t kMaxEntries = 32767;

struct Record {
  const unsigned char* p;
  std::string text(size_t off, size_t width) const {
    size_t n = 0;
    while (n < width && p[off + n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(p + off), n);
  }
  int16_t i16(size_t off) const {
    int16_t v;
    std::memcpy(&v, p + off, 2);
    return v;
  }
  float f32(size_t off) const {
    float v;
    std::memcpy(&v, p + off, 4);
    return v;
  }
};

struct PipeEntry {
  std::string type, mtrl, size, dus;
  int16_t size_code = 0;
  float wt = 0, od = 0, id = 0, r = 0, percent = 0, length_factor = 0;
};

struct MtrEntry {
  std::string type, make, model;
  int16_t style = 0;
  float value[12] = {};
};

struct Catalogues {
  std::vector<PipeEntry> pipes{1};
  std::vector<std::string> pipe_mtrl, pipe_dus;
  bool pipe_requested = false;
  std::vector<RegEntry> regs{1};
  std::vector<std::string> reg_makes;
  std::vector<RlfEntry> rlfs{1};
  std::vector<std::string> rlf_makes;
  std::vector<MtrEntry> mtrs{1};
  std::vector<std::string> mtr_makes;
};

Catalogues& cat() {
  static Catalogues c;
  return c;
}

// Reads the whole file as records of `len` bytes: 1 and the bytes, -1 when
// it cannot be opened.
int read_records(const char* file_name, size_t len, std::vector<unsigned char>& bytes, size_t& records) {
  if (!file_name) return -1;
  nv::platform::InputFile in(file_name, std::ios::binary);
  if (!in) return -1;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return -1;
  records = size_t(size) / len;
  if (records > kMaxEntries + 1) return -3;
  bytes.assign(records * len, 0);
  in.seekg(0, std::ios::beg);
  if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
    return -1;
  return 1;
}

// Distinct texts in the given walk order; the last entry of the walk does
// not contribute, as the lists have always been built.
template <class Entries, class Field>
std::vector<std::string> distinct(const Entries& entries, const std::vector<size_t>& order, Field field) {
  std::vector<std::string> list;
  for (size_t i = 0; i + 1 < order.size(); ++i) {
    const std::string& t = field(entries[order[i]]);
    if (std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
  }
  return list;
}

std::vector<size_t> file_order(size_t count) {
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), size_t(1));
  return order;
}

bool valid(size_t count, int16_t index) { return index >= 1 && size_t(index) < count; }

int16_t copy_text(const std::string& s, char* out, int16_t result) {
  if (out) std::memcpy(out, s.c_str(), s.size() + 1);
  return result;
}

int16_t list_text(const std::vector<std::string>& list, int16_t index, char* out) {
  if (index < 1 || size_t(index) > list.size()) return -1;
  return copy_text(list[index - 1], out, 1);
}

template <class Entries>
int16_t find_type(Entries& entries, char* type) {
  if (!type) return 0;
  equip_rtrim(type);
  for (size_t i = 1; i < entries.size(); ++i) {
    entries[i].type = equip_rtrimmed(entries[i].type);
    if (entries[i].type == type) return int16_t(i);
  }
  return 0;
}

// Regulator, relief-valve and meter files: entries after the header, and
// the list of their makes in file order.
template <class Entry, class Parse>
int16_t read_catalogue(const char* file_name, size_t len, std::vector<Entry>& entries,
                       std::vector<std::string>& makes, Parse parse) {
  std::vector<unsigned char> bytes;
  size_t records = 0;
  const int rc = read_records(file_name, len, bytes, records);
  if (rc < 0) return int16_t(rc);
  if (records < 1) return -2;
  std::vector<Entry> read(records);
  for (size_t i = 1; i < records; ++i) parse(Record{bytes.data() + i * len}, read[i]);
  makes =
      distinct(read, file_order(records - 1), [](const Entry& e) -> const std::string& { return e.make; });
  entries = std::move(read);
  return int16_t(records - 1);
}

}  // namespace

const std::vector<RegEntry>& equip_reg_entries() { return cat().regs; }
const std::vector<RlfEntry>& equip_rlf_entries() { return cat().rlfs; }

size_t equip_rtrim(char* text) {
  size_t n = std::strlen(text);
  while (n > 0 && std::strchr(" \t\r\n\v\f", text[n - 1])) --n;
  text[n] = 0;
  return n;
}

std::string equip_rtrimmed(const std::string& text) {
  size_t n = text.size();
  while (n > 0 && std::strchr(" \t\r\n\v\f", text[n - 1])) --n;
  return text.substr(0, n);
}

}  // namespace nv::calc

using namespace nv::calc;

// ---- pipes ----------------------------------------------------------------

NV_EXPORT int16_t ReadPipeLut(const char* file_name) {
  Catalogues& c = cat();
  if (c.pipe_requested) return -4;
  c.pipe_requested = true;
  std::vector<unsigned char> bytes;
  size_t records = 0;
  const int rc = read_records(file_name, kPipeRecord, bytes, records);
  if (rc < 0) return int16_t(rc);
  if (records < 2) return -2;
  std::vector<PipeEntry> pipes(records);
  for (size_t i = 1; i < records; ++i) {
    const Record r{bytes.data() + i * kPipeRecord};
    PipeEntry& e = pipes[i];
    e.type = r.text(0, 20);
    e.mtrl = r.text(20, 20);
    e.size = r.text(40, 10);
    e.size_code = r.i16(50);
    e.wt = r.f32(52);
    e.od = r.f32(56);
    e.id = r.f32(60);
    e.r = r.f32(64);
    e.percent = r.f32(68) / 100;
    e.length_factor = r.f32(72);
    e.dus = r.text(76, 10);
    e.wt *= e.length_factor;
    e.od *= e.length_factor;
    e.id *= e.length_factor;
    e.r *= e.length_factor;
  }
  std::vector<size_t> order = file_order(records - 1);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return pipes[a].type < pipes[b].type; });
  c.pipe_mtrl = distinct(pipes, order, [](const PipeEntry& e) -> const std::string& { return e.mtrl; });
  c.pipe_dus = distinct(pipes, order, [](const PipeEntry& e) -> const std::string& { return e.dus; });
  c.pipes = std::move(pipes);
  return int16_t(records - 1);
}

NV_EXPORT void NvResetCatalogues() { cat() = Catalogues{}; }

NV_EXPORT int16_t GetPipeCount() { return int16_t(cat().pipes.size() - 1); }

#define NV_PIPE_TEXT(name, field, result)                                 \
  NV_EXPORT int16_t name(int16_t index, char* text) {                     \
    if (!valid(cat().pipes.size(), index)) return -1;                     \
    return copy_text(cat().pipes[index].field, text, result ? 1 : index); \
  }
NV_PIPE_TEXT(GetPipeType, type, false)
NV_PIPE_TEXT(GetPipeMtrl, mtrl, false)
NV_PIPE_TEXT(GetPipeDus, dus, false)
NV_PIPE_TEXT(GetPipeSize, size, true)
#undef NV_PIPE_TEXT

#define NV_PIPE_VALUE(name, field)                    \
  NV_EXPORT float name(int16_t index) {               \
    if (!valid(cat().pipes.size(), index)) return -1; \
    return cat().pipes[index].field;                  \
  }
NV_PIPE_VALUE(GetPipeID, id)
NV_PIPE_VALUE(GetPipeOD, od)
NV_PIPE_VALUE(GetPipeWT, wt)
NV_PIPE_VALUE(GetPipeR, r)
#undef NV_PIPE_VALUE

NV_EXPORT int16_t GetPipeMtrlCount() { return int16_t(cat().pipe_mtrl.size()); }
NV_EXPORT int16_t GetPipeMtrlType(int16_t i, char* text) { return list_text(cat().pipe_mtrl, i, text); }
NV_EXPORT int16_t GetPipeDusCount() { return int16_t(cat().pipe_dus.size()); }
NV_EXPORT int16_t GetPipeDusType(int16_t i, char* text) { return list_text(cat().pipe_dus, i, text); }
NV_EXPORT int16_t FindPipeIdx(char* type) { return find_type(cat().pipes, type); }

// ---- regulators -----------------------------------------------------------

NV_EXPORT int16_t ReadRegLut(const char* file_name) {
  Catalogues& c = cat();
  return read_catalogue(file_name, kRegRecord, c.regs, c.reg_makes, [](const Record& r, RegEntry& e) {
    e.type = r.text(0, 30);
    e.make = r.text(30, 20);
    e.model = r.text(50, 20);
    e.size = r.text(70, 10);
    e.orf = r.text(80, 10);
    e.d = r.f32(90);
    e.d_unit = r.text(94, 10);
    e.eq = r.i16(104);
    e.factor = r.f32(106);
    for (int k = 0; k < 4; ++k) e.parm[k] = r.f32(110 + 4 * k);
    e.tablename = r.text(126, 40);
    e.alt_eq = r.i16(166);
    e.alt_factor = r.f32(168);
    for (int k = 0; k < 4; ++k) e.alt_parm[k] = r.f32(172 + 4 * k);
    e.alt_tablename = r.text(188, 40);
    e.min_dp = r.f32(228);
    e.max_inlet = r.f32(232);
    e.max_outlet = r.f32(236);
    e.min_outlet = r.f32(240);
    e.p_unit = r.text(244, 10);
    e.display = r.i16(254);
    e.d = float(e.d * unit_factor_single("DUS", e.d_unit.c_str(), 1.0f));
    const double pf = unit_factor_single("PUS", e.p_unit.c_str(), 1.0f);
    for (float* p : {&e.min_dp, &e.max_inlet, &e.max_outlet, &e.min_outlet}) *p = float(*p * pf);
  });
}

namespace {
const RegEntry* reg(int16_t index) {
  const auto& regs = cat().regs;
  return valid(regs.size(), index) ? &regs[index] : nullptr;
}
const RlfEntry* rlf(int16_t index) {
  const auto& rlfs = cat().rlfs;
  return valid(rlfs.size(), index) ? &rlfs[index] : nullptr;
}
const MtrEntry* mtr(int16_t index) {
  const auto& mtrs = cat().mtrs;
  return valid(mtrs.size(), index) ? &mtrs[index] : nullptr;
}
}  // namespace

#define NV_ENTRY_TEXT(name, lookup, field, by_index)                 \
  NV_EXPORT int16_t name(int16_t index, char* text) {                \
    const auto* e = lookup(index);                                   \
    if (!e) return -1;                                               \
    return copy_text(e->field, text, by_index ? index : int16_t(1)); \
  }
NV_ENTRY_TEXT(GetRegType, reg, type, true)
NV_ENTRY_TEXT(GetRegMake, reg, make, true)
NV_ENTRY_TEXT(GetRegModel, reg, model, true)
NV_ENTRY_TEXT(GetRegSize, reg, size, false)
NV_ENTRY_TEXT(GetRegOrf, reg, orf, false)
NV_ENTRY_TEXT(GetRlfType, rlf, type, true)
NV_ENTRY_TEXT(GetRlfMake, rlf, make, true)
NV_ENTRY_TEXT(GetRlfModel, rlf, model, true)
NV_ENTRY_TEXT(GetRlfSize, rlf, size, false)
NV_ENTRY_TEXT(GetRlfOrf, rlf, orf, false)
NV_ENTRY_TEXT(GetMtrType, mtr, type, true)
NV_ENTRY_TEXT(GetMtrMake, mtr, make, true)
NV_ENTRY_TEXT(GetMtrModel, mtr, model, true)
#undef NV_ENTRY_TEXT

NV_EXPORT int16_t GetRegCount() { return int16_t(cat().regs.size() - 1); }

NV_EXPORT float GetRegFactor(int16_t index, int16_t set) {
  const RegEntry* e = reg(index);
  if (!e) return -1;
  const bool first = set == 0;
  if ((first ? e->eq : e->alt_eq) == 9) return -1;
  return first ? e->factor : e->alt_factor;
}

NV_EXPORT float GetRegD(int16_t index) {
  const RegEntry* e = reg(index);
  return e ? e->d : -1;
}

NV_EXPORT int16_t GetRegDisplay(int16_t index) {
  const RegEntry* e = reg(index);
  return e ? e->display : int16_t(-1);
}

NV_EXPORT int16_t GetRegMakeCount() { return int16_t(cat().reg_makes.size()); }
NV_EXPORT int16_t GetRegMakeType(int16_t i, char* text) { return list_text(cat().reg_makes, i, text); }

NV_EXPORT float GetRegValue(int16_t index, int16_t code) {
  const RegEntry* e = reg(index);
  if (!e) return -1;
  if (code >= 2 && code <= 5) return e->parm[code - 2];
  if (code >= 7 && code <= 10) return e->alt_parm[code - 7];
  switch (code) {
    case 0:
      return e->d;
    case 1:
      return e->factor;
    case 6:
      return e->alt_factor;
    case 11:
      return e->min_dp;
    case 12:
      return e->max_inlet;
    case 13:
      return e->max_outlet;
    case 14:
      return e->min_outlet;
    default:
      return 0;
  }
}

NV_EXPORT float GetRegMinDp(int16_t index) {
  const RegEntry* e = reg(index);
  return e ? e->min_dp : -1;
}

NV_EXPORT float GetRegEq(int16_t index, int16_t set) {
  const RegEntry* e = reg(index);
  if (!e) return -1;
  if (set == 0) return e->eq;
  if (set == 2) return e->alt_eq;
  return 0;
}

NV_EXPORT int16_t GetRegTablename(int16_t index, int16_t set, char* text) {
  const RegEntry* e = reg(index);
  if (!e) return -1;
  if (set == 0) copy_text(e->tablename, text, 1);
  if (set == 2) copy_text(e->alt_tablename, text, 1);
  return 1;
}

NV_EXPORT float GetRegParm(int16_t index, int16_t set, int16_t parm) {
  const RegEntry* e = reg(index);
  if (!e) return -1;
  if (set != 0 && set != 2) return 0;
  const bool first = set == 0;
  if (parm >= 1 && parm <= 4) return first ? e->parm[parm - 1] : e->alt_parm[parm - 1];
  if (parm == 5) return first ? e->eq : e->alt_eq;
  return 0;
}

NV_EXPORT int16_t FindRegIdx(char* type) { return find_type(cat().regs, type); }

// ---- relief valves ----------------------------------------------------------

NV_EXPORT int16_t ReadRlfLut(const char* file_name) {
  Catalogues& c = cat();
  return read_catalogue(file_name, kRlfRecord, c.rlfs, c.rlf_makes, [](const Record& r, RlfEntry& e) {
    e.type = r.text(0, 20);
    e.make = r.text(20, 20);
    e.model = r.text(40, 20);
    e.size = r.text(60, 10);
    e.d1 = r.f32(70);
    e.d2 = r.f32(74);
    e.orf = r.text(78, 10);
    e.area = r.f32(88);
    e.d_unit = r.text(92, 10);
    e.eq = r.i16(102);
    e.factor = r.f32(104);
    for (int k = 0; k < 4; ++k) e.parm[k] = r.f32(108 + 4 * k);
    e.pressure1 = r.f32(124);
    e.pressure2 = r.f32(128);
    e.pressure3 = r.f32(132);
    e.min_dp = r.f32(136);
    e.pressure5 = r.f32(140);
    e.p_unit = r.text(144, 10);
    e.display = r.i16(154);
    const double df = unit_factor_single("DUS", e.d_unit.c_str(), 1.0f);
    e.d1 = float(e.d1 * df);
    e.d2 = float(e.d2 * df);
    e.area = float(e.area * df * df);
    const double pf = unit_factor_single("PUS", e.p_unit.c_str(), 1.0f);
    for (float* p : {&e.pressure1, &e.pressure2, &e.pressure3, &e.min_dp, &e.pressure5}) *p = float(*p * pf);
  });
}

NV_EXPORT int16_t GetRlfCount() { return int16_t(cat().rlfs.size() - 1); }

NV_EXPORT float GetRlfFactor(int16_t index) {
  const RlfEntry* e = rlf(index);
  if (!e || e->eq == 9) return -1;
  return e->factor;
}

NV_EXPORT float GetRlfArea(int16_t index) {
  const RlfEntry* e = rlf(index);
  if (!e || (e->eq != 12 && e->eq != 13)) return -1;
  return e->area;
}

NV_EXPORT float GetRlfD(int16_t index, int16_t which) {
  const RlfEntry* e = rlf(index);
  if (!e) return -1;
  if (which == 0) return e->d1;
  if (which == 1) return e->d2;
  return 0;
}

NV_EXPORT int16_t GetRlfDisplay(int16_t index) {
  const RlfEntry* e = rlf(index);
  return e ? e->display : int16_t(-1);
}

NV_EXPORT int16_t GetRlfMakeCount() { return int16_t(cat().rlf_makes.size()); }
NV_EXPORT int16_t GetRlfMakeType(int16_t i, char* text) { return list_text(cat().rlf_makes, i, text); }

NV_EXPORT float GetRlfValue(int16_t index, int16_t code) {
  const RlfEntry* e = rlf(index);
  if (!e) return -1;
  if (code >= 4 && code <= 7) return e->parm[code - 4];
  switch (code) {
    case 0:
      return e->d1;
    case 1:
      return e->d2;
    case 2:
      return e->area;
    case 3:
      return e->factor;
    case 8:
      return e->pressure1;
    case 9:
      return e->pressure2;
    case 10:
      return e->pressure3;
    case 11:
      return e->min_dp;
    case 12:
      return e->pressure5;
    default:
      return 0;
  }
}

NV_EXPORT float GetRlfMinDp(int16_t index) {
  const RlfEntry* e = rlf(index);
  return e ? e->min_dp : -1;
}

NV_EXPORT float GetRlfEq(int16_t index) {
  const RlfEntry* e = rlf(index);
  return e ? float(e->eq) : -1;
}

NV_EXPORT float GetRlfParm(int16_t index, int16_t parm) {
  const RlfEntry* e = rlf(index);
  if (!e) return -1;
  return parm >= 1 && parm <= 4 ? e->parm[parm - 1] : 0;
}

NV_EXPORT int16_t FindRlfIdx(char* type) { return find_type(cat().rlfs, type); }

// ---- meters -----------------------------------------------------------------

NV_EXPORT int16_t ReadMtrLut(const char* file_name) {
  Catalogues& c = cat();
  return read_catalogue(file_name, kMtrRecord, c.mtrs, c.mtr_makes, [](const Record& r, MtrEntry& e) {
    float* v = e.value;
    e.type = r.text(0, 20);
    e.make = r.text(20, 20);
    e.model = r.text(40, 20);
    e.style = r.i16(60);
    v[8] = r.f32(82);
    v[11] = r.f32(96);
    v[9] = r.f32(100);
    const std::string q_unit = r.text(104, 10);
    v[6] = r.f32(114);
    v[7] = r.f32(118);
    const std::string p_unit_a = r.text(126, 10);
    v[4] = r.f32(136);
    const std::string p_unit_b = r.text(144, 10);
    v[5] = r.f32(154);
    const std::string t_unit_a = r.text(158, 10);
    v[2] = r.f32(168);
    v[3] = r.f32(172);
    v[10] = r.f32(176);
    v[0] = r.f32(180);
    const std::string p_unit_c = r.text(184, 10);
    v[1] = r.f32(194);
    const std::string t_unit_b = r.text(198, 10);
    const double qf = unit_factor_single("QUS", q_unit.c_str(), 1.0f);
    v[11] = float(v[11] * qf);
    v[9] = float(v[9] * qf);
    const double pa = unit_factor_single("PUS", p_unit_a.c_str(), 1.0f);
    v[6] = float(v[6] * pa);
    v[7] = float(v[7] * pa);
    v[4] = float(v[4] * unit_factor_single("PUS", p_unit_b.c_str(), 1.0f));
    const double pc = unit_factor_single("PUS", p_unit_c.c_str(), 1.0f);
    v[10] = float(v[10] * pc);
    v[0] = float(v[0] * pc);
    v[5] = float(convert_temperature(t_unit_a.c_str(), "R", v[5]));
    v[1] = float(convert_temperature(t_unit_b.c_str(), "R", v[1]));
  });
}

NV_EXPORT int16_t GetMtrCount() { return int16_t(cat().mtrs.size() - 1); }

NV_EXPORT int16_t GetMtrStyle(int16_t index) {
  const MtrEntry* e = mtr(index);
  return e ? e->style : int16_t(-1);
}

NV_EXPORT int16_t GetMtrMakeCount() { return int16_t(cat().mtr_makes.size()); }
NV_EXPORT int16_t GetMtrMakeType(int16_t i, char* text) { return list_text(cat().mtr_makes, i, text); }

NV_EXPORT float GetMtrValue(int16_t index, int16_t code) {
  const MtrEntry* e = mtr(index);
  if (!e || code < 0 || code > 11) return -1;
  return e->value[code];
}

NV_EXPORT int16_t FindMtrIdx(char* type) { return find_type(cat().mtrs, type); }
