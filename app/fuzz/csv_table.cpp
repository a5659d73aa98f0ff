// The CSV viewer's reader: the bytes as a file read into the viewer's grid
// (the dialect reader itself, then the window's read), written back out.
#include <QApplication>
#include <filesystem>

#include "platform/fuzz/fuzz_input.h"
#include "platform/qt/app_setup.h"
#include "platform/ui_hooks.h"
#include "shell/wiring.h"
#include "tables/ViewCSV.h"
#include "tables/fnct_csv_table.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  nv::platform::prepare_application();
  nv::shell::wire_room_hooks();
  nv::platform::set_hooks(nv::fuzz::quiet_hooks());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nv::tables;
  CsvCells cells;
  read_csv_cells(std::string_view(reinterpret_cast<const char*>(data), size), cells);
  const std::string path = nv::fuzz::write_file("in.csv", data, size);
  ViewCSV view;
  view.File_IO(1, 0, path);
  view.File_IO(0, 0, nv::fuzz::scratch_path("out.csv"));
  return 0;
}
