// A regulator's capacity table as the regulator calculation reads it: the
// flow at two pressures and the outlet pressure that passes a flow, through
// CalcReg's table equation and its by-value form.
#include "calc/kv50_calcs.h"
#include "platform/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (NvSetPlatformHooks(nv::fuzz::quiet_hooks()), true);
  (void)quiet;
  const std::string path = nv::fuzz::write_file("regulator.tbl", data, size);
  for (int16_t mode : {2, 4}) {
    float coef = 1;
    double flow = 1500, p_in = 20, p_out = 10;
    int16_t state = 0;
    CalcReg(mode, 9, 9, &coef, 0, 0, 0, 0, 0, &flow, &p_in, &p_out, 0, 520, 14.73f, 520, 0.6f, 0, 1.3f, 1,
            &state, path.c_str());
  }
  return 0;
}
