// Maker capacity tables of regulators: a TAB-separated text file of
// measured flows over inlet and outlet pressures, read afresh on each call
// and interpolated for the flow at two pressures or the outlet pressure
// that passes a flow.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "calc/equip_internal.h"

#include "platform/private_files.h"
#include "calc/units.h"
#include "platform/num_text.h"

namespace nv::calc {
namespace {

constexpr size_t kMaxRows = 499;

struct Row {
  double p_in, p_out, flow;
};

struct Table {
  std::vector<Row> rows;
  double in_lo = 0, in_hi = 0, out_lo = 0, out_hi = 0;
};

std::string upper(std::string s) {
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
  return s;
}

std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// The value of a heading line: what follows its first TAB.
std::string heading(const std::vector<std::string>& lines, size_t number) {
  if (number == 0 || number > lines.size()) return {};
  const std::string& line = lines[number - 1];
  const size_t tab = line.find('\t');
  return tab == std::string::npos ? std::string() : trim(line.substr(tab + 1));
}

double number(const std::string& s) { return nv::platform::vb_val(s); }

enum class Droop { Fraction, Pressure, PercentAbsolute };

struct Layout {
  bool v6;
  double patm, pt, tt, gt, p_factor, q_factor, droop, droop_factor;
  Droop droop_mode;
  size_t first_row;
};

double outlet_absolute(const Layout& l, double gauge) {
  switch (l.droop_mode) {
    case Droop::Fraction:
      return l.patm + gauge * (1 - l.droop * l.droop_factor);
    case Droop::Pressure:
      return l.patm + gauge - l.droop * l.droop_factor;
    case Droop::PercentAbsolute:
      return (l.patm + gauge) * (1 - l.droop * (l.v6 ? 0.01 : 0.1));
  }
  return l.patm + gauge;
}

// Values typed in the file and values given by the caller go through
// different sums and single-precision base conditions; equal to within
// single-precision rounding is equal.
bool same(double a, double b) { return std::fabs(a - b) <= 1e-7 * std::max(1.0, std::fabs(a)); }

double interpolate(double x, double x1, double y1, double x2, double y2) {
  if (x1 == x2) return (y1 + y2) / 2;
  return y1 + (x - x1) / (x2 - x1) * (y2 - y1);
}

// Flow of one block (rows of one outlet pressure, ascending inlet) at an
// inlet pressure; false when the block's rows do not bracket it.
bool block_flow(const std::vector<Row>& block, double p_in, double& flow) {
  for (size_t i = 0; i < block.size(); ++i) {
    if (same(block[i].p_in, p_in)) {
      flow = block[i].flow;
      return true;
    }
    if (i + 1 < block.size() && block[i].p_in < p_in && p_in < block[i + 1].p_in) {
      flow = interpolate(p_in, block[i].p_in, block[i].flow, block[i + 1].p_in, block[i + 1].flow);
      return true;
    }
  }
  return false;
}

std::map<double, std::vector<Row>> blocks_of(const Table& t) {
  std::map<double, std::vector<Row>> blocks;
  for (const Row& r : t.rows) blocks[r.p_out].push_back(r);
  for (auto& [out, rows] : blocks)
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.p_in < b.p_in; });
  return blocks;
}

int16_t table_flow(const Table& t, double p_in, double p_out, double& flow) {
  for (const Row& r : t.rows)
    if (same(r.p_in, p_in) && same(r.p_out, p_out)) {
      flow = r.flow;
      return kStateTableOk;
    }
  const auto blocks = blocks_of(t);
  for (const auto& [out, rows] : blocks)
    if (same(out, p_out))
      return block_flow(rows, p_in, flow) ? int16_t(kStateTableOk) : int16_t(kStateTableNoBracket);
  auto above = blocks.lower_bound(p_out);
  if (above == blocks.end() || above == blocks.begin()) return kStateTableNoBracket;
  auto below = std::prev(above);
  double f_below, f_above;
  if (!block_flow(below->second, p_in, f_below) || !block_flow(above->second, p_in, f_above))
    return kStateTableNoBracket;
  flow = interpolate(p_out, below->first, f_below, above->first, f_above);
  return kStateTableOk;
}

int16_t table_outlet(const Table& t, double p_in, double q, double& p_out) {
  for (const Row& r : t.rows)
    if (same(r.p_in, p_in) && same(r.flow, q)) {
      p_out = std::max(r.p_out, p_in / 2);
      return kStateTableOk;
    }
  // Lower bracket: the block whose flow at p_in is the largest not above q;
  // upper: the smallest not below q.
  bool have_lower = false, have_upper = false;
  double n = 0, v = 0, j = 0, w = 0;
  for (const auto& [out, rows] : blocks_of(t)) {
    double f;
    if (!block_flow(rows, p_in, f)) continue;
    if (f <= q && (!have_lower || f > v)) {
      have_lower = true;
      n = out;
      v = f;
    }
    if (f >= q && (!have_upper || f < w)) {
      have_upper = true;
      j = out;
      w = f;
    }
  }
  if (!have_lower || !have_upper) return kStateTableNoBracket;
  const double result = w == v ? (n + j) / 2 : n + (q - v) / (w - v) * (j - n);
  p_out = std::max(result, p_in / 2);
  return kStateTableOk;
}

}  // namespace

int16_t equip_capacity_table(const char* file_name, int16_t mode, double& flow, double p_in, double& p_out,
                             double base_press, double base_temp, double sg, int16_t& state) {
  if (!file_name || !*file_name) return -20;
  nv::platform::InputFile in(file_name, std::ios::binary);
  if (!in) return -20;
  std::vector<std::string> lines;
  std::string line;
  // A table is short; a file far beyond the longest table is not read on.
  while (lines.size() < kMaxRows + 64 && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  const std::string version = heading(lines, 1);
  Layout l{};
  if (version == "KV.5.1") {
    l.v6 = false;
  } else if (version == "KV.6.0") {
    l.v6 = true;
  } else {
    state = kStateTableVersion;
    return 1;
  }
  l.gt = number(heading(lines, 4));
  std::string p_unit, q_unit, droop_unit;
  size_t limits;
  if (!l.v6) {
    l.patm = 14.73;
    l.pt = number(heading(lines, 5));
    l.tt = number(heading(lines, 6));
    limits = 7;
    p_unit = heading(lines, 11);
    q_unit = heading(lines, 12);
    l.droop = number(heading(lines, 13));
    droop_unit = heading(lines, 14);
    l.first_row = 16;
  } else {
    l.patm = number(heading(lines, 5)) * unit_factor_single("PUS", (heading(lines, 6)).c_str(), 1.0f);
    l.pt = number(heading(lines, 7)) * unit_factor_single("PUS", (heading(lines, 8)).c_str(), 1.0f);
    l.tt = convert_temperature(heading(lines, 10).c_str(), "R", float(number(heading(lines, 9))));
    limits = 11;
    p_unit = heading(lines, 15);
    q_unit = heading(lines, 16);
    l.droop = number(heading(lines, 17));
    droop_unit = heading(lines, 18);
    l.first_row = 20;
    if (upper(p_unit).find("ABS") != std::string::npos) l.patm = 0;
  }
  l.p_factor = unit_factor_single("PUS", p_unit.c_str(), 1.0f);
  l.q_factor = unit_factor_single("QUS", q_unit.c_str(), 1.0f);
  const std::string du = upper(droop_unit);
  if (du == "PERCENT (ABS)") {
    l.droop_mode = Droop::PercentAbsolute;
  } else if (du == "DECIMAL" || du == "PERCENT" || du == "%") {
    l.droop_mode = Droop::Fraction;
    l.droop_factor = unit_factor_single("EUS", du.c_str(), 1.0f);
  } else {
    l.droop_mode = Droop::Pressure;
    l.droop_factor = unit_factor_single("PUS", droop_unit.c_str(), 1.0f);
  }

  Table t;
  t.in_lo = l.patm + number(heading(lines, limits)) * l.p_factor;
  t.in_hi = l.patm + number(heading(lines, limits + 1)) * l.p_factor;
  t.out_lo = outlet_absolute(l, number(heading(lines, limits + 2)) * l.p_factor);
  t.out_hi = outlet_absolute(l, number(heading(lines, limits + 3)) * l.p_factor);
  // Flows measured on the reference gas at the table's base conditions pass
  // the calculation's gas at its base conditions: flow scales with 1/sqrt(G).
  const double scale = l.q_factor * (sg > 0 && l.gt > 0 ? std::sqrt(l.gt / sg) : 1.0) *
                       (base_press != 0 ? l.pt / base_press : 1.0) * (l.tt != 0 ? base_temp / l.tt : 1.0);
  for (size_t i = l.first_row; i <= lines.size() && t.rows.size() < kMaxRows; ++i) {
    std::vector<std::string> fields;
    std::stringstream ss(lines[i - 1]);
    std::string f;
    while (fields.size() < 3 && std::getline(ss, f, '\t')) fields.push_back(trim(f));
    fields.resize(3);
    const double a = number(fields[0]), b = number(fields[1]), c = number(fields[2]);
    if (a == 0 && b == 0 && c == 0) continue;
    t.rows.push_back({l.patm + a * l.p_factor, outlet_absolute(l, b * l.p_factor), c * scale});
  }

  if (mode == 1 || mode == 3) {
    state = kStateTableNoSolve;
    return 1;
  }
  if (mode != 2 && mode != 4) {
    state = kStateTableMode;
    return 1;
  }
  if (p_in < t.in_lo) {
    state = kStateTableInletLow;
    return 1;
  }
  if (p_in > t.in_hi) {
    state = kStateTableInletHigh;
    return 1;
  }
  if (mode == 2) {
    if (p_out < t.out_lo) {
      state = kStateTableOutletLow;
      return 1;
    }
    if (p_out > t.out_hi) {
      state = kStateTableOutletHigh;
      return 1;
    }
    double q = 0;
    state = table_flow(t, p_in, p_out, q);
    if (state == kStateTableOk) flow = q;
    return 1;
  }
  double out = 0;
  state = table_outlet(t, p_in, flow, out);
  if (state == kStateTableOk) p_out = out;
  return 1;
}

}  // namespace nv::calc
