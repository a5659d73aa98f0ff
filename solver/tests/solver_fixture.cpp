/*
 * Builds gas networks in memory as solver records and runs the solver's steps on them in the order
 * they depend on. Model and Header fill the records, prepare hands them over and numbers the
 * unknowns, and solve and size_pipes repeat set arrays, iterate, free arrays on top of that.
 * Outcome gathers the return codes and counts along the way. The solver keeps its state between
 * calls, so one network is handled at a time and has to be released before the next.
 */
#include "solver_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace solver_test {

// Items not set here stay empty and read as 0 through atoi, which leaves diversity (42) and the
// regulator and compressor passes (130, 131) off. Item 14 caps both the passes of one solve and
// the number of solves.
Header::Header() {
  std::memset(&block, 0, sizeof block);
  set(0, "14.73");
  set(1, "psia");
  set(2, "60");
  set(3, "F");
  set(4, "ft");
  set(5, "lbm/ft-s");
  set(7, "Fraction");
  set(8, "0");
  set(9, "Btu/cf");
  set(10, "1");
  set(11, "0.01");
  set(12, "CFH");
  set(13, "10");
  set(14, "300");
  set(15, "0");
  set(16, "0");
  set(17, "0");
  set(19, "psi");
  set(20, "0");
  set(38, "1");
  set(46, "ft/s");
}

// The whole item is cleared first: writing "20" over "300" would otherwise leave "200". Text
// beyond 256 bytes is cut.
void Header::set(int item, const std::string& text) {
  std::memset(block.item[item], 0, sizeof block.item[item]);
  std::memcpy(block.item[item], text.data(), std::min<size_t>(text.size(), 256));
}

namespace {

Ndt base_node(const std::string& name, double elevation) {
  Ndt n;
  std::memset(&n, 0, sizeof n);
  // A name of 40 characters fills the field and has no terminating zero.
  std::memcpy(n.Name, name.data(), std::min<size_t>(name.size(), 40));
  std::memcpy(n.PressureUnits, "psig", 4);
  std::memcpy(n.LoadUnits, "cfh", 3);
  n.PressureUnitsFactor = 1;
  n.LoadUnitsFactor = 1;
  n.Elevation = static_cast<float>(elevation);
  n.Temperature = 60;
  n.Viscosity = 7.23e-6f;
  n.SpecificGravity = 0.6f;
  n.SpecificHeatRatio = 1.3f;
  n.HeatingValue = 1000;
  n.DataChanged = 1;
  return n;
}

}  // namespace

// Returns the node's number, which links use as their end. PressureKnown is 0 for a given pressure
// and 1 for one to be solved, the reverse of what the name suggests.
int32_t Model::fixed_node(const std::string& name, double psig, double elevation) {
  Ndt n = base_node(name, elevation);
  n.Pressure = static_cast<float>(psig);
  n.PressureKnown = 0;
  nodes.push_back(n);
  n.InternalID = node_count();
  nodes.back().InternalID = node_count();
  return node_count();
}

// A negative load is gas taken out: with -150 the links must bring in a net 150 cfh for the node
// to balance.
int32_t Model::load_node(const std::string& name, double load, double elevation) {
  Ndt n = base_node(name, elevation);
  n.PressureKnown = 1;
  n.LoadBase = static_cast<float>(load);
  nodes.push_back(n);
  nodes.back().InternalID = node_count();
  return node_count();
}

int32_t Model::link(int32_t from, int32_t to, int hydraulic_type, const std::string& code) {
  Pdt p;
  std::memset(&p, 0, sizeof p);
  p.FromNode = from;
  p.ToNode = to;
  p.HydraulicType = static_cast<uint8_t>(hydraulic_type);
  std::memcpy(p.SizeTypeCode, code.data(), std::min<size_t>(code.size(), 20));
  p.DiameterUnitsFactor = 1;
  p.LengthUnitsFactor = 1;
  p.FlowUnitsFactor = 1;
  p.Efficiency = 1;
  p.DataChanged = 1;
  links.push_back(p);
  links.back().InternalID = link_count();
  // A model that uses display rows needs one per link, so the list grows only once it has been
  // started; prepare passes null for an empty one.
  if (!display.empty()) {
    PXY px{};
    px.Solution = px.Report = px.Active = 1;
    display.push_back(px);
  }
  return link_count();
}

// The diameter travels as text in the size code, to six significant digits: 2.067 becomes "2.067",
// 12.34567 becomes "12.3457".
int32_t Model::pipe(int32_t from, int32_t to, double diameter, double length, int equation, double efficiency,
                    double roughness) {
  char code[32];
  std::snprintf(code, sizeof code, "%.6g", diameter);
  const int32_t j = link(from, to, 0, code);
  // Taken after link() has appended, because the append can move the vector's storage.
  Pdt& p = links[static_cast<size_t>(j)];
  p.Length = static_cast<float>(length);
  p.Equation = static_cast<int16_t>(equation);
  p.Efficiency = static_cast<float>(efficiency);
  p.Roughness = static_cast<float>(roughness);
  return j;
}

void Model::add_pipe_row(const std::string& key, double inside_diameter, double roughness, double efficiency,
                         int equation) {
  PLut row{};
  std::memcpy(row.size_type_code, key.data(), std::min<size_t>(key.size(), 40));
  row.inside_diameter = static_cast<float>(inside_diameter);
  row.roughness = static_cast<float>(roughness);
  row.efficiency = static_cast<float>(efficiency);
  row.equation = static_cast<int16_t>(equation);
  pipe_rows.push_back(row);
  PPType k{};
  std::memcpy(k.key, key.data(), std::min<size_t>(key.size(), 40));
  // The key points at the row just appended, so behind a blank row 0 the first key gets 1. Row and
  // key must be added together.
  k.row = static_cast<int16_t>(pipe_rows.size() - 1);
  pipe_keys.push_back(k);
}

// A chain S-A-B: the first pipe carries 20 cfh for both loads, the second 10.
Model source_and_two_loads() {
  Model m;
  m.fixed_node("S", 20);
  m.load_node("A", -10);
  m.load_node("B", -10);
  m.pipe(1, 2, 2, 100, 4);
  m.pipe(2, 3, 2, 100, 4);
  return m;
}

Model related_to_other() {
  Model m;
  m.fixed_node("S", 20);
  const int32_t a = m.fixed_node("A", 1);
  m.nodes[static_cast<size_t>(a)].ProfileDataType = 3;
  m.pipe(1, a, 2, 100, 4);
  nv::store::Rdx r{};
  std::memcpy(r.key, "A", 1);
  std::memcpy(r.text, "OTHER", 5);
  std::memcpy(r.value, "FAR", 3);
  // prepare passes relations only from two entries on and counts one less than the size, so this
  // record takes effect only behind a blank entry 0.
  m.relate.push_back(r);
  return m;
}

double inspect(const char* name, int32_t index) {
  int32_t found = 0;
  return NvCalcInspect(name, index, &found);
}

// Can be called with nothing read, and twice. The solve arrays and tables read from files are not
// covered; they need FreeSolveArrays and FreeLut.
void release() {
  FreeHeaderArrays();
  FreeCattArrays();
  FreeNodeArrays();
  FreePipeArrays();
  FreeAGA8();
}

namespace {

// One solution: the iteration loop of the driver.
int32_t iterate(Outcome& o, int iteration_limit) {
  int32_t result = 0;
  int32_t first = -1;
  float error = 0;
  // A limit of 300 allows 301 passes. The count in o.iterations is not reset, so it adds up over
  // repeated solves.
  for (int i = 1; i <= iteration_limit + 1; ++i) {
    int32_t node = 0, unbalanced = 0;
    const int32_t status = CalcRows(first, i, &error, &node, &unbalanced);
    o.rows_status = status;
    // NV_SOLVER_TRACE=1 prints every iteration of a test solve.
    if (std::getenv("NV_SOLVER_TRACE"))
      std::fprintf(stderr, "it %d status %d err %g node %d unb %d\n", i, status, error, node, unbalanced);
    ++o.iterations;
    // Status 1 asks for another pass; if the loop runs out on it, the result stays 2. Results 1
    // and 3 are the other endings that solve accepts for diversity, 0 is a failure.
    if (status == 1) {
      result = 2;
    } else if (status == 4 || status == 2) {
      result = 1;
      break;
    } else if (status == 3) {
      result = 3;
      break;
    } else {
      result = 0;
      break;
    }
    first = 0;
  }
  o.largest_error = error;
  return result;
}

// Tables kept alive for the solver while a test inspects the arrays.
struct Tables {
  std::vector<nv::store::RLut> reg;
  std::vector<nv::store::FLut> fit;
  std::vector<nv::store::VLut> valve;
  std::vector<nv::store::WLut> well;
  std::vector<nv::store::CLut> comp;
};
// Static, so the addresses given to the solver outlive prepare; the next prepare rebuilds the
// tables and ends their validity.
Tables& tables() {
  static Tables t;
  return t;
}

// Data goes to rows 1 to n between two zero rows, and the count returned is n + 1: three rows make
// five entries and a count of 4. An empty table gives 0.
template <class Row>
int16_t store_layout(const std::vector<Row>& data, std::vector<Row>& rows) {
  rows.clear();
  if (data.empty()) return 0;
  rows.push_back(Row{});
  rows.insert(rows.end(), data.begin(), data.end());
  rows.push_back(Row{});
  return static_cast<int16_t>(rows.size() - 1);
}
template <class Row>
const void* address(const std::vector<Row>& rows) {
  // An emptied vector may still return a non-null data(), so null is given explicitly.
  return rows.empty() ? nullptr : rows.data();
}

}  // namespace

Outcome prepare(Model& m, const std::string& model_path, bool run_file, bool trace) {
  Outcome o;
  // The whole suite runs a second time with every solve on the sparse path;
  // a test that chose a path itself keeps it.
  if (const char* path = std::getenv("NV_SOLVE_PATH"))
    if (NvCalcSolvePath(-1) == 0) NvCalcSolvePath(std::atoi(path));
  // Tables in hand-over order; the store's layout of a table other than the
  // pipe table has one zero row past the data, counted.
  Tables& t = tables();
  // Without at least row 0 the count below would become -1. These rows are handed over from the
  // model itself, so adding more after prepare can move them.
  m.pipe_rows.resize(std::max<size_t>(m.pipe_rows.size(), 1));
  SetPLutAddress(m.pipe_rows.data(), m.pipe_keys.data(), static_cast<int16_t>(m.pipe_rows.size() - 1));
  const int16_t nr = store_layout(m.regulator_rows, t.reg);
  SetRLutAddress(address(t.reg), nr);
  const int16_t nf = store_layout(m.fitting_rows, t.fit);
  SetFLutAddress(address(t.fit), nf);
  const int16_t nv = store_layout(m.valve_rows, t.valve);
  SetVLutAddress(address(t.valve), nv);
  const int16_t nw = store_layout(m.well_rows, t.well);
  SetWLutAddress(address(t.well), nw);
  const int16_t nc = store_layout(m.compressor_rows, t.comp);
  SetCLutAddress(address(t.comp), nc);
  o.header = SetHdrData(&m.header.block, 0, 1000.0f, 0, model_path.c_str());
  if (o.header != 0) return o;
  const std::string folder = std::filesystem::path(model_path).parent_path().string();
  // With run_file the null pointers make the reader take the records from the model's files; the
  // model then supplies only the counts. A result of 0 or more is the number of unknowns: one
  // source and one load give 1.
  o.nodes = ReadNodeData(
      model_path.c_str(), folder.c_str(), m.node_count(), &o.failed_record,
      run_file ? nullptr : m.nodes.data(), (run_file || m.relate.size() < 2) ? nullptr : m.relate.data(),
      run_file ? 0 : static_cast<int32_t>(m.relate.size()) - 1, m.patm_method, "NV10.0", 1);
  if (o.nodes < 0) return o;
  o.links = ReadPipeData(m.link_count(), &o.failed_record, run_file ? nullptr : m.links.data(),
                         (run_file || m.display.empty()) ? nullptr : m.display.data(), m.default_equation,
                         &o.regulators, &o.check_valves, &o.compressors);
  // The result -28 does not stop the preparation; it stays in o.links for the test to see.
  if (o.links != 0 && o.links != -28) return o;
  if (std::atoi(m.header.block.item[42]) != 0) {
    o.customers = ReadCustDivData(static_cast<int32_t>(m.customers.size()) - 1, model_path.c_str(),
                                  run_file ? nullptr : m.customers.data());
    o.init_diversity = InitDiversity();
  }
  // A copy, so that o.nodes keeps the count as read whatever the trace does to it.
  int32_t unknowns = o.nodes;
  if (trace) o.trace = CalcTrace(&unknowns);
  // SetSolveArrays refuses without this numbering, and it can be made only once per reading of the
  // links.
  o.columns = CalcColumns();
  return o;
}

Outcome solve(Model& m, const std::string& model_path, bool run_file, const int16_t* switches,
              bool keep_arrays) {
  Outcome o = prepare(m, model_path, run_file, true);
  const int iteration_limit = std::atoi(m.header.block.item[14]);
  auto terminate = [&]() {
    release();
    return o;
  };
  if (!o.prepared()) return terminate();
  const int32_t regs = o.regulators, checks = o.check_valves;
  bool has_regs = regs > 0 && m.header.block.item[130][0] != 0 && std::atoi(m.header.block.item[130]) != 0;
  bool has_checks = checks > 0;
  bool has_comps = o.compressors > 0 && std::atoi(m.header.block.item[131]) != 0;
  const bool diversity = std::atoi(m.header.block.item[42]) != 0;
  // Solve loop with the diversity loop and the adjustment passes.
  for (;;) {
    ++o.solves;
    // At a limit of 10 ten solves run and o.solves ends at 11; the last state is still saved.
    if (o.solves > iteration_limit) {
      o.solve_limit = true;
      break;
    }
    if (SetSolveArrays() == 0) {
      FreeSolveArrays();
      return terminate();
    }
    o.iterate = iterate(o, iteration_limit);
    FreeSolveArrays();
    // With diversity on, a usable solve either repeats or ends here, so the adjustment passes
    // below are not reached.
    if (diversity && o.iterate > 0) {
      o.diversity = CalcDiversity();
      if (o.diversity < 0) return terminate();
      if (o.diversity == 1) break;  // loads settled: save
      if (o.diversity_passes++ < iteration_limit) continue;
      break;
    }
    // One kind after the other, each until settled or at its own limit.
    auto pass = [&](bool& has, int32_t& count, int32_t moved) {
      // A settled kind is switched off for good, yet still returns true and so costs one more
      // solve: regulators that never move give two solves. At its limit a kind returns false and
      // the next one gets its turn.
      if (moved == 0) {
        has = false;
        return true;
      }
      return count++ < iteration_limit;
    };
    if (has_regs && pass(has_regs, o.regulator_passes, CheckRegs(0.1f))) continue;
    if (has_checks && pass(has_checks, o.check_valve_passes, CheckValves())) continue;
    if (has_comps && pass(has_comps, o.compressor_passes, CheckComps(1.0f))) continue;
    break;
  }
  static const int16_t all_on[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  char solve_text[NV_CALC_SOLVE_TEXT_SIZE] = {};
  char node_name[NV_CALC_NODE_NAME_SIZE] = {};
  float error = 0;
  // Must come before release, which frees the arrays being saved. With keep_arrays the caller
  // releases them; the early exits release regardless.
  o.save = SaveNV(model_path.c_str(), solve_text, &error, node_name, switches ? switches : all_on);
  o.saved = true;
  o.solve_text = solve_text;
  o.node_name = node_name;
  o.largest_error = error;
  if (!keep_arrays) release();
  return o;
}

// Alternates solving and sizing. After the loop the arrays are left in place for inspection, so
// the caller releases them; only a failed preparation releases here.
Outcome size_pipes(Model& m, const std::string& model_path, int pass_limit) {
  Outcome o = prepare(m, model_path, false, true);
  if (!o.prepared()) {
    release();
    return o;
  }
  const int iteration_limit = std::atoi(m.header.block.item[14]);
  OptiInitVel();
  bool use_check = true;
  for (;;) {
    ResetPs();
    ++o.solves;
    if (SetSolveArrays() == 0) break;
    o.iterate = iterate(o, iteration_limit);
    FreeSolveArrays();
    ++o.sizing_passes;
    // Once OptiCheck has returned -1 it is not called again, and the fixed -1 sends each later
    // pass straight to OptiOverCheck.
    o.opti_check = use_check ? OptiCheck() : -1;
    if (use_check) o.sizing_trace.push_back(o.opti_check);
    if (o.opti_check <= -2) break;
    if (o.opti_check == -1) {
      use_check = false;
      // The code is in the low 16 bits, taken as signed: 0xFFFD becomes -3, which ends the sizing.
      o.opti_over = static_cast<int16_t>(OptiOverCheck() & 0xFFFF);
      // The offset of 100 marks over-check codes in the trace: -3 is recorded as 97.
      o.sizing_trace.push_back(100 + o.opti_over);
      if (o.opti_over >= -3 && o.opti_over <= -1) break;
    }
    if (o.sizing_passes > pass_limit) break;
  }
  return o;
}

TempDir::TempDir() {
  std::random_device rd;
  path = (std::filesystem::temp_directory_path() / ("nv_solver_" + std::to_string(rd()))).string();
  std::filesystem::create_directories(path);
}
TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the test program.
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

}  // namespace solver_test
