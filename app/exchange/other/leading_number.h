// The number that leads a text: an optional sign, digits with at most one
// period, an exponent; "." the only decimal mark, whatever the process
// locale. 0 when no number leads (or it is out of range).
#pragma once

#include <string_view>

namespace nv::exchange {

double leading_number(std::string_view text);

}  // namespace nv::exchange
