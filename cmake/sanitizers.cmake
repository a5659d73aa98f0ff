# The checks of the sanitizer build (NV_SANITIZE) and of the fuzz build
# (NV_FUZZ), kept in one place so both find the same faults: address and
# undefined behaviour, float-to-integer overflow (which the undefined set
# leaves out) and, with clang, calls through a function pointer of the
# wrong type. Any report ends the run that caused it.
set(NV_SANITIZERS address,undefined,float-cast-overflow)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  string(APPEND NV_SANITIZERS ",function")
endif()
set(NV_SANITIZER_COMPILE_OPTIONS -fsanitize=${NV_SANITIZERS} -fno-omit-frame-pointer -fno-sanitize-recover=all)
set(NV_SANITIZER_LINK_OPTIONS -fsanitize=${NV_SANITIZERS})
