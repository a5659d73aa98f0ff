// The segment bookkeeping of the design records after geometry edits:
// segment lengths follow the drawn pipe or service line, and joining,
// reversing and tapping a pipe rework its field sets. Callers act only on
// a design-method linked table (file type 7 or 9).
#pragma once

#include <cstdint>
#include <string>

namespace nv::analysis::design {

// Writes LENGTH_n of the pipe's record (found by link with search on, else
// the current record); with clean-up on, field sets naming no segment are
// freed. The segment count, 0 when the record is not found.
int16_t Update_Pipe_Seg_Lengths(int32_t pipe, const std::string& link, int16_t search, int16_t clean_up);
void Update_Service_Seg_Lengths(int32_t customer, const std::string& link, int16_t composite_reset,
                                int16_t search);

// After the surviving pipe took the other's vertices: N and M the two
// segment counts before the merge, join_case 1 to 4 as the ends met.
void Join_Pipe_Segments(int32_t pipe, const std::string& link, const std::string& other_link, int16_t N,
                        int16_t M, int16_t join_case);
// After a pipe's ends were swapped.
void Reverse_Pipe_Segments(int32_t pipe, const std::string& link);
// After a pipe was cut at a new node; the new pipe's record a copy of the cut one's.
void Split_Pipe_Segments(int32_t cut_pipe, int32_t new_pipe, const std::string& cut_link,
                         const std::string& new_link);

}  // namespace nv::analysis::design
