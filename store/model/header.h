// The model header block: 201 text items that the program reads and writes
// by number and the solver reads in place.
#pragma once

#include "store/model/records_tables.h"

namespace nv::store {

// Null while no header has been read.
Hdr* header_block();
// Releases the block (closing a model).
void free_header_slots();

}  // namespace nv::store
