// The customer CSV viewer's reader: the bytes as a file read into the
// viewer (header answered Yes, then No), sorted and written back out.
#include "app_fuzz_start.h"
#include "exchange/csv/ViewCustCSV.h"
#include "platform/qt/flex_grid.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = nv::fuzz::write_file("in.csv", data, size);
  for (int32_t answer : {NV_ID_YES, NV_ID_NO}) {
    nv::platform::script_answers({answer});
    nv::exchange::ViewCustCSV view;
    view.File_IO(1, path);
    view.GRD_->setRow(0);
    view.GRD_->setCol(view.GRD_->Cols() > 1 ? 1 : 0);
    view.GRD_->set_mouse_cell(0, 1);
    view.GRD_Click();
    view.Sort_Rows(1);
    view.Find_Val("A", 1, 1);
    view.File_IO(0, nv::fuzz::scratch_path("out.csv"));
  }
  return 0;
}
