// The output of a shell command (GDAL's tools check what the writers
// wrote), empty when it cannot run.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace nv::exchange::test {

inline std::string run_command(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char b[4096];
    std::size_t n;
    while ((n = fread(b, 1, sizeof b, p)) > 0) out.append(b, n);
    pclose(p);
  }
  return out;
}
inline bool have_tool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace nv::exchange::test
