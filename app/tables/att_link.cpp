/*
 * Gives the table windows a flat view of one attribute kind, taken from the state the attribute
 * layer keeps for it. The settings are built anew from that state at each request and compared
 * with a cached copy, so callers can hold a reference. The value functions work on the record the
 * attribute layer has current, so a key is looked up before fields are read or written. An edit
 * goes by field name to the layer's update, whose result and note decide the message shown and the
 * answer given.
 */
#include "tables/att_link.h"

#include <QComboBox>
#include <array>
#include <cmath>

#include "data/attributes/att_types.h"
#include "data/attributes/csv_att.h"
#include "data/attributes/data_lists.h"
#include "data/attributes/record_access.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"

namespace nv::tables {
namespace {

nv::data::AttKindState* state(int16_t kind) {
  if (kind < 0 || kind >= nv::data::kAttKinds) return nullptr;
  return &nv::data::att_state().kinds[size_t(kind)];
}
nv::data::AttKindState* attached(int16_t kind) {
  nv::data::AttKindState* k = state(kind);
  return k && k->settings.Attached != 0 && k->Dynaset ? k : nullptr;
}

AttSettings build(int16_t kind) {
  AttSettings a;
  const nv::data::AttKindState* k = state(kind);
  if (!k) return a;
  const nv::data::Att_Settings& s = k->settings;
  a.attached = s.Attached;
  a.Att_File_Type = s.File_Type;
  // A CSV kind counts as open on its attached flag alone; the other types also need a record set.
  a.database_open = s.Attached != 0 && (k->Dynaset || s.File_Type == nv::data::kAttCsv) ? 1 : 0;
  a.key_field = s.Key_Field.empty() ? "LINK_ID" : s.Key_Field;
  a.link_on = s.Link_On;
  // Element 0 of Field_Defs is no definition, hence the size less one: a count of 12 with 9
  // elements gives 8, and a count of -1 gives 0.
  const int32_t n = std::max<int32_t>(0, std::min<int32_t>(s.Field_Count, int32_t(k->Field_Defs.size()) - 1));
  std::vector<AttField> defs_as_fields;
  for (int32_t i = 1; i <= n; ++i) {
    const nv::data::Att_Field_Def& d = k->Field_Defs[size_t(i)];
    a.definitions.push_back({d.Field_Name, d.Field_Type, d.Field_Width, d.Display_Text, d.Display_Flag,
                             d.Edit_Flag, d.Data_List_Name});
    // AttField and AttDefinition hold the same values in a different member order, so the two
    // initializers are not interchangeable.
    defs_as_fields.push_back({d.Field_Name, d.Field_Type, d.Field_Width, d.Display_Text, d.Data_List_Name,
                              d.Display_Flag, d.Edit_Flag});
  }
  std::vector<AttField> table;
  if (k->Dynaset)
    for (const auto& f : k->Dynaset->table().fields())
      table.push_back({f.name, f.type, f.size, f.name, {}, 1, 0});
  else if (s.File_Type == nv::data::kAttCsv)
    table = defs_as_fields;
  // Node fields get a blank element 0, so that definition 3 is fields[3]; for the other kinds
  // fields starts at 0.
  if (kind == nv::data::kAttNode) {
    a.fields.assign(1, AttField{});
    a.fields.insert(a.fields.end(), defs_as_fields.begin(), defs_as_fields.end());
    a.table_fields = std::move(table);
  } else {
    a.fields = std::move(table);
  }
  return a;
}

}  // namespace

const AttSettings& Att_Settings_Of(int16_t kind) {
  static std::array<AttSettings, 3> cache;
  // Unlike in state, a kind other than 0 and 2 falls to slot 1, so 5 reads as 1.
  const size_t i = kind == 0 ? 0 : kind == 2 ? 2 : 1;
  // Replaced only when it changed, so a reference a caller holds stays good
  // while the link stands as it was.
  AttSettings now = build(int16_t(i));
  if (!(now == cache[i])) cache[i] = std::move(now);
  return cache[i];
}

int32_t att_find_record(int16_t kind, const std::string& key) {
  return nv::data::Find_Att_Record(kind, key, 0) ? 1 : 0;
}

std::string att_field_text(int16_t kind, const std::string& name) {
  if (nv::data::Find_Att_Field(kind, name) != 0) return nv::data::Get_Att_Field_Text(kind, name);
  return nv::data::Get_Att_Value(kind, name, 0);
}

// Get_Att_Column_Text takes the definition before the kind; both are int16_t, so swapped arguments
// would still compile.
std::string att_column_text(int16_t kind, int16_t definition) {
  std::string name;
  return nv::data::Get_Att_Column_Text(definition, kind, name);
}

std::string att_field_name(int16_t kind, int16_t index) {
  const AttSettings& a = Att_Settings_Of(kind);
  const int16_t t = a.Att_File_Type;
  // These types count definitions from 1, the others count table fields from 0: index 1 is the
  // first definition here but the second field below.
  if (t == 6 || t == 7 || t == 9)
    return index >= 1 && size_t(index) < a.definitions.size() ? a.definitions[size_t(index)].name : "";
  const std::vector<AttField>& f = kind == nv::data::kAttNode ? a.table_fields : a.fields;
  return index >= 0 && size_t(index) < f.size() ? f[size_t(index)].name : "";
}

std::string att_value(int16_t kind, int16_t index) {
  bool is_null = false;
  std::string v = att_get_value(kind, "", index, is_null);
  return is_null ? std::string() : v;
}

std::string att_get_value(int16_t kind, const std::string& name, int16_t index, bool& is_null) {
  // Set first, so that the early returns below report null along with the empty text.
  is_null = true;
  nv::data::AttKindState* k = attached(kind);
  if (!k) return {};
  const nv::dbtable::Recordset& rs = k->settings.Seek_Index.empty() ? *k->Dynaset : *k->Table_Set;
  // A name wins over the index, which counts from 0; -1 stands for an index outside the table.
  const int f = name.empty() ? (index >= 0 && size_t(index) < rs.table().fields().size() ? index : -1)
                             : rs.table().field_index(nv::platform::ascii_upper(name));
  if (f < 0 || rs.record() < 0) return {};
  is_null = rs.value(f).empty();
  return nv::data::Get_Att_Value(kind, name.empty() ? std::string() : name, int16_t(f));
}

int32_t att_csv_find_key(int16_t kind, const std::string& key) {
  const nv::data::AttKindState* k = state(kind);
  if (!k || k->settings.Attached == 0 || k->settings.File_Type != nv::data::kAttCsv) return 0;
  return nv::data::CSV_DB_Find_Key(key, k->settings.CSV_Row_Count, k->CSV_Index);
}

std::string att_csv_value(int16_t kind, int16_t field, int32_t entry) {
  const nv::data::AttKindState* k = state(kind);
  // Entry 0 is what att_csv_find_key gives for no match, so it yields an empty text without a
  // read.
  if (!k || entry < 1 || size_t(entry) >= k->CSV_Index.entries.size()) return {};
  return nv::data::CSV_DB_Read_Value(k->CSV_File, field, k->CSV_Index.entries[size_t(entry)],
                                     k->settings.Field_Count);
}

void att_fill_list_combo(QComboBox* combo, const std::string& list, int16_t clear, int16_t kind) {
  if (!combo) return;
  if (clear != 0) combo->clear();
  const nv::data::AttKindState* k = state(kind);
  if (!k || list.empty()) return;
  // Lists and their entries count from 1. The first list of that name is used; an unknown name
  // adds nothing, though clear has already emptied the combo.
  for (size_t i = 1; i < k->Data_Lists.size(); ++i) {
    const nv::data::Data_List& l = k->Data_Lists[i];
    if (l.name != list) continue;
    for (int16_t e = 1; e <= l.count; ++e)
      combo->addItem(QString::fromLatin1(l.texts[size_t(e)].c_str()), int(l.codes[size_t(e)]));
    return;
  }
}

bool att_update_field(int16_t kind, const std::string& field, const std::string& text, double number,
                      bool is_number) {
  nv::data::AttKindState* k = attached(kind);
  if (!k || k->Dynaset->record() < 0) return false;
  const nv::dbtable::Recordset& d = *k->Dynaset;
  const int f = d.table().field_index(nv::platform::ascii_upper(field));
  if (f < 0) return false;
  // A number past any field's reach is given as such, to be refused.
  const std::string value = !is_number              ? text
                            : std::isfinite(number) ? nv::platform::format_double(number)
                                                    : std::string(number > 0 ? "1e999" : "-1e999");
  std::string note;
  const int16_t written =
      nv::data::Update_Att_Value(kind, "", nv::platform::ascii_upper(field), 0, value, &note);
  // A value refused, or held otherwise than typed, is said: the old value
  // stays, or the one held is shown.
  if (!note.empty())
    nv::platform::msg_box(note, written ? "Norvanta Reminder..." : "Norvanta Warning...",
                          NV_MB_OK | (written ? NV_MB_INFORMATION : NV_MB_EXCLAMATION));
  // A value written with a note, such as a number cut to fewer decimals, also answers false.
  return written != 0 && note.empty();
}

bool att_update_definition(int16_t kind, int16_t definition, const std::string& text, double number,
                           bool is_number) {
  const AttSettings& a = Att_Settings_Of(kind);
  if (definition < 1 || size_t(definition) >= a.definitions.size()) return false;
  return att_update_field(kind, a.definitions[size_t(definition)].name, text, number, is_number);
}

}  // namespace nv::tables
