#include "exchange/dbf/fnct_dbf.h"

#include <cmath>
#include <fstream>

#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editwin/store_counts.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

uint16_t le16(const unsigned char* b) { return uint16_t(b[0] | (b[1] << 8)); }

// live: whether the model holds an item of the kind at all; records: the
// number of records, deleted ones included, since the table writer walks
// records 1 to the count and leaves the deleted ones out.
void export_kind(const std::string& path, int16_t kind, int32_t live, int32_t records) {
  if (live <= 0 || records <= 0) return;
  const std::string target = nv::model::Strip_Extension(path) + ".dbf";
  const std::string buffer = nv::shell::Make_Dll_Buffer(target);
  if (DBFExport(buffer.c_str(), records, kind) == -10) {
    Export_Log_Line(msg::kLogErrorHead, target, msg::kLogTableNotCreated, 1);
    nv::shell::settings_globals().Dialog_Result = -1;
    return;
  }
  Export_Log_Line("", target, msg::kLogTableCreated, 0);
}

}  // namespace

int16_t Read_DBF_Fields(const std::string& path, std::span<std::string> names) {
  if (path.empty()) return 0;
  std::ifstream f(nv::model::find_file_on_disk(path), std::ios::binary);
  if (!f) return -1;
  unsigned char head[32] = {};
  f.read(reinterpret_cast<char*>(head), 32);
  if (f.gcount() < 32) return -1;
  // Descriptors stand between the table header and the 0x0D terminator,
  // within the header length; what follows the terminator (a backlink) is
  // no field.
  const int32_t slots = (int32_t(le16(head + 8)) - 32) / 32;
  int16_t count = 0;
  for (int32_t i = 0; i < slots; ++i) {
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

void Export_DBF_Pipe(const std::string& path) {
  export_kind(path, 0, nv::editor::pipe_count(), nv::editor::pipe_count());
}

void Export_DBF_Cust(const std::string& path) {
  export_kind(path, 400, nv::editor::live_cust_count(), nv::editor::cust_count());
}

void Export_DBF_Node(const std::string& path) {
  export_kind(path, 300, nv::editor::live_node_count(), nv::editor::node_count());
}

void Export_DBF_Service(const std::string& path) {
  export_kind(path, 416, nv::editor::live_cust_count(), nv::editor::cust_count());
}

double Val_Or_Zero(std::optional<std::string_view> value) {
  if (!value) return 0;
  const double v = nv::shell::Text_To_Num(*value);
  return std::isfinite(v) ? v : 0;
}

}  // namespace nv::exchange
