#include "model/model_file_set.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QPointer>
#include <algorithm>
#include <filesystem>

#include "base/file_locks.h"
#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "model/model_neighbours.h"
#include "platform/tests/file_size_limit.h"
#include "model_test_support.h"

namespace nv::model {
namespace {

using test::exists;
using test::read_file;
using test::TempFolder;
using test::write_file;

class ModelFileSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_model_state();
    nv::shell::reset_neighbour_seams();
    bind_model_file_set_seams();
    base = tmp / "Main St";
  }
  void TearDown() override {
    reset_file_lock_state();
    nv::shell::reset_neighbour_seams();
  }
  // Another copy of the program holding the file open (its own descriptor).
  int hold(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::flock(fd, LOCK_SH), 0);
    return fd;
  }
  std::vector<std::string> trashed() {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(trash.files(), ec))
      names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  TempFolder tmp;
  test::TrashFolder trash{tmp / "data"};
  std::string base;
};

TEST_F(ModelFileSetTest, ExtensionTableInItsFixedOrder) {
  std::vector<std::string> list{"stale", "entries"};
  EXPECT_EQ(List_Model_Files(list, 0), 37);
  ASSERT_EQ(list.size(), 37u);
  const char* first[] = {".bom.csv", ".car.csv", ".cas.csv", ".aat", ".cdb", ".cdt", ".fav", ".dck"};
  for (size_t i = 0; i < std::size(first); ++i) EXPECT_EQ(list[i], first[i]);
  EXPECT_EQ(list[14], ".hdr");
  EXPECT_EQ(list[20], ".bom");
  EXPECT_EQ(list[34], ".ndb");
  EXPECT_EQ(list[35], ".tbd");
  EXPECT_EQ(list[36], ".prj");

  EXPECT_EQ(List_Model_Files(list, 1), 25);
  const char* data[] = {".aat", ".cdb", ".cdt", ".fav", ".dft"};
  for (size_t i = 0; i < std::size(data); ++i) EXPECT_EQ(list[i], data[i]);
  for (const char* derived : {".bom.csv", ".dck", ".err", ".pvw", ".slg", ".sum", ".trc", ".unq.txt"})
    EXPECT_EQ(std::count(list.begin(), list.end(), derived), 0) << derived;

  EXPECT_EQ(List_Model_Files(list, 2), 0);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(List_Model_Files(list, -1), 0);
}

TEST_F(ModelFileSetTest, HeldOpenProbeLeavesNoTrace) {
  std::string f = base + ".ndt";
  EXPECT_FALSE(File_Held_Open(f));  // no file
  write_file(f, "nodes");
  write_file(f + ".fck", "left by a crash");
  EXPECT_FALSE(File_Held_Open(f));
  EXPECT_EQ(read_file(f), "nodes");
  EXPECT_FALSE(exists(f + ".fck"));
  int fd = hold(f);
  EXPECT_TRUE(File_Held_Open(f));
  ::close(fd);
  EXPECT_FALSE(File_Held_Open(f));
  EXPECT_EQ(read_file(f), "nodes");
}

TEST_F(ModelFileSetTest, LockedFileTests) {
  write_file(base + ".hdr", "NV10.0\n");
  write_file(base + ".ndt", "nodes");
  EXPECT_EQ(Is_File_Locked(base + ".vtx"), 0);  // missing: not locked
  EXPECT_EQ(Is_File_Locked(base + ".ndt"), 0);
  EXPECT_EQ(Any_Model_File_Locked(base), 0);

  // Read-only, though no program has it open.
  ::chmod((base + ".ndt").c_str(), 0444);
  EXPECT_EQ(Is_File_Locked(base + ".ndt"), 1);
  EXPECT_EQ(Any_Model_File_Locked(base), 1);
  ::chmod((base + ".ndt").c_str(), 0644);

  // The probe is injectable.
  file_lock_state().read_only_probe = [](const std::string& p) { return p.ends_with(".ndt"); };
  EXPECT_EQ(Any_Model_File_Locked(base), 1);
  file_lock_state().read_only_probe = nullptr;
}

TEST_F(ModelFileSetTest, HeaderLockSeenByOthersNotByItself) {
  write_file(base + ".hdr", "NV10.0\n");
  nv::shell::settings_globals().Current_Model = base;
  Hold_Header_Open(1);
  ASSERT_GE(file_lock_state().Header_Lock, 0);
  // Another copy's probe is refused while this one holds the model ...
  int fd = ::open((base + ".hdr").c_str(), O_RDONLY);
  EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
  ::close(fd);
  // ... while its own test of the set releases the lock, and takes it again.
  EXPECT_EQ(Any_Model_File_Locked(base), 0);
  EXPECT_GE(file_lock_state().Header_Lock, 0);
  // A second copy holding the same header makes the model locked.
  int other = hold(base + ".hdr");
  EXPECT_EQ(Any_Model_File_Locked(base), 1);
  ::close(other);
  Hold_Header_Open(0);
  EXPECT_EQ(file_lock_state().Header_Lock, -1);
  fd = ::open((base + ".hdr").c_str(), O_RDONLY);
  EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  ::close(fd);
  // Without an open model there is nothing to hold; other modes do nothing.
  nv::shell::settings_globals().Current_Model.clear();
  Hold_Header_Open(1);
  EXPECT_EQ(file_lock_state().Header_Lock, -1);
  Hold_Header_Open(7);
  EXPECT_EQ(file_lock_state().Header_Lock, -1);
}

TEST_F(ModelFileSetTest, AnotherRunningCopySeesTheModelHeld) {
  write_file(base + ".hdr", "NV10.0\n");
  int ready[2], stop[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(stop), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The other copy: it opens the model, so it holds the header's lock.
    nv::shell::settings_globals().Current_Model = base;
    Hold_Header_Open(1);
    char c = file_lock_state().Header_Lock >= 0 ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    (void)!::read(stop[0], &c, 1);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  EXPECT_EQ(Any_Model_File_Locked(base), 1);
  EXPECT_EQ(Is_File_Locked(base + ".hdr"), 1);
  EXPECT_EQ(read_file(base + ".hdr"), "NV10.0\n");
  (void)!::write(stop[1], "x", 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Once it has closed the model, the model is free.
  EXPECT_EQ(Any_Model_File_Locked(base), 0);
  for (int fd : {ready[0], ready[1], stop[0], stop[1]}) ::close(fd);
}

TEST_F(ModelFileSetTest, RecycleMovesToTheTrash) {
  EXPECT_FALSE(Recycle_File(base + ".tbd").has_value());
  write_file(base + ".tbd", "title block");
  auto r = Recycle_File(base + ".tbd");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(*r, 0);
  EXPECT_FALSE(exists(base + ".tbd"));
  ASSERT_EQ(trashed(), std::vector<std::string>{"Main St.tbd"});
  EXPECT_EQ(read_file(trash.files() + "Main St.tbd"), "title block");
  // The trash keeps where the file came from, so the user can restore it.
  std::string info = read_file(trash.info() + "Main St.tbd.trashinfo");
  EXPECT_NE(info.find("[Trash Info]"), std::string::npos);
  EXPECT_NE(info.find("Path="), std::string::npos);
  EXPECT_NE(info.find("St.tbd"), std::string::npos);
}

// With no trash to be made (a file stands where it would go), a file to be
// recycled stays where it is and the failure is told; nothing lands in a
// "files" folder of the working folder under the trash's name.
TEST_F(ModelFileSetTest, RecycleWithNoTrashLeavesTheFileAndSaysSo) {
  write_file(base + ".tbd", "title block");
  write_file(tmp / "no-trash", "a file, not a folder");
  const std::string cwd = tmp / "cwd";
  std::filesystem::create_directories(cwd);
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(cwd);
  ::setenv("XDG_DATA_HOME", (tmp / "no-trash").c_str(), 1);
  auto r = Recycle_File(base + ".tbd");
  ::setenv("XDG_DATA_HOME", (tmp / "data").c_str(), 1);
  std::filesystem::current_path(here);
  ASSERT_TRUE(r.has_value());
  EXPECT_NE(*r, 0);
  EXPECT_EQ(read_file(base + ".tbd"), "title block");
  EXPECT_TRUE(std::filesystem::is_empty(cwd));
}

TEST_F(ModelFileSetTest, DeleteAndFolderTests) {
  EXPECT_EQ(Delete_File_If_Exists(base + ".slg"), 0);
  write_file(base + ".slg", "log");
  EXPECT_EQ(Delete_File_If_Exists(base + ".slg"), 1);
  EXPECT_FALSE(exists(base + ".slg"));
  EXPECT_TRUE(trashed().empty());  // deleted, not recycled

  EXPECT_FALSE(Path_Folder_Missing(base + ".hdr"));
  EXPECT_TRUE(Path_Folder_Missing(tmp / "nowhere/Main St.hdr"));
  std::string windows = tmp.dir();
  windows.back() = '\\';
  EXPECT_FALSE(Path_Folder_Missing(windows + "Main St.hdr"));
}

TEST_F(ModelFileSetTest, BackupCopiesEveryDataFile) {
  std::vector<std::string> data;
  List_Model_Files(data, 1);
  for (const auto& ext : data)
    if (ext != ".tbd") write_file(base + ext, "data" + ext);
  write_file(base + ".slg", "derived");
  write_file(base + ".tbd.bak", "old backup");
  write_file(base + ".ndt.bak", "older nodes");
  nv::shell::settings_globals().Current_Model = base;
  Hold_Header_Open(1);

  Backup_Model_Files(base, 1);
  for (const auto& ext : data) {
    if (ext == ".tbd") continue;
    EXPECT_EQ(read_file(base + ext + ".bak"), "data" + ext) << ext;
    EXPECT_EQ(read_file(base + ext), "data" + ext) << ext;
  }
  EXPECT_FALSE(exists(base + ".slg.bak"));
  // No .tbd: the old backup went to the trash and none was made anew.
  EXPECT_FALSE(exists(base + ".tbd.bak"));
  auto names = trashed();
  EXPECT_NE(std::find(names.begin(), names.end(), "Main St.tbd.bak"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "Main St.ndt.bak"), names.end());
  // The header lock is back.
  EXPECT_GE(file_lock_state().Header_Lock, 0);
}

TEST_F(ModelFileSetTest, BackupWithoutRecycleDeletesOldBackups) {
  write_file(base + ".tbd.bak", "old backup");
  Backup_Model_Files(base, 0);
  EXPECT_FALSE(exists(base + ".tbd.bak"));
  EXPECT_TRUE(trashed().empty());
}

TEST_F(ModelFileSetTest, CopyModelFilesWithBackups) {
  std::string to = tmp / "Copy";
  write_file(base + ".hdr", "header");
  write_file(base + ".hdr.bak", "old header");
  write_file(base + ".slg", "log");
  write_file(base + ".prj", "projection");
  write_file(to + ".ndt", "unrelated nodes of the target");
  Copy_Model_Files(base, to);
  EXPECT_EQ(read_file(to + ".hdr"), "header");
  EXPECT_EQ(read_file(to + ".hdr.bak"), "old header");
  EXPECT_EQ(read_file(to + ".slg"), "log");
  EXPECT_EQ(read_file(to + ".prj"), "projection");
  // A file of a model standing under the name that the source has none of
  // gives way with the rest (to the trash): it is never read with the copy.
  EXPECT_FALSE(exists(to + ".ndt"));
  EXPECT_EQ(trashed(), std::vector<std::string>{"Copy.ndt"});
  EXPECT_EQ(read_file(trash.files() + "Copy.ndt"), "unrelated nodes of the target");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  // Onto itself: nothing is lost.
  Copy_Model_Files(base, base);
  EXPECT_EQ(read_file(base + ".hdr"), "header");
  EXPECT_EQ(read_file(base + ".hdr.bak"), "old header");
}

TEST_F(ModelFileSetTest, CopyModelFilesStopsAtAFailedCopy) {
  write_file(base + ".cdt", "customers");  // sixth in the walk
  write_file(base + ".hdr", "header");     // fifteenth
  write_file(base + ".aat", "at");  // fourth, copied before the failure
  std::filesystem::create_directories(tmp / "ro");
  std::string to = tmp / "ro/Copy";
  // No file may grow past 4 bytes: the customer file cannot be copied.
  {
    nv::test::FileSizeLimit limit(4);
    Copy_Model_Files(base, to);
  }
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  // Nothing of the copy is left, not even the files copied before.
  EXPECT_FALSE(exists(to + ".hdr"));
  EXPECT_FALSE(exists(to + ".aat"));
  EXPECT_TRUE(std::filesystem::is_empty(tmp / "ro"));
  ASSERT_FALSE(nv::platform::recorded_messages().empty());
  EXPECT_EQ(nv::platform::recorded_messages()[0].title, "Norvanta Error...");
}

TEST_F(ModelFileSetTest, CopySupportFiles) {
  for (const char* ext : {".dft", ".fac", ".grf", ".hdr", ".prj", ".prp", ".tbd", ".ndt", ".aat"})
    write_file(base + ext, ext);
  std::string to = tmp / "Project";
  Copy_Support_Files(base, to);
  for (const char* ext : {".dft", ".fac", ".grf", ".hdr", ".prj", ".prp", ".tbd"})
    EXPECT_EQ(read_file(to + ext), ext);
  EXPECT_FALSE(exists(to + ".ndt"));
  EXPECT_FALSE(exists(to + ".aat"));
}

struct StoreCall {
  char kind;  // C N P G U V F (setter) or I (group id)
  int32_t record, code;
  double value;
};
std::vector<StoreCall>& store_calls() {
  static std::vector<StoreCall> c;
  return c;
}

TEST_F(ModelFileSetTest, ClearModelStoreZeroesCountsInOrder) {
  LibraryCalls saved = library_calls();
  auto& c = library_calls();
  store_calls().clear();
  c.SetCdtVal = [](int32_t r, int32_t code, const char*, double v) {
    store_calls().push_back({'C', r, code, v});
    return 0;
  };
  c.SetNdtVal = [](int32_t r, int32_t code, const char*, double v) {
    store_calls().push_back({'N', r, code, v});
    return 0;
  };
  c.SetPdtVal = [](int32_t r, int32_t code, const char*, double v) {
    store_calls().push_back({'P', r, code, v});
    return 0;
  };
  c.SetGtxVal = [](int32_t r, int32_t code, const char*, double v) {
    store_calls().push_back({'G', r, code, v});
    return 0;
  };
  c.SetUgdVal = [](int32_t r, int32_t code, double v) {
    store_calls().push_back({'U', r, code, v});
    return 0;
  };
  c.SetVtxVal = [](int32_t r, int32_t code, double v) {
    store_calls().push_back({'V', r, code, v});
    return 0;
  };
  c.SetFacVal = [](int16_t r, int16_t code, const char*, int32_t v) {
    store_calls().push_back({'F', r, code, double(v)});
    return 0;
  };
  c.SetGrpId = [](int32_t id) {
    store_calls().push_back({'I', 0, 0, double(id)});
    return 0;
  };
  model_file_set().Last_Node_Created = 5;
  model_file_set().Last_Pipe_Created = 6;
  model_file_set().Last_Customer_Created = 7;
  Clear_Model_Store();
  library_calls() = saved;

  const StoreCall expected[] = {{'C', 0, 448, 0}, {'F', 1, 13, 0},  {'G', 0, 615, 0}, {'N', 0, 368, 0},
                                {'P', 0, 100, 0}, {'U', 0, 726, 0}, {'V', 0, 807, 0}, {'C', 0, 447, 0},
                                {'F', 1, 12, 0},  {'N', 0, 369, 0}, {'N', 0, 370, 0}, {'P', 0, 101, 0},
                                {'U', 0, 729, 0}, {'I', 0, 0, 0}};
  ASSERT_EQ(store_calls().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(store_calls()[i].kind, expected[i].kind) << i;
    EXPECT_EQ(store_calls()[i].record, expected[i].record) << i;
    EXPECT_EQ(store_calls()[i].code, expected[i].code) << i;
    EXPECT_EQ(store_calls()[i].value, 0) << i;
  }
  EXPECT_EQ(model_file_set().Last_Node_Created, 0);
  EXPECT_EQ(model_file_set().Last_Pipe_Created, 0);
  EXPECT_EQ(model_file_set().Last_Customer_Created, 0);
}

TEST_F(ModelFileSetTest, MainCaption) {
  test::ensure_app();
  nv::shell::startup_globals().Caption_Base = "Norvanta 10.0";
  Set_Main_Caption("C:\\Models\\Main St");  // no main window yet
  EXPECT_EQ(model_file_set().Main_Caption, "Norvanta 10.0 - C:\\Models\\Main St");
  QWidget main;
  nv::shell::neighbour_seams().Main_Window = [&main] { return &main; };
  Set_Main_Caption("/home/eng/Main St");
  EXPECT_EQ(main.windowTitle().toStdString(), "Norvanta 10.0 - /home/eng/Main St");
  Set_Main_Caption("");
  EXPECT_EQ(main.windowTitle().toStdString(), "Norvanta 10.0");
}

TEST_F(ModelFileSetTest, UnloadOtherFormsKeepsByMode) {
  test::ensure_app();
  struct Case {
    int16_t mode;
    std::vector<std::string> kept;
  } cases[] = {{90, {"SetZip"}}, {18, {"GDI", "Pop_Cmd_List"}}, {86, {"SetProject"}}, {0, {}}, {5, {}}};
  for (const auto& c : cases) {
    nv::shell::reset_form_placement_state();
    QPointer<QWidget> main = new QWidget;
    main->setObjectName("SetZip");  // the main window is never closed, whatever its name
    nv::shell::Register_Loaded_Form(main);
    std::vector<QPointer<QWidget>> forms;
    for (const char* name : {"GDI", "Pop_Cmd_List", "SetZip", "SetProject", "ViewPipe"}) {
      forms.emplace_back(new QWidget);
      forms.back()->setObjectName(name);
    }
    for (auto& f : forms) {
      f->show();
      nv::shell::Register_Loaded_Form(f);
    }
    Unload_Other_Forms(c.mode);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const char* names[] = {"GDI", "Pop_Cmd_List", "SetZip", "SetProject", "ViewPipe"};
    for (size_t i = 0; i < forms.size(); ++i) {
      bool keep = std::find(c.kept.begin(), c.kept.end(), names[i]) != c.kept.end();
      EXPECT_EQ(!forms[i].isNull(), keep) << c.mode << " " << names[i];
    }
    EXPECT_FALSE(main.isNull());
    EXPECT_EQ(nv::shell::form_placement_state().loaded_forms.size(), 1 + c.kept.size());
    for (auto& f : forms) delete f.data();
    delete main.data();
  }
  nv::shell::reset_form_placement_state();
}

}  // namespace
}  // namespace nv::model
