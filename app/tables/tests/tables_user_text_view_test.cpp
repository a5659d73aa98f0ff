// The user text table's grid: its captions, the cell texts and colours of a
// fixture of user texts, deleted texts left out, hidden columns skipped, and
// only the rows in view painted until the grid scrolls to the others.
#include <QApplication>
#include <cstdlib>
#include <string>

#include "base/shell_globals.h"
#include "editor/tests/editor_test_support.h"
#include "store/nv10gdi.h"
#include "tables/ViewGtx.h"

namespace nv::tables::test {
namespace {

class UserTextViewTest : public nv::editor::test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 0);
    DefaultFac();
    ReadUserText(1, 0, "", 0);
    nv::shell::model_values().Coord_Units = "FT";
  }
  static int32_t add(const char* text, int16_t rotation = 0, int32_t colour = 0) {
    ReallocTXY(int32_t(GetGtxVal(0, nullptr, 615)) + 1);
    const int32_t t = GetNextGtxCnt();
    UpdateTXY(t, 100.25, 250.5, 5, rotation, colour, 0, 0, 0, 0, text);
    return t;
  }
  static std::string row_text(const FlexGrid& g, int32_t r) {
    std::string s;
    for (int32_t c = 0; c < g.Cols(); ++c) s += g.TextMatrix(r, c) + "|";
    return s;
  }
};

TEST_F(UserTextViewTest, CaptionsCarryTheCoordinateUnit) {
  ViewGtx v;
  v.Make_Header();
  const FlexGrid& g = *v.GRD(-1);
  ASSERT_EQ(g.Cols(), 15);
  EXPECT_EQ(row_text(g, 0),
            "Record Number|Value|Facility Type|Rotation, Deg|Height, FT|Display Style|Width, FT|Line Spacing|"
            "Bold|Italic|Underline|Color|Transparent|X-Coordinate, FT|Y-Coordinate, FT|");
  const int32_t codes[] = {0, 601, 609, 602, 603, 604, 621, 622, 605, 606, 607, 608, 624, 617, 618};
  for (int32_t c = 0; c < 15; ++c) EXPECT_EQ(g.ColData(c), codes[c]) << c;
  // The facility column is twice its caption's measure.
  EXPECT_GT(g.ColWidth(2), g.ColWidth(3));
}

TEST_F(UserTextViewTest, CellsByCode) {
  const int32_t single = add("First line  \r\nsecond line");
  const int32_t gone = add("deleted");
  const int32_t multi = add("Block", 900, 0x00FF00);
  const int32_t spaced = add("Spaced");
  SetGtxVal(multi, 604, "", 12.5);
  SetGtxVal(multi, 605, "", 1);
  SetGtxVal(multi, 624, "", 1);
  SetGtxVal(spaced, 604, "", 3);
  SetGtxVal(spaced, 616, "", 1.5);
  DelTXY(gone);
  ViewGtx v;
  v.Make_Header();
  v.Paint_All = true;
  v.Paint_Rows();
  const FlexGrid& g = *v.GRD(-1);
  // Three live texts: the deleted one has no row.
  ASSERT_EQ(g.Rows(), 4);
  struct Cell {
    int32_t row, col;
    std::string text;
    int32_t colour;
  } cells[] = {
      {1, 0, std::to_string(single), -2},
      {1, 1, "First line", 0},
      {1, 3, "90.000", 0},  // east, shown as a bearing
      {1, 4, "5", 0},
      {1, 5, "Single Line", 0},
      {1, 6, "", 0xFFFFC0},  // no width or spacing for one line
      {1, 7, "", 0xFFFFC0},
      {1, 8, "No", 0},
      {1, 11, "", 0},
      {1, 12, "Yes", 0},  // a stored 0 reads "Yes"
      {2, 0, std::to_string(multi), -2},
      {2, 3, "0.000", 0},  // north
      {2, 5, "Multiline", 0},
      {2, 6, "12.5", 0},
      {2, 7, "1", 0},  // no spacing stored
      {2, 8, "Yes", 0},
      {2, 11, "", 0x00FF00},
      {2, 12, "No", 0},
      {3, 1, "Spaced", 0},
      {3, 7, "1.5", 0},
  };
  for (const Cell& c : cells) {
    EXPECT_EQ(g.TextMatrix(c.row, c.col), c.text) << c.row << "," << c.col;
    if (c.colour != -2) EXPECT_EQ(g.cell_back_color(c.row, c.col), c.colour) << c.row << "," << c.col;
  }
  EXPECT_NEAR(std::stod(g.TextMatrix(1, 13)), 100.25, 0.5);
  EXPECT_NEAR(std::stod(g.TextMatrix(1, 14)), 250.5, 0.5);
  // A hidden column is left unpainted.
  v.GRD(-1)->setColWidth(4, 0);
  SetGtxVal(single, 603, "", 7);
  v.Paint_Rows();
  EXPECT_EQ(g.TextMatrix(1, 4), "5");
  EXPECT_EQ(g.TextMatrix(1, 1), "First line");
}

TEST_F(UserTextViewTest, EmptyModelShowsTheHeaderOnly) {
  ViewGtx v;
  v.Make_Header();
  v.Paint_Rows();
  EXPECT_EQ(v.GRD(-1)->Rows(), 1);
  EXPECT_EQ(v.Gtx_Row_Index[0], 0);
}

TEST_F(UserTextViewTest, OnlyTheRowsInViewArePaintedUntilScrolled) {
  for (int i = 1; i <= 300; ++i) add(("Text " + std::to_string(i)).c_str());
  ViewGtx v;
  v.resize(600, 300);
  v.show();
  QApplication::processEvents();
  v.Make_Header();
  v.Paint_Rows();
  FlexGrid& g = *v.GRD(-1);
  ASSERT_EQ(g.Rows(), 301);
  EXPECT_EQ(g.TextMatrix(1, 1), "Text 1");
  EXPECT_EQ(g.TextMatrix(250, 1), "");
  QApplication::processEvents();
  g.setTopRow(250);
  QApplication::processEvents();
  EXPECT_EQ(g.TextMatrix(250, 1), "Text 250");
  // A new text goes to the end of the index; a deleted one leaves it.
  DelTXY(1);
  add("Newest");
  v.Paint_All = true;
  v.Paint_Rows();
  ASSERT_EQ(v.Gtx_Row_Index[0], 300);
  EXPECT_EQ(v.Gtx_Row_Index[1], 2);
  EXPECT_EQ(g.TextMatrix(300, 1), "Newest");
}

// A look at the grid (NV_SHOT_DIR names where the picture goes).
TEST_F(UserTextViewTest, Screenshot) {
  const char* dir = std::getenv("NV_SHOT_DIR");
  if (!dir) GTEST_SKIP();
  add("Main Street 4 PE", 0);
  const int32_t m = add("Regulator Station 12\r\nInlet 60 PSIG", 450, 0x0000FF);
  SetGtxVal(m, 604, "", 40);
  add("North arrow", 900);
  ViewGtx v;
  v.resize(1300, 300);
  v.show();
  QApplication::processEvents();
  v.Make_Header();
  v.Paint_Rows();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  v.grab().save(QString("%1/user_text_table.png").arg(dir));
}

}  // namespace
}  // namespace nv::tables::test
