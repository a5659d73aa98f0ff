// The text, drawing-text and shapefile finds: the prefixes of the typed
// answers, the layers searched, the record found in an attribute table
// written by the GIS tools and the entity that carries it, the general
// find's routing, and cancels that leave the last hit in place.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "editing/edit_fields.h"
#include "editor/find_items.h"
#include "editor/find_text.h"
#include "editor/tests/edit_test_support.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/command_router.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "model/header_file.h"
#include "platform/ansi.h"

namespace nv::editor::test {
namespace {

// What the prompt line says after the router ran the command.
std::string prompt_line_of(int16_t command) {
  std::string said;
  const auto kept = paint_target().set_status;
  paint_target().set_status = [&](const std::string& t) { said = t; };
  CMD__Router(command, 0);
  paint_target().set_status = kept;
  return said;
}

namespace fs = std::filesystem;

std::string g(int code, const std::string& v) { return std::to_string(code) + "\n" + v + "\n"; }
std::string text_entity(const char* layer, double x, double y, const char* value) {
  return g(0, "TEXT") + g(8, layer) + g(10, std::to_string(x)) + g(20, std::to_string(y)) + g(40, "1.0") +
         g(1, value);
}

class FindTextTest : public EditTest {
 protected:
  std::vector<std::pair<int32_t, int16_t>> shown;
  fs::path dir;
  void SetUp() override {
    EditTest::SetUp();
    reset_find_memory();
    bind_find_text_methods(editor_seams().methods);
    paint_state().Gtx_Find_Marker = FindMarker{};
    paint_state().Entity_Find_Marker = FindMarker{};
    make_model({{0, 0}, {10, 0}}, {{1, 2}}, 0);
    nv::model::header_globals().Coord_Limits = {-1000, 1000, -1000, 1000};
    set_pictures(600, 400);
    set_view(0, -500, 500, 500, -500);
    FreeImg(1, 100, 1, 1);
    editor_seams().Show_Item_In_Data_Panel = [this](int32_t r, int16_t k, int16_t) {
      shown.push_back({r, k});
    };
    dir = fs::temp_directory_path() / ("nv_find_text_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    editor_seams().Show_Item_In_Data_Panel = nullptr;
    FreeImg(1, 100, 1, 1);
    fs::remove_all(dir);
    EditTest::TearDown();
  }
  static std::string last_message() {
    const auto& m = nv::platform::recorded_messages();
    return m.empty() ? std::string() : m.back().text;
  }
  static int32_t add_text(double x, double y, const char* text) {
    ReallocTXY(gtx_count() + 1);
    const int32_t t = GetNextGtxCnt();
    UpdateTXY(t, x, y, 5, 0, 0, 0, 0, 0, 0, text);
    return t;
  }
  int32_t find_gtx(const std::string& answer, bool then_cancel = false) {
    type(answer);
    if (then_cancel) cancel();
    int32_t r = 0;
    CMD_Find_Gtx(r);
    return r;
  }
  static int32_t add_layer(int16_t type, const std::string& file) {
    const int32_t n = std::max(int32_t(GetImgVal(0, nullptr, 15)), 0) + 1;
    ReallocImg(n);
    SetImgVal(n, 1, file.c_str(), 0);
    SetImgVal(n, 2, "", type);
    SetImgVal(n, 8, "", 1);
    SetImgVal(n, 4, "", 1);
    return n;
  }
  // A drawing layer of three texts on the layers Streets and Hidden.
  int32_t drawing() {
    const fs::path base = dir / "streets";
    std::ofstream(base.string() + ".dxf")
        << g(0, "SECTION") + g(2, "TABLES") + g(0, "TABLE") + g(2, "LAYER") + g(70, "2") + g(0, "LAYER") +
               g(2, "Streets") + g(70, "0") + g(62, "1") + g(0, "LAYER") + g(2, "Hidden") + g(70, "0") +
               g(62, "2") + g(0, "ENDTAB") + g(0, "ENDSEC") + g(0, "SECTION") + g(2, "ENTITIES") +
               text_entity("Streets", 10, 20, "MAIN ST") + text_entity("Streets", 30, 40, "main") +
               text_entity("Hidden", 50, 60, "MAIN") + g(0, "ENDSEC") + g(0, "EOF");
    const int32_t row = add_layer(2, base.string() + ".dxf");
    EXPECT_EQ(LoadDXF(row, base.string().c_str()), 3);
    return row;
  }
  int32_t find_dxf(const std::string& answer, int16_t type_asked = 2, bool then_cancel = false) {
    type(answer);
    if (then_cancel) cancel();
    CMD_Find_DXF_Text(type_asked);
    return paint_state().Entity_Find_Marker.on;
  }
};

TEST_F(FindTextTest, UserTextPrefixes) {
  const int32_t mixed = add_text(100, 50, "Main Street");
  const int32_t caps = add_text(-100, -50, "MAIN STREET");
  struct Case {
    const char* answer;
    int32_t found;  // 0: not found, then cancelled
  };
  const Case cases[] = {
      {"MAIN", mixed},
      {"main", mixed},
      {"STARTS WITH MAIN", caps},       // as stored: only the capitals
      {"starts with Main", caps},       // the answer is upper-cased first
      {"LIKE STREET", mixed},           // contains, either form
      {"LIKE STARTS WITH MAIN", caps},  // read as starts-with
      {"NEXT MAIN", mixed},             // nothing found yet: from the first
      {"STREET", 0},
  };
  for (const Case& c : cases) {
    nv::platform::recorded_messages().clear();
    paint_state().Gtx_Find_Marker = FindMarker{};
    shown.clear();
    const int32_t r = find_gtx(c.answer, c.found == 0);
    EXPECT_EQ(r, c.found) << c.answer;
    EXPECT_EQ(paint_state().Gtx_Find_Marker.on, c.found) << c.answer;
    if (c.found) {
      EXPECT_EQ(paint_state().Gtx_Find_Marker.X, c.found == mixed ? 100 : -100) << c.answer;
      EXPECT_EQ(shown, (std::vector<std::pair<int32_t, int16_t>>{{c.found, 9}})) << c.answer;
    } else {
      EXPECT_EQ(last_message(), "User Text Value Not Found...");
      EXPECT_EQ(last_prompt(), "User Text Value To Find");
    }
  }
  EXPECT_EQ(find_memory().Gtx_Text, "STREET");
}

TEST_F(FindTextTest, UserTextNextWrapsOnEitherStoredCase) {
  // The store tests the texts the same way on both stretches, so the one
  // text that begins with main is found again whatever its case.
  struct Stored {
    const char* text;
    const char* answer;
  };
  for (const Stored& c : {Stored{"Birch Lane", "BIRCH"}, Stored{"CEDAR LANE", "CEDAR"}}) {
    paint_state().Gtx_Find_Marker = FindMarker{};
    add_text(1, 1, "Other");
    const int32_t t = add_text(2, 2, c.text);
    add_text(3, 3, "Elm");
    EXPECT_EQ(find_gtx(c.answer), t) << c.text;
    EXPECT_EQ(find_gtx(std::string("NEXT ") + c.answer), t) << c.text;
  }
  // NEXT goes on after the text found last, also one shown from the table.
  const int32_t a = add_text(1, 1, "MAIN A"), b = add_text(2, 2, "MAIN B");
  int32_t given = b;
  CMD_Find_Gtx(given);
  EXPECT_EQ(paint_state().Gtx_Find_Marker.on, b);
  EXPECT_EQ(find_gtx("NEXT MAIN"), a);
  EXPECT_EQ(find_gtx("NEXT MAIN"), b);
  // A cancel keeps the text found last and its flag.
  cancel();
  int32_t r = 0;
  CMD_Find_Gtx(r);
  EXPECT_EQ(paint_state().Gtx_Find_Marker.on, b);
  EXPECT_EQ(find_memory().Gtx_Text, "NEXT MAIN");
}

TEST_F(FindTextTest, DrawingTextsOnLayersSwitchedOn) {
  const int32_t row = drawing();
  struct Case {
    const char* answer;
    int32_t found;  // 0: not found, then cancelled
  };
  // In order: NEXT goes on from the hit before it.
  const Case cases[] = {
      {"MAIN", 2},                              // by value: the whole text, any case
      {"NEXT MAIN", 3},                         // the text on Hidden, while it is on
      {"NEXT MAIN", 0},                         // past the last: not found, no wrap
      {"NEXT LIKE MAIN", 0}, {"LIKE MAIN", 1},  // a new search starts over
      {"NEXT LIKE MAIN", 2}, {"MAIN S", 0},
  };
  for (const Case& c : cases) {
    nv::platform::recorded_messages().clear();
    const int32_t before = paint_state().Entity_Find_Marker.on;
    const int32_t r = find_dxf(c.answer, 2, c.found == 0);
    if (c.found) {
      EXPECT_EQ(r, c.found) << c.answer;
    } else {
      EXPECT_EQ(r, before) << c.answer;  // the hit before stays
      EXPECT_EQ(last_message(), "DXF Text Value Not Found...") << c.answer;
      EXPECT_EQ(last_prompt(), "Text Value To Find");
    }
  }
  // The layer Hidden switched off: its text is never found.
  char name[260] = {};
  int16_t hidden = 0;
  for (int16_t l = 0; l <= GetDXFLayerCount(int16_t(row)); ++l) {
    GetDXFLayerName(int16_t(row), l, name);
    if (nv::platform::ascii_upper(std::string(name).substr(0, 6)) == "HIDDEN") hidden = l;
  }
  ASSERT_NE(hidden, 0) << GetDXFLayerCount(int16_t(row)) << " " << name;
  SetDXFLayer(int16_t(row), hidden, 1);
  EXPECT_EQ(find_dxf("MAIN"), 2);
  EXPECT_EQ(find_dxf("NEXT MAIN", 2, true), 2);
  EXPECT_EQ(last_message(), "DXF Text Value Not Found...");
  EXPECT_EQ(paint_state().Entity_Find_Marker.X, 30);
  EXPECT_EQ(paint_state().Entity_Find_Marker.Y, 40);
  // Shapefile layers are searched by the other type only.
  SetImgVal(row, 2, "", 3);
  paint_state().Entity_Find_Marker = FindMarker{};
  EXPECT_EQ(find_dxf("MAIN", 2, true), 0);
  EXPECT_EQ(find_dxf("MAIN", 3), 2);
}

TEST_F(FindTextTest, CommandNumbersRunTheirFinds) {
  drawing();
  // Drawing layers are not the shapefile type: with no shapefile layer the
  // search is refused before its prompt.
  EXPECT_EQ(prompt_line_of(426), " No SHP File Is Attached");
  EXPECT_TRUE(edit_state().Prompts.empty());
  EXPECT_EQ(paint_state().Entity_Find_Marker.on, 0);
  Cmd_Active() = 0;
  type("LIKE MAIN");
  CMD__Router(128, 0);
  EXPECT_EQ(paint_state().Entity_Find_Marker.on, 1);
  Cmd_Active() = 0;
  const int32_t t = add_text(5, 5, "Gas Main");
  type("LIKE MAIN");
  CMD__Router(91, 0);
  EXPECT_EQ(paint_state().Gtx_Find_Marker.on, t);
}

// Writes a shapefile with ogr2ogr from a CSV: a multipoint first, so its
// three points and label shift the entities of the records after it.
class FindShapeTest : public FindTextTest {
 protected:
  int32_t layer = 0;
  void SetUp() override {
    FindTextTest::SetUp();
    if (std::system("ogr2ogr --version >/dev/null 2>&1") != 0) GTEST_FAIL() << "no ogr2ogr";
    const fs::path csv = dir / "valves.csv";
    std::ofstream(csv) << "WKT,code,val\n"
                          "\"MULTIPOINT ((1 2),(3 4),(5 6))\",AAA,1\n"
                          "\"POINT (100 200)\",X9,12.5\n"
                          "\"POINT (300 400)\",123,7\n";
    std::ofstream(dir / "valves.csvt") << "\"String\",\"String(8)\",\"Real(10.2)\"\n";
    const std::string cmd =
        "ogr2ogr -f \"ESRI Shapefile\" -nlt MULTIPOINT -oo GEOM_POSSIBLE_NAMES=WKT -oo "
        "KEEP_GEOM_COLUMNS=NO " +
        (dir / "valves.shp").string() + " " + csv.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    layer = add_layer(3, (dir / "valves.shp").string());
    SetImgVal(layer, 19, "", 1);  // labels from the first field
    ASSERT_GT(LoadSHP(int16_t(layer), (dir / "valves").string().c_str()), 0);
    ASSERT_NE(GetImgVal(layer, nullptr, 25), 0);
  }
  void find_shape(const std::string& field, const std::string& value) {
    type((dir / "valves.shp").string());
    type(field);
    type(value);
    CMD_Find_SHP_Entity();
  }
};

TEST_F(FindShapeTest, ValuesFindTheEntityOfTheirRecord) {
  struct Case {
    const char* field;
    const char* value;
    double x, y;
  };
  const Case cases[] = {
      {"val", "12", 100, 200},   // 12.50 begins with 12; the field named in lower case
      {"VAL", "1.00", 1, 2},     // the multipoint's first point
      {"code", "12", 300, 400},  // the first field, text 123
      {"CODE", "AAA", 1, 2},
  };
  for (const Case& c : cases) {
    paint_state().Entity_Find_Marker = FindMarker{};
    find_shape(c.field, c.value);
    const FindMarker& m = paint_state().Entity_Find_Marker;
    EXPECT_EQ(m.X, c.x) << c.field << " " << c.value;
    EXPECT_EQ(m.Y, c.y) << c.field << " " << c.value;
    ASSERT_GT(m.on, 0);
    EXPECT_EQ(int32_t(GetDxfVal(layer, m.on, nullptr, 18)), c.x == 1 ? 0 : c.x == 100 ? 1 : 2);
  }
  EXPECT_EQ(find_memory().Shp_Field, "CODE");
  EXPECT_EQ(find_memory().Shp_Value, "AAA");
}

TEST_F(FindShapeTest, ShapefileLabelsAreTheTextsOfTheOtherLayerType) {
  // The multipoint's label stands at its last point, after its three points.
  type("AAA");
  CMD__Router(426, 0);
  EXPECT_EQ(paint_state().Entity_Find_Marker.on, 4);
  EXPECT_EQ(paint_state().Entity_Find_Marker.X, 5);
  EXPECT_EQ(paint_state().Entity_Find_Marker.Y, 6);
  Cmd_Active() = 0;
  // With no drawing layer the drawing-text search is refused before its
  // prompt, and the shapefile's hit stays.
  EXPECT_EQ(prompt_line_of(128), " No DXF Drawing Is Attached");
  EXPECT_EQ(paint_state().Entity_Find_Marker.on, 4);
}

TEST_F(FindShapeTest, MisnamedFieldsAndMissingValuesAskAgain) {
  paint_state().Entity_Find_Marker = FindMarker{7, 1, 1};
  nv::platform::recorded_messages().clear();
  type("no such layer");  // no entry: the layer prompt again
  type((dir / "valves.shp").string());
  type("nofield");  // no field: the field prompt again, silently
  type("val");
  type("99");
  cancel();
  CMD_Find_SHP_Entity();
  EXPECT_EQ(last_message(), "Matching Entity Not Found - Try Again...");
  EXPECT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(last_prompt(), "Attribute Value To Find");
  // The cancel left the hit before and its flag.
  EXPECT_EQ(paint_state().Entity_Find_Marker.on, 7);
  // Switched off, the layer is offered no more: its name is no entry.
  SetImgVal(layer, 8, "", 0);
  type((dir / "valves.shp").string());
  cancel();
  CMD_Find_SHP_Entity();
  EXPECT_EQ(last_prompt(), "Associated SHP File To Search");
  EXPECT_EQ(paint_state().Entity_Find_Marker.on, 7);
}

TEST_F(FindTextTest, FindWhatRoutesTheChosenFind) {
  std::vector<int16_t> routed;
  for (const char* name : {"CMD_Find_Cust", "CMD_Find_Node", "CMD_Find_Pipe"})
    editor_seams().methods[name] = [&routed, name](MethodCall&) { routed.push_back(int16_t(name[9])); };
  const int32_t t = add_text(5, 5, "Gas Main");
  type("Node Location");
  CMD_Find_General();
  type("User Text Value");
  type("gas");
  CMD_Find_General();
  EXPECT_EQ(paint_state().Gtx_Find_Marker.on, t);
  type("Customer Location");
  CMD_Find_General();
  cancel();
  CMD_Find_General();
  EXPECT_EQ(last_prompt(), "Find What");
  EXPECT_EQ(routed, (std::vector<int16_t>{'N', 'C'}));
  EXPECT_EQ(paint_state().Gtx_Find_Marker.on, t);
}

class CtrlFTest : public EditorWindowTest {};

TEST_F(CtrlFTest, CtrlFRunsTheGeneralFindAndSwallowsTheKey) {
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  int runs = 0;
  editor_seams().methods["CMD_Find_General"] = [&runs](MethodCall&) { ++runs; };
  int16_t key = 6;
  g->Form_KeyPress(key, nullptr);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(runs, 1);
  int16_t other = 'a';
  g->Form_KeyPress(other, nullptr);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace nv::editor::test
