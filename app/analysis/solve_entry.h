// Where every solve starts: the open model or a run file, with or without
// the log window, and the program brought up to date with the results.
#pragma once

#include <cstdint>
#include <string>

namespace nv::analysis {

void Solve_Model(const std::string& run_file, int16_t show_log, int16_t no_sizing, int16_t post_process,
                 int16_t new_log);
void Run_Solve_With_Log(const std::string& run_file, int16_t show_log, int16_t no_sizing, int16_t new_log);
// Returns when the person has closed the solve log (at once when none is open).
void Wait_For_Solve_Log();
// Analysis > "Execute &Run File".
void Solve_Run_File();
void Enable_Solve_Commands();
// Analysis > "&Solve Single Model" (index 0) and "Execute &Run File" (index 2).
void Analysis_Menu_Click(int16_t index);
// How the options dialog's two solve buttons end, once it has stored its
// controls: an open log closed, item 33 set to the sizing flag, the model
// marked changed, and the open model solved with its log.
void Solve_From_Menu(int16_t size_pipes);

}  // namespace nv::analysis
