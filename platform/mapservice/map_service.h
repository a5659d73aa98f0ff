// The online map service behind the Web L/L views: map tiles by zoom level
// and tile number, and locating an address. A provider of nothing answers
// every request with nothing; the XYZ-tile provider fetches tiles from an
// address template whose key is a setting, never built in. Requests never
// wait: a tile that is not at hand is asked for, and `arrived` runs when it
// comes, so the view can be drawn again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nv::platform {

struct MapTile {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows top-down
};

class MapService {
 public:
  virtual ~MapService() = default;
  // The tile when it is at hand; otherwise null, and it is asked for (once:
  // a tile that failed stays missing).
  virtual const MapTile* tile(int z, int32_t x, int32_t y) = 0;
  // False when the address is not located.
  virtual bool locate(const std::string& address, double& lon, double& lat) = 0;
  // Requests still on their way.
  virtual int pending() const { return 0; }
  std::function<void()> arrived;
};

struct XyzSettings {
  std::string url_template;  // file:// or https://, with {z}, {x}, {y} and {key}
  std::string key;
  std::string cache_folder;  // fetched tiles are kept here as z/x/y.png; empty: none
};

std::unique_ptr<MapService> make_null_map_service();
std::unique_ptr<MapService> make_xyz_map_service(const XyzSettings& settings);

// The address of one tile: the template with its fields filled; empty for a
// template that is neither file:// nor https://.
std::string xyz_tile_url(const std::string& url_template, const std::string& key, int z, int32_t x,
                         int32_t y);

}  // namespace nv::platform
