/*
 * Builds the mains CSV for one model as a single string and writes it to disk at the end: results
 * when mode is 1, specifications otherwise. One row buffer, as wide as the title list, is shared
 * by the write and clear helpers, so a row shows whatever cells were set since the last clear. For
 * a pipe, the code makes its attribute record current, reads whole-pipe values from the pipe and
 * node tables, then shares the pressure drop among the segments by length.
 */
#include <cmath>
#include <string>
#include <vector>

#include "analysis/design/ViewUKReport.h"
#include "analysis/design/att_segments.h"
#include "analysis/design/design_method.h"
#include "analysis/design/uk_reports.h"
#include "base/engineering_helpers.h"
#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"
#include "editing/edit_pipes.h"
#include "model/header_file.h"
#include "platform/num_text.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"

namespace nv::analysis::design {

namespace {

const std::vector<std::string> kSpecTitles{
    "From Node",   "To Node",       "Facility Type",    "Pipe/Conx/Gov Specification", "Length",
    "Length Unit", "Pressure Tier", "Surface Category", "Public or Private",           "Jointing Method"};
// The row buffer starts as a copy of one of these lists, so the list sets its width and the row[n]
// indices below must follow it. Column 6 is the tier in one list and the flow rate in the other;
// columns 10 to 15 exist only here.
const std::vector<std::string> kResultTitles{
    "From Node",     "To Node",        "Facility Type",  "Main/Gov Specification",
    "Length",        "Length Unit",    "Flow Rate",      "Flow Units",
    "Velocity",      "Velocity Units", "Inlet Pressure", "Outlet Pressure",
    "Pressure Drop", "Pressure Units", "Customer Count", "Orientation"};

std::string text_of(char* buf) { return nv::shell::Buffer_To_Text(buf); }
std::string pipe_text(const std::string& name) {
  return nv::shell::Buffer_To_Text(nv::data::Get_Att_Field_Text(nv::data::kAttPipe, name));
}

// The facility's pressure tier, from the words of its description.
std::string tier(int32_t facility) {
  std::string d = nv::tables::Fac_Name(facility);
  for (char& ch : d) ch = char(std::toupper(static_cast<unsigned char>(ch)));
  // The first word found wins: "Intermediate High" gives IP, because HIGH is tried last.
  for (const auto& [word, code] : {std::pair<const char*, const char*>{"LOW", "LP"},
                                   {"MEDIUM", "MP"},
                                   {"INTERMEDIATE", "IP"},
                                   {"HIGH", "HP"}})
    if (d.find(word) != std::string::npos) return code;
  return "";
}

}  // namespace

int16_t Write_UK_Mains_Report(const std::string& model, int16_t mode) {
  nv::shell::Set_Busy_Pointer(-1);
  const std::string path = model + (mode == 1 ? ".mar.csv" : ".mas.csv");
  // Checked before the tables are read, so a held file fails at once; this exit must restore the
  // pointer too.
  if (check_report_file(path) != 0) {
    nv::shell::Set_Busy_Pointer(0);
    return -1;
  }
  const bool results = mode == 1;
  std::vector<std::string> row = results ? kResultTitles : kSpecTitles;
  std::string out;
  // Appends the row without emptying it, so cells carry over into the next row unless clear runs
  // in between.
  const auto write = [&] {
    for (size_t i = 0; i < row.size(); ++i) out += (i ? "," : "") + row[i];
    out += "\r\n";
  };
  const auto clear = [&] {
    for (auto& c : row) c.clear();
  };
  const auto cell = report_text_cell;
  // The second argument is a quantity code that selects the decimals, not a number of decimals.
  const auto num = report_number_cell;
  write();

  const auto& header = nv::model::header_globals();
  const std::string velocity_unit = nv::shell::Buffer_To_Text(header.Velocity_Unit_Name);
  const double velocity_factor = header.Velocity_Unit_Factor != 0 ? header.Velocity_Unit_Factor : 1;
  // LENGTH_n is held in the model's length unit, the pipe's own length in its own.
  const std::string model_length_unit = nv::shell::Buffer_To_Text(nv::shell::model_values().Unit_Names[2]);
  const double model_length_factor = nv::shell::Get_Unit_Factor("LUS", model_length_unit);

  char t[256] = {};
  const int32_t pipes = int32_t(GetPdtVal(0, t, 100));
  for (int32_t p = 1; p <= pipes; ++p) {
    if (GetPdtChanged(p) < 0) continue;
    char size[64] = {}, length_units[64] = {}, flow_units[64] = {};
    GetPdtVal(p, size, 7);
    GetPdtVal(p, length_units, 10);
    GetPdtVal(p, flow_units, 13);
    const std::string size_code = text_of(size), units = text_of(length_units),
                      flow_unit = text_of(flow_units);
    const int32_t from = int32_t(GetPdtVal(p, t, 81)), to = int32_t(GetPdtVal(p, t, 82));
    const int32_t type = int32_t(GetPdtVal(p, t, 4));
    const double length = GetPdtVal(p, t, 9), customers = GetPdtVal(p, t, 22);
    const double velocity = GetPdtVal(p, t, 33), flow = GetPdtVal(p, t, 12);
    // The find has to come first: att_num, pipe_text and Segment_Field_Set are given no pipe and
    // read the record it makes current.
    if (!nv::data::Find_Att_Record(nv::data::kAttPipe,
                                   nv::shell::Buffer_To_Text(nv::editor::Get_Pipe_Str(p, 43)), 1) ||
        att_num(kSegPipe, "BOM_OK") == 0)
      continue;
    // Markers divide the pipe, so two markers make three segments and none makes one.
    const int16_t S = int16_t(Count_Att_Markers(p, kSegPipe) + 1);
    clear();
    char name[64] = {};
    GetNdtVal(from, name, 301);
    row[0] = cell(text_of(name));
    // Emptied so that a read that leaves the buffer alone cannot repeat the From node's name.
    name[0] = 0;
    GetNdtVal(to, name, 301);
    row[1] = cell(text_of(name));
    if (type == 0) {
      std::string field = "CON_TYPE";
      const std::string connection =
          nv::shell::Buffer_To_Text(nv::data::Get_Att_Column_Text(0, nv::data::kAttPipe, field));
      // A connection coded 0 is none, as a service's CONNECT of 0 is: its
      // list text ("None") is no connection to write.
      double code = 0;
      const bool coded_none =
          nv::platform::parse_double(
              nv::shell::Buffer_To_Text(nv::data::Get_Att_Value(nv::data::kAttPipe, field, 0)), code) &&
          code == 0;
      // These rows stand above the main's own row. The node names go out with the Conx row, and
      // the clear after it keeps them off the rows that follow.
      if (!connection.empty() && !coded_none) {
        row[2] = "Conx", row[3] = cell(connection);
        write();
        clear();
        row[2] = "Source", row[3] = cell(pipe_text("CON_SIZE"));
        write();
      }
    }
    if (type == 0) {
      row[2] = "Main", row[3] = cell(size_code), row[4] = num(length, 2), row[5] = cell(units);
      row[6] = cell(tier(int32_t(GetPdtVal(p, t, 17))));
    } else if (type == 1) {
      row[2] = "Gov", row[3] = cell(size_code);
      for (int c = 4; c <= 9; ++c) row[size_t(c)].clear();
    }
    // The gauge pressures of the pipe's ends, the inlet the higher one, each
    // in the units of its own node.
    float P1 = 0, P2 = 0, D = 0, A1 = 0, A2 = 0, K = 0;
    std::string pressure_unit;
    if (results && type == 0) {
      const float V = float(velocity / velocity_factor);
      int32_t in = from, out_node = to;
      P1 = float(nv::shell::Node_Gauge_Pressure(from)), P2 = float(nv::shell::Node_Gauge_Pressure(to));
      D = P1 - P2;
      A1 = float(nv::shell::Node_Absolute_Pressure(from));
      A2 = float(nv::shell::Node_Absolute_Pressure(to));
      // A negative drop means the To end is the higher one: 2 and 5 give D = -3, and the swap
      // makes 5 the inlet. The node name columns keep the pipe's own order.
      if (D < 0) std::swap(P1, P2), std::swap(A1, A2), std::swap(in, out_node);
      const auto factor = [&](int32_t n) {
        const float f = float(std::fabs(GetNdtVal(n, t, 362)));
        return f != 0 ? f : 1.0f;
      };
      P1 /= factor(in), P2 /= factor(out_node), D = std::fabs(D) / factor(in);
      char pu[64] = {};
      GetNdtVal(in, pu, 304);
      pressure_unit = nv::shell::Gauge_Pressure_Unit(text_of(pu));
      // In steady flow through one bore at one temperature, velocity times absolute pressure stays
      // constant. V is taken as the outlet's, so 10 at an absolute 20 gives K = 200, and a segment
      // ending at 25 shows 8.
      K = V * A2;
      row[6] = num(flow, 4), row[7] = cell(flow_unit), row[8] = num(V, 11), row[9] = cell(velocity_unit);
      row[10] = num(P1, 7), row[11] = num(P2, 7), row[12] = num(D, 5), row[13] = cell(pressure_unit);
      row[14] = std::to_string(int64_t(customers));
    }
    // With several segments this is the whole pipe's row and the segment rows follow. With one,
    // the loop below completes the same row and writes it once.
    if (S > 1) write();
    const float Dabs = A1 - A2;
    float L = 0;
    for (int16_t k = 1; k <= S; ++k) {
      const std::string n = Segment_Field_Set(k, kSegPipe);
      if (!n.empty()) L += float(att_num(kSegPipe, "LENGTH_" + n));
    }
    // Without segment lengths the pipe's own length is converted instead: 0.5 with a unit factor
    // of 5280, in a model with factor 1, gives 2640.
    if (!(L > 0)) {
      const double own = nv::shell::Get_Unit_Factor("LUS", units);
      L = float(model_length_factor > 0 ? length * (own > 0 ? own : 1) / model_length_factor : length);
    }
    for (int16_t k = 1; k <= S; ++k) {
      if (S > 1) {
        clear();
        row[1] = "Segment " + std::to_string(k);
      }
      row[3] = cell(size_code);
      const std::string n = Segment_Field_Set(k, kSegPipe);
      // A segment without a field set was left out of L as well, so the shares of the others still
      // add up to the whole drop.
      if (n.empty()) continue;
      const float l = float(att_num(kSegPipe, "LENGTH_" + n));
      row[4] = num(l, 2), row[5] = cell(model_length_unit);
      if (!results && type == 0) {
        row[7] = cell(pipe_text("SURFACE_" + n)), row[8] = cell(pipe_text("OWNER_" + n));
        row[9] = cell(pipe_text("JOINT_" + n));
      } else if (!results && type == 1) {
        row[2] = "Gov";
      }
      if (results && type == 0) {
        row[6] = num(flow, 4), row[7] = cell(flow_unit), row[10] = num(P1, 7);
        // 100 out of a total of 400 takes 0.5 of a drop of 2, so an inlet of 5 leaves the segment
        // at 4.5. That becomes the next segment's inlet, so the segments must run in order. Gauge
        // and absolute pressures move separately because only the gauge ones were divided by the
        // node's factor.
        const float d = L != 0 ? l * D / L : 0.0f, dabs = L != 0 ? l * Dabs / L : 0.0f;
        P2 = P1 - d;
        row[11] = num(P2, 7);
        P1 = P2;
        A2 = A1 - dabs;
        A1 = A2;
        row[8] = num(K != 0 && A2 != 0 ? K / A2 : 0.0f, 11), row[9] = cell(velocity_unit);
        row[12] = num(d, 5), row[13] = cell(pressure_unit), row[14] = std::to_string(int64_t(customers));
        row[15] = cell(pipe_text("ORIENT_" + n));
      }
      write();
    }
  }
  const int16_t result = write_report_file(path, out);
  nv::shell::Set_Busy_Pointer(0);
  return result;
}

// Both linked tables must be ready before anything is written. The results of the four writes are
// not looked at, so the window is shown even when a held file kept its old content.
void Make_UK_Reports() {
  if (!Design_Table_Ready(nv::data::kAttCust, nv::data::kAttLinkedUK) ||
      !Design_Table_Ready(nv::data::kAttPipe, nv::data::kAttLinkedUK))
    return;
  const std::string model = nv::shell::settings_globals().Current_Model;
  Write_UK_Mains_Report(model, 0);
  Write_UK_Mains_Report(model, 1);
  Write_UK_Services_Report(model, 0);
  Write_UK_Services_Report(model, 1);
  Show_UK_Report();
}

}  // namespace nv::analysis::design
