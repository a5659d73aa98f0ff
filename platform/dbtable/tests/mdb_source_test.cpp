// The model-database source over mdbtools on a real Access file: its table
// listed and every column read by name against its first row as mdb-export
// prints it; the file left as it was; a cut file and garbage refused or
// read without a crash. And the in-memory source behind the same interface.
#include "platform/dbtable/mdb_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/dbtable/recordset.h"

namespace nv::dbtable::test {
namespace {

const std::string kDateTest = std::string(NV_DBTABLE_TEST_DATA) + "/date_test.mdb";

std::string bytes_of(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(MdbSource, ARealDatabaseListedAndReadByFieldName) {
  ASSERT_TRUE(std::filesystem::exists(kDateTest)) << kDateTest;
  const auto before = std::filesystem::last_write_time(kDateTest);
  const std::string content = bytes_of(kDateTest);
  std::string error;
  auto db = open_mdb(kDateTest, error);
  ASSERT_TRUE(db) << error;
  EXPECT_EQ(db->table_names(), std::vector<std::string>{"DateTest"});
  Table t;
  ASSERT_TRUE(db->read_table("DateTest", t, error)) << error;
  auto rs = std::make_shared<Table>(t);
  Recordset r(rs);
  r.MoveLast();
  EXPECT_GE(r.RecordCount(), 2);
  r.MoveFirst();
  EXPECT_EQ(r.AbsolutePosition(), 0);
  // mdb-export DateTest, first row:
  // 1,"12/02/21 00:00:00","12/02/21 00:00:00","12/02/21 00:00:00","Hello","Hello"
  EXPECT_EQ(r.value("IDCol"), "1");
  EXPECT_EQ(r.value("DateTimeCol"), "12/02/21 00:00:00");
  EXPECT_EQ(r.value("DateCol"), "12/02/21 00:00:00");
  EXPECT_EQ(r.value("timecol"), "12/02/21 00:00:00");
  EXPECT_EQ(r.value("LongTextCol"), "Hello");
  EXPECT_EQ(r.value("ShortTextCol"), "Hello");
  r.MoveNext();
  EXPECT_EQ(r.AbsolutePosition(), 1);
  EXPECT_EQ(r.value("IDCol"), "2");
  EXPECT_EQ(r.value("LongTextCol"), "Year 9999");
  EXPECT_FALSE(db->read_table("NoSuchTable", t, error));
  EXPECT_EQ(error, "no table NoSuchTable");
  db->close();
  EXPECT_FALSE(db->is_open());
  EXPECT_FALSE(db->read_table("DateTest", t, error));
  // Read-only: the file is as it was.
  EXPECT_EQ(std::filesystem::last_write_time(kDateTest), before);
  EXPECT_EQ(bytes_of(kDateTest), content);
}

TEST(MdbSource, CutFilesAndGarbageRefusedOrReadWithoutACrash) {
  ASSERT_TRUE(std::filesystem::exists(kDateTest)) << kDateTest;
  const auto dir =
      std::filesystem::temp_directory_path() / ("nv_mdb_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  const std::string content = bytes_of(kDateTest);
  std::string error;
  EXPECT_FALSE(open_mdb((dir / "none.mdb").string(), error));
  EXPECT_NE(error.find("no file"), std::string::npos);
  std::vector<std::string> inputs;
  // Cut inside every page and at its end.
  for (std::size_t cut = 0; cut < content.size(); cut += 4096) {
    inputs.push_back(content.substr(0, cut));
    inputs.push_back(content.substr(0, cut + 1000));
  }
  std::mt19937 rng(7);
  std::string garbage(8192, '\0');
  for (char& c : garbage) c = char(rng());
  inputs.push_back(garbage);
  // The right header over garbage pages.
  inputs.push_back(content.substr(0, 4096) + garbage + garbage);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::string p = (dir / ("bad" + std::to_string(i) + ".mdb")).string();
    std::ofstream(p, std::ios::binary) << inputs[i];
    auto db = open_mdb(p, error);
    // Cut inside a page: refused as cut short.
    if (i % 2 == 1 && i < 2 * (content.size() / 4096)) {
      EXPECT_FALSE(db) << i;
      EXPECT_EQ(error, p + " is cut short");
    }
    if (!db) continue;  // refused with a reason
    Table t;
    for (const std::string& name : db->table_names()) db->read_table(name, t, error);
    db->read_table("DateTest", t, error);
  }
  std::filesystem::remove_all(dir);
}

TEST(MemorySource, TablesByNameInAnyCase) {
  MemorySource m;
  m.add("node", {"nodeid", "x"}, {{"1", "2.5"}, {"2", ""}});
  Table t;
  std::string error;
  ASSERT_TRUE(m.read_table("NODE", t, error));
  EXPECT_EQ(t.row_count(), 2);
  EXPECT_EQ(t.field_index("X"), 1);
  EXPECT_EQ(t.row(1).values[1], "");
  EXPECT_FALSE(m.read_table("element", t, error));
  EXPECT_EQ(m.table_names(), std::vector<std::string>{"node"});
  m.close();
  EXPECT_FALSE(m.read_table("node", t, error));
}

}  // namespace
}  // namespace nv::dbtable::test
