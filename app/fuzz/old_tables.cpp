// The upgrade of older property tables: the input's first byte chooses the
// kind and the version text the caller read; the rest is the table file,
// upgraded in place (its backup beside it).
#include <filesystem>

#include "platform/fuzz/fuzz_input.h"
#include "platform/ui_hooks.h"
#include "proptables/table_upgrade.h"
#include "shell/wiring.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::platform::set_hooks(nv::fuzz::quiet_hooks());
  nv::shell::wire_room_hooks();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nv::tables;
  if (size == 0) return 0;
  using Upgrader = int16_t (*)(std::string&, std::string&);
  static const Upgrader kinds[6] = {Upgrade_Pipe_Table,  Upgrade_Comp_Table, Upgrade_Fitting_Table,
                                    Upgrade_Valve_Table, Upgrade_Reg_Table,  Upgrade_Well_Table};
  static const char* const versions[9] = {"",        "NV.8.1",  "NV.9.1",  "NV.9.2", "NV.9.3",
                                          "NV.10.0", "NV.10.1", "NV.10.2", "NV.10.3"};
  std::string path = nv::fuzz::write_file("in.tbl", data + 1, size - 1);
  std::error_code ec;
  std::filesystem::remove(path + ".bak", ec);
  std::string version = versions[(data[0] / 6) % 9];
  kinds[data[0] % 6](path, version);
  return 0;
}
