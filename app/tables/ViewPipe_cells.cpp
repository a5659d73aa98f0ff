// The text and colour of every cell of the pipe table, by the column's
// field code and the link's hydraulic type. The colour is also the edit
// lock: the engine opens no editor on a locked colour.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/edit_pipes.h"
#include "model/header_file.h"
#include "platform/num_text.h"
#include "proptables/facility_types.h"
#include "proptables/property_tables.h"
#include "proptables/table_codes.h"
#include "proptables/table_seams.h"
#include "store/model/record_flags.h"
#include "store/nv10gdi.h"
#include "tables/ViewPipe.h"
#include "tables/att_link.h"

namespace nv::tables {

using namespace nv::platform;

namespace {

// Link types.
constexpr int16_t kPipe = 0, kRegulator = 1, kCompressor = 2, kValve = 3, kWell = 4, kFitting = 5;

double v(int32_t record, int32_t code) {
  char none[2] = {};
  return GetPdtVal(record, none, code);
}

// A text field read into a buffer of n + 1 blanks, cut.
std::string text(int32_t record, int32_t code, int n) {
  char buf[64];
  std::memset(buf, 0, sizeof buf);
  std::memset(buf, ' ', static_cast<size_t>(n) + 1);
  GetPdtVal(record, buf, code);
  return nv::shell::Buffer_To_Text(std::string_view(buf, strnlen(buf, sizeof buf - 1)));
}

std::string node_name(int32_t node) {
  char buf[64];
  std::memset(buf, 0, sizeof buf);
  std::memset(buf, ' ', 41);
  GetNdtVal(node, buf, 301);
  return std::string(buf, strnlen(buf, sizeof buf - 1));
}

bool one_of(int16_t type, std::initializer_list<int16_t> types) {
  for (int16_t t : types)
    if (t == type) return true;
  return false;
}

// A whole number of a stored value; false when it does not fit.
bool whole16(double x, int16_t& out) { return to_int16_half_even(x, out); }

float single(double x) { return static_cast<float>(x); }

// A flag as the store means it (record_flags.h).
std::string yes_no(int32_t code, double x) { return nv::store::flag_on(code, x) ? "Yes" : "No"; }

// The smallest step a number pattern shows ("0.00" gives 0.01).
double smallest_step(const std::string& pattern) {
  const size_t dot = pattern.find('.');
  if (dot == std::string::npos) return 1;
  return std::pow(10.0, -static_cast<double>(pattern.size() - dot - 1));
}

}  // namespace

// An attribute cell: empty and not applicable without a record; for the
// linked kinds the definition's display and edit flags decide the colour,
// and a segment field of a segment the pipe does not use stays empty.
std::string ViewPipe::att_cell_text(int32_t code, int32_t found, int16_t seg_idx, int32_t& colour) {
  if (found == 0) {
    colour = kCellNotApplicable;
    return {};
  }
  const AttSettings& att = Att_Settings_Of(1);
  const int16_t t = att.Att_File_Type;
  const int16_t k = static_cast<int16_t>(code - 2000);
  if (t == 6 || t == 7 || t == 9) {
    if (k < 1 || static_cast<size_t>(k) >= att.definitions.size()) return {};
    const AttDefinition& d = att.definitions[static_cast<size_t>(k)];
    if (d.display == 0) {
      colour = kCellPlain;
      return {};
    }
    colour = d.allow_edit == 0 ? kCellLocked : kCellPlain;
    if (t == 6) return att_field_text(1, d.name);
    if (t == 9) return {};
    std::string out = att_column_text(1, k);
    for (const char* prefix :
         {"SEG_IDX_", "LENGTH_", "SURFACE_", "OWNER_", "ORIENT_", "JOINT_", "PACKAGE_", "RESTATE_"}) {
      if (d.name.find(prefix) == std::string::npos) continue;
      if (seg_idx == 0) {
        colour = kCellNotApplicable;
        return {};
      }
      break;
    }
    return out;
  }
  colour = kCellLocked;
  if (t == 2 || t == 3 || t == 8) {
    std::string v = att_value(1, k);
    if (k >= 0 && static_cast<size_t>(k) < att.fields.size()) {
      const int16_t type = att.fields[static_cast<size_t>(k)].type;
      if (type != 10 && type != 18 && !v.empty()) v = vb_cstr(vb_val(v));
    }
    return v;
  }
  return {};
}

std::string ViewPipe::Set_Col_Text(int16_t& tab, int16_t& col, int32_t& record, int32_t& found,
                                   int16_t& seg_idx, int16_t& hyd_type, int32_t& colour) {
  colour = kCellPlain;
  std::string out;
  FlexGrid* g = GRD(tab == 1 ? 1 : 0);
  const int32_t code = g->ColData(col);
  const int32_t r = record;
  const int16_t type = hyd_type;
  const auto& fmt = Pipe_View_Formats;
  const std::string &f_diam = fmt[0], &f_drop = fmt[1], &f_eff = fmt[2], &f_len = fmt[3], &f_press = fmt[4],
                    &f_flow = fmt[5], &f_rough = fmt[6], &f_vel = fmt[7], &f_z = fmt[8];
  const auto& values = nv::shell::model_values();
  // A rule for some link types only: the others show an empty cell that
  // does not apply.
  auto only = [&](std::initializer_list<int16_t> types) {
    if (one_of(type, types)) return true;
    colour = kCellNotApplicable;
    return false;
  };
  if (code >= 2000 && code <= 2999) return att_cell_text(code, found, seg_idx, colour);
  switch (code) {
    case 78:
      out = vb_cstr(r) + (GetPdtChanged(r) >= 1 ? "*" : "");
      colour = kCellKeep;
      break;
    case 2:
      out = node_name(static_cast<int32_t>(v(r, 81))), colour = kCellKeep;
      break;
    case 3:
      out = node_name(static_cast<int32_t>(v(r, 82))), colour = kCellKeep;
      break;
    case 1:
      out = format_number(v(r, 1), "");
      colour = kCellLocked;
      break;
    case 17: {
      const double id = v(r, 17);
      if (id >= INT32_MIN && id <= INT32_MAX) out = Fac_Name(static_cast<int32_t>(id));
      break;
    }
    case 4:
      switch (type) {
        case kRegulator:
          out = values.Design_Method == 100 || values.Design_Method == 101 ? "Governor" : "Regulator";
          break;
        case kCompressor:
          out = "Compressor";
          break;
        case kValve:
          out = "Valve";
          break;
        case kWell:
          out = "Well";
          break;
        case kFitting:
          out = "Fitting";
          break;
        default:
          out = "Pipe";
          break;
      }
      break;
    case 6:
      out = nv::store::flag_on(6, v(r, 6)) ? "On" : "Off";
      break;
    case 7:
      out = text(r, 7, 20);
      break;
    case 13:
      out = text(r, 13, 10);
      break;
    case 15:
      // The row's pressures (inlet, outlet, average, MAOP) are gauge.
      out = nv::shell::Gauge_Pressure_Unit(text(r, 15, 10));
      break;
    case 22:
      out = format_number(v(r, 22), "");
      colour = kCellLocked;
      break;
    case 87:
      out = nv::shell::Format_Short_Date(text(r, 87, 10));
      colour = kCellLocked;
      break;
    case 43: {
      out = table_seams().Get_Pipe_Str(r, 43);
      const int16_t t = Att_Settings_Of(1).Att_File_Type;
      if (Pipe_Att_Linked != 0 && (t == 6 || t == 7 || t == 9)) colour = kCellLocked;
      break;
    }
    case 58:
      out = yes_no(58, v(r, 58));
      break;
    case 5:
      if (!only({kPipe, kFitting})) break;
      if (type == kFitting) {
        int16_t row = 0, e = -1;
        if (whole16(v(r, 104), row) && row != 0) {
          char none[2] = {};
          if (!whole16(GetFLutVal(row, none, 19), e)) e = -1;
        }
        if (e > 0) {
          out = table_seams().Flow_Eq_Name(e);
          colour = kCellLocked;
          break;
        }
      }
      out = text(r, 133, 20);
      break;
    case 35: {
      if (!only({kPipe})) break;
      // A code of no table row is solved with its own number as the inside
      // diameter: that is what the pipe has (the store gives it in inches).
      // While the pipe table cannot be used no pipe is solved: no diameter
      // is taken, not even a code's own number.
      const double factor = std::fabs(v(r, 92));
      const float d = !nv::tables::pipe_table_usable() ? 0.0f
                                                       : single(v(r, 104) >= 1 ? v(r, 35)
                                                                : factor > 0   ? v(r, 93) / factor
                                                                               : 0);
      if (d != 0) {
        out = format_number(d, f_diam);
        colour = kCellLocked;
      } else {
        colour = kCellNotApplicable;
      }
      break;
    }
    case 38: {
      if (!only({kPipe})) break;
      out = format_number(single(nv::editor::Pipe_Roughness_Solved(r)), f_rough);
      // A size listed in the pipe table takes the table's roughness, so an
      // edit there could never show.
      if (v(r, 104) >= 1) colour = kCellLocked;
      break;
    }
    case 49:
      if (only({kPipe})) out = text(r, 49, 10);
      break;
    case 8:
      if (only({kPipe})) out = yes_no(8, v(r, 8));
      break;
    case 34: {
      if (!only({kPipe})) break;
      int16_t group = 0;
      if (v(r, 8) != 0) {
        if (whole16(v(r, 34), group)) out = Size_Group_Name(group);
      } else {
        colour = kCellNotApplicable;
      }
      break;
    }
    case 9:
      if (only({kPipe})) out = format_number(v(r, 9), f_len);
      break;
    case 10:
      if (only({kPipe})) out = text(r, 10, 10);
      break;
    case 18:
      if (only({kPipe})) out = format_number(v(r, 18), "");
      break;
    case 19: {
      if (!only({kPipe})) break;
      if (v(r, 18) != 0) {
        const double eq = v(r, 19);
        out = format_number(eq, f_len);
        // A length too short for the decimals shows as the format's
        // smallest step, never as 0.
        if (!out.empty() && nv::shell::Text_To_Num(out) == 0 && eq > 0)
          out = format_number(smallest_step(f_len), f_len);
        colour = kCellLocked;
      } else {
        colour = kCellNotApplicable;
      }
      break;
    }
    case 11:
      if (only({kPipe, kCompressor, kFitting})) out = format_number(v(r, 11), f_eff);
      break;
    case 63:
      if (!only({kPipe, kFitting})) break;
      // The total efficiency is the pipe's own efficiency, in the model's
      // efficiency unit, times its size's fraction: already in that unit.
      out = format_number(v(r, 63), f_eff);
      colour = kCellLocked;
      break;
    case 76:
      if (only({kPipe, kFitting})) out = format_number(single(v(r, 76)), f_press);
      break;
    case 16:
      out = format_number(v(r, 16), f_z);
      colour = kCellLocked;
      break;
    case 12:
      out = format_number(v(r, 12), f_flow);
      colour = kCellLocked;
      break;
    case 33: {
      if (!only({kPipe})) break;
      const double factor = nv::model::header_globals().Velocity_Unit_Factor;
      if (factor != 0) out = format_number(v(r, 33) / factor, f_vel);
      colour = kCellLocked;
      break;
    }
    case 65:
      if (!only({kPipe})) break;
      out = format_number(v(r, 65), "0");
      colour = kCellLocked;
      break;
    case 39:
      if (!only({kPipe})) break;
      // Measured on the bore, which no solve takes while the pipe table cannot be used.
      if (!nv::tables::pipe_table_usable()) {
        colour = kCellNotApplicable;
        break;
      }
      out = format_number(nv::editor::Pipe_Volume_Shown(r), f_flow);
      colour = kCellLocked;
      break;
    case 50:
    case 51:
      // Gauge, in the row's pressure unit, whatever each end's own unit,
      // so that inlet less outlet is the drop beside them.
      out = format_number(v(r, code == 50 ? 131 : 132), f_press);
      colour = kCellLocked;
      break;
    case 14: {
      const double drop = std::fabs(v(r, 14));
      out = format_number(type == kCompressor ? -drop : drop, f_drop);
      colour = kCellLocked;
      break;
    }
    case 44: {
      if (!only({kPipe})) break;
      const double b = values.Decimals_Table[12];
      const double drop = std::fabs(v(r, 14));
      if (b > 0) {
        const double divisor = Drop_Length_Factor * v(r, 95);
        if (divisor != 0) out = format_number(drop * b / divisor, f_drop);
      } else {
        out = format_number(drop, f_drop);
      }
      colour = kCellLocked;
      break;
    }
    case 40: {
      // The store's gauge average is in psi: in the row's unit beside the inlet and outlet.
      const double factor = std::fabs(v(r, 96));
      if (factor != 0) out = format_number(v(r, 130) / factor, f_drop);
      colour = kCellLocked;
      break;
    }
    case 68: {
      if (!only({kPipe})) break;
      const double factor = std::fabs(v(r, 96));
      if (factor != 0) out = format_number(single(v(r, 68) / factor), f_press);
      colour = kCellLocked;
      break;
    }
    case 69: {
      if (!only({kPipe})) break;
      // The store's SMYS is already in the pipe's pressure unit.
      const float s = single(v(r, 69));
      if (s != 0) {
        out = format_number(s, "0");
        colour = kCellLocked;
      } else {
        colour = kCellNotApplicable;
      }
      break;
    }
    case 70: {
      if (!only({kPipe})) break;
      const float p = single(v(r, 70));
      if (p != 0) {
        out = format_number(static_cast<double>(p) * 100, "0.00");
        colour = kCellLocked;
      } else {
        colour = kCellNotApplicable;
      }
      break;
    }
    case 88: {
      if (!only({kCompressor})) break;
      const double style = v(r, 5);
      out = style == 0 ? "Ignore" : style == 1 ? "Downstream" : style == 2 ? "Upstream" : "";
      break;
    }
    case 20:
      if (only({kRegulator, kCompressor})) out = format_number(v(r, 9), f_press);
      break;
    case 21:
      if (only({kRegulator, kCompressor})) out = text(r, 10, 10);
      break;
    case 111:
      if (only({kValve})) out = format_number(v(r, 9), "0");
      break;
    case 112:
      if (!only({kWell})) break;
      if (text(r, 7, 20) == "Unique") {
        out = "1";
        colour = kCellLocked;
      } else {
        out = format_number(v(r, 9), "0");
      }
      break;
    case 113:
    case 114: {
      if (!only({kWell})) break;
      if (text(r, 7, 20) == "Unique") {
        out = format_number(v(r, code == 113 ? 9 : 11), "0.000");
      } else {
        int16_t row = 0;
        if (whole16(v(r, 104), row) && row >= 1) {
          char none[2] = {};
          out = format_number(GetWLutVal(row, none, code == 113 ? 2 : 3), "0.000");
        }
        colour = kCellLocked;
      }
      break;
    }
    default:
      break;
  }
  return nv::shell::Buffer_To_Text(out);
}

}  // namespace nv::tables
