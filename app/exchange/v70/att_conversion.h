// The frame every older attribute file conversion runs: the kind's
// settings pointed at <new model><ext>, the empty table built from the
// template, one row an item from the old file's record of the same
// number, the table written beside the target and renamed over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "exchange/v70/v70_records.h"
#include "platform/dbtable/table.h"

namespace nv::model::v70 {

// Numbers in table cells: the shortest text that reads back the same.
std::string num_text(double v);
std::string num_text(float v);

// One row of the table under construction, set by column name; columns the
// template lacks are skipped, texts too long for their column are cut.
// The values of the old records that their new field could not hold, by
// field: a text cut to the field's width, a number left empty. The import
// says each field once with its count.
struct RowValuesNotHeld {
  std::map<std::string, int32_t> cut, emptied;
};

class RowValues {
 public:
  RowValues(const nv::dbtable::Table& t, RowValuesNotHeld& not_held)
      : t_(t), values_(t.fields().size()), not_held_(not_held) {}
  void set(const char* name, std::string v) {
    const int i = t_.field_index(name);
    if (i < 0) return;
    if (!t_.normalise(i, v)) {
      const auto& f = t_.fields()[std::size_t(i)];
      if (nv::dbtable::is_text_type(f.type) && f.size > 0 && v.size() > std::size_t(f.size)) {
        v.resize(std::size_t(f.size));
        ++not_held_.cut[f.name];
      } else {
        v.clear();
        ++not_held_.emptied[f.name];
      }
    }
    values_[std::size_t(i)] = std::move(v);
  }
  void set(const char* name, float v) { set(name, num_text(v)); }
  void set_int(const char* name, int v) { set(name, std::to_string(v)); }
  std::vector<std::string> take() { return std::move(values_); }

 private:
  const nv::dbtable::Table& t_;
  std::vector<std::string> values_;
  RowValuesNotHeld& not_held_;
};

struct AttFrame {
  int16_t kind;
  int16_t file_type;  // of the attribute settings: 6 linked, 7 linked UK
  const char* templ;
  const char* ext;
  const char* old_ext;
  std::size_t record_size;
  bool comments;             // whether the records refer to <old>.cmt
  const char* missing_line;  // logged when the old file is missing, or none
  const char* load_field;    // customers: the column of the total load, or empty
};

inline void set_text(RowValues& row, const char* name, const char* field, std::size_t width) {
  row.set(name, text_of(field, width));
}
template <std::size_t N>
void set_text(RowValues& row, const char* name, const char (&field)[N]) {
  row.set(name, trimmed(field));
}
// All the field's characters, trailing blanks too.
template <std::size_t N>
void set_stored(RowValues& row, const char* name, const char (&field)[N]) {
  row.set(name, std::string(field, N));
}

using AttBody =
    std::function<void(int32_t item, const Records70& old, const Records70* comments, RowValues& row)>;

// items: the model's items of the kind; 0 when the table was built and is
// complete, -1 otherwise (a cancelled table keeps its rows).
int16_t convert_att_file(const AttFrame& fr, const std::string& old_model, const std::string& new_model,
                         int32_t items, const AttBody& body);

}  // namespace nv::model::v70
