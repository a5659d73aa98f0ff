// User graphic images, and deleting, moving and editing one user graphic.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editing/highlight.h"
#include "editing/undo_restore.h"
#include "editor/annotation/tests/annotation_test_support.h"
#include "editor/annotation/ugd_images.h"
#include "editor/annotation/ugd_single.h"
#include "editwin/editor_seams.h"
#include "editwin/picking.h"
#include "model/tests/model_test_support.h"
#include "store/gis/exports_gis.h"

namespace nv::editor::test {
namespace {

// Runs the real image and single-graphic commands against scripted input. Each test queues clicks,
// typed text and cancels first and then calls the command, which takes them one by one at its
// prompts, so the queue must follow the order of the prompts. Results are read back by field code
// from the graphic and image-layer records. The layer registry outlives a test, so it is emptied
// before and after each one, and the picture loader is replaced by one that only notes the layer
// number.
class ImageTest : public AnnotationCmdTest {
 protected:
  void SetUp() override {
    AnnotationCmdTest::SetUp();
    no_images();
    editor_seams().Load_Background_Image = [this](int32_t layer) { loaded.push_back(layer); };
  }
  void TearDown() override {
    no_images();
    // A test may have replaced the resize hook. no_images calls ReallocImg directly, so it works
    // even before the hook is put back here.
    Img_Array_Resize() = ReallocImg;
    nv::platform::recorded_messages().clear();
    AnnotationCmdTest::TearDown();
  }
  // No image layers, and the layer IDs counted from 1 again: a new layer's
  // ID follows the highest one ever given, which the layers' release keeps.
  static void no_images() {
    FreeImg(1, 100, 1, 1);
    // One layer has to exist for the next line to write through; the last line then drops it
    // again.
    ReallocImg(1);
    SetImgVal(1, 14, "", 0);  // the registry's highest ID, set through a layer
    ReallocImg(0);
  }
  double u(int32_t r, int32_t code) { return GetUgdVal(r, code); }
  double img(int32_t r, int16_t code) { return GetImgVal(r, nullptr, code); }
  void add_image(const std::string& file, double x, double y, const std::string& width = "20") {
    type(file);
    click(x, y);
    type(width);
  }
  size_t prompts_of(const std::string& p) const {
    const auto& v = edit_state().Prompts;
    return size_t(std::count(v.begin(), v.end(), p));
  }
  // Enter on the default text, which is kept.
  void enter() {
    // The lambda runs when the command waits, not when it is queued, so it sees the default of
    // that very prompt. State 2 ends the wait with the text as offered.
    answers.push_back([this] {
      defaults.push_back(edit_state().Typed_Text);
      wait_state().Click_State = 2;
    });
  }
  std::vector<int32_t> loaded;
  std::vector<std::string> defaults;
};

TEST_F(ImageTest, TwoImagesOfOneFileShareALayerThatCountsThem) {
  add_image("pic.bmp", 100, 200);
  CMD_Add_UGD_Image();
  add_image("pic.bmp", 300, 200, "30");
  CMD_Add_UGD_Image();
  ASSERT_EQ(ugd_count(), 2);
  EXPECT_EQ(img(0, 15), 1);
  // One load for two images: the second add finds the layer by its file and only raises the count
  // in field 17.
  EXPECT_EQ(loaded, std::vector<int32_t>{1});
  char name[257] = {};
  GetImgVal(1, name, 1);
  EXPECT_STREQ(name, "pic.bmp");
  // The layer as a new image layer is made.
  const std::vector<std::pair<int16_t, double>> fields = {{2, 5}, {3, 1},  {4, 1},  {7, 0},
                                                          {8, 1}, {11, 1}, {12, 0}, {17, 2}};
  for (auto [code, v] : fields) EXPECT_EQ(img(1, code), v) << code;
  EXPECT_EQ(img(0, 14), 1);
  for (int32_t r : {1, 2}) {
    EXPECT_EQ(u(r, 702), 5);
    EXPECT_EQ(u(r, 710), 5);
    EXPECT_EQ(u(r, 725), 1);
    EXPECT_EQ(u(r, 706), 1);
  }
  EXPECT_EQ(u(1, 703), 100);
  EXPECT_EQ(u(1, 704), 200);
  EXPECT_EQ(u(1, 712), 20);
  EXPECT_EQ(u(2, 712), 30);
  // The images share a layer but not an identifier, so each can be picked and deleted alone.
  EXPECT_NE(u(1, 701), u(2, 701));
  EXPECT_EQ(prompts_of("Line Display Weight"), 0u);
  EXPECT_EQ(undo_steps(), 2);

  // Deleting lowers the count; at 0 the layer is left out of the list.
  click(100, 200);
  // The 5 is the image kind, the same value that fields 702 and 710 hold for a picture.
  CMD_Del_UGD(5);
  EXPECT_EQ(GetUgdDeleted(1), 1);
  EXPECT_EQ(img(1, 17), 1);
  click(300, 200);
  CMD_Del_UGD(5);
  EXPECT_EQ(img(1, 17), 0);
  // The click finds no live image, so the command goes on waiting; the queued cancel is what ends
  // it.
  click(300, 200);  // nothing there any more
  cancel();
  CMD_Del_UGD(5);
  EXPECT_EQ(img(1, 17), 0);  // never below 0
  const nv::model::test::TempFolder folder;
  const std::string path = folder.dir() + "images_test_model";
  ASSERT_GT(SaveImg(path.c_str(), "10.1"), 0);
  std::ifstream in(path + ".img");
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_EQ(all.str().find("pic.bmp"), std::string::npos);
  std::filesystem::remove(path + ".img");
}

// The saved layer list keeps a picture while a live image shows it, by
// whatever road the image came back or was copied.
TEST_F(ImageTest, ThePictureIsSavedWhileAnImageShowsIt) {
  const nv::model::test::TempFolder folder;
  const std::string path = folder.dir() + "images_kept";
  // Saves afresh on every call, so the answer reflects the registry at that moment and not an
  // earlier file.
  auto listed = [&] {
    EXPECT_GE(SaveImg((path + ".img").c_str(), "10.1"), 0);
    std::ifstream in(path + ".img");
    std::stringstream all;
    all << in.rdbuf();
    return all.str().find("pic.bmp") != std::string::npos;
  };
  add_image("pic.bmp", 100, 200);
  CMD_Add_UGD_Image();
  click(100, 200);
  CMD_Del_UGD(5);
  EXPECT_FALSE(listed());
  // Undo must restore the layer's count along with the graphic. If only the graphic came back, the
  // count would stay 0 and the save would drop a picture still in use.
  CMD_Undo();
  EXPECT_EQ(GetUgdDeleted(1), 0);
  EXPECT_TRUE(listed()) << "the delete undone";
  CMD_Redo();
  EXPECT_FALSE(listed()) << "and done again";
  CMD_Undo();
  // A copy, then the original deleted: the copy still shows the picture.
  click(100, 200);
  click(110, 210);
  // The offset from the base is (200, 0), which puts the copy at (300, 200), far enough away that
  // the next click at (100, 200) picks the original.
  click(310, 210);
  end_picks();
  CMD_Copy_UGD_Image();
  ASSERT_EQ(ugd_count(), 2);
  click(100, 200);
  CMD_Del_UGD(5);
  EXPECT_EQ(GetUgdDeleted(1), 1);
  EXPECT_TRUE(listed());
  // One added, one copied, one deleted: 1 + 1 - 1 = 1.
  EXPECT_EQ(img(1, 17), 1);
}

TEST_F(ImageTest, TheWidthAlwaysOffersTenAndADrawingAsksItsWeight) {
  // Setting 10 is the weight offered while no drawing exists yet; it comes back below as the
  // default "3" and in field 708.
  Set_View_Setting(10, 3);
  type("plan.DXF");
  click(100, 200);
  type("0");  // not above 0
  type("25");
  enter();  // the view's weight
  CMD_Add_UGD_Image();
  ASSERT_EQ(ugd_count(), 1);
  EXPECT_EQ(u(1, 710), 12);
  EXPECT_EQ(img(1, 2), 12);
  EXPECT_EQ(u(1, 708), 3);
  EXPECT_EQ(u(1, 712), 25);
  EXPECT_EQ(messages(), std::vector<std::string>{"Bad Image Width Value - Try Again..."});
  // Makes the newest drawing's weight differ from the view's 3, so the next default shows which of
  // the two is used.
  SetUgdVal(1, 708, 7);
  enter();  // the newest image's file
  click(300, 200);
  enter();  // the width offered
  enter();  // the newest drawing's weight
  CMD_Add_UGD_Image();
  ASSERT_EQ(ugd_count(), 2);
  // In the order asked: first weight, then file, width and weight of the second add. The width
  // offered is 10 although the last image was 25 wide.
  EXPECT_EQ(defaults, (std::vector<std::string>{"3", "plan.DXF", "10", "7"}));
  EXPECT_EQ(u(2, 712), 10);
  EXPECT_EQ(u(2, 708), 7);
  EXPECT_EQ(img(1, 17), 2);
  // Three width prompts: the refused 0, the 25 and the second add.
  EXPECT_EQ(prompts_of("User Graphic Image Width, Feet"), 3u);
  EXPECT_EQ(prompts_of("Line Display Weight"), 2u);
}

TEST_F(ImageTest, AnotherExtensionIsAskedAgainAndACancelLeavesNothing) {
  type("notes.txt");
  type("pic.jpg");
  click(100, 200);
  // Cancels at the width, after file and place were accepted, so neither a layer nor a graphic may
  // be written before the last answer.
  cancel();
  CMD_Add_UGD_Image();
  EXPECT_EQ(ugd_count(), 0);
  EXPECT_LE(img(0, 15), 0);
  EXPECT_EQ(undo_steps(), 0);
  EXPECT_EQ(prompts_of("User Graphic Image Filename"), 2u);
  EXPECT_EQ(messages().size(), 1u);
}

TEST_F(ImageTest, ARegistryThatCannotGrowWritesNothing) {
  // A size of 0 from the hook means no room was made. The command must find this out before it
  // writes the graphic, or the image would refer to a layer that does not exist.
  Img_Array_Resize() = [](int32_t) { return int32_t(0); };
  add_image("pic.bmp", 100, 200);
  CMD_Add_UGD_Image();
  EXPECT_EQ(ugd_count(), 0);
  EXPECT_LE(img(0, 15), 0);
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(messages().size(), 1u);
}

TEST_F(ImageTest, CopiesCountOncePerCopyAndUndoTakesThemAway) {
  add_image("pic.bmp", 100, 200);
  CMD_Add_UGD_Image();
  click(100, 200);  // the image
  click(110, 210);  // base
  click(210, 210);
  click(110, 310);
  // Each click after the base makes one more copy until the picks end. Offsets are taken from the
  // base: 210 - 110 = 100 gives x = 200, and 310 - 210 = 100 gives y = 300.
  end_picks();
  CMD_Copy_UGD_Image();
  ASSERT_EQ(ugd_count(), 3);
  EXPECT_EQ(img(1, 17), 3);
  EXPECT_EQ(u(2, 703), 200);
  EXPECT_EQ(u(2, 704), 200);
  EXPECT_EQ(u(3, 703), 100);
  EXPECT_EQ(u(3, 704), 300);
  EXPECT_EQ(u(2, 730), 0);
  EXPECT_EQ(u(1, 730), 0);
  // One step for the add and one for the whole copy run, however many copies it made.
  EXPECT_EQ(undo_steps(), 2);
  CMD_Undo();
  // Undo may either mark the two copies deleted or shorten the record list to 1; both count as
  // gone.
  EXPECT_EQ(GetUgdDeleted(2) + GetUgdDeleted(3) == 2 || ugd_count() == 1, true);
}

TEST_F(ImageTest, APictureIsLoadedAndDrawnAtItsPlace) {
  // The image layer is loaded through the display's loader.
  editor_seams().Load_Background_Image = [this](int32_t layer) { loaded.push_back(layer); };
  add_image("pic.bmp", 100, 200);
  CMD_Add_UGD_Image();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(u(1, 725), loaded[0]);
}

// Adds nothing to the fixture; it groups the single-graphic tests under a name of their own.
class SingleUgdTest : public ImageTest {};

TEST_F(SingleUgdTest, TableAndLegendMembersAreRefused) {
  const int32_t legend = add_symbol(100, 100, 5, 30001);
  const int32_t table = add_line({{200, 200}, {300, 200}}, 6, 30002);
  const int32_t leader = add_line({{50, 300}, {150, 300}}, 7, 30003);
  // Each refusal puts up a message box, so one OK is needed for each.
  nv::platform::script_answers({NV_ID_OK, NV_ID_OK});
  click(100, 100);
  CMD_Del_UGD(0);
  click(250, 200);
  CMD_Del_UGD(1);
  EXPECT_EQ(GetUgdDeleted(legend) + GetUgdDeleted(table), 0);
  const std::vector<std::string> m = messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], "The Selected Feature Is Part Of The Color Legend. It Cannot Be Individually Deleted...");
  EXPECT_EQ(m[1],
            "The Selected Feature Is Part Of A Table. It Cannot Be Individually Deleted - Use The Edit Table "
            "Command To Make Changes...");
  click(100, 300);
  CMD_Del_UGD(1);
  EXPECT_EQ(GetUgdDeleted(leader), 1);
  EXPECT_EQ(undo_steps(), 1);
}

TEST_F(SingleUgdTest, AMultiSegmentLineAsksYesNoOrCancel) {
  // Four points give three records in a row, first to first + 2, one for each segment, under one
  // identifier.
  const int32_t first = add_line({{0, 300}, {100, 300}, {200, 300}, {300, 300}});
  nv::platform::script_answers({NV_ID_CANCEL});
  click(150, 300);
  CMD_Del_UGD(1);
  EXPECT_EQ(undo_steps(), 0);
  nv::platform::script_answers({NV_ID_NO});
  // x = 150 lies on the second segment, from 100 to 200, so No deletes record first + 1 alone.
  click(150, 300);
  CMD_Del_UGD(1);
  EXPECT_EQ(GetUgdDeleted(first), 0);
  EXPECT_EQ(GetUgdDeleted(first + 1), 1);
  EXPECT_EQ(GetUgdDeleted(first + 2), 0);
  // The gap stays, the identifier is shared.
  EXPECT_EQ(u(first, 701), u(first + 2, 701));
  EXPECT_EQ(u(first, 706), 100);
  EXPECT_EQ(u(first + 2, 703), 200);
  // The step holds all three segments although only one was deleted.
  EXPECT_EQ(current_undo_step()->Entry_Count, 3);
  CMD_Undo();
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(GetUgdDeleted(first + k), 0) << k;
  nv::platform::script_answers({NV_ID_YES});
  click(50, 300);
  CMD_Del_UGD(1);
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(GetUgdDeleted(first + k), 1) << k;
}

TEST_F(SingleUgdTest, AnInactivePanelItemIsRefusedAndTheNextComesFromAClick) {
  const int32_t a = add_symbol(100, 100);
  const int32_t b = add_symbol(300, 300);
  // The command tries the panel's item before it asks for a click. The click queued below is used
  // only because this item is refused.
  pick_state().Panel_Item_Kind = 8, pick_state().Panel_Item_Record = a;
  // Its facility type made inactive.
  char name[41] = {};
  for (int16_t r = 1; r <= 200; ++r)
    if (GetFacVal(r, 0, name, 2) == u(a, 713)) SetFacVal(r, 6, "", 0);
  SetUgdVal(b, 713, 9999);  // a type the table does not hold counts as active
  // Guards the loop above: had no row matched the symbol's type, nothing would be inactive and the
  // refusal could not be tested.
  ASSERT_EQ(u(a, 728), 0) << "the built-in facility table holds the symbol's type";
  click(300, 300);
  CMD_Del_UGD(0);
  EXPECT_EQ(GetUgdDeleted(a), 0);
  EXPECT_EQ(GetUgdDeleted(b), 1);
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "The Selected Feature Is Assigned To A Non-Active Facility Type - Try Again..."});
  // The pick state is shared, so a record left here would be taken as the panel's item by a later
  // command.
  pick_state().Panel_Item_Kind = 0, pick_state().Panel_Item_Record = 0;
}

TEST_F(SingleUgdTest, ALineEndMovesWithItsNeighbour) {
  const int32_t first = add_line({{0, 300}, {100, 300}, {200, 300}});
  SetUgdVal(first, 708, 4);  // a third coordinate at the moved end
  click(50, 300);            // the first segment
  // x = 90 is 10 from the end at 100 and 90 from the start at 0, so the end moves, and with it the
  // start of the next segment.
  click(90, 300);            // nearer its end
  click(120, 350);           // new place
  CMD_Move_UGD(0, 1);
  EXPECT_EQ(u(first, 706), 120);
  EXPECT_EQ(u(first, 707), 350);
  EXPECT_EQ(u(first, 708), 0);
  EXPECT_EQ(u(first + 1, 703), 120);
  EXPECT_EQ(u(first + 1, 704), 350);
  EXPECT_EQ(u(first, 703), 0);
  EXPECT_EQ(current_undo_step()->Entry_Count, 2);
  // Half-way between the ends: the start moves.
  click(160, 325);
  click(160, 325);
  type("160,400");
  CMD_Move_UGD(0, 1);
  EXPECT_EQ(u(first + 1, 703), 160);
  EXPECT_EQ(u(first + 1, 704), 400);
  EXPECT_EQ(u(first, 706), 160);
  EXPECT_EQ(u(first + 1, 706), 200);
  CMD_Undo();
  // Undo returns to the result of the first move, 120, and not to the original 100; the
  // neighbour's end goes back in the same step.
  EXPECT_EQ(u(first + 1, 703), 120);
  EXPECT_EQ(u(first, 706), 120);
}

TEST_F(SingleUgdTest, SymbolsAndImagesMoveByTheOffsetAndADragStartsAtItsPress) {
  const int32_t s = add_symbol(100, 100);
  click(100, 100);
  click(110, 110);  // base
  click(160, 130);
  CMD_Move_UGD(0, 0);
  // The symbol moves by new point less base: 100 + (160 - 110) = 150 and 100 + (130 - 110) = 120.
  // It does not jump to the clicked point.
  EXPECT_EQ(u(s, 703), 150);
  EXPECT_EQ(u(s, 704), 120);
  EXPECT_EQ(u(s, 730), 0);
  // A drag: the highlighted symbol, the press as its base.
  Hilit_Ugd_On(const_cast<int32_t&>(s), 0);
  // The press lies on the symbol's own point, so the offset (50, 100) takes it exactly to the
  // release at (200, 220).
  wait_state().Click_Point.X = 150, wait_state().Click_Point.Y = 120;
  click(200, 220);
  const size_t before = edit_state().Prompts.size();
  CMD_Move_UGD(1, 0);
  EXPECT_EQ(u(s, 703), 200);
  EXPECT_EQ(u(s, 704), 220);
  // Only the new place is asked for; the item comes from the highlight and the base from the
  // press.
  EXPECT_EQ(edit_state().Prompts.size() - before, 1u);
  add_image("pic.bmp", 300, 300);
  CMD_Add_UGD_Image();
  // New graphics go to the end of the list, so the count is the new image's record number.
  const int32_t im = ugd_count();
  click(300, 300);
  click(300, 300);
  click(310, 280);
  CMD_Move_UGD(0, 5);
  EXPECT_EQ(u(im, 703), 310);
  EXPECT_EQ(u(im, 704), 280);
  EXPECT_EQ(u(im, 712), 20);
  cancel();
  CMD_Move_UGD(0, 5);
  EXPECT_EQ(u(im, 703), 310);
}

TEST_F(SingleUgdTest, EditShowsTheItemInThePanel) {
  const int32_t s = add_symbol(100, 100);
  click(100, 100);
  CMD_Edit_UGD(0, 1, 0);
  EXPECT_EQ(pick_state().Panel_Hilit_Record, s);
  EXPECT_EQ(pick_state().Panel_Hilit_Kind, 8);
  // Cleared so that the last check can pass only if the second call sets it again.
  pick_state().Panel_Hilit_Record = 0;
  CMD_Edit_UGD(8, 0, s);  // the view's mouse-up hands the record
  EXPECT_EQ(pick_state().Panel_Hilit_Record, s);
}

}  // namespace
}  // namespace nv::editor::test
