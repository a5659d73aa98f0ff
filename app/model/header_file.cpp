/*
 * Keeps a model's header as numbered text items and turns them into the working values the program
 * uses. Single items pass through function pointers from library_calls(), each tested before it is
 * called, so a missing one gives an empty text, a -1 or no action. After a read,
 * Load_Header_Globals fills blank items, derives unit factors and base conditions into
 * header_globals() and the shell's model values, then hands them to both libraries. Headers for
 * new models take another path: a vector of items is built or read from a file, stamped as
 * unsolved and written line by line.
 */
#include "model/header_file.h"

#include <string>
#include <vector>

#include "base/model_messages.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "model/defaults_file.h"
#include "model/library_calls.h"
#include "model/model_neighbours.h"
#include "model/model_version.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/model/pressure_units.h"
#include "store/model/unit_table.h"

namespace nv::model {
namespace {

double factor(const char* key, const std::string& unit) { return nv::shell::Get_Unit_Factor(key, unit); }

bool is_lat_long(const std::string& unit) { return unit == "Degrees L/L" || unit == "Web L/L"; }

// The name of the pipe size-group list that a header read fills in.
std::string read_size_group_name(int16_t design_method) {
  if (design_method == 100 || design_method == 101) return "pipe_size_group_ukdm";
  if (design_method == 104) return "pipe_size_group_medm";
  return "pipe_size_group";
}

// The same list as a new model's header names it (a shorter spelling that
// stored headers carry; both are kept).
std::string new_size_group_name(int16_t design_method) {
  if (design_method == 100) return "pipe_size_grp_ukdm";
  if (design_method == 104) return "pipe_size_grp_medm";
  return "pipe_size_grp";
}

// The built-in items of a new model, in the units of the model defaults;
// a unit the defaults leave unnamed is the shipped one, never an empty item.
// The method the solve options take when none is chosen ("AGA").
constexpr const char* kNewPatmMethod = "3";
// Ties the text written into a header to the number declared beside it, so that changing one
// without the other stops the build.
static_assert(kNewModelPatmMethod == 3);

// Items not set here stay empty. The table names and the size group come from the open header when
// it has them, so the result depends on what the store holds. Get_Hdr_Whole also uses this list
// for its fallback values.
std::vector<std::string> built_in_header() {
  const auto& v = nv::shell::model_values();
  std::array<std::string, 16> u = v.Unit_Names;
  Fill_Missing_Unit_Names(u);
  int16_t dm = v.Design_Method;
  std::vector<std::string> h(kHeaderItems);
  auto num = [](double x) { return nv::shell::Normalize_Num_Text(nv::shell::invariant_number_text(x)); };
  // The factor turns the unit into psi, so dividing stores 14.73 psi in the chosen unit. In a unit
  // worth 2 psi the item is 7.365, which Load_Header_Globals multiplies back to 14.73.
  h[0] = num(14.73 / factor("PUS", u[6]));
  // The base pressure is absolute: a gauge unit names its absolute form.
  h[1] = nv::shell::Absolute_Pressure_Unit(u[6]);
  // 519.67 degrees Rankine is 60 degrees Fahrenheit. Item 26 copies this text further down, so it
  // must be set first.
  h[2] = nv::platform::format_fixed(nv::shell::Rankine_To_Temp(u[10], 519.67f), 1);
  h[3] = u[10];
  h[4] = u[9];
  h[5] = u[11];
  h[6] = u[0];
  h[7] = u[3];
  h[8] = "4";
  h[9] = u[13];
  h[10] = "1";
  h[11] = ".1";
  h[12] = u[8];
  h[13] = "5";
  h[14] = "30";
  for (int i = 15; i <= 18; ++i) h[i] = "0";
  h[19] = u[6];
  h[20] = "0";
  h[21] = "0";
  // Three times item 14, so 30 gives "90"; item 14 must already be filled.
  h[22] = nv::platform::format_fixed(3 * nv::platform::vb_val(h[14]), 0);
  h[23] = "-1";
  // The division and the name in item 25 must use the same unit, or the stored length would be
  // read at the wrong size.
  h[24] = num(3 / factor("ZUS", u[9]));
  h[25] = u[9];
  h[26] = h[2];
  // Zeroes the whole range first; the single items 35, 45, 46, 48 and 49 must be set after this
  // loop or they would be lost.
  for (int i = 27; i <= 50; ++i) h[i] = "0";
  h[35] = "1";
  h[45] = "20";
  h[46] = "Feet/sec";
  h[48] = "pipe";
  h[49] = "pipe";
  for (int i = 0; i < 6; ++i) {
    // A name in the open header wins over the default. With none there, design method 100 turns
    // "fitting" and "pipe" into "ukdm_fitting" and "ukdm_pipe" and leaves the other four as they
    // are.
    std::string open = Get_Hdr_Text(static_cast<int16_t>(63 + i));
    std::string name = kDefaultTableNames[static_cast<size_t>(i)];
    if (dm == 100 && (i == 1 || i == 2)) name = "ukdm_" + name;
    h[63 + i] = open.empty() ? name : open;
  }
  std::string group = Get_Hdr_Text(103);
  h[103] = group.empty() ? new_size_group_name(dm) : group;
  h[95] = kNewPatmMethod;
  return h;
}

// False means only that the file did not open. The tag line is skipped without being compared, and
// a short file is accepted: with 100 lines after the tag, items 0 to 99 are filled and the rest
// stay empty.
bool read_header_lines(const std::string& path, std::vector<std::string>& items) {
  nv::platform::VbTextReader f;
  if (!f.open(path)) return false;
  std::string line;
  f.line_input(line);  // the tag
  items.assign(kHeaderItems, std::string());
  for (auto& item : items)
    if (!f.line_input(item)) break;
  return true;
}

void show(const std::string& text) { nv::platform::msg_box(text, msg::kErrorTitle, NV_MB_CRITICAL); }

// Whatever the items came from: the current file versions and a model not
// solved yet. False when the file could not be written whole.
bool write_new_header(std::vector<std::string>& items, std::string_view target) {
  // Changes the caller's vector, which must reach at least item 125; both callers pass
  // kHeaderItems entries. The stamps replace whatever was copied in, so a header taken from a
  // solved model does not carry its solved state along.
  for (const auto& v : kCurrentFileVersions) items[v.item] = v.text;
  items[96] = nv::shell::startup_globals().Revision_Text;
  items[98] = "*** Not Solved Yet ***";
  items[99] = "0";
  items[100] = " ";
  for (int i = 120; i <= 125; ++i) items[i] = "1";
  nv::platform::VbTextWriter w;
  if (!w.open_replace(nv::shell::to_native_path(target))) return false;
  w.print_line(kHeaderTag);
  for (const auto& item : items) w.print_line(item);
  // Lines are printed without a check on each, so the result of close decides whether the write
  // counts as good.
  return w.close();
}

}  // namespace

HeaderGlobals& header_globals() {
  static HeaderGlobals g;
  return g;
}

// Assigns into the one static object, so references already taken from header_globals() stay
// valid. Coord_Limits becomes all zeros, which Within_Coord_Limits takes as no limits.
void reset_header_globals() { header_globals() = HeaderGlobals{}; }

// The result is an absolute unit name on both paths. The negated comparison on the factor also
// sends a zero, negative or NaN factor to "PSIA".
std::string Patm_Unit_Name() {
  const std::string unit = nv::shell::Buffer_To_Text(Get_Hdr_Text(nv::store::kAtmosphereUnitItem), 0);
  // A name the one table does not know is read as psi: the unit read is
  // shown, not the name ("BARA" over values in psi).
  if (!nv::shell::Unit_Known("PUS", unit) || !(nv::shell::Get_Unit_Factor("PUS", unit) > 0)) return "PSIA";
  return nv::shell::Absolute_Pressure_Unit(unit);
}

// An empty result can mean a blank item, an item number out of range or no store call; callers
// cannot tell these apart.
std::string Get_Hdr_Text(int16_t item) {
  const LibraryCalls& c = library_calls();
  if (!c.GetHdrVal || item < 0 || item >= kHeaderItems) return {};
  std::string buf = nv::shell::Make_Text_Buffer(kHeaderSlot - 1);
  buf.push_back('\0');  // room for the store's end mark beyond the 257
  c.GetHdrVal(item, buf.data());
  return nv::shell::Buffer_To_Text(buf, 0);
}

// Tries the stored text first, then the built-in item. Load_Header_Globals asks for item 95 within
// the int16_t range, so a stored "99999" is refused and the built-in "3" is used.
int32_t Get_Hdr_Whole(int16_t item, int32_t lo, int32_t hi) {
  int32_t v = 0;
  if (nv::platform::to_whole(nv::shell::Text_To_Num(Get_Hdr_Text(item)), lo, hi, v)) return v;
  // Must come before the subscript below, which has no range check of its own.
  if (item < 0 || item >= kHeaderItems) return 0;
  return nv::platform::whole_or(nv::platform::vb_val(built_in_header()[size_t(item)]), 0, lo, hi);
}

// Does nothing for an item out of range. Longer text is cut, not refused: of 300 characters the
// first 256 are kept.
void set_hdr_text(int16_t item, std::string_view text) {
  const LibraryCalls& c = library_calls();
  if (!c.SetHdrVal || item < 0 || item >= kHeaderItems) return;
  // The slot holds at most 256 characters.
  std::string buf = nv::shell::Make_Dll_Buffer(text.substr(0, kHeaderSlot - 1));
  c.SetHdrVal(item, buf.c_str());
}

// When the disk search finds nothing, the path is tried as given. A negative result from the
// library comes back as empty text, the same as a blank item.
std::string Read_Hdr_File_Value(std::string_view path, int16_t item) {
  const LibraryCalls& c = library_calls();
  if (!c.GetValFromHdrFile) return {};
  std::string native = find_file_on_disk(path);
  if (native.empty()) native = std::string(path);
  std::string buf(kHeaderSlot, ' ');
  buf.push_back('\0');
  if (c.GetValFromHdrFile(native.c_str(), kHeaderTag, buf.data(), item) < 0) return {};
  return nv::shell::Buffer_To_Text(buf, 0);
}

// Mode 4 takes a name without extension and adds ".hdr"; the other modes use the name unchanged as
// the target path.
int16_t Hdr_File_IO(int16_t mode, std::string_view name) {
  const LibraryCalls& c = library_calls();
  if (mode == 4) {
    std::string path = std::string(name) + ".hdr";
    std::string native = find_file_on_disk(path);
    if (native.empty()) {
      show(msg::kHeaderFilePrefix + path + msg::kHeaderNotFoundSuffix);
      return -1;
    }
    if (!c.HdrIo) {
      show(msg::kErrorReadingHeader);
      return -1;
    }
    // Leaves before the derived values are touched, so they are rebuilt only after a read that
    // succeeded.
    if (c.HdrIo(native.c_str(), kHeaderTag, 1) < 0) return -1;
    Load_Header_Globals();
    return 0;
  }
  // The write below saves what the store holds, so the versions, the design method and the results
  // flag must be put into it first.
  Set_File_Version_Fields(0);
  set_hdr_text(92, std::to_string(nv::shell::model_values().Design_Method));
  set_hdr_text(112, std::to_string(nv::shell::model_values().Design_Results_Current));
  return Write_Hdr_Block(name) ? 0 : -1;
}

bool Write_Hdr_Block(std::string_view path) {
  const LibraryCalls& c = library_calls();
  const std::string native = nv::shell::to_native_path(path);
  return c.HdrIo && c.HdrIo(native.c_str(), kHeaderTag, 0) >= 0;
}

std::string Unknown_Header_Units_Text() {
  return nv::units::unknown_units_text(
      nv::units::unknown_header_units([](int i) { return Get_Hdr_Text(static_cast<int16_t>(i)); }));
}

std::vector<std::pair<std::string, std::string>> Unknown_Header_Unit_Rows() {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& u :
       nv::units::unknown_header_units([](int i) { return Get_Hdr_Text(static_cast<int16_t>(i)); })) {
    // Searching backwards from position 0 is a test for a leading "The ", which is dropped: "The
    // Base Pressure" becomes "Base Pressure Unit:".
    const std::string what = u.caption.rfind("The ", 0) == 0 ? u.caption.substr(4) : u.caption;
    rows.push_back({what + " Unit:", "\"" + u.name + "\" Unknown - Read As " + u.base});
  }
  return rows;
}

// Expects Design_Method and the coordinate unit in the shell's model values to be current, since
// both are used here and neither is read from the header.
void Load_Header_Globals() {
  HeaderGlobals& g = header_globals();
  auto& v = nv::shell::model_values();
  auto item = [](int i) { return Get_Hdr_Text(static_cast<int16_t>(i)); };
  auto num = [&](int i) { return nv::shell::Text_To_Num(item(i)); };

  g.Size_Group_List_Name = item(103);
  // The fallback name is also stored in the header, so a later save carries it.
  if (g.Size_Group_List_Name.empty()) {
    g.Size_Group_List_Name = read_size_group_name(v.Design_Method);
    set_hdr_text(103, g.Size_Group_List_Name);
  }
  g.Design_Factor = num(10);
  g.Viscosity_Unit_Name = item(5);
  g.Viscosity_Unit_Factor = factor("VUS", g.Viscosity_Unit_Name);
  g.Heating_Value_Unit_Name = item(9);
  v.Heating_Value_Unit_Factor = factor("HVUS", g.Heating_Value_Unit_Name);
  g.Pressure_Unit_Name = item(1);
  v.Pressure_Unit_Factor = static_cast<float>(factor("PUS", g.Pressure_Unit_Name));
  // Needs the factor set on the line before. An item 0 of "2" in a unit worth 14.5 psi gives 29
  // psi.
  v.Base_Pressure_Psi = static_cast<float>(num(0) * v.Pressure_Unit_Factor);
  v.Temperature_Unit_Name = item(3);
  v.Base_Temperature_R = nv::shell::Temp_To_Rankine(v.Temperature_Unit_Name, static_cast<float>(num(2)));
  g.Elevation_Unit_Name = item(4);
  g.Elevation_Unit_Factor = factor("ZUS", g.Elevation_Unit_Name);
  g.Efficiency_Unit_Name = item(7);
  v.Efficiency_Unit_Factor = static_cast<float>(factor("EUS", g.Efficiency_Unit_Name));
  g.Velocity_Unit_Name = item(46);
  g.Velocity_Unit_Factor = factor("VELUS", g.Velocity_Unit_Name);
  g.Patm_Method = static_cast<int16_t>(Get_Hdr_Whole(95, INT16_MIN, INT16_MAX));

  // "0" counts as blank here, because it is no table name.
  std::string sizing_table = item(48);
  if (sizing_table.empty() || sizing_table == "0") set_hdr_text(48, "pipe");
  for (int i = 0; i < 6; ++i)
    if (item(63 + i).empty())
      set_hdr_text(static_cast<int16_t>(63 + i), kDefaultTableNames[static_cast<size_t>(i)]);
  // A zero counts as not set, so items 51 and 52 cannot keep one. The built-in header leaves both
  // empty, and a model made from it gets 2.5 and .15 here.
  if (num(51) == 0) set_hdr_text(51, "2.5");
  if (num(52) == 0) set_hdr_text(52, ".15");

  // Comes last because it passes on the values derived above. The two numbers are already in psi
  // and Rankine, while the names are those the header uses.
  Send_Base_Conditions(v.Base_Pressure_Psi, v.Base_Temperature_R, g.Pressure_Unit_Name,
                       v.Temperature_Unit_Name, g.Viscosity_Unit_Name, g.Heating_Value_Unit_Name);
  Apply_Global_Units(g.Velocity_Unit_Name, g.Elevation_Unit_Name, v.Coord_Units, g.Velocity_Unit_Factor,
                     v.Efficiency_Unit_Factor, v.Coord_Unit_Factor, model_neighbours().Coord_Tolerance);
}

void Send_Base_Conditions(float base_pressure, float base_temperature, std::string_view pressure_unit,
                          std::string_view temperature_unit, std::string_view viscosity_unit,
                          std::string_view heating_value_unit) {
  const LibraryCalls& c = library_calls();
  // A string_view need not end in a null character, so the names are copied to get C strings for
  // both calls.
  std::string p(pressure_unit), t(temperature_unit), vu(viscosity_unit), hv(heating_value_unit);
  if (c.SetBaseCond)
    c.SetBaseCond(base_pressure, base_temperature, p.c_str(), t.c_str(), vu.c_str(), hv.c_str());
  if (c.Solver_SetBaseCond)
    c.Solver_SetBaseCond(base_pressure, base_temperature, p.c_str(), t.c_str(), vu.c_str(), hv.c_str());
}

void Apply_Global_Units(std::string_view velocity_unit, std::string_view elevation_unit,
                        std::string_view coordinate_unit, double velocity_factor, double efficiency_factor,
                        double coordinate_factor, double tolerance) {
  const LibraryCalls& c = library_calls();
  std::string vel(velocity_unit), elev(elevation_unit), coord(coordinate_unit);
  if (c.SetGlobalUnits)
    c.SetGlobalUnits(vel.c_str(), elev.c_str(), coord.c_str(), static_cast<float>(velocity_factor),
                     static_cast<float>(efficiency_factor), static_cast<float>(coordinate_factor),
                     static_cast<float>(tolerance));
  // Runs even when the library call is missing. It looks at the shell's Coord_Units, not at the
  // coordinate_unit argument, so that value must be set before this is called.
  Set_Coord_Limits();
}

void Set_Coord_Limits() {
  auto& limits = header_globals().Coord_Limits;
  if (is_lat_long(nv::shell::model_values().Coord_Units))
    limits = {-180, 180, -85, 85};
  else
    limits = {-999999999, 999999999, -999999999, 999999999};
}

// The edges belong to the model: with latitude and longitude limits, X 180 and Y 85 pass and X
// 180.1 does not. Once limits are set, a NaN fails the comparisons and is outside.
bool Within_Coord_Limits(double x, double y) {
  const auto& l = header_globals().Coord_Limits;
  if (l[1] <= l[0] || l[3] <= l[2]) return true;  // no limits set
  return x >= l[0] && x <= l[1] && y >= l[2] && y <= l[3];
}

std::string Coord_Limits_Words() {
  const auto& l = header_globals().Coord_Limits;
  using nv::platform::vb_cstr;
  return "Coordinate Past The Model's Limits (X From " + vb_cstr(l[0]) + " To " + vb_cstr(l[1]) +
         ", Y From " + vb_cstr(l[2]) + " To " + vb_cstr(l[3]) + ")";
}

// Gives the solver the address of the store's header block, not a text copy. -1 means that the
// block or the solver call is missing; otherwise the solver's own result is returned.
int16_t Send_Header_To_Solver(int16_t flag) {
  const LibraryCalls& c = library_calls();
  const void* block = c.GetHdrAddress ? c.GetHdrAddress() : nullptr;
  if (!block) return -1;
  if (!c.Solver_SetHdrData) return -1;
  const auto& v = nv::shell::model_values();
  // The default in the header's unit, so its factor makes it Btu/cf.
  double heating_value = Default_Value_In_Model_Unit(2) * v.Heating_Value_Unit_Factor;
  const std::string& model = nv::shell::settings_globals().Current_Model;
  return c.Solver_SetHdrData(block, flag, static_cast<float>(heating_value), v.Design_Method, model.c_str());
}

// An empty source means dft_header.ini in the settings folder, and a source that cannot be opened
// is replaced by the built-in items without a report. An empty target writes nothing and returns
// true.
bool Load_Default_Header(std::string_view source, std::string_view target) {
  std::vector<std::string> items;
  std::string src =
      source.empty() ? nv::shell::settings_globals().Settings_Folder + "dft_header.ini" : std::string(source);
  std::string native = find_file_on_disk(src);
  if (native.empty() || !read_header_lines(native, items)) items = built_in_header();
  // A new model computes its atmosphere: with no method, gauge pressures
  // would be taken as absolute.
  if (items.size() > 95 && items[95].find_first_not_of(" \t") == std::string::npos)
    items[95] = kNewPatmMethod;
  return target.empty() || write_new_header(items, target);
}

bool Write_Header_Of_Open_Model(std::string_view target) {
  std::vector<std::string> items(kHeaderItems);
  for (int i = 0; i < kHeaderItems; ++i) items[size_t(i)] = Get_Hdr_Text(static_cast<int16_t>(i));
  // The design method comes from the shell, as in Hdr_File_IO, because the stored item is only
  // brought up to date when a header is saved.
  items[92] = std::to_string(nv::shell::model_values().Design_Method);
  return write_new_header(items, target);
}

}  // namespace nv::model
