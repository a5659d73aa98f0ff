// Writes the data the repository ships:
//   make_sample [samples folder [tables folder [settings folder]]]
// (default: samples/, properties/ and settings/ of the source tree).
// Sample is a row of six nodes joined by five pipes, with three customers
// on the first pipe; District a street grid fed by two regulator stations
// (tools/district_sample.cpp). Both are written through the model store and
// name the tables a new model names, which the tables folder holds: the
// program's default property-table folder is filled from it. Beside the
// models, six small property tables Sample.ppf to Sample.fpf. All tables
// are written by the property-table window's save (tools/sample_tables.cpp).
// The views of both label the solved flows and pressures
// (tools/sample_graphics.cpp). UKServices is a street of houses whose
// customer and pipe tables are linked UK attribute tables, for the UK design
// method (tools/uk_sample.cpp), with the UK method's own pipe and fitting
// tables in the tables folder. The settings folder gets the main settings
// file that a first start copies into the user's settings folder.
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/shell_globals.h"
#include "district_sample.h"
#include "exchange/dxf/SetDXFExport.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "model/main_settings.h"
#include "platform/qt/app_setup.h"
#include "sample_graphics.h"
#include "sample_tables.h"
#include "shell/sample_model.h"
#include "shell/wiring.h"
#include "uk_sample.h"

namespace {

constexpr int32_t kSampleLabelLimit = 5000;  // feet of view diagonal

std::string folder_argument(int argc, char** argv, int i, const char* fallback) {
  std::string folder = argc > i ? argv[i] : std::string(fallback);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// The first start's main settings: every folder line empty, so that each
// folder takes its default on the user's machine; tool tips and undo (of
// the ten steps the journal keeps) on, the rest as the program's own
// defaults have them, and fifteen minutes between auto-save questions for
// when the user turns them on.
bool write_first_start_settings(const std::string& folder) {
  auto& g = nv::shell::settings_globals();
  g.Model_Folder = g.Last_Model = g.Settings_Folder = g.Property_Folder = "";
  g.Reserved_Folder = g.Support_Folder = "";
  g.Main_Window_Placement = nv::shell::WindowPlacement{};
  g.Main_Window_Placement.state = 1;  // not a saved place: the window takes its own
  g.Preferences.fill(0);
  g.Preferences[2] = 1;
  g.Preferences[4] = 1;
  g.Preferences[5] = 15;
  g.Favorite_Count = 0;
  g.Panel_Width = 15;
  const std::string path = folder + "nv10.ini";
  std::error_code ec;
  std::filesystem::remove(path, ec);
  int16_t final_value = 0;
  nv::shell::Main_Ini_IO(1, path, final_value);
  return std::filesystem::exists(path, ec);
}

// The DXF export's first choices: the network's pipes and nodes, sized for
// a model in feet, with the pipes' size codes and the nodes' names.
bool write_dxf_export_defaults(const std::string& folder) {
  nv::shell::settings_globals().Settings_Folder = folder + "none/";
  nv::exchange::SetDXFExport d;
  d.Clear_Form();
  const std::pair<QLineEdit*, const char*> sizes[] = {
      {d.DAT_NDT_SYMSIZE, "10"}, {d.DAT_NDT_TXTSIZE, "8"},   {d.DAT_NDT_TXTOFFSET, "100"},
      {d.DAT_PDT_TXTSIZE, "8"},  {d.DAT_PDT_THICKNESS, "0"}, {d.DAT_PDT_LTSCALE, "1"},
      {d.DAT_PDT_SYMSIZE, "10"}, {d.DAT_PDT_ARROW, "10"},    {d.DAT_PDT_TXTOFFSET, "100"},
      {d.DAT_CDT_SYMSIZE, "5"},  {d.DAT_CDT_TXTSIZE, "5"},   {d.DAT_CDT_TXTOFFSET, "100"},
      {d.DAT_CDT_SERVICE, "0"},  {d.DAT_UGD_LTSCALE, "1"}};
  for (const auto& [box, text] : sizes) box->setText(text);
  d.CK_PIPE->setChecked(true);
  d.CK_NODE->setChecked(true);
  const std::pair<int, std::vector<int>> chosen[] = {{1, {1005, 7}}, {2, {1003, 301}}};
  for (const auto& [list, codes] : chosen)
    for (int i = 0; i < d.LST[size_t(list)]->count(); ++i) {
      QListWidgetItem* it = d.LST[size_t(list)]->item(i);
      for (int c : codes)
        if (it->data(Qt::UserRole).toInt() == c) it->setSelected(true);
    }
  const std::string path = folder + "setdxfexport_dat.ini";
  d.Ini_IO(0, path);
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Each sample brings defaults of its own: a pipe drawn first in it takes
// the first size of the pipe table its header names (the model folder's
// table of that name, else the tables folder's), not the program's
// default, which that table may lack. The rest are the first start's.
bool write_sample_defaults(const std::string& base, const std::string& folder, const std::string& tables) {
  const std::string name = nv::model::Read_Hdr_File_Value(base + ".hdr", 65);
  std::string code;
  for (const std::string& dir : {folder, tables}) {
    std::FILE* f = std::fopen((dir + name + ".ppf").c_str(), "rb");
    if (!f) continue;
    // The first record is the file's header; the first row follows it.
    char row[2 * 432] = {};
    const size_t got = std::fread(row, 1, sizeof row, f);
    std::fclose(f);
    if (got < sizeof row) continue;
    code.assign(row + 432, 40);
    code = code.substr(0, code.find('\0'));
    while (!code.empty() && code.back() == ' ') code.pop_back();
    break;
  }
  if (code.empty()) return false;
  auto& d = nv::model::defaults_state();
  d = nv::model::DefaultsState{};
  auto& v = nv::shell::model_values();
  for (size_t i = 0; i < v.Unit_Names.size(); ++i) v.Unit_Names[i] = nv::model::kShippedUnitNames[i];
  v.Decimals_Table.fill(0);
  nv::model::Fill_Missing_Decimals(v.Decimals_Table);
  for (auto& option : v.Report_Options) option.clear();
  d.Item_Default_Values[0] = code;
  nv::model::Fill_Missing_Default_Values(d.Item_Default_Values, v.Unit_Names);
  // As a first start has them: a new pipe is not sized unless allowed, a
  // new node's pressure is what the solve finds.
  d.Item_Default_Flags[0] = 0;
  d.Item_Default_Flags[2] = 1;
  int16_t mode = 0;
  nv::model::Dft_File_IO(mode, base);
  return mode == 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  nv::platform::prepare_application();
  nv::shell::wire_room_hooks();
  const std::string folder = folder_argument(argc, argv, 1, NV_SAMPLES_DIR);
  const std::string tables = folder_argument(argc, argv, 2, NV_TABLES_DIR);
  const std::string settings = folder_argument(argc, argv, 3, NV_SETTINGS_DIR);
  std::error_code ec;
  // The store keeps a .bak of every file it replaces: the samples are
  // written afresh.
  for (const char* name : {"Sample", "District", "UKServices"})
    for (const char* ext :
         {".hdr", ".ndt", ".pdt", ".cdt", ".vtx", ".fdt", ".grf", ".aat", ".cdb", ".pdb", ".dft"}) {
      std::filesystem::remove(folder + name + ext, ec);
      std::filesystem::remove(folder + name + ext + ".bak", ec);
    }
  // The units of the samples' headers: the shipped ones.
  auto& names = nv::shell::model_values().Unit_Names;
  for (size_t i = 0; i < names.size(); ++i) names[i] = nv::model::kShippedUnitNames[i];
  const std::string base = folder + "Sample";
  nv::shell::SampleModelSpec spec;
  spec.nodes = 6;
  spec.customers = 3;
  if (!nv::shell::Write_Sample_Model(base, spec)) {
    std::fprintf(stderr, "make_sample: the store could not write %s\n", base.c_str());
    return 1;
  }
  // Its views label the results, the whole row at once. Its nodes and
  // customers keep their sizes in feet (10 and 40), drawn to the scale of
  // its few hundred feet.
  nv::model::Grf_File_IO(0, "");
  for (int v = 0; v < nv::model::kViews; ++v) {
    nv::model::graphic_settings().view(0, v) = 100;
    nv::model::graphic_settings().view(30, v) = 400;
  }
  nv::tools::Label_Sample_Results(nv::model::graphic_settings(), kSampleLabelLimit);
  nv::model::Grf_File_IO(1, base);
  std::printf("%s.hdr\n", base.c_str());
  if (!nv::tools::Write_District_Sample(folder + "District")) {
    std::fprintf(stderr, "make_sample: the store could not write %sDistrict\n", folder.c_str());
    return 1;
  }
  std::printf("%sDistrict.hdr\n", folder.c_str());
  if (!nv::tools::Write_UK_Sample(folder + "UKServices", NV_SUPPORT_DIR)) {
    std::fprintf(stderr, "make_sample: %sUKServices was not written whole\n", folder.c_str());
    return 1;
  }
  std::printf("%sUKServices.hdr, .aat, .cdb, .pdb\n", folder.c_str());
  if (!nv::tools::Write_Sample_Tables(folder)) {
    std::fprintf(stderr, "make_sample: a sample property table in %s was not written whole\n",
                 folder.c_str());
    return 1;
  }
  std::printf("%sSample.ppf to .fpf\n", folder.c_str());
  if (!nv::tools::Write_Shipped_Tables(tables)) {
    std::fprintf(stderr, "make_sample: a property table in %s was not written whole\n", tables.c_str());
    return 1;
  }
  std::printf("%spipe.ppf, regulator.rpf, compressor.cpf, valve.vpf, well.wpf, fitting.fpf\n",
              tables.c_str());
  if (!nv::tools::Write_UK_Tables(tables)) {
    std::fprintf(stderr, "make_sample: a UK property table in %s was not written whole\n", tables.c_str());
    return 1;
  }
  std::printf("%sukdm_pipe.ppf, ukdm_fitting.fpf\n", tables.c_str());
  for (const char* name : {"Sample", "District", "UKServices"}) {
    if (!write_sample_defaults(folder + name, folder, tables)) {
      std::fprintf(stderr, "make_sample: %s%s.dft was not written\n", folder.c_str(), name);
      return 1;
    }
    std::printf("%s%s.dft\n", folder.c_str(), name);
  }
  if (!write_first_start_settings(settings)) {
    std::fprintf(stderr, "make_sample: %snv10.ini was not written\n", settings.c_str());
    return 1;
  }
  std::printf("%snv10.ini\n", settings.c_str());
  if (!write_dxf_export_defaults(settings)) {
    std::fprintf(stderr, "make_sample: %ssetdxfexport_dat.ini was not written\n", settings.c_str());
    return 1;
  }
  std::printf("%ssetdxfexport_dat.ini\n", settings.c_str());
  return 0;
}
