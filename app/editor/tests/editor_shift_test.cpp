// The shift dialog: rotation about a point, scaling about the origin and
// the shift on every record kind, labels and rotations, sizes, pipe
// lengths, the refused zero scale, the warnings, one undo step for all of
// it, xyshift.ini, and a second press while a shift runs.
#include <QCheckBox>
#include <QLineEdit>
#include <cmath>

#include "data/attributes/att_types.h"
#include "base/chooser_lists.h"
#include "base/shell_globals.h"
#include "base/window_seams.h"
#include "display/SetXYShift.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editor/tests/editor_test_support.h"
#include "editor/tests/store_snapshot.h"
#include "editor/tests/undo_step_support.h"
#include "editwin/command_router.h"
#include "editwin/editor_seams.h"
#include "shell/tests/shell_test_support.h"

namespace nv::editor::test {
namespace {

char buf[4097];
double gt(int32_t r, int32_t code) { return GetGtxVal(r, buf, code); }

// One box value by index: dat(0) X shift ... dat(8) Z scale.
using Boxes = std::array<std::string, 9>;
Boxes boxes(double dx, double dy, double sx, double deg, double bx, double by, double sy = 1, double dz = 0,
            double sz = 1) {
  auto t = [](double v) {
    std::ostringstream o;
    o.precision(17);
    o << v;
    return o.str();
  };
  return {t(dx), t(dy), t(sx), t(deg), t(bx), t(by), t(sy), t(dz), t(sz)};
}

class ShiftTest : public EditorTest {
 protected:
  nv::shell::test::TempTree tree;
  std::vector<std::string> calls;
  void SetUp() override {
    EditorTest::SetUp();
    nv::shell::settings_globals().Settings_Folder = tree.folder();
    nv::shell::settings_globals().Preferences[4] = 1;
    Undo_Max_Steps() = 10;
    Undo_Init();
    editor_seams().on_call = [this](const MethodCall& c) { calls.push_back(c.name); };
    build();
  }
  // Nodes (10, 5), (100, 200), (100, 100); a pipe 1-2 bent at (50, 50) and
  // a regulator 2-3; a customer on the pipe; two user texts; a line and a
  // symbol.
  void build() {
    make_model({{10, 5}, {100, 200}, {100, 100}}, {{1, 2}, {2, 3}}, 1);
    set_nd(1, 313, 3);
    set_nd(1, 345, 50);
    set_nd(1, 323, 50), set_nd(1, 324, 60), set_nd(1, 325, 0.5);
    set_nd(2, 325, -1);
    ReallocVtx(1);
    const int32_t v = GetNextVtxCnt();
    set_vx(v, 801, pd(1, 1)), set_vx(v, 803, 50), set_vx(v, 804, 50), set_vx(v, 805, 2);
    set_pd(1, 28, 4);  // drawn as a polyline
    UpdatePXY(1, 1, 1, 0);
    set_pd(1, 94, 1);
    set_pd(1, 9, 999);
    set_pd(2, 4, 1);
    set_pd(2, 9, 77);
    set_cd(1, 406, 20), set_cd(1, 407, 20), set_cd(1, 433, 1);
    set_cd(1, 416, 30), set_cd(1, 417, 30), set_cd(1, 414, -1);
    ReadUserText(1, 0, "", 0);
    for (int i = 0; i < 2; ++i) {
      const int32_t n = GetNextGtxCnt();
      ReallocTXY(n);
      SetGtxVal(n, 630, "", 0);
      SetGtxVal(n, 601, "T", 0);
      SetGtxVal(n, 617, "", 5), SetGtxVal(n, 618, "", 5), SetGtxVal(n, 619, "", 7);
      SetGtxVal(n, 602, "", i == 0 ? 900 : 1000);
      SetGtxVal(n, 603, "", 10);
    }
    ReadUGData(1, 0, "", 0);
    for (int type : {1, 0}) {
      const int32_t n = GetNextUgdCnt();
      ReallocUgd(n);
      SetUgdVal(n, 731, 0);
      SetUgdVal(n, 702, type);
      SetUgdVal(n, 703, 1), SetUgdVal(n, 704, 1), SetUgdVal(n, 706, 11), SetUgdVal(n, 707, 1);
      SetUgdVal(n, 709, type == 1 ? 10 : 450);
      SetUgdVal(n, 712, 4);
    }
  }
  // Runs the dialog's Shift button with the boxes and check boxes.
  int16_t shift(const Boxes& b, bool lengths = true, bool sizes = true) {
    SetXYShift d;
    for (size_t i = 0; i < 9; ++i) d.dat[i]->setText(QString::fromStdString(b[i]));
    d.CK[0]->setChecked(lengths);
    d.CK[1]->setChecked(sizes);
    d.CMD_Click(1);
    closed = d.unloaded();
    return nv::shell::settings_globals().Dialog_Result;
  }
  bool closed = false;
};

TEST_F(ShiftTest, PointsOfEveryKindByTheCasesOfTheDialog) {
  struct Case {
    const char* what;
    Boxes b;
    double x, y;  // where node 2 at (100, 200) goes
  };
  const Case cases[] = {
      {"X scale 2, whatever the point", boxes(0, 0, 2, 0, 77, 88), 200, 200},
      {"a quarter turn clockwise", boxes(0, 0, 1, 90, 100, 100), 200, 100},
      {"turned, then scaled about the origin", boxes(0, 0, 2, 90, 100, 100), 400, 100},
      {"-90 turns counter-clockwise", boxes(0, 0, 1, -90, 100, 100), 0, 100},
      {"a shift", boxes(10, -20, 1, 0, 0, 0), 110, 180},
  };
  for (const Case& c : cases) {
    build();
    EXPECT_EQ(shift(c.b), 0) << c.what;
    EXPECT_NEAR(nd(2, 321), c.x, 1e-6) << c.what;
    EXPECT_NEAR(nd(2, 322), c.y, 1e-6) << c.what;
  }
  // The quarter turn moves every kind of point alike: (x, y) about
  // (100, 100) goes to (100 + (y - 100), 100 - (x - 100)).
  build();
  shift(boxes(0, 0, 1, 90, 100, 100));
  auto turned = [](double x, double y) {
    return std::pair<double, double>{100 + (y - 100), 100 - (x - 100)};
  };
  const struct {
    const char* what;
    double x, y, ox, oy;
  } points[] = {{"node 1", nd(1, 321), nd(1, 322), 10, 5},
                {"vertex", vx(1, 803), vx(1, 804), 50, 50},
                {"customer", cd(1, 406), cd(1, 407), 20, 20},
                {"tap point", cd(1, 416), cd(1, 417), 30, 30},
                {"node label", nd(1, 323), nd(1, 324), 50, 60},
                {"user text", gt(1, 617), gt(1, 618), 5, 5},
                {"graphic first point", GetUgdVal(1, 703), GetUgdVal(1, 704), 1, 1},
                {"graphic second point", GetUgdVal(1, 706), GetUgdVal(1, 707), 11, 1}};
  for (const auto& p : points) {
    const auto [x, y] = turned(p.ox, p.oy);
    EXPECT_NEAR(p.x, x, 1e-6) << p.what;
    EXPECT_NEAR(p.y, y, 1e-6) << p.what;
  }
  // Labels at their default place stay there.
  EXPECT_EQ(nd(2, 323), 0);
  EXPECT_EQ(nd(2, 324), 0);
  EXPECT_EQ(cd(1, 412), 0);
}

TEST_F(ShiftTest, RotationsSizesAndTheThirdCoordinate) {
  shift(boxes(0, 0, 2, 90, 0, 0, 1, 1, 2));
  // Label rotations in radians clockwise: 0.5 + a quarter turn; the
  // default (-1) stays.
  EXPECT_NEAR(nd(1, 325), 0.5 + 3.1415926535 / 2, 1e-5);
  EXPECT_EQ(nd(2, 325), -1);
  EXPECT_EQ(cd(1, 414), -1);
  // Text rotations in tenths counter-clockwise: 900 + 2700 is kept, 1000 +
  // 2700 comes round to 100.
  EXPECT_EQ(gt(1, 602), 3600);
  EXPECT_EQ(gt(2, 602), 100);
  // Heights and sizes by the X scale; a line's pattern spacing is scaled,
  // not turned; a symbol's rotation is turned.
  EXPECT_EQ(gt(1, 603), 20);
  EXPECT_EQ(GetUgdVal(1, 709), 20);
  EXPECT_EQ(GetUgdVal(2, 712), 8);
  EXPECT_NEAR(GetUgdVal(2, 709), 450 + 2700, 1e-3);
  // Z scaled by 2 and shifted by 1; the user text's Z and the ground
  // elevation kept.
  EXPECT_EQ(nd(1, 313), 7);
  EXPECT_EQ(vx(1, 805), 5);
  EXPECT_EQ(gt(1, 619), 7);
  EXPECT_EQ(nd(1, 345), 50);
  // Without the sizes box, heights and sizes stay.
  build();
  shift(boxes(0, 0, 2, 0, 0, 0), true, false);
  EXPECT_EQ(gt(1, 603), 10);
  EXPECT_EQ(GetUgdVal(1, 709), 10);
  EXPECT_EQ(GetUgdVal(2, 712), 4);
}

TEST_F(ShiftTest, AnImageKeepsItsLayer) {
  const int32_t n = GetNextUgdCnt();
  ReallocUgd(n);
  SetUgdVal(n, 731, 0);
  SetUgdVal(n, 702, 5);
  SetUgdVal(n, 703, 100), SetUgdVal(n, 704, 200);
  SetUgdVal(n, 706, 17), SetUgdVal(n, 707, 0);  // the layer's identifier
  shift(boxes(1e9, 0, 2, 0, 0, 0));
  EXPECT_EQ(GetUgdVal(n, 703), 200 + 1e9);
  EXPECT_EQ(GetUgdVal(n, 706), 17);
  EXPECT_EQ(GetUgdVal(n, 707), 0);
}

TEST_F(ShiftTest, PipeLengthsFollowTheDrawingOnlyWhenAsked) {
  // X scale 2: the bend (50, 50) goes to (100, 50), the ends to (20, 5)
  // and (200, 200).
  const double drawn = std::hypot(100 - 20, 50 - 5) + std::hypot(200 - 100, 200 - 50);
  shift(boxes(0, 0, 2, 0, 0, 0), false);
  EXPECT_NEAR(pd(1, 119), drawn, 1e-3);
  EXPECT_EQ(pd(1, 9), 999);
  EXPECT_EQ(pd(1, 32), 1);
  build();
  shift(boxes(0, 0, 2, 0, 0, 0), true);
  EXPECT_NEAR(pd(1, 9), drawn / pd(1, 94), 1e-3);
  EXPECT_EQ(pd(2, 9), 77);  // the regulator keeps its length
  // Linked pipe segments are told the pipe's new length.
  build();
  calls.clear();
  nv::data::att_state().kinds[1].settings.File_Type = 7;
  shift(boxes(0, 0, 2, 0, 0, 0), true);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Update_Pipe_Seg_Lengths"), 1);
}

TEST_F(ShiftTest, FarFromTheOriginThePointsKeepTheirPrecision) {
  // A state-plane point, turned 30 degrees about another one.
  const double x0 = 2000000.25, y0 = 13000000.75, bx = 1999000.5, by = 12999000.125;
  set_nd(3, 321, x0);
  set_nd(3, 322, y0);
  shift(boxes(0, 0, 1, 30, bx, by));
  const double a = 30 * 3.1415926535 / 180;
  EXPECT_NEAR(nd(3, 321), bx + (x0 - bx) * std::cos(a) + (y0 - by) * std::sin(a), 1e-6);
  EXPECT_NEAR(nd(3, 322), by - (x0 - bx) * std::sin(a) + (y0 - by) * std::cos(a), 1e-6);
}

TEST_F(ShiftTest, AZeroScaleIsRefusedWithNothingChanged) {
  const StoreSnapshot before = take_snapshot();
  for (int box : {2, 6, 8}) {
    tree.write("xyshift.ini", "old\r\n");
    Boxes b = boxes(5, 5, 1, 10, 0, 0);
    b[size_t(box)] = box == 6 ? "0" : "abc";
    SetXYShift d;
    for (size_t i = 0; i < 9; ++i) d.dat[i]->setText(QString::fromStdString(b[i]));
    d.show();
    d.CMD_Click(1);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
    EXPECT_FALSE(d.unloaded());
    EXPECT_EQ(d.focusWidget(), d.dat[size_t(box)]) << box;
    // A zero scale is a number, kept for the next opening; a text that is
    // none is not written (it was, as its leading number 0).
    if (box == 6) {
      ShiftSettings s;
      ASSERT_TRUE(read_xyshift_ini(xyshift_ini_path(), s));
      EXPECT_EQ(nv::shell::Text_To_Num(s.dat[size_t(box)]), 0);
    } else {
      EXPECT_EQ(tree.read("xyshift.ini"), "old\r\n") << box;
    }
  }
  // A text that is no number is refused as every dialog box refuses one,
  // naming its box.
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"Invalid Number For The X Scale - Enter A Numeric Value...",
                                      "Invalid Y Scale Factor...",
                                      "Invalid Number For The Z Scale - Enter A Numeric Value..."}));
  // Every box by its caption, and a scale past a single.
  const char* const names[9] = {"X Shift",        "Y Shift",          "X Scale",
                                "Rotation Angle", "Rotation Point X", "Rotation Point Y",
                                "Y Scale",        "Z Shift",          "Z Scale"};
  for (size_t box = 0; box < 9; ++box)
    for (const std::string typed : {"1,5", "", "12abc", "1e39"}) {
      const bool single = box == 2 || box == 6 || box == 7 || box == 8;
      if (typed == "1e39" && !single) continue;
      SCOPED_TRACE(std::string(names[box]) + " \"" + typed + "\"");
      tree.write("xyshift.ini", "old\r\n");
      Boxes b = boxes(5, 5, 1, 10, 0, 0);
      b[box] = typed;
      messages();
      nv::shell::model_io_state().Model_Saved = 1;
      EXPECT_EQ(shift(b), -1);
      const std::string name = names[box];
      EXPECT_EQ(messages(),
                std::vector<std::string>{
                    typed == "1e39" ? name + " Out Of Range (1e39) - The Model Keeps Its " + name + "..."
                                    : "Invalid Number For The " + name + " - Enter A Numeric Value..."});
      EXPECT_EQ(tree.read("xyshift.ini"), "old\r\n");
      EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
    }
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  EXPECT_EQ(current_undo_step(), nullptr);
  // The file's writer keeps a box only as the one reader takes it: a text
  // that is no number leaves the file as it stood.
  for (const char* typed : {"12abc", "5\n7", "+-1", "1,5"}) {
    tree.write("xyshift.ini", "old\r\n");
    ShiftSettings s;
    s.dat[3] = typed;
    EXPECT_FALSE(write_xyshift_ini(xyshift_ini_path(), s)) << typed;
    EXPECT_EQ(tree.read("xyshift.ini"), "old\r\n") << typed;
  }
  // Put right, the shift runs, the dialog closes and the model is fitted.
  calls.clear();
  EXPECT_EQ(shift(boxes(5, 5, 1, 0, 0, 0)), 0);
  EXPECT_TRUE(closed);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "CMD_Zoom_All"), 1);
  EXPECT_EQ(nd(1, 321), 15);
}

TEST_F(ShiftTest, WarningsAndTheSolutionMarkedOutOfDate) {
  struct Case {
    Boxes b;
    const char* message;
  } cases[] = {
      {boxes(2e9, 0, 1, 0, 0, 0),
       "Coordinates Greater Than 99,999,999 Were Created. Nodes With These Large "
       "Coordinate Values Will Not Be Displayed. Use Restore A Model To Restore Original "
       "Coordinates..."},
      {boxes(-2e9, 0, 1, 0, 0, 0),
       "Negative Or Zero Coordinates Were Created. Nodes With Negative Coordinate "
       "Values Will Not Be Displayed. Use Restore A Model To Restore Original "
       "Coordinates..."},
      {boxes(1, 0, 1, 0, 0, 0), "Shift Complete..."},
  };
  nv::shell::settings_globals().Preferences[1] = 1;
  for (const Case& c : cases) {
    build();
    nv::shell::helper_globals().Solution_Current = 1;
    EXPECT_EQ(shift(c.b), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
    EXPECT_EQ(nd(1, 321), 10 + nv::shell::Text_To_Num(c.b[0]));  // kept as computed
  }
  // A shift past the store's range of a place: the places stay, said in
  // one box counted by field (a box a record before), then the warning.
  build();
  EXPECT_EQ(shift(boxes(1e30, 0, 1, 0, 0, 0)), 0);
  const std::vector<std::string> said = messages();
  ASSERT_EQ(said.size(), 2u) << ::testing::PrintToString(said);
  EXPECT_EQ(said[0].rfind("X-Coordinate Out Of Range (1e+30) - 3 Nodes Keep Their X-Coordinate...\n", 0), 0u)
      << said[0];
  EXPECT_EQ(said[1].rfind("Coordinates Greater Than 99,999,999 Were Created.", 0), 0u) << said[1];
  EXPECT_EQ(nd(1, 321), 10);
  EXPECT_EQ(GetVtxVal(1, 803), 50);
  // The reminder is a preference.
  nv::shell::settings_globals().Preferences[1] = 0;
  shift(boxes(1, 0, 1, 0, 0, 0));
  EXPECT_TRUE(messages().empty());
}

TEST_F(ShiftTest, OneUndoPutsBackEveryFieldOfEveryRecord) {
  measure_drawn_lengths();
  const StoreSnapshot before = take_snapshot();
  shift(boxes(12.5, -3, 1.5, 33, 40, 60, 0.5, 2, 3));
  ASSERT_FALSE(snapshot_differences(before, take_snapshot()).empty());
  const UndoStep* s = current_undo_step();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Node_Entries, 3);
  EXPECT_EQ(s->Vtx_Entries, 1);
  EXPECT_EQ(s->Pipe_Entries, 2);
  EXPECT_EQ(s->Cust_Entries, 1);
  EXPECT_EQ(s->Gtx_Entries, 2);
  EXPECT_EQ(s->Ugd_Entries, 2);
  undo_last_step();
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(ShiftTest, SettingsFileRoundTripShortAndGarbage) {
  const std::string path = xyshift_ini_path();
  ShiftSettings s;
  s.dat = {"1.5", "-2", "3", "45", "100.25", "200", "0.5", "7", "2"};
  s.ck = {false, true};
  ASSERT_TRUE(write_xyshift_ini(path, s));
  EXPECT_EQ(tree.read("xyshift.ini"), nv::shell::test::crlf_lines({"1.5", "-2", "3", "45", "100.25", "200",
                                                                   "0.5", "7", "2", " 0", " 1"}));
  ShiftSettings r;
  ASSERT_TRUE(read_xyshift_ini(path, r));
  EXPECT_EQ(r.dat, s.dat);
  EXPECT_EQ(r.ck, s.ck);
  // The dialog shows them.
  {
    SetXYShift d;
    EXPECT_EQ(d.dat[4]->text(), "100.25");
    EXPECT_FALSE(d.CK[0]->isChecked());
  }
  // A short file fills what it holds; a line without a number and a
  // scale not above 0 keep the defaults; blanks around a number are read.
  tree.write("xyshift.ini", nv::shell::test::crlf_lines({" 4 ", "abc", "-1"}));
  ShiftSettings d;
  ASSERT_TRUE(read_xyshift_ini(path, d));
  EXPECT_EQ(d.dat, (std::array<std::string, 9>{"4", "0", "1", "0", "0", "0", "1", "0", "1"}));
  EXPECT_EQ(d.ck, (std::array<bool, 2>{true, true}));
  tree.write("xyshift.ini", std::string("\xff\xfe\0garbage\r\n", 12));
  ShiftSettings g;
  EXPECT_TRUE(read_xyshift_ini(path, g));
  EXPECT_EQ(g.dat, ShiftSettings{}.dat);
  std::filesystem::remove(path);
  EXPECT_FALSE(read_xyshift_ini(path, g));
}

// A second "Shift" or "Close" while a shift runs (the pump delivers it):
// ignored, the shift runs once and closes the dialog at its end.
SetXYShift* g_dialog = nullptr;
int g_pumps = 0;
void press_during_shift() {
  if (!g_dialog || ++g_pumps != 2) return;
  g_dialog->CMD_Click(1);
  g_dialog->CMD_Click(0);
  g_dialog->reject();
  EXPECT_FALSE(g_dialog->unloaded());
}

TEST_F(ShiftTest, ASecondPressDuringTheShiftIsIgnored) {
  NvPlatformHooks h{};
  h.process_events = press_during_shift;
  nv::platform::set_hooks(&h);
  SetXYShift d;
  g_dialog = &d;
  g_pumps = 0;
  const Boxes b = boxes(5, 0, 1, 0, 0, 0);
  for (size_t i = 0; i < 9; ++i) d.dat[i]->setText(QString::fromStdString(b[i]));
  d.CMD_Click(1);
  g_dialog = nullptr;
  nv::platform::reset_hooks();
  EXPECT_GT(g_pumps, 2);
  EXPECT_TRUE(d.unloaded());
  EXPECT_EQ(nd(1, 321), 15);
  EXPECT_EQ(current_undo_step()->Node_Entries, 3);
}

}  // namespace
}  // namespace nv::editor::test

namespace nv::editor::test {
namespace {

// Through the command: the dialog is modal (the wheel stays off) and the
// running command holds the auto-save back until the shift is done.
int16_t g_command_active_seen = 0;
void note_command_active() {
  if (nv::shell::window_seams().Cmd_Active == 0) g_command_active_seen = -1;
}

TEST_F(ShiftTest, TheCommandRunsTheDialogModally) {
  int16_t modal = 0;
  nv::shell::modal_driver() = [&](QDialog& dlg) {
    auto& d = dynamic_cast<SetXYShift&>(dlg);
    modal = wait_state().Modal_Dialog_Shown;
    const Boxes b = boxes(0, 7, 1, 0, 0, 0);
    for (size_t i = 0; i < 9; ++i) d.dat[i]->setText(QString::fromStdString(b[i]));
    NvPlatformHooks h{};
    h.process_events = note_command_active;
    nv::platform::set_hooks(&h);
    d.CMD_Click(1);
    nv::platform::reset_hooks();
  };
  bind_shift_command(editor_seams());
  g_command_active_seen = 1;
  CMD__Router(149, 0);
  nv::shell::modal_driver() = nullptr;
  EXPECT_EQ(modal, 1);
  EXPECT_EQ(wait_state().Modal_Dialog_Shown, 0);
  EXPECT_EQ(g_command_active_seen, 1);
  EXPECT_EQ(nd(1, 322), 12);
}

}  // namespace
}  // namespace nv::editor::test
