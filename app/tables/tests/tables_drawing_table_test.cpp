// Tables placed into the drawing: the texts and lines of a grid with every
// point worked out here from the corner, the height and the widths, a
// hidden column, the existing-table question, an invalid height, a cancel,
// one undo step, the rebuild of an edited table read back from the drawing,
// and the caption of a similar table kept open.
#include <cmath>
#include <set>

#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "editor/tests/edit_test_support.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/twips.h"
#include "proptables/table_seams.h"
#include "tables/ViewCSV.h"
#include "tables/fnct_csv_table.h"
#include "tables/user_table_commands.h"

namespace nv::tables::test {
namespace {

using nv::platform::FlexGrid;

// GetGtxVal needs a text buffer even when only its number is wanted, so buf is filled and dropped
// here.
double gtx(int32_t r, int32_t code) {
  char buf[4097] = {};
  return GetGtxVal(r, buf, code);
}
// The text comes back through the buffer, so the returned number is ignored. The buffer starts
// zeroed, which gives an empty string if nothing is written to it.
std::string gtx_text(int32_t r) {
  char buf[4097] = {};
  GetGtxVal(r, buf, 601);
  return buf;
}

// Each test gets its own model, undo step and 3 by 3 grid. The totals of 7 texts and 9 lines used
// throughout follow from this grid, so changing a cell row or a width here changes the expected
// numbers in the tests below.
class DrawingTableTest : public nv::editor::test::EditTest {
 protected:
  // Owned through a pointer so that the grid is created after the base SetUp and destroyed before
  // the base TearDown; gp only points at it.
  std::unique_ptr<FlexGrid> grid_owner;
  FlexGrid* gp = nullptr;
  void SetUp() override {
    EditTest::SetUp();
    grid_owner = std::make_unique<FlexGrid>();
    gp = grid_owner.get();
    FlexGrid& grid = *gp;
    reset_table_seams();
    reset_csv_table_request();
    // Fixed at 15 twips a pixel so that the expected widths don't depend on the screen the test
    // runs on.
    nv::platform::twips_source().per_pixel_x = [] { return 15.0; };
    nv::editor::test::make_model({{0, 0}}, {});
    // A new model's facility table: placing a table checks that the
    // default facility is displayed.
    DefaultFac();
    ReadUserText(1, 0, "", 0);
    ReadUGData(1, 0, "", 0);
    start_undo();
    // Three rows (header and two data rows), three columns, the last hidden.
    grid.setFixedCols(0);
    grid.setCols(3);
    grid.setRows(3);
    // The empty Qty cell must still get its own text record, and the hidden column has text so
    // that a leak would change the count.
    const char* cells[3][3] = {{"Size", "Qty", "Hidden"}, {"4 PE", "12", "x"}, {"2 ST", "", "y"}};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) grid.setTextMatrix(r, c, cells[r][c]);
    grid.setColWidth(0, 1500);  // 100 pixels
    grid.setColWidth(1, 900);   // 60 pixels
    grid.setColWidth(2, 0);
  }
  void TearDown() override {
    // The grid goes first, in the reverse order of SetUp. The twips source is shared by the whole
    // process, so it is put back for the next test.
    grid_owner.reset();
    nv::platform::twips_source() = nv::platform::TwipsSource{};
    EditTest::TearDown();
  }
  // Places the grid with the corner (100, 500) and a height of 10 picked by
  // a second click.
  void place(int16_t kind, int16_t facility = 7, const std::string& title = "Parts...") {
    // Both clicks must be queued before Make_Gtx_Table runs, since it takes them as its input: 500
    // - 490 gives the height of 10.
    click(100, 500);
    click(100, 490);
    Make_Gtx_Table(kOpenNew, 0, 1, facility, kind, title, *gp);
  }
  // Record 0 holds the count, and real records are numbered from 1. Deleted records keep their
  // numbers and are still counted, so this never drops after a deletion.
  int32_t texts() { return static_cast<int32_t>(gtx(0, 615)); }
  int32_t lines() { return static_cast<int32_t>(GetUgdVal(0, 726)); }
};

TEST_F(DrawingTableTest, TextsAndLinesFromTheCornerHeightAndWidths) {
  place(kTextTable);
  EXPECT_EQ(dialog_result(), 0);
  // One title plus three rows of two shown columns: 1 + 3 * 2 = 7.
  ASSERT_EQ(texts(), 7);
  // Five horizontal lines and four vertical ones.
  ASSERT_EQ(lines(), 9);
  // p is the distance between rows, 18 at this height, so the title sits at Y 482, the header at
  // 464 and the data rows at 446 and 428.
  const double h = 10, p = 1.8 * h, xc = 100, yc = 500;
  // Twips become pixels, then scale with the text height: 1500 / 15 * 10 / 10 = 100. At a height
  // of 20 the same column would be 200 wide.
  const double w[2] = {1500 / 15.0 * h / 10, 900 / 15.0 * h / 10};  // 100 and 60
  const int32_t group = static_cast<int32_t>(gtx(1, 610));
  EXPECT_GT(group, 0);
  // Listed in record order: the title, then the cells row by row from the left. Only the title and
  // the header row are bold.
  struct Text {
    std::string text;
    double x, y;
    int bold;
  } want[7] = {{"Parts...", xc, yc - p, 1},       {"Size", xc, yc - 2 * p, 1},
               {"Qty", xc + w[0], yc - 2 * p, 1}, {"4 PE", xc, yc - 3 * p, 0},
               {"12", xc + w[0], yc - 3 * p, 0},  {"2 ST", xc, yc - 4 * p, 0},
               {"", xc + w[0], yc - 4 * p, 0}};
  for (int i = 0; i < 7; ++i) {
    const int32_t r = i + 1;
    EXPECT_EQ(gtx_text(r), want[i].text) << r;
    EXPECT_NEAR(gtx(r, 617), want[i].x, 1e-9) << r;
    EXPECT_NEAR(gtx(r, 618), want[i].y, 1e-9) << r;
    EXPECT_EQ(gtx(r, 605), want[i].bold) << r;
    EXPECT_NEAR(gtx(r, 603), h, 1e-6) << r;
    EXPECT_EQ(gtx(r, 608), 0) << r;
    EXPECT_EQ(gtx(r, 609), 7) << r;
    EXPECT_EQ(gtx(r, 610), group) << r;
    EXPECT_EQ(gtx(r, 611), kTextTable) << r;
    EXPECT_EQ(gtx(r, 619), 0) << r;
    EXPECT_EQ(gtx(r, 623), 1) << r;
  }
  // The frame starts a fifth of a row left of the text: 100 - 3.6 = 96.4, and ends at 96.4 + 160 =
  // 256.4.
  const double left = xc - 0.2 * p, right = left + w[0] + w[1];
  // Line i runs just above text row i: yi(0) = 496.4 and yi(1) = 478.4 enclose the title at 482,
  // and yi(4) = 424.4 closes the table.
  auto yi = [&](int i) { return yc - 0.2 * p - i * p; };
  // Horizontal lines come first from the top, then vertical ones from the left. The inner
  // verticals start at yi(1) so that they don't cut the title row. The left edge is drawn twice,
  // once at full height and once below the title, and reading a table back has to allow for that.
  struct Line {
    double x1, y1, x2, y2;
    int width;
  } lines_want[9] = {{left, yi(0), right, yi(0), 2}, {left, yi(1), right, yi(1), 2},
                     {left, yi(2), right, yi(2), 2}, {left, yi(3), right, yi(3), 1},
                     {left, yi(4), right, yi(4), 2}, {left, yi(0), left, yi(4), 2},
                     {left, yi(1), left, yi(4), 1},  {left + w[0], yi(1), left + w[0], yi(4), 1},
                     {right, yi(0), right, yi(4), 2}};
  // A set drops duplicates, so a size of 9 after the loop proves that no two lines share an id.
  std::set<int32_t> ids;
  for (int i = 0; i < 9; ++i) {
    const int32_t r = i + 1;
    EXPECT_NEAR(GetUgdVal(r, 703), lines_want[i].x1, 1e-6) << r;
    EXPECT_NEAR(GetUgdVal(r, 704), lines_want[i].y1, 1e-6) << r;
    EXPECT_NEAR(GetUgdVal(r, 706), lines_want[i].x2, 1e-6) << r;
    EXPECT_NEAR(GetUgdVal(r, 707), lines_want[i].y2, 1e-6) << r;
    EXPECT_EQ(GetUgdVal(r, 712), lines_want[i].width) << r;
    EXPECT_EQ(GetUgdVal(r, 702), 4) << r;
    EXPECT_NEAR(GetUgdVal(r, 705), 0.2 * p, 1e-5) << r;
    EXPECT_NEAR(GetUgdVal(r, 708), 0.8 * p, 1e-5) << r;
    EXPECT_EQ(GetUgdVal(r, 709), 0) << r;
    EXPECT_EQ(GetUgdVal(r, 710), 1) << r;
    EXPECT_EQ(GetUgdVal(r, 711), 0) << r;
    EXPECT_EQ(GetUgdVal(r, 713), 7) << r;
    EXPECT_EQ(GetUgdVal(r, 714), group) << r;
    EXPECT_EQ(GetUgdVal(r, 715), kTextTable) << r;
    EXPECT_EQ(GetUgdVal(r, 720), 1) << r;
    ids.insert(static_cast<int32_t>(GetUgdVal(r, 701)));
  }
  EXPECT_EQ(ids.size(), 9u);
  // One undo step holds every added record.
  const nv::editor::UndoStep* step = nv::editor::current_undo_step();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->Gtx_Entries, 7);
  EXPECT_EQ(step->Ugd_Entries, 9);
  EXPECT_EQ(step->Entry_Count, 16);
  EXPECT_EQ(nv::editor::Cmd_Active(), 0);
  EXPECT_EQ(nv::editor::command_state().Running_Cmd, 0);
  EXPECT_NE(nv::editor::Get_View_Setting(28), 0);
  EXPECT_NE(nv::editor::Get_View_Setting(33), 0);
}

TEST_F(DrawingTableTest, InvalidHeightAsksAgainAndCancelCreatesNothing) {
  click(100, 500);
  // A zero height is refused with one message and only the height is asked again: the third click
  // gives 500 - 480 = 20 from the same corner.
  click(100, 500);  // the corner itself: height 0
  click(100, 480);
  Make_Gtx_Table(kOpenNew, 0, 1, 0, kTextTable, "T", *gp);
  EXPECT_EQ(messages(), std::vector<std::string>{"Invalid Text Size - Try Again..."});
  EXPECT_NEAR(gtx(1, 603), 20, 1e-6);
  // The first table stays in the drawing, so the cancelled command is checked against these counts
  // and not against zero.
  const int32_t before_texts = texts(), before_lines = lines();
  click(100, 500);
  // Queued after the corner click, so the cancel answers the height question, when the command is
  // already half done.
  cancel();
  Make_Gtx_Table(kOpenNew, 0, 1, 0, kTextTable, "T", *gp);
  EXPECT_EQ(dialog_result(), -1);
  EXPECT_EQ(texts(), before_texts);
  EXPECT_EQ(lines(), before_lines);
  EXPECT_EQ(nv::editor::Cmd_Active(), 0);
  EXPECT_EQ(nv::editor::command_state().Running_Cmd, 0);
}

TEST_F(DrawingTableTest, ExistingTableOfTheSameKind) {
  place(kBillOfMaterials, 30003);
  const int32_t old_group = static_cast<int32_t>(gtx(1, 610));
  // Cancel: nothing changes.
  nv::platform::script_answers({NV_ID_CANCEL});
  // Called directly and not through place, which would queue two clicks that a cancelled command
  // could leave for the next placement.
  Make_Gtx_Table(kOpenNew, 0, 1, 30003, kBillOfMaterials, "B", *gp);
  EXPECT_EQ(dialog_result(), -1);
  EXPECT_EQ(texts(), 7);
  // No: both stay, the older one now a text table, with the message.
  messages();
  nv::platform::script_answers({NV_ID_NO});
  place(kBillOfMaterials, 30003);
  EXPECT_EQ(texts(), 14);
  // Records 1 to 7 are the old table and 8 to 14 the new one. Changing the old one's kind leaves a
  // single table of this kind, so the next placement finds only the second.
  EXPECT_EQ(gtx(1, 611), kTextTable);
  EXPECT_EQ(GetUgdVal(1, 715), kTextTable);
  EXPECT_EQ(gtx(8, 611), kBillOfMaterials);
  const auto m = messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], "An Existing Table Of A Similar Type Was Found - Delete It After Adding The New Table...");
  EXPECT_EQ(m[1], "The Existing Table Was Changed To A User Text Table...");
  // Yes: only the new table is left of that kind, in the same undo step.
  const int32_t second_group = static_cast<int32_t>(gtx(8, 610));
  nv::platform::script_answers({NV_ID_YES});
  place(kBillOfMaterials, 30003);
  // Deleting marks the records and leaves them in place, so the third table starts at 15 and
  // doesn't reuse 8 to 14.
  for (int32_t r = 8; r <= 14; ++r) EXPECT_NE(GetGtxDeleted(r), 0) << r;
  for (int32_t r = 15; r <= 21; ++r) EXPECT_EQ(GetGtxDeleted(r), 0) << r;
  EXPECT_EQ(gtx(1, 610), old_group);
  // Seven deleted and seven added texts share one step, so a single undo takes back both halves of
  // the replacement.
  EXPECT_EQ(nv::editor::current_undo_step()->Gtx_Entries, 14);
  EXPECT_NE(second_group, old_group);
}

TEST_F(DrawingTableTest, AnEditedTableIsRebuiltWhereItStood) {
  place(kTextTable, 5, "Title");
  // Read the table back as the edit command does: the title first, a new
  // row where Y changes, widths between the vertical lines from the second.
  const int32_t group = static_cast<int32_t>(gtx(1, 610));
  const double h = gtx(1, 603);
  std::vector<std::vector<std::string>> rows;
  // NAN differs from every value, so the first cell always opens a row and rows.back() is never
  // called on an empty list.
  double last_y = NAN;
  // Starts at 2 because record 1 is the title, which goes into the caption and not into the cells.
  for (int32_t r = 2; r <= texts(); ++r) {
    if (gtx(r, 610) != group) continue;
    if (gtx(r, 618) != last_y) rows.emplace_back(), last_y = gtx(r, 618);
    rows.back().push_back(gtx_text(r));
  }
  // Only vertical lines have the same X at both ends. In drawn order they give 96.4, 96.4, 196.4
  // and 256.4.
  std::vector<double> xs;
  for (int32_t r = 1; r <= lines(); ++r)
    if (GetUgdVal(r, 714) == group && GetUgdVal(r, 703) == GetUgdVal(r, 706)) xs.push_back(GetUgdVal(r, 703));
  ASSERT_EQ(xs.size(), 4u);
  auto& req = csv_table_request();
  // The cells are handed over as one flat list, row by row, so the two counts must match its
  // length: 3 * 2 = 6.
  req.Row_Count = static_cast<int16_t>(rows.size());
  req.Col_Count = static_cast<int16_t>(rows[0].size());
  for (auto& row : rows)
    for (auto& c : row) req.Cells.push_back(c);
  // Starts at 2 because the first two entries are the same left edge. This reverses the placing:
  // (196.4 - 96.4) * 10 / 10 * 15 = 1500 twips.
  for (size_t k = 2; k < xs.size(); ++k) req.Col_Widths.push_back((xs[k] - xs[k - 1]) * 10 / h * 15);
  ASSERT_EQ(req.Col_Widths.size(), 2u);
  EXPECT_NEAR(req.Col_Widths[0], 1500, 1e-6);
  EXPECT_NEAR(req.Col_Widths[1], 900, 1e-6);
  req.Table_Caption = "Title";
  ViewCSV v;
  // With these arguments the grid is filled from the request set up above, not from a file.
  v.File_IO(2, 0, "");
  EXPECT_EQ(v.GRD_->TextMatrix(1, 0), "4 PE");
  // The rebuild asks nothing and lands where the old table stood.
  const int32_t before = texts();
  // Record 1 names the table to replace. Facility 99 is passed on purpose to show that the old
  // table's 5 wins, and no clicks or answers are queued.
  Make_Gtx_Table(kOpenDrawingTable, 1, 1, 99, kTextTable, "Title 2", *v.GRD_);
  EXPECT_EQ(dialog_result(), 0);
  for (int32_t r = 1; r <= before; ++r) EXPECT_NE(GetGtxDeleted(r), 0) << r;
  ASSERT_EQ(texts(), before + 7);
  for (int32_t i = 1; i <= 7; ++i) {
    // The deleted records can still be read, which is what lets the new positions be compared with
    // the old ones.
    EXPECT_NEAR(gtx(before + i, 617), gtx(i, 617), 1e-9) << i;
    EXPECT_NEAR(gtx(before + i, 618), gtx(i, 618), 1e-9) << i;
    EXPECT_EQ(gtx(before + i, 609), 5) << i;  // the old title's facility
    EXPECT_NE(gtx(before + i, 610), group) << i;
  }
  EXPECT_EQ(gtx_text(before + 1), "Title 2");
  for (int32_t i = 1; i <= 9; ++i) EXPECT_NEAR(GetUgdVal(9 + i, 703), GetUgdVal(i, 703), 1e-6) << i;
  const auto* step = nv::editor::current_undo_step();
  EXPECT_EQ(step->Gtx_Entries, 14);  // the deletion opened the step
}

// A drawn table of more rows than 16 bits count: Edit Table hands every
// row to the viewer and placing it back draws every row again.
TEST_F(DrawingTableTest, ATableOfFortyThousandRowsIsEditedWhole) {
  // Above 32767, the largest signed 16-bit number, so a row counter of that size would overflow on
  // the way.
  constexpr int32_t kDataRows = 40000;
  FlexGrid big;
  big.setFixedCols(0);
  big.setCols(1);
  big.setRows(kDataRows + 1);
  big.setTextMatrix(0, 0, "Item");
  // Each row has its own text, so a lost row can be told from its neighbours.
  for (int32_t r = 1; r <= kDataRows; ++r) big.setTextMatrix(r, 0, "R" + std::to_string(r));
  big.setColWidth(0, 1500);
  click(100, 500);
  click(100, 490);
  Make_Gtx_Table(kOpenNew, 0, 1, 7, kTextTable, "Big", big);
  const int32_t placed = texts();
  ASSERT_EQ(placed, 1 + kDataRows + 1);  // the title, the header, the rows

  bool opened = false;
  // The opener is swapped so that the edit command fills the request without showing a viewer.
  User_Table_Opener() = [&](const std::string&, const std::string&) { opened = true; };
  CMD_Edit_CSV_Table(1, 9);
  // Put back before the assertion that may end the test, since the lambda refers to the local
  // variable opened.
  User_Table_Opener() = Open_CSV_Table;
  ASSERT_TRUE(opened);
  auto& req = csv_table_request();
  EXPECT_EQ(req.Row_Count, kDataRows + 1);
  EXPECT_EQ(req.Col_Count, 1);
  ViewCSV v;
  v.File_IO(2, 0, "");
  ASSERT_EQ(v.GRD_->Rows(), kDataRows + 1);
  EXPECT_EQ(v.GRD_->TextMatrix(0, 0), "Item");
  // The first row number that no longer fits in a signed 16-bit integer.
  EXPECT_EQ(v.GRD_->TextMatrix(32768, 0), "R32768");
  EXPECT_EQ(v.GRD_->TextMatrix(kDataRows, 0), "R40000");

  Make_Gtx_Table(kOpenDrawingTable, req.First_Text_Record, 1, 7, kTextTable, "Big", *v.GRD_);
  int32_t live = 0;
  std::set<std::string> seen;
  // Starting after the old records keeps them out of the count. A set can't show repeats, so it is
  // the live total of 40002 that proves no row was drawn twice.
  for (int32_t t = placed + 1; t <= texts(); ++t)
    if (GetGtxDeleted(t) == 0) ++live, seen.insert(gtx_text(t));
  for (int32_t t = 1; t <= placed; ++t) EXPECT_NE(GetGtxDeleted(t), 0) << t;
  EXPECT_EQ(live, 1 + kDataRows + 1);
  EXPECT_EQ(seen.count("R1"), 1u);
  EXPECT_EQ(seen.count("R32768"), 1u);
  EXPECT_EQ(seen.count("R40000"), 1u);
}

TEST_F(DrawingTableTest, SimilarTablesKeptOpenNumberTheCaption) {
  // The viewers stay owned here, so they can still be asked after the second call whether they
  // were unloaded.
  std::vector<std::unique_ptr<ViewCSV>> kept;
  csv_table_request().Table_Kind = kTextTable;
  nv::shell::form_placement_state().loaded_forms.emplace_back(nullptr);  // the main window's place
  for (int i = 0; i < 2; ++i) {
    auto v = std::make_unique<ViewCSV>();
    // The Tag holds the same kind as the request, which makes these two viewers similar to the one
    // opened below.
    v->Tag = std::to_string(kTextTable);
    v->Form_Load();
    kept.push_back(std::move(v));
  }
  nv::platform::script_answers({NV_ID_NO});
  std::string caption;
  // The driver stands in for the modal loop: it notes the caption and closes the viewer, so that
  // Open_CSV_Table can return.
  nv::shell::modal_driver() = [&](QDialog& d) {
    caption = d.windowTitle().toStdString();
    static_cast<ViewCSV&>(d).CMD_CLOSE_Click();
  };
  Open_CSV_Table("", "Table...");
  nv::shell::modal_driver() = nullptr;
  // Two viewers stay open after No, so the new one is the third.
  EXPECT_EQ(caption, "Table...  (3)");
  EXPECT_EQ(messages().front(),
            "At Least One Copy Of A Similar Report/Table Is Already Open - Close It Now...");
  // Yes closes them, each with its own questions.
  nv::platform::script_answers({NV_ID_YES});
  nv::shell::modal_driver() = [&](QDialog& d) {
    caption = d.windowTitle().toStdString();
    static_cast<ViewCSV&>(d).CMD_CLOSE_Click();
  };
  Open_CSV_Table("", "Table...");
  // Cleared because the driver holds a reference to the local caption.
  nv::shell::modal_driver() = nullptr;
  EXPECT_EQ(caption, "Table...");
  EXPECT_TRUE(kept[0]->unloaded());
  EXPECT_TRUE(kept[1]->unloaded());
}

TEST_F(DrawingTableTest, TheViewerPlacesItsTableAndComesBackWhenCancelled) {
  auto& req = csv_table_request();
  req.Table_Kind = kBillOfMaterials;
  req.Open_Mode = kOpenNew;
  req.Table_Caption = "Bill Of Materials...";
  req.Row_Count = 2;
  req.Col_Count = 2;
  req.Cells = {"Item", "Qty", "Tee", "4"};
  req.Col_Widths = {1500, 900};
  auto v = std::make_unique<ViewCSV>();
  v->Form_Load();
  EXPECT_TRUE(v->Model_Changed);  // a new table
  // The cancel is queued before the click. The viewer must then come back visible and not modal,
  // with nothing drawn.
  cancel();
  v->IMG_GTEXT_Click();
  EXPECT_FALSE(v->unloaded());
  EXPECT_FALSE(v->isHidden());
  EXPECT_FALSE(v->isModal());
  EXPECT_EQ(texts(), 0);
  click(10, 100);
  click(10, 90);
  v->IMG_GTEXT_Click();
  EXPECT_TRUE(v->unloaded());
  EXPECT_FALSE(v->Model_Changed);
  // The title plus two rows of two cells.
  ASSERT_EQ(texts(), 5);
  EXPECT_EQ(gtx(1, 609), 30003);  // bills of materials take the text facility
  EXPECT_EQ(gtx(1, 611), kBillOfMaterials);
  EXPECT_EQ(gtx_text(1), "Bill Of Materials...");
}

}  // namespace
}  // namespace nv::tables::test
