#include "model/library_calls.h"

#include "base/library_imports.h"

namespace nv::model {
namespace {

struct Bound {
  LibraryCalls calls;
  bool bound = false;
};

Bound& bound() {
  static Bound b;
  return b;
}

}  // namespace

void bind_library_calls() {
  Bound& b = bound();
  const nv::platform::Library& store = nv::shell::store_library();
  const nv::platform::Library& solver = nv::shell::solver_library();
  LibraryCalls& c = b.calls;
  nv::shell::bind_export(store, "HdrIo", c.HdrIo);
  nv::shell::bind_export(store, "GetHdrVal", c.GetHdrVal);
  nv::shell::bind_export(store, "SetHdrVal", c.SetHdrVal);
  nv::shell::bind_export(store, "GetValFromHdrFile", c.GetValFromHdrFile);
  nv::shell::bind_export(store, "GetHdrAddress", c.GetHdrAddress);
  nv::shell::bind_export(store, "SetBaseCond", c.SetBaseCond);
  nv::shell::bind_export(store, "SetGlobalUnits", c.SetGlobalUnits);
  nv::shell::bind_export(store, "SetCdtVal", c.SetCdtVal);
  nv::shell::bind_export(store, "SetNdtVal", c.SetNdtVal);
  nv::shell::bind_export(store, "SetPdtVal", c.SetPdtVal);
  nv::shell::bind_export(store, "SetVtxVal", c.SetVtxVal);
  nv::shell::bind_export(store, "SetGtxVal", c.SetGtxVal);
  nv::shell::bind_export(store, "SetUgdVal", c.SetUgdVal);
  nv::shell::bind_export(store, "SetFacVal", c.SetFacVal);
  nv::shell::bind_export(store, "SetGrpId", c.SetGrpId);
  nv::shell::bind_export(solver, "SetBaseCond", c.Solver_SetBaseCond);
  nv::shell::bind_export(solver, "SetHdrData", c.Solver_SetHdrData);
  b.bound = true;
}

LibraryCalls& library_calls() {
  if (!bound().bound) bind_library_calls();
  return bound().calls;
}

}  // namespace nv::model
