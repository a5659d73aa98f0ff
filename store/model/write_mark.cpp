// The model's changed mark as the store keeps it (write_mark.h).
#include "store/model/write_mark.h"

#include "platform/export.h"
#include "store/model/exports_records.h"

namespace nv::store {
namespace {

NvRecordWrittenFn g_hook = nullptr;
int32_t g_writes = 0;
// A depth, not a flag: leaving the inner of two nested scopes takes 2 to 1, so marks stay off.
int32_t g_reading = 0;

}  // namespace

ReadingScope::ReadingScope() { ++g_reading; }
ReadingScope::~ReadingScope() { --g_reading; }

bool reading_records() { return g_reading > 0; }

void note_record_written() {
  if (g_reading > 0) return;
  // Holds at INT32_MAX, as signed overflow is undefined; the hook still runs.
  if (g_writes < INT32_MAX) ++g_writes;
  if (g_hook) g_hook();
}

}  // namespace nv::store

// Null stops the calls; writes still count.
NV_EXPORT void SetRecordWrittenHook(NvRecordWrittenFn hook) { nv::store::g_hook = hook; }
NV_EXPORT int32_t GetRecordWrites() { return nv::store::g_writes; }
