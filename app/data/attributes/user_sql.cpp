/*
 * Turns the text typed for an attribute table into one SQL statement and runs it through the SQL
 * engine. Execute_User_SQL takes the kind's state from att_state(), the table name from
 * User_SQL_Table_Name and the statement from Build_User_SQL, then hands table and statement to the
 * engine. The kind must be attached, with an open dynaset and a file type that runs statements;
 * otherwise nothing is built or run.
 */
#include "data/attributes/user_sql.h"

#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "data/attributes/attach.h"
#include "platform/ansi.h"
#include "platform/dbtable/sql.h"

namespace nv::data {

namespace {

// Doubles each quote inside the name, so that it cannot end the identifier early: a"b becomes
// "a""b".
std::string quoted_identifier(const std::string& name) {
  std::string q = "\"";
  for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Folds a run of blanks to one and stops at 12 characters, the length of CREATE INDEX: "create
// index i" gives the head "create index" and matches.
bool creates_index(const std::string& s) {
  std::string head;
  for (char c : s) {
    if (c == ' ' || c == '\t') {
      if (!head.empty() && head.back() != ' ') head += ' ';
      continue;
    }
    head += c;
    if (head.size() >= 12) break;
  }
  return nv::platform::ascii_upper(head).rfind("CREATE INDEX", 0) == 0;
}

}  // namespace

std::string Build_User_SQL(const std::string& table, const std::string& typed, char decimal) {
  // A statement's line ends, tabs and stray NULs are blanks to the
  // database: kept as blanks, never the end of the statement (its second
  // line was dropped).
  std::string whole = typed;
  for (char& c : whole)
    if (c == '\r' || c == '\n' || c == '\t' || c == '\0') c = ' ';
  std::string s = trim(whole);
  if (!creates_index(s)) s = "UPDATE " + quoted_identifier(table) + " " + s;
  if (decimal != 0 && decimal != '.') {
    // The mark of a number: between two digits, never inside a quoted text
    // or identifier, nor a list's comma.
    auto digit = [&s](size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
    // Holds the character that ends the open quoted part, 0 outside one. With a comma as the mark,
    // "SET SIZE = 1,5" becomes "SET SIZE = 1.5", while the comma in "1, 5" has no digit after it
    // and stays.
    char quote = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      const char c = s[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '\'' || c == '"' || c == '[') {
        quote = c == '[' ? ']' : c;
      } else if (c == decimal && i > 0 && digit(i - 1) && digit(i + 1)) {
        s[i] = '.';
        break;
      }
    }
  }
  return s;
}

std::string User_SQL_Table_Name(int16_t kind) {
  if (kind < 0 || kind >= kAttKinds) return {};
  const AttKindState& k = att_state().kinds[size_t(kind)];
  const int16_t t = k.settings.File_Type;
  if ((t == 2 || t == 3 || t == 6 || t == 7 || t == 9) && k.Table_Set) return k.Table_Set->table().name;
  return nv::shell::Get_Name_Upper(k.settings.File_Name);
}

UserSqlResult Execute_User_SQL(int16_t kind, const std::string& typed, int32_t& affected, std::string* why,
                               int32_t* rounded) {
  if (why) why->clear();
  if (rounded) *rounded = 0;
  // Cleared before the first check, so a refused call reports 0 rows too.
  affected = 0;
  if (kind < 0 || kind >= kAttKinds) return UserSqlResult::Refused;
  AttKindState& k = att_state().kinds[size_t(kind)];
  const int16_t t = k.settings.File_Type;
  // The design methods' tables are dBase tables like the linked one.
  const bool runs = t == 2 || t == 3 || t == 6 || t == 7 || t == 9;
  if (!runs || k.settings.Attached == 0 || !k.Dynaset) return UserSqlResult::Refused;
  nv::dbtable::Table& table = k.Dynaset->table();
  // Unmapped separators give the mark 0, which makes Build_User_SQL leave numbers as typed.
  const auto& seps = nv::shell::text_conversion_state().Locale_Separators;
  const std::string statement =
      Build_User_SQL(User_SQL_Table_Name(kind), typed, seps.mapped ? seps.decimal : 0);
  const int key = table.field_index("LINK_ID");
  nv::dbtable::SqlEngine sql;
  // Tells the engine which rows are shadow rows by their key; without a LINK_ID field key is -1
  // and no row counts as one.
  const bool ok = sql.execute(table, statement, affected, why, [key](const nv::dbtable::Row& r) {
    return key >= 0 && size_t(key) < r.values.size() && is_shadow_key(r.values[size_t(key)]);
  });
  if (rounded) *rounded = sql.rounded();
  return ok ? UserSqlResult::Done : UserSqlResult::Failed;
}

}  // namespace nv::data
