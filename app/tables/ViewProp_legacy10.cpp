// Property tables of releases 10.0 to 10.2. Their records are the current
// ones, cut short (10.1, 10.2) or with narrower codes and no part number
// (10.0): each record is laid out as a current record and filled by the
// kind's current reader; what the release did not store gets the value the
// current table would show, each difference noted below.
#include <array>
#include <initializer_list>

#include "proptables/legacy_table_layouts.h"
#include "tables/ViewProp.h"

namespace nv::tables {

using namespace prop_codec;
namespace lg = legacy;

namespace {

struct Move {
  size_t from, to, width;
  size_t field = 0;  // a wider text field the bytes go into: the rest blank
};

// A current record of `length` bytes holding the old one's fields where
// the current layout keeps them; what is not moved is zero (no text, 0).
std::function<std::string(const std::string&)> laid_out(size_t length, std::initializer_list<Move> moves) {
  std::vector<Move> m(moves);
  return [length, m](const std::string& old) {
    std::string rec(length, '\0');
    for (const Move& v : m)
      if (v.from + v.width <= old.size()) {
        rec.replace(v.to, v.width, old, v.from, v.width);
        if (v.field > v.width) rec.replace(v.to + v.width, v.field - v.width, v.field - v.width, ' ');
      }
    return rec;
  };
}
// A record that is the current one cut short.
std::function<std::string(const std::string&)> cut(size_t length, size_t old_length) {
  return laid_out(length, {{0, 0, old_length}});
}

static_assert(sizeof(lg::Old_Pipe_100) == 358 && sizeof(lg::Old_Pipe_101) == 408);
static_assert(sizeof(lg::Old_Fitting_100) == 340);
static_assert(sizeof(lg::Old_Comp_100) == 344 && sizeof(lg::Old_Comp_101) == 384);

}  // namespace

std::pair<int32_t, int32_t> ViewProp::read_through_current(
    int16_t kind, int16_t start_row, const std::string& file, int32_t length,
    std::function<std::string(const std::string&)> to_current) {
  FlexGrid* g = grid(kind);
  const int32_t before = g->Rows();
  older_length_ = length;
  older_record_ = std::move(to_current);
  switch (kind) {
    case kPropPipe: Read_PLut(kind, start_row, file); break;
    case kPropReg: Read_RLUT(kind, start_row, file); break;
    case kPropComp: Read_CLUT(kind, start_row, file); break;
    case kPropValve: Read_VLUT(kind, start_row, file); break;
    case kPropWell: Read_WLUT(kind, start_row, file); break;
    default: Read_FLUT(kind, start_row, file); break;
  }
  older_length_ = 0;
  older_record_ = nullptr;
  if (start_row == 0) return {1, g->Rows() - 1};
  const int32_t added = g->Rows() - before;
  return {start_row < before ? start_row : before, added};
}

// ---- pipes: 10.1 is the current record up to the flow equation; 10.0 has
// a 20-character code and no part number, and a reserved field where 10.1
// keeps the pipe's standard text (so it shows none).

void ViewProp::Read_PLut_NV100(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_through_current(kind, start_row, file_name, 358,
                       laid_out(432, {{0, 0, 20, 40}, {20, 40, 66}, {86, 126, 160}, {356, 406, 2}}));
}
void ViewProp::Read_PLut_NV101(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_through_current(kind, start_row, file_name, 408, cut(432, 408));
}

// ---- regulators: 10.2 is the current record without the droop, 10.1 also
// without the cost; 10.0 has a 30-character code and no part number. The
// standard text is read where every release kept it (the current reader's
// place), as the upgrade of such a table keeps it, and so are the three
// numbers before the minimum differential pressure.

namespace {
void regulator_defaults(ViewProp& v, int16_t kind, std::pair<int32_t, int32_t> rows) {
  FlexGrid* g = v.grid(kind);
  for (int32_t r = rows.first; r < rows.first + rows.second; ++r) {
    // The droop's unit, which no older release stored.
    g->setTextMatrix(r, v.reg.droop_units, "Percent");
    g->set_cell_back_color(r, v.reg.droop_units, kLightYellow);
  }
}
}  // namespace

void ViewProp::Read_RLUT_NV100(int16_t kind, int16_t start_row, const std::string& file_name) {
  regulator_defaults(*this, kind,
                     read_through_current(kind, start_row, file_name, 382,
                                          laid_out(430, {{0, 0, 30, 40}, {30, 40, 112}, {142, 172, 160}, {302, 332, 40}})));
}
void ViewProp::Read_RLUT_NV101(int16_t kind, int16_t start_row, const std::string& file_name) {
  regulator_defaults(*this, kind,
                     read_through_current(kind, start_row, file_name, 412, cut(430, 412)));
}
void ViewProp::Read_RLUT_NV102(int16_t kind, int16_t start_row, const std::string& file_name) {
  regulator_defaults(*this, kind,
                     read_through_current(kind, start_row, file_name, 416, cut(430, 416)));
}

// ---- compressors: 10.1 is the current record without the cost per power
// unit (0.00); 10.0 has a 20-character code and no part number. The part
// number and standard text are read where the current reader reads them.

void ViewProp::Read_CLUT_NV100(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_through_current(kind, start_row, file_name, 344, laid_out(388, {{0, 0, 20, 40}, {20, 40, 44}, {64, 104, 280}}));
}
void ViewProp::Read_CLUT_NV101(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_through_current(kind, start_row, file_name, 384, cut(388, 384));
}

// ---- valves: 10.1 is the current record without the cost (0.00); 10.0
// has a 20-character code and no part number. The standard text is read
// where the current reader reads it.

void ViewProp::Read_VLUT_NV100(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_through_current(kind, start_row, file_name, 300, laid_out(344, {{0, 0, 20, 40}, {20, 40, 40}, {60, 100, 240}}));
}
void ViewProp::Read_VLUT_NV101(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_through_current(kind, start_row, file_name, 340, cut(344, 340));
}

// ---- wells: 10.1 is the current record; 10.0 has a 20-character code and
// no reserved text before the description.

void ViewProp::Read_WLUT_NV100(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_through_current(kind, start_row, file_name, 280, laid_out(324, {{0, 0, 20, 40}, {20, 40, 20}, {40, 80, 240}}));
}
void ViewProp::Read_WLUT_NV101(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_through_current(kind, start_row, file_name, 320, cut(324, 320));
}

// ---- fittings: 10.2 is the current record without the cost (0.00), and
// a fixed pressure drop is not stored in it (the value the current table
// keeps there is the release's equivalent diameter): "Pressure Drop" and
// "DP Units" stay empty. 10.0 has a 30-character code, no part number,
// and no method or symbol (equivalent length, no symbol).

void ViewProp::Read_FLUT_NV100(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_through_current(kind, start_row, file_name, 340,
                       laid_out(436, {{0, 0, 30, 40}, {30, 40, 36}, {66, 136, 32}, {98, 188, 160}}));
}
void ViewProp::Read_FLUT_NV102(int16_t kind, int16_t start_row, const std::string& file_name) {
  const auto rows = read_through_current(kind, start_row, file_name, 432, cut(436, 432));
  FlexGrid* g = grid(kind);
  for (int32_t r = rows.first; r < rows.first + rows.second; ++r) {
    if (fit.dp > 0) g->setTextMatrix(r, fit.dp, "");
    if (fit.dp_units > 0) g->setTextMatrix(r, fit.dp_units, "");
  }
}

}  // namespace nv::tables
