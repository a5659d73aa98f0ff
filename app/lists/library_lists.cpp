#include "lists/library_lists.h"

#include <map>
#include <vector>

#include "base/path_text.h"
#include "base/shell_globals.h"
#include "lists/enumerations.h"
#include "lists/file_lists.h"
#include "platform/ansi.h"

namespace nv::lists {
namespace {

// Library files in the property folder, by key: the pattern and whether an
// empty entry comes first.
const std::map<std::string, std::pair<const char*, bool>>& library_files() {
  static const std::map<std::string, std::pair<const char*, bool>> m = {
      {"COMP_LUT", {"*.cpf", false}},      {"FAC", {"*.fac", false}},       {"FITTING_LUT", {"*.fpf", false}},
      {"PIPE_LUT", {"*.ppf", false}},      {"PFS", {"*.pfs", false}},       {"REG_LUT", {"*.rpf", false}},
      {"REG_SIZE_TABLE", {"*.rtb", true}}, {"VALVE_LUT", {"*.vpf", false}}, {"WELL_LUT", {"*.wpf", false}},
      {"METER_LUT", {"*.mpf", false}},
  };
  return m;
}

const std::map<std::string, std::vector<EnumRow>>& equations() {
  static const std::map<std::string, std::vector<EnumRow>> m = {
      {"EQ_RLF",
       {{"American AFV", 3},
        {"Anderson Greenwood 90", 14},
        {"API 520", 13},
        {"ASME BPV", 12},
        {"Equimeter", 2},
        {"Fisher", 0},
        {"Grove 80", 8},
        {"Grove 900", 6},
        {"ISA-S75.01", 5},
        {"Mooney", 7},
        {"Rockwell", 1}}},
      {"EQ_VALVE", {{"Check", 9}, {"Crane", 1}, {"Rockwell", 2}}},
      {"EQ_EFV", {{"In-Line Insert", 0}}},
  };
  return m;
}

const char* const kSheetKinds[] = {"compressor", "efv",    "fitting", "meter", "pipe",
                                   "regulator",  "relief", "valve",   "well"};

}  // namespace

void Make_Library_List(ListControl& control, const std::string& key, int16_t clear) {
  if (clear) control.clear();
  std::string k = nv::platform::ascii_upper(key);
  const auto& g = nv::shell::settings_globals();
  if (auto it = library_files().find(k); it != library_files().end()) {
    if (it->second.second) control.add_item("");
    add_file_names(control, g.Property_Folder, it->second.first, false);
    return;
  }
  if (k == "EQ_REG") {
    // The regulator equations are the enumeration's rows.
    std::vector<EnumRow> rows;
    double none = 0;
    enum_rows("EQ_REG", none, rows);
    add_rows(control, rows);
    return;
  }
  if (auto it = equations().find(k); it != equations().end()) {
    add_rows(control, it->second);
    return;
  }
  for (const char* kind : kSheetKinds) {
    if (k != "PDF_" + nv::platform::ascii_upper(kind)) continue;
    control.add_item("");
    std::string folder = nv::shell::with_trailing_separator(g.Specifications_Folder + kind);
    add_file_names(control, folder, "*.pdf", true);
    return;
  }
  if (k == "SIZE_GROUP_ALL") {
    for (int n = 0; n < 100; ++n) control.add_item("Group-" + std::to_string(n + 1), n);
  }
  // "FITTING" and every other key add nothing.
}

}  // namespace nv::lists
