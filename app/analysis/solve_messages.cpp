// The solver's codes as the log words them, one table per reader.
#include <map>

#include "analysis/solve_driver.h"

namespace nv::analysis {

namespace {
std::string lookup(const std::map<int32_t, const char*>& table, int32_t code, const char* other) {
  auto it = table.find(code);
  return it == table.end() ? other : it->second;
}
}  // namespace

std::string header_error_text(int32_t code) {
  static const std::map<int32_t, const char*> t = {
      {-1, "Error Opening Header File..."},
      {-2, "Invalid File Version Detected Reading Header File..."},
      {-3, "Invalid Base Pressure..."},
      {-4, "Premature End Of Header File..."},
      {-5, "Error Reading The Gas Properties File..."},
      {-6, "Invalid Processing Method..."},
      {-7, "Invalid Design Factor..."},
      {-8, "Invalid Convergence Tolerance..."},
      {-9, "Invalid Divergence Limit..."},
      {-10, "Invalid Maximum Iteration Value..."},
      {-11, "Invalid Upper Dampening Factor In Header File..."},
      {-12, "Invalid Lower Dampening Factor..."},
      {-13, "Invalid Thermal Data Parameter In Header File..."},
      {-14, "Optimization Condition Pressure Less Than System Pressure..."},
      // The solver's -15 is a failed allocation of the condition-node arrays.
      {-15, "Error Allocating Optimization Condition Node Arrays..."},
      {-16, "Invalid Base Temperature..."},
      {-17, "Invalid Diversity Method..."},
  };
  return lookup(t, code, "Unknown Error...");
}

std::string node_error_text(int32_t code) {
  static const std::map<int32_t, const char*> t = {
      {0, "No Unknown Pressures To Calculate..."},
      {-3, "Corrupt Relate Index - Node Record:"},
      {-4, "Error Opening Related Header File - Node Record:"},
      {-5, "Wrong Version Related Header File - Node Record:"},
      {-6, "Error Opening Related Node File - Node Record:"},
      {-7, "Node Not Found In Related Node File - Node Record:"},
      {-8, "Related Node File Empty - Node Record:"},
      {-9, "Related Node Not Found - Node Record:"},
      {-10, "Both Pressure & Load Unknown - Node Record:"},
      {-11, "Error Initializing Arrays..."},
      {-12, "Optimize Condition Node Not Found..."},
      {-16, "Bad Gas Property Value - Node Record:"},
      {-17, "No Pressure Value Set..."},
      {-18, "Cannot Relate Model To Itself - Node Record:"},
      {-19, "All Pressure And Load Values Are Set As Known - Unable To Solve..."},
      {-20, "Invalid Pressure Value Found - Unable To Solve..."},
      {-21, "Invalid Load Value Found - Unable To Solve..."},
      {-22, "Invalid Elevation Value Found - Unable To Solve..."},
      {-23, "Invalid Temperature Value Found - Unable To Solve..."},
      {-24, "No Atmospheric Pressure At This Elevation - Node Record:"},
      {-25, "Atmospheric Pressure Out Of Range - Node Record:"},
      {-26, "Pressure Out Of Range - Node Record:"},
  };
  return lookup(t, code, "Unknown Error Reading Node File...");
}

std::string pipe_error_text(int32_t code) {
  static const std::map<int32_t, const char*> t = {
      {-1, "Error Reading Pipe File..."},
      {-2, "Error Reading User Equation - Pipe Record:"},
      {-4, "Connectivity Is Not Assigned - Pipe Record:"},
      {-5, "Corrupt Connectivity - Pipe Record:"},
      {-6, "Incompatible User Equation - Pipe Record:"},
      {-7, "Zero Diameter - Pipe Record:"},
      {-8, "Bad Equation Name - Pipe Record:"},
      {-9, "Well Type Not Found - Pipe Record:"},
      {-10, "Error Creating Pipe Arrays..."},
      {-11, "More Than 6 Nodes Connected To Node Record:"},
      {-12, "Fitting Type Not Found - Pipe Record:"},
      {-13, "Valve Type Not Found - Pipe Record:"},
      {-14, "Bad Valve Equation Name - Pipe Record:"},
      {-15, "Zero Diameter Value - Pipe Record:"},
      {-17, "Regulator Type Not Found - Pipe Record:"},
      {-18, "Elevation Difference Greater Than Length - Pipe Record:"},
      {-19, "Zero Length Value - Pipe Record:"},
      {-20, "Unsupported Regulator Equation - Pipe Record:"},
      {-21, "Error Allocating Cost Array..."},
      {-22, "No Sizes Designated For Use When Sizing In Pipe Property Table..."},
      {-23, "No Pipes Designated For Pipe Sizing..."},
      {-24, "Zero Value Pipe Resistance - Pipe Record:"},
      {-25, "Indentical From And To Node - Pipe Record:"},
      {-26, "Pipe Flow Equation Not Found - Pipe Record:"},
      {-27, "Invalid Length Value - Pipe Record:"},
      {-29, "Incompatible Pipe Flow Equation For Assigned Size/Type Code - Pipe Record:"},
      // The device lists hold 100 of each kind; the record is the first left out.
      {-30, "More Than 100 Regulators, Check Valves Or Compressors - Pipe Record:"},
      {-31, "Diameter Is Not A Number - Pipe Record:"},
      {-32, "Length Is Not A Number - Pipe Record:"},
      {-33, "Efficiency Out Of Range - Pipe Record:"},
      {-34, "Diameter Out Of Range - Pipe Record:"},
      {-35, "Roughness Out Of Range For Its Flow Equation - Pipe Record:"},
      {-36, "Set Pressure Out Of Range - Pipe Record:"},
  };
  return lookup(t, code, "Unknown Error Reading Pipe File...");
}

std::string refused_field_text(int32_t kind, const std::string& field, int32_t record, bool not_a_number) {
  const char* item = kind == 1 ? "Node" : kind == 3 ? "Customer" : "Pipe";
  return field + (not_a_number ? " Is Not A Number - " : " Out Of Range - ") + item +
         " Record: " + std::to_string(record) + "...";
}

std::string unnamed_unit_text(int16_t item) {
  static const std::map<int32_t, const char*> t = {
      {1, "The Base Pressure Unit Of The Model Is Not Named - Model Not Solved..."},
      {3, "The Temperature Unit Of The Model Is Not Named - Model Not Solved..."},
      {4, "The Elevation Unit Of The Model Is Not Named - Model Not Solved..."},
      {5, "The Viscosity Unit Of The Model Is Not Named - Model Not Solved..."},
      {7, "The Efficiency Unit Of The Model Is Not Named - Model Not Solved..."},
      {9, "The Heating Value Unit Of The Model Is Not Named - Model Not Solved..."},
      {12, "The Convergence Tolerance Unit Of The Model Is Not Named - Model Not Solved..."},
      {19, "The System Pressure Unit Of The Model Is Not Named - Model Not Solved..."},
      {25, "The Insulation Thickness Unit Of The Model Is Not Named - Model Not Solved..."},
      {46, "The Maximum Velocity Unit Of The Model Is Not Named - Model Not Solved..."},
  };
  return lookup(t, item, "A Unit Of The Model Is Not Named - Model Not Solved...");
}

}  // namespace nv::analysis
