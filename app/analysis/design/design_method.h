// The design-method framework: the method in force (Design_Method)
// chooses its attribute definition files, its calculate-all pass and its
// bill of materials; the design-status flag and its two toolbar images;
// the clearing of a service's results and the segment helpers the panel
// pages share.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lists/list_control.h"

namespace nv::analysis::design {

struct DesignState {
  DesignState();
  std::string DM_Cust_Def_File, DM_Pipe_Def_File;
  float BOM_Viewer_Kind = 0;
  // The UK sizing of one customer (record, messages): bound by the sizing.
  std::function<int16_t(int32_t customer, int16_t messages)> Size_UK_Service;
  // Stores a customer's two composite change points (leg, distance): the
  // store's display record; tests record the calls.
  std::function<void(int32_t customer, int32_t leg1, float d1, int32_t leg2, float d2)> Set_CXY_Change;
  // The services whose latest sizing ended in a failure code (link ID to
  // code), for the model they were sized in: the reports mark them.
  std::map<std::string, int16_t> Failed_Services;
  std::string Failed_Services_Model;
};
// Keeps a service's latest outcome (a failure listed, a success dropped);
// the failure code of a listed service of the open model, else 0.
void Note_Service_Outcome(const std::string& link, int16_t code);
int16_t Service_Failure(const std::string& link);
DesignState& design_state();

// Sets both names (empty when none is found); warns for each left empty.
std::pair<std::string, std::string> Find_DM_Def_Files(int16_t warn);
// Keeps the flag (saved as header item 112) and, with the editor open,
// shows image 250 (current) or 251.
void Set_Design_Status_Icon(int16_t current);
void Calc_All_Services();
// Whether the kind's table is of the type a design command works on; when
// not, the status bar says so ("The Customer Table Is Not A Linked UK
// Attribute Table"), where the command would otherwise end without a word.
bool Design_Table_Ready(int16_t kind, int16_t file_type);
void Calc_All_UK_Services();
void Calc_All_US_Services();
void Create_DM_BOM();
// On the current customer record, within the caller's edit.
void Clear_Service_Results(int16_t keep_first_size, int32_t customer);
void Fill_Size_OK_List(nv::lists::ListControl& list, const std::string& key, int16_t clear);
std::string Get_Segment_Field(int16_t segment, const std::string& family, int16_t kind);
// Field sets in use ordered by segment number (index 0 unused); the count.
int16_t Order_Segment_Sets(std::vector<int16_t>& segments, std::vector<int16_t>& sets, int16_t kind);
std::string Row_Caption_Prefix(const std::string& caption);
// Rewrites the "Pipe Length - k" rows of the data panel for the pipe.
void Refresh_Pipe_Seg_Lengths(int32_t pipe);

}  // namespace nv::analysis::design
