// What the CSV imports share: the table read once through the attribute
// tables' CSV reader (header, record starts, one value by line and
// column), the one-value-a-line option files, the column number of an
// option's column entry, the ten-line pause for the dialog, the run note,
// and the node lookups of a run by name and by place that stay quick on
// large files.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/attributes/att_types.h"

namespace nv::exchange {

// A CSV table as the imports read it: line 1 the header, lines 2..lines
// the data records (a quoted line break stays in its record).
class CsvRows {
 public:
  // False when the file cannot be read.
  bool open(const std::string& path);
  int32_t lines() const { return lines_; }
  int16_t fields() const { return fields_; }
  // Column `column` of line `line`; empty past the record or the header.
  std::string value(int32_t line, int16_t column) const;
  // A column's entry as the import dialogs list it: "<k> - <name>"; empty
  // past the header.
  std::string entry(int16_t column) const;

 private:
  std::vector<std::string> names_;  // from 1
  nv::data::CsvFile file_;
  nv::data::CsvIndex index_;
  int16_t fields_ = 0;
  int32_t lines_ = 0;
};

// True when the file has the column of every assigned column entry;
// otherwise says which one it lacks (a message and a log line) and gives
// false. Each pair: the entry ("<k> - <name>"), the item it is assigned to.
bool csv_assigned_columns_present(const CsvRows& csv,
                                  const std::vector<std::pair<std::string, std::string>>& assigned);

// An option file of one value a line; a line past the end reads empty and
// as the number 0, a quoted value without its quotes.
class OptionLines {
 public:
  bool read(const std::string& path);
  std::string text(size_t line) const;  // 1-based
  double num(size_t line) const;
  float single(size_t line) const;
  int16_t whole(size_t line) const;
  size_t count() const { return lines_.size(); }

 private:
  std::vector<std::string> lines_;
};

// A cell's number (0 for none), and as a single (0 beyond its range).
double csv_number(const std::string& text);
float csv_single(const std::string& text);

// The leading number of a column entry "<k> - <name>"; 0 when none.
int16_t csv_column_of_entry(const std::string& entry);

// Every tenth record: the window runs, the record shows in the record box,
// counted as the log counts them (the first row after a table's header is
// record 1); true when a stop arrived.
bool csv_record_pause(int32_t record);

// The run's note after the model notes, their trailing blanks removed.
void append_import_note(const std::string& block);

// Names as the import matches them: upper-cased, right-trimmed.
std::string node_name_key(const std::string& name);

// Records by place: the highest record within the tolerance of a point,
// as the store's fuzzy searches answer, found among the neighbours only.
class PlaceIndex {
 public:
  explicit PlaceIndex(double tolerance);
  void add(int32_t record, double x, double y);
  int32_t find(double x, double y) const;

 private:
  struct Entry {
    int32_t record;
    double x, y;
  };
  int64_t cell(double v) const;
  static uint64_t key(int64_t i, int64_t j);
  double tol_, cell_;
  std::unordered_map<uint64_t, std::vector<Entry>> cells_;
};

// The live nodes of the model by name and by place, kept up to date with
// the nodes a run adds: the same answers as the store's name search (the
// lowest record of the name) and fuzzy search (the highest record within
// the tolerance), without a walk over every node for every line.
class RunNodeIndex {
 public:
  explicit RunNodeIndex(double tolerance);
  void add(int32_t node);
  // A node the run made for a name the source gave: found by that name too,
  // when the store keeps it cut or the node was numbered instead.
  void add(int32_t node, const std::string& given_key);
  int32_t by_name(const std::string& key) const;
  int32_t by_place(double x, double y) const { return places_.find(x, y); }

 private:
  std::unordered_map<std::string, int32_t> names_;
  PlaceIndex places_;
};

}  // namespace nv::exchange
