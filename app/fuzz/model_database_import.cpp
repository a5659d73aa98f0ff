// The model-database import on tables made from the input, through the
// in-memory source the import's tests use, so the import itself and what it
// makes are reached and not only a database file's header; what it made is
// then solved. The input: a line "#name" starts a table, its next line holds
// the field names, then one row a line; values are split at commas.
#include <QApplication>
#include <string>
#include <string_view>
#include <vector>

#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "exchange/other/synergi_import.h"
#include "platform/dbtable/mdb_source.h"

namespace {

std::vector<std::string> split(std::string_view line) {
  std::vector<std::string> out;
  size_t at = 0;
  for (;;) {
    const size_t comma = line.find(',', at);
    out.emplace_back(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    if (comma == std::string_view::npos) return out;
    at = comma + 1;
  }
}

nv::dbtable::MemorySource tables_of(std::string_view input) {
  nv::dbtable::MemorySource db;
  std::string name;
  std::vector<std::string> fields;
  std::vector<std::vector<std::string>> rows;
  bool have_fields = false;
  auto flush = [&] {
    if (!name.empty()) db.add(name, fields, rows);
    fields.clear();
    rows.clear();
    have_fields = false;
  };
  while (!input.empty()) {
    const size_t nl = input.find('\n');
    std::string_view line = input.substr(0, nl);
    input.remove_prefix(nl == std::string_view::npos ? input.size() : nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line[0] == '#') {
      flush();
      name = std::string(line.substr(1));
    } else if (!have_fields) {
      fields = split(line);
      have_fields = true;
    } else {
      std::vector<std::string> row = split(line);
      row.resize(fields.size());
      rows.push_back(std::move(row));
    }
  }
  flush();
  return db;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  nv::fuzz::bind_calculations();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nv::dbtable::MemorySource db = tables_of(std::string_view(reinterpret_cast<const char*>(data), size));
  // The sample's header and settings, its network emptied for the import.
  nv::fuzz::write_sample_model(nullptr, nullptr, 0);
  nv::fuzz::open_sample_model();
  nv::fuzz::empty_store();
  const nv::fuzz::NodeNamesOracle node_names;
  const nv::fuzz::PipeLengthsOracle lengths;
  const nv::fuzz::LinkEndsOracle ends;
  nv::fuzz::counter_near_end(size > 0 ? data[size - 1] : 0);
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::exchange::import_synergi(db);
  // What the import made, solved.
  node_names.check();
  lengths.check();
  ends.check();
  nv::fuzz::solve_open_model();
  nv::fuzz::close_sample_model();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
