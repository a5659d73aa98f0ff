#include "store/model/header_io.h"

#include "platform/private_files.h"

#include <filesystem>
#include <system_error>

#include "platform/ansi.h"

namespace nv::store {

char* TrimRight(char* s) {
  if (!s) return s;
  std::size_t n = std::strlen(s);
  while (n > 0 && is_blank_byte(s[n - 1])) --n;
  s[n] = '\0';
  return s;
}

void trim_right(std::string& s) {
  std::size_t n = s.size();
  while (n > 0 && is_blank_byte(s[n - 1])) --n;
  s.resize(n);
}

int32_t StrUpper(char* s) {
  if (!s) return 0;
  nv::platform::ascii_upper_in_place(s);
  return static_cast<int32_t>(std::strlen(s));
}

namespace {

std::string with_slashes(const char* path) {
  std::string p = path ? path : "";
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

}  // namespace

std::string path_for_writing(const char* path) { return with_slashes(path); }

std::string path_for_reading(const char* path) {
  namespace fs = std::filesystem;
  std::string p = with_slashes(path);
  std::error_code ec;
  if (p.empty() || fs::exists(p, ec)) return p;
  fs::path want(p);
  fs::path folder = want.has_parent_path() ? want.parent_path() : fs::path(".");
  std::string name = want.filename().string();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (nv::platform::ascii_iequals(it->path().filename().string(), name))
      return want.has_parent_path() ? (folder / it->path().filename()).string()
                                    : it->path().filename().string();
  }
  return p;
}

File open_read(const char* path, bool binary) {
  std::string p = path_for_reading(path);
  if (p.empty()) return nullptr;
  std::error_code ec;
  if (std::filesystem::is_directory(p, ec)) return nullptr;
  (void)binary;  // one byte form on this system: text and binary read alike
  return File(nv::platform::open_regular_file(p));
}

File open_write(const char* path, bool binary) {
  std::string p = path_for_writing(path);
  if (p.empty()) return nullptr;
  return File(nv::platform::open_with_mode(p, binary ? "wb" : "w", nv::platform::kept_file_mode(p)));
}

bool read_line(std::FILE* f, std::string& line, std::size_t keep) {
  line.clear();
  int c = std::fgetc(f);
  if (c == EOF) return false;
  bool cut = false;
  while (c != EOF && c != '\n') {
    if (line.size() < keep)
      line.push_back(static_cast<char>(c));
    else
      cut = true;
    c = std::fgetc(f);
  }
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool read_binary_file(const char* path, std::vector<unsigned char>& out, std::size_t max_bytes,
                      bool* too_big) {
  if (too_big) *too_big = false;
  out.clear();
  File f = open_read(path, true);
  if (!f) return false;
  if (std::fseek(f.get(), 0, SEEK_END) != 0) return false;
  long len = std::ftell(f.get());
  if (len < 0) return false;
  if (static_cast<unsigned long>(len) > max_bytes) {
    if (too_big) *too_big = true;
    return true;
  }
  std::rewind(f.get());
  out.resize(static_cast<std::size_t>(len));
  std::size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), f.get());
  out.resize(got);
  return true;
}

void fixed_text(const unsigned char* field, std::size_t width, char* dst, std::size_t dst_size) {
  if (!dst || dst_size == 0) return;
  std::size_t n = 0;
  std::size_t limit = width < dst_size - 1 ? width : dst_size - 1;
  while (n < limit && field[n] != 0 && field[n] != '\n') {
    dst[n] = static_cast<char>(field[n]);
    ++n;
  }
  std::memset(dst + n, 0, dst_size - n);
}

void rotate_backup(const std::string& file) {
  std::string bak = file + ".bak";
  std::error_code ec;
  std::filesystem::remove(bak, ec);
  if (std::filesystem::exists(file, ec)) std::filesystem::rename(file, bak, ec);
}

}  // namespace nv::store
