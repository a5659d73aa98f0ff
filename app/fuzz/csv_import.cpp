// The CSV imports with their option files: the first byte picks the reader
// (pipes, customers, the node merge, or the record index alone), the rest
// is the option file and the table, split at a marker line, merged into
// the sample model. A table's import makes no node it neither names nor
// joins.
#include <QApplication>

#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "data/attributes/csv_att.h"
#include "exchange/csv/csv_import_readers.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  nv::fuzz::bind_calculations();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int which = data[0] % 4;
  const auto parts = nv::fuzz::split_parts(data + 1, size - 1, 2);
  nv::fuzz::write_sample_model(nullptr, nullptr, 0);
  nv::fuzz::open_sample_model();
  const nv::fuzz::NodeNamesOracle node_names;
  const nv::fuzz::PipeLengthsOracle lengths;
  const nv::fuzz::LinkEndsOracle ends;
  const nv::fuzz::MadeNodesOracle made;
  nv::fuzz::counter_near_end(data[0]);
  nv::shell::settings_globals().Settings_Folder = nv::fuzz::scratch_dir() + "/";
  static const char* kOptions[] = {"csvimp_p.ini", "csvimp_c.ini", "csvimp_n.ini"};
  if (which < 3) nv::fuzz::write_file(kOptions[which], parts[0]);
  std::string table = nv::fuzz::write_file("table.csv", parts[1]);
  nv::shell::settings_globals().Dialog_Result = 0;
  if (which == 0) nv::exchange::Import_CSV_Pipe(table, 1, 1);
  if (which == 1) nv::exchange::Import_CSV_Cust(table, 1);
  if (which == 2) nv::exchange::Import_CSV_Node(table, 1, 1);
  if (which == 3) {
    nv::data::CsvFile file;
    file.bytes = parts[1];
    std::vector<nv::data::Att_Field_Def> fields;
    const int16_t n = nv::data::CSV_DB_Read_Fields(file, fields);
    nv::data::CsvIndex index;
    const int32_t lines = nv::data::CSV_DB_Build_Index(file, 1, index, n);
    const int32_t at = nv::data::CSV_DB_Find_Key(std::string(parts[0]), lines, index);
    if (at > 0) nv::data::CSV_DB_Read_Value(file, n, index.entries[size_t(at)], n);
  }
  // What the import made, solved.
  node_names.check();
  lengths.check();
  ends.check();
  if (which == 0 || which == 2) made.check(parts[1]);
  nv::fuzz::solve_open_model();
  nv::fuzz::close_sample_model();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
