// The working folder on a machine others share: never a folder someone
// could make first under a name known beforehand, this user's alone and
// checked to be so before each use, and a link put in it by the name of a
// file the program writes there is not written through.
#include "base/work_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "data/attributes/att_tables.h"
#include "model/tests/model_test_support.h"
#include "platform/dbtable/table.h"
#include "platform/ui_hooks.h"

namespace nv::shell::test {
namespace {

namespace fs = std::filesystem;
using nv::model::test::TempFolder;

fs::path folder_of(const std::string& work) { return fs::path(work).parent_path(); }

// Who owns the folder and who may use it, read here from the system.
void expect_own_private(const fs::path& p) {
  struct stat st {};
  ASSERT_EQ(::lstat(p.c_str(), &st), 0) << p;
  EXPECT_TRUE(S_ISDIR(st.st_mode)) << p;
  EXPECT_EQ(st.st_uid, ::geteuid()) << p;
  EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
}

std::set<std::string> names_in(const fs::path& p) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(p)) out.insert(e.path().filename().string());
  return out;
}

// Sets an environment variable for one test and puts it back.
struct Env {
  std::string name;
  std::optional<std::string> old;
  Env(const char* n, const std::string& v) : name(n) {
    if (const char* o = std::getenv(n)) old = o;
    ::setenv(n, v.c_str(), 1);
  }
  ~Env() {
    if (old)
      ::setenv(name.c_str(), old->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }
};

TEST(WorkFolder, AFolderMadeBeforehandUnderAKnownNameIsNotUsed) {
  // What another user could have made before the program started: the
  // folder by the name a run once took, open to all.
  const fs::path known = fs::temp_directory_path() / ("norvanta-" + std::to_string(::getpid()));
  std::error_code ec;
  const bool planted = !fs::exists(known, ec);
  if (planted) {
    fs::create_directories(known);
    ::chmod(known.c_str(), 0777);
    nv::model::test::write_file((known / "planted.txt").string(), "theirs");
  }
  const fs::path work = folder_of(Work_Folder());
  EXPECT_NE(fs::weakly_canonical(work), fs::weakly_canonical(known));
  expect_own_private(work);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat rt {};
  const bool runtime_private = runtime && ::lstat(runtime, &rt) == 0 && S_ISDIR(rt.st_mode) &&
                               rt.st_uid == ::geteuid() && (rt.st_mode & 077) == 0;
  EXPECT_EQ(work.parent_path(), runtime_private ? fs::path(runtime) : fs::temp_directory_path());

  // The user's runtime folder holds it once the system gives one; and a
  // folder no longer the user's alone is left for a new one.
  TempFolder runtime_dir;
  const fs::path rdir = fs::path(runtime_dir.dir()).parent_path();
  ::chmod(rdir.c_str(), 0700);
  {
    Env xdg("XDG_RUNTIME_DIR", rdir.string());
    ASSERT_EQ(::chmod(work.c_str(), 0755), 0);
    const fs::path again = folder_of(Work_Folder());
    EXPECT_NE(again, work);
    EXPECT_EQ(again.parent_path(), rdir);
    expect_own_private(again);
    EXPECT_EQ(folder_of(Work_Folder()), again);  // kept while it stays private

    // Files the program writes there: a link planted by their names is
    // not written through, and the file is made.
    TempFolder elsewhere;
    const std::string victim = elsewhere / "victim.dbf";
    nv::model::test::write_file(victim, "victim");
    for (const char* name : {"tempatt.dbf", "tempatt.dbf.tmp"})
      fs::create_symlink(victim, again / name);
    std::vector<nv::data::Att_Field_Def> defs;
    const int16_t n = nv::data::Make_Default_Att_Defs(defs, nv::data::kAttCust, nv::data::AttKindState{});
    nv::platform::recorded_messages().clear();
    nv::data::Make_Att_DB_File(elsewhere / "model", nv::data::kAttCust, defs, n);
    EXPECT_EQ(nv::model::test::read_file(victim), "victim");
    EXPECT_TRUE(nv::platform::recorded_messages().empty());
    nv::dbtable::Table t;
    ASSERT_TRUE(nv::dbtable::read_dbf(elsewhere / "model.cdb", t));
    EXPECT_EQ(t.fields().size(), std::size_t(n));
    EXPECT_TRUE(fs::is_empty(again));
    ASSERT_EQ(::chmod(again.c_str(), 0755), 0);  // the tests after take a new one
  }
  if (planted) {
    EXPECT_EQ(names_in(known), std::set<std::string>{"planted.txt"});
    fs::remove_all(known, ec);
  }
  // The folder whose mode this test opened is the run's own again, so the
  // run's end removes it with what earlier tests left there: left open, it
  // stood in the temporary folder after every run, attribute tables in it.
  ASSERT_EQ(::chmod(work.c_str(), 0700), 0);
}

}  // namespace
}  // namespace nv::shell::test
