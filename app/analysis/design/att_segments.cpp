/*
 * Measures the attribute segments of pipes and service lines and maintains the field sets that
 * describe them. Segment numbers come from walking the vertices in order, starting at 1 and
 * stepping up at each marker. Field sets are slots in no fixed order: SEG_IDX_n says which segment
 * set n holds, and 0 marks it free, so a segment's set is searched for by value. The readers and
 * writers share the current record of the kind's attached table, so that record has to be
 * positioned before they are called. Splitting and merging renumber SEG_IDX and, for customers,
 * FTG_SEG together.
 */
#include "analysis/design/att_segments.h"

#include <cmath>

#include "analysis/design/design_method.h"
#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/att_types.h"
#include "data/attributes/data_lists.h"
#include "data/attributes/record_access.h"
#include "store/nv10gdi.h"

namespace nv::analysis::design {

namespace {

// Null for an unknown kind, an unattached table or one without a dynaset. The kind is checked
// first because it indexes the array. The attribute state keeps ownership of the result.
nv::dbtable::Recordset* dynaset(int16_t kind) {
  if (kind != kSegCust && kind != kSegPipe) return nullptr;
  nv::data::AttKindState& k = nv::data::att_state().kinds[size_t(kind)];
  if (k.settings.Attached == 0 || !k.Dynaset) return nullptr;
  return k.Dynaset.get();
}

// A service line is divided by three vertex kinds, a pipe by one; other kinds only bend the path.
bool is_marker_of(int16_t kind, int16_t vertex_kind) {
  if (kind == kSegPipe) return vertex_kind == kVtxPipeAttr;
  return vertex_kind == kVtxServiceAttr || vertex_kind == kVtxGovernor || vertex_kind == kVtxBranchTap;
}

// False also when either end is 0, so callers need no test of their own for a feature without
// vertices.
bool vertex_range(int32_t record, int16_t kind, int32_t& first, int32_t& last) {
  first = last = 0;
  if (kind == kSegPipe) {
    GetPXY(record, &first, &last);
  } else if (kind == kSegCust) {
    double x, y, tx, ty;
    GetCXY(record, &x, &y, &tx, &ty, &first, &last);
  } else {
    return false;
  }
  return first != 0 && last != 0;
}

int16_t vertex_kind(int32_t v) { return int16_t(GetVtxVal(v, 802)); }
// A vertex with 0 here is stepped over by the walks, so neither its position nor its kind counts.
bool live_vertex(int32_t v) { return GetVtxVal(v, 801) != 0; }

// Walks the path from start through the vertices to end, closing a segment
// at each marker while segments remain below the limit.
template <size_t N>
float walk_lengths(int32_t first, int32_t last, int16_t kind, double sx, double sy, double ex, double ey,
                   std::array<float, N>& out) {
  // Element 0 is kept for the count, so the array of 6 holds five segments and the array of 11
  // holds ten.
  const int16_t limit = int16_t(N - 1);
  int16_t count = 1;
  double sum = 0, px = sx, py = sy;
  for (int32_t v = first; v <= last; ++v) {
    if (!live_vertex(v)) continue;
    const double x = GetVtxVal(v, 803), y = GetVtxVal(v, 804);
    sum += nv::shell::Calc_Distance(px, py, x, y, 0, 0, 0);
    px = x, py = y;
    // With a marker 30 from the start, an ordinary vertex 50 further on and the end 20 beyond
    // that, out[1] is 30, out[2] is 70 and the result is 2. Once count reaches the limit, markers
    // no longer reset the sum.
    if (is_marker_of(kind, vertex_kind(v)) && count < limit) {
      out[size_t(count)] = float(sum);
      sum = 0;
      ++count;
    }
  }
  sum += nv::shell::Calc_Distance(px, py, ex, ey, 0, 0, 0);
  out[size_t(count)] = float(sum);
  return count;
}

// What one coordinate unit measures in the model's length unit.
float length_factor() { return float(nv::shell::Calc_Distance(1, 0, 0, 0, 2, 0, 0)); }

// The count in element 0 is neither scaled nor summed. Unused elements are 0 from the caller's
// fill, so summing the whole array is harmless.
template <size_t N>
float finish_lengths(std::array<float, N>& out, int16_t count, float factor) {
  out[0] = float(count);
  float total = 0;
  for (size_t i = 1; i < N; ++i) {
    out[i] = float(out[i] * factor);
    total += out[i];
  }
  return total;
}

// Numbers the segment that ends at the first vertex of stop_kind, or gives 0 if there is none.
// With kinds 3, 1, 5, a stop at 5 and 3 among those counted, the result is 2.
template <size_t N>
int16_t walk_to_marker(int32_t customer, int16_t stop_kind, const int16_t (&counted)[N]) {
  double x, y, tx, ty;
  int32_t first = 0, last = 0;
  GetCXY(customer, &x, &y, &tx, &ty, &first, &last);
  if (first == 0 || last == 0) return 0;
  int16_t n = 1;
  for (int32_t v = first; v <= last; ++v) {
    if (!live_vertex(v)) continue;
    const int16_t k = vertex_kind(v);
    if (k == stop_kind) return n;
    for (int16_t c : counted)
      if (k == c) ++n;
  }
  return 0;
}

}  // namespace

int16_t field_set_count(int16_t kind) {
  return kind == kSegCust ? kServiceSets : kind == kSegPipe ? kPipeSets : int16_t(0);
}

std::string family_field(const std::string& family, int n) { return family + "_" + std::to_string(n); }

// Without an attached table the text is empty, and the numeric readers built on this then give 0.
std::string att_text(int16_t kind, const std::string& name) {
  if (!dynaset(kind)) return "";
  return nv::data::Get_Att_Scan_Value(kind, name, 0);
}

double att_num(int16_t kind, const std::string& name) { return nv::shell::Text_To_Num(att_text(kind, name)); }
int16_t att_int16(int16_t kind, const std::string& name) {
  return nv::shell::Text_To_Int16(att_text(kind, name));
}

// Does nothing without an attached table, so a caller learns from begin_att_edit, not from here,
// whether writing is possible.
void att_set(int16_t kind, const std::string& name, const std::string& value) {
  if (dynaset(kind)) nv::data::Set_Att_Value(kind, name, value, 0);
}

namespace {
std::string value_text(double value) {
  if (!std::isfinite(value)) return {};  // no value, never "nan"
  char buf[40];
  // Nine significant digits bring a float back unchanged.
  std::snprintf(buf, sizeof buf, "%.9g", value);
  return buf;
}
}  // namespace

void att_set(int16_t kind, const std::string& name, double value) { att_set(kind, name, value_text(value)); }

// False also when the table has no current record; the caller must then leave out both the
// assignments and the store.
bool begin_att_edit(int16_t kind) {
  nv::dbtable::Recordset* d = dynaset(kind);
  if (!d || d->record() < 0) return false;
  d->Edit();
  return true;
}

// A failed store shows no message here: it is counted in the shared tally, which keeps the first
// reason recorded.
void store_att_edit(int16_t kind) {
  nv::dbtable::Recordset* d = dynaset(kind);
  if (!d || d->Update()) return;
  // The row as it was: what was set in it is lost, and said so.
  d->CancelUpdate();
  nv::data::AttWriteTally& t = nv::data::att_write_tally();
  ++t.refused;
  if (t.refusal.empty()) t.refusal = "The Attribute Record Could Not Be Written...";
}

// Gives 0 both for no vertices and for no markers; Set_Att_Marker checks the range first to tell
// the two apart.
int16_t Count_Att_Markers(int32_t record, int16_t kind) {
  int32_t first, last;
  if (!vertex_range(record, kind, first, last)) return 0;
  return int16_t(GetVtxAttCount(first, last));
}

// The vertex itself is included in the count, so a marker yields the segment beyond it and an
// ordinary vertex the segment it lies in.
int16_t Vertex_Seg_Number(int32_t record, int32_t vertex, int16_t kind) {
  int32_t first, last;
  if (!vertex_range(record, kind, first, last)) return 0;
  int16_t n = 1;
  for (int32_t v = first; v <= vertex && v <= last; ++v)
    if (live_vertex(v) && is_marker_of(kind, vertex_kind(v))) ++n;
  return n;
}

// The result is the field suffix as text, empty when no set holds the segment. If two sets claim
// it, the lower one wins. Segment 0 would match a free set.
std::string Segment_Field_Set(int16_t segment, int16_t kind) {
  const int16_t sets = field_set_count(kind);
  for (int16_t n = 1; n <= sets; ++n)
    if (att_num(kind, family_field("SEG_IDX", n)) == segment) return std::to_string(n);
  return "";
}

// A result of 0 means that the sets are used up, and insert_segment then leaves the record alone.
int16_t Free_Seg_Field_Set(int16_t kind) {
  const int16_t sets = field_set_count(kind);
  for (int16_t n = 1; n <= sets; ++n)
    if (att_int16(kind, family_field("SEG_IDX", n)) == 0) return n;
  return 0;
}

float Calc_Pipe_Seg_Lengths(int32_t pipe, PipeLengths& out) {
  out.fill(0);
  char t[64] = {};
  const int32_t from = int32_t(GetPdtVal(pipe, t, 81)), to = int32_t(GetPdtVal(pipe, t, 82));
  // Without both end nodes there is nothing to measure, and the count and lengths stay 0.
  if (from <= 0 || to <= 0) return finish_lengths(out, 0, 0);
  const double fx = GetNdtVal(from, t, 321), fy = GetNdtVal(from, t, 322);
  const double tx = GetNdtVal(to, t, 321), ty = GetNdtVal(to, t, 322);
  const int32_t style = int32_t(GetPdtVal(pipe, t, 28));
  int16_t count = 0;
  // Style 0 is one straight leg between the nodes, 4 follows the vertices and 1 is an arc. Another
  // style leaves the count at 0.
  if (style == 0) {
    out[1] = float(nv::shell::Calc_Distance(fx, fy, tx, ty, 0, 0, 0));
    count = 1;
  } else if (style == 4) {
    int32_t first = 0, last = 0;
    GetPXY(pipe, &first, &last);
    if (first == 0 || last == 0) first = 1, last = 0;  // no vertices: one leg
    count = int16_t(walk_lengths(first, last, kSegPipe, fx, fy, tx, ty, out));
  } else if (style == 1) {
    // An arc is one segment as long as the pipe's own length.
    char units[64] = {};
    const double len = GetPdtVal(pipe, t, 9);
    GetPdtVal(pipe, units, 10);
    const double to_ft = nv::shell::Get_Unit_Factor("LUS", nv::shell::Buffer_To_Text(units));
    const double per = nv::shell::Get_Unit_Factor("LUS", nv::shell::model_values().Unit_Names[2]);
    out[0] = 1;
    // Converts the pipe's own length to the model's unit: 300 with a pipe factor of 1 and a model
    // factor of 3 gives 100. A pipe factor that is not positive counts as 1, and a model factor
    // that is not positive leaves the length as it is.
    out[1] = per > 0 ? float(len * (to_ft > 0 ? to_ft : 1) / per) : float(len);
    // Returns past finish_lengths, whose coordinate factor would scale a length that is already in
    // the model's unit.
    return out[1];
  }
  return finish_lengths(out, count, length_factor());
}

float Calc_Service_Seg_Lengths(int32_t customer, ServiceLengths& out) {
  out.fill(0);
  char t[64] = {};
  int16_t count = 0;
  // A 0 here leaves the count and lengths at 0, a result on which Tidy_Service_Field_Sets frees no
  // set for its length.
  if (GetCdtVal(customer, t, 433) != 0) {
    double x, y, tx, ty;
    int32_t first = 0, last = 0;
    GetCXY(customer, &x, &y, &tx, &ty, &first, &last);
    const int32_t type = int32_t(GetCdtVal(customer, t, 418));
    if (type == 0) {
      out[1] = float(nv::shell::Calc_Distance(x, y, tx, ty, 0, 0, 0));
      count = 1;
    } else if (type == 4) {
      if (first == 0 || last == 0) first = 1, last = 0;
      // Runs from the tap point to the customer point, so segment 1 starts at the tap.
      count = int16_t(walk_lengths(first, last, kSegCust, tx, ty, x, y, out));
    }
  }
  return finish_lengths(out, count, length_factor());
}

// The lower of two sets naming the same segment keeps it: SEG_IDX values 1, 2, 2 become 1, 2, 0.
// The other fields of the freed set stay as they are. Call it within an open edit.
void Clear_Dup_Pipe_Field_Sets() {
  for (int16_t n = 1; n <= kPipeSets; ++n) {
    const double s = att_num(kSegPipe, family_field("SEG_IDX", n));
    if (s == 0) return;
    for (int16_t m = int16_t(n + 1); m <= kPipeSets; ++m)
      if (att_num(kSegPipe, family_field("SEG_IDX", m)) == s)
        att_set(kSegPipe, family_field("SEG_IDX", m), 0.0);
  }
}

void Tidy_Service_Field_Sets() {
  // Zero lengths are freed only while some segment measures: a service
  // taken off its main measures nothing and keeps its segment data.
  bool measured = false;
  for (int16_t n = 1; n <= kServiceSets; ++n)
    if (att_num(kSegCust, family_field("SEG_IDX", n)) != 0 &&
        att_num(kSegCust, family_field("LENGTH", n)) != 0)
      measured = true;
  for (int16_t n = 1; n <= kServiceSets; ++n) {
    const double s = att_num(kSegCust, family_field("SEG_IDX", n));
    if (s == 0) return;
    for (int16_t m = int16_t(n + 1); m <= kServiceSets; ++m)
      if (att_num(kSegCust, family_field("SEG_IDX", m)) == s)
        att_set(kSegCust, family_field("SEG_IDX", m), 0.0);
    // With lengths 40 and 0 in sets 1 and 2, set 2 is freed; with both 0 this test frees neither.
    if (measured && att_num(kSegCust, family_field("LENGTH", n)) == 0)
      att_set(kSegCust, family_field("SEG_IDX", n), 0.0);
  }
}

// Resets the composite fields within the caller's open edit, and the customer's marks in the
// design state, which are held apart from the record. The -1 in COMP_SEG_1 and COMP_SEG_2 is below
// the first segment number, so a later marking finds no change to place.
void Clear_Composite_Results(int32_t customer) {
  for (const char* f : {"COMP_SEG_1", "COMP_DEL_1", "COMP_SEG_2", "COMP_DEL_2"}) att_set(kSegCust, f, -1.0);
  for (const char* f : {"COMP_D1_1", "COMP_D1_2", "COMP_D2_1", "COMP_D2_2"})
    att_set(kSegCust, f, std::string());
  for (const char* f : {"COMP_L1_1", "COMP_L1_2", "COMP_L2_1", "COMP_L2_2"}) att_set(kSegCust, f, 0.0);
  design_state().Set_CXY_Change(customer, 0, 0, 0, 0);
}

namespace {

// Splits segment q: the part before the new marker stays q and the part after it becomes q + 1 in
// a free set. The record, the free set and the edit are secured in turn before anything is
// assigned, so a failure at any of them changes nothing.
void insert_segment(int16_t kind, const std::string& link, int16_t q, int16_t count,
                    std::initializer_list<const char*> copied) {
  if (!nv::data::Find_Att_Record(kind, link, 1)) return;
  const int16_t f = Free_Seg_Field_Set(kind);
  if (f == 0) return;
  // Becomes 0 when no set describes q; the new set is then numbered, but nothing is copied into
  // it.
  const int16_t from = nv::shell::Text_To_Int16(Segment_Field_Set(q, kind));
  if (!begin_att_edit(kind)) return;
  const int16_t sets = field_set_count(kind);
  // With q 2, count 3 and SEG_IDX 1, 2, 3 in the first sets, the 3 becomes 4 and set 4 takes the
  // new 3. When q is the last segment, nothing follows it and the shift is skipped. Fittings on
  // later segments move along, while those on q stay there.
  if (q < count) {
    for (int16_t n = 1; n <= sets; ++n) {
      const double s = att_num(kind, family_field("SEG_IDX", n));
      if (s > q) att_set(kind, family_field("SEG_IDX", n), s + 1);
      if (kind == kSegCust) {
        const double g = att_num(kind, family_field("FTG_SEG", n));
        if (g > q) att_set(kind, family_field("FTG_SEG", n), g + 1);
      }
    }
  }
  att_set(kind, family_field("SEG_IDX", f), double(q + 1));
  // The new segment starts without fittings, whatever the reused set held before.
  if (kind == kSegCust) att_set(kind, family_field("FTG_CNT", f), 0.0);
  // The new part inherits the description of the segment it was cut from. LENGTH is not in either
  // list; Set_Att_Marker updates the lengths afterwards.
  if (from > 0)
    for (const char* stem : copied)
      att_set(kind, family_field(stem, f), att_text(kind, family_field(stem, from)));
  store_att_edit(kind);
}

}  // namespace

// For v 3 with lengths 40, 25, 15, 10 in sets 1 to 4, set 2 becomes 40, set 4 is renumbered from 4
// to 3 and set 3 is freed. Segment 1 has no predecessor to merge into, so v below 2 does nothing.
void Remove_Seg_Boundary(int16_t kind, int16_t v) {
  const int16_t sets = field_set_count(kind);
  if (sets == 0 || v < 2) return;
  // Emptied first so that the message covers this removal alone; the destructor below gives it on
  // leaving the function.
  nv::data::att_write_tally() = {};
  struct SaidAfter {
    ~SaidAfter() { nv::data::Say_Att_Refusals("The Segment Boundary Was Removed"); }
  } said;
  // Both sets are looked up before the renumbering, which for a while leaves two sets with the
  // number v.
  const int16_t a = nv::shell::Text_To_Int16(Segment_Field_Set(v, kind));
  const int16_t b = nv::shell::Text_To_Int16(Segment_Field_Set(int16_t(v - 1), kind));
  const int16_t table = kind == kSegCust ? nv::data::kAttCust : nv::data::kAttPipe;
  // Each store its own update of the current record.
  const auto store = [table](const std::string& name, double value) {
    nv::data::Update_Att_Value(table, "", name, 0, value_text(value));
  };
  if (a > 0 && b > 0)
    store(family_field("LENGTH", b),
          double(float(att_num(kind, family_field("LENGTH", b)) + att_num(kind, family_field("LENGTH", a)))));
  for (int16_t n = 1; n <= sets; ++n) {
    const double s = att_num(kind, family_field("SEG_IDX", n));
    if (s > v) store(family_field("SEG_IDX", n), s - 1);
  }
  if (kind == kSegCust)
    for (int16_t n = 1; n <= sets; ++n) {
      const double f = att_num(kind, family_field("FTG_SEG", n));
      // The test includes v, unlike the one for SEG_IDX: fittings of the merged segment pass to v
      // - 1, while its own set is freed below.
      if (f >= v) store(family_field("FTG_SEG", n), f - 1);
    }
  if (a > 0) store(family_field("SEG_IDX", a), 0);
}

void Insert_Service_Segment(const std::string& link, int16_t q, int16_t count) {
  // A service segment also passes on SIZE_GP and SIZE, which the pipe list does not have.
  insert_segment(kSegCust, link, q, count,
                 {"SIZE_GP", "SURFACE", "OWNER", "ORIENT", "JOINT", "PACKAGE", "RESTATE", "SIZE"});
}

void Insert_Pipe_Segment(const std::string& link, int16_t q, int16_t count) {
  insert_segment(kSegPipe, link, q, count, {"SURFACE", "OWNER", "ORIENT", "JOINT", "PACKAGE", "RESTATE"});
}

std::string Cust_Layout_Version() {
  const auto& defs = nv::data::att_state().kinds[size_t(nv::data::kAttCust)].Field_Defs;
  // Gives -1 for a field the table lacks, so a test for below 0 means absent. Index 0 counts as
  // not found, as the definitions are read from element 1.
  const auto type_of = [&](const std::string& name) -> int16_t {
    const int32_t i = nv::data::Find_Att_Field(nv::data::kAttCust, name);
    return i > 0 && size_t(i) < defs.size() ? defs[size_t(i)].Field_Type : int16_t(-1);
  };
  if (defs.size() < 2 || nv::shell::Buffer_To_Text(defs[1].Field_Name) != "LINK_ID") return "";
  // What the sizing, the marks and the panel pages read of every current layout.
  for (const char* stem : {"SEG_IDX", "LENGTH", "SIZE", "SIZE_GP", "P1", "P2", "VEL", "FTG_SEG", "FITTING"})
    for (int n = 1; n <= kServiceSets; ++n)
      if (type_of(family_field(stem, n)) < 0) return "";
  for (const char* f :
       {"COMP_SEG_1", "COMP_SEG_2", "COMP_D1_1", "COMP_D1_2",  "COMP_D2_1",  "COMP_D2_2",  "COMP_L1_1",
        "COMP_L1_2",  "COMP_L2_1",  "COMP_L2_2", "COMP_DEL_1", "COMP_DEL_2", "ALLOW_CALC", "CONNECT",
        "TERM",       "DP_MAX_1",   "P_MIN_1",   "DP_MAX_2",   "HOURLY_Q",   "HOURLY_QUS", "P1"})
    if (type_of(f) < 0) return "";
  const int16_t t = type_of("FITTING_1");
  // UK fittings are codes, US ones names.
  const bool coded_fittings = t == 3 || t == 4 || t == 6 || t == 7 || t == 19 || t == 20 || t == 21;
  // The fitting type and the method's own field must agree: coded fittings in a table with REG_P
  // but no GOV_SET_P give an empty version.
  if (coded_fittings && type_of("GOV_SET_P") >= 0) return "9.1";
  if (!coded_fittings && type_of("REG_P") >= 0) return "9.0";
  return "";
}

// The governor's own kind is not counted, so the result is the segment that ends at it, or 0
// without a governor. Branch_Tap_Segment swaps the two roles.
int16_t Governor_Segment(int32_t customer) {
  static const int16_t counted[] = {kVtxServiceAttr, kVtxBranchTap};
  return walk_to_marker(customer, kVtxGovernor, counted);
}

int16_t Branch_Tap_Segment(int32_t customer) {
  static const int16_t counted[] = {kVtxServiceAttr, kVtxGovernor};
  return walk_to_marker(customer, kVtxBranchTap, counted);
}

// An empty text keeps its column: "A", "" and "C" give "A,,C".
std::string CSV_Row_Text(const std::vector<std::string>& texts) {
  std::string line;
  for (size_t i = 0; i < texts.size(); ++i) line += (i ? "," : "") + texts[i];
  return line;
}

// Appends to what out already holds and ends the row with CR LF.
void Write_CSV_Row(std::string& out, const std::vector<std::string>& texts) {
  out += CSV_Row_Text(texts) + "\r\n";
}

// Empties the texts but keeps their number, so the columns can still be filled by index.
void Clear_Row_Texts(std::vector<std::string>& texts) {
  for (auto& t : texts) t.clear();
}

}  // namespace nv::analysis::design
