// User text and graphic records, the long-text window and groups.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "base/chooser_lists.h"
#include "editing/annotation_records.h"
#include "editing/groups.h"
#include "editing/highlight.h"
#include "editing/undo_restore.h"
#include "editor/annotation/tests/annotation_test_support.h"
#include "editwin/paint_image.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "model/defaults_file.h"
#include "panel/Pop_Edit_Text.h"
#include "platform/ui_hooks.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;

// The two stores keep separate codes for one tag: "10.1" gives 101 for text but -1 for graphics,
// and "9.2" gives 92 and 0. Tags outside the known set, such as "" and "8.5", fall back to 90 for
// text and 0 for graphics, while "11" is refused by both. Blanks around a tag are ignored.
TEST(AnnotationVersionTags, CodesAndRefusals) {
  struct Case {
    const char* tag;
    int16_t ugd, gtx;
  };
  // -1: from a newer version, not read.
  const Case cases[] = {
      {"9.1", 91, 91},   {"10.0", 100, 100}, {"9.2", 0, 92}, {"9.0", 0, 90},
      {"10.1", -1, 101}, {"10.2", -1, -1},   {"7.0", 0, 70}, {"8.0", 0, 80},
      {"", 0, 90},       {"8.5", 0, 90},     {"11", -1, -1}, {" 10.0 ", 100, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ugd_Version_Code(c.tag), c.ugd) << c.tag;
    EXPECT_EQ(Gtx_Version_Code(c.tag), c.gtx) << c.tag;
  }
}

// Gives each test an empty store from the base fixture and a scratch folder for the files it
// writes.
class AnnotationTest : public AnnotationCmdTest {
 protected:
  fs::path dir;
  void SetUp() override {
    AnnotationCmdTest::SetUp();
    // The process ID keeps test programs running at the same time out of each other's folder.
    // Tests within one process reuse the path, so TearDown has to remove it.
    dir = fs::temp_directory_path() / ("nv_annotation_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    AnnotationCmdTest::TearDown();
  }
  // A line of two points, one record each, sharing one graphic ID.
  int32_t add_line(double x1, double y1, double x2, double y2, int32_t group = 0, int32_t type = 0) {
    // Taken once, before the loop: both records must carry the same 701 value, since that is what
    // makes them one line.
    const int32_t id = GetNextUgdId();
    int32_t first = 0;
    for (int k = 0; k < 2; ++k) {
      // The store is grown by one before the next record number is asked for, so the new record
      // has room.
      ReallocUgd(ugd_count() + 1);
      const int32_t g = GetNextUgdCnt();
      // Each record holds its own end first and the opposite end second. For add_line(200, 200,
      // 300, 200) the first record starts at (200, 200) and the second at (300, 200).
      UpdateUGDXY(g, 1, k == 0 ? x1 : x2, k == 0 ? y1 : y2, 0, k == 0 ? x2 : x1, k == 0 ? y2 : y1, 0, 0, 0, 0,
                  1, 0);
      SetUgdVal(g, 701, id);
      SetUgdVal(g, 714, group);
      SetUgdVal(g, 715, type);
      // Callers get the first record only and reach the second as the returned number plus 1.
      if (k == 0) first = g;
    }
    ResetFacSettings();
    return first;
  }
};

TEST_F(AnnotationTest, NewRecordsTakeTheirDefaults) {
  // The defaults are set to values that differ from one another, so each check below shows which
  // setting fed which field: this flag feeds 609 and 713, view setting 29 feeds 608 and setting 34
  // feeds 711.
  nv::model::defaults_state().Item_Default_Flags[9] = 7;
  Set_View_Setting(29, 0x00FF00);
  Set_View_Setting(34, 0x0000FF);
  const int32_t t = add_text(10, 10, "x");
  Init_Gtx_Record(t);
  char b[64] = {};
  EXPECT_FLOAT_EQ(float(GetGtxVal(t, b, 603)), 20.0f);  // a view 500 high, over 25
  EXPECT_EQ(GetGtxVal(t, b, 609), 7);
  EXPECT_EQ(GetGtxVal(t, b, 608), 0x00FF00);
  EXPECT_EQ(GetGtxVal(t, b, 623), 1);
  // Group 5 and type 6 are deliberately not 0, so the zeros expected in 714 and 715 can only come
  // from Init_Ugd_Record.
  const int32_t g = add_line(0, 0, 10, 10, 5, 6);
  Init_Ugd_Record(g);
  EXPECT_EQ(GetUgdVal(g, 711), 0x0000FF);
  EXPECT_EQ(GetUgdVal(g, 712), 1);
  EXPECT_EQ(GetUgdVal(g, 713), 7);
  for (int32_t code : {701, 702, 703, 704, 714, 715}) EXPECT_EQ(GetUgdVal(g, code), 0) << code;
}

TEST_F(AnnotationTest, ReadersReportNewerVersionsAndStoreFailures) {
  // A path without extension: the readers add .gtx or .ugd themselves.
  const std::string model = (dir / "m").string();
  // No file exists yet, but the version message is expected rather than the open failure, so the
  // tag must be judged before the file is opened.
  Read_Gtx_File("10.2", model, 0, 0);
  Read_Ugd_File("10.1", model, 0, 0);
  // Reading the messages also empties the list, which is why the next check names only the two
  // later ones.
  EXPECT_EQ(messages(),
            (std::vector<std::string>{
                "The User Text File Is From A Newer Norvanta Version - The File Cannot Be Read - Update "
                "Your Software Then Retry...",
                "The User Graphics File Is From A Newer Norvanta Version - The File Cannot Be Read - "
                "Update Your Software Then Retry..."}));
  // No file where one is expected: the store's open failure.
  Read_Gtx_File("10.1", model, 0, 0);
  Read_Ugd_File("10.0", model, 0, 0);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Error Opening User Text File...",
                                                  "Error Opening Graphic Data File..."}));
  // Empty, cut and garbage files go through the store's readers without a crash.
  for (const std::string& bytes :
       {std::string(), std::string("10.1\r\n1,2,"), std::string("\xff\x00garbage\x01", 11)}) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // reader opens the file.
    std::ofstream(model + ".gtx", std::ios::binary) << bytes;
    std::ofstream(model + ".ugd", std::ios::binary) << bytes;
    Read_Gtx_File("10.1", model, 0, 0);
    Read_Ugd_File("10.0", model, 0, 0);
    // Drops whatever was said; only surviving the read matters here, not the wording.
    messages();
  }
}

// The records the store leaves out for a value no field holds are said once
// for each file, counted, the first named; a good file says nothing.
TEST_F(AnnotationTest, ReadersSayTheRecordsLeftOutOnce) {
  // The two helpers below build one record each, one value to a line, with just the value under
  // test left open: the graphic's type on its second line, the text's X on its first.
  const std::string model = (dir / "m").string();
  auto graphic = [](const char* type) {
    return std::string("1\n") + type + "\n0\n0\n0\n1\n1\n0\n0\n0\n0\n1\n0\n0\n0\n0\n";
  };
  auto text = [](const char* x) {
    return std::string(x) + "\n0\n0\n0\n10\n0\n0\n0\n0\n0\n0\n0\n0\n1\n0\n0\n0\n1\n1\nwords\n";
  };
  // 32768 is one past the largest 16-bit signed value, 32767, so graphic 2 is left out and graphic
  // 1 still loads.
  std::ofstream(model + ".ugd", std::ios::binary) << "10.0\n" + graphic("1") + graphic("32768");
  // The good text stands between two bad ones: the reader must find its place again after leaving
  // one out, and count both while naming only text 1.
  std::ofstream(model + ".gtx", std::ios::binary) << "10.1\n" + text("nan") + text("1") + text("inf");
  // A record left out does not fail the read: the result is 1, as for the clean files at the end.
  EXPECT_EQ(Read_Ugd_File("10.0", model, 0, 0), 1);
  EXPECT_EQ(Read_Gtx_File("10.1", model, 0, 0), 1);
  EXPECT_EQ(messages(),
            (std::vector<std::string>{
                "The User Graphics File Holds 1 Graphic With A Value Past Its Field's Range (Graphic 2, "
                "Graphic Type) - Not Loaded, And Kept In The File As It Stands When The Model Is Saved...",
                "The User Text File Holds 2 Texts With A Value Past Its Field's Range (The First Is Text 1, "
                "X-Coordinate) - Not Loaded, And Kept In The File As It Stands When The Model Is Saved..."}));
  // The words give the true reason: a line that is no number is no value
  // past a range; appended, another model's records are not kept.
  std::ofstream(model + ".gtx", std::ios::binary) << "10.1\n" + text("450 ft") + text("1");
  Read_Gtx_File("10.1", model, 0, 1);
  EXPECT_EQ(messages(), (std::vector<std::string>{"The User Text File Holds 1 Text With A Value That Is No Number "
                                                  "(Text 1, X-Coordinate) - Not Loaded..."}));
  std::ofstream(model + ".ugd", std::ios::binary) << "10.0\n" + graphic("1");
  std::ofstream(model + ".gtx", std::ios::binary) << "10.1\n" + text("1");
  EXPECT_EQ(Read_Ugd_File("10.0", model, 0, 0), 1);
  EXPECT_EQ(Read_Gtx_File("10.1", model, 0, 0), 1);
  EXPECT_TRUE(messages().empty());
}

TEST_F(AnnotationTest, FirstPaintReadsTheModelsFiles) {
  const std::string model = (dir / "m").string();
  add_text(10, 10, "kept");
  ASSERT_EQ(SaveUserText(model.c_str(), "10.1"), 1);
  // Empties the store, as the assertion below confirms, so the text found after Load_User_Graphics
  // can only have come from the file.
  ReadUserText(1, 0, "", 0);
  ASSERT_EQ(gtx_count(), 0);
  nv::shell::settings_globals().Current_Model = model;
  // Header text 54 carries the tag for the text file and 53 the one for graphics. They are not
  // interchangeable, as "10.1" is refused for graphics.
  nv::model::set_hdr_text(54, "10.1");
  nv::model::set_hdr_text(53, "10.0");
  Load_User_Graphics();
  EXPECT_EQ(gtx_count(), 1);
  char b[64] = {};
  GetGtxVal(1, b, 601);
  EXPECT_STREQ(b, "kept");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
}

TEST_F(AnnotationTest, EditWindowCountsCharacters) {
  // The value is 5003 characters long, but the window counts 5000: trailing blanks are dropped
  // before the text is shown, and do not return when it is accepted.
  Edit_Text_Value() = std::string(5000, 'a') + "   ";
  std::string count_before, count_after;
  // The driver stands in for the user once the modal window is open. It must press a button, or
  // the call would not return.
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto& w = static_cast<Pop_Edit_Text&>(d);
    count_before = w.LBL4->text().toStdString();
    w.DAT0->moveCursor(QTextCursor::End);
    w.DAT0->insertPlainText("b");
    count_after = w.LBL4->text().toStdString();
    w.cmd0->click();
  };
  EXPECT_EQ(Show_Pop_Edit_Text(), 0);
  EXPECT_EQ(count_before, "Character Count = 5000");
  EXPECT_EQ(count_after, "Character Count = 5001");
  EXPECT_EQ(Edit_Text_Value(), std::string(5000, 'a') + "b");
  // Cancelling returns -1 and leaves the value as the accepted edit set it.
  nv::shell::modal_driver() = [](QDialog& d) { static_cast<Pop_Edit_Text&>(d).cmd2->click(); };
  EXPECT_EQ(Show_Pop_Edit_Text(), -1);
  EXPECT_EQ(Edit_Text_Value(), std::string(5000, 'a') + "b");
  // The hook outlives the test, so it is cleared to keep it from driving a later test's dialogs.
  nv::shell::modal_driver() = nullptr;
}

// Special types run from 30001 to 30006, with 30000 and 30007 pinning both ends. Editable is the
// opposite of special except for 30003, which is both.
TEST(GroupTypes, SpecialAndEditable) {
  struct Case {
    int32_t type;
    bool special, editable;
  };
  const Case cases[] = {{0, false, true},     {12, false, true},   {30000, false, true}, {30001, true, false},
                        {30002, true, false}, {30003, true, true}, {30004, true, false}, {30005, true, false},
                        {30006, true, false}, {30007, false, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(Is_Special_Table_Group(c.type), c.special) << c.type;
    EXPECT_EQ(Is_Group_Type_Editable(c.type), c.editable) << c.type;
  }
}

TEST_F(AnnotationTest, PickingDeselectsAListedItemAndAWholeLine) {
  // Pipes 1-3 are picked at their midpoints, then pipe 1 again.
  click(50, 0);
  click(100, 50);
  click(50, 100);
  click(50, 1);
  end_picks();
  EXPECT_EQ(Select_Group_Features(), 2);
  // Entry 0 holds the count in its record field and the picks start at entry 1. With pipe 1 taken
  // out again, pipes 2 and 3 close up into entries 1 and 2, so the size is 3.
  const auto& l = Group_Pick_List();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].record, 2);
  EXPECT_EQ(l[1].record, 2);
  EXPECT_EQ(l[1].kind, kGroupPipe);
  EXPECT_EQ(l[2].record, 3);

  // A line of two records: clicking the far end's record after the near
  // end's deselects the whole line.
  const int32_t a = add_line(200, 200, 300, 200);
  const int32_t b = add_line(300, 200, 200, 200);
  // Both records of the second line take the first line's ID, making four records that count as
  // one line. The clicks at x = 210 and x = 290 then hit different records of the same item.
  SetUgdVal(b, 701, GetUgdVal(a, 701));
  SetUgdVal(b + 1, 701, GetUgdVal(a, 701));
  click(210, 200);
  click(290, 200);
  end_picks();
  EXPECT_EQ(Select_Group_Features(), 0);
  EXPECT_EQ(Group_Pick_List()[0].record, 0);
  messages();
}

TEST_F(AnnotationTest, PickingRefusesSpecialTablesAndCancelReturnsNothing) {
  // Field 84 is the pipe's group type, and 30001 is one of the special types that are not
  // editable.
  SetPdtVal(2, 84, "", 30001);
  click(100, 50);  // pipe 2, in a colour legend
  click(50, 0);
  end_picks();
  EXPECT_EQ(Select_Group_Features(), 1);
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"The Selected Item Is Part Of A Special Table Type Group And Cannot "
                                      "Be Assigned To Another Group - Try Again..."}));
  // The refusal does not end the picking: pipe 1, clicked next, becomes the first entry.
  EXPECT_EQ(Group_Pick_List()[1].record, 1);
  click(50, 100);
  cancel();
  EXPECT_EQ(Select_Group_Features(), 0);
  // A count of 0 alone also results when every pick was taken back, so -1 is what tells a cancel
  // apart.
  EXPECT_EQ(dialog_result(), -1);
}

TEST_F(AnnotationTest, RetypingAndDeletingAGroup) {
  start_undo();
  const int32_t t1 = add_text(10, 10, "a", 4, 2);
  // Same type but another group: it would change too if members were matched by type instead of by
  // group number.
  const int32_t t2 = add_text(20, 10, "b", 5, 2);
  const int32_t g1 = add_line(0, 0, 10, 0, 4, 2);
  SetPdtVal(1, 83, "", 4);
  SetPdtVal(1, 84, "", 2);
  char b[64] = {};
  // 1 asks for a new undo step. The call sets it to 0 once the step is open, so later calls given
  // the same variable add to that step.
  int16_t step = 1;
  Set_Group_Type(4, 9, 0, 0, step);
  EXPECT_EQ(step, 0);
  EXPECT_EQ(GetGtxVal(t1, b, 611), 9);
  EXPECT_EQ(GetGtxVal(t2, b, 611), 2);
  EXPECT_EQ(GetUgdVal(g1, 715), 9);
  EXPECT_EQ(GetUgdVal(g1 + 1, 715), 9);
  EXPECT_EQ(pd(1, 84), 2);  // pipes left alone without the flag
  const UndoStep* s = current_undo_step();
  ASSERT_NE(s, nullptr);
  // One text and the two records of the line; the text in group 5 and the untouched pipe leave no
  // entries.
  EXPECT_EQ(s->Gtx_Entries, 1);
  EXPECT_EQ(s->Ugd_Entries, 2);
  EXPECT_EQ(s->Pipe_Entries, 0);
  step = 1;
  Set_Group_Type(4, 11, 0, 1, step);
  EXPECT_EQ(pd(1, 84), 11);
  Set_Group_Type(0, 12, 0, 1, step);
  EXPECT_EQ(GetGtxVal(t2, b, 611), 2);  // group 0 is never retyped

  // Taken after the retyping, so the undo must bring the members back with type 11 and not with
  // their first type.
  const StoreSnapshot before = take_snapshot();
  step = 1;
  Delete_Group_Members(4, 1, step);
  EXPECT_NE(GetGtxDeleted(t1), 0);
  EXPECT_EQ(GetGtxDeleted(t2), 0);
  EXPECT_NE(GetUgdDeleted(g1), 0);
  EXPECT_NE(GetUgdDeleted(g1 + 1), 0);
  // A negative value in field 32 marks a deleted pipe. Pipe 2 is not in the group and must stay
  // live.
  EXPECT_LT(pd(1, 32), 0);  // the group's pipe, with its orphaned end node
  EXPECT_LT(GetNdtChanged(1), 0);
  EXPECT_EQ(pd(2, 32) < 0, false);
  // One undo gives every member back.
  Undo_Restore(-1, 0, 0);
  EXPECT_EQ(snapshot_differences(before, take_snapshot()), std::vector<std::string>{});
}

}  // namespace
}  // namespace nv::editor::test
