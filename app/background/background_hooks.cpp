// What the coordinate and map routines fill in the hooks of the rooms
// beneath them.
#include "background/CalcBMP.h"
#include "background/CalcXY.h"
#include "background/SetAttachmentType.h"
#include "background/SetProjectCoords.h"
#include "background/geo_coords.h"
#include "background/geomap.h"
#include "background/image_loaders.h"
#include "background/project_image.h"
#include "base/menu_seams.h"
#include "base/seam_binders.h"
#include "editwin/editor_seams.h"

namespace nv::background {
namespace {

// Stores each routine as a lambda in the editor's seams, so a call made through a seam lands in
// this namespace. A seam with a fixed signature gets its own member; the others go into the
// methods map under their name and take their input from the MethodCall.
void fill_editor_seams(nv::editor::EditorSeams& s) {
  s.Web_LL_Coord = [](double value, int16_t view) { return Web_LL_Coord(value, view); };
  s.Load_PDF_Image = [](int32_t layer, const std::string& path) { return Load_PDF_Image(layer, path); };
  s.Load_JPG_Image = [](int32_t layer, const std::string& path) { return Load_JPG_Image(layer, path); };
  s.Load_TIF_Image = [](int32_t layer, const std::string& path) { return Load_TIF_Image(layer, path); };
  // The cast fixes the lambda's return type at int32_t, whatever integer type Project_Image
  // returns.
  s.Project_Image = [](int32_t layer, const std::string& path) {
    return int32_t(Project_Image(layer, path));
  };
  s.methods["SetProjectCoords"] = [](nv::editor::MethodCall&) { Show_SetProjectCoords(); };
  s.GeoMap_Notice = [] { return GeoMap_Notice(); };
  s.GeoMap_Fit_Extents = [](int16_t v, double& l, double& t, double& r, double& b) {
    GeoMap_Fit_Extents(v, l, t, r, b);
  };
  s.GeoMap_Zoom_Level = [](double w, double h) { return GeoMap_Zoom_Level(w, h); };
  s.CMD_Zoom_World = [](int16_t all, int16_t draw) { CMD_Zoom_World(all, draw); };
  using nv::editor::MethodCall;
  s.methods["GeoMap_Clear_Marker"] = [](MethodCall&) { GeoMap_Clear_Marker(); };
  s.methods["Get_Google_Map"] = [](MethodCall& c) { Get_Google_Map(c.text); };
  s.methods["Get_Bing_Map"] = [](MethodCall& c) { Get_Bing_Map(c.text); };
  // The null context makes the drawing go to the current view's own context.
  s.methods["Set_OSMap_Source"] = [](MethodCall& c) { Set_OSMap_Source(nullptr, c.text); };
  s.methods["Find_Google_Address"] = [](MethodCall& c) { Find_Google_Address(c.text); };
  // The call's text is not passed on: this search starts from an empty address and so asks the
  // user for one.
  s.methods["Find_Bing_Address"] = [](MethodCall&) { Find_Bing_Address(); };
  // The plot's map: the preview flag, the scale, the window and the area.
  auto plot =
      [](void (*f)(int16_t, double, double, double, double, double, int32_t, int32_t, int32_t, int32_t)) {
        // Captures the plot routine and unpacks the numbers by position: a[0] preview, a[1] scale,
        // a[2] to a[5] the window, a[6] to a[9] the area. With fewer than ten the call does
        // nothing, as a[9] would lie past the end.
        return [f](MethodCall& c) {
          if (c.args.size() < 10) return;
          const auto& a = c.args;
          f(int16_t(a[0]), a[1], a[2], a[3], a[4], a[5], int32_t(a[6]), int32_t(a[7]), int32_t(a[8]),
            int32_t(a[9]));
        };
      };
  s.methods["Plot_Google_Map"] = plot(Plot_Google_Map);
  s.methods["Plot_Bing_Map"] = plot(Plot_Bing_Map);
}

void fill_menu_seams(nv::shell::MenuSeams& s) {
  // The flag a form is called with is ignored here and in the two below.
  s.forms["CalcXY"] = [](bool) { Show_CalcXY(); };
  s.forms["SetAttachmentType"] = [](bool) { Show_SetAttachmentType(); };
  s.forms["CalcBMP"] = [](bool) { Show_CalcBMP(); };
}

}  // namespace

// Pairs each filling function with the seams object it fills.
void bind_background_hooks() {
  nv::base::add_binder(fill_editor_seams, nv::editor::editor_seams());
  nv::base::add_binder(fill_menu_seams, nv::shell::menu_seams());
}

}  // namespace nv::background
