/*
 * Opens the store and solver libraries on demand, looks up their exports once and forwards the
 * shell's calls through the resulting pointers. The handles live apart from the binding state, so
 * bindings can be forgotten while the libraries stay open. Each forwarding function fetches the
 * table, which binds it at the first call, and gives a fixed answer when its pointer is null.
 */
#include "base/library_imports.h"

#include <dlfcn.h>

#include <type_traits>

#include "platform/loader.h"
#include "store/nv10gdi.h"

namespace nv::shell {

// The imports are looked up by name; their types must be the store's own.
static_assert(std::is_same_v<GetValFn, decltype(&::GetPdtVal)>);
static_assert(std::is_same_v<GetValFn, decltype(&::GetNdtVal)>);
static_assert(std::is_same_v<GetValFn, decltype(&::GetCdtVal)>);
static_assert(std::is_same_v<SetHdrValFn, decltype(&::SetHdrVal)>);
static_assert(std::is_same_v<GetHdrValFn, decltype(&::GetHdrVal)>);
static_assert(std::is_same_v<NoArgFn, decltype(&::SetKVDll)>);
static_assert(std::is_same_v<NoArgFn, decltype(&::FreeKVDll)>);
static_assert(std::is_same_v<SetHooksFn, decltype(&::NvSetPlatformHooks)>);

namespace {

constexpr const char* kStoreFile = "libnv10gdi.so";
constexpr const char* kSolverFile = "libnv10calc.so";
constexpr const char* kCalcFile = "libkv50_calcs.so";

struct Handles {
  nv::platform::Library store, solver;
};
Handles& handles() {
  static Handles h;
  return h;
}

// The folder and file name are joined as they stand, so the folder must end in a slash. It is read
// only while a library is still closed; changing it later does not move an open one.
bool open_library(nv::platform::Library& lib, const char* file) {
  const std::string& folder = library_import_state().library_folder;
  if (!folder.empty()) return lib.open(folder + file);
  // The program links both, so the loader finds the copies already loaded.
  return lib.open(file);
}

}  // namespace

// A failed open leaves the handle closed, so the next call here tries again.
nv::platform::Library& store_library() {
  auto& lib = handles().store;
  if (!lib.is_open()) open_library(lib, kStoreFile);
  return lib;
}

nv::platform::Library& solver_library() {
  auto& lib = handles().solver;
  if (!lib.is_open()) open_library(lib, kSolverFile);
  return lib;
}

LibraryImportState& library_import_state() {
  static LibraryImportState s;
  return s;
}

// The folder is copied out first because the assignment below clears the whole state, fakes and
// bound flags included.
void reset_library_imports() {
  auto& s = library_import_state();
  std::string folder = s.library_folder;
  s = LibraryImportState{};
  s.library_folder = folder;
  // The libraries stay loaded: every table of imports holds addresses in them.
}

// Setting both flags keeps store_imports() and solver_imports() from looking anything up, so a
// pointer left null in a fake acts as a missing export.
void use_fake_imports(const StoreImports& store, const SolverImports& solver) {
  auto& s = library_import_state();
  s.store = store;
  s.solver = solver;
  s.store_bound = s.solver_bound = true;
}

const StoreImports& store_imports() {
  auto& s = library_import_state();
  if (!s.store_bound) {
    // Set before the library is opened, so a failed open is not retried here: the pointers stay
    // null until reset_library_imports() clears the flag.
    s.store_bound = true;
    auto& lib = store_library();
    if (lib.is_open()) {
      s.store.GetPdtVal = lib.bind<GetValFn>("GetPdtVal");
      s.store.GetNdtVal = lib.bind<GetValFn>("GetNdtVal");
      s.store.GetCdtVal = lib.bind<GetValFn>("GetCdtVal");
      s.store.SetHdrVal = lib.bind<SetHdrValFn>("SetHdrVal");
      s.store.GetHdrVal = lib.bind<GetHdrValFn>("GetHdrVal");
      s.store.SetKVDll = lib.bind<NoArgFn>("SetKVDll");
      s.store.FreeKVDll = lib.bind<NoArgFn>("FreeKVDll");
      s.store.NvSetPlatformHooks = lib.bind<SetHooksFn>("NvSetPlatformHooks");
      s.store.CalcGreatCircleDist = lib.bind<GreatCircleFn>("CalcGreatCircleDist");
    }
  }
  return s.store;
}

const SolverImports& solver_imports() {
  auto& s = library_import_state();
  if (!s.solver_bound) {
    s.solver_bound = true;
    auto& lib = solver_library();
    if (lib.is_open()) {
      s.solver.SetKVDll = lib.bind<NoArgFn>("SetKVDll");
      s.solver.NvSetPlatformHooks = lib.bind<SetHooksFn>("NvSetPlatformHooks");
    }
  }
  return s.solver;
}

double GetPdtVal(int32_t record, char* buffer, int32_t code) {
  auto f = store_imports().GetPdtVal;
  return f ? f(record, buffer, code) : -1;
}
double GetNdtVal(int32_t record, char* buffer, int32_t code) {
  auto f = store_imports().GetNdtVal;
  return f ? f(record, buffer, code) : -1;
}
double GetCdtVal(int32_t record, char* buffer, int32_t code) {
  auto f = store_imports().GetCdtVal;
  return f ? f(record, buffer, code) : -1;
}
int32_t SetHdrVal(int16_t item, const char* text) {
  auto f = store_imports().SetHdrVal;
  return f ? f(item, text) : 0;
}

int32_t GetHdrVal(int16_t item, char* buffer) {
  if (!buffer) return 0;
  // Blanked before the lookup, so the caller reads an empty string even when there is no export to
  // fill the buffer.
  buffer[0] = '\0';
  auto f = store_imports().GetHdrVal;
  return f ? f(item, buffer) : 0;
}

double CalcGreatCircleDist(double lon1, double lat1, double lon2, double lat2, float z1, float z2) {
  auto f = store_imports().CalcGreatCircleDist;
  return f ? f(lon1, lat1, lon2, lat2, z1, z2) : 0;
}

void bind_library_hooks(const NvPlatformHooks& hooks) {
  if (auto f = store_imports().NvSetPlatformHooks) f(&hooks);
  if (auto f = solver_imports().NvSetPlatformHooks) f(&hooks);
  // The calculation library is loaded by the other two, never by the
  // program: bind its copy only when it is already there.
  void* calc = dlopen(kCalcFile, RTLD_NOW | RTLD_NOLOAD);
  // With RTLD_NOLOAD, dlopen returns a handle only for a library already in the process, and that
  // handle adds a reference. The dlclose gives back just that reference, so the library stays
  // loaded for its other users.
  if (calc) {
    if (auto f = reinterpret_cast<SetHooksFn>(dlsym(calc, "NvSetPlatformHooks"))) f(&hooks);
    dlclose(calc);
  }
}

}  // namespace nv::shell
