// Values read from the positional settings files: a number field is one
// number as a whole, read once, held to its field's type (a single to a
// single's range); a text held to its field's width, no control byte in it.
// A value that cannot be read leaves the value it would fill as it was and
// is counted, for its reader to say once. A number field of a file is one
// number whole: an empty one is refused, as is "1 2".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vb_file.h"

namespace nv::model {

// Values refused since the count was last cleared.
int& Settings_Values_Refused();
// Says once, naming the file, how many values were refused, and clears the count.
void Say_Settings_Values_Refused(const std::string& path);
// The text one number as a whole (empty: 0, as a box left empty reads);
// number_line, a file's field, refuses an empty one.
bool number_text(std::string_view text, double& out);
bool number_line(std::string_view text, double& out);
// A text of no more than `width` bytes and no control byte.
bool text_fits(const std::string& text, size_t width);
bool read_text_line(nv::platform::VbTextReader& f, std::string& out, size_t width);
bool read_text_field(nv::platform::VbTextReader& f, std::string& out, size_t width);
bool read_number_field(nv::platform::VbTextReader& f, double& out);
bool read_int16_field(nv::platform::VbTextReader& f, int16_t& out);
bool read_int32_field(nv::platform::VbTextReader& f, int32_t& out);
bool read_float_field(nv::platform::VbTextReader& f, float& out);
// A text read as a field that takes its whole line: what follows a comma
// on that line is dropped instead of becoming the next value.
bool read_line_field(nv::platform::VbTextReader& f, std::string& out);

}  // namespace nv::model
