// Every writer of a file a user is handed or keeps, under a file-size limit
// (the writes past it fail, as on a file system without room): each file
// the writer names is afterwards either as it stood before, byte for byte
// (absent where none stood), or whole, as the same writer writes it with
// room; a run that leaves any of them short of whole says so in an error
// box; and nothing else is left in the model's folder. The input picks a
// few edits of the open sample (a field of a node, pipe or customer and its
// value), the limit (up to a little past the largest file the road writes
// whole, so that each file in turn can be the first too big), the road,
// and whether an earlier file stands where it writes:
//   0 the Export dialog's results workbook (Customer, Node, Pipe)
//   1 Quick Export's results workbook
//   2 a CSV export (customers, nodes or pipes by the fifth byte)
//   3 a DBF export (the same)
//   4 a shapefile export (the same)
//   5 the PD export
//   6 the Pipe Data table's own CSV button
//   7 the Pipe Segment Calculator's report
//   8 the Diversity Calculator's report
//   9 a pipe property table saved over itself, with its backup
//  10 the model's notes
#include <QApplication>
#include <QLineEdit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/calculators/CalcDiv.h"
#include "analysis/calculators/CalcPipeFlow.h"
#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "base/model_io.h"
#include "exchange/exchange_dispatch.h"
#include "platform/tests/file_size_limit.h"
#include "platform/ui_hooks.h"
#include "shell/ViewNotes.h"
#include "store/nv10gdi.h"
#include "tables/ViewPipe.h"
#include "tables/ViewProp.h"

namespace fs = std::filesystem;

namespace {

// Whether a file stands, and what it holds.
struct Bytes {
  bool there = false;
  std::string bytes;
  bool operator==(const Bytes&) const = default;
};

Bytes read(const std::string& path) {
  Bytes b;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return b;
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  b.there = true;
  b.bytes = ss.str();
  return b;
}

// A table's header carries the day it was written (bytes 1 to 3): two
// writes a moment apart may fall on either side of midnight.
Bytes dated(Bytes b, const std::string& path) {
  if (b.there && path.size() > 4 && path.compare(path.size() - 4, 4, ".dbf") == 0 && b.bytes.size() > 4)
    b.bytes.replace(1, 3, "ymd");
  return b;
}

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// The fields an edit may write: kind (1 node, 2 link, 3 customer) and code.
struct Field {
  int kind;
  int32_t code;
};
constexpr Field kFields[] = {{1, 305}, {1, 302}, {1, 321}, {1, 313}, {2, 9},
                             {2, 11},  {2, 17},  {3, 404}, {3, 419}};

// Every box of a run: its words and whether it is an error's.
std::string g_words;
bool g_error_said = false;
int32_t keep_words(const char* text, const char* title, int32_t flags) {
  g_words += text ? text : "";
  g_words += "\n";
  if (title && std::strcmp(title, "Norvanta Error...") == 0) g_error_said = true;
  // An overwrite is agreed to; a save first, a document opened after, not.
  if ((flags & 0xF) == NV_MB_YESNOCANCEL) return NV_ID_NO;
  if ((flags & 0xF) == NV_MB_YESNO) return NV_ID_YES;
  return NV_ID_OK;
}

void settle() {
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A road: the files it writes, and the run itself.
struct Road {
  std::vector<std::string> files;
  std::function<void()> run;
};

Road road_for(int road, uint8_t pick, const std::string& model, uint8_t value) {
  const std::string dir = fs::path(model).parent_path().string() + "/";
  auto dispatch = [](int16_t type, std::string target) {
    return [type, target] {
      nv::shell::settings_globals().Dialog_Result = 0;
      nv::exchange::reset_exchange_log();
      std::string projection = "-1";
      nv::exchange::Export_Dispatch(type, target, 1, 0, projection);
    };
  };
  const int which = pick % 3;
  switch (road) {
    case 0:
      return {{dir + "Out.xls"}, dispatch(2, dir + "Out.xls")};
    case 1:
      return {{model + ".xls"}, [] {
                nv::shell::settings_globals().Dialog_Result = 0;
                nv::exchange::Export_File_Set(6);
              }};
    case 2: {
      const int16_t types[] = {3, 12, 5};
      return {{dir + "Out.csv"}, dispatch(types[which], dir + "Out.csv")};
    }
    case 3: {
      const int16_t types[] = {15, 16, 17};
      return {{dir + "Out.dbf"}, dispatch(types[which], dir + "Out.dbf")};
    }
    case 4: {
      const int16_t types[] = {8, 9, 10};
      return {{dir + "Out.shp", dir + "Out.shx", dir + "Out.dbf"}, dispatch(types[which], dir + "Out.shp")};
    }
    case 5:
      return {{dir + "Out.pd"}, dispatch(13, dir + "Out.pd")};
    case 6:
      return {{model + "_p.csv"}, [] {
                nv::tables::ViewPipe* v = nv::tables::Show_View_Pipe();
                settle();
                v->IMG_CSV_Click();
                v->CMD_CLOSE_Click();
                settle();
              }};
    case 7:
      return {{model + ".clc_pipe.rpt"}, [value] {
                nv::analysis::CalcPipeFlow* w = nv::analysis::Show_CalcPipeFlow();
                w->DAT[0]->setText(QString::number(1 + value));
                w->DAT[5]->setText("0.5");
                w->LBL_Click(4);
                w->CMD_Click(3);
                w->close();
                settle();
              }};
    case 8:
      return {{model + ".clc_div.rpt"}, [] {
                nv::analysis::CalcDiv* w = nv::analysis::Show_CalcDiv();
                w->CMD_Click(2);
                w->close();
                settle();
              }};
    case 9:
      return {{dir + "Sample.ppf", dir + "Sample.ppf.bak"}, [dir, value] {
                nv::tables::ViewProp v;
                v.Make_Header_Pipe(nv::tables::kPropPipe);
                v.Lookup_IO(1, nv::tables::kPropPipe, 0, dir + "Sample.ppf");
                for (int i = 0; i <= value % 4; ++i) v.grid(nv::tables::kPropPipe)->AddItem("", 1);
                v.Lookup_IO(0, nv::tables::kPropPipe, 0, dir + "Sample.ppf");
              }};
    default:
      return {{model + ".nts"}, [model, value] {
                int16_t mode = 0;
                std::string notes(size_t(40) * (1 + value), 'n');
                nv::shell::Nts_File_IO(mode, model, notes);
              }};
  }
}

constexpr int kRoads = 11;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  g_words.clear();
  g_error_said = false;
  std::error_code ec;
  fs::remove_all(nv::fuzz::scratch_path("home/.local/share/Trash"), ec);
  const std::string model = nv::fuzz::write_sample_model(nullptr, nullptr, 0);
  const std::string folder = fs::path(model).parent_path().string();
  nv::fuzz::open_sample_model();
  if (nv::shell::startup_globals().Model_Loaded == 0) std::abort();
  auto& g = nv::shell::settings_globals();
  g.Preferences[1] = 0;  // no offer to open what was written
  // The edits, four bytes each: field, record, value.
  for (size_t i = 5; i + 3 < size && i < 5 + 4 * 8; i += 4) {
    const Field& f = kFields[data[i] % (sizeof kFields / sizeof kFields[0])];
    const int32_t n = nv::fuzz::record_count(f.kind);
    if (n <= 0) continue;
    nv::fuzz::set_record_value(f.kind, 1 + int32_t(data[i + 1]) % n, f.code,
                               double(int16_t(uint16_t(data[i + 2]) << 8 | data[i + 3])) / 4);
  }
  nv::shell::Drop_Model_Changes();
  const int road_number = data[2] % kRoads;
  const bool earlier = (data[3] & 1) != 0;
  const Road road = road_for(road_number, data[4], model, data[3] >> 1);
  NvPlatformHooks h = nv::platform::hooks();
  const NvMsgBoxFn shown = h.msg_box;
  h.msg_box = keep_words;
  nv::platform::set_hooks(&h);
  auto finish = [&] {
    h.msg_box = shown;
    nv::platform::set_hooks(&h);
    g.Dialog_Result = 0;
    nv::fuzz::close_sample_model();
    settle();
  };
  // What stood before any run (a table saved over itself stands already).
  std::map<std::string, Bytes> first;
  for (const auto& f : road.files) first[f] = read(f);
  // The whole files, as the road writes them with room.
  road.run();
  std::map<std::string, Bytes> whole;
  size_t largest = 0;
  for (const auto& f : road.files) {
    whole[f] = dated(read(f), f);
    largest = std::max(largest, whole[f].bytes.size());
  }
  if (g_error_said || largest == 0) {
    // Nothing the road writes here (the sample holds none of the kind).
    g_words.clear();
    g_error_said = false;
    finish();
    return 0;
  }
  // What stands before the run under the limit: an earlier file, or none;
  // the table saved over itself as it stood first, its backup as chosen.
  std::map<std::string, Bytes> before;
  for (const auto& f : road.files) {
    fs::remove(f, ec);
    Bytes b;
    if (road_number == 9 && f == road.files[0])
      b = first[f];
    else if (earlier)
      b = {true, "an earlier file the user keeps\r\n"};
    if (b.there) nv::fuzz::write_file(fs::relative(f, nv::fuzz::scratch_dir()).string(), b.bytes);
    before[f] = b;
  }
  // The table's backup, when its copy is whole, is the table as it stood.
  if (road_number == 9) whole[road.files[1]] = first[road.files[0]];
  const auto names_before = names_in(folder);
  const rlim_t limit = rlim_t((uint32_t(data[0]) << 8 | data[1]) % (largest + 64));
  g_words.clear();
  g_error_said = false;
  {
    nv::test::FileSizeLimit l(limit);
    road.run();
  }
  bool short_of_whole = false;
  for (const auto& f : road.files) {
    const Bytes after = read(f);
    const bool as_before = after == before[f], is_whole = dated(after, f) == whole[f];
    if (!as_before && !is_whole) {
      std::fprintf(stderr,
                   "road %d under a limit of %llu left %s neither as it was nor whole (%zu bytes, "
                   "whole %zu): %s\n",
                   road_number, static_cast<unsigned long long>(limit), f.c_str(), after.bytes.size(),
                   whole[f].bytes.size(), g_words.c_str());
      __builtin_trap();
    }
    if (!is_whole) short_of_whole = true;
  }
  if (short_of_whole && !g_error_said) {
    std::fprintf(stderr, "road %d under a limit of %llu left a file short of whole and said nothing: %s\n",
                 road_number, static_cast<unsigned long long>(limit), g_words.c_str());
    __builtin_trap();
  }
  std::vector<std::string> expected = names_before;
  for (const auto& f : road.files)
    if (read(f).there) expected.push_back(fs::path(f).filename().string());
  std::sort(expected.begin(), expected.end());
  expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
  const auto names_after = names_in(folder);
  if (names_after != expected) {
    std::string extra;
    for (const auto& n : names_after)
      if (!std::binary_search(expected.begin(), expected.end(), n)) extra += " " + n;
    std::fprintf(stderr, "road %d under a limit of %llu left files beside:%s\n", road_number,
                 static_cast<unsigned long long>(limit), extra.c_str());
    __builtin_trap();
  }
  finish();
  return 0;
}
