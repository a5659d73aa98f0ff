// What the results sheets' tests share: a cell as text.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/dbtable/xls_writer.h"

namespace nv::data::test {

// "" for an empty cell, a text as it is, a number to 7 significant digits.
inline std::string shown(const nv::dbtable::XlsCell& c) {
  if (c.kind == nv::dbtable::XlsCell::Empty) return "";
  if (c.kind == nv::dbtable::XlsCell::Text) return c.text;
  char b[64];
  std::snprintf(b, sizeof b, "%.7g", c.number);
  return b;
}

// The rows of a workbook's sheet as shown texts; none when it is missing.
inline std::vector<std::vector<std::string>> sheet_rows(const std::string& file, const std::string& name) {
  std::vector<nv::dbtable::XlsSheetValues> s;
  std::vector<std::vector<std::string>> out;
  if (!nv::dbtable::read_xls_workbook(file, s)) return out;
  for (const auto& sh : s)
    if (sh.name == name)
      for (const auto& r : sh.rows) {
        out.emplace_back();
        for (const auto& c : r) out.back().push_back(shown(c));
      }
  return out;
}

}  // namespace nv::data::test
