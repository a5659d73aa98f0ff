// The saved and marked view commands through the router and real waits:
// save, overwrite and revive; zoom to a saved view, also inside another
// command's wait; delete; mark; delete the nearest marked view and all of
// them with one undo step; copy the views of another model.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "base/chooser_lists.h"
#include "base/model_io.h"
#include "choosers/GetModel.h"
#include "display/saved_view_commands.h"
#include "editing/undo_journal.h"
#include "editor/tests/editor_window_support.h"
#include "editor/tests/store_snapshot.h"
#include "editor/tests/undo_step_support.h"
#include "editwin/command_router.h"
#include "editwin/paint_image.h"
#include "editwin/saved_views.h"
#include "editwin/view_commands.h"
#include "editwin/zoom_commands.h"
#include "model/graphic_settings_file.h"
#include "shell/model_files.h"

namespace nv::editor::test {
namespace {

using A = ScriptedAnswer;

class ViewMemoryTest : public EditorWindowTest {
 protected:
  GDI* g = nullptr;
  int16_t v = 0;
  void SetUp() override {
    EditorWindowTest::SetUp();
    make_model({{0, 0}, {1000, 1000}}, {{1, 2}});
    ReadUGData(1, 0, "", 0);
    DefaultFac();
    nv::shell::settings_globals().Preferences[4] = 1;
    Undo_Max_Steps() = 10;
    Undo_Init();
    Saved_Views().resize(1);
    nv::shell::settings_globals().Current_Model = models + "net";
    g = open_editor();
    ASSERT_NE(g, nullptr);
    v = view_state().View_Tab;
  }
  ViewExtents& e() { return view_state().View_Extents[size_t(v)]; }
  // The name typed into the prompt's list, then Enter.
  static A answer(int list, const std::string& name) {
    return A::run([list, name] {
      nv::shell::set_combo_text(gdi()->LST[size_t(list)], name);
      wait_state().Click_State = 2;
    });
  }
  // Picks the entry of the prompt's list with that text.
  static A choose(const std::string& name) {
    return A::run([name] {
      QComboBox* l = gdi()->LST[0];
      const int i = l->findText(QString::fromLatin1(name));
      ASSERT_GE(i, 0) << name;
      l->setCurrentIndex(i);
      wait_state().Click_State = 2;
    });
  }
  int32_t mark(double l, double t, double r, double b) {
    set_view(v, l, t, r, b);
    CMD__Router(255, 0);
    return int32_t(GetUgdVal(0, 726));
  }
  int32_t add_line() {
    const int32_t n = GetNextUgdCnt();
    ReallocUgd(n);
    SetUgdVal(n, 731, 0);
    SetUgdVal(n, 702, 1);
    SetUgdVal(n, 703, 500);
    SetUgdVal(n, 704, 500);
    return n;
  }
};

TEST_F(ViewMemoryTest, SaveOverwriteAndReviveAName) {
  set_view(v, 100, 900, 500, 600);
  push(answer(1, "  "));  // empty: beeps and asks again
  push(answer(1, "North"));
  const int before = beeps();
  CMD__Router(117, 0);
  EXPECT_EQ(beeps() - before, 1);
  ASSERT_EQ(Saved_View_Count(), 1);
  SavedView s = Saved_Views()[1];
  EXPECT_EQ(nv::shell::Buffer_To_Text(s.name), "North");
  EXPECT_EQ(s.left, 100);
  EXPECT_EQ(s.top, 900);
  EXPECT_DOUBLE_EQ(s.right, 100 + View_Width(v));
  EXPECT_DOUBLE_EQ(s.bottom, 900 + View_Height(v));
  EXPECT_EQ(s.type, 1);
  // The same name again: No asks again (here for a new name), Yes takes
  // the new rectangle in place.
  set_view(v, 0, 400, 200, 300);
  nv::platform::script_answers({NV_ID_NO});
  push(answer(1, "North "));
  push(answer(1, "South"));
  CMD__Router(117, 0);
  ASSERT_EQ(Saved_View_Count(), 2);
  EXPECT_EQ(Saved_Views()[1].left, 100);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"View Name Already Exists - Overwrite It..."});
  nv::platform::script_answers({NV_ID_YES});
  push(answer(1, "North"));
  CMD__Router(117, 0);
  EXPECT_EQ(Saved_View_Count(), 2);
  EXPECT_EQ(Saved_Views()[1].left, 0);
  EXPECT_EQ(Saved_Views()[1].top, 400);
  // A deleted name is offered for overwriting and comes back.
  Saved_Views()[1].type = 0;
  nv::platform::script_answers({NV_ID_YES});
  push(answer(1, "North"));
  CMD__Router(117, 0);
  EXPECT_EQ(Saved_View_Count(), 2);
  EXPECT_EQ(Saved_Views()[1].type, 1);
  // Cancel ends with nothing changed.
  nv::platform::script_answers({NV_ID_CANCEL});
  push(answer(1, "South"));
  set_view(v, 7, 8, 9, 6);
  CMD__Router(117, 0);
  EXPECT_EQ(Saved_Views()[2].left, 0);
}

TEST_F(ViewMemoryTest, ZoomToASavedViewExactlyAndDeleteIt) {
  CMD__Router(140, 0);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"No Saved Views To Display..."});
  Saved_Views().push_back(SavedView{view_name_field("Wide"), 10.125, 90.5, 910.75, 20.25, 1});
  Saved_Views().push_back(SavedView{view_name_field("Other"), 1, 2, 3, 1, 1});
  set_view(v, 0, 1000, 1000, 0);
  push(choose("Wide"));
  CMD_Zoom_Saved_View();
  // The stored rectangle as it is, whatever the picture's aspect.
  EXPECT_EQ(e().Left, 10.125);
  EXPECT_EQ(e().Top, 90.5);
  EXPECT_EQ(e().Right, 910.75);
  EXPECT_EQ(e().Bottom, 20.25);
  EXPECT_EQ(wait_state().Band_Anchor.X, 10.125);
  EXPECT_EQ(wait_state().Entered_Point.Y, 20.25);
  const ZoomRect& z =
      view_state().Zoom_History[size_t(v)][size_t(view_state().Zoom_History_Position[size_t(v)])];
  EXPECT_EQ(z.Left, 10.125f);
  push(choose("Wide"));
  CMD__Router(118, 0);
  EXPECT_EQ(Saved_Views()[1].type, 0);
  EXPECT_EQ(Saved_View_Count(), 2);
  // Esc at the prompt ends with nothing changed.
  push(A::esc());
  CMD__Router(118, 0);
  EXPECT_EQ(Saved_Views()[2].type, 1);
}

// A saved view the picture cannot show, as a views file can hold one: 1 ft
// across and 1e9 ft down is widened about its centre to the picture's
// proportion, the whole box kept (taken as it stood before, its two scales
// a billion apart); one of no size is refused with a word. The slashed user
// line of 1e9 ft under it paints at once (past 30 s before).
TEST_F(ViewMemoryTest, ASavedViewThePictureCannotShowIsWidenedOrRefused) {
  const int32_t line = add_line();
  SetUgdVal(line, 703, 0.5), SetUgdVal(line, 704, 0), SetUgdVal(line, 706, 0.5), SetUgdVal(line, 707, 1e9);
  SetUgdVal(line, 710, 11), SetUgdVal(line, 709, 1), SetUgdVal(line, 713, 30005);
  Set_View_Setting(33, 1);  // user graphics shown
  Saved_Views().push_back(SavedView{view_name_field("Tall"), 0, 1e9, 1, 0, 1});
  Saved_Views().push_back(SavedView{view_name_field("Flat"), 5, 7, 5, 7, 1});
  set_view(v, 0, 1000, 1000, 0);
  const ViewState& s = view_state();
  const double W = s.Pict_Width[size_t(v)], H = s.Pict_Height[size_t(v)];
  ASSERT_GT(W, 0);
  ASSERT_GT(H, 0);
  push(choose("Tall"));
  const auto start = std::chrono::steady_clock::now();
  CMD_Zoom_Saved_View();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(e().Top, 1e9);
  EXPECT_EQ(e().Bottom, 0);
  EXPECT_DOUBLE_EQ((e().Left + e().Right) / 2, 0.5);
  EXPECT_NEAR((e().Right - e().Left) / W, 1e9 / H, 1e9 / H * 1e-9);
  EXPECT_NEAR(s.Units_Per_Pixel_X[size_t(v)] / s.Units_Per_Pixel_Y[size_t(v)], 1, 1e-6);
  EXPECT_EQ(wait_state().Band_Anchor.X, e().Left);
  EXPECT_LT(seconds, 20) << "the picture of the saved view";
  std::printf("Zoom Saved View \"Tall\" and its paint: %.3f s\n", seconds);
  // A view of no size is none the picture shows: said, the view kept.
  const ViewExtents kept = e();
  take_messages();
  push(choose("Flat"));
  CMD_Zoom_Saved_View();
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Saved View Flat Has No Size The Picture Can Show - "
                                                      "The View Is Not Changed..."});
  EXPECT_EQ(e().Left, kept.Left);
  EXPECT_EQ(e().Right, kept.Right);
}

// A view whose scales its singles cannot hold, by every road that sets
// one: a saved view 1 ft by 1e300 ft or 1e300 by 1e300 passed as finite
// doubles and left the units a pixel infinite (a click at (inf, -inf)).
// Each is refused, the saved ones with the saved view's words, and the
// view keeps a finite scale and its clicks finite points.
TEST_F(ViewMemoryTest, AViewPastWhatItsScalesHoldIsRefusedByEveryRoad) {
  Saved_Views().push_back(SavedView{view_name_field("Tall"), 0, 1e300, 1, 0, 1});
  Saved_Views().push_back(SavedView{view_name_field("Vast"), 0, 1e300, 1e300, 0, 1});
  nv::model::graphic_settings().Drawing_Options[18] = 20;  // zoom by 2
  const ViewState& s = view_state();
  struct Road {
    const char* name;
    std::function<void()> go;
    std::vector<std::string> words;
  };
  auto saved = [this](const char* name) {
    return [this, name] {
      push(choose(name));
      CMD_Zoom_Saved_View();
    };
  };
  const Road roads[] = {
      {"saved Tall",
       saved("Tall"),
       {"Saved View Tall Has No Size The Picture Can Show - The View Is Not Changed..."}},
      {"saved Vast",
       saved("Vast"),
       {"Saved View Vast Has No Size The Picture Can Show - The View Is Not Changed..."}},
      {"zoom out 300 times",
       [] {
         for (int i = 0; i < 300; ++i) CMD_Zoom_Out(0);
       },
       {}},
      {"typed boxes each 1e7 times wider",
       [this] {
         for (int i = 0; i < 8; ++i) {
           const double w = (e().Right - e().Left) * 1e7;
           CMD_Zoom_W(-w, -w, w, w);
         }
       },
       {}},
      {"settings file's view",
       [this] {
         auto& g = nv::model::graphic_settings();
         g.view(151, v) = 0, g.view(152, v) = 1e300, g.view(153, v) = 1e300, g.view(154, v) = 0;
         gdi()->First_Paint_Pending = 1;
         gdi()->Form_Paint();
       },
       {}},
  };
  for (const Road& road : roads) {
    set_view(v, 0, 1000, 1000, 0);
    take_messages();
    const auto start = std::chrono::steady_clock::now();
    road.go();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(take_messages(), road.words) << road.name;
    const float ux = s.Units_Per_Pixel_X[size_t(v)], uy = s.Units_Per_Pixel_Y[size_t(v)];
    EXPECT_TRUE(std::isfinite(ux) && ux > 0 && std::isfinite(uy) && uy > 0)
        << road.name << " " << ux << " " << uy;
    const double x = Screen_To_World_X(100), y = Screen_To_World_Y(100);
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y)) << road.name << " " << x << " " << y;
    for (int i = 0; i < kZoomSlots; ++i) {
      const ZoomRect& r = s.Zoom_History[size_t(v)][size_t(i)];
      EXPECT_TRUE(std::isfinite(r.Left) && std::isfinite(r.Top) && std::isfinite(r.Right) &&
                  std::isfinite(r.Bottom))
          << road.name << " zoom history slot " << i;
    }
    std::printf("%-34s scale %g x %g, pixel (100, 100) at (%g, %g), %.3f s\n", road.name, ux, uy, x, y,
                seconds);
  }
}

TEST_F(ViewMemoryTest, ZoomToASavedViewInsideAnotherCommandsWait) {
  Saved_Views().push_back(SavedView{view_name_field("Wide"), 10, 90, 910, 20, 1});
  bind_waiting_command();
  Point3 anchor{}, entered{};
  int16_t click = -1;
  std::string label;
  push(A::run([&] {
    WaitState& w = wait_state();
    w.Band_Anchor = {11, 12, 0};
    w.Entered_Point = {13, 14, 0};
    push(choose("Wide"));
    CMD__Router(140, 0);
    anchor = w.Band_Anchor;
    entered = w.Entered_Point;
    click = w.Click_State;
    label = gdi()->LBL[1]->text().toStdString();
    ScriptedInput::post(A::click(300, 50));
  }));
  CMD__Router(1, 0);
  EXPECT_EQ(e().Left, 10);  // the zoom took place
  EXPECT_EQ(anchor.X, 11);
  EXPECT_EQ(entered.Y, 14);
  EXPECT_EQ(click, 0);
  EXPECT_EQ(label, prompt + ": ");
  // The outer wait went on to its own click.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].result, 0);
  EXPECT_EQ(seen[0].click, 1);
  EXPECT_NEAR(seen[0].x, 300, 3);
}

TEST_F(ViewMemoryTest, MarkAViewAndDeleteTheNearest) {
  CMD__Router(256, 0);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"No Marked Views Present..."});
  const int32_t a = mark(0, 400, 200, 300);
  const int32_t b = mark(600, 1000, 1000, 700);
  ASSERT_EQ(b, a + 1);
  const std::pair<int, double> want[] = {{709, 0},   {712, 1},    {711, 16768991}, {702, 3},  {713, 30005},
                                         {703, 600}, {704, 1000}, {706, 1000},     {707, 700}};
  for (const auto& [code, value] : want) EXPECT_EQ(GetUgdVal(b, code), value) << code;
  EXPECT_EQ(GetUgdVal(b, 701), GetUgdVal(a, 701) + 1);
  EXPECT_EQ(GetUgdDeleted(b), 0);
  // Each mark is an added record of its own undo step.
  ASSERT_NE(current_undo_step(), nullptr);
  EXPECT_EQ(current_undo_step()->Entry_Count, 1);
  EXPECT_EQ(current_undo_step()->Entries[1].Added, 1);
  // A click nearer the second view's centre deletes it alone.
  push(A::click(700, 600));
  CMD__Router(256, 0);
  EXPECT_EQ(GetUgdDeleted(b), -1);
  EXPECT_EQ(GetUgdDeleted(a), 0);
  // Not in the isometric view.
  Set_View_Setting(122, 1);
  CMD__Router(255, 0);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"This Function Cannot Be Used In Isometric View..."});
  EXPECT_EQ(GetUgdVal(0, 726), b);
}

TEST_F(ViewMemoryTest, WithoutMarkedViewsEveryClickBeeps) {
  add_line();
  const int before = beeps();
  push(A::click(100, 100));
  push(A::click(500, 500));
  push(A::esc());
  CMD__Router(256, 0);
  EXPECT_EQ(beeps() - before, 2);
  EXPECT_EQ(GetUgdDeleted(1), 0);
}

TEST_F(ViewMemoryTest, DeleteAllMarkedViewsIsOneUndoStep) {
  mark(0, 400, 200, 300);
  const int32_t line = add_line();
  mark(600, 1000, 1000, 700);
  mark(100, 200, 300, 100);
  const StoreSnapshot before = take_snapshot();
  nv::platform::script_answers({NV_ID_NO});
  CMD__Router(257, 0);
  EXPECT_TRUE(snapshot_differences(before, take_snapshot()).empty());
  nv::platform::script_answers({NV_ID_YES});
  CMD__Router(257, 0);
  for (int32_t i : {1, 3, 4}) EXPECT_EQ(GetUgdDeleted(i), -1) << i;
  EXPECT_EQ(GetUgdDeleted(line), 0);
  ASSERT_NE(current_undo_step(), nullptr);
  EXPECT_EQ(current_undo_step()->Ugd_Entries, 3);
  undo_last_step();
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(ViewMemoryTest, AFailedBackupKeepsTheViewsInUse) {
  Saved_Views().push_back(SavedView{view_name_field("Mine"), 0, 1, 1, 0, 1});
  ASSERT_TRUE(Write_View_File(models + "net"));
  const std::string mine = tree.read("models/net.vew");
  tree.write("models/other.vew", mine);
  tree.write("models/other.hdr", "NV10.0\r\n");
  // The backup's place is taken by a folder that cannot be written.
  tree.write("models/net.vew.bak/keep", "x");
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto& m = dynamic_cast<nv::shell::GetModel&>(d);
    nv::shell::set_combo_text(m.DAT_FILENAME, models + "other.vew");
    m.CMD_Click(0);
  };
  nv::platform::script_answers({NV_ID_YES});
  CMD__Router(281, 0);
  nv::shell::modal_driver() = nullptr;
  const auto msgs = take_messages();
  EXPECT_EQ(std::find(msgs.begin(), msgs.end(), "Views Copied..."), msgs.end());
  EXPECT_TRUE(std::any_of(msgs.begin(), msgs.end(),
                          [](const std::string& m) { return m.rfind("Error Copying ", 0) == 0; }));
  EXPECT_EQ(tree.read("models/net.vew"), mine);
  EXPECT_EQ(Saved_View_Count(), 1);
}

TEST_F(ViewMemoryTest, NamesStayInTheModelsCodePage) {
  // "Süd" and "Œuvre" as the file holds them (Windows-1252 bytes).
  const std::string sud =
                        "S\xfc"
                        "d",
                    oeuvre =
                        "\x8c"
                        "uvre";
  push(answer(1, sud));
  CMD__Router(117, 0);
  ASSERT_EQ(Saved_View_Count(), 1);
  EXPECT_EQ(nv::shell::Buffer_To_Text(Saved_Views()[1].name), sud);
  Saved_Views().push_back(SavedView{view_name_field(oeuvre), 3, 4, 5, 2, 1});
  push(A::run([] {
    QComboBox* l = gdi()->LST[0];
    const int i = l->findText(QString::fromUtf8("\xc5\x92uvre"));
    ASSERT_GE(i, 0);
    l->setCurrentIndex(i);
    wait_state().Click_State = 2;
  }));
  CMD_Zoom_Saved_View();
  EXPECT_EQ(e().Left, 3);
}

TEST_F(ViewMemoryTest, ClosingTheModelEmptiesTheList) {
  Saved_Views().push_back(SavedView{view_name_field("Mine"), 0, 1, 1, 0, 1});
  nv::shell::Drop_Model_Changes();
  nv::shell::Close_Model(1, 0);
  EXPECT_EQ(Saved_View_Count(), 0);
}

TEST_F(ViewMemoryTest, CopyViewsFromAnotherModelKeepsTheBackup) {
  Saved_Views().push_back(SavedView{view_name_field("Mine"), 0, 1, 1, 0, 1});
  ASSERT_TRUE(Write_View_File(models + "net"));
  const std::string mine = tree.read("models/net.vew");
  Saved_Views().resize(1);
  Saved_Views().push_back(SavedView{view_name_field("Theirs"), 5, 6, 7, 4, 1});
  ASSERT_TRUE(Write_View_File(models + "other"));
  const std::string theirs = tree.read("models/other.vew");
  Saved_Views().resize(1);
  Read_View_File(models + "net", 0);
  tree.write("models/net.hdr", "NV10.0\r\n");
  tree.write("models/other.hdr", "NV10.0\r\n");
  std::vector<std::string> picks = {models + "net.vew", models + "other.vew"};
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto& m = dynamic_cast<nv::shell::GetModel&>(d);
    nv::shell::set_combo_text(m.DAT_FILENAME, picks.front());
    picks.erase(picks.begin());
    m.CMD_Click(0);
  };
  nv::platform::script_answers({NV_ID_YES, NV_ID_OK, NV_ID_YES});
  CMD__Router(281, 0);
  nv::shell::modal_driver() = nullptr;
  const auto msgs = take_messages();
  EXPECT_NE(std::find(msgs.begin(), msgs.end(), "Cannot Copy From The Currently Open Model..."), msgs.end());
  EXPECT_EQ(msgs.back(), "Views Copied...");
  EXPECT_EQ(tree.read("models/net.vew"), theirs);
  EXPECT_EQ(tree.read("models/net.vew.bak"), mine);
  ASSERT_EQ(Saved_View_Count(), 1);
  EXPECT_EQ(nv::shell::Buffer_To_Text(Saved_Views()[1].name), "Theirs");
}

}  // namespace
}  // namespace nv::editor::test

namespace nv::editor::test {
namespace {

// Pictures for a person to look at (NV_SHOT_DIR set): the marked views on
// the map with the saved views offered at the prompt, and the shift dialog.
TEST_F(ViewMemoryTest, Screenshots) {
  const char* dir = std::getenv("NV_SHOT_DIR");
  if (!dir) GTEST_SKIP();
  auto shot = [&](QWidget* w, const char* name) {
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    w->window()->grab().save(QString("%1/%2.png").arg(dir).arg(name));
    if (std::getenv("NV_SHOT_IMPORT"))
      std::system(QString("import -window root %1/%2_root.png").arg(dir).arg(name).toLatin1().constData());
  };
  gdi()->resize(1100, 760);
  Set_View_Setting(5, 0xFFFFFF);
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  mark(100, 900, 400, 600);
  mark(550, 450, 950, 150);
  set_view(v, -100, 1100, 1100, -100);
  Saved_Views().push_back(SavedView{view_name_field("North Side"), 100, 900, 400, 600, 1});
  Saved_Views().push_back(SavedView{view_name_field("South East Corner Of The Town"), 550, 450, 950, 150, 1});
  Paint_Image(1, 0);
  push(A::run([&] {
    gdi()->LST[0]->showPopup();
    shot(gdi(), "saved_view_prompt");
    gdi()->LST[0]->hidePopup();
    ScriptedInput::post(A::esc());
  }));
  CMD__Router(140, 0);
  nv::shell::modal_driver() = [&](QDialog& d) {
    d.show();
    shot(&d, "shift_dialog");
    d.reject();
  };
  CMD__Router(149, 0);
  nv::shell::modal_driver() = nullptr;
}

}  // namespace
}  // namespace nv::editor::test
