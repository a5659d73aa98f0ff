// The number that leads a text, read by the store's one rule (its source is
// compiled into the program's ground room as into the store and the solver).
#pragma once

#include "store/model/leading_number.h"

namespace nv::exchange {

using nv::store::leading_number;

}  // namespace nv::exchange
