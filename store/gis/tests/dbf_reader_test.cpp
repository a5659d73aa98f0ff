// The DBF reader against tables written by GDAL from shp/source.csv and
// against hand-made tables (memo fields, deleted records, a code page byte,
// data after the terminator, broken headers).
#include <cstring>
#include <string>
#include <vector>

#include "store/gis/tests/gis_test_util.h"

namespace {

std::string fixture(const char* name) { return (gis_test::data_dir() / "shp" / name).string(); }

// Both len and dec end up in a single byte of the field descriptor, so 255 is the largest value
// either can carry into the file.
struct Field {
  std::string name;
  char type;
  int len, dec;
};

// A dBASE III table written byte by byte from the layout.
std::string make_dbf(const std::vector<Field>& fields, const std::vector<std::vector<std::string>>& rows,
                     const std::vector<bool>& deleted = {}, int extra_after_terminator = 0,
                     unsigned char code_page = 0x57) {
  std::string s(32, '\0');
  s[0] = 3;
  // The count starts at 1 for the flag byte, blank or asterisk, that precedes the fields of each
  // record.
  int rec_len = 1;
  for (const auto& f : fields) rec_len += f.len;
  // The header length takes in the terminator byte and the padding after it: one field without
  // padding gives 32 + 32 + 1 = 65. Records start at this offset, so it must match the bytes
  // appended below.
  const int header = 32 + 32 * static_cast<int>(fields.size()) + 1 + extra_after_terminator;
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
  };
  put32(4, static_cast<uint32_t>(rows.size()));
  s[8] = static_cast<char>(header & 0xFF), s[9] = static_cast<char>(header >> 8);
  s[10] = static_cast<char>(rec_len & 0xFF), s[11] = static_cast<char>(rec_len >> 8);
  s[29] = static_cast<char>(code_page);
  for (const auto& f : fields) {
    std::string d(32, '\0');
    // At most 10 bytes of the name are copied, so byte 10 of the descriptor stays zero and ends
    // even a name of full length.
    std::memcpy(d.data(), f.name.data(), std::min<size_t>(f.name.size(), 10));
    d[11] = f.type;
    d[16] = static_cast<char>(f.len);
    d[17] = static_cast<char>(f.dec);
    s += d;
  }
  s += '\r';
  s += std::string(static_cast<size_t>(extra_after_terminator), '\0');
  for (size_t r = 0; r < rows.size(); ++r) {
    // The deleted list may be shorter than the rows; a row past its end is written as live.
    s += (r < deleted.size() && deleted[r]) ? '*' : ' ';
    for (size_t i = 0; i < fields.size(); ++i) {
      std::string v = rows[r][i];
      // The resize pads on the right and also cuts, so every record keeps its exact length.
      // Numbers are not right-aligned here; callers write the leading blanks themselves. Each row
      // needs a value for every field, since the index is not checked.
      v.resize(static_cast<size_t>(fields[i].len), ' ');
      s += v;
    }
  }
  s += '\x1A';
  return s;
}

class DbfReaderTest : public gis_test::GisTest {};

TEST_F(DbfReaderTest, GdalTableAgainstItsSource) {
  int16_t h = 0;
  // The open call returns the number of records and passes the handle back through the pointer.
  ASSERT_EQ(DBFOpen(fixture("ogr_points.dbf").c_str(), &h), 4);
  char t[256];
  EXPECT_EQ(DBFGetVal(h, 0, -1, "", t), 5);
  const char* names[] = {"KIND", "NAME", "VAL", "CNT", "DT"};
  const char types[] = "CCNND";
  for (int i = 0; i < 5; ++i) {
    // With a negative field argument the call is a query about the table, and the record argument
    // then holds the field index. Code -3 goes the other way, from a name to an index.
    EXPECT_EQ(DBFGetVal(h, i, -2, "", t), 1);
    EXPECT_STREQ(t, names[i]);
    EXPECT_EQ(DBFGetVal(h, 0, -3, names[i], t), i);
    EXPECT_EQ(DBFGetVal(h, i, -6, "", t), 1);
    EXPECT_EQ(t[0], types[i]);
  }
  EXPECT_EQ(DBFGetVal(h, 2, -7, "", t), 2);
  EXPECT_EQ(DBFGetVal(h, 3, -7, "", t), 0);
  EXPECT_EQ(DBFGetVal(h, 0, -3, "name", t), -1);  // names are upper-cased at open
  EXPECT_EQ(DBFGetVal(h, 5, -2, "", t), -1);
  EXPECT_EQ(DBFGetVal(h, 0, -4, "", t), -1);
  // Raw values with their padding.
  struct Case {
    int rec, field;
    const char* raw;
    const char* formatted;
  } cases[] = {{0, 1, "  Leading   ", "  Leading   "},
               {0, 2, "   12.50", "12.50"},
               {0, 3, "    7", "7"},
               {0, 4, "20240301", "20240301"},
               {1, 2, "  120.00", "120.00"},
               {1, 1, "Main St     ", nullptr},
               {2, 3, "*****", "0"},
               {2, 2, "   -3.12", "-3.12"},
               {3, 0, "null    ", nullptr}};
  for (const auto& c : cases) {
    EXPECT_EQ(DBFGetVal(h, c.rec, static_cast<int16_t>(c.field), "", t), 1);
    EXPECT_STREQ(t, c.raw) << c.rec << "," << c.field;
    // Rows without a formatted text check the raw value only. The row for field 0 is one of them,
    // because an empty name does not select that field in DBFGetRec.
    if (!c.formatted) continue;
    char f[256] = {};
    // Success is reported as the field's index, unlike DBFGetVal, which gives 1.
    EXPECT_EQ(DBFGetRec(h, c.rec, static_cast<int16_t>(c.field), "", f), c.field);
    EXPECT_STREQ(f, c.formatted);
  }
  // Field 0 only by name; unknown names and records past the table refuse.
  char f[256] = {};
  EXPECT_EQ(DBFGetRec(h, 1, 0, "KIND", f), 0);
  EXPECT_STREQ(f, "points  ");
  EXPECT_EQ(DBFGetRec(h, 1, 0, "NOPE", f), -1);
  EXPECT_EQ(DBFGetRec(h, 4, 2, "", f), -1);
  EXPECT_EQ(DBFGetRec(h, -1, 2, "", f), -1);
  EXPECT_EQ(DBFGetRec(h, 0, 9, "", f), -1);
  EXPECT_EQ(DBFGetVal(h, 9, 1, "", t), -1);
  // Prefix search over the reformatted values.
  EXPECT_EQ(DBFFindRec(h, 0, 2, "12"), 0);  // 12.50
  EXPECT_EQ(DBFFindRec(h, 1, 2, "12"), 1);  // 120.00
  // The start record is included in the search but nothing wraps around: from record 2 the matches
  // in records 0 and 1 are not found.
  EXPECT_EQ(DBFFindRec(h, 2, 2, "12"), -1);
  EXPECT_EQ(DBFFindRec(h, 0, 1, "Main St      x"), -1);  // longer than the value
  EXPECT_EQ(DBFFindRec(h, 4, 2, ""), -1);
  EXPECT_EQ(DBFFindRec(h, 0, 0, "p"), -1);  // field 0: by an empty name
  EXPECT_EQ(DBFFindRec(77, 0, 1, "p"), -1);
  EXPECT_EQ(DBFClose(h), h);
  EXPECT_EQ(DBFGetVal(h, 0, 1, "", t), -1);  // closed
}

TEST_F(DbfReaderTest, HandlesCountUpAndAreNeverReused) {
  const std::string p = fixture("ogr_lines.dbf");
  int16_t a = 0, b = 0, c = 0;
  ASSERT_GE(DBFOpen(p.c_str(), &a), 0);
  ASSERT_GE(DBFOpen(p.c_str(), &b), 0);
  // Closing a leaves a gap that is not filled: if a is 5, then b is 6 and the next open gives c =
  // 7, not 5 again.
  EXPECT_EQ(b, a + 1);
  DBFClose(a);
  ASSERT_GE(DBFOpen(p.c_str(), &c), 0);
  EXPECT_EQ(c, b + 1);
  int16_t att = 0;
  EXPECT_EQ(AttDBFOpen(p.c_str(), &att), 3);
  EXPECT_EQ(att, c);  // the count before it is raised
  char t[256];
  EXPECT_EQ(AttDBFGetVal(att, 0, -2, "", t), 1);
  EXPECT_STREQ(t, "KIND");
  EXPECT_EQ(AttDBFGetVal(att, 1, 1, "", t), 1);
  EXPECT_STREQ(t, "Diagonal    ");
  EXPECT_EQ(AttDBFAllocate(2), 1);
  int16_t missing = 0;
  // A missing file has its own code, -10; a result of zero or more is a record count, which is why
  // the opens above test for at least 0.
  EXPECT_EQ(DBFOpen(path("none.dbf").c_str(), &missing), -10);
  DBFClose(b);
  EXPECT_EQ(DBFGetVal(b, 0, 1, "", t), -1);
}

TEST_F(DbfReaderTest, HandMadeTables) {
  // Lower-case names kept by the AttDBF family, a memo field read as its
  // block number, a deleted record returned like any other, data after the
  // terminator, a code page byte that is not read.
  const std::vector<Field> fields = {{"name", 'C', 6, 0}, {"Memo", 'M', 10, 0}, {"Qty", 'N', 8, 2}};
  // Three fields and 263 bytes of padding give a header of 32 + 96 + 1 + 263 = 392 bytes, so both
  // bytes of the header length are in use. Each record takes 1 + 6 + 10 + 8 = 25 bytes.
  const std::string s =
      make_dbf(fields, {{"  ab", "         1", "    12.5"}, {"cd\nx", "", ""}}, {false, true}, 263, 0x03);
  gis_test::spit(path("h.dbf"), s);
  int16_t h = 0;
  ASSERT_EQ(DBFOpen(path("h.dbf").c_str(), &h), 2);
  char t[256];
  // Dividing the header length instead would give (392 - 33) / 32 = 11 fields.
  EXPECT_EQ(DBFGetVal(h, 0, -1, "", t), 3);  // counted to the terminator, not from the header length
  EXPECT_EQ(DBFGetVal(h, 0, -3, "NAME", t), 0);
  EXPECT_EQ(DBFGetVal(h, 0, 0, "", t), 1);
  EXPECT_STREQ(t, "  ab  ");
  EXPECT_EQ(DBFGetVal(h, 0, 1, "", t), 1);
  EXPECT_STREQ(t, "         1");
  EXPECT_EQ(DBFGetVal(h, 1, 0, "", t), 1);
  EXPECT_STREQ(t, "cd");  // a line feed ends the value
  char f[256] = {};
  EXPECT_EQ(DBFGetRec(h, 0, 2, "", f), 2);
  // The text 12.5 gains a digit because the field declares two decimals.
  EXPECT_STREQ(f, "12.50");
  std::memset(f, 0, sizeof f);
  EXPECT_EQ(DBFGetRec(h, 1, 2, "", f), 2);
  EXPECT_STREQ(f, "0.00");  // blank numbers read as 0

  int32_t n = 0;
  void* att = AttDBFOpen_(path("h.dbf").c_str(), &n);
  ASSERT_NE(att, nullptr);
  EXPECT_EQ(n, 2);
  // A name, when given, selects the field, and an empty one leaves the choice to the index. The
  // result is the field's index, and the value comes back raw with its padding, even for numbers.
  EXPECT_EQ(AttDBFGetFldVal_(att, 0, 0, "name", t), 0);
  EXPECT_STREQ(t, "  ab  ");
  EXPECT_EQ(AttDBFGetFldVal_(att, 0, 0, "NAME", t), -1);
  EXPECT_EQ(AttDBFGetFldVal_(att, 0, 2, "", t), 2);
  EXPECT_STREQ(t, "    12.5");
  EXPECT_EQ(AttDBFClose_(att), 1);
  EXPECT_EQ(AttDBFClose_(nullptr), 0);
  // This family reports a missing file by a null pointer, not by a negative code.
  EXPECT_EQ(AttDBFOpen_(path("none.dbf").c_str(), &n), nullptr);
}

TEST_F(DbfReaderTest, WideDecimalsAndHugeValuesStayInTheBuffer) {
  // Printed in full with 255 decimals, 1e300 needs 301 + 1 + 255 = 557 characters. The expected
  // length of 255 shows the text cut so that it fits 256 bytes with its terminator.
  const std::string s = make_dbf({{"BIG", 'N', 20, 255}, {"F", 'F', 6, 0}}, {{"1e300", "  2.5"}});
  gis_test::spit(path("w.dbf"), s);
  int16_t h = 0;
  ASSERT_EQ(DBFOpen(path("w.dbf").c_str(), &h), 1);
  std::vector<char> f(512, '\0');
  EXPECT_EQ(DBFGetRec(h, 0, 0, "BIG", f.data()), 0);
  EXPECT_EQ(std::strlen(f.data()), 255u);
  EXPECT_EQ(std::string(f.data(), 4), "1000");
  std::fill(f.begin(), f.end(), '\0');
  EXPECT_EQ(DBFGetRec(h, 0, 1, "", f.data()), 1);
  EXPECT_STREQ(f.data(), "2");  // "%0.f": round half to even
}

TEST_F(DbfReaderTest, BrokenHeaders) {
  // The intact table has 76 bytes: a header of 65, two records of 5 and the end mark. The broken
  // variants below each change one header value of it.
  const std::string good = make_dbf({{"A", 'C', 4, 0}}, {{"x"}, {"y"}});
  struct Case {
    const char* what;
    std::string bytes;
    int32_t records;
    int fields;
  };
  std::string huge_count = good;
  // Low byte first, these four bytes make 0x7FFFFFFF, the largest signed count. The expected 2 is
  // what the file can hold: (76 - 65) / 5, rounded down.
  huge_count[4] = huge_count[5] = huge_count[6] = '\xFF';
  huge_count[7] = '\x7F';
  std::string short_header = good;
  short_header[8] = 20, short_header[9] = 0;
  std::string long_header = good;
  // The header length becomes 32767, far past the 76 bytes, so no record fits, yet the field
  // descriptor is still there to be counted.
  long_header[8] = '\xFF', long_header[9] = '\x7F';
  std::string zero_len = good;
  zero_len[10] = zero_len[11] = 0;
  // In the garbage case no terminator byte occurs, so the field count is limited by the file size:
  // (100 - 32) / 32 gives 2 whole descriptors.
  std::vector<Case> cases = {{"empty", "", 0, 0},
                             {"count past the file", huge_count, 2, 1},
                             {"header below 33", short_header, 2, 0},
                             {"header past the file", long_header, 0, 1},
                             {"record length 0", zero_len, 0, 1},
                             {"garbage", std::string(100, '\xA5'), 0, 2}};
  for (const auto& c : cases) {
    gis_test::spit(path("b.dbf"), c.bytes);
    int16_t h = 0;
    EXPECT_EQ(DBFOpen(path("b.dbf").c_str(), &h), c.records) << c.what;
    char t[256];
    EXPECT_EQ(DBFGetVal(h, 0, -1, "", t), c.fields) << c.what;
    EXPECT_EQ(DBFFindRec(h, 0, 0, "zz"), -1);
    DBFClose(h);
  }
  // Cut at every byte: the reader answers within what is there.
  for (size_t n = 0; n <= good.size(); ++n) {
    gis_test::spit(path("c.dbf"), good.substr(0, n));
    int16_t h = 0;
    int32_t r = DBFOpen(path("c.dbf").c_str(), &h);
    ASSERT_GE(r, 0);
    char t[256];
    // The values are not compared. The loop reads every record the open call claimed, so a count
    // too high for the shortened file would send a read past its end.
    for (int32_t i = 0; i < r; ++i) DBFGetVal(h, i, 0, "", t);
    DBFClose(h);
  }
}

TEST_F(DbfReaderTest, EntityCoordinatesThroughTheQueryCodes) {
  // Codes -8 to -11 read a background entity; a row without one gives -1.
  char t[256];
  EXPECT_EQ(DBFGetVal(1, 1, -8, "", t), -1);
}

}  // namespace
