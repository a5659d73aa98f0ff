#include "editor/background_commands.h"

#include <QLabel>

#include "base/shell_globals.h"
#include "editwin/GDI.h"
#include "editwin/editor_state.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "platform/ui_hooks.h"

namespace nv::editor {
namespace {

constexpr const char* kError = "Norvanta Error...";
constexpr const char* kMessage = "Norvanta Message...";

// The map button that shows the display is on (452) or off (455).
void show_map_buttons(bool on) {
  GDI* g = gdi();
  if (!g) return;
  for (int16_t n : {452, 455}) {
    auto it = g->IMG.find(n);
    if (it != g->IMG.end() && it->second) it->second->setVisible(on == (n == 452));
  }
}

}  // namespace

void CMD_Geomap_On() {
  const std::string units = nv::shell::model_values().Coord_Units;
  if (units != "Web L/L") {
    nv::platform::msg_box("The GeoMap Function Requires The Coordinate Dimensional Units To Be In Web Mercator "
                          "Degrees Longitude And Latitude ('Web L/L').\n\nThe Coordinate Units Are Currently Set "
                          "To '" + units + "' - The GeoMap Functions Are Not Available...",
                          kError, NV_MB_OK | NV_MB_CRITICAL);
    return;
  }
  const Extents& e = view_state().Model_Extents;
  if (e.MaxX > 180 || e.MaxY > 90 || e.MinX < -180 || e.MinY < -90) {
    nv::platform::msg_box("The GeoMap Function Requires Coordinate Values To Be In Web Mercator Degrees Longitude "
                          "And Latitude ('Web L/L').\n\nThe Current Model Coordinate Values Are Outside The Usable "
                          "Range Of This Coordinate System - The GeoMap Functions Are Not Available...",
                          kError, NV_MB_OK | NV_MB_CRITICAL);
    return;
  }
  int16_t& on = nv::shell::startup_globals().GeoMap_On;
  if (on != 0) {
    on = 0;
    nv::platform::msg_box("The GeoMap Function Is Turned Off...", kMessage, NV_MB_OK);
    show_map_buttons(false);
  } else if (nv::platform::msg_box(
                 "The GeoMap Function Is Turned On. Attach A Geographic Map Service Image Using The Background "
                 "Settings Screen.\n\nEnsure That The Coordinate Units Are Set To 'Web L/L' In The Default "
                 "Settings.\n\nAn Internet Connection Is Required To Retrieve The Map Image - Continue...",
                 kMessage, NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
    on = 1;
    Set_Coordinate_Units("Web L/L");
    editor_seams().CMD_Zoom_World(1, 1);
    show_map_buttons(true);
  }
  nv::model::graphic_settings().Drawing_Options[93] = on;
}

void bind_background_methods(std::map<std::string, std::function<void(MethodCall&)>>& methods) {
  methods["CMD_Geomap_On"] = [](MethodCall&) { CMD_Geomap_On(); };
}

}  // namespace nv::editor
