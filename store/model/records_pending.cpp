// TEMPORARY weak stand-ins for table-side functions the record readers call
// that are not in the library yet; a real definition replaces each one.
#include "store/model/records_pending.h"

// Default visibility: the linker keeps the most hidden visibility of all
// definitions, which would otherwise hide the real exports.
#define NV_WEAK_EXPORT __attribute__((weak, visibility("default")))

extern "C" {
NV_WEAK_EXPORT int32_t ApplyLinkFacility(int32_t, int32_t) { return 0; }
NV_WEAK_EXPORT int32_t ApplyLinkFacilityToNodes(int32_t, int32_t, int32_t, const char*) { return 0; }
}
