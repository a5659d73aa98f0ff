// The exports of the model store and the solver that the model file set
// calls, as one table of function pointers.
//
// Both libraries export some of the same names (SetBaseCond), which a
// direct call cannot tell apart, so every entry is bound by name in its own
// library; the store's entries take their types from its header. Exports
// that the store does not declare yet (user text and graphics, groups) are
// typed here. Tests replace entries to watch the calls; an entry left null
// (an export the library lacks) makes the caller take its failure path.
#pragma once

#include <cstdint>

#include "store/nv10gdi.h"

namespace nv::model {

struct LibraryCalls {
  // Store: header block and header files.
  decltype(&::HdrIo) HdrIo = nullptr;
  decltype(&::GetHdrVal) GetHdrVal = nullptr;
  decltype(&::SetHdrVal) SetHdrVal = nullptr;
  decltype(&::GetValFromHdrFile) GetValFromHdrFile = nullptr;
  decltype(&::GetHdrAddress) GetHdrAddress = nullptr;
  // Store: units and base conditions.
  decltype(&::SetBaseCond) SetBaseCond = nullptr;
  decltype(&::SetGlobalUnits) SetGlobalUnits = nullptr;
  // Store: model-wide counts and counters, by field code on record 0.
  decltype(&::SetCdtVal) SetCdtVal = nullptr;
  decltype(&::SetNdtVal) SetNdtVal = nullptr;
  decltype(&::SetPdtVal) SetPdtVal = nullptr;
  decltype(&::SetVtxVal) SetVtxVal = nullptr;
  int32_t (*SetGtxVal)(int32_t record, int32_t code, const char* text, double value) = nullptr;
  int32_t (*SetUgdVal)(int32_t record, int32_t code, double value) = nullptr;
  decltype(&::SetFacVal) SetFacVal = nullptr;
  int32_t (*SetGrpId)(int32_t id) = nullptr;
  // Solver.
  int32_t (*Solver_SetBaseCond)(float base_pressure, float base_temperature, const char* pressure_unit,
                                const char* temperature_unit, const char* viscosity_unit,
                                const char* heating_value_unit) = nullptr;
  int16_t (*Solver_SetHdrData)(const void* header, int16_t flag, float heating_value, int16_t design_method,
                               const char* model) = nullptr;
};

// The table in use; bound from the loaded libraries at the first call.
LibraryCalls& library_calls();
// Binds every entry from the libraries again (tests undo their fakes).
void bind_library_calls();

}  // namespace nv::model
