/*
 * Opens the old headers and record files and turns their fixed text fields into strings. Both
 * header readers share one routine that checks the tag and then fills the items in file order.
 * Record files are opened through Records70, which also notes whether the last record is cut
 * short.
 */
#include "exchange/v70/v70_records.h"

#include <filesystem>
#include <system_error>

#include "base/path_helpers.h"
#include "base/text_conversion.h"
#include "model/model_file_set.h"
#include "platform/vb_file.h"

namespace nv::model::v70 {

std::string text_of(const char* field, std::size_t width) {
  // Cut at the first NUL, CR or LF, then the blanks before it dropped too.
  std::string_view t(field, width);
  t = t.substr(0, std::min(t.find('\0'), t.find_first_of("\r\n")));
  return nv::shell::Buffer_To_Text(t, 0);
}

namespace {

HeaderRead read_header(const std::string& file, const char* tag_wanted, std::string* items, std::size_t n) {
  // Cleared first, so a reused array keeps no items of an earlier file.
  for (std::size_t i = 0; i < n; ++i) items[i].clear();
  const std::string on_disk = find_file_on_disk(file);
  if (on_disk.empty()) return HeaderRead::Unreadable;
  nv::platform::VbTextReader f;
  if (!f.open(on_disk)) return HeaderRead::Unreadable;
  std::string tag;
  if (!f.input_text(tag)) return HeaderRead::Unreadable;
  if (tag != tag_wanted) return HeaderRead::WrongTag;
  // A short header still counts as Ok.
  for (std::size_t i = 0; i < n; ++i)
    if (!f.input_text(items[i])) break;
  return HeaderRead::Ok;
}

}  // namespace

HeaderRead Read_Hdr_70(const std::string& file, Header70& items) {
  return read_header(file, kHeaderTag70, items.data(), items.size());
}

HeaderRead Read_Hdr_82(const std::string& file, Header82& items) {
  return read_header(file, kHeaderTag82, items.data(), items.size());
}

bool Records70::open(const std::string& path, std::size_t record_size) {
  partial_ = false;
  if (!file_.open(path, record_size)) return false;
  std::error_code ec;
  const auto length = std::filesystem::file_size(find_file_on_disk(path), ec);
  // A 50-byte file counted as three 18-byte records would need 54 bytes, so its last one is
  // partial. The product is formed in 64 bits to avoid overflow.
  partial_ = !ec && std::uint64_t(count()) * record_size > length;
  return true;
}

}  // namespace nv::model::v70
