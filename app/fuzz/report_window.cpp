// The report window's reader: the bytes as a report file, opened in the
// window and drawn, its lines searched, looked up as clicked lines in both
// lookup modes, copied and saved as text.
#include "app_fuzz_start.h"
#include "base/menu_seams.h"
#include "output/reports/ViewOtherPict.h"
#include "output/reports/report_lookup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nv::output;
  const std::string path = nv::fuzz::write_file("in.slg", data, size);
  nv::shell::menu_state().Report_View_File = path;
  ViewOtherPict w;
  w.resize(600, 400);
  w.show();
  w.Form_Load();
  w.Draw_Pict();
  int32_t found = 0;
  w.Find_Val("EXC", 1, 0, found);
  for (int32_t i = 0; i <= w.Last_Line && i < 200; ++i) {
    Read_Report_Line(kLookupSolutionLog, w.Report_Lines[i]);
    Read_Report_Line(kLookupDataCheck, w.Report_Lines[i]);
  }
  (void)report_copy_text(w.Report_Lines);
  write_report_text(nv::fuzz::scratch_path("out.txt"), w.Report_Lines);
  w.Form_Unload();
  return 0;
}
