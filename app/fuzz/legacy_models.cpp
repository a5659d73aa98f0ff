// The release 7.0 model import on one input split into a whole file set:
// each file in turn is a 16-bit little-endian length and that many bytes,
// in the order .hdr .ndt .pdt .vtx .cdt .vdx .tvf .att .cmt .dft .grf .img
// .gtx .nts; a file the input does not reach is absent. The same pieces
// then make a release 8.x set (.hdr behind the tag "NV82", .ndt .pdt .vtx
// .cdt .vdt .pt1 .ct1) for its import. The attribute templates are small
// valid ones. Each import goes into an open model whose nodes hold names,
// and a name it gives twice is a finding.
#include <QApplication>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "base/shell_globals.h"
#include "data/attributes/att_types.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/v70/v70_model.h"
#include "exchange/v9_seams.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "model/model_file_set.h"
#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

namespace {

const char* const kExts[] = {".hdr", ".ndt", ".pdt", ".vtx", ".cdt", ".vdx", ".tvf",
                             ".att", ".cmt", ".dft", ".grf", ".img", ".gtx", ".nts"};
const char* const kExts82[] = {".hdr", ".ndt", ".pdt", ".vtx", ".cdt", ".vdt", ".pt1", ".ct1"};

void put(const std::string& name, const std::string& text) {
  nv::fuzz::write_file(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string ddf(const char* const* cols, int n) {
  std::string s = "9.0\r\n" + std::to_string(n) + "\r\n";
  for (int i = 0; i < n; ++i) s += std::string(cols[i]) + "\r\n10\r\n40\r\n" + cols[i] + "\r\n1\r\n1\r\n\r\n";
  return s;
}

void reset_state() {
  // The import dialog starts each log afresh: a run's lines must not pile up.
  nv::exchange::reset_exchange_log();
  FreeModel();
  FreeFdt();
  FreeFac();
  FreeImg(1, 1000, 1, 1);
  nv::shell::reset_shell_globals();
  nv::model::reset_defaults_state();
  nv::model::reset_graphic_settings();
  nv::model::reset_header_globals();
  nv::model::reset_v9_seams();
  nv::data::reset_att_state();
  nv::model::v9_seams().Check_Property_Tables = [](int16_t) {};
  nv::model::v9_seams().Apply_Fac_Defaults = [] {};
  nv::model::Clear_Model_Store();
  const std::string dir = nv::fuzz::scratch_dir() + "/";
  for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(e.path());
  auto& g = nv::shell::settings_globals();
  g.Settings_Folder = dir;
  g.Definitions_Folder = dir;
  g.Current_Model = dir + "current";
  put("blank.hdr", "NV10.0\r\n");
  HdrIo((dir + "blank.hdr").c_str(), "NV10.0", 1);
  const char* cust[] = {"LINK_ID", "ADDRESS", "TOTAL_Q", "COMMENTS"};
  const char* pipe[] = {"LINK_ID", "ADDRESS", "MAOP_SEG", "COMMENTS"};
  put("tv_4x_c.ddf", ddf(cust, 4));
  put("tv_4x_p.ddf", ddf(pipe, 4));
  const char* uk_pipe[] = {"LINK_ID", "ADDRESS", "SEG_IDX_1", "RESTATE_5", "CON_SIZE"};
  const char* uk_cust[] = {"LINK_ID", "SIZE_10", "FTG_CNT_3", "HOURLY_Q", "HOUSING"};
  put("ukdm_def_p.ddf", ddf(uk_pipe, 5));
  put("ukdm_def_c.ddf", ddf(uk_cust, 5));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  nv::fuzz::bind_calculations();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  reset_state();
  size_t at = 0;
  std::vector<std::string> pieces;
  for (const char* ext : kExts) {
    if (at + 2 > size) break;
    const size_t n = std::min<size_t>(size_t(data[at]) | size_t(data[at + 1]) << 8, size - at - 2);
    nv::fuzz::write_file(std::string("old") + ext, data + at + 2, n);
    pieces.emplace_back(reinterpret_cast<const char*>(data + at + 2), n);
    at += 2 + n;
  }
  nv::fuzz::hold_node_names();
  const nv::fuzz::NodeNamesOracle names_70;
  // Models read whole: every link they hold is the import's.
  const nv::fuzz::LinkEndsOracle ends_70{0};
  nv::model::v70::Import_Model_70(nv::fuzz::scratch_path("old") + ".hdr", 1);
  names_70.check();
  ends_70.check();
  nv::fuzz::solve_open_model();

  reset_state();
  for (std::size_t i = 0; i < pieces.size() && i < std::size(kExts82); ++i)
    put(std::string("old82") + kExts82[i], (i == 0 ? "NV82\r\n" : "") + pieces[i]);
  nv::fuzz::hold_node_names();
  const nv::fuzz::NodeNamesOracle names_80;
  const nv::fuzz::LinkEndsOracle ends_80{0};
  nv::model::v70::Import_Model_80(nv::fuzz::scratch_path("old82") + ".hdr", 1);
  names_80.check();
  ends_80.check();
  nv::fuzz::solve_open_model();
  return 0;
}
