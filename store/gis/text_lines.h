// Line-by-line reading of the library's text files, independent of the
// process locale: every line is cut to a reader's limit, its CR LF or LF
// dropped, and what lies past the limit on the same line is passed over.
#pragma once

#include <cstdio>
#include <string>

namespace nv::store {

// False at the end of the file when nothing was read.
bool read_text_line(std::FILE* f, std::string& line, size_t limit);

// The number a line begins with, after blanks ("C" form, exponents allowed);
// 0 when none leads.
double line_number(const std::string& line);

}  // namespace nv::store
