#include "base/model_io.h"

#include "base/seam_binders.h"

namespace nv::shell {
namespace {

ModelFileCalls defaults() {
  ModelFileCalls c;
  nv::base::apply_binders(c);
  return c;
}

}  // namespace

ModelIoState& model_io_state() {
  static ModelIoState s;
  return s;
}

void reset_model_io_state() { model_io_state() = ModelIoState{}; }

ModelFileCalls& model_file_calls() {
  static ModelFileCalls c = defaults();
  return c;
}

void reset_model_file_calls() { model_file_calls() = defaults(); }

}  // namespace nv::shell
