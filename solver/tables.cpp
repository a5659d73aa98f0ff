// Property tables read from their files into the solver's own slots
// (ReadPLut ... ReadFLut) with the store's table-file reader, so both read a
// table alike. Nothing in the program calls them; the store's tables are
// handed over by address instead.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/export.h"
#include "solver/nv10calc.h"
#include "solver/state.h"
#include "store/model/lut_codec.h"

namespace nv::solver {
namespace {

// A table read whole replaces the slot's rows; a failed read leaves the
// slot as it was.
template <class Row>
int32_t read_into(TableSlot<Row>& slot, const char* path) {
  std::vector<Row> rows;
  const int32_t n = nv::store::read_table_file(path, rows);
  if (n < 0) return n;
  slot.own.swap(rows);
  slot.rows = slot.own.data();
  slot.count = static_cast<int16_t>(n);
  return n;
}

}  // namespace
}  // namespace nv::solver

using namespace nv::solver;

NV_EXPORT int32_t ReadPLut(const char* path) {
  State& s = state();
  std::vector<PLut> rows;
  const int32_t n = nv::store::read_table_file(path, rows);
  if (n < 0) return n;
  try {
    std::vector<PPType> keys(static_cast<size_t>(n) + 1);
    nv::store::fill_pipe_index(rows.data(), n, keys.data());
    s.own_pipe_keys.swap(keys);
  } catch (...) {
    return -4;
  }
  s.pipe.own.swap(rows);
  s.pipe.rows = s.pipe.own.data();
  s.pipe.count = static_cast<int16_t>(n);
  s.pipe_key_index = s.own_pipe_keys.data();
  return n;
}

NV_EXPORT int32_t ReadRLut(const char* path) { return read_into(state().regulator, path); }
NV_EXPORT int32_t ReadCLut(const char* path) { return read_into(state().compressor, path); }
NV_EXPORT int32_t ReadVLut(const char* path) { return read_into(state().valve, path); }
NV_EXPORT int32_t ReadWLut(const char* path) { return read_into(state().well, path); }
NV_EXPORT int32_t ReadFLut(const char* path) { return read_into(state().fitting, path); }
