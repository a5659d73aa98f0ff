// Numbers as the calculators show them: a forms-runtime pattern ("0" a
// digit always shown, "#" one shown only when significant) with the user's
// decimal mark; an empty pattern gives the general form of a single.
#pragma once

#include <string>
#include <string_view>

namespace nv::analysis {

std::string pattern_text(double v, std::string_view pattern);

}  // namespace nv::analysis
