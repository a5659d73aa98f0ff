// The valve kind: its 13 columns and its 344-byte records. Saving leaves
// out the rows of the regulator-type equations older tables held.
#include "base/text_conversion.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "proptables/table_messages.h"
#include "tables/ViewProp.h"

namespace nv::tables {

using namespace nv::platform;
using namespace prop_codec;

// Keeps the valve grid and its table file in step through one shared set of column positions. The
// heading pass hands the fields of `valve` to Make_Heading, and the reader and writer then address
// cells through those same fields, so the headings must be built before rows are read or saved.
// While Columns_Built is zero `grow` is 1; once the column count is stored there, a later pass
// gets 0. The reader and writer use matching byte offsets, so a field moved in one must be moved
// in the other.
void ViewProp::Make_Header_Valve(int16_t kind) {
  FlexGrid* g = grid(kind);
  g->setRow(0);
  const double w = base_width();
  const int16_t grow = Columns_Built[kind] == 0 ? 1 : 0;
  int32_t n = 0, record = 0;
  const int16_t C = flexAlignCenterCenter, L = flexAlignLeftCenter, R = flexAlignRightCenter, D = -1;
  ValveColumns& k = valve;
  Make_Heading(g, n, "Record Number", -1, C, D, grow, record);
  Make_Heading(g, n, "Display", -1, C, L, grow, k.display);
  Make_Heading(g, n, "Size/Type Code", -1, L, L, grow, k.code);
  Make_Heading(g, n, "Equation", 1.25 * w, L, D, grow, k.eq);
  Make_Heading(g, n, "Equivalent D", -1, R, L, grow, k.eq_d);
  Make_Heading(g, n, "D Units", 1.25 * w, L, D, grow, k.d_units);
  Make_Heading(g, n, "Valve Factor", w, R, L, grow, k.factor);
  Make_Heading(g, n, "Parameter 1", w, R, L, grow, k.param1);
  Make_Heading(g, n, "Part Number", 1.5 * w, L, D, grow, k.part);
  Make_Heading(g, n, "Cost Per Each", -1, R, L, grow, k.cost);
  Make_Heading(g, n, "Description", 4 * w, L, D, grow, k.desc);
  Make_Heading(g, n, "Reference", 4 * w, L, D, grow, k.ref);
  Make_Heading(g, n, "Specification", 2 * w, L, D, grow, k.spec);
  Columns_Built[kind] = g->Cols();
}

void ViewProp::Read_VLUT(int16_t kind, int16_t start_row, const std::string& file_name) {
  FlexGrid* g = grid(kind);
  const ValveColumns& k = valve;
  // An older release read through this reader gives its own record
  // length and turns each record into a current one.
  read_rows(g, file_name, older_length_ ? older_length_ : 344, start_row,
            [&](int32_t row, const std::string& raw) {
    // The offsets below fit the current layout only, so any conversion has to come before the
    // first field is taken.
    const std::string r = older_record_ ? older_record_(raw) : raw;
    // Any nonzero flag reads as Yes, so 1 and -1 look alike in the grid.
    g->setTextMatrix(row, k.display, get_i16(r, 78) != 0 ? "Yes" : "No");
    g->setTextMatrix(row, k.code, get_text(r, 0, 40));
    g->setTextMatrix(row, k.eq, Valve_Eq_Name(get_i16(r, 40)));
    g->setTextMatrix(row, k.eq_d, format_single(get_f32(r, 42)));
    g->setTextMatrix(row, k.d_units, get_text(r, 46, 10));
    g->setTextMatrix(row, k.factor, format_single(get_f32(r, 56)));
    g->setTextMatrix(row, k.param1, format_single(get_f32(r, 60)));
    g->setTextMatrix(row, k.part, get_text(r, 80, 20));
    g->setTextMatrix(row, k.desc, get_text(r, 100, 80));
    g->setTextMatrix(row, k.ref, get_text(r, 180, 80));
    // The cost ends the record: four bytes from 340 reach exactly 344.
    g->setTextMatrix(row, k.cost, format_kept(get_f32(r, 340), "0.00"));
    g->setTextMatrix(row, k.spec, get_text(r, 260, 40));
  });
}

// Fills one record for a grid row in the callback, where returning false leaves that row out. The
// result is that of write_rows alone, so left-out rows do not turn a good save into a failed one.
bool ViewProp::Write_Vlut(int16_t kind, const std::string& file_name) {
  FlexGrid* g = grid(kind);
  const ValveColumns& k = valve;
  bool dropped = false;
  const bool ok = write_rows(g, file_name, kind, Table_Locked[kind], [&](int32_t r, std::string& rec) {
    const int16_t eq = Valve_Eq_Code(nv::shell::Buffer_To_Text(cell(g, r, k.eq)));
    // The flag lets the message appear for the first such row only, however many follow.
    if (eq == -2) {
      if (!dropped)
        msg_box(
            "A Record With A Regulator Type Valve Equation Has Been Encountered. This Type Of Equation Is "
            "No Longer Supported. The Associated Record Will Not Be Included In The Saved Table...",
            msg::kTitleWarning, NV_MB_EXCLAMATION);
      dropped = true;
      return false;
    }
    // Bytes 64 to 77 and 300 to 339 hold none of these fields, and the callback leaves them as it
    // got them.
    put_i16(rec, 78, yes_no_code(cell(g, r, k.display)));
    put_text(rec, 0, 40, cell(g, r, k.code));
    put_i16(rec, 40, eq);
    put_f32(rec, 42, cell_num(g, r, k.eq_d));
    put_text(rec, 46, 10, cell(g, r, k.d_units));
    put_f32(rec, 56, cell_num(g, r, k.factor));
    put_f32(rec, 60, cell_num(g, r, k.param1));
    put_text(rec, 80, 20, cell(g, r, k.part));
    put_text(rec, 100, 80, cell(g, r, k.desc));
    put_text(rec, 180, 80, cell(g, r, k.ref));
    put_f32(rec, 340, cell_num(g, r, k.cost));
    put_text(rec, 260, 40, cell(g, r, k.spec));
    return true;
  });
  // The grid then shows exactly the rows saved.
  if (ok && dropped) Read_VLUT(kind, 0, file_name);
  // After a failed save the grid is not read again, so the left-out rows are still there for
  // another try.
  return ok;
}

}  // namespace nv::tables
