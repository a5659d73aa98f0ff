/*
 * Tests the records of one item kind against one search condition and leaves the matching record
 * numbers in pick_state().Selection_Set, where slot 0 holds the count and the records follow from
 * slot 1. Run_Item_Search settles the item class, empties the set and hands over to one Query_
 * loop, which skips dead and filtered-out records, reads the field asked for and appends on a
 * match. For the minimum and maximum relations the number comparisons report no match and collect
 * value and record in query_state().Ranking instead. Begin_Ranking therefore has to run before the
 * loop, and End_Ranking after it to turn the collection into the selection. The loops reach table
 * rows, attribute values and the unit dialog through the replaceable functions in query_seams().
 */
#include "editor/selection/query_engine.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/engineering_helpers.h"
#include "base/seam_binders.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/att_types.h"
#include "data/attributes/find_by_att.h"
#include "editing/edit_customers.h"
#include "editing/edit_pipes.h"
#include "editwin/editor_seams.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "model/header_file.h"
#include "platform/num_text.h"
#include "proptables/property_tables.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// Folds only a to z; other bytes stay as they are, so accented letters still compare by case.
std::string upper(std::string t) {
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return t;
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t whole(double v) {
  int32_t n = 0;
  nv::platform::to_int32_half_even(v, n);
  return n;
}

// The comparisons of one condition, as every evaluator makes them.
struct Condition {
  // A reference, like find_text below: both belong to the Query_ call that builds the Condition,
  // which must not outlive that call.
  int16_t& relation;
  // A copy, so it must have its final value before the Condition is built. The loops replace it
  // with the value code for coded attribute fields first.
  float typed;
  std::string upper_value;
  const std::string& find_text;
  int32_t find_length;
  // The record's double is narrowed to float before the test. The typed number was narrowed too,
  // so a stored 0.1 equals a typed 0.1; compared as a double against a float it would not.
  bool num(double v, float with, int32_t r) const { return Compare_Number(float(v), with, relation, r) != 0; }
  // Whole numbers, both sides rounded halves to even.
  bool integer(double v, int32_t with, int32_t r) const {
    return Compare_Integer(whole(v), with, relation, r) != 0;
  }
  // Text never enters the ranking: under a minimum or maximum relation Compare_Text falls to its
  // not-equal case, and End_Ranking then overwrites the count with the number of collected values.
  bool txt(const std::string& t) const {
    return Compare_Text(t, upper_value, relation, find_text, find_length) != 0;
  }
};

// The record at visiting position i: the table's row when the search
// came from the table, else i; 0 past the table's rows.
int32_t visited(const std::vector<int32_t>* rows, int32_t i) {
  // Slot 0 of the table's rows is their count, so position 1 is the first row. The loops stop at
  // the first 0 returned here.
  if (!rows) return i;
  return size_t(i) < rows->size() ? (*rows)[size_t(i)] : 0;
}

// A text field read into a buffer the store may fill to its width.
template <class Get>
std::string field_text(Get get, int32_t r, int32_t code) {
  // Room for 256 characters and a terminator. The string comes back at its full 257 characters, so
  // it has to go through Buffer_To_Text before it serves as a key or is compared.
  std::string b(257, '\0');
  get(r, b.data(), code);
  return b;
}
std::string pdt_text(int32_t r, int32_t code) { return field_text(GetPdtVal, r, code); }
std::string ndt_text(int32_t r, int32_t code) { return field_text(GetNdtVal, r, code); }
std::string cdt_text(int32_t r, int32_t code) { return field_text(GetCdtVal, r, code); }
std::string node_name(int32_t n) { return ndt_text(n, 301); }

// Adds one record behind the last counted one. With the set {2, 7, 9} and record 12, the free slot
// is 3, the vector grows to four entries and the set becomes {3, 7, 9, 12}. Slots past the count
// may hold leftovers, so readers must go by slot 0 and not by the vector's size.
void append_match(int32_t r) {
  std::vector<int32_t>& set = pick_state().Selection_Set;
  if (set.empty()) set.assign(1, 0);
  const size_t at = size_t(set[0]) + 1;
  if (set.size() <= at) set.resize(at + 1, 0);
  set[at] = r;
  set[0] = int32_t(at);
}

// A relation without a case of its own here, a text relation on a number for instance, counts as
// not equal.
template <class T>
int16_t compare_values(T value, T compare, int16_t relation) {
  switch (relation) {
    case kRelEqual:
      return value == compare;
    case kRelLess:
      return value < compare;
    case kRelGreater:
      return value > compare;
    case kRelLessEqual:
      return value <= compare;
    case kRelGreaterEqual:
      return value >= compare;
    default:
      return value != compare;
  }
}

bool ranking(int16_t relation) { return relation == kRelMin || relation == kRelMax; }

}  // namespace

// One state for the whole process. It outlives a search, which is how the load unit used last is
// offered again by the next one.
QueryState& query_state() {
  static QueryState s;
  return s;
}
void reset_query_state() { query_state() = QueryState{}; }

namespace {
// Gives each hook a working default, so the loops call them without testing for an empty function.
// A null from Table_Rows means that the store's records are visited in their own order.
QuerySeams query_defaults() {
  QuerySeams s;
  s.Table_Rows = [](int16_t) -> const std::vector<int32_t>* { return nullptr; };
  // The attribute layer's tables.
  s.Att_Value = [](int16_t kind, const std::string& key, int32_t k, std::string& value, int16_t& type) {
    return nv::data::att_query_value(kind, key, k, value, type);
  };
  s.Att_Coded = [](int16_t kind, int32_t k) { return nv::data::att_query_coded(kind, k); };
  s.Att_File_Type = [](int16_t kind) { return nv::data::att_file_type(kind); };
  s.Att_Field_Type = [](int16_t kind, int32_t k) { return nv::data::att_query_field_type(kind, k); };
  // Continue with the unit offered.
  s.SetQUS = [] { return int16_t(0); };
  s.Run_Item_Search = [](int16_t class_field, int16_t field, int16_t relation, const std::string& value_text,
                         int32_t value_code, int16_t kind) {
    Run_Item_Search(class_field, field, relation, value_text, value_code, kind);
  };
  return s;
}
}  // namespace

QuerySeams& query_seams() {
  static QuerySeams s = query_defaults();
  return s;
}
// The defaults have to go in before the binders: assigned afterwards, they would wipe out whatever
// the binders had set.
void reset_query_seams() {
  query_seams() = query_defaults();
  nv::base::apply_binders(query_seams());
}

// While ranking, the value is only collected and 0 is returned, so that the loop does not append
// the record. Which records are kept is known only once all of them have been seen.
int16_t Compare_Number(float value, float compare, int16_t& relation, int32_t record) {
  if (ranking(relation)) {
    query_state().Ranking.push_back({value, record});
    return 0;
  }
  return compare_values(value, compare, relation);
}

// A ranked whole number passes through float. Above 16,777,216 neighbouring numbers can become
// equal there, and they then keep their visiting order.
int16_t Compare_Integer(int32_t value, int32_t compare, int16_t& relation, int32_t record) {
  if (ranking(relation)) {
    query_state().Ranking.push_back({float(value), record});
    return 0;
  }
  return compare_values(value, compare, relation);
}

// Only the record's text is upper-cased here; upper_value and find_text must arrive in upper case
// or nothing with letters would match. An empty find_text is contained in any text, so like,
// starts with and ends with then match each record, and not like matches none.
int16_t Compare_Text(std::string_view record_text, const std::string& upper_value, int16_t relation,
                     const std::string& find_text, int32_t find_length) {
  const std::string t = upper(nv::shell::Buffer_To_Text(record_text));
  const size_t len = size_t(std::max(find_length, 0));
  switch (relation) {
    case kRelEqual:
      return t == upper_value;
    case kRelLike:
      return t.find(find_text) != std::string::npos;
    case kRelNotLike:
      return t.find(find_text) == std::string::npos;
    case kRelStartsWith:
      return t.size() >= len && t.compare(0, len, find_text, 0, len) == 0;
    case kRelEndsWith:
      // The length test comes first because t.size() - len is unsigned: with a 4-character name
      // and 5 characters to find it would wrap to a huge position and compare would throw.
      return t.size() >= len && t.compare(t.size() - len, len, find_text, 0, len) == 0;
    default:
      return t != upper_value;
  }
}

// Prepares a ranking of the given number of positions; slot 0 of Extreme_Values carries that
// number on to End_Ranking. Clearing Ranking keeps values of an earlier search from being ranked
// along with this one.
void Begin_Ranking(int16_t relation, int32_t positions) {
  QueryState& q = query_state();
  q.Ranking.clear();
  const int32_t n = std::max(positions, 0);
  // The unfilled positions start at the far end of the scale: a huge value for a minimum, a hugely
  // negative one for a maximum. A position still holding it had no record to fill it.
  q.Extreme_Values.assign(size_t(n) + 1, relation == kRelMin ? 1.0e30f : -1.0e30f);
  q.Extreme_Values[0] = float(n);
}

// Sorts what the comparisons collected and keeps the first positions. Asked for the 3 largest of
// 5, 9, 9 and 2 in records 1 to 4, it leaves the selection {3, 2, 3, 1}: the two nines in visiting
// order, then the five.
void End_Ranking(int16_t relation) {
  QueryState& q = query_state();
  const size_t positions = size_t(std::max(q.Extreme_Values.empty() ? 0.0f : q.Extreme_Values[0], 0.0f));
  // Stable: equal values keep their visiting order.
  auto& c = q.Ranking;
  if (relation == kRelMin)
    std::stable_sort(c.begin(), c.end(), [](const auto& a, const auto& b) { return a.value < b.value; });
  else
    std::stable_sort(c.begin(), c.end(), [](const auto& a, const auto& b) { return a.value > b.value; });
  std::vector<int32_t>& set = pick_state().Selection_Set;
  // Fewer values than positions can arrive, since filtered records and records without the field
  // collect nothing. The count is then the smaller number.
  const size_t kept = std::min(positions, c.size());
  if (set.size() < positions + 1) set.resize(positions + 1, 0);
  for (size_t i = 0; i < kept; ++i) {
    set[i + 1] = c[i].record;
    q.Extreme_Values[i + 1] = c[i].value;
  }
  set[0] = int32_t(kept);
  c.clear();
  // Gives the memory back, as a ranking can hold an entry for each record of the model.
  c.shrink_to_fit();
}

float Typed_Number(const std::string& value_text) { return float(nv::platform::vb_val(value_text)); }

// Returns false when the text is no date, and days must not be used then.
bool Date_Day_Count(const std::string& text, int32_t& days) {
  // The user's short-date order, read from how the shell writes a date
  // whose year, month and day differ.
  std::string order = "MDY";
  if (auto& f = nv::shell::text_conversion_state().short_date_source) {
    // The three parts of this date share no digit pair, so their positions show the order.
    // "22/11/2033" has the day at 0, the month at 3 and the year at 8, which gives DMY;
    // "2033-11-22" gives YMD. A format that writes the month as a word lacks the "11", and MDY
    // stays.
    const std::string s = f(2033, 11, 22);
    const size_t y = s.find("33"), m = s.find("11"), d = s.find("22");
    if (y != std::string::npos && m != std::string::npos && d != std::string::npos) {
      std::vector<std::pair<size_t, char>> at{{y, 'Y'}, {m, 'M'}, {d, 'D'}};
      std::sort(at.begin(), at.end());
      order = {at[0].second, at[1].second, at[2].second};
    }
  }
  return nv::platform::date_text_to_days(nv::shell::Buffer_To_Text(text), order, days);
}

// Fields 53 to 57 all read the size code, each for one link type, and the types do not follow the
// field order: field 55 stands for type 5 and field 56 for type 3. Another field gives -1.
int16_t Size_Code_Link_Type(int16_t field) {
  static const int16_t types[] = {1, 2, 5, 3, 4};
  return field >= 53 && field <= 57 ? types[field - 53] : -1;
}

// File types 2, 3 and 8 find a node by its name, the others by the number in field 377 written as
// text. The same choice has to be used for each lookup in one table, so both node attribute cases
// call this.
std::string Node_Att_Key(int32_t node, int16_t file_type) {
  return file_type == 2 || file_type == 3 || file_type == 8
             ? nv::shell::Buffer_To_Text(ndt_text(node, 301))
             : nv::shell::invariant_number_text(GetNdtVal(node, nullptr, 377));
}

// Classes are 3 for pipes, 2 for nodes, 4 for customers, 9 for texts and 25 for graphics. The 255
// for a field outside these ranges is not the 0 that stops Run_Item_Search: that run goes on with
// no records and ends with an empty selection.
int16_t Field_Item_Class(int16_t f) {
  if ((f >= 0 && f <= 199) || (f >= 2000 && f <= 2999)) return 3;
  if ((f >= 300 && f <= 399) || (f >= 3000 && f <= 3999)) return 2;
  if ((f >= 400 && f <= 499) || (f >= 1000 && f <= 1999)) return 4;
  if (f >= 600 && f <= 699) return 9;
  if (f >= 700 && f <= 799) return 25;
  return 255;
}

// Expects kRelAll to be turned into kRelEveryRecord beforehand, since the number comparisons would
// take it as not equal. Note the order of the last two parameters: the count comes before the
// value code here and in Query_Nodes, but after it in the customer, text and graphic loops, and a
// swap would compile.
void Query_Pipes(int16_t field, int16_t& relation, const std::string& value_text,
                 const std::string& find_text, int32_t find_length, int32_t record_count,
                 int32_t value_code) {
  float typed = Typed_Number(value_text);
  const std::string upper_value = upper(value_text);
  const int32_t att_k = field - 2000;
  const bool attribute = field >= 2000 && field <= 2999;
  // A coded attribute field is chosen from a list, so its code takes the place of the number read
  // from the text.
  if (attribute && query_seams().Att_Coded(1, att_k)) typed = float(value_code);
  int32_t typed_days = 0;
  bool typed_date = true;
  if (field == 87) typed_date = Date_Day_Count(value_text, typed_days);
  const bool drop_or_maop = field == 14 || field == 76;
  const int16_t caller = editor_seams().Query_Caller;
  // Only a search started from the pipe table walks that table's rows; any other caller walks the
  // store from record 1.
  const std::vector<int32_t>* rows = caller == 4 ? query_seams().Table_Rows(4) : nullptr;
  const auto& prefs = nv::shell::settings_globals().Preferences;
  const float code = float(value_code);
  const Condition c{relation, typed, upper_value, find_text, find_length};
  auto num = [&c](double v, float with, int32_t r) { return c.num(v, with, r); };
  auto txt = [&c](const std::string& t) { return c.txt(t); };

  for (int32_t i = 1; i <= record_count; ++i) {
    const int32_t r = visited(rows, i);
    if (r == 0) break;
    // A negative change mark is a record that is no longer live.
    if (GetPdtChanged(r) < 0) continue;
    const int16_t type = int16_t(GetPdtVal(r, nullptr, 4));
    // Stands before the every-record branch, so for these two fields even such a run takes only
    // types 0 and 5.
    if (drop_or_maop && type != 0 && type != 5) continue;
    // The caller decides which facility test applies; one that is not named here filters nothing.
    // Caller 69 drops its test when preference 8 is set.
    int32_t filter = 1;
    if (caller == 69 && prefs[8] == 0) filter = GetFacActivePipe(r);
    if (caller == 4) filter = GetFacReportPipe(r);
    if (caller == 45 || caller == 1002) filter = GetFacDisplayPipe(r);
    if (filter == 0) continue;
    // Placed after the filters on purpose of its meaning: every record that is live and passes the
    // caller's facility test, not every record in the store.
    if (relation == kRelEveryRecord) {
      append_match(r);
      continue;
    }
    const int32_t from = int32_t(GetPdtVal(r, nullptr, 81)), to = int32_t(GetPdtVal(r, nullptr, 82));
    auto f = [r](int32_t c) { return GetPdtVal(r, nullptr, c); };
    auto is = [type](std::initializer_list<int16_t> types) {
      return std::find(types.begin(), types.end(), type) != types.end();
    };
    bool match = false;
    switch (field) {
      case 1:
      case 16:
      case 23:
      case 24:
      case 29:
        match = num(f(field), typed, r);
        break;
      case 2:
        match = txt(node_name(from));
        break;
      case 3:
        match = txt(node_name(to));
        break;
      case 4:
        match = num(type, code, r);
        break;
      case 5:
      case 11:
        // Field 5 is compared with the chosen list code, field 11 with the typed number. Outside
        // types 0 and 5 the record stays unmatched under any relation, not equal included; the
        // type tests in the cases below work the same way.
        if (is({0, 5})) match = field == 5 ? num(f(5), code, r) : num(f(11), typed, r);
        break;
      case 6:
      case 17:
      case 26:
      case 27:
      case 30:
      case 58:
      case 84:
        match = num(f(field), code, r);
        break;
      case 7:
      case 36:
      case 13:
      case 15:
        match = txt(pdt_text(r, field == 36 ? 7 : field));
        break;
      case 8:
        if (is({0})) match = num(f(8), code, r);
        break;
      case 9:
      case 19:
      case 22:
      case 65:
        if (is({0})) match = num(f(field), typed, r);
        break;
      case 10:
      case 49:
        if (is({0})) match = txt(pdt_text(r, field));
        break;
      case 12:
        // Compared by size: a stored -12.5 matches a typed 12.5.
        match = num(std::fabs(f(12)), typed, r);
        break;
      case 14:
      case 76:
        match = num(std::fabs(f(field)), typed, r);
        break;
      case 18:
        if (is({0})) match = num(f(18) != 0 ? 1 : 0, code, r);
        break;
      case 25:
        // Stored in radians, typed in degrees: 1.5708 divided by 0.0174533 is 90.
        match = num(f(25) / 0.017453292519444445, typed, r);
        break;
      case 28:
        if (is({0, 5})) {
          const int16_t s = int16_t(f(28));
          // Code 1 covers state 2 as well. Comparing 2 with 2 makes such a pipe match under equal
          // and fail under not equal, just as a state of 1 would.
          match = value_code == 1 && s == 2 ? num(2, 2, r) : num(s, code, r);
        }
        break;
      case 32:
        match = num(GetPdtChanged(r), code, r);
        break;
      case 33:
        if (is({0})) {
          const double factor = nv::model::header_globals().Velocity_Unit_Factor;
          // The stored velocity is divided by the unit factor to stand in the unit typed; a factor
          // of 0 leaves it undivided.
          match = num(factor != 0 ? f(33) / factor : f(33), typed, r);
        }
        break;
      case 34:
        if (is({0}) && f(8) != 0) match = num(f(34), code, r);
        break;
      case 35:
        if (is({0})) match = num(f(93), typed, r);
        break;
      case 37:
        // Yes is 1 and no is -1 here, unlike the yes and no cases below that use 1 and 0, so the
        // list code has to follow the field.
        match = num(f(23) != 0 || f(24) != 0 ? 1 : -1, code, r);
        break;
      // As the pipe table shows them: the volume only while a solve can
      // take the bore.
      case 38:
        if (is({0})) match = num(Pipe_Roughness_Solved(r), typed, r);
        break;
      case 39:
        if (is({0}) && nv::tables::pipe_table_usable()) match = num(Pipe_Volume_Shown(r), typed, r);
        break;
      case 40:
        match = num(f(130), typed, r);
        break;
      case 41:
      case 42: {
        const double a = GetNdtVal(from, nullptr, 302), b = GetNdtVal(to, nullptr, 302);
        // Field 41 takes the lower of the two ends' values, field 42 the higher.
        match = num(field == 41 ? std::min(a, b) : std::max(a, b), typed, r);
        break;
      }
      case 43:
        match = txt(Get_Pipe_Str(r, 43));
        break;
      case 44:
        if (is({0})) {
          const double d = nv::shell::model_values().Decimals_Table[12];
          // A zero length has no drop per length: no match.
          if (d == 0)
            match = num(std::fabs(f(14)), typed, r);
          else if (f(9) != 0)
            match = num(std::fabs(d * f(14) / f(9)), typed, r);
        }
        break;
      case 46:
        // One end is enough, under not equal too: a pipe from A to B matches "not equal to A"
        // because of its end at B.
        match = txt(node_name(from)) || txt(node_name(to));
        break;
      case 47:
        match = num(f(25) == -1 ? 0 : 1, code, r);
        break;
      case 53:
      case 54:
      case 55:
      case 56:
      case 57:
        if (type == Size_Code_Link_Type(field)) match = txt(pdt_text(r, 7));
        break;
      case 68:
      case 69:
      case 70:
        if (is({0})) {
          const std::string size = nv::shell::Buffer_To_Text(pdt_text(r, 7));
          int16_t row = 0;
          if (field == 68) {
            float eff = 0, rough = 0;
            nv::tables::Pipe_Size_Lookup(size, 1, eff, rough, row);
          } else {
            row = FindPLutRno(size.c_str(), 0);
          }
          // Leaves the whole switch, so a pipe whose size has no row in the property table matches
          // under no relation.
          if (row <= 0) break;
          const double od = GetPLutVal(row, nullptr, 9), wall = GetPLutVal(row, nullptr, 11);
          const double smys = GetPLutVal(row, nullptr, 12);
          if (field == 69) {
            match = num(smys, typed, r);
          } else if (field == 68) {
            // A zero wall gives no stress: no match. A wall holds the
            // gauge pressure: each end's in its own unit, a pressure given
            // absolute less its atmosphere.
            auto gauge = [](int32_t n) {
              const double own = std::fabs(GetNdtVal(n, nullptr, 362));
              return own != 0 ? nv::shell::Node_Gauge_Pressure(n) / own : GetNdtVal(n, nullptr, 302);
            };
            // The stress follows from the higher end's pressure: an outside diameter of 8 with a
            // wall of 0.25 and a pressure of 60 gives 8 / 0.5 * 60 = 960.
            if (wall != 0) match = num(od / (2 * wall) * std::max(gauge(from), gauge(to)), typed, r);
          } else if (smys > 0 && wall > 0) {
            const double p =
                std::max(nv::shell::Node_Gauge_Pressure(from), nv::shell::Node_Gauge_Pressure(to));
            // The same stress as a percentage of the strength, with the pipe's field 96 as the
            // pressure factor in place of the node's own unit. A diameter of 10, a wall of 0.25, a
            // pressure of 100, a factor of 1 and a strength of 40000 give 2000 / 40000 * 100 = 5.
            match = num(od / (2 * wall) * p * std::fabs(f(96)) / smys * 100, typed, r);
          }
        }
        break;
      case 72:
        if (type == 2) match = num(f(5), code, r);
        break;
      case 74:
        if (type == 1) match = num(f(14), typed, r);
        break;
      case 78: {
        int32_t n = 0;
        nv::platform::to_int32_half_even(typed, n);
        // The value compared is the record's own number, as the graphics, texts, nodes and
        // customers have it in their own record-number fields.
        match = Compare_Integer(r, n, relation, r) != 0;
        break;
      }
      case 87: {
        // A blank or unreadable date on either side takes no part.
        int32_t days = 0;
        if (typed_date && Date_Day_Count(pdt_text(r, 87), days))
          match = Compare_Integer(days, typed_days, relation, r) != 0;
        break;
      }
      case 115:
        // Needs no value: equal asks for pipes that start and end at the same node, and any other
        // relation for those that do not.
        match = relation == kRelEqual ? from == to : from != to;
        break;
      case 116:
        // Only a pipe linked to the attribute table can answer whether its row is there. The
        // lookup asks for field 0 and drops value and type; just the found result counts.
        if (f(58) != 0) {
          std::string v;
          int16_t t = 0;
          const bool found =
              query_seams().Att_Value(1, nv::shell::Buffer_To_Text(Get_Pipe_Str(r, 43)), 0, v, t);
          match = num(found ? 1 : 0, code, r);
        }
        break;
      case 117:
        if (type == 1) match = num(f(9), typed, r);
        break;
      case 118:
        if (type == 2) match = num(f(9), typed, r);
        break;
      default:
        if (attribute) {
          std::string v;
          int16_t t = 0;
          // No value leaves the pipe unmatched, even under not equal.
          if (!query_seams().Att_Value(1, nv::shell::Buffer_To_Text(Get_Pipe_Str(r, 43)), att_k, v, t)) break;
          // Values of types 8, 10 and 18 compare as text; anything else is read as a number first,
          // so that 9 stays below 10.
          if (t == 10 || t == 18 || t == 8)
            match = txt(v);
          else
            match = num(nv::platform::vb_val(v), typed, r);
        }
        break;
    }
    if (match) append_match(r);
  }
}

namespace {

// Each node's connected live links in the store's connection order (by
// link, the from end before the to end), six at most: built once a pass.
std::vector<std::array<int32_t, 7>> node_links(int32_t nodes) {
  // Indexed by node number, hence one entry more than there are nodes. Slot 0 of an entry is its
  // link count: a node at link 2's from end and link 7's to end holds {2, 2, 7}.
  std::vector<std::array<int32_t, 7>> at(size_t(std::max(nodes, 0)) + 1, std::array<int32_t, 7>{});
  const int32_t links = pipe_count();
  auto add = [&](int32_t n, int32_t link) {
    // A link end outside the node range would index past the table.
    if (n < 1 || n > nodes) return;
    auto& l = at[size_t(n)];
    // Further links are dropped once six are held. A link with both ends at one node takes two of
    // the six places.
    if (l[0] < 6) l[size_t(++l[0])] = link;
  };
  for (int32_t p = 1; p <= links; ++p) {
    if (GetPdtChanged(p) < 0) continue;
    add(int32_t(GetPdtVal(p, nullptr, 81)), p);
    add(int32_t(GetPdtVal(p, nullptr, 82)), p);
  }
  return at;
}

}  // namespace

void Query_Nodes(int16_t field, int16_t& relation, const std::string& value_text,
                 const std::string& find_text, int32_t find_length, int32_t record_count,
                 int32_t value_code) {
  const float typed = Typed_Number(value_text);
  const std::string upper_value = upper(value_text);
  const int16_t caller = editor_seams().Query_Caller;
  // Callers 45 and 1000 get view setting 109 switched on and the picture redrawn before the first
  // node is tested. The setting stays on after the search.
  if ((caller == 45 || caller == 1000) && Get_View_Setting(109) == 0) {
    Set_View_Setting(109, 1);
    Paint_Image(0, 0);
  }
  const std::vector<int32_t>* rows = caller == 3 ? query_seams().Table_Rows(3) : nullptr;
  const auto& prefs = nv::shell::settings_globals().Preferences;
  const float code = float(value_code);
  const double df = nv::model::header_globals().Design_Factor;
  std::vector<std::array<int32_t, 7>> links;
  // Costs a pass over all pipes, so it is built only for the one field that reads it; an
  // every-record run never reaches that field's case.
  if (field == 374 && relation != kRelEveryRecord) links = node_links(node_count());
  const Condition c{relation, typed, upper_value, find_text, find_length};
  auto num = [&c](double v, float with, int32_t r) { return c.num(v, with, r); };
  auto txt = [&c](const std::string& t) { return c.txt(t); };
  for (int32_t i = 1; i <= record_count; ++i) {
    const int32_t r = visited(rows, i);
    if (r == 0) break;
    if (GetNdtChanged(r) < 0) continue;
    int32_t filter = 1;
    if (caller == 3) filter = GetFacReportNode(r);
    if (caller == 45 || caller == 1000 || (caller == 69 && prefs[8] == 0)) filter = GetFacActiveNode(r);
    if (filter == 0) continue;
    if (relation == kRelEveryRecord) {
      append_match(r);
      continue;
    }
    auto f = [r](int32_t c) { return GetNdtVal(r, nullptr, c); };
    bool match = false;
    switch (field) {
      case 301:
      case 309:
        match = txt(ndt_text(r, field));
        break;
      case 304:
        // The words FACILITY TABLE turn the test onto the sign of field 362. Against minus its
        // size, -0.5 compares equal to -0.5, while 0.5 does not equal -0.5. Other texts compare
        // with field 304 itself.
        if (upper_value == "FACILITY TABLE")
          match = num(f(362), -float(std::fabs(f(362))), r);
        else
          match = txt(ndt_text(r, 304));
        break;
      case 302:
      case 305:
      case 310:
      case 313:
      case 314:
      case 316:
      case 317:
      case 319:
      case 320:
      case 321:
      case 322:
      case 323:
      case 324:
      case 329:
      case 341:
      case 375:
      case 377:
        match = num(f(field), typed, r);
        break;
      case 303:
      case 306:
      case 307:
      case 308:
      case 311:
      case 312:
      case 315:
      case 326:
      case 328:
      case 330:
      case 332:
      case 348:
      case 360:
      case 367:
      case 371:
      case 381:
        match = num(f(field), code, r);
        break;
      case 318:
        match = num(std::fabs(f(318)), typed, r);
        break;
      case 325:
        match = num(f(325) / 0.017453292519444445, typed, r);
        break;
      case 327:
        match = num(f(323) != 0 || f(324) != 0 ? 1 : -1, code, r);
        break;
      case 331:
        match = num(std::fabs(f(331)), code, r);
        break;
      case 333:
        match = num(f(318) >= 0 ? 1 : 0, code, r);
        break;
      case 334:
      case 335: {
        const double units = f(363);
        if (units == 0) break;  // no load unit factor: no load to compare
        double v = f(310) / units;
        // Field 334 is the plain load, field 335 the one with the design factor on the parts that
        // take it. With 100 in field 310, 20 in 341, a unit of 10, 5 in 305 and a factor of 0.8,
        // field 334 gives 10 + 2 + 5 = 17. Field 335 with both parts factored gives 8 + 2 + 4 =
        // 14; the part from 341 is never factored.
        if (field == 335 && f(311) != 0) v *= df;
        v += f(341) / units;
        // The base load keeps its full size for field 334, when field 307 is 0, or when field 306
        // is set.
        if (field == 334 || f(307) == 0 || f(306) != 0)
          v += f(305);
        else
          v += f(305) * df;
        match = num(v, typed, r);
        break;
      }
      case 342:
        match = num(f(325) != -1 ? 1 : 0, code, r);
        break;
      case 345:
        // A typed Z compares the node's field 345 with its own field 313 rather than with one
        // number for all nodes.
        match = num(f(345), upper_value == "Z" ? float(f(313)) : typed, r);
        break;
      case 347: {
        int32_t n = 0;
        nv::platform::to_int32_half_even(typed, n);
        match = Compare_Integer(r, n, relation, r) != 0;
        break;
      }
      case 373:
        if (f(348) != 0) {
          const std::string key = Node_Att_Key(r, query_seams().Att_File_Type(2));
          std::string v;
          int16_t t = 0;
          match = num(query_seams().Att_Value(2, key, 0, v, t) ? 1 : 0, code, r);
        }
        break;
      case 374: {
        // Finds nodes where facilities meet: links with facilities 3, 3 and 4 match, 3 and 3 do
        // not. Relation and value play no part, and a node with fewer than two links has nothing
        // to differ.
        const auto& l = links[size_t(r)];
        if (l[0] < 2) break;
        const double first = GetPdtVal(l[1], nullptr, 17);
        for (int32_t k = 2; k <= l[0] && !match; ++k) match = GetPdtVal(l[size_t(k)], nullptr, 17) != first;
        break;
      }
      case 380:
      case 383:
        if (f(381) != 0) match = num(std::fabs(f(field)), typed, r);
        break;
      case 382:
        if (f(381) != 0) match = num(f(382), typed, r);
        break;
      default:
        // A node attribute field: the record of a node linked to the table.
        if (field > 3000 && field <= 3999 && f(348) != 0) {
          std::string v;
          int16_t t = 0;
          const std::string key = Node_Att_Key(r, query_seams().Att_File_Type(2));
          if (!query_seams().Att_Value(2, key, field - 3000, v, t)) break;
          if (t == 10 || t == 18 || t == 8)
            match = txt(v);
          else
            match = num(nv::platform::vb_val(v), typed, r);
        }
        break;
    }
    if (match) append_match(r);
  }
}

namespace {

// A text or graphic's own facility is active (a facility in no row
// reads row 0).
bool annotation_facility_active(int32_t facility) {
  char name[64] = {};
  return GetFacVal(0, facility, name, 6) != 0;
}

}  // namespace

void Query_Custs(int16_t field, int16_t& relation, const std::string& value_text,
                 const std::string& find_text, int32_t find_length, int32_t value_code,
                 int32_t record_count) {
  float typed = Typed_Number(value_text);
  const std::string upper_value = upper(value_text);
  QueryState& q = query_state();
  double unit_factor = 1;
  int32_t typed_days = 0;
  bool typed_date = true;
  const bool attribute = field >= 1000 && field <= 1999;
  const int32_t att_k = field - 1000;
  // The unit question and the date are needed only when values are compared, so a run that takes
  // whole records never opens the dialog.
  if (relation != kRelAll && relation != kRelEveryRecord) {
    if (field == 404) {
      nv::shell::Set_Busy_Pointer(0);
      auto& m = nv::shell::model_values();
      q.Search_Unit_Name = q.Last_Load_Search_Unit.empty() ? m.Unit_Names[1] : q.Last_Load_Search_Unit;
      q.Search_Unit_Key = "QUS";
      int16_t& dialog = nv::shell::settings_globals().Dialog_Result;
      dialog = query_seams().SetQUS();
      // Cancelled: the count goes to 0 and the search ends without a record tested. Record numbers
      // behind slot 0 may stay, but no longer count.
      if (dialog != 0) {
        std::vector<int32_t>& set = pick_state().Selection_Set;
        if (set.empty()) set.assign(1, 0);
        set[0] = 0;
        return;
      }
      dialog = 1;
      // An energy-rate unit takes the model's heating value.
      unit_factor = nv::shell::Get_Unit_Factor("QUS", q.Search_Unit_Name);
      if (!q.Search_Unit_Name.empty()) q.Last_Load_Search_Unit = q.Search_Unit_Name;
    }
    if (attribute && query_seams().Att_Coded(0, att_k)) typed = float(value_code);
    if (field == 442) typed_date = Date_Day_Count(value_text, typed_days);
  }
  const int16_t caller = editor_seams().Query_Caller;
  const std::vector<int32_t>* rows = caller == 64 ? query_seams().Table_Rows(64) : nullptr;
  const auto& prefs = nv::shell::settings_globals().Preferences;
  const float code = float(value_code);
  const int16_t att_type = query_seams().Att_File_Type(0);
  const Condition c{relation, typed, upper_value, find_text, find_length};
  auto num = [&c](double v, float with, int32_t r) { return c.num(v, with, r); };
  // The typed number is rounded by the same rule as the record's, so a typed 12.4 finds 12.
  auto integer = [&c](double v, int32_t r) { return c.integer(v, whole(c.typed), r); };
  auto txt = [&c](const std::string& t) { return c.txt(t); };
  for (int32_t i = 1; i <= record_count; ++i) {
    const int32_t r = visited(rows, i);
    if (r == 0) break;
    if (GetCdtChanged(r) < 0) continue;
    auto f = [r](int32_t c) { return GetCdtVal(r, nullptr, c); };
    int32_t filter = 1;
    if (caller == 45 || caller == 1001) filter = GetFacDisplayCust(r);
    if (caller == 64) filter = GetFacReportCust(r);
    if ((caller == 69 || caller == 107) && prefs[8] == 0) filter = GetFacActiveCust(r);
    // Has to follow the filter lines above, since it overrides what they decided.
    if (f(416) == 0 && f(417) == 0) filter = 1;  // no tap: never filtered out
    if (filter == 0) continue;
    if (relation == kRelEveryRecord) {
      append_match(r);
      continue;
    }
    bool match = false;
    switch (field) {
      case 401:
      case 408:
        match = integer(f(field), r);
        break;
      case 438:
        match = integer(r, r);
        break;
      case 403:
      case 410:
      case 411:
      case 418:
      case 419:
      case 425:
      case 426:
      case 427:
        match = num(f(field), code, r);
        break;
      case 404:
        // Field 404 compares the load kept in field 445, turned into the unit chosen: 5000 with a
        // factor of 1000 compares as 5. A factor of 0 leaves it unconverted.
        match = num(unit_factor != 0 ? f(445) / unit_factor : f(445), typed, r);
        break;
      case 405:
        match = txt(cdt_text(r, 405));
        break;
      case 406:
      case 407:
      case 409:
      case 412:
      case 413:
      case 416:
      case 417:
      case 421:
        match = num(f(field), typed, r);
        break;
      case 414:
        match = num(f(414) / 0.017453292519444445, typed, r);
        break;
      case 415:
        match = num(f(412) != 0 || f(413) != 0 ? 1 : -1, code, r);
        break;
      case 420:
        // Compared as text, so that like, starts with and ends with work on the digits.
        if (f(419) != 0) match = txt(nv::shell::invariant_number_text(f(420)));
        break;
      case 422:
        match = txt(Get_Cust_Str(r, 422));
        break;
      case 423:
        match = num(f(416) != 0 || f(417) != 0 ? 1 : 0, code, r);
        break;
      case 424:
        match = num(f(414) != -1 ? 1 : 0, code, r);
        break;
      case 432: {
        // A customer on no pipe has no pipe facility: no match.
        const int32_t pipe = int32_t(f(433));
        if (pipe > 0) match = num(GetPdtVal(pipe, nullptr, 17), code, r);
        break;
      }
      case 442: {
        int32_t days = 0;
        if (typed_date && Date_Day_Count(cdt_text(r, 442), days))
          match = Compare_Integer(days, typed_days, relation, r) != 0;
        break;
      }
      case 455:
        if (f(425) != 0) {
          std::string v;
          int16_t t = 0;
          // Only these file types are asked. With any other the row counts as not found, so a
          // linked customer then compares as 0.
          const bool read = att_type == 2 || att_type == 3 || att_type == 6 || att_type == 7 ||
                            att_type == 8 || att_type == 9 || att_type == 11;
          const bool found =
              read && query_seams().Att_Value(0, nv::shell::Buffer_To_Text(Get_Cust_Str(r, 422)), 0, v, t);
          match = num(found ? 1 : 0, code, r);
        }
        break;
      default:
        if (attribute) {
          std::string v;
          int16_t t = 0;
          if (!query_seams().Att_Value(0, nv::shell::Buffer_To_Text(Get_Cust_Str(r, 422)), att_k, v, t))
            break;
          // CSV values are always text.
          if (att_type == 11 || t == 10 || t == 18 || t == 8)
            match = txt(v);
          else
            match = num(nv::platform::vb_val(v), typed, r);
        }
        break;
    }
    if (match) append_match(r);
  }
}

void Query_Gtx(int16_t field, int16_t& relation, const std::string& value_text, const std::string& find_text,
               int32_t find_length, int32_t value_code, int32_t record_count) {
  const float typed = Typed_Number(value_text);
  const float code = float(value_code);
  const Condition c{relation, typed, upper(value_text), find_text, find_length};
  auto num = [&c](double v, float with, int32_t r) { return c.num(v, with, r); };
  auto integer = [&c](double v, int32_t with, int32_t r) { return c.integer(v, with, r); };
  for (int32_t r = 1; r <= record_count; ++r) {
    // Texts and graphics carry a deleted flag, zero while live, rather than the change mark that
    // pipes, nodes and customers have.
    if (GetGtxDeleted(r) != 0) continue;
    if (!annotation_facility_active(int32_t(GetGtxVal(r, nullptr, 609)))) continue;
    if (relation == kRelEveryRecord) {
      append_match(r);
      continue;
    }
    auto f = [r](int32_t c) { return GetGtxVal(r, nullptr, c); };
    bool match = false;
    switch (field) {
      case 601:
      case 631: {
        // Room for 4096 characters and a terminator, as a text's content can be far longer than
        // field_text's buffer holds.
        std::string b(4097, '\0');
        GetGtxVal(r, b.data(), 601);
        // Field 601 obeys the relation, while field 631 asks whether the text contains the typed
        // words whatever the relation is.
        if (field == 601)
          match = c.txt(b);
        else
          match = upper(nv::shell::Buffer_To_Text(b)).find(c.upper_value) != std::string::npos;
        break;
      }
      case 602:
      case 603:
      case 604:
      case 616:
      case 617:
      case 618:
      case 619:
        match = num(f(field), typed, r);
        break;
      case 605:
      case 606:
      case 607:
      case 609:
      case 623:
      case 624:
        match = num(f(field), code, r);
        break;
      case 608:
      case 610:
        match = integer(f(field), whole(typed), r);
        break;
      case 611:
        match = integer(f(field), value_code, r);
        break;
      case 620:
        match = integer(r, whole(typed), r);
        break;
      default:
        break;
    }
    if (match) append_match(r);
  }
}

void Query_Ugd(int16_t field, int16_t& relation, const std::string& value_text, const std::string& find_text,
               int32_t find_length, int32_t value_code, int32_t record_count, int16_t graphic_type) {
  const float typed = Typed_Number(value_text);
  const float code = float(value_code);
  // The upper-cased text stays empty because no case below compares text.
  const Condition c{relation, typed, std::string(), find_text, find_length};
  auto num = [&c](double v, float with, int32_t r) { return c.num(v, with, r); };
  auto integer = [&c](double v, int32_t with, int32_t r) { return c.integer(v, with, r); };
  for (int32_t r = 1; r <= record_count; ++r) {
    // Graphics of different types share one store, so those of another type are passed over before
    // anything else is read.
    if (GetUgdDeleted(r) != 0 || int16_t(GetUgdVal(r, 702)) != graphic_type) continue;
    if (!annotation_facility_active(int32_t(GetUgdVal(r, 713)))) continue;
    if (relation == kRelEveryRecord) {
      append_match(r);
      continue;
    }
    auto f = [r](int32_t c) { return GetUgdVal(r, c); };
    bool match = false;
    switch (field) {
      case 709:
      case 712:
        match = num(f(field), typed, r);
        break;
      case 710:
      case 713:
      case 720:
        match = num(f(field), code, r);
        break;
      case 711:
      case 714:
        match = integer(f(field), whole(typed), r);
        break;
      case 715:
        match = integer(f(field), value_code, r);
        break;
      case 732:
        // Fields 732 and 734 both read the stored field 709: this one only where field 710 is 10,
        // the other only where it is neither 10 nor 1. A graphic outside its group matches neither
        // way.
        if (f(710) == 10) match = num(f(709), typed, r);
        break;
      // What the mass update writes for these fields, read back: the line
      // style is the symbol style's field, a pattern spacing the rotation's
      // of a patterned line, the size style the sign of the width.
      case 733:
        match = num(f(710), code, r);
        break;
      case 734:
        if (f(710) != 10 && f(710) != 1) match = num(f(709), typed, r);
        break;
      case 717:
        // Only the sign is compared: a stored -3 becomes -1, and 0 stays apart from both styles.
        match = num(f(712) > 0 ? 1 : f(712) < 0 ? -1 : 0, code, r);
        break;
      case 719:
        match = integer(r, whole(typed), r);
        break;
      default:
        break;
    }
    if (match) append_match(r);
  }
}

// A run over whole records has no field to compare, so its class comes from class_field. Otherwise
// the item kind decides, with -1 meaning that the field does. The 0 for an unlisted kind stops the
// search.
int16_t Search_Item_Class(int16_t class_field, int16_t field, int16_t relation, int16_t kind) {
  if (relation == kRelAll || relation == kRelEveryRecord) return Field_Item_Class(class_field);
  switch (kind) {
    case 1:
    case 8:
    case 25:
      return 25;
    case 2:
    case 15:
    case 24:
      return 2;
    case 3:
    case 14:
    case 16:
    case 18:
    case 19:
    case 21:
    case 23:
      return 3;
    case 4:
    case 12:
    case 13:
    case 17:
      return 4;
    case 9:
      return 9;
    case -1:
      return Field_Item_Class(field);
    default:
      return 0;
  }
}

void Run_Item_Search(int16_t class_field, int16_t field, int16_t relation, const std::string& value_text,
                     int32_t value_code, int16_t kind) {
  const int16_t item_class = Search_Item_Class(class_field, field, relation, kind);
  // Returns before the set is touched, so the selection made earlier remains.
  if (item_class == 0) return;
  const int16_t caller = editor_seams().Query_Caller;
  // Rows count only when the class searched is the one the calling table shows. A node search
  // started from the pipe table goes through the store.
  const int16_t table_caller = item_class == 3 ? 4 : item_class == 2 ? 3 : item_class == 4 ? 64 : 0;
  int32_t count = 0;
  const std::vector<int32_t>* rows =
      table_caller != 0 && caller == table_caller ? query_seams().Table_Rows(caller) : nullptr;
  // The loop fetches the rows again through the same hook, so both calls have to give the same
  // table for the count to fit.
  if (rows)
    count = rows->empty() ? 0 : (*rows)[0];
  else if (item_class == 3)
    count = pipe_count();
  else if (item_class == 2)
    count = node_count();
  else if (item_class == 4)
    count = cust_count();
  else if (item_class == 9)
    count = gtx_count();
  else if (item_class == 25)
    count = ugd_count();
  count = std::max(count, 0);
  std::vector<int32_t>& set = pick_state().Selection_Set;
  // Empties the selection and makes room for a match on each record. A ranking refused just below
  // therefore ends with nothing selected.
  set.assign(size_t(count) + 1, 0);
  if (ranking(relation)) {
    // A count that is no number ranks nothing (the dialogs refuse one typed).
    int32_t n = 0;
    double typed_count = 0;
    if (!nv::shell::whole_number(value_text, typed_count) ||
        !nv::platform::to_int32_half_even(typed_count, n) || n < 0)
      return;
    // Asking for the 10 largest of 4 records ranks 4 positions.
    Begin_Ranking(relation, std::min(n, count));
  }
  // With preference 8 set, live records are taken without any facility test. Otherwise the run
  // goes on as an every-record search, so that the loop applies its filters.
  if (relation == kRelAll) {
    if (nv::shell::settings_globals().Preferences[8] != 0) {
      for (int32_t r = 1; r <= count; ++r) {
        const bool live = item_class == 3   ? GetPdtChanged(r) >= 0
                          : item_class == 2 ? GetNdtChanged(r) >= 0
                          : item_class == 4 ? GetCdtChanged(r) >= 0
                          : item_class == 9 ? GetGtxDeleted(r) == 0
                                            : GetUgdDeleted(r) == 0;
        if (live) append_match(r);
      }
      return;
    }
    relation = kRelEveryRecord;
  }
  std::string find_text;
  int32_t find_length = 0;
  // The range test relies on the four text relations having consecutive codes from kRelLike to
  // kRelEndsWith. For other relations find_text stays empty and is not read.
  if (relation >= kRelLike && relation <= kRelEndsWith) {
    find_text = upper(nv::shell::Buffer_To_Text(value_text));
    find_length = int32_t(find_text.size());
  }
  if (item_class == 3) Query_Pipes(field, relation, value_text, find_text, find_length, count, value_code);
  if (item_class == 2) Query_Nodes(field, relation, value_text, find_text, find_length, count, value_code);
  if (item_class == 4) Query_Custs(field, relation, value_text, find_text, find_length, value_code, count);
  if (item_class == 9) Query_Gtx(field, relation, value_text, find_text, find_length, value_code, count);
  if (item_class == 25) {
    // The item kind is not the stored graphic type: kind 8 is stored as type 0, and other kinds go
    // through as they are.
    const int16_t type = kind == 1 ? 1 : kind == 8 ? 0 : kind;
    Query_Ugd(field, relation, value_text, find_text, find_length, value_code, count, type);
  }
  // Comes last because it replaces the set's contents with the ranked records. A load search
  // cancelled in its unit dialog has collected nothing, so the count is 0 here as well.
  if (ranking(relation)) End_Ranking(relation);
}

}  // namespace nv::editor
