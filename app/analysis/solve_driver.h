// The solve driver: one model (the open one, in the store's memory) or every
// model of a run file (from and to files), through the solver library.
#pragma once

#include <cstdint>
#include <string>

#include "analysis/specs/run_record.h"

namespace nv::analysis {

void Solve_Driver(const std::string& run_file, int16_t show_log, int16_t no_sizing, int16_t new_log);

struct PreparedKinds {
  int32_t regulators = 0, check_valves = 0, compressors = 0;
};
void Prepare_Solve_Data(int16_t run_mode, const std::string& source, const std::string& output,
                        int16_t no_sizing, int16_t first_read, int16_t show_log, PreparedKinds& kinds);
int16_t Iterate_Solution(const std::string& model, int16_t show_log, int16_t first);
int16_t Run_Diversity_Pass(int16_t show_log, int32_t pass_limit, int32_t& pass_count);
// `short_of_limits`, when given, is set when the run ended with a limit it
// could not meet (the optimiser terminated, or its passes ran out while it
// was still enlarging): the final solution is then not a sizing that holds.
int16_t Size_Pipes(const std::string& model, int16_t diversity, int16_t show_log,
                   bool* short_of_limits = nullptr);

// The message of a header, node or pipe code of the solver.
std::string header_error_text(int32_t code);
std::string node_error_text(int32_t code);
std::string pipe_error_text(int32_t code);
// A record's value past its field's range, as the solver's input found it
// (kind 1 node, 2 link, 3 customer): "Load - Base Out Of Range - Node
// Record: 5...", "Length Is Not A Number - Pipe Record: 5...".
std::string refused_field_text(int32_t kind, const std::string& field, int32_t record, bool not_a_number);
// The refusal of a model whose header leaves the unit of this item unnamed.
std::string unnamed_unit_text(int16_t item);

// The first header item holding a unit the solve reads that names no unit
// (blank, or a temperature unit of no scale the solver knows), 0 when
// every one is named; the velocity limit's unit counts only for a sizing
// run. Blank, the solver would take its base unit, and a temperature as
// degrees Rankine, without a word.
int16_t First_Unnamed_Unit(bool sizing);

// Whether the last call saved a completed solution of the open model (its
// date in the header). Any other ending, a refusal before the solve
// among them, leaves the model with no current solution.
bool last_solve_complete();

}  // namespace nv::analysis
