// The online map display switched by commands 452 and 455: the two
// refusals (coordinate units, coordinates off the globe), on after Yes with
// Web L/L units and the whole world shown, nothing after No, off again, the
// map buttons and drawing option 93 following.
#include <QLabel>

#include "editor/tests/editor_window_support.h"
#include "editwin/command_router.h"
#include "model/graphic_settings_file.h"
#include "platform/ui_hooks.h"

namespace nv::editor::test {
namespace {

class GeomapCommandTest : public EditorWindowTest {
 protected:
  int zooms = 0;
  void SetUp() override {
    EditorWindowTest::SetUp();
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
    view_state().Model_Extents = {-120, 30, max_x, 40};
    nv::platform::recorded_messages().clear();
    return g;
  }
  bool shown(GDI* g, int16_t n) { return !g->IMG.at(n)->isHidden(); }
};

TEST_F(GeomapCommandTest, RefusedOffTheWebMercatorGlobe) {
  start("Degrees L/L", -110);
  CMD__Router(452, 0);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "The GeoMap Function Requires The Coordinate Dimensional Units To Be In Web Mercator Degrees "
            "Longitude And Latitude ('Web L/L').\n\nThe Coordinate Units Are Currently Set To 'Degrees L/L' - "
            "The GeoMap Functions Are Not Available...");
  EXPECT_EQ(nv::platform::recorded_messages()[0].title, "Norvanta Error...");
  EXPECT_EQ(nv::shell::startup_globals().GeoMap_On, 0);

  start("Web L/L", 181);
  nv::model::graphic_settings().Drawing_Options[93] = 7;
  CMD__Router(455, 0);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_NE(nv::platform::recorded_messages()[0].text.find("Outside The Usable Range"), std::string::npos);
  EXPECT_EQ(nv::shell::startup_globals().GeoMap_On, 0);
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[93], 7);  // untouched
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

  nv::platform::recorded_messages().clear();
  CMD__Router(452, 0);
  EXPECT_EQ(nv::shell::startup_globals().GeoMap_On, 0);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, "The GeoMap Function Is Turned Off...");
  EXPECT_FALSE(shown(g, 452));
  EXPECT_TRUE(shown(g, 455));
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[93], 0);
}

}  // namespace
}  // namespace nv::editor::test
