// The customer link-ID checks (IDs shared by several customers, IDs with
// no row in the customer attribute table), each flagging the customers and
// writing its report, and the repair that sets every pipe's link ID to its
// internal ID.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "editwin/editor_seams.h"

namespace nv::editor {

void CMD_Flag_Cust_2X_LinkID();
void CMD_Flag_Cust_Bad_LinkID();
void CMD_Reset_Pipe_Link_ID();

// Each record with an ID (index = record, "" none) paired with the next
// record holding the same ID; the pairs in order of their first record.
std::vector<std::pair<int32_t, int32_t>> redundant_id_pairs(const std::vector<std::string>& ids);

void bind_link_id_methods(std::map<std::string, std::function<void(MethodCall&)>>& m);

}  // namespace nv::editor
