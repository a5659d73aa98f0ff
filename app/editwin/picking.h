// Picking one node, pipe or customer for a command: the item the data
// panel shows (taken once), or a click on the view hit-tested by the
// store; the node snap radius of the running command; the multi-pick of
// pipes; opening an item in the data panel with the table question and
// the chooser for customers stacked at one spot; the store's tap searches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nv::editor {

struct PickState {
  // The data panel's pre-selected item (kind 2 node, 3 pipe, 4 customer).
  int16_t Panel_Item_Kind = -1;
  int32_t Panel_Item_Record = 0;
  // The item whose highlight the data panel owns.
  int32_t Panel_Hilit_Record = 0;
  int16_t Panel_Hilit_Kind = -1;
  int32_t Panel_Hilit_Sub = 0;
  // Element 0 the count.
  std::vector<int32_t> Selection_Set = std::vector<int32_t>(1, 0);
  // The two lists of the stacked-customer chooser.
  std::vector<std::string> Stacked_Rows, Stacked_Links;
  std::vector<int32_t> Stacked_Records;
};
PickState& pick_state();
void reset_pick_state();

int32_t Pick_Node(int16_t repeat, int32_t& node, const std::string& prompt, const std::string& default_text,
                  int16_t highlight);
int32_t Pick_Cust(const std::string& prompt, const std::string& default_text, int16_t highlight);
int32_t Pick_Pipe(int16_t ask, int32_t& pipe, const std::string& prompt, const std::string& default_text,
                  int16_t highlight, int16_t with_customers);
int32_t Pick_Pipe_List();

int32_t Find_Node_At_XY(double x, double y, int16_t shown_only);
int32_t Find_Cust_At_XY(double x, double y, int16_t shown_only);
int32_t Find_Pipe_At_XY(double x, double y, int16_t shown_only, int16_t all_pipes);
int32_t Find_Node_Near_XYZ(double x, double y, float z, float radius, int16_t use_z);
// The node whose symbol covers a point of the current view. In the
// isometric view a point has its Z and the search measures with it; a
// plan view shows every node at its own height, so a point there lies on
// a node however high the node stands.
int32_t Find_Node_Close(double x, double y, float z);
int32_t Find_Pipe_Tap_Point(int32_t pipe, double& x, double& y, float& z, int16_t& segment,
                            int16_t& segment_count, int16_t busy, int16_t& at_vertex, int16_t keep_ends,
                            int16_t iso);
int32_t Assign_Service_Tap(int32_t customer, int32_t pipe, float tolerance);

void Set_Node_Snap_Radius();
void Clear_Preselection();
void Show_Item_In_Data_Panel(int32_t& record, int16_t& kind, int16_t page_flag, int16_t show_button,
                             const std::string& button_caption, int32_t sub_index);
void List_Stacked_Cust(int32_t count, const std::vector<int32_t>& records);

}  // namespace nv::editor
