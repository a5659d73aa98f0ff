// User tables written for, and handed to, the CSV table viewer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/form_placement.h"
#include "base/shell_messages.h"
#include "editor/annotation/annotation_support.h"
#include "editor/annotation/drawn_tables.h"
#include "editor/annotation/tests/annotation_test_support.h"
#include "tables/ViewCSV.h"
#include "tables/fnct_csv_table.h"
#include "tables/user_table_commands.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder as the model folder and swaps the table opener for a lambda that
// records its two arguments in `opened`, so a command runs to its end without a viewer. A test
// queues its answers and clicks first, then calls the command, and afterwards checks the recorded
// calls, the shared request and the messages.
class UserTableTest : public AnnotationCmdTest {
 protected:
  fs::path dir;
  std::vector<std::pair<std::string, std::string>> opened;
  void SetUp() override {
    AnnotationCmdTest::SetUp();
    // The process id in the name keeps test processes that run side by side out of each other's
    // folder.
    dir = fs::temp_directory_path() / ("nv_user_tables_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    nv::shell::settings_globals().Model_Folder = dir.string() + "/";
    nv::tables::reset_csv_table_request();
    nv::tables::User_Table_Opener() = [this](const std::string& f, const std::string& c) {
      opened.emplace_back(f, c);
    };
  }
  void TearDown() override {
    // The recording lambda holds `this`, so the real opener has to be back before the fixture is
    // destroyed; a later call would otherwise write into a dead `opened`.
    nv::tables::User_Table_Opener() = nv::tables::Open_CSV_Table;
    nv::platform::recorded_messages().clear();
    fs::remove_all(dir);
    AnnotationCmdTest::TearDown();
  }
  static std::string read(const fs::path& p) {
    // Binary mode keeps "\r\n" as it was written; a text mode that folds line ends would break the
    // comparison with the expected text.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(UserTableTest, CreateWritesTheTemplateAndOpensItAsANewTable) {
  type("Pipe Notes\r\nsecond line");
  type("0");  // refused
  type("3");
  type("2");
  nv::tables::CMD_Create_CSV_Table();
  const fs::path file = dir / "NewUserTable.csv";
  // Three rows of two columns below the header: one row of sample text, then two blank rows, each
  // a single comma between two empty cells.
  EXPECT_EQ(read(file), "\"Header_1\",\"Header_2\"\r\n\"Your Text Here\",\"Your Text Here\"\r\n,\r\n,\r\n");
  ASSERT_EQ(opened.size(), 1u);
  // A name pasted as two lines is refused in the one-line words, never
  // taken as its first line: the table opens with no name of a cut text.
  EXPECT_EQ(opened[0].second, "");
  EXPECT_EQ(fs::path(opened[0].first).filename(), "NewUserTable.csv");
  const auto& r = nv::tables::csv_table_request();
  EXPECT_EQ(r.Open_Mode, -1);
  EXPECT_EQ(r.Table_Kind, 30002);
  EXPECT_EQ(r.First_Text_Record, 0);
  EXPECT_EQ(messages(), (std::vector<std::string>{nv::shell::msg::kMoreThanOneLine, "Invalid Row Count - Try Again..."}));
  EXPECT_FALSE(fs::exists(dir / "NewUserTable.csv.tmp"));
}

TEST_F(UserTableTest, AFileThatCannotBeWrittenOpensNothing) {
  // This folder is not created, so the write fails although all three answers are valid; the one
  // message expected is therefore about the file.
  nv::shell::settings_globals().Model_Folder = (dir / "missing" / "").string();
  type("T");
  type("1");
  type("1");
  nv::tables::CMD_Create_CSV_Table();
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(messages().size(), 1u);
}

TEST_F(UserTableTest, ATableDrawnByCommand360HandsOverEveryColumn) {
  type("100,400");
  type("60");
  type("5");
  type("2");
  type("2");
  CMD_Add_Table_Text(0);
  // The title is record 1 and the headings are 2 and 3, which makes 4 the cell R1C0. The request
  // is expected to carry its first line alone.
  SetGtxVal(4, 601, "R1C0\r\nmore", 0);  // a cell of two lines
  click(100, 400 - 9 * 3);  // a cell of the first data row
  nv::tables::CMD_Edit_CSV_Table(0, 0);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], (std::pair<std::string, std::string>{"", "Title..."}));
  const auto& r = nv::tables::csv_table_request();
  EXPECT_EQ(r.Open_Mode, 9);
  EXPECT_EQ(r.Table_Kind, 30002);
  EXPECT_EQ(r.First_Text_Record, 1);
  EXPECT_EQ(r.Row_Count, 3);
  EXPECT_EQ(r.Col_Count, 2);
  EXPECT_EQ(r.Cells, (std::vector<std::string>{"H0", "H1", "R1C0", "R1C1", "R2C0", "R2C1"}));
  ASSERT_EQ(r.Col_Widths.size(), 2u);
  // A width of 60 over two columns is 30 each, and 30 * 10 / 5 gives 60 before the twips factor.
  for (double wdt : r.Col_Widths) EXPECT_NEAR(wdt, 30 * 10 / 5.0 * nv::shell::twips_per_pixel_x(), 1e-6);
}

TEST_F(UserTableTest, AViewerTableRowsByTheToleranceAndItsDoubleLeftLine) {
  const int32_t t = add_text(0, 100, "Title", 7, 30004);
  SetGtxVal(t, 603, "", 2);
  add_text(0, 90, "A", 7, 30004);
  add_text(20, 90.04, "B", 7, 30004);   // within 0.05: the same row
  add_text(0, 80, "C", 7, 30004);
  add_text(20, 80.06, "D", 7, 30004);   // beyond: a row of its own
  // The line at 0 is there twice and must not count as a column without width: the columns are 0
  // to 20 and 20 to 50.
  for (double x : {0.0, 0.0, 20.0, 50.0}) add_line({{x, 100}, {x, 70}}, 7, 30004);
  nv::tables::CMD_Edit_CSV_Table(2, 9);
  const auto& r = nv::tables::csv_table_request();
  EXPECT_EQ(r.Table_Kind, 30004);
  EXPECT_EQ(r.Col_Count, 2);
  EXPECT_EQ(r.Row_Count, 3);
  EXPECT_EQ(r.Cells, (std::vector<std::string>{"A", "B", "C", "D"}));
  ASSERT_EQ(r.Col_Widths.size(), 2u);
  EXPECT_NEAR(r.Col_Widths[0], 20 * 10 / 2.0 * nv::shell::twips_per_pixel_x(), 1e-6);
  // Degrees keep rows apart from 0.00005 on.
  nv::shell::model_values().Coord_Units = "Degrees L/L";
  nv::tables::CMD_Edit_CSV_Table(2, 9);
  // The 0.04 between A and B is now far beyond the tolerance, so all four texts stand in rows of
  // their own.
  EXPECT_EQ(nv::tables::csv_table_request().Row_Count, 4);
  nv::shell::model_values().Coord_Units = "Feet";
}

TEST_F(UserTableTest, SymbolLegendsAndLeadersAreNoUserTables) {
  add_text(100, 100, "legend", 5, 30005);
  add_text(300, 300, "leader", 6, 30003);
  SetGtxVal(1, 603, "", 2);
  click(100, 100);
  click(300, 300);
  // A refused pick asks again, so the command needs this cancel to end after the two clicks.
  cancel();
  nv::tables::CMD_Edit_CSV_Table(0, 0);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(messages(), std::vector<std::string>(2, "The Selected Item Is Not Part Of A User Table - Try Again..."));
}

}  // namespace
}  // namespace nv::editor::test
