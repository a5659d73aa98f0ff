#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "model/main_settings.h"
#include "shell/CMND.h"
#include "shell/SetPref.h"
#include "shell/model_files.h"
#include "shell/preferences.h"
#include "shell/tests/window_test_support.h"
#include "platform/ui_hooks.h"

namespace nv::shell {
namespace {

namespace fs = std::filesystem;

class Preferences : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    reset_cmnd();
    drive();
  }
  void TearDown() override {
    reset_cmnd();
    WindowTest::TearDown();
  }
  std::vector<std::string> ticks(int n) {
    for (int i = 0; i < n; ++i) cmnd().TMR_SAVE_Timer();
    return take_messages();
  }
};

TEST_F(Preferences, DialogShowsAndStoresTheEntries) {
  auto& g = settings_globals();
  g.Preferences[9] = 1;  // the command alias file, shown by item data 7
  g.Preferences[7] = 0;
  g.Preferences[1] = 0;  // reminders are shown from Reminders_On
  g.Reminders_On = 1;
  g.Preferences[17] = 1;
  g.Preferences[5] = 20;
  SetPref d;
  QListWidget* l = d.LST[0];
  ASSERT_EQ(l->count(), 11);
  std::vector<std::pair<std::string, int>> listed;
  std::string ticked;
  for (int r = 0; r < l->count(); ++r) {
    listed.emplace_back(l->item(r)->text().toStdString(), l->item(r)->data(Qt::UserRole).toInt());
    ticked += l->item(r)->checkState() == Qt::Checked ? '1' : '0';
  }
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, int>>{{"Allow Duplicate Node Names", 17},
                                                              {"Allow Extended Desktop Display", 13},
                                                              {"Allow Undo Of Data/Graphic Changes", 4},
                                                              {"Automatically Open GDI Window", 0},
                                                              {"Automatically Save At Timed Increments", 3},
                                                              {"Display Reminders", 1},
                                                              {"Display Tooltips", 2},
                                                              {"Ignore Facility Settings On Mass Update", 8},
                                                              {"Save Model Before Solving", 12},
                                                              {"Use Command Alias File", 7},
                                                              {"Use Last Record For Default Values", 15}}));
  EXPECT_EQ(ticked, "10000100010");
  EXPECT_EQ(d.DAT_TIME->text().toStdString(), "20");
  EXPECT_FALSE(d.DAT_TIME->isEnabled());  // auto-save is off
  EXPECT_FALSE(d.CK[0]->isVisibleTo(&d));
  l->item(d.row_of(3))->setCheckState(Qt::Checked);
  EXPECT_TRUE(d.DAT_TIME->isEnabled());

  // Close: ticks become preferences (7 stands for 9), minutes rounded. A
  // time that is no whole number of minutes from 0 is refused and changes
  // no preference.
  struct Case {
    const char* typed;
    int32_t minutes;  // -1: refused
  } cases[] = {{"x", -1},  {"", -1},  {"1,5", -1}, {"-3", -1}, {"1e30", -1},
               {"0", 15},  {"2.5", 2}, {"3.5", 4},  {"45", 45}};
  for (const auto& c : cases) {
    g.Preferences.fill(0);
    SetPref e;
    e.LST[0]->item(e.row_of(7))->setCheckState(Qt::Checked);
    e.LST[0]->item(e.row_of(1))->setCheckState(Qt::Unchecked);
    e.LST[0]->item(e.row_of(2))->setCheckState(Qt::Checked);
    e.DAT_TIME->setText(c.typed);
    nv::platform::recorded_messages().clear();
    e.CMD_Click(1);
    if (c.minutes < 0) {
      EXPECT_EQ(nv::platform::recorded_messages().size(), 1u) << c.typed;
      EXPECT_EQ(g.Preferences, decltype(g.Preferences){}) << c.typed;
      continue;
    }
    EXPECT_EQ(g.Preferences[5], c.minutes) << c.typed;
    EXPECT_EQ(g.Preferences[9], 1);
    EXPECT_EQ(g.Preferences[7], 0);
    EXPECT_EQ(g.Preferences[2], 1);
    EXPECT_EQ(g.Preferences[1], 0);
    EXPECT_EQ(g.Reminders_On, 0);
  }
  // Cancel keeps everything, whatever was ticked.
  auto before = g.Preferences;
  g.Reminders_On = 1;
  SetPref f;
  for (int r = 0; r < f.LST[0]->count(); ++r) f.LST[0]->item(r)->setCheckState(Qt::Checked);
  f.DAT_TIME->setText("99");
  f.CMD_Click(0);
  EXPECT_EQ(g.Preferences, before);
  EXPECT_EQ(g.Reminders_On, 1);
  EXPECT_FALSE(cmnd().TMR_SAVE->isActive());
}

TEST_F(Preferences, DialogStartsAndStopsTheTimerAndLooksRight) {
  auto& g = settings_globals();
  g.Preferences[5] = 15;
  {
    SetPref d;
    d.LST[0]->item(d.row_of(3))->setCheckState(Qt::Checked);
    d.CMD_Click(1);
  }
  EXPECT_TRUE(cmnd().TMR_SAVE->isActive());
  EXPECT_EQ(cmnd().TMR_SAVE->interval(), 60000);
  // Closing a model stops it; the next open starts it again.
  window_seams().Stop_Autosave_Timer();
  EXPECT_FALSE(cmnd().TMR_SAVE->isActive());
  window_seams().Update_Autosave_Timer();
  EXPECT_TRUE(cmnd().TMR_SAVE->isActive());
  {
    SetPref d;
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.windowTitle().toStdString(), "Preference Settings...");
    // Every entry is in view and no caption is cut.
    QListWidget* l = d.LST[0];
    EXPECT_GE(l->viewport()->height(), l->sizeHintForRow(0) * l->count());
    EXPECT_GE(l->viewport()->width(), l->sizeHintForColumn(0));
    EXPECT_TRUE(d.grab().save(
        QString::fromStdString((test::test_output("window_preferences") / "SetPref.png").string())));
    d.LST[0]->item(d.row_of(3))->setCheckState(Qt::Unchecked);
    d.CMD_Click(1);
  }
  EXPECT_FALSE(cmnd().TMR_SAVE->isActive());
  EXPECT_EQ(g.Preferences[3], 0);
}

TEST_F(Preferences, AutoSaveTickCases) {
  auto& g = settings_globals();
  auto& io = model_io_state();
  auto& sg = startup_globals();
  g.Preferences[3] = 1;
  g.Preferences[5] = 15;
  const std::vector<std::string> ask{"Proceed With Automatic Save..."};
  // Unsaved changes: the question at the 15th tick, none before.
  test::unsaved_change();
  nv::platform::script_answers({NV_ID_NO});
  EXPECT_TRUE(ticks(14).empty());
  EXPECT_EQ(ticks(1), ask);
  EXPECT_EQ(cmnd().Auto_Save_Count, 0);
  EXPECT_EQ(sg.Auto_Save_Refusals, 1);
  // A model that stays saved: every tick resets the count.
  io.Model_Saved = 1;
  EXPECT_TRUE(ticks(40).empty());
  EXPECT_EQ(cmnd().Auto_Save_Count, 0);
  // Held (after an open or a solve), or an editor command under way: the
  // ticks count on, the question comes at the first tick after.
  for (int kind = 0; kind < 2; ++kind) {
    test::unsaved_change();
    if (kind == 0) helper_globals().Auto_Save_Hold = 1;
    if (kind == 1) window_seams().Cmd_Active = -1;
    EXPECT_TRUE(ticks(20).empty()) << kind;
    EXPECT_EQ(cmnd().Auto_Save_Count, 20);
    helper_globals().Auto_Save_Hold = 0;
    window_seams().Cmd_Active = 0;
    nv::platform::script_answers({NV_ID_NO, NV_ID_NO});
    auto msgs = ticks(1);
    ASSERT_FALSE(msgs.empty());
    EXPECT_EQ(msgs[0], ask[0]) << kind;
    // The third No brings the disable question; No to it keeps the timer.
    EXPECT_EQ(msgs.size(), kind == 0 ? 1u : 2u);
  }
  EXPECT_EQ(sg.Auto_Save_Refusals, 3);
  cmnd().TMR_SAVE->start();
  // A fourth and later No never ask it again.
  nv::platform::script_answers({NV_ID_NO, NV_ID_NO});
  EXPECT_EQ(ticks(30), (std::vector<std::string>{ask[0], ask[0]}));
  EXPECT_TRUE(cmnd().TMR_SAVE->isActive());
  EXPECT_EQ(g.Preferences[3], 1);
  // A minutes value of 0 from a file asks at the default interval, not at every tick.
  g.Preferences[5] = 0;
  nv::platform::script_answers({NV_ID_NO});
  EXPECT_TRUE(ticks(14).empty());
  EXPECT_EQ(ticks(1), ask);
}

TEST_F(Preferences, ThirdRefusalOffersToDisable) {
  auto& g = settings_globals();
  g.Preferences[3] = 1;
  g.Preferences[5] = 1;
  test::unsaved_change();
  struct Case {
    std::vector<int32_t> answers;  // the three questions of the third tick
    bool running;
    int32_t pref3;
    size_t asked;
  } cases[] = {{{NV_ID_NO, NV_ID_NO}, true, 1, 2},
               {{NV_ID_NO, NV_ID_YES, NV_ID_NO}, false, 1, 3},
               {{NV_ID_NO, NV_ID_YES, NV_ID_YES}, false, 0, 3}};
  for (const auto& c : cases) {
    startup_globals().Auto_Save_Refusals = 2;
    g.Preferences[3] = 1;
    Update_Autosave_Timer();
    nv::platform::script_answers(c.answers);
    auto msgs = ticks(1);
    ASSERT_EQ(msgs.size(), c.asked);
    EXPECT_EQ(msgs[1], "Would You Like To Disable The Automatic Save Feature...");
    if (c.asked == 3) {
      EXPECT_EQ(msgs[2],
                "Would You Like To Permenantly Disable The Automatic Save Feature (Yes) Or Temporarily "
                "Disable It (No)...");
    }
    EXPECT_EQ(cmnd().TMR_SAVE->isActive(), c.running);
    EXPECT_EQ(g.Preferences[3], c.pref3);
  }
}

// The question's nested event loop lets the timer fire again.
int32_t g_nested_boxes = 0;
int32_t ticking_box(const char* text, const char*, int32_t) {
  ++g_nested_boxes;
  nv::platform::recorded_messages().push_back({text, "", 0});
  cmnd().TMR_SAVE_Timer();
  cmnd().TMR_SAVE_Timer();
  return NV_ID_YES;
}

TEST_F(Preferences, YesSavesWithoutBackupsAndANestedTickAsksNothing) {
  std::string base = models + "Auto";
  ASSERT_TRUE(Write_Sample_Model(base, {3, 0, false}));
  settings_globals().Current_Model = base;
  Open_Model(-1, 1);
  ASSERT_EQ(startup_globals().Model_Loaded, 1);
  take_messages();
  settings_globals().Preferences[5] = 2;
  helper_globals().Auto_Save_Hold = 0;
  test::unsaved_change();
  NvPlatformHooks h{};
  h.msg_box = ticking_box;
  nv::platform::set_hooks(&h);
  g_nested_boxes = 0;
  ticks(2);
  EXPECT_EQ(g_nested_boxes, 1);
  EXPECT_EQ(model_io_state().Model_Saved, 1);
  EXPECT_FALSE(fs::exists(base + ".hdr.bak"));  // no backup copies were made first
  EXPECT_FALSE(cmnd().asking());
}

TEST_F(Preferences, PreferenceSetsSaveAndOpen) {
  auto& g = settings_globals();
  g.Support_Settings_Folder = settings;
  g.Reminders_On = 1;
  g.Preferences[1] = 1;
  g.Preferences[12] = 1;
  g.Support_Folder = tree.folder("support");
  int reloads = 0;
  window_seams().Load_Property_Tables = [&] {
    ++reloads;
    return false;
  };
  // Saved under the chosen name Office.txt: the file is Office.pfs.
  steps.push_back([&](QDialog& d) {
    auto& c = dynamic_cast<GetFileShort&>(d);
    EXPECT_EQ(c.windowTitle().toStdString(), "Preference Settings Filename To Save...");
    set_combo_text(c.DAT_FILENAME, settings + "Office.txt");
    c.CMD_CONTINUE_Click();
  });
  Pref_File_IO(0, "", 1);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Path & Preference Settings Saved..."});
  ASSERT_TRUE(fs::exists(settings + "Office.pfs"));
  EXPECT_FALSE(fs::exists(settings + "Office.txt"));

  // Opened with no model open: the values come back, no reload.
  g.Preferences[12] = 0;
  g.Support_Folder = tree.folder("elsewhere");
  steps.push_back([&](QDialog& d) {
    auto& c = dynamic_cast<GetFileShort&>(d);
    EXPECT_EQ(c.windowTitle().toStdString(), "Preference Filename To Open...");
    set_combo_text(c.DAT_FILENAME, settings + "Office.pfs");
    c.CMD_CONTINUE_Click();
  });
  Pref_File_IO(1, "", 1);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Path & Preference Settings Opened & Set..."});
  EXPECT_EQ(g.Preferences[12], 1);
  EXPECT_EQ(g.Support_Folder, tree.folder("support"));
  EXPECT_EQ(reloads, 0);
  // With a model open the property tables are read again, and the model stays.
  std::string base = models + "Open";
  ASSERT_TRUE(Write_Sample_Model(base, {2, 0, false}));
  g.Current_Model = base;
  Open_Model(-1, 1);
  take_messages();
  reloads = 0;
  Pref_File_IO(1, settings + "Office.pfs", 0);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(g.Current_Model, base);
  EXPECT_TRUE(take_messages().empty());  // the project builder's call shows nothing
  // A set named by path that is not there changes nothing.
  g.Preferences[12] = 7;
  Pref_File_IO(1, settings + "Gone.pfs", 0);
  auto msgs = take_messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_NE(msgs[0].find("Gone.pfs Not Found"), std::string::npos);
  EXPECT_EQ(g.Preferences[12], 7);
  EXPECT_EQ(g.Support_Folder, tree.folder("support"));
  // A cancelled chooser does nothing.
  steps.push_back([](QDialog& d) { dynamic_cast<GetFileShort&>(d).CMD_CANCEL_Click(); });
  Pref_File_IO(1, "", 1);
  EXPECT_TRUE(take_messages().empty());
  EXPECT_EQ(g.Preferences[12], 7);
}

// The design method is the program's, in design.ini of the settings
// folder: the dialog writes it and puts it in force; a file that is missing,
// not a number or names no method reads as none.
TEST_F(Preferences, DesignMethodIsKeptInItsOwnFile) {
  const std::string file = settings + "design.ini";
  EXPECT_EQ(Read_Design_Method_Setting(), 0);  // missing
  struct Case {
    const char* text;
    int16_t code;
  };
  for (const Case& c : {Case{"102\r\n", 102}, Case{"100", 100}, Case{"105\r\n", 105}, Case{"103\r\n", 0},
                        Case{"1e9\r\n", 0}, Case{"UK\r\n", 0}, Case{"", 0}, Case{"-100\r\n", 0}}) {
    std::ofstream(file, std::ios::binary) << c.text;
    EXPECT_EQ(Read_Design_Method_Setting(), c.code) << c.text;
  }
  model_values().Design_Method = 0;
  SetPref d;
  ASSERT_EQ(d.LST_DM->count(), 6);
  EXPECT_EQ(d.LST_DM->currentData().toInt(), 0);
  d.LST_DM->setCurrentIndex(d.LST_DM->findData(102));
  d.CMD_Click(1);
  EXPECT_EQ(model_values().Design_Method, 102);
  EXPECT_EQ(tree.read("settings/design.ini"), "102\r\n");
  EXPECT_FALSE(fs::exists(settings + "nv10.ini")) << "the main settings file is not written";
  // Cancel keeps what was chosen before.
  SetPref again;
  EXPECT_EQ(again.LST_DM->currentData().toInt(), 102);
  again.LST_DM->setCurrentIndex(again.LST_DM->findData(100));
  again.CMD_Click(0);
  EXPECT_EQ(model_values().Design_Method, 102);
  EXPECT_EQ(tree.read("settings/design.ini"), "102\r\n");
  Set_Design_Method(0);
}

}  // namespace
}  // namespace nv::shell
