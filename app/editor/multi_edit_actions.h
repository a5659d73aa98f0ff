// The multi-item edits of nodes and customers: the selection made or
// reused, the multiple-edit dialog shown for the kind, and the action it
// hands back run on the selection; the selection shown in the node table.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "editwin/editor_seams.h"

namespace nv::editor {

struct MultiEditState {
  // The kind handed to the multiple-edit dialog (3 pipes, 2 nodes, 4 customers).
  int16_t Multi_Edit_Kind = 0;
  // Set while the renumber dialog is to number the selected nodes only.
  int16_t Renumber_Selected_Only = 0;
};
MultiEditState& multi_edit_state();
void reset_multi_edit_state();

// The common start of the multi-item edits (3 pipes, 2 nodes, 4
// customers): the selection made or reused, the dialog shown for the kind,
// its action left in Dialog_Result. False when the command ends before any.
bool Choose_Multi_Edit_Action(int16_t kind);

void CMD_Edit_Multi_Node();
void CMD_Edit_Multi_Cust();
void Show_Selected_Nodes_Table();

// Binds the multi-item edits, the single-item edits and the match
// commands by name.
void bind_item_edit_methods(std::map<std::string, std::function<void(MethodCall&)>>& methods);

}  // namespace nv::editor
