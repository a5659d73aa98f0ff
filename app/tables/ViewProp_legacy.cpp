// Property tables of releases 7.0 to 9.3, and 10.1 fitting tables, read
// into the current columns of the property-table window. Their record
// layouts are in legacy_table_layouts.h; what a release lacks gets the
// fixed value the current table would hold. Old files are never written.
#include <cstddef>
#include <cstring>
#include <map>

#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "lists/code_conversions.h"
#include "lists/enumerations.h"
#include "platform/num_text.h"
#include "proptables/legacy_table_layouts.h"
#include "proptables/table_codes.h"
#include "tables/ViewProp.h"
#include "tables/table_view.h"

namespace nv::tables {

using namespace nv::platform;
using namespace prop_codec;
namespace lg = legacy;

namespace {

// A number written as text in an old record: read as the old program wrote
// it, with "." whatever the user's decimal mark, and shown in the general
// form with the user's mark; blanks or text give 0.
std::string number_text(const std::string& rec, size_t at, size_t width = 10) {
  // The offset must lie inside the record: substr cuts a width that runs past the end but throws
  // std::out_of_range for a start beyond it. The offsets used with it therefore have to match the
  // record length given to read_rows.
  return format_number(vb_val(std::string_view(rec).substr(at, width)), "");
}

// A stored single through its seven-digit text, as the old program showed it.
double seven_digits(float v) { return vb_val(vb_cstr_single(v)); }

// Any non-zero flag counts as Yes, so 1 and -1 read alike. The pipe reader is stricter with its
// display flag and does not use this.
std::string yes_no(int16_t flag) { return flag != 0 ? "Yes" : "No"; }

int16_t design_method() { return nv::shell::model_values().Design_Method; }

// Whether the sizing use of a pipe is shown by name (mains, services,
// both) for the design methods the release knew.
bool use_by_name(std::initializer_list<int16_t> methods) {
  for (int16_t m : methods)
    if (design_method() == m) return true;
  return false;
}

// A compressor method as the old table names it: any case, and the
// ten-character cut of "Rule-Of-Thumb", shown as the method's caption.
std::string comp_method_caption(const std::string& name) {
  // The comparison is made on upper-case copies, so the text returned is the caption in its own
  // spelling or, failing a match, the file's text untouched.
  std::string up = name;
  // The cast to unsigned char matters: toupper is undefined for a negative char, which a byte
  // above 127 can be.
  for (auto& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Codes are tried in rising order and the first match wins, so two captions with the same first
  // ten characters would both resolve to the lower code.
  for (int16_t code = 0; code <= 3; ++code) {
    const std::string caption = Comp_Method_Name(code);
    std::string cap = caption;
    for (auto& c : cap) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The old field holds ten characters, so "Rule-Of-Thumb" arrives as "Rule-Of-Th"; compared in
    // upper case with the first ten of the caption, it gives the full caption back. A blank name
    // matches no code and comes back blank.
    if (!up.empty() && (up == cap || up == cap.substr(0, 10))) return caption;
  }
  // An unknown method name is shown as the file has it rather than being replaced by a default.
  return name;
}

// The 30 sizing bytes of a current fitting record (type, group, min, max).
std::string sizing_bytes(const std::string& type, int16_t group, float min_id, float max_id) {
  // The parts fill the block exactly: text 0-19, group 20-21, minimum 22-25, maximum 26-29. This
  // is the same order as the sizing block of the 9.3 and 10.1 fitting records, so
  // read_fitting_table can hand either one to keep_unshown.
  std::string b(30, '\0');
  put_text(b, 0, 20, type);
  put_i16(b, 20, group);
  put_f32(b, 22, min_id);
  put_f32(b, 26, max_id);
  return b;
}

// Offsets of the fields shared by the 70-, 80- and 242-byte text records:
// a code of 10 or 20 characters, then six 10-character fields.
struct TextRecord {
  // With a code of 20, field(3) starts at 50 and field(5) at 70, ending at 80 where the display
  // flag begins. The three constants below hold for the 242-byte record alone (80 + 2 = 82, 82 +
  // 80 = 162, 162 + 80 = 242); the shorter records end before them.
  size_t code_width;
  size_t field(int n) const { return code_width + 10 * size_t(n); }  // n = 0..5
  static constexpr size_t kDisplay = 80, kDesc = 82, kRef = 162;
};
// The 242-byte record has no entry of its own: its first 80 bytes follow the 80-byte record, so
// its readers use kText80 and add the three constants.
constexpr TextRecord kText70{10}, kText80{20};

// The readers below take fields by offset and not through these structs, so the asserts tie the
// two together: padding or a resized member in a struct stops the build instead of shifting every
// later column.
static_assert(sizeof(lg::Old_Text_Record_80) == 80);
static_assert(sizeof(lg::Old_Text_Record_242) == 242);
static_assert(offsetof(lg::Old_Text_Record_242, display) == TextRecord::kDisplay);
static_assert(offsetof(lg::Old_Text_Record_242, description) == TextRecord::kDesc);
static_assert(offsetof(lg::Old_Text_Record_242, reference) == TextRecord::kRef);
static_assert(sizeof(lg::Old_Text_Record_70) == 70);
static_assert(sizeof(lg::Old_Pipe_70) == 64);
static_assert(sizeof(lg::Old_Pipe_80) == 78);
static_assert(sizeof(lg::Old_Pipe_81) == 86);
static_assert(sizeof(lg::Old_Pipe_9) == 246);
static_assert(sizeof(lg::Old_Comp_70) == 60);
static_assert(sizeof(lg::Old_Comp_81) == 70);
static_assert(sizeof(lg::Old_Comp_9) == 232);
static_assert(sizeof(lg::Old_Fitting_93) == 248);

}  // namespace

// ---- pipes ----

namespace {

// Offsets of one release's pipe record, with kNone for a field it does not store. read_pipe_table
// tests for kNone only in eff, group, display, colour, style, thick, desc and ref; the other
// offsets go straight to the byte readers, so each layout must give them a real place.
struct PipeLayout {
  int length;
  size_t code_width, wall, od, id, rough, eff, cost, smys, use, units, group, display, stress, colour, style,
      thick, desc, ref;
  static constexpr size_t kNone = size_t(-1);
};
constexpr size_t N = PipeLayout::kNone;
// The values are positional and follow the member order above. A value left off the end would
// become 0, not kNone, and the reader would then take the start of the pipe code for that field,
// so absent fields are spelled out as N.
constexpr PipeLayout kPipe70{64, 10, 10, 14, 18, 22, N, 26, 30, 34, 40, N, N, 54, N, N, N, N, N};
// The code grows from 10 to 20 characters, which moves the singles up by ten; efficiency comes in
// at 36 and pushes cost and what follows a further four bytes. The sizing group at 64 is new as
// well.
constexpr PipeLayout kPipe80{78, 20, 20, 24, 28, 32, 36, 40, 44, 48, 54, 64, N, 68, N, N, N, N, N};
// The 78-byte record continued by a four-byte colour at 78 and two-byte style and thickness at 82
// and 84, which makes 86.
constexpr PipeLayout kPipe81{86, 20, 20, 24, 28, 32, 36, 40, 44, 48, 54, 64, N, 68, 78, 82, 84, N, N};
// The display flag takes the two bytes at 66, between group and stress units, so no earlier offset
// moves. Two 80-character texts at 86 and 166 end the record at 246.
constexpr PipeLayout kPipe9{246, 20, 20, 24, 28, 32, 36, 40, 44, 48, 54, 64, 66, 68, 78, 82, 84, 86, 166};
// These asserts cover only the offsets they name. A wrong value for another field in a layout
// still compiles and shows up as wrong numbers in its column.
static_assert(offsetof(lg::Old_Pipe_70, units) == 40 && offsetof(lg::Old_Pipe_70, stress_units) == 54);
static_assert(offsetof(lg::Old_Pipe_80, sizing_group) == 64 && offsetof(lg::Old_Pipe_80, stress_units) == 68);
static_assert(offsetof(lg::Old_Pipe_81, line_color) == 78 && offsetof(lg::Old_Pipe_81, line_thickness) == 84);
static_assert(offsetof(lg::Old_Pipe_9, display) == 66 && offsetof(lg::Old_Pipe_9, description) == 86 &&
              offsetof(lg::Old_Pipe_9, reference) == 166);

}  // namespace

// Shared by the five pipe entry points below. The release index, 0 to 4, picks the layout, and
// each record becomes one grid row. Indexes 3 and 4 share a layout and differ only in the last
// argument given to read_rows.
void ViewProp::read_pipe_table(int16_t kind, int16_t start_row, const std::string& file_name, int release) {
  static const PipeLayout* layouts[] = {&kPipe70, &kPipe80, &kPipe81, &kPipe9, &kPipe9};
  const PipeLayout& L = *layouts[release];
  FlexGrid* g = grid(kind);
  const PipeColumns& p = pipe;
  // A start at row 0 drops the hidden values kept for the table's earlier rows, which would
  // otherwise be taken for those of the new rows. Any other start row leaves them in place.
  if (start_row == 0) unshown_[kind].clear();
  // The design methods under which the release named the sizing use.
  const bool by_name = release == 0   ? false
                       : release <= 2 ? use_by_name({100, 101})
                                      : use_by_name({100, 101, 102});
  read_rows(
      g, file_name, L.length, start_row,
      [&](int32_t row, const std::string& r) {
        g->setRowData(row, 0);
        // A 9.x flag other than 0 or 1 is no answer: the cell is left empty.
        const int16_t shown = L.display == N ? int16_t(1) : get_i16(r, L.display);
        // A layout without the flag was given 1 above, so 7.0, 8.0 and 8.1 pipes all show as
        // "Yes".
        g->setTextMatrix(row, p.display, shown == 0 ? "No" : shown == 1 ? "Yes" : "");
        g->setTextMatrix(row, p.code, get_text(r, 0, L.code_width));
        const int16_t use = get_i16(r, L.use);
        // By name, 0 to 3 give "No", "Mains", "Services" and "Both", and any other number leaves
        // the cell empty. The range test also guards the array index.
        if (by_name) {
          static const char* names[] = {"No", "Mains", "Services", "Both"};
          g->setTextMatrix(row, p.use_sizing, use >= 0 && use <= 3 ? names[use] : "");
        } else {
          // Shown as plain Yes or No, 1, 2 and 3 look the same. For a use of 2 the cell says "Yes"
          // and the 2 itself is put aside below; 0 and 1 need no such copy because the cell
          // already tells them apart.
          g->setTextMatrix(row, p.use_sizing, use == 0 ? "No" : "Yes");
          // Which lines a size serves stays with the row for a design method
          // to find again, as for a current table.
          if (release > 0 && use > 1) {
            // keep_unshown takes its bytes from a record, so the number is packed into a two-byte
            // one of its own, hence offset 0 and width 2.
            std::string two(2, '\0');
            put_i16(two, 0, use);
            keep_unshown(kind, row, two, 0, 2);
          }
        }
        g->setTextMatrix(row, p.group, Size_Group_Name(L.group == N ? int16_t(0) : get_i16(r, L.group)));
        g->setTextMatrix(row, p.od, format_single(get_f32(r, L.od)));
        g->setTextMatrix(row, p.wall, format_single(get_f32(r, L.wall)));
        g->setTextMatrix(row, p.id, format_single(get_f32(r, L.id)));
        g->setTextMatrix(row, p.rough, format_single(get_f32(r, L.rough)));
        g->setTextMatrix(row, p.units, get_text(r, L.units, 10));
        // Only the 7.0 layout lacks the efficiency; its pipes get 100.
        g->setTextMatrix(row, p.eff, L.eff == N ? "100" : format_single(get_f32(r, L.eff)));
        g->setTextMatrix(row, p.smys, format_single(get_f32(r, L.smys)));
        g->setTextMatrix(row, p.stress, get_text(r, L.stress, 10));
        g->setTextMatrix(row, p.cost, format_kept(get_f32(r, L.cost), "0.00"));
        // Negative stands for the default colour, and a missing field is treated the same way.
        // Zero is a real colour, black, so the tests below are for less than 0 and not for 0 or
        // less.
        const int32_t colour = L.colour == N ? -1 : get_i32(r, L.colour);
        g->setTextMatrix(row, p.colour, colour < 0 ? "Default" : "");
        // A chosen colour is shown by the cell's background with no text. The default case sets
        // the background too, so a row that was painted before does not keep its old colour.
        g->set_cell_back_color(row, p.colour, colour < 0 ? g->BackColor() : colour);
        g->set_cell_back_color(row, p.id, kLightYellow);
        // Unlike the colour, style and thickness use 0 for the default, so a missing field becomes
        // 0 here and negative values also read as "Default".
        const int16_t style = L.style == N ? 0 : get_i16(r, L.style);
        g->setTextMatrix(row, p.style, style > 0 ? nv::lists::Line_Style_Name(style) : "Default");
        const int16_t thick = L.thick == N ? 0 : get_i16(r, L.thick);
        g->setTextMatrix(row, p.thick, thick > 0 ? std::to_string(thick) : "Default");
        g->setTextMatrix(row, p.eq, Pipe_Table_Eq_Name(0));
        g->setTextMatrix(row, p.part, "");
        g->setTextMatrix(row, p.desc, L.desc == N ? "" : get_text(r, L.desc, 80));
        g->setTextMatrix(row, p.ref, L.ref == N ? "" : get_text(r, L.ref, 80));
        g->setTextMatrix(row, p.spec, "");
      },
      release == 4);
}

// The last argument is the index into the layouts array in read_pipe_table, not a release number;
// the entry points and the array have to be changed together.
void ViewProp::Read_PLUT_NV70(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_pipe_table(kind, start_row, file_name, 0);
}
void ViewProp::Read_PLUT_NV80(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_pipe_table(kind, start_row, file_name, 1);
}
void ViewProp::Read_PLUT_NV81(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_pipe_table(kind, start_row, file_name, 2);
}
void ViewProp::Read_PLUT_NV91(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_pipe_table(kind, start_row, file_name, 3);
}
// Same 246-byte layout as 9.1, under its own index because read_rows is told the two apart.
void ViewProp::Read_PLUT_NV92(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_pipe_table(kind, start_row, file_name, 4);
}

// ---- regulators ----

void ViewProp::read_reg_table(int16_t kind, int16_t start_row, const std::string& file, int release) {
  // Index 0 has the 10-character code, all others the 20-character one. Offsets must come from t
  // and not be written as numbers, since every field of 7.0 lies ten bytes lower.
  const TextRecord& t = release == 0 ? kText70 : kText80;
  // Guards every read at offset 80 and beyond, as the 70- and 80-byte records have no flag,
  // description or reference there.
  const bool nine = release >= 2;
  FlexGrid* g = grid(kind);
  const RegColumns& k = reg;
  if (start_row == 0) unshown_[kind].clear();
  // The older tables have no description: the row says where it came from.
  const std::string note = nine ? std::string()
                                : std::string("Imported From Norvanta ") + (release == 0 ? "7.0" : "8.0") +
                                      " Table: " + nv::model::Get_File_Part(file);
  read_rows(
      g, file, release == 0 ? 70 : release == 1 ? 80 : 242, start_row,
      [&](int32_t row, const std::string& r) {
        g->setRowData(row, 0);
        g->setTextMatrix(row, k.display, nine ? yes_no(get_i16(r, t.kDisplay)) : "Yes");
        g->setTextMatrix(row, k.code, get_text(r, 0, t.code_width));
        // The equation is worked out from two raw slices, the method text and the regulator's
        // code, with their padding still on. The resulting code is then turned into the text of
        // the current list.
        const int16_t eq = Old_Reg_Eq_Code(r.substr(t.field(0), 10), r.substr(0, t.code_width));
        g->setTextMatrix(row, k.eq, nv::lists::Enum_Text_For_Code("EQ_REG", eq));
        // The fields are not in column order: after a 20-character code, the factor is at 30, the
        // first parameter at 50, the differential pressure unit at 60 and its minimum at 70. Field
        // 2, at 40, is not read.
        g->setTextMatrix(row, k.factor, number_text(r, t.field(1)));
        g->setTextMatrix(row, k.param1, number_text(r, t.field(3)));
        g->setTextMatrix(row, k.droop, "0");
        g->setTextMatrix(row, k.min_dp, number_text(r, t.field(5)));
        g->setTextMatrix(row, k.dp_units, get_text(r, t.field(4), 10));
        g->setTextMatrix(row, k.part, "");
        g->setTextMatrix(row, k.cost, "0.00");
        g->setTextMatrix(row, k.desc, nine ? get_text(r, t.kDesc, 80) : note);
        g->setTextMatrix(row, k.ref, nine ? get_text(r, t.kRef, 80) : "");
        g->setTextMatrix(row, k.spec, "");
        // These releases stored no droop, so it is 0 with the unit "Percent"; the 10.x regulator
        // readers set the same unit and colour.
        g->setTextMatrix(row, k.droop_units, "Percent");
        g->set_cell_back_color(row, k.droop_units, kLightYellow);
      },
      release == 3);
}

void ViewProp::Read_RLUT_NV70(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_reg_table(kind, start_row, file_name, 0);
}
void ViewProp::Read_RLUT_NV81(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_reg_table(kind, start_row, file_name, 1);
}
void ViewProp::Read_RLUT_NV91(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_reg_table(kind, start_row, file_name, 2);
}
void ViewProp::Read_RLUT_NV92(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_reg_table(kind, start_row, file_name, 3);
}

// ---- compressors ----

namespace {
// Layout of a compressor record. method_code tells whether the ten-character method field holds a
// number or a name, and nine whether the record goes on past the units with flag, description and
// reference.
struct CompLayout {
  int length;
  size_t code_width, method, values, fuel_units, power_units;
  bool method_code, nine;
  const char* format;  // the fixed format of the 8.1 table, or null
};
constexpr CompLayout kComp70{60, 10, 10, 20, 40, 50, false, false, nullptr};
// Everything after the code sits ten bytes higher than in 7.0, as the code has 20 characters
// instead of 10.
constexpr CompLayout kComp81{70, 20, 20, 30, 50, 60, false, false, "0.000"};
// The first 70 bytes are placed as in 8.1. After them come the flag at 70 and the texts at 72 and
// 152, which read_comp_table reads by number when nine is set.
constexpr CompLayout kComp92{232, 20, 20, 30, 50, 60, true, true, nullptr};
static_assert(offsetof(lg::Old_Comp_70, values) == 20 && offsetof(lg::Old_Comp_70, power_units) == 50);
static_assert(offsetof(lg::Old_Comp_81, values) == 30 && offsetof(lg::Old_Comp_81, power_units) == 60);
static_assert(offsetof(lg::Old_Comp_9, display) == 70 && offsetof(lg::Old_Comp_9, description) == 72 &&
              offsetof(lg::Old_Comp_9, reference) == 152);
}  // namespace

void ViewProp::Read_CLUT_NV70(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_comp_table(kind, start_row, file_name, 0);
}
void ViewProp::Read_CLUT_NV81(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_comp_table(kind, start_row, file_name, 1);
}
void ViewProp::Read_CLUT_NV92(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_comp_table(kind, start_row, file_name, 2);
}

void ViewProp::read_comp_table(int16_t kind, int16_t start_row, const std::string& file_name, int release) {
  const CompLayout& L = release == 0 ? kComp70 : release == 1 ? kComp81 : kComp92;
  FlexGrid* g = grid(kind);
  const CompColumns& k = comp;
  if (start_row == 0) unshown_[kind].clear();
  // Reads the n-th of five consecutive singles, n from 0 to 4. In the 8.1 record they start at 30,
  // 34, 38, 42 and 46 and end at 50, where the fuel unit begins.
  auto value = [&](const std::string& r, int n, const char* fixed) {
    const float v = get_f32(r, L.values + 4 * size_t(n));
    // The 8.1 table showed fixed decimals; a value they would change keeps
    // its digits, so an unchanged table saves its numbers unchanged.
    if (L.format) return format_kept(float(seven_digits(v)), fixed);
    // Without the seven-digit step a stored 0.1 would widen to 0.10000000149 as a double and could
    // show those stray digits.
    return format_number(seven_digits(v), "");
  };
  read_rows(
      g, file_name, L.length, start_row,
      [&](int32_t row, const std::string& r) {
        g->setRowData(row, 0);
        g->setTextMatrix(row, k.display, L.nine ? yes_no(get_i16(r, 70)) : "Yes");
        g->setTextMatrix(row, k.code, get_text(r, 0, L.code_width));
        // 9.2 stores the method as a number in text, the earlier releases its name, so the same
        // ten bytes need two ways of reading.
        if (L.method_code) {
          const double code = vb_val(std::string_view(r).substr(L.method, 10));
          // Checked before the cast, because a fraction would be cut silently and a number too
          // large for int16_t has no proper result. "2" gives the name of method 2 and "1.5" an
          // empty cell; a blank field reads as 0 and so shows method 0.
          const bool whole = code == std::floor(code) && std::abs(code) < 32768;
          g->setTextMatrix(row, k.eq, whole ? Comp_Method_Name(int16_t(code)) : "");
        } else {
          // The name was cut to this ten-character field, which is why the caption is looked up by
          // its first ten characters too.
          g->setTextMatrix(row, k.eq, comp_method_caption(get_text(r, L.method, 10)));
        }
        g->setTextMatrix(row, k.param1, value(r, 0, "0.000"));
        g->setTextMatrix(row, k.param2, value(r, 1, "0.000"));
        g->setTextMatrix(row, k.param3, value(r, 2, "0.000"));
        g->setTextMatrix(row, k.fuel, value(r, 3, "0.000"));
        g->setTextMatrix(row, k.power, value(r, 4, "0.0"));
        g->setTextMatrix(row, k.fuel_units, get_text(r, L.fuel_units, 10));
        g->setTextMatrix(row, k.power_units, get_text(r, L.power_units, 10));
        g->setTextMatrix(row, k.part, "");
        g->setTextMatrix(row, k.cost, "0.00");
        g->setTextMatrix(row, k.desc, L.nine ? get_text(r, 72, 80) : "");
        g->setTextMatrix(row, k.ref, L.nine ? get_text(r, 152, 80) : "");
        g->setTextMatrix(row, k.spec, "");
        Paint_Clut_Cols(row);
      },
      release == 2);
}

// ---- valves ----

void ViewProp::read_valve_table(int16_t kind, int16_t start_row, const std::string& file_name, int release) {
  // Works like read_reg_table on the same three record sizes, but the six fields carry other
  // meanings, and the sixth is not read.
  const TextRecord& t = release == 0 ? kText70 : kText80;
  const bool nine = release >= 2;
  FlexGrid* g = grid(kind);
  const ValveColumns& k = valve;
  if (start_row == 0) unshown_[kind].clear();
  read_rows(
      g, file_name, release == 0 ? 70 : release == 1 ? 80 : 242, start_row,
      [&](int32_t row, const std::string& r) {
        g->setRowData(row, 0);
        g->setTextMatrix(row, k.display, nine ? yes_no(get_i16(r, t.kDisplay)) : "Yes");
        g->setTextMatrix(row, k.code, get_text(r, 0, t.code_width));
        // The equation is shown as the file spells it, with no conversion to a list text as
        // regulators have.
        g->setTextMatrix(row, k.eq, get_text(r, t.field(0), 10));
        g->setTextMatrix(row, k.eq_d, number_text(r, t.field(1)));
        g->setTextMatrix(row, k.factor, number_text(r, t.field(2)));
        g->setTextMatrix(row, k.param1, number_text(r, t.field(3)));
        g->setTextMatrix(row, k.d_units, get_text(r, t.field(4), 10));
        g->setTextMatrix(row, k.part, "");
        // The one fixed value that depends on the release: 9.x rows get a cost of 0.00, while 7.0
        // and 8.1 rows have the cell empty.
        g->setTextMatrix(row, k.cost, nine ? "0.00" : "");
        g->setTextMatrix(row, k.desc, nine ? get_text(r, t.kDesc, 80) : "");
        g->setTextMatrix(row, k.ref, nine ? get_text(r, t.kRef, 80) : "");
        g->setTextMatrix(row, k.spec, "");
      },
      release == 3);
}

void ViewProp::Read_VLUT_NV70(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_valve_table(kind, start_row, file_name, 0);
}
void ViewProp::Read_VLUT_NV81(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_valve_table(kind, start_row, file_name, 1);
}
void ViewProp::Read_VLUT_NV91(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_valve_table(kind, start_row, file_name, 2);
}
void ViewProp::Read_VLUT_NV92(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_valve_table(kind, start_row, file_name, 3);
}

// ---- wells ----

void ViewProp::read_well_table(int16_t kind, int16_t start_row, const std::string& file_name, int release) {
  // Wells use the text record too, but only fields 1 and 2 of the six: coefficient and exponent,
  // at 20 and 30 in 7.0 and at 30 and 40 later.
  const TextRecord& t = release == 0 ? kText70 : kText80;
  const bool nine = release >= 2;
  FlexGrid* g = grid(kind);
  const WellColumns& k = well;
  read_rows(
      g, file_name, release == 0 ? 70 : release == 1 ? 80 : 242, start_row,
      [&](int32_t row, const std::string& r) {
        g->setTextMatrix(row, k.display, nine ? yes_no(get_i16(r, t.kDisplay)) : "Yes");
        g->setTextMatrix(row, k.code, get_text(r, 0, t.code_width));
        // A 9.x coefficient is shown as the file writes it ("1.50E-02"); the
        // older releases' pass through the number text.
        g->setTextMatrix(row, k.coefficient, nine ? get_text(r, t.field(1), 10) : number_text(r, t.field(1)));
        g->setTextMatrix(row, k.exponent, number_text(r, t.field(2)));
        g->setTextMatrix(row, k.desc, nine ? get_text(r, t.kDesc, 80) : "");
        g->setTextMatrix(row, k.ref, nine ? get_text(r, t.kRef, 80) : "");
      },
      release == 3);
}

void ViewProp::Read_WLUT_NV70(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_well_table(kind, start_row, file_name, 0);
}
void ViewProp::Read_WLUT_NV81(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_well_table(kind, start_row, file_name, 1);
}
void ViewProp::Read_WLUT_NV91(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_well_table(kind, start_row, file_name, 2);
}
void ViewProp::Read_WLUT_NV92(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_well_table(kind, start_row, file_name, 3);
}

// ---- fittings ----

namespace {
// The sizing block runs from 56 to 85: type 20 bytes, group 2, two limits of 4 each. The display
// flag follows at 86.
static_assert(offsetof(lg::Old_Fitting_93, sizing_type) == 56 && offsetof(lg::Old_Fitting_93, sizing_group) == 76 &&
              offsetof(lg::Old_Fitting_93, display) == 86 && offsetof(lg::Old_Fitting_93, description) == 88 &&
              offsetof(lg::Old_Fitting_93, reference) == 168);
// The same 30-byte block starts at 136 here and ends at the flag at 166. The method at 428 takes
// two bytes, which gives the 430 bytes of a 10.1 record.
static_assert(offsetof(lg::Fitting_Record, sizing_type) == 136 &&
              offsetof(lg::Fitting_Record, display) == 166 && offsetof(lg::Fitting_Record, part_number) == 168 &&
              offsetof(lg::Fitting_Record, pressure_drop_method) == 428);
}  // namespace

// release: 0 7.0, 1 8.1, 2 9.1, 3 9.2 (the text records), 4 9.3, 5 10.1.
void ViewProp::read_fitting_table(int16_t kind, int16_t start_row, const std::string& file_name, int release) {
  // Indexed by release, so a new release needs its length here as well as its branch below.
  static const int lengths[] = {70, 80, 242, 242, 248, 430};
  FlexGrid* g = grid(kind);
  const FitColumns& k = fit;
  if (start_row == 0) unshown_[kind].clear();
  const bool text_record = release <= 3;
  const TextRecord& t = release == 0 ? kText70 : kText80;
  read_rows(
      g, file_name, lengths[release], start_row,
      [&](int32_t row, const std::string& r) {
        // A column number of 0 or less means the grid does not have that column, and the value is
        // dropped. All cells of a fitting go through this, so the reader need not know which
        // columns are present.
        auto set = [&](int32_t c, const std::string& text) {
          if (c > 0) g->setTextMatrix(row, c, text);
        };
        auto single = [&](size_t at, const char* pattern) { return format_kept(get_f32(r, at), pattern); };
        g->setRowData(row, 0);
        // Stays 0 for every release but 10.1, the only one here whose method is read from the
        // file.
        int16_t method = 0;
        std::string sizing;
        // Releases up to 9.2 keep their numbers as text, 9.3 and 10.1 as binary singles. Both
        // branches must leave the same 30 bytes in sizing for the step after them.
        if (text_record) {
          const std::string code = get_text(r, 0, t.code_width);
          set(k.display, release >= 2 ? yes_no(get_i16(r, t.kDisplay)) : "Yes");
          set(k.code, code);
          set(k.eq_l, number_text(r, t.field(0)));
          set(k.eq_d, number_text(r, t.field(1)));
          set(k.rough, number_text(r, t.field(2)));
          set(k.dr_units, get_text(r, t.field(3), 10));
          set(k.l_units, get_text(r, t.field(4), 10));
          set(k.eff, number_text(r, t.field(5)));
          set(k.desc, release >= 2 ? get_text(r, t.kDesc, 80) : "");
          set(k.ref, release >= 2 ? get_text(r, t.kRef, 80) : "");
          // The sizing of these releases: the fitting's own code, any group,
          // and its own diameter as both pipe limits.
          const float d = float(vb_val(std::string_view(r).substr(t.field(1), 10)));
          set(k.sizing_type, code);
          set(k.sizing_group, "Any");
          set(k.min_id, number_text(r, t.field(1)));
          set(k.max_id, number_text(r, t.field(1)));
          // The group 99 goes with the "Any" shown in the column. A fitting with diameter "4.026"
          // gets 4.026 as both minimum and maximum, so the kept bytes agree with the cells.
          sizing = sizing_bytes(code, 99, d, d);
        } else {
          // Each pair of offsets below is 10.1 first, then 9.3. The code grew from 20 to 40
          // characters, which moves the numbers and units up by 20; the sizing block moves by 80,
          // since 10.1 has 60 more bytes after the units that are not read here.
          const bool ten = release == 5;
          const size_t type_at = ten ? 136 : 56;
          set(k.display, yes_no(get_i16(r, ten ? 166 : 86)));
          set(k.code, get_text(r, 0, ten ? 40 : 20));
          set(k.eq_l, single(ten ? 40 : 20, "0.0000"));
          set(k.eq_d, single(ten ? 44 : 24, "0.000"));
          set(k.rough, single(ten ? 48 : 28, "0.00000"));
          set(k.eff, single(ten ? 52 : 32, "0.00"));
          set(k.dr_units, get_text(r, ten ? 56 : 36, 10));
          set(k.l_units, get_text(r, ten ? 66 : 46, 10));
          set(k.sizing_type, get_text(r, type_at, 20));
          set(k.sizing_group, fitting_group_name(get_i16(r, type_at + 20)));
          set(k.min_id, single(type_at + 22, "0.000"));
          set(k.max_id, single(type_at + 26, "0.000"));
          // Taken as raw bytes and not rebuilt from the cells, so limits shown with three decimals
          // keep their stored value.
          sizing = r.substr(type_at, 30);
          set(k.desc, get_text(r, ten ? 188 : 88, 80));
          set(k.ref, get_text(r, ten ? 268 : 168, 80));
          // A 9.3 record has 248 bytes and ends before offset 428, so the method must be read for
          // 10.1 only.
          if (ten) {
            set(k.part, get_text(r, 168, 20));
            method = get_i16(r, 428);
            // The singles at 40 and 44 serve every method. They already stand in the equivalent
            // length and diameter columns and are shown again in the columns of the fitting's own
            // method.
            switch (method) {
              case 52:
                set(k.k, single(40, "0.0000"));
                break;
              case 53:
                set(k.cv, single(44, "0.0000"));
                break;
              // Both methods take two numbers, in reverse of the stored order: the constant is the
              // second single, at 44, and the exponent the first, at 40.
              case 54:
              case 56:
                set(k.constant, single(44, "0.0000"));
                set(k.exponent, single(40, "0.0000"));
                break;
              // Any other method, 0 included, has no further columns filled here; its numbers
              // remain as length and diameter.
              default:
                break;
            }
          }
        }
        // Hidden sizing columns keep the file's sizing for the next save.
        if (k.sizing_type <= 0) keep_unshown(kind, row, sizing, 0, 30);
        set(k.method, nv::lists::Enum_Text_For_Code("EQ_FITTING", method));
        set(k.symbol, nv::lists::Enum_Text_For_Code("FITTING_SYM", 0));
        set(k.cost, "0.00");
        set(k.spec, "");
        Paint_Flut_Cols(row);
      },
      release >= 3);
}

void ViewProp::Read_FLUT_NV70(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_fitting_table(kind, start_row, file_name, 0);
}
void ViewProp::Read_FLUT_NV81(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_fitting_table(kind, start_row, file_name, 1);
}
void ViewProp::Read_FLUT_NV91(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_fitting_table(kind, start_row, file_name, 2);
}
// Read exactly like 9.1 apart from the last argument given to read_rows, which is true from index
// 3 upward.
void ViewProp::Read_FLUT_NV92(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_fitting_table(kind, start_row, file_name, 3);
}
void ViewProp::Read_FLUT_NV93(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_fitting_table(kind, start_row, file_name, 4);
}
// 10.1 fittings are read here from their own offsets, while 10.0 and 10.2 fittings are laid out as
// current records and go through Read_FLUT.
void ViewProp::Read_FLUT_NV101(int16_t kind, int16_t start_row, const std::string& file_name) {
  read_fitting_table(kind, start_row, file_name, 5);
}

// Runs a reader chosen by its name. An unknown name returns false with the grid and kept values
// untouched; true says that a reader was run, not that it found good data.
bool ViewProp::call_legacy_reader(const std::string& reader, int16_t kind, int16_t start_row,
                                  const std::string& file) {
  using Reader = void (ViewProp::*)(int16_t, int16_t, const std::string&);
  // Built once, on the first call. The match is exact and heeds case: the 10.x pipe readers are
  // spelled "PLut", the older ones "PLUT". A reader missing from this list cannot be reached by
  // name, even though it compiles.
  static const std::map<std::string, Reader> readers = {
      {"Read_PLUT_NV70", &ViewProp::Read_PLUT_NV70}, {"Read_PLUT_NV80", &ViewProp::Read_PLUT_NV80},
      {"Read_PLUT_NV81", &ViewProp::Read_PLUT_NV81}, {"Read_PLUT_NV91", &ViewProp::Read_PLUT_NV91},
      {"Read_PLUT_NV92", &ViewProp::Read_PLUT_NV92}, {"Read_RLUT_NV70", &ViewProp::Read_RLUT_NV70},
      {"Read_RLUT_NV81", &ViewProp::Read_RLUT_NV81}, {"Read_RLUT_NV91", &ViewProp::Read_RLUT_NV91},
      {"Read_RLUT_NV92", &ViewProp::Read_RLUT_NV92}, {"Read_CLUT_NV70", &ViewProp::Read_CLUT_NV70},
      {"Read_CLUT_NV81", &ViewProp::Read_CLUT_NV81}, {"Read_CLUT_NV92", &ViewProp::Read_CLUT_NV92},
      {"Read_VLUT_NV70", &ViewProp::Read_VLUT_NV70}, {"Read_VLUT_NV81", &ViewProp::Read_VLUT_NV81},
      {"Read_VLUT_NV91", &ViewProp::Read_VLUT_NV91}, {"Read_VLUT_NV92", &ViewProp::Read_VLUT_NV92},
      {"Read_WLUT_NV70", &ViewProp::Read_WLUT_NV70}, {"Read_WLUT_NV81", &ViewProp::Read_WLUT_NV81},
      {"Read_WLUT_NV91", &ViewProp::Read_WLUT_NV91}, {"Read_WLUT_NV92", &ViewProp::Read_WLUT_NV92},
      {"Read_FLUT_NV70", &ViewProp::Read_FLUT_NV70}, {"Read_FLUT_NV81", &ViewProp::Read_FLUT_NV81},
      {"Read_FLUT_NV91", &ViewProp::Read_FLUT_NV91}, {"Read_FLUT_NV92", &ViewProp::Read_FLUT_NV92},
      {"Read_FLUT_NV93", &ViewProp::Read_FLUT_NV93}, {"Read_FLUT_NV101", &ViewProp::Read_FLUT_NV101},
      {"Read_PLut_NV100", &ViewProp::Read_PLut_NV100}, {"Read_PLut_NV101", &ViewProp::Read_PLut_NV101},
      {"Read_RLUT_NV100", &ViewProp::Read_RLUT_NV100}, {"Read_RLUT_NV101", &ViewProp::Read_RLUT_NV101},
      {"Read_RLUT_NV102", &ViewProp::Read_RLUT_NV102}, {"Read_CLUT_NV100", &ViewProp::Read_CLUT_NV100},
      {"Read_CLUT_NV101", &ViewProp::Read_CLUT_NV101}, {"Read_VLUT_NV100", &ViewProp::Read_VLUT_NV100},
      {"Read_VLUT_NV101", &ViewProp::Read_VLUT_NV101}, {"Read_WLUT_NV100", &ViewProp::Read_WLUT_NV100},
      {"Read_WLUT_NV101", &ViewProp::Read_WLUT_NV101}, {"Read_FLUT_NV100", &ViewProp::Read_FLUT_NV100},
      {"Read_FLUT_NV102", &ViewProp::Read_FLUT_NV102},
  };
  const auto it = readers.find(reader);
  if (it == readers.end()) return false;
  (this->*(it->second))(kind, start_row, file);
  return true;
}

}  // namespace nv::tables
