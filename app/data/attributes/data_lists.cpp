#include "data/attributes/data_lists.h"

#include <fstream>
#include <sstream>

#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "data/attributes/ddf_file.h"
#include "lists/file_lists.h"
#include "lists/list_control.h"
#include "lists/unit_lists.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"

namespace nv::data {

namespace {

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

bool is_special_key(const std::string& line) {
  std::string u = upper(line);
  return u == kUnitsListKey || u == kPropertyTableKey;
}

bool is_remark(const std::string& line) { return line.rfind("//", 0) == 0; }

// The line reader of the lists: a failed read leaves the line as it was, as
// the old runtime did, so a list cut short takes its missing lines from the
// last one read.
struct ListLines {
  nv::platform::VbTextReader in;
  std::string line;
  bool next() { return in.line_input(line); }
  // The next line that is not a remark; false at the end of the file.
  bool next_entry_line() {
    while (next())
      if (!is_remark(line)) return true;
    return false;
  }
};

void read_special(ListLines& r, Data_List& list, bool layout_91) {
  std::string key = upper(r.line);
  std::string kind;
  if (layout_91) {
    // Pairs after the key: the first line of each is ignored.
    while (r.next()) {
      std::string first = r.line;
      if (!r.next()) {
        if (!is_remark(first)) kind = first;
        break;
      }
      if (!is_remark(r.line)) {
        kind = r.line;
        break;
      }
    }
  } else if (r.next_entry_line()) {
    kind = r.line;
  }
  list.add(key, 0, "");
  list.add(kind, 0, "");
}

void read_entries(ListLines& r, Data_List& list, bool layout_91) {
  for (bool have = true; have; have = r.next()) {
    if (is_remark(r.line)) continue;
    std::string text = r.line;
    bool more = r.next_entry_line();
    int16_t code = int16_of(nv::platform::vb_val(item_of_line(r.line)));
    std::string value = "0";
    if (layout_91) {
      if (more) more = r.next();
      value = nv::platform::vb_cstr(nv::platform::vb_val(item_of_line(r.line)));
    }
    list.add(std::move(text), code, std::move(value));
    if (!more) break;
  }
}

Data_List read_list(nv::platform::VbTextReader in, const std::string& name, bool layout_91) {
  Data_List list;
  list.name = name;
  ListLines r{std::move(in), {}};
  if (layout_91) read_item(r.in);  // the version line
  if (!r.next()) return list;      // an empty file: a list without entries
  if (is_special_key(r.line))
    read_special(r, list, layout_91);
  else
    read_entries(r, list, layout_91);
  return list;
}

int16_t append_list(std::vector<Data_List>& lists, int16_t& count, Data_List list) {
  if (lists.empty()) lists.emplace_back();
  lists.resize(size_t(count) + 1);
  lists.push_back(std::move(list));
  return ++count;
}

int16_t read_file_list(std::vector<Data_List>& lists, int16_t& count, const std::string& name,
                       bool layout_91) {
  nv::platform::VbTextReader in;
  in.open(nv::model::find_file_on_disk(data_list_path(name)));  // unreadable: an empty list
  return append_list(lists, count, read_list(std::move(in), name, layout_91));
}

const Data_List* find_list(const std::string& list_name, int16_t kind) {
  if (list_name.empty() || kind < 0 || kind >= kAttKinds) return nullptr;
  const AttKindState& k = att_state().kinds[size_t(kind)];
  for (int16_t i = 1; i <= k.settings.List_Count && size_t(i) < k.Data_Lists.size(); ++i)
    if (k.Data_Lists[size_t(i)].name == list_name) return &k.Data_Lists[size_t(i)];
  return nullptr;
}

}  // namespace

std::string data_list_path(const std::string& name) {
  return nv::shell::settings_globals().Datalists_Folder + name + ".lst";
}

Data_List read_data_list_text(std::string text, const std::string& name, bool layout_91) {
  nv::platform::VbTextReader in;
  in.open_text(std::move(text));
  return read_list(std::move(in), name, layout_91);
}

int16_t Read_Data_List_91(std::vector<Data_List>& lists, int16_t& count, const std::string& name) {
  return read_file_list(lists, count, name, true);
}

int16_t Read_Data_List_90(std::vector<Data_List>& lists, int16_t& count, const std::string& name) {
  return read_file_list(lists, count, name, false);
}

int16_t Load_Data_List(std::vector<Data_List>& lists, int16_t& count, const std::string& name) {
  if (name.empty()) return 0;
  if (nv::model::find_file_on_disk(data_list_path(name)).empty()) return 0;
  nv::platform::VbTextReader in(nv::model::find_file_on_disk(data_list_path(name)));
  std::string first = read_item(in);
  return first == "9.1" ? Read_Data_List_91(lists, count, name) : Read_Data_List_90(lists, count, name);
}

void Load_Att_Data_Lists(Att_Settings& settings, const std::vector<Att_Field_Def>& defs,
                         std::vector<Data_List>& lists) {
  lists.assign(1, Data_List{});
  int16_t n = 0;
  std::string missing;
  for (int16_t i = 1; i <= settings.Field_Count && size_t(i) < defs.size(); ++i) {
    const std::string& name = defs[size_t(i)].Data_List_Name;
    if (name.empty()) continue;
    bool loaded = false;
    for (int16_t j = 1; j <= n && !loaded; ++j) loaded = lists[size_t(j)].name == name;
    if (loaded) continue;
    if (Load_Data_List(lists, n, name) == 0) missing = name;
  }
  settings.List_Count = n;
  lists.resize(size_t(n) + 1);
  if (!missing.empty()) nv::platform::msg_box(Data_List_Missing_Text(missing), "Norvanta Warning...", NV_MB_EXCLAMATION);
}

std::string Data_List_Missing_Text(const std::string& list_name) {
  return "Data List (" + list_name +
         ") Could Not Be Found In The Specfied Support Files Path. Use The Preference Settings To Change The "
         "Path As Appropriate...";
}

void Load_Att_Data_Lists(int16_t kind) {
  if (kind < 0 || kind >= kAttKinds) return;
  AttKindState& k = att_state().kinds[size_t(kind)];
  Load_Att_Data_Lists(k.settings, k.Field_Defs, k.Data_Lists);
}

std::string Get_List_Text(const std::string& list_name, int16_t code, int16_t kind) {
  const Data_List* list = find_list(list_name, kind);
  if (!list) return std::to_string(code);
  for (int16_t i = 1; i <= list->count; ++i)
    if (list->codes[size_t(i)] == code) return list->texts[size_t(i)];
  return "";
}

int16_t Get_Data_List_Code(const std::string& list_name, const std::string& text, int16_t kind) {
  const Data_List* list = find_list(list_name, kind);
  int16_t code = 0;
  if (list)
    for (int16_t i = 1; i <= list->count; ++i)
      if (list->texts[size_t(i)] == text) code = list->codes[size_t(i)];
  return code;
}

void Fill_Att_List_Combo(nv::lists::ListControl& combo, const std::string& list_name, int16_t clear,
                         int16_t kind) {
  if (clear != 0) combo.clear();
  const Data_List* list = find_list(list_name, kind);
  if (!list || list->count < 1) return;
  const std::string& first = list->texts[1];
  std::string key = list->count >= 2 ? list->texts[2] : "";
  if (first == kPropertyTableKey) {
    nv::lists::Make_File_List(combo, key, 1);
  } else if (first == kUnitsListKey) {
    nv::lists::Make_Unit_List(combo, key, 1);
  } else {
    for (int16_t i = 1; i <= list->count; ++i) combo.add_item(list->texts[size_t(i)], list->codes[size_t(i)]);
  }
}

int32_t Find_Att_Field(const std::string& name, const Att_Settings& settings,
                       const std::vector<Att_Field_Def>& defs) {
  std::string u = upper(name);
  for (int16_t i = 1; i <= settings.Field_Count && size_t(i) < defs.size(); ++i)
    if (upper(defs[size_t(i)].Field_Name) == u) return i;
  return 0;
}

int32_t Find_Att_Field(int16_t kind, const std::string& name) {
  if (kind < 0 || kind >= kAttKinds) return 0;
  const AttKindState& k = att_state().kinds[size_t(kind)];
  return Find_Att_Field(name, k.settings, k.Field_Defs);
}

}  // namespace nv::data
