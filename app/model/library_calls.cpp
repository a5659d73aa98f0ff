#include "model/library_calls.h"

#include "platform/loader.h"

namespace nv::model {
namespace {

struct Bound {
  LibraryCalls calls;
  bool bound = false;
  nv::platform::Library store, solver;
};

Bound& bound() {
  static Bound b;
  return b;
}

template <class Fn>
void bind_one(const nv::platform::Library& lib, const char* name, Fn& slot) {
  slot = lib.is_open() ? lib.bind<Fn>(name) : nullptr;
}

}  // namespace

void bind_library_calls() {
  Bound& b = bound();
  // Both are linked into the program, so these find the loaded copies.
  if (!b.store.is_open()) b.store.open("libnv10gdi.so");
  if (!b.solver.is_open()) b.solver.open("libnv10calc.so");
  LibraryCalls& c = b.calls;
  bind_one(b.store, "HdrIo", c.HdrIo);
  bind_one(b.store, "GetHdrVal", c.GetHdrVal);
  bind_one(b.store, "SetHdrVal", c.SetHdrVal);
  bind_one(b.store, "GetValFromHdrFile", c.GetValFromHdrFile);
  bind_one(b.store, "GetHdrAddress", c.GetHdrAddress);
  bind_one(b.store, "SetBaseCond", c.SetBaseCond);
  bind_one(b.store, "SetGlobalUnits", c.SetGlobalUnits);
  bind_one(b.store, "SetCdtVal", c.SetCdtVal);
  bind_one(b.store, "SetNdtVal", c.SetNdtVal);
  bind_one(b.store, "SetPdtVal", c.SetPdtVal);
  bind_one(b.store, "SetVtxVal", c.SetVtxVal);
  bind_one(b.store, "SetGtxVal", c.SetGtxVal);
  bind_one(b.store, "SetUgdVal", c.SetUgdVal);
  bind_one(b.store, "SetFacVal", c.SetFacVal);
  bind_one(b.store, "SetGrpId", c.SetGrpId);
  bind_one(b.solver, "SetBaseCond", c.Solver_SetBaseCond);
  bind_one(b.solver, "SetHdrData", c.Solver_SetHdrData);
  b.bound = true;
}

LibraryCalls& library_calls() {
  if (!bound().bound) bind_library_calls();
  return bound().calls;
}

}  // namespace nv::model
