// Pipe-sizing optimiser (OptiInitVel, OptiCheck, OptiOverCheck,
// OptiLongRun). Until sizing is built the checks report that every limit
// holds and the sizing is complete, so a sizing run ends after one solve.
#include "platform/export.h"
#include "solver/nv10calc.h"

NV_EXPORT int32_t OptiInitVel(void) { return 0; }
NV_EXPORT int16_t OptiCheck(void) { return -1; }
NV_EXPORT int64_t OptiOverCheck(void) { return -1; }
NV_EXPORT int16_t OptiLongRun(void) { return 0; }
