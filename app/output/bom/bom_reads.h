// What the bill-of-materials writers read alike: store numbers that fit
// their fields, sizes as rows keep them, and attribute values of the
// current record as numbers and codes (empty, Null or not a number: 0).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"
#include "output/reports/store_reads.h"
#include "platform/ansi.h"
#include "platform/num_text.h"

namespace nv::output::bom {

inline int16_t i16(double v) { return std::isfinite(v) && v >= -32768 && v <= 32767 ? int16_t(v) : int16_t(0); }
inline int32_t i32(double v) { return std::isfinite(v) && std::fabs(v) < 2e9 ? int32_t(v) : 0; }
inline int32_t link_count() { return i32(pdt(0, 100)); }
inline int32_t node_count() { return i32(ndt(0, 368)); }

// A size as rows hold it: cut at the first NUL, CR or LF and trimmed right.
inline std::string clean_size(std::string_view s) {
  const size_t cut = s.find_first_of(std::string_view("\0\r\n", 3));
  if (cut != std::string_view::npos) s = s.substr(0, cut);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

inline double att_number(int16_t kind, const std::string& name) {
  double v = 0;
  if (!nv::platform::parse_double(nv::data::Get_Att_Value(kind, name, 0), v) || !std::isfinite(v)) return 0;
  return v;
}
inline int16_t att_code(int16_t kind, const std::string& name) {
  const double v = att_number(kind, name);
  return v > 32767 || v < -32768 ? int16_t(0) : int16_t(std::trunc(v));
}
// BOM_OK lets an item in unless it holds 0.
inline bool att_bom_ok(int16_t kind) {
  const std::string v = nv::data::Get_Att_Value(kind, "BOM_OK", 0);
  double d = 0;
  return v.empty() || !nv::platform::parse_double(v, d) || d != 0;
}
// The data list that a field of the kind's definitions names; empty when
// the field is not defined.
inline std::string att_field_list(int16_t kind, const std::string& field) {
  const auto& defs = nv::data::att_state().kinds[size_t(kind)].Field_Defs;
  for (size_t i = 1; i < defs.size(); ++i)
    if (nv::platform::ascii_upper(defs[i].Field_Name) == field) return defs[i].Data_List_Name;
  return {};
}

}  // namespace nv::output::bom
