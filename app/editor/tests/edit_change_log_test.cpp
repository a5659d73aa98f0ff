// The change log: headers, action lines with and without comments, the end
// lines, the shell's "Model Saved" line, and logs that cannot be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/model_io.h"
#include "base/window_seams.h"
#include "editing/change_log.h"
#include "editor/tests/edit_test_support.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;

class ChangeLogTest : public EditTest {
 protected:
  fs::path dir;
  void SetUp() override {
    EditTest::SetUp();
    reset_log_state();
    dir = fs::temp_directory_path() / ("nv_clg_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    nv::shell::settings_globals().Current_Model = (dir / "TOWN").string();
    nv::shell::startup_globals().Model_Loaded = 1;
    nv::platform::fix_clock(NvLocalTime{2026, 12, 17, 14, 5, 9});
    header = make_header();
    make_model({{0, 0}, {1, 0}, {2, 0}}, {{1, 2}, {2, 3}}, 1);
    set_pd(1, 1, 1234);
    set_pd(2, 1, 77);
    set_cd(1, 401, 5);
  }
  void TearDown() override {
    reset_log_state();
    fs::remove_all(dir);
    EditTest::TearDown();
  }
  std::string log_text() {
    std::ifstream f(change_log_path(), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  const std::string date = "12/17/2026 2:05:09 PM";
  std::string header;
  std::string make_header() const {
    return (dir / "TOWN").string() +
           " - Change Log Report...\r\n\r\nNote: Node, Pipe, And Customer Numbers Represent "
           "Internal ID Number\r\n\r\n\r\n";
  }
};

TEST_F(ChangeLogTest, HeadersActionsAndEndLines) {
  nv::platform::script_answers({NV_ID_NO});
  Log_Start_Session();
  ASSERT_EQ(Log_File_No(), 1);
  Log_Pipe_Change(7, 1, 0);
  Log_Pipe_Change(2, 1, 2);
  Log_Cust_Change(54, 1);
  Log_Pipe_Change(77, 2, 0);
  nv::shell::window_seams().Log_Text_Line("Model Saved");
  nv::shell::Drop_Model_Changes();
  nv::shell::window_seams().Log_End_Session(0);
  EXPECT_EQ(Log_File_No(), 0);
  const std::string first = header + "   " + date + " - Deleted Pipe -  Pipe: 1234\r\n" + "   " + date +
                            " - Tapped Pipe -  Pipe: 1234, Pipe: 77\r\n" + "   " + date +
                            " - Deleted Customer -  Customer: 5\r\n" + "   " + date +
                            " - CMD IDX 77 -  Pipe: 77\r\n" + "   " + date + " - Model Saved - \r\n" +
                            "\r\nEnd Of Log Session - Model Data Saved Before Ending Session\r\n";
  EXPECT_EQ(log_text(), first);
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Prompt For Change Log Comments On Feature Entry...",
                            "Change Log Turned 'Off' - Future Changes Will Not Be Added To The Log..."}));
  // Appending: the restart header below the end lines; Not Saved this time.
  nv::platform::script_answers({NV_ID_NO, NV_ID_NO});
  Log_Start_Session();
  nv::shell::model_io_state().Model_Saved = 0;
  Log_End_Session();
  EXPECT_EQ(log_text(), first + "\r\n" + date + " -   Restarted Logging Session...\r\n\r\n\r\n" +
                            "\r\nEnd Of Log Session - Model Data Not Saved Before Ending Session\r\n");
  // Yes replaces the old log with a new one; Cancel leaves logging off.
  nv::platform::script_answers({NV_ID_NO, NV_ID_CANCEL});
  Log_Start_Session();
  EXPECT_EQ(Log_File_No(), 0);
  nv::platform::script_answers({NV_ID_NO, NV_ID_YES});
  Log_Start_Session();
  Log_End_Session();
  EXPECT_EQ(log_text().rfind(header, 0), 0u);
  EXPECT_EQ(log_text().find("Restarted"), std::string::npos);
}

// "Delete It" when the desktop's trash will not take the log (a file stands
// where its folder would be made): the log is kept, not deleted for good,
// the words say so, and the session is added to it.
TEST_F(ChangeLogTest, ALogTheTrashRefusesIsKeptAndSaid) {
  nv::platform::script_answers({NV_ID_NO});
  Log_Start_Session();
  Log_End_Session();
  const std::string kept = log_text();
  ASSERT_FALSE(kept.empty());
  const fs::path no_trash = dir / "no-trash";
  std::ofstream(no_trash) << "a file, not a folder";
  const char* data_home = std::getenv("XDG_DATA_HOME");
  const std::string was = data_home ? data_home : "";
  ::setenv("XDG_DATA_HOME", no_trash.c_str(), 1);
  nv::platform::recorded_messages().clear();
  nv::platform::script_answers({NV_ID_NO, NV_ID_YES});
  Log_Start_Session();
  Log_End_Session();
  if (data_home)
    ::setenv("XDG_DATA_HOME", was.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(log_text().rfind(kept, 0), 0u) << log_text();
  const std::vector<std::string> said = messages();
  EXPECT_NE(std::find(said.begin(), said.end(),
                      "The File " + change_log_path() +
                          " Could Not Be Moved To The Recycle Bin - It Is Kept Where It Stands..."),
            said.end())
      << ::testing::PrintToString(said);
}

TEST_F(ChangeLogTest, CommentsAreAskedTypedAndSkipped) {
  nv::platform::script_answers({NV_ID_YES});
  Log_Start_Session();
  type("  checked on site  \r\nsecond");
  Log_Cust_Change(54, 1);
  EXPECT_EQ(edit_state().Prompts.back(), "Change Log Comment For Deleted Customer");
  EXPECT_EQ(log_state().Log_Last_Comment, "checked on site");
  type("");  // empty: no comment line
  Log_Pipe_Change(7, 1, 0);
  cancel();  // cancelled: none either
  Log_Pipe_Change(7, 1, 0);
  // An importer's split never waits.
  log_state().Log_No_Comment = 1;
  Log_Pipe_Change(1, 2, 0);
  log_state().Log_No_Comment = 0;
  EXPECT_EQ(waits, 3);
  Log_End_Session();
  const std::string t = log_text();
  EXPECT_NE(t.find(" - Deleted Customer -  Customer: 5\r\n   Comment: checked on site\r\n   "),
            std::string::npos);
  size_t comments = 0;
  for (size_t p = t.find("Comment:"); p != std::string::npos; p = t.find("Comment:", p + 1)) ++comments;
  EXPECT_EQ(comments, 1u);
}

TEST_F(ChangeLogTest, NothingIsWrittenWhileOffAndABadLogIsReported) {
  Log_Pipe_Change(7, 1, 0);
  Log_Text_Line("Model Saved");
  EXPECT_FALSE(fs::exists(change_log_path()));
  nv::shell::settings_globals().Current_Model = (dir / "missing" / "TOWN").string();
  nv::platform::script_answers({NV_ID_NO});
  Log_Start_Session();
  EXPECT_EQ(Log_File_No(), 0);
  EXPECT_EQ(messages().back(), "Unable To Open Log File - The File May Already Be Open Or Read-Only...");
  Log_Clear();
  EXPECT_EQ(messages().back(), "No Change Log Found...");
  Log_View();
  EXPECT_EQ(messages().back(), "Change Log Not Found...");
}

// A model folder from someone else whose log is a link (or a hard link) to
// a file of the user's elsewhere: the session is refused in words, and the
// file outside is neither written nor made.
TEST_F(ChangeLogTest, ALogWhoseNameIsALinkIsRefusedAndTheFileOutsideKept) {
  const fs::path outside = dir / "outside", victim = outside / "notes.txt";
  enum Plant { symlink, dangling, hard };
  for (Plant plant : {symlink, dangling, hard}) {
    SCOPED_TRACE(plant);
    reset_log_state();
    fs::remove_all(outside);
    fs::create_directories(outside);
    fs::remove(change_log_path());
    if (plant != dangling) std::ofstream(victim, std::ios::binary) << "mine";
    if (plant == hard)
      fs::create_hard_link(victim, change_log_path());
    else
      fs::create_symlink(victim, change_log_path());
    // The comments question, then, for a log that stands, append.
    nv::platform::script_answers(plant == dangling ? std::vector<int32_t>{NV_ID_NO}
                                                   : std::vector<int32_t>{NV_ID_NO, NV_ID_NO});
    Log_Start_Session();
    EXPECT_EQ(Log_File_No(), 0);
    EXPECT_EQ(messages().back(),
              "Unable To Open Log File - The Name Is A Link To A File Elsewhere, Which Is Not Written Through...");
    Log_Pipe_Change(7, 1, 0);
    if (plant == dangling)
      EXPECT_FALSE(fs::exists(victim));
    else
      EXPECT_EQ(fs::file_size(victim), 4u);
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), plant == dangling ? 0 : 1);
  }
}

TEST_F(ChangeLogTest, StartingAgainOrClearingWhileOnKeepsOneSession) {
  nv::platform::script_answers({NV_ID_NO});
  Log_Start_Session();
  Log_Pipe_Change(7, 1, 0);
  messages();
  Log_Start_Session();  // asks nothing, keeps the open session
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(Log_File_No(), 1);
  Log_Clear();
  EXPECT_EQ(messages().back(), "Change Log Cleared...");
  EXPECT_EQ(Log_File_No(), 1);
  Log_Pipe_Change(7, 1, 0);
  EXPECT_EQ(log_text(), header + "   " + date + " - Deleted Pipe -  Pipe: 1234\r\n");
  // Viewing while on asks; Yes ends the session and shows the file.
  std::string shown;
  edit_seams().Show_Viewer_File = [&](const std::string&, const std::string& caption) { shown = caption; };
  nv::platform::script_answers({NV_ID_YES});
  Log_View();
  EXPECT_EQ(Log_File_No(), 0);
  EXPECT_EQ(shown, "Change Log - " + change_log_path() + "...");
  Log_Clear();
  EXPECT_FALSE(fs::exists(change_log_path()));
}

// What is cleared cannot be brought back: the clear asks first, No its
// default button, and No keeps the log as it stands, logging or not.
TEST_F(ChangeLogTest, ClearingAsksFirstAndNoKeepsTheLog) {
  nv::platform::script_answers({NV_ID_NO});
  Log_Start_Session();
  Log_Pipe_Change(7, 1, 0);
  for (const bool logging : {true, false}) {
    if (!logging) Log_End_Session();
    const std::string before = log_text();
    ASSERT_FALSE(before.empty());
    nv::platform::recorded_messages().clear();
    nv::platform::script_answers({NV_ID_NO});
    Log_Clear();
    const auto& asked = nv::platform::recorded_messages();
    ASSERT_EQ(asked.size(), 1u) << logging;
    EXPECT_EQ(asked[0].text, "Really Clear The Change Log...");
    EXPECT_EQ(asked[0].flags & 7, NV_MB_YESNO);
    EXPECT_NE(asked[0].flags & NV_MB_DEFBUTTON2, 0);
    EXPECT_EQ(log_text(), before) << logging;
  }
  nv::platform::recorded_messages().clear();
  nv::platform::script_answers({NV_ID_YES});
  Log_Clear();
  EXPECT_FALSE(fs::exists(change_log_path()));
  EXPECT_EQ(nv::platform::recorded_messages().back().text, "Change Log Cleared...");
}

}  // namespace
}  // namespace nv::editor::test
