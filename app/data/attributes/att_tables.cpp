#include "data/attributes/att_tables.h"

#include <algorithm>
#include <filesystem>

#include "base/model_io.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/work_folder.h"
#include "data/attributes/ddf_file.h"
#include "platform/ansi.h"
#include "platform/dbtable/table.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/model/exports_records.h"

namespace nv::data {

namespace {

void remove_quietly(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

void model_changed() { nv::shell::model_io_state().Model_Saved = 0; }

std::string folder_of(const std::string& path) {
  std::string d = nv::model::Get_Dir_Part(path);
  return d.empty() ? "." : d;
}

Att_Field_Def default_def(const char* name, int16_t type, int16_t width, const char* text, int16_t flags) {
  return Att_Field_Def{name, type, width, text, flags, "", flags};
}

// A store text value of up to 256 bytes, trimmed as the keys are.
std::string store_text(double (*get)(int32_t, char*, int32_t), int32_t i, int32_t code) {
  std::string b(257, '\0');
  get(i, b.data(), code);
  return nv::shell::Buffer_To_Text(b.c_str());
}

AttItemCalls default_item_calls() {
  AttItemCalls c;
  c.item_count = [](int16_t kind) -> int32_t {
    char b[257] = {};
    if (kind == kAttCust) return int32_t(GetCdtVal(1, b, 448));
    if (kind == kAttPipe) return int32_t(GetPdtVal(0, b, 100));
    return int32_t(GetNdtVal(0, b, 368));
  };
  c.link_id = [](int16_t kind, int32_t i) -> std::string {
    if (kind == kAttCust) return store_text(GetCdtVal, i, 422);
    if (kind == kAttPipe) return store_text(GetPdtVal, i, 43);
    char b[257] = {};
    return std::to_string(int32_t(GetNdtVal(i, b, 377)));
  };
  c.set_linked = [](int16_t kind, int32_t i) {
    char b[8] = {};
    if (kind == kAttCust && GetCdtVal(i, b, 425) == 0) SetCdtVal(i, 425, "", 1);
    if (kind == kAttPipe && GetPdtVal(i, b, 58) == 0) SetPdtVal(i, 58, "", 1);
  };
  c.set_link_id = [](int16_t kind, int32_t i, const std::string& link) {
    std::string b = nv::shell::Make_Dll_Buffer(link);
    if (kind == kAttCust)
      SetCdtVal(i, 422, b.c_str(), 0);
    else if (kind == kAttPipe)
      SetPdtVal(i, 43, b.c_str(), 0);
    else
      SetNdtVal(i, 377, b.c_str(), nv::platform::vb_val(link));
  };
  return c;
}

}  // namespace

AttItemCalls& att_item_calls() {
  static AttItemCalls c = default_item_calls();
  return c;
}
void reset_att_item_calls() { att_item_calls() = default_item_calls(); }

std::string Get_Att_Type_Name(int16_t code) {
  switch (code) {
    case 3:
      return "Integer - Short";
    case 4:
      return "Integer - Long";
    case 6:
      return "Float - Single";
    case 7:
    case 19:
    case 20:
    case 21:
      return "Float - Double";
    case 10:
      return "Text";
    default:
      return "";
  }
}

std::string att_table_extension(int16_t kind) {
  static const char* const ext[] = {".cdb", ".pdb", ".ndb"};
  return kind >= 0 && kind < kAttKinds ? ext[kind] : "";
}

namespace {

// A field of a linked table that no definition describes: shown and
// editable, but for the key, which the items' link ids own.
void linked_field_flags(Att_Field_Def& d) {
  const bool key = nv::platform::ascii_upper(nv::shell::Buffer_To_Text(d.Field_Name)) == "LINK_ID";
  d.Display_Flag = key ? 0 : 1;
  d.Edit_Flag = key ? 0 : 1;
}

}  // namespace

int16_t Make_Default_Att_Defs(std::vector<Att_Field_Def>& defs, int16_t kind, const AttKindState& k) {
  if (k.Table_Set && !k.Table_Set->table().fields().empty()) {
    const auto& fields = k.Table_Set->table().fields();
    defs.assign(fields.size() + 1, Att_Field_Def{});
    for (size_t i = 0; i < fields.size(); ++i) {
      // The table's own name and width too: every lookup is by name.
      Att_Field_Def& d = defs[i + 1];
      d.Field_Name = fields[i].name;
      d.Display_Text = fields[i].name;
      d.Field_Type = fields[i].type;
      d.Field_Width = fields[i].size;
      linked_field_flags(d);
    }
    return int16_t(fields.size());
  }
  defs = {Att_Field_Def{}, default_def("LINK_ID", 10, kLinkIdWidth, "Link ID Number", 0),
          default_def("DESCRIPT", 10, 40, "Description", 1), default_def("COMMENT", 10, 250, "Comments", 1)};
  if (kind == kAttCust) defs.push_back(default_def("LOAD", 7, 0, "Total Load", 1));
  return int16_t(defs.size() - 1);
}

int16_t Linked_Defs_From_External(std::vector<Att_Field_Def>& defs, int16_t count) {
  std::vector<Att_Field_Def> out{Att_Field_Def{}};
  bool key = false;
  for (int16_t i = 1; i <= count && size_t(i) < defs.size(); ++i) {
    Att_Field_Def d = defs[size_t(i)];
    d.Field_Name = nv::platform::ascii_upper(nv::shell::Buffer_To_Text(d.Field_Name));
    linked_field_flags(d);
    if (d.Field_Name == "LINK_ID") {
      // The key holds the items' link ids, whatever the file kept there.
      key = true;
      d.Field_Type = 10;
      d.Field_Width = std::max(d.Field_Width, kLinkIdWidth);
    }
    out.push_back(std::move(d));
  }
  if (out.size() == 1) return 0;
  if (!key) out.insert(out.begin() + 1, default_def("LINK_ID", 10, kLinkIdWidth, "Link ID Number", 0));
  defs = std::move(out);
  return int16_t(defs.size() - 1);
}

bool build_empty_att_table(const std::string& folder, const std::string& table,
                           std::vector<Att_Field_Def>& defs, int16_t count) {
  nv::dbtable::Table t;
  t.name = table;
  std::vector<nv::dbtable::Field> fields;
  for (int16_t i = 1; i <= count && size_t(i) < defs.size(); ++i) {
    Att_Field_Def& d = defs[size_t(i)];
    if (d.Field_Type < 0) d.Field_Type = 10;
    const bool text = d.Field_Type == 10 || d.Field_Type == 18;
    fields.push_back({d.Field_Name, d.Field_Type, text ? d.Field_Width : int16_t(0)});
  }
  t.set_fields(std::move(fields));
  std::string dir = folder.empty() ? "." : folder;
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
  return nv::dbtable::write_dbf(dir + table + ".dbf", t);
}

int16_t Build_Att_Table_From_DDF(int16_t kind, const std::string& table, const std::string& work_path,
                                 const std::string& definition, int16_t ask) {
  if (kind < 0 || kind >= kAttKinds) return 0;
  AttKindState& k = att_state().kinds[size_t(kind)];
  remove_quietly(work_path);
  std::vector<Att_Field_Def> defs;
  int16_t n = Read_DDF_File(nv::shell::settings_globals().Definitions_Folder + definition + ".ddf", defs);
  if (n == 0) {
    if (ask != 0) {
      nv::platform::msg_box("Attribute Data Defition Not Found Or Empty...", "Norvanta Error...",
                            NV_MB_CRITICAL);
      return 0;
    }
    n = Make_Default_Att_Defs(defs, kind, AttKindState{});
  }
  build_empty_att_table(folder_of(work_path), table, defs, n);
  model_changed();
  k.Field_Defs = defs;
  return n;
}

void Build_Att_Table_From_Defs(int16_t kind, const std::string& table, const std::string& work_path) {
  if (kind < 0 || kind >= kAttKinds) return;
  AttKindState& k = att_state().kinds[size_t(kind)];
  remove_quietly(work_path);
  int16_t n = k.settings.Field_Count;
  if (n < 1) n = Make_Default_Att_Defs(k.Field_Defs, kind, AttKindState{});
  build_empty_att_table(folder_of(work_path), table, k.Field_Defs, n);
  model_changed();
}

void Make_Att_DB_File(const std::string& target, int16_t kind, const std::vector<Att_Field_Def>& defs,
                      int16_t count) {
  nv::shell::Set_Busy_Pointer(-1);
  const std::string temp = nv::shell::Work_Folder() + "tempatt";
  remove_quietly(temp + ".dbf");
  nv::shell::settings_globals().Dialog_Result = 0;
  std::vector<Att_Field_Def> d = defs;
  const std::string dest = target + (kind == 9 ? "" : att_table_extension(kind));
  bool ok = build_empty_att_table(folder_of(temp), "tempatt", d, count);
  if (ok) {
    // Beside the target first, then renamed over it: a failure keeps it.
    nv::dbtable::Table t;
    ok = nv::dbtable::read_dbf(temp + ".dbf", t) && nv::dbtable::write_dbf(dest, t);
  }
  if (!ok) {
    nv::shell::Set_Busy_Pointer(0);
    nv::platform::msg_box("An Error Occured While Creating The Database...", "Norvanta Error...",
                          NV_MB_CRITICAL);
    nv::shell::settings_globals().Dialog_Result = -1;
  }
  remove_quietly(temp + ".dbf");
  remove_quietly(temp + ".dbt");  // the memo of a long text column goes too
  model_changed();
  nv::shell::Set_Busy_Pointer(0);
}

void Create_Att_DB(int16_t kind, const std::string& table, const std::string& work_path,
                   const std::string& definition, int16_t ask) {
  if (kind < 0 || kind >= kAttKinds) return;
  AttKindState& k = att_state().kinds[size_t(kind)];
  remove_quietly(work_path);
  if (k.settings.Field_Count < 1)
    k.settings.Field_Count = Build_Att_Table_From_DDF(kind, table, work_path, definition, ask);
  else
    Build_Att_Table_From_Defs(kind, table, work_path);
  AttItemCalls& calls = att_item_calls();
  const int32_t count = calls.item_count(kind);
  bool renumber = false;
  if (count > 0)
    renumber = nv::platform::msg_box("Create New Link ID Number For Each Record...", "Norvanta Message...",
                                     NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES;
  std::string dir = folder_of(work_path);
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
  nv::dbtable::Table t;
  if (!nv::dbtable::read_dbf(dir + table + ".dbf", t)) return;  // the opener reports it
  const int key = t.field_index("LINK_ID");
  int16_t new_step = 1;  // one undo step for the whole renumbering
  for (int32_t i = 1; i <= count; ++i) {
    std::string link = calls.link_id(kind, i);
    if (renumber) {
      link = std::to_string(i);
      calls.journal(kind, i, new_step);
      calls.set_link_id(kind, i, link);
    }
    // Every item has its row now: it is joined to the table.
    calls.set_linked(kind, i);
    std::vector<std::string> values(t.fields().size());
    if (key >= 0) {
      values[size_t(key)] = nv::shell::Buffer_To_Text(link);
      if (!t.normalise(key, values[size_t(key)])) values[size_t(key)].clear();
    }
    t.add_row(std::move(values));
  }
  nv::dbtable::write_dbf(dir + table + ".dbf", t);
  model_changed();
}

void Add_Att_Record(int16_t kind, const std::string& link) {
  if (kind < 0 || kind >= kAttKinds) return;
  AttKindState& k = att_state().kinds[size_t(kind)];
  if (k.settings.Attached == 0 || !k.Dynaset) return;
  k.Dynaset->AddNew();
  const std::string id = nv::shell::Buffer_To_Text(link);
  // A row whose key cannot hold the item's link ID would be found by no
  // item: it is not added, and said so.
  if (k.Dynaset->table().field_index("LINK_ID") >= 0 && !k.Dynaset->set_value("LINK_ID", id)) {
    k.Dynaset->CancelUpdate();
    nv::platform::msg_box("The Attribute Record Of " + id +
                              " Was Not Added - The Link ID Does Not Fit The Table's LINK_ID Field...",
                          "Norvanta Warning...", NV_MB_OK | NV_MB_EXCLAMATION);
    return;
  }
  k.Dynaset->Update();
}

}  // namespace nv::data
