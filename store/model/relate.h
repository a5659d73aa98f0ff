// The relate index: keyed entries that tie nodes to outside data.
#pragma once

#include <cstdint>
#include <cstdio>

#include "store/model/records_tables.h"

namespace nv::store {

inline constexpr int kRdxFileRecord = 336;  // key 40, text 256, value 40

// Entries 1..count; null before the first read.
Rdx* relate_records();
int32_t relate_count();
void free_relate_index();
// A fresh array of `entries` empty entries; false when memory fails (no
// array then).
bool reset_relate_index(int32_t entries);
// Entry `index` as its file record (NUL-padded fields); false for index 0 or
// one outside the array.
bool rdx_file_record(int32_t index, unsigned char* out336);

}  // namespace nv::store
