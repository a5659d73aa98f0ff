// Binds the store's half of the driver's imports, each checked against the
// store's header: a pointer of another type would make every call undefined.
#include "analysis/solve_calls.h"
#include "base/library_imports.h"
#include "store/nv10gdi.h"

namespace nv::analysis {

// Fills the store's entries and holds the one table that both halves share. Since solve_calls()
// binds only once, an entry replaced by a test stays replaced until bind_solve_calls() clears the
// table and binds it again.
void bind_store_calls(SolveCalls& c) {
  const auto& lib = nv::shell::store_library();
  NV_BIND_EXPORT_CHECKED(lib, c, GetNdtAddress);
  NV_BIND_EXPORT_CHECKED(lib, c, GetPdtAddress);
  NV_BIND_EXPORT_CHECKED(lib, c, GetCdtAddress);
  NV_BIND_EXPORT_CHECKED(lib, c, GetPXYAddress);
  NV_BIND_EXPORT_CHECKED(lib, c, GetRdxAddress);
  NV_BIND_EXPORT_CHECKED(lib, c, GetPLutAddress);
  NV_BIND_EXPORT_CHECKED(lib, c, GetPPTypeAddress);
  NV_BIND_EXPORT_CHECKED(lib, c, GetRLutAddress);
  NV_BIND_EXPORT_CHECKED(lib, c, GetCLutAddress);
  NV_BIND_EXPORT_CHECKED(lib, c, GetVLutAddress);
  NV_BIND_EXPORT_CHECKED(lib, c, GetWLutAddress);
  NV_BIND_EXPORT_CHECKED(lib, c, GetFLutAddress);
  NV_BIND_EXPORT_CHECKED(lib, c, GetPLutVal);
  NV_BIND_EXPORT_CHECKED(lib, c, GetRLutVal);
  NV_BIND_EXPORT_CHECKED(lib, c, GetCLutVal);
  NV_BIND_EXPORT_CHECKED(lib, c, GetVLutVal);
  NV_BIND_EXPORT_CHECKED(lib, c, GetWLutVal);
  NV_BIND_EXPORT_CHECKED(lib, c, GetFLutVal);
  NV_BIND_EXPORT_CHECKED(lib, c, GetNdtVal);
  NV_BIND_EXPORT_CHECKED(lib, c, SetNdtVal);
  NV_BIND_EXPORT_CHECKED(lib, c, GetPdtVal);
  NV_BIND_EXPORT_CHECKED(lib, c, GetCdtVal);
  // Optional: save() tests this entry for null before recolouring.
  NV_BIND_EXPORT_CHECKED(lib, c, ResetPipeColors);
}

SolveCalls& solve_calls() {
  static SolveCalls c;
  static bool bound = false;
  if (!bound) {
    // Later calls skip the binding, so an export missing the first time stays null until
    // bind_solve_calls() runs.
    bound = true;
    bind_solver_calls(c);
    bind_store_calls(c);
  }
  return c;
}

void bind_solve_calls() {
  SolveCalls& c = solve_calls();
  // Clears the table in place, so references already handed out, such as the driver's c_, see the
  // new pointers.
  c = SolveCalls{};
  bind_solver_calls(c);
  bind_store_calls(c);
}

}  // namespace nv::analysis
