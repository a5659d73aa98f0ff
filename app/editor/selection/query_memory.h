// What the query-style dialogs remember: the last condition of each item
// class and the last value set by a mass update of each kind, with their
// ten recent values; kept across runs in query.ini (150 positional lines).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace nv::editor {

using RecentValues = std::array<std::string, 10>;

struct LastQueryPart {
  int16_t field = 0, relation = 0;
  std::string value_text;
  int32_t colour = 0;
  int16_t value_code = 0;
  RecentValues recent;
};

struct LastMassUpdateRecord {
  int16_t field = 0;
  std::string value_text;
  int32_t colour = 0;
  int16_t value_code = 0, command = 0;
  RecentValues recent;
};

struct QueryMemory {
  // 0 pipe, 1 node, 2 customer.
  std::array<LastQueryPart, 3> Last_Query;
  // 0 customer, 1 node, 2 pipe, 3 user text, 4 user graphics; 5 and 6
  // kept as read.
  std::array<LastMassUpdateRecord, 7> Last_Mass_Update;
  // The search field last used by the mass update, item summary and
  // database update dialogs; kept while the program runs.
  int16_t Last_Search_Field = 0;
};
QueryMemory& query_memory();
void reset_query_memory();

// The part of Last_Query for a field code: 0 pipe, 1 node, 2 customer, -1
// none (user text, user graphics, node attribute fields).
int16_t Last_Query_Part(int16_t field);

// Newest first; a text already there (case counts) changes nothing.
void Add_Recent_Value(const std::string& text, RecentValues& recent);

// 0 writes query.ini in the settings folder, 1 reads it (a missing file
// leaves everything as it was).
void Query_Ini_IO(int16_t mode);
// The reader on the file's bytes; a file that ends early leaves the items
// after its end as they were.
void read_query_ini(std::string_view bytes);
std::string query_ini_text();

}  // namespace nv::editor
