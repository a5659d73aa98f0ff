// A record set over a table held in memory, with the moves, finds and
// edits of the old database engine's table and dynaset record sets. Live
// rows only; the position is a record number, BOF before the first and EOF
// after the last.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dbtable/sql.h"
#include "platform/dbtable/table.h"

namespace nv::dbtable {

class Recordset {
 public:
  explicit Recordset(std::shared_ptr<Table> table);

  Table& table() { return *table_; }
  const Table& table() const { return *table_; }
  std::shared_ptr<Table> shared_table() const { return table_; }

  bool BOF() const { return at_ < 0; }
  bool EOF_() const { return at_ >= table_->row_count(); }
  bool NoMatch() const { return no_match_; }
  int32_t RecordCount() const { return table_->live_count(); }
  // The 0-based place of the current row among the live rows; -1 when none.
  int32_t AbsolutePosition() const;
  void set_AbsolutePosition(int32_t position);
  // The current record number, -1 when there is none.
  int32_t record() const { return on_row() ? at_ : -1; }
  void go_to(int32_t record);

  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();
  // Seek "=" through the key index: the first live row with the key.
  bool Seek(const std::string& key);
  // Finds by a criteria text from the first, the next, the previous or
  // the last row; an invalid criteria finds nothing. The position stays
  // when nothing is found.
  bool FindFirst(const std::string& criteria);
  bool FindNext(const std::string& criteria);
  bool FindPrevious(const std::string& criteria);
  bool FindLast(const std::string& criteria);
  const std::string& last_error() const { return error_; }

  // The current row's value (the edit buffer's while editing).
  std::string value(int field) const;
  std::string value(const std::string& name) const;

  void AddNew();
  void Edit();
  // False (the buffer unchanged) when the value does not fit the field.
  bool set_value(int field, std::string v);
  bool set_value(const std::string& name, std::string v);
  // Writes the buffer: a new row goes to the end and becomes current.
  bool Update();
  void CancelUpdate() { mode_ = Mode::None; }
  void Delete();

  // A statement on the table through the one SQL route.
  bool Execute(const std::string& statement, int32_t& affected);

 private:
  enum class Mode { None, Edit, Add };
  bool on_row() const { return at_ >= 0 && at_ < table_->row_count() && !table_->row(at_).deleted; }
  bool find(const std::string& criteria, int direction, bool from_current);
  std::shared_ptr<Table> table_;
  int32_t at_ = -1;
  bool no_match_ = false;
  Mode mode_ = Mode::None;
  std::vector<std::string> buffer_;
  SqlEngine sql_;
  std::string error_;
};

}  // namespace nv::dbtable
