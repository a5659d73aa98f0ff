// The store's side of the table of ranges (store/model/field_ranges.cpp,
// which the solver compiles too): what reads the open model, and the hook
// a refusal tells.
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/num_text.h"
#include "store/model/binding.h"
#include "store/model/exports_records.h"
#include "store/model/field_ranges.h"
#include "store/model/records_state.h"

namespace nv::store {
namespace {

// Null until SetValueRefusedHook gives one, and null again if it is passed null. refuse_value
// tests it on each call, so a refusal works the same without a listener.
NvValueRefusedFn g_refused_hook = nullptr;

// The atmosphere the solve adds at a link's outlet, as the node holds it.
double outlet_atmosphere_psi(const Pdt& p) {
  // A link whose outlet node is not found reads as zero atmosphere, so its values are still
  // checked, with nothing added for the outlet.
  const Ndt* to = records().ndt.at(p.ToNode);
  return to ? atmosphere_psi(*to) : 0;
}

}  // namespace

bool link_value_fits(const Pdt& p, int32_t index, int32_t code, double v, FieldRefusal& why) {
  // Index 0 is the scratch record, so its ToNode is not followed and the atmosphere is taken as 0.
  return link_value_fits_at(p, index, code, v, index > 0 ? outlet_atmosphere_psi(p) : 0, why);
}

bool file_line_value(FieldRecord kind, int32_t code, const std::string& line, double& out,
                     FieldRefusal& why) {
  double v = 0;
  if (!nv::platform::parse_double(line, v)) {
    // No number at all: the field's own words, as for one past its range.
    file_value_fits(kind, code, std::numeric_limits<double>::quiet_NaN(), why);
    // Set after the call above, so the flag stands whatever that call writes into why. The call's
    // own result is dropped, since NaN is passed only to get the field's words.
    why.no_number = true;
    return false;
  }
  if (!file_value_fits(kind, code, v, why)) return false;
  out = v;
  return true;
}

// The return is the same with or without a hook. The hook runs before the setter returns and is
// handed why's own pointers, not copies of the words.
int32_t refuse_value(FieldRecord kind, int32_t index, int32_t code, double v, const FieldRefusal& why) {
  if (g_refused_hook) g_refused_hook(int32_t(kind), index, code, v, why.what, why.item);
  return kValueRefused;
}

}  // namespace nv::store

NV_EXPORT void SetValueRefusedHook(NvValueRefusedFn hook) { nv::store::g_refused_hook = hook; }

namespace nv::store {
namespace {

// The records the last look found past a field's range: the open model's,
// or those of a model an append refused.
struct PastRange {
  FieldRecord kind;
  // One-based, as the store numbers its records.
  int32_t record;
  // Copied by value, but its name is a bare pointer, so the words must outlive the look:
  // GetRecordPastRange reads them in a later call.
  FieldProblem problem;
};
std::vector<PastRange> g_past_range;
// Counts every record found, while the list stops at kPastRangeKept: 250 bad records give a count
// of 250 and a list of 100.
int32_t g_past_range_count = 0;
constexpr size_t kPastRangeKept = 100;

void note_past_range(FieldRecord kind, int32_t record, const FieldProblem& p) {
  ++g_past_range_count;
  if (g_past_range.size() < kPastRangeKept) g_past_range.push_back({kind, record, p});
}

}  // namespace

// List and count are emptied together, as GetRecordPastRange takes entries from one and its return
// from the other.
void clear_past_range() {
  g_past_range.clear();
  g_past_range_count = 0;
}

// Each record adds one entry at most, for its first bad field. Nodes are looked at first, then
// links, customers and vertices, so with 120 bad nodes the kept 100 are all nodes, though bad
// links still add to the count.
int32_t past_range_records(const Ndt* nodes, int32_t node_count, const Pdt* links, int32_t link_count,
                           const Cdt* customers, int32_t customer_count, const Vtx* vertices,
                           int32_t vertex_count) {
  clear_past_range();
  FieldProblem p;
  for (int32_t i = 0; i < node_count; ++i)
    if (nodes[i].DataChanged >= 0 && !node_record_fits(nodes[i], RecordFields::All, p))
      note_past_range(FieldRecord::Node, i + 1, p);
  for (int32_t j = 0; j < link_count; ++j) {
    const Pdt& l = links[j];
    if (l.DataChanged < 0) continue;
    // The outlet is looked up in the array passed in, not in the open model, because the records
    // may belong to another model. ToNode is checked first since it indexes that array: ToNode 5
    // with 4 nodes gives an atmosphere of 0.
    const bool to = l.ToNode >= 1 && l.ToNode <= node_count;
    if (!link_record_fits(l, to ? atmosphere_psi(nodes[l.ToNode - 1]) : 0, RecordFields::All, p))
      note_past_range(FieldRecord::Link, j + 1, p);
  }
  for (int32_t i = 0; i < customer_count; ++i)
    if (customers[i].DataChanged >= 0 && !customer_record_fits(customers[i], RecordFields::All, p))
      note_past_range(FieldRecord::Customer, i + 1, p);
  // A vertex is passed over by its OwnerID of 0, where the other kinds go by a negative
  // DataChanged.
  for (int32_t i = 0; i < vertex_count; ++i)
    if (vertices[i].OwnerID != 0 && !vertex_record_fits(vertices[i], p))
      note_past_range(FieldRecord::Vertex, i + 1, p);
  return g_past_range_count;
}

}  // namespace nv::store

// Call with k of 0 first to look over the open model, then with 1 and up to read the kept entries.
// Any output may be null; field needs room for 41 bytes.
NV_EXPORT int32_t GetRecordPastRange(int32_t k, int32_t* kind, int32_t* record, char* field,
                                     int32_t* not_a_number) {
  using namespace nv::store;
  if (k == 0) {
    const RecordStore& r = records();
    // Records 1 to the count, past the scratch record of slot 0.
    auto from_one = [](const auto& a) { return a.data ? a.data + 1 : nullptr; };
    // Held to the slots allocated, less slot 0: a count of 10 with 8 slots looks at records 1 to
    // 7. An array without data gives 0, which goes with the null pointer from from_one.
    auto count = [](const auto& a) { return a.data ? std::min(a.count, a.slots - 1) : 0; };
    return past_range_records(from_one(r.ndt), count(r.ndt), from_one(r.pdt), count(r.pdt), from_one(r.cdt),
                              count(r.cdt), from_one(r.vtx), count(r.vtx));
  }
  // Past the kept entries the total still comes back and the outputs stay untouched, so k of 101
  // with 250 found returns 250 and names nothing.
  if (k < 1 || static_cast<size_t>(k) > g_past_range.size()) return g_past_range_count;
  const PastRange& p = g_past_range[static_cast<size_t>(k - 1)];
  if (kind) *kind = static_cast<int32_t>(p.kind);
  if (record) *record = p.record;
  if (field) {
    std::strncpy(field, p.problem.name, 40);
    // strncpy writes no closing zero when the name has 40 characters or more.
    field[40] = '\0';
  }
  if (not_a_number) *not_a_number = p.problem.not_a_number ? 1 : 0;
  return g_past_range_count;
}

// The record is looked over afresh on each call and the list kept for GetRecordPastRange is left
// alone, so k counts the fields past their range as the record stands now.
NV_EXPORT int32_t GetRecordFieldPastRange(int32_t kind, int32_t index, int32_t k, int32_t* code, char* field,
                                          int32_t* not_a_number) {
  using namespace nv::store;
  const RecordStore& r = records();
  constexpr int32_t kKept = 64;
  FieldProblem found[kKept];
  int32_t count = 0;
  if (index < 1) return 0;
  if (kind == int32_t(FieldRecord::Node)) {
    if (const Ndt* n = r.ndt.at(index)) count = node_record_problems(*n, RecordFields::All, found, kKept);
  } else if (kind == int32_t(FieldRecord::Link)) {
    if (const Pdt* p = r.pdt.at(index))
      count = link_record_problems(*p, outlet_atmosphere_psi(*p), RecordFields::All, found, kKept);
  } else if (kind == int32_t(FieldRecord::Customer)) {
    if (const Cdt* c = r.cdt.at(index)) count = customer_record_problems(*c, RecordFields::All, found, kKept);
  }
  // count may be more than found holds: with 70 problems, k of 65 returns 70 and writes no output.
  if (k >= 1 && k <= std::min(count, kKept)) {
    const FieldProblem& p = found[k - 1];
    if (code) *code = p.code;
    if (field) {
      std::strncpy(field, p.name, 40);
      field[40] = '\0';
    }
    if (not_a_number) *not_a_number = p.not_a_number ? 1 : 0;
  }
  return count;
}

NV_EXPORT int32_t TypedValueRefusedWords(int32_t kind, int32_t index, int32_t code, double v, char* what,
                                         char* item) {
  // The setter's own check comes first and has already written its words when it refuses. A value
  // that passes is then asked about as a typed fraction, whose words replace the blanks left here.
  if (ValueRefusedWords(kind, index, code, v, what, item) == 0) return 0;
  nv::store::FieldRefusal why;
  if (!nv::store::typed_fraction_refused(nv::store::FieldRecord(kind), code, v, why)) return 1;
  for (auto [out, words] : {std::pair{what, why.what}, std::pair{item, why.item}})
    if (out) {
      std::strncpy(out, words, 40);
      out[40] = '\0';
    }
  return 0;
}

// Whether a setter would take the value, asked before writing it by a road
// that says its refusals its own way (an import's log): 1, or 0, nothing
// said and nothing changed.
NV_EXPORT int32_t ValueFitsField(int32_t kind, int32_t index, int32_t code, double v) {
  return ValueRefusedWords(kind, index, code, v, nullptr, nullptr);
}

// A missing record, or a kind other than the four below, returns 0 with both words empty, which
// tells it from a refusal that has words.
NV_EXPORT int32_t ValueRefusedWords(int32_t kind, int32_t index, int32_t code, double v, char* what,
                                    char* item) {
  nv::store::FieldRefusal why;
  const auto& r = nv::store::records();
  bool fits = false;
  switch (nv::store::FieldRecord(kind)) {
    case nv::store::FieldRecord::Node:
      if (const Ndt* n = r.ndt.at(index)) fits = nv::store::node_value_fits(*n, index, code, v, why);
      break;
    case nv::store::FieldRecord::Link:
      if (const Pdt* p = r.pdt.at(index)) fits = nv::store::link_value_fits(*p, index, code, v, why);
      break;
    case nv::store::FieldRecord::Customer:
      if (const Cdt* c = r.cdt.at(index)) fits = nv::store::customer_value_fits(*c, index, code, v, why);
      break;
    case nv::store::FieldRecord::Vertex:
      // Vertices are judged by code and value alone, so index is not looked at and no record need
      // exist.
      fits = nv::store::vertex_value_fits(code, v, why);
      break;
    default:
      break;
  }
  auto put = [](char* out, const char* words) {
    if (!out) return;
    std::strncpy(out, words, 40);
    out[40] = '\0';
  };
  // Emptied when the value fits, so a caller's buffer does not keep words from an earlier call.
  put(what, fits ? "" : why.what);
  put(item, fits ? "" : why.item);
  return fits ? 1 : 0;
}

namespace {

// The text fields of the records and what each keeps: its width less the
// closing zero, which the setters always write.
struct TextField {
  nv::store::FieldRecord kind;
  int32_t code;
  // The whole array, closing zero included; FieldTextWidth takes the one off.
  size_t size;
};
constexpr TextField kTextFields[] = {
    {nv::store::FieldRecord::Node, 301, sizeof(Ndt::Name)},
    {nv::store::FieldRecord::Node, 304, sizeof(Ndt::PressureUnits)},
    {nv::store::FieldRecord::Node, 309, sizeof(Ndt::LoadUnits)},
    {nv::store::FieldRecord::Link, 7, sizeof(Pdt::SizeTypeCode)},
    {nv::store::FieldRecord::Link, 10, sizeof(Pdt::LengthUnits)},
    {nv::store::FieldRecord::Link, 13, sizeof(Pdt::FlowRateUnits)},
    {nv::store::FieldRecord::Link, 15, sizeof(Pdt::PressureDropUnits)},
    {nv::store::FieldRecord::Link, 43, sizeof(Pdt::LinkID)},
    {nv::store::FieldRecord::Link, 49, sizeof(Pdt::DiameterUnits)},
    {nv::store::FieldRecord::Customer, 405, sizeof(Cdt::LoadUnits)},
    {nv::store::FieldRecord::Customer, 422, sizeof(Cdt::LinkID)},
};

}  // namespace

namespace {

// The field codes each getter reads (GetNdtVal, GetPdtVal, GetCdtVal): a
// field named from outside (a favourites file, a settings file) is asked
// for here first, where a read of any other code shows the store's box.
constexpr int16_t kNodeCodes[] = {301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313, 314, 315,
                                  316, 317, 318, 319, 320, 321, 322, 323, 324, 325, 326, 328, 329, 330, 331,
                                  332, 333, 341, 345, 346, 348, 350, 359, 360, 362, 363, 364, 365, 366, 367,
                                  368, 369, 370, 371, 372, 375, 376, 377, 380, 381, 382, 383, 384, 397};
// Must stay in step with the codes GetPdtVal reads; the numbers have gaps (20, 21 and 31 are
// absent), so a range test would not do.
constexpr int16_t kLinkCodes[] = {
    1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  22, 23,
    24,  25,  26,  27,  28,  29,  30,  32,  33,  34,  35,  38,  39,  40,  43,  49,  50,  51,  58,  59, 60,
    61,  62,  63,  65,  68,  69,  70,  76,  81,  82,  83,  84,  87,  92,  93,  94,  95,  96,  97,  98, 99,
    100, 101, 103, 104, 105, 106, 107, 108, 119, 120, 126, 128, 130, 131, 132, 133, 136, 137, 139, 140};
constexpr int16_t kCustomerCodes[] = {401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411, 412,
                                      413, 414, 416, 417, 418, 419, 420, 421, 422, 425, 426, 427,
                                      431, 433, 435, 436, 437, 442, 443, 444, 445, 446, 447, 448,
                                      450, 451, 452, 454, 456, 458, 459, 460, 497};

template <size_t N>
bool listed(const int16_t (&codes)[N], int32_t code) {
  // Compared as int32_t, without narrowing code first: 65837, which is 301 + 65536, does not pass
  // for 301.
  return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

}  // namespace

// Kinds 1 to 3 match FieldRecord's Node, Link and Customer; vertices and the later kinds answer 0
// for every code.
NV_EXPORT int32_t FieldCodeKnown(int32_t kind, int32_t code) {
  switch (kind) {
    case 1:
      return listed(kNodeCodes, code) ? 1 : 0;
    case 2:
      return listed(kLinkCodes, code) ? 1 : 0;
    case 3:
      return listed(kCustomerCodes, code) ? 1 : 0;
    default:
      return 0;
  }
}

NV_EXPORT int32_t FieldTextWidth(int32_t kind, int32_t code) {
  // A field of 20 bytes answers 19 characters.
  for (const TextField& t : kTextFields)
    if (int32_t(t.kind) == kind && t.code == code) return int32_t(t.size - 1);
  // Zero means the code is not in the table of text fields.
  return 0;
}
