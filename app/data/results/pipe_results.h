// The "Pipe" sheet of the results workbook: every link with its data and
// solved results, 30 columns filled partly by link kind, then the linked
// pipe attribute table's fields.
#pragma once

#include <cstdint>
#include <string>

namespace nv::data {

// The writer the export dispatcher calls (folder and name unused; target
// type 6, an Excel 8.0 worksheet).
void Export_Pipe_DB(std::string& target, const std::string& folder, const std::string& name, int16_t keep,
                    int16_t type, int16_t attributes);

}  // namespace nv::data
