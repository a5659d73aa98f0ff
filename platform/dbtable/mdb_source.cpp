#include "platform/dbtable/mdb_source.h"

#include <locale.h>
#include <mdbtools.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/ansi.h"
#include "platform/dbtable/isolated_reader.h"

namespace nv::dbtable {
namespace {

// libmdb prints numbers through printf: a "C" locale for this thread while
// it does, whatever the program's.
class CNumbers {
 public:
  CNumbers()
      : c_(newlocale(LC_ALL_MASK, "C", locale_t(nullptr))), old_(c_ ? uselocale(c_) : locale_t(nullptr)) {}
  ~CNumbers() {
    if (c_) {
      uselocale(old_);
      freelocale(c_);
    }
  }
  CNumbers(const CNumbers&) = delete;
  CNumbers& operator=(const CNumbers&) = delete;

 private:
  locale_t c_, old_;
};

// The database's tables, system tables left out.
std::vector<std::string> names_of(MdbHandle* mdb) {
  std::vector<std::string> out;
  GPtrArray* catalog = mdb_read_catalog(mdb, MDB_TABLE);
  if (!catalog) return out;
  for (guint i = 0; i < catalog->len; ++i) {
    auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
    if (e->object_type != MDB_TABLE || mdb_is_system_table(e)) continue;
    out.push_back(nv::platform::utf8_to_ansi(e->object_name));
  }
  return out;
}

// The table's rows to sink as they are read, then its fields.
bool read_from(MdbHandle* mdb, const std::string& name, RowSink& sink, std::vector<Field>& fields,
               std::string& error) {
  constexpr std::size_t kBindSize = MDB_BIND_SIZE;
  CNumbers c_numbers;
  if (!mdb_read_catalog(mdb, MDB_TABLE)) {
    error = "the database's table list cannot be read";
    return false;
  }
  std::string utf8 = nv::platform::ansi_to_utf8(name);
  MdbTableDef* t = mdb_read_table_by_name(mdb, utf8.data(), MDB_TABLE);
  if (!t) {
    error = "no table " + name;
    return false;
  }
  struct Free {
    MdbTableDef* t;
    ~Free() { mdb_free_tabledef(t); }
  } free_table{t};
  if (!mdb_read_columns(t)) {
    error = "the fields of " + name + " cannot be read";
    return false;
  }
  fields.clear();
  const std::size_t n = t->num_cols;
  std::vector<std::vector<char>> bound(n, std::vector<char>(kBindSize + 1, '\0'));
  std::vector<int> lengths(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const auto* col = static_cast<const MdbColumn*>(g_ptr_array_index(t->columns, i));
    fields.push_back({nv::platform::utf8_to_ansi(col->name), kTypeMemo, 0});
    // Pictures and other binary fields are not read; their value stays empty.
    if (col->col_type == MDB_OLE || col->col_type == MDB_BINARY) continue;
    mdb_bind_column(t, int(i) + 1, bound[i].data(), &lengths[i]);
  }
  mdb_rewind_table(t);
  while (mdb_fetch_row(t)) {
    std::vector<std::string> row(n);
    for (std::size_t i = 0; i < n; ++i) {
      const int len = std::min(lengths[i], int(kBindSize));
      if (len > 0) row[i] = nv::platform::utf8_to_ansi(std::string(bound[i].data(), std::size_t(len)));
      lengths[i] = 0;
    }
    if (!sink.row(row)) break;  // the sink holds what it may: its read fails
  }
  return true;
}

// The database opened read-only and checked, or null with the reason.
struct Handle {
  MdbHandle* h = nullptr;
  ~Handle() {
    if (h) mdb_close(h);
  }
};

bool open_checked(const std::string& path, Handle& handle, std::string& error) {
  handle.h = mdb_open(path.c_str(), MDB_NOFLAGS);  // read-only
  if (!handle.h) {
    error = path + " is not a database";
    return false;
  }
  // A database is a whole number of pages: a file cut short is refused
  // before libmdb reads past its end.
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || !handle.h->fmt || handle.h->fmt->pg_size <= 0 ||
      size % std::uintmax_t(handle.h->fmt->pg_size) != 0) {
    error = path + " is cut short";
    return false;
  }
  mdb_set_date_fmt(handle.h, "%m/%d/%y %H:%M:%S");
  return true;
}

// libmdb reads in a child process of its own (isolated_reader.h): it has
// read memory it never set on corrupt databases. One child serves the open
// database, the file opened there once; it ends with the database's close.
class MdbSource : public TableSource {
 public:
  explicit MdbSource(std::string path) : path_(std::move(path)), reader_(IsolatedSession::tables()) {}

  // The table list, false with the reason when the file is not a database.
  bool list(std::string& error) {
    ByteSink said;
    std::string why;
    const Isolated end = reader_->ask(table_request(TableRequest::mdb_list, path_), said, why);
    // The names once unpacked count with the bytes they came as.
    const std::size_t most = reader_limits().held_mb << 20;
    if (end == Isolated::done && unpack_names(said.bytes, names_, most - std::min(most, said.held())))
      return true;
    error = end == Isolated::refused ? why : path_ + " is not a database";
    return false;
  }

  std::vector<std::string> table_names() const override {
    return open_ ? names_ : std::vector<std::string>{};
  }

  bool read_table(const std::string& name, Table& out, std::string& error) override {
    if (!open_) {
      error = "the database is closed";
      return false;
    }
    TableDecoder read;
    std::string why;
    const Isolated end = reader_->ask(table_request(TableRequest::mdb_table, path_, name), read, why);
    if (end == Isolated::done && read.finish(out)) return true;
    error = end == Isolated::refused ? why : "the table " + name + " cannot be read";
    return false;
  }

  void close() override {
    open_ = false;
    reader_->end();
  }
  bool is_open() const override { return open_; }

 private:
  std::string path_;
  std::unique_ptr<IsolatedSession> reader_;
  std::vector<std::string> names_;
  bool open_ = true;
};

}  // namespace

bool serve_mdb(TableRequest kind, const std::string& path, const std::string& name, Answer& a) {
  // The child's open database, kept from request to request; the file is
  // kept open only once it passed its checks.
  static std::string open_path;
  static Handle open;
  if (!open.h || open_path != path) {
    Handle opened;
    if (!open_checked(path, opened, a.why)) return false;
    std::swap(open.h, opened.h);
    open_path = path;
  }
  if (kind == TableRequest::mdb_list) {
    a.pack().bytes(pack_names(names_of(open.h)));
    return true;
  }
  AnswerRows rows(a);
  std::vector<Field> fields;
  if (!read_from(open.h, name, rows, fields, a.why)) return false;
  rows.end(name, fields);
  return true;
}

namespace {

// The table read here from the open database.
bool read_table_of(MdbHandle* mdb, const std::string& name, Table& t, std::string& error) {
  TableBuilder rows;
  std::vector<Field> fields;
  return read_from(mdb, name, rows, fields, error) && rows.finish(name, std::move(fields), t);
}

// The same database read in this process, the file open from open to close.
class InProcessMdb : public TableSource {
 public:
  bool open(const std::string& path, std::string& error) {
    if (!open_checked(path, handle_, error)) return false;
    names_ = names_of(handle_.h);
    return true;
  }
  std::vector<std::string> table_names() const override { return names_; }
  bool read_table(const std::string& name, Table& out, std::string& error) override {
    return handle_.h && read_table_of(handle_.h, name, out, error);
  }
  void close() override {
    Handle gone;
    std::swap(gone.h, handle_.h);
  }
  bool is_open() const override { return handle_.h; }

 private:
  Handle handle_;
  std::vector<std::string> names_;
};

}  // namespace

std::unique_ptr<TableSource> open_mdb_in_process(const std::string& path, std::string& error) {
  auto db = std::make_unique<InProcessMdb>();
  if (!db->open(path, error)) return nullptr;
  return db;
}

bool read_mdb_table_in_process(const std::string& path, const std::string& name, Table& t,
                               std::string& error) {
  Handle h;
  return open_checked(path, h, error) && read_table_of(h.h, name, t, error);
}

std::unique_ptr<TableSource> open_mdb(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "no file " + path;
    return nullptr;
  }
  auto db = std::make_unique<MdbSource>(path);
  if (!db->list(error)) return nullptr;
  return db;
}

void MemorySource::add(const std::string& name, const std::vector<std::string>& fields,
                       const std::vector<std::vector<std::string>>& rows) {
  Table t;
  t.name = name;
  std::vector<Field> f;
  for (const std::string& n : fields) f.push_back({n, kTypeMemo, 0});
  t.set_fields(f);
  // As a database read through the reader gives its rows.
  for (std::vector<std::string> r : rows) {
    r.resize(f.size());
    t.normalise_row(r);
    t.add_row(std::move(r));
  }
  const std::string key = nv::platform::ascii_upper(name);
  if (!tables_.count(key)) order_.push_back(name);
  tables_[key] = std::move(t);
}

std::vector<std::string> MemorySource::table_names() const { return order_; }

bool MemorySource::read_table(const std::string& name, Table& out, std::string& error) {
  if (!open_) {
    error = "the database is closed";
    return false;
  }
  auto it = tables_.find(nv::platform::ascii_upper(name));
  if (it == tables_.end()) {
    error = "no table " + name;
    return false;
  }
  out = it->second;
  return true;
}

}  // namespace nv::dbtable
