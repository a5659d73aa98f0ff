// The find, go-to and column dialogs: every find target with its wrap,
// Find Next and the "LIKE " rule, the go-to texts, and which columns the
// column dialog shows and hides.
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "base/chooser_lists.h"
#include "base/shell_globals.h"
#include "platform/qt/flex_grid.h"
#include "tables/FindValue.h"
#include "tables/SetColumns.h"
#include "tables/SetGoto.h"
#include "tables/ViewPipe.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

using nv::platform::FlexGrid;

class DialogsTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    reset_find_globals();
  }
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    TablesTest::TearDown();
  }
  // Types the text and presses Search (0) or Find Next (2); the found value,
  // or 0 with Dialog_Result -1 when the dialog stayed open.
  int32_t find(int16_t target, const std::string& text, int button, QWidget* caller = nullptr) {
    bool next_enabled = false;
    nv::shell::modal_driver() = [&](QDialog& d) {
      auto& f = static_cast<FindValue&>(d);
      next_enabled = f.CMD[2]->isEnabled();
      f.TXT->setText(QString::fromLatin1(text.c_str()));
      f.CMD_Click(button);
    };
    Show_FindValue(target, "Caption...", caller);
    last_next_enabled = next_enabled;
    return nv::shell::settings_globals().Dialog_Result == 0 ? table_seams().Find_Last_Record : 0;
  }
  bool last_next_enabled = false;
};

TEST_F(DialogsTest, PipeTableFindsEitherNodeNameIgnoringCaseAndWraps) {
  // Pipes 1..4; pipe 3 is deleted; abc is the to-node of 2 and from-node of 4.
  build_network({"X", "abc", "Y", "Z"}, {{1, 3}, {3, 2}, {1, 2}, {2, 4}});
  SetPdtVal(3, 32, "", -1);
  pipe_record_index() = {4, 1, 2, 3, 4};
  EXPECT_EQ(find(kFindPipeTable, "ABC", 0), 2);
  EXPECT_EQ(find(kFindPipeTable, "abc  ", 2), 4);  // blanks on the right are cut
  EXPECT_EQ(find(kFindPipeTable, " abc ", 2), 2);  // and on the left
  EXPECT_EQ(find(kFindPipeTable, "  ABC", 2), 4);
  EXPECT_TRUE(last_next_enabled);
  EXPECT_EQ(find(kFindPipeTable, "abc", 2), 2);  // wraps to the first above the start
  // A whole-name comparison in the model tables: "LIKE " is part of the text.
  EXPECT_EQ(find(kFindPipeTable, "LIKE ab", 0), 0);
  ASSERT_FALSE(nv::platform::recorded_messages().empty());
  EXPECT_EQ(nv::platform::recorded_messages().back().text, "No Matching Record Found...");
  EXPECT_EQ(nv::platform::recorded_messages().back().title, "Norvanta Warning...");
  EXPECT_EQ(nv::platform::recorded_messages().back().flags, NV_MB_EXCLAMATION);
  // The failed search kept the last row found and the text typed.
  EXPECT_EQ(table_seams().Find_Last_Record, 2);
  EXPECT_EQ(find_globals().Find_Text, "LIKE ab");
}

TEST_F(DialogsTest, SingleMatchFindNextFindsTheSameRowAgain) {
  build_network({"X", "abc", "Y"}, {{1, 3}, {3, 2}});
  pipe_record_index() = {2, 1, 2};
  EXPECT_EQ(find(kFindPipeTable, "abc", 0), 2);
  EXPECT_EQ(find(kFindPipeTable, "abc", 2), 2);
  // A start beyond the list begins again at 1.
  table_seams().Find_Last_Record = 9;
  EXPECT_EQ(find(kFindPipeTable, "abc", 2), 2);
}

TEST_F(DialogsTest, NodeTargetsAndCustomerTableUseTheirLists) {
  build_network({"N1", "n2", "N3", "n2"}, {});
  // Node table: positions of its list, deleted nodes skipped.
  SetNdtVal(2, 332, "", -1);
  table_seams().Node_Record_Index = [] { return std::vector<int32_t>{3, 3, 2, 4}; };
  ASSERT_LT(GetNdtChanged(2), 0);
  EXPECT_EQ(find(kFindNodeTable, "N2", 0), 3);
  // Node records: every record, deleted ones included, from 1.
  EXPECT_EQ(find(kFindNodeRecords, "N2", 0), 2);
  EXPECT_EQ(find(kFindNodeRecords, "N2", 2), 4);
  EXPECT_EQ(find(kFindNodeRecords, "N2", 2), 2);
  // Customer table: the Link ID Number of each listed customer.
  ReallocCdt(2);
  for (int i = 1; i <= 2; ++i) GetNextCdtCnt();
  SetCdtVal(1, 422, "L-1", 0);
  SetCdtVal(2, 422, "l-2", 0);
  table_seams().Cust_Record_Index = [] { return std::vector<int32_t>{2, 2, 1}; };
  EXPECT_EQ(find(kFindCustTable, "L-2", 0), 1);
  EXPECT_EQ(find(kFindCustTable, "l-1", 0), 2);
  EXPECT_EQ(find_globals().Find_Last_Col, 0);
}

TEST_F(DialogsTest, OtherWindowsReceiveTheTextAndTheLikeFlag) {
  std::string got;
  int16_t got_like = -1;
  int32_t got_start = -1;
  table_seams().Find_Val_Text_Report = [&](const std::string& t, int32_t start, int16_t like, int32_t& r) {
    got = t, got_like = like, got_start = start, r = 7;
  };
  EXPECT_EQ(find(kFindTextReport, "like Pipe 4", 0), 7);
  EXPECT_EQ(got, "PIPE 4");
  EXPECT_EQ(got_like, 1);
  EXPECT_EQ(got_start, 1);
  // The customer CSV viewer sets the found row itself: the dialog leaves it.
  table_seams().Find_Last_Record = 3;
  table_seams().Find_Val_Cust_CSV = [&](const std::string& t, int32_t start, int16_t like, int32_t& r) {
    got = t, got_like = like, got_start = start, r = 5;
  };
  find(kFindCustCSV, "Abc", 2);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_EQ(table_seams().Find_Last_Record, 3);
  EXPECT_EQ(got, "ABC");
  EXPECT_EQ(got_like, 0);
  EXPECT_EQ(got_start, 4);
  // A target with no rows, such as the user-text table's 134.
  EXPECT_EQ(find(134, "x", 0), 0);
  EXPECT_EQ(nv::platform::recorded_messages().back().text, "No Matching Record Found...");
}

TEST_F(DialogsTest, CsvViewerSearchSkipsRowZeroAndColumnZeroAndContinuesByRow) {
  QWidget viewer;
  auto* grid = new FlexGrid(&viewer);
  grid->setObjectName("GRD");
  grid->setCols(3);
  grid->setRows(5);
  const char* cells[5][3] = {{"N", "Name", "Other"},
                             {"1", "pump", "VALVE a"},
                             {"2", "x", "valve"},
                             {"valve", "y", "z"},
                             {"4", "Valve B", "valve"}};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c) grid->setTextMatrix(r, c, cells[r][c]);
  EXPECT_EQ(find(kFindCSV, "valve", 0, &viewer), 2);  // equals, not contains
  EXPECT_EQ(find_globals().Find_Last_Col, 2);
  EXPECT_EQ(find(kFindCSV, "valve", 2, &viewer), 4);  // column 0 of row 3 is not searched
  EXPECT_EQ(find_globals().Find_Last_Col, 2);
  EXPECT_EQ(find(kFindCSV, "LIKE valve", 0, &viewer), 1);
  EXPECT_EQ(find_globals().Find_Last_Col, 2);
  // Find Next goes on after the row, so the second match of row 1 is skipped.
  EXPECT_EQ(find(kFindCSV, "LIKE valve", 2, &viewer), 2);
  EXPECT_EQ(find(kFindCSV, "LIKE valve", 2, &viewer), 4);
  EXPECT_EQ(find_globals().Find_Last_Col, 1);
  EXPECT_EQ(find(kFindCSV, "LIKE valve", 2, &viewer), 1);  // wraps
  EXPECT_EQ(find(kFindCSV, "Name", 0, &viewer), 0);        // the header row is not searched
}

TEST_F(DialogsTest, CancelKeepsTheLastTextAndFindNextNeedsAFoundRow) {
  build_network({"A"}, {});
  pipe_record_index() = {0};
  nv::shell::modal_driver() = [](QDialog& d) {
    auto& f = static_cast<FindValue&>(d);
    EXPECT_FALSE(f.CMD[2]->isEnabled());
    f.TXT->setText("typed");
    f.CMD_Click(1);
  };
  find_globals().Find_Text = "old";
  Show_FindValue(kFindPipeTable, "From Node Or To Node Name...", nullptr);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_EQ(find_globals().Find_Text, "old");
  // The dialog shows the last text, and Find Next only while it is unchanged.
  table_seams().Find_Last_Record = 1;
  nv::shell::modal_driver() = [](QDialog& d) {
    auto& f = static_cast<FindValue&>(d);
    EXPECT_EQ(f.TXT->text(), "old");
    EXPECT_EQ(f.FRM->title(), "From Node Or To Node Name...");
    EXPECT_TRUE(f.CMD[2]->isEnabled());
    f.TXT->setText("olde");
    EXPECT_FALSE(f.CMD[2]->isEnabled());
    f.CMD_Click(1);
  };
  Show_FindValue(kFindPipeTable, "From Node Or To Node Name...", nullptr);
}

// A text that is no number ("abc", "1,5" where the mark is ".", an emptied
// box) is refused with words naming the box and the dialog stays (it went
// to record 1 with no word).
TEST_F(DialogsTest, GotoTexts) {
  const std::pair<const char*, int32_t> cases[] = {
      {"last", 1000000}, {"LAST", 1000000},   {"First", 1}, {"12.5", 12}, {"13.5", 14}, {"-3", 1},
      {"", 0},           {"Hole 7", 1000000}, {"abc", 0},   {"1,5", 0},   {"250", 250}, {"1e30", INT32_MAX}};
  for (const auto& c : cases) {
    const char* const text = c.first;
    const int32_t want = c.second;
    bool stayed = false;
    nv::shell::modal_driver() = [&](QDialog& d) {
      auto& g = static_cast<SetGoto&>(d);
      g.DAT->setText(text);
      g.CMD_Click(0);
      stayed = !g.unloaded();
    };
    table_seams().Goto_Record = -9;
    nv::platform::recorded_messages().clear();
    Show_SetGoto(nullptr);
    if (want == 0) {
      EXPECT_TRUE(stayed) << text;
      ASSERT_EQ(nv::platform::recorded_messages().size(), 1u) << text;
      EXPECT_EQ(nv::platform::recorded_messages()[0].text,
                "Invalid Number For The Record Number - Enter A Numeric Value...");
      EXPECT_EQ(table_seams().Goto_Record, -9) << text;
    } else {
      EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0) << text;
      EXPECT_EQ(table_seams().Goto_Record, want) << text;
      EXPECT_TRUE(nv::platform::recorded_messages().empty()) << text;
    }
  }
  nv::shell::modal_driver() = [](QDialog& d) { static_cast<SetGoto&>(d).CMD_Click(1); };
  Show_SetGoto(nullptr);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
}

TEST_F(DialogsTest, ColumnDialogListsCaptionsAndAppliesWidths) {
  QWidget form;
  FlexGrid grid(&form);
  grid.setCols(6);
  grid.setRows(2);
  const int32_t widths[6] = {700, 900, 2, 0, 1, -1};
  for (int c = 0; c < 6; ++c) {
    grid.setTextMatrix(0, c, "C" + std::to_string(c));
    if (widths[c] >= 0) grid.setColWidth(c, widths[c]);
  }
  find_globals().Columns_Target_Form = &form;
  find_globals().Columns_Target_Grid = &grid;
  nv::shell::settings_globals().Dialog_Result = 5;
  std::vector<std::pair<std::string, bool>> listed;
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto& s = static_cast<SetColumns&>(d);
    for (int i = 0; i < s.LST->count(); ++i)
      listed.emplace_back(s.LST->item(i)->text().toStdString(), s.LST->item(i)->checkState() == Qt::Checked);
    // Keep 1, 2 and 5 checked, check the hidden 3 and 4.
    s.LST->item(2)->setCheckState(Qt::Checked);
    s.LST->item(3)->setCheckState(Qt::Checked);
    s.CMD_Click(0);
  };
  Show_SetColumns();
  const std::vector<std::pair<std::string, bool>> want = {
      {"C1", true}, {"C2", false}, {"C3", false}, {"C4", false}, {"C5", true}};
  EXPECT_EQ(listed, want);
  EXPECT_EQ(grid.ColWidth(0), 700);  // column 0 is not listed
  EXPECT_EQ(grid.ColWidth(1), 900);
  EXPECT_EQ(grid.ColWidth(2), 0);   // checked, width exactly 2: hidden
  EXPECT_EQ(grid.ColWidth(3), -1);  // checked hidden column: the default width
  EXPECT_EQ(grid.ColWidth(4), -1);
  EXPECT_EQ(grid.ColWidth(5), -1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 5);
  // Unchecking hides; Cancel changes nothing.
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto& s = static_cast<SetColumns&>(d);
    s.LST->item(0)->setCheckState(Qt::Unchecked);
    s.CMD_Click(0);
  };
  Show_SetColumns();
  EXPECT_EQ(grid.ColWidth(1), 0);
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto& s = static_cast<SetColumns&>(d);
    s.LST->item(4)->setCheckState(Qt::Unchecked);
    s.CMD_Click(1);
  };
  Show_SetColumns();
  EXPECT_EQ(grid.ColWidth(5), -1);
}

}  // namespace
}  // namespace nv::tables::test
