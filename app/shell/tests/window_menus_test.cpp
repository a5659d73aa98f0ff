#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <fstream>
#include <functional>
#include <map>

#include "analysis/analysis_seams.h"
#include "base/menu_seams.h"
#include "base/shell_menu_messages.h"
#include "platform/desktop_hooks.h"
#include "shell/Email.h"
#include "shell/SortSpec.h"
#include "shell/ViewNotes.h"
#include "shell/model_files.h"
#include "shell/tests/window_test_support.h"
#include "store/nv10gdi.h"

namespace nv::shell {
namespace {

// The main window with a model, and every neighbour the menus reach
// recording what it was asked into one log.
class WindowMenus : public test::WindowTest {
 protected:
  // Borrowed from main_window(). A test that deletes the window has to fetch it again before using
  // w.
  Norvanta* w = nullptr;
  // Path of the model without an extension. The report files are looked for at base plus .dck,
  // .slg, .err or .plg.
  std::string base;
  std::vector<std::string> log;
  // Read by the Take_Background_Changed lambda at the moment of the call, so a test can change it
  // after SetUp.
  bool background_changed = false;

  void SetUp() override {
    WindowTest::SetUp();
    // The resets come before the lambdas below are installed; run later, they would wipe them out.
    reset_menu_seams();
    reset_menu_state();
    nv::platform::reset_desktop_hooks();
    nv::analysis::reset_analysis_seams();
    w = main_window();
    w->show();
    drive();
    MenuSeams& m = menu_seams();
    // A modal form leaves "show:SetReport modal" and a modeless one "show:ViewNode", so the
    // expected strings also check how the form was opened.
    m.Show_Form = [this](const std::string& f, bool modal) {
      log.push_back("show:" + f + (modal ? " modal" : ""));
    };
    // An unloaded form is closed and a shown editor open, as the program's own do.
    m.Unload_Form = [this](int16_t f) {
      log.push_back("unload:" + std::to_string(f));
      form_placement_state().Form_Table[size_t(f)].open = 0;
    };
    // The name follows the number without a separator, so an empty name leaves "file:ViewDBDef:1".
    m.File_IO = [this](const std::string& f, int16_t a, const std::string& n) {
      log.push_back("file:" + f + ":" + std::to_string(a) + n);
    };
    m.Paint_Rows = [this](int16_t f) { log.push_back("rows:" + std::to_string(f)); };
    // The two numbers are joined without a separator: 1 and 0 become "paint:10". The loads entry
    // below does the same with three, so 1, 0, 1 reads "loads:101".
    m.Paint_Image = [this](int16_t a, int16_t b) {
      log.push_back("paint:" + std::to_string(a) + std::to_string(b));
    };
    m.Grd_Show_Settings_Page = [this](int16_t) { log.push_back("panel"); };
    m.Update_External_Loads = [this](int16_t a, int16_t b, int16_t c) {
      log.push_back("loads:" + std::to_string(a) + std::to_string(b) + std::to_string(c));
    };
    m.Update_Node_Loads_From_Att = [this](int16_t a) { log.push_back("nodeloads:" + std::to_string(a)); };
    m.Check_Connectivity = [this] { log.push_back("connectivity"); };
    m.Make_UK_Reports = [this] { log.push_back("uk"); };
    m.Create_DM_BOM = [this] { log.push_back("bom"); };
    m.Record_Web_Map = [this] { log.push_back("webmap"); };
    m.Take_Background_Changed = [this] { return background_changed; };
    m.Start_Program = [this](const std::string& p, const std::vector<std::string>& args) {
      std::string s = "start:" + p;
      for (const auto& a : args) s += " " + a;
      log.push_back(s);
      return true;
    };
    m.Program_Available = [](const std::string&) { return true; };
    // Showing the editor marks it open with -1, while unloading a form writes 0. Handlers that ask
    // whether the editor is open therefore see the effect of earlier calls within the same test.
    window_seams().Show_Editor = [this] {
      log.push_back("editor");
      form_placement_state().Form_Table[kFormGDI].open = -1;
    };
    neighbour_seams().Show_Pipe_Table = [this] { log.push_back("pipes"); };
    // The solve options dialog stands for the solve itself here.
    on_solve = [this] { log.push_back("solve"); };
    // The driver already in place is copied into choosers before the new one replaces it. Dialogs
    // other than SetSolve go on to that copy, which keeps the queued steps working; calling
    // modal_driver() inside the lambda instead would make it call itself without end.
    modal_driver() = [this, choosers = modal_driver()](QDialog& d) {
      if (d.objectName() == "SetSolve") {
        on_solve();
        return;
      }
      choosers(d);
    };
  }
  // Called in place of the solve options dialog. It is looked up through the fixture on each call,
  // so a test can assign another action, such as one that writes a log file, without touching the
  // driver.
  std::function<void()> on_solve;

  // Writes a sample model under the same base each time and opens it. An ASSERT leaves only this
  // helper, not the calling test. Messages raised while opening are dropped at the end so that
  // they do not turn up in the next take_log().
  void open_model(int32_t customers) {
    base = models + "Menu Model";
    ASSERT_TRUE(Write_Sample_Model(base, {3, customers, false}));
    settings_globals().Current_Model = base;
    Open_Model(1, 0);
    ASSERT_EQ(startup_globals().Model_Loaded, 1);
    take_messages();
  }
  // Everything asked since the last call, messages and opened documents too.
  std::string take_log() {
    // The result is grouped by source, not by time: log entries first, then messages, then opened
    // documents. A question answered before a solve still reads "solve|msg:...". Every source is
    // emptied, so the next call reports only what came after.
    std::vector<std::string> all = log;
    for (const auto& t : take_messages()) all.push_back("msg:" + t);
    for (const auto& o : nv::platform::desktop_record().opened) all.push_back("open:" + o);
    nv::platform::desktop_record().opened.clear();
    log.clear();
    std::string s;
    for (const auto& x : all) s += (s.empty() ? "" : "|") + x;
    return s;
  }
  // Gives one digit per index in the order listed. The indexes must exist in the map, because
  // operator[] adds a null action for an unknown one and the call on it would crash.
  static std::string bits(std::map<int16_t, QAction*>& items, std::initializer_list<int16_t> list) {
    std::string s;
    for (int16_t i : list) s += items[i]->isEnabled() ? '1' : '0';
    return s;
  }
  // The four click handlers are run first because they are what updates the enabled flags. The
  // digits then come in groups of 8, 14, 5 and 10, separated by spaces, for edit, report, graphics
  // and utilities.
  std::string rules() {
    w->mnuEdit_Click();
    w->mnuRpt_Click();
    w->mnuGrph_Click();
    w->mnuUtil_Click();
    return bits(w->mnue, {4, 6, 12, 14, 16, 17, 18, 22}) + " " +
           bits(w->mnuR, {2, 4, 6, 8, 15, 16, 20, 45, 52, 54, 56, 62, 72, 74}) + " " +
           bits(w->mnuG, {0, 2, 6, 12, 14}) + " " + bits(w->mnuU, {2, 12, 14, 16, 22, 24, 26, 28, 32, 42});
  }
  void touch(const std::string& path) { std::ofstream(path) << "x\r\n"; }
};

TEST_F(WindowMenus, EnablingRulesOverModelEditorAndReportFiles) {
  // Edit, Report, Graphics, Utilities. The design reports (72, 74) are
  // hidden for this design method, and a hidden item is never enabled.
  EXPECT_EQ(rules(), "00011111 00000000000000 10000 0000100000");
  open_model(2);
  // In the report group items 2 to 20 are on, the four file viewers 45, 52, 54 and 56 are off for
  // want of their files, 62 is on, and 72 and 74 are off. Graphics items 12 and 14 still wait for
  // the editor.
  EXPECT_EQ(rules(), "11111111 11111110000100 11100 1111111111");
  form_placement_state().Form_Table[kFormGDI].open = -1;
  EXPECT_EQ(rules(), "11111111 11111110000100 11111 1111111111");
  for (const char* ext : {".dck", ".slg", ".err", ".plg"}) {
    touch(base + ext);
    EXPECT_NE(rules().find('1', 16), std::string::npos);
  }
  EXPECT_EQ(rules(), "11111111 11111111111100 11111 1111111111");
  // Each report file by itself.
  const char* exts[] = {".dck", ".slg", ".err", ".plg"};
  // The four files are removed before one is written, so exactly one digit may be set. For k = 1
  // the file is .slg and the expected digits are "0100", which is item 52.
  for (int k = 0; k < 4; ++k) {
    for (const char* e : exts) std::filesystem::remove(base + e);
    touch(base + exts[k]);
    w->mnuRpt_Click();
    EXPECT_EQ(bits(w->mnuR, {45, 52, 54, 56}), std::string("0000").replace(static_cast<size_t>(k), 1, "1"));
  }
  // The editor flag goes back to closed, which turns graphics items 12 and 14 off again in the
  // final check.
  form_placement_state().Form_Table[kFormGDI].open = 0;
  Drop_Model_Changes();
  Close_Model(1, 0);
  // The next model is written under the same base, so report files left here would enable its
  // viewer items.
  for (const char* e : exts) std::filesystem::remove(base + e);
  open_model(0);
  // With no customers the third report digit, item 6, turns to 0; the rest matches a model with
  // customers and no report files.
  EXPECT_EQ(rules(), "11111111 11011110000100 11100 1111111111");
  // A model without customers: Customer Data run by index does nothing.
  int16_t six = 6;
  // The handler is called directly and so bypasses the disabled action, which shows that the check
  // is made in the handler too.
  w->MNUR_CLICK(six);
  EXPECT_EQ(take_log(), "");
}

TEST_F(WindowMenus, EveryItemReachesItsOperationOrSeam) {
  open_model(2);
  // With the four files in place the viewer rows expect a window; without them the handler gives a
  // message instead.
  for (const char* ext : {".dck", ".slg", ".err", ".plg"}) touch(base + ext);
  form_placement_state().Form_Table[kFormGDI].open = -1;
  // The value appears in the expected start entry, as the folder "kelvara 5" and the program
  // kv50.exe.
  main_window_state().Kelvara_Install = 5;
  background_changed = true;
  settings_globals().Preferences[1] = 1;
  nv::platform::script_open_result(true);
  std::error_code ec;
  // Guides opened by their bare name are expected in the record with the current folder in front.
  const std::string cwd = std::filesystem::current_path(ec).string();
  using Items = std::map<int16_t, QAction*>;
  struct Row {
    // A pointer to the window's member map lets one table name items of different menus.
    Items Norvanta::*menu;
    int16_t index;
    std::string expected;
  };
  const std::string dck = base + ".dck";
  // The rows run in this order on one window and state carries over. The editor is marked open
  // beforehand, so mnuM 6 expects it to be unloaded and then shown again, and the checks after the
  // loop rely on which row ran last.
  const Row rows[] = {
      {&Norvanta::mnue, 6, "show:SetMassUpdate"},
      {&Norvanta::mnue, 12, "show:ViewProp"},
      {&Norvanta::mnue, 14, "show:ViewFacility modal"},
      {&Norvanta::mnue, 16, "file:ViewDBDef:1|show:ViewDBDef modal"},
      {&Norvanta::mnue, 17, "file:ViewTBDef:1|show:ViewTBDef modal"},
      {&Norvanta::mnue, 18, "file:ViewAttList:3|show:ViewAttList modal"},
      {&Norvanta::mnue, 22, "file:ViewQwkSize:1|show:ViewQwkSize modal"},
      {&Norvanta::mnuA, 0, "solve"},
      {&Norvanta::mnuA, 12, "show:CalcGasProp modal"},
      {&Norvanta::mnuA, 14, "show:CalcConversion"},
      {&Norvanta::mnuA, 16, "show:CalcDiv"},
      {&Norvanta::mnuA, 18, "show:CalcPipeFlow"},
      {&Norvanta::mnuA, 22, "start:/program files/kelvara 5/app/kv50.exe /no_notice"},
      {&Norvanta::mnuR, 2, "pipes"},
      {&Norvanta::mnuR, 4, "show:ViewNode"},
      {&Norvanta::mnuR, 6, "show:ViewCust"},
      {&Norvanta::mnuR, 8, "show:ViewHdr"},
      {&Norvanta::mnuR, 15, "show:SetSumReport"},
      {&Norvanta::mnuR, 16, "show:SetItemSum"},
      {&Norvanta::mnuR, 20, "show:ViewCon"},
      {&Norvanta::mnuR, 45, "show:ViewOtherPict"},
      {&Norvanta::mnuR, 52, "show:ViewOtherPict"},
      {&Norvanta::mnuR, 54, "show:ViewOtherPict"},
      {&Norvanta::mnuR, 56, "show:ViewOtherPict"},
      {&Norvanta::mnuR, 62, "show:SetReport modal"},
      {&Norvanta::mnuR, 72, "uk"},
      {&Norvanta::mnuR, 74, "bom"},
      {&Norvanta::mnuG, 0, "editor"},
      {&Norvanta::mnuG, 2, "show:SetGraphics modal"},
      {&Norvanta::mnuG, 6, "webmap|show:SetBackground modal|paint:11"},
      {&Norvanta::mnuU, 2, "show:SetDefaults modal"},
      {&Norvanta::mnuU, 24, "show:SetExport modal"},
      {&Norvanta::mnuU, 26, "panel|show:SetImport modal|paint:10"},
      {&Norvanta::mnuU, 28, "panel|show:SetImport modal|paint:10"},
      {&Norvanta::mnuU, 32, "show:SetDataCheck modal|paint:11"},
      {&Norvanta::mnuCatt, 2, "panel|show:SetAtt modal"},
      {&Norvanta::mnuCatt, 4, "panel|loads:101"},
      {&Norvanta::mnuCatt, 12, "panel|show:SetSQL modal"},
      {&Norvanta::mnuCatt, 14, "panel|show:SetDBUpdate modal"},
      {&Norvanta::mnuNatt, 2, "panel|show:SetAtt modal"},
      {&Norvanta::mnuNatt, 4, "panel|nodeloads:1"},
      {&Norvanta::mnuPatt, 2, "panel|show:SetAtt modal"},
      {&Norvanta::mnuPatt, 12, "panel|show:SetSQL modal"},
      {&Norvanta::mnuPatt, 14, "panel|show:SetDBUpdate modal"},
      // The editor is shown again only when the item closed it.
      {&Norvanta::mnuM, 2, "connectivity"},
      {&Norvanta::mnuM, 6, "unload:18|show:CalcXY modal|editor"},
      {&Norvanta::mnuH, 4, "open:" + cwd + "/NV100_Help.pdf"},
      {&Norvanta::mnuH, 13, "open:" + cwd + "/NV100_DemoGuide.pdf"},
      {&Norvanta::mnuH, 14, "open:" + cwd + "/NV100_Manual.pdf"},
      {&Norvanta::mnuH, 16, "open:" + cwd + "/NV100_UKDesign_Guide.pdf"},
      {&Norvanta::mnuH, 17, "msg:" + smsg::guide_missing(docs_folder() + "NV100_USDesign_Guide.pdf")},
      {&Norvanta::mnuH, 18, "msg:" + smsg::guide_missing(docs_folder() + "NV100_MEDesign_Guide.pdf")},
      {&Norvanta::mnuH, 31, "open:https://www.norvanta.example/updates/"},
      {&Norvanta::mnuH, 32, "msg:Revision: 046 - March 16, 2021"},
      {&Norvanta::mnuTECH, 2, "msg:" + contact_text()},
      {&Norvanta::mnuTECH, 7, "open:https://www.norvanta.example/"},
      {&Norvanta::mnuTerms, 2, "open:https://www.google.com/help/terms_maps/"},
      {&Norvanta::mnuTerms, 4, "open:https://policies.google.com/privacy"},
      {&Norvanta::mnuTerms, 6, "open:https://www.microsoft.com/maps/product/terms.html"},
      {&Norvanta::mnuTerms, 8, "open:https://privacy.microsoft.com/privacystatement"},
  };
  for (const Row& r : rows) {
    QAction* a = (w->*r.menu)[r.index];
    // An index that is not in the map yields a null action, so the test stops here before using
    // it.
    ASSERT_NE(a, nullptr) << r.index;
    // An action that has been disabled ignores trigger(). Enabling it first lets the loop test
    // where the item leads, apart from the enabling rules, and also reaches 72 and 74, which those
    // rules keep off.
    a->setEnabled(true);
    a->trigger();
    EXPECT_EQ(take_log(), r.expected) << r.index << " " << a->text().toStdString();
  }
  // These hold what the last row of each kind left: import mode 2 from mnuU 28, pipes from the
  // mnuPatt rows, and the .plg file from report item 56, the last of the four viewers.
  EXPECT_EQ(menu_state().Gas_Prop_Mode, 1);
  EXPECT_EQ(menu_state().Import_Mode, 2);
  EXPECT_EQ(menu_state().Att_Kind, kAttPipes);
  EXPECT_EQ(menu_state().Report_View_File, base + ".plg");
  EXPECT_EQ(menu_state().Report_View_Caption, "Pipe Sizing Log - " + base + ".plg...");
  // The rest of the items, each with its own window or question.
  w->mnue[4]->trigger();
  // The notes window is reached through open_view_notes() and has to be cancelled by the test,
  // since no queued step handles it.
  ASSERT_NE(open_view_notes(), nullptr);
  open_view_notes()->CMD_CANCEL_Click();
  // Each queued step is used up by one dialog, so an empty queue afterwards proves that the dialog
  // came up. The cast to a reference throws if a different kind of dialog appears.
  steps.push_back([](QDialog& d) { dynamic_cast<ChooserDialog&>(d).Press_Cancel(); });
  w->mnuA[2]->trigger();
  EXPECT_TRUE(steps.empty());
  steps.push_back([](QDialog& d) { dynamic_cast<SortSpec&>(d).CMD_Click(1); });
  w->mnuM[10]->trigger();
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(take_log(), "");
  nv::platform::script_answers({NV_ID_NO});
  w->mnuTECH[6]->trigger();
  // Only the start of the mail command is matched, so the arguments after the subject are free to
  // vary.
  EXPECT_NE(take_log().find("start:xdg-email --subject Norvanta Help"), std::string::npos);
}

TEST_F(WindowMenus, ReportWindowsAndViewers) {
  open_model(2);
  auto& table = form_placement_state().Form_Table;
  // An open table is closed and shown again; an open viewer is closed first.
  table[kFormViewNode].open = -1;
  table[kFormViewOtherPict].open = -1;
  int16_t i = 4;
  w->MNUR_CLICK(i);
  EXPECT_EQ(take_log(), "unload:3|show:ViewNode");
  i = 45;
  w->MNUR_CLICK(i);
  EXPECT_EQ(take_log(), "unload:91|show:ViewOtherPict");
  EXPECT_EQ(menu_state().Report_View_Caption, "Data Check Report - " + base + ".dck...");
  table[kFormViewOtherPict].open = 0;
  // Node errors and the sizing log without their files.
  i = 54;
  w->MNUR_CLICK(i);
  EXPECT_EQ(take_log(), std::string("msg:") + smsg::kNoNodeErrors);
  i = 56;
  w->MNUR_CLICK(i);
  EXPECT_EQ(take_log(), std::string("msg:") + smsg::kNoSizingLog);
  // Solution log without a log: No ends; Yes solves, and with no log after
  // that (the options dialog cancelled) only beeps.
  nv::platform::script_answers({NV_ID_NO});
  i = 52;
  w->MNUR_CLICK(i);
  EXPECT_EQ(take_log(), std::string("msg:") + smsg::kNoSolutionLog);
  nv::platform::script_answers({NV_ID_YES});
  w->MNUR_CLICK(i);
  // The question came before the solve, but take_log() lists messages after log entries.
  EXPECT_EQ(take_log(), std::string("solve|msg:") + smsg::kNoSolutionLog);
  EXPECT_EQ(nv::platform::desktop_record().beeps, 1);
  // Yes with a solve that writes the log opens the viewer.
  on_solve = [this] { touch(base + ".slg"); };
  nv::platform::script_answers({NV_ID_YES});
  w->MNUR_CLICK(i);
  // The replaced on_solve writes the .slg file and logs nothing, so no "solve" entry is expected
  // here. The message is the question asked before the file existed.
  EXPECT_EQ(take_log(), std::string("show:ViewOtherPict|msg:") + smsg::kNoSolutionLog);
  EXPECT_EQ(menu_state().Report_View_Caption, "Solution Log Report - " + base + ".slg...");
  // SQL statements repaint an open table when they executed something.
  table[kFormViewPipe].open = -1;
  menu_seams().Show_Form = [this](const std::string& f, bool) {
    log.push_back(f);
    settings_globals().Dialog_Result = 1;
  };
  i = 12;
  w->mnuPatt_Click(i);
  EXPECT_EQ(take_log(), "panel|SetSQL|rows:4");
  // Dialog_Result is shared state, so it is set back before other items read it.
  settings_globals().Dialog_Result = 0;
  // After File > Close the solve item stays enabled and does nothing.
  Drop_Model_Changes();
  Close_Model(1, 0);
  EXPECT_TRUE(w->mnuA[0]->isEnabled());
  w->mnuA[0]->trigger();
  EXPECT_EQ(take_log(), "");
  // Items that want a loaded model do nothing without one.
  for (int16_t k : {15, 16, 20, 45, 52, 54, 56, 62}) {
    int16_t j = k;
    w->MNUR_CLICK(j);
  }
  EXPECT_EQ(take_log(), "");
}

TEST_F(WindowMenus, EditorPictureSavedAndCopied) {
  open_model(2);
  form_placement_state().Form_Table[kFormGDI].open = -1;
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  menu_seams().Editor_Picture = [&] { return picture; };
  QImage copied;
  // The lambda keeps a copy of what it was handed, so the size can be checked after the click. It
  // refers to a local of this test, and SetUp resets the seams before the next one.
  menu_seams().Copy_Picture = [&](const QImage& p) {
    copied = p;
    return true;
  };
  // The chosen name gets .bmp; the file holds the picture.
  std::string chosen = models + "view.png";
  // chosen is captured by reference and read when the dialog appears, so its value at the time of
  // the click counts.
  steps.push_back([&](QDialog& d) {
    auto& c = dynamic_cast<ChooserDialog&>(d);
    set_combo_text(c.DAT_FILENAME, chosen);
    c.Press_Continue();
  });
  int16_t i = 12;
  w->mnug_Click(i);
  ASSERT_TRUE(steps.empty());
  EXPECT_EQ(take_log(), std::string("msg:") + smsg::kBitmapSaved);
  // The typed name was view.png, so finding the picture at view.bmp shows that the extension was
  // replaced and not added to.
  QImage back(QString::fromStdString(models + "view.bmp"), "BMP");
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.size(), picture.size());
  EXPECT_EQ(back.pixelColor(5, 5), QColor(Qt::blue));
  // A cancelled chooser ends the item.
  steps.push_back([](QDialog& d) { dynamic_cast<ChooserDialog&>(d).Press_Cancel(); });
  w->mnug_Click(i);
  EXPECT_EQ(take_log(), "");
  // A folder that cannot take the file: an error, not the confirmation.
  chosen = models + "gone/view";
  std::filesystem::create_directories(models + "gone");
  // The folder exists when the name is entered and is deleted just before Continue. The chooser
  // therefore starts from a valid folder and the write itself is what meets the missing one.
  steps.push_back([&](QDialog& d) {
    auto& c = dynamic_cast<ChooserDialog&>(d);
    set_combo_text(c.DAT_FILENAME, chosen);
    std::filesystem::remove_all(models + "gone");
    c.Press_Continue();
  });
  w->mnug_Click(i);
  take_messages();
  EXPECT_FALSE(std::filesystem::exists(models + "gone/view.bmp"));
  // The clipboard: the message only with reminders on; a refusal is said.
  i = 14;
  settings_globals().Preferences[1] = 1;
  w->mnug_Click(i);
  EXPECT_EQ(take_log(), std::string("msg:") + smsg::kClipboardSaved);
  EXPECT_EQ(copied.size(), picture.size());
  settings_globals().Preferences[1] = 0;
  // Cleared so that the text read below must come from this click and not from the previous one.
  w->statusBar()->clearMessage();
  w->mnug_Click(i);
  EXPECT_EQ(take_log(), "");
  EXPECT_EQ(w->statusBar()->currentMessage().toStdString(), "GDI Image Copied To The Clipboard");
  menu_seams().Copy_Picture = [](const QImage&) { return false; };
  w->mnug_Click(i);
  EXPECT_EQ(take_log(), std::string("msg:") + smsg::kClipboardFailed);
  // No picture (the editor closed meanwhile): nothing is confirmed.
  menu_seams().Editor_Picture = [] { return QImage(); };
  // The copy reports success here, so the failure message can only come from the null picture.
  menu_seams().Copy_Picture = [](const QImage&) { return true; };
  w->mnug_Click(i);
  EXPECT_EQ(take_log(), std::string("msg:") + smsg::kClipboardFailed);
}

TEST_F(WindowMenus, GraphicsAndUtilitiesWithoutAModelAndImport) {
  // View/Edit with no model offers the open-model chooser.
  steps.push_back(cancel_model());
  int16_t zero = 0;
  w->mnug_Click(zero);
  // An empty queue shows that the chooser did appear and was cancelled.
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(take_log(), "");
  // Import: a cancelled new model opens neither the editor nor the import.
  steps.push_back(cancel_model());
  int16_t i = 22;
  w->mnuU_Click(i);
  EXPECT_EQ(take_log(), "");
  // A new model: the editor, then the import window in import mode.
  menu_state().Import_Mode = 2;
  // Import_Mode was set to 2 just before, so the 0 checked below proves that the item sets the
  // mode itself.
  steps.push_back(type_model(models + "Imported"));
  settings_globals().Dialog_Result = 0;
  w->mnuU_Click(i);
  EXPECT_EQ(take_log(), "editor|show:SetImport modal");
  EXPECT_EQ(menu_state().Import_Mode, 0);
  // The SQL items follow their attribute link.
  AttLink complete{11, "cust.csv", 1, 1, 0, {}};
  AttLink detached{11, "cust.csv", 0, 0, 0, {}};
  AttLink link = detached;
  // link is captured by reference, so assigning it changes the answer without installing the seam
  // again. The argument is ignored, and each kind of attribute gets the same link.
  menu_seams().Att_Link = [&](int16_t) { return link; };
  i = 12;
  // Running the parent item is what refreshes its submenu, so the click is repeated after each
  // change of link.
  w->mnuU_Click(i);
  EXPECT_FALSE(w->mnuCatt[12]->isEnabled());
  link = complete;
  w->mnuU_Click(i);
  EXPECT_TRUE(w->mnuCatt[12]->isEnabled());
  i = 16;
  w->mnuU_Click(i);
  EXPECT_TRUE(w->mnuPatt[12]->isEnabled());
  EXPECT_FALSE(w->mnuNatt[12]->isEnabled());
  EXPECT_FALSE(w->mnuNatt[14]->isEnabled());
}

TEST_F(WindowMenus, SortThroughTheStore) {
  // Nodes named 10, 9, A and B, as the sort's own example.
  base = models + "Sorted";
  ASSERT_TRUE(Begin_Sample_Model(base));
  const char* names[] = {"10", "9", "A", "B"};
  // The nodes are stored in the order 10, 9, A, B, and the links below join them in a chain: 1 to
  // 2, 2 to 3 and 3 to 4.
  for (int32_t k = 0; k < 4; ++k) Add_Sample_Node(k + 1, names[k], k * 100.0, 0, k == 0, 5, k == 0 ? 0 : -10);
  for (int32_t k = 1; k < 4; ++k) Add_Sample_Link(k, k, k + 1, 0, "2", 100, 1);
  ASSERT_TRUE(End_Sample_Model(base));
  // Reads the names back from the store in their current order. Index 0 gives the node count, and
  // nodes are numbered from 1. The buffer is zeroed on each pass so that no name keeps the tail of
  // a longer one.
  auto order = [] {
    std::string s;
    int32_t n = static_cast<int32_t>(GetNdtVal(0, nullptr, 368));
    for (int32_t k = 1; k <= n; ++k) {
      char buf[64] = {};
      GetNdtVal(k, buf, 301);
      s += std::string(s.empty() ? "" : ",") + buf;
    }
    return s;
  };
  // Methods 0 and 1 compare as text, so "10" comes before "9". Methods 2 to 5 compare numbers by
  // value, with letters first in 2 and 3 and numbers first in 4 and 5. Odd indexes descend within
  // each group but keep the groups in place: 2 gives A,B,9,10 and 3 gives B,A,10,9.
  struct Case {
    int16_t list_index;
    const char* order;
  } cases[] = {{0, "10,9,A,B"}, {2, "A,B,9,10"}, {4, "9,10,A,B"},
               {1, "B,A,9,10"}, {3, "B,A,10,9"}, {5, "10,9,B,A"}};
  // Each case opens the file again, so every method starts from the stored order and not from the
  // result of the one before.
  for (const auto& c : cases) {
    settings_globals().Current_Model = base;
    Open_Model(1, 0);
    take_messages();
    // Clears the changed state after opening, so that Model_Saved being 0 after the sort is the
    // sort's own doing.
    Drop_Model_Changes();
    settings_globals().Reminders_On = 1;
    steps.push_back([&](QDialog& d) {
      auto& s = dynamic_cast<SortSpec&>(d);
      // The method has to be chosen before CMD_Click(0), which sorts by the current list entry.
      s.LST->setCurrentIndex(c.list_index);
      s.CMD_Click(0);
    });
    int16_t ten = 10;
    w->mnuM_Click(ten);
    EXPECT_EQ(order(), c.order) << c.list_index;
    EXPECT_EQ(model_io_state().Model_Saved, 0);
    EXPECT_EQ(take_messages(), std::vector<std::string>{smsg::kSortDone});
    // The pipes follow their nodes.
    for (int32_t k = 1; k <= 3; ++k) {
      // Sorting moves nodes to other numbers, so the ends of each pipe must still be valid node
      // numbers, here 1 to 4.
      int32_t from = static_cast<int32_t>(GetPdtVal(k, nullptr, 81));
      int32_t to = static_cast<int32_t>(GetPdtVal(k, nullptr, 82));
      EXPECT_TRUE(from >= 1 && from <= 4 && to >= 1 && to <= 4);
    }
    // The sorted order is thrown away and not written, which keeps the file unsorted for the next
    // case.
    Drop_Model_Changes();
    Close_Model(1, 0);
  }
  // Sort at once takes the first method; reminders off say nothing; Close
  // leaves the model as it was.
  settings_globals().Current_Model = base;
  Open_Model(1, 0);
  take_messages();
  Drop_Model_Changes();
  settings_globals().Reminders_On = 0;
  // The dialog is built and clicked directly, without the menu or a modal loop, so no step is
  // queued.
  SortSpec d;
  EXPECT_EQ(d.LST->count(), 6);
  EXPECT_EQ(d.LST->currentText().toStdString(), "Alphabetic - Ascending");
  d.CMD_Click(1);
  EXPECT_EQ(model_io_state().Model_Saved, 1);
  SortSpec e;
  e.CMD_Click(0);
  // The first method leaves this model in its stored order, so the result equals the input.
  EXPECT_EQ(order(), "10,9,A,B");
  EXPECT_TRUE(take_messages().empty());
  // No method chosen: the message, and the model counts as changed.
  Drop_Model_Changes();
  // The sort just before left the model changed; dropping that first makes the 0 below belong to
  // this click.
  SortSpec f;
  f.LST->setCurrentIndex(-1);
  f.CMD_Click(0);
  EXPECT_EQ(take_messages(), std::vector<std::string>{smsg::kNoSortMethod});
  EXPECT_EQ(model_io_state().Model_Saved, 0);
}

TEST_F(WindowMenus, HelpGuidesByTheirFiles) {
  std::string program = tree.folder("app/bin");
  settings_globals().Program_Folder = program;
  std::string docs = tree.folder("app/docs");
  // The documents folder is found beside the program folder: app/bin leads to app/docs. The path
  // ends with a separator, as file names are appended to it directly.
  EXPECT_EQ(docs_folder(), docs);
  // No guides: the three guide items are disabled.
  w->mnuHELP_Click();
  EXPECT_EQ(bits(w->mnuH, {4, 13, 14}), "000");
  touch(docs + "NV100_Manual.pdf");
  w->mnuHELP_Click();
  EXPECT_EQ(bits(w->mnuH, {4, 13, 14}), "001");
  // An existing guide is opened by its full path.
  int16_t i = 14;
  w->mnuH_Click(i);
  EXPECT_EQ(take_log(), "open:" + docs + "NV100_Manual.pdf");
  // A missing guide by its bare name: when that fails, the message.
  nv::platform::script_open_result(false);
  i = 4;
  w->mnuH_Click(i);
  // Only the beginning is compared, 4 characters for "msg:" plus the length of the fixed text,
  // because the message may go on after it.
  EXPECT_EQ(take_log().substr(0, 4 + std::string(smsg::kDocumentError).size()),
            std::string("msg:") + smsg::kDocumentError);
  // Design method guides: enabled by their file while shown.
  for (int16_t dm : {100, 102, 104}) {
    model_values().Design_Method = dm;
    // The guide items depend on the design method when the window is built, so the window is
    // deleted and made anew. The old pointer in w is dangling until the next line replaces it.
    delete main_window();
    w = main_window();
    // Method 100 belongs to item 16, 102 to item 17 and 104 to item 18.
    int16_t entry = dm == 100 ? 16 : dm == 102 ? 17 : 18;
    w->mnuHELP_Click();
    EXPECT_FALSE(w->mnuH[entry]->isEnabled()) << dm;
    const char* file = dm == 100   ? "NV100_UKDesign_Guide.pdf"
                       : dm == 102 ? "NV100_USDesign_Guide.pdf"
                                   : "NV100_MEDesign_Guide.pdf";
    touch(docs + file);
    w->mnuHELP_Click();
    EXPECT_TRUE(w->mnuH[entry]->isEnabled()) << dm;
  }
  model_values().Design_Method = 101;
  delete main_window();
  w = main_window();
  // Method 101 has none of these guides, so the three items are hidden and not merely disabled.
  EXPECT_FALSE(w->mnuH[16]->isVisible() || w->mnuH[17]->isVisible() || w->mnuH[18]->isVisible());
  // The contact and about texts.
  EXPECT_EQ(contact_text(),
            "Toll Free Number: 1-800-555-0142 (US Only)\rTelephone Number: +1 555 0142\rEmail: "
            "support@norvanta.example\r\rWebsite: https://www.norvanta.example/");
  i = 32;
  w->mnuH_Click(i);
  // The record is read without being emptied because the title is needed as well, and
  // take_messages() returns texts alone.
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].title, smsg::kTitleInformation);
  // A web page the desktop cannot open.
  take_messages();
  // The failing open result scripted earlier in this test is still in force, so the page cannot be
  // opened.
  i = 31;
  w->mnuH_Click(i);
  EXPECT_EQ(take_messages(), std::vector<std::string>{smsg::kUpdatesError});
}

// Each menu's Alt letters: two items share one only where their captions,
// as they stand, share it.
TEST_F(WindowMenus, EachMenuGivesEveryItemItsOwnLetterButWhereTheCaptionsShareIt) {
  open_model(2);
  // The click handlers bring each menu up to date before its visible items are read.
  w->mnuFile_Click();
  w->mnuEdit_Click();
  w->mnuRpt_Click();
  w->mnuGrph_Click();
  w->mnuUtil_Click();
  std::vector<std::string> shared;
  // A std::function captured by reference lets the lambda call itself for submenus. A submenu is
  // walked before its parent reports, so its lines come first: Preferences stands ahead of File in
  // the expected list.
  std::function<void(QMenu*)> walk = [&](QMenu* m) {
    // The map is local to one menu, so equal letters in different menus do not clash, and its
    // ordering lists the letters alphabetically.
    std::map<QChar, std::vector<std::string>> by_letter;
    for (QAction* a : m->actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      const QString t = a->text();
      // The bound keeps t[i + 1] inside the caption. A doubled ampersand is a literal one and both
      // characters are skipped, so "&Third Party Terms && Conditions..." counts under T alone. The
      // search ends at the first letter found.
      for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != '&') continue;
        if (t[i + 1] == '&') {
          ++i;
          continue;
        }
        by_letter[t[i + 1].toUpper()].push_back(t.toStdString());
        break;
      }
      if (a->menu()) walk(a->menu());
    }
    for (const auto& [letter, items] : by_letter) {
      if (items.size() < 2) continue;
      std::string line = m->title().toStdString() + " " + QString(letter).toStdString() + ":";
      for (const auto& i : items) line += " " + i;
      shared.push_back(line);
    }
  };
  for (QAction* a : w->menuBar()->actions())
    if (a->menu()) walk(a->menu());
  // The list is exact: a new clash fails the test, and so does one that goes away or a caption
  // that changes.
  EXPECT_EQ(shared, (std::vector<std::string>{
                        "Pre&ferences... S: &Settings &Save Current Settings",
                        "&File R: &Rename &Restore A Model",
                        "&File S: Clo&se &Save",
                        "&File X: Quick E&xport... E&xit Norvanta",
                        "&Report C: &Customer Data &Connectivity",
                        "&Report N: &Node Data &Node Errors",
                        "&Utilities M: &Merge &Miscellaneous...",
                        "&Utilities P: &Pipe Data... &Purge",
                        "&Help T: &Technical Support... &Third Party Terms && Conditions...",
                    }));
}

// Every menu's items, for a person to look at.
TEST_F(WindowMenus, ScreenshotOfEveryMenu) {
  open_model(2);
  w->resize(1200, 760);
  std::vector<QImage> pictures;
  pictures.push_back(w->grab().toImage());
  for (QMenu* m : {w->mnuFile, w->mnuEdit, w->mnuAnalysis, w->mnuReport, w->mnuGraphics, w->mnuUtilities,
                   w->mnuWindow, w->mnuHelp}) {
    // popup() returns at once, where exec() would wait for a choice. Events are processed so that
    // the menu is laid out and painted before it is grabbed.
    m->popup(w->mapToGlobal(QPoint(10, 30)));
    QApplication::processEvents();
    pictures.push_back(m->grab().toImage());
    m->hide();
  }
  for (QMenu* m : {w->mnuCatt[2] ? qobject_cast<QMenu*>(w->mnuU[12]->menu()) : nullptr,
                   qobject_cast<QMenu*>(w->mnuU[42]->menu()), qobject_cast<QMenu*>(w->mnuH[10]->menu()),
                   qobject_cast<QMenu*>(w->mnuH[22]->menu())}) {
    // An item without a submenu gives a null pointer here and is left out of the sheet.
    if (!m) continue;
    m->popup(w->mapToGlobal(QPoint(10, 30)));
    QApplication::processEvents();
    pictures.push_back(m->grab().toImage());
    m->hide();
  }
  int width = 0, height = pictures[0].height();
  int menus_width = 0, column_height = 0, columns_height = 0;
  // Picture 0 is the window and goes on top; the menus stand in one row below it, each followed by
  // 8 pixels. Menus 100 and 150 wide are drawn at x 0 and 108 and need 266 in all. The tallest one
  // sets the height of the row.
  for (size_t k = 1; k < pictures.size(); ++k) {
    menus_width += pictures[k].width() + 8;
    column_height = std::max(column_height, pictures[k].height());
  }
  columns_height = column_height;
  width = std::max(pictures[0].width(), menus_width);
  QImage sheet(width, height + columns_height + 8, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so the gaps have to be filled before drawing.
  sheet.fill(Qt::lightGray);
  QPainter p(&sheet);
  p.drawImage(0, 0, pictures[0]);
  int x = 0;
  for (size_t k = 1; k < pictures.size(); ++k) {
    p.drawImage(x, height + 8, pictures[k]);
    x += pictures[k].width() + 8;
  }
  // Painting is ended explicitly so that the image is complete and no longer in use by the painter
  // when it is saved.
  p.end();
  std::string out = (test::test_output("menus") / "main_window_menus.png").string();
  // Only the saving is checked; the look of the menus is not compared with anything.
  EXPECT_TRUE(sheet.save(QString::fromStdString(out)));
}

}  // namespace
}  // namespace nv::shell
