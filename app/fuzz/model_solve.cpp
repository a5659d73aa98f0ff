// A model opened as File > Open opens it, checked as the data check checks
// it (the input's fifth part, pairs of doubles, moves its nodes to places as
// extreme as the input likes; an odd length sets a coordinate tolerance of
// 0), drawn, solved as Analysis > Solve
// solves it, drawn again with its results, and exported as CSV tables and
// shapefiles, its header, node, pipe and customer files and, as the sixth
// part, its vertices (an arc's radius and angle among them) taken from the
// input's parts (an empty part keeps the sample's file): whatever a file
// holds, each whole-number item the solve driver and the solver read meets
// their one checked reading. The input's iteration and pass limits are
// held to a few, so a long solve is not taken for a hang; a limit beyond
// any whole number is left as the file has it.
#include <QApplication>
#include <QCheckBox>
#include <cmath>
#include <cstring>
#include <string>

#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "base/text_conversion.h"
#include "checks/SetDataCheck.h"
#include "editwin/editor_state.h"
#include "exchange/csv/csv_export.h"
#include "exchange/shp/shp_files.h"
#include "store/nv10gdi.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  nv::fuzz::bind_calculations();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = nv::fuzz::split_parts(data, size, 6);
  nv::fuzz::write_sample_model(nullptr, nullptr, 0);
  const char* kinds[] = {"hdr", "ndt", "pdt", "cdt", nullptr, "vtx"};
  for (size_t i = 0; i < 6; ++i)
    if (kinds[i] && !parts[i].empty())
      nv::fuzz::write_file(std::string("models/Sample.") + kinds[i], parts[i]);
  nv::fuzz::open_sample_model();
  if (!parts[4].empty()) {
    const std::string_view places = parts[4];
    const int32_t nodes = int32_t(std::fmin(GetNdtVal(0, nullptr, 368), 1e6));
    for (int32_t n = 1; n <= nodes && size_t(n) * 16 <= places.size(); ++n) {
      double xy[2];
      std::memcpy(xy, places.data() + size_t(n - 1) * 16, sizeof xy);
      SetNdtVal(n, 321, "", xy[0]);
      SetNdtVal(n, 322, "", xy[1]);
    }
    nv::editor::view_state().Coord_Tolerance = places.size() % 2 ? 0.0f : 0.001f;
  }
  // As the menu offers it: with a model open (a model that failed to open
  // has no name for the report).
  if (nv::shell::startup_globals().Model_Loaded != 0) {
    nv::checks::SetDataCheck check;
    for (QCheckBox* c : check.CK) c->setChecked(true);
    check.CMD_CHECK_Click();
  }
  nv::fuzz::paint_all_views();
  // The divergence and iteration limits within the solver's 16 bits, and
  // the pass limit of sizing within the driver's 32.
  const struct {
    int16_t item;
    double most;
  } limits[] = {{13, 32767}, {14, 32767}, {22, 2147483647.0}};
  for (const auto& l : limits) {
    const double v = std::fabs(nv::shell::Text_To_Num(nv::model::Get_Hdr_Text(l.item)));
    if (v > 20 && v <= l.most) nv::model::set_hdr_text(l.item, "20");
  }
  nv::analysis::reset_solve_globals();
  nv::analysis::Solve_Model("", 0, 0, 0, 1);  // pipe sizing as the header asks
  nv::fuzz::paint_all_views();
  // What a solve left in the records, written for others.
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::exchange::Export_CSV_Pipe(nv::fuzz::scratch_path("pipes.csv"));
  nv::exchange::Export_CSV_Node(nv::fuzz::scratch_path("nodes.csv"));
  nv::exchange::Export_CSV_Cust(nv::fuzz::scratch_path("custs.csv"));
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::exchange::Export_SHP_Pipe(nv::fuzz::scratch_path("pipes.shp"), 1);
  nv::exchange::Export_SHP_Node(nv::fuzz::scratch_path("nodes.shp"), 1);
  nv::fuzz::close_sample_model();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
