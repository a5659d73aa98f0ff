#include "store/model/header.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/export.h"
#include "store/model/exports_tables.h"
#include "store/model/header_io.h"
#include "store/model/write_mark.h"

namespace nv::store {
namespace {

constexpr std::size_t kItemChars = kHdrItemSize - 1;  // 256
std::unique_ptr<Hdr> g_header;

bool valid_item(int16_t item) { return item >= 0 && item < kHdrItems; }

// The first line must begin with the tag (case counts); more may follow.
bool tag_matches(std::FILE* f, const char* tag) {
  std::string first;
  std::size_t n = tag ? std::strlen(tag) : 0;
  if (!read_line(f, first, n > kItemChars ? n : kItemChars)) first.clear();
  return first.size() >= n && std::memcmp(first.data(), tag ? tag : "", n) == 0;
}

// An item line: trailing blanks, tabs and carriage returns removed; a line
// longer than an item is cut, never carried into the next item.
bool read_item(std::FILE* f, std::string& line) {
  bool got = read_line(f, line, kItemChars);
  trim_right(line);
  return got;
}

int32_t write_header(const char* path, const char* tag) {
  File f = open_write(path, false);
  if (!f) return -2;
  std::string out = tag ? tag : "";
  out += kLineEnd;
  for (int i = 0; i < kHdrItems; ++i) {
    if (g_header) {
      const char* s = g_header->item[i];
      // One item per line: a line feed inside an item would shift every
      // later item on reading.
      std::size_t n = strnlen(s, kItemChars);
      const void* lf = std::memchr(s, '\n', n);
      if (lf) n = static_cast<std::size_t>(static_cast<const char*>(lf) - s);
      out.append(s, n);
    }
    out += kLineEnd;
  }
  bool ok = std::fwrite(out.data(), 1, out.size(), f.get()) == out.size();
  ok = std::fclose(f.release()) == 0 && ok;
  return ok ? 200 : -2;
}

int32_t read_header(const char* path, const char* tag) {
  File f = open_read(path, false);
  if (!f) return -2;
  if (!tag_matches(f.get(), tag)) return -1;
  g_header.reset();
  g_header.reset(new (std::nothrow) Hdr{});
  if (!g_header) return -4;
  std::string line;
  for (int i = 0; i < kHdrItems; ++i) {
    // A short file leaves its missing items empty.
    if (!read_item(f.get(), line)) break;
    std::memcpy(g_header->item[i], line.data(), line.size());
  }
  for (int i = 120; i <= 125; ++i) std::strcpy(g_header->item[i], "1");
  return 200;
}

}  // namespace

Hdr* header_block() { return g_header.get(); }
void free_header_slots() { g_header.reset(); }

}  // namespace nv::store

using namespace nv::store;

NV_EXPORT int32_t HdrIo(const char* path, const char* tag, int16_t mode) {
  if (mode == 0) return write_header(path, tag);
  if (mode == 1) return read_header(path, tag);
  return 200;
}

NV_EXPORT int32_t GetHdrVal(int16_t item, char* buffer) {
  if (!buffer) return 0;
  buffer[0] = '\0';
  Hdr* h = header_block();
  if (!h || !valid_item(item)) return 0;
  std::size_t n = strnlen(h->item[item], kItemChars);
  std::memcpy(buffer, h->item[item], n);
  buffer[n] = '\0';
  return static_cast<int32_t>(n);
}

NV_EXPORT int32_t SetHdrVal(int16_t item, const char* text) {
  Hdr* h = header_block();
  if (!h || !valid_item(item)) return 0;
  std::size_t n = text ? strnlen(text, kItemChars) : 0;
  // The header is saved with the model: an item left other than it was
  // marks the model changed, whoever wrote it.
  const bool same =
      strnlen(h->item[item], kItemChars) == n && (n == 0 || std::memcmp(h->item[item], text, n) == 0);
  std::memset(h->item[item], 0, kHdrItemSize);
  if (n) std::memcpy(h->item[item], text, n);
  if (!same) note_record_written();
  return static_cast<int32_t>(n);
}

NV_EXPORT int32_t GetValFromHdrFile(const char* path, const char* tag, char* buffer, int16_t item) {
  File f = open_read(path, false);
  if (!f) return -2;
  if (!tag_matches(f.get(), tag)) return -1;
  if (item < 0 || !buffer) return 0;
  std::string line;
  for (int i = 0; i <= item; ++i) {
    // An item the file does not hold reads as an empty text.
    if (!read_item(f.get(), line)) {
      line.clear();
      break;
    }
  }
  std::memcpy(buffer, line.data(), line.size());
  buffer[line.size()] = '\0';
  return 0;
}

NV_EXPORT Hdr* GetHdrAddress() { return header_block(); }
