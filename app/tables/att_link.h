// The attribute link of one item kind as the table windows read it, over
// the attribute layer (nv::data): its settings and fields, the record of a
// key, values of the found record, a data list into a combo and the edit
// of one field. Kinds: 0 customers, 1 pipes, 2 nodes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;

namespace nv::tables {

// A field of the open table (from 0) or a definition of a linked kind.
struct AttField {
  std::string name;
  int16_t type = 10;  // 10 text, 18 fixed text, 3 16-bit or coded, 4 32-bit, 6, 7 numbers...
  int16_t size = 10;
  std::string caption{}, data_list{};
  int16_t shown = 1, editable = 1;
  bool operator==(const AttField&) const = default;
};
struct AttDefinition {
  std::string name;
  int16_t type = 10;
  int16_t width = 10;
  std::string display_text{};
  int16_t display = 1, allow_edit = 1;
  std::string data_list{};
  bool operator==(const AttDefinition&) const = default;
};
struct AttSettings {
  int16_t attached = 0;
  int16_t Att_File_Type = 0;
  int16_t database_open = 0;
  std::string key_field = "LINK_ID";
  int16_t link_on = 0;
  // Pipes and customers: the reading record set's fields (from 0; for a
  // CSV table its header's columns). Nodes: the kind's field definitions
  // (from 1; element 0 unused), the open table's fields in table_fields.
  std::vector<AttField> fields;
  // The field definitions (from 1; element 0 unused).
  std::vector<AttDefinition> definitions = std::vector<AttDefinition>(1);
  std::vector<AttField> table_fields;
  bool operator==(const AttSettings&) const = default;
};

// The kind's link as it stands now.
const AttSettings& Att_Settings_Of(int16_t kind);

// The record whose key field equals the key made current: 1 found, 0 not.
int32_t att_find_record(int16_t kind, const std::string& key);
// A field of the found record as shown: by name, coded fields through
// their data list.
std::string att_field_text(int16_t kind, const std::string& name);
// Definition k's shown text of the found record.
std::string att_column_text(int16_t kind, int16_t definition);
// The name of definition k (linked kinds) or of record-set field k.
std::string att_field_name(int16_t kind, int16_t index);
// A field of the found record by name or, with no name, by its record-set
// index from 0; is_null for an empty value.
std::string att_value(int16_t kind, int16_t index);
std::string att_get_value(int16_t kind, const std::string& name, int16_t index, bool& is_null);
// The CSV table's index entry of a key (from 1; 0 none) and column f
// (from 1) of an entry's record.
int32_t att_csv_find_key(int16_t kind, const std::string& key);
std::string att_csv_value(int16_t kind, int16_t field, int32_t entry);
// A data list into a combo, the codes in its item data.
void att_fill_list_combo(QComboBox* combo, const std::string& list, int16_t clear, int16_t kind);
// One field of the found record written: text, or a number when is_number.
// True when the table holds it as given; a value refused (the old one
// kept) or held otherwise (a number cut to its field's decimals) is said in
// a message and answers false, so the caller shows what the table holds.
bool att_update_field(int16_t kind, const std::string& field, const std::string& text, double number,
                      bool is_number);
// The same by definition number (from 1).
bool att_update_definition(int16_t kind, int16_t definition, const std::string& text, double number,
                           bool is_number);

}  // namespace nv::tables
