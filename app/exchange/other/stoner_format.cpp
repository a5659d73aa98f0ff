/*
 * Turns model values into the words and numbers of the PD and XY files and back again. LineReader
 * cuts the text into trimmed, upper-case lines, words and settings_tokens split a line, and the
 * keyword functions map the pieces to codes, link kinds, node flags and units. Those functions
 * compare upper-case text as it stands, so a line has to pass through LineReader or clean_line
 * first. Writer and reader tables are paired, so changing a keyword on one side calls for a look
 * at the other. Apart from the position, counter and raw line that LineReader holds, nothing is
 * remembered between calls.
 */
#include "exchange/other/stoner_format.h"

#include <cstring>
#include <initializer_list>

#include "base/unit_factors.h"
#include "exchange/other/leading_number.h"
#include "platform/ansi.h"
#include "platform/num_text.h"

namespace nv::exchange::stoner {
namespace {

bool one_of(std::string_view v, std::initializer_list<std::string_view> list) {
  for (std::string_view s : list)
    if (v == s) return true;
  return false;
}
bool contains(std::string_view line, std::string_view key) {
  return line.find(key) != std::string_view::npos;
}

}  // namespace

// Narrowing to float comes first, so digits beyond single precision are lost here; coord_form
// passes the double on whole.
std::string value_form(double v) { return nv::platform::vb_str_single(float(v)); }
std::string coord_form(double v) { return nv::platform::vb_str(v); }
std::string setting_form(double v) {
  std::string s = value_form(v);
  // At most one blank goes, the one standing in the sign's place; a negative value begins with its
  // minus and is left alone.
  if (!s.empty() && s[0] == ' ') s.erase(0, 1);
  return s;
}

bool splits_words(char c) { return c == ' ' || c == '\t'; }
bool ends_line(char c) { return c == '\n' || c == '\r'; }

// Cuts first and substitutes afterwards: 40 characters, then the first NUL, then trailing blanks.
// Were blanks replaced earlier, the padding of a short name would turn into underscores. "*A B  "
// becomes "_A_B"; a name of nothing but blanks becomes empty.
std::string name_word(std::string_view name) {
  std::string s(name.substr(0, std::min<std::size_t>(40, name.size())));
  s = s.substr(0, s.find('\0'));
  const std::size_t end = s.find_last_not_of(' ');
  s.resize(end == std::string::npos ? 0 : end + 1);
  // Whatever the reader splits a line or its words at stands as a blank
  // does: a tab once split "a;b<tab>c" into two words of its node line.
  for (char& c : s)
    if (splits_words(c) || ends_line(c)) c = '_';
  // A name heads its node's line, and the reader takes a line that begins
  // with '*' for a comment and the node chapter's "&CO2" line for the gas.
  if (!s.empty() && (s[0] == '*' || nv::platform::ascii_upper(s) == "&CO2")) s[0] = '_';
  // The upper-case copy served the comparison alone, so the name keeps its own case: "&co2" goes
  // out as "_co2".
  return s;
}

namespace {
std::string trimmed_line(std::string_view raw) {
  std::size_t a = raw.find_first_not_of(' '), b = raw.find_last_not_of(' ');
  // A line that is empty or all blanks ends here, since the length below cannot be worked out from
  // npos.
  if (a == std::string_view::npos) return "";
  std::string s(raw.substr(a, b - a + 1));
  // When the rest is all tabs the search gives npos, and the min turns that into erasing the whole
  // string.
  s.erase(0, std::min(s.size(), s.find_first_not_of('\t')));
  return s;
}
}  // namespace

std::string clean_line(std::string_view raw) { return nv::platform::ascii_upper(trimmed_line(raw)); }

std::string quoted_code(std::string_view line) {
  if (line.size() < 2 || line.back() != '\'') return "";
  // The search starts one character before the closing quote so that it finds the opening one. For
  // "A 'B C'" the size is 7 and the opening quote is at 2, so 7 - 2 - 2 = 3 characters from
  // position 3 give "B C".
  const std::size_t open = line.rfind('\'', line.size() - 2);
  if (open == std::string_view::npos) return "";
  return std::string(line.substr(open + 1, line.size() - open - 2));
}

bool is_comment(std::string_view line) {
  return !line.empty() && (line.front() == '*' || line.back() == '*');
}

// An empty line counts as a line and returns true with empty text. For a comment the result is
// false, yet line, raw_ and counter have already moved on to it.
bool LineReader::read(std::string& line) {
  // Past the end, counter and raw_ keep the values of the last real line, and further calls give
  // "ZZZZ" again.
  if (at_ >= text_.size()) {
    line = "ZZZZ";
    return true;
  }
  ++counter;
  std::size_t e = text_.find('\n', at_);
  if (e == std::string::npos) e = text_.size();
  std::string_view raw(text_.data() + at_, e - at_);
  // The CR has to go before trimming, which strips blanks at the end but no CR; otherwise a
  // closing '*' or quote would not be the last character.
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  // For a last line without LF this lands one past the size, which is why the end tests use >=. A
  // text ending in LF gives no extra empty line.
  at_ = e + 1;
  raw_ = trimmed_line(raw);
  line = nv::platform::ascii_upper(raw_);
  return !is_comment(line);
}

// The loop ends even when only comments remain, because read returns true at the end of the text.
// Callers therefore have to stop on "ZZZZ" or at_end.
std::string LineReader::next() {
  std::string line;
  while (!read(line)) {
  }
  return line;
}

// Words beyond max_words are dropped, not joined to the last one. Runs of blanks and tabs count as
// one gap, so no empty word comes out.
std::vector<std::string> words(std::string_view line, std::size_t max_words) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (out.size() < max_words) {
    while (i < line.size() && splits_words(line[i])) ++i;
    if (i >= line.size()) break;
    const std::size_t s = i;
    while (i < line.size() && !splits_words(line[i])) ++i;
    out.emplace_back(line.substr(s, i - s));
  }
  return out;
}

// "PRESSURE=14.7, X" gives "PRESSURE=", "14.7," and "X". Blanks alone are skipped before a token,
// so "A = 5" gives "A", "=" and "5", with the sign as a token of its own.
std::vector<std::string> settings_tokens(std::string_view line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  auto separator = [](char c) { return c == ' ' || c == ',' || c == '/' || c == '=' || c == '\t'; };
  while (true) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    const std::size_t s = i;
    while (i < line.size() && !separator(line[i])) ++i;
    if (i < line.size()) ++i;  // the separator stays with its token
    std::string t(line.substr(s, i - s));
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (!t.empty()) out.push_back(std::move(t));
  }
  return out;
}

// What follows the leading number is ignored, so a token such as "14.7," can be passed with its
// separator still on it.
double number(std::string_view t) { return leading_number(t); }

const char* equation_key(int32_t code) {
  switch (code) {
    case 1:
      return "IG";
    case 2:
      return "SL";
    case 3:
      return "SP";
    case 4:
      return "WE";
    case 6:
      return "PA";
    case 7:
      return "PB";
    case 15:
      return "MU";
    default:
      // A code without a keyword of its own is written as "FM", which equation_of_key reads as 14.
      // Code 5, for example, comes back as 14.
      return "FM";
  }
}

int32_t equation_of_key(std::string_view w) {
  const std::string_view k = w.substr(0, 2);
  if (k == "IG") return 1;
  if (k == "SL") return 2;
  if (k == "SP") return 3;
  if (k == "WE") return 4;
  if (k == "PA") return 6;
  if (k == "PB") return 7;
  if (k == "FM") return 14;
  // Our own export writes the Mueller equation so; it reads back as one.
  if (k == "MU") return 15;
  return 0;
}

NceKind nce_kind(std::string_view w) {
  const std::string_view k = w.substr(0, 2);
  // Any equation keyword makes the record a pipe, so a new one added to equation_of_key is
  // accepted here too. It must not share its two characters with a kind tested below, as this test
  // wins.
  if (equation_of_key(k) != 0) return {LinkKind::Pipe, "", -1, ""};
  if (k == "DR") return {LinkKind::Regulator, "Universal", 7, ""};
  if (k == "FI") return {LinkKind::Regulator, "Universal", 9, ""};
  if (k == "GR" || k == "GN") return {LinkKind::Regulator, "Grove", 11, ""};
  if (k == "RS")
    return {LinkKind::Regulator, "Universal", 7, "RS Type Converted To Generic Regulator - Record: "};
  if (k == "RE")
    return {LinkKind::Regulator, "Universal", -1, "RE Type Converted To Generic Regulator - Record: "};
  if (one_of(k, {"CE", "C2", "CS", "HP", "TC"}))
    return {LinkKind::Compressor, "Theorectic", -1, "Theoretic Compressor Set - Record: "};
  if (k == "GV") return {LinkKind::ValvePipe, "", -1, "GV Type Converted To Pipe - Record: "};
  // An unknown keyword gives the default, LinkKind::None, with no log text.
  return {};
}

const char* node_type_key(int32_t pk, int32_t lk) {
  // Load flag 3 is written like 0, so it reads back as 0 through node_type.
  if (lk == 0 || lk == 3) return pk == 0 ? "BF" : "QF";
  if (lk == 1) return pk == 0 ? "P" : "N";
  return "";
}

// The whole word has to match here, unlike the link and unit keywords, which go by two characters.
NodeType node_type(std::string_view w) {
  if (w == "QF") return {true, 1, 0, ""};
  if (w == "P") return {true, 0, 1, ""};
  if (w == "BF") return {true, 0, 0, ""};
  if (w == "N") return {true, 0, 0, "Unsupported Node Type - Record: "};
  if (w == "QH") return {true, 1, 0, "Error - Unsupported Node Type - Record: "};
  if (w == "BH") return {true, 0, 0, "Error - Unsupported Node Type - Record: "};
  return {};
}

Quantity units_line_quantity(std::string_view line) {
  const std::string_view k = line.substr(0, 2);
  if (k == "FL") return Quantity::Flow;
  if (k == "PR") return Quantity::Pressure;
  // The one-letter forms need the blank after them, so "L FEET" is a length while another word
  // that begins with L is not.
  if (k == "LE" || k == "L ") return Quantity::Length;
  if (k == "DI" || k == "D ") return Quantity::Diameter;
  if (k == "VI") return Quantity::Viscosity;
  if (k == "TE") return Quantity::Temperature;
  if (k == "E " || k == "EL") return Quantity::Elevation;
  if (k == "HE") return Quantity::Heat;
  return Quantity::None;
}

std::string reader_unit(Quantity q, std::string_view line) {
  struct Key {
    const char* text;
    const char* unit;  // "" an unsupported unit
  };
  // The first key found anywhere in the line wins, so the order of a list decides. "MMH2O" also
  // contains "H2O"; its entry with an empty unit stands earlier and reports it as unsupported
  // instead of letting it pass as inches of water.
  auto first = [&](std::initializer_list<Key> keys) -> std::string {
    for (const Key& k : keys)
      if (contains(line, k.text)) return k.unit;
    return "";
  };
  // Our own export writes the metric lengths as "KMETRES" and "METRES" and
  // water column as "H2O"; both spellings read, in the order that keeps a
  // longer keyword from being taken for a shorter one.
  switch (q) {
    case Quantity::Flow:
      return first({{"MMCFD", "MMcfd"},
                    {"MCFH", "Mcfh"},
                    {"SCFH", "Cfh"},
                    {"SCFM", "Cfm"},
                    {"M3/HR", "M^3/Hr"},
                    {"MEGAM3/D", "MMm3/D"}});
    case Quantity::Pressure:
      return first({{"PSIG", "Psi"},
                    {"MMH20", ""},
                    {"MMH2O", ""},
                    {"H20", "Inches H2O"},
                    {"H2O", "Inches H2O"},
                    {"KPASCALS", "KPa"},
                    {"PASCALS", "Pascals"},
                    {"MBARS", "Millibar"},
                    {"ABARS", ""},
                    {"BARS", "Bar"}});
    case Quantity::Length:
      return first({{"MILES", "Miles"},
                    {"FEET", "Feet"},
                    {"KMETERS", "Kilometres"},
                    {"KMETRES", "Kilometres"},
                    {"METERS", "Metres"},
                    {"METRES", "Metres"}});
    case Quantity::Diameter:
      return first({{"INCHES", "Inches"}, {"MM", "Millimeter"}});
    case Quantity::Viscosity:
      return first({{"LB-S/FT2", "Lb-sec/Ft2"}, {"CPOISE", "Centipoise"}});
    case Quantity::Temperature:
      return first(
          {{"DEG. F", "Fahrenheit"}, {"DEG.F", "Fahrenheit"}, {"DEG. C", "Celsius"}, {"DEG.C", "Celsius"}});
    case Quantity::Elevation:
      return first({{"FEET", "Feet"}, {"METERS", "Metres"}, {"METRES", "Metres"}});
    default:
      return "";
  }
}

const char* unit_error(Quantity q) {
  switch (q) {
    case Quantity::Flow:
      return "Error - Unsupported Flow Unit Encountered";
    case Quantity::Pressure:
      return "Error - Unsupported Pressure Unit Encountered";
    case Quantity::Length:
      return "Error - Unsupported Length Unit Encountered";
    case Quantity::Diameter:
      return "Error - Unsupported Diameter Unit Encountered";
    case Quantity::Viscosity:
      return "Error - Unsupported Viscosity Unit Encountered";
    case Quantity::Temperature:
      return "Error - Unsupported Temperature Unit Encountered";
    case Quantity::Elevation:
      return "Error - Unsupported Elevation Unit Encountered";
    default:
      return "";
  }
}

// Whether the model's unit is one of the names, as the one unit table reads
// them (any spelling or case of the row, blanks about it): a name the table
// does not know is none of them, and goes out as the format's default unit,
// the base unit every reader takes it as.
namespace {
// The set picks the group of the unit table in which both names are compared.
bool unit_among(const char* set, std::string_view model_unit, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (nv::shell::Same_Unit(set, model_unit, name)) return true;
  return false;
}
}  // namespace

// The keyword may stand for another unit than the model's, so values need converting to the second
// member: a model in CFD goes out under MMCFD, and 2,000,000 becomes 2. Keywords holding a slash
// or a blank carry quotes, and reader_unit still finds them because it searches within the line.
WriterUnit writer_unit(Quantity q, std::string_view model_unit) {
  const std::string_view u = model_unit;
  switch (q) {
    case Quantity::Flow:
      if (unit_among("QUS", u, {"CFH"})) return {"SCFH", "CFH"};
      if (unit_among("QUS", u, {"CFM"})) return {"SCFM", "CFM"};
      if (unit_among("QUS", u, {"M^3/HR", "LITRES/MIN"})) return {"'M3/HR'", "M^3/HR"};
      if (unit_among("QUS", u, {"CFD", "MCFD", "MMCFD"})) return {"MMCFD", "MMCFD"};
      return {"MCFH", "MCFH"};
    case Quantity::Pressure:
      if (unit_among("PUS", u, {"INCHES H2O", "INCHES HG", "OSI"})) return {"H2O", "INCHES H2O"};
      if (unit_among("PUS", u, {"ATMOSPHERE", "BAR"})) return {"BARS", "BAR"};
      if (unit_among("PUS", u, {"KG/M^2", "KPA", "MPA"})) return {"KPASCALS", "KPA"};
      if (unit_among("PUS", u, {"MILLIBAR"})) return {"MBARS", "MILLIBAR"};
      if (unit_among("PUS", u, {"PASCALS"})) return {"PASCALS", "PASCALS"};
      return {"PSIG", "PSI"};
    case Quantity::Length:
      if (unit_among("LUS", u, {"KILOMETRES"})) return {"KMETRES", "KILOMETRES"};
      if (unit_among("LUS", u, {"METRES", "CENTIMETRE"})) return {"METRES", "METRES"};
      if (unit_among("LUS", u, {"MILES"})) return {"MILES", "MILES"};
      return {"FEET", "FEET"};
    case Quantity::Diameter:
      if (unit_among("DUS", u, {"MM", "CM", "METRES"})) return {"MM", "MILLIMETER"};
      return {"INCHES", "INCHES"};
    case Quantity::Viscosity:
      if (unit_among("VUS", u, {"CENTIPOISE", "MICROPOISE", "PASCAL-SEC"})) return {"CPOISE", "CENTIPOISE"};
      return {"'LB-S/FT2'", "LB-SEC/FT2"};
    case Quantity::Temperature:
      if (unit_among("TUS", u, {"CELSIUS", "KELVIN"})) return {"'DEG. C'", "C"};
      return {"'DEG. F'", "F"};
    case Quantity::Elevation:
      if (unit_among("ZUS", u, {"KILOMETRES", "METRES", "CENTIMETRE"})) return {"METRES", ""};
      return {"FEET", ""};
    case Quantity::Heat:
      // Heat has one fixed keyword; the model's unit is not looked at.
      return {"'BTU/SCF'", ""};
    default:
      return {"", ""};
  }
}

}  // namespace nv::exchange::stoner
