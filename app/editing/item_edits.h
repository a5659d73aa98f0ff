// Editing one item: a picked customer (or the chooser of customers stacked
// at the spot), node or pipe opened in the data panel, and the one-number
// edits of a node's external load, its fixed external load and a pipe's
// customer count, each one undo step.
#pragma once

#include <cstdint>
#include <functional>

#include "editwin/editor_seams.h"

namespace nv::editor {

// select 1 prompts and retries until an item is hit, 0 takes the current
// click point once; a record given (not 0) is taken as it is.
void CMD_Edit_Cust(int16_t& select, int32_t& cust);
void CMD_Edit_Node(int16_t& select, int32_t& node);
void CMD_Edit_Pipe(int16_t& select, int32_t& pipe);
void CMD_Edit_Node_Load();
void CMD_Edit_Node_Fixed_Load();
void CMD_Edit_Pipe_Cust_Count();

// A command method bound by name (kept when one is already bound).
using MethodPut = std::function<void(const char* name, std::function<void(MethodCall&)> body)>;
void bind_single_item_edits(const MethodPut& put);

}  // namespace nv::editor
