/*
 * Moves a cursor over the rows of a shared table, skipping those marked deleted, and passes
 * criteria and statements to the SQL engine. The cursor at_ is a raw row number, so deleted rows
 * still count in it: -1 is BOF and row_count() is EOF. Edits go through a buffer: AddNew or Edit
 * fills it, set_value changes it and Update writes it to the table, while value reads from it as
 * long as a mode is set.
 */
#include "platform/dbtable/recordset.h"

#include <algorithm>

namespace nv::dbtable {

Recordset::Recordset(std::shared_ptr<Table> table) : table_(std::move(table)) { MoveFirst(); }

// Counts the live rows before at_: with row 1 of 0 to 2 deleted, record 2 is at position 1.
int32_t Recordset::AbsolutePosition() const {
  if (!on_row()) return -1;
  int32_t n = 0;
  for (int32_t r = 0; r < at_; ++r) n += table_->row(r).deleted ? 0 : 1;
  return n;
}

// A position outside the live rows matches nothing and leaves the cursor where it was.
void Recordset::set_AbsolutePosition(int32_t position) {
  int32_t n = 0;
  for (int32_t r = 0; r < table_->row_count(); ++r) {
    if (table_->row(r).deleted) continue;
    if (n++ == position) {
      at_ = r;
      return;
    }
  }
}

void Recordset::go_to(int32_t record) {
  if (record >= 0 && record < table_->row_count() && !table_->row(record).deleted) at_ = record;
}

void Recordset::MoveFirst() {
  at_ = 0;
  while (at_ < table_->row_count() && table_->row(at_).deleted) ++at_;
  if (at_ >= table_->row_count()) at_ = table_->row_count();
}

// With no live row this ends at -1 (BOF), whereas MoveFirst ends at EOF.
void Recordset::MoveLast() {
  at_ = table_->row_count() - 1;
  while (at_ >= 0 && table_->row(at_).deleted) --at_;
}

void Recordset::MoveNext() {
  if (at_ >= table_->row_count()) return;
  ++at_;
  while (at_ < table_->row_count() && table_->row(at_).deleted) ++at_;
}

void Recordset::MovePrevious() {
  if (at_ < 0) return;
  --at_;
  while (at_ >= 0 && table_->row(at_).deleted) --at_;
}

bool Recordset::Seek(const std::string& key) {
  const std::vector<int32_t>* hits = table_->find_key(key);
  no_match_ = hits == nullptr;
  if (hits) at_ = hits->front();
  return !no_match_;
}

bool Recordset::find(const std::string& criteria, int direction, bool from_current) {
  std::vector<int32_t> rows;
  error_.clear();
  no_match_ = true;
  if (!sql_.find(*table_, criteria, rows, &error_) || rows.empty()) return false;
  int32_t pick = -1;
  // The engine returns rows in ascending record order, which the binary searches need. With rows
  // 2, 5, 9 and at_ 5, next picks 9 and previous picks 2; at_ itself is never picked.
  if (direction > 0) {
    auto it = from_current ? std::upper_bound(rows.begin(), rows.end(), at_) : rows.begin();
    if (it != rows.end()) pick = *it;
  } else {
    auto it = from_current ? std::lower_bound(rows.begin(), rows.end(), at_) : rows.end();
    if (it != rows.begin()) pick = *(it - 1);
  }
  if (pick < 0) return false;
  at_ = pick;
  no_match_ = false;
  return true;
}

bool Recordset::FindFirst(const std::string& c) { return find(c, 1, false); }
bool Recordset::FindNext(const std::string& c) { return find(c, 1, true); }
bool Recordset::FindPrevious(const std::string& c) { return find(c, -1, true); }
bool Recordset::FindLast(const std::string& c) { return find(c, -1, false); }

std::string Recordset::value(int field) const {
  if (field < 0 || size_t(field) >= table_->fields().size()) return "";
  if (mode_ != Mode::None) return buffer_[size_t(field)];
  return on_row() ? table_->row(at_).values[size_t(field)] : "";
}

std::string Recordset::value(const std::string& name) const { return value(table_->field_index(name)); }

void Recordset::AddNew() {
  buffer_.assign(table_->fields().size(), "");
  mode_ = Mode::Add;
}

void Recordset::Edit() {
  if (!on_row()) return;
  buffer_ = table_->row(at_).values;
  mode_ = Mode::Edit;
}

// normalise may rewrite v to the form the field holds, so the buffer can differ from the text
// passed in.
bool Recordset::set_value(int field, std::string v) {
  if (mode_ == Mode::None || !table_->normalise(field, v)) return false;
  buffer_[size_t(field)] = std::move(v);
  return true;
}

bool Recordset::set_value(const std::string& name, std::string v) {
  return set_value(table_->field_index(name), std::move(v));
}

bool Recordset::Update() {
  if (mode_ == Mode::Add) {
    at_ = table_->add_row(std::move(buffer_));
  } else if (mode_ == Mode::Edit && on_row()) {
    if (!table_->set_row(at_, std::move(buffer_))) return false;
  } else {
    return false;
  }
  mode_ = Mode::None;
  buffer_.clear();
  return true;
}

// The cursor stays on the deleted row's number, so the next move carries on from there.
void Recordset::Delete() {
  if (on_row()) table_->delete_row(at_);
}

bool Recordset::Execute(const std::string& statement, int32_t& affected) {
  error_.clear();
  return sql_.execute(*table_, statement, affected, &error_);
}

}  // namespace nv::dbtable
