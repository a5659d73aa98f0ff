// Every reader of the tables side given broken files: a failure code or a
// defined result, never a read or write outside its buffers (the sanitizer
// build runs these too).
#include <functional>
#include <random>
#include <string>

#include "store/tests/tables_fixtures.h"

using namespace tables_test;

namespace {

std::vector<unsigned char> garbage(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<unsigned char> b(n);
  for (auto& c : b) c = static_cast<unsigned char>(gen());
  return b;
}

// Garbage whose every number is finite and small (no byte above 0x3F, so no
// float's exponent reaches past 1) and whose texts hold no NUL.
std::vector<unsigned char> finite_garbage(std::size_t n, unsigned seed) {
  std::vector<unsigned char> b = garbage(n, seed);
  for (auto& c : b) c = static_cast<unsigned char>(1 + c % 0x3F);
  return b;
}

std::vector<unsigned char> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

class BadInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeModel();
    FreeLut();
    FreeFdt();
  }
  void TearDown() override {
    FreeModel();
    FreeLut();
    FreeFdt();
  }
  CapturedMessages messages;
  ScratchDir dir;
};

struct TableReader {
  const char* name;
  int32_t (*read)(const char*);
  std::size_t record;
  int32_t memory_code;
  bool count_is_data_rows;
  double (*get)(int16_t, char*, int16_t);
  int16_t key_code;  // copies the row's key
};

const TableReader kTables[] = {
    {"pipe", ReadPLut, 432, -4, true, GetPLutVal, 6},
    {"regulator", ReadRLut, 430, -3, false, GetRLutVal, 10},
    {"compressor", ReadCLut, 388, -3, false, GetCLutVal, 12},
    {"valve", ReadVLut, 344, -3, false, GetVLutVal, 3},
    {"well", ReadWLut, 324, -3, false, GetWLutVal, 5},
    {"fitting", ReadFLut, 436, -3, false, GetFLutVal, 5},
};

TEST_F(BadInputTest, PropertyTables) {
  for (const TableReader& t : kTables) {
    SCOPED_TRACE(t.name);
    std::string p = dir.path(std::string(t.name) + ".tbl");
    auto expect_count = [&](std::size_t records) {
      return static_cast<int32_t>(t.count_is_data_rows ? records - 1 : records);
    };
    EXPECT_EQ(t.read(dir.path("absent").c_str()), -1);
    EXPECT_EQ(t.read(dir.path("").c_str()), -1);  // a folder
    write_bytes(p, {});
    EXPECT_EQ(t.read(p.c_str()), -2);
    write_bytes(p, garbage(t.record - 1, 1));
    EXPECT_EQ(t.read(p.c_str()), -2);
    // A partial trailing record is left out.
    write_bytes(p, finite_garbage(3 * t.record + t.record / 2, 2));
    EXPECT_EQ(t.read(p.c_str()), expect_count(3));
    // Rows of 0xFF bytes hold NaN numbers: refused, naming the first row.
    write_bytes(p, std::vector<unsigned char>(5 * t.record, 0xFF));
    EXPECT_EQ(t.read(p.c_str()), -5);
    int32_t bad_row = 0;
    EXPECT_EQ(GetLutReadFault(&bad_row), 1);
    EXPECT_EQ(bad_row, 1);
    // Garbage rows, with texts that hold no NUL anywhere: read, bounded.
    write_bytes(p, finite_garbage(5 * t.record, 6));
    ASSERT_EQ(t.read(p.c_str()), expect_count(5));
    EXPECT_EQ(GetLutReadFault(&bad_row), 0);
    char buf[128];
    std::memset(buf, 0, sizeof buf);
    EXPECT_EQ(t.get(1, buf, t.key_code), 1);
    EXPECT_LE(std::strlen(buf), 40u);
    for (int16_t code = -1; code <= 25; ++code) t.get(2, buf, code);
    write_bytes(p, finite_garbage(7 * t.record, 3));
    EXPECT_EQ(t.read(p.c_str()), expect_count(7));
    for (int16_t row = -1; row <= 9; ++row)
      for (int16_t code = 0; code <= 23; ++code) t.get(row, buf, code);
    // Another version text in the first record: the readers do not judge it.
    std::vector<unsigned char> other = table_header(t.record, "XX.99").bytes();
    std::vector<unsigned char> row(t.record, 0);
    std::memcpy(row.data(), "KEY", 3);
    other.insert(other.end(), row.begin(), row.end());
    write_bytes(p, other);
    ASSERT_EQ(t.read(p.c_str()), expect_count(2));
    EXPECT_EQ(t.get(1, buf, t.key_code), 1);
    EXPECT_STREQ(buf, "KEY");
  }
  shown().clear();
}

TEST_F(BadInputTest, TablesTooLargeForTheirCount) {
  // Counts are 16-bit: one record more than fits is refused as the memory
  // failure, and the table is left empty.
  std::string p = dir.path("big.rpf");
  write_bytes(p, std::vector<unsigned char>(32767u * 430, 0));
  EXPECT_EQ(ReadRLut(p.c_str()), 32767);
  write_bytes(p, std::vector<unsigned char>(32768u * 430, 0));
  EXPECT_EQ(ReadRLut(p.c_str()), -3);
  char t[128] = "";
  EXPECT_EQ(GetRLutVal(0, t, 1), -1);
  std::string q = dir.path("big.ppf");
  write_bytes(q, std::vector<unsigned char>(32768u * 432, 0));
  EXPECT_EQ(ReadPLut(q.c_str()), 32767);
  write_bytes(q, std::vector<unsigned char>(32769u * 432, 0));
  EXPECT_EQ(ReadPLut(q.c_str()), -4);
  EXPECT_EQ(GetPLutVal(0, t, 13), 0);
  EXPECT_EQ(FindPLutRno("", 0), 0);
}

TEST_F(BadInputTest, HeaderFiles) {
  std::string p = dir.path("m.hdr");
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    int32_t code;
  };
  std::vector<unsigned char> tag_then_garbage = bytes_of("NV10.0\n");
  auto g = garbage(20000, 4);
  tag_then_garbage.insert(tag_then_garbage.end(), g.begin(), g.end());
  std::vector<unsigned char> no_line_ends = bytes_of("NV10.0");
  no_line_ends.resize(1 << 20, 'A');
  const Case cases[] = {
      {"empty", {}, -1},
      {"truncated tag", bytes_of("NV1"), -1},
      {"garbage", garbage(5000, 5), -1},
      {"other version", bytes_of("NV9.0\nx\n"), -1},
      {"tag only", bytes_of("NV10.0"), 200},
      {"tag then garbage", tag_then_garbage, 200},
      {"one megabyte without a line feed", no_line_ends, 200},
  };
  for (const Case& c : cases) {
    write_bytes(p, c.bytes);
    EXPECT_EQ(HdrIo(p.c_str(), "NV10.0", 1), c.code) << c.what;
    char buf[257];
    for (int16_t i = 0; i <= 200; ++i) {
      GetHdrVal(i, buf);
      EXPECT_LE(std::strlen(buf), 256u) << c.what;
    }
    EXPECT_LE(GetValFromHdrFile(p.c_str(), "NV10.0", buf, 200), 0) << c.what;
    EXPECT_LE(std::strlen(buf), 256u) << c.what;
  }
}

TEST_F(BadInputTest, RelateIndexFiles) {
  std::string model = dir.path("net");
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    int32_t count, code;
  };
  std::vector<unsigned char> no_nul(2 * 336, 'Z');
  const Case cases[] = {
      {"empty", {}, 2, -3},
      {"one and a half records", garbage(504, 6), 2, -3},
      {"count far beyond the file", garbage(336, 7), 100000, -3},
      {"fields without a NUL", no_nul, 2, 0},
      {"garbage", garbage(10 * 336, 8), 10, 0},
  };
  for (const Case& c : cases) {
    write_bytes(model + ".rdx", c.bytes);
    EXPECT_EQ(ReadRdx(c.count, model.c_str()), c.code) << c.what;
    const auto* r = GetRdxAddress();
    ASSERT_NE(r, nullptr) << c.what;
    for (int32_t i = 0; i <= std::min(c.count, 10); ++i) {
      EXPECT_LE(strnlen(r[i].key, 41), 40u) << c.what;
      EXPECT_LE(strnlen(r[i].text, 257), 256u) << c.what;
      EXPECT_LE(strnlen(r[i].value, 41), 40u) << c.what;
    }
    char text[257], value[41];
    FindRdx(c.count, "ZZZZ", text, value);
  }
}

TEST_F(BadInputTest, FittingFiles) {
  std::string model = dir.path("net");
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    int32_t count;
  };
  const Case cases[] = {
      {"empty", {}, 0},
      {"shorter than the header", bytes_of("10."), 0},
      {"header and a partial record", garbage(4 + 31, 9), 0},
      {"garbage", garbage(4 + 5 * 32 + 7, 10), 5},
      {"no NUL in the codes", std::vector<unsigned char>(4 + 2 * 32, 'Q'), 2},
  };
  for (const Case& c : cases) {
    write_bytes(model + ".fdt", c.bytes);
    EXPECT_EQ(ReadFtg(model.c_str(), 0, 0, "10.0"), c.count) << c.what;
    char t[21];
    for (int32_t i = 0; i <= c.count + 1; ++i) {
      if (GetFdtVal(i, t, 901) != 1) continue;
      EXPECT_LE(std::strlen(t), 20u) << c.what;
    }
  }
}

}  // namespace
