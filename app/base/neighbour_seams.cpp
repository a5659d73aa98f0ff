#include "base/neighbour_seams.h"

#include <QComboBox>
#include <QLineEdit>
#include <filesystem>
#include <system_error>

#include "base/path_text.h"
#include "base/seam_binders.h"

namespace nv::shell {
namespace {

// Stand-ins until the model file set's own helpers bind themselves.
int16_t default_file_exists(const std::string& path, int16_t) {
  std::string p = to_native_path(path);
  if (p.empty()) return 0;
  // With an error code the test does not throw: a path that cannot be read answers 0, as a folder
  // does.
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec) ? 1 : 0;
}

void default_select_all(QWidget* control) {
  if (auto* e = qobject_cast<QLineEdit*>(control)) {
    // Qt cuts a selection at the end of the text, so for "abc" the length 32000 marks three
    // characters.
    e->setSelection(0, 32000);
  } else if (auto* c = qobject_cast<QComboBox*>(control)) {
    // Only an editable combo box has a line edit; for others the pointer is null.
    if (c->lineEdit()) c->lineEdit()->setSelection(0, 32000);
  }
}

NeighbourSeams defaults() {
  NeighbourSeams s;
  s.Dft_File_IO = nv::base::standin("NeighbourSeams.Dft_File_IO", [](int16_t, const std::string&) {});
  s.Grf_File_IO = nv::base::standin("NeighbourSeams.Grf_File_IO", [](int16_t, const std::string&) {});
  s.File_Exists = default_file_exists;
  s.Get_Dir_Part = dir_part;
  s.Get_Parent_Dir = parent_folder;
  s.Strip_Extension = strip_extension;
  s.Recycle_File =
      nv::base::standin("NeighbourSeams.Recycle_File", [](const std::string&, const std::string&) { return true; });
  s.Get_Model_Version = nv::base::standin("NeighbourSeams.Get_Model_Version",
                                          [](const std::string&, int16_t) -> int16_t { return 0; });
  s.Open_Model = nv::base::standin("NeighbourSeams.Open_Model", [](int16_t, int16_t) {});
  s.Set_Main_Caption = nv::base::standin("NeighbourSeams.Set_Main_Caption", [](const std::string&) {});
  s.Get_Hdr_Text = nv::base::standin("NeighbourSeams.Get_Hdr_Text", [](int16_t) { return std::string(); });
  s.Load_Fac_Table = nv::base::standin("NeighbourSeams.Load_Fac_Table", [](const std::string&) {});
  s.Query_Ini_IO = nv::base::standin("NeighbourSeams.Query_Ini_IO", [](int16_t&) {});
  s.Save_Program_Settings = nv::base::standin("NeighbourSeams.Save_Program_Settings", [] {});
  // The answer is null until a window is bound, so callers must allow for it.
  s.Main_Window = nv::base::standin("NeighbourSeams.Main_Window", []() -> QWidget* { return nullptr; });
  s.Show_About_Splash = nv::base::standin("NeighbourSeams.Show_About_Splash", [] {});
  s.mnug_Click = nv::base::standin("NeighbourSeams.mnug_Click", [](int16_t) {});
  s.Enable_Solve_Commands = nv::base::standin("NeighbourSeams.Enable_Solve_Commands", [] {});
  s.Set_Editor_Solution_Images =
      nv::base::standin("NeighbourSeams.Set_Editor_Solution_Images", [](int16_t) {});
  s.Set_Header_View_Solution_Cell =
      nv::base::standin("NeighbourSeams.Set_Header_View_Solution_Cell", [](const std::string&) {});
  s.Set_Design_Status_Icon = nv::base::standin("NeighbourSeams.Set_Design_Status_Icon", [](int16_t&) {});
  s.Select_All_Text = default_select_all;
  s.Show_Pipe_Table = nv::base::standin("NeighbourSeams.Show_Pipe_Table", [] {});
  // Runs last: after an earlier call the assignments above would overwrite what the binders had
  // set.
  nv::base::apply_binders(s);
  return s;
}

}  // namespace

NeighbourSeams& neighbour_seams() {
  static NeighbourSeams s = defaults();
  return s;
}

// Assigns into the same object, so references held elsewhere stay valid while fakes put in by
// tests are lost.
void reset_neighbour_seams() { neighbour_seams() = defaults(); }

}  // namespace nv::shell
