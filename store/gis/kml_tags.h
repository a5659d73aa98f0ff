// The tag test of the KML readers (the background reader of the store and
// the program's KML import): a tag is known by its upper-cased name,
// whatever attributes follow it.
#pragma once

#include <cctype>
#include <string_view>

namespace nv::store::kml {

inline bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The tag at lt (the '<') when it is name (upper case, with its '<')
// followed by '>', '/' or blanks (attributes).
inline bool is_tag(std::string_view s, size_t lt, std::string_view name) {
  if (lt > s.size() || s.size() - lt < name.size() + 1) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(s[lt + i])) != name[i]) return false;
  const char c = s[lt + name.size()];
  return c == '>' || blank(c) || c == '/';
}

}  // namespace nv::store::kml
