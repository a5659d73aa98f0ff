// The program's own settings readers, chosen by NV_FUZZ_READER at build
// time, each reading the input as the file it expects, in a settings
// folder of the fuzz run's own:
//   main_ini          nv10.ini at start-up (Main_Ini_IO)
//   pfs               a preference set (.pfs) chosen by the user
//   defaults          a model's defaults file (.dft)
//   graphic_settings  a model's graphic settings file (.grf)
//   history           a chooser's history file (nvfiles.ini)
//   model_version     a model header's version tag (Get_Model_Version)
//   legend_ini        the colour legend window's place (legend.ini)
//   layer_list        a model's background layer list (<model>.img), saved
//                     and read again: the same bytes
//   dfs               a default settings set (.dfs) read into its dialog
//   bom_csv           a bill of materials (<model>.bom.csv) in its window
//   column_widths     a window's column-width file
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "analysis/defaults/SetDefaults.h"
#include "app_fuzz_start.h"
#include "base/chooser_lists.h"
#include "base/shell_globals.h"
#include "choosers/choose_file.h"
#include "display/Legend.h"
#include "display/background_layers.h"
#include "model/default_printer.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "model/main_settings.h"
#include "model/model_version.h"
#include "platform/fuzz/fuzz_input.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"
#include "tables/ViewBOM.h"
#include "tables/fnct_csv_table.h"

#define NV_STR2(x) #x
#define NV_STR(x) NV_STR2(x)

namespace {

bool is(const char* reader) { return std::strcmp(NV_STR(NV_FUZZ_READER), reader) == 0; }

// Program state back to its start, every folder in the scratch folder.
void reset_state() {
  nv::shell::reset_shell_globals();
  nv::shell::reset_main_settings_state();
  nv::model::reset_defaults_state();
  nv::model::reset_graphic_settings();
  const std::string dir = nv::fuzz::scratch_dir() + "/";
  nv::shell::main_settings_state().program_folder_override = dir;
  nv::shell::startup_globals().Start_Folder = dir;
  nv::shell::settings_globals().Settings_Folder = dir;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  reset_state();
  int16_t final_value = 0;
  if (is("main_ini")) {
    nv::fuzz::write_file("nv10.ini", data, size);
    nv::shell::Main_Ini_IO(0, "", final_value);
  } else if (is("pfs")) {
    nv::shell::Main_Ini_IO(0, nv::fuzz::write_file("mine.pfs", data, size), final_value);
  } else if (is("defaults")) {
    nv::fuzz::write_file("model.dft", data, size);
    int16_t mode = 1;
    nv::model::Dft_File_IO(mode, nv::fuzz::scratch_path("model"));
  } else if (is("graphic_settings")) {
    nv::fuzz::write_file("model.grf", data, size);
    nv::model::Grf_File_IO(0, nv::fuzz::scratch_path("model"));
  } else if (is("history")) {
    nv::fuzz::write_file("nvfiles.ini", data, size);
    nv::shell::read_history(nv::shell::file_history_path(), 30);
  } else if (is("model_version")) {
    const std::string path = nv::fuzz::write_file("model.hdr", data, size);
    nv::model::Get_Model_Version(path, 1);
    nv::model::Get_Model_Version(path, 0);
  } else if (is("legend_ini")) {
    nv::fuzz::write_file("legend.ini", data, size);
    nv::editor::Legend legend;
    legend.Form_Load();
    legend.Form_Unload();
  } else if (is("layer_list")) {
    nv::fuzz::write_file("model.img", data, size);
    nv::editor::Read_Image_List(nv::fuzz::scratch_path("model"), 0);
    // Saved and read back as the model opens it, the list saves the same
    // bytes again.
    const std::string a = nv::fuzz::scratch_path("a"), b = nv::fuzz::scratch_path("b");
    std::remove((a + ".img").c_str());
    std::remove((b + ".img").c_str());
    if (SaveImg((a + ".img").c_str(), "10.1") > 0 && std::ifstream(a + ".img")) {
      nv::editor::Read_Image_List(a, 0);
      // A list that holds only layers no read takes is not written again.
      const bool written = SaveImg((b + ".img").c_str(), "10.1") > 0;
      const std::string first = slurp(a + ".img");
      if (written && first.find("\n0\n") != 4 && slurp(b + ".img") != first) std::abort();
    }
  } else if (is("dfs")) {
    const std::string path = nv::fuzz::write_file("set.dfs", data, size);
    nv::analysis::SetDefaults d;
    d.Form_Load();
    d.Default_Settings_IO(1, path);
    d.CMD_CANCEL_Click();
  } else if (is("bom_csv")) {
    nv::fuzz::write_file("plan.bom.csv", data, size);
    nv::shell::settings_globals().Current_Model = nv::fuzz::scratch_path("plan");
    nv::tables::Show_ViewBOM();
    if (nv::tables::ViewBOM* v = nv::tables::open_view_bom()) {
      v->IMG_Click(7);
      delete v;
    }
  } else if (is("column_widths")) {
    const std::string path = nv::fuzz::write_file("ViewBOM_cl0.ini", data, size);
    nv::platform::FlexGrid grid;
    grid.setCols(12);
    nv::tables::Read_Column_Widths(path, grid, true);
  }
  return 0;
}
