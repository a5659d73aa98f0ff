/*
 * Gives the load updates one indexed view of an attached attribute table, whether it is CSV or
 * read through a dynaset. The constructor settles which of the two it is and fixes the record
 * count; field_names() and value() go back to the shared attribute state on each call. The table
 * must therefore stay attached, with its rows unchanged, while the object is in use.
 */
#include "analysis/loads/load_table.h"

#include <algorithm>

#include "data/attributes/att_types.h"
#include "data/attributes/csv_att.h"
#include "data/attributes/record_access.h"

namespace nv::analysis {

LoadTable::LoadTable(int16_t kind) : kind_(kind) {
  if (kind < 0 || kind >= nv::data::kAttKinds) return;
  auto& k = nv::data::att_state().kinds[size_t(kind)];
  if (k.settings.Attached == 0) return;
  csv_ = k.settings.File_Type == nv::data::kAttCsv;
  if (csv_) {
    // Entry 0 is the header line and the last entry stands past the end.
    const int32_t entries = int32_t(k.CSV_Index.entries.size());
    // With 5 entries and a row count of 4 this gives min(4, 5) - 1 = 3 records, and value(2) reads
    // entry 3.
    count_ = std::max<int32_t>(0, std::min(k.settings.CSV_Row_Count, entries) - 1);
    usable_ = true;
    return;
  }
  if (!k.Dynaset) return;
  k.Dynaset->MoveLast();
  k.Dynaset->MoveFirst();
  const nv::dbtable::Table& t = k.Dynaset->table();
  // If row 1 of rows 0 to 2 is deleted, record 1 is row 2.
  for (int32_t r = 0; r < t.row_count(); ++r)
    if (!t.row(r).deleted) rows_.push_back(r);
  count_ = int32_t(rows_.size());
  usable_ = true;
}

std::vector<std::string> LoadTable::field_names() const {
  std::vector<std::string> names;
  if (!usable_) return names;
  auto& k = nv::data::att_state().kinds[size_t(kind_)];
  if (csv_) {
    for (int16_t f = 1; f <= k.settings.Field_Count && size_t(f) < k.Field_Defs.size(); ++f)
      names.push_back(k.Field_Defs[size_t(f)].Field_Name);
  } else {
    for (const auto& f : k.Dynaset->table().fields()) names.push_back(f.name);
  }
  return names;
}

std::string LoadTable::value(int32_t i, const std::string& field) const {
  if (!usable_ || field.empty() || i < 0 || i >= count_) return "";
  auto& k = nv::data::att_state().kinds[size_t(kind_)];
  if (csv_) {
    const int16_t no = nv::data::CSV_DB_Field_No(field, k.settings.Field_Count, k.Field_Defs);
    if (no < 1) return "";
    return nv::data::CSV_DB_Read_Value(k.CSV_File, no, k.CSV_Index.entries[size_t(i) + 1],
                                       k.settings.Field_Count);
  }
  // Several fields read from one record move the cursor only once.
  if (k.Dynaset->record() != rows_[size_t(i)]) k.Dynaset->go_to(rows_[size_t(i)]);
  if (k.Dynaset->table().field_index(field) < 0) return "";
  return nv::data::Get_Att_Scan_Value(kind_, field, 0);
}

}  // namespace nv::analysis
