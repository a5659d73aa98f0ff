// The number a text begins with, read one way by the store and the solver
// (a size code's diameter, a header item): one source compiled into both.
#pragma once

#include <string_view>

namespace nv::store {

// Blanks and tabs skipped, an optional sign, digits with an optional
// decimal point and fraction, an optional exponent ("2 PE" gives 2, "4.026"
// 4.026, "1E2" 100, "2E PE" 2). "nan", "inf" and hexadecimal read 0, as a
// text that begins with no number does, and so does a number past any
// double: none of them is a size. Never depends on the process locale.
double leading_number(std::string_view text);

}  // namespace nv::store
