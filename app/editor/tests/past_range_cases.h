// Values the store's table refuses, put into a model's records as its files
// may hold them (the setters refuse each), for the tests of what a report
// or an export does with them: each on a model of two nodes and pipe 1 from
// node 1 to node 2, and the words the records are named by.
#pragma once

#include <cmath>
#include <cstddef>

#include "store/nv10gdi.h"

namespace nv::editor::test {

struct PastRangeCase {
  const char* what;
  void (*set)();
  const char* named;
};

inline constexpr PastRangeCase kPastRangeCases[] = {
    {"a NaN length", [] { GetPdtAddress()[1].Length = std::nanf(""); },
     "Pipe Record 1: Length Is Not A Number"},
    {"a load of 1e30", [] { GetNdtAddress()[2].LoadBase = 1e30f; }, "Node Record 2"},
    // As the open keeps a Status of 256 read from the file: its low byte,
    // and the file's value beside it.
    {"a Status byte of 256",
     [] {
       Pdt& p = GetPdtAddress()[1];
       p.Status = 0;
       nv::store::keep_file_byte(p, offsetof(Pdt, Status), 256);
     },
     "Pipe Record 1: Status Out Of Range"},
};

}  // namespace nv::editor::test
