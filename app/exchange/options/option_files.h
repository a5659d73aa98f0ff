// What the option dialogs' named settings files and last-used files share: one
// value a line with CR LF, numbers in invariant form, texts unquoted, a
// value that cannot be read skipped; written through a temporary file and
// renamed, with a message when that fails.
#pragma once

#include <cstdint>
#include <string>

#include "platform/vb_file.h"

namespace nv::exchange {

// The next line, cut as a text field is (trailing blanks and anything from
// a NUL, CR or LF off). False at the end of the file.
bool option_line(nv::platform::VbTextReader& in, std::string& text);
// The next line as a number; false at the end of the file or when the line
// is no number (the line is consumed either way).
bool option_number(nv::platform::VbTextReader& in, double& v);
// The next line as a whole number within [lo, hi] (the one checked
// reading); false, the caller's default kept, for one beyond them.
bool option_int(nv::platform::VbTextReader& in, int64_t& v, int32_t lo, int32_t hi);

// A number typed by the user (the user's decimal mark) in invariant form.
std::string invariant_number(const std::string& typed);
// A typed factor or length for a file: its invariant form when it is a
// number above 0, otherwise fallback (the readers multiply by a scale, and
// a length of 0 would reach nothing).
std::string positive_number(const std::string& typed, const char* fallback);
// A file's number as the user's decimal mark shows it.
std::string shown_number(double v);

}  // namespace nv::exchange
