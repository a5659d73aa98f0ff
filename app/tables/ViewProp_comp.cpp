// The compressor kind: its 16 columns, its 388-byte records and the
// painting of the empirical method's parameter cells.
#include "base/text_conversion.h"
#include "proptables/table_codes.h"
#include "tables/ViewProp.h"

namespace nv::tables {

using namespace nv::platform;
using namespace prop_codec;

// Moves the compressor table between its grid and its file. The header pass hands the fields of
// comp to Make_Heading, and the reader, painter and writer then use those fields as column
// indices, so the headings must be built before any row is read, painted or saved. The reader
// fills a row and paints it; the painter works only from the row's equation text, and the list
// editor calls it again after a choice. The writer puts each cell back at the offset the reader
// took it from, so a change to one side needs the same change to the other.
void ViewProp::Make_Header_Compressor(int16_t kind) {
  FlexGrid* g = grid(kind);
  g->setRow(0);
  const double w = base_width();
  // Set to 1 only while no column count is recorded for the kind; the count stored at the end
  // makes later calls pass 0.
  const int16_t grow = Columns_Built[kind] == 0 ? 1 : 0;
  int32_t n = 0, record = 0;
  const int16_t C = flexAlignCenterCenter, L = flexAlignLeftCenter, R = flexAlignRightCenter, D = -1;
  CompColumns& k = comp;
  Make_Heading(g, n, "Record Number", -1, C, D, grow, record);
  Make_Heading(g, n, "Display", -1, C, L, grow, k.display);
  Make_Heading(g, n, "Size/Type Code", 2 * w, L, L, grow, k.code);
  Make_Heading(g, n, "Equation", 1.5 * w, L, D, grow, k.eq);
  Make_Heading(g, n, "Parameter 1", w, R, L, grow, k.param1);
  Make_Heading(g, n, "Parameter 2", w, R, L, grow, k.param2);
  Make_Heading(g, n, "Parameter 3", w, R, L, grow, k.param3);
  Make_Heading(g, n, "Fuel Consumption", -1, R, L, grow, k.fuel);
  Make_Heading(g, n, "Fuel Units", w, L, D, grow, k.fuel_units);
  Make_Heading(g, n, "Rated Power", w, R, L, grow, k.power);
  Make_Heading(g, n, "Power Units", w, L, D, grow, k.power_units);
  Make_Heading(g, n, "Part Number", 1.5 * w, L, D, grow, k.part);
  Make_Heading(g, n, "Cost Per Power Unit", -1, R, L, grow, k.cost);
  Make_Heading(g, n, "Description", 4 * w, L, D, grow, k.desc);
  Make_Heading(g, n, "Reference", 4 * w, L, D, grow, k.ref);
  Make_Heading(g, n, "Specification", 2 * w, L, D, grow, k.spec);
  Columns_Built[kind] = g->Cols();
}

// Fields are not in column order: the five singles run from offset 42 to 61, fuel units start at
// 62, power units at 72, the display flag sits at 82 and the cost comes last, at 384 to 387.
void ViewProp::Read_CLUT(int16_t kind, int16_t start_row, const std::string& file_name) {
  FlexGrid* g = grid(kind);
  const CompColumns& k = comp;
  // An older release read through this reader gives its own record
  // length and turns each record into a current one.
  read_rows(g, file_name, older_length_ ? older_length_ : 388, start_row,
            [&](int32_t row, const std::string& raw) {
    // The conversion has to come before any field is taken, since the offsets below are those of
    // the current record.
    const std::string r = older_record_ ? older_record_(raw) : raw;
    g->setTextMatrix(row, k.display, get_i16(r, 82) != 0 ? "Yes" : "No");
    g->setTextMatrix(row, k.code, get_text(r, 0, 40));
    g->setTextMatrix(row, k.eq, Comp_Method_Name(get_i16(r, 40)));
    g->setTextMatrix(row, k.param1, format_single(get_f32(r, 42)));
    g->setTextMatrix(row, k.param2, format_single(get_f32(r, 46)));
    g->setTextMatrix(row, k.param3, format_single(get_f32(r, 50)));
    g->setTextMatrix(row, k.fuel, format_single(get_f32(r, 54)));
    g->setTextMatrix(row, k.fuel_units, get_text(r, 62, 10));
    g->setTextMatrix(row, k.power, format_single(get_f32(r, 58)));
    g->setTextMatrix(row, k.power_units, get_text(r, 72, 10));
    g->setTextMatrix(row, k.part, get_text(r, 84, 20));
    g->setTextMatrix(row, k.desc, get_text(r, 104, 80));
    g->setTextMatrix(row, k.ref, get_text(r, 184, 80));
    // number_column gives the cost this same pattern, so an edited cost takes the form of a loaded
    // one.
    g->setTextMatrix(row, k.cost, format_kept(get_f32(r, 384), "0.00"));
    g->setTextMatrix(row, k.spec, get_text(r, 304, 40));
    // Must follow the equation and parameter cells: it reads the first and empties the others
    // unless the method code is 1. Painted earlier, the row would get its parameters back.
    Paint_Clut_Cols(row);
  });
}

// Leaving the empirical method empties the three parameters, and choosing it again restores only
// the background, not the numbers.
void ViewProp::Paint_Clut_Cols(int32_t row) {
  FlexGrid* g = grid(kPropComp);
  // The writer's reading of the method, so that what shows unshaded is
  // what is saved as the empirical method ("EMPIRICAL" too).
  const bool empirical = Comp_Method_Code(cell(g, row, comp.eq)) == 1;
  for (int32_t c : {comp.param1, comp.param2, comp.param3}) {
    // Column 0 holds the record number, so an index of 0 or less names no parameter column.
    if (c <= 0) continue;
    if (empirical) {
      g->set_cell_back_color(row, c, g->BackColor());
    } else {
      g->set_cell_back_color(row, c, kLightCyan);
      g->setTextMatrix(row, c, "");
    }
  }
}

bool ViewProp::Write_Clut(int16_t kind, const std::string& file_name) {
  FlexGrid* g = grid(kind);
  const CompColumns& k = comp;
  return write_rows(g, file_name, kind, Table_Locked[kind], [&](int32_t r, std::string& rec) {
    put_i16(rec, 82, yes_no_code(cell(g, r, k.display)));
    put_text(rec, 0, 40, cell(g, r, k.code));
    // The method is saved as a code worked out from the cell's text, which the reader turns back
    // into a name.
    put_i16(rec, 40, Comp_Method_Code(nv::shell::Buffer_To_Text(cell(g, r, k.eq))));
    put_f32(rec, 42, cell_num(g, r, k.param1));
    put_f32(rec, 46, cell_num(g, r, k.param2));
    put_f32(rec, 50, cell_num(g, r, k.param3));
    put_f32(rec, 54, cell_num(g, r, k.fuel));
    put_text(rec, 62, 10, cell(g, r, k.fuel_units));
    put_f32(rec, 58, cell_num(g, r, k.power));
    put_text(rec, 72, 10, cell(g, r, k.power_units));
    put_text(rec, 84, 20, cell(g, r, k.part));
    put_text(rec, 104, 80, cell(g, r, k.desc));
    put_text(rec, 184, 80, cell(g, r, k.ref));
    put_f32(rec, 384, cell_num(g, r, k.cost));
    put_text(rec, 304, 40, cell(g, r, k.spec));
    return true;
  });
}

}  // namespace nv::tables
