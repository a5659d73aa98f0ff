// The design methods' bills of materials: mains (and services) listed from
// the design attributes of pipes and customers into <model>.bom.csv, with
// every mains code beginning with "M" and every services code with "S".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nv::output {

struct BOM_Row {
  std::string code, type, size1, size2;
  int16_t facility = -1;
  // product, surface, owner, orientation, joint, package, reinstatement
  int16_t codes[7] = {};
  float quantity = 0;
  std::string unit;
};

// Writes <model>.bom.csv for the UK design method: 0 written, -1 refused or
// not written (the user was told).
int16_t Create_UK_BOM(const std::string& model);
// The same for the US design method, with its own codes, captions and
// attribute fields.
int16_t Create_US_BOM(const std::string& model);
// The rows of the last run (tests).
const std::vector<BOM_Row>& last_design_bom_rows();

// The length of a customer's service line in the model's length unit:
// symbol to tap for a straight line, tap through the vertices to the
// symbol for a drawn one, 0 for any other kind.
float Service_Line_Length(int32_t customer);

// A piece of pipe as supplied, in metres, by package code; 0 for none.
double UK_Package_Length(int16_t package);
// Whole joints along a length of pieces (both in one unit): the quotient
// to three decimals, its whole part; 0 without a piece length.
double joint_count(double length, double piece);
// Whole joints along a service segment: the quotient to the nearest whole
// number, halves to the even one (0.975 pieces is one joint); 0 without a
// piece length.
double service_joint_count(double length, double piece);

}  // namespace nv::output
