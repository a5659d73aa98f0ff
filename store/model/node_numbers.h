// The one rule node numbers are handed out by (the editor's new nodes,
// copies and splits, every import, a model appended): the running counter
// of numeric node names moved on by the step until it reaches a number no
// node bears; and the one judge of a name borne, an index of the names of
// node records 1 to the count (deleted ones too), so that neither a number
// tried nor a name checked scans the nodes.
#pragma once

#include <climits>
#include <cstdint>
#include <string>

#include "store/model/records_state.h"

namespace nv::store {

// The counter moved on by `step`, in 64 bits: a count that would pass the
// largest 32-bit number (or fall below 0) starts again from 0, so it never
// overflows and the numbers after it are handed out anew.
inline int32_t advance_node_counter(int32_t& counter, int16_t step) {
  int64_t next = int64_t{counter} + step;
  if (next > INT32_MAX || next < 0) next = step > 0 ? step : 0;
  counter = static_cast<int32_t>(next);
  return counter;
}

// The next number by `step` (1 for a step below 1: a step of 0 would hand
// out one number for ever) whose text `taken` refuses not; 0 when every
// number the step reaches is taken.
template <class Taken>
int32_t free_node_number(int32_t& counter, int16_t step, Taken taken) {
  if (step < 1) step = 1;
  // One pass over every number the step reaches, a start over included.
  for (int64_t tries = int64_t{INT32_MAX} / step + 2; tries > 0; --tries) {
    const int32_t n = advance_node_counter(counter, step);
    if (!taken(std::to_string(n))) return n;
  }
  return 0;
}

// How many node records bear the name exactly, and the first of them
// after `skip` (0 when none): what CkNodeName answers, without a scan once
// the index is built (one pass over the nodes, then kept up to date).
int32_t node_name_bearers(const char* name);
int32_t first_node_named(const char* name, int32_t skip);

// Wraps a write that can change node record i's name in place (the name
// field, a record copied or put back), so the index follows it. Records
// past the count are read when the count reaches them.
class NodeNameWrite {
 public:
  explicit NodeNameWrite(int32_t i);
  ~NodeNameWrite();
  NodeNameWrite(const NodeNameWrite&) = delete;
  NodeNameWrite& operator=(const NodeNameWrite&) = delete;

 private:
  int32_t i_;
  bool counted_;
};
// A model read, freed or cut short: the index is built again when next asked.
void forget_node_names();

// Raises the highest numeric node name to a name's leading number, as a
// model read or appended takes it (below 2,000,000,000 only).
void raise_node_counter(const char* name);

}  // namespace nv::store
