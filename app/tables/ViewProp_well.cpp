// The well kind: its seven columns and its 324-byte records.
#include "base/text_conversion.h"
#include "proptables/table_codes.h"
#include "tables/ViewProp.h"

namespace nv::tables {

using namespace nv::platform;
using namespace prop_codec;

// Builds the well grid's headings and carries its rows to and from fixed-length records. The
// heading pass hands the fields of `well` to Make_Heading, and reading and writing find their
// cells through the same fields, so it has to run first. `grow` is 1 only while no columns are
// recorded for the kind. The two record callbacks mirror each other's offsets and must be changed
// together.
void ViewProp::Make_Header_Well(int16_t kind) {
  FlexGrid* g = grid(kind);
  g->setRow(0);
  const double w = base_width();
  const int16_t grow = Columns_Built[kind] == 0 ? 1 : 0;
  int32_t n = 0, record = 0;
  const int16_t C = flexAlignCenterCenter, L = flexAlignLeftCenter, R = flexAlignRightCenter, D = -1;
  WellColumns& k = well;
  Make_Heading(g, n, "Record Number", -1, C, D, grow, record);
  Make_Heading(g, n, "Display", -1, C, L, grow, k.display);
  Make_Heading(g, n, "Size/Type Code", 1.5 * w, L, L, grow, k.code);
  Make_Heading(g, n, "Coefficient", w, R, L, grow, k.coefficient);
  Make_Heading(g, n, "Exponent", w, R, L, grow, k.exponent);
  Make_Heading(g, n, "Description", 4 * w, L, D, grow, k.desc);
  Make_Heading(g, n, "Reference", 4 * w, L, D, grow, k.ref);
  Columns_Built[kind] = g->Cols();
}

void ViewProp::Read_WLUT(int16_t kind, int16_t start_row, const std::string& file_name) {
  FlexGrid* g = grid(kind);
  const WellColumns& k = well;
  // An older release read through this reader gives its own record
  // length and turns each record into a current one.
  read_rows(g, file_name, older_length_ ? older_length_ : 324, start_row,
            [&](int32_t row, const std::string& raw) {
    // Conversion comes first because the offsets below belong to the current record.
    const std::string r = older_record_ ? older_record_(raw) : raw;
    g->setTextMatrix(row, k.display, get_i16(r, 58) != 0 ? "Yes" : "No");
    g->setTextMatrix(row, k.code, get_text(r, 0, 40));
    // The code fills bytes 0 to 39 and this number starts at 42, so bytes 40 and 41 are skipped
    // here and in the writer.
    g->setTextMatrix(row, k.coefficient, format_single(get_f32(r, 42)));
    g->setTextMatrix(row, k.exponent, format_single(get_f32(r, 46)));
    g->setTextMatrix(row, k.desc, get_text(r, 80, 80));
    g->setTextMatrix(row, k.ref, get_text(r, 160, 80));
  });
}

// Unlike the valve writer, this callback accepts each row it is given, so the grid needs no second
// reading after a save.
bool ViewProp::Write_Wlut(int16_t kind, const std::string& file_name) {
  FlexGrid* g = grid(kind);
  const WellColumns& k = well;
  return write_rows(g, file_name, kind, Table_Locked[kind], [&](int32_t r, std::string& rec) {
    put_text(rec, 0, 40, cell(g, r, k.code));
    put_f32(rec, 42, cell_num(g, r, k.coefficient));
    put_f32(rec, 46, cell_num(g, r, k.exponent));
    // The Yes or No cell goes back to the two bytes at 58 that the reader tests against zero.
    put_i16(rec, 58, yes_no_code(cell(g, r, k.display)));
    put_text(rec, 80, 80, cell(g, r, k.desc));
    put_text(rec, 160, 80, cell(g, r, k.ref));
    return true;
  });
}

}  // namespace nv::tables
