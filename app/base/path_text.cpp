#include "base/path_text.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/ansi.h"

namespace nv::shell {

bool is_separator(char c) { return c == '/' || c == '\\'; }

std::string to_native_path(std::string_view path) {
  std::string p = nv::platform::ansi_to_utf8(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

std::string with_trailing_separator(std::string_view folder) {
  std::string f(folder);
  if (f.empty() || !is_separator(f.back())) f += kFolderSeparator;
  return f;
}

std::string dir_part(const std::string& path) {
  if (path.size() <= 1) return {};
  for (std::size_t i = path.size(); i-- > 0;)
    if (is_separator(path[i])) return path.substr(0, i);
  return path;
}

std::string parent_folder(const std::string& folder) {
  if (folder == "/") return folder;
  if (folder.size() <= 1) return {};
  std::size_t start = is_separator(folder.back()) ? folder.size() - 1 : folder.size();
  for (std::size_t i = start; i-- > 0;)
    if (is_separator(folder[i])) return folder.substr(0, i + 1);
  return folder;
}

std::string strip_extension(const std::string& path) {
  std::size_t n = path.size();
  if (n <= 1) return path;
  for (std::size_t back = 1; back <= 4 && back <= n; ++back) {
    std::size_t p = n - back;
    if (path[p] == '.') return path.substr(0, p);
  }
  return path;
}

bool folder_exists(const std::string& folder) {
  std::string p = to_native_path(folder);
  if (p.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

bool make_folder(const std::string& folder) {
  std::string p = to_native_path(folder);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (p.empty()) return false;
  std::error_code ec;
  return std::filesystem::create_directory(p, ec) && !ec;
}

std::string from_native_path(std::string_view path) { return nv::platform::utf8_to_ansi(path); }

bool file_exists_plain(const std::string& path) {
  std::string p = to_native_path(path);
  if (p.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

std::string safe_relative_path(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.empty() || name.front() == '/' || name.back() == '/') return {};
  if (name.size() > 1 && name[1] == ':') return {};
  std::string out;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    if (part == "..") return {};
    if (!part.empty() && part != ".") out += (out.empty() ? "" : "/") + part;
    start = end + 1;
  }
  return out;
}

bool passes_a_link(const std::string& folder, const std::string& rel) {
  std::error_code ec;
  for (size_t at = rel.find('/');; at = rel.find('/', at + 1)) {
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(folder + "/" + rel.substr(0, at), ec)))
      return true;
    if (at == std::string::npos) return false;
  }
}

std::string name_below_folder(const std::string& folder, const std::string& name) {
  std::string rel = safe_relative_path(name);
  return rel.empty() || passes_a_link(folder, rel) ? std::string() : rel;
}

}  // namespace nv::shell
