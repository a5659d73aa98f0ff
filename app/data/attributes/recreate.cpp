/*
 * Rebuilds a kind's table under new field definitions. The live rows are copied by field name into
 * a table in memory, which is written to a temporary file and attached through Open_Att_DB. The
 * old state is held until that succeeds and put back if it does not, and Dialog_Result carries the
 * outcome to the caller.
 */
#include "data/attributes/recreate.h"

#include <filesystem>

#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/work_folder.h"
#include "data/attributes/att_tables.h"
#include "data/attributes/attach.h"
#include "platform/dbtable/table.h"
#include "platform/ui_hooks.h"

namespace nv::data {

namespace {

// Errors go into ec and are not looked at, so a file that does not exist is no failure.
void remove_with_memo(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  std::filesystem::path memo(path);
  memo.replace_extension(".dbt");
  std::filesystem::remove(memo, ec);
}

void failed() {
  nv::platform::msg_box(
      "An Error Occured While Recreating The Database. Data May Have Been Lost. Check Data Changes Before "
      "Saving "
      "The Model...",
      "Norvanta Error...", NV_MB_CRITICAL);
  nv::shell::settings_globals().Dialog_Result = -1;
}

}  // namespace

void Recreate_Att_DB(int16_t kind, const std::vector<Att_Field_Def>& defs, int16_t count) {
  if (kind < 0 || kind >= kAttKinds) return;
  AttKindState& k = att_state().kinds[size_t(kind)];
  auto& g = nv::shell::settings_globals();
  g.Dialog_Result = 0;
  const std::string base = nv::shell::Work_Folder() + "temp9999";
  const std::string rebuilt = base + att_table_extension(kind);
  remove_with_memo(base + ".dbf");
  nv::shell::model_io_state().Model_Saved = 0;
  if (!k.Dynaset) return failed();

  // kept starts with the blank slot 0 that definitions carry, while fields starts at 0, so kept[i
  // + 1] describes fields[i].
  std::vector<Att_Field_Def> kept{Att_Field_Def{}};
  std::vector<nv::dbtable::Field> fields;
  for (int16_t i = 1; i <= count && size_t(i) < defs.size(); ++i) {
    const Att_Field_Def& d = defs[size_t(i)];
    if (d.Field_Type == -1) continue;
    kept.push_back(d);
    // Only the text types 10 and 18 pass their width on; the others are given 0.
    const bool text = d.Field_Type == 10 || d.Field_Type == 18;
    fields.push_back({d.Field_Name, d.Field_Type, text ? d.Field_Width : int16_t(0)});
  }
  nv::dbtable::Table t;
  t.name = "temp9999";
  t.set_fields(fields);
  const nv::dbtable::Table& old = k.Dynaset->table();
  // Each old field's place in the new table, by name.
  std::vector<int> target(old.fields().size(), -1);
  // A renamed or dropped field finds no match and stays -1, so its data is not carried over.
  for (size_t f = 0; f < old.fields().size(); ++f) target[f] = t.field_index(old.fields()[f].name);
  for (int32_t r = 0; r < old.row_count(); ++r) {
    const nv::dbtable::Row& row = old.row(r);
    // Deleted rows are left behind, so record numbers can differ afterwards.
    if (row.deleted) continue;
    std::vector<std::string> values(fields.size());
    for (size_t f = 0; f < row.values.size(); ++f) {
      if (target[f] < 0) continue;
      std::string v = row.values[f];
      // Done before the value is fitted to the new field, so a blank number turned into a text
      // field arrives as "0".
      if (v.empty() && nv::dbtable::is_number_type(old.fields()[f].type)) v = "0";
      // A value the new field cannot hold leaves it empty.
      if (!t.normalise(target[f], v)) v.clear();
      values[size_t(target[f])] = std::move(v);
    }
    t.add_row(std::move(values));
  }
  if (!nv::dbtable::write_dbf(rebuilt, t)) return failed();

  // Attach the rebuilt table; only then does the old working copy go.
  AttKindState previous = k;
  k.Field_Defs = kept;
  // Slot 0 is not counted: three definitions with one dropped leave kept at size 3 and the count
  // at 2.
  k.settings.Field_Count = int16_t(kept.size() - 1);
  Open_Att_DB(kind, 0, 1, base);
  if (k.settings.Attached == 0) {
    k = std::move(previous);
    remove_with_memo(rebuilt);
    return failed();
  }
  const std::string old_copy = previous.settings.Work_File;
  // If both names were the same, the removal would delete the file just attached.
  if (!old_copy.empty() && old_copy != k.settings.Work_File) {
    remove_with_memo(old_copy);
    std::error_code ec;
    for (const char* ext : {".inf", ".mdx"}) {
      std::filesystem::path p(old_copy);
      p.replace_extension(ext);
      std::filesystem::remove(p, ec);
    }
  }
  remove_with_memo(rebuilt);
  nv::shell::model_io_state().Model_Saved = 0;
}

}  // namespace nv::data
