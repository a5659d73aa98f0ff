#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "model/default_printer.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "model/model_file_set.h"
#include "model/model_neighbours.h"
#include "model/model_version.h"
#include "model_test_support.h"
#include "store/nv10gdi.h"

namespace nv::model {
namespace {

using test::read_file;
using test::TempFolder;
using test::write_file;

// Every file of a model, byte for byte.
std::map<std::string, std::string> snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (auto& e : std::filesystem::directory_iterator(folder))
    if (e.is_regular_file()) files[e.path().filename()] = read_file(e.path());
  return files;
}

TEST(ModelFailedReads, LeaveTheModelsFilesAlone) {
  TempFolder tmp;
  test::reset_model_state();
  nv::shell::settings_globals().Settings_Folder = tmp.dir();
  printer_source().default_printer = [] { return std::optional<PrinterCodes>(); };
  std::string base = tmp / "Main St";
  std::vector<std::string> exts;
  List_Model_Files(exts, 0);
  for (const auto& ext : exts) write_file(base + ext, "contents of " + ext);
  // Damaged header, defaults and graphic settings of every kind.
  const std::string damaged[] = {"", "NV9.0\r\n", std::string("\0\xff garbage", 10), "11.0\r\n",
                                 "10.1\r\n1\r\n"};
  for (const auto& bytes : damaged) {
    for (const char* ext : {".hdr", ".dft", ".grf"}) write_file(base + ext, bytes);
    auto before = snapshot(tmp.dir());
    Hdr_File_IO(4, base);
    Get_Model_Version(base, 1);
    int16_t mode = 1;
    Dft_File_IO(mode, base);
    Grf_File_IO(0, base);
    EXPECT_EQ(snapshot(tmp.dir()), before);
  }
  FreeModel();
  reset_printer_source();
}

TEST(ModelSeams, TheShellCallsTheModelFileSet) {
  TempFolder tmp;
  nv::shell::reset_neighbour_seams();
  bind_model_file_set_seams();
  auto& s = nv::shell::neighbour_seams();
  write_file(tmp / ".hidden", "x");
  write_file(tmp / "Net.hdr", "NV10.0\r\n");
  EXPECT_EQ(s.File_Exists(tmp / ".hidden", 0), 0);
  EXPECT_EQ(s.File_Exists(tmp / "NET.HDR", 0), 1);
  EXPECT_EQ(s.Get_Model_Version(tmp / "Net", 0), 10.0);
  EXPECT_EQ(s.Get_Parent_Dir("C:\\Prog\\"), "C:\\");
  EXPECT_EQ(s.Get_Dir_Part("C:Net1.hdr"), "C");
  EXPECT_EQ(s.Strip_Extension("Net1.html"), "Net1.html");
  nv::shell::reset_neighbour_seams();
}

}  // namespace
}  // namespace nv::model
