// File > Append: another model of the current format added to the open
// one in memory, after the questions and the version checks of its files.
#pragma once

#include <string>

namespace nv::shell {

void Append_Model();

// The first failing version check of a source model, as its message and
// title; empty when every check passes. `layers` tells whether the
// background layers may be appended (a warning is shown when not).
struct AppendCheck {
  std::string message, title;
  bool layers = true;
};
AppendCheck Check_Append_Source(const std::string& source);

}  // namespace nv::shell
