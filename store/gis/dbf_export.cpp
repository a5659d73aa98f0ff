// The DBF export: pipes, nodes, customers and customer taps as dBASE III
// tables with fixed field lists, read from the store through its field
// codes. Live records are written one after another and the header counts
// them; the file is written beside the old one and renamed over it.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dbtable/dbf_format.h"
#include "platform/export.h"
#include "platform/kept_files.h"
#include "platform/private_files.h"
#include "platform/ui_hooks.h"
#include "store/draw/draw_vars.h"
#include "store/gis/exports_dbf.h"
#include "store/model/binding.h"
#include "store/model/exports_records.h"
#include "store/model/exports_tables.h"
#include "store/model/record_flags.h"
#include "store/model/records_state.h"

namespace nv::store {
namespace {

struct OutField {
  const char* name;
  char type;
  int length;
  int decimals_entry;                         // -1: no decimals
  std::function<std::string(int32_t)> text;   // type C
  std::function<double(int32_t, bool&)> num;  // type N; false leaves it blank
  bool double_kept = false;                   // the store keeps it as a double, not a single
};

std::string txt(double (*get)(int32_t, char*, int32_t), int32_t i, int32_t code) {
  char b[512] = {};
  get(i, b, code);
  return b;
}
double val(double (*get)(int32_t, char*, int32_t), int32_t i, int32_t code) {
  char b[512] = {};
  return get(i, b, code);
}
std::string name_of(const char* const* names, int n, double v) {
  const int k = static_cast<int>(v);
  return (v >= 0 && k < n && static_cast<double>(k) == v && names[k]) ? names[k] : "";
}
// A flag as the store means it (record_flags.h).
std::string yes_no(int32_t code, double v) { return flag_on(code, v) ? "Yes" : "No"; }
std::string on_off(int32_t code, double v) { return flag_on(code, v) ? "On" : "Off"; }

// Decimals past which a number is written as it stands; the widest field a
// descriptor's length byte allows.
constexpr int kMaxDecimals = 15, kMaxWidth = 254;

// The decimals of a table entry, bounded so a fixed field can hold them.
int decimals(int entry) {
  if (entry < 0) return 0;
  return std::clamp(decimals_of(entry), 0, 20);
}

// A number right-aligned in its field. One too long for the field loses
// decimals until it fits; failing that the field is filled with '*', the
// dBASE mark of an overflow, never the leading digits of another number.
std::string number_field(double v, int dec, int len) {
  if (!std::isfinite(v)) return std::string(static_cast<size_t>(len), ' ');
  char buf[400];
  for (int d = dec; d >= 0; --d) {
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, d);
    if (r.ec != std::errc()) break;
    const size_t n = static_cast<size_t>(r.ptr - buf);
    if (n <= static_cast<size_t>(len))
      return std::string(static_cast<size_t>(len) - n, ' ') + std::string(buf, n);
  }
  return std::string(static_cast<size_t>(len), '*');
}

// The fewest decimals (from `least` on) whose printed form reads back as
// the same number at the precision the store keeps it: coordinates are
// doubles, whose digits a single-precision comparison would drop.
int decimals_kept(double v, int least, bool double_kept) {
  if (!std::isfinite(v)) return least;
  char buf[400];
  for (int d = least; d < kMaxDecimals; ++d) {
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, d);
    double back = 0;
    if (r.ec != std::errc() || std::from_chars(buf, r.ptr, back).ec != std::errc()) continue;
    if (double_kept ? back == v : static_cast<float>(back) == static_cast<float>(v)) return d;
  }
  return kMaxDecimals;
}

// Characters of v printed with d decimals.
int printed_width(double v, int d) {
  if (!std::isfinite(v)) return 0;
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, d);
  return r.ec == std::errc() ? static_cast<int>(r.ptr - buf) : 0;
}

std::string text_field(std::string s, int len) {
  s.resize(static_cast<size_t>(len), ' ');
  return s;
}

using Get = double (*)(int32_t, char*, int32_t);

OutField C(const char* n, int len, std::function<std::string(int32_t)> f) {
  return {n, 'C', len, -1, f, {}, false};
}
OutField N(const char* n, int len, int entry, std::function<double(int32_t, bool&)> f) {
  return {n, 'N', len, entry, {}, f, false};
}
OutField Nv(const char* n, int len, int entry, Get g, int32_t code) {
  return N(n, len, entry, [g, code](int32_t i, bool&) { return val(g, i, code); });
}
// A number the store keeps as a double.
OutField Nd(const char* n, int len, int entry, Get g, int32_t code) {
  OutField f = Nv(n, len, entry, g, code);
  f.double_kept = true;
  return f;
}
OutField Ct(const char* n, int len, Get g, int32_t code) {
  return C(n, len, [g, code](int32_t i) { return txt(g, i, code); });
}

// The Internal ID Number of a customer's link; blank when it has none.
double link_id_of_customer(int32_t c, bool& ok) {
  const double link = val(GetCdtVal, c, 433);
  ok = link >= 1 && link <= records().pdt.count;
  return ok ? val(GetPdtVal, static_cast<int32_t>(link), 1) : 0;
}

// A pipe's inches per unit of its diameter unit (1 for none).
double diameter_factor(int32_t i) {
  const double f = std::fabs(val(GetPdtVal, i, 92));
  return f > 0 ? f : 1;
}

std::vector<OutField> fields_of(int16_t kind) {
  static const char* hyd[] = {"Pipe", "Regulator", "Compressor", "Valve", "Well", "Fitting"};
  static const char* node_hyd[] = {"Connection", "Valve"};
  switch (kind) {
    case 0: {
      auto node_name = [](int32_t code) {
        return [code](int32_t i) {
          const double n = val(GetPdtVal, i, code);
          return n >= 1 && n <= records().ndt.count ? txt(GetNdtVal, static_cast<int32_t>(n), 301)
                                                    : std::string();
        };
      };
      auto per_dp_factor = [](int32_t code) {
        return
            [code](int32_t i, bool&) { return val(GetPdtVal, i, code) / std::fabs(val(GetPdtVal, i, 96)); };
      };
      return {
          Nv("NV_ID", 10, -1, GetPdtVal, 1), Ct("LINK_ID", 20, GetPdtVal, 43),
          C("FROM_NODE", 40, node_name(81)), C("TO_NODE", 40, node_name(82)),
          C("HYD_TYPE", 10, [](int32_t i) { return name_of(hyd, 6, val(GetPdtVal, i, 4)); }),
          C("FACILITY", 40,
            [](int32_t i) {
              const int32_t id = static_cast<int32_t>(val(GetPdtVal, i, 17));
              const int16_t row = FindFacRnoIdx(id);
              char b[64] = {};
              if (row > 0) GetFacVal(row, id, b, 1);
              return std::string(b);
            }),
          C("STATUS", 3, [](int32_t i) { return on_off(6, val(GetPdtVal, i, 6)); }),
          Ct("EQUATION", 20, GetPdtVal, 133), Ct("SIZE_TYPE", 20, GetPdtVal, 7),
          // As solved, in the pipe's own diameter unit (DR_UNITS): a
          // code of no row is its number and has the pipe's roughness,
          // the solver's 0.0007 in. for none.
          N("INSIDE_D", 14, 0, [](int32_t i, bool&) { return val(GetPdtVal, i, 93) / diameter_factor(i); }),
          N("ROUGHNESS", 14, 1,
            [](int32_t i, bool&) {
              const double own = val(GetPdtVal, i, 38);
              return own > 0 ? own : 0.0007 / diameter_factor(i);
            }),
          Ct("DR_UNITS", 10, GetPdtVal, 49), Nv("LENGTH", 14, 2, GetPdtVal, 9),
          Nv("EQ_LENGTH", 14, 2, GetPdtVal, 19), Ct("L_UNITS", 10, GetPdtVal, 10),
          Nv("EFFICIENCY", 14, 3, GetPdtVal, 11), Nv("FLOW", 14, 4, GetPdtVal, 12),
          Ct("Q_UNITS", 10, GetPdtVal, 13), Nv("REYNOLDSNO", 14, -1, GetPdtVal, 65),
          Nv("VELOCITY", 14, 11, GetPdtVal, 33), Nv("VOLUME", 14, 4, GetPdtVal, 39),
          Nv("P_IN", 14, 7, GetPdtVal, 50), Nv("P_OUT", 14, 7, GetPdtVal, 51), Nv("DP", 14, 5, GetPdtVal, 14),
          N("PAVE", 14, 7, per_dp_factor(130)), N("HOOPSTRESS", 14, 7, per_dp_factor(68)),
          Nv("MAOP", 14, 7, GetPdtVal, 76), Ct("P_UNITS", 10, GetPdtVal, 15),
          Nv("Z_FACTOR", 14, 6, GetPdtVal, 16)};
    }
    case 300: {
      auto yn = [](int32_t code) {
        return [code](int32_t i) { return yes_no(code, val(GetNdtVal, i, code)); };
      };
      auto oo = [](int32_t code) {
        return [code](int32_t i) { return on_off(code, val(GetNdtVal, i, code)); };
      };
      auto unit = [](std::function<const char*()> f) { return [f](int32_t) { return std::string(f()); }; };
      auto mag = [](int32_t code) {
        return [code](int32_t i, bool&) { return std::fabs(val(GetNdtVal, i, code)); };
      };
      return {Nv("NV_ID", 10, -1, GetNdtVal, 377),
              Ct("NODENAME", 40, GetNdtVal, 301),
              Nv("PRESSURE", 14, 7, GetNdtVal, 302),
              Ct("P_UNITS", 10, GetNdtVal, 304),
              C("P_KNOWN", 3, yn(303)),
              Nv("QB_LOAD", 14, 8, GetNdtVal, 305),
              C("QB_KNOWN", 3, yn(306)),
              C("QB_DF", 3, yn(307)),
              C("QB_STATUS", 3, oo(308)),
              Nv("QX_LOAD", 14, 8, GetNdtVal, 310),
              Nv("QX_FIXED", 14, 8, GetNdtVal, 341),
              C("QX_DF", 3, yn(311)),
              C("QX_STATUS", 3, oo(312)),
              Ct("Q_UNITS", 10, GetNdtVal, 309),
              Nv("T", 14, 10, GetNdtVal, 314),
              C("T_UNITS", 10, unit([] { return base_unit_name(1); })),
              C("T_KNOWN", 3, yn(315)),
              Nv("ELEV", 14, 9, GetNdtVal, 345),
              C("ELEV_UNITS", 10, unit([] { return records().unit_text[1].c_str(); })),
              Nv("PATM", 14, 7, GetNdtVal, 316),
              C("PATM_UNITS", 10, [](int32_t) { return nv::store::atmosphere_unit_name(); }),
              N("SG", 14, 29, mag(318)),
              Nv("VISCOSITY", 14, 27, GetNdtVal, 317),
              C("MU_UNITS", 10, unit([] { return base_unit_name(2); })),
              N("HV", 14, 26, mag(320)),
              C("HV_UNITS", 10, unit([] { return base_unit_name(3); })),
              Nv("SH_RATIO", 14, 28, GetNdtVal, 319),
              C("GP_KNOWN", 3,
                [](int32_t i) {
                  return std::string(gas_properties_given(val(GetNdtVal, i, 318)) ? "Yes" : "No");
                }),
              C("HYD_STATUS", 3, oo(360)),
              C("HYD_TYPE", 20, [](int32_t i) { return name_of(node_hyd, 2, val(GetNdtVal, i, 371)); }),
              Nd("X_COORD", 25, 15, GetNdtVal, 321),
              Nd("Y_COORD", 25, 15, GetNdtVal, 322),
              Nv("Z_COORD", 14, 15, GetNdtVal, 313)};
    }
    case 400:
      return {Nv("NV_ID", 10, -1, GetCdtVal, 401),
              Ct("LINK_ID", 40, GetCdtVal, 422),
              N("PIPE_ID", 10, -1, link_id_of_customer),
              C("NODE_ASGN", 30,
                [](int32_t i) {
                  static const char* a[] = {"None",
                                            "From Node",
                                            "To Node",
                                            "Both Nodes",
                                            "Branch",
                                            "Trunk",
                                            nullptr,
                                            nullptr,
                                            nullptr,
                                            nullptr,
                                            nullptr,
                                            "Div Wet Central Pre 1977",
                                            "Div Wet Central Post 1976",
                                            "Non-Central Older",
                                            "Non-Central New"};
                  return name_of(a, 15, val(GetCdtVal, i, 403));
                }),
              Nv("UNIT_LOAD", 14, 25, GetCdtVal, 404),
              Ct("LOAD_UNITS", 10, GetCdtVal, 405),
              Nv("COUNT", 6, -1, GetCdtVal, 421),
              C("STATUS", 3, [](int32_t i) { return on_off(426, val(GetCdtVal, i, 426)); }),
              Nd("X_COORD", 20, 15, GetCdtVal, 406),
              Nd("Y_COORD", 20, 15, GetCdtVal, 407),
              Nv("Z_COORD", 14, 15, GetCdtVal, 435),
              Nd("SX_COORD", 20, 15, GetCdtVal, 416),
              Nd("SY_COORD", 20, 15, GetCdtVal, 417)};
    case 416:
      return {Nv("NV_ID", 10, -1, GetCdtVal, 401),       Ct("LINK_ID", 40, GetCdtVal, 422),
              N("PIPE_ID", 10, -1, link_id_of_customer), Nd("X_COORD", 25, 15, GetCdtVal, 406),
              Nd("Y_COORD", 25, 15, GetCdtVal, 407),     Nd("SX_COORD", 25, 15, GetCdtVal, 416),
              Nd("SY_COORD", 25, 15, GetCdtVal, 417)};
    default:
      return {};
  }
}

void put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = (v >> (8 * i)) & 0xFF;
}

}  // namespace
}  // namespace nv::store

using namespace nv::store;

NV_EXPORT int32_t DBFExport(const char* path, int32_t count, int16_t kind) {
  if (!path || !*path) return -10;
  const auto fields = fields_of(kind);
  if (fields.empty()) return -10;
  int32_t (*changed)(int32_t) = kind == 0 ? GetPdtChanged : kind == 300 ? GetNdtChanged : GetCdtChanged;
  const int32_t have = kind == 0     ? records().pdt.count
                       : kind == 300 ? records().ndt.count
                                     : records().cdt.count;
  // A numeric field keeps its display decimals and length when the values
  // lose nothing by them; otherwise it gets the decimals and the width the
  // values written need, so the table reads back the model's numbers.
  std::vector<int> dec, len;
  for (const auto& f : fields) {
    dec.push_back(f.type == 'N' ? decimals(f.decimals_entry) : 0);
    len.push_back(f.length);
  }
  auto each_number = [&](const std::function<void(size_t, double)>& use) {
    for (int32_t i = 1; i <= std::min(count, have); ++i) {
      if (changed(i) < 0) continue;
      for (size_t k = 0; k < fields.size(); ++k) {
        if (fields[k].type != 'N') continue;
        bool present = true;
        const double v = fields[k].num(i, present);
        if (present) use(k, v);
      }
    }
  };
  each_number([&](size_t k, double v) {
    dec[k] = std::max(dec[k], decimals_kept(v, dec[k], fields[k].double_kept));
  });
  each_number([&](size_t k, double v) { len[k] = std::clamp(printed_width(v, dec[k]), len[k], kMaxWidth); });
  const std::string tmp = std::string(path) + ".tmp";
  std::FILE* out = nv::platform::create_temp_for(tmp, path);
  if (!out) return -10;
  std::vector<nv::dbtable::DbfColumn> cols;
  for (size_t k = 0; k < fields.size(); ++k)
    cols.push_back(
        {fields[k].name, fields[k].type, static_cast<uint8_t>(len[k]), static_cast<uint8_t>(dec[k]), 0});
  // The header carries the day the table was written.
  const NvLocalTime today = nv::platform::local_time();
  const std::string head = nv::dbtable::dbf_header_bytes(3, 0, cols, today.year, today.month, today.day);
  bool ok = std::fwrite(head.data(), 1, head.size(), out) == head.size();

  int32_t written = 0;
  std::string rec;
  for (int32_t i = 1; i <= std::min(count, have) && ok; ++i) {
    if (changed(i) < 0) continue;
    rec.assign(1, ' ');
    for (size_t k = 0; k < fields.size(); ++k) {
      const auto& f = fields[k];
      if (f.type == 'C') {
        rec += text_field(f.text(i), f.length);
      } else {
        bool present = true;
        const double v = f.num(i, present);
        rec += present ? number_field(v, dec[k], len[k]) : std::string(static_cast<size_t>(len[k]), ' ');
      }
    }
    ok = std::fwrite(rec.data(), 1, rec.size(), out) == rec.size();
    ++written;
  }
  ok = ok && std::fputc(0x1A, out) != EOF;
  // The count of the records written, not the caller's.
  unsigned char c[4];
  put32(c, static_cast<uint32_t>(written));
  ok = ok && std::fseek(out, 4, SEEK_SET) == 0 && std::fwrite(c, 1, 4, out) == 4;
  ok = (std::fclose(out) == 0) && ok;
  std::error_code ec;
  nv::platform::carry_mode(tmp, path);
  if (ok) std::filesystem::rename(tmp, path, ec);
  if (!ok || ec) {
    std::remove(tmp.c_str());
    return -10;
  }
  return static_cast<int32_t>(fields.size());
}
