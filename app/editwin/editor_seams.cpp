#include "editwin/editor_seams.h"

#include <QComboBox>
#include <cmath>

#include "base/geometry_helpers.h"
#include "base/seam_binders.h"
#include "base/shell_globals.h"
#include "editwin/GDI.h"
#include "editwin/command_table.h"
#include "editwin/coord_entry.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/rubber_band.h"
#include "editwin/side_column.h"
#include "editwin/tablet.h"
#include "editwin/toolbar.h"
#include "editwin/view_extents.h"
#include "editwin/view_settings.h"
#include "editwin/wheel_hook.h"
#include "lists/list_control.h"
#include "model/header_file.h"
#include "output/printing/ViewText.h"
#include "platform/desktop_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

EditorSeams defaults() {
  EditorSeams s;
  s.GeoMap_Notice = nv::base::standin("EditorSeams.GeoMap_Notice", [] { return int16_t(0); });
  s.GeoMap_Fit_Extents =
      nv::base::standin("EditorSeams.GeoMap_Fit_Extents", [](int16_t, double&, double&, double&, double&) {});
  s.GeoMap_Zoom_Level = nv::base::standin(
      "EditorSeams.GeoMap_Zoom_Level", [](double w, double h) { return int16_t(w > 0 && h > 0 ? 0 : -1); });
  s.CMD_Zoom_World = nv::base::standin("EditorSeams.CMD_Zoom_World", [](int16_t, int16_t) {});
  s.CMD__Router_Running = [](int16_t idx, int16_t) {
    static const std::map<int16_t, const char*> toggles = {
        {258, "CMD_Set_Ortho"}, {259, "CMD_Set_Ortho_Plus"}, {376, "CMD_Set_Flat_Iso"}};
    auto it = toggles.find(idx);
    if (it == toggles.end()) return false;
    call_method(it->second);
    return true;
  };
  s.Show_Item_In_Data_Panel = [](int32_t record, int16_t kind, int16_t page) {
    nv::editor::Show_Item_In_Data_Panel(record, kind, page, 0, "", 0);
  };
  s.Start_Grip_Edit =
      nv::base::standin("EditorSeams.Start_Grip_Edit", [](int16_t, double, double) { return int16_t(0); });
  s.Set_Node_Snap_Radius = [] { nv::editor::Set_Node_Snap_Radius(); };
  s.Draw_Band = [](int16_t v, double x, double y) { nv::editor::Draw_Band(v, x, y); };
  s.Load_Background_Image = nv::base::standin("EditorSeams.Load_Background_Image", [](int32_t) {});
  s.Load_User_Graphics = nv::base::standin("EditorSeams.Load_User_Graphics", [] {});
  s.Grd_Commit_Cell_Edit = nv::base::standin("EditorSeams.Grd_Commit_Cell_Edit", [](int16_t) {});
  s.Grd_Click_Row = nv::base::standin("EditorSeams.Grd_Click_Row", [](int32_t, int32_t) {});
  s.Grd_Delete_Favorite = nv::base::standin("EditorSeams.Grd_Delete_Favorite", [] {});
  s.Show_Toggle_Status = nv::base::standin("EditorSeams.Show_Toggle_Status", [](int16_t) {});
  s.Parse_Typed_Command =
      nv::base::standin("EditorSeams.Parse_Typed_Command", [](const std::string&) { return int16_t(0); });
  s.Load_Command_Aliases = nv::base::standin("EditorSeams.Load_Command_Aliases", [](const std::string&) {});
  s.Lay_Out_Panel_Grid = nv::base::standin("EditorSeams.Lay_Out_Panel_Grid", [] {});
  s.Refit_View_Extents = [] { nv::editor::Refit_View_Extents(); };
  // Fits the current view to the model with its margin.
  s.CMD_Zoom_All = [] {
    Extents& m = view_state().Model_Extents;
    Calc_Model_Extents(0, m.MinX, m.MinY, m.MaxX, m.MaxY, 0);
    int16_t v = current_view();
    Zoom_Tab_To_Extents(v, 1);
    Push_Zoom_History(v);
    Paint_Image(0, 0);
  };
  s.Show_Legend_If_Set = nv::base::standin("EditorSeams.Show_Legend_If_Set", [] { return false; });
  s.Code_Picture = nv::base::standin("EditorSeams.Code_Picture", [](bool) { return false; });
  s.Uncode_Picture = nv::base::standin("EditorSeams.Uncode_Picture", [] {});
  bind_side_column_seams(s);
  s.Mouse_Wheel_Hook_On = [] { nv::editor::Mouse_Wheel_Hook_On(); };
  s.Mouse_Wheel_Hook_Off = [] { nv::editor::Mouse_Wheel_Hook_Off(); };
  s.Set_Design_Status_Icon = nv::base::standin("EditorSeams.Set_Design_Status_Icon", [](int16_t) {});
  s.Check_X_Range = [](double x) { return nv::editor::Check_X_Range(x); };
  s.Check_Y_Range = [](double y) { return nv::editor::Check_Y_Range(y); };
  s.Web_LL_Coord = nv::base::standin("EditorSeams.Web_LL_Coord", [](double value, int16_t) { return value; });
  // The wait's point from the tablet, in model coordinates: 1 a pick, 2
  // finish, -1 anything else.
  s.Tablet_Get_Point = [](double& x, double& y) {
    int32_t tx = 0, ty = 0;
    GDI* g = gdi();
    const int32_t r = Tablet_Get_Point(g ? g->current_picture() : nullptr, tx, ty);
    if (r == 1) Tablet_To_Model_XY(tx, ty, x, y);
    return int16_t(r == 1 || r == 2 ? r : -1);
  };
  s.Grd_Apply_Values = nv::base::standin("EditorSeams.Grd_Apply_Values", [](int16_t) { return int16_t(0); });
  s.Grd_Show_Settings_Page = [](int16_t) { command_state().Panel_Entry_Lock = 0; };
  // The selection tools bind the pre-selected item; until then none.
  s.Get_Panel_Item = [](int16_t) { return 0; };
  s.ReadImg = [](const std::string& path, int16_t append, int16_t& service) {
    return ::ReadImg(path.c_str(), append, &service);
  };
  s.ReadBMP = [](int32_t layer, nv::platform::DrawDC* dc, const std::string& path) {
    return ::ReadBMP(layer, dc, path.c_str());
  };
  s.LoadDXF = [](int32_t layer, const std::string& base) { return ::LoadDXF(layer, base.c_str()); };
  s.LoadSHP = [](int32_t layer, const std::string& base) { return ::LoadSHP(int16_t(layer), base.c_str()); };
  s.LoadKML = [](int32_t layer, const std::string& path) { return ::LoadKML(layer, path.c_str()); };
  s.GetDxfVal = [](int32_t layer, int32_t entity, int16_t field) {
    char b[257] = {};
    return ::GetDxfVal(layer, entity, b, field);
  };
  s.Load_PDF_Image =
      nv::base::standin("EditorSeams.Load_PDF_Image", [](int32_t, const std::string&) { return 1; });
  s.Load_JPG_Image =
      nv::base::standin("EditorSeams.Load_JPG_Image", [](int32_t, const std::string&) { return 0; });
  s.Load_TIF_Image =
      nv::base::standin("EditorSeams.Load_TIF_Image", [](int32_t, const std::string&) { return 0; });
  s.Project_Image =
      nv::base::standin("EditorSeams.Project_Image", [](int32_t, const std::string&) { return 0; });
  s.SetQuery = nv::base::standin("EditorSeams.SetQuery", [] {});
  s.SetTrace = nv::base::standin("EditorSeams.SetTrace", []() -> int16_t { return -1; });
  s.SetTraceUp = nv::base::standin("EditorSeams.SetTraceUp", []() -> int16_t { return -1; });
  s.Show_ViewText = [] {
    auto& v = nv::output::view_text_state();
    v.View_Text = editor_seams().Viewer_Text;
    v.View_Text_Caption = editor_seams().Viewer_Title;
    nv::output::Show_ViewText();
  };
  s.Unload_ViewText = [] { nv::output::Unload_ViewText(); };
  // The developer utility clears the command state itself.
  s.methods["CMD_DEV"] = [](MethodCall&) {
    Cmd_Active() = 0;
    command_state().Running_Cmd = 0;
  };
  s.methods["CMD_CANCEL"] = [](MethodCall&) { CMD_CANCEL(); };
  s.methods["Paint_Image"] = [](MethodCall& c) {
    Paint_Image(int16_t(c.args.size() > 0 ? c.args[0] : 0), int16_t(c.args.size() > 1 ? c.args[1] : 0));
  };
  s.methods["Maximize_Window"] = [](MethodCall&) {
    if (GDI* g = gdi()) g->Maximize_Window();
  };
  s.methods["Resize_Window"] = [](MethodCall&) {
    if (GDI* g = gdi()) g->Resize_Window();
  };
  s.methods["CMD_Zoom_All"] = [](MethodCall&) { editor_seams().CMD_Zoom_All(); };
  s.methods["CMD_Zoom_World"] = [](MethodCall& c) {
    editor_seams().CMD_Zoom_World(int16_t(c.args.size() > 0 ? c.args[0] : 0),
                                  int16_t(c.args.size() > 1 ? c.args[1] : 0));
  };
  nv::base::apply_binders(s);
  return s;
}

void fill_nothing(nv::lists::ListControl&) {}

}  // namespace

EditorSeams& editor_seams() {
  static EditorSeams s = defaults();
  return s;
}

// The binders fill the command list's filler again and reset the panel's hooks.
void reset_editor_seams() {
  Fill_Cmd_List() = fill_nothing;
  editor_seams() = defaults();
}

std::function<void(nv::lists::ListControl&)>& Fill_Cmd_List() {
  static std::function<void(nv::lists::ListControl&)> f = fill_nothing;
  return f;
}

MethodCall call_method(const std::string& name, std::vector<double> args, std::string text) {
  MethodCall c{name, std::move(args), std::move(text)};
  EditorSeams& s = editor_seams();
  if (s.on_call) s.on_call(c);
  auto it = s.methods.find(name);
  if (it != s.methods.end() && it->second) it->second(c);
  return c;
}

}  // namespace nv::editor
