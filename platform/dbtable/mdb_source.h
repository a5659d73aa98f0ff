// Model databases of the other vendor's program (Access .mdb files) as a
// read-only table source: a database opened, its tables listed, a table by
// name read whole into a table in memory, walked through a record set. The
// file is opened read-only and left as it was. An in-memory source behind
// the same interface stands in for a database in tests.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dbtable/table.h"

namespace nv::dbtable {

class TableSource {
 public:
  virtual ~TableSource() = default;
  virtual std::vector<std::string> table_names() const = 0;
  // The table's fields (as text) and rows; false with the reason when the
  // database has no such table or it cannot be read.
  virtual bool read_table(const std::string& name, Table& out, std::string& error) = 0;
  virtual void close() = 0;
  virtual bool is_open() const = 0;
};

// Over mdbtools' libmdb. Values are texts: numbers in the "C" form, dates
// as month/day/year hour:minute:second, texts in Windows-1252, Null empty.
// Null with the reason when the file cannot be opened as a database.
std::unique_ptr<TableSource> open_mdb(const std::string& path, std::string& error);
// The same read in this process, as the reader's child reads (the file
// open from open to close), for the readers' benchmark.
std::unique_ptr<TableSource> open_mdb_in_process(const std::string& path, std::string& error);

// Tables held in memory, found by name in any letter case.
class MemorySource : public TableSource {
 public:
  // Fields named in order, then rows of texts.
  void add(const std::string& name, const std::vector<std::string>& fields,
           const std::vector<std::vector<std::string>>& rows);
  std::vector<std::string> table_names() const override;
  bool read_table(const std::string& name, Table& out, std::string& error) override;
  void close() override { open_ = false; }
  bool is_open() const override { return open_; }

 private:
  std::map<std::string, Table> tables_;  // by upper-case name
  std::vector<std::string> order_;
  bool open_ = true;
};

}  // namespace nv::dbtable
