// Customer attachment and load bookkeeping: a customer's load lives on the
// end nodes of its supply main; these are the only operations that change
// those node loads and the main's customer count.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

void Add_Cust_Load_To_Nodes(int32_t cust, int32_t from_node, int32_t to_node, int16_t journal,
                            int16_t& new_step);
void Attach_Cust_To_Pipe(int32_t cust, int32_t main, int16_t& new_step);
void Detach_Cust_From_Pipe(int32_t cust, int32_t lower_count, int16_t journal, int16_t& new_step);
void Unassign_Cust(int32_t cust, int16_t& new_step);
// The amount is taken in full precision, and a remainder below what the
// node's stored load can hold at its size is 0: large base-unit loads
// leave no residue.
void Move_Node_Load(double amount, int16_t design_factor, int32_t from_node, int32_t to_node, int16_t journal,
                    int16_t& new_step);
void Update_Cust_Load_Change(int32_t cust, int32_t scratch, int16_t& new_step);
void Ask_Update_Service_Lengths(int32_t cust, const std::string& link, int16_t& ask, int16_t& update);

// The customer's load taken off (sign -1) or put on (+1) the main's from
// and to nodes as asked, unjournaled: what an undo or redo of an added
// customer does to the nodes whose images do not already carry it.
void shift_cust_load(int32_t cust, int32_t main, bool on_from, bool on_to, double sign);

// The load a customer puts on its main's nodes: units x load per unit in
// base units when its status is on, else 0.
double cust_node_load(int32_t cust);

}  // namespace nv::editor
