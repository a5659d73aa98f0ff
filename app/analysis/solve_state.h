// The shared state of a solve: the status word, the log text and the model
// whose log it is, one struct reachable by the routines of the solve driver,
// its log window and its tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace nv::analysis {

// The status of a solve that converged with nodes at or below zero
// absolute pressure.
inline constexpr int16_t kSolveNotSound = 4;

struct SolveGlobals {
  // 0 running, 1 converged, 2 iteration limit, 3 diverging, 4 converged
  // with nodes at or below zero absolute pressure (saved, not sound); -1
  // cancelled or failed, -5 sizing without results, -6 sizing stopped with
  // results.
  int16_t Solve_Status = 0;
  std::string Solve_Log_Text;
  std::string Log_Indent = "   ";
  std::string Last_Solved_Model;
  int16_t Reset_Colours_Flag = 0;
  int32_t Unknown_Count = 0;  // the node reader's result, traced by the solver
  int32_t Run_Record = 0;     // record of the run file being solved
  std::array<int16_t, 10> Exception_Switches{};
  // What the log window's information line shows.
  std::string Info_Text;
};
SolveGlobals& solve_globals();
void reset_solve_globals();

// One decimal text in the log's fixed format ("." always).
std::string log_number(double v, int decimals);

}  // namespace nv::analysis
