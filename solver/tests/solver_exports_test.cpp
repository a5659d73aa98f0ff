// The library's exports by name, as the program binds them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

// The names are looked up as strings in the built library, so a renamed export, or one that lost
// its C linkage, fails here even where code linked against the solver still builds.
TEST(SolverExports, AllFortySevenExportsExist) {
  const std::string path = std::string(NV_LIB_DIR) + "/libnv10calc.so";
  // RTLD_NOW resolves the library's undefined symbols at load time, so a missing dependency shows
  // up here with its dlerror text and not at some later call. The assertion below stops the test
  // on a null handle, since the lookups need a loaded library.
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  const char* names[] = {"SetKVDll",
                         "SetBaseCond",
                         "SetPLutAddress",
                         "SetRLutAddress",
                         "SetCLutAddress",
                         "SetVLutAddress",
                         "SetWLutAddress",
                         "SetFLutAddress",
                         "SetHdrAddress",
                         "SetHdrData",
                         "ReadNodeData",
                         "ReadPipeData",
                         "ReadCustDivData",
                         "CalcTrace",
                         "CalcColumns",
                         "SetSolveArrays",
                         "FreeSolveArrays",
                         "ResetPs",
                         "ResetKdl",
                         "CalcRows",
                         "InitDiversity",
                         "CalcDiversity",
                         "CalcDiversityOptiD",
                         "CheckDiversityOptiD",
                         "FreeCattArrays",
                         "CheckRegs",
                         "CheckValves",
                         "CheckComps",
                         "SaveNV",
                         "SaveTraceLegs",
                         "OptiInitVel",
                         "OptiCheck",
                         "OptiOverCheck",
                         "OptiLongRun",
                         "GetSizingLogCut",
                         "CalcPatm",
                         "ZFactor",
                         "FreeNodeArrays",
                         "FreePipeArrays",
                         "FreeHeaderArrays",
                         "FreeAGA8",
                         "ReadPLut",
                         "ReadRLut",
                         "ReadCLut",
                         "ReadVLut",
                         "ReadWLut",
                         "ReadFLut",
                         "FreeLut"};
  EXPECT_EQ(sizeof names / sizeof names[0], 48u);
  // EXPECT rather than ASSERT, so one run names each missing export. Only the presence of a symbol
  // is tested; a changed signature passes.
  for (const char* n : names) EXPECT_NE(dlsym(lib, n), nullptr) << n;
  // The handle must stay open until the last lookup is done.
  dlclose(lib);
}
