// The model's customers, links and nodes as comma-separated tables: a
// fixed header row, then one row per live item in record order.
#pragma once

#include <cstdint>
#include <string>

namespace nv::exchange {

// Each writes path (through a temporary file and a rename); Dialog_Result
// -1 after an error, as a cancel left it otherwise.
void Export_CSV_Cust(const std::string& path);
void Export_CSV_Pipe(const std::string& path);
void Export_CSV_Node(const std::string& path);

// A node's whole load in its load units: base (scaled by the design factor
// when asked and known) and external and fixed loads (held in base units),
// each as its status allows.
double node_total_load(int32_t node, double design_factor);
double model_design_factor();

// A text cell: as it stands, or quoted (inner quotes doubled) when it holds
// a comma, a quote or a line break that would split it.
std::string csv_text(const std::string& text);

}  // namespace nv::exchange
