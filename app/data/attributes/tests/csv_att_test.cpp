// CSV files as attribute tables: the header as columns, the numbered
// columns of the import dialogs, the record index and values read by entry.
#include "data/attributes/csv_att.h"

#include <gtest/gtest.h>

#include "lists/list_control.h"
#include "model/tests/model_test_support.h"

namespace nv::data::test {
namespace {

CsvFile csv(std::string bytes) { return CsvFile{std::move(bytes)}; }

struct Attached {
  CsvFile file;
  std::vector<Att_Field_Def> fields;
  int16_t count = 0, key = 0;
  CsvIndex index;
  int32_t lines = 0;
  // Attaches the file as the linked databases do, keyed on key_name.
  Attached(std::string bytes, const std::string& key_name) : file(csv(std::move(bytes))) {
    count = CSV_DB_Read_Fields(file, fields);
    key = CSV_DB_Field_No(key_name, count, fields);
    lines = CSV_DB_Build_Index(file, key, index, count);
  }
  std::string value(const std::string& link, const std::string& column) const {
    int32_t e = CSV_DB_Find_Key(link, lines, index);
    return e > 0 ? CSV_DB_Read_Value(file, CSV_DB_Field_No(column, count, fields), index.entries[size_t(e)],
                                     count)
                 : "<none>";
  }
};

TEST(CsvAtt, HeaderColumns) {
  std::vector<Att_Field_Def> cols;
  EXPECT_EQ(Read_CSV_Fields("", cols), 1);
  EXPECT_EQ(cols[1].Field_Name, "");
  EXPECT_EQ(Read_CSV_Fields("A,\"LINK,ID\",\"two\r\nlines\",C\r\n1,2,3,4\r\n", cols), 4);
  EXPECT_EQ(cols[2].Field_Name, "LINK,ID");
  EXPECT_EQ(cols[3].Field_Name, "two\r\nlines");
  EXPECT_EQ(cols[4].Field_Name, "C");
  std::string wide;
  for (int k = 1; k <= 300; ++k) wide += (k > 1 ? "," : "") + std::string("F") + std::to_string(k);
  EXPECT_EQ(Read_CSV_Fields(wide + "\r\nx\r\n", cols), 256);
  EXPECT_EQ(cols[256].Field_Name, "F256");

  Attached a("LINK_ID,NOTE\r\n", "note");
  EXPECT_EQ(a.key, 2);
  EXPECT_EQ(a.fields[2], (Att_Field_Def{"NOTE", 10, 0, "NOTE", 1, "", 0}));
  EXPECT_EQ(CSV_DB_Field_No("nope", a.count, a.fields), -1);
}

TEST(CsvAtt, ColumnsListedForTheImportDialogs) {
  nv::model::test::TempFolder dir;
  nv::lists::MemoryList list;
  list.add_item("kept");
  Fill_CSV_Columns(list, dir / "missing.csv", 1);
  EXPECT_EQ(list.count(), 1);
  nv::model::test::write_file(dir / "a.csv", "ID,Name\r\n1,x\r\n");
  Fill_CSV_Columns(list, dir / "a.csv", 1);
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.caption(0), "");
  EXPECT_EQ(list.caption(2), "2 - Name");
  nv::model::test::write_file(dir / "e.csv", "");
  Fill_CSV_Columns(list, dir / "e.csv", 0);
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.caption(0), "1 - ");
}

TEST(CsvAtt, KeysAndValues) {
  Attached a(
      "NAME,LINK_ID,LOAD\r\n"
      "Smith,007,12\r\n"
      "\"O'Brien, J\",ab12,\"3\r\n5\"\r\n"
      "Short\r\n"
      "Jones,AB12,9\r\n"
      "Last,,",
      "LINK_ID");
  EXPECT_EQ(a.lines, 6);  // the quoted line break stays in its record
  EXPECT_EQ(a.index.entries[1].key, "7");
  EXPECT_EQ(a.value("7", "NAME"), "Smith");
  EXPECT_EQ(a.value("007", "NAME"), "Smith");  // sought as it is indexed
  EXPECT_EQ(a.value("AB12", "LOAD"), "3\r\n5");
  EXPECT_EQ(a.value("ab12", "NAME"), "O'Brien, J");  // the first of two
  EXPECT_EQ(a.value("LINK_ID", "NAME"), "<none>");   // the header is never found
  EXPECT_EQ(a.value("X", "NAME"), "<none>");
  // An empty key names no record, though some records have no key.
  EXPECT_EQ(a.value("", "NAME"), "<none>");
  // A short record's missing fields are empty, not the next record's.
  EXPECT_EQ(CSV_DB_Read_Value(a.file, 1, a.index.entries[3], a.count), "Short");
  EXPECT_EQ(CSV_DB_Read_Value(a.file, 3, a.index.entries[3], a.count), "");
  // The last column of a last line without a line end.
  EXPECT_EQ(CSV_DB_Read_Value(a.file, 1, a.index.entries[5], a.count), "Last");
  for (int16_t col : {-1, 0, 4}) EXPECT_EQ(CSV_DB_Read_Value(a.file, col, a.index.entries[1], a.count), "");
  EXPECT_EQ(CSV_DB_Read_Value(a.file, 1, a.index.entries[6], a.count), "");  // the empty entry

  // A key column not in the header: nothing is found by a key.
  Attached b("A,B\r\n1,2\r\n", "C");
  EXPECT_EQ(b.key, -1);
  EXPECT_EQ(b.value("1", "A"), "<none>");
  EXPECT_EQ(CSV_DB_Build_Index(csv(""), 1, b.index, 1), 0);
}

TEST(CsvAtt, IndexGrowsAndCarriesOddFiles) {
  std::string big = "K,V\r\n";
  for (int i = 1; i <= 250; ++i) big += std::to_string(i) + ",v" + std::to_string(i) + "\r\n";
  Attached a(big, "K");
  EXPECT_EQ(a.lines, 251);
  EXPECT_GE(a.index.entries.size(), 252u);
  EXPECT_EQ(a.value("250", "V"), "v250");
  EXPECT_EQ(a.index.entries[251].position, 0);
  // Garbage, an unterminated quote, a huge line.
  for (std::string bad : {std::string("\"never closed,\r\n1,2"), std::string(3000, '\xFF'),
                          std::string(200000, 'x') + "\r\n1", std::string("\0\0,\0\r\n", 6)}) {
    Attached g(bad, "K");
    g.value("1", "V");
  }
}

}  // namespace
}  // namespace nv::data::test
