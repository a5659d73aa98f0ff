#include "platform/dbtable/sql.h"

#include <sqlite3.h>

#include <cstring>
#include <map>

#include "platform/ansi.h"
#include "platform/num_text.h"

namespace nv::dbtable {

namespace {

char fold(char c) { return nv::platform::ascii_upper(c); }

// Matches a [...] class at p (just past '['); moves p past its ']'.
bool class_match(std::string_view pat, size_t& p, char c, bool& ok) {
  bool negate = p < pat.size() && pat[p] == '!';
  if (negate) ++p;
  bool hit = false;
  bool first = true;
  while (p < pat.size() && (pat[p] != ']' || first)) {
    char lo = fold(pat[p]);
    char hi = lo;
    if (p + 2 < pat.size() && pat[p + 1] == '-' && pat[p + 2] != ']') {
      hi = fold(pat[p + 2]);
      p += 2;
    }
    if (fold(c) >= lo && fold(c) <= hi) hit = true;
    ++p;
    first = false;
  }
  ok = p < pat.size();  // a class without its ']' never matches
  if (ok) ++p;
  return hit != negate;
}

bool like_at(std::string_view pat, size_t p, std::string_view s, size_t i) {
  while (p < pat.size()) {
    char c = pat[p];
    if (c == '*') {
      while (p < pat.size() && pat[p] == '*') ++p;
      if (p == pat.size()) return true;
      for (size_t k = i; k <= s.size(); ++k)
        if (like_at(pat, p, s, k)) return true;
      return false;
    }
    if (i >= s.size()) return false;
    if (c == '?') {
      ++p;
    } else if (c == '#') {
      if (s[i] < '0' || s[i] > '9') return false;
      ++p;
    } else if (c == '[') {
      ++p;
      bool ok = false;
      if (!class_match(pat, p, s[i], ok) || !ok) return false;
    } else {
      if (fold(c) != fold(s[i])) return false;
      ++p;
    }
    ++i;
  }
  return i == s.size();
}

void like_function(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (argc < 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  auto text = [](sqlite3_value* v) {
    const unsigned char* t = sqlite3_value_text(v);
    return std::string_view(t ? reinterpret_cast<const char*>(t) : "", size_t(sqlite3_value_bytes(v)));
  };
  sqlite3_result_int(ctx, old_like(text(argv[0]), text(argv[1])) ? 1 : 0);
}

enum class Action { Select, Update, Delete, CreateIndex };

struct AuthContext {
  Action action;
  std::string table;
  std::string key_column;    // a column of the engine's own, when no alias of rowid is free
  bool rowid_is_key = true;  // no field of the user's is called ROWID
  bool touched_record = false;
  bool touched_hidden = false;
  std::string refused_function = {};  // a function no query over the table needs
};

// The functions a query over the model's tables may call: the core's scalar
// and aggregate functions over values, the date and time functions, the
// math functions, and the LIKE the table layer puts in place of SQLite's.
// Anything else (load_extension, fts3_tokenizer, which hands out an address
// of the program's memory, randomblob and zeroblob, which take memory
// without bound, the functions that tell of the engine) is refused by name,
// so a statement that came with a model from someone else can do no more
// than read and change the table's values.
constexpr const char* kAllowedFunctions[] = {
    "abs", "acos", "acosh", "asin", "asinh", "atan", "atan2", "atanh", "avg", "ceil", "ceiling", "char",
    "coalesce", "concat", "concat_ws", "cos", "cosh", "count", "date", "datetime", "degrees", "exp", "floor",
    "format", "glob", "group_concat", "hex", "ifnull", "iif", "instr", "julianday", "length", "like", "likelihood",
    "likely", "ln", "log", "log10", "log2", "lower", "ltrim", "max", "min", "mod", "nullif", "octet_length",
    "pi", "pow", "power", "printf", "quote", "radians", "replace", "round", "rtrim", "sign", "sin", "sinh",
    "sqrt", "strftime", "string_agg", "substr", "substring", "sum", "tan", "tanh", "time", "timediff", "total",
    "trim", "trunc", "typeof", "unicode", "unixepoch", "unlikely", "upper"};

bool allowed_function(const char* name) {
  if (!name) return false;
  for (const char* f : kAllowedFunctions)
    if (nv::platform::ascii_iequals(name, f)) return true;
  return false;
}

std::string refused_function_words(const std::string& name) {
  return "the function " + name + " is not one a query over the table may call";
}

bool same(const char* a, const std::string& b) { return a && nv::platform::ascii_iequals(a, b); }

int authorize(void* data, int code, const char* a1, const char* a2, const char*, const char*) {
  auto* c = static_cast<AuthContext*>(data);
  const bool schema = same(a1, "sqlite_master") || same(a1, "sqlite_schema");
  // The engine's own key column is no column of the user's table: named, it
  // is as unknown as in SQLite over the user's fields.
  if ((code == SQLITE_READ || code == SQLITE_UPDATE) && same(a1, c->table) && !c->key_column.empty() &&
      same(a2, c->key_column)) {
    c->touched_hidden = true;
    return SQLITE_DENY;
  }
  // SQLite names the row's key "ROWID" whichever alias set it.
  if (code == SQLITE_UPDATE && same(a1, c->table) && c->rowid_is_key && same(a2, "ROWID")) {
    c->touched_record = true;
    return SQLITE_DENY;
  }
  switch (code) {
    case SQLITE_SELECT:
      return SQLITE_OK;
    case SQLITE_READ:
      return same(a1, c->table) || (c->action == Action::CreateIndex && schema) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_FUNCTION:
      if (allowed_function(a2)) return SQLITE_OK;
      if (c->refused_function.empty()) c->refused_function = a2 ? a2 : "";
      return SQLITE_DENY;
    case SQLITE_UPDATE:
      if (c->action == Action::Update && same(a1, c->table)) return SQLITE_OK;
      return c->action == Action::CreateIndex && schema ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_DELETE:
      return c->action == Action::Delete && same(a1, c->table) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_INSERT:
      return c->action == Action::CreateIndex && schema ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_REINDEX:  // asked while an index is made
      return c->action == Action::CreateIndex ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_CREATE_INDEX:
      return c->action == Action::CreateIndex && same(a2, c->table) ? SQLITE_OK : SQLITE_DENY;
    default:
      return SQLITE_DENY;  // ATTACH, PRAGMA, schema changes, transactions, ...
  }
}

std::string quoted(const std::string& name) {
  std::string q = "\"";
  for (char ch : name) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return q + "\"";
}

const char* affinity(int16_t type) {
  if (type == kTypeShort || type == kTypeLong) return "INTEGER";
  if (is_number_type(type)) return "REAL";
  return "TEXT";
}

void set_error(std::string* error, sqlite3* db, const char* fallback = nullptr) {
  if (error) *error = fallback ? fallback : sqlite3_errmsg(db);
}

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void bind_value(sqlite3_stmt* st, int col, const Field& f, const std::string& v) {
  double d = 0;
  if (v.empty() && !is_text_type(f.type)) {
    sqlite3_bind_null(st, col);
  } else if (is_number_type(f.type) && nv::platform::parse_double(v, d)) {
    if (f.type == kTypeShort || f.type == kTypeLong)
      sqlite3_bind_int64(st, col, int64_t(d));
    else
      sqlite3_bind_double(st, col, d);
  } else {
    sqlite3_bind_text(st, col, v.data(), int(v.size()), SQLITE_TRANSIENT);
  }
}

std::string column_text(sqlite3_stmt* st, int col) {
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_NULL:
      return "";
    case SQLITE_INTEGER:
      return std::to_string(sqlite3_column_int64(st, col));
    case SQLITE_FLOAT:
      return nv::platform::format_double(sqlite3_column_double(st, col));
    default: {
      const unsigned char* t = sqlite3_column_text(st, col);
      return std::string(t ? reinterpret_cast<const char*>(t) : "", size_t(sqlite3_column_bytes(st, col)));
    }
  }
}

// Only blanks and semicolons may follow the one statement.
bool only_tail(const char* tail) {
  for (; tail && *tail; ++tail)
    if (*tail != ';' && *tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n') return false;
  return true;
}

std::string hidden_column(const std::string& name) { return "no such column: " + name; }

constexpr const char* kRecordNumberFixed =
    "the statement would change a record number, which no statement may change";

// Every row of the copy by its key, as the copy holds it.
using CopyRows = std::map<sqlite3_int64, std::vector<std::string>>;
// With a key column of the engine's own, "*" holds it first.
bool read_copy(sqlite3* db, const std::string& table, const std::string& key, size_t fields, bool key_column,
               CopyRows& out) {
  out.clear();
  std::string sel = "SELECT " + key;
  sel += fields ? ", *" : "";
  sel += " FROM " + table;
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db, sel.c_str(), -1, &q, nullptr) != SQLITE_OK) return false;
  const int skip = key_column ? 2 : 1;
  int rc;
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    std::vector<std::string> values(fields);
    for (size_t k = 0; k < fields; ++k) values[k] = column_text(q, int(k) + skip);
    out.emplace(sqlite3_column_int64(q, 0), std::move(values));
  }
  sqlite3_finalize(q);
  return rc == SQLITE_DONE;
}

}  // namespace

bool old_like(std::string_view pattern, std::string_view text) { return like_at(pattern, 0, text, 0); }

void add_old_like(sqlite3* db) {
  for (int n : {2, 3})
    sqlite3_create_function(db, "like", n, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, like_function,
                            nullptr, nullptr);
}

SqlEngine::SqlEngine() = default;
SqlEngine::~SqlEngine() {
  if (db_) sqlite3_close(db_);
}

bool SqlEngine::copy(const Table& t, std::string* error, const RowFilter& leave_out) {
  if (!leave_out && db_ && copied_ == &t && generation_ == t.generation()) return true;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  copied_ = nullptr;
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY,
                      nullptr) != SQLITE_OK) {
    set_error(error, db_, "the query database cannot be made");
    return false;
  }
  sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  add_old_like(db_);
  // A user's field may be called ROWID (tables from GIS programs often have
  // one), and then "rowid" names it, not the record. The record number is
  // the row's own key, reached by the first alias of rowid no field
  // shadows; it is no column of the table, so neither "*" nor a name
  // reaches it beyond what SQLite gives over the user's fields. Only a table
  // whose fields take all three aliases (or has none) gets a key column of
  // the engine's own, which statements may not name.
  record_key_.clear();
  key_column_.clear();
  for (const char* alias : {"rowid", "_rowid_", "oid"})
    if (t.field_index(alias) < 0) {
      record_key_ = alias;
      break;
    }
  if (record_key_.empty() || t.fields().empty()) {
    std::string name = "nv_record";
    while (t.field_index(name) >= 0) name += "_";
    record_key_ = key_column_ = name;
  }
  std::string create = "CREATE TABLE " + quoted(t.name) + " (";
  std::string insert = "INSERT INTO " + quoted(t.name) + " (" + quoted(record_key_);
  std::string marks = "?";
  if (!key_column_.empty()) create += quoted(key_column_) + " INTEGER PRIMARY KEY";
  for (size_t k = 0; k < t.fields().size(); ++k) {
    create += (k || !key_column_.empty() ? ", " : "") + quoted(t.fields()[k].name) + " " +
              affinity(t.fields()[k].type);
    insert += ", " + quoted(t.fields()[k].name);
    marks += ", ?";
  }
  create += ")";
  insert += ") VALUES (" + marks + ")";
  if (!exec(db_, create.c_str()) || !exec(db_, "BEGIN")) {
    set_error(error, db_);
    return false;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, insert.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    set_error(error, db_);
    return false;
  }
  bool ok = true;
  for (int32_t r = 0; ok && r < t.row_count(); ++r) {
    const Row& row = t.row(r);
    if (row.deleted || (leave_out && leave_out(row))) continue;
    sqlite3_bind_int64(st, 1, r + 1);
    for (size_t k = 0; k < t.fields().size(); ++k)
      bind_value(st, int(k) + 2, t.fields()[k], k < row.values.size() ? row.values[k] : std::string());
    ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  if (!ok || !exec(db_, "COMMIT")) {
    set_error(error, db_);
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  // A partial copy is never reused for the whole table.
  copied_ = leave_out ? nullptr : &t;
  generation_ = t.generation();
  return true;
}

bool SqlEngine::find(const Table& t, const std::string& criteria, std::vector<int32_t>& rows,
                     std::string* error) {
  rows.clear();
  if (!copy(t, error)) return false;
  AuthContext auth{Action::Select, t.name, key_column_, t.field_index("rowid") < 0};
  const std::string key = quoted(record_key_);
  std::string sql =
      "SELECT " + key + " FROM " + quoted(t.name) + " WHERE (" + criteria + "\n) ORDER BY " + key;
  sqlite3_set_authorizer(db_, authorize, &auth);
  sqlite3_stmt* st = nullptr;
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &st, &tail);
  sqlite3_set_authorizer(db_, nullptr, nullptr);
  if (rc != SQLITE_OK || !only_tail(tail)) {
    const std::string refused = refused_function_words(auth.refused_function);
    set_error(error, db_,
              auth.touched_hidden              ? hidden_column(key_column_).c_str()
              : !auth.refused_function.empty() ? refused.c_str()
              : rc == SQLITE_OK                ? "only one statement is allowed"
                                               : nullptr);
    sqlite3_finalize(st);
    return false;
  }
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) rows.push_back(int32_t(sqlite3_column_int64(st, 0) - 1));
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    set_error(error, db_);
    rows.clear();
    return false;
  }
  return true;
}

bool SqlEngine::execute(Table& t, const std::string& statement, int32_t& affected, std::string* error) {
  return execute(t, statement, affected, error, {});
}

bool SqlEngine::execute(Table& t, const std::string& statement, int32_t& affected, std::string* error,
                        const RowFilter& leave_out) {
  affected = 0;
  rounded_ = 0;
  if (!copy(t, error, leave_out)) return false;
  std::string head = nv::platform::ascii_upper(statement.substr(0, statement.find_first_of(" \t\r\n(")));
  size_t lead = statement.find_first_not_of(" \t\r\n");
  if (lead != std::string::npos && lead > 0)
    head =
        nv::platform::ascii_upper(statement.substr(lead, statement.find_first_of(" \t\r\n(", lead) - lead));
  // VACUUM (INTO a file among them) asks the authorizer nothing: only the
  // statements the table layer runs are taken at all.
  if (head != "UPDATE" && head != "DELETE" && head != "CREATE") {
    if (error) *error = "only an UPDATE, DELETE or CREATE INDEX statement is allowed";
    return false;
  }
  AuthContext auth{head == "DELETE"   ? Action::Delete
                   : head == "CREATE" ? Action::CreateIndex
                                      : Action::Update,
                   t.name, key_column_, t.field_index("rowid") < 0};
  const std::string key = quoted(record_key_);
  const std::string table = quoted(t.name);
  exec(db_, "BEGIN");
  // The rows are compared before and after: a hook is not called for every
  // change (a DELETE with no WHERE empties the table at once).
  CopyRows before, after;
  bool ok = read_copy(db_, table, key, t.fields().size(), !key_column_.empty(), before);
  if (!ok) set_error(error, db_);
  sqlite3_set_authorizer(db_, authorize, &auth);
  sqlite3_stmt* st = nullptr;
  const char* tail = nullptr;
  int rc = ok ? sqlite3_prepare_v2(db_, statement.c_str(), int(statement.size()), &st, &tail) : SQLITE_ERROR;
  sqlite3_set_authorizer(db_, nullptr, nullptr);
  if (ok && (rc != SQLITE_OK || !st || !only_tail(tail))) {
    ok = false;
    const std::string refused = refused_function_words(auth.refused_function);
    set_error(error, db_,
              auth.touched_hidden              ? hidden_column(key_column_).c_str()
              : auth.touched_record            ? kRecordNumberFixed
              : !auth.refused_function.empty() ? refused.c_str()
              : rc == SQLITE_OK                ? "only one statement is allowed"
                                               : nullptr);
  } else if (ok) {
    rc = sqlite3_step(st);
    // RETURNING rows come one a step; the changes are all made by the first.
    while (rc == SQLITE_ROW) rc = sqlite3_step(st);
    ok = rc == SQLITE_DONE;
    if (!ok) set_error(error, db_);
    if (ok && auth.action != Action::CreateIndex) affected = int32_t(sqlite3_changes(db_));
  }
  sqlite3_finalize(st);
  if (ok && auth.action != Action::CreateIndex &&
      !read_copy(db_, table, key, t.fields().size(), !key_column_.empty(), after)) {
    ok = false;
    set_error(error, db_);
  }

  // The changed rows as the table would hold them. A row under a key the
  // copy did not hold has moved (an update of its key), and an update that
  // loses a row has done what no update does: either would be written back
  // to another record, or to none, so the statement is refused whole. A
  // value that does not fit its field fails it too.
  std::vector<std::pair<int32_t, std::vector<std::string>>> updates;
  std::vector<int32_t> deletes;
  bool held_otherwise = false;  // a value the table holds otherwise than the copy
  auto reachable = [&](sqlite3_int64 k) {
    const int32_t r = k >= 1 && k <= INT32_MAX ? int32_t(k - 1) : -1;
    return r >= 0 && r < t.row_count() && !t.row(r).deleted && !(leave_out && leave_out(t.row(r)));
  };
  if (ok && auth.action != Action::CreateIndex) {
    for (const auto& [k, values] : after)
      if (!before.count(k) || !reachable(k)) {
        ok = false;
        set_error(error, db_, kRecordNumberFixed);
        break;
      }
    for (auto it = before.begin(); ok && it != before.end(); ++it) {
      const int32_t r = int32_t(it->first - 1);
      auto now = after.find(it->first);
      if (now == after.end()) {
        if (auth.action == Action::Delete) {
          deletes.push_back(r);
          continue;
        }
        ok = false;
        set_error(error, db_, kRecordNumberFixed);
        break;
      }
      if (now->second == it->second) continue;
      std::vector<std::string> values = now->second;
      for (size_t k = 0; ok && k < values.size(); ++k) {
        const std::string left = values[k];
        std::string why;
        if (!t.normalise(int(k), values[k], &why)) {
          ok = false;
          set_error(error, db_,
                    ("a value does not fit the field " + t.fields()[k].name + " (" + why + ")").c_str());
        } else if (values[k] != left) {
          held_otherwise = true;
          double a = 0, b = 0;
          if (is_number_type(t.fields()[k].type) && nv::platform::parse_double(left, a) &&
              nv::platform::parse_double(values[k], b) && a != b)
            ++rounded_;
        }
      }
      updates.emplace_back(r, std::move(values));
    }
  }
  if (!ok) {
    exec(db_, "ROLLBACK");
    affected = 0;
    rounded_ = 0;
    return false;
  }
  // An update counts the records it changed, not those it set to what they
  // held ("SET LOAD = 12" over a row of 12).
  if (auth.action == Action::Update) {
    affected = 0;
    for (const auto& [r, values] : updates) affected += values != t.row(r).values ? 1 : 0;
  }
  // Every write is checked; one refused puts back those made before it.
  std::vector<std::pair<int32_t, std::vector<std::string>>> written;
  for (auto& [r, values] : updates) {
    std::vector<std::string> old = t.row(r).values;
    if (!t.set_row(r, std::move(values))) {
      for (auto& [w, was] : written) t.set_row(w, std::move(was));
      exec(db_, "ROLLBACK");
      affected = 0;
      if (error) *error = "the record " + std::to_string(r + 1) + " could not be written";
      rounded_ = 0;
      // The copy no longer matches the table.
      copied_ = nullptr;
      return false;
    }
    written.emplace_back(r, std::move(old));
  }
  exec(db_, "COMMIT");
  for (int32_t r : deletes) t.delete_row(r);
  // The copy already holds these changes, unless the table holds a value
  // otherwise (a number cut to its decimals): then it is made anew.
  if (held_otherwise) copied_ = nullptr;
  if (copied_) generation_ = t.generation();
  return true;
}

}  // namespace nv::dbtable
