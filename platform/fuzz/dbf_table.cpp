// The attribute table layer's dBASE reader: the input split into a table
// and its memo file, read, then written out and read again.
#include "platform/dbtable/recordset.h"
#include "platform/dbtable/table.h"
#include "platform/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto parts = nv::fuzz::split_parts(data, size, 2);
  const std::string path = nv::fuzz::write_file("in.dbf", parts[0]);
  nv::fuzz::write_file("in.dbt", parts[1]);
  auto t = std::make_shared<nv::dbtable::Table>();
  if (nv::dbtable::read_dbf(path, *t)) {
    t->name = "t";
    nv::dbtable::write_dbf(nv::fuzz::scratch_path("out.dbf"), *t);
    nv::dbtable::Table back;
    nv::dbtable::read_dbf(nv::fuzz::scratch_path("out.dbf"), back);
    nv::dbtable::Recordset rs(t);
    rs.FindFirst("1 = 1");
  }
  return 0;
}
