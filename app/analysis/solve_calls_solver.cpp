// Binds the solver's half of the driver's imports; the types are checked
// against the solver's own header.
#include <type_traits>

#include "analysis/solve_calls.h"
#include "base/library_imports.h"
#include "solver/nv10calc.h"

namespace nv::analysis {

#define NV_BIND_SOLVER(name)                                          \
  static_assert(std::is_same_v<decltype(c.name), decltype(&::name)>); \
  nv::shell::bind_export(lib, #name, c.name)

void bind_solver_calls(SolveCalls& c) {
  const auto& lib = nv::shell::solver_library();
  NV_BIND_SOLVER(SetPLutAddress);
  NV_BIND_SOLVER(SetRLutAddress);
  NV_BIND_SOLVER(SetCLutAddress);
  NV_BIND_SOLVER(SetVLutAddress);
  NV_BIND_SOLVER(SetWLutAddress);
  NV_BIND_SOLVER(SetFLutAddress);
  NV_BIND_SOLVER(ReadNodeData);
  NV_BIND_SOLVER(ReadPipeData);
  NV_BIND_SOLVER(ReadCustDivData);
  NV_BIND_SOLVER(CalcTrace);
  NV_BIND_SOLVER(CalcColumns);
  NV_BIND_SOLVER(SetSolveArrays);
  NV_BIND_SOLVER(FreeSolveArrays);
  NV_BIND_SOLVER(ResetPs);
  NV_BIND_SOLVER(ResetKdl);
  NV_BIND_SOLVER(CalcRows);
  NV_BIND_SOLVER(InitDiversity);
  NV_BIND_SOLVER(CalcDiversity);
  NV_BIND_SOLVER(CheckRegs);
  NV_BIND_SOLVER(CheckValves);
  NV_BIND_SOLVER(CheckComps);
  NV_BIND_SOLVER(SaveNV);
  NV_BIND_SOLVER(GetZeroPressureNode);
  NV_BIND_SOLVER(OptiInitVel);
  NV_BIND_SOLVER(OptiCheck);
  NV_BIND_SOLVER(OptiOverCheck);
  NV_BIND_SOLVER(OptiLongRun);
  NV_BIND_SOLVER(FreeHeaderArrays);
  NV_BIND_SOLVER(FreeCattArrays);
  NV_BIND_SOLVER(FreeNodeArrays);
  NV_BIND_SOLVER(FreePipeArrays);
  NV_BIND_SOLVER(FreeAGA8);
}

}  // namespace nv::analysis
