// What the model file set calls of the program's other modules. Each member
// starts with the do-nothing behaviour until the module that owns it binds
// the real one; tests bind fakes. Reset gives the defaults back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nv::model {

struct ModelNeighbours {
  // Pick lists: the code of a pipe-flow equation name; none when unknown
  // (the name is then kept as it stands).
  std::function<std::optional<int16_t>(std::string_view name)> Flow_Eq_Code;
  // Editor services: makes a unit the model's coordinate unit. The default
  // does what the editor does with it: the name, its length factor and the
  // matching tolerance.
  std::function<void(const std::string& unit)> Set_Coordinate_Units;
  double Coord_Tolerance = 0.001;
  // Data panel: the favourite results list <model>.fav (0 read, 1 write).
  std::function<void(int16_t& action, const std::string& model)> Fav_File_IO;
  // Linked attribute tables: their settings <model>.aat (0 write, to path
  // when given; 1 read).
  std::function<void(const std::string& model, int16_t& action, const std::string& path)> Att_Settings_IO;
  // Legacy import of a 7.0 or 8.x model; -1 when nothing was converted.
  std::function<int16_t(const std::string& model)> Convert_Model_70;
  std::function<int16_t(const std::string& model)> Convert_Model_80;
  // Printing: the notes of a model on the printer.
  std::function<void(const std::string& title, const std::string& text)> Print_Notes;
  // Defaults dialog: reads a default settings file into the dialog.
  std::function<void(int16_t action, const std::string& path)> Default_Settings_IO;
};

ModelNeighbours& model_neighbours();
void reset_model_neighbours();

// A unit made the model's coordinate unit: its name, its length factor and
// the tolerance of its coordinates (Coord_Tolerance above).
void set_coordinate_unit_values(const std::string& unit);

// Binds the model file set's own operations into the shell's seams.
void bind_model_file_set_seams();

}  // namespace nv::model
