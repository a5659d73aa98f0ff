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
// any whole number is left as the file has it. Whatever unit names the
// header holds, the program, the store and the solver read each as one
// factor. A network of pipes alone that solved is then joined (Reduce
// Nodes or Combine Pipes, by the input's length, at nodes whose loads it
// clears) and solved again: every pipe left carries what it did.
#include <QApplication>
#include <QCheckBox>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "analysis/reduce_nodes.h"
#include "analysis/short_pipes.h"
#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "checks/SetDataCheck.h"
#include "editwin/editor_state.h"
#include "exchange/csv/csv_export.h"
#include "exchange/shp/shp_files.h"
#include "model/header_file.h"
#include "solver/nv10calc.h"
#include "store/model/unit_table.h"
#include "store/nv10gdi.h"

namespace {

bool same_factor(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b)); }

// One factor for each header unit name: the program's, the store's and,
// once the header reached the solver whole, the solver's.
void check_header_unit_factors() {
  struct Item {
    int16_t item;
    const char* key;    // the program's unit set
    const char* klass;  // the store's and the solver's quantity class
    const char* solver; // the solver's reading, if it keeps one
  };
  static const Item kItems[] = {{1, "PUS", "P", nullptr},          {4, "LUS", "L", "LengthFactor"},
                                {5, "VUS", "VIS", "ViscosityFactor"}, {6, "DUS", "D", nullptr},
                                {7, "EUS", "E", "EfficiencyFactor"}, {9, "HVUS", "HV", "HeatingValueFactor"},
                                {19, "PUS", "P", "SystemPressureFactor"}, {25, "LUS", "L", nullptr},
                                {46, "VELUS", "VEL", nullptr}};
  const bool solver_read = nv::model::Send_Header_To_Solver(1) == 0;
  for (const Item& i : kItems) {
    const std::string name = nv::model::Get_Hdr_Text(i.item);
    const double program = nv::shell::Get_Unit_Factor(i.key, name);
    const double store = CalcUnitFactor(i.klass, name.c_str(), 0);
    if (!same_factor(program, store)) {
      std::fprintf(stderr, "header item %d \"%s\": the program reads %.9g, the store %.9g\n", int(i.item),
                   name.c_str(), program, store);
      __builtin_trap();
    }
    if (!solver_read || !i.solver) continue;
    int32_t found = 0;
    const double solver = NvCalcInspect(i.solver, 0, &found);
    if (found && !same_factor(program, solver)) {
      std::fprintf(stderr, "header item %d \"%s\": the program reads %.9g, the solver %.9g\n", int(i.item),
                   name.c_str(), program, solver);
      __builtin_trap();
    }
  }
  const auto& v = nv::shell::model_values();
  if (!same_factor(v.Heating_Value_Unit_Factor, nv::shell::Get_Unit_Factor("HVUS", nv::model::Get_Hdr_Text(9))) ||
      !same_factor(v.Efficiency_Unit_Factor, nv::shell::Get_Unit_Factor("EUS", nv::model::Get_Hdr_Text(7))))
    __builtin_trap();
}

double pd(int32_t k, int16_t item) { return GetPdtVal(k, nullptr, item); }

bool solved() {
  nv::analysis::reset_solve_globals();
  nv::analysis::Solve_Model("", 0, 1, 0, 1);  // no sizing: the pipes stay as they are
  return nv::analysis::solve_globals().Solve_Status == 1;
}

void check_joins_keep_flows(size_t size) {
  if (nv::analysis::solve_globals().Solve_Status != 1) return;
  const int32_t links = int32_t(std::fmin(GetPdtVal(0, nullptr, 100), 1e5));
  const int32_t nodes = int32_t(std::fmin(GetNdtVal(0, nullptr, 368), 1e5));
  if (links < 2 || nodes < 3) return;
  for (int32_t k = 1; k <= links; ++k)
    if (GetPdtChanged(k) != -1 && pd(k, 4) != 0) return;
  // Every other node without load, every customer idle: the joins may
  // take those nodes, and no load moves.
  for (int32_t n = 2; n <= nodes; n += 2)
    for (int16_t code : {305, 310, 341}) SetNdtVal(n, code, "", 0);
  const int32_t customers = int32_t(std::fmin(GetCdtVal(1, nullptr, 448), 1e5));
  for (int32_t c = 1; c <= customers; ++c) SetCdtVal(c, 426, "", 0);
  if (!solved()) return;
  std::vector<double> before(size_t(links) + 1, 0);
  for (int32_t k = 1; k <= links; ++k) before[size_t(k)] = std::fabs(pd(k, 12));
  const double tolerance = std::fabs(nv::shell::Text_To_Num(nv::model::Get_Hdr_Text(11)));
  if (size % 4 < 2)
    nv::analysis::Reduce_Nodes(1e9f, 1, 1);
  else
    nv::analysis::Combine_Pipes(1e9f, size % 2 == 1 ? 1 : 0, 1);
  if (!solved()) return;
  for (int32_t k = 1; k <= links; ++k) {
    if (GetPdtChanged(k) == -1) continue;
    const double q = std::fabs(pd(k, 12)), was = before[size_t(k)];
    if (std::fabs(q - was) <= 1e-3 * std::max(q, was) + 10 * tolerance + 1e-3) continue;
    std::fprintf(stderr, "pipe %d carried %.6g before the joins and %.6g after\n", int(k), was, q);
    __builtin_trap();
  }
}

}  // namespace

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
    check_header_unit_factors();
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
  check_joins_keep_flows(size);
  nv::fuzz::close_sample_model();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
