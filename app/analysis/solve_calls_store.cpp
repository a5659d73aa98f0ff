// Binds the store's half of the driver's imports, each checked against the
// store's header: a pointer of another type would make every call undefined.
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
  NV_BIND_STORE_CHECKED(GetNdtAddress);
  NV_BIND_STORE_CHECKED(GetPdtAddress);
  NV_BIND_STORE_CHECKED(GetCdtAddress);
  NV_BIND_STORE_CHECKED(GetPXYAddress);
  NV_BIND_STORE_CHECKED(GetRdxAddress);
  NV_BIND_STORE_CHECKED(GetPLutAddress);
  NV_BIND_STORE_CHECKED(GetPPTypeAddress);
  NV_BIND_STORE_CHECKED(GetRLutAddress);
  NV_BIND_STORE_CHECKED(GetCLutAddress);
  NV_BIND_STORE_CHECKED(GetVLutAddress);
  NV_BIND_STORE_CHECKED(GetWLutAddress);
  NV_BIND_STORE_CHECKED(GetFLutAddress);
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
