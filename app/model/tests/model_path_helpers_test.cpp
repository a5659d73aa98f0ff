#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/file_locks.h"
#include "base/model_messages.h"
#include "base/path_helpers.h"
#include "model_test_support.h"

namespace nv::model {
namespace {

using test::TempFolder;
using test::write_file;

struct TextCase {
  const char* in;
  const char* out;
};

TEST(ModelPathText, StripExtension) {
  const TextCase cases[] = {
      {"C:\\Models\\Net1.hdr", "C:\\Models\\Net1"},
      {"/home/eng/models/Net1.hdr", "/home/eng/models/Net1"},
      {"Net1.html", "Net1.html"},  // the dot is five from the end
      {"Net1.", "Net1"},
      {".hdr", ""},
      {"x", "x"},
      {"", ""},
      // A folder's dot outside the last four characters is never an
      // extension dot, whatever the folder part says.
      {"C:\\A.B\\Net", "C:\\A.B\\Net"},
      {"/srv/a.b/Net", "/srv/a.b/Net"},
      {"C:\\A.B\\N", "C:\\A"},  // the four-position rule, literally
      {"Main St.bom.csv", "Main St.bom"},
  };
  for (const auto& c : cases) EXPECT_EQ(Strip_Extension(c.in), c.out) << c.in;
}

TEST(ModelPathText, GetExtension) {
  const TextCase cases[] = {
      {"Net1.hdr", "hdr"}, {"Net1.", ""}, {"x", ""},         {"", ""},
      {"/a/b.c/Net", ""},  {"a.b", "b"},  {"Net1.html", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Get_Extension(c.in), c.out) << c.in;
}

TEST(ModelPathText, GetDirPart) {
  const TextCase cases[] = {
      {"C:\\Models\\Net1.hdr", "C:\\Models"},
      {"C:\\Net1.hdr", "C:"},
      {"C:Net1.hdr", "C"},
      {"Net1.hdr", "Net1.hdr"},
      {"C:\\Models\\", "C:\\Models"},
      {"/home/eng/Net1.hdr", "/home/eng"},
      {"/home/eng/", "/home/eng"},
      {"models/Net1.hdr", "models"},
      {"/data/a:b/Net1.hdr", "/data/a:b"},  // a colon in a Linux name is no drive mark
      {"ab:c.hdr", "ab:c.hdr"},             // nor is one after more than one letter
      {"a:b.hdr", "a"},                     // a drive-relative name
      {"x", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Get_Dir_Part(c.in), c.out) << c.in;
}

TEST(ModelPathText, GetFilePart) {
  const TextCase cases[] = {
      {"C:\\Models\\", ""},
      {"C:Net1", "Net1"},
      {"Net1.hdr", "Net1.hdr"},
      {"/home/eng/Net1.hdr", "Net1.hdr"},
      {"/home/eng/", ""},
      {"/data/a:b", "a:b"},
      {"   ", ""},
      {"", ""},
      // A library buffer: trailing blanks and a NUL are cleaned first.
      {"/m/Net1.hdr   ", "Net1.hdr"},
  };
  for (const auto& c : cases) EXPECT_EQ(Get_File_Part(c.in), c.out) << c.in;
  EXPECT_EQ(Get_File_Part(std::string("/m/Net1\0junk", 12)), "Net1");
}

TEST(ModelPathText, GetParentDir) {
  const TextCase cases[] = {
      {"C:\\Prog\\App\\", "C:\\Prog\\"},
      {"C:\\Prog\\", "C:\\"},
      {"C:\\", "C:\\"},
      {"C:", "C:"},
      {"\\", ""},
      {"/opt/norvanta/bin/", "/opt/norvanta/"},
      {"/opt/", "/"},
      {"/", ""},
      {"/opt/norvanta", "/opt/norvanta"},  // no trailing separator: unchanged
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Get_Parent_Dir(c.in), c.out) << c.in;
}

TEST(ModelPathText, GetFileTitle) {
  const TextCase cases[] = {
      {"C:\\Models\\Net.1.hdr", "Net.1"}, {"C:\\Models\\.hdr", ".hdr"},     {"C:\\Models\\", ""},
      {"/home/eng/Net.1.hdr", "Net.1"},   {"/home/eng/Main St", "Main St"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Get_File_Title(c.in), c.out) << c.in;
}

TEST(ModelPathText, SplitPathUpper) {
  struct Case {
    const char *in, *folder, *name;
  } cases[] = {
      {"C:\\Models\\Net1.hdr", "C:\\Models", "NET1.HDR"},
      {"Net1.hdr", "", ""},
      {"/home/eng/Net1.hdr", "/home/eng", "NET1.HDR"},
      {"  /m/net  ", "/m", "NET"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    std::string folder = "old", name = "old";
    Split_Path_Upper(c.in, folder, name);
    EXPECT_EQ(folder, c.folder) << c.in;
    EXPECT_EQ(name, c.name) << c.in;
  }
}

class ModelFileExists : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_file_lock_state();
    nv::platform::reset_hooks();
  }
  void TearDown() override { reset_file_lock_state(); }
  TempFolder tmp;
};

TEST_F(ModelFileExists, FindsOrdinaryFilesOnly) {
  write_file(tmp / "Net1.hdr", "NV10.0\n");
  write_file(tmp / ".hidden.hdr", "x");
  std::filesystem::create_directories(tmp / "folder.hdr");
  EXPECT_EQ(File_Exists(tmp / "Net1.hdr"), 1);
  EXPECT_EQ(File_Exists(tmp / "Missing.hdr"), 0);
  EXPECT_EQ(File_Exists(tmp / ".hidden.hdr"), 0);
  EXPECT_EQ(File_Exists(tmp / "folder.hdr"), 0);
  EXPECT_EQ(File_Exists(""), 0);
  EXPECT_EQ(File_Exists("    "), 0);
  EXPECT_EQ(File_Exists("/no/such/folder/x.hdr"), 0);
}

TEST_F(ModelFileExists, StoredSpellingsAreFound) {
  write_file(tmp / "Main St.hdr", "x");
  // A Windows separator in the stored path, and another letter case.
  std::string windows = tmp.dir();
  windows.back() = '\\';
  EXPECT_EQ(File_Exists(windows + "Main St.hdr"), 1);
  EXPECT_EQ(File_Exists(tmp / "MAIN ST.HDR"), 1);
  EXPECT_EQ(find_file_on_disk(tmp / "main st.HDR"), tmp / "Main St.hdr");
  // A library buffer with trailing blanks.
  EXPECT_EQ(File_Exists(tmp / "Main St.hdr" + "   "), 1);
}

TEST_F(ModelFileExists, WildcardsMatchAnyOrdinaryFile) {
  EXPECT_EQ(File_Exists(tmp / "*.ndt"), 0);
  write_file(tmp / ".hidden.ndt", "x");
  EXPECT_EQ(File_Exists(tmp / "*.ndt"), 0);
  write_file(tmp / "a1.ndt", "x");
  EXPECT_EQ(File_Exists(tmp / "*.ndt"), 1);
  EXPECT_EQ(File_Exists(tmp / "a?.NDT"), 1);
  EXPECT_EQ(File_Exists(tmp / "b?.ndt"), 0);
}

TEST_F(ModelFileExists, LockTestOnlyWithTheFlag) {
  std::string f = tmp / "Net1.ndt";
  write_file(f, "x");
  ::chmod(f.c_str(), 0444);
  // The owner's write bit decides, so this holds when the tests run as root.
  EXPECT_EQ(File_Exists(f, 1), 2);
  EXPECT_EQ(File_Exists(f, 0), 1);
  ::chmod(f.c_str(), 0644);
  EXPECT_EQ(File_Exists(f, 1), 1);
  file_lock_state().read_only_probe = [](const std::string&) { return true; };
  EXPECT_EQ(File_Exists(f, 1), 2);
}

TEST_F(ModelFileExists, NodeFileInUse) {
  std::string base = tmp / "Net1";
  // No node file: false and silent.
  EXPECT_FALSE(Node_File_In_Use(base));
  EXPECT_TRUE(nv::platform::recorded_messages().empty());

  write_file(base + ".ndt", "nodes");
  write_file(base + ".fck", "stale");
  EXPECT_FALSE(Node_File_In_Use(base));
  EXPECT_FALSE(test::exists(base + ".fck"));
  EXPECT_EQ(test::read_file(base + ".ndt"), "nodes");
  EXPECT_TRUE(nv::platform::recorded_messages().empty());

  // Another holder of a lock on the file.
  int fd = ::open((base + ".ndt").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_SH), 0);
  EXPECT_TRUE(Node_File_In_Use(base));
  ::close(fd);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, msg::kNodeFileInUse);
  EXPECT_EQ(nv::platform::recorded_messages()[0].title, "Norvanta Error...");
  EXPECT_EQ(nv::platform::recorded_messages()[0].flags, NV_MB_CRITICAL);
  EXPECT_EQ(test::read_file(base + ".ndt"), "nodes");
  EXPECT_FALSE(test::exists(base + ".fck"));
}

}  // namespace
}  // namespace nv::model
