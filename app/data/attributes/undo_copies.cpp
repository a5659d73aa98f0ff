#include "data/attributes/undo_copies.h"

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "data/attributes/att_tables.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"

namespace nv::data {

namespace {

AttKindState* attached_kind(int16_t kind) {
  if (kind < 0 || kind >= kAttKinds) return nullptr;
  AttKindState& k = att_state().kinds[size_t(kind)];
  return k.settings.Attached != 0 && k.Dynaset ? &k : nullptr;
}

std::string link_of(int32_t record, int16_t kind) {
  return nv::shell::Buffer_To_Text(att_item_calls().link_id(kind, record));
}

// The kind's copies; those of a table opened before this one are gone.
auto& copies_of(AttKindState& k) {
  AttUndoCopies& c = k.Undo_Copies;
  const std::shared_ptr<nv::dbtable::Table> now = k.Dynaset->shared_table();
  if (c.table.lock() != now) {
    c.rows.clear();
    c.table = now;
  }
  return c.rows;
}

// Writes the values into the dynaset's current row, its key kept.
void write_row(nv::dbtable::Recordset& d, const std::vector<std::string>& values) {
  const int key = d.table().field_index("LINK_ID");
  d.Edit();
  for (size_t f = 0; f < values.size(); ++f)
    if (int(f) != key) d.set_value(int(f), values[f]);
  d.Update();
}

}  // namespace

void Save_Att_Undo_Copy(int32_t record, int16_t kind) {
  if (attached_kind(kind)) save_att_undo_copy_of(kind, link_of(record, kind));
}

void Restore_Att_Undo_Copy(int32_t record, int16_t kind) {
  if (attached_kind(kind)) restore_att_undo_copy_of(kind, link_of(record, kind));
}

void save_att_undo_copy_of(int16_t kind, const std::string& link_in, int16_t step) {
  if (nv::shell::settings_globals().Preferences[4] == 0) return;
  AttKindState* k = attached_kind(kind);
  const std::string link = nv::shell::Buffer_To_Text(link_in);
  if (!k || !Find_Att_Record(kind, link, 1)) return;
  nv::dbtable::Recordset& d = *k->Dynaset;
  copies_of(*k)[{link, step}] = d.table().row(d.record()).values;
}

void restore_att_undo_copy_of(int16_t kind, const std::string& link_in, int16_t step) {
  AttKindState* k = attached_kind(kind);
  const std::string link = nv::shell::Buffer_To_Text(link_in);
  if (!k || link.empty()) return;
  auto& rows = copies_of(*k);
  const auto copy = rows.find({link, step});
  if (copy == rows.end()) return;
  nv::dbtable::Recordset& d = *k->Dynaset;
  if (Find_Att_Record(kind, link, 1)) {
    // The row and its copy change places, ready for the opposite step.
    std::vector<std::string> now = d.table().row(d.record()).values;
    write_row(d, copy->second);
    copy->second = std::move(now);
  } else {
    // An item whose row has gone gets it back from the copy.
    Add_Att_Record(kind, link);
    if (Find_Att_Record(kind, link, 3)) write_row(d, copy->second);
    rows.erase(copy);
  }
}

}  // namespace nv::data
