// What the results sheets' tests share: a cell as text.
#pragma once

#include <cstdio>
#include <string>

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

}  // namespace nv::data::test
