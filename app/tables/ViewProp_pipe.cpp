// The pipe kind: its 22 columns and its 432-byte records.
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "lists/code_conversions.h"
#include "platform/num_text.h"
#include "proptables/table_codes.h"
#include "tables/ViewProp.h"

namespace nv::tables {

using namespace nv::platform;

using namespace prop_codec;

namespace {

bool design_method_sizing() {
  const int16_t m = nv::shell::model_values().Design_Method;
  return m >= 100 && m <= 102;
}

}  // namespace

void ViewProp::Make_Header_Pipe(int16_t kind) {
  FlexGrid* g = grid(kind);
  g->setRow(0);
  const double w = base_width();
  const int16_t grow = Columns_Built[kind] == 0 ? 1 : 0;
  int32_t n = 0, record = 0;
  const int16_t C = flexAlignCenterCenter, L = flexAlignLeftCenter, R = flexAlignRightCenter, D = -1;
  PipeColumns& p = pipe;
  Make_Heading(g, n, "Record Number", -1, C, D, grow, record);
  Make_Heading(g, n, "Display", -1, C, L, grow, p.display);
  Make_Heading(g, n, "Size/Type Code", 1.5 * w, L, L, grow, p.code);
  Make_Heading(g, n, "Use When Sizing", -1, C, L, grow, p.use_sizing);
  Make_Heading(g, n, "Sizing Group", 1.5 * w, L, L, grow, p.group);
  Make_Heading(g, n, "Outside Diameter", 1.4 * w, R, L, grow, p.od);
  Make_Heading(g, n, "Wall Thickness", -1, R, L, grow, p.wall);
  Make_Heading(g, n, "Inside Diameter", 1.25 * w, R, L, grow, p.id);
  Make_Heading(g, n, "Roughness", w, R, L, grow, p.rough);
  Make_Heading(g, n, "D, R, T Units", 1.25 * w, L, D, grow, p.units);
  Make_Heading(g, n, "Efficiency, %", -1, R, L, grow, p.eff);
  Make_Heading(g, n, "SMYS", w, R, L, grow, p.smys);
  Make_Heading(g, n, "Stress Units", 1.25 * w, L, D, grow, p.stress);
  Make_Heading(g, n, "Pipe Line Color", 1.75 * w, L, D, grow, p.colour);
  Make_Heading(g, n, "Pipe Line Style", 2.25 * w, L, D, grow, p.style);
  Make_Heading(g, n, "Pipe Line Thickness", -1, L, D, grow, p.thick);
  Make_Heading(g, n, "Equation", 1.75 * w, L, L, grow, p.eq);
  Make_Heading(g, n, "Part Number", 1.5 * w, L, D, grow, p.part);
  Make_Heading(g, n, "Cost Per Length", -1, R, L, grow, p.cost);
  Make_Heading(g, n, "Description", 4 * w, L, D, grow, p.desc);
  Make_Heading(g, n, "Reference", 4 * w, L, D, grow, p.ref);
  Make_Heading(g, n, "Specification", 2 * w, L, D, grow, p.spec);
  Columns_Built[kind] = g->Cols();
}

void ViewProp::Read_PLut(int16_t kind, int16_t start_row, const std::string& file_name) {
  FlexGrid* g = grid(kind);
  const PipeColumns& p = pipe;
  const bool method = design_method_sizing();
  if (start_row == 0) unshown_[kind].clear();
  // An older release read through this reader gives its own record
  // length and turns each record into a current one.
  read_rows(g, file_name, older_length_ ? older_length_ : 432, start_row,
            [&](int32_t row, const std::string& raw) {
    const std::string r = older_record_ ? older_record_(raw) : raw;
    // Any flag but 0 shows the row, as for every other kind.
    g->setTextMatrix(row, p.display, get_i16(r, 86) != 0 ? "Yes" : "No");
    g->setTextMatrix(row, p.code, get_text(r, 0, 40));
    const int16_t use = get_i16(r, 68);
    if (method) {
      static const char* names[] = {"No", "Mains", "Services", "Both"};
      g->setTextMatrix(row, p.use_sizing, use >= 0 && use <= 3 ? names[use] : "No");
    } else {
      g->setTextMatrix(row, p.use_sizing, use == 0 ? "No" : "Yes");
      // Which lines a size serves (mains, services, both) is kept while the
      // row shows only "Yes", for the design method to find again.
      static const std::string none(432, '\0');
      keep_unshown(kind, row, use > 1 ? r : none, 68, 2);
    }
    g->setTextMatrix(row, p.group, Size_Group_Name(get_i16(r, 84)));
    g->setTextMatrix(row, p.od, format_single(get_f32(r, 44)));
    g->setTextMatrix(row, p.wall, format_single(get_f32(r, 40)));
    g->setTextMatrix(row, p.id, format_single(get_f32(r, 48)));
    g->setTextMatrix(row, p.rough, format_single(get_f32(r, 52)));
    g->setTextMatrix(row, p.eff, format_single(get_f32(r, 56)));
    g->setTextMatrix(row, p.smys, format_single(get_f32(r, 64)));
    g->setTextMatrix(row, p.units, get_text(r, 74, 10));
    g->setTextMatrix(row, p.stress, get_text(r, 88, 10));
    g->setTextMatrix(row, p.cost, format_kept(get_f32(r, 60), "0.00"));
    const int32_t colour = get_i32(r, 98);
    if (colour < 0) {
      g->setTextMatrix(row, p.colour, "Default");
      g->set_cell_back_color(row, p.colour, g->BackColor());
    } else {
      g->setTextMatrix(row, p.colour, "");
      g->set_cell_back_color(row, p.colour, colour);
    }
    g->set_cell_back_color(row, p.id, kLightYellow);
    const int16_t style = get_i16(r, 102);
    g->setTextMatrix(row, p.style, style > 0 ? nv::lists::Line_Style_Name(style) : "Default");
    const int16_t thick = get_i16(r, 104);
    g->setTextMatrix(row, p.thick, thick > 0 ? std::to_string(thick) : "Default");
    g->setTextMatrix(row, p.eq, Pipe_Table_Eq_Name(get_i16(r, 406)));
    g->setTextMatrix(row, p.part, get_text(r, 106, 20));
    g->setTextMatrix(row, p.desc, get_text(r, 126, 80));
    g->setTextMatrix(row, p.ref, get_text(r, 206, 80));
    g->setTextMatrix(row, p.spec, get_text(r, 326, 40));
  });
}

bool ViewProp::Write_Plut(int16_t kind, const std::string& file_name) {
  FlexGrid* g = grid(kind);
  const PipeColumns& p = pipe;
  const bool method = design_method_sizing();
  auto kept_use = [&](int32_t r) {
    std::string two(2, '\0');
    put_unshown(kind, r, two, 0, 2);
    const int16_t kept = get_i16(two, 0);
    return kept > 1 ? kept : int16_t{1};
  };
  return write_rows(g, file_name, kind, Table_Locked[kind], [&](int32_t r, std::string& rec) {
    put_text(rec, 0, 40, cell(g, r, p.code));
    put_f32(rec, 40, cell_num(g, r, p.wall));
    put_f32(rec, 44, cell_num(g, r, p.od));
    put_f32(rec, 48, cell_num(g, r, p.id));
    put_f32(rec, 52, cell_num(g, r, p.rough));
    put_f32(rec, 56, cell_num(g, r, p.eff));
    put_f32(rec, 60, cell_num(g, r, p.cost));
    put_f32(rec, 64, cell_num(g, r, p.smys));
    const std::string use = cell_word(g, r, p.use_sizing);
    int16_t use_code = 0;
    if (method)
      use_code = use == "BOTH" ? 3 : use == "SERVICES" ? 2 : use == "MAINS" ? 1 : 0;
    else if (use == "YES")
      use_code = kept_use(r);
    else
      use_code = 0;
    put_i16(rec, 68, use_code);
    const std::string units = cell(g, r, p.units);
    put_f32(rec, 70, static_cast<float>(nv::shell::Get_Unit_Factor("DUS", cell_word(g, r, p.units))));
    put_text(rec, 74, 10, units);
    put_i16(rec, 84, Size_Group_Code(nv::shell::Buffer_To_Text(cell(g, r, p.group))));
    put_i16(rec, 86, yes_no_code(cell(g, r, p.display)));
    put_text(rec, 88, 10, cell(g, r, p.stress));
    put_i32(rec, 98, cell_word(g, r, p.colour) == "DEFAULT" ? -1 : g->cell_back_color(r, p.colour));
    put_i16(rec, 102, nv::lists::Line_Style_Code(nv::shell::Buffer_To_Text(cell(g, r, p.style))));
    int16_t thick = 0;
    if (cell_word(g, r, p.thick) != "DEFAULT")
      nv::platform::to_int16_half_even(cell_num(g, r, p.thick), thick);
    put_i16(rec, 104, thick);
    put_text(rec, 106, 20, cell(g, r, p.part));
    put_text(rec, 126, 80, cell(g, r, p.desc));
    put_text(rec, 206, 80, cell(g, r, p.ref));
    put_blanks(rec, 286, 20);
    put_blanks(rec, 306, 20);
    put_text(rec, 326, 40, cell(g, r, p.spec));
    put_blanks(rec, 366, 40);
    put_i16(rec, 406, p.eq > 0 ? Pipe_Table_Eq_Code(nv::shell::Buffer_To_Text(cell(g, r, p.eq))) : 0);
    return true;
  });
}

}  // namespace nv::tables
