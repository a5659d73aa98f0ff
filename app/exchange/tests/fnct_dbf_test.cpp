// Field names from dBASE headers (GDAL tables, hand-made headers with
// long, padded and cut names and a backlink), the four table exports read
// back by the table layer and by GDAL, deleted items, empty models and a
// target that cannot be written, and attribute values as numbers.
#include "exchange/dbf/fnct_dbf.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "editor/tests/edit_test_support.h"
#include "base/path_helpers.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/tests/run_command.h"
#include "model/tests/model_test_support.h"
#include "platform/dbtable/table.h"

namespace nv::exchange::test {
namespace {

using nv::model::test::TempFolder;
const std::string kData = std::string(NV_SOURCE_DIR) + "/app/exchange/tests/data/options/";

// A header of the given length with descriptors named as given (raw 11
// bytes each), the terminator and then whatever tail follows.
std::string header(const std::vector<std::string>& names, int length, const std::string& tail = "") {
  std::string b(32, '\0');
  b[0] = 3;
  b[8] = char(length & 0xFF), b[9] = char(length >> 8);
  for (const auto& n : names) {
    std::string d(32, '\0');
    d.replace(0, n.size(), n);
    d[11] = 'C', d[16] = 10;
    b += d;
  }
  return b + "\r" + tail;
}
void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ReadDbfFields, Headers) {
  TempFolder tmp;
  std::array<std::string, 101> names;
  // GDAL's table of 12 fields: header length 417.
  EXPECT_EQ(Read_DBF_Fields(kData + "fields12.dbf", names), 12);
  EXPECT_EQ(names[0], "FLD_1");
  EXPECT_EQ(names[11], "FLD_12");
  // 120 fields into 101 slots: the count is 120, names 0 to 100 stored.
  names.fill("unset");
  EXPECT_EQ(Read_DBF_Fields(kData + "fields120.dbf", names), 120);
  EXPECT_EQ(names[100], "FLD_101");

  struct Case {
    const char* what;
    std::string bytes;
    int16_t count;
    std::vector<std::string> expect;
  } cases[] = {
      {"eleven characters without a NUL, three padded with NULs",
       header({"ABCDEFGHIJK", "XYZ"}, 32 + 64 + 1), 2, {"ABCDEFGHIJK", "XYZ"}},
      // The 263-byte backlink after the terminator is no field.
      {"backlink", header({"A", "B"}, 32 + 64 + 1 + 263, std::string(263, 'Q')), 2, {"A", "B"}},
      {"a header cut inside the second descriptor", header({"LONGNAME", "SECOND"}, 97).substr(0, 68), 2,
       {"LONGNAME", "SECO"}},
      {"a header cut before its descriptors", header({"A", "B", "C"}, 129).substr(0, 32), 3, {"", "", ""}},
      {"a header length below one descriptor", header({}, 20), 0, {}},
      {"only part of the table header", std::string(20, 'x'), -1, {}},
      {"an empty file", "", -1, {}},
      // A header length of 65535: the slots past the end read empty.
      {"garbage", std::string(64, '\xff'), 2046, {"\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = tmp / "t.dbf";
    write(path, c.bytes);
    names.fill("unset");
    EXPECT_EQ(Read_DBF_Fields(path, names), c.count);
    for (std::size_t i = 0; i < c.expect.size(); ++i) EXPECT_EQ(names[i], c.expect[i]) << i;
  }
  // A missing table is not created; an empty path reads nothing.
  EXPECT_EQ(Read_DBF_Fields(tmp / "none.dbf", names), -1);
  EXPECT_FALSE(std::filesystem::exists(tmp / "none.dbf"));
  EXPECT_EQ(Read_DBF_Fields("", names), 0);
}

class DbfExport : public nv::editor::test::EditTest {
 protected:
  TempFolder tmp;
  void SetUp() override {
    EditTest::SetUp();
    nv::editor::test::make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {{1, 2}, {2, 3}, {3, 4}}, 3);
    for (int32_t c = 1; c <= 3; ++c) SetCdtVal(c, 422, ("C" + std::to_string(c)).c_str(), 0);
    for (int32_t p = 1; p <= 3; ++p) SetPdtVal(p, 7, ("P" + std::to_string(p)).c_str(), 0);
    reset_exchange_log();
    nv::shell::settings_globals().Dialog_Result = 0;
  }
  // The rows of a written table by the table layer: column `field`.
  std::vector<std::string> rows(const std::string& path, const std::string& field) {
    nv::dbtable::Table t;
    std::string err;
    EXPECT_TRUE(nv::dbtable::read_dbf(path, t, &err)) << err;
    std::vector<std::string> out;
    const int k = t.field_index(field);
    EXPECT_GE(k, 0) << field;
    for (int32_t i = 0; i < t.row_count(); ++i)
      if (!t.row(i).deleted && k >= 0) out.push_back(t.row(i).values[std::size_t(k)]);
    return out;
  }
};

TEST_F(DbfExport, EachKindWritesItsLiveRecords) {
  // The last records stay in the table when earlier ones are deleted.
  DelCust(1);
  DelNode(1);
  DelPipe(1);
  struct Case {
    void (*fn)(const std::string&);
    const char* target;
    const char* field;
    std::vector<std::string> expect;
  } cases[] = {
      {Export_DBF_Pipe, "pipes.shp", "SIZE_TYPE", {"P2", "P3"}},
      {Export_DBF_Cust, "custs", "LINK_ID", {"C2", "C3"}},
      {Export_DBF_Node, "nodes.x.shp", "NODENAME", {"2", "3", "4"}},
      {Export_DBF_Service, "services.shp", "LINK_ID", {"C2", "C3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const std::string path = tmp / c.target;
    const std::string dbf = nv::model::Strip_Extension(path) + ".dbf";
    c.fn(path);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
    ASSERT_TRUE(std::filesystem::exists(dbf));
    EXPECT_EQ(rows(dbf, c.field), c.expect);
    ASSERT_FALSE(exchange_log().Export_Log.empty());
    EXPECT_EQ(exchange_log().Export_Log.back(), "  " + dbf + " Created...");
    // ogrinfo is installed by the test command.
    ASSERT_TRUE(have_tool("ogrinfo")) << "ogrinfo is not installed";
    const std::string info = run_command("ogrinfo -ro -so -al '" + dbf + "' 2>&1");
    EXPECT_NE(info.find("Feature Count: " + std::to_string(c.expect.size())), std::string::npos) << info;
  }
}

TEST_F(DbfExport, LongPathShortenedEmptyModelAndUnwritableTarget) {
  exchange_log().Line_Width = 40;
  const std::string path = tmp / (std::string(60, 'a') + ".dbf");
  Export_DBF_Pipe(path);
  ASSERT_EQ(exchange_log().Export_Log.size(), 1u);
  const std::string line = exchange_log().Export_Log[0];
  EXPECT_EQ(line.size(), 40u);
  EXPECT_EQ(line.substr(0, 5), "  ...");
  EXPECT_EQ(line.substr(line.size() - 19), "aaaa.dbf Created...");

  // A folder that does not exist: an error line and a failed export.
  exchange_log().Line_Width = 200;
  Export_DBF_Cust(tmp / "no/such/c.dbf");
  EXPECT_EQ(exchange_log().Export_Log.back(), "Error - " + (tmp / "no/such/c.dbf") + " Not Created!");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);

  // No nodes: no table, no line.
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::editor::test::make_model({}, {}, 0);
  reset_exchange_log();
  Export_DBF_Node(tmp / "n.dbf");
  Export_DBF_Cust(tmp / "c.dbf");
  EXPECT_FALSE(std::filesystem::exists(tmp / "n.dbf"));
  EXPECT_FALSE(std::filesystem::exists(tmp / "c.dbf"));
  EXPECT_TRUE(exchange_log().Export_Log.empty());
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
}

TEST(ValOrZero, Values) {
  EXPECT_EQ(Val_Or_Zero(std::nullopt), 0);
  EXPECT_EQ(Val_Or_Zero(std::optional<std::string_view>("12.5")), 12.5);
  EXPECT_EQ(Val_Or_Zero(std::optional<std::string_view>("abc")), 0);
  EXPECT_EQ(Val_Or_Zero(std::optional<std::string_view>("")), 0);
  EXPECT_EQ(Val_Or_Zero(std::optional<std::string_view>("7 ft")), 7);
  EXPECT_EQ(Val_Or_Zero(3.25), 3.25);
}

}  // namespace
}  // namespace nv::exchange::test
