// The editor's shared state, one struct per module: the views (extents,
// scales, zoom histories, model extents), the repaint, the command router,
// the prompt-and-wait protocol and the view drags. Each is reachable
// through its accessor and can be reset by tests.
//
// The router's Cmd_Active is kept where the shell reads it (its window
// seams): one value, written only by the editor.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nv::editor {

inline constexpr int kViewCount = 3;
inline constexpr int kZoomSlots = 10;

struct ViewExtents {
  double Left = 0, Top = 0, Right = 0, Bottom = 0, Center_Y = 0;
};
struct ZoomRect {
  float Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool empty() const { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
};
struct Extents {
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

// Per-view state and the model's running extents.
struct ViewState {
  std::array<ViewExtents, kViewCount> View_Extents{};
  std::array<float, kViewCount> Units_Per_Pixel_X{}, Units_Per_Pixel_Y{};
  std::array<float, kViewCount> Hint_Offset_X{}, Hint_Offset_Y{};
  std::array<std::array<ZoomRect, kZoomSlots>, kViewCount> Zoom_History{};
  std::array<int16_t, kViewCount> Zoom_History_Position{};
  Extents Model_Extents, Overview_Extents;
  float Coord_Tolerance = 0.001f;
  // The view pictures' size in pixels (the backing image's), kept by the
  // window as it lays itself out; 0 before the picture exists.
  std::array<int, kViewCount> Pict_Width{}, Pict_Height{};
  // The tab strip's current tab while the window is open.
  int16_t View_Tab = 0;
};
ViewState& view_state();

// A point of the temporary figure a command keeps over the view.
struct TempPoint {
  int32_t count = 0;
  double X = 0, Y = 0;
  float Z = 0;
};
struct FindMarker {
  int32_t on = 0;
  double X = 0, Y = 0;
};

// Repaint and drawing-context state.
struct PaintState {
  std::array<int32_t, 201> Tab_Settings_Copy{};
  int16_t Layout_Busy = 0;
  int16_t Web_Map_Zoom_Level = 0;
  int16_t GeoMap_Noticed_Service = 0;
  int16_t Grid_Drawn = 0;
  int32_t Found_Node = 0, Found_Cust = 0;
  std::array<int16_t, 3> Color_Reset_Flags{};  // pipes, nodes, customers
  // The kind the picture is coloured by value in (0 pipes, 300 nodes, 400
  // customers), -1 while it shows the items' own colours: the legend shows
  // only while the picture is coded.
  int16_t Coded_Kind = -1;
  FindMarker Gtx_Find_Marker, Entity_Find_Marker;
  // The last geographic location found (its X and Y; on unused).
  FindMarker GeoFind_Marker;
  std::vector<TempPoint> Temp_Points = std::vector<TempPoint>(1);
  int32_t Temp_Color = 0;
  int16_t Temp_Width = 1;
  int16_t Timing_Mode = 0;
  int16_t Overview_Refresh = 0;
  // A repaint asked for while one runs: run once after it.
  int16_t Painting = 0, Paint_Again = 0, Paint_Again_Mode = 0;
  // What the last repaint left on the picture; the overflow retries of
  // the item drawing and the time of the last repaint (ms).
  int16_t Item_Draw_Attempts = 0;
  double Last_Paint_Ms = 0;
  // The draw time and the map service's notice wait to be told until the
  // paint is over.
  int16_t Draw_Time_Queued = 0, GeoMap_Notice_Queued = 0;
};
PaintState& paint_state();

// The command router's state.
struct CommandState {
  int16_t Running_Cmd = 0;
  int16_t Last_Cmd = -1;
  int16_t Multi_Pick_Loop = 0;
  int16_t Panel_Entry_Lock = 0;
  int16_t Front_Window_Request = 0;
  int32_t Temp_Node_Marker = 0;
  int16_t Temp_Polyline_On = 0;
  int16_t Closing_Code = 0;
  int32_t Found_Pipe_Count = 0;
  // Routings on the stack (a transparent command nests inside a wait).
  int16_t Depth = 0;
  // The number each routing on the stack runs, innermost last, so a
  // waiting command reads its own number after a nested one ended.
  std::vector<int16_t> Running_Stack;
};
CommandState& command_state();
// The router's Cmd_Active: 0 idle, 1 running, negative waiting.
int16_t& Cmd_Active();

struct ClickPoint {
  double X = 0, Y = 0;    // world
  double PX = 0, PY = 0;  // picture pixels
};
struct Point3 {
  double X = 0, Y = 0;
  float Z = 0;
};

// The prompt-and-wait protocol and the view's mouse state.
struct WaitState {
  int16_t Click_State = 0;
  ClickPoint Click_Point;
  Point3 Entered_Point, Band_Anchor;
  int16_t Band_Type = 0;
  int16_t Band_Ortho_Mode = 0, Ortho_Snap_Axis = 0;
  int16_t Held_Key = -1;
  int16_t Esc_Armed = 1;
  int16_t List_Key_Browse = 0;
  int16_t Default_Coords_Set = 0;
  std::string Last_List_Choice;
  float Node_Snap_Radius = 0;
  int16_t Ask_Z_On_Click = 0;
  // Waits on the stack (a transparent pick can sit inside one).
  int16_t Wait_Depth = 0;
  int16_t Transparent_Pick_Depth = 0;
  // View drags.
  struct {
    double X = 0, Y = 0;
  } Drag_Start, Last_Pointer_Pos;
  int16_t Drag_Saved_Pointer = 1;
  int16_t Wheel_Zoom_Ready = 1, Wheel_Zoom_Armed = 0;
  int16_t Middle_Button_Down = 0;
  struct {
    int16_t Band_Type = 0, Pointer = 1;
    float Node_Snap_Radius = 0;
    double X = 0, Y = 0;
  } Middle_Pan_Saved;
  int16_t Press_In_Command = 0;
  int16_t Pick_Wait_Flag = 0;
  int16_t View_Has_Pointer = 0;
  int16_t Pending_Mouse_Down = 0;
  int16_t Scribble_Mode = 0, Scribble_Width = 1;
  int32_t Scribble_Color = 0;
  int16_t Modal_Dialog_Shown = 0;
  // The wait was answered by a left press on a view (not by the panel's
  // button or a key).
  int16_t Click_On_View = 0;
  // A click on the view that ended a new item's data entry: the point the
  // command's next point prompt takes at once.
  int16_t Carried_Click = 0;
  ClickPoint Carried_Point;
};
WaitState& wait_state();

// Every module's state back to its first value.
void reset_editor_state();

}  // namespace nv::editor
