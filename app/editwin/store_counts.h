// The record counts the editor reads from the store by their count codes.
#pragma once

#include <cstdint>

namespace nv::editor {

int32_t pipe_count();
int32_t node_count();
int32_t cust_count();
int32_t gtx_count();
int32_t ugd_count();
int32_t layer_count();
// Records that are not deleted.
int32_t live_pipe_count();
int32_t live_node_count();
int32_t live_cust_count();

}  // namespace nv::editor
