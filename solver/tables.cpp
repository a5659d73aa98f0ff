// Property tables read from their files into the solver's own slots
// (ReadPLut ... ReadFLut), converted to base units as the store converts
// them. Nothing in the program calls them; the store's tables are handed
// over by address instead.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/export.h"
#include "solver/nv10calc.h"
#include "solver/record_files.h"
#include "solver/state.h"
#include "solver/text_util.h"
#include "solver/units.h"

namespace nv::solver {
namespace {

struct RecordReader {
  const unsigned char* b;
  template <class T>
  T get(int off) const {
    T v;
    std::memcpy(&v, b + off, sizeof v);
    return v;
  }
  void text(int off, int width, char* dest, size_t size) const {
    size_t n = 0;
    while (n < static_cast<size_t>(width) && n + 1 < size && b[off + n] != 0) {
      dest[n] = static_cast<char>(b[off + n]);
      ++n;
    }
    std::memset(dest + n, 0, size - n);
  }
  std::string str(int off, int width) const {
    char buf[128];
    text(off, width, buf, sizeof buf);
    return buf;
  }
};

void trim_key(char* key, size_t size) {
  size_t n = strnlen(key, size);
  while (n > 0 && (key[n - 1] == ' ' || key[n - 1] == '\t' || key[n - 1] == '\r' || key[n - 1] == '\n'))
    key[--n] = 0;
}

// Reads every data record (file records 2..n) of a table file.
template <class Row, class Fill>
int32_t read_table(const char* path, int width, std::vector<Row>& rows, int memory_code, Fill fill) {
  File f(path ? path : "", "rb");
  if (!f) return -1;
  const long size = f.size();
  const long n = size > 0 ? size / width : 0;
  if (n == 0) return -2;
  if (n > 32767) return memory_code;
  try {
    rows.assign(static_cast<size_t>(n) + 1, Row{});
  } catch (...) {
    return memory_code;
  }
  std::vector<unsigned char> buf(static_cast<size_t>(width));
  for (long k = 2; k <= n; ++k) {
    f.read_record(k, width, buf.data());
    fill(RecordReader{buf.data()}, rows[static_cast<size_t>(k - 1)]);
  }
  return static_cast<int32_t>(n);
}

template <class Row>
void install(TableSlot<Row>& slot, std::vector<Row>& rows, int16_t count) {
  slot.own.swap(rows);
  slot.rows = slot.own.data();
  slot.count = count;
}

}  // namespace
}  // namespace nv::solver

using namespace nv::solver;

NV_EXPORT int32_t ReadPLut(const char* path) {
  State& s = state();
  std::vector<PLut> rows;
  const int32_t n = read_table(path, 432, rows, -4, [](const RecordReader& r, PLut& p) {
    r.text(0, 40, p.size_type_code, sizeof p.size_type_code);
    p.dimension_factor = r.get<float>(70);
    const float df = p.dimension_factor;
    p.wall_thickness = r.get<float>(40) * df;
    p.outside_diameter = r.get<float>(44) * df;
    p.inside_diameter = r.get<float>(48) * df;
    p.roughness = r.get<float>(52) * df;
    p.efficiency = r.get<float>(56) * 0.01f;
    p.cost_per_length = r.get<float>(60);
    r.text(88, 10, p.stress_units, sizeof p.stress_units);
    p.smys = static_cast<float>(r.get<float>(64) * unit_factor("PUS", p.stress_units));
    p.use_when_sizing = r.get<int16_t>(68);
    r.text(74, 10, p.dimension_units, sizeof p.dimension_units);
    p.sizing_group = r.get<int16_t>(84);
    p.display = r.get<int16_t>(86);
    p.pipe_line_color = r.get<int32_t>(98);
    p.pipe_line_style = r.get<int16_t>(102);
    p.pipe_line_thickness = r.get<int16_t>(104);
    r.text(106, 20, p.part_number, sizeof p.part_number);
    r.text(126, 80, p.description, sizeof p.description);
    r.text(206, 80, p.reference, sizeof p.reference);
    r.text(286, 20, p.extra_text_1, sizeof p.extra_text_1);
    r.text(306, 20, p.extra_text_2, sizeof p.extra_text_2);
    r.text(326, 40, p.spec_document, sizeof p.spec_document);
    r.text(366, 40, p.extra_text_3, sizeof p.extra_text_3);
    p.equation = r.get<int16_t>(406);
  });
  if (n < 0) return n;
  try {
    std::vector<PPType> keys(static_cast<size_t>(n));
    for (int32_t i = 1; i < n; ++i) {
      std::memcpy(keys[i].key, rows[i].size_type_code, 40);
      keys[i].row = static_cast<int16_t>(i);
    }
    std::stable_sort(keys.begin() + 1, keys.end(),
                     [](const PPType& a, const PPType& b) { return std::memcmp(a.key, b.key, 40) < 0; });
    s.own_pipe_keys.swap(keys);
  } catch (...) {
    return -4;
  }
  install(s.pipe, rows, static_cast<int16_t>(n - 1));
  s.pipe_key_index = s.own_pipe_keys.data();
  return n - 1;
}

NV_EXPORT int32_t ReadRLut(const char* path) {
  std::vector<RLut> rows;
  const int32_t n = read_table(path, 430, rows, -3, [](const RecordReader& r, RLut& g) {
    g.display = r.get<int16_t>(150);
    r.text(0, 40, g.key, sizeof g.key);
    trim_key(g.key, sizeof g.key);
    g.equation = r.get<int16_t>(40);
    g.capacity_coefficient = r.get<float>(116);
    g.equation_parameter_1 = r.get<float>(120);
    if (g.equation == 0 && g.equation_parameter_1 == 0) g.equation_parameter_1 = 35;
    g.equation_parameter_2 = r.get<float>(124);
    g.regulator_parameter_4 = r.get<float>(128);
    g.regulator_parameter_5 = r.get<float>(132);
    r.text(140, 10, g.pressure_units, sizeof g.pressure_units);
    g.minimum_differential = static_cast<float>(r.get<float>(136) * unit_factor("PUS", g.pressure_units));
    g.droop = r.get<float>(416) / 100.0f;
    r.text(420, 10, g.regulator_text, sizeof g.regulator_text);
  });
  if (n < 0) return n;
  install(state().regulator, rows, static_cast<int16_t>(n));
  return n;
}

NV_EXPORT int32_t ReadCLut(const char* path) {
  std::vector<CLut> rows;
  const int32_t n = read_table(path, 388, rows, -3, [](const RecordReader& r, CLut& c) {
    r.text(0, 40, c.key, sizeof c.key);
    c.equation = r.get<int16_t>(40);
    c.parameter_1 = r.get<float>(42);
    c.parameter_2 = r.get<float>(46);
    c.parameter_3 = r.get<float>(50);
    r.text(62, 10, c.fuel_units, sizeof c.fuel_units);
    c.fuel_consumption = static_cast<float>(r.get<float>(54) * unit_factor("FUEL", c.fuel_units));
    c.rated_power = r.get<float>(58);
    r.text(72, 10, c.power_units, sizeof c.power_units);
    c.display = r.get<int16_t>(82);
  });
  if (n < 0) return n;
  install(state().compressor, rows, static_cast<int16_t>(n));
  return n;
}

NV_EXPORT int32_t ReadVLut(const char* path) {
  std::vector<VLut> rows;
  const int32_t n = read_table(path, 344, rows, -3, [](const RecordReader& r, VLut& v) {
    r.text(0, 40, v.key, sizeof v.key);
    trim_key(v.key, sizeof v.key);
    v.equation = r.get<int16_t>(40);
    v.equivalent_d = static_cast<float>(r.get<float>(42) * unit_factor("DUS", r.str(46, 10)));
    v.valve_factor = r.get<float>(56);
    v.parameter_1 = r.get<float>(60);
    if (v.equation == 0 && v.parameter_1 == 0) v.parameter_1 = 35;
    v.display = r.get<int16_t>(78);
  });
  if (n < 0) return n;
  install(state().valve, rows, static_cast<int16_t>(n));
  return n;
}

NV_EXPORT int32_t ReadWLut(const char* path) {
  std::vector<WLut> rows;
  const int32_t n = read_table(path, 324, rows, -3, [](const RecordReader& r, WLut& w) {
    r.text(0, 20, w.key, sizeof w.key);
    w.well_parameter_1 = r.get<float>(42);
    w.well_parameter_2 = r.get<float>(46);
    w.display = r.get<int16_t>(58);
  });
  if (n < 0) return n;
  install(state().well, rows, static_cast<int16_t>(n));
  return n;
}

NV_EXPORT int32_t ReadFLut(const char* path) {
  std::vector<FLut> rows;
  const int32_t n = read_table(path, 436, rows, -3, [](const RecordReader& r, FLut& f) {
    const int16_t t = r.get<int16_t>(428);
    r.text(0, 40, f.key, sizeof f.key);
    r.text(56, 10, f.diameter_units, sizeof f.diameter_units);
    r.text(66, 10, f.length_units, sizeof f.length_units);
    const double dus = unit_factor("DUS", f.diameter_units);
    const float eq_len = r.get<float>(40);
    f.equivalent_length = t < 52    ? static_cast<float>(eq_len * unit_factor("LUS", f.length_units))
                          : t <= 54 ? eq_len
                                    : 0.0f;
    const float d = r.get<float>(44);
    f.diameter = (t == 53 || t == 54) ? d
                 : t >= 55            ? static_cast<float>(d * unit_factor("PUS", f.diameter_units))
                                      : static_cast<float>(d * dus);
    f.fitting_value_a = static_cast<float>(r.get<float>(48) * dus);
    f.fitting_value_b = r.get<float>(52) * 0.01f;
    r.text(136, 20, f.fitting_text_a, sizeof f.fitting_text_a);
    f.fitting_number_a = r.get<int16_t>(156);
    f.fitting_value_c = r.get<float>(158);
    f.fitting_value_d = r.get<float>(162);
    f.display = r.get<int16_t>(166);
    r.text(168, 20, f.fitting_text_b, sizeof f.fitting_text_b);
    r.text(188, 80, f.fitting_text_c, sizeof f.fitting_text_c);
    f.fitting_type = t;
    f.fitting_number_b = r.get<int16_t>(430);
    f.fitting_value_e = r.get<float>(432);
  });
  if (n < 0) return n;
  install(state().fitting, rows, static_cast<int16_t>(n));
  return n;
}
