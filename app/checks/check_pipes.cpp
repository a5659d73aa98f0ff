// The pipe step of the data check: the property and facility tables, the
// pipe attribute file, then every link against the limits and the rules of
// its hydraulic type.
#include <cmath>
#include <cstring>
#include <exception>
#include <unordered_map>
#include <vector>

#include "base/engineering_helpers.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "checks/data_check.h"
#include "data/attributes/att_types.h"
#include "editing/edit_pipes.h"
#include "editing/fittings.h"
#include "editing/node_atmosphere.h"
#include "editing/undo_journal.h"
#include "editwin/editor_state.h"
#include "lists/code_conversions.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "proptables/property_tables.h"
#include "proptables/table_codes.h"
#include "store/model/value_ranges.h"
#include "store/nv10gdi.h"

namespace nv::checks {
namespace {

std::string text_of(double (*get)(int32_t, char*, int32_t), int32_t record, int32_t code, std::size_t width) {
  std::string b(width + 1, '\0');
  get(record, b.data(), code);
  return nv::shell::Buffer_To_Text(b, 0);
}
double pdt(int32_t r, int32_t code) {
  char b[64] = {};
  return GetPdtVal(r, b, code);
}
double ndt(int32_t r, int32_t code) {
  char b[64] = {};
  return GetNdtVal(r, b, code);
}
// A whole number in report form: a blank in the place of the sign.
std::string num(int64_t v) { return (v >= 0 ? " " : "") + std::to_string(v); }

// The outlet of a regulator, or of a compressor under downstream control,
// is held at the device's set pressure: its pressure is solved (unknown)
// and its load given, as at any node of one known and one unknown value.
// A pressure given by the node as well as by the device is given twice;
// given by neither, it is missing. Other compressors hold no outlet.
std::string outlet_pressure_finding(const char* device, bool holds_outlet, float set_pressure,
                                    double outlet_pressure_known) {
  if (!holds_outlet) return {};
  const bool by_device = set_pressure != 0, by_node = outlet_pressure_known == 0;
  if (by_device && by_node) return std::string("Pressure Given Twice At Outlet Node Of ") + device;
  if (!by_device && !by_node) return std::string("Pressure Unknown At Outlet Node Of ") + device;
  return {};
}

// A set or control pressure is gauge, in the link's pressure unit (factor
// f to psi); the solve holds it at that plus the outlet's atmosphere. Below
// 0 gauge, or at or below 0 absolute, no gas is held there.
double patm_psi(int32_t node) { return nv::shell::Node_Atmosphere_Psi(node); }
bool set_pressure_possible(float set_pressure, float f, double outlet_patm) {
  if (!(set_pressure >= 0)) return false;
  return double(set_pressure) * f + outlet_patm > 0;
}
// What the solve refuses: a held pressure past what the laws take, with the
// atmosphere the solve adds at the outlet.
bool set_pressure_in_range(float set_pressure, float f, int32_t outlet) {
  return nv::editor::Set_Pressure_Value_In_Range(outlet, set_pressure, f);
}

struct TableKind {
  const char* name;
  const char* ext;
  int16_t header_item;
  int status_index;  // in Lut_Status: pipe, regulator, compressor, valve, well, fitting
  double (*lut)(int16_t, char*, int16_t);
  int16_t count_query;
};

}  // namespace

void set_pipe_flag(int32_t pipe, int16_t value, int16_t& new_step) {
  if (int16_t(pdt(pipe, 99)) == value) return;
  nv::editor::Undo_Save_Pipe(pipe, new_step, 0);
  FlagPipe(pipe, value);
}

void Chck_PDT(std::ostream& report, int16_t& new_step) {
  auto& run = data_check_run();
  const int32_t n = static_cast<int32_t>(pdt(0, 100));
  const int32_t nodes = static_cast<int32_t>(ndt(0, 368));
  int32_t i = 0;
  bool step_found = false;
  Write_Err(report, "", 1);
  Write_Err(report, "Pipe Data...", 1);
  try {
    const auto& lim = run.limits;
    const bool use_pipe_table = run.switches[Opt_Pipe_Table] != 0;
    char none[64] = {};
    const double rows_in_pipe_table = GetPLutVal(0, none, 13);
    if (rows_in_pipe_table == 0)
      Write_Err(report, "Property Table: Pipe Property Table Not Found or Empty", 0);
    // Row counts of the other five tables: a code is looked up only in a table that has rows.
    static const TableKind kinds[] = {{"Regulator", ".rpf", 66, 1, GetRLutVal, 11},
                                      {"Compressor", ".cpf", 63, 2, GetCLutVal, 13},
                                      {"Valve", ".vpf", 67, 3, GetVLutVal, 4},
                                      {"Well", ".wpf", 68, 4, GetWLutVal, 6},
                                      {"Fitting", ".fpf", 64, 5, GetFLutVal, 16}};
    std::array<double, 5> rows{};
    const auto& g = nv::shell::settings_globals();
    for (int k = 0; k < 5; ++k) {
      const TableKind& t = kinds[k];
      const std::string path = g.Property_Folder + nv::model::Get_Hdr_Text(t.header_item) + t.ext;
      const std::string head = std::string("Property Table: ") + t.name + " Property Table ";
      if (nv::model::File_Exists(path, 0) == 0) {
        Write_Err(report, head + "Not Found", 0);
        continue;
      }
      const int16_t status = nv::tables::Lut_Status()[size_t(t.status_index)];
      if (status < 0) {
        Write_Err(report, head + "Is Empty", 0);
      } else if (status == 0) {
        Write_Err(report, head + "Version Not Current", 0);
      } else {
        char blank[64] = {};
        rows[size_t(k)] = t.lut(1, blank, 1);
        if (rows[size_t(k)] == 0) Write_Err(report, head + "Empty", 0);
      }
    }
    const int16_t facilities = int16_t(GetFacVal(0, 0, none, 13));
    if (facilities == 0) {
      Write_Err(report, "Facility Table Not Found or Empty", 0);
    } else {
      // Each row with a later row of the same ID; its item number counts the
      // table's heading as item 1, so row 1 is item 2.
      std::unordered_map<int64_t, int32_t> seen;
      std::vector<int64_t> ids(size_t(facilities) + 1);
      std::vector<bool> repeated(size_t(facilities) + 1, false);
      for (int32_t r = 1; r <= facilities; ++r) ids[size_t(r)] = int64_t(GetFacVal(r, 0, none, 2));
      for (int32_t r = facilities; r >= 1; --r) repeated[size_t(r)] = seen[ids[size_t(r)]]++ > 0;
      for (int32_t r = 1; r <= facilities; ++r)
        if (repeated[size_t(r)])
          Write_Err(report,
                    "Redundant Internal Index Values Found In Facility Table - Item Number " +
                        std::to_string(r + 1),
                    0);
    }
    const auto& att = nv::data::att_state().kinds[1].settings;
    if (att.File_Type != 0) {
      show_status(" Making Link ID Number List...");
      if (att.File_Type != 6 && att.File_Type != 7 && att.File_Type != 9) {
        std::string path = att.File_Name;
        if (att.Use_Model_Folder != 0)
          path = nv::model::Get_Dir_Part(g.Current_Model) + "\\" + nv::model::Get_File_Part(att.File_Name);
        if (nv::model::File_Exists(path, 0) == 0)
          Write_Err(report, "Pipe: Assigned Attribute Table/File Not Found", 0);
      }
    }
    // Half the last digit lengths are shown to.
    const int d = nv::platform::whole_or(nv::shell::model_values().Decimals_Table[2], 0, 0, 1000);
    const double tolerance = 0.5 * std::pow(10.0, -d);
    std::unordered_map<std::string, int32_t> first_with_id;
    const float elev_factor = float(nv::model::header_globals().Elevation_Unit_Factor);
    const int16_t three_d = int16_t(nv::editor::paint_state().Tab_Settings_Copy[20]);
    int progress = 0;
    for (i = 1; i <= n; ++i) {
      if (++progress == 10) {
        show_status(" Checking Pipe" + num(i) + "...");
        progress = 0;
        nv::platform::process_events();
        if (g.Dialog_Result != 0) break;
      }
      set_pipe_flag(i, 0, new_step);
      if (int16_t(GetPdtChanged(i)) < 0) continue;
      if (run.Reportable_Only != 0 && GetFacReportPipe(i) == 0) continue;
      bool found = false;
      const std::string code = text_of(GetPdtVal, i, 7, 20);
      const int32_t from = int32_t(pdt(i, 81)), to = int32_t(pdt(i, 82));
      auto name = [&](int32_t node) {
        return node >= 0 && node <= nodes ? text_of(GetNdtVal, node, 301, 40) : std::string();
      };
      const std::string prefix = "Pipe: Record" + num(i) + ", " + name(from) + " to " + name(to) + ", ";
      std::vector<int32_t> covered;  // fields a finding here names
      auto say = [&](const std::string& t) {
        Write_Err(report, prefix + t, 0);
        found = true;
      };
      // A finding of the field's own (a length below 0 is "Invalid Length"),
      // which the table's words would only repeat.
      auto say_of = [&](int32_t code, const std::string& t) {
        covered.push_back(code);
        say(t);
      };
      const bool from_ok = from >= 1 && from <= nodes, to_ok = to >= 1 && to <= nodes;
      if (!from_ok) say(" Bad From Node Record");
      if (!to_ok) say(" Bad To Node Record");
      if (pdt(i, 97) == 0) say(" Unknown Flow Dimensional Unit");
      if (pdt(i, 96) == 0) say(" Unknown Pressure Dimensional Unit");
      const float e = float(pdt(i, 11)), f = float(pdt(i, 94));
      const std::string link_id = nv::editor::Get_Pipe_Str(i, 43);
      const float L = float(pdt(i, 9));
      auto lookup = [&](int k, const char* noun) {
        if (rows[size_t(k)] <= 0) return;
        std::string key = nv::shell::Make_Dll_Buffer(code);
        const double c = kinds[k].lut(0, key.data(), kinds[k].count_query);
        const std::string head = std::string(noun) + " (" + code + ") ";
        const std::string table = std::string(" The ") + kinds[k].name + " Property Table";
        if (c == 0) say(head + "Not Found In" + table);
        if (c > 1) say(head + "Found Multiple Times In" + table);
      };
      const int16_t type = int16_t(pdt(i, 4));
      switch (type) {
        case 0: {
          if (f == 0) say(" Unknown Length Dimensional Unit");
          double D = pdt(i, 93), E = 1;
          if (use_pipe_table) {
            std::string key = nv::shell::Make_Dll_Buffer(code);
            const double row = GetPLutVal(0, key.data(), 0);
            if (row > 0) {
              D = GetPLutVal(int32_t(row), none, 2);
              E = GetPLutVal(int32_t(row), none, 7);
            }
            const double c = GetPLutVal(0, key.data(), 14);
            if (c == 0) say("Type (" + code + ") Not Found In The Pipe Property Table");
            if (c > 1) say("Type (" + code + ") Found Multiple Times In The Pipe Property Table");
          }
          // The solver takes the leading number of a code the table lacks as
          // its inside diameter; said whether or not the table is checked.
          if (!use_pipe_table && rows_in_pipe_table > 0) {
            std::string key = nv::shell::Make_Dll_Buffer(code);
            if (GetPLutVal(0, key.data(), 0) <= 0)
              say("Type (" + code +
                  ") Not In The Pipe Property Table - Its Number Taken As The Inside Diameter");
          }
          const double u = pdt(i, 92);
          if (u != 0) {
            const double dd = D / u;
            if (dd == 0)
              say("Zero Diameter");
            else if (dd < lim[Diameter_Min])
              say("Diameter Appears Small");
            else if (dd > lim[Diameter_Max])
              say("Diameter Appears Large");
          }
          if (L < 0)
            say_of(9, "Invalid Length");
          else if (L == 0)
            say_of(9, "Zero Length");
          else if (L < lim[Length_Min])
            say_of(9, "Length Appears Short");
          else if (L > lim[Length_Max])
            say_of(9, "Length Appears Long");
          const double T = E * e;
          if (T == 0)
            say("Zero Efficiency");
          else if (T < lim[Efficiency_Min])
            say("Efficiency Appears Low");
          else if (T > lim[Efficiency_Max])
            say("Efficiency Appears High");
          // What the solve refuses, by the same ranges.
          if (T != 0 && !nv::store::efficiency_in_range(T * nv::shell::model_values().Efficiency_Unit_Factor))
            say_of(11, "Efficiency Out Of Range");
          if (D != 0 && !nv::store::bore_in_range(D)) say("Diameter Out Of Range");
          // The roughness the solve takes (inches; 0.0007 for none) against
          // the bore, under a law with the rough-pipe term.
          if (const int16_t law = int16_t(pdt(i, 5));
              law > 0 && nv::store::law_takes_roughness(law % 100) && D > 0) {
            double k = pdt(i, 38) * std::fabs(pdt(i, 92));
            if (k == 0) k = 0.0007;
            if (!nv::store::roughness_in_range(k, D)) say("Roughness Out Of Range For Its Flow Equation");
          }
          if (run.Check_Large_DL == 1 && L > 0 && f != 0) {
            const float R = float(std::pow(D, 2.5) / std::sqrt(double(f) * L));
            if (R > 20)
              say("Large Diameter/Length Ratio (" + std::to_string(std::llround(R)) + ") Encountered");
          }
          if (from_ok && to_ok) {
            const float zf = elev_factor * float(ndt(from, 345)), zt = elev_factor * float(ndt(to, 345));
            if (f * L < std::abs(zf - zt)) say("Elevation Difference Greater Than Length");
          }
          const int16_t q = int16_t(pdt(i, 5));
          if (nv::lists::Flow_Eq_Name(int16_t(std::abs(q))).empty()) say("Invalid Equation Assignment");
          if (q < 0) say("Invalid Equation Assignment");
          const double fittings = pdt(i, 18), eq_len = pdt(i, 19);
          if ((fittings != 0 && eq_len == 0) || (fittings == 0 && eq_len != 0))
            say("Invalid Equivalent Length Value");
          // A drop or a meter on a pipe adds nothing to it: its loss is lost.
          if (fittings > 0 && rows[4] > 0)
            for (int32_t k : nv::tables::owned_fittings(int32_t(pdt(i, 1)), int32_t(std::lround(fittings)))) {
              char name[22] = {};
              GetFdtVal(k, name, 901);
              const std::string fitting = nv::shell::Buffer_To_Text(std::string(name, strnlen(name, 21)), 0);
              const std::string method =
                  nv::tables::fitting_method_without_length(nv::tables::fitting_row(fitting));
              if (!method.empty())
                say("Attached Fitting (" + fitting + ") Is A " + method +
                    " Fitting - It Has No Equivalent Length");
            }
          if (run.Compare_Lengths != 0) {
            const double G = CalcPipeLength(i, three_d), H = pdt(i, 95);
            // Compared and shown in the link's own length unit, to the decimals lengths show.
            const double diff = f != 0 ? std::abs(H - G) / f : std::abs(H - G);
            if (diff > tolerance)
              say(nv::shell::Buffer_To_Text(link_id, 0) + ", Graphic And Hydraulic Length Differ By " +
                  nv::tables::format_number(diff, nv::shell::Get_Num_Format(2)) + " " +
                  text_of(GetPdtVal, i, 10, 10));
          }
          break;
        }
        case 1:
          if (f == 0) say(" Unknown Pressure Dimensional Unit");
          lookup(0, "Regulator");
          if (L == 0)
            say_of(9, "Regulator Set Pressure Not Set");
          else if (!set_pressure_possible(L, f, to_ok ? patm_psi(to) : 0))
            say_of(9, "Invalid Regulator Set Pressure Value");
          else if (!set_pressure_in_range(L, f, to_ok ? to : 0))
            say_of(9, "Regulator Set Pressure Out Of Range");
          if (to_ok && ndt(to, 306) == 1) say("Load Unknown At Outlet Node Of Regulator");
          if (to_ok) {
            const std::string t = outlet_pressure_finding("Regulator", true, L, ndt(to, 303));
            if (!t.empty()) say(t);
          }
          break;
        case 2:
          if (f == 0) say(" Unknown Pressure Dimensional Unit");
          lookup(1, "Compressor");
          if (L == 0)
            say_of(9, "Compressor Control Pressure Not Set");
          else if (!set_pressure_possible(L, f, to_ok ? patm_psi(to) : 0))
            say_of(9, "Invalid Compressor Control Pressure Value");
          else if (!set_pressure_in_range(L, f, to_ok ? to : 0))
            say_of(9, "Compressor Control Pressure Out Of Range");
          if (!(e > 0)) say_of(11, "Invalid Compressor Efficiency Value");
          if (to_ok && ndt(to, 306) == 1) say("Load Unknown At Outlet Node Of Compressor");
          if (to_ok) {
            // Control style 1 (downstream) holds the outlet.
            const std::string t = outlet_pressure_finding("Compressor", pdt(i, 5) == 1, L, ndt(to, 303));
            if (!t.empty()) say(t);
          }
          break;
        case 3:
          lookup(2, "Valve");
          if (L < 0)
            say_of(9, "Invalid Valve Opening Value");
          else if (L == 0)
            say("Valve Opening Set To Zero");
          break;
        case 4:
          if (nv::platform::ascii_upper(code) != "UNIQUE" && rows[3] > 0) {
            lookup(3, "Well");
            if (!(L > 0)) say_of(9, "Invalid Number Of Wells Value");
          } else {
            // A well of its own equation keeps the coefficient in its code;
            // a code that is no number has none.
            double coefficient = 0;
            if (!nv::platform::parse_double(code, coefficient)) coefficient = 0;
            if (!(coefficient > 0)) say("Invalid Well Equation Coefficient Value");
            if (!(e > 0)) say("Invalid Well Equation Exponent Value");
          }
          break;
        case 5:
          lookup(4, "Fitting");
          break;
        default:
          say("Unsupported Pipe Type Encountered");
          break;
      }
      if (pdt(i, 6) == 1) say("Segment Is Turned 'Off'");
      // What the open names and the solve refuses, by the store's table.
      say_fields_past_range(2, i, covered, say);
      if (att.File_Type != 0) {
        const std::string id = nv::shell::Buffer_To_Text(link_id, 0);
        if (id.empty()) {
          say("Has Empty Link ID Number");
        } else {
          auto [it, first] = first_with_id.emplace(id, i);
          if (!first) say("Has Duplicate Link ID Number With Pipe Record" + num(it->second));
        }
      }
      if (found) {
        step_found = true;
        if (run.Flag_Items != 0) set_pipe_flag(i, 4, new_step);
      }
    }
  } catch (const std::exception&) {
    Write_Err(report, "Pipe: Record" + num(i) + " Unknown Error", 0);
  }
  if (!step_found) Write_Err(report, "No Errors Found", 1);
}

}  // namespace nv::checks
