// The shipped sample model for the program's fuzz targets: copied into a
// folder of the fuzz run's own (one of its files replaced by the input),
// opened as the program opens a model, and its views painted into images
// as the editor's repaint paints them.
#pragma once

#include <QImage>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "analysis/solve_entry.h"
#include "analysis/solve_state.h"
#include "base/library_imports.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/view_extents.h"
#include "editwin/view_settings.h"
#include "exchange/exchange_dispatch.h"
#include "model/header_file.h"
#include "model/model_file_set.h"
#include "model/model_neighbours.h"
#include "platform/fuzz/fuzz_input.h"
#include "platform/qt/qt_dc.h"
#include "shell/Norvanta.h"
#include "shell/model_files.h"
#include "shell/wiring.h"
#include "store/nv10gdi.h"
#include "tables/table_bindings.h"

namespace nv::fuzz {

// The sample's files (and the shipped property tables), read once.
inline const std::map<std::string, std::string>& sample_files() {
  static const std::map<std::string, std::string> files = [] {
    std::map<std::string, std::string> out;
    for (const char* folder : {"/samples", "/properties"})
      for (const auto& e : std::filesystem::directory_iterator(std::string(NV_SOURCE_DIR) + folder)) {
        const std::string name = e.path().filename().string();
        if (folder == std::string("/samples") && name.rfind("Sample.", 0) != 0) continue;
        std::ifstream in(e.path(), std::ios::binary);
        out[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    if (out.empty()) std::abort();
    return out;
  }();
  return files;
}

// The sample written into <scratch>/models/, the file of extension `ext`
// (if any) being the input, with the settings and model folders set; the
// model's base path.
inline std::string write_sample_model(const char* ext, const uint8_t* data, size_t size) {
  // The import dialog starts each log afresh; a run that imports without it
  // does so here, so its lines do not pile up over a fuzzing run.
  nv::exchange::reset_exchange_log();
  const std::string dir = scratch_dir() + "/models/";
  std::filesystem::create_directories(dir);
  // Files an earlier run wrote beside the model (backups, logs, outputs).
  for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(e.path());
  for (const auto& [name, bytes] : sample_files()) write_file("models/" + name, bytes);
  if (ext) write_file(std::string("models/Sample.") + ext, data, size);
  auto& g = nv::shell::settings_globals();
  g.Model_Folder = dir;
  g.Property_Folder = dir;
  g.Settings_Folder = scratch_dir() + "/";
  g.Current_Model = dir + "Sample";
  return g.Current_Model;
}

// Opens the written model as File > Open does, with its graphic settings,
// through the program's own bindings of the model files and the windows.
inline void open_sample_model() {
  static const bool bound = [] {
    nv::model::bind_model_file_set_seams();
    nv::shell::bind_window_seams();
    nv::tables::bind_table_seams();
    return true;
  }();
  (void)bound;
  nv::shell::settings_globals().Reminders_On = 0;
  nv::shell::Open_Model(-1, 1);
}

// The store with no network at all, as a new model starts.
inline void empty_store() {
  nv::exchange::reset_exchange_log();
  FreeModel();
  ReadNdt("", 1, 10.1f);
  ReadVtx("", 1);
  ReadPdt("", 1, "PSIG", 1);
  ReadCdt("", 1);
}

inline void close_sample_model() {
  nv::shell::Drop_Model_Changes();
  nv::shell::Close_Model(1, 0);
  FreeModel();
}

// A field of an open model's record as the store's getters and setters
// take it, for the targets that edit the sample: kind 1 a node, 2 a link,
// 3 a customer; the kind's record count.
inline double record_value(int kind, int32_t record, int32_t code) {
  char none[300] = {};
  return kind == 1   ? GetNdtVal(record, none, code)
         : kind == 2 ? GetPdtVal(record, none, code)
                     : GetCdtVal(record, none, code);
}
inline int32_t record_count(int kind) {
  return int32_t(record_value(kind, 0, kind == 1 ? 368 : kind == 2 ? 100 : 448));
}
inline void set_record_value(int kind, int32_t record, int32_t code, double v) {
  if (kind == 1) SetNdtVal(record, code, "", v);
  if (kind == 2) SetPdtVal(record, code, "", v);
  if (kind == 3) SetCdtVal(record, code, "", v);
}

// The editor's three views over images of their own, as the editor window
// binds its pictures.
struct FuzzViews {
  static constexpr int kW = 320, kH = 240;
  std::array<QImage, 3> images;
  std::array<std::unique_ptr<nv::platform::QtDc>, 3> dcs;
  FuzzViews() {
    for (int v = 0; v < 3; ++v) {
      images[size_t(v)] = QImage(kW, kH, QImage::Format_RGB32);
      images[size_t(v)].fill(Qt::white);
      dcs[size_t(v)] = std::make_unique<nv::platform::QtDc>(&images[size_t(v)]);
      nv::editor::view_state().Pict_Width[v] = kW;
      nv::editor::view_state().Pict_Height[v] = kH;
    }
    auto& t = nv::editor::paint_target();
    t.view_dc = [this](int16_t v) -> nv::platform::DrawDC* {
      return dcs[size_t(v < 0 || v > 2 ? 0 : v)].get();
    };
    t.clear_view = [this](int16_t v, int32_t) { images[size_t(v < 0 || v > 2 ? 0 : v)].fill(Qt::white); };
  }
  ~FuzzViews() {
    // The engine keeps no context that outlives its image.
    nv::editor::reset_paint_target();
    SetDrawVars(0, nullptr, nullptr, 1.0f, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  }
};

// The processor time this thread has taken, in seconds: a paint's cost
// whatever else the machine is doing.
inline double thread_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// One paint of the views as the editor repaints them, in bounded time: the
// sample's few items at any extents, far out or deep in, settings as the
// input likes, take milliseconds, so a second is a paint that walks what
// it does not draw.
inline void bounded_paint() {
  const double start = thread_seconds();
  nv::editor::Paint_Image(0, 0);
  const double took = thread_seconds() - start;
  if (took > 1.0) {
    std::fprintf(stderr, "one paint took %.2f s\n", took);
    __builtin_trap();
  }
}

// The view keeps a finite scale, whatever extents it was given: its
// scales finite and of some size (a box stored right to left keeps its
// mirrored scale across), its extents and every corner of its zoom history
// finite, and a click at any pixel of its picture a finite point.
inline void check_view_kept(int16_t v) {
  const auto& s = nv::editor::view_state();
  const auto& e = s.View_Extents[size_t(v)];
  const float ux = s.Units_Per_Pixel_X[size_t(v)], uy = s.Units_Per_Pixel_Y[size_t(v)];
  bool kept = std::isfinite(ux) && ux != 0 && std::isfinite(uy) && uy != 0 && std::isfinite(e.Left) &&
              std::isfinite(e.Top) && std::isfinite(e.Right) && std::isfinite(e.Bottom);
  for (const auto& r : s.Zoom_History[size_t(v)])
    kept = kept && std::isfinite(r.Left) && std::isfinite(r.Top) && std::isfinite(r.Right) &&
           std::isfinite(r.Bottom);
  const int w = s.Pict_Width[size_t(v)], h = s.Pict_Height[size_t(v)];
  for (const auto& [px, py] : {std::pair{0, 0}, std::pair{w, h}, std::pair{w / 2, h / 2}})
    kept = kept && std::isfinite(nv::editor::Screen_To_World_X(float(px))) &&
           std::isfinite(nv::editor::Screen_To_World_Y(float(py)));
  if (!kept) {
    std::fprintf(stderr, "view %g %g %g %g, scale %g x %g\n", e.Left, e.Top, e.Right, e.Bottom, ux, uy);
    __builtin_trap();
  }
}

// Each view fitted to the model and its layers (Zoom All) and painted.
inline void paint_all_views() {
  FuzzViews views;
  for (int16_t v = 0; v < 3; ++v) {
    nv::editor::view_state().View_Tab = v;
    auto& m = nv::editor::view_state().Model_Extents;
    nv::editor::Calc_Model_Extents(0, m.MinX, m.MinY, m.MaxX, m.MaxY, 0);
    nv::editor::Zoom_Tab_To_Extents(v, 1);
    bounded_paint();
  }
  nv::editor::view_state().View_Tab = 0;
}

// The calculation library bound as the program binds it at start-up, so
// that a solve has its flow laws and gas properties.
inline void bind_calculations() {
  if (auto f = nv::shell::store_imports().SetKVDll) f();
  if (auto f = nv::shell::solver_imports().SetKVDll) f();
}

// The open model solved as Analysis > Solve solves it, with few passes:
// whatever an import made meets the solver's checks of its input.
inline void solve_open_model(int passes = 3) {
  nv::model::set_hdr_text(14, std::to_string(passes));
  nv::analysis::reset_solve_globals();
  nv::analysis::Solve_Model("", 0, 1, 0, 1);
  // A solve that says "Solution Complete." holds numbers only: a pressure,
  // flow or drop that is none is a finding.
  if (nv::analysis::solve_globals().Solve_Status != 1) return;
  const int32_t nodes = int32_t(GetNdtVal(0, nullptr, 368)), pipes = int32_t(GetPdtVal(0, nullptr, 100));
  for (int32_t n = 1; n <= nodes; ++n)
    if (GetNdtChanged(n) >= 0 && !std::isfinite(GetNdtVal(n, nullptr, 302))) std::abort();
  for (int32_t k = 1; k <= pipes; ++k)
    if (GetPdtChanged(k) >= 0 &&
        (!std::isfinite(GetPdtVal(k, nullptr, 12)) || !std::isfinite(GetPdtVal(k, nullptr, 14))))
      std::abort();
}

// The names two or more live nodes bear. A name of blanks is no name: an
// import keeps it as the source gives it, on as many nodes as bear it.
inline std::set<std::string> shared_node_names() {
  std::map<std::string, int> count;
  const int32_t nodes = int32_t(GetNdtVal(0, nullptr, 368));
  for (int32_t n = 1; n <= nodes; ++n) {
    if (GetNdtChanged(n) < 0) continue;
    char b[64] = {};
    GetNdtVal(n, b, 301);
    const std::string name(b, strnlen(b, sizeof b - 1));
    if (!name.empty()) ++count[name];
  }
  std::set<std::string> out;
  for (const auto& [name, k] : count)
    if (k > 1) out.insert(name);
  return out;
}

// An open model's nodes bearing names and numbers an import's nodes and its
// numbering may meet, for an import into it.
inline void hold_node_names() {
  static const char* kHeld[] = {"5", "10", "15", "1", "2", "North", "0125A"};
  ReallocNdt(int32_t(std::size(kHeld)));
  ReallocNXY(int32_t(std::size(kHeld)));
  for (const char* name : kHeld) SetNdtVal(GetNextNdtCnt(), 301, name, 0);
}

// With duplicate node names off, what an import made shares no name that
// was not shared before it: a name the import gave twice is a finding.
struct NodeNamesOracle {
  std::set<std::string> before = shared_node_names();
  void check() const {
    if (nv::shell::settings_globals().Preferences[17] != 0) return;
    for (const std::string& name : shared_node_names())
      if (!before.count(name)) {
        std::fprintf(stderr, "node name given twice: \"%s\"\n", name.c_str());
        std::abort();
      }
  }
};

// For inputs whose byte has its top bit set, the node-name counter a few
// numbers short of the end of the 32-bit numbers, so that an import's
// numbering runs past it.
inline void counter_near_end(uint8_t b) {
  if (b & 0x80) SetNdtVal(0, 370, "", 2147483647.0 - (b & 0x3F));
}

// Every pipe an import made and kept has a length a pipe can have: a
// finite one of a thousandth of a foot or more (a regulator's or a
// compressor's length field holds its set pressure).
struct PipeLengthsOracle {
  int32_t before = std::max(0, int32_t(GetPdtVal(0, nullptr, 100)));
  void check() const {
    const int32_t pipes = int32_t(GetPdtVal(0, nullptr, 100));
    for (int32_t p = before + 1; p <= pipes; ++p) {
      if (int16_t(GetPdtChanged(p) & 0xFFFF) < 0 || GetPdtVal(p, nullptr, 4) != 0) continue;
      // A unit factor of 0 (a model's own may hold one) counts as feet, as the imports take it.
      const double unit = std::fabs(GetPdtVal(p, nullptr, 94));
      const double feet = GetPdtVal(p, nullptr, 9) * (unit > 0 ? unit : 1);
      if (!(feet >= 0.001 * (1 - 1e-6)) || !std::isfinite(feet)) {
        std::fprintf(stderr, "pipe %d (%d to %d) made with a length of %g ft (%g units of %g ft)\n", int(p),
                     int(GetPdtVal(p, nullptr, 81)), int(GetPdtVal(p, nullptr, 82)), feet,
                     GetPdtVal(p, nullptr, 9), GetPdtVal(p, nullptr, 94));
        std::abort();
      }
    }
  }
};

// Every link an import made and kept joins two nodes: one whose two ends
// are one node is a finding (an end still 0, unjoined, is another matter).
struct LinkEndsOracle {
  int32_t before = std::max(0, int32_t(GetPdtVal(0, nullptr, 100)));
  void check() const {
    const int32_t links = int32_t(GetPdtVal(0, nullptr, 100));
    for (int32_t p = before + 1; p <= links; ++p) {
      if (int16_t(GetPdtChanged(p) & 0xFFFF) < 0) continue;
      const int32_t from = int32_t(GetPdtVal(p, nullptr, 81)), to = int32_t(GetPdtVal(p, nullptr, 82));
      if (from != 0 && from == to) {
        std::fprintf(stderr, "link %d made from node %d to itself\n", int(p), int(from));
        std::abort();
      }
    }
  }
};

// Every node an import made and kept is an end of a link it kept or a
// node the file names: a node made for a link the import refused, left
// behind with a name of the import's own, is a finding.
struct MadeNodesOracle {
  int32_t before = std::max(0, int32_t(GetNdtVal(0, nullptr, 368)));
  void check(std::string_view file) const {
    const int32_t nodes = int32_t(GetNdtVal(0, nullptr, 368)), links = int32_t(GetPdtVal(0, nullptr, 100));
    std::set<int32_t> ends;
    for (int32_t p = 1; p <= links; ++p) {
      if (int16_t(GetPdtChanged(p) & 0xFFFF) < 0) continue;
      ends.insert(int32_t(GetPdtVal(p, nullptr, 81)));
      ends.insert(int32_t(GetPdtVal(p, nullptr, 82)));
    }
    std::string upper_file(file);
    for (char& c : upper_file) c = char(std::toupper(static_cast<unsigned char>(c)));
    for (int32_t n = before + 1; n <= nodes; ++n) {
      if (int16_t(GetNdtChanged(n) & 0xFFFF) < 0 || ends.count(n)) continue;
      char b[64] = {};
      GetNdtVal(n, b, 301);
      std::string name(b, strnlen(b, sizeof b - 1));
      while (!name.empty() && name.back() == ' ') name.pop_back();
      for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
      if (!name.empty() && upper_file.find(name) != std::string::npos) continue;
      std::fprintf(stderr, "node %d \"%s\" made, no end of a kept link and not named in the file\n", int(n),
                   name.c_str());
      std::abort();
    }
  }
};

}  // namespace nv::fuzz
