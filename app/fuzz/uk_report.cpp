// The UK report window's reader: the bytes as a report file read into a
// tab's grid, then the tab's highlight.
#include "analysis/design/ViewUKReport.h"
#include "app_fuzz_start.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = nv::fuzz::write_file("in.csv", data, size);
  nv::analysis::design::ViewUKReport view;
  for (int16_t tab = 0; tab < 4; ++tab) view.File_IO(1, tab, path);
  view.GRD_[3]->setRow(view.GRD_[3]->Rows() - 1);
  view.Hilit_Row(false);
  view.Hilit_Row(true);
  return 0;
}
