#include "base/model_store_calls.h"

#include "base/library_imports.h"
#include "store/nv10gdi.h"

namespace nv::shell {
namespace {

struct Bound {
  ModelStoreCalls calls;
  bool bound = false;
};

Bound& bound() {
  static Bound b;
  return b;
}

}  // namespace

// Each slot checked against the store's header.
void bind_model_store_calls() {
  Bound& b = bound();
  const nv::platform::Library& store = store_library();
  ModelStoreCalls& c = b.calls;
  NV_BIND_EXPORT_CHECKED(store, c, ReadNdt);
  NV_BIND_EXPORT_CHECKED(store, c, ReadVtx);
  NV_BIND_EXPORT_CHECKED(store, c, ReadPdt);
  NV_BIND_EXPORT_CHECKED(store, c, ReadCdt);
  NV_BIND_EXPORT_CHECKED(store, c, ReadRdx);
  NV_BIND_EXPORT_CHECKED(store, c, SavePipe);
  NV_BIND_EXPORT_CHECKED(store, c, SaveUserText);
  NV_BIND_EXPORT_CHECKED(store, c, SaveUGData);
  NV_BIND_EXPORT_CHECKED(store, c, SaveFac);
  NV_BIND_EXPORT_CHECKED(store, c, SaveImg);
  NV_BIND_EXPORT_CHECKED(store, c, GetFacVal);
  NV_BIND_EXPORT_CHECKED(store, c, DefaultFac);
  NV_BIND_EXPORT_CHECKED(store, c, SetIso);
  NV_BIND_EXPORT_CHECKED(store, c, FreeModel);
  NV_BIND_EXPORT_CHECKED(store, c, FreeImg);
  NV_BIND_EXPORT_CHECKED(store, c, FreeLut);
  NV_BIND_EXPORT_CHECKED(store, c, FreeFac);
  NV_BIND_EXPORT_CHECKED(store, c, FreeUndo);
  NV_BIND_EXPORT_CHECKED(store, c, GetNdtVal);
  NV_BIND_EXPORT_CHECKED(store, c, GetPdtVal);
  NV_BIND_EXPORT_CHECKED(store, c, GetCdtVal);
  NV_BIND_EXPORT_CHECKED(store, c, SetNdtVal);
  NV_BIND_EXPORT_CHECKED(store, c, SetPdtVal);
  NV_BIND_EXPORT_CHECKED(store, c, SetCdtVal);
  NV_BIND_EXPORT_CHECKED(store, c, ModelAppend);
  NV_BIND_EXPORT_CHECKED(store, c, GetAppendLeftOut);
  NV_BIND_EXPORT_CHECKED(store, c, ReadFtg);
  NV_BIND_EXPORT_CHECKED(store, c, GetRecordPastRange);
  b.bound = true;
}

ModelStoreCalls& model_store_calls() {
  if (!bound().bound) bind_model_store_calls();
  return bound().calls;
}

}  // namespace nv::shell
