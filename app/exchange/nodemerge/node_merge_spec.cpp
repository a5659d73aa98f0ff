/*
 * The node merge settings pass through here on their way from a text file to the nodes. The writer
 * lays a NodeMergeSpec out as lines at fixed positions, and the reader takes them back by number,
 * so the two must change together. read_node_merge_options then reduces the typed texts to checked
 * numbers and to the rows a merge acts on. For a matched node the merge first asks
 * merged_place_fits whether the new place may be used, then hands each value to
 * write_merged_node_value, where the row's code picks the store field and the conversion.
 */
#include "exchange/nodemerge/node_merge_spec.h"

#include <algorithm>
#include <cmath>

#include "base/path_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/edit_nodes.h"
#include "exchange/csv/csv_import.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_tools.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

// True for an empty text as well as for one of spaces only.
bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// A number for the file: "." as the decimal mark, never the user's.
std::string file_number(const std::string& typed) {
  return nv::platform::vb_cstr(nv::shell::Text_To_Num(typed));
}

// An empty text passes as whole, so a blank line in the file is handed on to whole() and does not
// count as unreadable.
bool is_whole(const std::string& s) {
  int64_t v = 0;
  const std::string t = nv::shell::Buffer_To_Text(s, 0);
  return t.empty() || nv::platform::parse_int(t, v);
}

}  // namespace

// The writer keeps a row only when both texts are filled; read_node_merge_options asks for a
// source and a code instead, and does not look at the caption.
bool NodeMergeRow::assigned() const { return !blank(caption) && !blank(source); }

bool write_node_merge_spec(const std::string& path, const NodeMergeSpec& s) {
  std::string out;
  auto line = [&](const std::string& v) { out += v + "\r\n"; };
  const double fuzzy = nv::shell::Text_To_Num(s.fuzzy);
  // A negative tolerance is stored as 0.
  line(nv::platform::vb_cstr(fuzzy < 0 ? 0 : fuzzy));
  line(s.source_units);
  line(s.model_units);
  line(std::to_string(s.projection != 0 ? 1 : 0));
  line(std::to_string(s.search));
  line(std::to_string(s.load));
  line(file_number(s.scale));
  line(file_number(s.shift_x));
  line(file_number(s.shift_y));
  line(std::to_string(s.negate_load != 0 ? 1 : 0));
  line(std::to_string(kNodeMergeRows));
  for (int i = 1; i <= kNodeMergeRows; ++i) {
    // Slot 0 is unused. A spec with a shorter rows vector is allowed: the rows it lacks are
    // written as empty ones.
    const NodeMergeRow& r = size_t(i) < s.rows.size() ? s.rows[size_t(i)] : NodeMergeRow{};
    if (r.assigned()) {
      line(std::to_string(r.code)), line(r.caption), line(r.source);
    } else {
      line(""), line(""), line("");
    }
  }
  // The whole text is built before the file is touched, and the outcome of this one replacement is
  // what the caller gets.
  return nv::platform::replace_file_contents(path, out);
}

bool read_node_merge_spec(const std::string& path, NodeMergeSpec& s) {
  OptionLines f;
  if (nv::model::File_Exists(path, 0) == 0 || !f.read(path)) return false;
  const size_t have = f.count();
  // Lines count from 1. A shorter file is accepted: each setting past its end keeps what the
  // caller put in the spec.
  auto has = [&](size_t i) { return i <= have; };
  if (has(1)) s.fuzzy = f.text(1);
  if (has(2)) s.source_units = f.text(2);
  if (has(3)) s.model_units = f.text(3);
  if (has(4) && is_whole(f.text(4))) s.projection = f.whole(4) != 0 ? 1 : 0;
  if (has(5) && is_whole(f.text(5))) s.search = f.whole(5);
  if (has(6) && is_whole(f.text(6))) s.load = f.whole(6);
  if (has(7)) s.scale = f.text(7);
  if (has(8)) s.shift_x = f.text(8);
  if (has(9)) s.shift_y = f.text(9);
  if (has(10) && is_whole(f.text(10))) s.negate_load = f.whole(10) != 0 ? 1 : 0;
  const int n = has(11) ? std::clamp<int>(f.whole(11), 0, kNodeMergeRows) : 0;
  // All rows are emptied first, so none from an earlier read survives beyond the file's count.
  // Slot 0 is made too, which lets row numbers serve as indexes.
  s.rows.assign(kNodeMergeRows + 1, NodeMergeRow{});
  for (int i = 1; i <= n; ++i) {
    const size_t at = 12 + size_t(i - 1) * 3;
    NodeMergeRow& r = s.rows[size_t(i)];
    r.code = is_whole(f.text(at)) ? f.whole(at) : 0;
    r.caption = f.text(at + 1);
    r.source = f.text(at + 2);
  }
  return true;
}

// On false the caller's options are left untouched, since nothing is assigned before the file has
// been read.
bool read_node_merge_options(const std::string& path, NodeMergeOptions& o) {
  NodeMergeSpec s;
  s.search = 0;
  if (!read_node_merge_spec(path, s)) return false;
  const double fuzzy = nv::shell::Text_To_Num(s.fuzzy);
  // The bound of 1e30 keeps the cast within what a float can hold. Text giving an infinite,
  // undefined or huge number yields 0, as does a negative one.
  o.tolerance = std::isfinite(fuzzy) && std::abs(fuzzy) < 1e30 ? float(std::max(0.0, fuzzy)) : 0.0f;
  o.search = s.search;
  o.load = s.load;
  const double scale = nv::shell::Text_To_Num(s.scale);
  // A scale that is not above 0 reads as 1, as the dialog shows it.
  o.scale = scale > 0 && scale < 1e30 ? float(scale) : 1.0f;
  o.shift_x = nv::shell::Text_To_Num(s.shift_x);
  o.shift_y = nv::shell::Text_To_Num(s.shift_y);
  // The sign is applied to the incoming load before the add, replace or larger rule, never to the
  // load the node has.
  o.load_sign = s.negate_load != 0 ? -1 : 1;
  // Options used a second time must not keep the rows of the earlier file.
  o.rows.clear();
  for (int i = 1; i <= kNodeMergeRows; ++i)
    if (!blank(s.rows[size_t(i)].source) && s.rows[size_t(i)].code != 0) o.rows.push_back(s.rows[size_t(i)]);
  // A known pressure sets the load's flag too: a file that gives the load's
  // flag as well has it written after, so the file's stands.
  std::stable_partition(o.rows.begin(), o.rows.end(), [](const NodeMergeRow& r) { return r.code != 306; });
  return true;
}

namespace {
// A merged value's number, read as the file readers read one.
double merged_number(const std::string& value) { return nv::shell::Text_To_Num(value); }
}  // namespace

bool write_merged_node_value(int32_t node, int32_t code, const std::string& value, const NodeMergeOptions& o,
                             const std::string& record, const std::string& field) {
  const std::string text = nv::shell::Make_Dll_Buffer(value);
  const double v = merged_number(value);
  // Casting a double beyond the float range is undefined, so such a value becomes 0 here; an
  // undefined number fails the comparison and becomes 0 too. X and Y use v and keep double
  // precision.
  const float f = std::abs(v) <= 3.4e38 ? float(v) : 0.0f;
  double checked = 0;
  // Only codes stored as single numbers are checked, and before the switch, so a refused value
  // leaves the node as it was. Names, units, flags and coordinates pass by.
  if ((code == 302 || code == 313 || code == 345 || code == 305) &&
      !Import_Number(value, FieldHolds::single, record, field, checked))
    return false;
  char none[64] = {};
  switch (code) {
    case 301:
      Import_Name_Node(node, value, msg::kLogNameKeptTail);
      return true;
    case 302:
    case 313:
    case 345:
      SetNdtVal(node, int16_t(code), "", f);
      return true;
    case 304:
      // The unit's spelling and its factor are separate fields, 304 with 362 and 309 with 363.
      // Both are written together, since a new unit beside the old factor would disagree with it.
      SetNdtVal(node, 304, nv::shell::Make_Dll_Buffer(nv::shell::Unit_Spelling("PUS", value)).c_str(), 0);
      SetNdtVal(node, 362, "", nv::shell::Get_Unit_Factor("PUS", nv::shell::Buffer_To_Text(value, 0)));
      return true;
    case 309:
      SetNdtVal(node, 309, nv::shell::Make_Dll_Buffer(nv::shell::Unit_Spelling("QUS", value)).c_str(), 0);
      SetNdtVal(node, 363, "", nv::shell::Get_Unit_Factor("QUS", nv::shell::Buffer_To_Text(value, 0)));
      return true;
    case 305: {
      // With load_sign -1 a value of 12 becomes -12; added to a node's 20 it gives 8.
      const float mine = float(o.load_sign * f);
      const float e = float(GetNdtVal(node, none, 305));
      float out = mine;
      if (o.load == 0) out = e + mine;
      // The larger is by size when neither load is above 0: -5 and -8 give -8. Once one is
      // positive the plain maximum is taken, so -5 and 3 give 3.
      if (o.load == 2) out = (e > 0 || mine > 0) ? std::max(e, mine) : std::min(e, mine);
      SetNdtVal(node, 305, "", out);
      return true;
    }
    case 303:
    case 306: {
      // Our exports write whether a value is known as Yes or No; the store
      // keeps 0 for a known one. Any other text says nothing.
      const std::string t = nv::platform::ascii_upper(nv::shell::Buffer_To_Text(value, 0));
      // Only the first character that is not a space counts, in either case: " yes" gives 0 and
      // "No" gives 1. Blank or other text returns false and leaves the flag alone.
      const std::size_t at = t.find_first_not_of(' ');
      if (at == std::string::npos || (t[at] != 'Y' && t[at] != 'N')) return false;
      nv::editor::Set_Node_Known_Flag(node, code, t[at] == 'Y' ? 0 : 1);
      return true;
    }
    // Placed as the match was made: a node found by place stays where it
    // was found, in full precision.
    case 321:
      // The source value is scaled and shifted by the same Scale_Offset call that the place check
      // uses, so what was checked is what is stored. X and Y differ only in their shift.
      SetNdtVal(node, 321, "", Scale_Offset(o.scale, o.shift_x, v));
      return true;
    case 322:
      SetNdtVal(node, 322, "", Scale_Offset(o.scale, o.shift_y, v));
      return true;
    default:
      return false;
  }
}

// Limits apply to the pair, so a record giving X alone is tested with the node's present Y. The
// call must come before either coordinate is written, or the node's own value would no longer be
// the old one.
bool merged_place_fits(int32_t node, const std::string* x, const std::string* y, const NodeMergeOptions& o,
                       const std::string& record) {
  // With neither coordinate given the node does not move, so nothing is tested or logged.
  if (!x && !y) return true;
  // Each coordinate read as the merge writes it, or the node's own.
  char none[64] = {};
  // Only a text from the record is scaled and shifted; the node's own coordinate is already in
  // model terms.
  const auto at = [&](const std::string* text, double shift, int32_t code) {
    return text ? Scale_Offset(o.scale, shift, merged_number(*text)) : GetNdtVal(node, none, code);
  };
  return merged_place_fits(at(x, o.shift_x, 321), at(y, o.shift_y, 322), record);
}

// This only tests and logs. Keeping the place is up to the caller, which must skip both 321 and
// 322 on false.
bool merged_place_fits(double x, double y, const std::string& record) {
  if (nv::model::Within_Coord_Limits(x, y)) return true;
  Import_Log_Line(msg::kLogRecordHead + record, "", " - " + nv::model::Coord_Limits_Words() + " - Place Kept",
                  0);
  return false;
}

// Labels are for display and are not read back. The shapefile flag changes code 305 alone, and an
// unlisted code shows its number, such as "Field 362".
std::string node_merge_label(int32_t code, bool shapefile) {
  switch (code) {
    case 301:
      return "Name";
    case 302:
      return "Pressure";
    case 303:
      return "Pressure Known";
    case 304:
      return "Pressure Units";
    case 306:
      return "Load Known";
    case 305:
      return shapefile ? "Load, Base" : "Load";
    case 309:
      return "Load Units";
    case 313:
      return "Z-Coordinate";
    case 321:
      return "X-Coordinate";
    case 322:
      return "Y-Coordinate";
    case 345:
      return "Elevation";
    default:
      return "Field " + std::to_string(code);
  }
}

}  // namespace nv::exchange
