// The one route of the SQL statements a user types on an attribute table:
// "UPDATE <table> " and the typed tail, or a typed CREATE INDEX, run as one
// statement on an in-memory copy of the kind's table alone (its undo shadow
// rows left out), with the changed rows written back only when it succeeds.
#pragma once

#include <cstdint>
#include <string>

namespace nv::data {

// The statement as it is run: the text up to its first line break, blanks
// at both ends dropped; unless it begins with CREATE INDEX (any case) the
// update prefix with the table named by a quoted identifier. With `decimal`
// set, the first occurrence of it outside quoted texts and identifiers
// becomes ".".
std::string Build_User_SQL(const std::string& table, const std::string& typed, char decimal = 0);

enum class UserSqlResult { Refused, Failed, Done };
// Refused: a table on which statements are not run (none attached, a
// spreadsheet, a CSV file, a design method's table of its own); nothing
// changes. Failed: the statement was not valid or not allowed (a value a
// field cannot hold, a record number changed); nothing changes and `why`
// says what the engine refused. `rounded`: the numbers written that were
// cut to what their fields keep. Done: `affected` rows changed (0 for CREATE INDEX, which is
// checked only: the table keeps its own key index).
UserSqlResult Execute_User_SQL(int16_t kind, const std::string& typed, int32_t& affected,
                               std::string* why = nullptr, int32_t* rounded = nullptr);

// The table name a kind's statements use.
std::string User_SQL_Table_Name(int16_t kind);

}  // namespace nv::data
