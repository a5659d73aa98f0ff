#include "background/projection_files.h"

#include "background/projection_crs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/ansi.h"
#include "platform/private_files.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"

namespace nv::background {
namespace {

constexpr const char* kTitleError = "Norvanta Error...";
constexpr std::size_t kMaxFileBytes = 1u << 20;  // projection files are a few kilobytes

std::string upper(const std::string& s) { return nv::platform::ascii_upper(s); }
bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string read_all(const std::string& path) {
  nv::platform::InputFile in(path, std::ios::binary);
  if (!in) return {};
  std::string s;
  char buf[4096];
  while (in && s.size() < kMaxFileBytes) {
    in.read(buf, sizeof buf);
    s.append(buf, size_t(in.gcount()));
  }
  if (s.size() > kMaxFileBytes) s.resize(kMaxFileBytes);
  return s;
}

// The leading number of a text, with "." as the decimal mark whatever the
// process locale: leading blanks skipped, 0 when no number leads.
double leading_number(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  if (i >= t.size() || t[i] == '+' || t[i] == '-') return 0;
  double v = 0;
  auto r = std::from_chars(t.data() + i, t.data() + t.size(), v);
  if (r.ec != std::errc()) return 0;
  return negative ? -v : v;
}

// The quoted name of the node whose keyword starts at `at`: from after its
// `["` to the quote in front of the next `stop`. `end` gets the position of
// that `stop`. Nothing when the node is cut short.
std::optional<std::string> quoted_name(const std::string& t, size_t at, char stop, size_t& end) {
  const size_t open = t.find("[\"", at);
  if (open == std::string::npos) return std::nullopt;
  const size_t start = open + 2;
  const size_t s = t.find(stop, start);
  if (s == std::string::npos || s == start) return std::nullopt;
  end = s;
  return t.substr(start, s - 1 - start);
}

// The number from after `from` up to the next `stop` (or the text's end).
double number_until(const std::string& t, size_t from, char stop, size_t& end) {
  size_t s = t.find(stop, from);
  if (s == std::string::npos) s = t.size();
  end = s;
  return leading_number(std::string_view(t).substr(from, s - from));
}

void classify(Projection_Params& p, bool first_generation) {
  p[Crs].value = Projection_Class(p[Crs].name, first_generation);
}

// Neither reader tells the standard parallels apart by name reliably (the
// first generation usually lists the southern one first, the second the
// northern one): the values go by size, the names stay where they were read
// (the writer writes them back in that order).
void order_parallels(Projection_Params& p) {
  if (p[Southern_Parallel].value > p[Northern_Parallel].value)
    std::swap(p[Southern_Parallel].value, p[Northern_Parallel].value);
}

// A name that holds no tested text still names a usable projection when its
// method is one the converters know (the British grid and UTM zones are
// usually named so); with another method it names none, whatever an earlier
// file left in the record.
void class_by_method(Projection_Params& p, bool first_generation) {
  if (Projection_Class(p[Crs].name, first_generation) != 0 || p[Crs].name.empty()) return;
  p[Crs].value = p[Method].value == 1 || p[Method].value == 2 ? 3 : 0;
}

// A text PROJ reads is read again by the program's own readers for their
// entries alone: what they miss is no fault of the file's.
bool g_quiet = false;

void not_found(const char* text) {
  if (!g_quiet) nv::platform::msg_box(text, kTitleError, NV_MB_OK);
}

}  // namespace

int16_t own_prj_text(const std::string& text, Projection_Params& p, std::string& unit_text);
int16_t own_wkt_text(const std::string& text, Projection_Params& p, std::string& unit_text);

int16_t Projection_Class(const std::string& crs_name, bool first_generation) {
  const std::string u = upper(crs_name);
  int16_t c = 0;
  if (has(u, "NAD")) c = 1;
  if (has(u, "OSGB")) c = 2;
  if (has(u, "PCS")) c = 3;
  if (first_generation && has(u, "LAM")) c = 1;
  return c;
}

int16_t Projection_Method(const std::string& method_name) {
  const std::string u = upper(method_name);
  if (has(u, "LAMBERT")) return 1;
  if (has(u, "MERCATOR")) return 2;
  return -1;
}

int16_t own_prj_text(const std::string& text, Projection_Params& p, std::string& unit_text) {
  p[Crs].value = 0;
  const std::string t = text.substr(0, text.find('\r'));
  size_t at = t.find("PROJCS");
  if (at == std::string::npos) return -1;
  size_t end = at;
  if (auto n = quoted_name(t, at, ',', end)) p[Crs].name = *n;
  classify(p, true);
  size_t last = end;
  if ((at = t.find("GEOGCS")) != std::string::npos)
    if (auto n = quoted_name(t, at, ',', end)) p[Geographic_Crs].name = *n, last = std::max(last, end);
  if ((at = t.find("DATUM")) != std::string::npos)
    if (auto n = quoted_name(t, at, ',', end)) p[Datum].name = *n, last = std::max(last, end);

  at = t.find("SPHEROID", last);
  if (at == std::string::npos) {
    if (!g_quiet) nv::platform::msg_box("Spheroid Not Found...", kTitleError, NV_MB_OK | NV_MB_CRITICAL);
    p[Semi_Major_Axis].name.clear();
    return -1;
  }
  size_t bracket = at;
  if (auto n = quoted_name(t, at, ',', end)) {
    p[Semi_Major_Axis].name = *n;
    p[Semi_Major_Axis].value = number_until(t, end + 1, ',', end);
    if (end < t.size()) p[Inverse_Flattening].value = number_until(t, end + 1, ']', bracket);
    p[Inverse_Flattening].name = *n;
  }
  if ((at = t.find("PRIMEM")) != std::string::npos)
    if (auto n = quoted_name(t, at, ',', end)) {
      p[Prime_Meridian].name = *n;
      size_t close = end;
      p[Prime_Meridian].value = number_until(t, end + 1, ']', close);
      bracket = std::max(bracket, close);
    }

  at = t.find("UNIT", bracket);
  if (at == std::string::npos) {
    not_found("Unit Not Found...");
    p[Angular_Unit].name.clear();
    return -1;
  }
  size_t after = at + 4;
  if (auto n = quoted_name(t, at, ',', end)) {
    p[Angular_Unit].name = *n;
    p[Angular_Unit].value = number_until(t, end + 1, ']', after);
  }

  at = t.find("PROJECTION", after);
  if (at == std::string::npos) {
    not_found("Projection Not Found...");
    p[Method].name.clear();
    p[Method].value = -1;
    return -1;
  }
  after = at + 10;
  if (auto n = quoted_name(t, at, ']', end)) {
    p[Method].name = *n;
    p[Method].value = Projection_Method(*n);
    after = end;
  }

  const size_t linear = t.find("UNIT", after);
  if (linear == std::string::npos) {
    not_found("Unit Not Found...");
    p[Linear_Unit].name.clear();
    return -1;
  }
  if (auto n = quoted_name(t, linear, ',', end)) {
    p[Linear_Unit].name = *n;
    p[Linear_Unit].value = number_until(t, end + 1, ']', end);
  }

  if ((at = t.find("AUTHORITY")) != std::string::npos)
    if (auto n = quoted_name(t, at, ',', end)) {
      p[Authority].name = *n;
      p[Authority].value = number_until(t, end + 1, ']', end);
    }

  // Every parameter node of the projection, up to its linear unit.
  static const std::pair<const char*, int> kNames[] = {{"FALSE_EASTING", False_Easting},
                                                       {"FALSE_NORTHING", False_Northing},
                                                       {"CENTRAL_MERIDIAN", Central_Meridian},
                                                       {"STANDARD_PARALLEL_1", Southern_Parallel},
                                                       {"STANDARD_PARALLEL_2", Northern_Parallel},
                                                       {"LATITUDE_OF_ORIGIN", Latitude_Of_Origin},
                                                       {"SCALE_FACTOR", Scale_Factor}};
  for (at = t.find("PARAMETER"); at != std::string::npos && at < linear; at = t.find("PARAMETER", at + 9)) {
    auto n = quoted_name(t, at, ',', end);
    if (!n) continue;
    const std::string u = upper(*n);
    for (const auto& [key, entry] : kNames) {
      if (u != key) continue;
      p[entry].name = *n;
      p[entry].value = number_until(t, end + 1, ']', end);
    }
  }
  order_parallels(p);
  class_by_method(p, true);

  const std::string u = upper(p[Linear_Unit].name);
  if (u == "FOOT_US" || u == "US SURVEY FOOT")
    unit_text = "US Survey Feet";
  else if (u == "METER")
    unit_text = "Metres";
  else if (u == "FOOT")
    unit_text = "International Feet";
  return 0;
}


int16_t own_wkt_text(const std::string& text, Projection_Params& p, std::string& unit_text) {
  // Lines end at CR, LF or CR LF: the files come from either kind of system.
  std::vector<std::string> lines;
  {
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '\r' || c == '\n') {
        lines.push_back(cur);
        cur.clear();
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      } else {
        cur += c;
      }
    }
    if (!cur.empty()) lines.push_back(cur);
  }
  for (std::string& l : lines) {
    const size_t a = l.find_first_not_of(" \t");
    const size_t b = l.find_last_not_of(" \t");
    l = a == std::string::npos ? std::string() : l.substr(a, b - a + 1);
  }
  auto keyword = [&](size_t i) {
    const size_t b = lines[i].find('[');
    return b == std::string::npos ? std::string() : lines[i].substr(0, b);
  };
  // The unit node after a parameter's value: on its line, or (as PROJ writes
  // it) the next line.
  auto unit_of = [&](size_t i, size_t from, int entry) {
    const std::string* l = &lines[i];
    size_t open = l->find('[', from);
    if (open == std::string::npos) {
      if (i + 1 >= lines.size() || !has(keyword(i + 1), "UNIT")) return;
      l = &lines[i + 1];
      open = l->find('[');
      if (open == std::string::npos) return;
    }
    size_t end = 0;
    auto n = quoted_name(*l, open, ',', end);
    if (!n) return;
    p[entry].name = *n;
    p[entry].value = number_until(*l, end + 1, ']', end);
  };
  static const std::pair<const char*, std::pair<int, int>> kParameters[] = {
      {"LATITUDE OF FALSE ORIGIN", {Latitude_Of_Origin, Angular_Unit}},
      {"LATITUDE OF NATURAL ORIGIN", {Latitude_Of_Origin, Angular_Unit}},
      {"LONGITUDE OF FALSE ORIGIN", {Central_Meridian, 0}},
      {"LONGITUDE OF NATURAL ORIGIN", {Central_Meridian, 0}},
      {"LATITUDE OF 1ST STANDARD PARALLEL", {Northern_Parallel, 0}},
      {"LATITUDE OF 2ND STANDARD PARALLEL", {Southern_Parallel, 0}},
      {"EASTING AT FALSE ORIGIN", {False_Easting, Linear_Unit}},
      {"FALSE EASTING", {False_Easting, Linear_Unit}},
      {"NORTHING AT FALSE ORIGIN", {False_Northing, 0}},
      {"FALSE NORTHING", {False_Northing, 0}},
      {"SCALE FACTOR AT NATURAL ORIGIN", {Scale_Factor, 0}}};

  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string k = keyword(i);
    if (k.empty()) continue;
    const std::string& l = lines[i];
    size_t end = 0;
    auto n = quoted_name(l, 0, ',', end);
    if (k == "ID") {
      if (n) {
        p[Authority].name = *n;
        p[Authority].value = number_until(l, end + 1, ']', end);
      }
      continue;
    }
    if (!n) continue;
    if (k == "PROJCRS") {
      p[Crs].name = *n;
      classify(p, false);
    } else if (k == "BASEGEODCRS" || k == "BASEGEOGCRS") {
      p[Geographic_Crs].name = *n;
    } else if (k == "DATUM") {
      p[Datum].name = *n;
    } else if (k == "ELLIPSOID") {
      p[Semi_Major_Axis].name = *n;
      p[Inverse_Flattening].name = *n;
      size_t second = 0;
      p[Semi_Major_Axis].value = number_until(l, end + 1, ',', second);
      // The inverse flattening ends at the next comma, or at the node's
      // close when no unit node follows on the line.
      if (second < l.size()) {
        size_t third = l.find(',', second + 1);
        size_t close = l.find(']', second + 1);
        size_t stop = std::min(third, close);
        if (stop == std::string::npos) stop = l.size();
        p[Inverse_Flattening].value =
            leading_number(std::string_view(l).substr(second + 1, stop - second - 1));
      }
    } else if (k == "METHOD") {
      p[Method].name = *n;
      p[Method].value = Projection_Method(*n);
    } else if (k == "PARAMETER") {
      const std::string u = upper(*n);
      for (const auto& [key, entries] : kParameters) {
        if (u != key) continue;
        size_t after = 0;
        p[entries.first].name = *n;
        p[entries.first].value = number_until(l, end + 1, ',', after);
        if (entries.second != 0) unit_of(i, after, entries.second);
      }
    }
  }
  order_parallels(p);
  class_by_method(p, false);

  const std::string u = upper(p[Linear_Unit].name);
  if (u == "FOOT")
    unit_text = "International Feet";
  else if (u == "US SURVEY FOOT")
    unit_text = "US Survey Feet";
  else if (u == "METER" || u == "METRE")
    unit_text = "Metres";
  return p[Crs].name.empty() ? -1 : 0;
}

namespace {

// The plane unit's name the model takes, by its size.
std::string unit_text_of(double metres) {
  if (std::fabs(metres - 1200.0 / 3937.0) < 1e-12) return "US Survey Feet";
  if (std::fabs(metres - 0.3048) < 1e-12) return "International Feet";
  if (std::fabs(metres - 1) < 1e-12) return "Metres";
  return {};
}

int16_t read_text(const std::string& text, Projection_Params& p, std::string& unit_text, bool prj) {
  auto own = prj ? own_prj_text : own_wkt_text;
  std::optional<std::string> crs = projected_crs_of(text);
  // Held as its .prj reads back, so that the entries are those of the file
  // written (PROJ pairs a method or a name it does not know as it writes
  // it), and a file read and written reads as it was.
  if (crs)
    if (const std::optional<std::string> esri = esri_text(*crs))
      if (std::optional<std::string> again = projected_crs_of(*esri)) crs = std::move(again);
  if (!crs) {
    p.crs.clear();
    return own(text, p, unit_text);
  }
  g_quiet = true;
  std::string own_unit;
  const int16_t r = own(text, p, own_unit);
  g_quiet = false;
  p.crs = *crs;
  entries_from_crs(*crs, p, r != 0, upper(text).find("PROJCS[") != std::string::npos);
  unit_text = r == 0 && !own_unit.empty() ? own_unit : unit_text_of(p[Linear_Unit].value);
  return 0;
}

}  // namespace

int16_t read_prj_text(const std::string& text, Projection_Params& p, std::string& unit_text) {
  return read_text(text, p, unit_text, true);
}

int16_t read_wkt_text(const std::string& text, Projection_Params& p, std::string& unit_text) {
  return read_text(text, p, unit_text, false);
}

int16_t Read_PRJ_File(const std::string& path, Projection_Params& params, std::string& unit_text) {
  return read_prj_text(read_all(path), params, unit_text);
}

int16_t Read_WKT_File(const std::string& path, Projection_Params& params, std::string& unit_text) {
  return read_wkt_text(read_all(path), params, unit_text);
}

std::string projection_number(double v) {
  if (!std::isfinite(v)) return "0";
  char b[64];
  auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::general, 15);
  std::string s(b, r.ptr);
  if (s.find('e') == std::string::npos) return s;
  // Plain decimal text for the rare exponent form.
  const int mag = int(std::floor(std::log10(std::fabs(v))));
  const int decimals = std::clamp(14 - mag, 0, 40);
  r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, decimals);
  s.assign(b, r.ptr);
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

std::optional<std::string> prj_text(const Projection_Params& p) {
  if (p.crs.empty()) return std::nullopt;
  return esri_text(p.crs);
}

namespace {

PrjWrite write_text(const std::string& path, const std::string& text) {
  nv::platform::VbTextWriter out;
  if (!out.open_replace(path)) return PrjWrite::NotWritten;
  out.print_line(text);
  return out.close() ? PrjWrite::Written : PrjWrite::NotWritten;
}

}  // namespace

PrjWrite write_prj_file(const std::string& path, const Projection_Params& params) {
  const std::optional<std::string> text = prj_text(params);
  if (!text) return PrjWrite::NoForm;
  return write_text(path, *text);
}

std::string unwritable_projection_text(const std::string& name) {
  return "The Projection " + name + " Cannot Be Written As An ESRI Projection File - No Projection File Is Written...";
}

PrjWrite write_prj_from_file(const std::string& source, const std::string& target) {
  const std::optional<std::string> crs = crs_of(read_all(source));
  const std::optional<std::string> text = crs ? esri_text(*crs) : std::nullopt;
  if (!text) return PrjWrite::NoForm;
  return write_text(target, *text);
}

}  // namespace nv::background
