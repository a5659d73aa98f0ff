// What the editor calls of modules that come later: the drawing engine's
// item pass, the web map and coordinate systems, the data panel and the
// command line, the editing, selection, annotation, analysis and settings
// commands, and the editor's own later services (picking, typed points,
// colours, background layers, the wheel, toolbar and palette, rubber
// bands). Each starts with the do-nothing behaviour, or with a small fake
// where a window test needs it to behave; the owner binds the real one
// here, in one place.
//
// The command methods of the editor's command table are bound by name:
// a row calls `call_method("CMD_Add_Pipe", {0, 1})`, and the module that
// builds CMD_Add_Pipe puts its body into `methods`.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/dc.h"

namespace nv::editor {

struct MethodCall {
  std::string name;
  std::vector<double> args;  // in and out, in the method's parameter order
  std::string text;          // a text argument, when the method takes one
};

// The data panel's handlers of the window's grid, button and in-cell editors.
struct PanelEvents {
  std::function<void()> GRD_CMD_Click = [] {};
  // The values typed into an item's page go into the item before the page
  // is left (Esc); false when one was refused and the page stays.
  std::function<bool()> Take_Typed_Values = [] { return true; };
  std::function<void(int32_t row, int32_t col)> GRD_Click = [](int32_t, int32_t) {};
  // The two entries of a row whose click flips it (Yes/No, On/Off), none
  // for any other row: the letters typed on its value choose one.
  std::function<std::vector<std::string>(int32_t row)> GRD_Typed_Entries = [](int32_t) {
    return std::vector<std::string>{};
  };
  std::function<void(int16_t& KeyCode, int16_t Shift)> GRD_KeyDown = [](int16_t&, int16_t) {};
  std::function<void(int16_t& KeyAscii)> GRD_KeyPress = [](int16_t&) {};
  std::function<void()> GRD_Scroll = [] {};
  std::function<void(int32_t code)> GRD_HDR_Click = [](int32_t) {};
  std::function<void()> GRD_COMBO_Click = [] {};
  std::function<void(int16_t& KeyCode, int16_t Shift)> GRD_COMBO_KeyDown = [](int16_t&, int16_t) {};
  std::function<void(int16_t& KeyAscii)> GRD_COMBO_KeyPress = [](int16_t&) {};
  std::function<void(int16_t& KeyCode, int16_t Shift)> GRD_DAT_KeyDown = [](int16_t&, int16_t) {};
  std::function<void(int16_t& KeyAscii)> GRD_DAT_KeyPress = [](int16_t&) {};
  std::function<void()> GRD_LST_Click = [] {};
  std::function<void(int16_t& KeyCode, int16_t Shift)> GRD_LST_KeyDown = [](int16_t&, int16_t) {};
  std::function<void(int16_t& KeyAscii)> GRD_LST_KeyPress = [](int16_t&) {};
};

struct EditorSeams {
  PanelEvents Panel;
  // Run at each opening of the editor window, before its own bindings: the
  // rooms above the window put their command methods in place.
  std::vector<std::function<void(EditorSeams&)>> Form_Load_Binders;
  std::map<std::string, std::function<void(MethodCall&)>> methods;
  // Sees every call of a command method, bound or not (tests).
  std::function<void(const MethodCall&)> on_call;

  // Web map and coordinate systems.
  int16_t GeoMap_Service = 0;
  int16_t Web_Map_Max_Zoom = 20;
  std::function<int16_t()> GeoMap_Notice;
  std::function<void(int16_t view, double& left, double& top, double& right, double& bottom)>
      GeoMap_Fit_Extents;
  std::function<int16_t(double width, double height)> GeoMap_Zoom_Level;
  // The whole world (longitude +-180, latitude +-85 widened to the
  // picture) for all views (all != 0) or the current one.
  std::function<void(int16_t all, int16_t draw)> CMD_Zoom_World;

  // The editor core's later services.
  std::function<bool(int16_t idx, int16_t focus)> CMD__Router_Running;
  std::function<void(int32_t record, int16_t kind, int16_t show)> Show_Item_In_Data_Panel;
  std::function<int16_t(int16_t view, double x, double y)> Start_Grip_Edit;
  std::function<void()> Paint_Overview;
  std::function<void()> Set_Node_Snap_Radius;
  std::function<void(int16_t view, double px, double py)> Draw_Band;  // rubber band over the picture
  // The arc band through two projected world ends bulging to the pointer.
  std::function<void(double x1, double y1, double x2, double y2, double px, double py)> Draw_Arc_Band;
  std::function<void(int32_t layer)> Load_Background_Image;
  std::function<void()> Load_User_Graphics;
  std::function<void()> Refit_View_Extents;
  std::function<void()> CMD_Zoom_All;
  std::function<bool()> Show_Legend_If_Set;
  // Colours the picture by the view's ranges without an undo step (only the
  // view changes); asked with true, only when the model is solved and its
  // colour coding is on. True when the picture is coded.
  std::function<bool(bool only_when_wanted)> Code_Picture;
  std::function<void()> Uncode_Picture;
  std::function<void()> Mouse_Wheel_Hook_On, Mouse_Wheel_Hook_Off;
  std::function<void(int16_t mode)> Tool_Palette_File_IO;
  // Toolbar and palette: open fly-out panel n; the add or remove pop-up
  // at a screen point (mode 1 toolbar, 2 palette icon, 3 command list;
  // the choice in Dialog_Result, -3 added); the display toggle's state in
  // the status panel; the pop-up list's choice (its item data, 0 none).
  std::function<void(int16_t panel)> GDI_Expand;
  std::function<void(int16_t index, int16_t mode, int32_t x, int32_t y)> Edit_Tool_Palette;
  std::function<void(int16_t index)> Show_Toggle_Status;
  std::function<int16_t(int32_t x, int32_t y)> Pop_GDI_Choose;
  std::function<void(const std::string& model)> Save_Preview;
  std::function<void()> GDI_GRD_Resize;
  std::function<void(int16_t flag)> Set_Design_Status_Icon;
  std::function<int16_t(double x)> Check_X_Range;
  std::function<int16_t(double y)> Check_Y_Range;
  std::function<double(double value, int16_t view)> Web_LL_Coord;
  // The item Hilit_Item highlighted last (kind -1 none).
  int16_t Hilit_Kind = -1;
  int32_t Hilit_Record = 0;
  int16_t Tablet_On = 0, Tablet_Calibrated = 0;
  // A tablet point on the current view: the puck button (1 or 2, else a
  // failed read) and the world point of button 1.
  std::function<int16_t(double& x, double& y)> Tablet_Get_Point;

  // The data panel and the command line.
  std::function<int16_t(const std::string& text)> Parse_Typed_Command;
  // The data panel's grid laid out anew in the side column.
  std::function<void()> Lay_Out_Panel_Grid;
  std::function<void(const std::string& path)> Load_Command_Aliases;
  int16_t Command_Alias_Count = 0;
  std::function<int16_t(int16_t mode)> Grd_Apply_Values;
  std::function<void(int16_t state)> Grd_Show_Settings_Page;
  std::function<int32_t(int16_t kind)> Get_Panel_Item;
  // The panel engine's in-cell editing: take an open editor's value into
  // its cell (list_choice 1 from the drop-down list), a click on a row, the
  // favourite under the cursor deleted; its edit state, edit row and the
  // flag it holds while building a page.
  std::function<void(int16_t list_choice)> Grd_Commit_Cell_Edit;
  std::function<void(int32_t row, int32_t col)> Grd_Click_Row;
  std::function<void()> Grd_Delete_Favorite;
  int16_t Grd_Cell_Editing = 0;
  int32_t Grd_Edit_Row = 0;
  int16_t Grd_Building_Page = 0;

  // Background layer loaders: the store's readers by default; the picture
  // decoders and the projection fit come later and do nothing until then.
  std::function<int16_t(const std::string& path, int16_t append, int16_t& service)> ReadImg;
  std::function<int32_t(int32_t layer, nv::platform::DrawDC* dc, const std::string& path)> ReadBMP;
  std::function<int32_t(int32_t layer, const std::string& base)> LoadDXF;
  std::function<int32_t(int32_t layer, const std::string& base)> LoadSHP;
  std::function<int32_t(int32_t layer, const std::string& path)> LoadKML;
  std::function<double(int32_t layer, int32_t entity, int16_t field)> GetDxfVal;
  std::function<int32_t(int32_t layer, const std::string& path)> Load_PDF_Image;
  std::function<int32_t(int32_t layer, const std::string& path)> Load_JPG_Image;
  std::function<int32_t(int32_t layer, const std::string& path)> Load_TIF_Image;
  std::function<int32_t(int32_t layer, const std::string& projection_file)> Project_Image;

  // Selection and query: the kind of the selection made interactively and
  // of the last colour query (1 pipes, 2 nodes, 10 customers), the window
  // that opened the query dialog, and the dialog itself.
  int16_t Selection_Kind = 0, Query_Item_Kind = 0, Query_Caller = 0;
  std::function<void()> SetQuery;
  // The trace dialogs: each writes its settings file (nvtrace.ini,
  // traceup.ini) and returns the start kind (8 node, 9 pipe, 10 customer,
  // 0 none), -1 when cancelled.
  std::function<int16_t()> SetTrace, SetTraceUp;
  // The text viewer: the report and caption it takes when it loads, its
  // showing (without blocking) and unloading, and the window the router
  // brings to the front after the command (79 the viewer).
  std::string Viewer_Text, Viewer_Title;
  std::function<void()> Show_ViewText, Unload_ViewText;
  int16_t Front_Form_Request = 0;
};

EditorSeams& editor_seams();
inline PanelEvents& panel_events() { return editor_seams().Panel; }
void reset_editor_seams();

// Runs a command method through its seam; returns the call with what the
// method wrote back into its arguments.
MethodCall call_method(const std::string& name, std::vector<double> args = {}, std::string text = {});

}  // namespace nv::editor

namespace nv::lists {
class ListControl;
}
namespace nv::editor {
// Fills the command list (Fill_Cmd_List of the command list's module);
// tests may put another filling here.
std::function<void(nv::lists::ListControl& list)>& Fill_Cmd_List();
}  // namespace nv::editor
