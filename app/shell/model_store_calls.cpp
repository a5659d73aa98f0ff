#include "shell/model_store_calls.h"

#include "platform/loader.h"

namespace nv::shell {
namespace {

struct Bound {
  ModelStoreCalls calls;
  bool bound = false;
  nv::platform::Library store;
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

void bind_model_store_calls() {
  Bound& b = bound();
  // The program links the store, so this finds the loaded copy.
  if (!b.store.is_open()) b.store.open("libnv10gdi.so");
  ModelStoreCalls& c = b.calls;
  bind_one(b.store, "ReadNdt", c.ReadNdt);
  bind_one(b.store, "ReadVtx", c.ReadVtx);
  bind_one(b.store, "ReadPdt", c.ReadPdt);
  bind_one(b.store, "ReadCdt", c.ReadCdt);
  bind_one(b.store, "ReadRdx", c.ReadRdx);
  bind_one(b.store, "SavePipe", c.SavePipe);
  bind_one(b.store, "SaveUserText", c.SaveUserText);
  bind_one(b.store, "SaveUGData", c.SaveUGData);
  bind_one(b.store, "SaveFac", c.SaveFac);
  bind_one(b.store, "SaveImg", c.SaveImg);
  bind_one(b.store, "GetNextFacCnt", c.GetNextFacCnt);
  bind_one(b.store, "DefaultFac", c.DefaultFac);
  bind_one(b.store, "SetIso", c.SetIso);
  bind_one(b.store, "FreeModel", c.FreeModel);
  bind_one(b.store, "FreeImg", c.FreeImg);
  bind_one(b.store, "FreeLut", c.FreeLut);
  bind_one(b.store, "FreeFac", c.FreeFac);
  bind_one(b.store, "FreeUndo", c.FreeUndo);
  bind_one(b.store, "GetNdtVal", c.GetNdtVal);
  bind_one(b.store, "GetPdtVal", c.GetPdtVal);
  bind_one(b.store, "GetCdtVal", c.GetCdtVal);
  bind_one(b.store, "SetNdtVal", c.SetNdtVal);
  bind_one(b.store, "SetPdtVal", c.SetPdtVal);
  bind_one(b.store, "SetCdtVal", c.SetCdtVal);
  b.bound = true;
}

ModelStoreCalls& model_store_calls() {
  if (!bound().bound) bind_model_store_calls();
  return bound().calls;
}

}  // namespace nv::shell
