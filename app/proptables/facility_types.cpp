/*
 * Loads the facility table and answers lookups of a facility's name, id, equation, pressure units
 * and flags. Load_Fac_Table ends in either ReadFac or the built-in DefaultFac, and has a 10.0 file
 * rewritten as 10.1 before reading it. The table lives in the store, where rows count from 1 and a
 * row of 0 means not found. Pipes refer to a facility by id, so code that changes ids or defaults
 * must also reset the pipes and then the facility settings, as Renumber_Fac_IDs and
 * Apply_Fac_Defaults do.
 */
#include "proptables/facility_types.h"

#include "platform/private_files.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "model/defaults_file.h"
#include "model/main_settings.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "proptables/table_files.h"
#include "proptables/table_messages.h"
#include "proptables/table_seams.h"
#include "store/nv10gdi.h"

namespace nv::tables {

namespace {

using nv::platform::msg_box;

void error_box(const std::string& text) { msg_box(text, msg::kTitleError, NV_MB_CRITICAL); }

std::string pressure_unit_name() {
  return nv::shell::Unit_Spelling("PUS", nv::shell::model_values().Unit_Names[6]);
}

// The first item of the file: its first line up to a comma.
std::string version_of(const std::string& path) {
  // Binary mode can leave the CR of a line end in the text, which is why it is trimmed below. A
  // file that cannot be opened gives an empty version.
  nv::platform::InputFile f(on_disk(path), std::ios::binary);
  std::string line;
  std::getline(f, line);
  // For "10.0 ,abc" the cut leaves "10.0 " and the trimming then gives "10.0".
  if (auto c = line.find(','); c != std::string::npos) line.resize(c);
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  size_t b = line.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : line.substr(b);
}

int32_t fac_value(int32_t id, int16_t code, std::string* text = nullptr) {
  char buf[48] = {};
  // Row 0 tells GetFacVal to go by the id instead; row_value does the opposite and passes a row
  // with id 0.
  const int32_t v = GetFacVal(0, id, buf, code);
  if (text) *text = std::string(buf, strnlen(buf, 41));
  return v;
}

// The row of an id, else of the unspecified facility (id 0); 0 when
// neither is in the table.
int16_t row_or_unspecified(int32_t id) {
  int16_t row = FindFacRnoIdx(id);
  if (row == 0 && id != 0) row = FindFacRnoIdx(0);
  return row;
}

int32_t row_value(int16_t row, int16_t code) {
  // Row 0 must not reach GetFacVal, which would take it as a lookup of id 0 and answer for the
  // unspecified facility.
  if (row <= 0) return 0;
  char buf[48] = {};
  return GetFacVal(row, 0, buf, code);
}

// Parses in 64 bits and then checks the range, so 40000 on a 16-bit line is refused instead of
// wrapping. On failure out keeps its old value.
bool read_number_line(nv::platform::VbTextReader& r, int64_t lo, int64_t hi, int64_t& out) {
  std::string line;
  if (!r.line_input(line)) return false;
  int64_t v = 0;
  if (!nv::platform::parse_int(line, v) || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

int32_t Default_Facility_Type() { return nv::model::defaults_state().Item_Default_Flags[9]; }

int16_t Default_Flow_Equation() {
  int16_t out = 0;
  nv::platform::to_int16_half_even(nv::shell::Text_To_Num(nv::model::defaults_state().Item_Default_Values[8]),
                                   out);
  return out;
}

// Reads and checks the complete file before writing anything, so a bad line leaves the original
// untouched. The backup is made next, and only after it succeeds is the file replaced.
bool Upgrade_Fac_File(const std::string& path) {
  struct Record {
    std::string name;
    int64_t id = 0, flags[4] = {}, colour = 0, style = 0, thickness = 0;
  };
  nv::platform::VbTextReader r;
  if (!r.open(on_disk(path))) return false;
  std::string version;
  int64_t count = 0;
  // Rows are int16_t throughout, so the count may not exceed 32767; the check also bounds the
  // allocation below.
  if (!r.line_input(version) || !read_number_line(r, 0, 32767, count)) return false;
  std::vector<Record> records(static_cast<size_t>(count));
  for (Record& x : records) {
    // An old record has nine lines: name, id, four flags, colour, style and thickness. The new one
    // has eleven, so three records grow from 29 lines to 35 with the two header lines.
    if (!r.line_input(x.name)) return false;
    if (!read_number_line(r, INT32_MIN, INT32_MAX, x.id)) return false;
    for (int64_t& f : x.flags)
      if (!read_number_line(r, INT16_MIN, INT16_MAX, f)) return false;
    if (!read_number_line(r, INT32_MIN, INT32_MAX, x.colour) ||
        !read_number_line(r, INT16_MIN, INT16_MAX, x.style) ||
        !read_number_line(r, INT16_MIN, INT16_MAX, x.thickness))
      return false;
  }
  // The old file stays beside the new one, byte for byte.
  if (nv::shell::Copy_File_Chunked(path, path + ".bak", 1) == 0) return false;
  {
    nv::platform::VbTextWriter w;
    if (!w.open_replace(on_disk(path))) return false;
    w.print_line("10.1");
    w.print_line(std::to_string(count));
    for (const Record& x : records) {
      std::string name = x.name.substr(0, 40);
      // Names are written exactly 40 bytes wide: "Main" gets 36 blanks, and a longer name has
      // already been cut.
      name.resize(40, ' ');
      w.print_line(name);
      w.print_line(std::to_string(x.id));
      for (int64_t f : x.flags) w.print_line(std::to_string(f));
      w.print_line(std::to_string(x.colour));
      w.print_line(std::to_string(x.style));
      w.print_line(std::to_string(x.thickness));
      // The two lines added per record stand for "use the default": Fac_Equation_Code takes a
      // negative equation that way and Fac_Pressure_Units the word "Default".
      w.print_line("-1");
      w.print_line("Default");
    }
    return w.close();
  }
}

void Load_Fac_Table(const std::string& given) {
  std::string path = given;
  if (path.empty()) {
    const std::string dft = nv::shell::settings_globals().Settings_Folder + "dft_facility.ini";
    // With no path given, a missing default file is an ordinary case and brings no message; a path
    // that was named and is missing does.
    if (nv::model::File_Exists(dft, 0) == 0) {
      DefaultFac();
      return;
    }
    path = dft;
  }
  if (nv::model::File_Exists(path, 0) == 0) {
    error_box("The Facility Table " + path + " Not Found. Default Settings Will Be Applied...");
    DefaultFac();
    return;
  }
  if (file_length(path) <= 0) {
    error_box("The Facility Table " + path + " Is Empty. Default Settings Will Be Applied...");
    DefaultFac();
    return;
  }
  const std::string version = version_of(path);
  // The number only sorts out older and newer files, while acceptance needs the exact text.
  // "10.10" is not newer than 10.1 as a number, yet it differs as text and ends as an unknown
  // version.
  const double number = nv::shell::Text_To_Num(version);
  const std::string upper = nv::platform::ascii_upper(version);
  if (number < 10) {
    error_box(msg::kFacOlder);
    DefaultFac();
    return;
  }
  if (upper == "10.0") {
    // A file that cannot be upgraded whole is never read as "10.1".
    if (!Upgrade_Fac_File(path)) {
      error_box(msg::kFacUpgradeFailed);
      DefaultFac();
      return;
    }
  } else if (upper != "10.1") {
    // Newer files, and versions between 10 and 10.1 that no program
    // wrote: the built-in table, so no model keeps the previous one.
    error_box(number > 10.1 ? msg::kFacNewer : msg::kFacUnknownVersion);
    DefaultFac();
    return;
  }
  if (ReadFac(on_disk(path).c_str()) < 0) {
    error_box("The Facility Table " + path + " Not Found. Default Settings Will Be Applied...");
    DefaultFac();
  }
}

std::string Fac_Default_Pressure_Units() { return nv::shell::Make_Dll_Buffer(pressure_unit_name()); }

void Reset_Pipe_Fac_Defaults(int32_t first, int32_t last) {
  // Kept in a local because the call below receives only a pointer into it.
  const std::string units = Fac_Default_Pressure_Units();
  ResetPipeFacSettings(first, last, Default_Flow_Equation(), units.c_str(), 1);
}

void Apply_Fac_Defaults() {
  char none[2] = {};
  // Code 100 with record 0 gives the number of pipes, so the range covers them all.
  Reset_Pipe_Fac_Defaults(1, static_cast<int32_t>(GetPdtVal(0, none, 100)));
  ResetFacSettings();
}

std::string Fac_Name(int32_t id) {
  // -2 is no table id but the mark for a mixed selection, so it is answered before the lookup; an
  // id not in the table gives an empty name.
  if (id == -2) return "Varies";
  if (FindFacRnoIdx(id) == 0) return "";
  std::string name;
  fac_value(id, 1, &name);
  return nv::shell::Buffer_To_Text(name);
}

int32_t Fac_ID_From_Name(const std::string& name) {
  // Stored names are 40 wide, so a longer one is cut the same way before the search.
  std::string key = name.substr(0, 40);
  const int16_t row = FindFacRnoId(key.c_str());
  if (row == 0) return 0;
  const int32_t id = row_value(row, 2);
  // 0 can mean an unknown name, a negative id or the unspecified facility itself; callers cannot
  // tell them apart.
  return id < 0 ? 0 : id;
}

// The result is negated: a stored 2 returns -2, and a stored -1 with a default equation of 3
// returns -3. An id not in the table, or a default that is negative too, returns 0.
int16_t Fac_Equation_Code(int32_t id) {
  int16_t e = FindFacRnoIdx(id) == 0 ? 0 : static_cast<int16_t>(fac_value(id, 10));
  if (e < 0) {
    e = Default_Flow_Equation();
    if (e < 0) e = 0;
  }
  return static_cast<int16_t>(-e);
}

std::string Fac_Pressure_Units(int32_t id) {
  // -1 asks for the model's own unit and needs no table row. A row holding "-1" or "Default" in
  // any case gives the same answer below.
  if (id == -1) return pressure_unit_name();
  if (FindFacRnoIdx(id) == 0) return "";
  std::string t;
  fac_value(id, 11, &t);
  t = nv::shell::Buffer_To_Text(t);
  if (t == "-1" || nv::platform::ascii_upper(t) == "DEFAULT") return pressure_unit_name();
  return t;
}

// Moves facilities with ids above 30006 to the next free ordinary ids, along with the pipes and
// other items that use them. Ids 5, 12, 30010 and 30011 become 5, 12, 13 and 14.
void Renumber_Fac_IDs() {
  char buf[48] = {};
  const int32_t count = GetFacVal(0, 0, buf, 13);
  const int32_t pipes = static_cast<int32_t>(GetPdtVal(0, buf, 100));
  const int16_t equation = Default_Flow_Equation();
  const std::string units = nv::shell::Make_Dll_Buffer(pressure_unit_name());
  int32_t facilities_changed = 0, pipes_changed = 0;
  nv::shell::Set_Busy_Pointer(-1);
  // The highest ordinary id must be known before the first change, or a new id could collide with
  // one in a later row.
  int32_t highest = 0;
  for (int16_t row = 1; row <= count; ++row) {
    const int32_t id = row_value(row, 2);
    if (id < 30000 && id > highest) highest = id;
  }
  for (int16_t row = 1; row <= count; ++row) {
    const int32_t old_id = row_value(row, 2);
    // Ids 30000 to 30006 keep their numbers; 30007 is the first to be moved.
    if (old_id <= 30006) continue;
    // Ordinary ids stay below the reserved range.
    if (highest + 1 >= 30000) break;
    ++highest;
    // The table gets the new id before the pipes do, so the facility can already be found when
    // each pipe is reset against it.
    SetFacVal(row, 2, "", highest);
    ++facilities_changed;
    for (int32_t p = 1; p <= pipes; ++p) {
      // New ids stay below 30000 and old ones are above 30006, so a pipe already moved cannot
      // match again for a later row.
      if (static_cast<int32_t>(GetPdtVal(p, buf, 17)) != old_id) continue;
      SetPdtVal(p, 17, "", highest);
      ResetPipeFacSettings(p, p, equation, units.c_str(), 1);
      ++pipes_changed;
    }
    // Texts and graphics follow their facility to its new id.
    table_seams().Move_Item_Facility(old_id, highest);
  }
  // Once after all rows is enough, and it is skipped when no id changed.
  if (facilities_changed > 0) ResetFacSettings();
  nv::shell::Set_Busy_Pointer(0);
  msg_box(std::to_string(facilities_changed) + msg::kFacilitiesChanged + std::to_string(pipes_changed) +
              msg::kPipesChanged,
          msg::kTitleMessage, NV_MB_OK);
}

int16_t Check_Default_Fac_Active(int16_t warn) {
  // A default facility that is not in the table is judged by the unspecified one; if that is
  // missing too, the flag reads as 0. warn controls just the message, never the result.
  const int16_t flag = static_cast<int16_t>(row_value(row_or_unspecified(Default_Facility_Type()), 6));
  if (flag == 0 && warn != 0) msg_box(msg::kDefaultFacNotActive, msg::kTitleWarning, NV_MB_CRITICAL);
  return flag;
}

int16_t Check_Fac_Display(int32_t id, int16_t warn) {
  // A negative id stands for the default facility; it is replaced here because the row lookup
  // would fall back to id 0 instead.
  if (id < 0) id = Default_Facility_Type();
  const int16_t flag = static_cast<int16_t>(row_value(row_or_unspecified(id), 3));
  if (flag == 0 && warn != 0) msg_box(msg::kDefaultFacNotDisplayed, msg::kTitleWarning, NV_MB_CRITICAL);
  return flag;
}

}  // namespace nv::tables
