// Pipe sizes from a base model written by the test: a changed diameter
// taken, an equal diameter under another code left, IDs missing on either
// side and deleted records, the report line by line, one undo step, and a
// base pipe file that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/tests/tools_test_support.h"
#include "analysis/update_sizes.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "editor/tests/editor_test_support.h"
#include "output/reports/ViewOtherPict.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::analysis {
namespace {

namespace fs = std::filesystem;

std::string code(int32_t p) {
  char b[300] = {};
  GetPdtVal(p, b, 7);
  return nv::shell::Buffer_To_Text(b);
}

class UpdateSizesTest : public nv::editor::test::EditorTest {
 protected:
  std::string dir;
  void SetUp() override {
    EditorTest::SetUp();
    dir = test::scratch_folder("nv_upm");
    nv::shell::settings_globals().Current_Model = dir + "/open";
    nv::editor::test::make_model({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}, {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
    const char* base_codes[] = {"4 PE", "6 PE", "2 PE", "8 PE"};
    // Codes of no table row, in inches: each is its number as a diameter.
    for (int32_t p = 1; p <= 4; ++p) SetPdtVal(p, 7, base_codes[p - 1], 0), SetPdtVal(p, 92, "", 1);
    ASSERT_GE(SavePipe(0, (dir + "/base").c_str()), 0);
    // The open model: pipe 1 smaller, pipe 2 another code of the same
    // diameter, pipe 3 an ID the base lacks, pipe 4 deleted.
    SetPdtVal(1, 7, "2 PE", 0);
    SetPdtVal(2, 7, "6 STEEL", 0);
    SetPdtVal(3, 1, "", 999);
    DelPipe(4);
    nv::editor::reset_undo_state();
    nv::shell::settings_globals().Preferences[4] = 1;
    nv::editor::Undo_Max_Steps() = 10;
    nv::editor::Undo_Init();
  }
  void TearDown() override {
    nv::output::Unload_ViewOtherPict();
    EditorTest::TearDown();
    fs::remove_all(dir);
  }
};

TEST_F(UpdateSizesTest, TheChangedDiameterTakenAndListed) {
  EXPECT_EQ(Update_Sizes_From_Base(dir + "/base"), 1);
  EXPECT_EQ(code(1), "4 PE");
  EXPECT_EQ(code(2), "6 STEEL");
  EXPECT_EQ(code(3), "2 PE");
  char none[8] = {};
  EXPECT_EQ(test::read_bytes(dir + "/open.upmlog"),
            "Current Model: " + dir + "/open\r\nBase Model: " + dir +
                "/base\r\n\r\nPipe Summary...\r\n\r\n 1 Changes Were Made\r\n\r\n Pipe ID\tCurrent Size\tBase "
                "Size\r\n " +
                nv::platform::vb_cstr(GetPdtVal(1, none, 1)) + "\t2 PE\t4 PE\r\n\r\n\r\nEnd Of Change Log\r\n");
  ASSERT_NE(nv::output::report_window(), nullptr);
  EXPECT_EQ(nv::output::report_window()->windowTitle().toStdString(), "Model Update Report...");
  // The open model's record 0 is as it was (the base records pass there).
  EXPECT_EQ(GetPdtVal(0, none, 100), 4);
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 1);
  nv::editor::Undo_Restore(-1, 0, 0);
  EXPECT_EQ(code(1), "2 PE");
}

TEST_F(UpdateSizesTest, SameSizesAndAnUnreadableBase) {
  SetPdtVal(1, 7, "4 PE", 0);
  EXPECT_EQ(Update_Sizes_From_Base(dir + "/base"), 0);
  EXPECT_EQ(test::read_bytes(dir + "/open.upmlog"),
            "Current Model: " + dir + "/open\r\nBase Model: " + dir +
                "/base\r\n\r\nPipe Summary...\r\n\r\n\r\nEnd Of Change Log\r\n");
  // A base pipe file that is missing or of another layout: a message, a
  // report closed all the same, nothing changed.
  test::write_bytes(dir + "/odd.pdt", std::string(281, 'x'));
  for (const char* b : {"/missing", "/odd"}) {
    nv::platform::recorded_messages().clear();
    EXPECT_EQ(Update_Sizes_From_Base(dir + b), -1);
    ASSERT_FALSE(nv::platform::recorded_messages().empty());
    EXPECT_EQ(nv::platform::recorded_messages().back().text,
              "Unable To Read The Base Model Pipe File " + dir + b + ".pdt...");
    EXPECT_NE(test::read_bytes(dir + "/open.upmlog").find("End Of Change Log"), std::string::npos);
  }
  EXPECT_EQ(code(1), "4 PE");
}

}  // namespace
}  // namespace nv::analysis
