// The views file: both layouts, the version record, appending, names cut
// at NUL, CR or LF, the replace-on-write, and files that are empty, cut
// short, oversized or garbage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "editor/tests/editor_test_support.h"
#include "editwin/saved_views.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "shell/tests/shell_test_support.h"

namespace nv::editor::test {
namespace {

// A record written the way the file is laid out, field by field, on this
// little-endian machine.
std::string record(const std::string& name, double l, double t, double r, double b, int16_t type) {
  std::string s(74, '\0');
  std::string n = name.substr(0, 40);
  n.resize(40, ' ');
  std::memcpy(s.data(), n.data(), 40);
  const double d[4] = {l, t, r, b};
  std::memcpy(s.data() + 40, d, 32);
  std::memcpy(s.data() + 72, &type, 2);
  return s;
}
const std::string kVersion = record("9.1", 0, 0, 0, 0, 0);

class SavedViewsFileTest : public EditorTest {
 protected:
  nv::shell::test::TempTree tree;
  std::string base;
  void SetUp() override {
    EditorTest::SetUp();
    Saved_Views().resize(1);
    base = tree.folder() + "net";
  }
  void add(const std::string& name, double l, double t, double r, double b, int16_t type) {
    Saved_Views().push_back(SavedView{view_name_field(name), l, t, r, b, type});
  }
  void file(const std::string& bytes) { tree.write("net.vew", bytes); }
  std::vector<std::string> names(const char* key = "VIEWS_PLAN") {
    nv::lists::MemoryList l;
    nv::lists::Make_List(l, key, 1);
    std::vector<std::string> out;
    for (int i = 0; i < l.count(); ++i) out.push_back(l.caption(i));
    return out;
  }
};

TEST_F(SavedViewsFileTest, WriteLeavesDeletedViewsOutAndReadsBack) {
  add("North", 1.5, 200.25, 300.75, -4, 1);
  add("Gone", 9, 9, 9, 9, 1);
  add("Iso", -1e6, 2e6, 3.125e6, 1e6, 3);
  Saved_Views()[2].type = 0;
  ASSERT_TRUE(Write_View_File(base));
  const std::string bytes = tree.read("net.vew");
  ASSERT_EQ(bytes.size(), 222u);
  EXPECT_EQ(bytes, kVersion + record("North", 1.5, 200.25, 300.75, -4, 1) +
                       record("Iso", -1e6, 2e6, 3.125e6, 1e6, 3));
  EXPECT_EQ(Read_View_File(base, 0), ViewFileRead::Ok);
  ASSERT_EQ(Saved_View_Count(), 2);
  const SavedView& v = Saved_Views()[2];
  EXPECT_EQ(v.name, view_name_field("Iso"));
  EXPECT_EQ(v.left, -1e6);
  EXPECT_EQ(v.top, 2e6);
  EXPECT_EQ(v.right, 3.125e6);
  EXPECT_EQ(v.bottom, 1e6);
  EXPECT_EQ(v.type, 3);
  EXPECT_EQ(names(), std::vector<std::string>{"North"});
  EXPECT_EQ(names("VIEWS_ISO"), std::vector<std::string>{"Iso"});
}

TEST_F(SavedViewsFileTest, OlderLayoutAndAFirstViewNamedLikeTheVersion) {
  file(record("North", 0, 10, 10, 0, 1) + record("Plot", 0, 5, 5, 0, 2));
  EXPECT_EQ(Read_View_File(base, 0), ViewFileRead::Ok);
  EXPECT_EQ(Saved_View_Count(), 2);
  EXPECT_EQ(names("PLOT_WINDOW"), std::vector<std::string>{"Plot"});
  // An older file whose first view is called "9.1" reads as the current
  // layout: that view is lost.
  file(record("9.1", 1, 2, 3, 4, 1) + record("South", 0, 10, 10, 0, 1));
  Read_View_File(base, 0);
  EXPECT_EQ(names(), std::vector<std::string>{"South"});
  // The version record alone and an empty file give no views.
  file(kVersion);
  EXPECT_EQ(Read_View_File(base, 0), ViewFileRead::Ok);
  EXPECT_EQ(Saved_View_Count(), 0);
  file("");
  EXPECT_EQ(Read_View_File(base, 0), ViewFileRead::Ok);
  EXPECT_EQ(Saved_View_Count(), 0);
  std::filesystem::remove(tree.path("net.vew"));
  add("Kept", 0, 1, 1, 0, 1);
  EXPECT_EQ(Read_View_File(base, 1), ViewFileRead::Missing);
  EXPECT_EQ(Saved_View_Count(), 1);
}

TEST_F(SavedViewsFileTest, AppendingTwoViewsToFive) {
  for (int i = 1; i <= 5; ++i) add("V" + std::to_string(i), 0, i, i, 0, 1);
  file(kVersion + record("A", 0, 1, 1, 0, 1) + record("B", 0, 2, 2, 0, 3));
  Read_View_File(base, 1);
  ASSERT_EQ(Saved_View_Count(), 7);
  EXPECT_EQ(nv::shell::Buffer_To_Text(Saved_Views()[6].name), "A");
  EXPECT_EQ(nv::shell::Buffer_To_Text(Saved_Views()[7].name), "B");
  EXPECT_EQ(Saved_Views()[7].type, 3);
}

TEST_F(SavedViewsFileTest, NamesKeepFortyCharactersAndStopAtNulCrOrLf) {
  const std::string long_name(45, 'x');
  std::string nul = "Ab";
  nul += '\0';
  nul += "cd";
  file(kVersion + record(nul, 0, 1, 1, 0, 1) + record("Ef\rgh", 0, 1, 1, 0, 1) +
       record("Ij\nkl", 0, 1, 1, 0, 1) + record(long_name, 0, 1, 1, 0, 1) +
       record("Trail   ", 0, 1, 1, 0, 1));
  Read_View_File(base, 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"Ab", "Ef", "Ij", std::string(40, 'x'), "Trail"}));
}

TEST_F(SavedViewsFileTest, DamagedFilesKeepWhatCouldBeRead) {
  // A record cut in the middle: the whole ones only, also past half of one.
  file(kVersion + record("One", 0, 1, 1, 0, 1) + record("Two", 0, 1, 1, 0, 1).substr(0, 60));
  EXPECT_EQ(Read_View_File(base, 0), ViewFileRead::PartRecord);
  EXPECT_EQ(names(), std::vector<std::string>{"One"});
  // Unusable numbers and unknown types are left out.
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  file(kVersion + record("Nan", nan, 1, 1, 0, 1) + record("Inf", 0, inf, 1, 0, 1) +
       record("Odd", 0, 1, 1, 0, 7) + record("Neg", 0, 1, 1, 0, -2) + record("Good", 0, 1, 1, 0, 1));
  EXPECT_EQ(Read_View_File(base, 0), ViewFileRead::BadRecords);
  EXPECT_EQ(names(), std::vector<std::string>{"Good"});
  EXPECT_EQ(Saved_View_Count(), 1);
  // More records than the 16-bit count holds: it stops at the limit.
  std::string big = kVersion;
  const std::string one = record("Many", 0, 1, 1, 0, 1);
  big.reserve(size_t(kMaxSavedViews + 3) * 74);
  for (int i = 0; i < kMaxSavedViews + 2; ++i) big += one;
  file(big);
  EXPECT_EQ(Read_View_File(base, 0), ViewFileRead::TooMany);
  EXPECT_EQ(Saved_View_Count(), kMaxSavedViews);
  // Appending stops at the same limit.
  file(kVersion + one + one);
  EXPECT_EQ(Read_View_File(base, 1), ViewFileRead::TooMany);
  EXPECT_EQ(Saved_View_Count(), kMaxSavedViews);
}

TEST_F(SavedViewsFileTest, AFailedWriteLeavesThePreviousFile) {
  const std::string old = kVersion + record("Old", 0, 1, 1, 0, 1);
  file(old);
  add("New", 0, 1, 1, 0, 1);
  // The new file cannot be made: its place is taken by a folder.
  std::filesystem::create_directories(tree.path("net.vew.tmp"));
  EXPECT_FALSE(Write_View_File(base));
  EXPECT_EQ(tree.read("net.vew"), old);
  std::filesystem::remove(tree.path("net.vew.tmp"));
  EXPECT_TRUE(Write_View_File(base));
  EXPECT_EQ(tree.read("net.vew"), kVersion + record("New", 0, 1, 1, 0, 1));
}

TEST_F(SavedViewsFileTest, GarbageNeverReadsPastTheFile) {
  // Bytes of every value in every place, at lengths around a record.
  for (size_t len : {1u, 73u, 74u, 75u, 148u, 300u}) {
    std::string g(len, '\0');
    for (size_t i = 0; i < len; ++i) g[i] = char((i * 131 + len * 7) & 0xFF);
    file(g);
    Read_View_File(base, 0);
    EXPECT_LE(Saved_View_Count(), int16_t(len / 74)) << len;
  }
}

}  // namespace
}  // namespace nv::editor::test
