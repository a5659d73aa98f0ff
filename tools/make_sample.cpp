// Writes the small sample model that the repository ships in samples/:
//   make_sample [folder]   (default: the samples folder of the source tree)
// The model is a row of six nodes joined by five pipes, with three
// customers on the first pipe, written through the model store.
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "shell/sample_model.h"
#include "shell/shell_globals.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::string folder = argc > 1 ? argv[1] : std::string(NV_SAMPLES_DIR);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::string base = folder + "Sample";
  // The units of the sample's header: US customary.
  const char* units[16] = {"IN",  "CFH", "FT", "PERCENT", "CFH", "FT",     "PSIG",     "FT",
                           "CFH", "FT",  "F",  "CP",      "SG",  "BTU/CF", "Feet/sec", "FT"};
  auto& names = nv::shell::model_values().Unit_Names;
  for (int i = 0; i < 16; ++i) names[i] = units[i];
  nv::shell::SampleModelSpec spec;
  spec.nodes = 6;
  spec.customers = 3;
  if (!nv::shell::Write_Sample_Model(base, spec)) {
    std::fprintf(stderr, "make_sample: the store could not write %s\n", base.c_str());
    return 1;
  }
  std::printf("%s.hdr\n", base.c_str());
  return 0;
}
