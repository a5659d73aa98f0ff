// The upgrade of property tables of older versions, in place, with the old
// file kept as <table>.bak: one procedure for the six kinds, each kind
// with the versions it converts and how each field of the current record
// is filled. Bound to the property-table check's upgrade seams.
#pragma once

#include <cstdint>
#include <string>

namespace nv::tables {

// path: the table (read only); version: the first ten characters as the
// caller read them, replaced when the length test settles on another.
// 1 when the table was converted; 0 otherwise, the table untouched.
int16_t Upgrade_Pipe_Table(std::string& path, std::string& version);
int16_t Upgrade_Comp_Table(std::string& path, std::string& version);
int16_t Upgrade_Fitting_Table(std::string& path, std::string& version);
int16_t Upgrade_Valve_Table(std::string& path, std::string& version);
int16_t Upgrade_Reg_Table(std::string& path, std::string& version);
int16_t Upgrade_Well_Table(std::string& path, std::string& version);

// True when a table of the kind (LutKind order) without a version header
// has a length one of its headerless versions can hold.
bool headerless_table_fits(int16_t lut_kind, int64_t length);

// The old float32 through its seven-digit text form and back.
float through_text(float v);

}  // namespace nv::tables
