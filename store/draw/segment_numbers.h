// The numbers of a pipe's or a service line's attribute segments, written
// along the longest straight piece of each segment, in plan.
#pragma once

#include <cstdint>

#include "platform/dc.h"

namespace nv::store {

void DrawSegmentText(const char* text, double x1, double y1, double x2, double y2, nv::platform::LogFont* font,
                     int16_t side);
void DrawPipeSegmentNumbers(int32_t label_vertex, int32_t pipe, int16_t pen_width, nv::platform::LogFont* font,
                            int16_t label_lines);
void DrawCustSegmentNumbers(int32_t cust, int16_t pen_width, nv::platform::LogFont* font);

}  // namespace nv::store
