// The fuzzy-tolerance dialog (its answer, the text it keeps, cancel);
// connecting pipe ends at a common node, snapping loose ends, breaking at
// flagged nodes, segmenting straight and arc pipes; the grip drag's hits,
// misses at exactly the tolerance, order of grips and its guards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <cmath>

#include "base/chooser_lists.h"
#include "base/text_conversion.h"
#include "editing/edit_fields.h"
#include "editing/highlight.h"
#include "editor/SetFuzzy.h"
#include "editor/grips.h"
#include "editor/pipe_repairs.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "model/tests/model_test_support.h"
#include "platform/ui_hooks.h"

namespace nv::editor::test {
namespace {

using nv::shell::modal_driver;

class FuzzyTest : public EditTest {
 protected:
  nv::model::test::TempFolder settings;
  void SetUp() override {
    EditTest::SetUp();
    nv::shell::settings_globals().Settings_Folder = settings.dir();
  }
  void TearDown() override {
    modal_driver() = nullptr;
    EditTest::TearDown();
  }
  // Types the text and presses the button.
  void answer_dialog(const std::string& text, bool cont) {
    modal_driver() = [text, cont](QDialog& d) {
      auto& f = static_cast<SetFuzzy&>(d);
      f.DAT->setText(QString::fromStdString(text));
      (cont ? f.CMD_CONTINUE : f.CMD_CANCEL)->click();
    };
  }
};

TEST_F(FuzzyTest, TheAnswerAndTheTextKeptForNextTime) {
  nv::shell::model_values().Report_Options[21] = "0.5";
  std::string shown;
  modal_driver() = [&shown](QDialog& d) {
    auto& f = static_cast<SetFuzzy&>(d);
    shown = f.DAT->text().toStdString();
    f.DAT->setText("2.5");
    f.CMD_CONTINUE->click();
  };
  EXPECT_FLOAT_EQ(Ask_Fuzzy_Tolerance(), 2.5f);
  EXPECT_EQ(shown, "0.5");
  EXPECT_EQ(nv::shell::model_values().Report_Options[21], "2.5");
  answer_dialog("7  ", false);
  EXPECT_EQ(Ask_Fuzzy_Tolerance(), -1);
  EXPECT_EQ(nv::shell::model_values().Report_Options[21], "7");
  EXPECT_EQ(dialog_result(), -1);
  answer_dialog("0", true);
  EXPECT_EQ(Ask_Fuzzy_Tolerance(), 0);
  // What was typed is also the dialog's own file.
  answer_dialog("3\r\nrest", true);
  Ask_Fuzzy_Tolerance();
  SetFuzzy probe;
  probe.Ini_IO(1);
  EXPECT_EQ(probe.DAT->text().toStdString(), "3");
}

// Continue takes one number not below 0, said where it is typed, the
// dialog staying for the user to correct it: "2.5 ft" was taken as 2.5,
// "abc", "1,5" (where the mark is ".") and an emptied box as 0 and 1.
TEST_F(FuzzyTest, ContinueTakesOnlyANumberNotBelowZero) {
  auto& said = nv::platform::recorded_messages();
  for (const std::string typed : {"2.5 ft", "abc", "1,5", "", "-1", "1e39"}) {
    SCOPED_TRACE(typed);
    std::vector<std::string> told;
    modal_driver() = [&](QDialog& d) {
      auto& f = static_cast<SetFuzzy&>(d);
      f.DAT->setText(QString::fromStdString(typed));
      said.clear();
      f.CMD_CONTINUE->click();
      EXPECT_FALSE(f.unloaded());
      for (const auto& m : said) told.push_back(m.text);
      f.DAT->setText("3");
      f.CMD_CONTINUE->click();
    };
    EXPECT_FLOAT_EQ(Ask_Fuzzy_Tolerance(), 3.0f);
    const bool past = typed == "-1" || typed == "1e39";
    EXPECT_EQ(told, std::vector<std::string>{
                        past ? "Fuzzy Tolerance Out Of Range (" + typed +
                                   ") - The Model Keeps Its Fuzzy Tolerance..."
                             : "Invalid Number For The Fuzzy Tolerance - Enter A Numeric Value..."});
  }
  // The user's decimal comma is read as the box took it.
  nv::shell::text_conversion_state().Locale_Separators = {'.', ',', true};
  answer_dialog("1,5", true);
  EXPECT_FLOAT_EQ(Ask_Fuzzy_Tolerance(), 1.5f);
  nv::shell::text_conversion_state().Locale_Separators = {};
}

TEST_F(FuzzyTest, TheDialogOnScreen) {
  nv::shell::model_values().Report_Options[21] = "0.25";
  SetFuzzy d(true);
  d.UNITS->setText("Feet");
  d.show();
  QApplication::processEvents();
  const QString dir = QString::fromStdString(settings.dir());
  d.grab().save(dir + "/set_fuzzy.png");
  EXPECT_GE(d.DAT->width(), 100);
  EXPECT_GE(d.CMD_CONTINUE->width(), d.CMD_CONTINUE->sizeHint().width());
  d.close();
}

class RepairTest : public EditTest {
 protected:
  nv::model::test::TempFolder settings;
  void SetUp() override {
    EditTest::SetUp();
    nv::shell::settings_globals().Settings_Folder = settings.dir();
  }
  void live_all() {
    for (int32_t n = 1; n <= node_count(); ++n) set_nd(n, 332, 1);
    for (int32_t p = 1; p <= pipe_count(); ++p) set_pd(p, 32, 1), set_pd(p, 9, 10), set_pd(p, 94, 1);
  }
  void tolerance(const std::string& t) {
    modal_driver() = [t](QDialog& d) {
      auto& f = static_cast<SetFuzzy&>(d);
      f.DAT->setText(QString::fromStdString(t));
      f.CMD_CONTINUE->click();
    };
  }
  void TearDown() override {
    modal_driver() = nullptr;
    EditTest::TearDown();
  }
  void end_run() {
    answers.push_back([] {
      dialog_result() = 45;
      wait_state().Click_State = 1;
    });
  }
};

TEST_F(RepairTest, ConnectThreePipesOnEmptyGround) {
  // Three separate pipes; each is picked near its end nearer (50,50).
  make_model({{0, 0}, {40, 40}, {100, 0}, {60, 40}, {50, 100}, {50, 60}}, {{1, 2}, {3, 4}, {5, 6}});
  live_all();
  start_undo();
  edit_seams().Find_Pipe_At_XY = [](double x, double y) { return int32_t(y > 55 ? 3 : x < 50 ? 1 : 2); };
  click(38, 38);
  click(62, 38);
  click(50, 62);
  click(50, 62);  // picked twice: dropped
  click(50, 62);  // and again
  end_run();
  click(50, 50);
  nv::platform::script_answers({NV_ID_YES});
  CMD_Connect_Pipe_Ends();
  ASSERT_EQ(node_count(), 7);
  EXPECT_EQ(pd(1, 82), 7);
  EXPECT_EQ(pd(2, 82), 7);
  EXPECT_EQ(pd(3, 82), 7);
  for (int32_t n : {2, 4, 6}) EXPECT_EQ(GetNdtChanged(n), -1) << n;
  EXPECT_EQ(nd(7, 321), 50);
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
}

TEST_F(RepairTest, ConnectCountsThePipesAlreadyAtTheNode) {
  // Node 1 has five pipes; two more picked: only one may join it.
  make_model({{0, 0}, {10, 0}, {0, 10}, {-10, 0}, {0, -10}, {7, 7}, {20, 20}, {30, 30}, {-20, 20}, {-30, 30}},
             {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {7, 8}, {9, 10}});
  live_all();
  edit_seams().Find_Pipe_At_XY = [](double x, double) { return int32_t(x > 0 ? 6 : 7); };
  click(21, 21);
  click(-21, 21);
  end_run();
  click(0, 0);
  nv::platform::script_answers({NV_ID_NO});
  CMD_Connect_Pipe_Ends();
  EXPECT_EQ(pd(6, 81), 1);
  EXPECT_EQ(pd(7, 81), 9);
  EXPECT_EQ(
      messages().back(),
      "The Pipe Connection Count For The New Node Location Eceeds The Allowable Limit Of Six - No More Pipes "
      "Can Be Moved...");
}

TEST_F(RepairTest, SnapAtZeroAndAboveIt) {
  // Pipe 1 from 1 (0,0) to 2 (10,0); pipe 2 from 3 (10.5,0) to 4 (20,0);
  // node 5 exactly on node 4, ending pipe 3 from 5 to 6.
  make_model({{0, 0}, {10, 0}, {10.5, 0}, {20, 0}, {20, 0}, {30, 0}}, {{1, 2}, {3, 4}, {5, 6}});
  live_all();
  nv::shell::settings_globals().Preferences[1] = 1;
  tolerance("0");
  nv::platform::script_answers({NV_ID_NO});
  CMD_Snap_Pipes();
  EXPECT_EQ(pd(3, 81), 4);  // exactly on one another
  EXPECT_EQ(GetNdtChanged(5), -1);
  EXPECT_EQ(pd(2, 81), 3);
  EXPECT_EQ(messages().back(), "Processing Complete - 1 Pipes Ends Were Changed...");
  tolerance("1");
  nv::platform::script_answers({NV_ID_NO});
  CMD_Snap_Pipes();
  EXPECT_EQ(pd(2, 81), 2);
  EXPECT_EQ(GetNdtChanged(3), -1);
  EXPECT_EQ(messages().back(), "Processing Complete - 1 Pipes Ends Were Changed...");
}

TEST_F(RepairTest, SnapNeverFoldsAPipeOntoItself) {
  make_model({{0, 0}, {0.5, 0}}, {{1, 2}});
  live_all();
  const StoreSnapshot before = take_snapshot();
  tolerance("1");
  nv::platform::script_answers({NV_ID_NO});
  CMD_Snap_Pipes();
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(RepairTest, BreakAtAFlaggedNode) {
  make_model({{0, 0}, {100, 0}, {40, 0.2}, {80, 30}}, {{1, 2}});
  live_all();
  set_pd(1, 9, 100);
  set_nd(3, 367, 3), set_nd(4, 367, 3);
  ResetPipeFacSettings(1, 3, 1, "PSIG", 0);
  tolerance("1");
  nv::platform::script_answers({NV_ID_NO});
  CMD_Break_Intersects();
  ASSERT_EQ(pipe_count(), 2);
  EXPECT_EQ(pd(1, 82), 3);
  EXPECT_EQ(pd(2, 81), 3);
  EXPECT_EQ(pd(2, 82), 2);
  EXPECT_EQ(messages().front(), "Complete - 1 Flagged Intersections Broken. Clear The Node Flags..");
}

TEST_F(RepairTest, AHundredUnitPipeInFourSegments) {
  make_model({{0, 0}, {60, 80}}, {{1, 2}});
  live_all();
  set_pd(1, 9, 100);
  set_pd(1, 119, 100);
  pick_state().Panel_Item_Kind = 3;
  pick_state().Panel_Item_Record = 1;
  type("32001");
  type("4");
  int16_t repeat = 1;
  CMD_Segment_Pipe(repeat);
  ASSERT_EQ(pipe_count(), 4);
  ASSERT_EQ(node_count(), 5);
  // Along the line at 25, 50 and 75 units from the from node.
  for (int32_t k = 1; k <= 3; ++k) {
    EXPECT_NEAR(nd(2 + k, 321), 0.6 * 25 * k, 1e-9) << k;
    EXPECT_NEAR(nd(2 + k, 322), 0.8 * 25 * k, 1e-9) << k;
  }
  double sum = 0;
  for (int32_t p = 1; p <= 4; ++p) {
    EXPECT_NEAR(pd(p, 9), 25, 1e-6) << p;
    sum += pd(p, 9);
  }
  EXPECT_NEAR(sum, 100, 1e-6);
}

TEST_F(RepairTest, AnArcInEqualAngles) {
  // A half circle of radius 50 about (50,0) from (0,0) to (100,0).
  make_model({{0, 0}, {100, 0}}, {{1, 2}});
  live_all();
  ReallocVtx(1);
  set_vx(1, 801, pd(1, 1)), set_vx(1, 803, 50), set_vx(1, 804, M_PI);
  set_vx(0, 807, 1);
  set_pd(1, 28, 2);
  UpdatePXY(1, 0, 1, 0);
  pick_state().Panel_Item_Kind = 3;
  pick_state().Panel_Item_Record = 1;
  type("3");
  int16_t repeat = 1;
  CMD_Segment_Pipe(repeat);
  ASSERT_EQ(node_count(), 4);
  // Every new node on the circle, the three pieces' angles equal.
  for (int32_t n = 3; n <= 4; ++n) EXPECT_NEAR(std::hypot(nd(n, 321) - 50, nd(n, 322)), 50, 1e-3) << n;
  const double a3 = std::atan2(nd(3, 322), nd(3, 321) - 50), a4 = std::atan2(nd(4, 322), nd(4, 321) - 50);
  EXPECT_NEAR(std::fabs(a3 - a4), M_PI / 3, 1e-4);
  for (int32_t p = 1; p <= 3; ++p) EXPECT_NEAR(pd(p, 9), 10.0 / 3, 1e-3) << p;
}

class GripTest : public EditTest {
 protected:
  std::vector<MethodCall> calls;
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}}, {{1, 2}});
    for (int32_t n = 1; n <= 2; ++n) set_nd(n, 332, 1);
    set_pd(1, 32, 1);
    view_state().View_Extents[0] = ViewExtents{0, 100, 100, 0, 50};  // height 100
    auto& o = nv::model::graphic_settings().Drawing_Options;
    o[67] = 100, o[68] = 1, o[69] = 1;  // tolerance 1
    editor_seams().on_call = [this](const MethodCall& c) { calls.push_back(c); };
  }
  void highlight(int16_t kind, int32_t item) {
    Last_Hilit_Kind() = kind;
    Last_Hilit_Item() = item;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (const auto& c : calls)
      if (c.name.rfind("CMD_", 0) == 0) n.push_back(c.name);
    return n;
  }
};

TEST_F(GripTest, ANodeSymbolInsideTheToleranceAndAtIt) {
  // The label is placed well away from the symbol.
  set_nd(2, 323, 100), set_nd(2, 324, 60);
  editor_seams().methods["CMD_Move_Node"] = [](MethodCall&) {};
  highlight(300, 2);
  EXPECT_EQ(Start_Grip_Drag(0, 101, 0), 0);  // exactly one tolerance away
  EXPECT_TRUE(names().empty());
  EXPECT_EQ(Start_Grip_Drag(0, 100.99, 0), 1);
  ASSERT_EQ(names(), (std::vector<std::string>{"CMD_Move_Node"}));
  EXPECT_EQ(calls.back().args, (std::vector<double>{2}));
  EXPECT_EQ(command_state().Running_Cmd, 0);
}

TEST_F(GripTest, PipeGripsInTheirOrder) {
  for (const char* m : {"CMD_Move_Pipe_End", "CMD_Move_Vtx", "CMD_Move_Pipe_Text"})
    editor_seams().methods[m] = [](MethodCall&) {};
  highlight(0, 1);
  // The to end; then a polyline's lowest vertex within the tolerance.
  set_pd(1, 23, 50), set_pd(1, 24, 40);
  EXPECT_EQ(Start_Grip_Drag(0, 99.5, 0.5), 1);
  EXPECT_EQ(calls.back().args, (std::vector<double>{1, 2}));
  ReallocVtx(2);
  for (int32_t v = 1; v <= 2; ++v) set_vx(v, 801, pd(1, 1)), set_vx(v, 803, 50 + 0.2 * v), set_vx(v, 804, 10);
  set_vx(0, 807, 2);
  set_pd(1, 28, 4);
  UpdatePXY(1, 1, 2, 0);
  EXPECT_EQ(Start_Grip_Drag(0, 50.5, 10), 1);
  EXPECT_EQ(calls.back().name, "CMD_Move_Vtx");
  EXPECT_EQ(calls.back().args, (std::vector<double>{1, 1}));
  // A label on the from end comes before the end.
  set_pd(1, 23, 0), set_pd(1, 24, 0);
  set_pd(1, 28, 0);
  UpdatePXY(1, 0, 0, 0);
  double x = 0, y = 0, dx = 0, dy = 0, mx = 0, my = 0, ox = 0, oy = 0;
  float a = 0, z = 0, s = 0;
  int16_t e = 0;
  CalcTextPXY(1, 1, GetPolyMidVtx(1), &a, &e, &dx, &dy, &x, &y, &mx, &my, &z, &s, &ox, &oy);
  // The stored place is taken less the label's line step, which follows
  // whatever label height the last repaint left: offset by it, so the
  // label lands beside the from end.
  set_pd(1, 23, 0.1 + dx), set_pd(1, 24, 0.1 - dy);
  CalcTextPXY(1, 1, GetPolyMidVtx(1), &a, &e, &dx, &dy, &x, &y, &mx, &my, &z, &s, &ox, &oy);
  ASSERT_LT(std::hypot(x, y), 1);
  EXPECT_EQ(Start_Grip_Drag(0, 0, 0), 1);
  EXPECT_EQ(calls.back().name, "CMD_Move_Pipe_Text");
}

TEST_F(GripTest, NoDragWithGripsOffOrAGoneItem) {
  editor_seams().methods["CMD_Move_Node"] = [](MethodCall&) {};
  highlight(300, 2);
  nv::model::graphic_settings().Drawing_Options[68] = 0;
  EXPECT_EQ(Start_Grip_Drag(0, 100, 0), 0);
  nv::model::graphic_settings().Drawing_Options[68] = 1;
  nv::model::graphic_settings().Drawing_Options[69] = 0;
  EXPECT_EQ(Start_Grip_Drag(0, 100, 0), 0);
  nv::model::graphic_settings().Drawing_Options[69] = 1;
  DelNode(2);
  EXPECT_EQ(Start_Grip_Drag(0, 100, 0), 0);
  highlight(300, 9);  // beyond the count
  EXPECT_EQ(Start_Grip_Drag(0, 100, 0), 0);
  EXPECT_TRUE(names().empty());
}

TEST_F(GripTest, IsometricClicksAreBroughtToPlan) {
  editor_seams().methods["CMD_Move_Node"] = [](MethodCall&) {};
  set_nd(2, 313, 5);
  set_nd(2, 323, 100), set_nd(2, 324, 60);
  highlight(300, 2);
  Set_View_Setting(122, 1);
  // Display point of (100, 0, 5): ((x + y) 0.8660254, (y - x) 0.5 + z).
  const double px = 100 * 0.8660254, py = -100 * 0.5 + 5;
  const int16_t hit = Start_Grip_Drag(0, px, py);
  // The view settings, and the store's drawing state the repaint gave
  // them, outlive the test.
  Set_View_Setting(122, 0);
  Paint_Image(1, 0);
  EXPECT_EQ(hit, 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"CMD_Move_Node"}));
}

TEST_F(GripTest, WebMapClicksAreBroughtToLatitude) {
  editor_seams().methods["CMD_Move_Node"] = [](MethodCall&) {};
  set_nd(2, 322, 30);
  set_nd(2, 323, 100), set_nd(2, 324, 80);
  highlight(300, 2);
  // A display Y of twice the latitude, for the test.
  editor_seams().Web_LL_Coord = [](double v, int16_t) { return v / 2; };
  EXPECT_EQ(Start_Grip_Drag(0, 100, 30), 0);
  EXPECT_EQ(Start_Grip_Drag(0, 100, 60), 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"CMD_Move_Node"}));
}

TEST_F(GripTest, CustomerGripsAndAServiceVertexRecord) {
  // Customer 1 at (50,50), tap (50,0), a polyline service through (50,20)
  // and (50,30); its label placed at (80,80).
  ReallocCdt(1);
  ReallocCXY(1);
  const int32_t c = GetNextCdtCnt();
  set_cd(c, 401, GetNextCid());
  set_cd(c, 406, 50), set_cd(c, 407, 50), set_cd(c, 416, 50), set_cd(c, 417, 0), set_cd(c, 443, 1);
  set_cd(c, 412, 80), set_cd(c, 413, 80);
  ReallocVtx(2);
  for (int32_t v = 1; v <= 2; ++v)
    set_vx(v, 801, cd(c, 401)), set_vx(v, 802, 1), set_vx(v, 803, 50), set_vx(v, 804, 10.0 + 10 * v);
  set_vx(0, 807, 2);
  set_cd(c, 418, 4);
  UpdateCXY(c, 1, 2, 0, 0);
  for (const char* m : {"CMD_Move_Cust_Text", "CMD_Move_Service_Vtx", "CMD_Move_Cust", "CMD_Move_Tap"})
    editor_seams().methods[m] = [](MethodCall&) {};
  struct Row {
    double x, y;
    const char* method;
    std::vector<double> args;
  };
  const Row rows[] = {
      {50, 20.5, "CMD_Move_Service_Vtx", {double(c), 1}},
      {50.5, 30, "CMD_Move_Service_Vtx", {double(c), 2}},
      {49.5, 50, "CMD_Move_Cust", {double(c)}},
      {50, 0.5, "CMD_Move_Tap", {double(c), 1}},
  };
  for (const Row& r : rows) {
    highlight(400, c);
    calls.clear();
    EXPECT_EQ(Start_Grip_Drag(0, r.x, r.y), 1) << r.method;
    ASSERT_FALSE(names().empty());
    EXPECT_EQ(names().back(), r.method);
    EXPECT_EQ(calls.back().args, r.args) << r.method;
  }
  // The label, where the drawing engine puts it.
  float F = 0, step = 0;
  double dx = 0, dy = 0, lx = 0, ly = 0;
  CalcTextCXY(c, &F, &dx, &dy, &lx, &ly, &step);
  calls.clear();
  EXPECT_EQ(Start_Grip_Drag(0, lx, ly + step), 1);
  EXPECT_EQ(names().back(), "CMD_Move_Cust_Text");
  // A highlighted vertex record: its owner customer's vertex move.
  editor_seams().methods["CMD_Move_Vtx"] = [](MethodCall&) {};
  highlight(800, 2);
  calls.clear();
  EXPECT_EQ(Start_Grip_Drag(0, 50, 30), 1);
  EXPECT_EQ(names().back(), "CMD_Move_Service_Vtx");
  EXPECT_EQ(calls.back().args, (std::vector<double>{double(c), 2}));
  // A whole user-graphic line has no grips.
  highlight(799, 1);
  EXPECT_EQ(Start_Grip_Drag(0, 50, 30), 0);
}
}  // namespace
}  // namespace nv::editor::test
