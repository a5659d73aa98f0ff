// The title-block files: the input as a definition (.tdf) opened into the
// editor and saved again, as a model's values (.tbd) read by the values
// dialog, and both read for a plotted sheet.
#include <filesystem>

#include "app_fuzz_start.h"
#include "base/shell_globals.h"
#include "model/graphic_settings_file.h"
#include "output/plotting/plot_settings.h"
#include "output/titleblock/SetTBlock.h"
#include "output/titleblock/ViewTBDef.h"
#include "output/titleblock/read_tblock.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  auto& g = nv::shell::settings_globals();
  g.Definitions_Folder = g.Images_Folder = nv::fuzz::scratch_dir() + "/";
  g.Current_Model = nv::fuzz::scratch_path("m");
  nv::model::graphic_settings().Title_Block_Definition = "in";
  nv::model::graphic_settings().Drawing_Options[nv::output::Plot_Settings::Include_Title_Block] = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string tdf = nv::fuzz::write_file("in.tdf", data, size);
  nv::fuzz::write_file("m.tbd", data, size);
  {
    nv::output::ViewTBDef w;
    w.Form_Load();
    w.File_IO(1, tdf);
    w.File_IO(0, nv::fuzz::scratch_path("out.tdf"));
  }
  {
    nv::output::SetTBlock d;
    d.Form_Load();
  }
  nv::output::TBlockResult r;
  nv::output::Read_TBlock(tdf, 2.4, 2.4, r);
  nv::output::Read_TBlock(nv::fuzz::scratch_path("out.tdf"), 2.4, 2.4, r);
  return 0;
}
