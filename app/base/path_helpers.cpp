#include "base/path_helpers.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/file_locks.h"
#include "base/model_messages.h"
#include "base/path_text.h"
#include "base/text_conversion.h"
#include "platform/ansi.h"
#include "platform/ui_hooks.h"

namespace nv::model {
namespace {

namespace fs = std::filesystem;

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A colon separates only as the drive mark of "X:" (index 1).
bool is_drive_colon(std::string_view s, size_t i) { return i == 1 && s[1] == ':' && is_letter(s[0]); }

bool is_sep_or_drive(std::string_view s, size_t i) {
  return nv::shell::is_separator(s[i]) || is_drive_colon(s, i);
}

std::string trim_blanks(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return std::string(s.substr(a, b - a));
}

// Position (0-based) of the extension dot: only the last four characters
// are examined, so an extension has at most three characters.
size_t extension_dot(std::string_view s) {
  if (s.size() < 2) return std::string_view::npos;
  for (size_t k = 1; k <= 4 && k <= s.size(); ++k)
    if (s[s.size() - k] == '.') return s.size() - k;
  return std::string_view::npos;
}

bool regular_file(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool has_wildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// Whether an entry that differs from the name only in case is a file of
// another model: each has a header of its own under its own name's model
// part (Other.hdr beside OTHER.hdr), so "Other.ndt" does not find
// "OTHER.ndt". On this system they are two models' files.
bool has_header(const std::string& folder, const std::string& stem) {
  for (const char* ext : {".hdr", ".HDR", ".Hdr"})
    if (regular_file(folder + stem + ext)) return true;
  return false;
}
// The names of the models in the folder whose name is `stem` in any case,
// each as its header spells it.
std::vector<std::string> case_twins(const std::string& folder, const std::string& stem) {
  std::vector<std::string> out;
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry.size() != stem.size() + 4 || !nv::platform::ascii_iequals(entry, stem + ".hdr")) continue;
    if (regular_file(folder + entry)) out.push_back(entry.substr(0, stem.size()));
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}
// Whether the case fallback may not take `entry` for `name`: a file of
// another model (each has a header of its own under its own name's model
// part), or a name that no model bears exactly while two or more models
// bear it in other cases, which names none of them (the fallback finds a
// model's files whose names differ in case, it never picks among models).
bool another_models_file(const std::string& folder, const std::string& name, const std::string& entry) {
  for (size_t p = name.find('.'); p != std::string::npos; p = name.find('.', p + 1)) {
    const std::string own = name.substr(0, p), theirs = entry.substr(0, p);
    if (own == theirs) continue;
    if (has_header(folder, own)) {
      if (has_header(folder, theirs)) return true;
    } else if (case_twins(folder, own).size() > 1) {
      return true;
    }
  }
  return false;
}

// The entry of a folder that a name (exact, wildcard or other case) names.
// Hidden entries (a leading dot) count only when `hidden_too`.
std::string lookup(std::string_view path, bool hidden_too) {
  std::string native = nv::shell::to_native_path(path);
  size_t slash = native.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
  if (name.empty()) return {};
  bool wild = has_wildcard(name);
  if (!wild && (hidden_too || name[0] != '.') && regular_file(native)) return native;
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (entry.empty() || (!hidden_too && entry[0] == '.')) continue;
    bool match = wild ? ::fnmatch(name.c_str(), entry.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0
                      : nv::platform::ascii_iequals(entry, name) && !another_models_file(folder, name, entry);
    if (match && regular_file(folder + entry)) return folder + entry;
  }
  return {};
}

}  // namespace

std::string find_file_on_disk(std::string_view path) {
  if (path.empty() || has_wildcard(path)) return {};
  return lookup(path, true);
}

bool Model_Stands(std::string_view base) {
  if (trim_blanks(base).empty() || has_wildcard(base)) return false;
  const std::string native = nv::shell::to_native_path(base);
  const size_t slash = native.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
  const std::string stem = slash == std::string::npos ? native : native.substr(slash + 1);
  return !stem.empty() && has_header(folder, stem);
}

std::vector<std::string> Models_Named(std::string_view base) {
  if (trim_blanks(base).empty() || has_wildcard(base)) return {};
  const std::string native = nv::shell::to_native_path(base);
  const size_t slash = native.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
  const std::string stem = slash == std::string::npos ? native : native.substr(slash + 1);
  if (stem.empty()) return {};
  if (has_header(folder, stem)) return {std::string(base)};
  std::vector<std::string> out;
  const std::string given(base);
  const std::string given_folder = given.substr(0, given.size() - stem.size());
  for (const std::string& twin : case_twins(folder, stem)) out.push_back(given_folder + twin);
  return out;
}

std::string Strip_Extension(std::string_view path) {
  size_t dot = extension_dot(path);
  return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

std::string Get_Extension(std::string_view path) {
  size_t dot = extension_dot(path);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

int16_t File_Exists(std::string_view path, int16_t check) {
  std::string clean = nv::shell::Buffer_To_Text(path, 0);
  if (trim_blanks(clean).empty()) return 0;
  std::string found = lookup(clean, false);
  if (found.empty()) return 0;
  if (check != 0 && Is_File_Locked(found) != 0) return 2;
  return 1;
}

bool Node_File_In_Use(std::string_view base) {
  std::string node_file = std::string(base) + ".ndt";
  if (File_Exists(node_file, 0) == 0) return false;
  std::string native = find_file_on_disk(node_file);
  if (!probe_file_held(native, nv::shell::to_native_path(base) + ".fck")) return false;
  nv::platform::msg_box(msg::kNodeFileInUse, msg::kErrorTitle, NV_MB_CRITICAL);
  return true;
}

std::string Get_Dir_Part(std::string_view path) {
  if (path.size() < 2) return {};
  for (size_t i = path.size(); i-- > 0;)
    if (is_sep_or_drive(path, i)) return std::string(path.substr(0, i));
  return std::string(path);
}

void Split_Path_Upper(std::string_view path, std::string& folder, std::string& name) {
  folder.clear();
  name.clear();
  std::string t = trim_blanks(path);
  if (t.empty()) return;
  size_t p = std::string::npos;
  for (size_t i = t.size(); i-- > 0;)
    if (nv::shell::is_separator(t[i])) {
      p = i;
      break;
    }
  if (p == std::string::npos) return;
  folder = t.substr(0, p);
  name = nv::platform::ascii_upper(t.substr(p + 1));
}

std::string Get_File_Part(std::string_view path) {
  std::string clean = nv::shell::Buffer_To_Text(path, 0);
  if (trim_blanks(clean).empty()) return {};
  for (size_t i = clean.size(); i-- > 0;)
    if (is_sep_or_drive(clean, i)) return clean.substr(i + 1);
  return clean;
}

std::string Get_Parent_Dir(std::string_view folder) {
  size_t n = folder.size();
  if (n < 2) return {};
  size_t start;  // one past the last position scanned
  if (nv::shell::is_separator(folder[n - 1]))
    start = n - 1;
  else if (is_drive_colon(folder, n - 1))
    start = n - 2;
  else
    return std::string(folder);
  for (size_t i = start; i-- > 0;) {
    if (nv::shell::is_separator(folder[i])) return std::string(folder.substr(0, i + 1));
    if (is_drive_colon(folder, i)) return std::string(folder.substr(0, i + 1)) + "\\";
  }
  return std::string(folder);
}

std::string Get_File_Title(std::string_view path) {
  std::string name = Get_File_Part(path);
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name;
  return name.substr(0, dot);
}

}  // namespace nv::model
