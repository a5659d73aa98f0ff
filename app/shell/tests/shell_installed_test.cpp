// The build tree installed into a prefix the user cannot write (cmake
// --install, then every write permission taken away): the program started
// from there by a user who is not its owner, then the same installed program
// driven through its menus as a new user does (the samples restored, a new
// project, a preference set and a picture saved). Nothing under the prefix
// is written; what the user makes lands in the user's own folders, and the
// status bar says each time what was done.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QMainWindow>
#include <QProcess>
#include <QStatusBar>
#include <filesystem>
#include <map>

#include "analysis/design/design_method.h"
#include "data/attributes/data_lists.h"
#include "editwin/editor_seams.h"
#include "exchange/dxf/dxf_frame.h"
#include "exchange/dxf/dxf_write.h"
#include "model/main_settings.h"
#include "model/startup.h"
#include "shell/About.h"
#include "shell/SetProject.h"
#include "shell/tests/window_test_support.h"
#include "shell/wiring.h"

namespace nv::shell {
namespace {

namespace fs = std::filesystem;

// Every file under a folder with its size and time, to see that nothing
// there was written.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files_under(const fs::path& root) {
  std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> out;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(root, ec)) {
    std::error_code fec;
    const uintmax_t size = e.is_regular_file(fec) ? e.file_size(fec) : 0;
    out[e.path().string()] = {size, e.last_write_time(fec)};
  }
  return out;
}

constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

class ShellInstalled : public test::WindowTest {
 protected:
  std::string prefix, home, start;
  // The editor a new project opens binds its command methods for the run:
  // the next tests get the bindings they had.
  nv::editor::EditorSeams editor_before = nv::editor::editor_seams();
  void TearDown() override {
    test::WindowTest::TearDown();
    nv::editor::editor_seams() = editor_before;
    // Back to writable, so the tree can be removed.
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(tree.root, ec))
      fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add, ec);
  }
  void install() {
    prefix = tree.folder("prefix");
    QProcess install;
    install.start(NV_CMAKE_COMMAND, {"--install", NV_BINARY_DIR, "--prefix", QString::fromStdString(prefix)});
    ASSERT_TRUE(install.waitForFinished(300000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    for (const char* f : {"bin/nv100", "bin/nv_table_reader", "lib/libnv10gdi.so", "lib/libnv10calc.so",
                          "lib/libkv50_calcs.so", "samples/District.hdr", "settings/nv10.ini", "pipe.ppf", "docs/README.md",
                          "Definitions/ukdm_def_c.ddf", "Datalists/JOINT.lst", "cad/NV_BOX_SOLID_r12.dxf"})
      EXPECT_TRUE(fs::exists(prefix + f)) << f;
    home = tree.folder("home");
    start = tree.folder("start");
    fs::permissions(home, fs::perms::all, fs::perm_options::replace);
    for (const auto& e : fs::recursive_directory_iterator(prefix))
      fs::permissions(e.path(), kWrite, fs::perm_options::remove);
    fs::permissions(prefix, kWrite, fs::perm_options::remove);
    fs::permissions(start, kWrite, fs::perm_options::remove);
  }
  static std::string status() { return main_window()->statusBar()->currentMessage().toStdString(); }
};

// Started headless, in a folder the user cannot write either: it finds its
// libraries, the calculation library and the settings it ships, meets no
// message, and writes nothing but the user's own folders.
TEST_F(ShellInstalled, StartsForAUserFromAReadOnlyPrefixAndWritesOnlyTheUsersFolders) {
  install();
  if (HasFatalFailure()) return;
  // Root writes wherever it likes: the program then runs as nobody.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_TRUE(fs::exists("/usr/bin/setpriv")) << "setpriv is needed to run as a user";
  }
  const auto before = files_under(prefix);

  QProcess p;
  QProcessEnvironment env;
  env.insert("PATH", "/usr/bin:/bin");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("HOME", QString::fromStdString(home));
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(home + "config"));
  env.insert("XDG_DATA_HOME", QString::fromStdString(home + "data"));
  env.insert("XDG_CACHE_HOME", QString::fromStdString(home + "cache"));
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(QString::fromStdString(start));
  const QString program = QString::fromStdString(prefix + "bin/nv100");
  if (root)
    p.start("/usr/bin/setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", program});
  else
    p.start(program, {});
  ASSERT_TRUE(p.waitForFinished(120000));
  const std::string err = p.readAllStandardError().toStdString();
  ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << err;
  EXPECT_EQ(p.exitCode(), 0) << err;
  EXPECT_NE(err.find("SetKVDll nv10gdi 0, nv10calc 0"), std::string::npos) << err;
  EXPECT_EQ(err.find("[Norvanta"), std::string::npos) << err;  // no message box
  EXPECT_EQ(files_under(prefix), before);
  EXPECT_TRUE(files_under(start).empty());
  // The settings in the user's settings folder, with the shipped first-start
  // preferences; the default model folder the user's, the default tables in
  // the user's data folder, the shipped tables among them.
  const std::string ini = tree.read("home/config/Norvanta/nv10.ini");
  ASSERT_EQ(ini.rfind("10.1\r\n", 0), 0u) << ini;
  EXPECT_NE(ini.find(home + "config/Norvanta/\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find(home + "Norvanta/Models/\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find(home + "data/Norvanta/Properties/\r\n"), std::string::npos) << ini;
  EXPECT_TRUE(fs::exists(home + "data/Norvanta/Properties/pipe.ppf"));
  for (const auto& [path, info] : files_under(home)) {
    bool mine = false;
    for (const char* own : {"config", "data", "cache", "Norvanta"}) {
      const std::string root_of = home + own;
      mine = mine || path == root_of || path.rfind(root_of + "/", 0) == 0;
    }
    EXPECT_TRUE(mine) << path;
  }
}

// The installed program driven through its menus by a new user, the prefix
// still read-only: Restore Samples, File > New Project, Preferences > Save
// Current Settings and Graphics > Save GDI Image As BMP each write into the
// user's folders, their choosers start there, and the status bar says what
// was done.
TEST_F(ShellInstalled, ANewUsersFirstStepsWriteOnlyTheUsersFolders) {
  install();
  if (HasFatalFailure()) return;
  const auto before = files_under(prefix);
  test::ConfigHome config_home(home + "config");
  nv::test::UserHome user_home(home);
  const std::string models = home + "Norvanta/Models/";
  main_settings_state().program_folder_override = prefix + "bin/";
  settings_globals() = SettingsGlobals{};
  // The rooms' windows behind the menus, as the program wires them.
  wire_room_hooks();

  // What each window the user meets gets; anything else fails the test.
  std::string chooser_start, chooser_name;
  modal_driver() = [&](QDialog& d) {
    const std::string name = d.objectName().toStdString();
    d.show();
    if (name == "About") {
      dynamic_cast<About&>(d).CMD_Click();
    } else if (name == "SetProject") {
      auto& s = dynamic_cast<SetProject&>(d);
      EXPECT_EQ(s.DAT[0]->text().toStdString(), models + "NewProject.hdr");
      s.CMD_CONTINUE_Click();
    } else if (name == "GetFileShort") {
      auto& f = dynamic_cast<GetFileShort&>(d);
      chooser_start = combo_text(f.DAT_FILENAME);
      set_combo_text(f.DAT_FILENAME, chooser_name);
      f.CMD_CONTINUE_Click();
    } else {
      ADD_FAILURE() << "a window the user did not expect: " << name;
      d.reject();
    }
  };
  Start_Program("");
  take_messages();
  Norvanta* w = main_window();
  ASSERT_TRUE(w->isVisible());
  EXPECT_EQ(settings_globals().Model_Folder, models);
  EXPECT_EQ(shipped_base_folder(), prefix);

  // The support files the program ships are found by its readers, in the
  // user's support folder.
  const std::string support = user_home.data() + "Support/";
  EXPECT_EQ(settings_globals().Definitions_Folder, support + "Definitions/");
  const int16_t method = model_values().Design_Method;
  model_values().Design_Method = 100;
  EXPECT_EQ(nv::analysis::design::Find_DM_Def_Files(1).first, "ukdm_def_c");
  model_values().Design_Method = method;
  std::vector<nv::data::Data_List> lists(1);
  int16_t lists_count = 0;
  EXPECT_EQ(nv::data::Load_Data_List(lists, lists_count, "JOINT"), 1);
  nv::exchange::DxfOut block;
  nv::exchange::Copy_Symbol_Block(block, "NV_BOX_SOLID", "NV_BOX_SOLID");
  EXPECT_NE(block.text.find("ENDBLK"), std::string::npos);
  for (const auto& m : take_messages()) ADD_FAILURE() << "support files: " << m;

  // File > Restore Samples: into the user's model folder.
  int16_t samples = 64;
  w->mnuF_Click(samples);
  for (const auto& m : take_messages()) ADD_FAILURE() << "samples: " << m;
  EXPECT_TRUE(fs::exists(models + "District.hdr"));
  EXPECT_TRUE(fs::exists(models + "Sample.hdr"));
  const auto shipped = std::distance(fs::directory_iterator(prefix + "samples"), fs::directory_iterator());
  EXPECT_EQ(status(), std::to_string(shipped) + " Sample Files Restored To " + models);

  // File > New Project: the name proposed in the user's model folder; no
  // background pictures for it.
  nv::platform::script_answers({NV_ID_NO});
  int16_t project = 4;
  w->mnuF_Click(project);
  for (const auto& m : take_messages()) EXPECT_EQ(m.find("Error"), std::string::npos) << "new project: " << m;
  EXPECT_EQ(settings_globals().Current_Model, models + "NewProject");
  EXPECT_TRUE(fs::exists(models + "NewProject.hdr"));
  EXPECT_EQ(status(), "Model Created - " + models + "NewProject");

  // Preferences > Save Current Settings: a preference set of the user's.
  chooser_name = models + "mine";
  int16_t save_settings = 32;
  w->mnuPref_Click(save_settings);
  EXPECT_EQ(chooser_start.rfind(home, 0), 0u) << chooser_start;
  EXPECT_EQ(chooser_start.substr(chooser_start.size() - 5), "*.pfs");
  EXPECT_TRUE(fs::exists(models + "mine.pfs"));
  EXPECT_EQ(status(), "Settings Saved To " + models + "mine.pfs");
  take_messages();

  // Graphics > Save GDI Image As BMP: the chooser starts in the model folder.
  chooser_name = models + "picture";
  int16_t bmp = 12;
  w->mnug_Click(bmp);
  EXPECT_EQ(chooser_start, models + "*.bmp");
  EXPECT_TRUE(fs::exists(models + "picture.bmp"));
  EXPECT_EQ(status(), "GDI Image Saved As " + models + "picture.bmp");
  EXPECT_EQ(take_messages(), std::vector<std::string>{"GDI Image Saved As Bitmap File..."});

  // Leaving writes the settings, into the user's folder too.
  Drop_Model_Changes();
  w->close();
  QApplication::processEvents();
  EXPECT_TRUE(fs::exists(home + "config/Norvanta/nv10.ini"));
  EXPECT_EQ(files_under(prefix), before);
  for (const auto& [path, info] : files_under(home)) {
    bool mine = false;
    for (const char* own : {"config", ".local", "Norvanta"}) {
      const std::string root_of = home + own;
      mine = mine || path == root_of || path.rfind(root_of + "/", 0) == 0;
    }
    EXPECT_TRUE(mine) << path;
  }
}

}  // namespace
}  // namespace nv::shell
