// The query engine: one condition (field code, relation, value) tested on
// every record of one item class, the matches appended to Selection_Set in
// visiting order, or ranked for Min N and Max N; the three comparisons all
// evaluators share; the pipe evaluator; the search driver and the hooks it
// needs of the windows above (table row orders, attribute records).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nv::editor {

// Relation codes (Query_Operator).
enum QueryRelation : int16_t {
  kRelEqual = 0,
  kRelLess = 1,
  kRelGreater = 2,
  kRelLessEqual = 3,
  kRelGreaterEqual = 4,
  kRelMin = 5,
  kRelMax = 6,
  kRelNotEqual = 7,
  kRelLike = 8,
  kRelNotLike = 9,
  kRelStartsWith = 10,
  kRelEndsWith = 11,
  kRelAll = 12,
  kRelEveryRecord = -12,
};

struct QueryState {
  // Element 0 N', then the kept values in rank order.
  std::vector<float> Extreme_Values = std::vector<float>(1, 0);
  // The ranking of one pass: every candidate's value and record in
  // visiting order, sorted once when the pass ends.
  struct Candidate {
    float value;
    int32_t record;
  };
  std::vector<Candidate> Ranking;
  // The flow unit last chosen for a customer load-per-unit condition, and
  // what the units dialog lists (the set's key) and selects, then chose.
  std::string Last_Load_Search_Unit, Search_Unit_Key, Search_Unit_Name;
};
QueryState& query_state();
void reset_query_state();

// What the engine needs of the windows above it.
struct QuerySeams {
  // The record order of the table window that started the search
  // (element 0 the row count), or null: caller 4 pipes, 3 nodes, 64
  // customers.
  std::function<const std::vector<int32_t>*(int16_t caller)> Table_Rows;
  // An attribute field's value for an item's link ID (kind 0 customers,
  // 1 pipes, 2 nodes; k the field's position, from 1): false when the
  // table is not read for the kind or has no record of the key. `type`
  // the field's data type (10 and 18 text, 8 date, else numeric).
  std::function<bool(int16_t kind, const std::string& key, int32_t k, std::string& value, int16_t& type)>
      Att_Value;
  // Whether an attribute field k of the kind names a 16-bit coded data list.
  std::function<bool(int16_t kind, int32_t k)> Att_Coded;
  // The data type of the kind's attribute field k (from 1) as the open
  // table or the definitions give it; -1 when it cannot be read.
  std::function<int16_t(int16_t kind, int32_t k)> Att_Field_Type;
  // The kind's attribute file type (0 none).
  std::function<int16_t(int16_t kind)> Att_File_Type;
  // The search value's units dialog: 0 continue (Search_Unit_Name the
  // unit chosen), -1 cancelled.
  std::function<int16_t()> SetQUS;
  // The search driver (fills Selection_Set).
  std::function<void(int16_t class_field, int16_t field, int16_t relation, const std::string& value_text,
                     int32_t value_code, int16_t kind)>
      Run_Item_Search;
};
QuerySeams& query_seams();
void reset_query_seams();

int16_t Compare_Number(float value, float compare, int16_t& relation, int32_t record);
int16_t Compare_Integer(int32_t value, int32_t compare, int16_t& relation, int32_t record);
int16_t Compare_Text(std::string_view record_text, const std::string& upper_value, int16_t relation,
                     const std::string& find_text, int32_t find_length);

// Starts a Min N (5) or Max N (6) ranking over N' positions; its end
// writes the kept records into Selection_Set 1..N' and their count into
// element 0, and the values into Extreme_Values.
void Begin_Ranking(int16_t relation, int32_t positions);
void End_Ranking(int16_t relation);

// The typed number of a value text, by the query files' rule: its leading
// number as a float, 0 when none. A dialog's typed value reaches here only
// after Typed_Query_Value took it as one number.
float Typed_Number(const std::string& value_text);
// A date text as a whole day count (year-month-day or the user's short
// date); false when blank or not a date.
bool Date_Day_Count(const std::string& text, int32_t& days);

void Query_Pipes(int16_t field, int16_t& relation, const std::string& value_text,
                 const std::string& find_text, int32_t find_length, int32_t record_count, int32_t value_code);

void Query_Nodes(int16_t field, int16_t& relation, const std::string& value_text,
                 const std::string& find_text, int32_t find_length, int32_t record_count, int32_t value_code);

void Query_Custs(int16_t field, int16_t& relation, const std::string& value_text,
                 const std::string& find_text, int32_t find_length, int32_t value_code, int32_t record_count);
void Query_Gtx(int16_t field, int16_t& relation, const std::string& value_text, const std::string& find_text,
               int32_t find_length, int32_t value_code, int32_t record_count);
void Query_Ugd(int16_t field, int16_t& relation, const std::string& value_text, const std::string& find_text,
               int32_t find_length, int32_t value_code, int32_t record_count, int16_t graphic_type);

int16_t Field_Item_Class(int16_t field);
// A node's key in the node attribute table: its name for dBase and Excel
// tables, its internal ID otherwise.
std::string Node_Att_Key(int32_t node, int16_t file_type);
// The hydraulic type whose size/type code fields 53-57 name (regulator,
// compressor, fitting, valve, well); -1 for any other field.
int16_t Size_Code_Link_Type(int16_t field);
// The class a search visits: the class of class_field for every record
// (relation 12 or -12), else the class the search kind names (kind -1 the
// search field's); 0 for a kind that names none.
int16_t Search_Item_Class(int16_t class_field, int16_t field, int16_t relation, int16_t kind);
// The search driver's standard steps: the class, the record count, the
// set sized, the ranking prepared, relation 12, the find text, the
// evaluator called.
void Run_Item_Search(int16_t class_field, int16_t field, int16_t relation, const std::string& value_text,
                     int32_t value_code, int16_t kind);

}  // namespace nv::editor
