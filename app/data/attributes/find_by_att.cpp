#include "data/attributes/find_by_att.h"

#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "data/attributes/csv_att.h"
#include "data/attributes/record_access.h"
#include "lists/list_control.h"
#include "platform/ansi.h"
#include "platform/dbtable/table.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/model/exports_annotation.h"

namespace nv::data {

namespace {

using nv::platform::ascii_upper;

bool starts_with(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

std::string quoted_literal(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("''") : std::string(1, c);
  return q + "'";
}

int32_t item_of_link(int16_t kind, const std::string& link) {
  const std::string l = nv::shell::Buffer_To_Text(link);
  return kind == kAttCust ? FindCustByLinkID(l.c_str(), 1, 0) : FindPipeByLinkID(l.c_str(), 1, 0);
}

bool searchable_table(int16_t t) { return t == 2 || t == 3 || t == 6 || t == 7 || t == 8 || t == 9; }

AttKindState* searched_kind(int16_t kind) {
  if (kind != kAttCust && kind != kAttPipe) return nullptr;
  AttKindState& k = att_state().kinds[size_t(kind)];
  return k.settings.Attached != 0 ? &k : nullptr;
}

// The dynaset's next or first match, turned into the item through its key.
int32_t find_in_table(AttKindState& k, int16_t kind, const std::string& criteria, bool next, bool& failed) {
  failed = false;
  if (!k.Dynaset) {
    failed = true;
    return 0;
  }
  nv::dbtable::Recordset& d = *k.Dynaset;
  bool found = next ? d.FindNext(criteria) : d.FindFirst(criteria);
  if (!found) {
    failed = !d.last_error().empty();
    return 0;
  }
  return item_of_link(kind, d.value(k.settings.Key_Field));
}

// The kind searched, or null after the message (not attached) or the beep
// (no table type); the busy pointer on and a "NEXT " prefix taken off.
AttKindState* begin_search(int16_t kind, std::string& text, bool& next) {
  AttKindState* k = searched_kind(kind);
  if (!k) {
    nv::platform::msg_box("Database Not Attached Or Not Connected...", "Norvanta Error...", NV_MB_CRITICAL);
    return nullptr;
  }
  if (k->settings.File_Type == 0) {
    nv::platform::beep();
    return nullptr;
  }
  nv::shell::Set_Busy_Pointer(-1);
  next = starts_with(ascii_upper(text), "NEXT ");
  if (next) text = text.substr(5);
  return k;
}

enum class Test { Contains, NotContains, Equals };

bool passes(Test t, const std::string& value, const std::string& text) {
  if (t == Test::Contains) return value.find(text) != std::string::npos;
  if (t == Test::NotContains) return value.find(text) == std::string::npos;
  return value == text;
}

}  // namespace

int32_t Find_Item_By_Att_Value(std::string& text, int16_t kind) {
  bool next = false;
  AttKindState* k = begin_search(kind, text, next);
  if (!k) return 0;
  Test test = Test::Equals;
  std::string tail;
  if (starts_with(ascii_upper(text), "LIKE ")) {
    text = text.substr(5);
    test = Test::Contains;
    tail = " LIKE " + quoted_literal("*" + text + "*");
  } else if (starts_with(ascii_upper(text), "NOT LIKE ")) {
    text = text.substr(9);
    test = Test::NotContains;
    tail = " NOT LIKE " + quoted_literal("*" + text + "*");
  } else if (starts_with(text, " ")) {
    tail = text;
  } else {
    tail = " = " + quoted_literal(text);
  }
  int32_t result = 0;
  bool failed = false;
  const Att_Settings& s = k->settings;
  if (searchable_table(s.File_Type) || (s.File_Type == kAttCsv && kind == kAttPipe)) {
    result = find_in_table(*k, kind, "[" + s.Desc_Field + "]" + tail, next, failed);
  } else if (s.File_Type == kAttCsv) {
    std::vector<Att_Field_Def>& defs = k->Field_Defs;
    const int16_t desc = CSV_DB_Field_No(s.Desc_Field, s.Field_Count, defs);
    const int16_t key = CSV_DB_Field_No(s.Key_Field, s.Field_Count, defs);
    text = ascii_upper(text);
    Att_Settings& w = k->settings;
    // The rows after the last match, or from the first again after the last row.
    int32_t first = next && w.CSV_Last_Row + 1 < w.CSV_Row_Count ? w.CSV_Last_Row + 1 : 1;
    for (int32_t r = first; r < w.CSV_Row_Count && size_t(r) < k->CSV_Index.entries.size(); ++r) {
      const CSV_Index_Entry& e = k->CSV_Index.entries[size_t(r)];
      if (!passes(test, ascii_upper(CSV_DB_Read_Value(k->CSV_File, desc, e, w.Field_Count)), text)) continue;
      w.CSV_Last_Row = r;
      result = item_of_link(kind, CSV_DB_Read_Value(k->CSV_File, key, e, w.Field_Count));
      break;
    }
  }
  nv::shell::Set_Busy_Pointer(0);
  if (failed) {
    nv::platform::msg_box("Find Statement Has Failed - Please Check The Statement Syntax...",
                          "Norvanta Error...", NV_MB_CRITICAL);
    nv::platform::beep();
    nv::shell::settings_globals().Dialog_Result = -1;
  }
  return result;
}

int32_t Find_Item_By_Att_Criteria(std::string& text, int16_t kind) {
  const auto& sep = nv::shell::text_conversion_state().Locale_Separators;
  if (sep.mapped)
    if (size_t p = text.find(sep.decimal); p != std::string::npos) text[p] = '.';
  bool next = false;
  AttKindState* k = begin_search(kind, text, next);
  if (!k) return 0;
  std::string criteria = text;
  if (size_t p = text.find_first_of("<>="); p != std::string::npos) {
    const std::string label = ascii_upper(nv::shell::Buffer_To_Text(text.substr(0, p)));
    for (int16_t i = 1; i <= k->settings.Field_Count && size_t(i) < k->Field_Defs.size(); ++i)
      if (ascii_upper(k->Field_Defs[size_t(i)].Display_Text) == label) {
        criteria = ascii_upper(k->Field_Defs[size_t(i)].Field_Name) + " " + text.substr(p);
        break;
      }
  }
  int32_t result = 0;
  bool failed = false;
  if (searchable_table(k->settings.File_Type)) result = find_in_table(*k, kind, criteria, next, failed);
  nv::shell::Set_Busy_Pointer(0);
  if (failed) {
    nv::platform::beep();
    nv::shell::settings_globals().Dialog_Result = -1;
  }
  return result;
}

namespace {

bool filter_passes(int16_t filter, int16_t type, bool text_as_number) {
  if (filter == 1)
    return nv::dbtable::is_number_type(type) || (text_as_number && type == nv::dbtable::kTypeText);
  if (filter == 2) return type == nv::dbtable::kTypeText || type == nv::dbtable::kTypeFixedText;
  return true;
}

}  // namespace

bool Fill_Att_DB_Fields(nv::lists::ListControl& list, const std::string& path, int16_t filter, int16_t blank,
                        int16_t file_type) {
  const bool csv = file_type == kAttCsv;
  if (!csv && !(file_type == 2 || file_type == 3 || file_type == 8 || is_stored_def_type(file_type)))
    return false;
  const std::string on_disk = nv::model::find_file_on_disk(path);
  if (on_disk.empty()) return false;
  // From here the list holds only this file's fields: one that cannot be
  // read leaves none of an earlier file's.
  list.clear();
  if (blank != 0) list.add_item("");
  std::vector<std::pair<std::string, int16_t>> fields;
  bool read = false;
  if (csv) {
    CsvFile f;
    std::vector<Att_Field_Def> defs;
    read = f.open(on_disk);
    if (read) {
      int16_t n = CSV_DB_Read_Fields(f, defs);
      for (int16_t i = 1; i <= n; ++i)
        fields.emplace_back(defs[size_t(i)].Field_Name, nv::dbtable::kTypeText);
    }
  } else {
    nv::dbtable::Table t;
    read = file_type == 8 ? nv::dbtable::read_xls(on_disk, t) : nv::dbtable::read_dbf(on_disk, t);
    // A linked table's field types are not read: it lists under filter 0 only.
    if (read)
      for (const auto& f : t.fields())
        fields.emplace_back(f.name, is_stored_def_type(file_type) ? int16_t(-1) : f.type);
  }
  for (const auto& [name, type] : fields)
    if (filter == 0 || (type >= 0 && filter_passes(filter, type, true))) list.add_item(name);
  return read;
}

void Fill_Att_Field_List(nv::lists::ListControl& list, int16_t clear, int16_t filter, int16_t blank,
                         int16_t kind) {
  if (clear != 0) list.clear();
  if (blank != 0) list.add_item("");
  if (kind < 0 || kind >= kAttKinds) return;
  const AttKindState& k = att_state().kinds[size_t(kind)];
  for (int16_t i = 1; i <= k.settings.Field_Count && size_t(i) < k.Field_Defs.size(); ++i)
    if (filter_passes(filter, k.Field_Defs[size_t(i)].Field_Type, false))
      list.add_item(k.Field_Defs[size_t(i)].Field_Name);
}

namespace {

const Att_Field_Def* query_def(int16_t kind, int32_t k) {
  if (kind < 0 || kind >= kAttKinds) return nullptr;
  const AttKindState& st = att_state().kinds[size_t(kind)];
  if (k < 1 || k > st.settings.Field_Count || size_t(k) >= st.Field_Defs.size()) return nullptr;
  return &st.Field_Defs[size_t(k)];
}

}  // namespace

int16_t att_query_field_type(int16_t kind, int32_t k) {
  const Att_Field_Def* d = query_def(kind, k);
  if (!d) return -1;
  const AttKindState& st = att_state().kinds[size_t(kind)];
  if (st.settings.File_Type == kAttCsv) return 10;
  if (st.Dynaset) {
    const int f = st.Dynaset->table().field_index(nv::platform::ascii_upper(d->Field_Name));
    if (f >= 0) return st.Dynaset->table().fields()[size_t(f)].type;
  }
  return d->Field_Type;
}

bool att_query_coded(int16_t kind, int32_t k) {
  const Att_Field_Def* d = query_def(kind, k);
  return d && d->Field_Type == 3 && !d->Data_List_Name.empty();
}

bool att_query_value(int16_t kind, const std::string& key, int32_t k, std::string& value, int16_t& type) {
  value.clear();
  type = 10;
  if (kind < 0 || kind >= kAttKinds) return false;
  AttKindState& st = att_state().kinds[size_t(kind)];
  if (st.settings.Attached == 0) return false;
  if (st.settings.File_Type == kAttCsv) {
    const int32_t entry = CSV_DB_Find_Key(key, st.settings.CSV_Row_Count, st.CSV_Index);
    if (entry < 1 || size_t(entry) >= st.CSV_Index.entries.size()) return false;
    if (k == 0) return true;
    if (k < 1 || k > st.settings.Field_Count) return false;
    value = CSV_DB_Read_Value(st.CSV_File, int16_t(k), st.CSV_Index.entries[size_t(entry)],
                              st.settings.Field_Count);
    return true;
  }
  if (!Find_Att_Record(kind, key, 0)) return false;
  if (k == 0) return true;
  const Att_Field_Def* d = query_def(kind, k);
  if (!d) return false;
  type = att_query_field_type(kind, k);
  value = Get_Att_Value(kind, d->Field_Name, 0);
  return true;
}

}  // namespace nv::data
