// The field names of a dBASE table, the model's items written as dBASE
// tables, and a linked attribute value as a number. The shapefile writers
// and the export dispatcher write tables through these; the import option
// dialogs, the background layers and the service-line design list fields.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nv::exchange {

// The field names of the table at path into names from index 0 (names
// beyond its size are not stored). Returns the number of field
// descriptors before the header's terminator, which may exceed the names
// stored; -1 for a missing, empty or unreadable file (none is created); 0
// for an empty path. Descriptors cut off by the end of the file give empty
// names.
int16_t Read_DBF_Fields(const std::string& path, std::span<std::string> names);

// Pipes, customers, nodes and customer service lines written as the
// table <path without extension>.dbf, with "<path> Created..." in the
// export log. Nothing is written for a model without items of the kind; a
// table that cannot be written is logged as an error and fails the export
// (Dialog_Result -1).
void Export_DBF_Pipe(const std::string& path);
void Export_DBF_Cust(const std::string& path);
void Export_DBF_Node(const std::string& path);
void Export_DBF_Service(const std::string& path);

// A value read from an attribute table as a number: a null value or a
// text that is no number gives 0.
double Val_Or_Zero(std::optional<std::string_view> value);
inline double Val_Or_Zero(double value) { return value; }

}  // namespace nv::exchange
