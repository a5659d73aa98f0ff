// Branch services: a customer served from another customer's service line
// (its trunk) instead of from the main. Making one from an existing or a
// new customer, moving its tap along the trunk's line or to another trunk,
// and clearing every branch relation of the model.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace nv::editor {

struct MethodCall;

// Mode 0 an existing customer becomes a branch, 1 a branch's tap moves, 2 a
// new customer is made as a branch.
void CMD_Branch_Service(int16_t& mode);
void CMD_Reset_Branch();

// The customer service commands' bodies for the command table.
void bind_customer_service_methods(std::map<std::string, std::function<void(MethodCall&)>>& methods);

}  // namespace nv::editor
