/*
 * Draws web map tiles behind geographic views and on plots, and finds addresses through the map
 * service. The service is made on demand from the settings file, kept in the one GeoMapState, and
 * made again when the service code in the editor's seams changes. A draw has the tiles at hand
 * composed into a pixel buffer and copied to a device context; a tile that arrives later asks for
 * a delayed repaint, which draws again. A plot cannot be repainted, so it composes once to request
 * its tiles, waits a limited time and composes again. The extents routines keep a view within the
 * world the tiles cover.
 */
#include "background/geomap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "base/geometry_helpers.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "editwin/command_table.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/view_extents.h"
#include "editwin/view_settings.h"
#include "platform/dc.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::background {
namespace {

constexpr double kPi = 3.1415926535;
constexpr double kQuarterPi = 0.785398163375;
using nv::shell::msg::kTitleMessage;

bool geographic() { return nv::shell::is_geographic_units(nv::shell::model_values().Coord_Units); }
// A reference, so that GeoMap_Notice can clear the code in place.
int16_t& service_code() { return nv::editor::editor_seams().GeoMap_Service; }

// The address the user types, in a small dialog of its own.
bool ask_address(std::string& address) {
  // The dialog lives on the stack and owns its widgets, so the text is read before it goes out of
  // scope. Cancel leaves the caller's address as it was.
  nv::shell::FormDialog d(nv::shell::neighbour_seams().Main_Window());
  d.setWindowTitle("Find Geographic Location...");
  auto* box = new QLineEdit(&d);
  box->setMinimumWidth(320);
  auto* body = new QWidget(&d);
  auto* grid = new QGridLayout(body);
  grid->addWidget(new QLabel("Address, or Location Name", body), 0, 0);
  grid->addWidget(box, 1, 0);
  auto* ok = new QPushButton("&OK", &d);
  auto* cancel = new QPushButton("&Cancel", &d);
  QObject::connect(ok, &QPushButton::clicked, &d, [&d] { d.accept(); });
  QObject::connect(cancel, &QPushButton::clicked, &d, [&d] { d.reject(); });
  ok->setDefault(true);
  nv::shell::Lay_Out_Dialog(&d, body, {ok, cancel});
  nv::shell::run_modal(d, [&d] { d.reject(); });
  if (d.result() != QDialog::Accepted) return false;
  // Characters outside Latin-1 do not survive this conversion.
  address = box->text().toLatin1().toStdString();
  return true;
}

GeoMapState fresh_state() {
  GeoMapState s;
  // The settings are read when a service is made, not when the state is. Codes other than Google's
  // and Bing's use the OSM template and key.
  s.make_service = [](int16_t code) -> std::unique_ptr<nv::platform::MapService> {
    const GeoMapSettings g = read_geomap_settings(geomap_ini_path());
    const std::string* templ = code == kGoogleMaps ? &g.google_template
                               : code == kBingMaps ? &g.bing_template
                                                   : &g.osm_template;
    const std::string& key = code == kGoogleMaps ? g.google_key : code == kBingMaps ? g.bing_key : g.osm_key;
    // A search template alone is enough for a real service, which can then find addresses without
    // having tiles.
    if (templ->empty() && g.search_template.empty()) return nv::platform::make_null_map_service();
    nv::platform::XyzSettings x;
    x.url_template = *templ;
    x.key = key;
    // The folder name is joined without a separator, so Support_Folder has to end in one.
    x.cache_folder = g.OSMap_Tile_Folder.empty() ? nv::shell::settings_globals().Support_Folder + "map_tiles"
                                                 : g.OSMap_Tile_Folder;
    x.search_template = g.search_template;
    x.search_key = g.search_key;
    // This runs only once the state exists. Calling the lambda while geomap_state() is still
    // building its static would enter that initialisation a second time.
    x.timeout_ms = geomap_state().timeout_ms;
    return nv::platform::make_xyz_map_service(x);
  };
  s.Ask_Address = ask_address;
  return s;
}

// Tiles that arrive while the view is drawn, or many at once, give one
// repaint afterwards.
bool g_repaint_asked = false;
// The flag lets one timer stand for many tiles. It is cleared before the paint, so a tile arriving
// during that paint can ask for another. Without an application object no timer would fire and the
// flag would stay set, hence the early return.
void repaint_soon() {
  if (g_repaint_asked || QCoreApplication::instance() == nullptr) return;
  g_repaint_asked = true;
  QTimer::singleShot(30, [] {
    g_repaint_asked = false;
    nv::editor::Paint_Image(0, 0);
  });
}

// Gives the service for the present code, made anew only when there is none or the code differs.
// Changed settings under the same code therefore wait until reset_geomap_state. The state keeps
// ownership, and callers must expect null.
nv::platform::MapService* current_service() {
  GeoMapState& s = geomap_state();
  const int16_t code = service_code();
  if (!s.service || s.service_code != code) {
    s.service = s.make_service(code);
    s.service_code = code;
    if (s.service) s.service->arrived = repaint_soon;
  }
  return s.service.get();
}

uint32_t background_colour() {
  const auto c = uint32_t(nv::editor::Get_View_Whole(5)) & 0xFFFFFFu;  // 0x00BBGGRR
  // Swaps red and blue and sets full opacity, to match the tile pixels: 0x00FF8000 becomes
  // 0xFF0080FF.
  return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// The current view's picture from the service, drawn into its context.
void draw_map(nv::platform::DrawDC* dc) {
  using namespace nv::editor;
  nv::platform::MapService* service = current_service();
  const int16_t v = current_view();
  const ViewState& vs = view_state();
  const int32_t w = vs.Pict_Width[size_t(v)], h = vs.Pict_Height[size_t(v)];
  if (!service || w <= 0 || h <= 0) return;
  const ViewExtents& e = vs.View_Extents[size_t(v)];
  GeoMapState& s = geomap_state();
  // The size is noted before composing, so it is up to date even when no tile is ready. In that
  // case nothing is copied and the context keeps what it shows.
  s.picture_width = w;
  s.picture_height = h;
  if (!compose_map(*service, e.Left, e.Top, e.Right, e.Bottom, w, h, paint_state().Web_Map_Zoom_Level,
                   background_colour(), s.picture))
    return;
  if (!dc) dc = paint_target().view_dc(v);
  if (!dc) return;
  nv::platform::DibInfo info;
  info.width = w;
  // A negative height marks the rows as running from the top down, which is how compose_map lays
  // them out, north first.
  info.height = -h;
  info.bit_count = 32;
  dc->StretchDIBits(0, 0, w, h, 0, 0, w, h, s.picture.data(), s.picture.size() * sizeof(uint32_t), info,
                    nv::platform::SRCCOPY);
}

std::string trimmed(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  const size_t a = t.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : t.substr(a);
}

// Has a side effect: the user is told when the service cannot search, so callers just return.
bool can_locate(nv::platform::MapService* service) {
  if (service && service->can_locate()) return true;
  nv::platform::msg_box(nv::shell::msg::kNoAddressService, kTitleMessage, NV_MB_OK | NV_MB_INFORMATION);
  return false;
}

// The address located, marked and shown in the middle of the view.
void show_address(const std::string& address) {
  nv::platform::MapService* service = current_service();
  if (!can_locate(service)) return;
  double lon = 0, lat = 0;
  if (!service->locate(address, lon, lat)) {
    nv::platform::msg_box("Location Not Found...", kTitleMessage, NV_MB_OK | NV_MB_INFORMATION);
    return;
  }
  // Set only after the address is found, so a failed search leaves the earlier marker. It comes
  // before the pan, so the new position is in place for whatever the pan draws.
  nv::editor::paint_state().GeoFind_Marker = nv::editor::FindMarker{1, lon, lat};
  nv::editor::Pan_View_To_Point(lon, lat, 1);
}

void find_address(std::string address, bool google) {
  GeoMapState& s = geomap_state();
  // Nothing is asked for that cannot be searched.
  if (address.empty() && (!can_locate(current_service()) || !s.Ask_Address(address))) return;
  address = trimmed(address);
  if (address.empty()) return;
  // The text is made ready for a query: "12 Main st" becomes "12+MAIN+ST". Only the letters a to z
  // are raised, and trimming has already removed the outer blanks, which would otherwise turn into
  // plus signs.
  if (google) {
    for (char& c : address) {
      if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
      if (c == ' ') c = '+';
    }
  }
  show_address(address);
}

}  // namespace

GeoMapState& geomap_state() {
  static GeoMapState s = fresh_state();
  return s;
}
// Drops the service and the picture with the rest, and puts back the standard make_service and
// Ask_Address.
void reset_geomap_state() { geomap_state() = fresh_state(); }

// Settings_Folder has to end in a separator, as the name is simply added.
std::string geomap_ini_path() { return nv::shell::settings_globals().Settings_Folder + "geomap.ini"; }

// The file has no keys: a line's place decides its field, so the order here and in
// write_geomap_settings must stay the same. A new field belongs at the end, where older files
// merely lack it. Fields without a line, or a file that does not open, keep their defaults.
GeoMapSettings read_geomap_settings(const std::string& path) {
  GeoMapSettings s;
  nv::platform::VbTextReader in;
  if (!in.open(path)) return s;
  // A file of an earlier version stops after the tile folder.
  std::string* fields[] = {&s.google_template, &s.google_key, &s.bing_template,     &s.bing_key,
                           &s.osm_template,    &s.osm_key,    &s.OSMap_Tile_Folder, &s.search_template,
                           &s.search_key,      &s.locality};
  for (std::string* f : fields)
    if (!in.line_input(*f)) break;
  return s;
}

// Writes ten lines, empty ones included, because a line left out would shift the later fields when
// they are read back.
bool write_geomap_settings(const std::string& path, const GeoMapSettings& s) {
  nv::platform::VbTextWriter out;
  if (!out.open_replace(path)) return false;
  for (const std::string* f :
       {&s.google_template, &s.google_key, &s.bing_template, &s.bing_key, &s.osm_template, &s.osm_key,
        &s.OSMap_Tile_Folder, &s.search_template, &s.search_key, &s.locality})
    out.print_line(*f);
  return out.close();
}

// Asks the user to accept the map service; returns 1 for Yes and 0 otherwise. A refusal turns the
// map off but leaves a known service's code alone.
int16_t GeoMap_Notice() {
  int16_t& service = service_code();
  const char* first = "Attach A Geographic Map Service Using The Background Settings Screen.";
  const char* second = "Click Yes To Continue Or No To Turn Off The GeoMap Support...";
  if (service == kGoogleMaps) {
    first =
        "This Feature Uses Google Maps Features And Content. Use Of This Feature Is Subject To The 'Google "
        "Maps/Google Earth Additional Terms of Service', And The 'Google Privacy Policy'. See The Help Menu "
        "For "
        "Links To These Documents.  You Must Accept The Terms Described By These Documents To Continue.";
    second = "Click Yes To Accept And Continue...";
  } else if (service == kBingMaps) {
    first =
        "This Feature Uses Bing Maps Features And Content. Use Of This Feature Is Subject To 'Bing Maps "
        "Terms Of "
        "Use' And The 'Maps Maps Microsoft Privacy Policy'. See The Help Menu For Links To These Documents.  "
        "You "
        "Must Accept The Terms Described By These Documents To Continue.";
    second = "Click Yes To Accept And Continue...";
  }
  const std::string text = std::string(
                               "GeoMap Support Is Turned On - An Internet Connection Is Required To Retrieve "
                               "The Map Image.\r\n\r\n") +
                           first + "\r\n\r\n" + second;
  int16_t& accepted = nv::editor::paint_state().GeoMap_Noticed_Service;
  const bool known = service == kGoogleMaps || service == kBingMaps || service == kOpenStreetMap;
  // Happens before the question, so an unknown code is cleared whatever the answer.
  if (!known) service = accepted = 0;
  if (nv::platform::msg_box(text, kTitleMessage, NV_MB_YESNO | NV_MB_INFORMATION) != NV_ID_YES) {
    nv::shell::startup_globals().GeoMap_On = 0;
    return 0;
  }
  // Remembers which service was accepted, not merely that one was.
  if (known) accepted = service;
  return 1;
}

// Moves a view that sticks out of the world back inside without changing its size: longitudes -200
// to -100 become -180 to -80. Outside geographic units, or with no height, the extents stay as
// given.
void GeoMap_Fit_Extents(int16_t view, double& Left, double& Top, double& Right, double& Bottom) {
  if (!geographic()) return;
  const double w = Right - Left, h = Top - Bottom;
  if (h == 0) return;
  if (Left < -180) Left = -180, Right = w - 180;
  if (Right > 180) Right = 180, Left = 180 - w;
  if (Top > 85) Top = 85, Bottom = 85 - h;
  if (Bottom < -85) Bottom = -85, Top = h - 85;
  // A view larger than the world still sticks out after the moves: -200 to 200 becomes -180 to 220
  // and then -220 to 180, so the whole world is shown instead. The tolerance of 2e-6 degree keeps
  // rounding from setting this off.
  if (Left + 180 < -2e-6 || Right - 180 > 2e-6 || Top - 85 > 2e-6 || Bottom + 85 < -2e-6)
    GeoMap_World_Extents(view, Left, Top, Right, Bottom);
  // The model's extents stay the model's: a pan moves the view only.
}

// Fits the world to the picture's shape. The limit is 180 / 85, about 2.12: a picture twice as
// wide as high gets latitudes of 85 and longitudes of 170 either way, one three times as wide gets
// 180 and 60. An unknown view number counts as view 0. It also sets the map's zoom level to 1.
void GeoMap_World_Extents(int16_t view, double& Left, double& Top, double& Right, double& Bottom) {
  if (!geographic()) return;
  const auto& vs = nv::editor::view_state();
  const int16_t v = view < 0 || view >= nv::editor::kViewCount ? 0 : view;
  const int w = vs.Pict_Width[size_t(v)], h = vs.Pict_Height[size_t(v)];
  const float r = 180.0f / 85.0f;
  // A picture without a size yet is taken as twice as wide as high.
  const float a = w > 0 && h > 0 ? float(w) / float(h) : 2.0f;
  if (r > a) {
    Top = 85, Bottom = -85;
    Right = double(a * 85.0f), Left = -double(a * 85.0f);
  } else {
    Left = -180, Right = 180;
    Top = 180 / double(a), Bottom = -(180 / double(a));
  }
  nv::editor::paint_state().Web_Map_Zoom_Level = 1;
}

// Gives the tile level for a span in degrees, or -1 when there is none. A span of 10 gives 1350 /
// 10 = 135, whose base-2 logarithm is 7.08, so level 7, or 6 for Google. The whole 360 gives 1,
// which Google's step down makes 0 and so -1.
int16_t GeoMap_Zoom_Level(double width, double height) {
  double s = width;
  if (height > width) s = height;
  if (s < 0) s += 360;
  if (s == 0 || !std::isfinite(s)) return -1;
  int16_t z =
      int16_t(std::clamp<int32_t>(FloorLong(std::log(1350 / std::fabs(s)) / std::log(2.0)), -32768, 32767));
  // A second result: the service's highest level is stored for others to read, even when -1 is
  // returned for a low level. The returned level is not held to it. A zero or infinite span
  // returns earlier and leaves the maximum as it was.
  int16_t& max = nv::editor::editor_seams().Web_Map_Max_Zoom;
  switch (service_code()) {
    case kGoogleMaps:
      max = 21;
      --z;
      break;
    case kBingMaps:
      max = 19;
      break;
    case kOpenStreetMap:
      max = 18;
      break;
    default:
      break;
  }
  return z >= 1 ? z : int16_t(-1);
}

void GeoMap_Clear_Marker() {
  nv::editor::FindMarker& m = nv::editor::paint_state().GeoFind_Marker;
  // Has to come before the reset, as it reports whether a marker was on.
  nv::editor::say_cleared(m.on != 0 ? 1 : 0, "GeoFind Flag");
  m = nv::editor::FindMarker{};
}

void CMD_Zoom_World(int16_t all, int16_t draw) {
  using namespace nv::editor;
  if (!or_say(geographic(), " Zoom World Needs Model Coordinates In Web L/L (See The Default Settings)"))
    return;
  ViewState& s = view_state();
  const int16_t cur = current_view();
  double l = 0, t = 0, r = 0, b = 0;
  // The extents are fitted to the current view's shape even when all views are zoomed.
  GeoMap_World_Extents(cur, l, t, r, b);
  // The order changes here: Extents takes left, bottom, right, top, while the call above gives
  // left, top, right, bottom.
  s.Model_Extents = Extents{l, b, r, t};
  for (int16_t v = 0; v < kViewCount; ++v) {
    // With all at 0 only the current view is zoomed and gets a history entry.
    if (all == 0 && v != cur) continue;
    Zoom_Tab_To_Extents(v, 0);
    Push_Zoom_History(v);
  }
  if (draw != 0) Paint_Image(0, 0);
}

// A pixel of the world's picture, held within 64 bits before the cast: a
// view past any whole number of pixels (or not a number) lies off the map.
int64_t tile_pixel(double v) {
  const double p = std::floor(v);
  // Not-a-number fails both comparisons and so takes the fallback. Half of INT64_MIN lies far off
  // the map yet leaves room for the subtraction of 255 in compose_map without overflow.
  return p >= -4e18 && p <= 4e18 ? int64_t(p) : INT64_MIN / 2;
}

// Fills a picture, north row first, from the tiles the service has at this moment, and returns
// true when at least one pixel came from a tile. The rest keeps the background colour, so a caller
// can compose again once more tiles have arrived.
bool compose_map(nv::platform::MapService& service, double left, double top, double right, double bottom,
                 int32_t width, int32_t height, int16_t zoom, uint32_t background,
                 std::vector<uint32_t>& out) {
  out.assign(size_t(width) * size_t(height), background);
  // Written as negated comparisons so that extents that are not numbers are refused too.
  if (width <= 0 || height <= 0 || zoom < 0 || zoom > 30 || !(top > bottom) || !(right > left)) return false;
  const double tiles = std::ldexp(1.0, zoom);
  const double world = 256 * tiles;
  // Rows of the Web Mercator picture at this zoom: the view's span of
  // latitude is laid over its rows centred on the middle latitude's row.
  const double s = tiles * 128 / kPi;
  const double mid = (top + bottom) / 2 * kPi / 180;
  const double tangent = std::tan(mid / 2 + kQuarterPi);
  // The logarithm below needs a positive value; a middle latitude beyond a pole can give a
  // negative one.
  if (!(tangent > 0)) return false;
  // At the equator the tangent is 1 and its logarithm 0, so the row is 128 * tiles, the middle of
  // the world's picture.
  const double ym = s * (kPi - std::log(tangent));
  // Rows are spread evenly over the latitudes: 10 degrees at zoom 1 take 512 * 10 / 360, about
  // 14.2 rows.
  const double rows = s * (top - bottom) * kPi / 180;
  // A column has the same longitude in each row, so its world pixel is worked out once. The added
  // half takes the middle of the pixel, not its edge.
  std::vector<int64_t> gx(static_cast<size_t>(width));
  for (int32_t px = 0; px < width; ++px) {
    const double lon = left + (right - left) * (px + 0.5) / width;
    gx[size_t(px)] = tile_pixel((lon + 180) / 360 * world);
  }
  bool any = false;
  const int64_t n = int64_t(tiles);
  for (int32_t py = 0; py < height; ++py) {
    const double gy = ym - rows / 2 + rows * (py + 0.5) / height;
    const int64_t ty = tile_pixel(gy) >> 8;
    // There is nothing beyond the poles to wrap to, so such rows stay background. The shift rounds
    // down, which puts row -1 in tile -1 and not in tile 0.
    if (ty < 0 || ty >= n) continue;
    const int32_t iy = int32_t(tile_pixel(gy) - ty * 256);
    uint32_t* row = out.data() + size_t(py) * size_t(width);
    int64_t last_tx = INT64_MIN;
    const nv::platform::MapTile* t = nullptr;
    for (int32_t px = 0; px < width; ++px) {
      const int64_t g = gx[size_t(px)];
      // Plain division would round towards zero. For g = -1 this gives tile -1 and ix 255, and the
      // wrap below turns tile -1 into the last one, n - 1.
      int64_t tx = g >= 0 ? g / 256 : (g - 255) / 256;
      const int32_t ix = int32_t(g - tx * 256);
      tx = ((tx % n) + n) % n;  // round the world
      // Asks the service once for a run of pixels in the same tile. last_tx starts afresh with
      // each row, since ty may have changed.
      if (tx != last_tx) {
        t = service.tile(zoom, int32_t(tx), int32_t(ty));
        last_tx = tx;
      }
      // The pixel index below assumes 256 by 256, so a tile of another size is treated like a
      // missing one.
      if (!t || t->width != 256 || t->height != 256) continue;
      row[px] = t->pixels[size_t(iy) * 256 + size_t(ix)];
      any = true;
    }
  }
  return any;
}

namespace {

// The zoom level whose tiles give at least the picture's pixels per
// degree of longitude, within the service's levels.
int16_t plot_zoom(double pixels_per_degree) {
  // Level 18 stands in while no service has set a maximum.
  const int16_t top = nv::editor::editor_seams().Web_Map_Max_Zoom > 0
                          ? nv::editor::editor_seams().Web_Map_Max_Zoom
                          : int16_t(18);
  if (!(pixels_per_degree > 0) || !std::isfinite(pixels_per_degree)) return top;
  // Rounds up, so tiles are shrunk rather than stretched: 100 pixels per degree give 100 * 360 /
  // 256 = 140.6, logarithm 7.14, level 8, which has 182 pixels per degree. The clamp below may
  // still hold the level lower.
  const double z = std::ceil(std::log2(pixels_per_degree * 360 / 256));
  return int16_t(std::clamp(z, 1.0, double(top)));
}

// Draws the map for a plot or its preview into an area of w by h centred on cx, cy. The window's
// corners may come in either order, as only their distance and middle are used.
void plot_map(int16_t preview, double pixels_per_unit, double x1, double y1, double x2, double y2, int32_t w,
              int32_t h, int32_t cx, int32_t cy) {
  using namespace nv::editor;
  nv::platform::MapService* service = current_service();
  nv::platform::DrawDC* dc = preview != 0 ? paint_target().preview_dc() : paint_target().printer_dc();
  const double ww = std::fabs(x2 - x1), wh = std::fabs(y1 - y2);
  if (!service || !dc || w <= 0 || h <= 0 || !(ww > 0) || !(wh > 0)) return;
  // The area shows the window about its centre at one scale for both axes;
  // a window fitted to it fills it along one axis at least.
  const double ppu = pixels_per_unit > 0 ? pixels_per_unit : std::max(w / ww, h / wh);
  const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  const double west = mx - w / 2.0 / ppu, east = mx + w / 2.0 / ppu;
  const double north = my + h / 2.0 / ppu, south = my - h / 2.0 / ppu;
  // The device's own pixels, up to a picture of a few thousand a side.
  constexpr int32_t kMaxSide = 4096;
  // Both sides shrink by the same factor: 8192 by 4096 gives 0.5 and a picture of 4096 by 2048,
  // which the final copy stretches back to the area.
  const double f = std::min(1.0, double(kMaxSide) / std::max(w, h));
  const int32_t pw = std::max(1, int32_t(std::lround(w * f))), ph = std::max(1, int32_t(std::lround(h * f)));
  // Called for its side effect, so the returned level is dropped. It must come before plot_zoom,
  // which reads the maximum it stores.
  GeoMap_Zoom_Level(east - west, north - south);  // the service's highest level
  const int16_t zoom = plot_zoom(pw / (east - west));
  std::vector<uint32_t> picture;
  const uint32_t white = 0xFFFFFFFFu;
  auto arrived = service->arrived;
  service->arrived = nullptr;  // no repaint of the view for the plot's tiles
  // This first pass is there to request the tiles; its picture is overwritten by the second.
  compose_map(*service, west, north, east, south, pw, ph, zoom, white, picture);
  QElapsedTimer waited;
  waited.start();
  // Events have to run for tiles to arrive, but user input is held back so that no command starts
  // in the middle of a plot. After the timeout the plot goes on with what there is, and missing
  // tiles stay white.
  while (service->pending() > 0 && waited.elapsed() < geomap_state().timeout_ms)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
  compose_map(*service, west, north, east, south, pw, ph, zoom, white, picture);
  // Put back only after the second pass, which may request tiles as well.
  service->arrived = arrived;
  nv::platform::DibInfo info;
  info.width = pw;
  info.height = -ph;
  info.bit_count = 32;
  dc->StretchDIBits(cx - w / 2, cy - h / 2, w, h, 0, 0, pw, ph, picture.data(),
                    picture.size() * sizeof(uint32_t), info, nv::platform::SRCCOPY);
}

}  // namespace

void Plot_Google_Map(int16_t preview, double pixels_per_unit, double X1, double Y1, double X2, double Y2,
                     int32_t area_width, int32_t area_height, int32_t area_x, int32_t area_y) {
  plot_map(preview, pixels_per_unit, X1, Y1, X2, Y2, area_width, area_height, area_x, area_y);
}
void Plot_Bing_Map(int16_t preview, double pixels_per_unit, double X1, double Y1, double X2, double Y2,
                   int32_t area_width, int32_t area_height, int32_t area_x, int32_t area_y) {
  plot_map(preview, pixels_per_unit, X1, Y1, X2, Y2, area_width, area_height, area_x, area_y);
}

void Get_Google_Map(const std::string& address) {
  // An empty address means draw the current view; otherwise the address is searched for.
  if (address.empty())
    draw_map(nullptr);
  else
    find_address(address, true);
}
void Get_Bing_Map(const std::string&) { draw_map(nullptr); }

void Set_OSMap_Source(nv::platform::DrawDC* dc, const std::string&) {
  // Read anew at each call to note the tile base in the state. The drawing itself uses the current
  // service, which may have been made earlier.
  const GeoMapSettings g = read_geomap_settings(geomap_ini_path());
  geomap_state().OSMap_Tile_Base = g.osm_template;
  draw_map(dc);
}

void Find_Google_Address(const std::string& address) { find_address(address, true); }

// The silent form of the search: no message, no dialog and no marker. Returns 0 when found, 1 when
// the address is empty or unknown, and kNoAddressSearch when the service cannot search. X and Y,
// longitude and latitude, change only on 0.
int16_t Geocode_Address(const std::string& address, int16_t, double& X, double& Y) {
  nv::platform::MapService* service = current_service();
  if (!service || !service->can_locate()) return kNoAddressSearch;
  double lon = 0, lat = 0;
  if (address.empty() || !service->locate(address, lon, lat)) return 1;
  X = lon, Y = lat;
  return 0;
}
// The empty address brings up the dialog; false passes the answer on as typed, apart from
// trimming.
void Find_Bing_Address() { find_address({}, false); }

}  // namespace nv::background
