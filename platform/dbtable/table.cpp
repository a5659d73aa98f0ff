/*
 * Converts field types to dBASE columns and back, and keeps a table's rows in memory beside an
 * index from key text to row numbers. set_row passes each value through normalise before storing
 * it, while add_row stores what it is given, so rows from a file go through normalise_row first.
 * The index finds a row by the key text it holds at that moment, so a row must leave the index
 * before its values or deleted flag change, and a changed row enters it again afterwards.
 */
#include "platform/dbtable/table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/ansi.h"
#include "platform/num_text.h"

namespace nv::dbtable {

bool is_number_type(int16_t t) {
  return t == kTypeShort || t == kTypeLong || t == kTypeSingle || t == kTypeDouble || t == kTypeNumeric ||
         t == kTypeDecimal || t == kTypeFloat;
}
bool is_text_type(int16_t t) { return t == kTypeText || t == kTypeFixedText || t == kTypeMemo; }

namespace {

// The one table of number columns: each type code has a column shape of
// its own, so a table written and read again keeps its codes.
struct NumberShape {
  // field_of goes back from letter, length and decimals to a type, so no two entries may share all
  // three. Double, numeric and decimal are all N of 20 and differ in their decimals alone: 8, 6
  // and 4.
  int16_t type;
  char dbf;
  uint8_t length, decimals;
};
constexpr NumberShape kNumberShapes[] = {
    {kTypeShort, 'N', 6, 0},   {kTypeLong, 'N', 11, 0},    {kTypeSingle, 'F', 13, 5},
    {kTypeDouble, 'N', 20, 8}, {kTypeNumeric, 'N', 20, 6}, {kTypeDecimal, 'N', 20, 4},
    {kTypeFloat, 'F', 20, 8},
};
// Also keeps the width within the single byte that column_of casts it to.
constexpr int16_t kMaxCharColumn = 254;
constexpr size_t kMaxMemo = 65535;

std::string trim(std::string_view s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return "";
  size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

// The number shapes are tried first, so a number field's own size plays no part in its column.
DbfColumn column_of(const Field& f) {
  DbfColumn c;
  // A dBASE column name has room for ten characters and an ending zero.
  c.name = f.name.substr(0, 10);
  for (const NumberShape& s : kNumberShapes)
    if (s.type == f.type) {
      c.type = s.dbf;
      c.length = s.length;
      c.decimals = s.decimals;
      return c;
    }
  if (f.type == kTypeDate) {
    c.type = 'D';
    c.length = 8;
  } else if (f.type == kTypeBoolean) {
    c.type = 'L';
    c.length = 1;
  } else if (f.type == kTypeMemo || f.size > kMaxCharColumn) {
    c.type = 'M';
    c.length = 10;
  } else {
    c.type = 'C';
    // A size of zero or less means no width was given and takes the widest character column.
    // Larger sizes have gone to the memo branch, so the cast loses nothing.
    c.length = uint8_t(f.size > 0 ? f.size : kMaxCharColumn);
  }
  return c;
}

Field field_of(const DbfColumn& c) {
  Field f;
  f.name = c.name;
  char t = nv::platform::ascii_upper(c.type);
  if (t == 'N' || t == 'F') {
    // An exact shape wins over the guess below: N(11,0) is long by its shape, while N(10,0)
    // matches none and becomes double, since ten digits can exceed 32 bits.
    for (const NumberShape& s : kNumberShapes)
      if (s.dbf == t && s.length == c.length && s.decimals == c.decimals) {
        f.type = s.type;
        return f;
      }
    // A table made elsewhere: whole numbers that fit 32 bits are long.
    f.type = c.decimals == 0 && c.length <= 9 ? kTypeLong : kTypeDouble;
  } else if (t == 'D') {
    f.type = kTypeDate;
  } else if (t == 'L') {
    f.type = kTypeBoolean;
  } else if (t == 'M') {
    f.type = kTypeMemo;
  } else {
    f.type = kTypeText;
    f.size = c.length;
  }
  return f;
}

void Table::set_fields(std::vector<Field> f) {
  fields_ = std::move(f);
  // Row values are matched to fields by position, so rows laid out for the old fields cannot stay.
  rows_.clear();
  live_ = 0;
  index_.clear();
  key_ = -1;
  // Raised, not reset, so a copy made before the change cannot mistake the new table for the one
  // it knows.
  ++generation_;
}

int Table::field_index(std::string_view n) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (nv::platform::ascii_iequals(fields_[i].name, n)) return int(i);
  return -1;
}

bool Table::normalise(int field, std::string& value, std::string* why) const {
  auto refuse = [why](std::string words) {
    if (why) *why = std::move(words);
    return false;
  };
  if (field < 0 || size_t(field) >= fields_.size()) return refuse("the table has no such field");
  const Field& f = fields_[size_t(field)];
  if (is_number_type(f.type)) {
    std::string t = trim(value);
    if (t.empty()) {
      value.clear();
      return true;
    }
    double v = 0;
    // A number past a double's reach ("1e999") reads as none at all.
    const bool read = nv::platform::parse_double(t, v);
    // strtod tells the two failures apart: "four" gives 0 and is not a number, while "1e999" gives
    // infinity and falls through to the finite-number message.
    if (!read && !std::isinf(std::strtod(t.c_str(), nullptr))) return refuse("the field holds numbers only");
    if (!read || !std::isfinite(v)) return refuse("the field holds finite numbers only");
    if (f.type == kTypeShort || f.type == kTypeLong) {
      int32_t i = 0;
      // The range is tested after rounding, and a half goes to the even neighbour: 2.5 is held as
      // 2, and 40000 is refused for a short but fits a long.
      const bool fits =
          nv::platform::to_int32_half_even(v, i) && (f.type == kTypeLong || (i >= -32768 && i <= 32767));
      if (!fits)
        return refuse(f.type == kTypeShort ? "the field holds whole numbers from -32768 to 32767"
                                           : "the field holds whole numbers from -2147483648 to 2147483647");
      value = std::to_string(i);
      return true;
    }
    if (f.type == kTypeSingle) {
      // Must come before the cast, because converting a double beyond float's range is undefined
      // in C++.
      if (std::fabs(v) > double(std::numeric_limits<float>::max()))
        return refuse("the field holds single-precision numbers only");
      v = double(float(v));
    }
    // The number as the file keeps it: its column's decimals, no more.
    const DbfColumn c = column_of(f);
    const std::string fixed = nv::platform::format_fixed(v, c.decimals);
    // Sign, point and decimals all count. A double has 20 characters with 8 decimals, which leaves
    // 11 before the point, so 1e30 with its 40 characters is refused.
    if (fixed.size() > c.length)
      return refuse("the field holds numbers of at most " + std::to_string(c.length) + " characters with " +
                    std::to_string(c.decimals) + " decimals");
    // Parsing the fixed text again gives the number a later read will find: 0.123456789 in a
    // double becomes 0.12345679, and 12.50000000 goes back to 12.5.
    nv::platform::parse_double(fixed, v);
    value = nv::platform::format_double(v == 0 ? 0.0 : v);  // no "-0"
    return true;
  }
  if (f.type == kTypeBoolean) {
    std::string u = nv::platform::ascii_upper(trim(value));
    if (u.empty() || u == "?")
      value.clear();
    else if (u == "T" || u == "Y" || u == "TRUE" || u == "YES" || u == "-1" || u == "1")
      value = "T";
    else if (u == "F" || u == "N" || u == "FALSE" || u == "NO" || u == "0")
      value = "F";
    else
      return refuse("the field holds yes or no");
    return true;
  }
  if (f.type == kTypeDate) {
    std::string t = trim(value);
    if (!t.empty() && (t.size() != 8 || t.find_first_not_of("0123456789") != std::string::npos))
      return refuse("the field holds a date of eight digits, year, month and day");
    value = t;
    return true;
  }
  // Texts keep their leading blanks; a text too long is refused, never cut.
  while (!value.empty() && value.back() == ' ') value.pop_back();
  // A text of size 300 keeps its own limit of 300 even though its column is a memo; a text without
  // a size gets 254.
  const size_t limit = f.type == kTypeMemo ? kMaxMemo : f.size > 0 ? size_t(f.size) : size_t(kMaxCharColumn);
  if (value.size() > limit) return refuse("the field holds at most " + std::to_string(limit) + " characters");
  return true;
}

void Table::normalise_row(std::vector<std::string>& values) const {
  for (size_t k = 0; k < values.size() && k < fields_.size(); ++k)
    if (!normalise(int(k), values[k])) values[k].clear();
}

int32_t Table::add_row(std::vector<std::string> values) {
  // Missing values become empty and surplus ones are dropped, so index_add can take the key
  // field's value without a bounds check.
  values.resize(fields_.size());
  rows_.push_back(Row{std::move(values), false});
  ++live_;
  index_add(int32_t(rows_.size()) - 1);
  ++generation_;
  return int32_t(rows_.size()) - 1;
}

bool Table::set_row(int32_t i, std::vector<std::string> values) {
  // A deleted row takes no values: no save writes it, so they would be lost.
  if (i < 0 || i >= row_count() || rows_[size_t(i)].deleted) return false;
  values.resize(fields_.size());
  // All values are checked on this function's own copy before the row is touched, so one refusal
  // leaves row, index and generation as they were.
  for (size_t k = 0; k < values.size(); ++k)
    if (!normalise(int(k), values[k])) return false;
  // Needs the old key text, so it runs before the new values are moved in.
  index_remove(i);
  rows_[size_t(i)].values = std::move(values);
  index_add(i);
  ++generation_;
  return true;
}

void Table::delete_row(int32_t i) {
  if (i < 0 || i >= row_count() || rows_[size_t(i)].deleted) return;
  // index_remove skips rows flagged as deleted, so the flag is set after it; otherwise the number
  // would stay in the index.
  index_remove(i);
  rows_[size_t(i)].deleted = true;
  --live_;
  ++generation_;
}

void Table::pack() {
  rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.deleted; }),
              rows_.end());
  // Row numbers have shifted, so the index is built anew on the same key. The live count needs no
  // change, as delete_row already took these rows off.
  set_key_field(key_);
  ++generation_;
}

void Table::set_key_field(int field) {
  // A position outside the fields turns the index off, and find_key then finds nothing.
  key_ = field >= 0 && size_t(field) < fields_.size() ? field : -1;
  index_.clear();
  for (int32_t i = 0; i < row_count(); ++i) index_add(i);
}

// The match is on exact text, case included, so a number must be given in its held form: "4", not
// "04". The pointer leads into the index itself and may not outlive the next change to the table.
const std::vector<int32_t>* Table::find_key(const std::string& value) const {
  auto it = index_.find(value);
  return it == index_.end() || it->second.empty() ? nullptr : &it->second;
}

void Table::index_add(int32_t i) {
  if (key_ < 0 || rows_[size_t(i)].deleted) return;
  auto& v = index_[rows_[size_t(i)].values[size_t(key_)]];
  // set_row can put back a low row number after higher ones, so the place is searched for: 3 added
  // to {0, 5} gives {0, 3, 5}.
  v.insert(std::upper_bound(v.begin(), v.end(), i), i);
}

void Table::index_remove(int32_t i) {
  if (key_ < 0 || rows_[size_t(i)].deleted) return;
  auto it = index_.find(rows_[size_t(i)].values[size_t(key_)]);
  if (it == index_.end()) return;
  auto& v = it->second;
  v.erase(std::remove(v.begin(), v.end(), i), v.end());
  // Dropping the empty list keeps keys no live row holds from piling up in the map.
  if (v.empty()) index_.erase(it);
}

}  // namespace nv::dbtable
