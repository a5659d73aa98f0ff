// The regulator kind: its 15 columns and its 430-byte records.
#include "base/text_conversion.h"
#include "lists/enumerations.h"
#include "proptables/table_codes.h"
#include "tables/ViewProp.h"

namespace nv::tables {

using namespace nv::platform;
using namespace prop_codec;

namespace {
// The third to fifth capacity coefficients: the store hands them to the
// capacity calculation though no column shows them.
constexpr size_t kCoefficientsAt = 124, kCoefficientsWidth = 12;
}  // namespace

void ViewProp::Make_Header_Reg(int16_t kind) {
  FlexGrid* g = grid(kind);
  g->setRow(0);
  const double w = base_width();
  const int16_t grow = Columns_Built[kind] == 0 ? 1 : 0;
  int32_t n = 0, record = 0;
  const int16_t C = flexAlignCenterCenter, L = flexAlignLeftCenter, R = flexAlignRightCenter, D = -1;
  RegColumns& k = reg;
  Make_Heading(g, n, "Record Number", -1, C, D, grow, record);
  Make_Heading(g, n, "Display", -1, C, L, grow, k.display);
  Make_Heading(g, n, "Size/Type Code", 1.5 * w, L, L, grow, k.code);
  Make_Heading(g, n, "Equation", 1.25 * w, L, D, grow, k.eq);
  Make_Heading(g, n, "Valve Factor", -1, R, L, grow, k.factor);
  Make_Heading(g, n, "Parameter 1", -1, R, L, grow, k.param1);
  Make_Heading(g, n, "Droop", w, R, L, grow, k.droop);
  Make_Heading(g, n, "Droop Units", -1, L, D, grow, k.droop_units);
  Make_Heading(g, n, "Min Diff P", w, R, L, grow, k.min_dp);
  Make_Heading(g, n, "Diff P Units", -1, L, D, grow, k.dp_units);
  Make_Heading(g, n, "Part Number", 1.5 * w, L, D, grow, k.part);
  Make_Heading(g, n, "Cost Per Each", -1, R, L, grow, k.cost);
  Make_Heading(g, n, "Description", 4 * w, L, D, grow, k.desc);
  Make_Heading(g, n, "Reference", 4 * w, L, D, grow, k.ref);
  Make_Heading(g, n, "Specification", 2 * w, L, D, grow, k.spec);
  Columns_Built[kind] = g->Cols();
}

void ViewProp::Read_RLUT(int16_t kind, int16_t start_row, const std::string& file_name) {
  FlexGrid* g = grid(kind);
  const RegColumns& k = reg;
  if (start_row == 0) unshown_[kind].clear();
  // An older release read through this reader gives its own record
  // length and turns each record into a current one.
  read_rows(g, file_name, older_length_ ? older_length_ : 430, start_row,
            [&](int32_t row, const std::string& raw) {
    const std::string r = older_record_ ? older_record_(raw) : raw;
    g->setTextMatrix(row, k.display, get_i16(r, 150) != 0 ? "Yes" : "No");
    g->setTextMatrix(row, k.code, get_text(r, 0, 40));
    g->setTextMatrix(row, k.eq, nv::lists::Enum_Text_For_Code("EQ_REG", get_i16(r, 40)));
    g->setTextMatrix(row, k.factor, format_single(get_f32(r, 116)));
    g->setTextMatrix(row, k.param1, format_single(get_f32(r, 120)));
    g->setTextMatrix(row, k.droop, format_single(get_f32(r, 416)));
    g->setTextMatrix(row, k.droop_units, get_text(r, 420, 10));
    g->set_cell_back_color(row, k.droop_units, kLightYellow);
    g->setTextMatrix(row, k.min_dp, format_single(get_f32(r, 136)));
    g->setTextMatrix(row, k.dp_units, get_text(r, 140, 10));
    g->setTextMatrix(row, k.part, get_text(r, 152, 20));
    g->setTextMatrix(row, k.desc, get_text(r, 172, 80));
    g->setTextMatrix(row, k.ref, get_text(r, 252, 80));
    g->setTextMatrix(row, k.cost, format_kept(get_f32(r, 412), "0.00"));
    g->setTextMatrix(row, k.spec, get_text(r, 332, 40));
    keep_unshown(kind, row, r, kCoefficientsAt, kCoefficientsWidth);
  });
}

bool ViewProp::Write_Rlut(int16_t kind, const std::string& file_name) {
  FlexGrid* g = grid(kind);
  const RegColumns& k = reg;
  return write_rows(g, file_name, kind, Table_Locked[kind], [&](int32_t r, std::string& rec) {
    put_i16(rec, 150, yes_no_code(cell(g, r, k.display)));
    put_text(rec, 0, 40, cell(g, r, k.code));
    put_i16(rec, 40,
            code16(nv::lists::Enum_Code_For_Text("EQ_REG", nv::shell::Buffer_To_Text(cell(g, r, k.eq)))));
    put_f32(rec, 116, cell_num(g, r, k.factor));
    put_f32(rec, 120, cell_num(g, r, k.param1));
    put_unshown(kind, r, rec, kCoefficientsAt, kCoefficientsWidth);
    put_f32(rec, 136, cell_num(g, r, k.min_dp));
    put_text(rec, 140, 10, cell(g, r, k.dp_units));
    put_f32(rec, 416, cell_num(g, r, k.droop));
    put_text(rec, 420, 10, cell(g, r, k.droop_units));
    put_text(rec, 152, 20, cell(g, r, k.part));
    put_text(rec, 172, 80, cell(g, r, k.desc));
    put_text(rec, 252, 80, cell(g, r, k.ref));
    put_f32(rec, 412, cell_num(g, r, k.cost));
    put_text(rec, 332, 40, cell(g, r, k.spec));
    return true;
  });
}

}  // namespace nv::tables
