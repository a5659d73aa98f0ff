// A network read from the other vendor's model database into a new model:
// header values, nodes with their data, pipes, regulators and compressors,
// set pressures and polyline vertices, the whole run one undo step.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dbtable/mdb_source.h"

namespace nv::exchange {

// The database at path through the table source over mdbtools; mode is
// not used (the run is always an import into a new model).
void Import_Synergi_MDB(std::string& path, int16_t mode);
// The run on an open source, closed when it ends. Dialog_Result -1 when it
// failed (an unknown schema version, a missing table or field, a cancel).
void import_synergi(nv::dbtable::TableSource& db);

}  // namespace nv::exchange
