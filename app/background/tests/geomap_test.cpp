// The online map under Web L/L views: zoom levels, the clamp and the whole
// world, the notice once per service and run, the picture composed from
// file tiles the test makes (each tile one colour by its z/x/y), the
// located-address marker and its clearing.
#include "background/geomap.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <filesystem>

#include "background/tests/loopback_server.h"
#include "base/chooser_lists.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/command_router.h"
#include "platform/qt/qt_dc.h"

namespace nv::background {
namespace {

using namespace nv::editor;
using nv::editor::test::set_pictures;
using nv::editor::test::set_view;

constexpr double kPi = 3.141592653589793;

uint32_t tile_colour(int z, int32_t x, int32_t y) {
  return 0xFF000000u | (uint32_t(x % 256) << 16) | (uint32_t(y % 256) << 8) | uint32_t(z * 10);
}

struct FlagCall {
  double x, y;
  int32_t colour;
};
std::vector<FlagCall>& flags() {
  static std::vector<FlagCall> f;
  return f;
}
int32_t rec_flag(double x, double y, float, int32_t, int32_t, int32_t colour) {
  flags().push_back({x, y, colour});
  return 1;
}

class GeoMapTest : public nv::editor::test::EditorTest {
 protected:
  nv::shell::test::TempTree tree;
  void SetUp() override {
    EditorTest::SetUp();
    reset_geomap_state();
    nv::shell::settings_globals().Settings_Folder = tree.folder("settings");
    nv::shell::settings_globals().Support_Folder = tree.folder("support");
    Set_Coordinate_Units("Web L/L");
  }
  void TearDown() override {
    reset_geomap_state();
    EditorTest::TearDown();
  }
  // Tiles (z, x, y) for x and y in the given ranges, one colour each.
  std::string make_tiles(int z, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
    const std::string root = tree.folder("tiles");
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = y0; y <= y1; ++y) {
        const std::string dir = root + std::to_string(z) + "/" + std::to_string(x);
        std::filesystem::create_directories(dir);
        QImage t(256, 256, QImage::Format_RGB32);
        t.fill(tile_colour(z, x, y));
        t.save(QString::fromStdString(dir + "/" + std::to_string(y) + ".png"));
      }
    return "file://" + root + "{z}/{x}/{y}.png";
  }
  // The engine's picture passes, counted from 0.
  static int& count_paints() {
    static int paints = 0;
    paints = 0;
    drawing_calls().DrawPict = [](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                  int32_t, int32_t, int32_t, int16_t*, int16_t*, int16_t*, int32_t) {
      ++paints;
      return 0;
    };
    return paints;
  }
  static void wait_for(nv::platform::MapService& s) {
    QElapsedTimer t;
    t.start();
    while (s.pending() > 0 && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
};

TEST_F(GeoMapTest, ZoomLevels) {
  struct Case {
    int16_t service;
    double w, h;
    int16_t z, max;
  };
  const Case cases[] = {
      {13, 10, 5, 7, 18},      {9, 10, 5, 6, 21},     {10, 10, 5, 7, 19}, {0, 5, 10, 7, 20},
      {13, 360, 100, 1, 18},   {9, 360, 100, -1, 21}, {13, 0, 0, -1, 18}, {13, 700, 1, -1, 18},
      {10, -350, -400, 7, 19},  // a negative span goes round the world: 10 degrees
  };
  for (const Case& c : cases) {
    editor_seams().GeoMap_Service = c.service;
    editor_seams().Web_Map_Max_Zoom = 20;
    EXPECT_EQ(GeoMap_Zoom_Level(c.w, c.h), c.z) << c.service << " " << c.w;
    if (c.w != 0) {
      EXPECT_EQ(editor_seams().Web_Map_Max_Zoom, c.max) << c.service;
    }
  }
}

TEST_F(GeoMapTest, ClampAndWorld) {
  set_pictures(800, 400);
  double l = 170, t = 40, r = 190, b = 30;
  view_state().Model_Extents = Extents{1, 2, 3, 4};
  GeoMap_Fit_Extents(0, l, t, r, b);
  EXPECT_EQ(r, 180);
  EXPECT_EQ(l, 160);
  EXPECT_EQ(t, 40);
  EXPECT_EQ(view_state().Model_Extents.MaxX, 3);  // a pan leaves the model's extents
  l = -10, t = 90, r = 10, b = 80;
  GeoMap_Fit_Extents(0, l, t, r, b);
  EXPECT_EQ(t, 85);
  EXPECT_EQ(b, 75);
  // Wider than the map: the world for a picture twice as wide as high.
  l = -200, t = 10, r = 200, b = -10;
  GeoMap_Fit_Extents(0, l, t, r, b);
  EXPECT_FLOAT_EQ(float(l), -170);
  EXPECT_FLOAT_EQ(float(r), 170);
  EXPECT_EQ(t, 85);
  EXPECT_EQ(b, -85);
  EXPECT_EQ(paint_state().Web_Map_Zoom_Level, 1);
  set_pictures(900, 300);
  GeoMap_World_Extents(0, l, t, r, b);
  EXPECT_EQ(l, -180);
  EXPECT_EQ(r, 180);
  EXPECT_NEAR(t, 60, 1e-12);
  EXPECT_NEAR(b, -60, 1e-12);
  // A picture without a height yet divides by nothing.
  set_pictures(900, 0);
  GeoMap_World_Extents(0, l, t, r, b);
  EXPECT_TRUE(std::isfinite(t));
  // Feet: neither changes anything.
  Set_Coordinate_Units("Feet");
  l = -500, t = 500, r = 500, b = -500;
  GeoMap_Fit_Extents(0, l, t, r, b);
  GeoMap_World_Extents(0, l, t, r, b);
  EXPECT_EQ(l, -500);
  EXPECT_EQ(t, 500);
  // Zoom World puts every view on the world.
  Set_Coordinate_Units("Web L/L");
  set_pictures(800, 400);
  editor_seams().CMD_Zoom_World(1, 0);
  for (int v = 0; v < 3; ++v) EXPECT_GE(view_state().View_Extents[size_t(v)].Right, 169) << v;
}

TEST_F(GeoMapTest, NoticeOncePerServiceAndRun) {
  auto& g = nv::model::graphic_settings();
  for (int v = 0; v < 3; ++v) g.view(27, v) = 1;
  set_pictures(400, 200);
  set_view(0, -1, 52, 1, 51);
  nv::shell::startup_globals().GeoMap_On = 1;
  editor_seams().GeoMap_Service = 13;
  // The notice is asked once the paint is over.
  const auto paint_twice = [] {
    Paint_Image(0, 0);
    Paint_Image(0, 0);
    QElapsedTimer t;
    t.start();
    do QCoreApplication::processEvents();
    while (paint_state().GeoMap_Notice_Queued != 0 && t.elapsed() < 10000);
  };
  nv::platform::script_answers({NV_ID_YES});
  paint_twice();
  const auto shown = messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(
      shown[0],
      "GeoMap Support Is Turned On - An Internet Connection Is Required To Retrieve The Map Image.\r\n\r\n"
      "Attach A Geographic Map Service Using The Background Settings Screen.\r\n\r\n"
      "Click Yes To Continue Or No To Turn Off The GeoMap Support...");
  EXPECT_EQ(paint_state().GeoMap_Noticed_Service, 13);
  // Another service asks again; No turns the map off and is not asked again.
  editor_seams().GeoMap_Service = 9;
  nv::platform::script_answers({NV_ID_NO});
  paint_twice();
  const auto second = messages();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(second[0].find("Google Maps Features"), std::string::npos);
  EXPECT_EQ(nv::shell::startup_globals().GeoMap_On, 0);
  // An unknown service is none.
  editor_seams().GeoMap_Service = 5;
  nv::platform::script_answers({NV_ID_YES});
  EXPECT_EQ(GeoMap_Notice(), 1);
  EXPECT_EQ(editor_seams().GeoMap_Service, 0);
  EXPECT_EQ(paint_state().GeoMap_Noticed_Service, 0);
  messages();
}

TEST_F(GeoMapTest, FileTilesComposeTheView) {
  // London at zoom 10, the tile worked from the slippy-map formula.
  const double lon = -0.1276, lat = 51.5072;
  const int z = 10;
  const double n = std::ldexp(1.0, z);
  const int32_t tx = int32_t(std::floor((lon + 180) / 360 * n));
  const double phi = lat * kPi / 180;
  const int32_t ty = int32_t(std::floor((1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / kPi) / 2 * n));
  EXPECT_EQ(tx, 511);
  EXPECT_EQ(ty, 340);
  GeoMapSettings s;
  s.osm_template = make_tiles(z, tx - 2, tx + 2, ty - 2, ty + 2);
  ASSERT_TRUE(write_geomap_settings(geomap_ini_path(), s));
  editor_seams().GeoMap_Service = 13;
  // A view one degree wide and half a degree high about the point: zoom 10.
  set_pictures(400, 200);
  set_view(0, lon - 0.5, lat + 0.25, lon + 0.5, lat - 0.25);
  paint_state().Web_Map_Zoom_Level = GeoMap_Zoom_Level(1.0, 0.5);
  ASSERT_EQ(paint_state().Web_Map_Zoom_Level, 10);
  QImage picture(400, 200, QImage::Format_RGB32);
  picture.fill(Qt::white);
  nv::platform::QtDc dc(&picture);
  // The first repaint asks for the tiles and does not wait for them; their
  // arrival draws the view again, once.
  int& paints = count_paints();
  Set_OSMap_Source(&dc, "");
  ASSERT_NE(geomap_state().service, nullptr);
  EXPECT_GT(geomap_state().service->pending(), 0);
  wait_for(*geomap_state().service);
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(paints, 1);
  Set_OSMap_Source(&dc, "");
  // The point's pixel: its column linear in longitude, its row on the
  // Mercator rows of the view's middle latitude.
  const double s_rows = n * 128 / kPi;
  auto row = [&](double la) { return s_rows * (kPi - std::log(std::tan(la * kPi / 360 + kPi / 4))); };
  const double mid = row(lat), span = s_rows * 0.5 * kPi / 180;
  const int px = int(std::floor(0.5 * 400)), py = int(std::floor((row(lat) - (mid - span / 2)) / span * 200));
  EXPECT_EQ(picture.pixel(px, py), tile_colour(z, tx, ty));
  // Every corner and the middle of each edge has the tile its column and row fall in.
  for (auto [cx, cy] : {std::pair{0, 0}, {399, 0}, {0, 199}, {399, 199}, {200, 0}, {0, 100}, {399, 100}}) {
    const double plon = lon - 0.5 + (cx + 0.5) / 400;
    const double prow = mid - span / 2 + span * (cy + 0.5) / 200;
    const auto want =
        tile_colour(z, int32_t(std::floor((plon + 180) / 360 * n)), int32_t(std::floor(prow / 256)));
    EXPECT_EQ(picture.pixel(cx, cy), want) << cx << " " << cy;
  }
}

TEST_F(GeoMapTest, PlotWaitsForItsTilesAtTheSheetsResolution) {
  // One degree by half a degree about London on 400 x 200 pixels: 400
  // pixels a degree. Tiles of level z have 2^z x 256 / 360 pixels a degree:
  // level 10 the first with enough (728; level 9 has 364).
  const double lon = -0.1276, lat = 51.5072;
  const int z = 10;
  const double n = std::ldexp(1.0, z);
  const double phi = lat * kPi / 180;
  const int32_t tx = int32_t(std::floor((lon + 180) / 360 * n));
  const int32_t ty = int32_t(std::floor((1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / kPi) / 2 * n));
  GeoMapSettings s;
  s.google_template = make_tiles(z, tx - 2, tx + 2, ty - 2, ty + 2);
  ASSERT_TRUE(write_geomap_settings(geomap_ini_path(), s));
  editor_seams().GeoMap_Service = 9;
  QImage page(800, 600, QImage::Format_RGB32);
  page.fill(Qt::white);
  nv::platform::QtDc printer(&page);
  paint_target().printer_dc = [&printer]() -> nv::platform::DrawDC* { return &printer; };
  // The area 400 x 200 pixels about (300, 150): the window fitted to it.
  Plot_Google_Map(0, 0, lon - 0.5, lat + 0.25, lon + 0.5, lat - 0.25, 400, 200, 300, 150);
  EXPECT_EQ(page.pixel(300, 150), tile_colour(z, tx, ty));
  EXPECT_EQ(page.pixel(50, 25), 0xFFFFFFFFu);   // outside the plotted area
  EXPECT_NE(page.pixel(101, 51), 0xFFFFFFFFu);  // its corners inside
  EXPECT_NE(page.pixel(498, 248), 0xFFFFFFFFu);
  EXPECT_EQ(page.pixel(502, 150), 0xFFFFFFFFu);
  // At a scale of 200 pixels a degree the same area shows two degrees by
  // one, at level 9, centred on the window's middle.
  page.fill(Qt::white);
  s.google_template = make_tiles(z - 1, tx / 2 - 2, tx / 2 + 2, ty / 2 - 2, ty / 2 + 2);
  ASSERT_TRUE(write_geomap_settings(geomap_ini_path(), s));
  reset_geomap_state();
  Plot_Google_Map(0, 200, lon - 0.5, lat + 0.25, lon + 0.5, lat - 0.25, 400, 200, 300, 150);
  EXPECT_EQ(page.pixel(300, 150), tile_colour(z - 1, tx / 2, ty / 2));
}

TEST_F(GeoMapTest, MissingTilesStayBlankAndNoServiceDrawsNothing) {
  GeoMapSettings s;
  s.osm_template = "file://" + tree.folder("none") + "{z}/{x}/{y}.png";
  ASSERT_TRUE(write_geomap_settings(geomap_ini_path(), s));
  editor_seams().GeoMap_Service = 13;
  set_pictures(100, 50);
  set_view(0, -1, 52, 1, 51);
  paint_state().Web_Map_Zoom_Level = 9;
  QImage picture(100, 50, QImage::Format_RGB32);
  picture.fill(0xFF123456u);
  nv::platform::QtDc dc(&picture);
  Set_OSMap_Source(&dc, "");
  wait_for(*geomap_state().service);
  Set_OSMap_Source(&dc, "");
  EXPECT_EQ(geomap_state().service->pending(), 0);  // a failed tile is not asked for again
  EXPECT_EQ(picture.pixel(50, 25), 0xFF123456u);
  // No address search set: nothing located, and the command says so
  // without asking for an address.
  double gx = 5, gy = 6;
  EXPECT_EQ(Geocode_Address("SOMEWHERE", 0, gx, gy), kNoAddressSearch);
  EXPECT_EQ(gx, 5);
  reset_geomap_state();
  ASSERT_TRUE(write_geomap_settings(geomap_ini_path(), GeoMapSettings{}));
  int asked = 0;
  geomap_state().Ask_Address = [&asked](std::string& a) {
    ++asked;
    a = "10 Downing Street";
    return true;
  };
  call_method("Find_Bing_Address");
  EXPECT_EQ(messages(), std::vector<std::string>{"No Address Service Is Set..."});
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(paint_state().GeoFind_Marker.X, 0);
}

// The settings' tiles and address search, served from 127.0.0.1: the
// located address is marked and drawn green; a missing place, nonsense and
// silence each say "Location Not Found..." within the time-out and leave
// the marker and the view as they were.
TEST_F(GeoMapTest, ServedSearchMarksTheAddressAndFailuresLeaveTheView) {
  nv::background::test::LoopbackServer server;
  const uint32_t green_tile = 0xFF30A050u;
  const std::string tile = nv::background::test::solid_png(green_tile);
  server.handler = [&](const std::string& path) -> nv::background::test::ServedAnswer {
    if (path.rfind("/tiles/", 0) == 0) return {200, tile, "image/png"};
    if (path.find("Downing") != std::string::npos) return {200, R"([{"lat":"51.5034","lon":"-0.1276"}])"};
    if (path.find("GARBAGE") != std::string::npos) return {200, "{\"lat\":", "application/json"};
    if (path.find("SILENT") != std::string::npos) return {200, "", "", 0, true};
    return {404, "not found", "text/plain"};
  };
  GeoMapSettings g;
  g.osm_template = server.base() + "/tiles/{z}/{x}/{y}.png";
  g.search_template = server.base() + "/search?q={query}&key={key}";
  g.search_key = "S1";
  ASSERT_TRUE(write_geomap_settings(geomap_ini_path(), g));
  geomap_state().timeout_ms = 1000;
  std::string typed;
  geomap_state().Ask_Address = [&typed](std::string& a) {
    a = typed;
    return true;
  };
  int& paints = count_paints();
  flags().clear();
  drawing_calls().DrawFlag = rec_flag;
  set_pictures(400, 200);
  set_view(0, -1, 52, 1, 51);
  editor_seams().GeoMap_Service = 13;
  paint_state().GeoMap_Noticed_Service = 13;
  typed = "10 Downing Street";
  CMD__Router(453, 0);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(paint_state().GeoFind_Marker.X, -0.1276);
  EXPECT_EQ(paint_state().GeoFind_Marker.Y, 51.5034);
  ASSERT_FALSE(server.paths.empty());
  EXPECT_EQ(server.paths.front(), "/search?q=10%20Downing%20Street&key=S1");
  ASSERT_FALSE(flags().empty());
  EXPECT_EQ(flags().back().colour, 65280);
  EXPECT_EQ(flags().back().x, -0.1276);
  // The view's map from the served tiles.
  QImage picture(400, 200, QImage::Format_RGB32);
  picture.fill(Qt::white);
  nv::platform::QtDc dc(&picture);
  // The level the repaints that the tiles' arrival brings take for the view.
  paint_state().Web_Map_Zoom_Level = GeoMap_Zoom_Level(2, 1);
  Set_OSMap_Source(&dc, "");
  wait_for(*geomap_state().service);
  Set_OSMap_Source(&dc, "");
  EXPECT_EQ(picture.pixel(200, 100), green_tile);
  for (const char* address : {"NOWHERE", "GARBAGE", "SILENT"}) {
    paint_state().GeoFind_Marker = FindMarker{1, 2, 3};
    const ViewExtents before = view_state().View_Extents[0];
    typed = address;
    QElapsedTimer t;
    t.start();
    CMD__Router(453, 0);
    EXPECT_LT(t.elapsed(), 2500) << address;
    EXPECT_EQ(messages(), std::vector<std::string>{"Location Not Found..."}) << address;
    EXPECT_EQ(paint_state().GeoFind_Marker.X, 2) << address;
    EXPECT_EQ(view_state().View_Extents[0].Left, before.Left) << address;
    const int painted = paints;
    Paint_Image(0, 0);
    EXPECT_EQ(paints, painted + 1) << address;
  }
  // The importers' geocoder, through the same search.
  double x = 0, y = 0;
  EXPECT_EQ(Geocode_Address("10 Downing Street", 0, x, y), 0);
  EXPECT_EQ(x, -0.1276);
  EXPECT_EQ(Geocode_Address("NOWHERE", 0, x, y), 1);
  EXPECT_EQ(x, -0.1276);
  for (const std::string& p : server.paths) EXPECT_EQ(p.find("//"), std::string::npos) << p;
}

class FakeLocator : public nv::platform::MapService {
 public:
  std::string asked;
  const nv::platform::MapTile* tile(int, int32_t, int32_t) override { return nullptr; }
  bool locate(const std::string& address, double& lon, double& lat) override {
    asked = address;
    lon = -0.1276, lat = 51.5034;
    return true;
  }
};

// A view past any whole number of the world's pixels, or not a number,
// asks for tiles of the world only and draws nothing beyond it.
TEST_F(GeoMapTest, AViewPastTheWorldsPixels) {
  struct Asked : FakeLocator {
    std::vector<std::array<int32_t, 2>> tiles;
    const nv::platform::MapTile* tile(int, int32_t x, int32_t y) override {
      tiles.push_back({x, y});
      return nullptr;
    }
  } service;
  const double nan = std::nan("");
  for (const auto& [l, t, r, b] : std::vector<std::array<double, 4>>{
           {-1e300, 60, 1e300, 50}, {-10, 1e300, 10, -1e300}, {-10, 80, 1e18, 79.9}, {nan, 1, 2, 0}}) {
    std::vector<uint32_t> out;
    service.tiles.clear();
    EXPECT_FALSE(compose_map(service, l, t, r, b, 64, 32, 18, 0xFFFFFF, out));
    for (const auto& [x, y] : service.tiles) {
      EXPECT_TRUE(x >= 0 && x < (1 << 18) && y >= 0 && y < (1 << 18)) << x << " " << y;
    }
  }
}

TEST_F(GeoMapTest, LocatedAddressIsMarkedGreenWhileAServiceIsSet) {
  FakeLocator* fake = nullptr;
  geomap_state().make_service = [&fake](int16_t) {
    auto f = std::make_unique<FakeLocator>();
    fake = f.get();
    return std::unique_ptr<nv::platform::MapService>(std::move(f));
  };
  // The prompt, typed into by the person.
  nv::shell::modal_driver() = [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Find Geographic Location...");
    d.findChild<QLineEdit*>()->setText(" 10 Downing Street ");
    d.done(QDialog::Accepted);
  };
  set_pictures(400, 200);
  set_view(0, -1, 52, 1, 51);
  editor_seams().GeoMap_Service = 9;
  CMD__Router(453, 0);
  nv::shell::modal_driver() = nullptr;
  ASSERT_NE(fake, nullptr);
  EXPECT_EQ(fake->asked, "10+DOWNING+STREET");
  EXPECT_EQ(paint_state().GeoFind_Marker.X, -0.1276);
  EXPECT_EQ(paint_state().GeoFind_Marker.Y, 51.5034);
  flags().clear();
  drawing_calls().DrawFlag = rec_flag;
  drawing_calls().DrawPict = [](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                int32_t, int32_t, int32_t, int16_t*, int16_t*, int16_t*,
                                int32_t) { return 0; };
  paint_state().GeoMap_Noticed_Service = 9;
  Paint_Image(0, 0);
  ASSERT_EQ(flags().size(), 1u);
  EXPECT_EQ(flags()[0].colour, 65280);
  EXPECT_EQ(flags()[0].x, -0.1276);
  // Without a service the marker is not drawn; command 454 clears it.
  editor_seams().GeoMap_Service = 0;
  paint_state().GeoMap_Noticed_Service = 0;
  flags().clear();
  Paint_Image(0, 0);
  EXPECT_TRUE(flags().empty());
  CMD__Router(454, 0);
  EXPECT_EQ(paint_state().GeoFind_Marker.X, 0);
  EXPECT_EQ(paint_state().GeoFind_Marker.Y, 0);
  // The importers' geocoder: located by the same service.
  editor_seams().GeoMap_Service = 13;
  double x = 0, y = 0;
  EXPECT_EQ(Geocode_Address("10 DOWNING STREET", 0, x, y), 0);
  EXPECT_EQ(x, -0.1276);
  EXPECT_EQ(y, 51.5034);
  EXPECT_EQ(Geocode_Address("", 0, x, y), 1);
}

}  // namespace
}  // namespace nv::background
