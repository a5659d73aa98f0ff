#include "exchange/v9_seams.h"

#include <array>

#include "base/seam_binders.h"
#include "data/attributes/att_types.h"
#include "data/attributes/data_lists.h"
#include "editing/annotation_records.h"
#include "editing/edit_customers.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "editor/tap_pipe.h"
#include "proptables/facility_types.h"
#include "proptables/property_tables.h"

namespace nv::model {
namespace {

V9Seams defaults() {
  V9Seams s;
  s.Init_Gtx_Record = [](int32_t record) { nv::editor::Init_Gtx_Record(record); };
  s.Init_Ugd_Record = [](int32_t record) { nv::editor::Init_Ugd_Record(record); };
  s.Init_Node_Record = [](int32_t record, int16_t copy_last) {
    nv::editor::Init_Node_Record(record, copy_last);
  };
  s.Init_Pipe_Record = [](int32_t record, int16_t kind, int16_t copy_last) {
    nv::editor::Init_Pipe_Record(record, copy_last, kind);
  };
  s.Init_Cust_Record = [](int32_t record, int16_t copy_last) {
    nv::editor::Init_Cust_Record(record, copy_last);
  };
  s.Get_Pipe_Str = [](int32_t record, int32_t code) { return nv::editor::Get_Pipe_Str(record, code); };
  s.Get_Cust_Str = [](int32_t record, int32_t code) { return nv::editor::Get_Cust_Str(record, code); };
  // The importers' tap: the pipe and the point given, so it never waits.
  s.CMD_Tap_Pipe = [](int32_t link, int32_t& node, int16_t undo, int16_t mode, double x, double y, float z) {
    nv::editor::CMD_Tap_Pipe(link, node, undo, mode, x, y, z);
  };
  s.Check_Property_Tables = [](int16_t mode) { nv::tables::Check_Property_Tables(mode); };
  s.Apply_Fac_Defaults = [] { nv::tables::Apply_Fac_Defaults(); };
  s.Save_Preview = nv::base::standin("V9Seams.Save_Preview", [](const std::string&) {});
  return s;
}

}  // namespace

V9Seams& v9_seams() {
  static V9Seams s = defaults();
  return s;
}

void reset_v9_seams() { v9_seams() = defaults(); }

}  // namespace nv::model

namespace nv::model {

namespace {
// The definition version text of the 9.x files, which the attribute layer
// does not keep.
std::array<std::string, 3>& definition_versions() {
  static std::array<std::string, 3> v;
  return v;
}
}  // namespace

AttLinkSettings v9_att_link(int16_t kind) {
  AttLinkSettings a;
  if (kind < 0 || kind >= nv::data::kAttKinds) return a;
  a.definition_version = definition_versions()[size_t(kind)];
  const nv::data::AttKindState& k = nv::data::att_state().kinds[size_t(kind)];
  const nv::data::Att_Settings& s = k.settings;
  a.file_type = s.File_Type;
  a.file_name = s.File_Name;
  a.address_field = s.Desc_Field;
  a.link_id_field = s.Key_Field;
  a.total_load_field = s.Load_Field;
  a.total_load_units = s.Load_Units;
  a.sql_text = s.SQL_Text;
  a.load_update_method = s.Update_By;
  a.value_field_1 = s.Update_Field_1;
  a.value_field_2 = s.Update_Field_2;
  a.zero_loads = s.Zero_Loads;
  a.connected = s.Link_On;
  a.attached = s.Attached;
  a.relative_path = s.Use_Model_Folder;
  a.field_count = s.Field_Count;
  a.fields.assign(1, AttFieldDefinition{});
  for (size_t i = 1; i < k.Field_Defs.size(); ++i) {
    const nv::data::Att_Field_Def& d = k.Field_Defs[i];
    a.fields.push_back({d.Field_Name, d.Field_Type, d.Field_Width, d.Display_Text, d.Display_Flag,
                        d.Edit_Flag, d.Data_List_Name});
  }
  for (size_t i = 1; i < k.Data_Lists.size(); ++i) a.data_lists.push_back(k.Data_Lists[i].name);
  return a;
}

void set_v9_att_link(int16_t kind, const AttLinkSettings& a) {
  if (kind < 0 || kind >= nv::data::kAttKinds) return;
  nv::data::AttKindState& k = nv::data::att_state().kinds[size_t(kind)];
  nv::data::Att_Settings& s = k.settings;
  definition_versions()[size_t(kind)] = a.definition_version;
  s.File_Type = a.file_type;
  s.File_Name = a.file_name;
  s.Desc_Field = a.address_field;
  s.Key_Field = a.link_id_field;
  s.Load_Field = a.total_load_field;
  s.Load_Units = a.total_load_units;
  s.SQL_Text = a.sql_text;
  s.Update_By = a.load_update_method;
  s.Update_Field_1 = a.value_field_1;
  s.Update_Field_2 = a.value_field_2;
  s.Zero_Loads = a.zero_loads;
  s.Link_On = a.connected;
  s.Attached = a.attached;
  s.Use_Model_Folder = a.relative_path;
  s.Field_Count = a.field_count;
  k.Field_Defs.assign(1, nv::data::Att_Field_Def{});
  for (size_t i = 1; i < a.fields.size(); ++i) {
    const AttFieldDefinition& d = a.fields[i];
    k.Field_Defs.push_back({d.name, d.type_code, d.width, d.display_text, d.display, d.data_list, d.edit});
  }
  const int16_t t = a.file_type;
  if (t == 6 || t == 7 || t == 9 || t == 10) nv::data::Load_Att_Data_Lists(kind);
}

}  // namespace nv::model
