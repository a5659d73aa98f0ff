// The attribute link of each item kind that carries user attributes
// (customers, pipes, nodes): its settings record, field definitions and the
// data lists those definitions name. Program-wide, one record a kind.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dbtable/recordset.h"

namespace nv::data {

// Att_Kind: 0 customer, 1 pipe, 2 node.
inline constexpr int16_t kAttCust = 0, kAttPipe = 1, kAttNode = 2;
inline constexpr int kAttKinds = 3;

// Att_File_Type codes.
enum : int16_t {
  kAttNone = 0,
  kAttDbase3 = 2,
  kAttDbase4 = 3,
  kAttLinked = 6,
  kAttLinkedUK = 7,
  kAttExcel8 = 8,
  kAttLinkedUS = 9,
  kAttLinked104 = 10,
  kAttCsv = 11,
};
// Linked types: tables the system makes and keeps beside the model.
constexpr bool is_linked_type(int16_t t) { return t == 6 || t == 7 || t == 9 || t == 10; }
// The user's own tables, named by File_Name: dBase III and IV, workbooks
// and CSV files.
constexpr bool is_external_type(int16_t t) { return t == 2 || t == 3 || t == 8 || t == 11; }
// The linked types whose definitions the .aat file stores, whose shadow rows
// are purged on save and which take part in undo.
constexpr bool is_stored_def_type(int16_t t) { return t == 6 || t == 7 || t == 9; }

// One column of an attribute table.
struct Att_Field_Def {
  std::string Field_Name;
  int16_t Field_Type = 0;
  int16_t Field_Width = 0;
  std::string Display_Text;
  int16_t Display_Flag = 0;
  std::string Data_List_Name;
  int16_t Edit_Flag = 0;
  bool operator==(const Att_Field_Def&) const = default;
};

// One data list; entries 1 to count (index 0 unused).
struct Data_List {
  std::string name;
  int16_t count = 0;
  std::vector<std::string> texts{""};
  std::vector<int16_t> codes{0};
  std::vector<std::string> values{""};
  void add(std::string text, int16_t code, std::string value) {
    texts.push_back(std::move(text));
    codes.push_back(code);
    values.push_back(std::move(value));
    ++count;
  }
};

// One line of a CSV attribute table: where it starts and its key.
struct CSV_Index_Entry {
  int64_t position = 0;
  std::string key;
};

// An open CSV file: its bytes, read once at opening.
struct CsvFile {
  std::string bytes;
  bool open(const std::string& path);
};

// Record index: entry 0 the header, 1..n-1 the data records, entry n empty;
// the key lookup keeps the first entry of each key.
struct CsvIndex {
  std::vector<CSV_Index_Entry> entries;
  std::unordered_map<std::string, int32_t> first_of_key;
};

struct Att_Settings {
  int16_t File_Type = 0;
  std::string File_Name, Desc_Field, Key_Field, Load_Field, Load_Units, SQL_Text;
  int16_t Update_By = 0;
  std::string Update_Field_1, Update_Field_2;
  int16_t Zero_Loads = 0;
  int16_t Link_On = 1;
  // Run-time state.
  int16_t Attached = 0;
  std::string Work_File, Seek_Index;
  int16_t Index_Table_No = -1;
  int16_t Use_Model_Folder = 0;
  int16_t Field_Count = 0;  // -1: derived from the table when attached
  int16_t List_Count = 0;
  int16_t CSV_File_No = 0, CSV_Key_Col = 0;
  int32_t CSV_Row_Count = 0, CSV_Last_Row = 0;
};

// Undo copies of a kind's rows, held beside its table and never in it: a
// row's values before a journalled change, by link id and undo step. They
// belong to the one table they were taken from.
struct AttUndoCopies {
  std::weak_ptr<nv::dbtable::Table> table;
  std::map<std::pair<std::string, int16_t>, std::vector<std::string>> rows;
};

// What a kind owns beside its settings record.
struct AttKindState {
  Att_Settings settings;
  // The open working copy: the table view (seeks, field types) and the
  // dynaset (finds, edits) over one table.
  std::shared_ptr<nv::dbtable::Recordset> Table_Set, Dynaset;
  std::vector<Att_Field_Def> Field_Defs{Att_Field_Def{}};  // 1 to Field_Count
  std::vector<Data_List> Data_Lists{Data_List{}};          // 1 to List_Count
  // An attached CSV table: its bytes and its record index (CSV_Index,
  // header line first) with the key lookup.
  CsvFile CSV_File;
  CsvIndex CSV_Index;
  AttUndoCopies Undo_Copies;
};

struct AttState {
  std::array<AttKindState, kAttKinds> kinds{};
};
AttState& att_state();
void reset_att_state();

// A kind's file type, attached flag and connection (Link_On); 0 for a
// kind outside 0..2.
inline int16_t att_file_type(int16_t kind) {
  return kind >= 0 && kind < kAttKinds ? att_state().kinds[size_t(kind)].settings.File_Type : int16_t(0);
}
inline int16_t att_attached(int16_t kind) {
  return kind >= 0 && kind < kAttKinds ? att_state().kinds[size_t(kind)].settings.Attached : int16_t(0);
}
inline int16_t att_link_on(int16_t kind) {
  return kind >= 0 && kind < kAttKinds ? att_state().kinds[size_t(kind)].settings.Link_On : int16_t(0);
}
// A kind's table is a linked one (any of the types 6, 7, 9 and 10) and
// attached: the table whose rows follow the items by LINK_ID, which batch
// updates position row by row.
inline bool att_linked_table_open(int16_t kind) {
  return is_linked_type(att_file_type(kind)) && att_attached(kind) != 0;
}

// The word of messages and the working-copy letter of a kind.
const char* att_kind_word(int16_t kind);
char att_kind_letter(int16_t kind);

}  // namespace nv::data
