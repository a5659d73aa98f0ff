// The import and export dispatchers over their type numbers, the quick
// export of a file set, the import and export logs of the progress display,
// and the builders every importer appends its items with. Only the version
// 9 model roads are here yet: import type 20, export type 7 and quick
// export type 11.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nv::exchange {

struct ExchangeLog {
  std::vector<std::string> Import_Log, Export_Log;
  std::string Record_Status;  // the number of the record being processed
  // The list's width, in characters, that a line is shortened to fit.
  std::size_t Line_Width = 110;
};
ExchangeLog& exchange_log();
void reset_exchange_log();

void Import_Dispatch(int16_t type, const std::string& path, int16_t mode, int16_t log);
void Export_Dispatch(int16_t type, const std::string& target, int16_t log);
void Export_File_Set(int16_t type);
void Import_Log_Line(const std::string& head, const std::string& middle, const std::string& tail,
                     int16_t no_indent);
void Export_Log_Line(const std::string& head, const std::string& middle, const std::string& tail,
                     int16_t no_indent);
// The record number in the record-status box; from the eleventh record on
// the window is also given time to repaint.
void Show_Record_Status(int32_t record);

// Builders: each appends one item as a copy of record 0 of its kind and
// enters it in the undo journal; out is the new record's number.
void Add_Import_Node(int32_t& out, int32_t& counter, const std::string& name, int32_t id, double x, double y,
                     float z, int16_t undo);
void Add_Import_Vertex(int32_t& out, int32_t owner, double x, double y, float value, int16_t type,
                       int16_t undo);
void Add_Import_Pipe(int32_t& out, int32_t& counter, int32_t id, int32_t from, int32_t to, float length,
                     int16_t style, int32_t first_vertex, int32_t last_vertex, int16_t undo);
void Add_Import_Cust(int32_t& out, int32_t id, double x, double y, float value, int16_t undo);

}  // namespace nv::exchange
