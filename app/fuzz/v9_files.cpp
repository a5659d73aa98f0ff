// The version 9 model readers, chosen by NV_FUZZ_READER at build time, each
// reading the input as the file it expects in the fuzz run's own folder:
//   v9_header          the header (Read_Hdr_90)
//   v9_user_text       user text .gtx          v9_user_graphics  .ugd
//   v9_fittings        fittings .ftg           v9_facilities     .fac
//   v9_layers          background layers .img  v9_graphic_settings .grf
//   v9_attributes      customer .cat and pipe .pat settings (the same bytes)
//   v9_ids_vertices    a whole import of three pipes whose identifiers,
//                      and of vertices whose owners and types, the input
//                      gives, a valve on one pipe: each link is drawn
//                      through its own points only, and no identifier
//                      handed out wraps past the largest (the
//                      sanitizers' signed overflow)
//   v9_nodes, v9_pipes, v9_customers, v9_vertices, v9_valves
//                      one record file of a whole import; the others are a
//                      small valid model; it goes into an open model whose
//                      nodes hold names and numbers the file's nodes and
//                      the import's numbering may meet, and a name the
//                      import gives twice is a finding
#include "exchange/v9_files.h"

#include <QApplication>
#include <cstring>

#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "base/shell_globals.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/v9_model.h"
#include "exchange/v9_seams.h"
#include "model/default_printer.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "model/model_file_set.h"
#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

#define NV_STR2(x) #x
#define NV_STR(x) NV_STR2(x)

namespace {

bool is(const char* reader) { return std::strcmp(NV_STR(NV_FUZZ_READER), reader) == 0; }

void put_i32(std::string& s, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = char((uint32_t(v) >> (8 * i)) & 0xff);
}
void put_f64(std::string& s, size_t at, double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  for (int i = 0; i < 8; ++i) s[at + i] = char((u >> (8 * i)) & 0xff);
}

// Two nodes, a pipe between them, a customer on it and a vertex.
void write_small_model(const std::string& base) {
  std::string hdr = "NV9.0\r\n";
  for (int i = 0; i <= 100; ++i) {
    const char* v = "";
    switch (i) {
      case 53:
      case 91:
      case 92:
        v = "9.1";
        break;
      case 54:
        v = "9.2";
        break;
      case 55:
        v = "9.3";
        break;
      case 56:
      case 58:
        v = "9.4";
        break;
      case 57:
        v = "9.5";
        break;
      case 90:
        v = "9.0";
        break;
      default:
        break;
    }
    hdr += std::string(v) + "\r\n";
  }
  nv::fuzz::write_file("m.hdr", reinterpret_cast<const uint8_t*>(hdr.data()), hdr.size());
  std::string ndt(194 * 2, '\0');
  put_f64(ndt, 194 + 122, 10);
  std::string pdt(216, '\0');
  put_i32(pdt, 0, 11);
  put_i32(pdt, 4, 1);
  put_i32(pdt, 8, 2);
  std::string cdt(162, '\0');
  put_i32(cdt, 0, 21);
  put_i32(cdt, 144, 1);
  std::string vtx(26, '\0');
  put_i32(vtx, 0, 11);
  for (auto [ext, b] : {std::pair{".ndt", &ndt}, {".pdt", &pdt}, {".cdt", &cdt}, {".vtx", &vtx}})
    nv::fuzz::write_file(std::string("m") + ext, reinterpret_cast<const uint8_t*>(b->data()), b->size());
  (void)base;
}

int32_t get_i32(const uint8_t* d) { return int32_t(uint32_t(d[0]) | uint32_t(d[1]) << 8 | uint32_t(d[2]) << 16 | uint32_t(d[3]) << 24); }

// The small model with three pipes of the input's identifiers, its
// vertices of the input's owners and types, and a valve on one pipe.
void write_ids_and_vertices(const uint8_t* data, size_t size) {
  write_small_model("");
  std::string pdt(216 * 3, '\0');
  int32_t ids[3] = {11, 12, 13};
  for (int k = 0; k < 3; ++k) {
    if (size >= size_t(4 * k + 4)) ids[k] = get_i32(data + 4 * k);
    put_i32(pdt, 216 * k, ids[k]);
    put_i32(pdt, 216 * k + 4, k % 2 ? 2 : 1);
    put_i32(pdt, 216 * k + 8, k % 2 ? 1 : 2);
  }
  size_t at = std::min<size_t>(size, 12);
  std::string vdt(72, '\0');
  if (at < size) {
    put_i32(vdt, 0, ids[data[at] % 3]);
    vdt[4] = 1;  // in use
    put_f64(vdt, 26, 5);
    ++at;
  }
  // Each vertex: its owner (a pipe's identifier, the customer's, none or
  // the input's own), its type as two bytes, and a place.
  std::string vtx;
  for (; at + 4 <= size && vtx.size() < 26 * 64; at += 4) {
    std::string v(26, '\0');
    const uint8_t o = data[at];
    const int32_t owner = o < 96 ? ids[o % 3] : o < 160 ? 21 : o < 192 ? 0 : int32_t(o) * 1000003;
    put_i32(v, 0, owner);
    v[4] = char(data[at + 1] % 10), v[5] = char(data[at + 2] > 250 ? data[at + 2] : 0);
    put_f64(v, 6, double(data[at + 3]));
    put_f64(v, 14, double(data[at + 3] % 7));
    vtx += v;
  }
  nv::fuzz::write_file("m.pdt", reinterpret_cast<const uint8_t*>(pdt.data()), pdt.size());
  nv::fuzz::write_file("m.vdt", reinterpret_cast<const uint8_t*>(vdt.data()), vdt.size());
  nv::fuzz::write_file("m.vtx", reinterpret_cast<const uint8_t*>(vtx.data()), vtx.size());
}

// Each live link's vertex run holds its own points only; an identifier
// handed out past the largest is the sanitizers' signed overflow.
void check_runs_and_ids() {
  char none[64] = {};
  const int32_t links = int32_t(GetPdtVal(0, none, 100));
  for (int32_t p = 1; p <= links; ++p) {
    if (int16_t(GetPdtChanged(p) & 0xFFFF) < 0) continue;
    const double id = GetPdtVal(p, none, 1);
    const int32_t first = int32_t(GetPdtVal(p, none, 106)), last = int32_t(GetPdtVal(p, none, 107));
    for (int32_t v = first; v >= 1 && v <= last; ++v) {
      const double type = GetVtxVal(v, 802);
      if (GetVtxVal(v, 801) != id || !(type == 0 || type == 2 || type == 8)) std::abort();
    }
  }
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
  nv::model::v9_seams().Check_Property_Tables = [](int16_t) {};
  nv::model::v9_seams().Apply_Fac_Defaults = [] {};
  nv::model::Clear_Model_Store();
  const std::string dir = nv::fuzz::scratch_dir() + "/";
  nv::shell::settings_globals().Settings_Folder = dir;
  nv::shell::settings_globals().Current_Model = dir + "current";
  std::string blank = "NV10.0\r\n";
  nv::fuzz::write_file("blank.hdr", reinterpret_cast<const uint8_t*>(blank.data()), blank.size());
  HdrIo((dir + "blank.hdr").c_str(), "NV10.0", 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  reset_state();
  const std::string base = nv::fuzz::scratch_path("m");
  auto file = [&](const char* ext) { nv::fuzz::write_file(std::string("m") + ext, data, size); };
  try {
    if (is("v9_header")) {
      file(".hdr");
      nv::model::Header90 h;
      nv::model::Read_Hdr_90(base + ".hdr", h);
    } else if (is("v9_user_text")) {
      file(".gtx");
      nv::model::Read_Gtx_90(base);
    } else if (is("v9_user_graphics")) {
      file(".ugd");
      nv::model::Read_Ugd_90(base);
    } else if (is("v9_fittings")) {
      file(".ftg");
      nv::model::Read_Ftg_90(base);
    } else if (is("v9_facilities")) {
      file(".fac");
      nv::model::Read_Fac_90(base);
    } else if (is("v9_layers")) {
      file(".img");
      nv::model::Read_Img_90(base);
    } else if (is("v9_graphic_settings")) {
      file(".grf");
      nv::model::Read_Grf_90(base);
    } else if (is("v9_attributes")) {
      file(".cat");
      file(".pat");
      nv::model::Read_Att_Settings_90(base);
    } else if (is("v9_ids_vertices")) {
      write_ids_and_vertices(data, size);
      nv::model::Import_Model_90(base + ".hdr", 1);
      check_runs_and_ids();
    } else {
      write_small_model(base);
      const char* ext = is("v9_nodes")       ? ".ndt"
                        : is("v9_pipes")     ? ".pdt"
                        : is("v9_customers") ? ".cdt"
                        : is("v9_vertices")  ? ".vtx"
                                             : ".vdt";
      file(ext);
      nv::fuzz::hold_node_names();
      const nv::fuzz::NodeNamesOracle node_names;
      const nv::fuzz::PipeLengthsOracle lengths;
      // The model read whole: every link it holds is the import's.
      const nv::fuzz::LinkEndsOracle ends{0};
      nv::model::Import_Model_90(base + ".hdr", 1);
      node_names.check();
      lengths.check();
      ends.check();
    }
  } catch (const nv::model::V9Failure&) {
    // A file that cannot be read is the readers' reported failure.
  }
  return 0;
}
