/*
 * Keeps one shared OutputSeams table; a reset restores the defaults, then applies the registered
 * binders again.
 */
#include "output/output_seams.h"

#include "base/seam_binders.h"

namespace nv::output {

OutputSeams& output_seams() {
  static OutputSeams s;
  return s;
}

void reset_output_seams() {
  output_seams() = OutputSeams{};
  nv::base::apply_binders(output_seams());
}

}  // namespace nv::output
