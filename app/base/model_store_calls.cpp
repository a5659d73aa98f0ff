#include "base/model_store_calls.h"

#include "base/library_imports.h"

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

void bind_model_store_calls() {
  Bound& b = bound();
  const nv::platform::Library& store = store_library();
  ModelStoreCalls& c = b.calls;
  bind_export(store, "ReadNdt", c.ReadNdt);
  bind_export(store, "ReadVtx", c.ReadVtx);
  bind_export(store, "ReadPdt", c.ReadPdt);
  bind_export(store, "ReadCdt", c.ReadCdt);
  bind_export(store, "ReadRdx", c.ReadRdx);
  bind_export(store, "SavePipe", c.SavePipe);
  bind_export(store, "SaveUserText", c.SaveUserText);
  bind_export(store, "SaveUGData", c.SaveUGData);
  bind_export(store, "SaveFac", c.SaveFac);
  bind_export(store, "SaveImg", c.SaveImg);
  bind_export(store, "GetNextFacCnt", c.GetNextFacCnt);
  bind_export(store, "DefaultFac", c.DefaultFac);
  bind_export(store, "SetIso", c.SetIso);
  bind_export(store, "FreeModel", c.FreeModel);
  bind_export(store, "FreeImg", c.FreeImg);
  bind_export(store, "FreeLut", c.FreeLut);
  bind_export(store, "FreeFac", c.FreeFac);
  bind_export(store, "FreeUndo", c.FreeUndo);
  bind_export(store, "GetNdtVal", c.GetNdtVal);
  bind_export(store, "GetPdtVal", c.GetPdtVal);
  bind_export(store, "GetCdtVal", c.GetCdtVal);
  bind_export(store, "SetNdtVal", c.SetNdtVal);
  bind_export(store, "SetPdtVal", c.SetPdtVal);
  bind_export(store, "SetCdtVal", c.SetCdtVal);
  bind_export(store, "ModelAppend", c.ModelAppend);
  bind_export(store, "ReadFtg", c.ReadFtg);
  b.bound = true;
}

ModelStoreCalls& model_store_calls() {
  if (!bound().bound) bind_model_store_calls();
  return bound().calls;
}

}  // namespace nv::shell
