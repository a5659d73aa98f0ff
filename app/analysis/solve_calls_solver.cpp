// Binds the solver's half of the driver's imports; the types are checked
// against the solver's own header.
#include "analysis/solve_calls.h"
#include "base/library_imports.h"
#include "solver/nv10calc.h"

namespace nv::analysis {

// Fills the solver's entries of the SolveCalls table, taking each export from the loaded library
// by its name. The store's half is bound in its own source because the two libraries' headers
// declare some of the same names. solve_calls() runs both halves at the first use and
// bind_solve_calls() runs them again, and the driver then reaches the solver through these
// pointers.
void bind_solver_calls(SolveCalls& c) {
  const auto& lib = nv::shell::solver_library();
  NV_BIND_EXPORT_CHECKED(lib, c, SetPLutAddress);
  NV_BIND_EXPORT_CHECKED(lib, c, SetRLutAddress);
  NV_BIND_EXPORT_CHECKED(lib, c, SetCLutAddress);
  NV_BIND_EXPORT_CHECKED(lib, c, SetVLutAddress);
  NV_BIND_EXPORT_CHECKED(lib, c, SetWLutAddress);
  NV_BIND_EXPORT_CHECKED(lib, c, SetFLutAddress);
  NV_BIND_EXPORT_CHECKED(lib, c, ReadNodeData);
  NV_BIND_EXPORT_CHECKED(lib, c, ReadPipeData);
  NV_BIND_EXPORT_CHECKED(lib, c, ReadCustDivData);
  NV_BIND_EXPORT_CHECKED(lib, c, CalcTrace);
  NV_BIND_EXPORT_CHECKED(lib, c, CalcColumns);
  NV_BIND_EXPORT_CHECKED(lib, c, SetSolveArrays);
  NV_BIND_EXPORT_CHECKED(lib, c, FreeSolveArrays);
  NV_BIND_EXPORT_CHECKED(lib, c, ResetPs);
  NV_BIND_EXPORT_CHECKED(lib, c, ResetKdl);
  NV_BIND_EXPORT_CHECKED(lib, c, CalcRows);
  NV_BIND_EXPORT_CHECKED(lib, c, InitDiversity);
  NV_BIND_EXPORT_CHECKED(lib, c, CalcDiversity);
  NV_BIND_EXPORT_CHECKED(lib, c, CheckRegs);
  NV_BIND_EXPORT_CHECKED(lib, c, CheckValves);
  NV_BIND_EXPORT_CHECKED(lib, c, CheckComps);
  NV_BIND_EXPORT_CHECKED(lib, c, SaveNV);
  // The six getters from here to GetRefusedField are not among the entries calls_complete()
  // demands. The driver tests GetZeroPressureNode and GetNotFiniteResult for null and then skips
  // that check.
  NV_BIND_EXPORT_CHECKED(lib, c, GetZeroPressureNode);
  NV_BIND_EXPORT_CHECKED(lib, c, GetZeroPatmNode);
  NV_BIND_EXPORT_CHECKED(lib, c, GetUnlistedSizeCode);
  NV_BIND_EXPORT_CHECKED(lib, c, GetSizeNotice);
  NV_BIND_EXPORT_CHECKED(lib, c, GetNotFiniteResult);
  NV_BIND_EXPORT_CHECKED(lib, c, GetRefusedField);
  NV_BIND_EXPORT_CHECKED(lib, c, OptiInitVel);
  NV_BIND_EXPORT_CHECKED(lib, c, OptiCheck);
  NV_BIND_EXPORT_CHECKED(lib, c, OptiOverCheck);
  NV_BIND_EXPORT_CHECKED(lib, c, OptiLongRun);
  NV_BIND_EXPORT_CHECKED(lib, c, GetSizingLogCut);
  // free_model_arrays() calls these five without null tests, relying on calls_complete() having
  // passed.
  NV_BIND_EXPORT_CHECKED(lib, c, FreeHeaderArrays);
  NV_BIND_EXPORT_CHECKED(lib, c, FreeCattArrays);
  NV_BIND_EXPORT_CHECKED(lib, c, FreeNodeArrays);
  NV_BIND_EXPORT_CHECKED(lib, c, FreePipeArrays);
  NV_BIND_EXPORT_CHECKED(lib, c, FreeAGA8);
}

}  // namespace nv::analysis
