// The editor's own small files, chosen by NV_FUZZ_READER at build time:
//   views        a model's saved views (<model>.vew), then written back;
//                saved and read again they save the same bytes
//   xyshift      the shift dialog's settings (xyshift.ini)
//   alias_file   the command alias file nvcmd.txt (Load_Command_Aliases),
//                then a typed text looked up through the pairs read
//   favourites   a model's favourite results <model>.fav (Fav_File_IO),
//                then the page's texts of what was read
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "app_fuzz_start.h"
#include "cmdline/typed_commands.h"
#include "display/SetXYShift.h"
#include "editwin/saved_views.h"
#include "panel/favourites.h"
#include "platform/fuzz/fuzz_input.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

#define NV_STR2(x) #x
#define NV_STR(x) NV_STR2(x)

namespace {

bool is(const char* reader) { return std::strcmp(NV_STR(NV_FUZZ_READER), reader) == 0; }

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  // A small model for the favourites to find their items in.
  FreeModel();
  ReadNdt("", 1, 10.1f);
  ReadPdt("", 1, "PSIG", 1);
  ReallocNdt(2);
  ReallocPdt(1);
  for (int32_t i = 1; i <= 2; ++i) {
    GetNextNdtCnt();
    SetNdtVal(i, 377, "", GetNextNid());
  }
  GetNextPdtCnt();
  SetPdtVal(1, 1, "", GetNextPid());
  SetPdtVal(1, 81, "", 1);
  SetPdtVal(1, 82, "", 2);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (is("views")) {
    nv::fuzz::write_file("model.vew", data, size);
    const std::string base = nv::fuzz::scratch_path("model");
    nv::editor::Read_View_File(base, 0);
    if (nv::editor::Saved_View_Count() > nv::editor::kMaxSavedViews) std::abort();
    // Saved and read back, the views save the same bytes again.
    const std::string a = nv::fuzz::scratch_path("a"), b = nv::fuzz::scratch_path("b");
    if (nv::editor::Write_View_File(a)) {
      nv::editor::Read_View_File(a, 0);
      if (!nv::editor::Write_View_File(b) || slurp(a + ".vew") != slurp(b + ".vew")) std::abort();
    }
    nv::editor::Read_View_File(base, 0);
    nv::editor::Read_View_File(base, 1);
    nv::editor::Write_View_File(base);
  } else if (is("xyshift")) {
    nv::editor::ShiftSettings s;
    nv::editor::read_xyshift_ini(nv::fuzz::write_file("xyshift.ini", data, size), s);
  } else if (is("alias_file")) {
    nv::editor::Load_Command_Aliases(nv::fuzz::write_file("nvcmd.txt", data, size));
    const auto& t = nv::editor::Command_Alias_Table();
    if (t.count < 0 || t.count > nv::editor::kMaxCommandAliases) std::abort();
    nv::editor::Parse_Typed_Command(t.count > 0 ? t.aliases[1] : "zi", nullptr);
  } else if (is("favourites")) {
    nv::fuzz::write_file("model.fav", data, size);
    nv::editor::Favorite_List() = {};
    int16_t mode = 0;
    nv::editor::Fav_File_IO(mode, nv::fuzz::scratch_path("model"));
    const auto& f = nv::editor::Favorite_List();
    if (f.count < 0 || f.count > nv::editor::kMaxFavorites) std::abort();
    nv::editor::Favorite_Rows();
  }
  return 0;
}
