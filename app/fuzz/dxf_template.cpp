// Bytes as an export template (its copy through ENTITIES and EOF with the
// handle seed) and as a symbol-block drawing copied into the BLOCKS section.
#include <filesystem>

#include "app_fuzz_start.h"
#include "base/shell_globals.h"
#include "exchange/dxf/dxf_frame.h"
#include "platform/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nv::exchange;
  DxfExportRun run;
  run.template_form = true;
  run.template_text.assign(reinterpret_cast<const char*>(data), size);
  DxfOut out;
  Write_Dxf_Frame(out, run);
  Finish_Dxf_File(out, run);
  Read_Template_Handseed(run.template_text);
  nv::shell::settings_globals().Support_Folder = nv::fuzz::scratch_dir() + "/";
  std::filesystem::create_directories(nv::fuzz::scratch_dir() + "/cad");
  nv::fuzz::write_file("cad/NV_BLOCK_r12.dxf", data, size);
  DxfOut blocks;
  Copy_Symbol_Block(blocks, "NV_BLOCK", "NV_BLOCK");
  return 0;
}
