// A small model written through the store: a header from the defaults, a
// row of nodes joined by pipes, and customers on the first pipe. The sample
// generator and the program's tests use it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace nv::shell {

struct SampleModelSpec {
  int32_t nodes = 3;      // in a row, 100 ft apart; each joined to the next
  int32_t customers = 0;  // attached to the first pipe
  bool header_only = false;
};

// False when the store refused the network files. The store holds no model
// afterwards.
bool Write_Sample_Model(const std::string& base, const SampleModelSpec& spec);

// The pieces the sample generators build their networks from: an empty
// model in the store, items with everything a solve needs (natural gas,
// psig, cfh, feet; a fixed node feeds at `psig`, another draws `load_cfh`,
// negative), and the save that ends it (false when the store refused).
bool Begin_Sample_Model(const std::string& base);
int32_t Add_Sample_Node(int32_t index, const std::string& name, double x, double y, bool fixed, double psig,
                        double load_cfh);
int32_t Add_Sample_Link(int32_t index, int32_t from, int32_t to, int hydraulic_type, const char* code,
                        double length, int equation);
// A customer is counted on its pipe (the pipe added before it).
void Add_Sample_Customer(int32_t index, int32_t pipe, double x, double y, double tap_x, double tap_y,
                         double load_cfh);
bool End_Sample_Model(const std::string& base);
// Header items of a written header file replaced in place, its line endings
// kept (item n is line n + 2). False when the file cannot be read or written
// or holds no such item.
bool Set_Sample_Header_Items(const std::string& hdr, const std::vector<std::pair<int, std::string>>& items);

}  // namespace nv::shell
