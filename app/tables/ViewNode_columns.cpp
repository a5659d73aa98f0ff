// The columns of the node table: 34 model-data columns (33 without the Z
// coordinate) and the attribute tab's columns by the kind of the node
// attribute source, each with its caption, width, alignment and field code.
#include <cmath>

#include "base/shell_globals.h"
#include "base/unit_factors.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/qt/twips.h"
#include "proptables/table_seams.h"
#include "store/nv10gdi.h"
#include "tables/ViewNode.h"
#include "tables/att_link.h"
#include "tables/table_window.h"

namespace nv::tables {

using namespace nv::platform;

namespace {

// One table row describes one column, and Make_Header turns the rows into grid columns from left
// to right. The code goes into the grid's column data, and it is what identifies a column, since
// the position can shift.
struct ColumnSpec {
  int32_t code;
  const char* first;
  const char* second;      // appended; "@n" the unit of header item n, "@c" the coordinate unit
  const char* width_text;  // nullptr: the first part
  int16_t align;
  bool header_left;
};

constexpr int16_t L = flexAlignLeftCenter, C = flexAlignCenterCenter, R = flexAlignRightCenter;

// Column 0 (the record number) and 12 ("Base Load Known") are measured
// their own way.
constexpr ColumnSpec kColumns[] = {
    {0, "Record ", "Number", nullptr, C, true},
    {301, "Name", "", "AAAAAAAAAAAAAAAAAAAA", L, false},
    {377, "Internal", " ID Number", nullptr, L, false},
    {302, "Pressure", "", nullptr, R, true},
    {304, "Pressure Units", "", nullptr, L, false},
    {303, "Pressure", " Known", nullptr, C, false},
    {305, "Base Load", "", nullptr, R, true},
    {310, "External Load", "", nullptr, R, true},
    {341, "External Load", " (Fixed)", nullptr, R, true},
    {335, "Total Load", "", nullptr, R, true},
    {375, "Flow Error", "", nullptr, R, true},
    {309, "Load Units", "", nullptr, L, false},
    {306, "Known", "", nullptr, C, false},
    {307, "Adjust Base ", "Load By DF", nullptr, C, false},
    {308, "Base Load", " Status", nullptr, C, false},
    {311, "Adjust Ext ", "Load By DF", nullptr, C, false},
    {312, "External", " Load Status", nullptr, C, false},
    {345, "Elevation,", "@4", nullptr, R, true},
    {316, "Atm Pressure,", "@atm", nullptr, R, true},
    {314, "Temperature,", "@3", nullptr, R, true},
    {315, "Temp", " Known", nullptr, C, false},
    {318, "Specific", " Gravity", nullptr, R, true},
    {317, "Viscosity,", "@5", nullptr, R, true},
    {320, "Heating Value,", "@9", nullptr, R, true},
    {319, "Specific", " Heat", nullptr, R, true},
    {333, "Gas Prop", " Known", nullptr, C, false},
    {321, "X-Coordinate,", "@c", nullptr, R, true},
    {322, "Y-Coordinate,", "@c", nullptr, R, true},
    {313, "Z-Coordinate,", "@c", nullptr, R, true},
    {381, "Calibration Type", "", nullptr, L, false},
    {380, "Calibration Value", "", nullptr, R, true},
    {382, "Calibration", " Difference", nullptr, R, true},
    {383, "Calibration", " Difference, %", nullptr, R, true},
    {359, "Edit Date", "", "XX/XX/XXXX", L, true},
};
// The division counts the table's rows at compile time, so adding or removing a column stops the
// build until this number is changed too.
static_assert(sizeof kColumns / sizeof kColumns[0] == 34);

// The result starts at 0, which is what the caller gets if the conversion stores nothing.
int32_t round_twips(double v) {
  int32_t out = 0;
  to_int32_half_even(v, out);
  return out;
}

// Sizing text for the record number column. The added "* " leaves room beyond the digits.
std::string record_count_text() {
  char none[2] = {};
  return vb_cstr(GetNdtVal(0, none, 368)) + "* ";
}

// The unit names the header loader keeps from header items 3, 4, 5 and 9,
// and the atmosphere's, the base pressure's of item 1.
std::string unit_part(const char* second) {
  // A text that matches none of the keys comes back unchanged, so " Known" or an empty second part
  // passes straight into the caption. The unit texts start with a space: "Elevation," with "@4"
  // becomes "Elevation, " and the unit name.
  const std::string s = second;
  const auto& h = nv::model::header_globals();
  if (s == "@c") return " " + nv::shell::model_values().Coord_Units;
  if (s == "@atm") return " " + nv::model::Patm_Unit_Name();
  if (s == "@3") return " " + nv::shell::model_values().Temperature_Unit_Name;
  if (s == "@4") return " " + h.Elevation_Unit_Name;
  if (s == "@5") return " " + h.Viscosity_Unit_Name;
  if (s == "@9") return " " + h.Heating_Value_Unit_Name;
  return s;
}

bool three_d() { return nv::model::graphic_settings().view(20, 0) != 0; }

}  // namespace

// The counter c advances only for columns that are really made, so leaving out Z closes the gap:
// code 381 stands in column 29 with Z and in column 28 without it.
void ViewNode::Make_Header() {
  FlexGrid* g = GRD(0);
  g->setRow(0);
  g->setRowHeightMin(control_height(GRD_LST()));
  // The caption row gets twice the height of a data row, which can only be measured when row 1
  // exists.
  if (g->Rows() > 1) g->setRowHeight(0, 2 * g->RowHeight(1));
  // The fixed column is released before the grid shrinks to one column and is set again after the
  // loop, so there are never as many fixed columns as columns.
  g->setFixedCols(0);
  g->setCols(1);
  const bool z = three_d();
  int32_t c = 0;
  for (const ColumnSpec& spec : kColumns) {
    if (spec.code == 313 && !z) continue;
    if (c > 0) g->setCols(c + 1);
    g->setColAlignment(c, spec.align);
    std::string width_text = spec.width_text ? spec.width_text : spec.first;
    if (spec.code == 0) {
      // The wider of the two texts decides, so a long record count widens the column and a short
      // one still leaves room for "Record ".
      const std::string count = record_count_text();
      width_text = text_width(count) > text_width("Record ") ? count : std::string("Record ");
    }
    // The unit is part of the caption but not of the width, which is measured on the first part or
    // on the sizing text alone.
    std::string caption = std::string(spec.first) + unit_part(spec.second);
    // The width is "Known"'s; the caption then gets its first words.
    if (spec.code == 306) caption = "Base Load " + caption;
    set_header_cell(g, c, caption, spec.header_left);
    g->setColWidth(c, text_width(width_text + "  "));
    g->setColData(c, spec.code);
    ++c;
  }
  g->setFixedCols(1);
  if (g->Rows() > 1) {
    g->setRow(1);
    g->setCol(g->FixedCols());
  }
}

// Columns 0 to 2 are the same for every source apart from the caption and width of column 1. The
// source's own fields follow from column 3, and a type not handled below leaves just these three.
void ViewNode::Make_Header_Att() {
  FlexGrid* g = GRD(1);
  g->setRow(0);
  g->setRowHeightMin(control_height(GRD_LST()));
  g->setFixedCols(0);
  g->setCols(1);
  const AttSettings& att = Att_Settings_Of(2);
  // The average width of one letter, used further down to turn a field length into a column width.
  const double a = text_width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0;
  const std::string count = record_count_text();
  const std::string t = text_width(count) > text_width("Record ") ? count : std::string("Record ");
  g->setColAlignment(0, flexAlignCenterCenter);
  set_header_cell(g, 0, "Record Number", true);
  g->setColWidth(0, text_width(t + "  "));
  g->setColData(0, 0);
  g->setCols(2);
  g->setColAlignment(1, flexAlignLeftCenter);
  if (att.Att_File_Type == 6) {
    set_header_cell(g, 1, "Name", false);
    // This width is copied from the model-data grid, where Make_Header sets it, so that header has
    // to be built first.
    g->setColWidth(1, GRD(0)->ColWidth(1));
  } else {
    set_header_cell(g, 1, "Link ID Number", false);
    g->setColWidth(1, round_twips(text_width("Link  ") * 2.5));
  }
  g->setColData(1, 344);
  g->setCols(3);
  g->setColAlignment(2, flexAlignCenterCenter);
  set_header_cell(g, 2, "Link To Database", true);
  g->setColWidth(2, text_width("Database  "));
  g->setColData(2, 348);
  // Appends one column at the right end. A negative alignment or a width of 0 leaves the grid's
  // own setting in place.
  auto add = [&](int32_t code, const std::string& caption, int32_t width, int16_t align) {
    const int32_t c = g->Cols();
    g->setCols(c + 1);
    if (align >= 0) g->setColAlignment(c, align);
    set_header_cell(g, c, caption, true);
    if (width > 0) g->setColWidth(c, width);
    g->setColData(c, code);
  };
  const int16_t type = att.Att_File_Type;
  if (type == 2 || type == 3 || type == 8) {
    // These fields count from 0, so the first one gets code 3000. The two loops below skip entry 0
    // and begin at 3001.
    for (size_t k = 0; k < att.table_fields.size(); ++k) {
      const AttField& f = att.table_fields[k];
      // Types 10 and 18 are sized by field length, capped at 40 letters: a size of 12 gives 12
      // average letters, a size of 255 gives 40. Other types are sized by their name.
      if (f.type == 10 || f.type == 18)
        add(3000 + int32_t(k), f.name, round_twips(a * std::min<int>(f.size, 40)), L);
      else
        add(3000 + int32_t(k), f.name, round_twips(text_width(f.name + "  ") * 1.25), R);
    }
  } else if (type == 6) {
    for (size_t i = 1; i < att.fields.size(); ++i) {
      const AttField& f = att.fields[i];
      // A field that is not shown gets no column but keeps its number. With field 2 left out the
      // codes run 3001, 3003, so code minus 3000 still indexes att.fields.
      if (f.shown == 0) continue;
      const int32_t caption_w = text_width(f.caption + "  ");
      // The larger of field length and caption wins here, so a short field does not cut off a long
      // caption.
      if (f.type == 10)
        add(3000 + int32_t(i), f.caption,
            std::max(round_twips(a * std::min<int>(f.size, 40)), round_twips(caption_w * 1.3)), L);
      else if (f.type == 3 && !f.data_list.empty())
        add(3000 + int32_t(i), f.caption, round_twips(caption_w * 1.3), L);
      else
        add(3000 + int32_t(i), f.caption, round_twips(caption_w * 1.5), R);
    }
  } else if (type == 11) {
    for (size_t i = 1; i < att.fields.size(); ++i) add(3000 + int32_t(i), att.fields[i].name, 0, -1);
  }
  g->setFixedCols(1);
  if (g->Rows() > 1) {
    g->setRow(1);
    g->setCol(g->FixedCols());
  }
}

}  // namespace nv::tables
