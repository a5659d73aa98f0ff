// Hand-made DXF drawings for the reader's tests: groups written as a CAD
// program writes them (the code right-aligned in three columns), sections
// around them, and a fixture that loads one into a fresh drawing row.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "store/gis/dxf_reader.h"
#include "store/gis/tests/gis_test_util.h"

namespace dxf_test {

// Drawings are built as plain strings: g writes one code and value pair, the record helpers chain
// such groups, and section, entities and header wrap them. DxfTest::load writes the finished text
// to disk, runs LoadDXF on it and leaves the row number in r_. The readers below it (ent, count,
// layer_name, extents) all go through r_, so they mean something only after a load.
inline std::string g(int code, const std::string& value) {
  std::string c = std::to_string(code);
  return std::string(c.size() < 3 ? 3 - c.size() : 0, ' ') + c + "\n" + value + "\n";
}
inline std::string g(int code, double value) {
  char b[64];
  std::snprintf(b, sizeof b, "%.17g", value);
  return g(code, std::string(b));
}

inline std::string section(const char* name, const std::string& body) {
  return g(0, "SECTION") + g(2, name) + body + g(0, "ENDSEC");
}
// EOF is appended here, so this section has to come last when sections are joined.
inline std::string entities(const std::string& body) { return section("ENTITIES", body) + g(0, "EOF"); }
inline std::string header(const std::string& vars) { return section("HEADER", vars); }
inline std::string ext(double x0, double y0, double x1, double y1) {
  return g(9, "$EXTMIN") + g(10, x0) + g(20, y0) + g(30, 0.0) + g(9, "$EXTMAX") + g(10, x1) + g(20, y1) +
         g(30, 0.0);
}

// A LAYER table entry: name, colour, flags.
inline std::string layer(const std::string& name, int colour, int flags = 0) {
  return g(0, "LAYER") + g(2, name) + g(70, flags) + g(62, colour) + g(6, "CONTINUOUS");
}
inline std::string layer_table(const std::string& entries) {
  // Group 70 stays 1 however many entries follow, and drawings with eight layers still expect all
  // eight.
  return section("TABLES", g(0, "TABLE") + g(2, "LAYER") + g(70, 1) + entries + g(0, "ENDTAB"));
}

inline std::string line(double x1, double y1, double x2, double y2, const std::string& more = "") {
  // The extra groups go before the coordinates, right after the entity name.
  return g(0, "LINE") + more + g(10, x1) + g(20, y1) + g(30, 0.0) + g(11, x2) + g(21, y2) + g(31, 0.0);
}

// A LWPOLYLINE: vertices (x, y, bulge) with the bulge written after its vertex.
struct V {
  double x, y, b = 0;
};
inline std::string lwpolyline(const std::vector<V>& v, int flags = 0, const std::string& tail = "",
                              const std::string& more = "") {
  std::string s = g(0, "LWPOLYLINE") + more + g(90, static_cast<int>(v.size())) + g(70, flags);
  for (const V& p : v) {
    s += g(10, p.x) + g(20, p.y);
    // A zero bulge is left out, so {0,0,1}, {4,0,1}, {4,4} writes group 42 twice.
    if (p.b != 0) s += g(42, p.b);
  }
  return s + tail;
}

// One entity as GetDxfVal reads it.
struct Ent {
  int type = 0, layer = 0, handle = 0, colour = 0;
  double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0, radius = 0, size = 0, height = 0;
  std::string text;
};

class DxfTest : public gis_test::GisTest {
 protected:
  // Writes base.dxf (and base.lyr when given) and loads them into a new
  // drawing row r_.
  int32_t load(const std::string& dxf, const char* lyr = nullptr, double scale = 1, double ox = 0,
               double oy = 0) {
    base_ = path("drawing");
    gis_test::spit(base_ + ".dxf", dxf);
    // Without lyr an earlier .lyr file stays on disk and applies again; an empty string writes an
    // empty file instead.
    if (lyr) gis_test::spit(base_ + ".lyr", lyr);
    // Later loads in a test reuse the row, so scale and offsets are set again each time.
    if (!r_) r_ = add_layer(2, (base_ + ".dxf").c_str());
    SetImgVal(r_, 4, "", scale);
    SetImgVal(r_, 5, "", ox);
    SetImgVal(r_, 6, "", oy);
    return LoadDXF(r_, base_.c_str());
  }
  int count() const { return static_cast<int>(GetImgVal(r_, nullptr, 16)); }
  Ent ent(int i) const {
    Ent e;
    auto v = [&](int code) { return GetDxfVal(r_, i, nullptr, static_cast<int16_t>(code)); };
    e.type = static_cast<int>(v(1));
    e.layer = static_cast<int>(v(2));
    e.x1 = v(4), e.y1 = v(5), e.z1 = v(6), e.x2 = v(7), e.y2 = v(8), e.z2 = v(9);
    e.radius = v(10), e.colour = static_cast<int>(v(11)), e.height = v(13);
    e.handle = static_cast<int>(v(15)), e.size = v(17);
    // Large enough for the 32000 characters an MTEXT may keep, and zeroed so that an entity
    // without text reads as empty.
    char buf[40000] = {};
    GetDxfVal(r_, i, buf, 16);
    e.text = buf;
    return e;
  }
  std::vector<Ent> all() const {
    std::vector<Ent> v;
    for (int i = 1; i <= count(); ++i) v.push_back(ent(i));
    return v;
  }
  std::string layer_name(int l) const {
    char buf[300] = {};
    GetDXFLayerName(static_cast<int16_t>(r_), static_cast<int16_t>(l), buf);
    return buf;
  }
  int layer_off(int l) const {
    char buf[300] = {};
    // The return value is the flag itself: 1 for off, 0 for on.
    return GetDXFLayerName(static_cast<int16_t>(r_), static_cast<int16_t>(l), buf);
  }
  void extents(double& x0, double& y0, double& x1, double& y1) const {
    x0 = GetImgVal(r_, nullptr, 21), y0 = GetImgVal(r_, nullptr, 22);
    x1 = GetImgVal(r_, nullptr, 23), y1 = GetImgVal(r_, nullptr, 24);
  }

  int32_t r_ = 0;
  std::string base_;
};

}  // namespace dxf_test
