// The program's side of a reader session: a fake child says the input as it
// is, frames and all, and ends; what it said is decoded as the readers
// decode it (the first byte picks a database table, a sheet, a workbook's
// sheets or a database's table names), and a table that came whole is
// written as dBASE and read again.
#include <unistd.h>

#include "platform/dbtable/isolated_reader.h"
#include "platform/dbtable/table.h"
#include "platform/fuzz/fuzz_input.h"

using namespace nv::dbtable;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ReaderLimits& limits = reader_limits();
  limits.seconds = 5;
  limits.held_mb = 64;  // a read's own limit, well inside the fuzzer's
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int kind = data[0] % 4;
  const std::string_view said(reinterpret_cast<const char*>(data) + 1, size - 1);
  TableDecoder table;
  SheetDecoder sheet;
  ByteSink bytes;
  ChunkSink& sink = kind == 0   ? static_cast<ChunkSink&>(table)
                    : kind == 1 ? static_cast<ChunkSink&>(sheet)
                                : bytes;
  std::string why;
  const Isolated end = run_isolated(
      [said](std::string_view, Answer& a) -> bool {
        a.raw(said);
        _exit(0);
      },
      sink, why);
  if (end != Isolated::done) return 0;
  const std::size_t most = reader_limits().held_mb << 20;
  Table t;
  if (kind == 2) {
    std::vector<XlsSheetValues> sheets;
    unpack_sheets(bytes.bytes, sheets, most);
  } else if (kind == 3) {
    std::vector<std::string> names;
    unpack_names(bytes.bytes, names, most);
  } else if (kind == 0 ? table.finish(t) : sheet.finish(t)) {
    const std::string path = nv::fuzz::scratch_path("frames.dbf");
    write_dbf(path, t);
    Table back;
    read_dbf(path, back);
  }
  return 0;
}
