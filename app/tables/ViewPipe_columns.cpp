// The columns of the pipe table: the 45 model-data columns and the fixed
// columns of the attribute tab, each with its caption, width, alignment
// and field code.
#include <cstring>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "model/header_file.h"
#include "platform/num_text.h"
#include "platform/qt/twips.h"
#include "proptables/table_codes.h"
#include "proptables/table_seams.h"
#include "store/nv10gdi.h"
#include "tables/att_link.h"
#include "tables/ViewPipe.h"
#include "tables/table_window.h"

namespace nv::tables {

using namespace nv::platform;

namespace {

// Make_Header tests only for Before. None and After both put the second part behind the first, so
// a None column such as "SMYS" can still gain a unit.
enum class Added { None, After, Before };

// One model-data column. The width becomes the measured text plus two blanks, times the factor:
// 800 twips at 1.25 give 1000.
struct ColumnSpec {
  // Stored as the column's ColData, by which Set_Col_Text picks the value to show.
  int32_t code;
  const char* first;
  const char* added;  // with Added::After or Before; nullptr for a computed part
  Added where;
  const char* width_text;  // nullptr: the first part
  double factor;
  int16_t align;  // -1 the grid's default
  bool header_left;
};

constexpr int16_t L = flexAlignLeftCenter, C = flexAlignCenterCenter, R = flexAlignRightCenter;

// Columns 1 to 44; column 0 (Record Number) and 28 (the drop per length)
// are measured their own way.
constexpr ColumnSpec kColumns[] = {
    {78, "Record ", "Number", Added::After, nullptr, 1, C, true},
    {2, "From Node", nullptr, Added::None, nullptr, 1.25, L, false},
    {3, "To Node", nullptr, Added::None, nullptr, 1.5, L, false},
    {1, "Internal", " ID Number", Added::After, nullptr, 1.5, L, false},
    {17, "Facility Type", nullptr, Added::None, nullptr, 2, L, false},
    {4, "Hydraulic", " Type", Added::After, nullptr, 1.75, L, false},
    {6, "Status", nullptr, Added::None, nullptr, 1, C, false},
    {5, "Flow Equation", nullptr, Added::None, nullptr, 1.5, L, false},
    {7, "Size/Type Code", nullptr, Added::None, nullptr, 1, L, false},
    {35, "Inside Diameter", nullptr, Added::None, nullptr, 1, R, true},
    {38, "Roughness", nullptr, Added::None, nullptr, 1, R, true},
    {49, "D/R Units", nullptr, Added::None, nullptr, 1, L, false},
    {8, "Sizing", "Allow ", Added::Before, "Sizing", 1, C, false},
    {34, "Sizing Group", nullptr, Added::None, nullptr, 1.5, L, false},
    {9, "Length", nullptr, Added::None, nullptr, 2, R, true},
    {18, "Attached", " Fittings", Added::After, nullptr, 1, R, true},
    {19, "Equivalent", " Length", Added::After, nullptr, 1, R, true},
    {10, "Length Units", nullptr, Added::None, nullptr, 1.25, L, false},
    {11, "Efficiency,", nullptr, Added::After, nullptr, 1, R, true},
    {63, "Total Eff,", nullptr, Added::After, nullptr, 1, R, true},
    {12, "Flow Rate", nullptr, Added::None, nullptr, 1, R, true},
    {13, "Q Units", nullptr, Added::None, nullptr, 1.6, L, false},
    {33, "Velocity,", nullptr, Added::After, nullptr, 1.25, R, true},
    {65, "Reynolds", " Number", Added::After, nullptr, 1.25, R, true},
    {39, "Volume,", nullptr, Added::After, nullptr, 1.25, R, true},
    {50, "Inlet", " Pressure", Added::After, nullptr, 2, R, true},
    {51, "Outlet", " Pressure", Added::After, nullptr, 1.5, R, true},
    {14, "Pressure", " Drop", Added::After, nullptr, 1.15, R, true},
    {44, "", nullptr, Added::None, nullptr, 1, R, true},
    {40, "Average", " Pressure", Added::After, nullptr, 1.25, R, true},
    {68, "Hoop Stress", nullptr, Added::None, nullptr, 1, R, true},
    {69, "SMYS", nullptr, Added::None, nullptr, 1.5, R, true},
    {76, "MAOP", nullptr, Added::None, nullptr, 1.5, R, true},
    {15, "Pressure Units", nullptr, Added::None, "Atmosphere", 1.5, L, false},
    {70, "% SMYS", nullptr, Added::None, nullptr, 1.25, R, true},
    {16, "Compressibility", "Average ", Added::Before, "Compressibility", 1, R, true},
    {88, "Control Style", nullptr, Added::None, nullptr, 1, -1, true},
    {20, "Set Pressure", nullptr, Added::None, nullptr, 1, R, true},
    {21, "Set Pressure Units", nullptr, Added::None, nullptr, 1, L, false},
    {111, "Valve Opening, %", nullptr, Added::None, nullptr, 1, R, true},
    {112, "Number ", " Of Wells", Added::After, nullptr, 1, R, true},
    {113, "Well Equation", " Coefficient", Added::After, nullptr, 1, R, true},
    {114, "Well Equation", " Exponent", Added::After, nullptr, 1, R, true},
    {22, "Customer", " Count", Added::After, nullptr, 1, R, true},
    {87, "Edit Date", nullptr, Added::None, "XX/XX/XXXX", 1, L, true},
};
// Make_Header loops to a literal 45, so a column added or removed here must change both numbers.
static_assert(sizeof kColumns / sizeof kColumns[0] == 45);

int32_t round_twips(double v) {
  int32_t out = 0;
  to_int32_half_even(v, out);
  return out;
}

// The widest record number the table can show. The star holds room for the mark Set_Col_Text puts
// behind a changed record: 1250 pipes measure as "1250* ".
std::string record_count_text() {
  char none[2] = {};
  return vb_cstr(GetPdtVal(0, none, 100)) + "* ";
}

// The unit of the pipes' drops and stresses when every pipe shares one: a
// difference of two pressures, labelled "PSI" where the row's pressures
// (the "Pressure Units" column) are gauge. Empty when the pipes differ.
std::string shared_difference_unit() {
  char buf[64] = {};
  // Record 0 with code 100 gives the number of pipes, not a value of one pipe.
  const int32_t pipes = static_cast<int32_t>(GetPdtVal(0, buf, 100));
  std::string shared;
  for (int32_t r = 1; r <= pipes; ++r) {
    // A record with a negative change mark has no say in the shared unit.
    if (static_cast<int16_t>(GetPdtChanged(r)) < 0) continue;
    // Zeros behind the blanks let strnlen stop inside the buffer even when the field fills its
    // whole width.
    std::memset(buf, 0, sizeof buf);
    std::memset(buf, ' ', 11);
    GetPdtVal(r, buf, 15);
    const std::string unit = nv::shell::Pressure_Difference_Unit(
        nv::shell::Buffer_To_Text(std::string_view(buf, strnlen(buf, sizeof buf - 1))));
    // A pipe without a unit neither sets nor breaks the shared one: psi, blank, psi still gives
    // psi.
    if (unit.empty()) continue;
    if (shared.empty())
      shared = unit;
    else if (unit != shared)
      return {};
  }
  // Also empty when no pipe named a unit; the captions then go without one.
  return shared;
}

}  // namespace

// Besides the columns this sets Hyd_Type_Col and Drop_Length_Factor, the latter used by
// Set_Col_Text for code 44. Pipe_View_Formats must be filled before, since the caption of that
// column is formatted with it. A change of units or of the drop's base length needs a new call, or
// captions and cells disagree.
void ViewPipe::Make_Header() {
  FlexGrid* g = GRD(0);
  g->setRowHeightMin(control_height(GRD_LST()));
  std::string volume_label;
  nv::shell::Flow_Volume_Unit(nv::shell::model_values().Unit_Names[4], volume_label);
  const auto& h = nv::model::header_globals();
  const auto& values = nv::shell::model_values();
  const std::string difference_unit = shared_difference_unit();
  // The fixed columns are released before the grid shrinks to one column, so their count never
  // exceeds the columns present. The loop fixes them again once there are three.
  g->setFixedCols(0);
  g->setCols(1);
  for (int32_t c = 0; c < 45; ++c) {
    const ColumnSpec& spec = kColumns[c];
    if (c > 0) g->setCols(c + 1);
    std::string first = spec.first, rest;
    // The four computed captions end their first part with a comma in kColumns, so the unit
    // follows after a blank.
    if (spec.code == 11 || spec.code == 63)
      rest = " " + h.Efficiency_Unit_Name;
    else if (spec.code == 33)
      rest = " " + h.Velocity_Unit_Name;
    else if (spec.code == 39)
      rest = " " + volume_label;
    else if (spec.added)
      rest = spec.added;
    if (spec.code == 44) {
      // The base length of the drop column. Set_Col_Text makes the same test on it: above 0 the
      // cells hold the drop per that length, otherwise the whole drop, so caption and cells must
      // keep one rule.
      const float b = values.Decimals_Table[12];
      if (b > 0) {
        first = "Drop Per " + format_number(b, Pipe_View_Formats[3]) + " " + values.Unit_Names[15];
        const double f = nv::shell::Get_Unit_Factor("LUS", values.Unit_Names[15]);
        // The inverse of the unit's factor, a divisor in the cells: a factor of 0.5 gives 2. A
        // factor of 0 leaves the former value and avoids a division by zero.
        if (f != 0) Drop_Length_Factor = static_cast<float>(1.0 / f);
      } else {
        first = "Total Drop";
      }
    }
    // A drop and a stress are differences, not gauge pressures like the
    // rest of the row: their captions name their own unit.
    const bool difference = spec.code == 14 || spec.code == 44 || spec.code == 68 || spec.code == 69;
    if (difference && !difference_unit.empty()) rest += ", " + difference_unit;
    if (spec.align >= 0) g->setColAlignment(c, spec.align);
    // Taken after the code 44 caption is built, so that column is measured on its real text. Units
    // and second parts do not count towards a width.
    std::string width_text = spec.width_text ? spec.width_text : first;
    double factor = spec.factor;
    if (spec.code == 78) {
      const std::string count = record_count_text();
      width_text = text_width(count) > text_width("Record ") ? count : std::string("Record ");
      factor = 1;
    }
    // With Before, "Allow " and "Sizing" give "Allow Sizing".
    const std::string caption = spec.where == Added::Before ? rest + first : first + rest;
    set_header_cell(g, c, caption, spec.header_left);
    g->setColWidth(c, round_twips(text_width(width_text + "  ") * factor));
    g->setColData(c, spec.code);
    // Code 3 is the third column, the first moment at which three columns exist to be fixed.
    if (spec.code == 3) g->setFixedCols(3);
    if (spec.code == 4) Hyd_Type_Col = static_cast<int16_t>(c);
  }
  // The current cell goes to the first scrolling column of the first data row; a grid with only
  // its header has no such row.
  if (g->Rows() > 1) {
    g->setRow(1);
    g->setCol(g->FixedCols());
  }
}

// Five columns always stand here; those of the attribute link follow when it is open. Their codes
// are 2000 plus the index in the link's own list, and att_cell_text and Save_Att_Data subtract
// 2000 to find the entry again.
void ViewPipe::Make_Header_Att() {
  FlexGrid* g = GRD(1);
  g->setRowHeightMin(control_height(GRD_LST()));
  g->setFixedCols(0);
  g->setCols(1);
  const std::string count = record_count_text();
  const std::string t = text_width(count) > text_width("Record ") ? count : std::string("Record ");
  g->setColAlignment(0, flexAlignCenterCenter);
  set_header_cell(g, 0, "Record Number", true);
  g->setColWidth(0, text_width(t + "  "));
  g->setColData(0, 78);
  struct Fixed {
    int32_t code;
    // Only this part sets the width, so "Link ID Number" is measured on "Link" times 2.5.
    const char* measured;
    const char* caption;
    double factor;
  };
  const Fixed fixed[] = {{2, "From Node", "From Node", 1.25},
                         {3, "To Node", "To Node", 1.5},
                         {1, "Internal", "Internal ID Number", 1.5},
                         {43, "Link", "Link ID Number", 2.5}};
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t c = i + 1;
    g->setCols(c + 1);
    // The fourth column exists by now, so the record number and both node names can be fixed with
    // one column left to scroll.
    if (c == 3) g->setFixedCols(3);
    g->setColAlignment(c, flexAlignLeftCenter);
    set_header_cell(g, c, fixed[i].caption, false);
    g->setColWidth(c, round_twips(text_width(std::string(fixed[i].measured) + "  ") * fixed[i].factor));
    g->setColData(c, fixed[i].code);
  }
  // The attribute columns follow only while the pipes' attribute link is
  // attached and open.
  const AttSettings& att = Att_Settings_Of(1);
  if (att.attached != 0 && att.database_open != 0) {
    // The mean width of a letter, used to turn a field's size in characters into twips: a mean of
    // 100 and a size of 20 give 2000.
    const double w = text_width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0;
    auto add = [&](const std::string& caption, int32_t width, int16_t align, int32_t code) {
      const int32_t c = g->Cols();
      g->setCols(c + 1);
      g->setColAlignment(c, align);
      set_header_cell(g, c, caption, true);
      g->setColWidth(c, width);
      g->setColData(c, code);
    };
    add("Link To Database", text_width("Database  "), flexAlignCenterCenter, 58);
    const int16_t t = att.Att_File_Type;
    if (t == 2 || t == 3 || t == 8) {
      for (size_t i = 0; i < att.fields.size(); ++i) {
        const AttField& f = att.fields[i];
        const std::string name = nv::shell::Buffer_To_Text(f.name);
        // The key field gets no column, but the codes still count it: with the key at index 0 the
        // first column has code 2001.
        if (name == att.key_field) continue;
        // Types 10 and 18 are the ones att_cell_text leaves as text, so their size sets the width;
        // the others are measured on their name.
        const int32_t width = f.type == 10 || f.type == 18 ? round_twips(w * f.size)
                                                           : round_twips(text_width(name + "  ") * 1.5);
        add(name, width, flexAlignLeftCenter, 2000 + static_cast<int32_t>(i));
      }
    } else if (t == 6 || t == 7 || t == 9) {
      // Element 0 is passed over, as att_cell_text and Save_Att_Data refuse an index below 1.
      for (size_t i = 1; i < att.definitions.size(); ++i) {
        const AttDefinition& d = att.definitions[i];
        if (d.display == 0) continue;
        const int32_t tw2 = text_width(d.display_text + "  ");
        int32_t width = round_twips(tw2 * 1.5);
        int16_t align = flexAlignRightCenter;
        if (d.type == 10) {
          // At most 40 letters wide, yet never narrower than 1.3 times the caption. With a mean
          // letter of 100 and a caption of 1000, a width of 60 gives 4000 and a width of 5 gives
          // 1300.
          width = std::max(round_twips(w * std::min<int16_t>(d.width, 40)), round_twips(tw2 * 1.3));
          align = flexAlignLeftCenter;
        } else if (d.type == 3 && !d.data_list.empty()) {
          width = round_twips(tw2 * 1.3);
          align = flexAlignLeftCenter;
        }
        // Hidden definitions leave gaps in the codes. Set_Col_Text takes 2000 to 2999 as attribute
        // codes, so an index above 999 would fall outside them.
        add(d.display_text, width, align, 2000 + static_cast<int32_t>(i));
      }
    }
  }
  if (g->Rows() > 1) {
    g->setRow(1);
    g->setCol(g->FixedCols());
  }
}

}  // namespace nv::tables
