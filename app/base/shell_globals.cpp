#include "base/shell_globals.h"

namespace nv::shell {

StartupGlobals& startup_globals() {
  static StartupGlobals g;
  return g;
}
SettingsGlobals& settings_globals() {
  static SettingsGlobals g;
  return g;
}
HelperGlobals& helper_globals() {
  static HelperGlobals g;
  return g;
}
ModelValues& model_values() {
  static ModelValues g;
  return g;
}

void reset_shell_globals() {
  startup_globals() = StartupGlobals{};
  settings_globals() = SettingsGlobals{};
  helper_globals() = HelperGlobals{};
  model_values() = ModelValues{};
}

std::string_view shell_name_of(std::string_view other_name) {
  for (const auto& a : kGlobalNameTable)
    if (a.other_name == other_name) return a.name;
  return other_name;
}

}  // namespace nv::shell
