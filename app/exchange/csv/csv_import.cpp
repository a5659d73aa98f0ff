#include "exchange/csv/csv_import.h"

#include "platform/private_files.h"

#include <cmath>
#include <fstream>
#include <limits>

#include "base/model_io.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "data/attributes/csv_att.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/shp/shp_messages.h"
#include "platform/ansi.h"
#include "platform/place_grid.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::exchange {

bool CsvRows::open(const std::string& path) {
  const std::string on_disk = nv::model::find_file_on_disk(path);
  if (on_disk.empty() || !file_.open(on_disk)) return false;
  std::vector<nv::data::Att_Field_Def> cols;
  fields_ = nv::data::Read_CSV_Fields(file_.bytes, cols);
  // The blank first name makes the position in names_ equal the column number, which counts from
  // 1.
  names_.assign(1, std::string());
  for (int16_t k = 1; k <= fields_ && size_t(k) < cols.size(); ++k)
    names_.push_back(cols[size_t(k)].Field_Name);
  // No key column: the index holds the record starts only.
  lines_ = nv::data::CSV_DB_Build_Index(file_, 0, index_, fields_);
  return true;
}

std::string CsvRows::value(int32_t line, int16_t column) const {
  if (line < 1 || line > lines_) return "";
  return nv::data::CSV_DB_Read_Value(file_, column, index_.entries[size_t(line - 1)], fields_);
}

std::string CsvRows::entry(int16_t column) const {
  if (column < 1 || size_t(column) >= names_.size()) return "";
  return std::to_string(column) + " - " + names_[size_t(column)];
}

bool csv_assigned_columns_present(const CsvRows& csv,
                                  const std::vector<std::pair<std::string, std::string>>& assigned) {
  // The imports read a column by its number: one past the header's last
  // would give every record an empty value.
  for (const auto& [entry, item] : assigned) {
    const int16_t k = csv_column_of_entry(entry);
    // An entry without a number counts as unassigned and passes. A header column with a blank name
    // passes too, since its entry still reads like "3 - ".
    if (k == 0 || !csv.entry(k).empty()) continue;
    const std::string field = nv::shell::Buffer_To_Text(entry);
    nv::platform::msg_box(msg::assigned_field_missing(field, item), msg::kTitleError, NV_MB_CRITICAL);
    Import_Log_Line(msg::assigned_field_missing_log(field, item), "", "", 1);
    return false;
  }
  return true;
}

bool OptionLines::read(const std::string& path) {
  // Cleared before the file is opened, so after a failed read each line gives empty text or 0.
  lines_.clear();
  nv::platform::InputFile f(nv::model::find_file_on_disk(path), std::ios::binary);
  if (!f) return false;
  std::string l;
  // A settings file holds a few hundred short lines at most: the rest of a
  // damaged one is not read.
  while (lines_.size() < 4000 && std::getline(f, l)) {
    // Binary reading keeps the carriage return; it has to go before the closing quote can be seen
    // as the last character.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.size() > 1024) l.resize(1024);
    if (l.size() >= 2 && l.front() == '"' && l.back() == '"') l = l.substr(1, l.size() - 2);
    lines_.push_back(l);
  }
  return true;
}

std::string OptionLines::text(size_t line) const {
  return line >= 1 && line <= lines_.size() ? nv::shell::Buffer_To_Text(lines_[line - 1], 0) : std::string();
}

double OptionLines::num(size_t line) const {
  const double v = nv::shell::Text_To_Num(text(line));
  return std::isfinite(v) ? v : 0.0;
}

float OptionLines::single(size_t line) const {
  // The range is tested on the double, because converting one beyond a float's range is undefined:
  // 1e39 gives 0.
  const double v = num(line);
  return std::abs(v) <= std::numeric_limits<float>::max() ? float(v) : 0.0f;
}

int16_t OptionLines::whole(size_t line) const {
  // Halves round away from zero, so 2.5 gives 3; 40000 does not fit and gives 0.
  const double v = std::round(num(line));
  return v >= INT16_MIN && v <= INT16_MAX ? int16_t(v) : int16_t(0);
}

double csv_number(const std::string& text) {
  const double v = nv::shell::Text_To_Num(text);
  return std::isfinite(v) ? v : 0.0;
}

float csv_single(const std::string& text) {
  const double v = csv_number(text);
  return std::abs(v) <= std::numeric_limits<float>::max() ? float(v) : 0.0f;
}

// "12 - Length" gives 12. The digit loop stops once the number passes 32767, so a long run of
// digits cannot overflow and ends as 0.
int16_t csv_column_of_entry(const std::string& entry) {
  size_t i = entry.find_first_not_of(' ');
  int32_t k = 0;
  for (; i < entry.size() && entry[i] >= '0' && entry[i] <= '9' && k <= 32767; ++i)
    k = k * 10 + (entry[i] - '0');
  return k <= 32767 ? int16_t(k) : int16_t(0);
}

bool csv_record_pause(int32_t record) {
  // Record 0 is the header line, which the pipe import passes in as well.
  if (record < 1 || record % 10 != 0) return false;
  nv::platform::process_events();
  if (nv::shell::settings_globals().Dialog_Result != 0) return true;
  exchange_log().Record_Status = std::to_string(record);
  return false;
}

// Adds no line break of its own: the block must begin with one.
void append_import_note(const std::string& block) {
  std::string& notes = nv::shell::model_io_state().Notes;
  notes = nv::shell::Buffer_To_Text(notes, 1) + block;
}

std::string node_name_key(const std::string& name) {
  // Store names arrive in a fixed buffer, so the text ends at the first null character, before
  // trailing blanks are trimmed.
  std::string s = name.substr(0, name.find('\0'));
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return nv::platform::ascii_upper(s);
}

// Cells twice the tolerance wide keep a match within one cell of the point; a zero tolerance still
// gets a usable width.
PlaceIndex::PlaceIndex(double tolerance) : tol_(tolerance), cell_(tolerance > 0 ? tolerance * 2 : 1.0) {}

void PlaceIndex::add(int32_t record, double x, double y) {
  cells_[key(cell(x), cell(y))].push_back({record, x, y});
}

// The highest record wins, not the nearest, and 0 means none.
int32_t PlaceIndex::find(double x, double y) const {
  int32_t best = 0;
  const int64_t gx = cell(x), gy = cell(y);
  for (int64_t i = gx - 1; i <= gx + 1; ++i)
    for (int64_t j = gy - 1; j <= gy + 1; ++j) {
      auto it = cells_.find(key(i, j));
      if (it == cells_.end()) continue;
      for (const Entry& e : it->second) {
        if (e.record <= best || std::fabs(e.x - x) > tol_ || std::fabs(e.y - y) > tol_) continue;
        // The box test above lets corners through: with tolerance 5, offsets 4 and 4 pass it but
        // lie 5.66 away.
        if (static_cast<float>(std::hypot(e.x - x, e.y - y)) > static_cast<float>(tol_)) continue;
        best = e.record;
      }
    }
  return best;
}

int64_t PlaceIndex::cell(double v) const { return nv::platform::place_cell(v, cell_); }

// Two cells may share a key; that costs only extra comparisons, as find checks each entry's real
// distance.
uint64_t PlaceIndex::key(int64_t i, int64_t j) { return (uint64_t(i) * 0x9E3779B97F4A7C15ULL) ^ uint64_t(j); }

// Records are added in ascending order, and emplace never replaces an entry, so a shared name
// stays with its lowest record.
RunNodeIndex::RunNodeIndex(double tolerance) : places_(tolerance) {
  char none[64] = {};
  const int32_t n = static_cast<int32_t>(GetNdtVal(0, none, 368));
  for (int32_t i = 1; i <= n; ++i)
    if (int16_t(GetNdtChanged(i) & 0xFFFF) >= 0) add(i);
}

void RunNodeIndex::add(int32_t node) {
  char name[64] = {};
  GetNdtVal(node, name, 301);
  names_.emplace(node_name_key(std::string(name, sizeof name - 1)), node);
  places_.add(node, GetNdtVal(node, name, 321), GetNdtVal(node, name, 322));
}

// The key must already have been through node_name_key. If another node holds it, that node keeps
// it.
void RunNodeIndex::add(int32_t node, const std::string& given_key) {
  add(node);
  if (!given_key.empty()) names_.emplace(given_key, node);
}

int32_t RunNodeIndex::by_name(const std::string& key) const {
  auto it = names_.find(key);
  return it == names_.end() ? 0 : it->second;
}

}  // namespace nv::exchange
