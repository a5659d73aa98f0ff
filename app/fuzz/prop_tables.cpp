// The property-table files: the input's first byte chooses the kind, the
// design method (the fitting grid's sizing columns) and whether the file is
// named .lut; the rest is the table file, opened, merged into itself at row
// 1 and saved.
#include <QApplication>
#include <filesystem>

#include "app_fuzz_start.h"
#include "base/shell_globals.h"
#include "platform/fuzz/fuzz_input.h"
#include "platform/ui_hooks.h"
#include "tables/ViewProp.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nv::tables;
  if (size == 0) return 0;
  const int16_t kind = static_cast<int16_t>(data[0] % 6);
  nv::shell::model_values().Design_Method = (data[0] / 6) % 2 ? 102 : 0;
  const std::string ext = (data[0] / 12) % 2 ? ".lut" : kPropKinds[kind].extension;
  const std::string path = nv::fuzz::write_file("in" + ext, data + 1, size - 1);
  ViewProp view;
  for (int16_t k = 0; k < 6; ++k) view.Make_Header(k);
  view.Lookup_IO(1, kind, 0, path);
  view.Lookup_IO(3, kind, 1, path);
  // A fresh target each time: no backup copy, nothing to the recycle bin.
  const std::string out = nv::fuzz::scratch_path("out") + kPropKinds[kind].extension;
  std::error_code ec;
  std::filesystem::remove(out, ec);
  std::filesystem::remove(out + ".bak", ec);
  view.Lookup_IO(0, kind, 0, out);
  return 0;
}
