// The PD writer's node names, every byte first and last among them: the
// sample's nodes are named from the input (a length, then that many bytes,
// a name each), the model written as a PD file with its XY file and read
// back into a new model. The reader must find every link the writer wrote,
// between nodes of the names written, with no word of a link type it
// does not know: a name the reader would read as no name, a comment or
// another line was written as a word it reads.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "exchange/other/stoner_export.h"
#include "exchange/other/stoner_import.h"
#include "store/nv10gdi.h"

namespace {

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int32_t live_links() {
  const int32_t links = int32_t(GetPdtVal(0, nullptr, 100));
  int32_t n = 0;
  for (int32_t p = 1; p <= links; ++p) n += int16_t(GetPdtChanged(p) & 0xFFFF) >= 0;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nv::fuzz::write_sample_model(nullptr, nullptr, 0);
  nv::fuzz::open_sample_model();
  if (nv::shell::startup_globals().Model_Loaded == 0) return 0;
  const int32_t nodes = int32_t(GetNdtVal(0, nullptr, 368));
  size_t at = 0;
  for (int32_t n = 1; n <= nodes && at < size; ++n) {
    const size_t want = data[at] % 41;
    ++at;
    const size_t length = std::min(want, size - at);
    std::string name(reinterpret_cast<const char*>(data + at), length);
    at += length;
    SetNdtVal(n, 301, name.c_str(), 0);
  }
  const int32_t links = live_links();
  std::string path = nv::fuzz::scratch_path("names.pd");
  std::filesystem::remove(path);
  std::filesystem::remove(nv::fuzz::scratch_path("names.xy"));
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::exchange::Export_Stoner_PD(path);
  if (nv::shell::settings_globals().Dialog_Result != 0) {
    nv::fuzz::close_sample_model();
    return 0;  // refused (a value past its range), said in the log
  }
  const std::string pd = read_text(nv::fuzz::scratch_path("names.pd")), xy = read_text(nv::fuzz::scratch_path("names.xy"));
  nv::shell::Drop_Model_Changes();
  nv::shell::New_Model(nv::shell::settings_globals().Model_Folder + "Back", 1);
  if (nv::shell::startup_globals().Model_Loaded == 0) std::abort();
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::exchange::import_stoner_text(pd, &xy);
  for (const std::string& l : nv::exchange::exchange_log().Import_Log)
    if (l.find("Unsupported") != std::string::npos) {
      std::fprintf(stderr, "%s\n", l.c_str());
      std::abort();
    }
  if (live_links() != links) {
    std::fprintf(stderr, "%d links read back of %d\n", live_links(), links);
    for (const std::string& l : nv::exchange::exchange_log().Import_Log) std::fprintf(stderr, "%s\n", l.c_str());
    std::abort();
  }
  // Every link between two nodes, each with a name.
  const int32_t back = int32_t(GetPdtVal(0, nullptr, 100));
  for (int32_t p = 1; p <= back; ++p) {
    if (int16_t(GetPdtChanged(p) & 0xFFFF) < 0) continue;
    for (int32_t code : {81, 82}) {
      const int32_t n = int32_t(GetPdtVal(p, nullptr, code));
      char b[64] = {};
      GetNdtVal(n, b, 301);
      if (n < 1 || b[0] == '\0' || b[0] == ' ') std::abort();
    }
  }
  nv::fuzz::close_sample_model();
  return 0;
}
