// Number texts as the panel's pages write them: quantities in their number
// patterns, literal patterns, single-precision values in the runtime's
// general form. Fields are read through edit_fields.h.
#pragma once

#include <cstdint>
#include <string>

#include "editing/edit_fields.h"

namespace nv::editor {

// Quantity q's pattern (Get_Num_Format), or a literal pattern.
std::string fmt_q(double v, int16_t q);
std::string fmt_p(double v, const char* pattern);
// The general form of the value held in single precision.
std::string plain(double v);
std::string with_unit(const std::string& number, const std::string& unit);

}  // namespace nv::editor
