# Fuzz targets: one entry point (LLVMFuzzerTestOneInput) per file reader.
# The normal build links each with a small replay main and runs it under
# CTest over the target's committed corpus (seed files and every input that
# once failed). With -DNV_FUZZ=ON (clang only) every library is instrumented
# for libFuzzer under the sanitizer build's checks and the targets are real
# fuzzers; `tools/nv.sh fuzz` drives them.
option(NV_FUZZ "Build the fuzz targets as libFuzzer programs (clang)" OFF)

if(NV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "NV_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  # The sanitizer build's checks (cmake/sanitizers.cmake), under libFuzzer.
  add_compile_options(-fsanitize=fuzzer-no-link ${NV_SANITIZER_COMPILE_OPTIONS})
  add_link_options(${NV_SANITIZER_LINK_OPTIONS})
endif()

add_library(nv_fuzz_replay STATIC ${CMAKE_SOURCE_DIR}/platform/fuzz/replay_main.cpp)

# The list tools/nv.sh fuzz walks: one "name corpus-folder" line per target.
set(NV_FUZZ_LIST ${CMAKE_BINARY_DIR}/fuzz_targets.txt)
file(WRITE ${NV_FUZZ_LIST} "")

# nv_add_fuzz_target(name SOURCES a.cpp... LIBS lib... CORPUS folder)
# builds fuzz_<name> and registers the replay test fuzz_<name>.
function(nv_add_fuzz_target name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_CORPUS)
    message(FATAL_ERROR "fuzz target ${name} has no CORPUS folder")
  endif()
  get_filename_component(corpus ${F_CORPUS} ABSOLUTE)
  set(exe fuzz_${name})
  add_executable(${exe} ${F_SOURCES})
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${exe} PRIVATE ${F_LIBS})
  if(NV_FUZZ)
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
    # One pass over the corpus, no fuzzing.
    add_test(NAME ${exe} COMMAND ${exe} -runs=0 ${corpus})
  else()
    target_link_libraries(${exe} PRIVATE nv_fuzz_replay)
    add_test(NAME ${exe} COMMAND ${exe} ${corpus})
  endif()
  set_tests_properties(${exe} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  file(APPEND ${NV_FUZZ_LIST} "${name} ${corpus}\n")
endfunction()
