// Test fixtures of the solver: models built record by record, the header
// block, property tables, and a driver that calls the solver's exports in
// the order of the program's solve driver.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fuzz/fuzz_input.h"
#include "solver/nv10calc.h"
#include "store/model/records.h"

namespace solver_test {

// The model path a test solves under: in a folder of this run's own, removed
// at exit, so what a solve writes beside its model (<model>.exc) lands in
// no folder another run shares.
inline std::string scratch_model() { return nv::fuzz::scratch_path("none"); }

using nv::store::Hdr;
using nv::store::PLut;
using nv::store::PPType;

// The header block with the settings of an ordinary solve.
struct Header {
  Hdr block;
  Header();
  void set(int item, const std::string& text);
};

struct Model {
  Header header;
  std::vector<Ndt> nodes{1};
  std::vector<Pdt> links{1};
  std::vector<PXY> display;  // empty: no display records
  std::vector<nv::store::Rdx> relate{1};
  std::vector<PLut> pipe_rows{1};
  std::vector<PPType> pipe_keys{1};
  // Data rows only; the driver lays them out as the store does.
  std::vector<nv::store::RLut> regulator_rows;
  std::vector<nv::store::VLut> valve_rows;
  std::vector<nv::store::WLut> well_rows;
  std::vector<nv::store::FLut> fitting_rows;
  std::vector<nv::store::CLut> compressor_rows;
  std::vector<Cdt> customers{1};  // read with a diversity method (header item 42)
  int16_t patm_method = 6;
  int32_t default_equation = 4;

  // A node of fixed pressure (psig) or of solved pressure with a load (cfh,
  // negative leaving the network); returns its index.
  int32_t fixed_node(const std::string& name, double psig, double elevation = 0);
  int32_t load_node(const std::string& name, double load, double elevation = 0);
  // A pipe of diameter (in), length (ft), flow-equation code; returns its index.
  int32_t pipe(int32_t from, int32_t to, double diameter, double length, int equation,
               double efficiency = 1.0, double roughness = 0.0);
  int32_t link(int32_t from, int32_t to, int hydraulic_type, const std::string& code);
  void add_pipe_row(const std::string& key, double inside_diameter, double roughness, double efficiency,
                    int equation);
  int32_t node_count() const { return static_cast<int32_t>(nodes.size()) - 1; }
  int32_t link_count() const { return static_cast<int32_t>(links.size()) - 1; }
};

// Outcome of one solve by the test driver.
struct Outcome {
  int32_t header = 0, nodes = 0, links = 0, columns = 0;  // results of the preparation
  int32_t failed_record = 0;
  int32_t regulators = 0, check_valves = 0, compressors = 0, trace = 0;
  int32_t rows_status = 0;  // last CalcRows status
  int32_t iterate = 0;      // 1 converged, 2 iteration limit, 3 stalled, 0 failed
  int32_t iterations = 0;
  int32_t solves = 0;
  int32_t customers = 0, init_diversity = 0;    // ReadCustDivData, InitDiversity
  int32_t diversity = 0, diversity_passes = 0;  // last CalcDiversity, its calls
  int32_t regulator_passes = 0, check_valve_passes = 0, compressor_passes = 0;
  bool solve_limit = false;                                  // the solve count passed the iteration limit
  int32_t sizing_passes = 0, opti_check = 0, opti_over = 0;  // the last results of the sizing checks
  std::vector<int32_t> sizing_trace;                         // every check's result in order
  float largest_error = 0;
  int32_t save = 0;
  bool saved = false;
  std::string solve_text, node_name;
  bool prepared() const { return header == 0 && nodes > 0 && (links == 0 || links == -28) && columns == 0; }
};

// A source feeding two loads along two pipes (nodes 1-3, links 1-2).
Model source_and_two_loads();
// A source and node A, which takes its pressure and load from node FAR of
// the related model "OTHER" (other.hdr, other.ndt beside the model).
Model related_to_other();

// The preparation alone: header, nodes, links, tracing and columns.
Outcome prepare(Model& m, const std::string& model_path, bool run_file = false, bool trace = true);
// Solves the model in store mode (records by address) or from its files
// (run-file mode, `model_path` names them). The arrays stay for
// inspection until release() is called.
Outcome solve(Model& m, const std::string& model_path, bool run_file = false,
              const int16_t* switches = nullptr, bool keep_arrays = true);
// The sizing run of the driver: solves alternating with OptiCheck and,
// once the limits hold, OptiOverCheck, up to `pass_limit` passes. The
// arrays stay for inspection until release() is called.
Outcome size_pipes(Model& m, const std::string& model_path, int pass_limit);
void release();

double inspect(const char* name, int32_t index = 0);

// Temporary folder removed with the object.
struct TempDir {
  std::string path;
  TempDir();
  ~TempDir();
};

}  // namespace solver_test
