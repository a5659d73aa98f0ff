#include "base/shell_helpers.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <set>

#include "base/form_placement.h"
#include "base/library_imports.h"
#include "base/qt_platform_hooks.h"
#include "base/shell_globals.h"
#include "shell/tests/shell_test_support.h"

namespace nv::shell {
namespace {

class ShellHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    test::app();
    test::reset_all();
    reset_library_imports();
  }
  void TearDown() override { reset_library_imports(); }
};

TEST_F(ShellHelpers, BusyPointerParksTheAutoSaveHold) {
  HelperGlobals& h = helper_globals();
  h.Auto_Save_Hold = 1;
  EXPECT_EQ(Set_Busy_Pointer(-1), kPointerDefault);
  EXPECT_EQ(h.Auto_Save_Hold, 0);
  EXPECT_EQ(h.Busy_Flag, 0);
  EXPECT_EQ(Set_Busy_Pointer(0), kPointerHourglass);
  EXPECT_EQ(h.Auto_Save_Hold, 1);
  EXPECT_EQ(h.Mouse_Pointer, kPointerDefault);
  // -2 sets the flag, -1 leaves it, 0 clears it and the hint.
  h.Editor_Hint_Text = "Pick a node";
  Set_Busy_Pointer(-2);
  EXPECT_EQ(h.Busy_Flag, 1);
  Set_Busy_Pointer(-1);  // parks the 0 left by the first
  EXPECT_EQ(h.Busy_Flag, 1);
  Set_Busy_Pointer(0);
  EXPECT_EQ(h.Busy_Flag, 0);
  EXPECT_EQ(h.Auto_Save_Hold, 0);
  EXPECT_EQ(h.Editor_Hint_Text, "");
  EXPECT_EQ(Set_Busy_Pointer(1), kPointerDefault);
  EXPECT_EQ(h.Mouse_Pointer, kPointerArrow);
}

struct Recorded {
  int32_t item = -1;
  std::string text;
  int calls = 0;
};
Recorded& recorded() {
  static Recorded r;
  return r;
}

TEST_F(ShellHelpers, SolutionState) {
  recorded() = {};
  StoreImports s;
  s.SetHdrVal = [](int16_t item, const char* text) {
    recorded().item = item;
    recorded().text = text;
    ++recorded().calls;
    return int32_t(std::strlen(text));
  };
  // The header's item 98 holds what was last written to it.
  s.GetHdrVal = [](int16_t, char* b) {
    std::strcpy(b, recorded().text.c_str());
    return int32_t(recorded().text.size());
  };
  use_fake_imports(s, {});
  std::vector<std::string> seen;
  auto& sm = neighbour_seams();
  sm.Set_Editor_Solution_Images = [&](int16_t st) { seen.push_back("images" + std::to_string(st)); };
  sm.Set_Header_View_Solution_Cell = [&](const std::string& t) { seen.push_back("cell " + t); };
  sm.Get_Hdr_Text = [](int16_t item) { return item == 98 ? std::string("solved") : std::string(); };
  sm.Set_Design_Status_Icon = [&](int16_t& f) { seen.push_back("design" + std::to_string(f)); };
  // Editor closed: the flag, and the stale mark over the solve's date, as
  // the saved model reads its state from it.
  recorded().text = "On 12/31/26 At 12:00:00";
  Set_Solution_State(0);
  EXPECT_EQ(helper_globals().Solution_Current, 0);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(recorded().item, 98);
  EXPECT_EQ(recorded().text, "*** Data Was Changed Since Solution");
  // Editor open: images too, and the header item only for a stale solution.
  recorded() = {};
  recorded().text = "On 12/31/26 At 12:00:00";
  auto& table = form_placement_state().Form_Table;
  table[kFormGDI].open = -1;
  Set_Solution_State(1);
  EXPECT_EQ(recorded().calls, 0);
  Set_Solution_State(0);
  EXPECT_EQ(recorded().item, 98);
  EXPECT_EQ(recorded().text, "*** Data Was Changed Since Solution");
  EXPECT_EQ(seen, (std::vector<std::string>{"images1", "images0"}));
  // A header that already says there is no current solution keeps its
  // words: the editor opened on an unsolved model changes nothing to save.
  for (const char* held : {"*** Data Was Changed Since Solution", "*** Not Solved Yet ***", ""}) {
    recorded().text = held;
    const int calls = recorded().calls;
    Set_Solution_State(0);
    EXPECT_EQ(recorded().calls, calls) << held;
    EXPECT_EQ(recorded().text, held);
  }
  // Header view open and a design method: the cell and the stale icon.
  seen.clear();
  table[kFormGDI].open = 0;
  table[kFormViewHdr].open = 1;
  model_values().Design_Method = 102;
  Set_Solution_State(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"cell solved", "design0"}));
  model_values().Design_Method = 104;
  seen.clear();
  Set_Solution_State(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"cell solved"}));
}

TEST_F(ShellHelpers, PathHelpers) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"/home/u/Models/net.hdr", "/home/u/Models", "NET"},
      {"C:\\Models\\net.hdr", "C:\\Models", "NET"},
      {"table.dbf", "", "TABLE"},
      {"/data/noext", "/data", "NOEXT"},
      {"", "", ""},
      {"   ", "", "   "},
      {"/data/archive.html", "/data", "ARCHIVE.HTML"},  // only a short extension is cut
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Get_Path_Folder(c.path), c.folder) << c.path;
    EXPECT_EQ(Get_Name_Upper(c.path), c.name) << c.path;
  }
}

TEST_F(ShellHelpers, TabKeyMovesTheFocus) {
  QWidget w;
  auto* layout = new QVBoxLayout(&w);
  auto* a = new QLineEdit;
  auto* b = new QLineEdit;
  layout->addWidget(a);
  layout->addWidget(b);
  w.show();
  QApplication::setActiveWindow(&w);
  a->setFocus();
  QCoreApplication::processEvents();
  if (QApplication::focusWidget() != a) GTEST_SKIP() << "no focus on this platform";
  Send_Tab_Key();
  EXPECT_EQ(QApplication::focusWidget(), b);
}

// Every library's copy is bound to hand its calls on to the program's hooks.
TEST_F(ShellHelpers, LibraryCopiesForwardToTheProgram) {
  static const NvPlatformHooks* bound[2] = {nullptr, nullptr};
  StoreImports s;
  s.NvSetPlatformHooks = [](const NvPlatformHooks* h) { bound[0] = h; };
  SolverImports v;
  v.NvSetPlatformHooks = [](const NvPlatformHooks* h) { bound[1] = h; };
  use_fake_imports(s, v);
  bind_platform_hooks();
  ASSERT_NE(bound[0], nullptr);
  ASSERT_NE(bound[1], nullptr);
  EXPECT_TRUE(running_headless());
  nv::platform::script_answers({NV_ID_NO});
  EXPECT_EQ(bound[0]->msg_box("getpdt 999", "", NV_MB_OK), NV_ID_NO);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, "getpdt 999");
  nv::platform::script_esc(0);
  EXPECT_EQ(bound[1]->esc_poll(), -1);
  nv::platform::fix_clock({2026, 12, 16, 1, 2, 3});
  NvLocalTime t{};
  bound[1]->clock(&t);
  EXPECT_EQ(t.year, 2026);
  nv::platform::reset_hooks();
}

}  // namespace
}  // namespace nv::shell

namespace nv::shell {
namespace {

// The Qt message box: title, icon, buttons and the answer of the one pressed.
TEST(ShellQtHooks, MessageBoxAndEscPoll) {
  test::app();
  struct Seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton def = QMessageBox::NoButton;
    int width = 0, title_width = 0;
  } seen;
  auto press = [&](QMessageBox::StandardButton which) {
    QTimer::singleShot(0, [&, which] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      seen.title = box->windowTitle();
      seen.text = box->text();
      seen.icon = box->icon();
      seen.buttons = box->standardButtons();
      seen.def = box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
      seen.width = box->width();
      seen.title_width = box->fontMetrics().horizontalAdvance(box->windowTitle());
      box->button(which)->click();
    });
  };
  press(QMessageBox::No);
  int32_t a = qt_hooks().msg_box("Save Changes To Caf\xE9...", "Norvanta Warning...",
                                 NV_MB_YESNOCANCEL | NV_MB_EXCLAMATION | NV_MB_DEFBUTTON2);
  EXPECT_EQ(a, NV_ID_NO);
  EXPECT_EQ(seen.title, "Norvanta Warning...");
  EXPECT_EQ(seen.text, QString::fromUtf8("Save Changes To Caf\xC3\xA9..."));
  EXPECT_EQ(seen.icon, QMessageBox::Warning);
  EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(seen.def, QMessageBox::No);
  press(QMessageBox::Retry);
  EXPECT_EQ(qt_hooks().msg_box("x", "Norvanta Error...", NV_MB_RETRYCANCEL | NV_MB_CRITICAL), NV_ID_RETRY);
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  press(QMessageBox::Ok);
  // The icon is the kind's: a message tells, and asks with a question mark.
  EXPECT_EQ(qt_hooks().msg_box("x", "Norvanta Message...", NV_MB_OK), NV_ID_OK);
  EXPECT_EQ(seen.icon, QMessageBox::Information);
  EXPECT_EQ(seen.buttons, QMessageBox::Ok);
  // A short text does not cut the title: the box is wider than it, with
  // room for the frame's buttons.
  EXPECT_GE(seen.width, seen.title_width + 100);
  press(QMessageBox::Ignore);
  EXPECT_EQ(qt_hooks().msg_box("x", "", NV_MB_ABORTRETRYIGNORE | NV_MB_INFORMATION), NV_ID_IGNORE);
  EXPECT_EQ(seen.title, "Norvanta Message...");
  EXPECT_EQ(seen.icon, QMessageBox::Question);

  // Esc pressed between two polls is seen once.
  QWidget w;
  w.show();
  EXPECT_EQ(qt_hooks().esc_poll(), 0);
  QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  EXPECT_EQ(qt_hooks().esc_poll(), -1);
  EXPECT_EQ(qt_hooks().esc_poll(), 0);
  qt_hooks().cursor(1);
  EXPECT_NE(QApplication::overrideCursor(), nullptr);
  qt_hooks().cursor(0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace nv::shell

namespace nv::shell {
namespace {

TEST(ShellNames, OtherNamesOfTheShellGlobals) {
  EXPECT_EQ(shell_name_of("Metric_CY_Frame"), "Sizing_Frame_X");
  EXPECT_EQ(shell_name_of("Window_Border_Down"), "Border_Size_Y");
  EXPECT_EQ(shell_name_of("Program_Title"), "Caption_Base");
  EXPECT_EQ(shell_name_of("Caption_Height"), "Caption_Height");
  // Every alias names a global of this module, and no other name is used twice.
  const std::set<std::string_view> known = {
      "Caption_Base",       "Model_Loaded",   "Startup_Done",   "Datalists_Folder", "Base_Pressure_Psi",
      "Base_Temperature_R", "Sizing_Frame_X", "Sizing_Frame_Y", "Border_Size_X",    "Border_Size_Y",
      "Edge_Size_X",        "Edge_Size_Y",    "Caption_Height", "Menu_Height"};
  std::set<std::string_view> others;
  for (const auto& a : kGlobalNameTable) {
    EXPECT_TRUE(known.count(a.name)) << a.name;
    EXPECT_TRUE(others.insert(a.other_name).second) << a.other_name;
  }
}

}  // namespace
}  // namespace nv::shell
