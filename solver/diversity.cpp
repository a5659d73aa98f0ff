// Customer load diversity (ReadCustDivData, InitDiversity, CalcDiversity
// and the sizing companions). Until diversity is built the exports report
// that there is nothing to do: no customer list, loads already settled.
#include "platform/export.h"
#include "solver/nv10calc.h"

NV_EXPORT int32_t ReadCustDivData(int32_t /*customer_count*/, const char* /*model_path*/,
                                  void* /*customer_records*/) {
  return 0;
}
NV_EXPORT int32_t InitDiversity(void) { return 0; }
NV_EXPORT int16_t CalcDiversity(void) { return 1; }
NV_EXPORT void CalcDiversityOptiD(void) {}
NV_EXPORT int32_t CheckDiversityOptiD(void) { return 0; }
NV_EXPORT int32_t FreeCattArrays(void) { return 1; }
