// Criteria and statements over one table, run in SQLite on an in-memory
// copy of that table alone. The copy never names a file: a memory database,
// no URI names, no extensions, no attached databases, and an authorizer that
// allows only the statement's own action on that one table. The old
// engine's LIKE wildcards hold (* ? # [...] [!...], case-blind; % and _ are
// plain characters).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dbtable/table.h"

struct sqlite3;

namespace nv::dbtable {

// Whether text matches an old-style LIKE pattern.
bool old_like(std::string_view pattern, std::string_view text);
// Makes LIKE (and like()) of a database the old-style one.
void add_old_like(sqlite3* db);

class SqlEngine {
 public:
  SqlEngine();
  ~SqlEngine();
  SqlEngine(const SqlEngine&) = delete;
  SqlEngine& operator=(const SqlEngine&) = delete;

  // The live record numbers (in record order) that meet a criteria text,
  // the WHERE part of a query. False when it is not a valid criteria.
  bool find(const Table& t, const std::string& criteria, std::vector<int32_t>& rows,
            std::string* error = nullptr);
  // One UPDATE or DELETE of the table, or a CREATE INDEX on it, in a
  // transaction: on success the rows are written back and affected is the
  // count of rows changed; on failure (a value a field cannot hold, a
  // statement that would change a record number) nothing changes and error
  // says why. A field of the user's named ROWID is that field, as in any
  // SQLite table.
  bool execute(Table& t, const std::string& statement, int32_t& affected, std::string* error = nullptr);
  // The same on the rows that `leave_out` does not name: the others are
  // never copied, so the statement neither sees nor changes them.
  using RowFilter = std::function<bool(const Row&)>;
  bool execute(Table& t, const std::string& statement, int32_t& affected, std::string* error,
               const RowFilter& leave_out);
  // How many numbers the last statement wrote were cut to what their
  // fields keep (the decimals of the column, a whole number).
  int32_t rounded() const { return rounded_; }

 private:
  bool copy(const Table& t, std::string* error, const RowFilter& leave_out = {});
  sqlite3* db_ = nullptr;
  const Table* copied_ = nullptr;
  std::string record_key_;  // how the copy names a row's key: its record number
  std::string key_column_;  // a key column of the engine's own, when no alias is free
  uint64_t generation_ = 0;
  int32_t rounded_ = 0;
};

}  // namespace nv::dbtable
