// The remembered query settings query.ini: the bytes read as the file, the
// items written back and read again.
#include "editor/selection/query_memory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nv::editor;
  reset_query_memory();
  read_query_ini(std::string_view(reinterpret_cast<const char*>(data), size));
  read_query_ini(query_ini_text());
  return 0;
}
