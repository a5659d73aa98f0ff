// The online street map under Web L/L views: the notice a service needs
// before it is used, the clamp of a view to the web map's range and the
// whole world, a view's zoom level, the picture composed from the service's
// tiles, and the located-address marker.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/mapservice/map_service.h"

namespace nv::platform {
class DrawDC;
}

namespace nv::background {

// Service codes.
inline constexpr int16_t kGoogleMaps = 9, kBingMaps = 10, kOpenStreetMap = 13;

// The map settings: per service (9, 10, 13) its tile address template
// ({z} {x} {y} {key}) and key, the local tile folder, the address search
// of every service ({query} {key}) and its key, and the locality the
// customer CSV viewer adds to an address, kept in geomap.ini of
// Settings_Folder, one value a line. Empty templates give no map and no
// search.
struct GeoMapSettings {
  std::string google_template, google_key, bing_template, bing_key, osm_template, osm_key;
  std::string OSMap_Tile_Folder;
  std::string search_template, search_key, locality;
};
std::string geomap_ini_path();
GeoMapSettings read_geomap_settings(const std::string& path);
bool write_geomap_settings(const std::string& path, const GeoMapSettings& s);

struct GeoMapState {
  // The services, made from the settings when first used; tests put theirs.
  std::function<std::unique_ptr<nv::platform::MapService>(int16_t service)> make_service;
  std::unique_ptr<nv::platform::MapService> service;
  int16_t service_code = -1;
  std::string OSMap_Tile_Base;
  // The address to look for: false when the user gave none.
  std::function<bool(std::string& address)> Ask_Address;
  // The longest an address search or a plot waits for the service.
  int timeout_ms = 5000;
  // The picture of the last composition, 0xAARRGGBB, and its size.
  std::vector<uint32_t> picture;
  int32_t picture_width = 0, picture_height = 0;
};
GeoMapState& geomap_state();
void reset_geomap_state();

int16_t GeoMap_Notice();
void GeoMap_Fit_Extents(int16_t view, double& Left, double& Top, double& Right, double& Bottom);
void GeoMap_World_Extents(int16_t view, double& Left, double& Top, double& Right, double& Bottom);
int16_t GeoMap_Zoom_Level(double width, double height);
void GeoMap_Clear_Marker();
// Command 451: every view (all != 0) or the current one to the whole world.
void CMD_Zoom_World(int16_t all, int16_t draw);

// The map requests of the repaint: the current view's picture from the
// service's tiles at GeoMap_Zoom, drawn under the layers. Given an address
// (the go-to-location prompt's), Get_Google_Map locates it instead, as
// command 453 does.
void Get_Google_Map(const std::string& address);
void Get_Bing_Map(const std::string& address);
void Set_OSMap_Source(nv::platform::DrawDC* dc, const std::string& address);
// The map under a plot: the plot window X1, Y1 (top left) to X2, Y2 in
// longitude and latitude, and the plotted area as the plot's start gave
// it (its width and height and its centre, in pixels of the preview when
// preview != 0, else of the printer); `pixels_per_unit` is the plot's scale
// on that device, 0 when the window is fitted to the area. The picture is
// made at the device's resolution (a few thousand pixels a side at most).
// Tiles not at hand are waited for a few seconds, since a page cannot be
// drawn again.
void Plot_Google_Map(int16_t preview, double pixels_per_unit, double X1, double Y1, double X2, double Y2,
                     int32_t area_width, int32_t area_height, int32_t area_x, int32_t area_y);
void Plot_Bing_Map(int16_t preview, double pixels_per_unit, double X1, double Y1, double X2, double Y2,
                   int32_t area_width, int32_t area_height, int32_t area_x, int32_t area_y);

// Composes the picture of a view of the given extents and size at a zoom
// level from the service's tiles; missing tiles are asked for and left in
// the background colour (0xAARRGGBB). False when no tile was at hand.
bool compose_map(nv::platform::MapService& service, double left, double top, double right, double bottom,
                 int32_t width, int32_t height, int16_t zoom, uint32_t background,
                 std::vector<uint32_t>& out);

// Command 453: the address asked for, located by the service, marked and
// shown; a message when it is not located or no address search is set.
void Find_Google_Address(const std::string& address);
void Find_Bing_Address();
// The longitude and latitude of an address by the chosen service: 0 when
// located, 1 when not, kNoAddressSearch when no address search is set.
inline constexpr int16_t kNoAddressSearch = 2;
int16_t Geocode_Address(const std::string& address, int16_t index, double& X, double& Y);

}  // namespace nv::background
