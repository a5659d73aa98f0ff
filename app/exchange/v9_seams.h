// What the version 9 exchange calls of other modules: the record
// initialisers and the two link-ID texts of the feature operations and the
// editor's tap (these start as the editor's own), the property table check and facility
// defaults, and the editor's preview. A member whose owner comes later
// starts with the behaviour the owner promises (do-nothing where nothing is
// promised back) and the owner binds the real one; tests bind fakes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nv::model {

// One field definition of a linked attribute table.
struct AttFieldDefinition {
  std::string name;
  int16_t type_code = 0;
  int16_t width = 0;
  std::string display_text;
  int16_t display = 0;
  int16_t edit = 0;
  std::string data_list;
};

// The attribute-link record of one item kind (0 customers, 1 pipes, 2 nodes).
struct AttLinkSettings {
  std::string definition_version;
  int16_t file_type = 0;
  std::string file_name;
  std::string address_field, link_id_field, total_load_field, total_load_units;
  std::string sql_text;
  int16_t load_update_method = 0;
  std::string value_field_1, value_field_2;
  int16_t zero_loads = 0;
  int16_t connected = 1;
  int16_t attached = 0;
  int16_t relative_path = 0;
  int16_t field_count = 0;
  std::vector<AttFieldDefinition> fields{AttFieldDefinition{}};  // 1 to field_count
  std::vector<std::string> data_lists;                           // loaded list names
};

struct V9Seams {
  // Feature operations: the defaults of new records (record number; the
  // link's element kind; the copy-last flag) and the link-ID texts.
  std::function<void(int32_t record)> Init_Gtx_Record;
  std::function<void(int32_t record)> Init_Ugd_Record;
  std::function<void(int32_t record, int16_t copy_last)> Init_Node_Record;
  std::function<void(int32_t record, int16_t kind, int16_t copy_last)> Init_Pipe_Record;
  std::function<void(int32_t record, int16_t copy_last)> Init_Cust_Record;
  std::function<std::string(int32_t record, int32_t code)> Get_Pipe_Str;
  std::function<std::string(int32_t record, int32_t code)> Get_Cust_Str;
  // Editing commands: taps the link at a point; node comes back (0 none).
  // Given the link and a point, the tap never waits for the user.
  std::function<void(int32_t link, int32_t& node, int16_t undo, int16_t mode, double x, double y, float z)>
      CMD_Tap_Pipe;
  // Table support.
  std::function<void(int16_t mode)> Check_Property_Tables;
  std::function<void()> Apply_Fac_Defaults;
  // Editor: the preview picture of a model, and the repaint's colour flag.
  std::function<void(const std::string& base)> Save_Preview;
  int16_t Pipe_Color_Refresh = 0;
};

V9Seams& v9_seams();
void reset_v9_seams();

// The attribute-link record of a kind as the 9.x files hold it, read from
// and written into the attribute layer's settings of that kind (nv::data);
// writing a linked kind loads its data lists.
AttLinkSettings v9_att_link(int16_t kind);
void set_v9_att_link(int16_t kind, const AttLinkSettings& settings);

}  // namespace nv::model
