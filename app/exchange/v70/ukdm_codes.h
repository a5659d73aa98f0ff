// The renumbering of three coded fields of the UK design method's older
// attribute files: reinstatement, termination and meter, meter housing.
// A code with no new counterpart gives the map's default (0, 0 and 99).
#pragma once

#include <cstdint>

namespace nv::model::v70 {

int16_t UKDM_Restate_Code(int16_t code);
int16_t UKDM_Term_Meter_Code(int16_t code);
int16_t UKDM_Housing_Code(int16_t code);

}  // namespace nv::model::v70
