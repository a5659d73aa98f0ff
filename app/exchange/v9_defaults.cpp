// Unit names between version 9 and current spellings, the version 9.2
// defaults file (.dft) and the notes of an exported model.
#include "base/model_io.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/window_seams.h"
#include "exchange/v9_files.h"
#include "model/defaults_file.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/vb_file.h"

namespace nv::model {
namespace {

// The name looked up is put in upper case first and compared exactly, so a row whose from has a
// small letter could not match.
struct Spelling {
  const char* from;  // upper case
  const char* to;
};

// Runs the opposite way to the tables below: LITERS/MIN becomes Litres/min here, while kFlow90
// turns LITRES/MIN into Liters/min.
constexpr Spelling kCurrentSpellings[] = {
    {"METERS", "Metres"},         {"MILLIMETER", "Millimetre"}, {"CENTIMETER", "Centimetre"},
    {"KILOMETERS", "Kilometres"}, {"LITERS/MIN", "Litres/min"}, {"M^3/HR", "M3/hr"},
};

constexpr Spelling kLength90[] = {
    {"CENTIMETRE", "Centimeter"}, {"KILOMETRES", "Kilometers"}, {"MILLIMETRE", "Millimeter"}};
constexpr Spelling kHeating90[] = {{"BTU/M3", "Btu/m^3"}, {"JOULES/M3", "Joules/m^3"},
                                   {"KJ/M3", "kJ/m^3"},   {"MBTU/M3", "MBtu/m^3"},
                                   {"MJ/M3", "MJ/m^3"},   {"MJOULES/M3", "MJoules/m^3"}};
constexpr Spelling kPressure90[] = {{"KG/M2", "Kg/m^2"}, {"KG/CM2", "Kg/cm^2"}};
constexpr Spelling kFlow90[] = {{"LITRES/MIN", "Liters/min"}};
constexpr Spelling kVelocity90[] = {{"KMETRES/HR", "KMeters/hr"}, {"METRES/SEC", "Meters/sec"}};
constexpr Spelling kVolume90[] = {{"LITRES", "Liters"}};

// The unit name as the files keep it: up to a NUL, CR or LF, right-trimmed.
std::string clean_unit(std::string_view name) {
  // The length 3 is needed because the set begins with a NUL; without it the view would be empty
  // and nothing would be cut. "Metres  " followed by CR LF comes out as "Metres".
  std::string t(name.substr(0, name.find_first_of(std::string_view("\0\r\n", 3))));
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// Takes the row count from the array itself, so a table can grow without other changes. Null means
// no row matched, and the callers then keep the name they were given.
template <std::size_t N>
const char* look_up(const Spelling (&rows)[N], const std::string& upper) {
  for (const auto& r : rows)
    if (upper == r.from) return r.to;
  return nullptr;
}

// The unit key of each unit name slot of the defaults file that version 9
// spells its own way.
const char* slot_key(int slot) {
  // Slots count from 0, as in the loop of Write_Dft_90. A slot without a key is written with its
  // name only cleaned.
  switch (slot) {
    case 1:
    case 4:
    case 8:
      return "QUS";
    case 2:
    case 9:
      return "LUS";
    case 6:
      return "PUS";
    case 13:
      return "HVUS";
    case 14:
      return "VELUS";
    default:
      return nullptr;
  }
}

}  // namespace

std::string Map_Unit_Spelling(std::string_view name) {
  // The cleaned name serves only for the comparison. Without a match the name goes back as it
  // came, trailing blanks included.
  const std::string t = clean_unit(name);
  const char* to = look_up(kCurrentSpellings, nv::platform::ascii_upper(t));
  return nv::shell::Make_Dll_Buffer(to ? std::string(to) : std::string(name));
}

std::string Map_Unit_Name_90(std::string_view key, std::string_view name) {
  // The name is not cleaned here, so "Litres/min " with a trailing blank finds no row;
  // Write_Dft_90 cleans it beforehand. The key picks the table: "Litres" becomes "Liters" under
  // VOLUS but stays as it is under QUS.
  const std::string upper = nv::platform::ascii_upper(name);
  const char* to = nullptr;
  if (key == "DUS" || key == "RUS" || key == "LUS")
    to = look_up(kLength90, upper);
  else if (key == "HVUS")
    to = look_up(kHeating90, upper);
  else if (key == "PUS")
    to = look_up(kPressure90, upper);
  else if (key == "QUS")
    to = look_up(kFlow90, upper);
  else if (key == "VELUS")
    to = look_up(kVelocity90, upper);
  else if (key == "VOLUS")
    to = look_up(kVolume90, upper);
  return to ? std::string(to) : std::string(name);
}

// The file has no labels, so a value is known only by its line. Adding, dropping or reordering a
// print moves everything after it.
void Write_Dft_90(const std::string& path) {
  const std::string file = path + ".dft";
  const DefaultsState& d = defaults_state();
  const auto& v = nv::shell::model_values();
  nv::platform::VbTextWriter w;
  if (!w.open_replace(nv::shell::to_native_path(file))) throw V9Failure("cannot create " + file);
  w.print_line("9.2");
  w.print_line(d.Print_Font_Name);
  for (const auto& value : d.Item_Default_Values) w.print_line(value);
  for (int16_t flag : d.Item_Default_Flags) w.print_integer(flag);
  for (float dec : v.Decimals_Table) {
    // The number text has a leading blank in the place of a plus sign, so 2 arrives as " 2" and is
    // written as "2".
    std::string t = nv::platform::vb_str_single(dec);
    while (!t.empty() && t.front() == ' ') t.erase(0, 1);
    w.print_line(t);
  }
  // Slot 4 maps to QUS, so "Litres/min" is written as "Liters/min"; slot 3 has no key and would
  // keep that spelling.
  for (int slot = 0; slot < 16; ++slot) {
    std::string unit = clean_unit(v.Unit_Names[slot]);
    if (const char* key = slot_key(slot)) unit = Map_Unit_Name_90(key, unit);
    w.print_line(unit);
  }
  w.print_line(d.Printer_Name);
  for (const auto& option : v.Report_Options) w.print_line(option);
  if (!w.close()) throw V9Failure("cannot write " + file);
}

void Write_Nts_90(const std::string& path) {
  // The call gets a local copy, so a change it makes to this argument does not reach the model's
  // notes.
  std::string notes = nv::shell::model_io_state().Notes;
  nv::shell::window_seams().Nts_File_IO(0, path, notes);
}

}  // namespace nv::model
