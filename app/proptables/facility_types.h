// Facility types: loading the facility table file into the store (with its
// version checks and the upgrade of "10.0" files), re-applying the table to
// the model's items, the lookups by id and name, renumbering ids above the
// reserved range, and the checks of the default facility type.
#pragma once

#include <cstdint>
#include <string>

namespace nv::tables {

void Load_Fac_Table(const std::string& path);
void Apply_Fac_Defaults();
// The facility-derived settings of links first..last, with the model's
// default equation and pressure units.
void Reset_Pipe_Fac_Defaults(int32_t first, int32_t last);
std::string Fac_Name(int32_t id);
int32_t Fac_ID_From_Name(const std::string& name);
int16_t Fac_Equation_Code(int32_t id);
std::string Fac_Pressure_Units(int32_t id);
// The pressure units a node of a "Default" facility takes: the model's, in
// the one spelling the records hold ("PSIG" for a "Psi" chosen).
std::string Fac_Default_Pressure_Units();
void Renumber_Fac_IDs();
int16_t Check_Default_Fac_Active(int16_t warn);
int16_t Check_Fac_Display(int32_t id, int16_t warn);

// Rewrites a "10.0" facility file as "10.1", keeping the old file as
// <path>.bak. The file is read whole first and replaced only at the end:
// false (file untouched) when it is incomplete or cannot be copied.
bool Upgrade_Fac_File(const std::string& path);

// The model defaults these read: the facility type new items get, the
// default flow equation and the model's pressure-unit name.
int32_t Default_Facility_Type();
int16_t Default_Flow_Equation();

}  // namespace nv::tables
