// The remembered conditions: recent values, and query.ini's 150 lines
// written and read back, cut short, empty, oversized and garbage.
#include "editor/selection/query_memory.h"

#include <filesystem>
#include <fstream>

#include "base/shell_globals.h"
#include "editor/tests/editor_test_support.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;

class QueryMemoryTest : public EditorTest {
 protected:
  fs::path dir;
  void SetUp() override {
    EditorTest::SetUp();
    reset_query_memory();
    dir = fs::temp_directory_path() / ("nv_query_ini_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    nv::shell::settings_globals().Settings_Folder = dir.string() + "/";
  }
  void TearDown() override {
    reset_query_memory();
    fs::remove_all(dir);
    EditorTest::TearDown();
  }
  // Every item a value of its own: n counts them in file order.
  static void fill_all() {
    QueryMemory& m = query_memory();
    int n = 0;
    auto recent = [&n](RecentValues& r) {
      for (std::string& t : r) t = "recent " + std::to_string(++n);
    };
    for (LastQueryPart& q : m.Last_Query) {
      q.field = int16_t(++n), q.relation = int16_t(++n), q.value_text = "text " + std::to_string(++n);
      q.colour = 70000 + ++n, q.value_code = int16_t(-++n);
      recent(q.recent);
    }
    for (LastMassUpdateRecord& u : m.Last_Mass_Update) {
      u.field = int16_t(++n), u.value_text = "value " + std::to_string(++n), u.colour = -++n;
      u.value_code = int16_t(++n), u.command = int16_t(10000 + ++n);
      recent(u.recent);
    }
  }
  static bool same(const QueryMemory& a, const QueryMemory& b) {
    for (size_t i = 0; i < 3; ++i) {
      const auto &x = a.Last_Query[i], &y = b.Last_Query[i];
      if (x.field != y.field || x.relation != y.relation || x.value_text != y.value_text ||
          x.colour != y.colour || x.value_code != y.value_code || x.recent != y.recent)
        return false;
    }
    for (size_t i = 0; i < 7; ++i) {
      const auto &x = a.Last_Mass_Update[i], &y = b.Last_Mass_Update[i];
      if (x.field != y.field || x.value_text != y.value_text || x.colour != y.colour ||
          x.value_code != y.value_code || x.command != y.command || x.recent != y.recent)
        return false;
    }
    return true;
  }
};

TEST_F(QueryMemoryTest, RecentValuesNewestFirst) {
  RecentValues r;
  Add_Recent_Value("a", r);
  Add_Recent_Value("b", r);
  Add_Recent_Value("a", r);  // there already: nothing moves
  EXPECT_EQ(r[0], "b");
  EXPECT_EQ(r[1], "a");
  Add_Recent_Value("A", r);  // case counts
  EXPECT_EQ(r[0], "A");
  for (int i = 0; i < 7; ++i) Add_Recent_Value(std::to_string(i), r);  // ten now
  EXPECT_EQ(r[9], "a");
  Add_Recent_Value("eleventh", r);  // the oldest drops out
  EXPECT_EQ(r[0], "eleventh");
  EXPECT_EQ(r[9], "b");
  EXPECT_EQ(std::count(r.begin(), r.end(), "a"), 0);
}

TEST_F(QueryMemoryTest, QueryIniRoundTripsAndCutFilesKeepTheRest) {
  fill_all();
  const QueryMemory written = query_memory();
  Query_Ini_IO(0);
  const std::string path = (dir / "query.ini").string();
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 150);
  EXPECT_EQ(text.substr(0, 12), " 1\r\n 2\r\ntext");  // numbers in the runtime's print form
  reset_query_memory();
  Query_Ini_IO(1);
  EXPECT_TRUE(same(query_memory(), written));
  // Cut after line 20: the pipe part and the node part's first five items.
  size_t at = 0;
  for (int i = 0; i < 20; ++i) at = text.find('\n', at) + 1;
  reset_query_memory();
  query_memory().Last_Query[1].recent[0] = "kept";
  query_memory().Last_Mass_Update[6].command = 7;
  read_query_ini(text.substr(0, at));
  EXPECT_EQ(query_memory().Last_Query[0].recent, written.Last_Query[0].recent);
  EXPECT_EQ(query_memory().Last_Query[1].value_code, written.Last_Query[1].value_code);
  EXPECT_EQ(query_memory().Last_Query[1].recent[0], "kept");
  EXPECT_EQ(query_memory().Last_Mass_Update[6].command, 7);
  // No file: everything as it was.
  fs::remove(path);
  Query_Ini_IO(1);
  EXPECT_EQ(query_memory().Last_Query[1].recent[0], "kept");
}

TEST_F(QueryMemoryTest, BadFilesReadWithoutHarm) {
  fill_all();
  const QueryMemory before = query_memory();
  read_query_ini("");
  EXPECT_TRUE(same(query_memory(), before));
  // Garbage and out-of-range numbers leave the number items; texts are
  // taken as the lines say.
  read_query_ini("x\r\n99999999\r\nthe value\r\n1e300\r\n-2.5\r\n");
  EXPECT_EQ(query_memory().Last_Query[0].field, 0);  // no number reads 0
  EXPECT_EQ(query_memory().Last_Query[0].relation, before.Last_Query[0].relation);
  EXPECT_EQ(query_memory().Last_Query[0].value_text, "the value");
  EXPECT_EQ(query_memory().Last_Query[0].colour, before.Last_Query[0].colour);
  EXPECT_EQ(query_memory().Last_Query[0].value_code, -2);  // halves to even
  // A 10 MB line is one value text; the next lines go on from there.
  const std::string big(10u << 20, 'v');
  read_query_ini("1\r\n2\r\n" + big + "\r\n3\r\n4\r\n  recent  \r\n");
  EXPECT_EQ(query_memory().Last_Query[0].value_text.size(), big.size());
  EXPECT_EQ(query_memory().Last_Query[0].recent[0], "  recent");  // trailing blanks trimmed
}

}  // namespace
}  // namespace nv::editor::test
