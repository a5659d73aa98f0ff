// Deleting, copying and resizing every user graphic, the default symbol
// size, and the multiple-item edits of graphics.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/chooser_lists.h"
#include "editing/undo_restore.h"
#include "editor/annotation/tests/annotation_test_support.h"
#include "editor/annotation/ugd_bulk.h"
#include "editwin/editor_seams.h"
#include "proptables/table_seams.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;

// Runs the commands that delete, copy and resize user graphics in bulk, and checks which kinds of
// graphics each leaves alone. Message boxes take their answers from a script, prompts from the
// queue, and the file chooser from a modal driver that enters a path. Scripts and queues have to
// be filled before the command starts, in the order in which it asks. Graphics of the leader and
// table group types stand beside plain ones so that a command reaching too far shows up. Each test
// has its own folder, and the driver and recorded messages are cleared after it.
class UgdBulkTest : public AnnotationCmdTest {
 protected:
  fs::path dir;
  void SetUp() override {
    AnnotationCmdTest::SetUp();
    dir = fs::temp_directory_path() / ("nv_ugd_bulk_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    fs::remove_all(dir);
    nv::platform::recorded_messages().clear();
    AnnotationCmdTest::TearDown();
  }
  static double u(int32_t r, int32_t code) { return GetUgdVal(r, code); }
  void choose(const std::string& path) {
    // The path is copied into the driver, which runs after this function has returned.
    nv::shell::modal_driver() = [path](QDialog& d) {
      auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
      nv::shell::set_combo_text(c.DAT_FILENAME, path);
      c.Press_Continue();
    };
  }
};

TEST_F(UgdBulkTest, DeleteAllAsksOnceForTablesAndKeepsLeaders) {
  const int32_t plain = add_symbol(10, 10);
  const int32_t table1 = add_symbol(20, 10, 3, 30002);
  const int32_t leader = add_line({{0, 0}, {10, 10}}, 4, 30003);
  // Three points make two records, so the checks below look at table2 + 1 as well.
  const int32_t table2 = add_line({{0, 50}, {10, 50}, {20, 50}}, 5, 30005);
  const int32_t line = add_line({{0, 90}, {10, 90}});
  // The first run spares the table graphics, and the second, on the same model, deletes them too.
  for (int answer : {NV_ID_NO, NV_ID_YES}) {
    // The script answers the deletion question, then the one about tables, and then closes the
    // notice with the count.
    nv::platform::script_answers({NV_ID_YES, answer, NV_ID_OK});
    CMD_Del_All_Ugd();
    const bool yes = answer == NV_ID_YES;
    EXPECT_EQ(GetUgdDeleted(plain), 1);
    EXPECT_EQ(GetUgdDeleted(line), 1);
    EXPECT_EQ(GetUgdDeleted(leader), 0);
    EXPECT_EQ(GetUgdDeleted(table1), yes ? 1 : 0);
    EXPECT_EQ(GetUgdDeleted(table2 + 1), yes ? 1 : 0);
    const std::vector<std::string> m = messages();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[1], "Delete User Table Graphics...");
    // The first run deletes the symbol and the line, 2 records. The second finds those gone and
    // counts the tables alone: one symbol and two segments, 3 records.
    EXPECT_EQ(m[2], std::string(yes ? "3" : "2") + " User Graphics Records Were Deleted...");
  }
  EXPECT_EQ(undo_steps(), 2);
  CMD_Undo();
  EXPECT_EQ(GetUgdDeleted(table1), 0);
  EXPECT_EQ(GetUgdDeleted(table2), 0);
  // One undo takes back the second run's step, so what the first run deleted stays deleted.
  EXPECT_EQ(GetUgdDeleted(plain), 1);
  // No at the first question: nothing.
  nv::platform::script_answers({NV_ID_NO});
  CMD_Del_All_Ugd();
  EXPECT_EQ(GetUgdDeleted(table1), 0);
}

TEST_F(UgdBulkTest, OnlyLeadersLeftDeletesNone) {
  add_line({{0, 0}, {10, 10}}, 4, 30003);
  // There are no table graphics, so the table question is left out and two answers are enough.
  nv::platform::script_answers({NV_ID_YES, NV_ID_OK});
  CMD_Del_All_Ugd();
  EXPECT_EQ(messages().back(), "0 User Graphics Records Were Deleted...");
}

TEST_F(UgdBulkTest, CopiedGraphicsTakeIdentifiersAfterTheOpenModels) {
  for (int k = 0; k < 10; ++k) add_symbol(10 * k, 10);
  EXPECT_EQ(u(10, 701), 10);
  const std::string other = (dir / "other").string();
  ASSERT_EQ(SaveUGData(other.c_str(), "10.0"), 1);
  std::ofstream(other + ".hdr", std::ios::binary) << "NV10.0\n" << std::string(53, '\n') << "10.0\n";
  ReadUGData(1, 0, "", 0);
  add_symbol(0, 0);
  // Record 1 and the model's own entry in record 0 are both set to 40, so the next free identifier
  // is 41 although the model holds a single record.
  SetUgdVal(1, 701, 40);
  SetUgdVal(0, 729, 40);
  nv::shell::settings_globals().Current_Model = (dir / "open").string();
  nv::platform::script_answers({NV_ID_YES, NV_ID_OK});
  choose(other + ".ugd");
  CMD_Copy_UGD_From_Model();
  ASSERT_EQ(ugd_count(), 11);
  // The copies are records 2 to 11 and get 41 to 50, which is 39 + k. Keeping their own 1 to 10
  // would not respect the identifiers already used here.
  for (int32_t k = 2; k <= 11; ++k) EXPECT_EQ(u(k, 701), 39 + k) << k;
  EXPECT_EQ(messages().back(), "User Graphics (Lines & Symbols) Copied...");
  EXPECT_EQ(current_undo_step()->Entry_Count, 10);
  CMD_Undo();
  // After the undo a copy may either be marked as deleted or lie beyond the record count; both
  // pass.
  for (int32_t k = 2; k <= 11; ++k) EXPECT_NE(GetUgdDeleted(k) == 0 && k <= ugd_count(), true) << k;
  // A failed read claims no copy.
  nv::platform::script_answers({NV_ID_YES, NV_ID_OK});
  std::ofstream(dir / "absent.hdr", std::ios::binary) << "NV10.0\n" << std::string(53, '\n') << "10.0\n";
  // The header exists but its graphics file does not, so the failure comes after the first
  // question has been answered.
  choose((dir / "absent.hdr").string());
  CMD_Copy_UGD_From_Model();
  EXPECT_EQ(messages(), std::vector<std::string>({"User Graphic Images Will Not Be Copied - Continue...",
                                                  "Error Opening Graphic Data File..."}));
}

TEST_F(UgdBulkTest, SizesAndSpacingsOfAll) {
  const int32_t s1 = add_symbol(10, 10), s2 = add_symbol(20, 10);
  const int32_t table = add_symbol(30, 10, 3, 30005);
  SetUgdVal(s1, 712, 4);
  SetUgdVal(s2, 712, 6);
  SetUgdVal(table, 712, 8);
  const int32_t l = add_line({{0, 0}, {10, 0}});
  const int32_t leader = add_line({{0, 50}, {10, 50}}, 9, 30003);
  // The line gets both a spacing in 709 and a value in 712, so that scaling one can be seen to
  // leave the other.
  SetUgdVal(l, 709, 3), SetUgdVal(l, 712, 2);
  SetUgdVal(leader, 710, 10), SetUgdVal(leader, 709, 5);
  nv::platform::script_answers({NV_ID_OK, NV_ID_OK, NV_ID_OK, NV_ID_OK});
  type("Scale Pattern Spacing");
  type("2");
  // With -1 the command first asks what to do; the second argument chooses lines with 1 and
  // symbols with 0. The spacing goes from 3 to 6.
  CMD_Set_User_Graphics(-1, 1);
  EXPECT_EQ(u(l, 709), 6);
  EXPECT_EQ(u(l, 712), 2);
  EXPECT_EQ(u(leader, 709), 5);
  type("50%");
  CMD_Set_User_Graphics(0, 0);
  // A size in percent is stored as a negative number, so 50% gives -50 whatever the symbol had
  // before.
  EXPECT_EQ(u(s1, 712), -50);
  EXPECT_EQ(u(s2, 712), -50);
  EXPECT_EQ(u(table, 712), 8);
  type("nothing");
  type("Scale User Graphic Symbol Size");
  // As a scale factor 50% means 0.5, so the relative size goes from -50 to -25 and stays relative.
  type("50%");  // a half
  CMD_Set_User_Graphics(-1, 0);
  EXPECT_EQ(u(s1, 712), -25);
  type("10%");  // lines have no relative spacing
  type("4");
  CMD_Set_User_Graphics(0, 1);
  EXPECT_EQ(u(l, 709), 4);
  const std::vector<std::string> m = messages();
  EXPECT_NE(std::find(m.begin(), m.end(), "No Item Selected - Try Again..."), m.end());
  EXPECT_NE(std::find(m.begin(), m.end(), "Invalid Pattern Spacing Value - Try Again..."), m.end());
  // Four commands make four steps; the refused answers within them add none.
  EXPECT_EQ(undo_steps(), 4);
}

TEST_F(UgdBulkTest, TheDefaultSymbolSize) {
  // The setting holds ten times the size, negative for a percentage: 2.5 becomes 25 and 50%
  // becomes -500.
  const std::vector<std::pair<std::string, double>> cases = {{"50%", -500}, {"2.5", 25}};
  for (const auto& [typed, stored] : cases) {
    type(typed);
    Set_Default_UGD_Symbol_Size();
    EXPECT_EQ(Get_View_Setting(119), stored) << typed;
  }
  // The negative size is refused with a beep and the prompt stays, so the 3 behind it is taken and
  // stored as 30.
  type("-1");
  type("3");
  Set_Default_UGD_Symbol_Size();
  EXPECT_EQ(Get_View_Setting(119), 30);
  EXPECT_EQ(beeps(), 1);
}

TEST_F(UgdBulkTest, MultiEditOfLinesHasNoAlign) {
  std::vector<std::string> calls;
  const auto kept = nv::tables::table_seams().SetMultiEdit;
  editor_seams().on_call = [&calls](const MethodCall& c) { calls.push_back(c.name); };
  editor_seams().methods["Ask_Use_Previous_Selection"] = [](MethodCall& c) { c.args[1] = 6; };
  int16_t kind = 0;
  nv::tables::table_seams().SetMultiEdit = [&kind](int16_t k) {
    kind = k;
    // Both commands get the same result code from the dialog, 10003, which asks for an alignment.
    dialog_result() = 10003;
  };
  CMD_Edit_Multi_UGD_Line();
  EXPECT_EQ(kind, 1);
  // This check has to come before the image command runs, because the list of calls keeps growing
  // over both runs.
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "Align_Selected_Features"), calls.end());
  CMD_Edit_Multi_UGD_Image();
  EXPECT_EQ(kind, 10);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Align_Selected_Features"), calls.end());
  // The recorder and the dialog hook refer to local variables, so they are taken out before the
  // test ends.
  editor_seams().on_call = nullptr;
  editor_seams().methods.erase("Ask_Use_Previous_Selection");
  nv::tables::table_seams().SetMultiEdit = kept;
}

}  // namespace
}  // namespace nv::editor::test
