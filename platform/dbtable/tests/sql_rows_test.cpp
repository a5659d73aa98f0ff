// Typed statements against plain SQLite over the same rows: a field of the
// user's named ROWID is that field, every row keeps its record, and a
// statement that would move a record is refused whole, with words.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <random>

#include "platform/dbtable/sql.h"
#include "platform/dbtable/table.h"

namespace nv::dbtable::test {
namespace {

using Rows = std::map<int64_t, std::vector<std::string>>;  // by record number (1-based)

// The table's rows as a reader sees them: live rows the filter keeps.
Rows live_rows(const Table& t, const SqlEngine::RowFilter& leave_out = {}) {
  Rows out;
  for (int32_t r = 0; r < t.row_count(); ++r)
    if (!t.row(r).deleted && !(leave_out && leave_out(t.row(r)))) out[r + 1] = t.row(r).values;
  return out;
}

// The statement run by SQLite itself on a table of the user's fields alone,
// each row at its record number; texts and whole numbers only, so the text
// SQLite gives back is the value. False when SQLite refuses it.
struct Plain {
  bool ok = false;
  int changes = 0;
  Rows rows;
};
Plain plain_sqlite(const Table& t, const std::string& statement, const SqlEngine::RowFilter& leave_out = {}) {
  Plain p;
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  std::string create = "CREATE TABLE \"" + t.name + "\" (";
  std::string insert = "INSERT INTO \"" + t.name + "\" (oid";
  std::string marks = "?";
  for (size_t k = 0; k < t.fields().size(); ++k) {
    const bool whole = t.fields()[k].type == kTypeLong || t.fields()[k].type == kTypeShort;
    create += (k ? ", \"" : "\"") + t.fields()[k].name + (whole ? "\" INTEGER" : "\" TEXT");
    insert += ", \"" + t.fields()[k].name + "\"";
    marks += ", ?";
  }
  sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, (insert + ") VALUES (" + marks + ")").c_str(), -1, &st, nullptr);
  for (const auto& [rec, values] : live_rows(t, leave_out)) {
    sqlite3_bind_int64(st, 1, rec);
    for (size_t k = 0; k < values.size(); ++k) {
      const bool whole = t.fields()[k].type == kTypeLong || t.fields()[k].type == kTypeShort;
      if (values[k].empty() && whole)
        sqlite3_bind_null(st, int(k) + 2);
      else if (whole)
        sqlite3_bind_int64(st, int(k) + 2, std::stoll(values[k]));
      else
        sqlite3_bind_text(st, int(k) + 2, values[k].c_str(), -1, SQLITE_TRANSIENT);
    }
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  p.ok = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  p.changes = sqlite3_changes(db);
  sqlite3_prepare_v2(db, ("SELECT oid, * FROM \"" + t.name + "\"").c_str(), -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::vector<std::string> values;
    for (int c = 1; c < sqlite3_column_count(st); ++c) {
      const unsigned char* v = sqlite3_column_text(st, c);
      values.push_back(v ? reinterpret_cast<const char*>(v) : "");
    }
    p.rows[sqlite3_column_int64(st, 0)] = values;
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return p;
}

const std::string kMoved = "the statement would change a record number, which no statement may change";

TEST(SqlRows, AUserFieldNamedRowidIsThatFieldAsInSqlite) {
  Table t;
  t.name = "CUST";
  t.set_fields({{"LINK_ID", kTypeText, 40}, {"ROWID", kTypeLong, 0}, {"ZONE", kTypeText, 4}});
  t.add_row({"C1", "1001", ""});
  t.add_row({"C2", "1002", ""});
  t.add_row({"C3", "1003", ""});
  struct Case {
    const char* tail;
    int affected;
    Rows after;
  } cases[] = {
      {"SET ZONE = 'A' WHERE ROWID > 1001",
       2,
       {{1, {"C1", "1001", ""}}, {2, {"C2", "1002", "A"}}, {3, {"C3", "1003", "A"}}}},
      {"SET ZONE = 'B' WHERE LINK_ID = 'C2'",
       1,
       {{1, {"C1", "1001", ""}}, {2, {"C2", "1002", "B"}}, {3, {"C3", "1003", "A"}}}},
      {"SET rowid = rowid + 100 WHERE LINK_ID = 'C3'",
       1,
       {{1, {"C1", "1001", ""}}, {2, {"C2", "1002", "B"}}, {3, {"C3", "1103", "A"}}}},
      {"SET ROWID = 7 WHERE LINK_ID = 'C1'",
       1,
       {{1, {"C1", "7", ""}}, {2, {"C2", "1002", "B"}}, {3, {"C3", "1103", "A"}}}},
  };
  SqlEngine sql;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    const std::string statement = std::string("UPDATE \"CUST\" ") + c.tail;
    const Plain plain = plain_sqlite(t, statement);
    int32_t affected = -1;
    std::string why;
    ASSERT_TRUE(sql.execute(t, statement, affected, &why)) << why;
    EXPECT_EQ(affected, c.affected);
    EXPECT_EQ(live_rows(t), c.after);
    // SQLite over the same rows agrees, row by row.
    ASSERT_TRUE(plain.ok);
    EXPECT_EQ(plain.changes, c.affected);
    EXPECT_EQ(plain.rows, c.after);
  }
  // The criteria of a find read the same field, and name its record.
  std::vector<int32_t> found;
  ASSERT_TRUE(sql.find(t, "ROWID > 1001", found));
  EXPECT_EQ(found, (std::vector<int32_t>{1, 2}));

  // Saved and read again, the three rows stand as the statements left them.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("nv_sqlrows_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  Table back;
  ASSERT_TRUE(write_dbf((dir / "CUST.dbf").string(), t));
  ASSERT_TRUE(read_dbf((dir / "CUST.dbf").string(), back));
  EXPECT_EQ(live_rows(back), cases[3].after);
  std::filesystem::remove_all(dir);
}

// Without a field of that name rowid is the record number: it may select
// records, never move one; not onto another's place, a deleted row's slot,
// a row the statement may not see, nor anywhere new.
TEST(SqlRows, AStatementThatMovesARecordIsRefusedWhole) {
  Table t;
  t.name = "PIPE";
  t.set_fields({{"LINK_ID", kTypeText, 40}, {"MAT", kTypeText, 4}});
  t.add_row({"P1", "PE"});
  t.add_row({"P2", "ST"});
  t.add_row({"P3", "CU"});
  t.add_row({"P1_*", "PE"});  // an undo shadow row, left out of the copy
  t.delete_row(1);
  const SqlEngine::RowFilter shadow = [](const Row& r) { return r.values[0].find('*') != std::string::npos; };
  const Rows before = live_rows(t);
  SqlEngine sql;
  for (const char* tail : {"SET rowid = rowid + 100 WHERE LINK_ID = 'P3'",
                           "SET rowid = 2 WHERE LINK_ID = 'P3'", "SET oid = 4 WHERE LINK_ID = 'P1'",
                           "SET _rowid_ = 1, MAT = 'X' WHERE LINK_ID = 'P3'", "SET rowid = -rowid"}) {
    SCOPED_TRACE(tail);
    const std::string statement = std::string("UPDATE \"PIPE\" ") + tail;
    int32_t affected = -1;
    std::string why;
    EXPECT_FALSE(sql.execute(t, statement, affected, &why, shadow));
    EXPECT_EQ(affected, 0);
    EXPECT_EQ(why, kMoved);
    EXPECT_EQ(live_rows(t), before);
  }
  // The same statement with UPDATE OR REPLACE, which in SQLite deletes the
  // row whose place it takes.
  int32_t affected = -1;
  std::string why;
  const std::string replace = "UPDATE OR REPLACE \"PIPE\" SET rowid = 1 WHERE LINK_ID = 'P3'";
  const Plain plain = plain_sqlite(t, replace, shadow);
  EXPECT_TRUE(plain.ok);
  EXPECT_EQ(plain.rows, (Rows{{1, {"P3", "CU"}}}));  // what SQLite would do: P1 gone
  EXPECT_FALSE(sql.execute(t, replace, affected, &why, shadow));
  EXPECT_EQ(why, kMoved);
  EXPECT_EQ(live_rows(t), before);
  // Plain SQLite moves the record and keeps its values: the move is all.
  const Plain moved = plain_sqlite(t, "UPDATE \"PIPE\" SET rowid = 2 WHERE LINK_ID = 'P3'", shadow);
  EXPECT_EQ(moved.rows, (Rows{{1, {"P1", "PE"}}, {2, {"P3", "CU"}}}));

  // Read, rowid names the record, as in SQLite.
  const std::string by_record = "UPDATE \"PIPE\" SET MAT = 'PVC' WHERE rowid = 3";
  const Plain agreed = plain_sqlite(t, by_record, shadow);
  ASSERT_TRUE(sql.execute(t, by_record, affected, &why, shadow)) << why;
  EXPECT_EQ(affected, 1);
  EXPECT_EQ(live_rows(t, shadow), agreed.rows);
  EXPECT_EQ(t.row(2).values, (std::vector<std::string>{"P3", "PVC"}));
  EXPECT_EQ(t.row(3).values, (std::vector<std::string>{"P1_*", "PE"}));
  EXPECT_TRUE(t.row(1).deleted);
  EXPECT_EQ(t.row(1).values, (std::vector<std::string>{"P2", "ST"}));
}

// A number is held as the file keeps it (the column's decimals), so what a
// statement leaves is what a save writes and a read gives back; the count
// of numbers so cut is kept for the caller to say, and a value no field of
// the kind can hold fails the statement with the field and the reason.
TEST(SqlRows, NumbersAreHeldAsTheFileKeepsThemAndACutIsCounted) {
  Table t;
  t.name = "T";
  t.set_fields({{"LINK_ID", kTypeText, 10}, {"DBL", kTypeDouble, 0}, {"DEC", kTypeDecimal, 0}});
  t.add_row({"A", "1", "1"});
  SqlEngine sql;
  int32_t affected = 0;
  std::string why;
  ASSERT_TRUE(sql.execute(t, "UPDATE T SET DBL = -1e-9, DEC = 2.00004", affected, &why)) << why;
  EXPECT_EQ(sql.rounded(), 2);
  EXPECT_EQ(t.row(0).values, (std::vector<std::string>{"A", "0", "2"}));
  ASSERT_TRUE(sql.execute(t, "UPDATE T SET DBL = 0.5", affected, &why)) << why;
  EXPECT_EQ(sql.rounded(), 0);
  EXPECT_FALSE(sql.execute(t, "UPDATE T SET DBL = 1e30", affected, &why));
  EXPECT_EQ(why,
            "a value does not fit the field DBL (the field holds numbers of at most 20 characters with 8 "
            "decimals)");
  EXPECT_EQ(t.row(0).values[1], "0.5");
  // The held text is what the dBASE column writes and reads back.
  struct Case {
    int16_t type;
    const char* given;
    const char* held;  // nullptr: refused
  } cases[] = {
      {kTypeDouble, "-1e-9", "0"},
      {kTypeDouble, "12345678901.5", "12345678901.5"},
      {kTypeDouble, "123456789012", nullptr},
      {kTypeNumeric, "0.0000004", "0"},
      {kTypeNumeric, "0.0000006", "1e-06"},
      {kTypeSingle, "0.1", "0.1"},
      {kTypeSingle, "1e39", nullptr},
      {kTypeShort, "32767.4", "32767"},
      {kTypeShort, "40000", nullptr},
      {kTypeLong, "1e12", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    Table one;
    one.set_fields({{"V", c.type, 0}});
    std::string v = c.given, reason;
    EXPECT_EQ(one.normalise(0, v, &reason), c.held != nullptr);
    if (c.held) {
      EXPECT_EQ(v, c.held);
    } else {
      EXPECT_FALSE(reason.empty());
    }
  }
}

// A deleted row's slot takes no values, so nothing can be written where no
// save will find it.
// The rows a statement changed are read from the copy itself: a DELETE with
// no WHERE, which SQLite runs without a word to any hook, empties the table
// as it empties SQLite's; the engine's own columns are no columns of the
// table, and a statement that only reads the rows moves none of them.
TEST(SqlRows, TheChangedRowsAreTakenFromTheCopyAsSqliteLeavesIt) {
  auto three = [] {
    Table t;
    t.name = "T";
    t.set_fields({{"LINK_ID", kTypeText, 10}, {"N", kTypeLong, 0}});
    t.add_row({"A", "1"});
    t.add_row({"B", "2"});
    t.add_row({"C", "3"});
    return t;
  };
  struct Case {
    const char* statement;
    bool ok;
    int32_t affected;
    const char* why;     // when refused
    int32_t sqlite = -1;  // SQLite's own count where it differs: the rows it set, changed or not
  };
  const Case cases[] = {
      {"DELETE FROM T", true, 3, ""},
      {"DELETE FROM \"T\";", true, 3, ""},
      {"DELETE FROM T WHERE N >= 2", true, 2, ""},
      {"DELETE FROM T WHERE rowid = 2 RETURNING *", true, 1, ""},
      {"UPDATE T SET N = N + 10 RETURNING *", true, 3, ""},
      {"UPDATE T SET N = 7 WHERE LINK_ID = 'B' RETURNING rowid, LINK_ID", true, 1, ""},
      // Rows set to what they held are no rows changed.
      {"UPDATE T SET N = N", true, 0, "", 3},
      {"DELETE FROM T WHERE nv_record = 2", false, 0, "no such column: nv_record"},
      {"UPDATE T SET N = 0 WHERE nv_record_copy = 2", false, 0, "no such column: nv_record_copy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    Table t = three();
    const Plain plain = plain_sqlite(t, c.statement);
    SqlEngine sql;
    std::vector<int32_t> found;
    ASSERT_TRUE(sql.find(t, "N > 0", found));  // the copy is made before the statement
    int32_t affected = -1;
    std::string why;
    EXPECT_EQ(sql.execute(t, c.statement, affected, &why), c.ok) << why;
    EXPECT_EQ(plain.ok, c.ok);
    EXPECT_EQ(affected, c.affected);
    if (!c.ok) {
      EXPECT_EQ(why, c.why);
      EXPECT_EQ(live_rows(t), live_rows(three()));
      continue;
    }
    EXPECT_EQ(plain.changes, c.sqlite >= 0 ? c.sqlite : c.affected);
    EXPECT_EQ(live_rows(t), plain.rows);
    // The same copy answers the next find as the table stands.
    ASSERT_TRUE(sql.find(t, "N > 0", found));
    EXPECT_EQ(found.size(), plain.rows.size());
  }
  // With a field of each alias's name the engine keeps a key column of its
  // own, which a statement may not name either.
  Table t;
  t.name = "T";
  t.set_fields({{"ROWID", kTypeLong, 0}, {"OID", kTypeLong, 0}, {"_ROWID_", kTypeLong, 0}});
  t.add_row({"5", "6", "7"});
  t.add_row({"8", "9", "10"});
  SqlEngine sql;
  int32_t affected = -1;
  std::string why;
  EXPECT_FALSE(sql.execute(t, "UPDATE T SET OID = 0 WHERE nv_record = 1", affected, &why));
  EXPECT_EQ(why, "no such column: nv_record");
  ASSERT_TRUE(sql.execute(t, "UPDATE T SET oid = rowid + _rowid_ WHERE rowid = 8", affected, &why)) << why;
  EXPECT_EQ(affected, 1);
  EXPECT_EQ(t.row(1).values, (std::vector<std::string>{"8", "18", "10"}));
  ASSERT_TRUE(sql.execute(t, "DELETE FROM T", affected, &why)) << why;
  EXPECT_EQ(affected, 2);
  EXPECT_TRUE(live_rows(t).empty());
}

TEST(SqlRows, ADeletedRowTakesNoValues) {
  Table t;
  t.set_fields({{"LINK_ID", kTypeText, 10}});
  t.add_row({"A"});
  t.delete_row(0);
  EXPECT_FALSE(t.set_row(0, {"B"}));
  EXPECT_EQ(t.row(0).values[0], "A");
}

}  // namespace
}  // namespace nv::dbtable::test
