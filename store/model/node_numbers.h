// The one rule node numbers are handed out by (the editor's new nodes,
// copies and splits, every import, a model appended): the running counter
// of numeric node names moved on by the step until it reaches a number no
// node bears.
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

}  // namespace nv::store
