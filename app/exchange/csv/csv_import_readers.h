// The CSV readers of the import dispatcher: pipes (type 16), customers
// (type 15) and the node merge (type 14). Each reads its last-used option
// file from the settings folder, leaves Dialog_Result -1 on a failure and
// as a stop left it otherwise.
#pragma once

#include <cstdint>
#include <string>

namespace nv::exchange {

void Import_CSV_Pipe(std::string& path, int16_t mode, int16_t write_missing);
void Import_CSV_Cust(std::string& path, int16_t mode);
void Import_CSV_Node(std::string& path, int16_t mode, int16_t write_missing);

}  // namespace nv::exchange
