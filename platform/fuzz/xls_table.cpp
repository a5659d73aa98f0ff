// The attribute table layer's Excel 8.0 reader, and a workbook read whole
// to be kept and written again.
#include "platform/dbtable/table.h"
#include "platform/dbtable/xls_writer.h"
#include "platform/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = nv::fuzz::write_file("in.xls", data, size);
  nv::dbtable::Table t;
  nv::dbtable::read_xls(path, t);
  std::vector<nv::dbtable::XlsSheetValues> sheets;
  if (nv::dbtable::read_xls_workbook(path, sheets)) {
    nv::dbtable::XlsWriter w;
    for (const auto& s : sheets) {
      if (!w.begin_sheet(s.name)) continue;
      for (const auto& row : s.rows) w.add_row(row);
    }
    w.save(path + ".out");
  }
  return 0;
}
