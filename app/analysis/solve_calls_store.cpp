// Binds the store's half of the driver's imports. Record addresses cross to
// the solver untyped, so only the field and table getters are checked
// against the store's header.
#include <type_traits>

#include "analysis/solve_calls.h"
#include "base/library_imports.h"
#include "store/nv10gdi.h"

namespace nv::analysis {

#define NV_BIND_STORE(name) nv::shell::bind_export(lib, #name, c.name)
#define NV_BIND_STORE_CHECKED(name)                                   \
  static_assert(std::is_same_v<decltype(c.name), decltype(&::name)>); \
  NV_BIND_STORE(name)

void bind_store_calls(SolveCalls& c) {
  const auto& lib = nv::shell::store_library();
  NV_BIND_STORE(GetNdtAddress);
  NV_BIND_STORE(GetPdtAddress);
  NV_BIND_STORE(GetCdtAddress);
  NV_BIND_STORE(GetPXYAddress);
  NV_BIND_STORE(GetRdxAddress);
  NV_BIND_STORE(GetPLutAddress);
  NV_BIND_STORE(GetPPTypeAddress);
  NV_BIND_STORE(GetRLutAddress);
  NV_BIND_STORE(GetCLutAddress);
  NV_BIND_STORE(GetVLutAddress);
  NV_BIND_STORE(GetWLutAddress);
  NV_BIND_STORE(GetFLutAddress);
  NV_BIND_STORE_CHECKED(GetPLutVal);
  NV_BIND_STORE_CHECKED(GetRLutVal);
  NV_BIND_STORE_CHECKED(GetCLutVal);
  NV_BIND_STORE_CHECKED(GetVLutVal);
  NV_BIND_STORE_CHECKED(GetWLutVal);
  NV_BIND_STORE_CHECKED(GetFLutVal);
  NV_BIND_STORE_CHECKED(GetNdtVal);
  NV_BIND_STORE_CHECKED(SetNdtVal);
  NV_BIND_STORE_CHECKED(GetPdtVal);
  NV_BIND_STORE_CHECKED(GetCdtVal);
  NV_BIND_STORE_CHECKED(ResetPipeColors);
}

SolveCalls& solve_calls() {
  static SolveCalls c;
  static bool bound = false;
  if (!bound) {
    bound = true;
    bind_solver_calls(c);
    bind_store_calls(c);
  }
  return c;
}

void bind_solve_calls() {
  SolveCalls& c = solve_calls();
  c = SolveCalls{};
  bind_solver_calls(c);
  bind_store_calls(c);
}

}  // namespace nv::analysis
