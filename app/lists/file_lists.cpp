#include "lists/file_lists.h"

#include <cstring>
#include <map>
#include <vector>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "lists/enumerations.h"
#include "lists/folder_listing.h"
#include "lists/list_seams.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "store/nv10gdi.h"

namespace nv::lists {
namespace {

using Getter = double (*)(int16_t, char*, int16_t);

struct FileKey {
  std::string nv::shell::SettingsGlobals::*folder;
  std::vector<std::string> patterns;
  bool whole;        // the whole file name, else less its extension
  bool blank_first;  // an empty entry ahead of the names
};

const std::map<std::string, FileKey>& file_keys() {
  using G = nv::shell::SettingsGlobals;
  static const std::map<std::string, FileKey> m = {
      {"BMP", {&G::Images_Folder, {"*.bmp"}, false, false}},
      {"BMPJPG", {&G::Images_Folder, {"*.bmp", "*.jpg"}, true, false}},
      {"IMAGE", {&G::Images_Folder, {"*.bmp", "*.jpg", "*.dxf"}, true, false}},
      {"COMP_LUT", {&G::Property_Folder, {"*.cpf"}, false, false}},
      {"FITTING_LUT", {&G::Property_Folder, {"*.fpf"}, false, false}},
      {"PIPE_LUT", {&G::Property_Folder, {"*.ppf"}, false, false}},
      {"REG_LUT", {&G::Property_Folder, {"*.rpf"}, false, false}},
      {"VALVE_LUT", {&G::Property_Folder, {"*.vpf"}, false, false}},
      {"WELL_LUT", {&G::Property_Folder, {"*.wpf"}, false, false}},
      {"DDF", {&G::Definitions_Folder, {"*.ddf"}, false, true}},
      {"TDF", {&G::Definitions_Folder, {"*.tdf"}, false, true}},
      {"LST", {&G::Datalists_Folder, {"*.lst"}, false, true}},
      {"DFT", {&G::Support_Settings_Folder, {"*.dfs"}, false, false}},
      {"FAC", {&G::Support_Settings_Folder, {"*.fac"}, false, false}},
      {"PFS", {&G::Support_Settings_Folder, {"*.pfs"}, false, false}},
      {"SIZE_SPEC", {&G::Support_Settings_Folder, {"*.qwk"}, false, false}},
      {"TXT", {&G::Text_Folder, {"*.txt"}, false, false}},
      {"HDR", {&G::Model_Folder, {"*.hdr"}, false, false}},
  };
  return m;
}

struct TableKey {
  int flag;  // index into Property_Table_Valid
  Getter get;
  int16_t include_code, name_code;
  bool trim_both;    // else cut at the NUL and right-trimmed
  const char* lead;  // a fixed first entry
  bool record_data;  // the record number as item data
};

const std::map<std::string, TableKey>& table_keys() {
  static const std::map<std::string, TableKey> m = {
      {"COMP", {2, GetCLutVal, 11, 12, true, nullptr, false}},
      {"COMPRESSOR", {2, GetCLutVal, 11, 12, true, nullptr, false}},
      {"REG", {1, GetRLutVal, 9, 10, true, nullptr, false}},
      {"REGULATOR", {1, GetRLutVal, 9, 10, true, nullptr, false}},
      {"VALVE", {3, GetVLutVal, 2, 3, true, nullptr, false}},
      {"WELL", {4, GetWLutVal, 4, 5, false, "Unique", false}},
      {"FITTING", {5, GetFLutVal, 10, 5, false, nullptr, true}},
  };
  return m;
}

std::string record_name(Getter get, int16_t row, int16_t code, bool trim_both) {
  char buf[128] = {};
  get(row, buf, code);
  std::string s(buf, strnlen(buf, 40));
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  if (trim_both) {
    std::size_t i = 0;
    while (i < s.size() && blank(s[i])) ++i;
    s.erase(0, i);
  }
  return s;
}

void add_table(ListControl& c, const TableKey& t) {
  if (list_seams().Property_Table_Valid[t.flag] < 1) return;
  if (t.lead) c.add_item(t.lead);
  char none[128] = {};
  double count = t.get(0, none, 1);
  for (int32_t r = 1; r <= count && r <= INT16_MAX; ++r) {
    if (t.get(int16_t(r), none, t.include_code) == 0) continue;
    c.add_item(record_name(t.get, int16_t(r), t.name_code, t.trim_both), t.record_data ? r : 0);
  }
}

void add_pipe_table(ListControl& c) {
  char none[128] = {};
  int16_t count = int16_t(GetPLutVal(0, none, 13));
  if (count != 0) {
    for (int16_t r = 1; r <= count && r > 0; ++r)
      if (int16_t(GetPLutVal(r, none, 4)) != 0) c.add_item(record_name(GetPLutVal, r, 6, false));
    return;
  }
  if (list_seams().Property_Table_Valid[0] <= 0 || !list_seams().Load_Pipe_Table) return;
  // The store holds no pipe table yet: load the one the defaults name.
  const auto& g = nv::shell::settings_globals();
  std::string name = nv::model::Read_Hdr_File_Value(g.Settings_Folder + "dft_header.ini", 65);
  std::string path = g.Property_Folder + name + ".ppf";
  if (list_seams().Load_Pipe_Table(path, 0) <= 0) return;
  count = int16_t(GetPLutVal(0, none, 13));
  for (int16_t r = 1; r <= count && r > 0; ++r) c.add_item(record_name(GetPLutVal, r, 6, false));
}

}  // namespace

std::string without_extension(const std::string& name) {
  return name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
}

void add_file_names(ListControl& c, const std::string& folder, const std::string& pattern, bool whole,
                    const std::string& lead) {
  for (const std::string& n : list_folder(folder, pattern))
    c.add_item(lead + (whole ? n : without_extension(n)));
}

void Make_File_List(ListControl& combo, const std::string& key, int16_t clear) {
  if (clear) combo.clear();
  std::string k = nv::platform::ascii_upper(key);
  const auto& g = nv::shell::settings_globals();
  if (auto it = file_keys().find(k); it != file_keys().end()) {
    const FileKey& f = it->second;
    if (f.blank_first) combo.add_item("");
    bool skip_as_laid = k == "TDF" && nv::shell::model_values().Design_Method == 101;
    for (const std::string& p : f.patterns) {
      for (const std::string& n : list_folder(g.*f.folder, p)) {
        if (skip_as_laid && nv::platform::ascii_upper(n).find("_ASLAID") != std::string::npos) continue;
        combo.add_item(f.whole ? n : without_extension(n));
      }
    }
    return;
  }
  if (k == "HDR+") {
    add_file_names(combo, g.Model_Folder, "*.hdr", false, "...");
    add_file_names(combo, g.Support_Settings_Folder, "*.hdr", false);
    return;
  }
  if (auto it = table_keys().find(k); it != table_keys().end()) {
    add_table(combo, it->second);
    return;
  }
  if (k == "PIPE") {
    add_pipe_table(combo);
    return;
  }
  if (k == "EQ_PIPE") {
    combo.add_item("Pipe Assignment", 0);
    combo.add_item("TracPipe", 39);
    return;
  }
  std::string text;
  double value = 0;
  Make_Enum_List(k, 0, &combo, text, value);
}

}  // namespace nv::lists
