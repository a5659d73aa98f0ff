// The UK sizing of one customer's service line: gathers the customer, its
// main's end conditions, its attribute record and the pipe table's size
// groups, sizes its runs (the whole line, or the parts before and after a
// governor), reports the outcome and writes pressures, velocities, sizes
// and composites back to the record with the change marks.
#pragma once

#include <cstdint>
#include <string>

namespace nv::analysis::design {

// Codes of this driver beside the runs' own: -7 governor without a set
// pressure, -20 branch record not found (or branch not linked), -21
// segment data out of range, -22 a trunk without a branch tap, -23 a
// branch tap up to the governor, -24 a branch asked for on its own.
int16_t Size_UK_Service(int32_t customer, int16_t messages);
// The US form: named fittings from the fitting table, the regulator's
// REG_P, its own velocity and composite limits.
int16_t Size_US_Service(int32_t& customer, int16_t& show);
// The equivalent length (feet) of a named fitting of a kind (0 listed or
// a tee, 1 connection, 2 termination) on a pipe of an inside diameter
// (inches) in a size group (its code): the first fitting-table row that
// answers; 0 when none does.
float US_Fitting_EqL(std::string& name, int16_t& kind, float& diameter, int16_t& group, int16_t& equation);
// The outcome message of a code (mode 2 names a composite).
std::string UK_Sizing_Message(int16_t code, int16_t mode);

}  // namespace nv::analysis::design
