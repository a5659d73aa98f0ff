# Fuzz targets: one entry point (LLVMFuzzerTestOneInput) per file reader.
# The normal build compiles every target into one replay program,
# nv_fuzz_replay, with each target's entry points renamed after it; CTest
# runs it once a target (test fuzz_<name>) over that target's committed
# corpus (seed files and every input that once failed). One program links
# the whole program once instead of once a target. With -DNV_FUZZ=ON (clang
# only) every library is instrumented for libFuzzer under the sanitizer
# build's checks and each target is a libFuzzer program of its own;
# `tools/nv.sh fuzz` drives them.
option(NV_FUZZ "Build the fuzz targets as libFuzzer programs (clang)" OFF)

if(NV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "NV_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  # The sanitizer build's checks (cmake/sanitizers.cmake), under libFuzzer.
  add_compile_options(-fsanitize=fuzzer-no-link ${NV_SANITIZER_COMPILE_OPTIONS})
  add_link_options(${NV_SANITIZER_LINK_OPTIONS})
endif()

# The list tools/nv.sh fuzz walks: one "name corpus-folder" line per target.
set(NV_FUZZ_LIST ${CMAKE_BINARY_DIR}/fuzz_targets.txt)
file(WRITE ${NV_FUZZ_LIST} "")

# The precompiled header the window fuzz targets reuse, made once.
function(nv_fuzz_pch)
  if(NOT TARGET nv_fuzz_pch)
    add_library(nv_fuzz_pch OBJECT ${CMAKE_SOURCE_DIR}/platform/fuzz/pch_unit.cpp)
    target_include_directories(nv_fuzz_pch PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(nv_fuzz_pch PRIVATE nv100_core)
    target_precompile_headers(nv_fuzz_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/test_pch_qt.h)
    nv_light_optimisation(nv_fuzz_pch)
    target_compile_options(nv_fuzz_pch PRIVATE -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow)
  endif()
endfunction()

# nv_add_fuzz_target(name SOURCES a.cpp... LIBS lib... CORPUS folder)
# makes the target fuzz_<name> (a libFuzzer program with NV_FUZZ, else the
# target's objects for the replay program) and registers the replay test
# fuzz_<name>. Callers may add sources, definitions and dependencies to
# fuzz_<name> as to any target.
function(nv_add_fuzz_target name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_CORPUS)
    message(FATAL_ERROR "fuzz target ${name} has no CORPUS folder")
  endif()
  get_filename_component(corpus ${F_CORPUS} ABSOLUTE)
  set(exe fuzz_${name})
  if(NV_FUZZ)
    add_executable(${exe} ${F_SOURCES})
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
    # One pass over the corpus, no fuzzing.
    nv_add_test_run(${exe} COMMAND $<TARGET_FILE:${exe}> -runs=0 ${corpus})
  else()
    add_library(${exe} OBJECT ${F_SOURCES})
    # Each target's entry points by a name of its own, so all of them fit
    # in one program.
    target_compile_definitions(${exe} PRIVATE LLVMFuzzerTestOneInput=nv_fuzz_one_${name}
                                              LLVMFuzzerInitialize=nv_fuzz_init_${name})
    nv_light_optimisation(${exe})
    # The window targets share one precompiled header of Qt and the test
    # framework (nothing in it depends on a target's own definitions; g++
    # checks that, clang refuses any difference of definitions).
    if("nv100_core" IN_LIST F_LIBS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      nv_fuzz_pch()
      target_precompile_headers(${exe} REUSE_FROM nv_fuzz_pch)
      # As in the test programs: g++ 12 misreads the library's string copies under a precompiled header.
      target_compile_options(${exe} PRIVATE -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow)
    endif()
    set_property(GLOBAL APPEND PROPERTY NV_FUZZ_REPLAY_TARGETS ${name})
    set_property(GLOBAL APPEND PROPERTY NV_FUZZ_REPLAY_LIBS ${F_LIBS})
    nv_add_test_run(${exe} COMMAND $<TARGET_FILE:nv_fuzz_replay> ${name} ${corpus})
  endif()
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${exe} PRIVATE ${F_LIBS})
  set_tests_properties(${exe} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  file(APPEND ${NV_FUZZ_LIST} "${name} ${corpus}\n")
endfunction()

# The replay program of every target added: called once, after the last
# folder has added its targets.
function(nv_add_fuzz_replay)
  if(NV_FUZZ)
    return()
  endif()
  get_property(names GLOBAL PROPERTY NV_FUZZ_REPLAY_TARGETS)
  get_property(libs GLOBAL PROPERTY NV_FUZZ_REPLAY_LIBS)
  list(REMOVE_DUPLICATES libs)
  set(decls "")
  set(rows "")
  set(objects "")
  foreach(n ${names})
    string(APPEND decls "extern \"C\" int nv_fuzz_one_${n}(const uint8_t*, size_t);\n"
                        "extern \"C\" __attribute__((weak)) int nv_fuzz_init_${n}(int*, char***);\n")
    string(APPEND rows "    {\"${n}\", nv_fuzz_one_${n}, nv_fuzz_init_${n}},\n")
    list(APPEND objects $<TARGET_OBJECTS:fuzz_${n}>)
  endforeach()
  set(table ${CMAKE_BINARY_DIR}/fuzz_replay_targets.cpp)
  file(CONFIGURE OUTPUT ${table} CONTENT "// Written by cmake/fuzz.cmake: every fuzz target of the build.
#include \"platform/fuzz/replay_targets.h\"

@decls@
namespace nv::fuzz {
const ReplayTarget replay_targets[] = {
@rows@    {nullptr, nullptr, nullptr}};
}  // namespace nv::fuzz
" @ONLY)
  add_executable(nv_fuzz_replay ${CMAKE_SOURCE_DIR}/platform/fuzz/replay_main.cpp ${table} ${objects})
  target_include_directories(nv_fuzz_replay PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(nv_fuzz_replay PRIVATE ${libs})
  if(TARGET kv50_calcs)
    add_dependencies(nv_fuzz_replay kv50_calcs)
  endif()
endfunction()
