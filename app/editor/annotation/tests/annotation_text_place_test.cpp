// Placing user text in each mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/annotation/gtx_place.h"
#include "editor/annotation/tests/annotation_test_support.h"
#include "editwin/picking.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;

// Places texts through the add commands and checks the stored records: plain, quick and predefined
// texts, texts with a leader and texts linked to a data item. A test queues the answers in the
// order of the prompts and then starts a mode with add or calls the leader or associated command.
// A refused answer makes the same prompt come again and uses up the next answer. The leader and
// associated commands place the text first, so a cancel at the leader has to delete a record that
// already exists.
class TextPlaceTest : public AnnotationCmdTest {
 protected:
  static double g(int32_t r, int32_t code) {
    // The buffer holds the 4096 characters a text can have and the closing zero.
    char b[4097] = {};
    return GetGtxVal(r, b, code);
  }
  static std::string value(int32_t r) {
    // The buffer is filled with zeros and cut at the first one, so the result has the text's own
    // length.
    std::string b(4097, '\0');
    GetGtxVal(r, b.data(), 601);
    return b.substr(0, b.find('\0'));
  }
  void add(int16_t mode) {
    int16_t step = 1;
    CMD_Add_Gtx(mode, step);
  }
  // Location, bearing, height and width, then the value.
  void answers_for(double x, double y, const std::string& bearing, const std::string& height,
                   const std::string& width, const std::string& text) {
    // These calls fill the queue and nothing more; the command started afterwards takes the
    // answers.
    click(x, y);
    type(bearing);
    type(height);
    type(width);
    type(text);
  }
};

TEST_F(TextPlaceTest, PlainTextTakesItsAnswers) {
  answers_for(120, 80, "-45", "2", "0", "Valve pit  ");
  add(kGtxPlain);
  EXPECT_EQ(dialog_result(), 0);
  ASSERT_EQ(gtx_count(), 1);
  EXPECT_EQ(value(1), "Valve pit");
  // The bearing is turned into an angle from east in tenths of a degree: (90 - -45) x 10 = 1350.
  EXPECT_EQ(g(1, 602), 1350);
  EXPECT_FLOAT_EQ(float(g(1, 603)), 2);
  // A width of 0 is accepted, whereas a height of 0 is refused.
  EXPECT_EQ(g(1, 604), 0);
  EXPECT_EQ(g(1, 617), 120);
  EXPECT_EQ(g(1, 618), 80);
  EXPECT_EQ(g(1, 610), 0);
  EXPECT_EQ(g(1, 611), 0);
  EXPECT_EQ(undo_steps(), 1);
}

TEST_F(TextPlaceTest, RefusedRotationHeightWidthAndValue) {
  click(100, 100);
  // The refused and the good answer stand in pairs: 360 then 359.9, 0 then 1.5, -0.1 then 3,
  // blanks then ok.
  type("360");
  type("359.9");
  type("0");
  type("1.5");
  type("-0.1");
  type("3");
  type("   ");
  type("ok");
  add(kGtxPlain);
  ASSERT_EQ(gtx_count(), 1);
  EXPECT_EQ(g(1, 602), -2699);  // (90 - 359.9) x 10
  EXPECT_FLOAT_EQ(float(g(1, 603)), 1.5f);
  EXPECT_FLOAT_EQ(float(g(1, 604)), 3);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Bad Rotation Value...", "Bad User Text Size Value...",
                                                  "Bad User Text Width Value..."}));
  // The blank value is answered with a beep and adds no message, so there are three messages for
  // four refusals.
  EXPECT_EQ(beeps(), 1);
}

// What is placed is what a reopen reads: a trailing tab goes at once, and a
// text past what the model holds is kept as its first 4096 characters with
// a word that says so.
TEST_F(TextPlaceTest, ATextIsPlacedAsTheModelKeepsIt) {
  answers_for(100, 100, "0", "2", "0", "Valve pit\t \t");
  add(kGtxPlain);
  ASSERT_EQ(gtx_count(), 1);
  EXPECT_EQ(value(1), "Valve pit");
  const std::string longer = std::string(4096, 'a') + "bcd";
  answers_for(100, 200, "0", "2", "0", longer);
  // No declines the revision, and OK closes the notice that follows. The text has 4099 characters,
  // so the last three, bcd, are lost.
  nv::platform::script_answers({NV_ID_NO, NV_ID_OK});
  add(kGtxPlain);
  ASSERT_EQ(gtx_count(), 2);
  EXPECT_EQ(value(2), std::string(4096, 'a'));
  EXPECT_EQ(messages(),
            (std::vector<std::string>{
                "User Text Value Exceeds Allowable Length - Would You Like To Revise The User Text...",
                "The User Text Is Kept As Its First 4096 Characters..."}));
}

TEST_F(TextPlaceTest, QuickTextRepeatsTheLastOrdinaryTextOneLineBelow) {
  const int32_t a = add_text(100, 200, "first");
  SetGtxVal(a, 602, "", 0);  // along east: the next line is straight down
  SetGtxVal(a, 603, "", 10);
  SetGtxVal(a, 604, "", 40);
  SetGtxVal(a, 608, "", 0x00AA00);
  // The legend and the text on layer 30003 were added later, yet the quick text has to pass over
  // both and take record 1 as its pattern.
  add_text(300, 300, "legend", 5, 30001);
  SetGtxVal(2, 609, "", 30002);
  add_text(300, 400, "bill");
  SetGtxVal(3, 609, "", 30003);
  std::string offered;
  // The offered location is read before the click replaces it. The click then wins, so the text
  // ends up at 150 and not at the offered 100.
  answers.push_back([&offered] {
    offered = edit_state().Typed_Text;
    wait_state().Click_Point = {150, 150, 0};
    wait_state().Click_State = 1;
  });
  type("");  // a beep: a value is needed
  type("second");
  add(kGtxQuick);
  ASSERT_EQ(gtx_count(), 4);
  // One line (1.2 x 10) below the text.
  EXPECT_EQ(offered.substr(0, 3), "100");
  EXPECT_NE(offered.find("188"), std::string::npos) << offered;
  EXPECT_EQ(g(4, 602), 0);
  EXPECT_EQ(g(4, 603), 10);
  EXPECT_EQ(g(4, 604), 40);
  EXPECT_EQ(g(4, 608), 0x00AA00);
  EXPECT_EQ(value(4), "second");
  EXPECT_EQ(g(4, 617), 150);
}

TEST_F(TextPlaceTest, PredefinedFileOfThreeLines) {
  const fs::path dir = fs::temp_directory_path() / ("nv_gtx_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The lines end in CR LF, LF and CR LF on purpose. The placed value has CR LF between its lines
  // and none after the last.
  std::ofstream(dir / "notes.txt", std::ios::binary) << "Line one\r\nLine \xe9two\nLine three\r\n";
  nv::shell::settings_globals().Text_Folder = dir.string() + "/";
  // The leading folder part is dropped and the extension added, so the name leads to notes.txt in
  // the text folder.
  answers_for(50, 60, "0", "2", "0", "../notes");  // only a name in the text folder counts
  add(kGtxPredefined);
  ASSERT_EQ(gtx_count(), 1);
  EXPECT_EQ(value(1), "Line one\r\nLine \xe9two\r\nLine three");
  EXPECT_EQ(gtx_place_state().Last_Predefined_Text, "notes");
  EXPECT_EQ(edit_state().Prompts.front(), "Text Insert Location (Lower-Left Corner Of The First Text Line)");
  EXPECT_EQ(Read_Predefined_Text((dir / "missing.txt").string()), "");
  fs::remove_all(dir);
}

TEST(PredefinedText, BadFilesGiveWhatCanBeRead) {
  const fs::path dir = fs::temp_directory_path() / ("nv_gtx_bad_" + std::to_string(::getpid()));
  // A folder carrying a text file's name can be found but not read as a file, and has to give an
  // empty text.
  fs::create_directories(dir / "folder.txt");
  // The length is given because the bytes contain a zero, which would end the string early. The
  // eighth byte is the literal's own closing zero.
  const std::string bytes("a\0b\r\r\n\xff", 8);
  std::ofstream(dir / "nul.txt", std::ios::binary) << bytes;
  std::ofstream(dir / "empty.txt", std::ios::binary) << "";
  std::ofstream(dir / "Upper.TXT", std::ios::binary) << "found";
  EXPECT_EQ(Read_Predefined_Text((dir / "folder.txt").string()), "");
  EXPECT_EQ(Read_Predefined_Text((dir / "empty.txt").string()), "");
  // Only the CR before the LF goes; other bytes stay as the file holds them.
  EXPECT_EQ(Read_Predefined_Text((dir / "nul.txt").string()), std::string("a\0b\r\r\n\xff", 8));
  // The name differs in case from the file on disk, so it has to be found without regard to case.
  EXPECT_EQ(Read_Predefined_Text((dir / "upper.txt").string()), "found");
  fs::remove_all(dir);
}

TEST_F(TextPlaceTest, IsometricAlignmentAnswers) {
  // With this view setting on, placing a text asks one more question after the value.
  Set_View_Setting(122, 1);
  struct Case {
    const char* answer;
    int16_t flag;
  };
  for (const Case& c : {Case{"No", 1}, Case{"nO", 1}, Case{"Yes", 0}, Case{"", 0}}) {
    answers_for(100, 100, "0", "2", "0", "iso");
    type(c.answer);
    add(kGtxPlain);
    // Each case adds another text, so the last record is the one to check. No in either case of
    // letters sets the flag; Yes and an empty answer leave it at 0.
    EXPECT_EQ(g(gtx_count(), 623), c.flag) << c.answer;
  }
}

TEST_F(TextPlaceTest, LeaderTextIsOneGroupInOneStep) {
  answers_for(200, 200, "0", "2", "0", "Meter");
  type("1");
  click(150, 150);
  click(195, 195);
  end_picks();
  type("1");
  CMD_Add_Gtx_Leader();
  ASSERT_EQ(gtx_count(), 1);
  // Two clicked points make one segment and so one graphic record.
  ASSERT_EQ(ugd_count(), 1);
  EXPECT_EQ(GetGtxDeleted(1), 0);
  EXPECT_EQ(g(1, 611), 30003);
  EXPECT_EQ(GetUgdVal(1, 715), 30003);
  // Text and line carry the same new group number, which is what ties the leader to its text.
  EXPECT_EQ(GetUgdVal(1, 714), g(1, 610));
  EXPECT_GT(g(1, 610), 0);
  EXPECT_EQ(undo_steps(), 1);
}

TEST_F(TextPlaceTest, ACancelledLeaderLeavesNoText) {
  answers_for(200, 200, "0", "2", "0", "Meter");
  type("1");
  cancel();
  CMD_Add_Gtx_Leader();
  // The record stays in the array with its deleted mark, and placing and removing it leaves one
  // undo step.
  EXPECT_NE(GetGtxDeleted(1), 0);
  EXPECT_EQ(ugd_count(), 0);
  EXPECT_EQ(undo_steps(), 1);
}

TEST_F(TextPlaceTest, AssociatedTextLinksThePanelsOrThePickedItem) {
  // The pipe the data panel shows.
  pick_state().Panel_Item_Kind = 3;
  pick_state().Panel_Item_Record = 1;
  type("5");  // the data item's code
  click(60, 20);
  type("0");
  type("2");
  // This answers the leader question. No width is asked for between the height and this, and the
  // width is stored as 0.
  type("No");
  CMD_Add_Gtx_Assoc();
  ASSERT_EQ(gtx_count(), 1);
  EXPECT_EQ(GetGtxDeleted(1), 0);
  // The text shows a row of 40 placeholder characters, while the link is held in the fields
  // checked next.
  EXPECT_EQ(value(1), std::string(40, 'X'));
  char b[64] = {};
  EXPECT_EQ(g(1, 613), 199);
  EXPECT_EQ(g(1, 633), 1);
  // The link stores the value read from the pipe's own data and not the record number given by the
  // panel.
  EXPECT_EQ(g(1, 614), GetPdtVal(1, b, 1));
  EXPECT_EQ(g(1, 632), 5);
  EXPECT_EQ(g(1, 604), 0);
  EXPECT_EQ(gtx_place_state().Last_Assoc_Data_Item, 5);
  // A node picked at a click; a cancelled leader prompt takes the text away.
  reset_pick_state();
  click(100, 0);
  type("301");
  click(60, 40);
  type("0");
  type("2");
  cancel();
  CMD_Add_Gtx_Assoc();
  ASSERT_EQ(gtx_count(), 2);
  EXPECT_EQ(g(2, 613), 399);
  EXPECT_EQ(g(2, 633), 2);
  // The link is written before the leader prompt, so it can still be read from the deleted record.
  EXPECT_EQ(g(2, 614), GetNdtVal(2, b, 377));
  EXPECT_NE(GetGtxDeleted(2), 0);
}

}  // namespace
}  // namespace nv::editor::test
