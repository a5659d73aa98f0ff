// The load summary of design method 104: the nodes of reporting facility
// types that draw a base load, with their rating and pressure and their
// attribute fields, sorted by location, with a total; written as
// <model>.lsm.csv and opened in the CSV table viewer as a new drawing
// table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nv::analysis::design {

// 0 written and shown; -1 when the file is held or could not be written.
int16_t Write_Load_Summary(const std::string& model);
// Sorts rows by names (index 1 to count), by character code, keeping the
// order of equal names.
void Sort_Load_Summary(int32_t count, std::vector<std::string>& names, std::vector<std::string>& rows);

}  // namespace nv::analysis::design
