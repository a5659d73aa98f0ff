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
// was refused (no number where the field takes one) and nothing changed;
// kValuePastRange the record's new value would be past what the solve takes
// (a pipe's efficiency, a node's pressure or atmosphere) or past what its
// attribute field holds (the reason in nv::data::att_write_tally()), and it
// keeps its own.
inline constexpr int16_t kValuePastRange = -2;
int16_t Update_Pipe_Value(int32_t record, const std::string& value, int16_t all_records, int16_t op,
                          int16_t field, int32_t list_code, int16_t& new_step);
// The vertices the pipe setter dropped from links it made facilities since
// the last call; the count is given once and starts again at 0.
int32_t Take_Update_Vertices_Dropped();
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

// Why a run of the setters would refuse its value, the first record's
// reason: a text that is no number where the field takes one, a number
// past the field's range for a record (the store's words, "Load",
// "Customer"), a text longer than the field keeps (its width), or a node
// name another node bears or the run gives twice.
struct UpdateRefusal {
  enum Why { None, NotNumber, PastRange, TooLong, NameInUse } why = None;
  std::string what, item;
  int32_t width = 0;
};
// While one lives, the setters write nothing: each value a setter would
// write is asked of the store's table of fields (a number's kind and range
// for this record, a text's width) and the first refusal is kept. A run
// looks over every record so, then writes only when nothing is refused.
class UpdateLook {
 public:
  UpdateLook();
  ~UpdateLook();
  UpdateLook(const UpdateLook&) = delete;
  UpdateLook& operator=(const UpdateLook&) = delete;
  const UpdateRefusal& refusal() const;
};
// Whether the last node, link or customer setter call left its record
// other than it found it: what a run counts.
bool Update_Changed();

}  // namespace nv::editor
