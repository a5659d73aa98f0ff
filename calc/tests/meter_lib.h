// Binds the meter exports of the built calculation library by name, the way
// the program and the other libraries reach them.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "calc/kv50_calcs.h"
#include "calc/tests/calc_lib.h"

namespace meter_test {

using calc_test::bind;
using calc_test::library;

#define METER_EXPORT(name) (::meter_test::bind<decltype(&::name)>(#name))

// The items of a report: label, value text and unit line of each.
struct Item {
  std::string label, value, unit;
};
inline std::vector<Item> parse_report(const char* text) {
  std::vector<std::string> lines;
  std::string cur;
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(*p);
    }
  }
  std::vector<Item> items;
  for (size_t i = 0; i + 3 <= lines.size(); i += 3) items.push_back({lines[i], lines[i + 1], lines[i + 2]});
  return items;
}
inline std::vector<std::string> labels(const std::vector<Item>& items) {
  std::vector<std::string> out;
  for (const auto& i : items) out.push_back(i.label);
  return out;
}
inline double value_of(const std::vector<Item>& items, const std::string& label) {
  for (const auto& i : items)
    if (i.label == label) {
      double v = 0;
      std::from_chars(i.value.data(), i.value.data() + i.value.size(), v);
      return v;
    }
  ADD_FAILURE() << "no item " << label;
  return 0;
}

}  // namespace meter_test
