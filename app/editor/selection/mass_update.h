// The per-record half of a mass update: one setter per item kind writing
// one field of one record (value form, arithmetic on the current value,
// unit factors, type restrictions, the unique-name rule, text
// replacement), with the display refresh each change needs; and the
// keyed-text setter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nv::editor {

// Refresh results: 0 none, 1 label or symbol, 2 colour or line, 3
// facility, group, name or link ID, 4 a field of the to-node; -1 the value
// was refused (a strict number that is not a number) and nothing changed;
// kValuePastRange the record's new value would be past what the solve takes
// (a pipe's efficiency, a node's pressure or atmosphere) or past what its
// attribute field holds (the reason in nv::data::att_write_tally()), and it
// keeps its own.
inline constexpr int16_t kValuePastRange = -2;
int16_t Update_Pipe_Value(int32_t record, const std::string& value, int16_t all_records, int16_t op,
                          int16_t field, int32_t list_code, int16_t& new_step);
int16_t Update_Node_Value(int32_t record, const std::string& value, int16_t op, int16_t field,
                          int32_t list_code);
int16_t Update_Cust_Value(int32_t record, const std::string& value, int16_t op, int16_t field,
                          int32_t list_code, int16_t& load_follow_up);
int16_t Update_Gtx_Value(int32_t record, const std::string& value, int16_t field, int32_t list_code,
                         const std::string& search_text);
int16_t Update_Ugd_Value(int32_t record, const std::string& value, int16_t field, int32_t list_code);

// Entries of 40-character key, 256-character text and 40-character value.
struct KeyedText {
  std::string key, text, value;
};
void Set_Keyed_Text(const std::string& key, const std::string& text, int32_t count,
                    std::vector<KeyedText>& entries);

// True when the field takes a strict number; such a value that is not a
// number is refused with a message before any record changes.
bool Strict_Number_Field(int16_t field);
// Records whose new link ID a prefix or suffix made longer than the store
// keeps (links 20, customers 40 characters), counted for the report.
int32_t& mass_update_cut_count();
bool Check_Update_Value(int16_t field, const std::string& value);

}  // namespace nv::editor
