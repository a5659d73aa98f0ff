// The program's imports of the model store (libnv10gdi.so) and the solver
// (libnv10calc.so), bound by library name and export name at the first call.
// Both libraries export SetKVDll and NvSetPlatformHooks under the same
// names, so each is looked up in its own library. Tests may replace any
// pointer with a fake.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/loader.h"
#include "platform/ui_hooks.h"

namespace nv::shell {

using GetValFn = double (*)(int32_t record, char* buffer, int32_t code);
using SetValFn = int32_t (*)(int32_t record, int32_t code, const char* text, double value);
using NoArgFn = int32_t (*)();
using SetHdrValFn = int32_t (*)(int16_t item, const char* text);
using GetHdrValFn = int32_t (*)(int16_t item, char* buffer);
using SetHooksFn = void (*)(const NvPlatformHooks* hooks);
using GreatCircleFn = double (*)(double lon1, double lat1, double lon2, double lat2, float z1, float z2);

struct StoreImports {
  GetValFn GetPdtVal = nullptr;
  GetValFn GetNdtVal = nullptr;
  GetValFn GetCdtVal = nullptr;
  SetHdrValFn SetHdrVal = nullptr;
  GetHdrValFn GetHdrVal = nullptr;
  NoArgFn SetKVDll = nullptr;
  NoArgFn FreeKVDll = nullptr;
  SetHooksFn NvSetPlatformHooks = nullptr;
  GreatCircleFn CalcGreatCircleDist = nullptr;
};

struct SolverImports {
  NoArgFn SetKVDll = nullptr;
  SetHooksFn NvSetPlatformHooks = nullptr;
};

struct LibraryImportState {
  // Folder (ending in '/') to load the two libraries from; empty: the
  // program's own search (beside the program's libraries).
  std::string library_folder;
  bool store_bound = false, solver_bound = false;
  StoreImports store;
  SolverImports solver;
};
LibraryImportState& library_import_state();
// Forgets every binding (and any fake); the next call binds again.
void reset_library_imports();
// Marks the imports as bound, so that tests' fakes are used as they stand.
void use_fake_imports(const StoreImports& store, const SolverImports& solver);

// The program's handles on the two libraries, opened at first use (from
// library_folder when set). Every table of imports binds through them.
nv::platform::Library& store_library();
nv::platform::Library& solver_library();
// Binds one export by name; null when the library or the export is missing.
template <class Fn>
void bind_export(const nv::platform::Library& lib, const char* name, Fn& slot) {
  slot = lib.is_open() ? lib.bind<Fn>(name) : nullptr;
}
// The same, for a slot whose type must be the export's own as its library's
// header declares it (where that header is in reach): a call through a
// pointer of another type is undefined.
#define NV_BIND_EXPORT_CHECKED(lib, calls, name)                                     \
  do {                                                                               \
    static_assert(std::is_same_v<decltype((calls).name), decltype(&::name)>, #name); \
    ::nv::shell::bind_export(lib, #name, (calls).name);                              \
  } while (0)

// The bound imports; a missing library or export leaves its pointer null.
const StoreImports& store_imports();
const SolverImports& solver_imports();

// Store calls used by the shell, with the store's failure answer (-1) when
// the export cannot be reached.
double GetPdtVal(int32_t record, char* buffer, int32_t code);
double GetNdtVal(int32_t record, char* buffer, int32_t code);
double GetCdtVal(int32_t record, char* buffer, int32_t code);
int32_t SetHdrVal(int16_t item, const char* text);
// The header item's text into a buffer of 257 (empty, 0, when the export
// cannot be reached).
int32_t GetHdrVal(int16_t item, char* buffer);
// Feet along the great circle; 0 when the export cannot be reached.
double CalcGreatCircleDist(double lon1, double lat1, double lon2, double lat2, float z1, float z2);

// Binds the given hooks in every library's copy that is loaded: the store,
// the solver and, when one of them has loaded it, the calculation library.
void bind_library_hooks(const NvPlatformHooks& hooks);

}  // namespace nv::shell
