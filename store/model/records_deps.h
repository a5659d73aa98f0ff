// What the record side of the store calls in the table side (property tables,
// facilities, fittings, relate index, header, base conditions).
#pragma once

#include "store/model/binding.h"
#include "store/model/exports_tables.h"
#include "store/model/header.h"
#include "store/model/relate.h"
