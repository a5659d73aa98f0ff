// The online map service behind the Web L/L views: map tiles by zoom level
// and tile number, and locating an address. A provider of nothing answers
// every request with nothing; the XYZ-tile provider fetches tiles from an
// address template whose key is a setting, never built in, and locates
// addresses through a search address template of its own. Tile requests
// never wait: a tile that is not at hand is asked for, and `arrived` runs
// when it comes, so the view can be drawn again. A search waits for its
// answer, never longer than its time-out.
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
  // Whether an address search is set at all.
  virtual bool can_locate() const { return true; }
  // Requests still on their way.
  virtual int pending() const { return 0; }
  std::function<void()> arrived;
};

// Addresses are file:// or https://; plain http:// only to this machine
// (127.0.0.1 or localhost), so nothing leaves it unencrypted.
struct XyzSettings {
  std::string url_template;  // with {z}, {x}, {y} and {key}
  std::string key;
  std::string cache_folder;  // fetched tiles are kept here as z/x/y.png; empty: none
  // The address search: {query} the address, {key} the search key; the
  // answer is JSON with a latitude and a longitude. Empty: none.
  std::string search_template;
  std::string search_key;
  int timeout_ms = 5000;  // the longest a search waits for its answer
};

std::unique_ptr<MapService> make_null_map_service();
std::unique_ptr<MapService> make_xyz_map_service(const XyzSettings& settings);

// Whether an address may be asked: file://, https://, or http:// to this
// machine.
bool allowed_map_address(const std::string& url);

// The address of one tile: the template with its fields filled; empty for
// an address that may not be asked.
std::string xyz_tile_url(const std::string& url_template, const std::string& key, int z, int32_t x,
                         int32_t y);
// The address of a search for `query`; empty for one that may not be asked.
std::string geocoder_url(const std::string& search_template, const std::string& key,
                         const std::string& query);
// The place of a geocoder's answer: a JSON object with "lat" and "lon" (or
// "lng"), as numbers or texts, or an array of such objects (the first
// counts). False for anything else or a place off the globe.
bool read_geocoder_answer(const std::string& json, double& lon, double& lat);

}  // namespace nv::platform
