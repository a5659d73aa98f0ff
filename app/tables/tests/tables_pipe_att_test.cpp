// The attribute tab of the pipe table over an in-memory attribute table:
// its columns by file type, the row's record and segment indexes, the cell
// texts and locks, and edits of text, number and data-list fields with
// their undo.
#include <QApplication>

#include "base/shell_globals.h"
#include "data/attributes/tests/att_fixture.h"
#include "editing/edit_seams.h"
#include "editing/undo_journal.h"
#include "platform/num_text.h"
#include "proptables/facility_types.h"
#include "shell/tests/window_test_support.h"
#include "tables/ViewPipe.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

class PipeAttTest : public TablesTest {
 protected:
  ViewPipe* v = nullptr;
  void SetUp() override {
    TablesTest::SetUp();
    tree.write("settings/f.fac", fac_file_10_1({{"UnSpecified", 0}}));
    Load_Fac_Table(settings + "f.fac");
    build_network({"A", "B"}, {{1, 2}, {2, 1}, {1, 2}});
    Apply_Fac_Defaults();
    for (int32_t r = 1; r <= 3; ++r) {
      SetPdtVal(r, 43, ("P-" + std::to_string(r)).c_str(), 0);
      SetPdtVal(r, 58, "", 1);
    }
    SetPdtVal(3, 58, "", 0);  // not linked: no record even though P-3 is there
    nv::editor::reset_edit_seams();
    nv::shell::settings_globals().Preferences[4] = 1;
    nv::editor::reset_undo_state();
    nv::editor::Undo_Max_Steps() = 10;
    nv::editor::Undo_Init();
  }
  void TearDown() override {
    if (ViewPipe* w = open_view_pipe()) {
      w->CMD_CLOSE_Click();
      QApplication::processEvents();
    }
    TablesTest::TearDown();
  }
  // A linked table: LINK_ID, OWNER (text 8), YEAR (hidden), SEG_IDX_3,
  // LENGTH_3, SIZE_3, MATERIAL (coded through a list), DEPTH (double).
  void linked(int16_t type) {
    ASSERT_TRUE(nv::data::test::attach_att_table(1,
                                                 {{"LINK_ID", 10, 40},
                                                  {"OWNER", 10, 8, "Owner"},
                                                  {"YEAR", 3, 4, "Year", "", 1, 0},
                                                  {"SEG_IDX_3", 3, 4, "Seg 3"},
                                                  {"LENGTH_3", 7, 8, "Length 3"},
                                                  {"SIZE_3", 10, 60, "Size 3"},
                                                  {"MATERIAL", 3, 4, "Material", "MAT"},
                                                  {"DEPTH", 7, 8, "Depth"}},
                                                 {{"P-1", "Gas Co", "1990", "2", "12.5", "4 PE", "2", "1.2"},
                                                  {"P-2", "Water", "2001", "0", "7", "2 PE", "1", "0.9"},
                                                  {"P-3", "X", "1", "1", "1", "1", "1", "1"}},
                                                 type));
    // The definitions begin after the key, as a linked table's do.
    nv::data::AttKindState& k = nv::data::att_state().kinds[1];
    k.Field_Defs.erase(k.Field_Defs.begin() + 1);
    --k.settings.Field_Count;
    nv::data::Data_List l;
    l.name = "MAT";
    l.add("Steel", 1, "");
    l.add("PE", 2, "");
    k.Data_Lists = {{}, l};
    k.settings.List_Count = 1;
  }
  ViewPipe* open() {
    v = Show_View_Pipe();
    v->resize(1400, 500);
    v->TB()->setCurrentIndex(1);
    QApplication::processEvents();
    v->Paint_Rows();
    return v;
  }
  FlexGrid* g() { return v->GRD(1); }
  int16_t col(int32_t code) {
    for (int16_t c = 0; c < g()->Cols(); ++c)
      if (g()->ColData(c) == code) return c;
    return -1;
  }
  int16_t row(int32_t record) {
    for (int16_t r = 1; r < g()->Rows(); ++r)
      if (static_cast<int32_t>(nv::platform::vb_val(g()->TextMatrix(r, 0))) == record) return r;
    return -1;
  }
  std::string cell(int32_t record, int32_t code) { return g()->TextMatrix(row(record), col(code)); }
  int32_t colour(int32_t record, int32_t code) { return g()->cell_back_color(row(record), col(code)); }
  void click(int32_t record, int32_t code) {
    g()->setRow(row(record));
    g()->setCol(col(code));
    g()->set_mouse_cell(row(record), col(code));
    v->GRD_Click(1);
  }
  // Field f of the row of link P-<rec + 1> (undo swaps a row with its
  // shadow, so rows are found by their key, not their place).
  std::string stored(int32_t rec, int field) {
    for (const auto& row : nv::data::test::att_rows(1))
      if (row[0] == "P-" + std::to_string(rec + 1)) return row[size_t(field)];
    return "<none>";
  }
};

TEST_F(PipeAttTest, DbaseFieldsGiveColumnsByPositionLeavingTheKeyOut) {
  ASSERT_TRUE(nv::data::test::attach_att_table(1, {{"LINK_ID", 10, 20}, {"OWNER", 10, 12}, {"YEAR", 3, 2}},
                                               {{"P-1", "Gas Co", "1990"}}, 3));
  open();
  std::vector<int32_t> codes;
  for (int16_t c = 0; c < g()->Cols(); ++c) codes.push_back(g()->ColData(c));
  EXPECT_EQ(codes, (std::vector<int32_t>{78, 2, 3, 1, 43, 58, 2001, 2002}));
  EXPECT_EQ(cell(1, 2001), "Gas Co");
  EXPECT_EQ(cell(1, 2002), "1990");
  EXPECT_EQ(colour(1, 2001), kCellLocked);
  EXPECT_EQ(cell(2, 2001), "");
  EXPECT_EQ(colour(2, 2001), kCellNotApplicable);
  // Not attached: the five fixed columns only.
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
  nv::data::att_state().kinds[1].settings.Attached = 0;
  open();
  EXPECT_EQ(g()->Cols(), 5);
}

TEST_F(PipeAttTest, LinkedDefinitionsTheirWidthsSegmentsAndLocks) {
  linked(7);
  open();
  EXPECT_EQ(col(2002), -1);  // display flag 0
  EXPECT_GE(col(2001), 0);
  EXPECT_GE(col(2007), 0);
  // A 60-wide text counts as 40: its width is the larger of 40 letters
  // and the caption's.
  const double letter =
      v->fontMetrics().horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0;
  EXPECT_NEAR(g()->ColWidth(col(2005)), nv::platform::twips_from_px_x(static_cast<int>(letter * 40 + 0.5)),
              60);
  // P-1 uses its third segment (index 2): LENGTH_3 shows; P-2 does not.
  EXPECT_EQ(cell(1, 2004), "12.5");
  EXPECT_EQ(cell(2, 2004), "");
  EXPECT_EQ(colour(2, 2004), kCellNotApplicable);
  EXPECT_EQ(cell(2, 2005), "2 PE");  // SIZE_3 has none of the segment prefixes
  EXPECT_EQ(cell(1, 2006), "PE");    // coded through its list
  // Link To Database 0: not found although the key is there.
  EXPECT_EQ(cell(3, 2001), "");
  EXPECT_EQ(colour(3, 2001), kCellNotApplicable);
  EXPECT_EQ(colour(1, 43), kCellLocked);
  const auto dir = nv::shell::test::test_output("tables_pipe_att");
  EXPECT_TRUE(v->grab().save(QString::fromStdString((dir / "attribute_tab.png").string())));
}

TEST_F(PipeAttTest, EditsOfTextNumberAndListFieldsAndTheirUndo) {
  linked(6);
  open();
  // Each edit, then the journal's undo of it.
  click(1, 2001);
  ASSERT_FALSE(v->GRD_DAT()->isHidden());
  // A text longer than its field is refused with words, never cut: the
  // row and the cell keep the old value.
  v->GRD_DAT()->setText("Twelve chars");
  int16_t enter = 13;
  take_messages();
  v->Editor_KeyPress(enter);
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{
                "The Value Of OWNER Was Not Stored - The Field Holds At Most 8 Characters..."});
  EXPECT_EQ(stored(0, 1), "Gas Co");
  EXPECT_EQ(cell(1, 2001), "Gas Co");
  click(1, 2001);
  ASSERT_FALSE(v->GRD_DAT()->isHidden());
  v->GRD_DAT()->setText("Twelve c");
  enter = 13;
  v->Editor_KeyPress(enter);
  EXPECT_EQ(stored(0, 1), "Twelve c");
  EXPECT_EQ(cell(1, 2001), "Twelve c");
  // Attribute edits leave the model's saved state alone.
  char none[2] = {};
  EXPECT_EQ(GetPdtVal(1, none, 32), 0);
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 2);  // the refused edit's step restores the same
  v->IMG_UNDO_Click();
  EXPECT_EQ(stored(0, 1), "Gas Co");
  click(1, 2007);
  ASSERT_FALSE(v->GRD_DAT()->isHidden());
  v->GRD_DAT()->setText("2.75");
  enter = 13;
  v->Editor_KeyPress(enter);
  EXPECT_EQ(stored(0, 7), "2.75");
  v->IMG_UNDO_Click();
  EXPECT_EQ(stored(0, 7), "1.2");
  // A number column takes a number only: "abc", "" and "1,5" are said and
  // leave the row, the cell and the journal as they were.
  const int16_t cursor = nv::editor::undo_state().Undo_Cursor;
  for (const char* bad : {"abc", "", "1,5"}) {
    SCOPED_TRACE(bad);
    nv::platform::recorded_messages().clear();
    click(1, 2007);
    v->GRD_DAT()->setText(bad);
    enter = 13;
    v->Editor_KeyPress(enter);
    EXPECT_EQ(stored(0, 7), "1.2");
    EXPECT_EQ(cell(1, 2007), "1.2");
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(nv::platform::recorded_messages()[0].text,
              "Invalid Number For The Depth - Enter A Numeric Value...");
  }
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, cursor);
  click(1, 2006);
  ASSERT_FALSE(v->GRD_LST()->isHidden());
  ASSERT_EQ(v->GRD_LST()->count(), 2);
  v->GRD_LST()->setCurrentIndex(0);
  v->Editor_Click();
  EXPECT_EQ(stored(0, 6), "1");
  v->IMG_UNDO_Click();
  EXPECT_EQ(stored(0, 6), "2");
}

}  // namespace
}  // namespace nv::tables::test
