// The editor's commands that hand over to windows of other parts of the
// program (the version list, the CSV viewers, bills of material and the
// load summary, DXF export, load simulation, the update from a base model,
// the design-factor calculator), the node flow-balance file and the
// developer utility that copies node base loads into the node attribute
// table.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "editwin/editor_seams.h"

namespace nv::shell {

struct EditorWindowCommandState {
  // The file the customer CSV viewer opens.
  std::string Cust_CSV_File;
};
EditorWindowCommandState& editor_window_command_state();

void CMD_List_Ver_No();
void CMD_ViewCSV();
void CMD_ViewCustCSV();
void CMD_Create_Bom(int16_t& option);
void CMD_ViewBOM();
void CMD_ViewQSUM();
void CMD_DXF_Out(int16_t option);
void CMD_Load_Sim();
void CMD_Update_From_Model();
void CMD_CALC_DF();
void CMD_Node_Errors();
void CMD_DEV();
void CMD_SQL_Update(int16_t kind);

// One line of the flow-balance file: the items in the old runtime's
// printed number form, separated by commas alone.
std::string node_error_line(int32_t node, double error);

void bind_editor_window_methods(std::map<std::string, std::function<void(nv::editor::MethodCall&)>>& m);

}  // namespace nv::shell
