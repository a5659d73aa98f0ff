#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QProcess>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "base/form_placement.h"
#include "base/library_imports.h"
#include "base/qt_platform_hooks.h"
#include "model/startup.h"
#include "platform/ui_hooks.h"
#include "shell/SetPref.h"
#include "shell/tests/shell_test_support.h"

namespace nv::shell {
namespace {

TEST(ShellStartup, CommandLineSwitches) {
  struct Case {
    const char* line;
    const char* folder;
    bool read, editor, model;
  } cases[] = {
      {"\"/INI /home/u/Settings\"", "/home/u/Settings/", true, true, true},
      {"/INI D:\\Settings", "D:\\Settings/", true, true, true},  // the folder's own text is kept
      {"/ini x", "", true, true, true},                          // six characters: too short
      {"/INIX/data/A", "/data/A/", true, true, true},            // the fifth character is dropped
      {"/INIXC:\\A", "C:\\A/", true, true, true},
      {"/-gdi /-model", "", true, false, false},
      {"/-INI", "", false, true, true},
      {"/INI /srv/a/-MODEL/b", "/srv/a/-MODEL/b/", true, true, false},
      {"\"", "", true, true, true},
      {"", "", true, true, true},
      {"   /Ini  /x/  ", " /x/", true, true, true},  // the sixth character onwards, blanks kept
      {"model.hdr /-Gdi", "", true, false, true},
      {"\"/INI /a b/\" /-INI", "/a b/\" /-INI/", false, true, true},
  };
  for (const auto& c : cases) {
    CommandLine cl = Parse_Command_Line(c.line);
    EXPECT_EQ(cl.ini_folder, c.folder) << c.line;
    EXPECT_EQ(cl.read_settings, c.read) << c.line;
    EXPECT_EQ(cl.open_editor, c.editor) << c.line;
    EXPECT_EQ(cl.reopen_model, c.model) << c.line;
  }
}

TEST(ShellStartup, SavedPlacementCheck) {
  const int32_t H = 11520, W = 15360;  // 1024 x 768 pixels at 15 twips each
  struct Case {
    int16_t state;
    int32_t top, left, height, width;
    bool usable;
  } cases[] = {
      {0, -5760, 15360, 100, 100, true}, {0, -5761, 0, 100, 100, false}, {2, 0, 0, H, W, true},
      {1, 100, 100, 100, 100, false},    {-1, 0, 0, 9, 9, false},        {3, 0, 0, 9, 9, false},
      {0, H + 1, 0, 9, 9, false},        {0, 0, -7680, 9, 9, true},      {0, 0, -7681, 9, 9, false},
      {0, 0, W + 1, 9, 9, false},        {0, 0, 0, -1, 9, false},        {0, 0, 0, H + 1, 9, false},
      {0, 0, 0, 9, -1, false},           {0, 0, 0, 9, W + 1, false},     {0, 0, 0, 9, 9, true},
      // No height or no width: an empty or damaged file's 0 by 0.
      {0, 0, 0, 0, 0, false},            {0, 0, 0, 0, 9, false},         {0, 0, 0, 9, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Saved_Placement_Usable({c.state, c.top, c.left, c.height, c.width}, H, W), c.usable)
        << c.state << " " << c.top << " " << c.left << " " << c.height << " " << c.width;
  // Halves go to the even neighbour: -H/2 of 11521 is -5760.5, rounded to -5760.
  EXPECT_TRUE(Saved_Placement_Usable({0, -5760, 0, 9, 9}, 11521, W));
  EXPECT_FALSE(Saved_Placement_Usable({0, -5761, 0, 9, 9}, 11521, W));
  EXPECT_TRUE(Saved_Placement_Usable({0, -5762, 0, 9, 9}, 11523, W));  // -5761.5 -> -5762
}

// Start-up with every neighbour faked: the order of the steps and what
// each switch leaves out.
class ShellStartupFlow : public ::testing::Test {
 protected:
  test::TempTree tree;
  // The user's settings folder of this test: <config>/Norvanta/.
  test::ConfigHome config_home{tree.path("config")};
  nv::test::UserHome home{tree.path("home")};
  const std::string user = tree.folder("config/Norvanta");
  std::vector<std::string> calls;
  void SetUp() override {
    test::app();
    test::reset_all();
    reset_library_imports();
    main_settings_state().program_folder_override = tree.folder("app/bin");
    startup_options().current_folder = tree.path("cwd");
    tree.folder("cwd");
    tree.folder("models");
    tree.write("models/Net1.hdr", "NV10.0\r\n");
    tree.write("models/Old9.hdr", "NV9.0\r\n");
    StoreImports s;
    s.GetPdtVal = [](int32_t r, char*, int32_t c) { return r == 0 && c == 108 ? 280.0 : -1.0; };
    s.GetNdtVal = [](int32_t r, char*, int32_t c) { return r == 0 && c == 397 ? 220.0 : -1.0; };
    s.GetCdtVal = [](int32_t r, char*, int32_t c) { return r == 0 && c == 497 ? 214.4 : -1.0; };
    s.SetKVDll = [] { return int32_t(-1); };
    SolverImports v;
    v.SetKVDll = [] { return int32_t(0); };
    use_fake_imports(s, v);
    auto& sm = neighbour_seams();
    sm.Dft_File_IO = [this](int16_t m, const std::string&) { calls.push_back("dft" + std::to_string(m)); };
    sm.Grf_File_IO = [this](int16_t m, const std::string&) { calls.push_back("grf" + std::to_string(m)); };
    sm.Load_Fac_Table = [this](const std::string&) { calls.push_back("fac"); };
    sm.Query_Ini_IO = [this](int16_t& m) { calls.push_back("query" + std::to_string(m)); };
    sm.Show_About_Splash = [this] { calls.push_back("about"); };
    sm.Get_Model_Version = [](const std::string& m, int16_t) -> int16_t {
      return m.find("Old9") != std::string::npos ? 9 : 10;
    };
    sm.Open_Model = [this](int16_t a, int16_t b) {
      calls.push_back("open " + std::to_string(a) + " " + std::to_string(b));
      if (fail_open) settings_globals().Current_Model.clear();
    };
    sm.Set_Main_Caption = [this](const std::string& m) { calls.push_back("caption " + m); };
    sm.mnug_Click = [this](int16_t i) { calls.push_back("gdi" + std::to_string(i)); };
    sm.Enable_Solve_Commands = [this] { calls.push_back("solve"); };
  }
  void TearDown() override { reset_library_imports(); }
  bool fail_open = false;
  void write_ini(const std::string& folder, const std::string& model, int32_t pref0) {
    std::string s = test::crlf_lines({"10.1", tree.folder("models"), model, tree.folder("ini"),
                                      tree.folder("prop"), tree.folder("app/bin"), tree.folder("support"),
                                      " 0", " 15", " 30", " 3000", " 4050"});
    s += " " + std::to_string(pref0) + "\r\n";
    for (int i = 1; i < 21; ++i) s += " 0\r\n";
    tree.write(folder + "/nv10.ini", s);
  }
};

// The user's settings folder as a folder of the tree.
constexpr const char* kUser = "config/Norvanta";

TEST_F(ShellStartupFlow, StepsInOrder) {
  write_ini(kUser, tree.folder("models") + "Net1", 1);
  Start_Program("");
  const StartupGlobals& sg = startup_globals();
  EXPECT_EQ(sg.Start_Folder, user);  // the user's settings folder, not the current directory
  EXPECT_EQ(settings_globals().Settings_Folder, tree.folder("ini"));
  EXPECT_EQ(calls, (std::vector<std::string>{"dft2", "grf0", "fac", "query1", "about", "open -1 1",
                                             "caption " + tree.folder("models") + "Net1", "gdi0", "solve"}));
  EXPECT_EQ(sg.Line_Break, "\r\n");
  EXPECT_EQ(sg.Width_Sample_Text.size(), 52u);
  EXPECT_EQ(sg.Width_Sample_Length, 52);
  EXPECT_EQ(sg.Undo_Max_Steps, 10);
  EXPECT_EQ(sg.Revision_Text, "Revision: 046 - March 16, 2021");
  EXPECT_EQ(sg.Caption_Base, "Norvanta 10.0");
  EXPECT_EQ(sg.Pipe_Record_Size, 280);
  EXPECT_EQ(sg.Node_Record_Size, 220);
  EXPECT_EQ(sg.Cust_Record_Size, 214);
  EXPECT_EQ(sg.Fill_Command_Lists, 1);
  EXPECT_EQ(sg.Store_KV_Answer, -1);
  EXPECT_EQ(sg.Solver_KV_Answer, 0);  // asked whatever the first answered
  EXPECT_EQ(sg.Startup_Done, 1);
  EXPECT_GT(sg.Caption_Height, 0);
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
}

TEST_F(ShellStartupFlow, SwitchesLeaveStepsOut) {
  write_ini(kUser, tree.folder("models") + "Net1", 1);
  // /-GDI: the open still happens, start-up's own editor request does not.
  Start_Program("/-GDI");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "gdi0"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "open -1 1"), 1);
  // /-MODEL: the model named in the file is forgotten.
  calls.clear();
  Start_Program("/-model");
  EXPECT_EQ(settings_globals().Current_Model, "");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "open -1 1"), 0);
  // /-INI: nothing of the file is read.
  calls.clear();
  test::reset_all();
  SetUp();
  write_ini(kUser, tree.folder("models") + "Net1", 1);
  Start_Program("/-INI");
  EXPECT_EQ(settings_globals().Model_Folder, "");
  EXPECT_EQ(settings_globals().Program_Folder, "");
  EXPECT_EQ(settings_globals().Preferences[0], 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "open -1 1"), 0);
  EXPECT_EQ(startup_globals().Startup_Done, 1);
}

TEST_F(ShellStartupFlow, IniFolderSwitchWins) {
  tree.folder("elsewhere");
  write_ini("elsewhere", "", 0);
  Start_Program("/INI " + tree.path("elsewhere"));
  EXPECT_EQ(startup_globals().Start_Folder, tree.folder("elsewhere"));
  EXPECT_EQ(settings_globals().Settings_Folder, tree.folder("ini"));
}

TEST_F(ShellStartupFlow, LastModelRules) {
  // A version 9 model is forgotten without a question.
  write_ini(kUser, tree.folder("models") + "Old9", 1);
  Start_Program("");
  EXPECT_EQ(settings_globals().Current_Model, "");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "open -1 1"), 0);
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
  // A model that fails to open: no caption, no editor, the rest still done.
  calls.clear();
  fail_open = true;
  write_ini(kUser, tree.folder("models") + "Net1", 1);
  Start_Program("");
  EXPECT_EQ(calls.back(), "solve");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "gdi0"), 0);
  EXPECT_EQ(startup_globals().Solver_KV_Answer, 0);
  EXPECT_EQ(startup_globals().Startup_Done, 1);
}

TEST_F(ShellStartupFlow, BareModelNameIsLookedForInTheModelFolder) {
  // The reader keeps a bare name whose header lies in the process's current
  // directory; the reopen then takes it from the model folder.
  tree.write("cwd/Net1.hdr", "NV10.0\r\n");
  write_ini(kUser, "Net1", 0);
  auto before = std::filesystem::current_path();
  std::filesystem::current_path(tree.path("cwd"));
  Start_Program("");
  std::filesystem::current_path(before);
  EXPECT_EQ(settings_globals().Current_Model, tree.folder("models") + "Net1");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "open -1 1"), 1);
}

TEST_F(ShellStartupFlow, MainWindowPlacementAndShutdown) {
  write_ini(kUser, "", 0);
  form_placement_state().twips_per_pixel_x = form_placement_state().twips_per_pixel_y = 15;
  QMainWindow window;
  neighbour_seams().Main_Window = [&]() -> QWidget* { return &window; };
  Start_Program("");
  EXPECT_TRUE(window.isVisible());
  TwipsRect r = outer_geometry_twips(&window);
  EXPECT_EQ(r.top, 15);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.height, 3000);
  EXPECT_EQ(r.width, 4050);
  // With /-INI the window keeps the place it has when it loads.
  QMainWindow other;
  other.setGeometry(40, 40, 300, 200);
  neighbour_seams().Main_Window = [&]() -> QWidget* { return &other; };
  Start_Program("/-INI");
  EXPECT_EQ(other.geometry().size(), QSize(300, 200));
  neighbour_seams().Main_Window = [&]() -> QWidget* { return &window; };
  // The end of the run writes nv10.ini with the window's place.
  window.move(60, 45);
  End_Program();
  std::string written = tree.read(std::string(kUser) + "/nv10.ini");
  EXPECT_NE(written.find("\r\n 0\r\n 675\r\n 900\r\n 3000\r\n 4050\r\n"), std::string::npos) << written;
}

// A first start: the user's settings folder is empty and the program ships
// its default settings beside its folder. They are copied in, read without
// a question, and give tool tips and undo of ten steps; every folder takes
// its default, the settings folder the user's, the property-table folder the
// shipped tables. A later start keeps what the user's folder holds.
TEST_F(ShellStartupFlow, FirstStartReadsTheShippedPreferences) {
  const std::string shipped = tree.folder("app/settings");
  std::filesystem::copy_file(std::string(NV_SOURCE_DIR) + "/settings/nv10.ini", shipped + "nv10.ini");
  tree.write("app/settings/toolpal.ini", "shipped palette");
  tree.write("app/pipe.ppf", "a shipped table");
  // Installed read-only: the user's copy must still take the user's changes.
  std::filesystem::permissions(shipped + "nv10.ini", std::filesystem::perms::owner_read,
                               std::filesystem::perm_options::replace);
  Start_Program("");
  EXPECT_TRUE(nv::platform::recorded_messages().empty()) << nv::platform::recorded_messages()[0].text;
  EXPECT_EQ(tree.read(std::string(kUser) + "/nv10.ini"), tree.read("app/settings/nv10.ini"));
  EXPECT_EQ(tree.read(std::string(kUser) + "/toolpal.ini"), "shipped palette");
  EXPECT_NE(std::filesystem::status(user + "nv10.ini").permissions() & std::filesystem::perms::owner_write,
            std::filesystem::perms::none);
  const SettingsGlobals& g = settings_globals();
  std::string on;
  for (int32_t p : g.Preferences) on += p != 0 ? '1' : '0';
  EXPECT_EQ(on, "001011000000000000000");  // tool tips, undo, and the auto-save minutes
  EXPECT_EQ(g.Preferences[5], 15);
  EXPECT_EQ(startup_globals().Undo_Max_Steps, 10);
  EXPECT_EQ(g.Reminders_On, 0);
  EXPECT_EQ(g.Settings_Folder, user);
  // The default folders are the user's, the shipped tables copied there.
  EXPECT_EQ(g.Model_Folder, home.models());
  EXPECT_EQ(g.Support_Folder, home.data() + "Support/");
  EXPECT_EQ(g.Property_Folder, home.data() + "Properties/");
  EXPECT_EQ(tree.read("home/.local/share/Norvanta/Properties/pipe.ppf"), "a shipped table");
  for (const char* old : {"Files", "Properties", "Support"})
    EXPECT_FALSE(std::filesystem::exists(tree.path("app/") + old)) << old;
  // The preference dialog shows them ticked.
  {
    SetPref d;
    for (int32_t item = 0; item < 18; ++item) {
      if (d.row_of(item) < 0) continue;
      EXPECT_EQ(d.LST[0]->item(d.row_of(item))->checkState() == Qt::Checked, item == 2 || item == 4) << item;
    }
    EXPECT_EQ(d.DAT_TIME->text(), "15");
  }
  // The user's choices stand at the next start; nothing shipped is copied
  // over them.
  settings_globals().Preferences[2] = 0;
  End_Program();
  tree.write(std::string(kUser) + "/toolpal.ini", "the user's palette");
  SetUp();
  Start_Program("");
  EXPECT_EQ(settings_globals().Preferences[2], 0);
  EXPECT_EQ(settings_globals().Preferences[4], 1);
  EXPECT_EQ(tree.read(std::string(kUser) + "/toolpal.ini"), "the user's palette");
}

// The program itself, copied with its libraries to a fresh tree, with and
// without the calculation library beside them, run headless twice: the first
// run finds no settings file and writes one, the second reads it.
struct ProgramRun {
  int exit_code = -1;
  std::string err;
};

ProgramRun run_program(const test::TempTree& tree, const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("HOME", QString::fromStdString(tree.path("home")));
  env.remove("XDG_DATA_HOME");
  env.remove("XDG_CONFIG_HOME");
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(QString::fromStdString(tree.path("start")));
  p.start(QString::fromStdString(tree.path("bin/nv100")), args);
  ProgramRun r;
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
  r.err = p.readAllStandardError().toStdString();
  return r;
}

void install_program(const test::TempTree& tree, bool with_calc) {
  std::string lib = std::string(NV_LIB_DIR) + "/";
  std::string bin = lib + "../bin/";
  tree.folder("bin");
  tree.folder("lib");
  tree.folder("start");
  tree.folder("home");
  std::filesystem::copy_file(bin + "nv100", tree.path("bin/nv100"));
  for (const char* f : {"libnv10gdi.so", "libnv10calc.so", "libkv50_calcs.so"})
    if (with_calc || std::string(f) != "libkv50_calcs.so")
      std::filesystem::copy_file(lib + f, tree.path("lib/") + f);
}

class ShellProgram : public ::testing::TestWithParam<bool> {};

TEST_P(ShellProgram, StartsHeadlessBindsTheCalculationLibraryAndWritesItsSettings) {
  test::app();
  const bool with_calc = GetParam();
  test::TempTree tree;
  install_program(tree, with_calc);
  ProgramRun first = run_program(tree, {});
  ASSERT_EQ(first.exit_code, 0) << first.err;
  EXPECT_NE(first.err.find("[Norvanta Message...] The Norvanta Initialization File Was Not Found."),
            std::string::npos)
      << first.err;
  const char* answers = with_calc ? "SetKVDll nv10gdi 0, nv10calc 0" : "SetKVDll nv10gdi -1, nv10calc -1";
  EXPECT_NE(first.err.find(answers), std::string::npos) << first.err;
  // Not where the program was started, but in the user's settings folder.
  EXPECT_FALSE(std::filesystem::exists(tree.path("start/nv10.ini")));
  const std::string settings = "home/.config/Norvanta/nv10.ini";
  std::string ini = tree.read(settings);
  ASSERT_EQ(ini.rfind("10.1\r\n", 0), 0u) << ini;
  // The default model folder is the user's.
  EXPECT_EQ(ini.substr(6).rfind(tree.path("home/Norvanta/Models/") + "\r\n", 0), 0u) << ini;

  ProgramRun second = run_program(tree, {});
  ASSERT_EQ(second.exit_code, 0) << second.err;
  EXPECT_EQ(second.err.find("Was Not Found"), std::string::npos) << second.err;
  EXPECT_EQ(tree.read(settings), ini);

  // With /INI the settings live where the switch says.
  std::string elsewhere = tree.folder("elsewhere");
  ProgramRun third = run_program(tree, {"/INI", QString::fromStdString(elsewhere)});
  ASSERT_EQ(third.exit_code, 0) << third.err;
  EXPECT_TRUE(std::filesystem::exists(elsewhere + "nv10.ini"));
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutCalcLibrary, ShellProgram, ::testing::Bool());

}  // namespace
}  // namespace nv::shell
