// The editor's background commands on scripted input: attaching a layer
// (the first and a later one, a drawing by its lower-left corner), scaling
// by two known points, moving, turning off, opening in the data panel and
// the scribble that stays on the screen until the next repaint.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>

#include "base/chooser_lists.h"
#include "base/model_io.h"
#include "editor/background_commands.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/editor_seams.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/gis/exports_gis.h"

namespace nv::editor::test {
namespace {

class BackgroundCommandTest : public EditTest {
 protected:
  nv::shell::test::TempTree tree;
  std::string put(const std::string& rel, const std::string& text = "x") {
    tree.write(rel, text);
    return tree.path(rel);
  }
  std::vector<int32_t> loaded;
  std::vector<std::pair<int32_t, int16_t>> panel;
  std::deque<std::string> files;
  std::string chooser_start;

  void SetUp() override {
    EditTest::SetUp();
    nv::shell::settings_globals().Model_Folder = tree.folder("model");
    nv::shell::settings_globals().Settings_Folder = tree.folder("settings");  // the choosers' files
    FreeImg(1, 100, 1, 1);
    ReallocImg(1);
    SetImgVal(1, 14, "", 0);  // no layer IDs given yet
    ReallocImg(0);
    background_command_state() = {};
    editor_seams().Load_Background_Image = [this](int32_t layer) { loaded.push_back(layer); };
    editor_seams().Show_Item_In_Data_Panel = [this](int32_t r, int16_t kind, int16_t) {
      panel.push_back({r, kind});
    };
    nv::shell::modal_driver() = [this](QDialog& d) {
      auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
      chooser_start = c.DIR_LST->path() + c.FILE_LST->pattern();
      const std::string f = files.empty() ? std::string() : files.front();
      if (!files.empty()) files.pop_front();
      if (f.empty()) {
        c.Press_Cancel();
      } else {
        nv::shell::set_combo_text(c.DAT_FILENAME, f);
        c.Press_Continue();
      }
    };
  }
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    FreeImg(1, 100, 1, 1);
    ReallocImg(1);
    SetImgVal(1, 14, "", 0);
    ReallocImg(0);
    EditTest::TearDown();
  }
  static double img(int32_t r, int16_t code) { return GetImgVal(r, nullptr, code); }
  static std::string img_file(int32_t r) {
    char b[260] = {};
    GetImgVal(r, b, 1);
    return b;
  }
  // A picture layer of 100 x 50 units with its upper-left corner at (x, y).
  static int32_t picture(const std::string& file, double x, double y, double scale = 2) {
    const int32_t r = GetNextImgCnt();
    ReallocImg(r);
    SetImgVal(r, 1, file.c_str(), 0);
    SetImgVal(r, 2, "", 1);
    SetImgVal(r, 4, "", scale);
    SetImgVal(r, 5, "", x);
    SetImgVal(r, 6, "", y);
    SetImgVal(r, 8, "", 1);
    SetImgVal(r, 23, "", 100);
    SetImgVal(r, 24, "", 50);
    return r;
  }
  bool prompted(const std::string& p) const {
    const auto& v = edit_state().Prompts;
    return std::find(v.begin(), v.end(), p) != v.end();
  }
};

TEST_F(BackgroundCommandTest, AttachingTheFirstLayerAndADrawing) {
  const std::string bmp = put("model/scan.bmp"), dxf = put("model/plan.dxf");
  type("Bitmap (.bmp)");
  files = {bmp};
  click(100, 200);
  CMD_Attach_Image();
  // No layer yet: kind 0 and the bitmap pattern in the model folder.
  EXPECT_EQ(chooser_start, nv::shell::settings_globals().Model_Folder + "*.bmp");
  ASSERT_EQ(img(0, 15), 1);
  EXPECT_EQ(img_file(1), bmp);
  const std::vector<std::pair<int16_t, double>> fields = {{2, 1}, {3, 1}, {4, 1},  {5, 100}, {6, 200},
                                                          {7, 0}, {8, 1}, {11, 0}, {12, 1}};
  for (auto [code, v] : fields) EXPECT_EQ(img(1, code), v) << code;
  EXPECT_TRUE(prompted("Image Location (Upper Left Corner)"));
  EXPECT_EQ(loaded, std::vector<int32_t>{1});

  // A drawing: placed by its lower-left corner, with its line weight (1 at least).
  type("Drawing Exchange Format (.dxf)");
  files = {dxf};
  click(5, 6);
  type("0");
  CMD_Attach_Image();
  ASSERT_EQ(img(0, 15), 2);
  EXPECT_EQ(img_file(2), dxf);
  EXPECT_EQ(img(2, 2), 2);
  EXPECT_EQ(img(2, 3), 2);
  EXPECT_EQ(img(2, 11), 1);
  EXPECT_TRUE(prompted("Image Location (Lower Left Corner)"));
  EXPECT_TRUE(prompted("Line Display Weight"));
  // A drawing chosen as a bitmap is refused: the kind is asked again.
  type("Bitmap (.bmp)");
  files = {dxf};
  type("Bitmap (.bmp)");
  files.push_back("");
  CMD_Attach_Image();
  EXPECT_EQ(img(0, 15), 2);
  EXPECT_EQ(nv::platform::recorded_messages().back().text,
            "The Selected File Is Not A BMP File - Please Try Again...");
  // A cancel at the chooser attaches nothing.
  type("Bitmap (.bmp)");
  files = {""};
  CMD_Attach_Image();
  EXPECT_EQ(img(0, 15), 2);
}

TEST_F(BackgroundCommandTest, ScalingByTwoKnownPoints) {
  const int32_t r = picture("pic.bmp", 0, 100);
  type("pic.bmp");
  click(10, 80);
  click(10, 80);  // the same point: asked again
  click(20, 80);
  type("0");  // refused: no factor of 0
  type("25");
  nv::platform::script_answers({NV_ID_YES});
  CMD_Scale_Image();
  const auto& m = nv::platform::recorded_messages();
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(
      m.back().text,
      "The Background Image Must Be Scaled By A Factor Of 2.5000 To Match The Specified Actual Distance - "
      "Apply The Factor Now...");
  EXPECT_EQ(img(r, 4), 5);     // 2 x 2.5
  EXPECT_EQ(img(r, 23), 250);  // grown about its upper-left corner
  EXPECT_EQ(img(r, 5), 0);
  EXPECT_EQ(img(r, 6), 100);
  EXPECT_EQ(background_command_state().Last_Image_Name, "pic.bmp");
  EXPECT_EQ(loaded, std::vector<int32_t>{r});
  // No: nothing changes; the remembered layer is the default answer.
  std::string offered;
  answers.push_back([&offered] {
    offered = edit_state().Typed_Text;
    wait_state().Click_State = 2;
  });
  click(0, 0);
  click(10, 0);
  type("10");
  nv::platform::script_answers({NV_ID_NO});
  CMD_Scale_Image();
  EXPECT_EQ(offered, "pic.bmp");
  EXPECT_EQ(img(r, 4), 5);
}

TEST_F(BackgroundCommandTest, MovingTurningOffAndEditing) {
  const int32_t a = picture("a.bmp", 0, 100), b = picture("b.bmp", 500, 100);
  // The layer list is saved with the model: a move and an off are changes
  // to save, as an edit of a record is.
  int16_t& saved = nv::shell::model_io_state().Model_Saved;
  saved = 1;
  type("Graphically Select It...");
  click(550, 80);
  click(5, 5);
  click(5, 5);  // no move: asked again
  click(15, 25);
  CMD_Move_Image();
  EXPECT_EQ(img(b, 5), 510);
  EXPECT_EQ(img(b, 6), 120);
  EXPECT_EQ(img(a, 5), 0);
  EXPECT_EQ(saved, 0) << "a layer moved left the model marked saved";
  saved = 1;
  // Off: a pick on nothing beeps and asks from the list again.
  type("Graphically Select It...");
  click(-500, -500);
  type("a.bmp");
  CMD_Image_Off();
  EXPECT_EQ(nv::platform::desktop_record().beeps, 1);
  EXPECT_EQ(img(a, 8), 0);
  EXPECT_EQ(saved, 0) << "a layer turned off left the model marked saved";
  saved = 1;
  // The layer turned off is no longer offered.
  type("a.bmp");
  cancel();
  CMD_Edit_Image();
  EXPECT_TRUE(panel.empty());
  type("b.bmp");
  CMD_Edit_Image();
  EXPECT_EQ(panel, (std::vector<std::pair<int32_t, int16_t>>{{b, 14}}));
}

TEST_F(BackgroundCommandTest, TheMapDisplayNeedsWebLatLongAndTheirRange) {
  int zoomed = 0;
  editor_seams().CMD_Zoom_World = [&zoomed](int16_t, int16_t) { ++zoomed; };
  int16_t& on = nv::shell::startup_globals().GeoMap_On;
  on = 0;
  auto& m = nv::platform::recorded_messages();
  nv::shell::model_values().Coord_Units = "Degrees L/L";
  CMD_Geomap_On();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].text.find("Currently Set To 'Degrees L/L' - The GeoMap Functions Are Not Available..."),
            std::string::npos);
  // Web L/L beyond the longitudes and latitudes of the earth.
  nv::shell::model_values().Coord_Units = "Web L/L";
  view_state().Model_Extents = {-10, 40, 10, 95};
  CMD_Geomap_On();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_NE(m[1].text.find("Outside The Usable Range"), std::string::npos);
  EXPECT_EQ(on, 0);
  // In range: No leaves it off, Yes turns it on; then it turns off again.
  view_state().Model_Extents = {-10, 40, 10, 50};
  nv::platform::script_answers({NV_ID_NO});
  CMD_Geomap_On();
  EXPECT_EQ(on, 0);
  nv::platform::script_answers({NV_ID_YES});
  CMD_Geomap_On();
  EXPECT_EQ(on, 1);
  EXPECT_EQ(zoomed, 1);
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[93], 1);
  CMD_Geomap_On();
  EXPECT_EQ(on, 0);
  EXPECT_EQ(m.back().text, "The GeoMap Function Is Turned Off...");
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[93], 0);
}

TEST_F(BackgroundCommandTest, ScribbleTogglesRedAndWide) {
  CMD_Scribble();
  EXPECT_EQ(wait_state().Scribble_Mode, 1);
  EXPECT_EQ(wait_state().Scribble_Width, 6);
  EXPECT_EQ(wait_state().Scribble_Color, 255);
  CMD_Scribble();
  EXPECT_EQ(wait_state().Scribble_Mode, 0);
}

}  // namespace
}  // namespace nv::editor::test
