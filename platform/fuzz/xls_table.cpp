// The attribute table layer's Excel 8.0 reader.
#include "platform/dbtable/table.h"
#include "platform/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = nv::fuzz::write_file("in.xls", data, size);
  nv::dbtable::Table t;
  nv::dbtable::read_xls(path, t);
  return 0;
}
