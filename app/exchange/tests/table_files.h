// Property-table files written byte by byte for the exchange tests: the
// header record, then the rows at the offsets of the table's record.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace nv::exchange::test {

struct Rec {
  std::string b;
  explicit Rec(std::size_t n) : b(n, '\0') {}
  Rec& text(std::size_t at, std::size_t w, const std::string& s) {
    std::string t = s.substr(0, w);
    t.resize(w, ' ');
    b.replace(at, w, t);
    return *this;
  }
  Rec& f32(std::size_t at, float v) {
    std::memcpy(b.data() + at, &v, 4);
    return *this;
  }
  Rec& i16(std::size_t at, int16_t v) {
    std::memcpy(b.data() + at, &v, 2);
    return *this;
  }
};

inline void write_table(const std::string& path, std::size_t length, const std::vector<Rec>& rows) {
  Rec head(length);
  head.text(0, 40, "NV.10.3").text(10, 1, "0");
  std::ofstream f(path, std::ios::binary);
  f << head.b;
  for (const Rec& r : rows) f << r.b;
}

// A regulator row: its code, equation, capacity coefficient and minimum
// differential (psi).
inline Rec regulator_row(const std::string& key, int16_t eq, float cg, float min) {
  Rec r(430);
  r.text(0, 40, key).i16(40, eq).f32(116, cg).f32(136, min).text(140, 10, "PSI").i16(150, 1);
  return r;
}

// A valve row: its code, equation (1 Crane, 2 Rockwell, 9 check),
// equivalent diameter (inches) and valve factor.
inline Rec valve_row(const std::string& key, int16_t eq, float d, float factor) {
  Rec r(344);
  r.text(0, 40, key).i16(40, eq).f32(42, d).text(46, 10, "Inches").f32(56, factor).i16(78, 1);
  return r;
}

}  // namespace nv::exchange::test
