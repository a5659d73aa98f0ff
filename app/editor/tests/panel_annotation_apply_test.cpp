// Applying the user text, user graphic and vertex pages: values edited
// through the panel's editors reach the store as one undo step, refused
// values leave the model and the page as they were, and polylines, groups
// and links follow their edited member.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

#include "base/chooser_lists.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editor/tests/panel_annotation_support.h"
#include "editor/tests/store_snapshot.h"
#include "editor/tests/undo_step_support.h"
#include "editwin/editor_state.h"
#include "editwin/view_settings.h"
#include "lists/code_conversions.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "panel/Pop_Edit_Text.h"
#include "panel/data_panel.h"
#include "platform/desktop_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

std::string gtx_value(int32_t t) {
  std::vector<char> b(4097, 0);
  GetGtxVal(t, b.data(), 601);
  return std::string(b.data());
}
double gt(int32_t t, int32_t code) { return GetGtxVal(t, nullptr, code); }
double ug(int32_t r, int32_t code) { return GetUgdVal(r, code); }
// The store's snapshot without the highlight flags, which the page sets
// and clears around an apply and undo does not own.
StoreSnapshot unlit_snapshot() {
  StoreSnapshot s = take_snapshot();
  for (auto& [record, image] : s.kinds["ugd"]) image.erase(730);
  return s;
}

class AnnotationApplyTest : public AnnotationPanelTest {
 protected:
  void SetUp() override {
    AnnotationPanelTest::SetUp();
    nv::shell::settings_globals().Preferences[4] = 1;  // undo on
    Undo_Max_Steps() = 10;
    Undo_Init();
    nv::model::graphic_settings().Drawing_Options[38] = 1;  // lengths follow without asking
  }
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    nv::platform::reset_desktop_hooks();
    AnnotationPanelTest::TearDown();
  }
  // A polyline of segments (0,0)-(10,0)-(20,0)-... in consecutive records.
  int32_t add_polyline(int32_t id, int segments, double style, int32_t group = 0) {
    int32_t first = 0;
    for (int k = 0; k < segments; ++k) {
      const int32_t r = add_graphic({{701, id},
                                     {702, 1},
                                     {703, 10.0 * k},
                                     {704, 0},
                                     {706, 10.0 * (k + 1)},
                                     {707, 0},
                                     {709, 2},
                                     {710, style},
                                     {711, 0xFF},
                                     {712, 1},
                                     {714, group}});
      if (k == 0) first = r;
    }
    return first;
  }
  int32_t editable_row(int32_t code) const {
    for (int32_t r = grid->FixedRows(); r < grid->Rows(); ++r)
      if (grid->RowData(r) == code) return r;
    return -1;
  }
  void type(int32_t code, const std::string& text) {
    click(editable_row(code));
    ASSERT_FALSE(g->GRD_DAT->isHidden()) << code;
    g->GRD_DAT->setText(QString::fromStdString(text));
    // Left (as a scroll leaves it): the value waits for the page's Apply.
    editor_seams().Grd_Commit_Cell_Edit(0);
  }
  void choose(int32_t code, const std::string& entry) {
    click(editable_row(code));
    ASSERT_FALSE(g->GRD_LST->isHidden()) << code;
    const int i = g->GRD_LST->findText(QString::fromStdString(entry));
    ASSERT_GE(i, 0) << entry;
    g->GRD_LST->setCurrentIndex(i);
    GRD_LST_Click();
  }
  void combo(int32_t code, const std::string& text) {
    click(editable_row(code));
    ASSERT_FALSE(g->GRD_COMBO->isHidden()) << code;
    g->GRD_COMBO->setEditText(QString::fromStdString(text));
    editor_seams().Grd_Commit_Cell_Edit(0);
  }
  // The user text pop-up: the text typed, then Apply (or Cancel).
  void edit_text(const std::string& text, bool apply = true) {
    nv::shell::modal_driver() = [text, apply](QDialog& d) {
      auto& w = static_cast<Pop_Edit_Text&>(d);
      w.DAT0->setPlainText(QString::fromLatin1(text));
      (apply ? w.cmd0 : w.cmd2)->click();
    };
    click(editable_row(601));
    nv::shell::modal_driver() = nullptr;
  }
  void apply() { g->GRD_CMD->click(); }
  int16_t steps() const { return current_undo_slot(); }
};

TEST_F(AnnotationApplyTest, UserTextIsOneStepAndUndoRestoresIt) {
  const int32_t t = add_text(
      "Old",
      {{602, 0}, {603, 8}, {604, 0}, {605, 0}, {608, 0xFF}, {617, 10.123456}, {618, 20.654321}, {624, 1}});
  const StoreSnapshot before = take_snapshot();
  show(9, t);
  edit_text("First line\nSecond  ");
  EXPECT_EQ(value_of(601), "First line...");
  EXPECT_EQ(panel_button_caption(), "Apply Data Values");
  combo(602, "0");  // a bearing of north: 90 degrees counter-clockwise from east
  type(603, "12");
  click(editable_row(605));  // Bold "No" -> "Yes"
  click(editable_row(624));  // Transparent "No" -> "Yes"
  nv::platform::script_colors({0x00FF00});
  click(editable_row(608));
  type(617, "55.5");
  grid->setTextMatrix(editable_row(618), 1, "999");  // no editor opened: not written
  apply();
  EXPECT_EQ(gtx_value(t), "First line\r\nSecond");
  EXPECT_EQ(gt(t, 602), 900);
  EXPECT_FLOAT_EQ(float(gt(t, 603)), 12);
  EXPECT_EQ(gt(t, 605), 1);
  EXPECT_EQ(gt(t, 624), 0);
  EXPECT_EQ(gt(t, 608), 0x00FF00);
  EXPECT_EQ(gt(t, 617), 55.5);
  EXPECT_EQ(gt(t, 618), 20.654321);
  EXPECT_EQ(panel_page(), 99);
  EXPECT_EQ(steps(), 1);
  ASSERT_NE(current_undo_step(), nullptr);
  EXPECT_EQ(current_undo_step()->Gtx_Entries, 1);
  undo_last_step();
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());

  // A cancelled pop-up changes nothing.
  show(9, t);
  edit_text("ignored", false);
  EXPECT_EQ(value_of(601), "Old");
  EXPECT_EQ(panel_state().Panel_Text_Value, "Old");
}

// A text height of none, below none or past what a place holds, and a
// place past the model's coordinate limits, are said and not taken: the
// text is drawn where and as it was.
TEST_F(AnnotationApplyTest, UserTextHeightsAndPlacesPastTheirRangesAreRefused) {
  const int32_t t = add_text("Old", {{602, 0}, {603, 8}, {604, 0}, {617, 10}, {618, 20}});
  nv::model::Set_Coord_Limits();
  const StoreSnapshot before = take_snapshot();
  const struct {
    int32_t code;
    const char* typed;
    const char* said;
  } cases[] = {
      {603, "-5", "Text Height Out Of Range (-5) - The User Text Keeps Its Text Height..."},
      {603, "0", "Text Height Out Of Range (0) - The User Text Keeps Its Text Height..."},
      {603, "1e30", "Text Height Out Of Range (1e30) - The User Text Keeps Its Text Height..."},
      {617, "1e30", "X-Coordinate Out Of Range (1e30) - The User Text Keeps Its X-Coordinate..."},
      {618, "-1e30", "Y-Coordinate Out Of Range (-1e30) - The User Text Keeps Its Y-Coordinate..."},
  };
  for (const auto& c : cases) {
    int16_t b = -1;
    Grd_Set_Button(b);
    show(9, t);
    type(c.code, c.typed);
    messages();
    apply();
    EXPECT_EQ(messages(), std::vector<std::string>{c.said}) << c.typed;
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
    EXPECT_EQ(steps(), 0);
  }
}

TEST_F(AnnotationApplyTest, UserTextOverLongIsRevisedOrCut) {
  const int32_t t = add_text("short", {});
  // 2 blanks, 4094 letters, 2 blanks and more: the first 4096 characters
  // are the blanks and the letters, trimmed to the letters.
  const std::string longer = "  " + std::string(4094, 'a') + "  " + std::string(900, 'b');
  show(9, t);
  edit_text(longer);
  type(603, "9");
  answer(NV_ID_YES);
  apply();
  EXPECT_EQ(messages(),
            std::vector<std::string>{"Text Value Exceeds Allowable Length (4096 Characters) - Would "
                                     "You Like To Revise The Text..."});
  EXPECT_EQ(gtx_value(t), "short");
  EXPECT_NE(gt(t, 603), 9);
  EXPECT_EQ(steps(), 0);
  EXPECT_EQ(panel_page(), 9);  // the edit stays for revising
  EXPECT_EQ(panel_state().Panel_Text_Value.size(), longer.size());
  answer(NV_ID_NO);
  apply();
  EXPECT_EQ(gtx_value(t), std::string(4094, 'a'));
  EXPECT_FLOAT_EQ(float(gt(t, 603)), 9);
  EXPECT_EQ(steps(), 1);
}

TEST_F(AnnotationApplyTest, UserTextWidthAndSpacingRules) {
  struct Case {
    const char* what;
    const char* style;  // "Text Display Style" chosen, or "" to leave it
    const char* width;  // typed into "Text Display Width", or "" to leave it
    double want;
  } cases[] = {
      // The style row writes 1 for "Multiline"; a width of 0 keeps it.
      {"width 0 keeps the style's", "", "0", 1},
      {"typed width", "", "12", 12},
      // A width that is not a number: the height times the characters,
      // 8 x 4 for "abcd".
      {"width from the height", "", "Multiline", 32},
      // The width row the style hid stays out.
      {"single line", "Single Line", "", 0},
  };
  for (const Case& c : cases) {
    const int32_t t = add_text("abcd", {{603, 8}, {604, 50}, {616, 2}});
    show(9, t);
    if (*c.style) choose(604, c.style);
    if (*c.width) type(621, c.width);
    apply();
    EXPECT_FLOAT_EQ(float(gt(t, 604)), float(c.want)) << c.what;
  }
  // "Default" spacing stores 0 whatever the line spacing row holds;
  // "Entered Value" stores the spacing typed.
  const int32_t t = add_text("abcd", {{603, 8}, {604, 50}, {616, 2}});
  show(9, t);
  type(622, "3");
  choose(616, "Default");
  apply();
  EXPECT_EQ(gt(t, 616), 0);
  show(9, t);
  choose(616, "Entered Value");
  apply();
  EXPECT_EQ(gt(t, 616), 1);  // the hidden row still reads 1
  show(9, t);
  type(622, "1.5");
  apply();
  EXPECT_FLOAT_EQ(float(gt(t, 616)), 1.5f);
}

TEST_F(AnnotationApplyTest, UserTextGroupTypeFollowsTheGroup) {
  // A leader's group (30003, editable) made an ordinary one.
  const int32_t a = add_text("a", {{610, 5}, {611, 30003}});
  const int32_t b = add_text("b", {{610, 5}, {611, 30003}});
  const int32_t line =
      add_graphic({{701, 1}, {702, 1}, {706, 5}, {709, 1}, {710, 1}, {714, 5}, {715, 30003}});
  show(9, a);
  choose(611, "Unspecified");
  apply();
  EXPECT_EQ(gt(a, 611), 0);
  EXPECT_EQ(gt(b, 611), 0);
  EXPECT_EQ(ug(line, 715), 0);
  EXPECT_EQ(steps(), 1);
}

TEST_F(AnnotationApplyTest, PolylineStyleOnAllSegmentsOrOne) {
  for (const int32_t reply : {NV_ID_YES, NV_ID_NO}) {
    ReadUGData(1, 0, "", 0);
    const int32_t first = add_polyline(70, 3, 1);
    const int32_t lone = add_polyline(71, 1, 1);
    const StoreSnapshot before = unlit_snapshot();
    const int16_t slot = steps();
    show(1, first + 1);
    choose(710, "Dashed");
    type(703, "11");  // the middle segment's first point
    answer(reply);
    apply();
    EXPECT_EQ(messages(), std::vector<std::string>{"The Selected Line Segment Is Part Of A Polyline - Apply "
                                                   "Changes To All Segments..."});
    const bool all = reply == NV_ID_YES;
    EXPECT_EQ(ug(first + 1, 710), 2);
    EXPECT_EQ(ug(first, 710), all ? 2 : 1);
    EXPECT_EQ(ug(first + 2, 710), all ? 2 : 1);
    EXPECT_EQ(ug(lone, 710), 1);
    EXPECT_EQ(ug(first + 1, 703), 11);
    EXPECT_EQ(ug(first, 706), 11);  // the shared point follows either way
    EXPECT_EQ(ug(first + 2, 703), 20);
    EXPECT_EQ(steps(), slot + 1);
    EXPECT_EQ(current_undo_step()->Ugd_Entries, 3);  // itself and both neighbours
    undo_last_step();
    EXPECT_SNAPSHOT_EQ(before, unlit_snapshot());

    // A single segment is never asked.
    show(1, lone);
    choose(710, "Dotted");
    apply();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(ug(lone, 710), 3);
  }
}

TEST_F(AnnotationApplyTest, LeaderAndCoordinatesAndGroupWithoutAsking) {
  const int32_t first = add_polyline(80, 3, 1, 6);
  for (int32_t k = 0; k < 3; ++k) SetUgdVal(first + k, 715, 30003);
  show(1, first + 2);
  choose(710, "Leader");
  apply();
  EXPECT_TRUE(messages().empty());
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(ug(first + k, 710), 10) << k;

  // Only a point moved: the polyline stays joined, nothing asked.
  show(1, first + 1);
  type(706, "19");
  apply();
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(ug(first + 2, 703), 19);
  EXPECT_EQ(ug(first, 706), 10);

  // Only the group type changed: the whole group takes it.
  show(1, first);
  choose(715, "Unspecified");
  apply();
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(ug(first + k, 715), 0) << k;
}

TEST_F(AnnotationApplyTest, BadRotationAndSpacingAreRefused) {
  const int32_t s = add_graphic({{701, 1}, {702, 0}, {709, 10}, {712, 3}});
  const int32_t l = add_graphic({{701, 2}, {702, 1}, {706, 5}, {709, 2}, {710, 14}, {712, 1}});
  const StoreSnapshot before = unlit_snapshot();
  struct Case {
    int32_t record;
    int16_t kind;
    const char* value;
    const char* message;
  } cases[] = {{s, 8, "400", "Invalid Rotation Value - Try Again..."},
               {s, 8, "-361", "Invalid Rotation Value - Try Again..."},
               {l, 1, "0", "Invalid Pattern Spacing Value - Try Again..."}};
  for (const Case& c : cases) {
    // The refused page of the case before is left as it was.
    int16_t b = -1;
    Grd_Set_Button(b);
    show(c.kind, c.record);
    combo(709, c.value);
    type(712, "7");
    apply();
    EXPECT_EQ(messages(), std::vector<std::string>{c.message}) << c.value;
    EXPECT_SNAPSHOT_EQ(before, unlit_snapshot());
    EXPECT_EQ(steps(), 0);
    EXPECT_EQ(panel_page(), c.kind);  // the page stays for another try
    EXPECT_EQ(value_of(709), c.value);
  }
  combo(709, "1.5");
  apply();
  EXPECT_TRUE(messages().empty());
  EXPECT_FLOAT_EQ(float(ug(l, 709)), 1.5f);
  EXPECT_EQ(ug(l, 712), 7);
}

TEST_F(AnnotationApplyTest, SymbolSizeCoordinatesAndImageWidth) {
  const int32_t s = add_graphic({{701, 1}, {702, 0}, {703, 10.123456}, {704, 5.5555}, {709, 0}, {712, 5}});
  show(8, s);
  choose(717, "Default");  // the size row, now hidden, still reads 5.00
  apply();
  EXPECT_EQ(ug(s, 712), 0);
  EXPECT_EQ(ug(s, 703), 10.123456);  // not edited: full precision kept
  EXPECT_EQ(ug(s, 704), 5.5555);
  show(8, s);
  choose(717, "% Of Display");
  type(712, "5");
  apply();
  EXPECT_EQ(ug(s, 712), -5);

  ReallocImg(1);
  const int32_t img = add_graphic({{701, 3}, {702, 5}, {710, 5}, {711, 0}, {712, -20}, {725, 1}});
  show(10, img);
  choose(-711, "Replace Previous Image");
  apply();
  EXPECT_EQ(ug(img, 711), 1);
  EXPECT_EQ(ug(img, 712), -20);  // the width's sign is kept
  show(10, img);
  type(712, "30");
  apply();
  EXPECT_EQ(ug(img, 712), -30);

  // A DXF drawing: its colour style and line weight.
  const int32_t dxf =
      add_graphic({{701, 4}, {702, 5}, {710, 12}, {711, 0x808080}, {712, 10}, {708, 2}, {725, 1}});
  show(10, dxf);
  choose(723, "Gray Color");
  choose(721, "5");
  apply();
  EXPECT_EQ(ug(dxf, 711), -1);
  EXPECT_EQ(ug(dxf, 708), 5);
}

// One value changed and Apply pressed: the numbers nobody typed keep what
// they hold, not the rounded text the page shows of them (a symbol's size
// and rotation, a text's height and bearing were written back rounded).
TEST_F(AnnotationApplyTest, ApplyWritesOnlyTheNumbersTyped) {
  const int32_t t = add_text("Kept", {{602, 1234}, {603, 8.123456}, {605, 0}});
  show(9, t);
  const double height = gt(t, 603), bearing = gt(t, 602);
  click(editable_row(605));  // Bold "No" -> "Yes"
  apply();
  EXPECT_EQ(gt(t, 605), 1);
  EXPECT_EQ(gt(t, 603), height);
  EXPECT_EQ(gt(t, 602), bearing);
  const int32_t s =
      add_graphic({{701, 1}, {702, 0}, {703, 10}, {704, 5}, {709, 12.345678}, {712, 3.14159}, {717, 1}});
  show(8, s);
  const double size = ug(s, 712), rotation = ug(s, 709);
  ASSERT_NE(value_of(709), "12.345678");  // shown rounded
  choose(710, "Box - Solid");
  apply();
  EXPECT_EQ(ug(s, 712), size);
  EXPECT_EQ(ug(s, 709), rotation);
}

TEST_F(AnnotationApplyTest, VertexWrittenOnlyWhenEditedAndItsPipeFollows) {
  // Pipe 1 from (0,0) to (1000,0) through a vertex at (500,0).
  set_pipe1_vertex(500, 0);
  SetPdtVal(1, 28, "", 4);
  SetPdtVal(1, 94, "", 1);
  UpdatePXY(1, 1, 1, 0);
  const StoreSnapshot before = take_snapshot();
  show(6, 1);
  grid->setTextMatrix(editable_row(803), 1, "123");  // typed over without the editor
  type(804, "300");
  apply();
  EXPECT_EQ(GetVtxVal(1, 803), 500);
  EXPECT_EQ(GetVtxVal(1, 804), 300);
  // Two legs of sqrt(500^2 + 300^2) = 583.0952 each.
  EXPECT_NEAR(GetPdtVal(1, nullptr, 119), 1166.1904, 1e-3);
  EXPECT_NEAR(GetPdtVal(1, nullptr, 9), 1166.1904, 1e-3);
  EXPECT_EQ(steps(), 1);
  EXPECT_EQ(current_undo_step()->Vtx_Entries, 1);
  undo_last_step();
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

// A size typed on a user graphic page whose sign or size would change what
// it means (a symbol's sign is its size style, an image keeps its side, 0
// is the view's default, 1e30 no place holds) is said and not taken.
TEST_F(AnnotationApplyTest, UserGraphicSizesPastWhatTheyMeanAreRefused) {
  nv::model::Set_Coord_Limits();
  ReallocImg(1);
  const int32_t percent = add_graphic({{701, 1}, {702, 0}, {709, 0}, {712, -5}});
  const int32_t units = add_graphic({{701, 2}, {702, 0}, {709, 0}, {712, 5}});
  const int32_t line = add_graphic({{701, 3}, {702, 1}, {706, 5}, {709, 2}, {710, 1}, {712, 2}});
  const int32_t image = add_graphic({{701, 4}, {702, 5}, {710, 5}, {711, 0}, {712, -20}, {725, 1}});
  const StoreSnapshot before = unlit_snapshot();
  const struct {
    int32_t record;
    int16_t page;
    const char* what;
  } sizes[] = {{percent, 8, "Symbol Size"},
               {units, 8, "Symbol Size"},
               {line, 1, "Line Width"},
               {image, 10, "Image Width"}};
  for (const auto& size : sizes) {
    for (const char* typed : {"-5", "0", "1e30"}) {
      SCOPED_TRACE(std::string(size.what) + " " + typed);
      int16_t b = -1;
      Grd_Set_Button(b);
      show(size.page, size.record);
      messages();
      type(712, typed);
      apply();
      EXPECT_EQ(messages(), std::vector<std::string>{std::string(size.what) + " Out Of Range (" + typed +
                                                     ") - The User Graphic Keeps Its " + size.what + "..."});
      EXPECT_SNAPSHOT_EQ(before, unlit_snapshot());
      EXPECT_EQ(steps(), 0);
      EXPECT_EQ(panel_page(), size.page);
    }
  }
}

// A vertex placed past the model's coordinate limits is said and not
// taken, as a node's or a customer's place is.
TEST_F(AnnotationApplyTest, AVertexPlacePastTheLimitsIsRefused) {
  nv::model::Set_Coord_Limits();
  set_pipe1_vertex(500, 0);
  const StoreSnapshot before = take_snapshot();
  const struct {
    int32_t code;
    const char* typed;
    const char* said;
  } cases[] = {{803, "1e30", "X-Coordinate Out Of Range (1e30) - The Vertex Keeps Its X-Coordinate..."},
               {803, "-1e30", "X-Coordinate Out Of Range (-1e30) - The Vertex Keeps Its X-Coordinate..."},
               {804, "1e30", "Y-Coordinate Out Of Range (1e30) - The Vertex Keeps Its Y-Coordinate..."},
               {804, "-1e30", "Y-Coordinate Out Of Range (-1e30) - The Vertex Keeps Its Y-Coordinate..."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    int16_t b = -1;
    Grd_Set_Button(b);
    show(6, 1);
    type(c.code, c.typed);
    apply();
    EXPECT_EQ(messages(), std::vector<std::string>{c.said});
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
    EXPECT_EQ(steps(), 0);
  }
}

}  // namespace
}  // namespace nv::editor::test
