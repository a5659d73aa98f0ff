// The find commands for nodes, pipes and customers: by name, internal or
// link ID, record number, address or attribute string; the item found
// carries the find flag, comes into view and opens in the data panel.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "editwin/editor_seams.h"

namespace nv::editor {

// What the find prompts offer again while the editor is open.
struct FindMemory {
  int16_t Node_Method = 0, Pipe_Method = 0, Cust_Method = 0;
  std::string Node_Name_Text, Pipe_Link_Text, Cust_Link_Text;
  int32_t Node_Name_Hit = 0, Pipe_Link_Hit = 0, Cust_Link_Hit = 0;
  std::string Pipe_Address, Cust_Address, Pipe_Search, Cust_Search;
  // The text and drawing-text finds: the answers and the entity number the
  // next drawing-text NEXT search continues after.
  std::string Gtx_Text, Dxf_Text;
  int32_t Dxf_Hit = 0;
  // The shapefile find: the layer's list text, the field name, the value.
  std::string Shp_Layer, Shp_Field, Shp_Value;
};
FindMemory& find_memory();
void reset_find_memory();

// The records found last (0 none); each carries the find flag.
int32_t& Found_Node();
int32_t& Found_Cust();
int32_t& Found_Pipe();
// The find's flag taken off the item found (a panel kind: node, pipe,
// customer) when its page is dismissed; false when it carries none.
bool Take_Find_Flag_Off(int16_t kind, int32_t record);
// While one lives, the items a find marked carry no find marker: a save
// writes them as they were before the find, and the marker stands again
// after it.
class FindMarkersAside {
 public:
  FindMarkersAside();
  ~FindMarkersAside();
  FindMarkersAside(const FindMarkersAside&) = delete;
  FindMarkersAside& operator=(const FindMarkersAside&) = delete;

 private:
  int32_t node_, pipe_, cust_;
};

// Style -1 asks the method; 0 to 4 are the codes of the search lists.
void CMD_Find_Node(int16_t style, int32_t& record, std::string& name);
void CMD_Find_Node_Name(std::string& name);
void CMD_Find_Node_Record(int32_t& record);
void CMD_Find_Pipe(int16_t style, int32_t& record);
void CMD_Find_Cust(int16_t style, int32_t& record);
void CMD_Find_Pipe_ID();
void CMD_Find_Pipe_Link_ID();
void CMD_Find_Pipe_Address();
void CMD_Find_Pipe_Attribute();
void CMD_Find_Pipe_Record(int32_t& record);
void CMD_Find_Cust_ID();
void CMD_Find_Cust_Link_ID();
void CMD_Find_Cust_Address();
void CMD_Find_Cust_Attribute();
void CMD_Find_Cust_Record(int32_t& record);
// The shared last step: the view moves to the point or is repainted
// (a point already in view only when repaint_inside is set).
void Show_Found_Item(double x, double y, int16_t view, bool repaint_inside = true);

// The find prompts' shared steps. One typed answer, cleaned; false when
// the wait was cancelled.
bool prompt_text(const std::string& label, const std::string& shown, std::string& answer);
// What the list prompt holds: the shown list's text on the window, what
// was typed without one.
std::string list_entry_text();
// The list prompt's answer by the one reader of a typed line, as
// edit_entry_line reads the edit prompt's.
std::string list_entry_line();

void bind_find_methods(std::map<std::string, std::function<void(MethodCall&)>>& m);

}  // namespace nv::editor
