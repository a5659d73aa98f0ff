#include "exchange/dbf/fnct_dbf.h"

#include "platform/private_files.h"

#include <cmath>
#include <fstream>

#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "exchange/shp/shp_files.h"

namespace nv::exchange {
namespace {

uint16_t le16(const unsigned char* b) { return uint16_t(b[0] | (b[1] << 8)); }

}  // namespace

int16_t Read_DBF_Fields(const std::string& path, std::span<std::string> names) {
  if (path.empty()) return 0;
  nv::platform::InputFile f(nv::model::find_file_on_disk(path), std::ios::binary);
  if (!f) return -1;
  unsigned char head[32] = {};
  f.read(reinterpret_cast<char*>(head), 32);
  if (f.gcount() < 32) return -1;
  // Descriptors stand between the table header and the 0x0D terminator,
  // within the header length; what follows the terminator (a backlink) is
  // no field.
  const int32_t descriptor_slots = (int32_t(le16(head + 8)) - 32) / 32;
  int16_t count = 0;
  for (int32_t i = 0; i < descriptor_slots; ++i) {
    unsigned char d[32] = {};
    if (f) f.read(reinterpret_cast<char*>(d), 32);
    if (d[0] == 0x0D) break;
    // Past the end of the file the descriptor reads as NUL bytes: an
    // empty name, as a cut header gives.
    const std::string name = nv::shell::Buffer_To_Text(
        std::string_view(reinterpret_cast<const char*>(d), 11));
    if (std::size_t(i) < names.size()) names[std::size_t(i)] = name;
    ++count;
  }
  return count;
}

void Export_DBF_Pipe(const std::string& path) { Export_DBF_Kind(path, 0); }
void Export_DBF_Cust(const std::string& path) { Export_DBF_Kind(path, 400); }
void Export_DBF_Node(const std::string& path) { Export_DBF_Kind(path, 300); }
void Export_DBF_Service(const std::string& path) { Export_DBF_Kind(path, 416); }

double Val_Or_Zero(std::optional<std::string_view> value) {
  if (!value) return 0;
  const double v = nv::shell::Text_To_Num(*value);
  return std::isfinite(v) ? v : 0;
}

}  // namespace nv::exchange
