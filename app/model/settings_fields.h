// Numbers read from the positional settings files of a model: a field that
// holds no number is unreadable and leaves the value it would fill as it
// was; an empty field reads as 0, as the old runtime reads it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vb_file.h"

namespace nv::model {

// The leading-number reading of a text that begins with a number.
bool number_text(std::string_view text, double& out);
bool read_number_field(nv::platform::VbTextReader& f, double& out);
bool read_int16_field(nv::platform::VbTextReader& f, int16_t& out);
bool read_int32_field(nv::platform::VbTextReader& f, int32_t& out);
bool read_float_field(nv::platform::VbTextReader& f, float& out);
// A text read as a field that takes its whole line: what follows a comma
// on that line is dropped instead of becoming the next value.
bool read_line_field(nv::platform::VbTextReader& f, std::string& out);

}  // namespace nv::model
