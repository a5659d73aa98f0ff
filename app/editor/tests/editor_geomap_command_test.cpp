// The online map display switched by commands 452 and 455: the two
// refusals (coordinate units, coordinates off the globe), on after Yes with
// Web L/L units and the whole world shown, nothing after No, off again, the
// map buttons and drawing option 93 following.
#include <QLabel>

#include "background/geomap.h"
#include "background/tests/loopback_server.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/command_router.h"
#include "model/graphic_settings_file.h"
#include "platform/ui_hooks.h"
#include "shell/wiring.h"

namespace nv::editor::test {
namespace {

// Routes map commands through a real editor window and reads the outcome from shared state:
// recorded messages, the GeoMap_On flag, drawing option 93 and the hidden state of two buttons.
// start() puts the model into known units and extents with an empty message list, so a test can
// count what one command says. Answers and typed text have to be queued before the command that
// asks for them, because the question is answered inside the call. The location test adds a local
// server and a settings file.
class GeomapCommandTest : public EditorWindowTest {
 protected:
  // Adds up the first argument of each world zoom, so it is not a plain call count: a zoom passing
  // 0 would leave it unchanged.
  int zooms = 0;
  void SetUp() override {
    EditorWindowTest::SetUp();
    // The flag is global to the process, so it is cleared on both sides of a test and no test
    // starts with the map on.
    nv::shell::startup_globals().GeoMap_On = 0;
  }
  void TearDown() override {
    nv::shell::startup_globals().GeoMap_On = 0;
    EditorWindowTest::TearDown();
  }
  GDI* start(const char* units, double max_x) {
    GDI* g = open_editor();
    editor_seams().CMD_Zoom_World = [this](int16_t all, int16_t) { zooms += all; };
    Set_Coordinate_Units(units);
    // max_x is the right edge: -110 keeps the model on the globe, while 181 lies past the 180
    // degree limit of longitude.
    view_state().Model_Extents = {-120, 30, max_x, 40};
    // Emptied last, so nothing said while opening or setting units is counted.
    nv::platform::recorded_messages().clear();
    return g;
  }
  // isHidden() reads the button's own flag, so the result does not depend on its parents being
  // visible.
  bool shown(GDI* g, int16_t n) { return !g->IMG.at(n)->isHidden(); }
};

TEST_F(GeomapCommandTest, RefusedOffTheWebMercatorGlobe) {
  start("Degrees L/L", -110);
  CMD__Router(452, 0);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(
      nv::platform::recorded_messages()[0].text,
      "The GeoMap Function Requires The Coordinate Dimensional Units To Be In Web Mercator Degrees "
      "Longitude And Latitude ('Web L/L').\n\nThe Coordinate Units Are Currently Set To 'Degrees L/L' - "
      "The GeoMap Functions Are Not Available...");
  EXPECT_EQ(nv::platform::recorded_messages()[0].title, "Norvanta Error...");
  EXPECT_EQ(nv::shell::startup_globals().GeoMap_On, 0);

  start("Web L/L", 181);
  // 7 is neither the 1 written when the map goes on nor the 0 written when it goes off, so either
  // write would show below.
  nv::model::graphic_settings().Drawing_Options[93] = 7;
  CMD__Router(455, 0);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_NE(nv::platform::recorded_messages()[0].text.find("Outside The Usable Range"), std::string::npos);
  EXPECT_EQ(nv::shell::startup_globals().GeoMap_On, 0);
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[93], 7);  // untouched
  // start() does not reset the sum, so this covers both refusals.
  EXPECT_EQ(zooms, 0);
}

TEST_F(GeomapCommandTest, OnAfterYesAndOffAgain) {
  GDI* g = start("Web L/L", -110);
  nv::platform::script_answers({NV_ID_NO});
  CMD__Router(455, 0);
  EXPECT_EQ(nv::shell::startup_globals().GeoMap_On, 0);
  EXPECT_EQ(zooms, 0);
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[93], 0);

  nv::platform::script_answers({NV_ID_YES});
  CMD__Router(455, 0);
  EXPECT_EQ(nv::shell::startup_globals().GeoMap_On, 1);
  EXPECT_EQ(nv::shell::model_values().Coord_Units, "Web L/L");
  EXPECT_EQ(zooms, 1);
  EXPECT_TRUE(shown(g, 452));
  EXPECT_FALSE(shown(g, 455));
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[93], 1);

  // Drops the Yes question, leaving only the switch-off notice to be counted.
  nv::platform::recorded_messages().clear();
  CMD__Router(452, 0);
  EXPECT_EQ(nv::shell::startup_globals().GeoMap_On, 0);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, "The GeoMap Function Is Turned Off...");
  EXPECT_FALSE(shown(g, 452));
  EXPECT_TRUE(shown(g, 455));
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[93], 0);
}

// The go-to-location prompt: the typed place trimmed, in upper case with
// "+" for its blanks, located by the address search served from
// 127.0.0.1, marked and put in the middle of the view; a place not found
// and a search not set each say so once and leave the marker.
TEST_F(GeomapCommandTest, GoToLocationFindsTheTypedPlace) {
  GDI* g = start("Web L/L", -110);
  ASSERT_NE(g, nullptr);
  nv::background::bind_background_hooks();
  nv::background::test::LoopbackServer server;
  server.handler = [](const std::string& path) -> nv::background::test::ServedAnswer {
    // Only this exact path is answered with a place; a slip in trimming, case or blanks would get
    // the 404 and show as a place not found.
    if (path == "/s?q=10+DOWNING+STREET") return {200, R"({"lat":"51.5034","lon":"-0.1276"})"};
    return {404, "", "text/plain"};
  };
  nv::background::GeoMapSettings settings;
  settings.search_template = server.base() + "/s?q={query}";
  ASSERT_TRUE(nv::background::write_geomap_settings(nv::background::geomap_ini_path(), settings));
  nv::background::reset_geomap_state();
  // The timeout is part of the state just reset, so it has to be set after the reset.
  nv::background::geomap_state().timeout_ms = 1500;
  // The view starts centred on (0, 51.5), so reaching the place means moving by -0.1276 and
  // 0.0034, both larger than the 1e-4 tolerance below.
  set_view(current_view(), -1, 52, 1, 51);
  push(ScriptedAnswer::typed("  10 downing street "));
  call_method("CMD_Goto_Location");
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
  ASSERT_EQ(server.paths, std::vector<std::string>{"/s?q=10+DOWNING+STREET"});
  EXPECT_EQ(paint_state().GeoFind_Marker.X, -0.1276);
  EXPECT_EQ(paint_state().GeoFind_Marker.Y, 51.5034);
  const ViewExtents& e = view_state().View_Extents[size_t(current_view())];
  EXPECT_NEAR((e.Left + e.Right) / 2, -0.1276, 1e-4);
  EXPECT_NEAR((e.Top + e.Bottom) / 2, 51.5034, 1e-4);
  push(ScriptedAnswer::typed("Atlantis"));
  call_method("CMD_Goto_Location");
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, "Location Not Found...");
  EXPECT_EQ(paint_state().GeoFind_Marker.X, -0.1276);
  ASSERT_TRUE(nv::background::write_geomap_settings(nv::background::geomap_ini_path(), {}));
  nv::background::reset_geomap_state();
  nv::platform::recorded_messages().clear();
  push(ScriptedAnswer::typed("10 downing street"));
  call_method("CMD_Goto_Location");
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, "No Address Service Is Set...");
  // The two requests are the first place and Atlantis; the last try stopped before reaching the
  // server.
  EXPECT_EQ(server.paths.size(), 2u);
  nv::background::reset_geomap_state();
}

}  // namespace
}  // namespace nv::editor::test
