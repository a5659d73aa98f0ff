#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QStatusBar>
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "analysis/solve_log.h"
#include "analysis/solve_state.h"
#include "base/file_menu_seams.h"
#include "base/file_messages.h"
#include "model/file_moves.h"
#include "model/main_settings.h"
#include "shell/Norvanta.h"
#include "shell/SetZip.h"
#include "shell/model_file_ops.h"
#include "shell/model_files.h"
#include "model/model_file_set.h"
#include "shell/tests/window_test_support.h"

namespace nv::shell {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;  // name -> bytes

Files snapshot(const fs::path& folder) {
  Files out;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(folder, ec))
    if (e.is_regular_file()) {
      std::ifstream in(e.path(), std::ios::binary);
      out[fs::relative(e.path(), folder).string()] =
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  return out;
}

// The files of the folder whose names start with prefix and whose bits
// are not 0600, with their bits.
std::string not_private(const std::string& folder, const std::string& prefix) {
  std::string out;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string n = e.path().filename().string();
    if (n.rfind(prefix, 0) != 0) continue;
    struct stat st {};
    ::stat(e.path().c_str(), &st);
    if ((st.st_mode & 0777) != 0600) out += " " + n + ":" + std::to_string(st.st_mode & 0777);
  }
  return out;
}

// Names whose bytes differ or that only one side has, for short messages.
std::string differences(const Files& a, const Files& b) {
  std::string out;
  for (const auto& [n, bytes] : a) {
    auto it = b.find(n);
    if (it == b.end())
      out += " -" + n;
    else if (it->second != bytes)
      out += " ~" + n;
  }
  for (const auto& [n, bytes] : b)
    if (!a.count(n)) out += " +" + n;
  return out;
}

std::string get(const Files& f, const std::string& name) {
  auto it = f.find(name);
  return it == f.end() ? "<missing>" : it->second;
}

// Another running copy of the program: a child process holding the shared
// lock on a model's header until it is ended.
struct OtherCopy {
  pid_t pid = -1;
  explicit OtherCopy(const std::string& header) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      int fd = ::open(header.c_str(), O_RDONLY);
      char c = (fd >= 0 && ::flock(fd, LOCK_SH) == 0) ? 'y' : 'n';
      (void)!::write(ready[1], &c, 1);
      for (;;) ::pause();
    }
    char c = 0;
    (void)!::read(ready[0], &c, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    if (c != 'y') stop();
  }
  ~OtherCopy() { stop(); }
  void stop() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
  }
};

class FileOps : public test::WindowTest {
 protected:
  std::string trash;
  std::map<std::string, std::string> old_ndt, old_pdt;
  void SetUp() override {
    WindowTest::SetUp();
    // The desktop's trash of these tests lives in their own tree.
    trash = tree.folder("data");
    ::setenv("XDG_DATA_HOME", trash.c_str(), 1);
    main_window();
    drive();
  }
  void TearDown() override {
    nv::model::file_op_hook() = nullptr;
    WindowTest::TearDown();
    ::unsetenv("XDG_DATA_HOME");
  }
  // A model with distinct backups of its node and pipe files, opened.
  std::string make_model(const std::string& folder, const std::string& name, bool open = true) {
    std::string base = folder + name;
    EXPECT_TRUE(Write_Sample_Model(base, {3, 1, false}));
    // The backups: a smaller network saved before, so a restored model opens.
    std::string old = tree.folder("old") + name;
    EXPECT_TRUE(Write_Sample_Model(old, {2, 0, false}));
    old_ndt[name] = tree.read("old/" + name + ".ndt");
    old_pdt[name] = tree.read("old/" + name + ".pdt");
    write(base + ".ndt.bak", old_ndt[name]);
    write(base + ".pdt.bak", old_pdt[name]);
    if (open) {
      settings_globals().Current_Model = base;
      Open_Model(-1, 1);
      EXPECT_EQ(startup_globals().Model_Loaded, 1);
    }
    take_messages();
    return base;
  }
  static void write(const std::string& path, const std::string& bytes) {
    std::ofstream o(path, std::ios::binary);
    o << bytes;
  }
  Files in_trash() { return snapshot(fs::path(trash) / "Trash" / "files"); }
  // Every file of `before` is still somewhere: in a folder or in the trash.
  static void expect_nothing_lost(const Files& before, const std::vector<Files>& places,
                                  const std::string& label) {
    std::multiset<std::string> contents;
    for (const auto& p : places)
      for (const auto& [n, b] : p) contents.insert(b);
    for (const auto& [n, b] : before) EXPECT_TRUE(contents.count(b)) << label << ": lost " << n;
  }
  // Makes the n-th move or copy (from 1) fail; counts them all.
  int ops = 0;
  void fail_at(int n) {
    ops = 0;
    nv::model::file_op_hook() = [this, n](nv::model::FileOp, const std::string&, const std::string&) {
      return ++ops != n;
    };
  }
};

TEST_F(FileOps, CopyOntoANewAndAnExistingName) {
  // B first: a model written through the store replaces the one open.
  std::string b = make_model(models, "B", false);
  std::string a = make_model(models, "A");
  Files before = snapshot(models);
  // Onto B: the overwrite question, B's files to the trash, then the copy;
  // the copy is not opened.
  nv::platform::script_answers({NV_ID_YES, NV_ID_OK, NV_ID_YES, NV_ID_NO});
  steps.push_back(type_model(a + ".HDR"));  // the same name in other letters
  steps.push_back(type_model(b + ".hdr"));
  Copy_Model();
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(take_messages(),
            (std::vector<std::string>{
                "File Already Exists - Overwrite It?", "Cannot Copy To Same Filename As The Current Model...",
                "File Already Exists - Overwrite It?", "Copy Completed - Open The New File?"}));
  Files after = snapshot(models);
  for (const auto& [n, bytes] : before)
    if (n.rfind("A.", 0) == 0 && !bytes.empty()) {  // the copy drops empty files
      EXPECT_EQ(get(after, n), bytes) << n;
      EXPECT_EQ(get(after, "B" + n.substr(1)), bytes) << n;
    }
  Files t = in_trash();
  EXPECT_EQ(t.size(), 8u);  // B's six files and two backups
  expect_nothing_lost(before, {after, t}, "copy onto B");
  EXPECT_EQ(settings_globals().Current_Model, a);

  // Unsaved changes, Cancel: nothing at all. Yes to open the copy: it opens.
  EXPECT_EQ(differences(snapshot(models), after), "") << "before cancel";
  test::unsaved_change();
  nv::platform::script_answers({NV_ID_CANCEL});
  Copy_Model();
  EXPECT_EQ(differences(snapshot(models), after), "");
  take_messages();
  Drop_Model_Changes();
  nv::platform::script_answers({NV_ID_YES});
  steps.push_back(type_model(models + "C.hdr"));
  Copy_Model();
  EXPECT_EQ(settings_globals().Current_Model, models + "C");
  EXPECT_EQ(tree.read("models/C.ndt.bak"), old_ndt["A"]);
}

// A private model stays private: every file a save rewrites or adds, its
// backups, a copy of the model and its bundle keep the model's bits.
TEST_F(FileOps, APrivateModelStaysPrivateThroughSaveCopyAndBundle) {
  std::string a = make_model(models, "P");
  for (const auto& e : fs::directory_iterator(models)) fs::permissions(e.path(), fs::perms(0600));
  auto modes = [&](const std::string& prefix) { return not_private(models, prefix); };
  test::unsaved_change();
  Save_Model(a, 1);
  take_messages();
  EXPECT_TRUE(fs::exists(a + ".hdr.bak"));
  EXPECT_EQ(modes("P."), "");
  Drop_Model_Changes();
  nv::platform::script_answers({NV_ID_YES});
  steps.push_back(type_model(models + "Q.hdr"));
  Copy_Model();
  take_messages();
  ASSERT_TRUE(fs::exists(models + "Q.ndt"));
  EXPECT_EQ(modes("Q."), "");
  int32_t added = 0;
  ASSERT_EQ(build_bundle(models + "Q.zip", {models + "Q.hdr", models + "Q.ndt"}, added), 0);
  EXPECT_EQ(modes("Q.zip"), "");
  // Save As writes every file of the new model with the bits of the one it
  // comes from, as Rename keeps them.
  steps.push_back(type_model(models + "S.hdr"));
  Save_Model_As();
  take_messages();
  ASSERT_EQ(settings_globals().Current_Model, models + "S");
  for (const char* ext : {".hdr", ".ndt", ".pdt", ".cdt", ".vtx", ".grf", ".dft", ".nts", ".vew", ".aat"})
    EXPECT_TRUE(fs::exists(models + "S" + ext)) << ext;
  EXPECT_EQ(modes("S."), "");
  steps.push_back(type_model(models + "T.hdr"));
  Rename_Model();
  take_messages();
  ASSERT_TRUE(fs::exists(models + "T.hdr"));
  EXPECT_EQ(modes("T."), "");
  // The previous release's file set, written under a name of its own.
  file_menu_seams().Export_File_Set(11);
  take_messages();
  ASSERT_TRUE(fs::exists(models + "T_90.hdr"));
  ASSERT_TRUE(fs::exists(models + "T_90.ndt"));
  EXPECT_EQ(modes("T_90."), "");
}

TEST_F(FileOps, CopyFailingAtEachFileLosesNothing) {
  // B first: a model written through the store replaces the one open.
  std::string b = make_model(models, "B", false);
  std::string a = make_model(models, "A");
  Files before = snapshot(models);
  for (int k = 1;; ++k) {
    fail_at(k);
    nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
    steps.push_back(type_model(b + ".hdr"));
    Copy_Model();
    nv::model::file_op_hook() = nullptr;
    auto msgs = take_messages();
    Files after = snapshot(models);
    expect_nothing_lost(before, {after, in_trash()}, "copy step " + std::to_string(k));
    for (const auto& [n, bytes] : before)
      if (n.rfind("A.", 0) == 0 && !bytes.empty()) {
        EXPECT_EQ(get(after, n), bytes) << k << " " << n;
      }
    if (ops < k) break;  // no step failed: the whole copy ran
    // One box says the copy failed, naming the model: no second one after it.
    EXPECT_EQ(msgs.back().rfind("Error Copying " + b, 0), 0u) << k << " " << msgs.back();
    EXPECT_EQ(std::count_if(msgs.begin(), msgs.end(),
                            [](const std::string& m) { return m.find("Copy Process Terminated") != std::string::npos; }),
              0)
        << k;
    ASSERT_LT(k, 40);
  }
}

TEST_F(FileOps, RenameMovesEverythingOrNothing) {
  std::string a = make_model(models, "A");
  Files before = snapshot(models);
  // A failure at each move: every file back under the old name.
  for (int k = 1;; ++k) {
    fail_at(k);
    steps.push_back(type_model(models + "R.hdr"));
    Rename_Model();
    nv::model::file_op_hook() = nullptr;
    auto msgs = take_messages();
    if (ops < k) {
      EXPECT_EQ(msgs, std::vector<std::string>{"Renaming Completed..."});
      break;
    }
    ASSERT_EQ(msgs.size(), 1u) << k;
    EXPECT_EQ(msgs[0].rfind("Renaming Incomplete", 0), 0u) << msgs[0];
    EXPECT_EQ(differences(snapshot(models), before), "") << k;
    EXPECT_EQ(settings_globals().Current_Model, a);
    ASSERT_LT(k, 40);
  }
  EXPECT_EQ(settings_globals().Current_Model, models + "R");
  EXPECT_EQ(tree.read("models/R.ndt.bak"), old_ndt["A"]);
  EXPECT_FALSE(fs::exists(models + "A.hdr"));
  EXPECT_EQ(snapshot(models).size(), before.size());
  EXPECT_GE(nv::model::file_lock_state().Header_Lock, 0);
  // Onto an existing model, a move failing at each step: the model that
  // stood there stays whole under its name (none of it in the trash), and
  // the box says so.
  std::string b = make_model(models, "B", false);
  Files b_files = snapshot(models);
  const size_t trashed = in_trash().size();
  for (int k = 1;; ++k) {
    fail_at(k);
    nv::platform::script_answers({NV_ID_YES});
    steps.push_back(type_model(b + ".hdr"));
    Rename_Model();
    nv::model::file_op_hook() = nullptr;
    auto msgs = take_messages();
    if (ops < k) break;
    ASSERT_LT(k, 60);
    EXPECT_NE(msgs.back().find("The Model Already Saved As " + b + " Is Kept As It Was..."), std::string::npos)
        << k << " " << msgs.back();
    EXPECT_EQ(differences(snapshot(models), b_files), "") << k;
    EXPECT_EQ(in_trash().size(), trashed) << k;
    EXPECT_EQ(settings_globals().Current_Model, models + "R");
  }
  // No step failed: B's old files went to the trash once R stood as B.
  EXPECT_EQ(settings_globals().Current_Model, b);
  EXPECT_GT(in_trash().size(), trashed);
  expect_nothing_lost(b_files, {snapshot(models), in_trash()}, "rename onto B");
  EXPECT_EQ(tree.read("models/B.ndt.bak"), old_ndt["A"]);
  // Onto an existing model after a refused name.
  b_files = snapshot(models);
  std::string c = make_model(models, "C", false);
  nv::platform::script_answers({NV_ID_YES});
  steps.push_back(type_model(tree.path("nowhere/X.hdr")));
  steps.push_back(type_model(c + ".hdr"));
  Rename_Model();
  auto msgs = take_messages();
  EXPECT_EQ(msgs.front(), "Invalid Path Specification...");
  EXPECT_EQ(settings_globals().Current_Model, c);
  EXPECT_EQ(tree.read("models/C.ndt.bak"), old_ndt["A"]);
}

// Rename onto a model standing there, a move failing and every move after
// it too, those that would put files back among them: no file of either
// model is lost, each is at its place or where the box says, and the box
// never says the model there was kept as it was. A rename that stands,
// with a trash that will not take the old model: its files stay in the
// folder beside, which the words name, never deleted.
TEST_F(FileOps, ARenameThatCannotPutFilesBackOrTrashThemDeletesNothing) {
  std::string b = make_model(models, "B", false);
  write(b + ".chk", "B's data check settings");
  std::string a = make_model(models, "A");
  const Files before = snapshot(models);
  int not_back = 0;
  for (int k = 2;; ++k) {
    ops = 0;
    nv::model::file_op_hook() = [this, k](nv::model::FileOp, const std::string&, const std::string&) {
      return ++ops < k;
    };
    nv::platform::script_answers({NV_ID_YES});
    steps.push_back(type_model(b + ".hdr"));
    Rename_Model();
    nv::model::file_op_hook() = nullptr;
    const auto msgs = take_messages();
    if (ops < k) break;
    ASSERT_LT(k, 60);
    ASSERT_FALSE(msgs.empty());
    const std::string box = msgs.back();
    const Files now = snapshot(models);
    expect_nothing_lost(before, {now}, "move " + std::to_string(k));
    bool all_back = true;
    for (const auto& [name, bytes] : before) {
      if (get(now, name) == bytes) continue;
      all_back = false;
      const std::string line = models + name + " Could Not Be Put Back And Is Kept As ";
      const size_t at = box.find(line);
      ASSERT_NE(at, std::string::npos) << k << " " << name << "\n" << box;
      const size_t end = box.find_first_of("\r\n", at + line.size());
      const std::string where = box.substr(at + line.size(), end - at - line.size());
      EXPECT_EQ(get(now, fs::path(where).lexically_relative(models).string()), bytes) << where;
      ++not_back;
    }
    if (!all_back) {
      EXPECT_EQ(box.find("Is Kept As It Was"), std::string::npos) << k << " " << box;
    }
    EXPECT_EQ(settings_globals().Current_Model, a);
    // Everything back in its place for the next step.
    for (const auto& e : fs::directory_iterator(models)) fs::remove_all(e.path());
    for (const auto& [name, bytes] : before) write(models + name, bytes);
  }
  EXPECT_GT(not_back, 8);
  // The last rename stood: A is B now. Both models as they were, A open.
  Drop_Model_Changes();
  ASSERT_EQ(Close_Model(1, 0), 0);
  for (const auto& e : fs::directory_iterator(models)) fs::remove_all(e.path());
  for (const auto& [name, bytes] : before) write(models + name, bytes);
  settings_globals().Current_Model = a;
  Open_Model(-1, 1);
  ASSERT_EQ(startup_globals().Model_Loaded, 1);
  // The trash will not take anything: a file stands where it would be made.
  const Files b_files = snapshot(models);
  write(tree.path("no-trash"), "a file, not a folder");
  ::setenv("XDG_DATA_HOME", tree.path("no-trash").c_str(), 1);
  nv::platform::script_answers({NV_ID_YES});
  steps.push_back(type_model(b + ".hdr"));
  Rename_Model();
  take_messages();
  ASSERT_EQ(settings_globals().Current_Model, b);
  const std::string said = main_window()->statusBar()->currentMessage().toStdString();
  const std::string head =
      "The Model That Stood As " + b + " Could Not Be Moved To The Recycle Bin - Its Files Are Kept In ";
  ASSERT_EQ(said.rfind(head, 0), 0u) << said;
  const std::string folder = said.substr(head.size(), said.size() - head.size() - 3);
  const Files kept = snapshot(folder);
  for (const auto& [name, bytes] : b_files)
    if (name.rfind("B.", 0) == 0) {
      EXPECT_EQ(get(kept, "replaced" + name.substr(1)), bytes) << name;
    }
  ::setenv("XDG_DATA_HOME", trash.c_str(), 1);
}

TEST_F(FileOps, RenameAndRestoreAcrossFileSystems) {
  struct stat a {
  }, b{};
  std::string shm = "/dev/shm/nv_fileops_" + std::to_string(::getpid()) + "/";
  fs::create_directories(shm);
  if (::stat(models.c_str(), &a) != 0 || ::stat(shm.c_str(), &b) != 0 || a.st_dev == b.st_dev) {
    fs::remove_all(shm);
    GTEST_SKIP() << "the temporary folder and /dev/shm are one file system here";
  }
  std::string m = make_model(models, "A");
  Files before = snapshot(models);
  steps.push_back(type_model(shm + "Moved.hdr"));
  Rename_Model();
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Renaming Completed..."});
  EXPECT_EQ(settings_globals().Current_Model, shm + "Moved");
  Files moved = snapshot(shm);
  EXPECT_EQ(moved.size(), before.size());
  EXPECT_EQ(moved["Moved.ndt.bak"], before["A.ndt.bak"]);
  EXPECT_TRUE(snapshot(models).empty());
  // Restore with the model on tmpfs and the working folder elsewhere.
  Restore_Model_Backup();
  Files restored = snapshot(shm);
  EXPECT_EQ(restored["Moved.ndt"], before["A.ndt.bak"]);
  EXPECT_EQ(restored["Moved.ndt.bak"], before["A.ndt"]);
  Drop_Model_Changes();
  Close_Model(1, 0);
  fs::remove_all(shm);
}

// What the main window's status bar says.
std::string status_text() { return main_window()->statusBar()->currentMessage().toStdString(); }

TEST_F(FileOps, RestoreExchangesBackupsAndUndoesAFailure) {
  std::string a = make_model(models, "A");
  Files before = snapshot(models);
  // Unsaved changes: asked first; No changes nothing and keeps the model.
  test::unsaved_change();
  nv::platform::script_answers({NV_ID_NO});
  Restore_Model_Backup();
  EXPECT_EQ(take_messages().size(), 1u);
  EXPECT_EQ(differences(snapshot(models), before), "");
  EXPECT_EQ(startup_globals().Model_Loaded, 1);
  Drop_Model_Changes();
  // A failure at each rename: every exchange taken back, the model reopened.
  for (int k = 1;; ++k) {
    fail_at(k);
    Restore_Model_Backup();
    nv::model::file_op_hook() = nullptr;
    auto msgs = take_messages();
    if (ops < k) break;
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0], fmsg::restore_ask(a));
    EXPECT_EQ(msgs[1].rfind("Restoration Failed At", 0), 0u) << msgs[1];
    EXPECT_EQ(differences(snapshot(models), before), "") << k;
    EXPECT_EQ(startup_globals().Model_Loaded, 1);
    ASSERT_LT(k, 20);
  }
  Files once = snapshot(models);
  EXPECT_EQ(once["A.ndt"], old_ndt["A"]);
  EXPECT_EQ(once["A.ndt.bak"], before["A.ndt"]);
  EXPECT_EQ(once["A.pdt"], old_pdt["A"]);
  EXPECT_EQ(once["A.cdt"], before["A.cdt"]);  // no backup: left alone
  EXPECT_EQ(once.size(), before.size());
  // Only a backup, no current file: it takes the name. Twice is back.
  ASSERT_EQ(Close_Model(0, 0), 0);
  fs::remove(models + "A.ndt");
  Restore_Model_Backup();
  EXPECT_EQ(status_text(), "2 Backup Files Restored For " + a + " - Its Saved Files Are Now Its Backup (.bak) Files");
  Restore_Model_Backup();
  Files twice = snapshot(models);
  EXPECT_EQ(twice["A.ndt"], before["A.ndt"]);
  EXPECT_FALSE(twice.count("A.ndt.bak"));
  EXPECT_EQ(twice["A.pdt"], once["A.pdt"]);
  EXPECT_EQ(twice["A.pdt.bak"], once["A.pdt.bak"]);

  // No backup at all: said, with no question, and the unsaved changes kept
  // (the close and reopen would only have dropped them).
  fs::remove(models + "A.ndt.bak");
  fs::remove(models + "A.pdt.bak");
  const Files none = snapshot(models);
  take_messages();
  test::unsaved_change();
  Restore_Model_Backup();
  EXPECT_EQ(take_messages(), std::vector<std::string>{fmsg::no_backups(a)});
  EXPECT_TRUE(Model_Changed());
  EXPECT_EQ(startup_globals().Model_Loaded, 1);
  EXPECT_EQ(differences(snapshot(models), none), "");
  Drop_Model_Changes();
}

TEST_F(FileOps, DeletePurgeAndSamples) {
  // B first: a model written through the store replaces the one open.
  std::string b = make_model(models, "B", false);
  std::string a = make_model(models, "A");
  std::string c = make_model(models, "C", false);
  // From the menu: not the open model, the chooser; before the chooser comes
  // back the user is asked, No by default, so a key meant for the last box
  // ends the command. Yes: another model, until the chooser is cancelled.
  size_t trashed = 0;
  // B's own property tables go with it: a later model B would take them up.
  write(b + ".ppf", "B's pipes");
  write(b + ".fpf", "B's fittings");
  for (const auto& [model, another] : {std::pair{b, NV_ID_NO}, std::pair{c, NV_ID_YES}}) {
    SCOPED_TRACE(model);
    nv::platform::script_answers({NV_ID_NO, NV_ID_YES, NV_ID_OK, another});
    steps.push_back(type_model(model + ".hdr"));
    if (another == NV_ID_YES) steps.push_back(cancel_model());
    Delete_Model("");
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(take_messages(),
              (std::vector<std::string>{
                  "Delete The Currently Open Model...", "Really Delete " + model + " Model Files...",
                  "Deletion Completed - The Deleted Files Were Placed In The Recycle Bin...",
                  "Delete Another Model..."}));
    EXPECT_EQ(settings_globals().Dialog_Result, -1);
    EXPECT_FALSE(fs::exists(model + ".hdr"));
    EXPECT_EQ(in_trash().size(), trashed += model == b ? 10 : 8);
    EXPECT_FALSE(fs::exists(model + ".ppf"));
  }
  // Purge: the backups and the empty files.
  write(a + ".pvw", "");
  nv::platform::script_answers({NV_ID_YES});
  Purge_Model_Files();
  EXPECT_EQ(take_messages().back(), "4 Files Were Deleted...");  // two backups, the empty .pvw and .vtx
  EXPECT_FALSE(fs::exists(a + ".ndt.bak"));
  EXPECT_FALSE(fs::exists(a + ".pvw"));
  EXPECT_TRUE(fs::exists(a + ".ndt"));
  // Samples: none beside a program folder without them.
  main_settings_state().program_folder_override = tree.folder("app/bin");
  settings_globals().Program_Folder = tree.folder("app/bin");
  Restore_Sample_Models();
  EXPECT_EQ(take_messages().back(), "Sample Directory - " + tree.folder("app/samples") + " - Not Found...");
  EXPECT_EQ(settings_globals().Current_Model, "");  // closed first
  // Copied from the samples folder beside the program; the user's file of
  // the same name goes to the trash, the samples stay.
  tree.write("app/samples/S.hdr", "sample header");
  tree.write("app/samples/S.vtx", "");
  tree.write("app/samples/.hidden", "x");
  tree.write("models/S.hdr", "the user's own header");
  settings_globals().Reminders_On = 1;
  Restore_Sample_Models();
  EXPECT_EQ(
      take_messages(),
      std::vector<std::string>{"Original Sample Models Restored - 2 Files Copied...\n\nThe File Of The Same "
                               "Name In The Models Folder Was Moved To The Desktop's Trash, Where It Can Be "
                               "Restored From:\nS: .hdr"});
  EXPECT_EQ(status_text(),
            "2 Sample Files Restored To " + models + " - The File It Replaced Is In The Trash");
  EXPECT_EQ(tree.read("models/S.hdr"), "sample header");
  EXPECT_TRUE(fs::exists(models + "S.vtx"));
  EXPECT_FALSE(fs::exists(models + ".hidden"));
  EXPECT_TRUE(fs::exists(tree.path("app/samples/S.vtx")));
  bool kept = false;
  for (const auto& [n, bytes] : in_trash()) kept |= bytes == "the user's own header";
  EXPECT_TRUE(kept);
}

// A model's name whose files ("<name>.hdr.fck", its backups) would pass the
// 255 bytes a file's name may hold: the words name the length as the cause,
// and Save As refuses such a name where it is typed.
TEST_F(FileOps, ANameTooLongForItsFilesIsRefusedInWordsOfItsLength) {
  // Counted in the bytes the file system takes (an ANSI "\xE9" is two).
  const std::pair<std::string, bool> names[] = {
      {std::string(239, 'L'), false}, {std::string(240, 'L'), true}, {std::string(120, '\xE9'), true},
      {std::string(119, '\xE9'), false}, {models + std::string(239, 'L') + ".hdr", false}};
  for (const auto& [name, refused] : names)
    EXPECT_EQ(nv::model::Model_Name_Refusal(name).empty(), !refused) << name.size();
  const std::string words =
      "The Model Name Is Too Long (248 Bytes) - The Names Of Its Files, Such As Its Lock (.hdr.fck), Would Pass "
      "The 255 Bytes A File Name May Hold: Use A Name Of At Most 239 Bytes...";
  std::string mine = make_model(models, "Mine");
  // Such a model comes from elsewhere: its files as another system left them.
  const std::string longest = models + std::string(248, 'L');
  for (const char* ext : {".hdr", ".ndt", ".pdt", ".cdt", ".vtx", ".fdt"})
    if (fs::exists(mine + ext)) fs::copy_file(mine + ext, longest + ext);
  take_messages();
  const Files before = snapshot(models);
  nv::platform::script_answers({NV_ID_YES});
  Delete_Model(longest);
  auto said = take_messages();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), words);
  EXPECT_EQ(differences(snapshot(models), before), "");
  // Typed in Save As: refused there, the chooser still open (and then
  // cancelled, as nothing more is typed).
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  steps.push_back(type_model(longest + ".hdr"));
  Save_Model_As();
  EXPECT_TRUE(steps.empty());
  said = take_messages();
  EXPECT_NE(std::find(said.begin(), said.end(), words), said.end()) << (said.empty() ? "" : said[0]);
  EXPECT_EQ(differences(snapshot(models), before), "");
  EXPECT_EQ(settings_globals().Current_Model, mine);
}

TEST_F(FileOps, AModelAnotherCopyHoldsIsNeverChanged) {
  // The other copy starts first: a fork would share this copy's own locks.
  std::string held = make_model(models, "Held", false);
  OtherCopy other(held + ".hdr");
  ASSERT_GT(other.pid, 0);
  std::string mine = make_model(models, "Mine");
  const std::string refused =
      "The Selected Name Is Associated With A Read Only File - Select Another Name...";
  struct Case {
    const char* what;
    std::function<void()> run;
    std::string message;
  };
  auto onto = [&](std::function<void()> op) {
    return [this, op, held] {
      nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
      steps.push_back(type_model(held + ".hdr"));
      steps.push_back(cancel_model());
      op();
    };
  };
  std::vector<Case> cases = {
      {"save as onto it", onto(Save_Model_As), refused},
      {"copy onto it", onto(Copy_Model), refused},
      {"rename onto it", onto(Rename_Model), refused},
      {"delete it",
       [&] {
         nv::platform::script_answers({NV_ID_YES});
         Delete_Model(held);
       },
       "At Least One Model File Is Read-Only. Deletion Canceled..."},
  };
  Files before = snapshot(models);
  for (const auto& c : cases) {
    c.run();
    auto msgs = take_messages();
    bool found = false;
    std::string all;
    for (const auto& m : msgs) {
      found |= m == c.message;
      all += m + " | ";
    }
    EXPECT_TRUE(found) << c.what << ": " << all;
    EXPECT_EQ(differences(snapshot(models), before), "") << c.what;
    EXPECT_EQ(settings_globals().Current_Model, mine) << c.what;
  }
  // The held model open here too: save, rename, restore and purge refuse.
  Drop_Model_Changes();
  Close_Model(1, 0);
  settings_globals().Current_Model = held;
  settings_globals().Dialog_Result = 0;
  Open_Model(-1, 1);
  ASSERT_EQ(settings_globals().Current_Model, held);
  take_messages();
  before = snapshot(models);
  std::vector<std::function<void()>> own = {
      [] { Rename_Model(); },
      [] { Restore_Model_Backup(); },
      [] {
        nv::platform::script_answers({NV_ID_YES});
        Purge_Model_Files();
      },
      [this] {
        steps.push_back(cancel_model());
        Save_Model(settings_globals().Current_Model, 1);
      },
  };
  for (size_t i = 0; i < own.size(); ++i) {
    own[i]();
    EXPECT_FALSE(take_messages().empty()) << i;
    Files now = snapshot(models);
    for (const auto& [n, bytes] : before)
      if (n.rfind("Held.", 0) == 0) {
        EXPECT_EQ(get(now, n), bytes) << i << n;
      }
  }
  EXPECT_TRUE(fs::exists(held + ".ndt.bak"));
  // Restore Samples over it.
  Drop_Model_Changes();
  main_settings_state().program_folder_override = tree.folder("app/bin");
  settings_globals().Program_Folder = tree.folder("app/bin");
  tree.write("app/samples/Held.hdr", "sample");
  std::string hdr = tree.read("models/Held.hdr");
  Restore_Sample_Models();
  EXPECT_EQ(take_messages().back(), refused);
  EXPECT_EQ(tree.read("models/Held.hdr"), hdr);
}

// What happened in a folder (not below it) while one stands, read at the
// end: the kernel queues each event as it happens, so the order in which a
// file was made, written and given its bits is known however fast.
class FolderEvents {
 public:
  explicit FolderEvents(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MODIFY | IN_ATTRIB | IN_MOVED_TO);
  }
  ~FolderEvents() { ::close(fd_); }
  struct Event {
    uint32_t mask;
    std::string name;
  };
  std::vector<Event> read() {
    std::vector<Event> out;
    alignas(inotify_event) char buf[1 << 16];
    for (ssize_t n; (n = ::read(fd_, buf, sizeof buf)) > 0;)
      for (char* p = buf; p < buf + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        out.push_back({e->mask, e->len ? std::string(e->name) : std::string()});
        p += sizeof(inotify_event) + e->len;
      }
    return out;
  }

 private:
  int fd_;
};

// Files made in the folder as files (not moved in whole, not folders), and
// files whose bits changed after they were written: neither has its bits
// from the moment it exists.
std::string made_open_or_narrowed_late(const std::vector<FolderEvents::Event>& events) {
  std::string out;
  std::set<std::string> written;
  for (const auto& e : events) {
    if ((e.mask & IN_CREATE) && !(e.mask & IN_ISDIR) && e.name.find(".zip") != std::string::npos)
      out += " made:" + e.name;
    if (e.mask & IN_MODIFY) written.insert(e.name);
    if ((e.mask & IN_ATTRIB) && written.count(e.name)) out += " narrowed after written:" + e.name;
  }
  return out;
}

// A private model's bundle is private from its first byte, under the
// name the dialog offers or one of its own whose companions are open to
// others: libzip's temporary file is made in a folder of this user's, and
// the bundle takes the bundled model's bits. The samples restored over a
// private model's files are made with its bits, never narrowed after.
TEST_F(FileOps, APrivateModelsBundleAndSamplesArePrivateFromTheirFirstByte) {
  std::string p = make_model(models, "P");
  for (const auto& e : fs::directory_iterator(models)) fs::permissions(e.path(), fs::perms(0600));
  tree.write("models/Copy.hdr", "an open model of the bundle's name");
  fs::permissions(models + "Copy.hdr", fs::perms(0644));
  for (const char* zip : {"P.zip", "Copy.zip"}) {
    SCOPED_TRACE(zip);
    FolderEvents events(models);
    int32_t added = 0;
    ASSERT_EQ(build_bundle(models + zip, {p + ".hdr", p + ".ndt", p + ".pdt"}, added), 0);
    EXPECT_EQ(made_open_or_narrowed_late(events.read()), "");
    struct stat st {};
    ASSERT_EQ(::stat((models + zip).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  main_settings_state().program_folder_override = tree.folder("app/bin");
  settings_globals().Program_Folder = tree.folder("app/bin");
  tree.write("app/samples/P.ndt", "sample nodes");
  fs::permissions(tree.folder("app/samples") + "P.ndt", fs::perms(0644));
  Drop_Model_Changes();
  FolderEvents events(models);
  Restore_Sample_Models();
  EXPECT_EQ(made_open_or_narrowed_late(events.read()), "");
  EXPECT_EQ(tree.read("models/P.ndt"), "sample nodes");
  struct stat st {};
  ASSERT_EQ(::stat((models + "P.ndt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A model's bundle and its new files take the bits of the model's files,
// never wider than any of them: a bundle of a private model's property
// tables alone (the bundle window's third option), and a save of a model
// whose header's place a folder holds, the new files beside 0640 ones.
TEST_F(FileOps, ABundleOrASavesNewFilesAreNeverWiderThanTheModelsFiles) {
  std::string p = make_model(models, "P");
  for (const auto& e : fs::directory_iterator(models)) fs::permissions(e.path(), fs::perms(0644));
  for (const char* t : {"P.ppf", "P.cpf"}) {
    tree.write("models/" + std::string(t), "a private table");
    fs::permissions(models + t, fs::perms(0600));
  }
  int32_t added = 0;
  ASSERT_EQ(build_bundle(models + "Tables.zip", {p + ".ppf", p + ".cpf"}, added), 0);
  struct stat st {};
  ASSERT_EQ(::stat((models + "Tables.zip").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The open model saved while a folder stands where its header was: a
  // folder is none of the model's files, and the save says so and leaves
  // everything as it was.
  for (const auto& e : fs::directory_iterator(models)) fs::permissions(e.path(), fs::perms(0640));
  fs::remove(models + "P.vew");
  fs::remove(models + "P.hdr");
  fs::create_directory(models + "P.hdr");
  model_io_state().Model_Saved = 0;
  take_messages();
  const Files before = snapshot(models);
  EXPECT_FALSE(Save_Model(p, 1));
  const auto said = take_messages();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find(models + "P.hdr Is A Folder, Not A File"), std::string::npos) << said[0];
  EXPECT_EQ(differences(snapshot(models), before), "");
  EXPECT_TRUE(fs::is_directory(models + "P.hdr"));
  // Without the folder and the header, its other files are 0640.
  fs::remove(models + "P.hdr");
  ASSERT_TRUE(Save_Model(p, 1));
  ASSERT_TRUE(fs::exists(models + "P.vew"));
  for (const auto& e : fs::directory_iterator(models)) {
    if (!e.is_regular_file()) continue;
    ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777 & ~0640u, 0u) << e.path().filename() << " " << std::oct << (st.st_mode & 0777);
  }
}

// A file written over a private file, or beside a private model, keeps the
// bits it replaces (else the model's): unbundling with "replace", the
// samples restored over a user's files of the same names, a solve's log.
// What Restore Samples replaced is named, with where it went.
TEST_F(FileOps, FilesWrittenOverOrBesideAPrivateModelKeepItsBits) {
  std::string p = make_model(models, "P");
  int32_t added = 0;
  ASSERT_EQ(build_bundle(tree.folder("zips") + "P.zip", {p + ".hdr", p + ".ndt", p + ".pdt"}, added), 0);
  for (const auto& e : fs::directory_iterator(models)) fs::permissions(e.path(), fs::perms(0600));
  auto modes = [&](const std::string& prefix) { return not_private(models, prefix); };
  ExtractQuestions q;
  q.replace = [](const std::string&) { return int32_t(NV_ID_YES); };
  int32_t done = 0;
  ASSERT_EQ(extract_bundle(tree.folder("zips") + "P.zip", models, done, q), 0);
  EXPECT_EQ(done, 3);
  EXPECT_EQ(modes("P."), "");
  // The log of a solve, new beside the model: the model's bits.
  nv::analysis::solve_globals().Solve_Log_Text = "a log";
  ASSERT_TRUE(nv::analysis::Save_Solve_Log(p));
  EXPECT_EQ(modes("P."), "");

  // The samples over the user's own private files of the same names.
  main_settings_state().program_folder_override = tree.folder("app/bin");
  settings_globals().Program_Folder = tree.folder("app/bin");
  tree.write("app/samples/P.hdr", "sample header");
  tree.write("app/samples/P.ndt", "sample nodes");
  tree.write("app/samples/Q.hdr", "another sample");
  for (const char* n : {"P.hdr", "P.ndt", "Q.hdr"})
    fs::permissions(tree.path("app/samples/" + std::string(n)), fs::perms(0644));
  settings_globals().Reminders_On = 0;
  Restore_Sample_Models();
  EXPECT_EQ(tree.read("models/P.ndt"), "sample nodes");
  EXPECT_EQ(modes("P."), "");
  // The sample model P takes the place of the user's P whole: every file
  // of it goes, not only those of the sample's names, and the user learns
  // which files went where, reminders on or off.
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"The 9 Files Of The Same Names In The Models Folder Were Moved To The "
                                     "Desktop's Trash, Where They Can Be Restored From:\nP: .cdt .fdt .hdr "
                                     ".ndt .ndt.bak .pdt .pdt.bak .slg .vtx"});
  EXPECT_EQ(status_text(),
            "3 Sample Files Restored To " + models + " - 9 Files They Replaced Are In The Trash");
  for (const auto& e : fs::directory_iterator(models)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("P.", 0) == 0) {
      EXPECT_TRUE(n == "P.hdr" || n == "P.ndt") << n;
    }
  }
  settings_globals().Reminders_On = 1;
  Restore_Sample_Models();
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{
                "Original Sample Models Restored - 3 Files Copied...\n\nThe 3 Files Of The Same "
                "Names In The Models Folder Were Moved To The Desktop's Trash, Where They Can Be "
                "Restored From:\nP: .hdr .ndt\nQ: .hdr"});
}

}  // namespace
}  // namespace nv::shell
