#include "data/attributes/undo_copies.h"

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "data/attributes/att_tables.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"

namespace nv::data {

namespace {

nv::dbtable::Recordset* dynaset(int16_t kind) {
  if (kind < 0 || kind >= kAttKinds) return nullptr;
  AttKindState& k = att_state().kinds[size_t(kind)];
  return k.settings.Attached != 0 ? k.Dynaset.get() : nullptr;
}

std::string link_of(int32_t record, int16_t kind) {
  return nv::shell::Buffer_To_Text(att_item_calls().link_id(kind, record));
}

void set_link(nv::dbtable::Recordset& d, int32_t row, const std::string& link) {
  d.go_to(row);
  d.Edit();
  d.set_value("LINK_ID", link);
  d.Update();
}

// The undo copy's key; ends in "_*" as every shadow row's does.
std::string shadow_key(const std::string& link, int16_t step) {
  return step > 0 ? link + "_" + std::to_string(step) + "_*" : link + "_*";
}

}  // namespace

void Save_Att_Undo_Copy(int32_t record, int16_t kind) {
  if (dynaset(kind)) save_att_undo_copy_of(kind, link_of(record, kind));
}

void Restore_Att_Undo_Copy(int32_t record, int16_t kind) {
  if (dynaset(kind)) restore_att_undo_copy_of(kind, link_of(record, kind));
}

void save_att_undo_copy_of(int16_t kind, const std::string& link_in, int16_t step) {
  if (nv::shell::settings_globals().Preferences[4] == 0) return;
  nv::dbtable::Recordset* d = dynaset(kind);
  const std::string link = nv::shell::Buffer_To_Text(link_in);
  if (!d || !Find_Att_Record(kind, link, 1)) return;
  const std::vector<std::string> values = d->table().row(d->record()).values;
  const std::string shadow = shadow_key(link, step);
  if (!Find_Att_Record(kind, shadow, 3)) {
    Add_Att_Record(kind, shadow);
    d->MoveLast();
  }
  const int key = d->table().field_index("LINK_ID");
  d->Edit();
  for (size_t f = 0; f < values.size(); ++f)
    if (int(f) != key) d->set_value(int(f), values[f]);
  d->Update();
}

void restore_att_undo_copy_of(int16_t kind, const std::string& link_in, int16_t step) {
  nv::dbtable::Recordset* d = dynaset(kind);
  const std::string link = nv::shell::Buffer_To_Text(link_in);
  if (!d || link.empty()) return;
  const std::string shadow = shadow_key(link, step);
  if (Find_Att_Record(kind, link, 1)) {
    const int32_t item_row = d->record();
    if (!Find_Att_Record(kind, shadow, 3)) return;
    const int32_t shadow_row = d->record();
    set_link(*d, item_row, shadow);
    set_link(*d, shadow_row, link);
  } else if (Find_Att_Record(kind, shadow, 3)) {
    set_link(*d, d->record(), link);
  }
}

}  // namespace nv::data
