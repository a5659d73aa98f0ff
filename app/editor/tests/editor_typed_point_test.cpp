// Typed and clicked points: one table of entries over keywords, forms,
// separators, units and views, with what each gives; a table of clicks;
// the isometric plane offsets against the drawing's own projection.
#include <QLineEdit>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/coord_entry.h"
#include "editwin/picking.h"
#include "editwin/typed_point.h"
#include "platform/ui_hooks.h"
#include "store/gis/exports_gis.h"

namespace nv::editor::test {
namespace {

constexpr double kPi = 3.1415926535;
using A = ScriptedAnswer;

class TypedPointTest : public EditorWindowTest {
 protected:
  GDI* g = nullptr;
  void SetUp() override {
    EditorWindowTest::SetUp();
    make_model({{1000, 2000}, {1200, 2000}}, {{1, 2}});
    SetNdtVal(2, 301, "Valve 12", 0);
    g = open_editor();
    ASSERT_NE(g, nullptr);
    set_view(view_state().View_Tab, 500, 2500, 1500, 1500);
    nv::shell::model_values().Unit_Names[2] = "Feet";
    wait_state().Band_Anchor = {1000, 2000, 5};
  }
  struct Got {
    double x, y;
    float z;
    int16_t status, dialog, click;
    int32_t result;
    std::vector<std::string> msgs;
  };
  Got enter(const std::string& text, int16_t command = 1, int16_t click_state = 2, double cx = 0,
            double cy = 0) {
    take_messages();
    g->GDI_TXT->setText(QString::fromLatin1(text));
    WaitState& w = wait_state();
    w.Click_State = click_state;
    w.Click_Point.X = cx;
    w.Click_Point.Y = cy;
    nv::shell::settings_globals().Dialog_Result = 0;
    Got r{};
    r.z = 5;
    r.result = Parse_Typed_Point(r.x, r.y, r.z, r.status, 0, command, 0);
    r.dialog = nv::shell::settings_globals().Dialog_Result;
    r.click = w.Click_State;
    r.msgs = take_messages();
    return r;
  }
};

TEST_F(TypedPointTest, EntriesInFeet) {
  struct Case {
    const char* text;
    int16_t command;
    std::vector<int32_t> answers;
    double x, y;
    float z;
    int16_t status, dialog;
    const char* message;  // the first message, "" none
  };
  const Case cases[] = {
      {"@100,50", 1, {}, 1100, 2050, 5, 0, 0, ""},
      {"@100,50,2", 1, {}, 1100, 2050, 7, 0, 0, ""},
      {"@100<90", 1, {}, 1100, 2000, 5, 0, 0, ""},
      {"@100<0", 1, {}, 1000, 2100, 5, 0, 0, ""},
      {"@100<-90", 1, {}, 900, 2000, 5, 0, 0, ""},
      {"@100<30XY", 1, {}, 1000 + 100 * std::cos(kPi / 6), 2000 + 50, 5, 0, 0, ""},
      {"@100<30YX", 1, {}, 1050, 2000 + 100 * std::cos(kPi / 6), 5, 0, 0, ""},
      {"@100<30XZ", 1, {}, 1000 + 100 * std::cos(kPi / 6), 2000, 55, 0, 0, ""},
      {"@100<361", 1, {NV_ID_YES}, 0, 0, 5, -1, 0, "Bad Relative Angle Reference..."},
      {"@0<45", 1, {NV_ID_YES}, 0, 0, 5, -1, 0, "Bad Relative Distance Reference..."},
      {"@ABC<45", 1, {NV_ID_YES}, 0, 0, 5, -1, 0, "Bad Relative Distance Reference..."},
      {"@100", 1, {NV_ID_YES}, 0, 0, 5, -1, 0, "Bad Relative Angle Reference..."},
      {"10,20,30", 1, {}, 10, 20, 30, 0, 0, ""},
      {"100 200", 1, {}, 100, 200, 0, 0, 0, ""},
      {"10 20 30", 1, {}, 10, 20, 30, 0, 0, ""},  // three numbers, not Y 2030
      {"n valve 12", 1, {}, 1200, 2000, 0, 0, 0, ""},
      {"N NOSUCH", 1, {}, 0, 0, 5, -1, 0, "Node Not Found..."},
      {"ALL", 1, {}, 0, 0, 5, 0, 47, ""},
      {"", 45, {}, 0, 0, 5, 0, 45, ""},
      {"", 1, {}, 0, 0, 5, -1, 0, "Bad Coordinate Values..."},
      {"E", 156, {}, 0, 0, 5, 0, 45, ""},
      {"E", 1, {NV_ID_YES}, 0, 0, 5, -1, 0, "Bad Coordinate Pair - Try Again?"},
      {"E", 1, {NV_ID_NO}, 0, 0, 5, 0, -1, "Bad Coordinate Pair - Try Again?"},
      {"A", 80, {}, 0, 0, 5, 0, 0, ""},
      {"A", 1, {NV_ID_YES}, 0, 0, 5, -1, 0, "Bad Coordinate Pair - Try Again?"},
      {"C", 156, {NV_ID_YES}, 0, 0, 5, -1, 0, "Bad Coordinate Pair - Try Again?"},  // no first point yet
      {"U", 1, {}, 0, 0, 5, -2, 0, ""},
      {"X50", 1, {}, 1050, 2000, 5, 0, 0, ""},
      {"Y-20", 1, {}, 1000, 1980, 5, 0, 0, ""},
      {"XABC", 1, {NV_ID_YES}, 0, 0, 5, -1, 0, "Bad Coordinate Pair - Try Again?"},
      {"Z3", 1, {NV_ID_NO}, 0, 0, 5, -1, 0, "3D Coordinates Are Not Enabled - Turn Them On Now..."},
      {"0", 1, {NV_ID_YES}, 0, 0, 5, -1, 0, "Bad Coordinate Pair - Try Again?"},
      {"1000000000,0",
       1,
       {NV_ID_YES},
       1e9,
       0,
       0,
       -1,
       0,
       "Bad Coordinate - Values Must Be Less Than 99,999,999..."},
      {"1000000000,0", 124, {}, 1e9, 0, 0, 0, 0, ""},
      // Far past the limits: the store takes no such place either.
      {"1e30,0",
       1,
       {NV_ID_YES},
       1e30,
       0,
       0,
       -1,
       0,
       "Bad Coordinate - Values Must Be Less Than 99,999,999..."},
      {"0,-1e30",
       1,
       {NV_ID_YES},
       0,
       -1e30,
       0,
       -1,
       0,
       "Bad Coordinate - Values Must Be Greater Than -99,999,999..."},
  };
  for (const Case& c : cases) {
    nv::platform::script_answers(c.answers);
    paint_state().Tab_Settings_Copy[20] = 0;
    const Got r = enter(c.text, c.command);
    EXPECT_NEAR(r.x, c.x, 1e-3) << c.text;
    EXPECT_NEAR(r.y, c.y, 1e-3) << c.text;
    EXPECT_NEAR(r.z, c.z, 1e-3) << c.text;
    EXPECT_EQ(r.status, c.status) << c.text;
    EXPECT_EQ(r.dialog, c.dialog) << c.text;
    EXPECT_EQ(r.msgs.empty() ? std::string() : r.msgs[0], c.message) << c.text;
  }
  // A refused pair shows the limit message and then the try-again box.
  nv::platform::script_answers({NV_ID_YES});
  EXPECT_EQ(enter("1000000000,0").msgs.size(), 2u);
  // "C" closes the user-graphic line at its first point once it is set.
  typed_point_state().Line_Start_Set = 1;
  typed_point_state().Line_Start_Point = {7, 8, 0};
  Got r = enter("C", 156);
  EXPECT_EQ(r.dialog, 46);
  EXPECT_EQ(r.click, 1);
  EXPECT_EQ(wait_state().Entered_Point.X, 7);
  // Z with 3D coordinates on; a single distance toward the click.
  paint_state().Tab_Settings_Copy[20] = 1;
  r = enter("Z3");
  EXPECT_FLOAT_EQ(r.z, 8);
  r = enter("25", 1, 2, 1010, 2300);
  EXPECT_NEAR(r.y, 2025, 1e-6);
  EXPECT_NEAR(r.x, 1000, 1e-6);
  // A clicked Y goes up or down with the click, not left or right.
  r = enter("Y", 1, 1, 990, 1900);
  EXPECT_NEAR(r.y, 2000 - std::hypot(10.0, 100.0), 1e-3);
  r = enter("Y", 1, 1, 990, 2100);
  EXPECT_NEAR(r.y, 2000 + std::hypot(10.0, 100.0), 1e-3);
  r = enter("X", 1, 1, 900, 2000);
  EXPECT_NEAR(r.x, 900, 1e-3);
  r = enter("25", 1, 2, 700, 2010);
  EXPECT_NEAR(r.x, 975, 1e-6);
  EXPECT_EQ(typed_point_state().Z_Text, "5");
}

// A typed place is read whole: a line end or NUL inside the entry (a paste
// of two lines) is refused in the one-line words and asked again, where the
// text was cut at it ("5000<LF>7,5" placed the node at 0, 5000; "X5<LF>7" 5
// past the anchor). A tab inside is no pair; blanks around one are no part
// of it. The table of what each takes is written beside the test's output.
TEST_F(TypedPointTest, AnEntryIsReadWholeALineEndInsideRefused) {
  const std::string kLine = nv::shell::msg::kMoreThanOneLine;
  const struct {
    std::string text;
    bool refused_as_lines;  // the one-line words, nothing placed
    double x, y;            // where it places the point, when taken
    bool taken;
  } cases[] = {
      {"5000\n7,5", true, 0, 0, false},    {"5\n7,5", true, 0, 0, false},
      {"5\r7,5", true, 0, 0, false},       {std::string("5\0" "7,5", 5), true, 0, 0, false},
      {"X5\n7", true, 0, 0, false},        {"X5\r7", true, 0, 0, false},
      {std::string("X5\0" "7", 4), true, 0, 0, false},
      {"5\t7,5", false, 0, 0, false},      {"X5\t7", false, 0, 0, false},
      {" 1100,2050 ", false, 1100, 2050, true}, {" X12 ", false, 1012, 2000, true},
      {"1100,2050\r\n", false, 1100, 2050, true},
  };
  std::string table = "| Entry | Said | Placed |\n|---|---|---|\n";
  for (const auto& c : cases) {
    std::string shown;
    for (char ch : c.text) shown += ch == '\n' ? "<LF>" : ch == '\r' ? "<CR>" : ch == '\0' ? "<NUL>" : ch == '\t' ? "<TAB>" : std::string(1, ch);
    SCOPED_TRACE(shown);
    nv::platform::script_answers({NV_ID_YES});  // a try-again box: yes
    const Got r = enter(c.text);
    if (c.refused_as_lines) {
      ASSERT_EQ(r.msgs.size(), 1u);
      EXPECT_EQ(r.msgs[0], kLine);
      EXPECT_EQ(r.status, -1);  // asked again
    }
    if (c.taken) {
      EXPECT_TRUE(r.msgs.empty());
      EXPECT_EQ(r.status, 0);
      EXPECT_NEAR(r.x, c.x, 1e-6);
      EXPECT_NEAR(r.y, c.y, 1e-6);
    } else {
      EXPECT_FALSE(r.msgs.empty());  // said, never placed at a cut text's point
      EXPECT_NE(r.status, 0);
    }
    table += "| `" + shown + "` | " + (r.msgs.empty() ? std::string("-") : r.msgs[0]) + " | " +
             (r.status == 0 ? std::to_string(r.x) + ", " + std::to_string(r.y) : std::string("nothing")) + " |\n";
  }
  const std::string dir = std::string(NV_BINARY_DIR) + "/test-output/editor_typed_point";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/whole_entries.md") << table;
}

TEST_F(TypedPointTest, GeographicOffsetsAndTheBlankSeparator) {
  Set_Coordinate_Units("Degrees L/L");
  nv::model::Set_Coord_Limits();
  wait_state().Band_Anchor = {-80, 40, 0};
  const double deg_lon = 100.0 / (std::cos(40 * kPi / 180) * 20903280) * 180 / kPi;
  const double deg_lat = 100.0 / 20903280 * 180 / kPi;
  Got r = enter("@100<270");
  EXPECT_NEAR(r.x, -80 - deg_lon, 1e-9);
  EXPECT_NEAR(r.y, 40, 1e-9);
  r = enter("@100,0");
  EXPECT_NEAR(r.x, -80 + deg_lon, 1e-9);
  // North by the same earth radius as east.
  r = enter("@100<0");
  EXPECT_NEAR(r.y, 40 + deg_lat, 1e-9);
  EXPECT_NEAR(r.x, -80, 1e-9);
  // An offset is no coordinate: 500 feet east is accepted.
  r = enter("@500,0");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.msgs.empty());
  nv::platform::script_answers({NV_ID_YES});
  r = enter("10,86");
  EXPECT_EQ(r.status, -1);
  ASSERT_FALSE(r.msgs.empty());
  EXPECT_EQ(r.msgs.back(), "Bad Coordinate Pair - Try Again?");
  // Regional separators other than "," and ".": numbers are split by blanks.
  Set_Coordinate_Units("Feet");
  nv::model::Set_Coord_Limits();
  auto& sep = nv::shell::text_conversion_state().Locale_Separators;
  sep = {'.', ',', true};
  r = enter("1,5 2,5");
  EXPECT_DOUBLE_EQ(r.x, 1.5);
  EXPECT_DOUBLE_EQ(r.y, 2.5);
  nv::platform::script_answers({NV_ID_YES});
  r = enter("25");
  ASSERT_FALSE(r.msgs.empty());
  EXPECT_EQ(r.msgs[0], "Bad Coordinate Entry - Try Again?");
  sep = {',', '.', false};
}

TEST_F(TypedPointTest, IsometricEntries) {
  Set_View_Setting(122, 1);
  paint_state().Tab_Settings_Copy[20] = 1;
  // "?" asks again instead of taking the point (0, 0).
  Got r = enter("@100<?");
  EXPECT_EQ(r.status, -1);
  EXPECT_EQ(r.msgs[0], "This Method Not Available In Isometric View...");
  nv::platform::script_answers({NV_ID_YES});
  r = enter("1,2,30001");
  EXPECT_EQ(r.status, -1);
  EXPECT_EQ(r.msgs.back(), "Bad Coordinate Treble - Try Again?");
  EXPECT_EQ(enter("1,2,30001", 124).status, 0);
  // The XY plane through the anchor: the click drawn 100 along the X axis.
  double ax = 0, ay = 0;
  CalcIsoXY(1000, 2000, 5, &ax, &ay);
  r = enter("XY", 1, 2, ax + 100 * std::cos(-kPi / 6), ay + 100 * std::sin(-kPi / 6));
  EXPECT_NEAR(r.x, 1100, 1e-3);
  EXPECT_NEAR(r.y, 2000, 1e-3);
  EXPECT_FLOAT_EQ(r.z, 5);
  Set_View_Setting(122, 0);
}

TEST_F(TypedPointTest, IsoPlaneOffsetsReproduceTheClick) {
  const double c = 0.8660254;
  for (double beta : {0.0, 30.0, 75.0, 150.0, 200.0, 330.0}) {
    const double r = 40, b = beta * kPi / 180;
    const double cx = 3 + r * std::cos(b), cy = 4 + r * std::sin(b);
    for (const char* plane : {"XY", "XZ", "YZ"}) {
      double dx = cx, dy = cy;
      float dz = 0;
      Iso_Plane_Offset(plane, 3, 4, dx, dy, dz);
      const double sb = std::sin((390 - beta) * kPi / 180), s330 = std::sin((beta - 330) * kPi / 180);
      if (std::string(plane) == "XY") {
        EXPECT_NEAR(dx, r * sb / c, 1e-3) << beta;
        EXPECT_NEAR(dy, r * s330 / c, 1e-3) << beta;
      }
      // The offsets drawn from the anchor land on the click.
      double px = 0, py = 0;
      CalcIsoXY(dx, dy, dz, &px, &py);
      EXPECT_NEAR(px, cx - 3, 1e-3) << plane << " " << beta;
      EXPECT_NEAR(py, cy - 4, 1e-3) << plane << " " << beta;
    }
  }
  double dx = 7, dy = 8;
  float dz = 9;
  Iso_Plane_Offset("QQ", 0, 0, dx, dy, dz);
  EXPECT_EQ(dx, 7);
  EXPECT_EQ(dz, 9);
}

TEST_F(TypedPointTest, Clicks) {
  WaitState& w = wait_state();
  struct Case {
    int16_t click;
    double cx, cy;
    int16_t feature, grid, ortho;
    double x, y;
    float z;
    int32_t result;
  };
  const Case cases[] = {
      {1, 1234, 2246, 0, 0, 0, 1234, 2246, 5, 0},
      {6, 1001, 2001, 0, 0, 0, 1001, 2001, 5, 0},  // Ctrl: the raw click
      {4, 1199, 2001, 0, 0, 0, 1200, 2000, 0, 2},  // Shift near node 2
      {4, 1100, 2300, 0, 0, 0, 1100, 2300, 5, 0},  // Shift away from every node
      {1, 1235, 2245, 0, 1, 0, 1240, 2240, 5, 0},  // grid: ties to even, Z kept in plan
      {1, 1255, 2255, 0, 1, 0, 1260, 2260, 5, 0},
      {1, 1100, 2030, 0, 0, 1, 1100, 2000, 5, 0},  // ortho about the anchor
      {1, 1100, 2300, 0, 0, 1, 1000, 2300, 5, 0},
      {1, 1201, 2001, 1, 0, 0, 1200, 2000, 0, 2},  // feature snap to node 2
      {1, 1300, 2300, 1, 0, 0, 1300, 2300, 5, 0},  // nothing within the radius
  };
  paint_state().Grid_Drawn = 1;
  g->Grid_Spacing = 10;
  w.Node_Snap_Radius = 5;
  for (const Case& c : cases) {
    Set_View_Setting(7, c.feature);
    Set_View_Setting(15, c.grid);
    w.Band_Ortho_Mode = c.ortho;
    const Got r = enter("", 1, c.click, c.cx, c.cy);
    EXPECT_NEAR(r.x, c.x, 1e-6) << c.click << " " << c.cx << "," << c.cy;
    EXPECT_NEAR(r.y, c.y, 1e-6) << c.click << " " << c.cx << "," << c.cy;
    EXPECT_FLOAT_EQ(r.z, c.z) << c.click << " " << c.cx;
    EXPECT_EQ(r.result, c.result) << c.click << " " << c.cx;
    EXPECT_EQ(r.status, 0);
  }
  EXPECT_DOUBLE_EQ(Snap_To_Step(32767.5 * 10, 10), 327680);  // past 16-bit quotients
  // The Z prompt after a plain click in the isometric view, a real wait.
  Set_View_Setting(7, 0);
  Set_View_Setting(15, 0);
  w.Band_Ortho_Mode = 0;
  Set_View_Setting(122, 1);
  paint_state().Tab_Settings_Copy[20] = 1;
  w.Ask_Z_On_Click = 1;
  float z = -1;
  int16_t status = 9;
  push(A::typed("12.5"));
  editor_seams().methods["CMD_Add_Pipe"] = [&](MethodCall&) {
    w.Click_State = 1;
    double x = 0, y = 0;
    z = 5;
    Parse_Typed_Point(x, y, z, status, 0, 1, 0);
  };
  CMD__Router(1, 0);
  EXPECT_FLOAT_EQ(z, 12.5f);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(typed_point_state().Z_Text, "12.5");
}

}  // namespace
}  // namespace nv::editor::test
