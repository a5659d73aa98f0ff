// The well kind: its seven columns and its 324-byte records.
#include <fstream>

#include "shell/text_conversion.h"
#include "tables/ViewProp.h"
#include "tables/table_codes.h"

namespace nv::tables {

using namespace nv::platform;
using namespace prop_codec;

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
  std::vector<std::string> recs;
  FlexGrid* g = grid(kind);
  const int32_t first = read_into_rows(g, file_name, 324, start_row, recs);
  if (first == 0) return;
  const WellColumns& k = well;
  for (size_t i = 0; i < recs.size(); ++i) {
    const std::string& r = recs[i];
    const int32_t row = first + static_cast<int32_t>(i);
    g->setTextMatrix(row, 0, std::to_string(row));
    g->setTextMatrix(row, k.display, get_i16(r, 58) != 0 ? "Yes" : "No");
    g->setTextMatrix(row, k.code, get_text(r, 0, 40));
    g->setTextMatrix(row, k.coefficient, format_single(get_f32(r, 42)));
    g->setTextMatrix(row, k.exponent, format_single(get_f32(r, 46)));
    g->setTextMatrix(row, k.desc, get_text(r, 80, 80));
    g->setTextMatrix(row, k.ref, get_text(r, 160, 80));
  }
  if (start_row > 0) renumber(g);
}

bool ViewProp::Write_Wlut(int16_t kind, const std::string& file_name) {
  std::ofstream f(file_name, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  FlexGrid* g = grid(kind);
  const WellColumns& k = well;
  const std::string head = header_record(kind, Table_Locked[kind]);
  if (!f.write(head.data(), static_cast<std::streamsize>(head.size()))) return false;
  auto cell = [&](int32_t r, int32_t c) { return c > 0 ? g->TextMatrix(r, c) : std::string(); };
  for (int32_t r = 1; r < g->Rows(); ++r) {
    std::string rec(324, '\0');
    put_text(rec, 0, 40, cell(r, k.code));
    put_f32(rec, 42, static_cast<float>(nv::shell::Text_To_Num(cell(r, k.coefficient))));
    put_f32(rec, 46, static_cast<float>(nv::shell::Text_To_Num(cell(r, k.exponent))));
    put_i16(rec, 58, yes_no_code(cell(r, k.display)));
    put_text(rec, 80, 80, cell(r, k.desc));
    put_text(rec, 160, 80, cell(r, k.ref));
    if (!f.write(rec.data(), 324)) return false;
  }
  f.close();
  return static_cast<bool>(f);
}

}  // namespace nv::tables
