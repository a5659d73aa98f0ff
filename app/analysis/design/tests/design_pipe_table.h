// A pipe property table file of the store's layout for the sizing tests
// and benchmark: each row's code, inside diameter, sizing use and group.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace nv::analysis::design::test {

struct TableSize {
  std::string name;
  float inside;
  int16_t use, group;
};

inline void write_sizing_table(const std::string& path, const std::vector<TableSize>& rows) {
  std::ofstream out(path, std::ios::binary);
  char rec[432];
  std::memset(rec, ' ', sizeof rec);
  std::memset(rec, 0, 10);
  std::memcpy(rec, "NV.10.2", 7);
  out.write(rec, sizeof rec);
  for (const TableSize& s : rows) {
    std::memset(rec, 0, sizeof rec);
    std::memset(rec, ' ', 40);
    std::memcpy(rec, s.name.data(), s.name.size());
    rec[s.name.size()] = 0;
    auto put_f = [&](int off, float v) { std::memcpy(rec + off, &v, 4); };
    auto put_i16 = [&](int off, int16_t v) { std::memcpy(rec + off, &v, 2); };
    put_f(48, s.inside);
    put_f(52, 0.0007f);
    put_f(56, 100.0f);  // percent
    put_i16(68, s.use);
    put_f(70, 1.0f);
    std::memcpy(rec + 74, "Inches    ", 10);
    put_i16(84, s.group);
    put_i16(86, 1);
    out.write(rec, sizeof rec);
  }
}

}  // namespace nv::analysis::design::test
