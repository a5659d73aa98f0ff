// Writes the data the repository ships:
//   make_sample [samples folder [tables folder]]
// (default: samples/ and properties/ of the source tree).
// Sample is a row of six nodes joined by five pipes, with three customers
// on the first pipe; District a street grid fed by two regulator stations
// (tools/district_sample.cpp). Both are written through the model store and
// name the tables a new model names, which the tables folder holds: the
// program's default property-table folder is filled from it. Beside the
// models, six small property tables Sample.ppf to Sample.fpf. All tables
// are written by the property-table window's save (tools/sample_tables.cpp).
// The views of both label the solved flows and pressures
// (tools/sample_graphics.cpp).
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/shell_globals.h"
#include "district_sample.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "model/main_settings.h"
#include "platform/qt/app_setup.h"
#include "sample_graphics.h"
#include "sample_tables.h"
#include "shell/sample_model.h"
#include "shell/wiring.h"

namespace {

constexpr int32_t kSampleLabelLimit = 5000;  // feet of view diagonal

std::string folder_argument(int argc, char** argv, int i, const char* fallback) {
  std::string folder = argc > i ? argv[i] : std::string(fallback);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  nv::platform::prepare_application();
  nv::shell::wire_room_hooks();
  const std::string folder = folder_argument(argc, argv, 1, NV_SAMPLES_DIR);
  const std::string tables = folder_argument(argc, argv, 2, NV_TABLES_DIR);
  std::error_code ec;
  // The store keeps a .bak of every file it replaces: the samples are
  // written afresh.
  for (const char* name : {"Sample", "District"})
    for (const char* ext : {".hdr", ".ndt", ".pdt", ".cdt", ".vtx", ".fdt", ".grf"}) {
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
  // Its views label the results, the whole row at once.
  nv::model::Grf_File_IO(0, "");
  nv::tools::Label_Sample_Results(nv::model::graphic_settings(), kSampleLabelLimit);
  nv::model::Grf_File_IO(1, base);
  std::printf("%s.hdr\n", base.c_str());
  if (!nv::tools::Write_District_Sample(folder + "District")) {
    std::fprintf(stderr, "make_sample: the store could not write %sDistrict\n", folder.c_str());
    return 1;
  }
  std::printf("%sDistrict.hdr\n", folder.c_str());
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
  return 0;
}
