// The node, link and customer records as the model's last save wrote them
// (or its open read them). A write that leaves a record's values as they
// were then leaves its edit mark and edit date as they were then too: a
// value typed and put back is no edit, and the next save writes the record
// as the last one did.
#pragma once

#include <cstdint>

#include "store/model/records.h"

namespace nv::store {

// Called by the setters once a field is written: when the record's edit
// mark is set and every other byte is as saved, the saved mark and date
// come back. A record marked deleted, or deleted when saved, keeps its mark.
void settle_saved_stamp(Ndt& record, int32_t index);
void settle_saved_stamp(Pdt& record, int32_t index);
void settle_saved_stamp(Cdt& record, int32_t index);

// The records as they stand become the saved ones; forgotten with the model.
void take_saved_records();
void forget_saved_records();

}  // namespace nv::store
