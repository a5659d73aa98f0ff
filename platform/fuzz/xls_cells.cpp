// The workbook decoder: a sheet's cells as a reader's child streams them,
// fed in the chunks the input's parts give, made a table within a read's
// limit; the table written as dBASE and read again.
#include "platform/dbtable/isolated_reader.h"
#include "platform/dbtable/table.h"
#include "platform/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nv::dbtable::SheetDecoder sheet;
  sheet.hold_at_most(std::size_t(64) << 20);
  for (const std::string_view chunk : nv::fuzz::split_parts(data, size, 8))
    if (!chunk.empty() && !sheet.feed(chunk)) return 0;
  nv::dbtable::Table t;
  if (!sheet.finish(t)) return 0;
  const std::string path = nv::fuzz::scratch_path("cells.dbf");
  nv::dbtable::write_dbf(path, t);
  nv::dbtable::Table back;
  nv::dbtable::read_dbf(path, back);
  return 0;
}
