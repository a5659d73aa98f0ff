// The general bill of materials: the items of the whole network, shaped by
// the options of the bill-of-materials dialog (Report_Options 38 to 50),
// merged into rows, ordered and written to <model>.bom.csv.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nv::output {

// Report_Options items of the general bill.
enum BomOption : int16_t {
  kBomPartNumber = 38,
  kBomGroupComponents = 39,
  kBomCombineFittings = 40,
  kBomTees = 41,
  kBomCombineFacility = 42,
  kBomTermNegative = 43,
  kBomUserFittings = 44,
  kBomTermPositive = 45,
  kBomNodeConnections = 46,
  kBomPipes = 47,
  kBomGroups = 48,
  kBomRecords = 49,
  kBomPipeConnections = 50,
};
bool bom_option(int16_t item);

struct General_BOM_Row {
  std::string code, type, size1, size2;
  int16_t facility = 0;
  // product, construction, owner, installation, joint, package, restatement
  int16_t codes[7] = {};
  float quantity = 0;
  std::string unit, records;
  int32_t group_id = 0;
};

// Writes and shows the general bill of the model (path without extension):
// 0 written, -1 refused or not written.
int16_t Create_BOM(const std::string& model);
// The rows of the last run, in the file's order (tests).
const std::vector<General_BOM_Row>& last_bom_rows();

// A record-number list grown by one number: the number alone for a new row,
// else appended after a blank until the list reaches 100 characters, then
// "..." once.
std::string Append_Record_Number(int32_t record, const std::string& list, bool new_row);
// The piece length of a package code; 0 when the code names no package.
double BOM_Package_Length(int16_t package);

}  // namespace nv::output
