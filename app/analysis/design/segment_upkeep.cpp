/*
 * Keeps the numbered field sets of pipe and service records in step with the drawn geometry. A set
 * belongs to a segment through its SEG_IDX number, with 0 for a free set, and not through its
 * place in the record, so reversing and splitting only renumber sets, while joining also copies
 * them. The edits act on the table's current record, which must be found before an edit is begun
 * and stored after it. Splitting and joining finish in Update_Pipe_Seg_Lengths, which measures the
 * pipe as it is now drawn.
 */
#include "analysis/design/segment_upkeep.h"

#include <algorithm>
#include <array>
#include <vector>

#include "analysis/design/att_segments.h"
#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"

namespace nv::analysis::design {

namespace {

int16_t seg_of(int16_t kind, int16_t n) { return att_int16(kind, family_field("SEG_IDX", n)); }
void set_seg(int16_t kind, int16_t n, double v) { att_set(kind, family_field("SEG_IDX", n), v); }

// A whole record in definition order: names and values as text.
struct RecordCopy {
  std::vector<std::string> names, values;
  bool is_seg_idx(size_t i) const { return names[i].rfind("SEG_IDX_", 0) == 0; }
  int16_t number(size_t i) const { return nv::shell::Text_To_Int16(values[i]); }
};

bool read_record(const std::string& link, RecordCopy& r) {
  if (!nv::data::Find_Att_Record(nv::data::kAttPipe, link, 1)) return false;
  const auto& k = nv::data::att_state().kinds[size_t(nv::data::kAttPipe)];
  const size_t count =
      std::min<size_t>(size_t(std::max<int16_t>(k.settings.Field_Count, 0)), k.Field_Defs.size() - 1);
  // Definitions count from 1 but the copy from 0, so names[0] is the table's first field. The
  // lookup above also made this record the current one, which att_text reads.
  for (size_t i = 1; i <= count; ++i) {
    const std::string name = nv::shell::Buffer_To_Text(k.Field_Defs[i].Field_Name);
    r.names.push_back(name);
    r.values.push_back(att_text(kSegPipe, name));
  }
  return true;
}

// Segment numbers counted from the other end: v becomes n + 1 - v.
void reverse_numbers(RecordCopy& r, int16_t n) {
  // With n = 3, segment 1 becomes 3 and 2 stays 2. Zeros are passed over, or a free set would turn
  // into segment 4.
  for (size_t i = 0; i < r.names.size(); ++i)
    if (r.is_seg_idx(i) && r.number(i) != 0) r.values[i] = std::to_string(n + 1 - r.number(i));
}

}  // namespace

int16_t Update_Pipe_Seg_Lengths(int32_t pipe, const std::string& link, int16_t search, int16_t clean_up) {
  PipeLengths lengths{};
  Calc_Pipe_Seg_Lengths(pipe, lengths);
  // Entry 0 of the lengths is the segment count; the clamp keeps it within the field sets and the
  // array.
  const auto m = int16_t(std::clamp<float>(lengths[0], 0, kPipeSets));
  // With search off the caller must already have made the right record current, as
  // Split_Pipe_Segments does.
  if (search != 0 && !nv::data::Find_Att_Record(nv::data::kAttPipe, link, 1)) return 0;
  if (!begin_att_edit(kSegPipe)) return 0;
  std::array<bool, kPipeSets + 1> used{};
  // Runs one past the last segment. With m = 2, sets 1 and 2 get their lengths, and a set numbered
  // 3 gets length 0 and counts as unused.
  for (int16_t k = 1; k <= m + 1 && k <= kPipeSets; ++k) {
    for (int16_t n = 1; n <= kPipeSets; ++n) {
      if (seg_of(kSegPipe, n) != k) continue;
      att_set(kSegPipe, family_field("LENGTH", n), k <= m ? double(lengths[size_t(k)]) : 0.0);
      // The segment after the last names nothing once there is a pipe to
      // measure: the clean-up frees it too.
      used[size_t(n)] = k <= m || m == 0;
      // The first set with number k takes the length; a second one with the same number stays
      // unused, so the clean-up frees it.
      break;
    }
  }
  if (clean_up != 0)
    for (int16_t n = 1; n <= kPipeSets; ++n)
      if (!used[size_t(n)]) set_seg(kSegPipe, n, 0);
  Clear_Dup_Pipe_Field_Sets();
  store_att_edit(kSegPipe);
  return m;
}

void Update_Service_Seg_Lengths(int32_t customer, const std::string& link, int16_t composite_reset,
                                int16_t search) {
  ServiceLengths lengths{};
  Calc_Service_Seg_Lengths(customer, lengths);
  const auto m = int16_t(std::clamp<float>(lengths[0], 0, kServiceSets));
  if (search != 0 && !nv::data::Find_Att_Record(nv::data::kAttCust, link, 1)) return;
  if (!begin_att_edit(kSegCust)) return;
  // Unlike the pipe pass this covers every possible number: a set numbered past the last segment
  // gets length 0 here but keeps its number until the tidy-up below.
  for (int16_t k = 1; k <= kServiceSets; ++k)
    for (int16_t n = 1; n <= kServiceSets; ++n)
      if (seg_of(kSegCust, n) == k) {
        att_set(kSegCust, family_field("LENGTH", n), k <= m ? double(lengths[size_t(k)]) : 0.0);
        break;
      }
  Tidy_Service_Field_Sets();
  if (composite_reset != 0) Clear_Composite_Results(customer);
  store_att_edit(kSegCust);
}

void Reverse_Pipe_Segments(int32_t pipe, const std::string& link) {
  // Markers part the segments, so two markers make three segments.
  const auto n = int16_t(Count_Att_Markers(pipe, kSegPipe) + 1);
  if (!nv::data::Find_Att_Record(nv::data::kAttPipe, link, 1)) return;
  for (int16_t s = 1; s <= kPipeSets; ++s) {
    const int16_t v = seg_of(kSegPipe, s);
    if (v == 0 || !begin_att_edit(kSegPipe)) continue;
    // A stale number past the pipe's segments names none after the swap.
    set_seg(kSegPipe, s, v >= 1 && v <= n ? double(n + 1 - v) : 0.0);
    store_att_edit(kSegPipe);
  }
}

void Split_Pipe_Segments(int32_t cut_pipe, int32_t new_pipe, const std::string& cut_link,
                         const std::string& new_link) {
  // A cut pipe that cannot be measured still keeps its first segment.
  const int16_t a = std::max<int16_t>(Update_Pipe_Seg_Lengths(cut_pipe, cut_link, 1, 0), 1);
  if (nv::data::Find_Att_Record(nv::data::kAttPipe, cut_link, 1) && begin_att_edit(kSegPipe)) {
    // Say four segments were cut within the second: a is 2, and sets 3 and 4 are freed here
    // because they now lie on the new pipe.
    for (int16_t n = 1; n <= kPipeSets; ++n)
      if (seg_of(kSegPipe, n) > a) set_seg(kSegPipe, n, 0);
    store_att_edit(kSegPipe);
  }
  if (!nv::data::Find_Att_Record(nv::data::kAttPipe, new_link, 1) || !begin_att_edit(kSegPipe)) return;
  // Segment a, cut in two, goes on as the new pipe's first; free sets stay free.
  for (int16_t n = 1; n <= kPipeSets; ++n) {
    const int16_t v = seg_of(kSegPipe, n);
    if (v == 0) continue;
    // In the same example the new record's sets 1, 2, 3 and 4 become 0, 1, 2 and 3.
    set_seg(kSegPipe, n, v < a ? 0.0 : double(v - a + 1));
  }
  store_att_edit(kSegPipe);
  Update_Pipe_Seg_Lengths(new_pipe, new_link, 0, 0);
}

void Join_Pipe_Segments(int32_t pipe, const std::string& link, const std::string& other_link, int16_t N,
                        int16_t M, int16_t join_case) {
  // With no set to spare nothing is carried over, and the join comes down to measuring the pipe
  // again.
  if (N < kPipeSets) {
    RecordCopy other, mine;
    if (!read_record(other_link, other)) return;
    // Both copies are renumbered in memory first, so that the other pipe's segment 1 is the one
    // that follows this pipe's segment N.
    if (join_case == 2 || join_case == 3) reverse_numbers(other, M);
    if (!read_record(link, mine)) return;
    if (join_case == 3 || join_case == 4) reverse_numbers(mine, N);
    int16_t j = N;
    for (int16_t i = 1; i <= M && j < kPipeSets; ++i) {
      size_t from = 0, to = 0;
      bool found = false, free = false;
      for (size_t f = 0; f < other.names.size() && !found; ++f)
        if (other.is_seg_idx(f) && other.number(f) == i) from = f, found = true;
      if (!found) continue;
      for (size_t f = 0; f < mine.names.size() && !free; ++f)
        if (mine.is_seg_idx(f) && mine.number(f) == 0) to = f, free = true;
      if (!free) break;  // no field set left to take it
      // With N = 2 the first set taken over becomes segment 3. The new number also marks the set
      // as used for the next search.
      mine.values[to] = std::to_string(++j);
      // The fields of a set follow its SEG_IDX field and share its last character: from SEG_IDX_3
      // the copy runs on while names end in 3 and stops at SEG_IDX_4.
      const char set = mine.names[to].back();
      for (size_t t = to + 1, o = from + 1; t < mine.names.size() && o < other.names.size(); ++t, ++o) {
        if (mine.names[t].empty() || mine.names[t].back() != set) break;
        mine.values[t] = other.values[o];
      }
    }
    if (!nv::data::Find_Att_Record(nv::data::kAttPipe, link, 1) || !begin_att_edit(kSegPipe)) return;
    for (size_t f = 1; f < mine.names.size(); ++f) att_set(kSegPipe, mine.names[f], mine.values[f]);
    store_att_edit(kSegPipe);
  }
  // The stored lengths date from before the merge, so they are measured again from the joined
  // pipe.
  Update_Pipe_Seg_Lengths(pipe, link, 1, 0);
}

}  // namespace nv::analysis::design
