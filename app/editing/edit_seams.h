// What the editing operations call of modules that come later: the pipe picker and tap-point projection, the
// typed point and the data panel's button and pages, the service-line design support, the report viewer. Each
// starts with the do-nothing behaviour or a small fake that follows what the owner will build; the owner
// binds the real one here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nv::editor {

struct EditSeams {
  // The pipe under a world point, 0 none.
  std::function<int32_t(double x, double y)> Find_Pipe_At_XY;
  // Projects (x, y, z) onto the pipe; seg and seg_count of a polyline.
  std::function<void(int32_t pipe, double& x, double& y, float& z, int16_t& seg, int16_t& seg_count,
                     int16_t busy, int16_t end_rule, int16_t iso)>
      Find_Pipe_Tap_Point;
  // Resolves the typed or clicked point into Entered_Point; non-zero when
  // it is refused.
  std::function<int16_t()> Parse_Typed_Point;
  std::function<void(int16_t button, const std::string& caption)> Grd_Set_Button;
  std::function<void()> Close_Panel_Pages;
  std::function<void(int32_t cust, const std::string& link, const std::string& main_link,
                     const std::vector<std::string>& values, double service_length)>
      Add_Cust_Service_Att;
  std::function<void(int32_t cust, const std::string& link, int16_t a, int16_t b)> Update_Service_Seg_Lengths;
  std::function<void(int32_t pipe, const std::string& link, int16_t a, int16_t b)> Update_Pipe_Seg_Lengths;
  std::function<void(int32_t old_pipe, int32_t new_pipe, const std::string& old_link,
                     const std::string& new_link)>
      Split_Pipe_Segments;
  // The code of the entry chosen at a prompt's pick list.
  std::function<int32_t()> Prompt_List_Code;
  std::function<void(const std::string& path, const std::string& caption)> Show_Viewer_File;
  // The fitting rows of a link (by its internal ID) marked deleted, each
  // journaled first when asked.
  std::function<void(int32_t pipe_id, int32_t count, int16_t journal, int16_t& new_step)>
      Delete_Pipe_Fittings;
  std::function<bool()> Viewer_Open;
  std::function<void()> Close_Viewer;

  // Service lines after a geometry change: the pipes listed are reshaped,
  // re-measured on a length answer of 6 and their customers re-tapped;
  // with move_loads their loads go from old_node to new_node.
  std::function<void(const std::vector<int32_t>& pipes, int16_t answer, double old_x, double old_y,
                     int32_t old_node, int32_t new_node, int16_t move_loads, int32_t far_node,
                     int16_t journal, int16_t& new_step, int16_t& att_flag)>
      Adjust_Service_Lines;
  // Deletes a link with what hangs on it (end nodes no other live link
  // uses, its customers deleted or taken off).
  std::function<void(int32_t pipe, int16_t journal, int16_t orphan_nodes, int16_t delete_custs,
                     int16_t& new_step, int16_t take_off)>
      Delete_Pipe_Rec;
  // An arc pipe redrawn as a polyline through points on the arc.
  std::function<void(int32_t pipe, int16_t& new_step)> Convert_Arc_To_Polyline;
  // Service-line design support: markers of a run, the segments of joined
  // and reversed pipes. The marker routine asks for what it was given as
  // 0 and writes back what it settled on: an item or vertex it refused and
  // that the user gave up on comes back 0, so the caller leaves it alone.
  std::function<void(int16_t set, int16_t kind, int32_t& item, int32_t& vertex, int16_t type,
                     int16_t& new_step)>
      Set_Att_Marker;
  std::function<int32_t(int32_t item, int16_t kind)> Count_Att_Markers;
  std::function<void(int32_t p1, int32_t p2, const std::string& link1, const std::string& link2, int32_t s1,
                     int32_t s2, int16_t join_case)>
      Join_Pipe_Segments;
  std::function<void(int32_t pipe, const std::string& link)> Reverse_Pipe_Segments;
};
EditSeams& edit_seams();
void reset_edit_seams();

// The linked attribute tables as the editing operations use them, over
// the attribute layer (nv::data). Kinds: 0 customers, 1 pipes, 2 nodes;
// fields by their 0-based position in the table.
int16_t Att_File_Type(int16_t kind);
int32_t Att_Field_Count(int16_t kind);
// True when the table is left on its last row that is not a shadow row.
bool Att_Has_Records(int16_t kind);
// A field of the current row.
std::string Get_Att_Value(int16_t kind, int32_t field);
// A new row of the LINK_ID (a new pipe's row is filled from its template
// by nv::data::Init_Pipe_Att_Record).
void Add_Att_Record(int16_t kind, const std::string& link);
void Delete_Att_Record(int16_t kind, const std::string& link);
void Copy_Att_Record(int16_t kind, const std::string& from_link, const std::string& to_link);
// Copies the values of the row of that LINK_ID aside, one copy per undo
// step; the copies are never rows of the table.
void Save_Att_Undo_Copy(int16_t kind, const std::string& link, int16_t step = 0);
// Exchanges the values of the row of that LINK_ID with the step's copy, so
// that a second call (a redo) exchanges them back.
void Restore_Att_Undo_Copy(int16_t kind, const std::string& link, int16_t step = 0);
// The values (by position) of the row with that LINK_ID; false when none.
bool read_att_record(int16_t kind, const std::string& link, std::vector<std::string>& values);
// The table's field names in its field order.
std::vector<std::string> att_field_names(int16_t kind);
// Writes the chosen values (by position, the key field spared) into the
// row of that LINK_ID; false when none.
bool write_att_record(int16_t kind, const std::string& link, const std::vector<std::string>& values,
                      const std::vector<bool>& chosen);

}  // namespace nv::editor
