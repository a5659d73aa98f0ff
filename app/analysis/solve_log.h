// The solution log: the text every solve writes, its file beside the model
// and the exceptions the solver found.
#pragma once

#include <cstdint>
#include <string>

namespace nv::analysis {

// The window shows at most this many of the text's last characters.
inline constexpr size_t kLogDisplayLimit = 32000;

void Add_Solve_Log_Line(int16_t show, const std::string& text, int16_t keep_caret = 0);
// Copies <path>.exc into the log and deletes it.
void Add_Exceptions_To_Log(const std::string& path);
// Writes <path>.slg; false when the file could not be written.
bool Save_Solve_Log(const std::string& path);

}  // namespace nv::analysis
