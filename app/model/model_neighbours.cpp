#include "model/model_neighbours.h"

#include "base/file_locks.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/seam_binders.h"
#include "base/shell_globals.h"
#include "base/unit_factors.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "model/model_file_set.h"
#include "model/model_version.h"

namespace nv::model {
namespace {

ModelNeighbours defaults() {
  ModelNeighbours n;
  n.Flow_Eq_Code = nv::base::standin("ModelNeighbours.Flow_Eq_Code",
                                     [](std::string_view) { return std::optional<int16_t>(); });
  n.Set_Coordinate_Units = set_coordinate_unit_values;
  n.Fav_File_IO = nv::base::standin("ModelNeighbours.Fav_File_IO", [](int16_t&, const std::string&) {});
  n.Att_Settings_IO =
      nv::base::standin("ModelNeighbours.Att_Settings_IO", [](const std::string&, int16_t&, const std::string&) {});
  n.Convert_Model_70 = [](const std::string&) -> int16_t { return -1; };
  n.Convert_Model_80 = [](const std::string&) -> int16_t { return -1; };
  n.Print_Notes =
      nv::base::standin("ModelNeighbours.Print_Notes", [](const std::string&, const std::string&) {});
  n.Default_Settings_IO =
      nv::base::standin("ModelNeighbours.Default_Settings_IO", [](int16_t, const std::string&) {});
  nv::base::apply_binders(n);
  return n;
}

}  // namespace

void set_coordinate_unit_values(const std::string& unit) {
  auto& v = nv::shell::model_values();
  v.Coord_Units = unit;
  v.Unit_Names[5] = unit;
  v.Coord_Unit_Factor = static_cast<float>(nv::shell::Get_Unit_Factor("LUS", unit));
  model_neighbours().Coord_Tolerance = (unit == "Degrees L/L" || unit == "Web L/L") ? 1e-7 : 0.001;
}

ModelNeighbours& model_neighbours() {
  static ModelNeighbours n = defaults();
  return n;
}

void reset_model_neighbours() { model_neighbours() = defaults(); }

void bind_model_file_set_seams() {
  auto& s = nv::shell::neighbour_seams();
  s.Dft_File_IO = [](int16_t mode, const std::string& model) { Dft_File_IO(mode, model); };
  s.Grf_File_IO = [](int16_t mode, const std::string& model) { Grf_File_IO(mode, model); };
  s.File_Exists = [](const std::string& path, int16_t check) { return File_Exists(path, check); };
  s.Get_Dir_Part = [](const std::string& path) { return Get_Dir_Part(path); };
  s.Get_Parent_Dir = [](const std::string& folder) { return Get_Parent_Dir(folder); };
  s.Strip_Extension = [](const std::string& path) { return Strip_Extension(path); };
  s.Recycle_File = [](const std::string& path, const std::string& stood_at) {
    return Recycle_File(path, stood_at).value_or(0) == 0;
  };
  // The shell's seam asks for the quiet test; this one takes an ask flag.
  s.Get_Model_Version = [](const std::string& path, int16_t quiet) {
    return static_cast<double>(Get_Model_Version(path, quiet != 0 ? 0 : 1));
  };
  s.Set_Main_Caption = [](const std::string& name) { Set_Main_Caption(name); };
  s.Get_Hdr_Text = [](int16_t item) { return Get_Hdr_Text(item); };
}

}  // namespace nv::model
