// Output of any table view: the paged report of a grid (record tables walk
// their whole Record_Index through the view's Set_Col_Text, other grids
// print their rows) and the CSV file of a record table's current tab.
#pragma once

#include "tables/att_link.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/qt/report_printer.h"
#include "proptables/table_seams.h"
#include "tables/table_view.h"

namespace nv::platform {
class ReportPrinter;
}

namespace nv::tables {

using nv::platform::PrintFault;

// Holds the store's node balances for a scope that reads many rows and lets
// no event in: each flow error then costs one lookup, not a pass over the
// links.
struct NodeBalanceHold {
  NodeBalanceHold();
  ~NodeBalanceHold();
  NodeBalanceHold(const NodeBalanceHold&) = delete;
  NodeBalanceHold& operator=(const NodeBalanceHold&) = delete;
};

// Grid_Report_Kind of the record tables.
bool record_report_kind(int16_t kind);

int16_t Print_Grid_Report(TableView& view, FlexGrid* grid, const std::string& title, int16_t check_width,
                          int16_t kind, const std::vector<int32_t>* index, int16_t number_column);

// The attribute-link settings of a record kind (0 customers, 1 pipes, 2
// nodes), for the attribute tabs' reports.

// record_kind: 0 customers, 1 pipes, 2 nodes. 0 written, -1 not.
int16_t Save_Grid_CSV(TableView& view, int16_t kind, const std::string& suffix,
                      const std::vector<int32_t>& index, int16_t number_column_code, int16_t record_kind,
                      const AttSettings& att);

// A CSV field: the text in double quotes, a quote inside doubled so that
// every reader takes the field back whole.
std::string Quote_Text(const std::string& text);

}  // namespace nv::tables
