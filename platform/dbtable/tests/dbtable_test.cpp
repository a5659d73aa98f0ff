// The attribute table layer: dBASE tables written by GDAL and by hand
// (memos of both shapes, deleted rows, code pages), tables written here and
// read back by GDAL, Excel 8.0 workbooks written by xlwt, the old LIKE,
// criteria and statements in SQLite, and record-set moves, finds and edits.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/dbtable/recordset.h"
#include "platform/dbtable/sql.h"
#include "platform/dbtable/table.h"

namespace nv::dbtable::test {
namespace {

// The build must define this macro as the folder of the sample files, without a closing slash,
// since the tests add one.
const std::string kData = NV_DBTABLE_TEST_DATA;

// Each test gets a folder of its own under a random name, so tests running side by side do not
// overwrite each other's files. The folder goes when the object leaves scope, even after a failed
// ASSERT.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("nv_dbtable_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // The overload with an error code is used so that a failed removal does not throw out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string operator/(const std::string& n) const { return (path_ / n).string(); }

 private:
  std::filesystem::path path_;
};

void write_bytes(const std::string& path, const std::string& b) {
  // The stream is a temporary and closes at the end of this statement, so the bytes are on file
  // before the test reads them.
  std::ofstream(path, std::ios::binary) << b;
}
// A file that cannot be opened gives an empty string.
std::string read_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

std::string le32(uint32_t v) {
  std::string s(4, '\0');
  // Lowest byte first, whatever the machine's own order: 300 is 0x12C and becomes 2C 01 00 00.
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((v >> (8 * i)) & 0xFF);
  return s;
}

// A dBASE table by hand: columns (name, type, length, decimals), rows as
// fixed-width cells, '*' flags for deleted rows.
std::string hand_dbf(uint8_t version, const std::vector<std::tuple<std::string, char, int, int>>& cols,
                     const std::vector<std::string>& records, uint8_t code_page = 0x57) {
  std::string h(32, '\0');
  h[0] = char(version);
  h.replace(4, 4, le32(uint32_t(records.size())));
  // Starts at one for the deleted flag in front of each record. Records are appended as given, so
  // each string must have exactly this length, flag included.
  int rec_len = 1;
  for (auto& c : cols) rec_len += std::get<2>(c);
  // 32 bytes of file header, 32 for each column and one for the 0x0D that ends the list: two
  // columns give 97.
  int head = 32 * int(cols.size()) + 33;
  h[8] = char(head & 0xFF), h[9] = char(head >> 8);
  h[10] = char(rec_len & 0xFF), h[11] = char(rec_len >> 8);
  h[29] = char(code_page);
  for (auto& [name, type, len, dec] : cols) {
    std::string d(32, '\0');
    // Overwrites as many bytes as the name has, so the descriptor stays 32 bytes long and the rest
    // of the name stays zero.
    d.replace(0, name.size(), name);
    d[11] = type;
    d[16] = char(len);
    d[17] = char(dec);
    h += d;
  }
  h += '\x0D';
  for (auto& r : records) h += r;
  return h + '\x1A';
}

// Cells padded to their column width must come back as plain values: a number as its shortest
// text, and a blank number or date as empty text.
TEST(DbTable, ReadsATableWrittenByGdal) {
  Table t;
  ASSERT_TRUE(read_dbf(kData + "/ogr_att.dbf", t));
  ASSERT_EQ(t.fields().size(), 5u);
  EXPECT_EQ(t.fields()[0].type, kTypeText);
  EXPECT_EQ(t.fields()[0].size, 20);
  EXPECT_EQ(t.fields()[2].type, kTypeShort);  // N(6,0)
  EXPECT_EQ(t.fields()[3].type, kTypeDouble);
  EXPECT_EQ(t.fields()[4].type, kTypeDate);
  ASSERT_EQ(t.live_count(), 3);
  EXPECT_EQ(t.row(0).values,
            (std::vector<std::string>{"X512345C", "12 High Street", "4", "12.5", "19980430"}));
  EXPECT_EQ(t.row(1).values, (std::vector<std::string>{"X512346C", "Mill Lane, Upper", "", "0.25", ""}));
  EXPECT_EQ(t.row(2).values[2], "-7");
  EXPECT_EQ(t.row(2).values[3], "-3.125");
}

TEST(DbTable, MemosDeletedRowsAndCodePages) {
  TempDir d;
  // dBASE III memo: 512-byte blocks, the text ended by 0x1A.
  std::string dbt3(512, '\0');
  // The first 512 bytes are block 0, the memo file's header, so this text begins at block 1, the
  // number the first two records hold.
  dbt3 += std::string(300, 'm') + "\x1A\x1A";
  // Fills the second block; the file then ends at byte 1024, while block 99 would begin at 50688.
  dbt3.resize(1024, '\0');
  write_bytes(d / "m3.dbt", dbt3);
  write_bytes(d / "m3.dbf",
              hand_dbf(0x83, {{"ID", 'C', 4, 0}, {"NOTE", 'M', 10, 0}},
                       {" A1           1", "*A2           1", " A3          99", " A4  garbage   "}));
  Table t;
  ASSERT_TRUE(read_dbf(d / "m3.dbf", t));
  EXPECT_EQ(t.fields()[1].type, kTypeMemo);
  // Rows keep their places when one is deleted: row_count takes in the flagged row, live_count
  // leaves it out.
  ASSERT_EQ(t.row_count(), 4);
  EXPECT_EQ(t.live_count(), 3);
  EXPECT_TRUE(t.row(1).deleted);
  EXPECT_EQ(t.row(0).values[1], std::string(300, 'm'));
  EXPECT_EQ(t.row(2).values[1], "");  // a block past the memo file's end
  EXPECT_EQ(t.row(3).values[1], "");

  // dBASE IV memo: a block header with the length; a table whose text is
  // UTF-8 by its .cpg.
  std::string dbt4(512, '\0');
  std::string text = "Caf\xC3\xA9 \xE2\x82\xAC";
  // The stored length counts the eight header bytes too: 9 bytes of text give 17. The explicit 4
  // is needed because the literal ends in a zero byte, where a plain C string would stop.
  dbt4 += std::string("\xFF\xFF\x08\x00", 4) + le32(uint32_t(text.size() + 8)) + text;
  write_bytes(d / "m4.dbt", dbt4);
  write_bytes(d / "m4.dbf",
              hand_dbf(0x8B, {{"N", 'C', 6, 0}, {"NOTE", 'M', 10, 0}}, {" \xC3\xA9t\xC3\xA9          1"}));
  write_bytes(d / "m4.cpg", "UTF-8\n");
  // Reads into the table that still holds the first file, so its four rows must be replaced and
  // not added to.
  ASSERT_TRUE(read_dbf(d / "m4.dbf", t));
  EXPECT_EQ(t.row(0).values[0], "\xE9t\xE9");
  // Both characters shrink to one byte in Windows-1252: C3 A9 becomes E9, and E2 82 AC becomes 80.
  EXPECT_EQ(t.row(0).values[1], "Caf\xE9 \x80");
}

TEST(DbTable, BadTablesAreRefusedWithoutACrash) {
  TempDir d;
  // 97 bytes of header, two records of 10 and the end mark make 118 bytes. The cuts below count
  // from that: at 40 the first column descriptor is broken off, and six bytes off the end leave
  // the second record half there.
  std::string good = hand_dbf(0x03, {{"ID", 'C', 4, 0}, {"N", 'N', 5, 0}}, {" A1      7", " A2     -8"});
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
    int32_t rows;
  } cases[] = {
      {"empty", "", false, 0},
      {"garbage", std::string(100, '\xEE'), false, 0},
      {"cut in the header", good.substr(0, 40), false, 0},
      // Fewer records than the header counts: the table is not whole.
      {"cut in a record", good.substr(0, good.size() - 6), false, 0},
      {"record count far too big", good.substr(0, 4) + le32(0x7FFFFFF0) + good.substr(8), false, 0},
      {"no end-of-file mark", good.substr(0, good.size() - 1), true, 2},
      {"record shorter than its fields",
       [&] {
         auto b = good;
         // The high byte of the record length is already zero, so the header now says 3 where the
         // flag and the two columns need 10.
         b[10] = 3;
         return b;
       }(),
       false, 0},
  };
  for (const Case& c : cases) {
    write_bytes(d / "bad.dbf", c.bytes);
    // A new table for each case, so that rows from an earlier one cannot make a failed read look
    // right.
    Table t;
    std::string error;
    EXPECT_EQ(read_dbf(d / "bad.dbf", t, &error), c.ok) << c.what;
    if (c.ok) {
      EXPECT_EQ(t.live_count(), c.rows) << c.what;
    } else {
      // A refusal must also say why.
      EXPECT_FALSE(error.empty()) << c.what;
    }
  }
  Table t;
  // No error string is passed, so this also covers a failure with nowhere to put the message.
  EXPECT_FALSE(read_dbf(d / "none.dbf", t));
}

TEST(DbTable, TypeCodesRoundTripThroughColumns) {
  // Fixed text is left out of this list because it comes back as ordinary text, as a later check
  // shows.
  for (int16_t type : {kTypeShort, kTypeLong, kTypeSingle, kTypeDouble, kTypeNumeric, kTypeDecimal,
                       kTypeFloat, kTypeDate, kTypeBoolean, kTypeMemo}) {
    EXPECT_EQ(field_of(column_of(Field{"F", type, 0})).type, type) << type;
  }
  Field text = field_of(column_of(Field{"T", kTypeText, 40}));
  EXPECT_EQ(text.type, kTypeText);
  EXPECT_EQ(text.size, 40);
  EXPECT_EQ(field_of(column_of(Field{"T", kTypeFixedText, 12})).type, kTypeText);
  EXPECT_EQ(column_of(Field{"T", kTypeText, 254}).type, 'C');
  // One character past the widest character column, so the field turns into a memo.
  EXPECT_EQ(column_of(Field{"T", kTypeText, 255}).type, 'M');
  // Columns made elsewhere.
  EXPECT_EQ(field_of(DbfColumn{"N", 'N', 9, 0}).type, kTypeLong);
  // Fifteen digits can exceed 32 bits, so a column with no decimals still becomes a double.
  EXPECT_EQ(field_of(DbfColumn{"N", 'N', 15, 0}).type, kTypeDouble);
  EXPECT_EQ(field_of(DbfColumn{"N", 'F', 10, 3}).type, kTypeDouble);
}

// Three rows shared by the tests below: one with everything but a note, one with a quote, a
// negative number and a note of 300 characters, and one that is mostly empty. add_row does not
// normalise, so the values are written here in the form the fields hold. Each call builds a new
// table, so a test may change its own freely.
Table sample_table() {
  Table t;
  t.name = "pipes";
  t.set_fields({{"LINK_ID", kTypeText, 40},
                {"ADDRESS", kTypeText, 12},
                {"SIZE", kTypeShort, 0},
                {"COST", kTypeDouble, 0},
                {"NOTE", kTypeText, 300},
                {"LAID", kTypeDate, 0},
                {"LIVE", kTypeBoolean, 0}});
  t.add_row({"X1", "Mill Lane", "4", "12.5", "", "19990101", "T"});
  t.add_row({"X2", "O'Brien St", "-6", "0.125", std::string(300, 'n'), "", "F"});
  t.add_row({"X3", "", "", "", "short", "", ""});
  return t;
}

TEST(DbTable, WrittenTablesReadBackHereAndByGdal) {
  TempDir d;
  Table t = sample_table();
  // The last row is chosen so that the two left keep their numbers, and the rows read back can be
  // compared by position.
  t.delete_row(2);  // deleted rows are not written
  ASSERT_TRUE(write_dbf(d / "out.dbf", t));
  // NOTE is 300 wide and so a memo column, which is what brings the second file.
  EXPECT_TRUE(std::filesystem::exists(d / "out.dbt"));
  // The temporary file has been renamed into place and must not be left behind.
  EXPECT_FALSE(std::filesystem::exists(d / "out.dbf.tmp"));
  Table back;
  ASSERT_TRUE(read_dbf(d / "out.dbf", back));
  ASSERT_EQ(back.live_count(), 2);
  for (int r = 0; r < 2; ++r) EXPECT_EQ(back.row(r).values, t.row(r).values) << r;
  EXPECT_EQ(back.row(1).values[4].size(), 300u);
  std::vector<int16_t> types;
  for (auto& f : back.fields()) types.push_back(f.type);
  // NOTE went out as a text and returns as a memo; the other fields keep their types.
  EXPECT_EQ(types, (std::vector<int16_t>{kTypeText, kTypeText, kTypeShort, kTypeDouble, kTypeMemo, kTypeDate,
                                         kTypeBoolean}));

  // Without the tool the test fails instead of being skipped, so the check by GDAL cannot drop out
  // unseen.
  if (std::system("command -v ogrinfo >/dev/null 2>&1") != 0) GTEST_FAIL() << "ogrinfo not installed";
  // The slash binds tighter than the plus, so each file name is joined to the folder before the
  // command is put together.
  std::string cmd = "ogrinfo -q -al " + d / "out.dbf" + " > " + d / "ogr.txt" + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // ogrinfo shows the column as it lies in the file: COST has all eight decimals, 0.12500000,
  // where the table holds 0.125.
  std::string out = read_bytes(d / "ogr.txt");
  for (const char* want : {"LINK_ID (String) = X1", "ADDRESS (String) = O'Brien St", "SIZE (Integer) = -6",
                           "COST (Real) = 0.12500000", "LAID (Date) = 1999/01/01", "LIVE (String) = T"})
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
}

TEST(DbTable, ValuesThatDoNotFitAreRefusedNeverCut) {
  Table t = sample_table();
  // The record set works on its own copy of the table.
  auto rs = Recordset(std::make_shared<Table>(t));
  rs.MoveFirst();
  rs.Edit();
  // Thirteen characters for a field of twelve; the next value fits exactly. A refused value leaves
  // the edit open, so later ones can still be set.
  EXPECT_FALSE(rs.set_value("ADDRESS", "Thirteen char"));
  EXPECT_TRUE(rs.set_value("ADDRESS", "Twelve chars"));
  EXPECT_FALSE(rs.set_value("SIZE", "40000"));
  EXPECT_FALSE(rs.set_value("SIZE", "four"));
  EXPECT_TRUE(rs.set_value("SIZE", "2.5"));
  EXPECT_FALSE(rs.set_value("LAID", "1999-01-01"));
  // A finite number, but its fixed form has 40 characters and the column has 20.
  EXPECT_FALSE(rs.set_value("COST", "1e30"));
  // The earlier refusals do not spoil the update: the values that were accepted are stored.
  ASSERT_TRUE(rs.Update());
  EXPECT_EQ(rs.value("ADDRESS"), "Twelve chars");
  // 2.5 lies halfway between two whole numbers and goes to the even one.
  EXPECT_EQ(rs.value("SIZE"), "2");
}

TEST(DbTable, WorkbookWrittenByXlwt) {
  Table t;
  ASSERT_TRUE(read_xls(kData + "/att.xls", t));
  ASSERT_EQ(t.fields().size(), 4u);
  EXPECT_EQ(t.fields()[0].name, "LINK_ID");
  EXPECT_EQ(t.fields()[0].type, kTypeText);
  EXPECT_EQ(t.fields()[1].type, kTypeDouble);
  EXPECT_EQ(t.fields()[2].type, kTypeText);
  // One cell that is not a number makes the whole column text, so its numbers are held as text
  // too, such as "3".
  EXPECT_EQ(t.fields()[3].type, kTypeText);  // numbers and a letter
  ASSERT_EQ(t.live_count(), 3);
  EXPECT_EQ(t.row(0).values, (std::vector<std::string>{"P100", "12.5", "Steel", "3"}));
  EXPECT_EQ(t.row(1).values[1], "300");
  EXPECT_EQ(t.row(2).values, (std::vector<std::string>{"P102", "-0.75", "", "4"}));

  TempDir d;
  std::string xls = read_bytes(kData + "/att.xls");
  // Nothing at all, bytes that are no workbook, and a real workbook cut in half.
  for (const std::string& bad : {std::string(), std::string(4096, 'x'), xls.substr(0, xls.size() / 2)}) {
    write_bytes(d / "bad.xls", bad);
    std::string error;
    Table b;
    // Half a workbook may or may not still yield a sheet, so the result itself is left open; what
    // is required is that a refusal comes with a message.
    if (!read_xls(d / "bad.xls", b, &error)) {
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(DbTable, OldLikeWildcards) {
  // Case is ignored, # takes one digit, ? takes one character and a star any run, even an empty
  // one. Underscore and percent stand for themselves here, unlike in SQL: "12a*" fails because the
  // pattern wants a real underscore. A bracket makes a star literal, and a bracket never closed
  // matches nothing.
  struct Case {
    const char* pattern;
    const char* text;
    bool match;
  } cases[] = {
      {"*_[*]", "12_*", true},
      {"*_[*]", "12_", false},
      {"*_[*]", "12a*", false},
      {"a?c", "ABC", true},
      {"a?c", "ac", false},
      {"#-#", "4-2", true},
      {"#-#", "x-2", false},
      {"[a-c]x", "Bx", true},
      {"[!a-c]x", "bx", false},
      {"[!a-c]x", "dx", true},
      {"100%", "100%", true},
      {"100%", "1000", false},
      {"*mill*", "Old MILL Lane", true},
      {"", "", true},
      {"*", "", true},
      {"[a", "a", false},
      {"[]]", "]", true},
  };
  for (const Case& c : cases) EXPECT_EQ(old_like(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
}

TEST(DbTable, CriteriaAndStatementsInSqlite) {
  auto table = std::make_shared<Table>(sample_table());
  SqlEngine sql;
  std::vector<int32_t> rows;
  // The doubled quote is SQL's way to write one inside a text, so the pattern looks for o'b and
  // finds O'Brien St in either case.
  ASSERT_TRUE(sql.find(*table, "[ADDRESS] LIKE '*o''b*'", rows));
  EXPECT_EQ(rows, std::vector<int32_t>{1});
  ASSERT_TRUE(sql.find(*table, "SIZE > 0 OR COST < 1", rows));
  // Row 0 meets the first half with 4 and row 1 the second with 0.125. Row 2 has neither value,
  // and as nulls they meet no comparison.
  EXPECT_EQ(rows, (std::vector<int32_t>{0, 1}));

  // Starts at a count no statement can give, so the 2 below must have been set by the call.
  int32_t affected = -1;
  ASSERT_TRUE(sql.execute(*table, "UPDATE pipes SET COST = COST * 2 WHERE SIZE IS NOT NULL", affected));
  EXPECT_EQ(affected, 2);
  // 12.5 doubled, and written back as its shortest text, without decimals.
  EXPECT_EQ(table->row(0).values[3], "25");
  EXPECT_EQ(table->row(2).values[3], "");

  // A statement that fails, or leaves a value its field cannot hold,
  // changes nothing.
  const auto before = std::vector<Row>{table->row(0), table->row(1), table->row(2)};
  // The files a statement let through would write lie in the test's own folder.
  const std::string own = std::filesystem::temp_directory_path().string();
  for (const std::string& bad :
       {std::string("UPDATE pipes SET ADDRESS = 'far too long for it'"), std::string("UPDATE pipes SET SIZE = 'x'"),
        std::string("UPDATE pipes SET NOPE = 1"), std::string("UPDATE pipes SET SIZE = 1; DELETE FROM pipes"),
        "ATTACH DATABASE '" + own + "/x.db' AS x", std::string("PRAGMA writable_schema = 1"),
        "SELECT load_extension('" + own + "/evil')", std::string("DROP TABLE pipes"),
        std::string("UPDATE pipes SET SIZE = (SELECT count(*) FROM sqlite_master)"),
        "VACUUM INTO '" + own + "/x.db'"}) {
    std::string error;
    EXPECT_FALSE(sql.execute(*table, bad, affected, &error)) << bad;
    // The count must go back to zero on failure; the first statement here would otherwise leave
    // the 2 from the update above.
    EXPECT_EQ(affected, 0) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  for (int r = 0; r < 3; ++r) EXPECT_EQ(table->row(r).values, before[size_t(r)].values);
  // VACUUM asks the authorizer nothing: it is refused as no statement of the
  // table layer's, not only by the transaction it happens to meet.
  const std::string vacuumed = ::testing::TempDir() + "vacuum_into.db";
  // The second form has leading blanks and small letters, so the statement must be recognised
  // whatever its case and spacing.
  for (const std::string& bad : {"VACUUM INTO '" + vacuumed + "'", "  vacuum into '" + vacuumed + "'"}) {
    std::string error;
    EXPECT_FALSE(sql.execute(*table, bad, affected, &error)) << bad;
    // SQLite's own complaint about an open transaction would mean the statement had got as far as
    // running.
    EXPECT_EQ(error.find("transaction"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(vacuumed)) << bad;
  }
  // Criteria must stay one expression over the table's own fields. These try to close a bracket
  // and add a second query, to add a second statement, to call a function outside the list, and to
  // use a field that is not there.
  for (const char* bad : {"1) UNION SELECT rowid FROM sqlite_master --", "1; DELETE FROM pipes",
                          "load_extension('x') IS NULL", "NOPE = 1"})
    EXPECT_FALSE(sql.find(*table, bad, rows)) << bad;

  std::string why;
  // Creating an index on the table is accepted, unlike the other statements on the database's
  // structure tried above.
  ASSERT_TRUE(sql.execute(*table, "CREATE INDEX ix ON pipes (LINK_ID)", affected, &why)) << why;
  ASSERT_TRUE(sql.execute(*table, "DELETE FROM pipes WHERE LINK_ID = 'X3'", affected));
  EXPECT_EQ(affected, 1);
  // Deleting through SQL flags the row and leaves it in place, so row 2 can still be read.
  EXPECT_TRUE(table->row(2).deleted);
  EXPECT_EQ(table->live_count(), 2);
}

// A statement may call the functions a query over the table needs, and no
// other: one that came in a model from someone else cannot read the
// program's memory, load code or take memory without bound.
TEST(DbTable, OnlyTheFunctionsAQueryNeedsMayBeCalled) {
  auto table = std::make_shared<Table>(sample_table());
  SqlEngine sql;
  std::vector<int32_t> rows;
  // Each with the rows it finds (X1 Mill Lane 4 12.5; X2 O'Brien St -6
  // 0.125; X3 empty).
  const std::pair<const char*, std::vector<int32_t>> finds[] = {
      {"abs(SIZE) = 6", {1}},
      {"round(COST, 1) = 12.5", {0}},
      {"upper(ADDRESS) = 'MILL LANE' OR lower(LINK_ID) = 'x2'", {0, 1}},
      {"length(ADDRESS) = 9 AND substr(LINK_ID, 2) = '1'", {0}},
      {"trim(' ' || LINK_ID || ' ') = 'X3' AND ltrim(rtrim(LINK_ID)) = 'X3'", {2}},
      {"replace(ADDRESS, 'Lane', 'Road') = 'Mill Road'", {0}},
      {"ifnull(SIZE, 99) = 99 AND coalesce(COST, 7) = 7 AND nullif(LINK_ID, 'X3') IS NULL", {2}},
      {"iif(SIZE > 0, 'up', 'down') = 'up' AND instr(ADDRESS, 'La') = 6", {0}},
      {"max(SIZE, 0) = 4 AND min(SIZE, 0) = 0 AND typeof(SIZE) = 'integer'", {0}},
      {"ADDRESS LIKE '*Brien*' AND ADDRESS GLOB 'O*'", {1}},
      {"printf('%.2f', COST) = '0.13' AND format('%d', SIZE) = '-6'", {1}},
      {"CAST(SIZE AS TEXT) = '4' AND date('now') IS NOT NULL AND strftime('%Y', '2001-02-03') = '2001'", {0}},
      {"SIZE = (SELECT max(SIZE) FROM pipes) AND (SELECT count(*) FROM pipes) = 3", {0}},
  };
  // Each criterion picks rows by a result that fails if the function does something else: La
  // begins at the sixth character of Mill Lane, and 0.125 printed with two decimals is 0.13
  // because SQLite rounds this half up. Row 2 drops out of max(SIZE, 0) because a null argument
  // makes the result null.
  for (const auto& [criteria, found] : finds) {
    std::string why;
    EXPECT_TRUE(sql.find(*table, criteria, rows, &why)) << criteria << ": " << why;
    // The same list is passed each time, so a search must replace what the last one left in it.
    EXPECT_EQ(rows, found) << criteria;
  }
  int32_t affected = 0;
  std::string why;
  ASSERT_TRUE(sql.execute(*table, "UPDATE pipes SET NOTE = upper(substr(ADDRESS, 1, 4)) WHERE SIZE = 4", affected,
                          &why))
      << why;
  // The first four letters of Mill Lane, so functions work inside an UPDATE as well as in
  // criteria.
  EXPECT_EQ(table->row(0).values[4], "MILL");
  // Taken after the update above, so the rows compared at the end include MILL.
  const auto before = std::vector<Row>{table->row(0), table->row(1), table->row(2)};
  // The review's statement first: it wrote an address of the program's
  // memory into the records.
  const std::pair<const char*, const char*> refused[] = {
      {"UPDATE pipes SET ADDRESS = hex(fts3_tokenizer('simple'))", "fts3_tokenizer"},
      {"UPDATE pipes SET NOTE = load_extension('evil.so')", "load_extension"},
      {"UPDATE pipes SET NOTE = length(randomblob(1000000000))", "randomblob"},
      {"UPDATE pipes SET NOTE = length(zeroblob(1000000000))", "zeroblob"},
      {"UPDATE pipes SET NOTE = sqlite_version()", "sqlite_version"},
      {"UPDATE pipes SET NOTE = sqlite_compileoption_get(0)", "sqlite_compileoption_get"},
      {"UPDATE pipes SET NOTE = last_insert_rowid() || changes() || total_changes()", "last_insert_rowid"},
      {"UPDATE pipes SET NOTE = random()", "random"},
      {"DELETE FROM pipes WHERE SIZE = unknown_function(1)", nullptr},
      {"UPDATE pipes SET NOTE = FTS3_TOKENIZER('porter')", "fts3_tokenizer"},
  };
  for (const auto& [statement, function] : refused) {
    std::string error;
    EXPECT_FALSE(sql.execute(*table, statement, affected, &error)) << statement;
    EXPECT_EQ(affected, 0) << statement;
    // Where a name is given, the whole message must match it. The capital FTS3_TOKENIZER is
    // reported in small letters, and the statement with three such functions names the first. A
    // function SQLite does not know has no name here, so any message will do.
    if (function)
      EXPECT_EQ(error, std::string("the function ") + function + " is not one a query over the table may call")
          << statement;
    else
      EXPECT_FALSE(error.empty()) << statement;
  }
  for (int r = 0; r < 3; ++r) EXPECT_EQ(table->row(r).values, before[size_t(r)].values);
  // Criteria come in through find and not execute, so the same limit is checked on that path too.
  for (const char* criteria : {"hex(fts3_tokenizer('simple')) <> ''", "length(randomblob(5)) = 5"}) {
    std::string error;
    EXPECT_FALSE(sql.find(*table, criteria, rows, &error)) << criteria;
    EXPECT_NE(error.find(" is not one a query over the table may call"), std::string::npos) << error;
  }
}

TEST(DbTable, RecordSetMovesFindsAndEdits) {
  auto table = std::make_shared<Table>(sample_table());
  // LINK_ID is field 0, the one whose values Seek is given below. The index built here must then
  // follow each edit made through the record set.
  table->set_key_field(0);
  Recordset rs(table);
  EXPECT_EQ(rs.RecordCount(), 3);
  EXPECT_EQ(rs.AbsolutePosition(), 0);
  rs.MoveLast();
  EXPECT_EQ(rs.value("LINK_ID"), "X3");
  rs.MoveNext();
  EXPECT_TRUE(rs.EOF_());
  // Past the last record there is no row to read, and a value is empty text.
  EXPECT_EQ(rs.value(0), "");

  EXPECT_TRUE(rs.Seek("X2"));
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  EXPECT_FALSE(rs.Seek("X9"));
  // Set by the Seek just before it, which found no X9.
  EXPECT_TRUE(rs.NoMatch());

  // All three rows match this pattern, so the four finds are told apart by where they start and
  // which way they go: rows 0, 1, 2 and back to 1.
  EXPECT_TRUE(rs.FindFirst("LINK_ID LIKE 'X*'"));
  EXPECT_EQ(rs.record(), 0);
  EXPECT_TRUE(rs.FindNext("LINK_ID LIKE 'X*'"));
  EXPECT_EQ(rs.record(), 1);
  EXPECT_TRUE(rs.FindLast("LINK_ID LIKE 'X*'"));
  EXPECT_EQ(rs.record(), 2);
  EXPECT_TRUE(rs.FindPrevious("LINK_ID LIKE 'X*'"));
  EXPECT_EQ(rs.record(), 1);
  // X1 is in row 0, behind the current record, and FindNext does not start again from the top.
  EXPECT_FALSE(rs.FindNext("LINK_ID = 'X1'"));
  EXPECT_EQ(rs.record(), 1);  // stays
  // A criterion cut short returns false like a search without a match; the error text is what
  // tells the two apart.
  EXPECT_FALSE(rs.FindFirst("LINK_ID = "));
  EXPECT_FALSE(rs.last_error().empty());

  rs.AddNew();
  rs.set_value("LINK_ID", "X4");
  ASSERT_TRUE(rs.Update());
  // The new row is added at the end and becomes the current record, the fourth counted from 0.
  EXPECT_EQ(rs.AbsolutePosition(), 3);
  EXPECT_TRUE(rs.Seek("X4"));
  EXPECT_TRUE(rs.FindFirst("LINK_ID = 'X4'"));  // the copy follows the table

  rs.Seek("X2");
  rs.Edit();
  rs.set_value("LINK_ID", "X5");
  rs.Update();
  // Changing the key moves the row in the index: the old key must no longer find it and the new
  // one must.
  EXPECT_FALSE(rs.Seek("X2"));
  EXPECT_TRUE(rs.Seek("X5"));
  rs.Delete();
  EXPECT_FALSE(rs.Seek("X5"));
  // Three rows, one added and one deleted: the count covers live rows only.
  EXPECT_EQ(rs.RecordCount(), 3);
  // Positions skip deleted rows. Rows 0, 2 and 3 are left, so position 1 is row 2, which holds X3.
  rs.set_AbsolutePosition(1);
  EXPECT_EQ(rs.value("LINK_ID"), "X3");
}

}  // namespace
}  // namespace nv::dbtable::test
