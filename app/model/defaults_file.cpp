#include "model/defaults_file.h"

#include <cerrno>
#include <cmath>
#include <string>

#include "base/model_messages.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "model/default_printer.h"
#include "model/header_file.h"
#include "model/header_units.h"
#include "model/model_neighbours.h"
#include "model/model_file_set.h"
#include "model/settings_fields.h"
#include "platform/num_text.h"
#include "platform/qt/printer.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"

namespace nv::model {
namespace {

using nv::platform::VbTextReader;
using nv::platform::VbTextWriter;

std::string settings_file() { return nv::shell::settings_globals().Settings_Folder + "dft_cfg.ini"; }

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

void report_failure(int16_t& mode, const std::string& path) {
  nv::platform::msg_box(msg::kErrorReadingOrWritingPrefix + path + "...", msg::kErrorTitle,
                        NV_MB_EXCLAMATION);
  mode = -1;
}

// The widest text each kind of value holds: a name, a default value or a
// unit, a size code as a pipe table holds it.
constexpr size_t kNameWidth = 255, kValueWidth = 40;

// Lines 2 to 143 of the file, the same in every version that has them. A
// value that cannot be read takes the program's own (a text left empty is
// filled after the read), and is counted.
void read_values(VbTextReader& f) {
  DefaultsState& d = defaults_state();
  auto& v = nv::shell::model_values();
  const DefaultsState program;
  auto refused_since = [n = Settings_Values_Refused()]() mutable {
    const bool more = Settings_Values_Refused() > n;
    n = Settings_Values_Refused();
    return more;
  };
  std::string line;
  if (!read_text_line(f, d.Print_Font_Name, kNameWidth) && refused_since()) d.Print_Font_Name.clear();
  if (read_text_line(f, line, kValueWidth + 1)) {
    // A size text such as 2" was once written with a quote in front.
    if (!line.empty() && line[0] == '"') line.erase(0, 1);
    if (text_fits(line, kValueWidth))
      d.Item_Default_Values[0] = line;
    else
      ++Settings_Values_Refused();
  }
  if (refused_since()) d.Item_Default_Values[0].clear();
  for (int i = 1; i <= 10; ++i)
    if (!read_text_field(f, d.Item_Default_Values[i], kValueWidth) && refused_since())
      d.Item_Default_Values[i].clear();
  for (size_t i = 0; i < d.Item_Default_Flags.size(); ++i)
    if (!read_int16_field(f, d.Item_Default_Flags[i]) && refused_since())
      d.Item_Default_Flags[i] = program.Item_Default_Flags[i];
  for (size_t i = 0; i < v.Decimals_Table.size(); ++i)
    if (!read_float_field(f, v.Decimals_Table[i]) && refused_since()) v.Decimals_Table[i] = kShippedDecimals[i];
  for (auto& unit : v.Unit_Names)
    if (!read_text_field(f, unit, kValueWidth) && refused_since()) unit.clear();
  if (!read_text_line(f, d.Printer_Name, kNameWidth) && refused_since()) d.Printer_Name.clear();
  for (auto& option : v.Report_Options)
    if (!read_text_line(f, option, kNameWidth) && refused_since()) option.clear();
}

// Every value the file holds, back to its first value (the shipped ones
// are filled in after every read).
void clear_file_values() {
  auto& v = nv::shell::model_values();
  defaults_state() = DefaultsState{};
  v.Decimals_Table = {};
  v.Unit_Names = {};
  v.Report_Options = {};
}

// A file of no value (empty, or only line ends and blanks) holds none of
// the values it must: it is read as no file, and said.
bool holds_nothing(const std::string& path) {
  VbTextReader f;
  if (!f.open(path)) return false;
  std::string line;
  while (f.line_input(line))
    if (line.find_first_not_of(" \t\r") != std::string::npos) return false;
  return true;
}

bool read_file(const std::string& path) {
  auto& v = nv::shell::model_values();
  VbTextReader f;
  if (!f.open(path)) return false;
  std::string version;
  f.line_input(version);
  if (version == "10.1" || version == "9.2") {
    read_values(f);
    v.Report_Options[20] = "1";
    return true;
  }
  if (version != "8.1" && version != "9.0" && version != "9.1") {
    // The oldest files have no version line: read from the first line.
    f.open(path);
  }
  read_values(f);
  v.Decimals_Table[25] = static_cast<float>(nv::platform::vb_val(v.Report_Options[19]));
  return true;
}

// What every read ends with, also when the file was missing.
void after_read() {
  DefaultsState& d = defaults_state();
  auto& v = nv::shell::model_values();
  Fill_Missing_Unit_Names(v.Unit_Names);
  Fill_Missing_Decimals(v.Decimals_Table);
  // Printing names a font: the one reports are set in.
  if (blank(d.Print_Font_Name)) d.Print_Font_Name = "Arial";
  if (blank(d.Printer_Name)) {
    if (auto p = default_printer()) {
      d.Printer_Name = p->device_name;
      const int32_t codes[6] = {p->color_mode,  p->copies,        p->duplex,
                                p->orientation, p->print_quality, p->paper_size};
      // The PDF file has no paper or colour of its own: the file's stay.
      if (!nv::platform::is_file_printer(p->device_name))
        for (int i = 0; i < 6; ++i) v.Decimals_Table[35 + i] = static_cast<float>(codes[i]);
    }
  }
  if (d.Item_Default_Flags[10] < 1) d.Item_Default_Flags[10] = 5;
  std::string& equation = d.Item_Default_Values[8];
  if (!equation.empty() && nv::shell::Text_To_Num(equation) == 0)
    if (auto code = model_neighbours().Flow_Eq_Code(equation)) equation = std::to_string(*code);
  // After the names are codes: an equation by name is no missing one.
  Fill_Missing_Default_Values(d.Item_Default_Values, v.Unit_Names);
  v.Default_Heating_Value = d.Item_Default_Values[2];
  model_neighbours().Set_Coordinate_Units(v.Unit_Names[5]);
  const HeaderGlobals& h = header_globals();
  Apply_Global_Units(h.Velocity_Unit_Name, h.Elevation_Unit_Name, v.Coord_Units, h.Velocity_Unit_Factor,
                     v.Efficiency_Unit_Factor, v.Coord_Unit_Factor, model_neighbours().Coord_Tolerance);
  v.Unit_Names[7] = v.Unit_Names[2];
  v.Length_Units = v.Unit_Names[7];
}

bool write_file(const std::string& path) {
  const DefaultsState& d = defaults_state();
  const auto& v = nv::shell::model_values();
  VbTextWriter w;
  if (!w.open_replace(nv::shell::to_native_path(path))) return false;
  w.print_line("10.1");
  w.print_line(d.Print_Font_Name);
  for (const auto& value : d.Item_Default_Values) w.print_line(value);
  for (int16_t flag : d.Item_Default_Flags) w.print_integer(flag);
  for (float dec : v.Decimals_Table) w.print_single(dec);
  for (const auto& unit : v.Unit_Names) w.print_line(nv::shell::Buffer_To_Text(unit, 0));
  w.print_line(d.Printer_Name);
  for (const auto& option : v.Report_Options) w.print_line(option);
  return w.close();
}

}  // namespace

DefaultsState& defaults_state() {
  static DefaultsState s;
  return s;
}

void reset_defaults_state() { defaults_state() = DefaultsState{}; }

void Fill_Missing_Unit_Names(std::array<std::string, 16>& names) {
  for (size_t i = 0; i < names.size(); ++i)
    if (blank(names[i])) names[i] = kShippedUnitNames[i];
}

void Fill_Missing_Default_Values(std::array<std::string, 11>& values,
                                 const std::array<std::string, 16>& unit_names) {
  auto in_unit = [](double base, double factor) {
    return nv::platform::vb_cstr_single(float(factor != 0 ? base / factor : base));
  };
  const struct {
    int slot;
    std::string text;
  } fills[] = {
      {1, in_unit(7.23e-6, nv::shell::Get_Unit_Factor("VUS", unit_names[11]))},
      {2, in_unit(1000, nv::shell::Get_Unit_Factor("HVUS", unit_names[13]))},
      {3, in_unit(1, nv::shell::Get_Unit_Factor("EUS", unit_names[3]))},
      // Kept to four decimals, so 60 F is "60" and not a float's 59.99998.
      {7, nv::platform::vb_cstr(std::round(nv::shell::Rankine_To_Temp(unit_names[10], 519.67f) * 1e4) / 1e4)},
      {9, "0.6"},
      {10, "1.3"},
      {0, kShippedPipeSize},
  };
  for (const auto& f : fills)
    if (blank(values[size_t(f.slot)])) values[size_t(f.slot)] = f.text;
  if (nv::shell::Text_To_Num(values[8]) == 0) values[8] = std::to_string(kShippedFlowEquation);
}

double Default_Value_In_Model_Unit(int slot) {
  const auto& values = defaults_state().Item_Default_Values;
  if (slot < 0 || slot >= int(values.size())) return 0;
  const double value = nv::platform::vb_val(values[size_t(slot)]);
  // Each value with a unit the header names: its slot of Unit_Names and
  // the header item.
  static constexpr struct {
    int value, unit_slot;
    int16_t header_item;
  } kHeld[] = {{1, 11, 5}, {2, 13, 9}, {3, 3, 7}, {6, 9, 4}, {7, 10, 3}};
  for (const auto& h : kHeld) {
    if (h.value != slot) continue;
    const std::string from =
        nv::shell::Buffer_To_Text(nv::shell::model_values().Unit_Names[size_t(h.unit_slot)]);
    const std::string to = Get_Hdr_Text(h.header_item);
    if (blank(from) || blank(to)) return value;
    return Value_In_Header_Unit(h.header_item, value, from, to);
  }
  return value;
}

void Fill_Missing_Decimals(std::array<float, 41>& decimals) {
  for (size_t i = 0; i < decimals.size(); ++i)
    if (kShippedDecimals[i] != 0 && decimals[i] != 0) return;
  for (size_t i = 0; i < decimals.size(); ++i)
    if (kShippedDecimals[i] != 0) decimals[i] = kShippedDecimals[i];
}

void Dft_File_IO(int16_t& mode, std::string_view model) {
  switch (mode) {
    case 0:
    case 3: {
      if (mode == 0 && model.empty()) return;
      std::string path = mode == 0 ? std::string(model) + ".dft" : settings_file();
      errno = 0;
      if (!write_file(path)) {
        nv::platform::msg_box(Settings_Not_Written_Text(path, errno), msg::kErrorTitle, NV_MB_EXCLAMATION);
        mode = -1;
      }
      return;
    }
    case 1:
    case 2: {
      if (mode == 2) {
        HeaderGlobals& h = header_globals();
        h.Velocity_Unit_Name.clear();
        h.Elevation_Unit_Name.clear();
        h.Velocity_Unit_Factor = 1;
        nv::shell::model_values().Efficiency_Unit_Factor = 1;
      }
      std::string path = settings_file();
      const bool own = mode == 1 && File_Exists(std::string(model) + ".dft", 0) != 0;
      if (own) path = std::string(model) + ".dft";
      std::string native = find_file_on_disk(path);
      Settings_Values_Refused() = 0;
      const bool blank_file = !native.empty() && holds_nothing(native);
      if (blank_file) ++Settings_Values_Refused();
      if (native.empty() || blank_file) {
        // No defaults anywhere (a first start, or a program that never
        // wrote its own): the shipped ones, as at start-up. What the last
        // model or import left (its coordinate unit, its decimals, its item
        // defaults) is no model's defaults but its own.
        clear_file_values();
        // A new pipe is not sized unless the user allows it, and a new
        // node's pressure is what the solve finds, so a network drawn or
        // imported solves as it comes.
        defaults_state().Item_Default_Flags[0] = 0;
        defaults_state().Item_Default_Flags[2] = 1;
        defaults_state().Printer_Name.clear();
      } else if (!read_file(native)) {
        report_failure(mode, path);
        return;
      }
      // Where the tables stood is the model's own: a model without its own
      // file opens them at the top, not at another model's rows.
      if (!own)
        for (size_t item : kTablePositionItems) nv::shell::model_values().Report_Options[item].clear();
      after_read();
      Say_Settings_Values_Refused(path);
      return;
    }
    default:
      return;
  }
}

}  // namespace nv::model
