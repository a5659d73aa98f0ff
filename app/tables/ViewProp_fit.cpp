// The fitting kind: its 22 or 26 columns (the sizing columns under the
// service-line design methods), its 436-byte records with three fields
// shared by the pressure-drop methods, and the painting of a row's method
// cells.
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "lists/enumerations.h"
#include "proptables/table_codes.h"
#include "tables/ViewProp.h"

namespace nv::tables {

using namespace nv::platform;
using namespace prop_codec;

namespace {

// The sizing fields (offsets 136 to 165): kept through a save while their
// columns are hidden, since the service-line design reads them.
constexpr size_t kSizingAt = 136, kSizingWidth = 30;

// Moves the fitting table between its grid and its file, with the design method deciding whether
// four sizing columns are built. The header pass settles the indices in fit, which the reader,
// painter and writer all depend on, so it has to run first. Offsets 40, 44 and 56 change meaning
// with the pressure-drop method: the reader shows them under their general columns and again under
// the method's own, and the painter then empties the columns that do not apply. The writer goes
// the other way, storing the general columns first and the method's own over them.
bool sizing_columns() {
  const int16_t m = nv::shell::model_values().Design_Method;
  return m == 100 || m == 102;
}

// Per method, the cells from Equivalent D to DP Units (the method column
// itself left out): 'u' in use, 's' shaded and emptied, '-' not touched.
const char* method_cells(int32_t method) {
  //                  D R U E L l K C c e P p
  switch (method) {
    // Read against the key above, this uses Equivalent D, Roughness, their units, Equivalent L and
    // its units, leaves Efficiency alone and empties the other six.
    case 0:
      return "uuu-uussssss";
    case 52:
      // K Factor is stored in Equivalent L's field at offset 40, so the L cell has to be shaded
      // here. A pattern must shade each general column whose field its method borrows.
      return "usu-ssusssss";
    case 53:
      return "sss-sssussss";
    case 54:
    case 56:
      return "sss-ssssuuss";
    case 55:
      return "ssssssssssuu";
    // The one pattern that shades Efficiency too. Pressure Drop and DP Units borrow the fields of
    // Equivalent D and its units, so both of those are shaded.
    case 57:
      return "usu-uussssss";
    case 58:
      return "usu-ssssssss";
    default:
      // Tells the painter to leave the row as it is.
      return nullptr;
  }
}

}  // namespace

// Codes 96 to 99 are words handled here; other codes get their names from Size_Group_Name.
// group_code is the way back, and the two must agree for a saved group to read back the same.
std::string prop_codec::fitting_group_name(int16_t code) {
  switch (code) {
    case 96:
      return "None";
    case 97:
      return "Termination";
    case 98:
      return "Connection";
    case 99:
      return "Any";
    default:
      return Size_Group_Name(code);
  }
}

namespace {

int16_t group_code(const std::string& text) {
  const std::string word = nv::shell::Buffer_To_Text(text);
  std::string up = word;
  // The cast to unsigned char matters for accented Latin-1 letters: toupper is undefined for
  // negative values other than EOF.
  for (auto& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (up == "ANY") return 99;
  if (up == "CONNECTION") return 98;
  if (up == "TERMINATION") return 97;
  // "None" is stored as the none code, so that it reads back as "None".
  if (up == "NONE") return 96;
  const int16_t code = Size_Group_Code(word);
  // Text that Size_Group_Code does not know is saved as 99, so it reads back as "Any".
  return code == -1 ? 99 : code;
}

}  // namespace

void ViewProp::Make_Header_Fitting(int16_t kind) {
  FlexGrid* g = grid(kind);
  g->setRow(0);
  const double w = base_width();
  const int16_t grow = Columns_Built[kind] == 0 ? 1 : 0;
  int32_t n = 0, record = 0;
  const int16_t C = flexAlignCenterCenter, L = flexAlignLeftCenter, R = flexAlignRightCenter, D = -1;
  FitColumns& k = fit;
  Make_Heading(g, n, "Record Number", -1, C, D, grow, record);
  Make_Heading(g, n, "Display", -1, C, L, grow, k.display);
  Make_Heading(g, n, "Size/Type Code", 1.5 * w, L, L, grow, k.code);
  Make_Heading(g, n, "Equivalent D", -1, R, L, grow, k.eq_d);
  Make_Heading(g, n, "Roughness", -1, R, L, grow, k.rough);
  Make_Heading(g, n, "D, R Units", 1.25 * w, L, D, grow, k.dr_units);
  Make_Heading(g, n, "Efficiency, %", -1, R, L, grow, k.eff);
  Make_Heading(g, n, "Pressure Drop Method", -1, L, L, grow, k.method);
  Make_Heading(g, n, "Equivalent L", -1, R, L, grow, k.eq_l);
  Make_Heading(g, n, "Length Units", 1.25 * w, L, D, grow, k.l_units);
  Make_Heading(g, n, "K Factor", -1, R, L, grow, k.k);
  Make_Heading(g, n, "Cv Factor", -1, R, L, grow, k.cv);
  Make_Heading(g, n, "Equation Constant", -1, R, L, grow, k.constant);
  Make_Heading(g, n, "Equation Exponent", -1, R, L, grow, k.exponent);
  Make_Heading(g, n, "Pressure Drop", -1, R, L, grow, k.dp);
  Make_Heading(g, n, "DP Units", 1.25 * w, L, D, grow, k.dp_units);
  Make_Heading(g, n, "Symbol Style", -1, L, L, grow, k.symbol);
  // These four stand before Part Number, so that column and those after it lie four places further
  // right when they are present. Use the indices in fit, not fixed numbers.
  if (sizing_columns()) {
    Make_Heading(g, n, "Sizing Type", w, L, D, grow, k.sizing_type);
    Make_Heading(g, n, "Sizing Group", w, L, D, grow, k.sizing_group);
    Make_Heading(g, n, "Min Pipe ID", 1.25 * w, L, D, grow, k.min_id);
    Make_Heading(g, n, "Max Pipe ID", 1.25 * w, L, D, grow, k.max_id);
  } else {
    // Clears indices left by an earlier build that had the columns; the reader and writer test
    // sizing_type to learn whether they exist.
    k.sizing_type = k.sizing_group = k.min_id = k.max_id = -1;
  }
  Make_Heading(g, n, "Part Number", 1.5 * w, L, D, grow, k.part);
  Make_Heading(g, n, "Cost Per Each", -1, R, L, grow, k.cost);
  Make_Heading(g, n, "Description", 4 * w, L, D, grow, k.desc);
  Make_Heading(g, n, "Reference", 4 * w, L, D, grow, k.ref);
  Make_Heading(g, n, "Specification", 2 * w, L, D, grow, k.spec);
  Columns_Built[kind] = g->Cols();
}

void ViewProp::Read_FLUT(int16_t kind, int16_t start_row, const std::string& file_name) {
  FlexGrid* g = grid(kind);
  const FitColumns& k = fit;
  // A load from the top drops the sizing bytes kept for the former rows; a load starting further
  // down leaves them.
  if (start_row == 0) unshown_[kind].clear();
  // An older release read through this reader gives its own record
  // length and turns each record into a current one.
  read_rows(g, file_name, older_length_ ? older_length_ : 436, start_row,
            [&](int32_t row, const std::string& raw) {
    const std::string r = older_record_ ? older_record_(raw) : raw;
    auto set = [&](int32_t c, const std::string& text) {
      if (c > 0) g->setTextMatrix(row, c, text);
    };
    set(k.display, get_i16(r, 166) != 0 ? "Yes" : "No");
    set(k.code, get_text(r, 0, 40));
    set(k.eq_d, format_kept(get_f32(r, 44), "0.000"));
    set(k.rough, format_kept(get_f32(r, 48), "0.00000"));
    set(k.dr_units, get_text(r, 56, 10));
    set(k.eff, format_kept(get_f32(r, 52), "0.00"));
    set(k.eq_l, format_kept(get_f32(r, 40), "0.0000"));
    set(k.l_units, get_text(r, 66, 10));
    // Tests the columns as built rather than the design method, so cells and indices agree even if
    // the method has changed since.
    if (k.sizing_type > 0) {
      set(k.sizing_type, get_text(r, 136, 20));
      set(k.sizing_group, fitting_group_name(get_i16(r, 156)));
      set(k.min_id, format_kept(get_f32(r, 158), "0.000"));
      set(k.max_id, format_kept(get_f32(r, 162), "0.000"));
    } else {
      // Keeps 30 bytes: 20 of type, 2 of group code and two 4-byte singles. Write_Flut puts them
      // back through put_unshown.
      keep_unshown(kind, row, r, kSizingAt, kSizingWidth);
    }
    const int16_t method = get_i16(r, 428);
    set(k.method, nv::lists::Enum_Text_For_Code("EQ_FITTING", method));
    set(k.part, get_text(r, 168, 20));
    set(k.desc, get_text(r, 188, 80));
    set(k.ref, get_text(r, 268, 80));
    // Second reading of the shared fields. With method 53 and 12.5 at offset 44, Equivalent D has
    // already been given 12.5; Cv Factor now gets it as well, and the painting below empties
    // Equivalent D.
    switch (method) {
      case 52:
        set(k.k, format_kept(get_f32(r, 40), "0.0000"));
        break;
      case 53:
        set(k.cv, format_kept(get_f32(r, 44), "0.0000"));
        break;
      case 55:
        set(k.dp, format_kept(get_f32(r, 44), "0.00"));
        set(k.dp_units, get_text(r, 56, 10));
        break;
      case 54:
      case 56:
        set(k.constant, format_kept(get_f32(r, 44), "0.0000"));
        set(k.exponent, format_kept(get_f32(r, 40), "0.0000"));
        break;
      default:
        break;
    }
    set(k.symbol, nv::lists::Enum_Text_For_Code("FITTING_SYM", get_i16(r, 430)));
    set(k.cost, format_kept(get_f32(r, 432), "0.00"));
    set(k.spec, get_text(r, 348, 40));
    // Has to come last, since it finds the method from its cell and clears the general columns
    // that were filled from borrowed fields.
    Paint_Flut_Cols(row);
  });
}

void ViewProp::Paint_Flut_Cols(int32_t row) {
  FlexGrid* g = grid(kPropFit);
  const FitColumns& k = fit;
  const int32_t method = nv::lists::Enum_Code_For_Text("EQ_FITTING", cell(g, row, k.method));
  const char* marks = method_cells(method);
  // A method without a pattern keeps the row's colours and texts.
  if (!marks) return;
  // The order must match the letters in method_cells, because column i is paired with mark i.
  const int32_t cols[] = {k.eq_d, k.rough, k.dr_units, k.eff,      k.eq_l, k.l_units,
                          k.k,    k.cv,    k.constant, k.exponent, k.dp,   k.dp_units};
  g->setRow(row);
  for (int i = 0; i < 12; ++i) {
    const int32_t c = cols[i];
    if (c <= 0 || marks[i] == '-') continue;
    if (marks[i] == 'u') {
      g->set_cell_back_color(row, c, g->BackColor());
    } else {
      g->set_cell_back_color(row, c, kLightCyan);
      // Emptying also discards typed values: after a change of method and back, the cell is usable
      // again but blank.
      g->setTextMatrix(row, c, "");
    }
    // Moves the grid's current cell along the row. NEXT_COL counts from Edit_Col, so Enter still
    // goes on from the edited column.
    g->setCol(c);
  }
}

bool ViewProp::Write_Flut(int16_t kind, const std::string& file_name) {
  FlexGrid* g = grid(kind);
  const FitColumns& k = fit;
  return write_rows(g, file_name, kind, Table_Locked[kind], [&](int32_t r, std::string& rec) {
    put_i16(rec, 166, yes_no_code(cell(g, r, k.display)));
    put_text(rec, 0, 40, cell(g, r, k.code));
    // This and the next four lines write the general meaning of the shared fields, and must stay
    // ahead of the switch on the method.
    put_f32(rec, 40, cell_num(g, r, k.eq_l));
    put_f32(rec, 44, cell_num(g, r, k.eq_d));
    put_f32(rec, 48, cell_num(g, r, k.rough));
    put_f32(rec, 52, cell_num(g, r, k.eff));
    put_text(rec, 56, 10, cell(g, r, k.dr_units));
    put_text(rec, 66, 10, cell(g, r, k.l_units));
    if (k.sizing_type > 0) {
      put_text(rec, 136, 20, cell(g, r, k.sizing_type));
      put_i16(rec, 156, group_code(cell(g, r, k.sizing_group)));
      put_f32(rec, 158, cell_num(g, r, k.min_id));
      put_f32(rec, 162, cell_num(g, r, k.max_id));
    } else {
      put_unshown(kind, r, rec, kSizingAt, kSizingWidth);
    }
    put_text(rec, 168, 20, cell(g, r, k.part));
    put_text(rec, 188, 80, cell(g, r, k.desc));
    put_text(rec, 268, 80, cell(g, r, k.ref));
    // Derived from the cell's text, so the switch below follows the method the row shows now, not
    // the one it was loaded with.
    const int16_t method =
        code16(nv::lists::Enum_Code_For_Text("EQ_FITTING", nv::shell::Buffer_To_Text(cell(g, r, k.method))));
    put_i16(rec, 428, method);
    // Overwrites the borrowed fields. For method 52, offset 40 first took the Equivalent L cell,
    // which painting had emptied, and now takes the K Factor; in the reverse order the factor
    // would be lost.
    switch (method) {
      case 52:
        put_f32(rec, 40, cell_num(g, r, k.k));
        break;
      case 53:
        put_f32(rec, 44, cell_num(g, r, k.cv));
        break;
      case 54:
      case 56:
        put_f32(rec, 44, cell_num(g, r, k.constant));
        put_f32(rec, 40, cell_num(g, r, k.exponent));
        break;
      case 55:
        put_f32(rec, 44, cell_num(g, r, k.dp));
        put_text(rec, 56, 10, cell(g, r, k.dp_units));
        break;
      // Methods such as 0, 57 and 58 borrow nothing, so the general values written above stand.
      default:
        break;
    }
    put_i16(rec, 430,
            code16(nv::lists::Enum_Code_For_Text("FITTING_SYM",
                                                 nv::shell::Buffer_To_Text(cell(g, r, k.symbol)))));
    put_f32(rec, 432, cell_num(g, r, k.cost));
    put_text(rec, 348, 40, cell(g, r, k.spec));
    return true;
  });
}

}  // namespace nv::tables
