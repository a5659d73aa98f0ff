// The prompt bar, the wait and its answers, keys, the command line, and a
// command waiting while other input arrives.
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QToolTip>

#include "editor/tests/editor_window_support.h"
#include "platform/qt/twips.h"
#include "shell/CMND.h"
#include "shell/Norvanta.h"

namespace nv::editor::test {
namespace {

using A = ScriptedAnswer;
using nv::model::graphic_settings;

class WaitTest : public EditorWindowTest {
 protected:
  GDI* g = nullptr;
  std::string text;
  void SetUp() override {
    EditorWindowTest::SetUp();
    g = open_editor();
    ASSERT_NE(g, nullptr);
    set_view(view_state().View_Tab, 0, 500, 1000, 0);
    bind_waiting_command();
  }
};

TEST_F(WaitTest, BarLayouts) {
  std::string p = "Select A Node...";
  g->GDI_Make_Cmd_Line(p, "x", 0, "", 0);
  EXPECT_TRUE(g->LBL[1]->isVisible());
  EXPECT_FALSE(g->GDI_TXT->isVisible());
  EXPECT_EQ(g->LBL[1]->text().toStdString(), "Select A Node...");
  EXPECT_EQ(nv::shell::helper_globals().Editor_Hint_Text, " Select A Node... ");
  GDI_Clear_CMD_Line();
  p = "Pipe Length";
  g->GDI_Make_Cmd_Line(p, "250", 0, "", 0);
  EXPECT_EQ(g->LBL[1]->text().toStdString(), "Pipe Length: ");
  ASSERT_TRUE(g->GDI_TXT->isVisible());
  EXPECT_EQ(g->GDI_TXT->text().toStdString(), "250");
  EXPECT_EQ(g->GDI_TXT->selectedText().toStdString(), "250");
  GDI_Clear_CMD_Line();
  // Mode 1 shows nothing but the hint.
  p = "Working";
  g->GDI_Make_Cmd_Line(p, "", 1, "", 0);
  EXPECT_FALSE(g->LBL[1]->isVisible());
  EXPECT_EQ(nv::shell::helper_globals().Editor_Hint_Text, " Working ");
  // Mode 2 selects by text, mode -2 by code.
  p = "Line Color";
  g->GDI_Make_Cmd_Line(p, "Selected Color", 2, "PIPE_COLOR-", 0);
  ASSERT_TRUE(g->LST[2]->isVisible());
  EXPECT_EQ(g->LST[2]->currentText().toStdString(), "Selected Color");
  g->GDI_Make_Cmd_Line(p, "-2", -2, "PIPE_COLOR-", 0);
  EXPECT_EQ(g->LST[2]->currentText().toStdString(), "Pipe Property Table");
  // Clearing keeps the visible list's text.
  GDI_Clear_CMD_Line();
  EXPECT_EQ(wait_state().Last_List_Choice, "Pipe Property Table");
  EXPECT_FALSE(g->LST[2]->isVisible());
}

// The pointer's coordinates share the prompt line with the prompt: they
// begin right of the prompt and its answer box, shown from their start,
// and take the whole line again once the bar is clear.
TEST_F(WaitTest, PromptLineTextNeverRunsUnderThePrompt) {
  QLineEdit* line = g->PNL0;
  auto text_left = [&] { return line->mapTo(g->client, QPoint(line->textMargins().left(), 0)).x(); };
  auto right_of = [&](QWidget* w) { return w->geometry().right(); };
  struct {
    const char* prompt;
    const char* text;
    int16_t mode;
    const char* list;
  } cases[] = {
      {"Select A Node...", "", 0, ""}, {"Pipe Length", "250", 0, ""}, {"Line Color", "", 2, "PIPE_COLOR-"}};
  for (const auto& c : cases) {
    std::string p = c.prompt;
    g->GDI_Make_Cmd_Line(p, c.text, c.mode, c.list, 0);
    g->PICT_MouseMove(0, 0, 0, 40, 30);
    ASSERT_EQ(line->text().toStdString().rfind(" X = ", 0), 0u) << c.prompt;
    EXPECT_EQ(line->cursorPosition(), 0) << c.prompt;
    EXPECT_GT(text_left(), right_of(g->LBL[1])) << c.prompt;
    for (QWidget* w : {static_cast<QWidget*>(g->GDI_TXT), static_cast<QWidget*>(g->LST[2])})
      if (w->isVisibleTo(g->client)) {
        EXPECT_GT(text_left(), right_of(w)) << c.prompt;
      }
    GDI_Clear_CMD_Line();
    EXPECT_LT(text_left(), right_of(g->LBL[1])) << c.prompt;
  }
}

// The hint beside the pointer follows the prompt without a move of the
// mouse, so a finished command leaves no stale "Select ..." on the view.
TEST_F(WaitTest, HintOnShowTakesEachNewPrompt) {
  QLabel* hint = g->PICT[0]->hint;
  hint->setText("Select Location For Upper-Left Corner...");
  hint->show();
  std::string p = "Text Height, FT";
  g->GDI_Make_Cmd_Line(p, "6", 0, "", 0);
  EXPECT_EQ(hint->text().toStdString(), " Text Height, FT ");
  GDI_Clear_CMD_Line();
  EXPECT_EQ(hint->text().toStdString(), nv::shell::helper_globals().Editor_Hint_Text);
  EXPECT_EQ(hint->text().toStdString().find("Select Location"), std::string::npos);
}

// Near the view's right or bottom edge the hint goes to the pointer's
// other side, whole, instead of being cut off by the edge.
TEST_F(WaitTest, HintStaysInsideTheView) {
  ViewPicture* pict = g->PICT[0];
  QLabel* hint = pict->hint;
  Set_Idle_Prompt(" Click To Edit Or Select A Command ");
  const float W = float(pict->width()), H = float(pict->height());
  struct {
    float x, y;
    bool left, above;
  } cases[] = {{W / 4, H / 4, false, false},
               {W - 5, H / 4, true, false},
               {W / 4, H - 5, false, true},
               {W - 5, H - 5, true, true}};
  for (const auto& c : cases) {
    g->PICT_MouseMove(0, 0, 0, c.x, c.y);
    ASSERT_TRUE(hint->isVisible());
    const QRect r = hint->geometry();
    EXPECT_TRUE(pict->rect().contains(r)) << c.x << "," << c.y;
    EXPECT_EQ(r.right() < c.x, c.left) << c.x << "," << c.y;
    EXPECT_EQ(r.bottom() < c.y, c.above) << c.x << "," << c.y;
  }
}

// A longer prompt taken while the mouse rests (a node placed, its data
// asked for) is placed by its own width: with the pointer in the middle
// right of the view it turns to the pointer's left, whole.
TEST_F(WaitTest, ANewPromptWhileTheMouseRestsStaysInsideTheView) {
  ViewPicture* pict = g->PICT[0];
  QLabel* hint = pict->hint;
  Set_Idle_Prompt(" Click To Edit Or Select A Command ");
  const float W = float(pict->width()), H = float(pict->height());
  const float x = W * 0.7f, y = H / 2;
  g->PICT_MouseMove(0, 0, 0, x, y);
  ASSERT_TRUE(hint->isVisible());
  for (const char* prompt : {"Enter The New Node Data - Or Right-Click To Continue...",
                             "Enter The New Pipe Data - Or Right-Click To Finish..."}) {
    Set_Idle_Prompt(prompt);
    const QRect r = hint->geometry();
    EXPECT_EQ(hint->text().toStdString(), prompt);
    EXPECT_GT(r.width(), int(W * 0.3f)) << "the view is too wide for this case";
    EXPECT_TRUE(pict->rect().contains(r)) << prompt << " cut by the view's edge";
    EXPECT_LT(r.right(), x) << prompt;
  }
}

// One hint at a time, and none once the pointer has left the view.
TEST_F(WaitTest, TheHintIsTheOnlyOneAndLeavesWithThePointer) {
  ViewPicture* pict = g->PICT[0];
  nv::shell::settings_globals().Preferences[2] = 1;  // tooltips on
  g->Set_GDI_Tips();
  ASSERT_FALSE(pict->toolTip().isEmpty()) << "the view has a tooltip of its own";
  std::string p = "Select A Node...";
  g->GDI_Make_Cmd_Line(p, "", 0, "", 0);
  g->PICT_MouseMove(0, 0, 0, 40, 40);
  ASSERT_TRUE(pict->hint->isVisible());
  QHelpEvent tip(QEvent::ToolTip, QPoint(40, 40), pict->mapToGlobal(QPoint(40, 40)));
  QApplication::sendEvent(pict, &tip);
  EXPECT_FALSE(QToolTip::isVisible()) << "the view's tooltip over the hint";
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(pict, &leave);
  EXPECT_FALSE(pict->hint->isVisible()) << "left painted after the pointer went";
  GDI_Clear_CMD_Line();
}

TEST_F(WaitTest, LongPromptsAreShortenedAndNarrowWindowsBeep) {
  std::string p = std::string(400, 'M') + "...";
  g->GDI_Make_Cmd_Line(p, "", 0, "", 0);
  EXPECT_LT(p.size(), 400u);
  EXPECT_EQ(p.substr(p.size() - 3), "...");
  EXPECT_TRUE(g->LBL[1]->isVisible());
  GDI_Clear_CMD_Line();
  nv::shell::set_outer_geometry_twips(g, nv::shell::TwipsRect{0, 0, 900, 3000});
  const int before = beeps();
  std::string q = "Select A Node...";
  g->GDI_Make_Cmd_Line(q, "", 0, "", 0);
  EXPECT_EQ(beeps(), before + 1);
  EXPECT_FALSE(g->LBL[1]->isVisible());
  EXPECT_EQ(q, "Select A Node...");
}

TEST_F(WaitTest, EveryAnswersClickState) {
  struct {
    A answer;
    int16_t click;
  } cases[] = {{A::click(100, 100), 1},
               {A::click(100, 100, Qt::ShiftModifier), 4},
               {A::click(100, 100, Qt::ControlModifier), 6},
               {A::click(100, 100, Qt::ShiftModifier | Qt::ControlModifier), 7},
               {A::click(100, 100, Qt::AltModifier), 5},
               {A::click(100, 100, Qt::ShiftModifier | Qt::AltModifier), 9},
               {A::click(100, 100, Qt::ControlModifier | Qt::AltModifier), 8},
               {A::click(100, 100, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 1},
               {A::click(100, 100, Qt::NoModifier, Qt::Key_P), 9},
               {A::click(100, 100, Qt::NoModifier, Qt::Key_W), 4},
               {A::right_click(100, 100), 2},
               {A::key_press(Qt::Key_Return), 2}};
  for (auto& c : cases) {
    seen.clear();
    push(c.answer);
    CMD__Router(1, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].result, 0);
    EXPECT_EQ(seen[0].click, c.click) << int(c.answer.kind) << " " << int(c.answer.modifiers);
    EXPECT_EQ(Cmd_Active(), 0);
    EXPECT_EQ(command_state().Running_Cmd, 0);
  }
  // The click's world point.
  seen.clear();
  push(A::click(250, 100));
  CMD__Router(1, 0);
  EXPECT_NEAR(seen[0].x, 250, 1.5);
  EXPECT_NEAR(seen[0].y, 100, 1.5);
  EXPECT_EQ(wait_state().Held_Key, -1);
}

TEST_F(WaitTest, ListChoicesAndTypedText) {
  editor_seams().methods["CMD_Add_Pipe"] = [this](MethodCall&) {
    std::string p = "Line Color";
    gdi()->GDI_Make_Cmd_Line(p, "", 2, "PIPE_COLOR-", 0);
    Seen s;
    s.result = GDI_Mouse_Wait(0, 1, 1, 1, 0);
    s.click = wait_state().Click_State;
    seen.push_back(s);
    // The list's answer, not what the hidden text box held from before.
    text = gdi()->entry_text();
    p = "Length";
    gdi()->GDI_Make_Cmd_Line(p, "", 0, "", 0);
    s.result = GDI_Mouse_Wait(0, 1, 1, 1, 0);
    s.click = wait_state().Click_State;
    seen.push_back(s);
    text += "|" + gdi()->entry_text();
  };
  g->GDI_TXT->setText("ADDIMAGE");
  push(A::choice(2, 0));
  push(A::typed("12.5"));
  CMD__Router(1, 0);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].click, 2);
  EXPECT_EQ(seen[1].click, 2);
  EXPECT_EQ(text, "Facility Table|12.5");
  EXPECT_FALSE(g->GDI_TXT->isVisible());  // the wait cleared the bar
}

// A click carried from a new item's data entry answers the next wait for
// a point, never a prompt for a typed value (no pick pointer): that prompt
// takes what is typed, and the carried click is dropped.
TEST_F(WaitTest, ACarriedClickIsNoAnswerToATypedValuePrompt) {
  editor_seams().methods["CMD_Add_Pipe"] = [this](MethodCall&) {
    WaitState& w = wait_state();
    w.Carried_Click = 1;
    w.Carried_Point.X = 5;
    w.Carried_Point.Y = 5;
    std::string p = "Scale Factor";
    gdi()->GDI_Make_Cmd_Line(p, "1.5", 0, "", 0);
    Seen s;
    s.result = GDI_Mouse_Wait(0, 0, 0, 1, 0);
    s.click = wait_state().Click_State;
    seen.push_back(s);
    text = gdi()->entry_text();
    EXPECT_EQ(w.Carried_Click, 0);
  };
  push(A::typed("2"));
  CMD__Router(1, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].click, 2);  // answered as typed, with Return
  EXPECT_EQ(text, "2");
}

TEST_F(WaitTest, EscCancelsUnlessAPanelEditorTakesIt) {
  push(A::esc());
  CMD__Router(1, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].result, -1);
  EXPECT_EQ(seen[0].dialog, -1);
  EXPECT_FALSE(g->LBL[1]->isVisible());
  EXPECT_EQ(Cmd_Active(), 0);
  // The panel's list editor takes the first Esc, the second cancels.
  seen.clear();
  g->GRD_LST->show();
  push(A::run([] {
    ScriptedInput::post(A::esc());
    QTimer::singleShot(50, [] {
      EXPECT_FALSE(gdi()->GRD_LST->isVisible());
      EXPECT_EQ(wait_state().Click_State, 0);
      ScriptedInput::post(A::esc());
    });
  }));
  CMD__Router(1, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].result, -1);
  // An Esc a data-panel editor handled itself only re-arms.
  seen.clear();
  wait_state().Esc_Armed = 0;
  push(A::run([] {
    ScriptedInput::post(A::esc());
    QTimer::singleShot(50, [] {
      EXPECT_EQ(wait_state().Esc_Armed, 1);
      ScriptedInput::post(A::esc());
    });
  }));
  CMD__Router(1, 0);
  EXPECT_EQ(seen[0].result, -1);
}

TEST_F(WaitTest, MultiPickLoopsEnd) {
  editor_seams().methods["CMD_Add_Pipe"] = [this](MethodCall&) {
    command_state().Multi_Pick_Loop = 1;
    for (int i = 0; i < 5; ++i) {
      std::string p = "Select Pipes...";
      gdi()->GDI_Make_Cmd_Line(p, "", 0, "", 0);
      Seen s;
      s.result = GDI_Mouse_Wait(0, 1, 0, 1, 0);
      s.click = wait_state().Click_State;
      s.dialog = nv::shell::settings_globals().Dialog_Result;
      seen.push_back(s);
      if (s.result != 0 || s.dialog == 45) break;
    }
  };
  struct {
    A end;
  } cases[] = {{A::right_click(10, 10)}, {A::key_press(Qt::Key_E)}};
  for (auto& c : cases) {
    seen.clear();
    push(A::click(10, 10));
    push(c.end);
    CMD__Router(1, 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].result, 0);
    EXPECT_EQ(seen[1].dialog, 45);
    EXPECT_EQ(seen[1].click, 1);
    EXPECT_EQ(command_state().Multi_Pick_Loop, 0);
  }
}

TEST_F(WaitTest, CommandLineRoutesAndKeepsAHistory) {
  // Routing is what is tried here: the zoom's own prompt for its centre
  // would wait for a click no one gives.
  editor_seams().methods["CMD_Zoom_In"] = [](MethodCall&) {};
  std::vector<std::string> routed;
  editor_seams().on_call = [&](const MethodCall& c) { routed.push_back(c.name); };
  auto type = [&](const char* text) {
    g->CMD_LINE->setEditText(text);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(g->CMD_LINE, &down);
  };
  type("zi");
  type("repaint");
  type("zi");
  const int before = beeps();
  type("nonsense");
  EXPECT_EQ(beeps(), before + 1);
  EXPECT_EQ(routed, (std::vector<std::string>{"CMD_Zoom_In", "Paint_Image", "CMD_Zoom_In"}));
  ASSERT_EQ(g->CMD_LINE->count(), 2);
  EXPECT_EQ(g->CMD_LINE->itemText(0).toStdString(), "repaint");
  EXPECT_EQ(g->CMD_LINE->itemData(0).toInt(), 6);
  EXPECT_EQ(g->CMD_LINE->itemText(1).toStdString(), "zi");
  // Typed while a command waits: the typed command does not answer the
  // wait; a refused one only beeps, a transparent one runs inside it.
  routed.clear();
  push(A::run([&] {
    type("repaint");
    type("nonsense");
    EXPECT_EQ(wait_state().Click_State, 0);
    ScriptedInput::post(A::click(5, 5));
  }));
  CMD__Router(1, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].click, 1);
  EXPECT_NE(std::find(routed.begin(), routed.end(), "Paint_Image"), routed.end());
  // With an empty command line, Enter answers the wait.
  seen.clear();
  push(A::run([&] { type(""); }));
  CMD__Router(1, 0);
  EXPECT_EQ(seen[0].click, 2);
}

// A caption typed in full runs its own command, though the box completes
// it from its history to a longer one; and a command typed while another
// waits ends that one and then starts.
TEST_F(WaitTest, ATypedCaptionRunsItsOwnCommandAndEndsAWaitingOne) {
  make_model({{0, 0}, {10, 0}}, {{1, 2}});
  std::vector<std::string> routed;
  for (const char* m : {"CMD_Add_Multi_C", "CMD_Add_Multi_C_Auto", "CMD_Del_Pipe"})
    editor_seams().methods[m] = [](MethodCall&) {};
  editor_seams().on_call = [&](const MethodCall& c) {
    if (c.name != "Paint_Image") routed.push_back(c.name);
  };
  QLineEdit* edit = g->CMD_LINE->lineEdit();
  ASSERT_NE(edit, nullptr);
  // Keys go to the box as the keyboard's do; it hands its edit the text.
  auto send_key = [&](int key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(g->CMD_LINE, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(g->CMD_LINE, &up);
  };
  auto type = [&](const QString& text) {
    edit->clear();
    for (QChar c : text) send_key(c == ' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode()), QString(c));
    send_key(Qt::Key_Return, "\r");
  };
  type("Add Multiple Customers - Auto Assign Main");
  ASSERT_EQ(routed, std::vector<std::string>{"CMD_Add_Multi_C_Auto"});
  routed.clear();
  g->CMD_LINE->setFocus();
  edit->clear();
  for (QChar c : QString("Add Multiple Customers"))
    send_key(c == ' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode()), QString(c));
  // The box offers the longer caption, its tail selected.
  EXPECT_EQ(g->CMD_LINE->currentText().toStdString(), "Add Multiple Customers - Auto Assign Main");
  EXPECT_TRUE(edit->hasSelectedText());
  send_key(Qt::Key_Return, "\r");
  EXPECT_EQ(routed, std::vector<std::string>{"CMD_Add_Multi_C"});
  // Typed while Add 2-Point Pipe waits for its first point.
  routed.clear();
  seen.clear();
  push(A::run([&] { type("Delete Pipe"); }));
  CMD__Router(1, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].dialog, -1);  // the waiting command was ended
  QElapsedTimer t;
  t.start();
  while (routed.size() < 2 && t.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(routed, (std::vector<std::string>{"CMD_Add_Pipe", "CMD_Del_Pipe"}));
  EXPECT_EQ(Cmd_Active(), 0);
}

TEST_F(WaitTest, ViewKeys) {
  int16_t last_routed = -1;
  editor_seams().on_call = [&](const MethodCall& c) {
    if (c.name == "CMD_Add_Pipe") last_routed = 1;
    if (c.name == "CMD_Undo") last_routed = 220;
    if (c.name == "CMD_Find_General") last_routed = 191;
  };
  // The general find would wait for its answer; only its routing counts here.
  editor_seams().methods["CMD_Find_General"] = [](MethodCall&) {};
  // Enter on the idle view repeats the last command.
  push(A::click(1, 1));
  CMD__Router(1, 0);
  last_routed = -1;
  push(A::click(1, 1));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(g->current_picture(), &enter);
  EXPECT_EQ(last_routed, 1);
  // Ctrl+Z undoes and Ctrl+F finds, through the router.
  QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QString(QChar(26)));
  QApplication::sendEvent(g->current_picture(), &undo);
  EXPECT_EQ(last_routed, 220);
  QKeyEvent find(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier, QString(QChar(6)));
  QApplication::sendEvent(g->current_picture(), &find);
  EXPECT_EQ(last_routed, 191);
  EXPECT_EQ(command_state().Last_Cmd, 191);
  // A held key is seen until its release.
  QKeyEvent down(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, "n");
  QApplication::sendEvent(g->current_picture(), &down);
  EXPECT_EQ(wait_state().Held_Key, 78);
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_N, Qt::NoModifier, "n");
  QApplication::sendEvent(g->current_picture(), &up);
  EXPECT_EQ(wait_state().Held_Key, -1);
  // The arrow keys pan while the pointer is over the view.
  wait_state().View_Has_Pointer = 1;
  graphic_settings().Drawing_Options[20] = 10;
  const double left = view_state().View_Extents[current_view()].Left;
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QApplication::sendEvent(g->current_picture(), &right);
  EXPECT_NEAR(view_state().View_Extents[current_view()].Left - left, 0.1 * View_Width(current_view()), 1e-6);
}

TEST_F(WaitTest, ARefusedCommandLeavesTheWaitingOneAlone) {
  int refused_runs = 0;
  editor_seams().methods["CMD_Del_Pipe"] = [&](MethodCall&) { ++refused_runs; };
  make_model({{0, 0}, {10, 0}}, {{1, 2}});
  push(A::run([this] {
    const WaitState before = wait_state();
    const int16_t active = Cmd_Active();
    const int b = beeps();
    CMD__Router(7, 0);  // Delete Pipe while Add 2-Point Pipe waits
    CMD__Router(1, 0);  // and the same command again
    EXPECT_EQ(beeps(), b + 2);
    EXPECT_EQ(Cmd_Active(), active);
    EXPECT_LT(Cmd_Active(), 0);
    EXPECT_EQ(command_state().Running_Cmd, 1);
    EXPECT_EQ(wait_state().Band_Type, before.Band_Type);
    EXPECT_EQ(wait_state().Click_State, 0);
    ScriptedInput::post(A::click(3, 3));
  }));
  CMD__Router(1, 0);
  EXPECT_EQ(refused_runs, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].click, 1);
}

TEST_F(WaitTest, ATransparentZoomRunsInsideAWait) {
  // Zoom in about a picked point: the pick is the light one inside
  // another command's wait.
  int zooms = 0, second_pick = 0;
  editor_seams().methods["CMD_Zoom_In"] = [&](MethodCall&) {
    if (Cmd_Active() < 0 && Transparent_Pick() == 0) ++zooms;
  };
  editor_seams().methods["CMD_Zoom_Out"] = [&](MethodCall&) { second_pick = Transparent_Pick(); };
  wait_state().Band_Anchor = Point3{7, 8, 0};
  editor_seams().methods["CMD_Add_Pipe"] = [this](MethodCall&) {
    wait_state().Band_Anchor = Point3{7, 8, 0};
    std::string p = "To Node Location";
    gdi()->GDI_Make_Cmd_Line(p, "", 0, "", 0);
    Seen s;
    s.result = GDI_Mouse_Wait(2, 2, 0, 1, 0);
    s.click = wait_state().Click_State;
    seen.push_back(s);
  };
  push(A::run([&] {
    QTimer::singleShot(0, [&] { CMD__Router(3, 0); });  // waits for its own pick
  }));
  // The zoom's pick: while it waits, a second transparent pick is refused.
  push(A::run([&] {
    CMD__Router(4, 0);
    EXPECT_EQ(second_pick, -1);
    EXPECT_EQ(wait_state().Band_Anchor.X, 7);
    ScriptedInput::post(A::click(50, 50));
    QTimer::singleShot(100, [] {
      // The outer command is still waiting: now its answer.
      EXPECT_EQ(wait_state().Wait_Depth, 1);
      EXPECT_LT(Cmd_Active(), 0);
      EXPECT_EQ(command_state().Running_Cmd, 1);
      ScriptedInput::post(A::right_click(60, 60));
    });
  }));
  CMD__Router(1, 0);
  EXPECT_EQ(zooms, 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].click, 2);
  EXPECT_EQ(command_state().Last_Cmd, 1);
}

TEST_F(WaitTest, AFailingTransparentCommandLeavesTheWaitAlone) {
  editor_seams().methods["CMD_Zoom_Out"] = [](MethodCall&) { throw std::runtime_error("zoom"); };
  push(A::run([] {
    wait_state().Band_Anchor = Point3{4, 5, 0};
    const int16_t active = Cmd_Active();
    CMD__Router(4, 0);
    EXPECT_EQ(Cmd_Active(), active);
    EXPECT_EQ(command_state().Running_Cmd, 1);
    EXPECT_EQ(wait_state().Band_Type, 2);
    EXPECT_EQ(wait_state().Band_Anchor.X, 4);
    EXPECT_EQ(command_state().Last_Cmd, -1);
    ScriptedInput::post(A::click(1, 1));
  }));
  CMD__Router(1, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].result, 0);
  EXPECT_EQ(command_state().Last_Cmd, 1);
}

TEST_F(WaitTest, ATransparentPickFromIdleCountsAsActive) {
  std::vector<int16_t> during;
  editor_seams().methods["CMD_Zoom_In"] = [&](MethodCall&) {
    std::string p = "Select Center Of Zoom Area...";
    gdi()->GDI_Make_Cmd_Line(p, "", 0, "", 0);
    GDI_Mouse_Wait(0, 2, 1, 1, 0);
  };
  int del_runs = 0;
  editor_seams().methods["CMD_Del_Pipe"] = [&](MethodCall&) { ++del_runs; };
  make_model({{0, 0}, {10, 0}}, {{1, 2}});
  nv::shell::Norvanta* main = nv::shell::main_window();
  push(A::run([&] {
    during.push_back(Cmd_Active());
    CMD__Router(7, 0);  // refused: the zoom's pick is waiting
    // The File menu may not close the model now.
    main->mnuFile_Click();
    during.push_back(main->mnuF[14]->isEnabled() ? 1 : 0);
    ScriptedInput::post(A::click(20, 20));
  }));
  CMD__Router(3, 0);
  EXPECT_EQ(during, (std::vector<int16_t>{-1, 0}));
  EXPECT_EQ(del_runs, 0);
  EXPECT_EQ(Cmd_Active(), 0);
  EXPECT_EQ(command_state().Running_Cmd, 0);
}

TEST_F(WaitTest, AnAbortedWaitDoesNotLetAnotherCommandIn) {
  int del_runs = 0;
  editor_seams().methods["CMD_Del_Pipe"] = [&](MethodCall&) { ++del_runs; };
  make_model({{0, 0}, {10, 0}}, {{1, 2}});
  picks = 2;
  // The first wait is cancelled; the command asks once more ("try
  // again"), and a command routed then is still refused.
  editor_seams().methods["CMD_Add_Pipe"] = [&](MethodCall&) {
    for (int i = 0; i < 2; ++i) {
      std::string p = "From Node Location";
      gdi()->GDI_Make_Cmd_Line(p, "", 0, "", 0);
      Seen s;
      s.result = GDI_Mouse_Wait(2, 2, 0, 1, 0);
      seen.push_back(s);
    }
  };
  push(A::run([] {
    CMD_CANCEL();
    CMD__Router(7, 0);  // in the same pump as the cancel
  }));
  push(A::run([] {
    CMD__Router(7, 0);
    ScriptedInput::post(A::click(1, 1));
  }));
  CMD__Router(1, 0);
  EXPECT_EQ(del_runs, 0);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].result, -1);
  EXPECT_EQ(seen[1].result, 0);
  EXPECT_EQ(Cmd_Active(), 0);
}

TEST_F(WaitTest, ClosingTheEditorDuringAWaitBeeps) {
  push(A::run([this] {
    const int b = beeps();
    gdi()->close();
    EXPECT_EQ(beeps(), b + 1);
    EXPECT_NE(gdi(), nullptr);
    ScriptedInput::post(A::click(1, 1));
  }));
  CMD__Router(1, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].result, 0);
  EXPECT_TRUE(gdi()->isVisible());
}

TEST_F(WaitTest, AutoSaveWaitsForTheCommand) {
  nv::shell::settings_globals().Preferences[5] = 1;
  nv::shell::model_io_state().Model_Saved = 0;
  nv::shell::CMND& c = nv::shell::cmnd();
  int asked_during = 0;
  push(A::run([&] {
    c.Auto_Save_Count = 5;
    nv::platform::recorded_messages().clear();
    c.TMR_SAVE_Timer();
    asked_during = int(nv::platform::recorded_messages().size());
    ScriptedInput::post(A::click(1, 1));
  }));
  CMD__Router(1, 0);
  EXPECT_EQ(asked_during, 0);
  // The first tick after the command asks.
  nv::platform::script_answers({NV_ID_NO});
  nv::shell::model_io_state().Model_Saved = 0;
  c.TMR_SAVE_Timer();
  EXPECT_EQ(nv::platform::recorded_messages().size(), 1u);
}

TEST_F(WaitTest, ClosingTheMainWindowDuringAWait) {
  nv::platform::script_answers({NV_ID_YES});
  push(A::run([] { nv::shell::main_window()->close(); }));
  CMD__Router(1, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].result, -1);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  EXPECT_EQ(Cmd_Active(), 0);
}

}  // namespace
}  // namespace nv::editor::test
