// The external node loads of the whole model: every customer's load summed
// onto the end nodes of its supply main, as the load that the design factor
// adjusts and the fixed load, optionally from an external customer table
// linked by link id (with a report of the records nothing matched), with a
// check of the supply mains against the pipes nearest the customers' taps.
// The solve driver runs it in compare mode to iterate loads that follow
// the flow's direction.
#pragma once

#include <cstdint>
#include <string>

namespace nv::analysis {

// show: questions, the closing message and the report offer; compare: the
// result is the first node (record order) whose adjusted load moved by
// more than 0.1, else 0; use_database: customer loads from the linked
// customer table. Outside compare mode 1 means the user opened the report.
int16_t Update_External_Loads(int16_t show, int16_t compare, int16_t use_database);

// The short name of a customer's node load application code.
std::string Load_Application_Name(int16_t code);

// What the last call did, for its callers' tests and the benchmarks.
struct ExtLoadStats {
  int32_t customers_loaded = 0, mains_corrected = 0, customers_attached = 0;
  int32_t nodes_written = 0, pipes_written = 0, records = 0, records_unused = 0;
  int32_t journal_entries = 0;
};
const ExtLoadStats& last_ext_load_stats();

}  // namespace nv::analysis
