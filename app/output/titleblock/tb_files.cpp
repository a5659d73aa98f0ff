/*
 * Reads and writes the title block's definition and values files, which carry no field names: a
 * value is known only by its place in the sequence of lines. Lines takes one value per line from a
 * VbTextReader, and read_definition and read_values call it in file order, whether the text came
 * from a path or from memory. tbd_text writes the versioned layout that read_values takes back, so
 * the two must change together.
 */
#include "output/titleblock/tb_files.h"

#include <algorithm>
#include <cmath>

#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/vb_file.h"

namespace nv::output {

using nv::platform::VbTextReader;

namespace {

// Every value of these files stands on a line of its own: a field is read
// from its line only, so a comma in a text (a unit name) cuts the text
// there but never moves the values after it.
class Lines {
 public:
  explicit Lines(VbTextReader& r) : r_(r) {}
  bool eof() const { return r_.eof(); }
  bool line(std::string& out) { return r_.line_input(out); }
  // Leading blanks go, then a quoted text runs to its closing quote, or to the line's end without
  // one, and an unquoted text stops at the first comma. A blank line gives an empty text and still
  // succeeds; false means no line could be read.
  bool text(std::string& out) {
    std::string l;
    if (!r_.line_input(l)) return false;
    size_t i = l.find_first_not_of(" \t");
    if (i == std::string::npos) {
      out.clear();
      return true;
    }
    if (l[i] == '"') {
      const size_t end = l.find('"', i + 1);
      out = l.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
      return true;
    }
    const size_t comma = l.find(',', i);
    std::string f = l.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
    while (!f.empty() && (f.back() == ' ' || f.back() == '\t')) f.pop_back();
    out = f;
    return true;
  }
  // Only the part before the first blank is converted, because VB's Val skips blanks inside a
  // number and would read "1 5" as 15.
  bool number(double& out) {
    std::string f;
    if (!text(f)) return false;
    const size_t blank = f.find_first_of(" \t");
    out = nv::platform::vb_val(blank == std::string::npos ? std::string_view(f)
                                                          : std::string_view(f).substr(0, blank));
    return true;
  }
  bool int16(int16_t& out) {
    double v = 0;
    return number(v) && nv::platform::to_int16_half_even(v, out);
  }
  bool int32(int32_t& out) {
    double v = 0;
    return number(v) && nv::platform::to_int32_half_even(v, out);
  }

 private:
  VbTextReader& r_;
};

// Each read uses up one line even when its value is bad, so later fields keep their places.
// Results of single reads are mostly ignored: fields past the end of a short file keep their
// defaults.
TdfDefinition read_definition(VbTextReader& r, bool open, const std::string& units) {
  TdfDefinition d;
  d.units = units;
  d.from_file = open;
  if (open) {
    Lines in(r);
    in.text(d.version);
    in.int16(d.item_count);
    in.int16(d.orientation);
    in.number(d.sections);
    in.text(d.units);
    in.number(d.width);
    in.number(d.height);
    in.line(d.logo_name);
    in.number(d.logo_width);
    in.number(d.logo_height);
    in.number(d.logo_position);
    in.number(d.font_size);
    // Older layouts have no such line; reading one there would take the logo line count as the
    // spacing and shift all that follows.
    if (d.version == "9.3") in.number(d.line_spacing);
    in.int16(d.logo_line_count);
    if (d.logo_line_count < 0) d.logo_line_count = 0;
    // The position line exists only with logo text. After a count of 0 the next line already
    // belongs to the first item.
    if (d.logo_line_count > 0) {
      in.number(d.logo_text_position);
      for (int k = 1; k <= d.logo_line_count; ++k) {
        std::string l;
        if (!in.line(l)) break;
        d.logo_lines.push_back(l);
      }
      // What the file does not hold is not shown either.
      d.logo_line_count = static_cast<int16_t>(d.logo_lines.size());
    }
    const bool has_id = d.version != "9.0";
    const bool has_color = d.version == "9.2" || d.version == "9.3";
    // At least one item is added even for a count of 0 or less, so items is never empty. A count
    // of 5 in a file with 3 items ends at 3, while item_count still says 5.
    const int32_t count = std::max<int32_t>(d.item_count, 1);
    for (int32_t k = 1; k <= count; ++k) {
      if (k > 1 && in.eof()) break;
      TdfItem it;
      if (has_id)
        in.line(it.id);
      else
        it.id = "ITEM_" + std::to_string(k);
      in.int16(it.underline);
      in.number(it.underline_width);
      in.line(it.label);
      in.line(it.type_line);
      if (has_color) it.color_read = in.int32(it.color);
      d.items.push_back(std::move(it));
    }
  } else {
    TdfItem it;
    it.id = "Enter A Numeric Value...";
    it.label = "Enter A Value...";
    it.type_line = "00Enter A Value...";
    d.items.push_back(it);
  }
  return d;
}

// The first line decides the layout: the version text means the definition's name follows,
// anything else is that name itself. Without a version each value is one line, so k stays 1.
TbdValues read_values(VbTextReader& r, bool open) {
  TbdValues v;
  v.from_file = open;
  if (!open) return v;
  Lines in(r);
  std::string first;
  in.text(first);
  v.versioned = first == kTbdVersion;
  if (v.versioned)
    in.line(v.definition);
  else
    v.definition = first;
  int32_t n = 0;
  in.int32(n);
  for (int32_t e = 0; e < n && !in.eof(); ++e) {
    std::string id;
    in.line(id);
    int32_t k = 1;
    if (v.versioned) in.int32(k);
    std::string value;
    for (int32_t j = 0; j < k && !in.eof(); ++j) {
      std::string l;
      in.line(l);
      // The break goes between lines, not after the last: three lines are joined by two breaks.
      if (j > 0) value += "\r\n";
      value += l;
    }
    v.entries.emplace_back(std::move(id), std::move(value));
  }
  return v;
}

}  // namespace

TdfDefinition read_tdf(const std::string& path, const std::string& units) {
  VbTextReader r;
  const bool open = !path.empty() && r.open(path);
  return read_definition(r, open, units);
}

TdfDefinition read_tdf_text(std::string text, const std::string& units) {
  VbTextReader r;
  r.open_text(std::move(text));
  return read_definition(r, true, units);
}

int16_t type_line_code(const std::string& line) {
  const double v = nv::platform::vb_val(std::string_view(line).substr(0, std::min<size_t>(2, line.size())));
  return static_cast<int16_t>(nv::platform::whole_or(std::trunc(v), 0, INT16_MIN, INT16_MAX));
}

// For "050199", pos 1 and len 2 give 1, and pos 3 and len 2 give 99.
int32_t type_line_number(const std::string& line, size_t pos, size_t len) {
  const size_t at = pos + 1;  // positions count from the line's third character
  if (at >= line.size()) return 0;
  return nv::platform::whole_or(std::trunc(nv::platform::vb_val(std::string_view(line).substr(at, len))), 0);
}

std::string fixed_field(double value, int digits) {
  double v = std::round(value == value ? value : 0);
  // The sign takes one place, so three digits run from -99 to 999: 1000 becomes "999" and -7
  // becomes "-07". A NaN was already turned into 0.
  const double top = std::pow(10.0, digits) - 1, bottom = -(std::pow(10.0, digits - 1) - 1);
  v = std::clamp(v, bottom, top);
  const long long n = static_cast<long long>(v);
  std::string s = std::to_string(n < 0 ? -n : n);
  const size_t width = static_cast<size_t>(n < 0 ? digits - 1 : digits);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return n < 0 ? "-" + s : s;
}

TbdValues read_tbd(const std::string& path) {
  VbTextReader r;
  const bool open = !path.empty() && r.open(path);
  return read_values(r, open);
}

TbdValues read_tbd_text(std::string text) {
  VbTextReader r;
  r.open_text(std::move(text));
  return read_values(r, true);
}

// On false, value is left untouched. With duplicate identifiers the earliest entry wins.
bool tbd_value(const TbdValues& v, const std::string& id, std::string& value) {
  const std::string key = nv::platform::ascii_upper(id);
  for (const auto& [entry, text] : v.entries)
    if (nv::platform::ascii_upper(entry) == key) {
      value = text;
      return true;
    }
  return false;
}

std::string tbd_text(const std::string& definition,
                     const std::vector<std::pair<std::string, std::string>>& entries) {
  nv::platform::VbTextWriter w;
  w.print_line(kTbdVersion);
  w.print_line(definition);
  w.print_line(nv::platform::print_form(static_cast<double>(entries.size())) + " ");
  for (const auto& [id, value] : entries) {
    // This count must equal the lines printed below, or the reader would take the rest of a value
    // for the next identifier. An empty value counts as one line and is printed as one.
    const auto lines = 1 + std::count(value.begin(), value.end(), '\n');
    w.print_line(nv::platform::ascii_upper(id));
    w.print_line(nv::platform::print_form(static_cast<double>(lines)) + " ");
    // The value's own CR LF pairs end its lines; a lone LF still counts one.
    std::string v = value;
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
      // The CR of a pair is dropped here and put back with its LF, so "a\nb\r\nc" is written as
      // three lines with CR LF breaks.
      if (v[i] == '\r' && i + 1 < v.size() && v[i + 1] == '\n') continue;
      if (v[i] == '\n') {
        out += "\r\n";
        continue;
      }
      out += v[i];
    }
    w.print_line(out);
  }
  return w.text();
}

bool write_tbd(const std::string& path, const std::string& definition,
               const std::vector<std::pair<std::string, std::string>>& entries) {
  return nv::platform::replace_file_contents(path, tbd_text(definition, entries));
}

}  // namespace nv::output
