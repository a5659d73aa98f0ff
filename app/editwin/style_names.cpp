#include "editwin/style_names.h"

#include <utility>

namespace nv::editor {
namespace {

template <size_t N>
int16_t lookup(const std::pair<const char*, int16_t> (&table)[N], const std::string& name, int16_t fallback) {
  for (const auto& [n, code] : table)
    if (name == n) return code;
  return fallback;
}

// A hollow symbol is its solid symbol's code negated.
constexpr std::pair<const char*, int16_t> kSymbols[] = {
    {"Invisible", 1},        {"Circle - Hollow", -2}, {"Circle - Solid", 2}, {"Box - Hollow", -3},
    {"Box - Solid", 3},      {"Sun - Hollow", -4},    {"Sun - Solid", 4},    {"Triangle - Hollow", -5},
    {"Triangle - Solid", 5}, {"Star - Hollow", -6},   {"Star - Solid", 6},
};

}  // namespace

int16_t Symbol_Style_Code(const std::string& name) { return lookup(kSymbols, name, 0); }
std::string Arrow_Style_Name(int16_t code) { return code == 0 ? "Chevron" : "Arrow Head"; }
int16_t Arrow_Style_Code(const std::string& name) { return name == "Chevron" ? 0 : 1; }

}  // namespace nv::editor
