// What the attribute dialogs read, chosen by NV_FUZZ_READER at build time:
//   sql_statement  a typed statement tail, built and run on a small table
//                  through the one route of typed SQL, and run again by
//                  SQLite itself over a copy of the same rows: a success
//                  leaves every row as SQLite leaves it (the same count,
//                  the same values as the fields hold them, no record
//                  moved), a failure leaves the table whole, and nothing
//                  reaches the undo shadow row or the deleted row
//   dbupdate_ini   the database update dialog's settings file
#include <sqlite3.h>

#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "data/attributes/user_sql.h"
#include "platform/ansi.h"
#include "platform/dbtable/sql.h"
#include "platform/dbtable/table.h"
#include "platform/num_text.h"
#include "tables/attribute_windows/SetDBUpdate.h"

#define NV_STR2(x) #x
#define NV_STR(x) NV_STR2(x)

namespace {

bool is(const char* reader) { return std::strcmp(NV_STR(NV_FUZZ_READER), reader) == 0; }

using Rows = std::map<int64_t, std::vector<std::string>>;  // by record number, 1-based

// SQLite over the rows alone, each at its record number, the columns named
// and typed as the table's fields. `fits` is false when SQLite leaves a
// value the table's field cannot hold.
struct Plain {
  bool ok = false, fits = true;
  int changes = 0;
  Rows rows;
};
Plain plain_sqlite(const nv::dbtable::Table& t, const Rows& rows, const std::string& statement) {
  Plain p;
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) __builtin_trap();
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  nv::dbtable::add_old_like(db);
  std::string create = "CREATE TABLE T (", insert = "INSERT INTO T (oid", marks = "?";
  for (size_t k = 0; k < t.fields().size(); ++k) {
    const int16_t type = t.fields()[k].type;
    const bool whole = type == nv::dbtable::kTypeShort || type == nv::dbtable::kTypeLong;
    create += (k ? ", " : "") + t.fields()[k].name +
              (whole                               ? " INTEGER"
               : nv::dbtable::is_number_type(type) ? " REAL"
                                                   : " TEXT");
    insert += ", " + t.fields()[k].name;
    marks += ", ?";
  }
  sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, (insert + ") VALUES (" + marks + ")").c_str(), -1, &st, nullptr);
  for (const auto& [rec, values] : rows) {
    sqlite3_bind_int64(st, 1, rec);
    for (size_t k = 0; k < values.size(); ++k) {
      double d = 0;
      if (values[k].empty() && !nv::dbtable::is_text_type(t.fields()[k].type))
        sqlite3_bind_null(st, int(k) + 2);
      else if (nv::dbtable::is_number_type(t.fields()[k].type) && nv::platform::parse_double(values[k], d))
        sqlite3_bind_double(st, int(k) + 2, d);
      else
        sqlite3_bind_text(st, int(k) + 2, values[k].c_str(), -1, SQLITE_TRANSIENT);
    }
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  const int before = sqlite3_total_changes(db);
  p.ok = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  p.changes = sqlite3_total_changes(db) - before;
  sqlite3_prepare_v2(db, "SELECT oid, * FROM T", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::vector<std::string> values;
    for (int c = 1; c < sqlite3_column_count(st); ++c) {
      std::string v;
      if (sqlite3_column_type(st, c) == SQLITE_FLOAT) {
        v = nv::platform::format_double(sqlite3_column_double(st, c));
      } else if (const unsigned char* x = sqlite3_column_text(st, c)) {
        v.assign(reinterpret_cast<const char*>(x), size_t(sqlite3_column_bytes(st, c)));
      }
      if (!t.normalise(c - 1, v)) p.fits = false;
      values.push_back(v);
    }
    p.rows[sqlite3_column_int64(st, 0)] = values;
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return p;
}

// Functions whose answer differs from one run to the next, and the name
// under which the engine's copy keeps each row's record number (which
// SQLite's plain table has not).
bool varies(const std::string& statement) {
  const std::string u = nv::platform::ascii_upper(statement);
  for (const char* f : {"RANDOM", "NOW", "CURRENT_", "CHANGES", "LAST_INSERT", "NV_RECORD"})
    if (u.find(f) != std::string::npos) return true;
  return false;
}

void run_statement(std::string_view bytes) {
  nv::dbtable::Table t;
  t.name = "T";
  // ROWID a field of the user's, as tables from GIS programs carry.
  t.set_fields({{"LINK_ID", nv::dbtable::kTypeText, 20},
                {"ROWID", nv::dbtable::kTypeLong, 0},
                {"ZONE", nv::dbtable::kTypeText, 4},
                {"LOAD", 7, 0}});
  t.add_row({"A", "1001", "X", "1"});
  t.add_row({"A_*", "1002", "Y", "2"});  // an undo shadow row
  t.add_row({"D", "1003", "Z", "3"});
  t.add_row({"B", "", "", "2.5"});
  t.delete_row(2);
  const nv::dbtable::Table before = t;
  auto shadow = [](const nv::dbtable::Row& r) { return r.values[0] == "A_*"; };
  Rows copied;
  for (int32_t r = 0; r < t.row_count(); ++r)
    if (!t.row(r).deleted && !shadow(t.row(r))) copied[r + 1] = t.row(r).values;
  int32_t affected = 0;
  nv::dbtable::SqlEngine sql;
  const std::string statement = nv::data::Build_User_SQL("T", std::string(bytes), ',');
  const bool ok = sql.execute(t, statement, affected, nullptr, shadow);
  if (t.row_count() != before.row_count()) __builtin_trap();
  for (int32_t r = 0; r < t.row_count(); ++r) {
    // The shadow row and the deleted row are never reached; a failure
    // changes nothing at all.
    const bool reachable = !before.row(r).deleted && !shadow(before.row(r));
    if ((!ok || !reachable) &&
        (t.row(r).values != before.row(r).values || t.row(r).deleted != before.row(r).deleted))
      __builtin_trap();
  }
  if (!ok) return;
  // A success is what SQLite does over the same rows, no record moved.
  if (varies(statement)) return;
  const Plain plain = plain_sqlite(t, copied, statement);
  // An update counts the rows it changed; SQLite counts those it set.
  int changed = plain.changes;
  if (statement.rfind("UPDATE", 0) == 0) {
    changed = 0;
    for (const auto& [r, values] : plain.rows) changed += copied.count(r) && copied.at(r) != values ? 1 : 0;
  }
  if (!plain.ok || !plain.fits || changed != affected) __builtin_trap();
  Rows after;
  for (int32_t r = 0; r < t.row_count(); ++r)
    if (!t.row(r).deleted && !shadow(t.row(r))) after[r + 1] = t.row(r).values;
  if (after != plain.rows) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (is("sql_statement")) run_statement(bytes);
  if (is("dbupdate_ini")) {
    if (auto s = nv::tables::read_dbupdate_settings(bytes))
      (void)nv::tables::read_dbupdate_settings(nv::tables::dbupdate_settings_text(*s));
  }
  return 0;
}
