// The data check: the open model tested against the limits and switches of
// its settings (<model>.chk), the findings written to <model>.dck
// through one writer, offending items flagged, all flag changes of a run
// journalled as one undo step.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace nv::checks {

// Specification lines: 18 limits, 8 switches, the 6 options in list order.
inline constexpr int kLimits = 18, kSwitches = 8, kOptions = 6;
enum Limit {
  Diameter_Min,
  Diameter_Max,
  Length_Min,
  Length_Max,
  Efficiency_Min,
  Efficiency_Max,
  Pressure_Min,
  Pressure_Max,
  Load_Min,
  Load_Max,
  Temperature_Min,
  Temperature_Max,
  Elevation_Min,
  Elevation_Max,
  Unit_Count_Min,
  Unit_Count_Max,
  Unit_Load_Min,
  Unit_Load_Max
};
enum Switch {
  Opt_Pipe_Data,
  Opt_Pipe_Table,
  Opt_Node_Data,
  Opt_Connectivity,
  Opt_Customer_Data,
  Opt_Flow_Balance,
  Opt_Redundant_Link_IDs,
  Opt_Redundant_Locations
};

// What one run reads and keeps.
struct DataCheckRun {
  std::array<float, kLimits> limits{};  // the boxes' texts as numbers
  std::array<int16_t, kSwitches> switches{};
  int16_t Reportable_Only = 0, Flag_Items = 0, Compare_Lengths = 0, Compare_Closest_Main = 0;
  int16_t Check_Dead_Ends = 1, Check_Large_DL = 1;
  int16_t Errors_Found = 0;
  int16_t New_Undo_Step = 1;
  bool running = false;
  // The dialog's status box.
  std::function<void(const std::string&)> Show_Status;
};
DataCheckRun& data_check_run();
void reset_data_check_run();

// Writes one report line; a line that is not marked as a not-error is a finding.
void Write_Err(std::ostream& report, const std::string& line, int16_t not_error);
void show_status(const std::string& text);
// Each field of record `index` (kind 1 node, 2 link, 3 customer) that the
// store's table of ranges refuses, said in the open's words ("Length Is Not
// A Number", "Load - Base Out Of Range"), but for the fields a finding of
// the record's own checks names already (`named`, by field code).
void say_fields_past_range(int32_t kind, int32_t index, const std::vector<int32_t>& named,
                           const std::function<void(const std::string&)>& say);

// The steps of a run.
void Chck_PDT(std::ostream& report, int16_t& new_step);
void Check_Ndt(std::ostream& report, int16_t& new_step);
void Ck_Connectivity(std::ostream& report, int16_t& new_step);
void Ck_Cdt(std::ostream& report, int16_t& new_step);
void Ck_Node_Error(std::ostream& report, int16_t& new_step);
// Miscellaneous > Check Connectivity: pipe ends that name no node set to 0,
// nodes no live pipe uses deleted, as one undo step.
void Check_Connectivity();

// A link's flag set to a value, journalled first when it changes.
void set_pipe_flag(int32_t pipe, int16_t value, int16_t& new_step);

}  // namespace nv::checks
