// Deleting pipes, nodes and customers one at a time or in bulk, and the
// selection's customer deletions and service-data removal.
#pragma once

#include <cstdint>

namespace nv::editor {

void CMD_Del_Pipe();
void CMD_Del_Node();
void CMD_Del_Zero_Pipes();
void CMD_Del_Cust();
void CMD_Del_All_Cust();
void Delete_Selected_Cust();
void Remove_Selected_Service_Data();

}  // namespace nv::editor
