/*
 * Turns what an import reads into values the model's records can hold, and logs what it refuses.
 * Text passes through text_number or Import_Leading_Number, which let a non-finite number show as
 * NaN or infinity; Import_Number_Holds and Import_Length_Holds judge the range, and the functions
 * ending in Fits add the log line from the record and field labels given. Beside these stand the
 * tables of assignable items, a one-based sort with its searches, and the check of a record's unit
 * factors against the unit names stored with them.
 */
#include "exchange/import_tools.h"

#include "platform/private_files.h"

#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>

#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editwin/editor_state.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "store/model/leading_number.h"
#include "store/model/value_ranges.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

// A text read as 0 that is no number at all ("nan") gives NaN, one past
// any number ("inf", "1e400") infinity, so that the checks refuse them and
// say which; else the 0 read.
double no_number(const std::string& text, double read) {
  // The C locale is made once and kept, so the decimal sign is a point whatever locale the process
  // runs in.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  // strtod stops at the first character it cannot use: "abc" gives a finite 0, so the caller's own
  // reading is handed back.
  const double c = strtod_l(text.c_str(), nullptr, c_locale);
  if (std::isnan(c)) return std::numeric_limits<double>::quiet_NaN();
  if (!std::isfinite(c)) return std::numeric_limits<double>::infinity();
  return read;
}

// Halves to the nearest whole number, a half to the even one (3 -> 2, 5 -> 2, 7 -> 4, 1 -> 0).
int32_t half(int32_t v) { return static_cast<int32_t>(nv::platform::round_half_even(v / 2.0)); }

// The items a source field can be assigned to, by the key of the import. The codes are field
// numbers of the store: 313, for one, is what Add_Import_Node sets a node's height with.
const std::map<std::string, std::vector<ImportItem>>& item_table() {
  static const std::vector<ImportItem> ni = {
      {"Elevation", 313}, {"Load, Base", 305}, {"Load Known", 306},     {"Load Units", 309},
      {"Name", 301},      {"Pressure", 302},   {"Pressure Known", 303}, {"Pressure Units", 304}};
  // Built on first use and constant from then on. The node list stands before it because both NI
  // and NI+XY copy from it.
  static const std::map<std::string, std::vector<ImportItem>> t = {
      {"CI",
       {{"Link ID Number", 422},
        {"Load Per Unit", 404},
        {"Load Units", 405},
        {"Node Load Application", 403},
        {"Supply Main Link ID Number", 402},
        {"Tap X-Coordinate", 416},
        {"Tap Y-Coordinate", 417},
        {"Unit Count", 421},
        {"X-Coordinate", 406},
        {"Y-Coordinate", 407}}},
      {"NI", ni},
      {"NI+XY",
       [] {
         // Works on a copy, so NI itself gains no coordinates. Elevation and Z-Coordinate both
         // carry 313, so either caption leads to the same field.
         auto v = ni;
         v.insert(v.end(), {{"X-Coordinate", 321}, {"Y-Coordinate", 322}, {"Z-Coordinate", 313}});
         return v;
       }()},
      {"PI",
       {{"Diameter (Inside Diameter Value)", 35},
        {"Diameter (Outside Diameter Value)", 141},
        {"Diameter Units", 49},
        {"Efficiency", 11},
        {"Flow Equation", 5},
        {"From Node Name", 2},
        {"Hydraulic Type", 4},
        {"Length", 9},
        {"Length Units", 10},
        {"Link ID Number", 43},
        {"Material Type", 90},
        {"MAOP", 76},
        {"Size (Nominal Size - Alphanumeric)", 134},
        {"Size (Nominal Size - Numeric)", 89},
        {"Size/Type Code", 7},
        {"To Node Name", 3},
        {"Wall Roughness", 38},
        {"Wall Thickness", 142}}},
      {"PI_XY",
       {{"From Node X-Coordinate", 61},
        {"From Node Y-Coordinate", 62},
        {"From Node Z-Coordinate", 137},
        {"To Node X-Coordinate", 59},
        {"To Node Y-Coordinate", 60},
        {"To Node Z-Coordinate", 136}}},
      {"VI_NODE", {{"Valve/Node Number", 301}}},
      {"VTXI", {{"Pipe ID Number", 801}, {"X-Coordinate", 803}, {"Y-Coordinate", 804}}},
  };
  return t;
}

// The number of a text read from outside, as Text_To_Num reads it; that
// reads a number past any double as 0, and "inf" or "nan" as no number:
// each is given back as a number that is not finite.
double text_number(const std::string& text) {
  // Only a result of 0 is read a second time: "0" stays 0, while "1e400" turns into infinity and
  // "nan" into NaN.
  const double v = nv::shell::Text_To_Num(text);
  return v == 0 ? no_number(text, v) : v;
}

}  // namespace

// An unknown key gives an empty list, so callers that loop over the items simply do nothing.
std::vector<ImportItem> import_items(const std::string& key) {
  auto it = item_table().find(key);
  return it == item_table().end() ? std::vector<ImportItem>{} : it->second;
}

// With clear set, a blank row of code 0 comes first, which leaves a choice that names no item.
// Without it the items are added after those the control already holds.
void Fill_Import_Items(const std::string& key, nv::lists::ListControl& control, int16_t clear) {
  if (clear != 0) {
    control.clear();
    control.add_item("", 0);
  }
  for (const auto& e : import_items(key)) control.add_item(e.caption, e.code);
}

// Finds the items of those fields that bear an export's names. The result follows the order of the
// fields, and two names of one item, such as ROUGHNESS and WALL_ROUGHNESS, each give an entry if
// the source has both. A key other than PI or NI gives none.
std::vector<FieldAssignment> own_export_assignments(const std::string& key,
                                                    const std::vector<std::string>& fields) {
  // The field names the dBase export writes, by the item each came from.
  static const std::map<std::string, std::vector<std::pair<const char*, int32_t>>> exported = {
      {"PI",
       {{"LINK_ID", 43},
        {"FROM_NODE", 2},
        {"TO_NODE", 3},
        {"HYD_TYPE", 4},
        {"EQUATION", 5},
        {"SIZE_TYPE", 7},
        {"INSIDE_D", 35},
        {"DR_UNITS", 49},
        {"LENGTH", 9},
        {"L_UNITS", 10},
        {"EFFICIENCY", 11},
        {"ROUGHNESS", 38},
        {"MAOP", 76},
        // The CSV export's longer names of the same items.
        {"INSIDE_DIAMETER", 35},
        {"WALL_ROUGHNESS", 38},
        {"LENGTH_UNITS", 10}}},
      {"NI",
       {{"NODENAME", 301},
        {"PRESSURE", 302},
        {"P_UNITS", 304},
        {"P_KNOWN", 303},
        {"QB_LOAD", 305},
        {"QB_KNOWN", 306},
        {"Q_UNITS", 309}}},
  };
  std::vector<FieldAssignment> out;
  const auto names = exported.find(key);
  if (names == exported.end()) return out;
  const std::vector<ImportItem> items = import_items(key);
  for (const std::string& field : fields)
    for (const auto& [name, code] : names->second) {
      // The comparison uses the bare upper-case name, but the entry pushed below keeps the field
      // as it was given, number and all.
      if (source_field_key(field) != name) continue;
      for (const ImportItem& item : items)
        if (item.code == code) out.push_back({field, item});
    }
  return out;
}

std::string source_field_key(const std::string& entry) {
  std::string t = nv::platform::ascii_upper(nv::shell::Buffer_To_Text(entry));
  const size_t digits = t.find_first_not_of("0123456789");
  // Only digits at the very start, followed by " - ", are taken off: "12 - MAOP" becomes "MAOP",
  // with two digits and three more characters erased. "2ND - X" and a name of digits alone stay
  // whole.
  if (digits != 0 && digits != std::string::npos && t.compare(digits, 3, " - ") == 0) t.erase(0, digits + 3);
  return t;
}

// The middle of the model's Y extents, so it is a latitude only while the model's coordinates are
// in degrees: 40 and 42 give 41.
double import_latitude() {
  const auto& e = nv::editor::view_state().Model_Extents;
  return (e.MinY + e.MaxY) / 2;
}

// The scale is widened before the product, so a large coordinate keeps its double precision. A
// scale of 0.5 and an offset of 100 take 10 to 105.
double Scale_Offset(float scale, double offset, double value) { return value * double(scale) + offset; }

float Scale_Value(float scale, double value) { return static_cast<float>(double(scale) * value); }

// The position counts from 1, so 25 reads the four bytes from offset 24 on. A file that does not
// open, a position below 1 and fewer than four bytes left all give 0, which a caller cannot tell
// from a stored 0. The bytes 00 00 27 0A give 9994.
int32_t Read_Long_BE(const std::string& path, int32_t position) {
  nv::platform::InputFile f(nv::model::find_file_on_disk(path), std::ios::binary);
  unsigned char b[4] = {};
  if (!f || position < 1) return 0;
  f.seekg(position - 1);
  if (!f.read(reinterpret_cast<char*>(b), 4)) return 0;
  // Each byte is made unsigned 32-bit before its shift; as a plain int, a high first byte would be
  // shifted into the sign bit.
  return static_cast<int32_t>((uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) |
                              uint32_t(b[3]));
}

// A Shell sort of elements 1 to count; element 0 is left alone. Afterwards index[i] is the place
// names[i] had before, so arrays kept beside the names can be reached through it: C, A, B becomes
// A, B, C with the index 2, 3, 1. A names vector that is too short is first filled up with empty
// strings, which sort to the front.
void Sort_Str_Index(std::vector<std::string>& names, std::vector<int32_t>& index, int32_t count) {
  if (count < 1) return;
  if (int32_t(names.size()) <= count) names.resize(size_t(count) + 1);
  std::vector<std::string> t(names.begin(), names.begin() + count + 1);
  std::vector<int32_t> p(size_t(count) + 1);
  for (int32_t i = 1; i <= count; ++i) p[size_t(i)] = i;
  // The gaps for a count of 7 are 4, 2 and 1, and half(1) is 0, which ends the loop. From 2
  // upwards the halving always passes through 1, and that last pass is what guarantees the order.
  for (int32_t g = half(count); g > 0; g = half(g)) {
    for (int32_t i = 1; i <= count - g; ++i) {
      for (int32_t j = i; j > 0; j -= g) {
        // Equal names are swapped too, so the sort is not stable: two equal names alone come out
        // with the index 2, 1.
        if (t[size_t(j)] < t[size_t(j + g)]) break;
        std::swap(t[size_t(j)], t[size_t(j + g)]);
        std::swap(p[size_t(j)], p[size_t(j + g)]);
      }
    }
  }
  if (int32_t(index.size()) <= count) index.resize(size_t(count) + 1);
  for (int32_t i = 1; i <= count; ++i) {
    names[size_t(i)] = std::move(t[size_t(i)]);
    index[size_t(i)] = p[size_t(i)];
  }
}

// Steps up and down from the middle, halving the step, instead of narrowing an interval. Elements
// 1 to count must be in ascending order, as Sort_Str_Index leaves them. Only the key goes through
// Buffer_To_Text, so the names must already be plain text. For A to G and the key B it looks at 4,
// then at 2, and returns 2; a key not there gives 0.
int32_t Bin_Search_Str(const std::vector<std::string>& names, const std::string& key, int32_t count) {
  const std::string k = nv::shell::Buffer_To_Text(key, 0);
  // Bounded by the count: elements past it are not part of the sorted run.
  const int32_t upper = std::min<int32_t>(count, int32_t(names.size()) - 1);
  int32_t p = half(count), s = p;
  if (p < 1) p = 1;
  if (upper < 1 || p > upper) return 0;
  int direction = 0;
  for (;;) {
    const std::string& a = names[size_t(p)];
    if (k == a) return p;
    const int d = k < a ? -1 : 1;
    // At a step of one a turn back means the key lies between two neighbours.
    if (s <= 1 && direction != 0 && d != direction) return 0;
    // The key lies before the first name or after the last.
    if ((d < 0 && p == 1) || (d > 0 && p == upper)) return 0;
    direction = d;
    // The step never falls below 1, so the search can walk on to names that halving alone would
    // miss: with a count of 5 it looks at 2, 3, 4 and then 5.
    s = std::max<int32_t>(1, half(s));
    p = d < 0 ? std::max<int32_t>(1, p - s) : std::min<int32_t>(upper, p + s);
  }
}

// Tries the last name first, so a key equal to it or past it is settled without a search. A vector
// without an element at count gives 0 here.
int32_t Find_Str_Sorted(const std::vector<std::string>& names, const std::string& key, int32_t count) {
  const std::string k = nv::shell::Buffer_To_Text(key, 0);
  if (count < 1 || int32_t(names.size()) <= count) return 0;
  if (names[size_t(count)] == k) return count;
  if (k > names[size_t(count)]) return 0;
  return Bin_Search_Str(names, k, count);
}

int16_t Find_Pipe_Layer(const std::string& layer, const std::vector<std::string>& table) {
  if (table.empty()) return 0;
  const std::string name = nv::platform::ascii_upper(nv::shell::Buffer_To_Text(layer, 0));
  // Element 0 holds the number of rows as text and the layer names start at 1. The loop is also
  // held to the vector's real size, in case that number is larger.
  const int32_t rows = nv::platform::whole_or(nv::platform::vb_val(table[0]), 0);
  for (int32_t r = 1; r <= rows && r < int32_t(table.size()); ++r)
    if (nv::platform::ascii_upper(nv::shell::Buffer_To_Text(table[size_t(r)], 0)) == name)
      return static_cast<int16_t>(r);
  return 0;
}

// Brings a colour index down to a few plain colours by bands. Red sits in the lowest byte, so
// magenta is 255 + 65536 * 255 = 16711935. Index 7 gives black, and an index in no band, such as 0
// or 257, gives -1, which no colour can be.
int32_t DXF_Color_To_RGB(int32_t aci) {
  auto rgb = [](int r, int g, int b) { return r + 256 * g + 65536 * b; };
  if (aci == 1 || (aci >= 10 && aci <= 39) || (aci >= 240 && aci <= 249)) return rgb(255, 0, 0);
  if (aci == 2 || (aci >= 40 && aci <= 79)) return rgb(255, 255, 0);
  if (aci == 3 || (aci >= 80 && aci <= 119)) return rgb(0, 255, 0);
  if (aci == 4 || (aci >= 120 && aci <= 159)) return rgb(0, 255, 255);
  if (aci == 5 || (aci >= 160 && aci <= 199)) return rgb(0, 0, 255);
  if (aci == 6 || (aci >= 200 && aci <= 239)) return rgb(255, 0, 255);
  if (aci == 7) return 0;
  if (aci == 8 || (aci >= 250 && aci <= 256)) return rgb(128, 128, 128);
  return -1;
}

// Tells whether a field of the given kind can take the number, with both limits included. It logs
// nothing, so it also serves as a plain test.
bool Import_Number_Holds(double v, FieldHolds holds) {
  double lo = 0, hi = 0;
  switch (holds) {
    case FieldHolds::single:
      // Compared as a double, before any narrowing: 1e39 is past the largest single and fails.
      // 1e-50 passes, although it becomes 0 in a single, which is why lengths have a further test.
      hi = std::numeric_limits<float>::max(), lo = -hi;
      break;
    case FieldHolds::unit_count:
      lo = 0, hi = nv::store::kMostUnitCount;
      break;
    case FieldHolds::whole32:
      lo = INT32_MIN, hi = INT32_MAX;
      break;
    case FieldHolds::byte:
      lo = 0, hi = UINT8_MAX;
      break;
    case FieldHolds::efficiency: {
      // Above 0, as the solve takes it, up to the most a law takes.
      const double f = nv::shell::model_values().Efficiency_Unit_Factor;
      // The limit is converted into the unit the efficiency is given in: a factor of 0.01 allows
      // numbers up to 100 times kMostEfficiency.
      hi = f > 0 ? nv::store::kMostEfficiency / f : std::numeric_limits<float>::max();
      // The smallest double above 0, because the comparison includes the lower limit and 0 itself
      // has to fail.
      lo = std::nextafter(0.0, 1.0);
      break;
    }
    case FieldHolds::roughness:
      // 0 takes the law's default; the bore is not known here.
      lo = 0, hi = nv::store::kMostBoreAnyUnit * 3.7;
      break;
  }
  // A whole-number field takes the value truncated, as its setter does.
  const bool whole =
      holds == FieldHolds::unit_count || holds == FieldHolds::whole32 || holds == FieldHolds::byte;
  // Truncation comes before the comparison, so a byte takes 255.9 as 255 and -0.5 as 0, but
  // refuses 256.
  const double kept = whole ? std::trunc(v) : v;
  return kept >= lo && kept <= hi;  // NaN fails every comparison
}

namespace {
// "Record 3 - Column 2 - Value Is Not A Number - Default Kept".
void log_refused(double v, const std::string& record, const std::string& field, const char* action) {
  // Only NaN is called not a number; infinity, which stands for a number too large, is reported as
  // out of range.
  const std::string tail = std::string(std::isnan(v) ? msg::kLogValueNotANumber : msg::kLogValueOutOfRange) + action;
  // The view compares the characters, not the pointers. An action that costs the link is logged as
  // an item left out, the others as a plain line.
  if (std::string_view(action) == msg::kLogLengthNoPipe)
    Import_Log_Left_Out(msg::kLogRecordHead + record + " - ", field, tail, 0);
  else
    Import_Log_Line(msg::kLogRecordHead + record + " - ", field, tail, 0);
}
}  // namespace

// The number itself is not changed. On false the log already says that the default was kept, so
// the caller must not write the field.
bool Import_Number_Fits(double v, FieldHolds holds, const std::string& record, const std::string& field) {
  if (Import_Number_Holds(v, holds)) return true;
  log_refused(v, record, field, msg::kLogDefaultKept);
  return false;
}

// A unit without a length in feet has no factor above 0; 1 is given for it, so the result can be
// divided by.
double Import_Feet_Per_Length_Unit() {
  const double f = nv::shell::Get_Unit_Factor("LUS", nv::shell::model_values().Unit_Names[6]);
  return f > 0 ? f : 1;
}

// The test for a single has to come first: converting a double past the range of float is
// undefined, and the && keeps such a number from the cast.
bool Import_Length_Holds(double v, double feet_per_unit) {
  // As the record keeps it (a single: 1e-50 is 0 there), in feet.
  return Import_Number_Holds(v, FieldHolds::single) &&
         nv::store::length_in_range(double(float(v)) * (feet_per_unit > 0 ? feet_per_unit : 1));
}

// On given the caller stores the number. On from_points it must measure the link from its points,
// as Import_Given_Length does, and on refused there is no length to make a pipe with. The line
// logged names the same consequence.
ImportLength Import_Length_Fits(double v, const std::string& record, const std::string& field,
                                bool points_given, double feet_per_unit) {
  if (Import_Length_Holds(v, feet_per_unit)) return ImportLength::given;
  log_refused(v, record, field, points_given ? msg::kLogLengthFromPoints : msg::kLogLengthNoPipe);
  return points_given ? ImportLength::from_points : ImportLength::refused;
}

// The distance is divided into the record's unit and multiplied back by Import_Length_Holds, so
// what is judged is the length as a single will keep it: 5280 feet at 5280 feet to the unit is
// tested as 1.
bool Import_Points_Length_Fits(double feet, const std::string& label, double feet_per_unit) {
  if (!(feet_per_unit > 0)) feet_per_unit = 1;
  if (Import_Length_Holds(feet / feet_per_unit, feet_per_unit)) return true;
  Import_Log_Left_Out(label,
                      feet < nv::store::kLeastLengthFeet ? msg::kLogPointsNoLengthMid : msg::kLogPointsTooLongMid,
                      msg::kLogLengthNoPipe, 0);
  return false;
}

ImportLength Import_Length(const std::string& text, const std::string& record, const std::string& field,
                           bool points_given, double& v, double feet_per_unit) {
  v = text_number(text);
  const ImportLength kept = Import_Length_Fits(v, record, field, points_given, feet_per_unit);
  // Cleared for from_points as well as for refused, so v is a length to store only when the result
  // is given.
  if (kept != ImportLength::given) v = 0;
  return kept;
}

// Reads and judges in one step. On false v is 0, which is no value from the source, so the result
// has to be looked at before v is used.
bool Import_Number(const std::string& text, FieldHolds holds, const std::string& record,
                   const std::string& field, double& v) {
  // No efficiency given is none to refuse: the default stays, unsaid.
  if (holds == FieldHolds::efficiency && text.find_first_not_of(' ') == std::string::npos) {
    v = 0;
    return false;
  }
  v = text_number(text);
  if (Import_Number_Fits(v, holds, record, field)) return true;
  v = 0;
  return false;
}

// A size past the largest bore is turned into infinity so that the range check refuses and logs
// it. The number is this function's own copy; the caller's stays as it was.
bool Import_Size_Fits(double v, const std::string& record, const std::string& field, bool zero_allowed) {
  // No pipe's size, in any unit a size is given in, is past this.
  if (v > nv::store::kMostBoreAnyUnit) v = std::numeric_limits<double>::infinity();
  // NaN and infinity are logged in this call. A number such as -3 fits a single, passes on, and
  // gets the line about not being above zero, so each refusal is logged once.
  if (!Import_Number_Fits(v, FieldHolds::single, record, field)) return false;
  if (v > 0 || (zero_allowed && v == 0)) return true;
  Import_Log_Line(msg::kLogRecordHead + record + " - ", field, msg::kLogNotAboveZeroTail, 0);
  return false;
}

bool Import_Size(const std::string& text, const std::string& record, const std::string& field, double& v,
                 bool zero_allowed) {
  // A size by the size code's one rule ("&H10" and "1D2" are no sizes of 16
  // and 100), as the store and the solver read the code it becomes.
  v = Import_Leading_Number(text);
  if (Import_Size_Fits(v, record, field, zero_allowed)) return true;
  v = 0;
  return false;
}

double Import_Leading_Number(const std::string& text) {
  // As in text_number, only a 0 is looked at again, so "inf" is refused as out of range and not as
  // a size of zero.
  const double v = nv::store::leading_number(text);
  return v == 0 ? no_number(text, 0) : v;
}

// Asks only for a finite number and logs nothing; the limits are left to Import_Place_Fits. On
// false v keeps its NaN or infinity, from which that function picks its message.
bool Import_Coordinate(const std::string& text, double& v) {
  v = text_number(text);
  return std::isfinite(v);
}

std::string Import_Model_Limits_Tail() { return " - " + nv::model::Coord_Limits_Words() + " - Item Not Imported"; }

bool Import_Place_Fits(double x, double y, const std::string& head) {
  // The store's range is asked before the model's limits, so a point that fails here is named by
  // the wider reason and Within_Coord_Limits sees only coordinates in range.
  if (nv::store::coordinate_in_range(x) && nv::store::coordinate_in_range(y)) {
    // A point past the model's limits (a file in millimetres, or in another
    // projection) is left out and named, never moved onto the limit.
    if (nv::model::Within_Coord_Limits(x, y)) return true;
    Import_Log_Left_Out(head, "", Import_Model_Limits_Tail(), 0);
    return false;
  }
  // One coordinate that is not finite is enough for the message about numbers that are not finite.
  const bool numbers = std::isfinite(x) && std::isfinite(y);
  Import_Log_Left_Out(head, "", numbers ? msg::kLogPointOutOfRangeTail : msg::kLogPointNotFiniteTail, 0);
  return false;
}

bool Import_Point_Fits(double x, double y, const std::string& record) {
  return Import_Place_Fits(x, y, msg::kLogRecordHead + record);
}

namespace {
// Logs a line for each item of the key that no field was assigned to, and returns their count as
// an ending for another message, or nothing if there are none. Items in given have their value
// from elsewhere and are passed over.
std::string log_unassigned(const std::string& key, const std::vector<int32_t>& assigned,
                           const std::vector<int32_t>& given, const char* line_tail, const char* one,
                           const char* many) {
  auto has = [](const std::vector<int32_t>& v, int32_t code) {
    return std::find(v.begin(), v.end(), code) != v.end();
  };
  // A size code, an inside diameter, an outside diameter with its wall, or
  // a nominal size with its material each give the pipe its size.
  static const std::vector<int32_t> kSizeWays = {7, 35, 141, 142, 134, 89, 90};
  const bool sized =
      std::any_of(kSizeWays.begin(), kSizeWays.end(), [&](int32_t c) { return has(assigned, c); });
  int32_t n = 0;
  for (const ImportItem& item : import_items(key)) {
    if (has(assigned, item.code) || has(given, item.code)) continue;
    const bool size_way = key == "PI" && has(kSizeWays, item.code);
    // The ways to give a size count as one item. If one of them is assigned, none is logged; if
    // none is, only code 7 is, in place of seven lines. With 2, 3, 7 and 9 assigned under PI,
    // eight items remain.
    if (size_way && (sized || item.code != 7)) continue;
    Import_Log_Line("", "", std::string(msg::kLogNoFieldHead) + item.caption + line_tail, 0);
    ++n;
  }
  if (n == 0) return "";
  return " - " + std::to_string(n) + (n == 1 ? one : many);
}
}  // namespace

std::string Log_Unassigned_Items(int32_t made, const std::string& key, const std::vector<int32_t>& assigned,
                                 const std::vector<int32_t>& given) {
  // With nothing made, no record took a default, so there is nothing to log.
  if (made <= 0) return "";
  return log_unassigned(key, assigned, given, msg::kLogNoFieldTail, " Data Item Took Its Default",
                        " Data Items Took Their Defaults");
}

// Unlike Log_Unassigned_Items it does not ask how many records were made and knows no items given
// elsewhere.
std::string Log_Unmerged_Items(const std::string& key, const std::vector<int32_t>& assigned) {
  return log_unassigned(key, assigned, {}, msg::kLogNoFieldKeptTail, " Data Item Not Assigned",
                        " Data Items Not Assigned");
}

// True means the stored factor stands; false means it was replaced by the one its unit name has. A
// stored 0 under a unit whose factor is 12 becomes 12 and gives false.
bool Stored_Unit_Factor(double& factor, const char* set, const std::string& unit) {
  // The test for a finite number is needed because infinity is also above 0.
  if (std::isfinite(factor) && factor > 0) return true;
  // A few names stand for no size and keep a factor below 0 of their own
  // ("FACILITY TABLE"): such a factor is kept.
  const double named = nv::shell::Get_Unit_Factor(set, unit);
  // NaN equals nothing, so a factor that is NaN always counts as replaced.
  const bool kept = factor == named;
  factor = named;
  return kept;
}

namespace {

// The field code of a factor, that of the unit name it must agree with, the set this name is
// looked up in, and the words for the log.
struct FactorField {
  int32_t factor, unit;
  const char* set;
  const char* caption;
};

// Shared by pipes and nodes: get and set already carry the record's number, so only field codes
// are passed here.
template <class Get, class Set>
void check_factors(std::initializer_list<FactorField> fields, Get get, Set set, const UnitFactorSaid& said,
                   const std::vector<int32_t>& no_number) {
  for (const FactorField& f : fields) {
    char unit[300] = {};
    get(f.unit, unit);
    // The length is bounded, so a name that fills its field without a closing zero is still read
    // within the buffer.
    const std::string name = nv::shell::Buffer_To_Text(std::string(unit, strnlen(unit, 256)), 0);
    char none[300] = {};
    double v = get(f.factor, none);
    // no_number lists factor codes the caller found to be no number, whatever the record holds
    // now. It only affects what is reported: a usable factor is kept even if its code is listed.
    const bool not_a_number =
        std::isnan(v) || std::find(no_number.begin(), no_number.end(), f.factor) != no_number.end();
    if (Stored_Unit_Factor(v, f.set, name)) continue;
    set(f.factor, v);
    // Called after the new factor is in the record, and skipped if the caller passed no function.
    if (said) said(f.caption, name, not_a_number);
  }
}

}  // namespace

// The unit names and the hydraulic type must be in the record before this is called: the factors
// are worked out from the names, and the type decides which set the length unit belongs to.
void Check_Pipe_Unit_Factors(int32_t pipe, const UnitFactorSaid& said,
                             const std::vector<int32_t>& no_number) {
  auto get = [pipe](int32_t code, char* text) { return GetPdtVal(pipe, text, code); };
  auto set = [pipe](int32_t code, double v) { SetPdtVal(pipe, code, "", v); };
  char none[64] = {};
  const auto kind = static_cast<int32_t>(GetPdtVal(pipe, none, 4));
  // A regulator's or compressor's length field holds its set pressure.
  const char* length_set = kind == 1 || kind == 2 ? "PUS" : "LUS";
  check_factors({{92, 49, "DUS", "Diameter Units Factor"},
                 {94, 10, length_set, "Length Units Factor"},
                 {96, 15, "PUS", "Pressure Drop Units Factor"},
                 {97, 13, "QUS", "Flow Units Factor"}},
                get, set, said, no_number);
}

// The unit names under 304 and 309 must already be stored. Neither set depends on the kind of
// node.
void Check_Node_Unit_Factors(int32_t node, const UnitFactorSaid& said,
                             const std::vector<int32_t>& no_number) {
  auto get = [node](int32_t code, char* text) { return GetNdtVal(node, text, code); };
  auto set = [node](int32_t code, double v) { SetNdtVal(node, code, "", v); };
  check_factors({{362, 304, "PUS", "Pressure Units Factor"}, {363, 309, "QUS", "Load Units Factor"}}, get,
                set, said, no_number);
}

// Entries of 0 are links that were not made: 12, 0, 13 gives 2.
int32_t links_made(const std::vector<int32_t>& made) {
  return int32_t(std::count_if(made.begin(), made.end(), [](int32_t p) { return p != 0; }));
}

bool Log_Import_Made(int16_t log, int32_t links, int32_t nodes, int32_t records, bool complete) {
  // A source without records counts as a success with nothing to do; five records that gave no
  // link and no node are a failure.
  const bool made = links + nodes > 0 || records == 0;
  if (log != 0 && !made) Import_Log_Line(msg::kLogNothingImported, "", "", 1);
  // The closing line is written only for a complete run, for a failure as well as a success. With
  // log at 0 nothing is written, but the result is the same.
  if (log != 0 && complete)
    Import_Log_Line(std::string(msg::outcome_word(made)) + " - " + std::to_string(links) + msg::kLogPipesAnd +
                        std::to_string(nodes) + msg::kLogNodesCreated,
                    "", "", 0);
  return made;
}

}  // namespace nv::exchange
