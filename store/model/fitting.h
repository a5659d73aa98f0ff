// Fittings placed on links: the model's fitting records and file.
#pragma once

#include <cstdint>

namespace nv::store {

// One fitting record in memory.
struct Fdt {
  int32_t owner_pipe_id;    // 903: 0 marks a free or deleted record
  char size_type_code[21];  // 901: key of a fitting table row
  int16_t quantity;         // 902
  float value;              // 905
  int16_t option;           // 904
};

inline constexpr int kFdtFileRecord = 32;
inline constexpr int kFdtFileHeader = 4;

// Fitting `index` as its 32-byte file record; false for an index outside
// the array.
bool fdt_file_record(int32_t index, unsigned char* out32);

}  // namespace nv::store
