// Tests of other rooms: a small real attribute table, written by the table
// layer beside a model and attached through the attribute layer's own
// Open_Att_DB (a working copy in the model's folder), as model open does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/shell_globals.h"
#include "data/attributes/att_tables.h"
#include "data/attributes/att_types.h"
#include "data/attributes/attach.h"
#include "lists/list_seams.h"
#include "platform/dbtable/table.h"

namespace nv::data::test {

// One column: its table field and, for the linked kinds, its definition.
struct AttColumn {
  std::string name;
  int16_t type = nv::dbtable::kTypeText;  // 10 text, 3 short (coded with a list), 4 long, 7 double
  int16_t width = 20;
  std::string caption = {};
  std::string list = {};
  int16_t edit = 1, shown = 1;
};

// One folder per test, inside one per test process: runs side by side must
// not share tables, nor a test find what an earlier one left.
inline std::string att_fixture_folder() {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("nv_att_fixture_" + std::to_string(::getpid()));
  // Gone again when the test program ends.
  static const struct Cleanup {
    std::filesystem::path folder;
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    }
  } cleanup{root};
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "outside";
  for (char& c : test)
    if (c == '/') c = '_';
  const std::filesystem::path f = root / test;
  std::filesystem::create_directories(f);
  return f.string() + "/";
}

// Writes the kind's table (type 6, 7, 9: <model> + ".cdb"/".pdb"/".ndb";
// 2, 3: <model>.dbf named in File_Name) with the rows and attaches it keyed
// on key. The definitions come from the columns (empty captions take the
// name). True when attached.
inline bool attach_att_table(int16_t kind, const std::vector<AttColumn>& columns,
                             const std::vector<std::vector<std::string>>& rows,
                             int16_t file_type = kAttLinked, const std::string& key = "LINK_ID",
                             std::string model = {}) {
  if (model.empty()) model = att_fixture_folder() + "fixture" + std::to_string(kind);
  nv::dbtable::Table t;
  std::vector<nv::dbtable::Field> fields;
  for (const AttColumn& c : columns)
    fields.push_back({c.name, c.type, c.type == nv::dbtable::kTypeText ? c.width : int16_t(0)});
  t.set_fields(fields);
  for (const auto& r : rows) t.add_row(r);
  const bool linked = is_linked_type(file_type);
  const std::string file = linked                    ? model + att_table_extension(kind)
                           : file_type == kAttCsv    ? model + ".csv"
                           : file_type == kAttExcel8 ? model + ".xls"
                                                     : model + ".dbf";
  if (file_type == kAttCsv) {
    std::ofstream f(file, std::ios::binary);
    auto line = [&f](const std::vector<std::string>& v) {
      for (size_t i = 0; i < v.size(); ++i) f << (i ? "," : "") << '"' << v[i] << '"';
      f << "\r\n";
    };
    std::vector<std::string> head;
    for (const AttColumn& c : columns) head.push_back(c.name);
    line(head);
    for (const auto& r : rows) line(r);
  } else if (!nv::dbtable::write_dbf(file, t)) {
    return false;
  }
  AttKindState& k = att_state().kinds[size_t(kind)];
  k = AttKindState{};
  k.settings.File_Type = file_type;
  k.settings.File_Name = file;
  k.settings.Key_Field = key;
  k.settings.Link_On = 1;
  if (linked) {
    k.Field_Defs.assign(1, Att_Field_Def{});
    for (const AttColumn& c : columns)
      k.Field_Defs.push_back(
          {c.name, c.type, c.width, c.caption.empty() ? c.name : c.caption, c.shown, c.list, c.edit});
    k.settings.Field_Count = int16_t(columns.size());
  }
  std::string& folder = nv::shell::settings_globals().Settings_Folder;
  const std::string kept = folder;
  folder = std::filesystem::path(model).parent_path().string() + "/";
  Open_Att_DB(kind, 0, 1, model);
  folder = kept;
  return k.settings.Attached != 0;
}

// A panel-style description: fields in order (their codes 1.. follow it),
// rows by key; the table gets a LINK_ID column after the fields.
struct KeyedField {
  std::string Name;
  int16_t Type = 10;
  std::string Display_Text = {};
  int16_t Display_Flag = 1;
  std::string Data_List = {};
  int16_t Edit_Flag = 1;
};
struct KeyedRow {
  std::string Key;
  std::vector<std::string> Values;
};
inline bool attach_keyed(int16_t kind, int16_t file_type, const std::vector<KeyedField>& fields,
                         const std::vector<KeyedRow>& rows,
                         const std::map<std::string, std::map<int16_t, std::string>>& lists = {}) {
  std::vector<AttColumn> columns;
  for (const KeyedField& f : fields)
    columns.push_back({f.Name, f.Type, int16_t(f.Type == 10 ? 40 : 0), f.Display_Text, f.Data_List,
                       f.Edit_Flag, f.Display_Flag});
  columns.push_back({"LINK_ID", 10, 40, "Link ID", "", 0, 0});
  std::vector<std::vector<std::string>> table;
  for (const KeyedRow& r : rows) {
    std::vector<std::string> v = r.Values;
    v.resize(fields.size());
    v.push_back(r.Key);
    table.push_back(v);
  }
  if (!attach_att_table(kind, columns, table, file_type)) return false;
  AttKindState& k = att_state().kinds[size_t(kind)];
  // The definitions are the fields described; the key column has none.
  if (is_linked_type(file_type)) {
    k.Field_Defs.pop_back();
    --k.settings.Field_Count;
  }
  for (const auto& [name, entries] : lists) {
    Data_List l;
    l.name = name;
    for (const auto& [code, text] : entries) l.add(text, code, "");
    k.Data_Lists.push_back(l);
  }
  k.settings.List_Count = int16_t(k.Data_Lists.size() - 1);
  return true;
}
// The values of the key's row without its LINK_ID (the last column);
// empty when none.
inline std::vector<std::string> keyed_values(int16_t kind, const std::string& key) {
  const AttKindState& k = att_state().kinds[size_t(kind)];
  if (!k.Dynaset) return {};
  const nv::dbtable::Table& t = k.Dynaset->table();
  const int f = t.field_index("LINK_ID");
  for (int32_t r = 0; r < t.row_count(); ++r)
    if (!t.row(r).deleted && t.row(r).values[size_t(f)] == key) {
      std::vector<std::string> v = t.row(r).values;
      v.erase(v.begin() + f);
      return v;
    }
  return {};
}

// The kind's rows as the table holds them now (deleted rows left out, and
// the undo shadow rows unless asked for).
inline std::vector<std::vector<std::string>> att_rows(int16_t kind, bool with_shadows = false) {
  std::vector<std::vector<std::string>> out;
  const AttKindState& k = att_state().kinds[size_t(kind)];
  if (!k.Dynaset) return out;
  const nv::dbtable::Table& t = k.Dynaset->table();
  const int key = t.field_index("LINK_ID");
  for (int32_t r = 0; r < t.row_count(); ++r)
    if (!t.row(r).deleted && (with_shadows || key < 0 || !is_shadow_key(t.row(r).values[size_t(key)])))
      out.push_back(t.row(r).values);
  return out;
}

// The pick lists read the kinds' attribute fields as the data room binds
// them at start-up.
inline void bind_att_list_settings() {
  nv::lists::list_seams().Att_Settings = [](int16_t kind) {
    nv::lists::AttSettings a;
    const AttKindState& k = att_state().kinds[size_t(kind)];
    a.Att_File_Type = k.settings.File_Type;
    a.attached = k.settings.Attached;
    a.field_count = k.settings.Field_Count;
    for (size_t i = 1; i < k.Field_Defs.size(); ++i)
      a.fields.push_back(
          {k.Field_Defs[i].Field_Name, k.Field_Defs[i].Display_Text, k.Field_Defs[i].Edit_Flag});
    return a;
  };
}

}  // namespace nv::data::test
