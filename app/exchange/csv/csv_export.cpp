/*
 * Writes the customers, pipes and nodes of the current model as three CSV tables. Each exporter
 * gathers its units and factors, then hands write_table a header and a function that builds one
 * row, and write_table walks the records, skips deleted ones and handles progress, cancelling and
 * errors. Record 0 of a store table holds its count, so real records start at 1. Failures are
 * logged and set Dialog_Result to -1, the same value write_table polls to notice a cancel, so it
 * has to be 0 when an export starts. Row functions must give their fields in the header's order,
 * because nothing checks one against the other.
 */
#include "exchange/csv/csv_export.h"

#include <cmath>
#include <cstring>
#include <functional>

#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/edit_customers.h"
#include "editing/edit_pipes.h"
#include "exchange/exchange_dispatch.h"
#include "lists/code_conversions.h"
#include "lists/list_seams.h"
#include "model/header_file.h"
#include "platform/csv_fields.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "proptables/facility_types.h"
#include "proptables/property_tables.h"
#include "store/model/record_flags.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

// The store's getters return numbers as the result and texts through the buffer. The length is
// capped at one less than the buffer, so a text that fills it without a terminator is still read
// within bounds.
std::string text_field(double (*get)(int32_t, char*, int32_t), int32_t r, int32_t code) {
  char buf[264] = {};
  get(r, buf, code);
  return nv::shell::Buffer_To_Text(std::string(buf, strnlen(buf, sizeof buf - 1)), 0);
}
// The getter takes a buffer on numeric calls too, so one is supplied and then dropped.
double value(double (*get)(int32_t, char*, int32_t), int32_t r, int32_t code) {
  char buf[264] = {};
  return get(r, buf, code);
}
// Rounds to the nearest whole number instead of cutting off, so a stored 2.9999999 is written as
// 3.
std::string integer(double v) { return std::to_string(int64_t(std::llround(v))); }
std::string single(double v) { return nv::platform::single_written(float(v)); }
std::string dbl(double v) { return nv::platform::number_written(v); }

// The rows of one table: the header, then a row per live record, the
// progress shown and a cancel heard every tenth record.
void write_table(const std::string& path, const char* header, int32_t count, int32_t (*changed)(int32_t),
                 bool early_progress, const std::function<std::string(int32_t)>& row) {
  auto& g = nv::shell::settings_globals();
  nv::platform::VbTextWriter out;
  if (!out.open_replace(nv::shell::to_native_path(path))) {
    Export_Log_Line("Error - Unable To Create " + path, "", "", 1);
    g.Dialog_Result = -1;
    return;
  }
  out.print_line(header);
  for (int32_t r = 1; r <= count; ++r) {
    // With early_progress the first nine records show just their number; from the tenth on, or
    // from the first without it, Show_Record_Progress does the display.
    if (early_progress && r < 10)
      exchange_log().Record_Status = std::to_string(r);
    else
      Show_Record_Progress(r, count);
    // Events are handled only here, so a cancel takes effect at records 10, 20 and so on.
    // Returning skips the close, and with it the "Created" line in the log.
    if (r % 10 == 0) {
      nv::platform::process_events();
      // A cancelled export leaves the old file as it was.
      if (g.Dialog_Result != 0) return;
    }
    // The low 16 bits are read as a signed number, and a negative one marks a deleted record.
    // Those records are still part of count, so the loop has to step over them and not stop.
    if (int16_t(changed(r)) < 0) continue;
    out.print_line(row(r));
  }
  // Write errors can surface as late as the close, so success is logged only after it.
  if (!out.close()) {
    Export_Log_Line("Error - Unable To Create " + path, "", "", 1);
    g.Dialog_Result = -1;
    return;
  }
  Export_Log_Line("", path, " Created", 0);
}

// A flag as the store means it (record_flags.h), in the file's own words.
std::string flag(int32_t code, double value, const char* on, const char* off) {
  return nv::store::flag_on(code, value) ? on : off;
}
std::string application_name(int16_t code) {
  // The lookup is a hook that may not be set; the column is then left empty.
  auto& name = nv::lists::list_seams().Load_Application_Name;
  return name ? name(code) : std::string();
}

}  // namespace

// Leaves plain text bare. Otherwise the text is wrapped in quotes and its own quotes are doubled,
// so that a"b,c is written as "a""b,c" and reads back as one field.
std::string csv_text(const std::string& t) {
  if (!nv::platform::csv_needs_quotes(t)) return t;
  std::string out = "\"";
  for (char c : t) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

void Export_CSV_Cust(const std::string& path) {
  auto& g = nv::shell::settings_globals();
  const int32_t n = int32_t(value(GetCdtVal, 0, 448));
  // Without customers no file is created and an existing one is left alone. The count includes
  // deleted records, so a model whose customers are all deleted still gets a file, with the header
  // alone.
  if (n == 0) {
    Export_Log_Line("Error - No Customers Were Found In The Current Model", "", "", 1);
    g.Dialog_Result = -1;
    return;
  }
  auto c = [](int32_t r, int32_t code) { return value(GetCdtVal, r, code); };
  write_table(path,
              "INTERNAL_ID,LINK_ID,PIPE_RECORD_NO,NODE_APPLICATION,NUMBER_OF_UNITS,LOAD_PER_UNIT,LOAD_UNITS,"
              "LOAD_STATUS,X_COORD,Y_COORD,TAP_X_COORD,TAP_Y_COORD,LINK_OK",
              n, GetCdtChanged, true, [&](int32_t r) {
                return integer(c(r, 401)) + "," +
                       csv_text(nv::shell::Buffer_To_Text(nv::editor::Get_Cust_Str(r, 422), 0)) + "," +
                       integer(c(r, 433)) + "," + csv_text(application_name(int16_t(c(r, 403)))) + "," +
                       integer(c(r, 421)) + "," + single(c(r, 404)) + "," +
                       csv_text(text_field(GetCdtVal, r, 405)) + "," + flag(426, c(r, 426), "ON", "OFF") +
                       "," + dbl(c(r, 406)) + "," + dbl(c(r, 407)) + "," + dbl(c(r, 416)) + "," +
                       dbl(c(r, 417)) + "," + flag(425, c(r, 425), "YES", "NO");
              });
}

void Export_CSV_Pipe(const std::string& path) {
  auto& g = nv::shell::settings_globals();
  const int32_t n = int32_t(value(GetPdtVal, 0, 100));
  if (n == 0) {
    Export_Log_Line("Error - No Pipes Were Found In The Current Model", "", "", 1);
    g.Dialog_Result = -1;
    return;
  }
  const std::string efficiency_units = nv::model::Get_Hdr_Text(7),
                    velocity_units = nv::model::Get_Hdr_Text(46);
  double velocity_factor = nv::shell::Get_Unit_Factor("VELUS", velocity_units);
  // Velocities are divided by this factor in every row. A unit without a factor would divide by
  // zero, so the stored velocity is then written unconverted.
  if (velocity_factor == 0) velocity_factor = 1;
  std::string volume_label;
  // The store's volume is at base conditions in cubic feet already: the
  // unit's factor is all it takes.
  const float volume_factor =
      nv::shell::Flow_Volume_Unit(nv::shell::model_values().Unit_Names[4], volume_label);
  const int32_t nodes = int32_t(value(GetNdtVal, 0, 368));
  auto p = [](int32_t r, int32_t code) { return value(GetPdtVal, r, code); };
  auto node_name = [&](int32_t node) {
    // A number outside the node table gives an empty name. The lower limit matters as much as the
    // upper one, since record 0 is not a node.
    return node >= 1 && node <= nodes ? text_field(GetNdtVal, node, 301) : std::string();
  };
  write_table(
      path,
      "INTERNAL_ID,LINK_ID,FROM_NODE,TO_NODE,PIPE_TYPE,STATUS,FLOW,FLOW_UNITS,VELOCITY,VEL_UNITS,VOLUME,VOL_"
      "UNITS,"
      "PRESSURE_DROP,DROP_UNITS,COMPRESSIBILITY,FACILITY_TYPE,LINK_OK,EQUATION,SIZE_TYPE,INSIDE_DIAMETER,"
      "WALL_ROUGHNESS,DR_UNITS,LENGTH,LENGTH_UNITS,EFFICIENCY,EFF_UNITS,OK_TO_SIZE,FITTINGS,EQ_LENGTH,"
      "CUSTOMER_COUNT",
      n, GetPdtChanged, true, [&](int32_t r) {
        const int16_t type = int16_t(p(r, 4));
        static const char* kLetters = "PRCVWF";
        // The type number picks the letter: 0 gives P, 3 gives V, 5 gives F. A type outside 0 to 5
        // leaves the column empty and must not index the string.
        const std::string letter = type >= 0 && type <= 5 ? std::string(1, kLetters[type]) : std::string();
        const std::string size = text_field(GetPdtVal, r, 7);
        // The first 17 columns, filled for every link type. Volume is meaningful only for type 0;
        // the others get 0 there, not an empty field.
        std::string row =
            integer(p(r, 1)) + "," + csv_text(nv::editor::Get_Pipe_Str(r, 43)) + "," +
            csv_text(node_name(int32_t(p(r, 81)))) + "," + csv_text(node_name(int32_t(p(r, 82)))) + "," +
            letter + "," + flag(6, p(r, 6), "ON", "OFF") + "," + single(p(r, 12)) + "," +
            csv_text(text_field(GetPdtVal, r, 13)) + "," + single(p(r, 33) / velocity_factor) + "," +
            csv_text(velocity_units) + "," + single(type == 0 ? p(r, 39) * volume_factor : 0) + "," +
            csv_text(volume_label) + "," + single(p(r, 14)) + "," +
            csv_text(nv::shell::Pressure_Difference_Unit(text_field(GetPdtVal, r, 15))) + "," +
            single(p(r, 16)) + "," + csv_text(nv::tables::Fac_Name(int32_t(p(r, 17)))) + "," +
            flag(58, p(r, 58), "Yes", "No");
        // Every row has the header's columns: a link that is not a pipe
        // leaves empty the ones it has no value for.
        std::string equation, size_type = csv_text(size), inside, roughness, diameter_units, length,
                              length_units, efficiency, efficiency_label, ok_to_size, fittings, eq_length,
                              customers;
        // Types 3 and 4 still get their length written, but without a unit.
        if (type != 3 && type != 4) length_units = csv_text(text_field(GetPdtVal, r, 10));
        length = single(p(r, 9));
        if (type == 0 || type == 2 || type == 4 || type == 5) efficiency = single(p(r, 11));
        if (type == 0 || type == 5) {
          const float factor = float(p(r, 92));
          float eff = 1, rough = 0;
          int16_t table_row = 0;
          const float d = nv::tables::Pipe_Size_Lookup(size, factor, eff, rough, table_row);
          // The factor's sign plays no part in the scaling, and 0 counts as 1 to avoid a division
          // by zero. A looked-up diameter of 8 with a factor of -2 is written as 4. The roughness
          // is divided by the same number, so both fit the one units column.
          const float f = factor != 0 ? std::fabs(factor) : 1;
          // The sign of the equation code is dropped, so 3 and -3 give the same name.
          equation = csv_text(nv::lists::Flow_Eq_Name(int16_t(std::abs(p(r, 5)))));
          inside = single(d / f);
          // The pipe's own roughness where no row gives one, as solved.
          roughness = single(float(nv::tables::Pipe_Roughness_Inches(r) / f));
          diameter_units = csv_text(text_field(GetPdtVal, r, 49));
          efficiency_label = csv_text(efficiency_units);
        }
        if (type == 0) {
          ok_to_size = flag(8, p(r, 8), "Yes", "No");
          fittings = integer(p(r, 18));
          eq_length = single(p(r, 19));
          customers = integer(p(r, 22));
        }
        // The remaining 13 columns in header order. An empty value still adds its comma, which
        // keeps each row at 30 fields; adding a column means changing the header, this list and
        // the strings above together.
        for (const std::string* v :
             {&equation, &size_type, &inside, &roughness, &diameter_units, &length, &length_units,
              &efficiency, &efficiency_label, &ok_to_size, &fittings, &eq_length, &customers})
          row += "," + *v;
        return row;
      });
}

// A load that is switched off counts as 0, and the design factor applies to the base and external
// loads separately, by their own flags. The fixed part is never scaled. With a units factor of 1,
// a design factor of 1.2, base 100, external 50, fixed 10 and both loads adjusted, the result is
// 10 + (60 + 120) = 190.
double node_total_load(int32_t r, double design_factor) {
  auto v = [](int32_t n, int32_t code) { return value(GetNdtVal, n, code); };
  // Only the external and fixed loads are divided by this units factor; the base load is taken as
  // stored.
  float f = float(v(r, 363));
  if (f == 0) f = 1;
  double base = v(r, 308) != 0 ? 0 : v(r, 305);
  // As the store's base load: the design factor scales a known load only.
  if (v(r, 307) != 0 && v(r, 306) == 0) base *= design_factor;
  double external = 0, fixed = 0;
  if (v(r, 312) == 0) external = v(r, 310) / f, fixed = v(r, 341) / f;
  if (v(r, 311) != 0) external *= design_factor;
  return fixed + (external + base);
}

double model_design_factor() { return nv::platform::vb_val(nv::model::Get_Hdr_Text(10)); }

// Unlike the other two exports, a model without nodes is not refused: it gives a file with the
// header alone. Temperature, elevation, atmospheric pressure, viscosity and heating value units
// belong to the whole model and are read once, while pressure and load units come from each node.
void Export_CSV_Node(const std::string& path) {
  const int32_t n = int32_t(value(GetNdtVal, 0, 368));
  const double design_factor = model_design_factor();
  const std::string t_units = nv::model::Get_Hdr_Text(3), z_units = nv::model::Get_Hdr_Text(4),
                    patm_units = nv::model::Patm_Unit_Name(), visc_units = nv::model::Get_Hdr_Text(5),
                    hv_units = nv::model::Get_Hdr_Text(9);
  auto v = [](int32_t r, int32_t code) { return value(GetNdtVal, r, code); };
  write_table(
      path,
      "NODE_NAME,PRESSURE,PRESSURE_UNITS,PRESSURE_KNOWN,LOAD,LOAD_KNOWN,LOAD_ADJUST_DF,LOAD_STATUS,EXTERNAL_"
      "LOAD,"
      "EXTERNAL_FIXED,EXTERNAL_ADJUST_DF,EXTERNAL_STATUS,TOTAL_LOAD,LOAD_UNITS,TEMPERATURE,TEMPERATURE_UNITS,"
      "TEMPERATURE_KNOWN,ELEVATION,ELEVATION_UNITS,ATMOSPHERIC_PRESSURE,ATMO_PRESS_UNITS,SPECIFIC_GRAVITY,"
      "VISCOSITY,VISCOSITY_UNITS,HEATING_VALUE,HEATING_VALUE_UNITS,SPECIFIC_HEAT_RATIO,GAS_PROP_KNOWN,X_"
      "COORD,"
      "Y_COORD,Z_COORD",
      n, GetNdtChanged, false, [&](int32_t r) {
        float f = float(v(r, 363));
        // A units factor of 0 would make every external load infinite.
        if (f == 0) f = 1;
        // The total leaves out loads that are switched off, yet their own columns still show them.
        // A row with LOAD 100, LOAD_STATUS OFF and no external load therefore has a TOTAL_LOAD of
        // 0.
        const float total = float(node_total_load(r, design_factor));
        // Items 318 and 319 are written without their sign, but the test for GAS_PROP_KNOWN gets
        // 318 as stored. Passing it the absolute value could change the answer.
        return csv_text(text_field(GetNdtVal, r, 301)) + "," + single(v(r, 302)) + "," +
               csv_text(text_field(GetNdtVal, r, 304)) + "," + flag(303, v(r, 303), "YES", "NO") + "," +
               single(v(r, 305)) + "," + flag(306, v(r, 306), "YES", "NO") + "," +
               flag(307, v(r, 307), "YES", "NO") + "," + flag(308, v(r, 308), "ON", "OFF") + "," +
               single(v(r, 310) / f) + "," + single(v(r, 341) / f) + "," + flag(311, v(r, 311), "YES", "NO") +
               "," + flag(312, v(r, 312), "ON", "OFF") + "," + single(total) + "," +
               csv_text(text_field(GetNdtVal, r, 309)) + "," + single(v(r, 314)) + "," + csv_text(t_units) +
               "," + flag(315, v(r, 315), "YES", "NO") + "," + single(v(r, 345)) + "," + csv_text(z_units) +
               "," + single(v(r, 316)) + "," + csv_text(patm_units) + "," + single(std::fabs(v(r, 318))) +
               "," + single(v(r, 317)) + "," + csv_text(visc_units) + "," + single(v(r, 320)) + "," +
               csv_text(hv_units) + "," + single(std::fabs(v(r, 319))) + "," +
               (nv::store::gas_properties_given(v(r, 318)) ? "YES" : "NO") + "," + dbl(v(r, 321)) + "," +
               dbl(v(r, 322)) + "," + dbl(v(r, 313));
      });
}

}  // namespace nv::exchange
