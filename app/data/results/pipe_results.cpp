/*
 * Fills the pipe sheet's fixed columns from the link store and passes them to Export_Sheet_DB,
 * along with the link test and key it needs to add attribute fields. Cells are set by column
 * number, so a value that cannot be given leaves the empty cell the row came with. The kind
 * letter, worked out early in each row, decides which later columns carry data and which get 0 or
 * an empty text.
 */
#include "data/results/pipe_results.h"

#include <cmath>
#include <cstdio>

#include "base/engineering_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/att_types.h"
#include "data/results/sheet_export.h"
#include "lists/code_conversions.h"
#include "model/header_file.h"
#include "proptables/facility_types.h"
#include "proptables/property_tables.h"
#include "store/model/record_flags.h"
#include "store/nv10gdi.h"

namespace nv::data {
namespace {

using nv::dbtable::XlsCell;

double value(int32_t link, int32_t code) { return store_value(GetPdtVal, link, code); }
std::string text(int32_t link, int32_t code, int16_t size) { return store_text(GetPdtVal, link, code, size); }

// The number as the quantity's format rounds it.
double rounded(double v, int16_t quantity) {
  const std::string f = nv::shell::Get_Num_Format(quantity);
  // The characters after the point give the decimal places: a format of 0.00 means 2, so 3.14159
  // comes back as 3.14. A format without a point rounds to a whole number.
  const std::size_t dot = f.find('.');
  const int places = dot == std::string::npos ? 0 : int(f.size() - dot - 1);
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", places, v);
  return nv::shell::Text_To_Num(b);
}

const std::vector<SheetColumn>& pipe_columns() {
  // The positions here are the numbers 0 to 29 used in k.values, so a column added or moved in
  // this list has to be followed there.
  static const std::vector<SheetColumn> c = {
      {"NV_ID", 4},          {"LINK_ID", 10, 20}, {"FROM_NODE", 10, 40},
      {"TO_NODE", 10, 40},   {"HYD_TYPE", 10, 1}, {"STATUS", 10, 3},
      {"FLOW", 6},           {"Q_UNIT", 10, 10},  {"VELOCITY", 6},
      {"VEL_UNIT", 10, 10},  {"DP", 6},           {"FROM_P", 6},
      {"TO_P", 6},           {"P_UNIT", 10, 10},  {"Z_FACTOR", 6},
      {"FACILITY", 10, 40},  {"LINK_OK", 10, 3},  {"EQUATION", 10, 20},
      {"SIZE_TYPE", 10, 20}, {"DIAMETER", 6},     {"ROUGHNESS", 6},
      {"D_UNIT", 10, 10},    {"LENGTH", 6},       {"L_UNIT", 10, 10},
      {"EFFICIENCY", 6},     {"E_UNIT", 10, 10},  {"SIZE_OK", 10, 3},
      {"FITTINGS", 3},       {"EQ_LENGTH", 6},    {"CUSTOMERS", 3}};
  return c;
}

}  // namespace

void Export_Pipe_DB(std::string& target, const std::string&, const std::string&, int16_t keep, int16_t,
                    int16_t attributes) {
  const std::string efficiency_unit = nv::shell::Buffer_To_Text(nv::model::Get_Hdr_Text(7));
  const std::string velocity_unit = nv::shell::Buffer_To_Text(nv::model::Get_Hdr_Text(46));
  const double velocity_factor = nv::shell::Get_Unit_Factor("VELUS", velocity_unit);
  SheetKind k;
  k.table = "Pipe";
  k.columns = pipe_columns();
  k.count = int32_t(std::lround(value(0, 100)));
  k.deleted = [](int32_t i) { return int16_t(GetPdtChanged(i)) < 0; };
  k.values = [&](int32_t i, std::vector<XlsCell>& row) {
    auto num = [&](std::size_t col, double v) { row[col] = XlsCell::of(v); };
    auto txt = [&](std::size_t col, std::string v) { row[col] = XlsCell::of(std::move(v)); };
    static const char kKinds[] = "PRCVWF";
    const auto hyd = int32_t(value(i, 4));
    // Codes 0 to 5 pick a letter, so 5 gives F. A code outside that range is exported as P and so
    // takes the full set of pipe columns.
    const char kind = hyd >= 0 && hyd <= 5 ? kKinds[hyd] : 'P';
    num(0, value(i, 1));
    txt(1, text(i, 43, 20));  // an empty link ID stays an empty text
    txt(2, text(i, 2, 40));
    txt(3, text(i, 3, 40));
    txt(4, std::string(1, kind));
    txt(5, nv::store::flag_on(6, value(i, 6)) ? "ON" : "OFF");
    num(6, float(value(i, 12)));
    txt(7, text(i, 13, 10));
    // With a zero factor there is nothing to divide by: VELOCITY stays empty, though its unit is
    // still written.
    if (velocity_factor != 0) num(8, rounded(value(i, 33) / velocity_factor, 11));
    txt(9, velocity_unit);
    num(10, std::fabs(float(value(i, 14))));
    // Node pressures in the link's pressure-drop units, gauge as the drop
    // beside them; a link without the factor or an end node has none to give.
    const double factor = std::fabs(value(i, 96));
    for (auto [col, code] : {std::pair{std::size_t(11), 81}, {std::size_t(12), 82}}) {
      const auto node = int32_t(value(i, code));
      // A gauge pressure of 30 with a factor of 2 is shown as 15.
      if (factor > 0 && node > 0) num(col, float(nv::shell::Node_Gauge_Pressure(node) / factor));
    }
    txt(13, nv::shell::Gauge_Pressure_Unit(text(i, 15, 10)));
    num(14, float(value(i, 16)));
    txt(15, nv::tables::Fac_Name(int32_t(value(i, 17))).substr(0, 40));
    // Shown as its plain number; k.linked below tests the same field to decide whether attributes
    // are looked up.
    txt(16, std::to_string(int32_t(value(i, 58))));
    const bool pipe_like = kind == 'P' || kind == 'F';
    txt(17, pipe_like
                ? nv::shell::Buffer_To_Text(nv::lists::Flow_Eq_Name(int16_t(std::abs(int32_t(value(i, 5))))))
                : "");
    txt(18, text(i, 7, 20));
    // Diameter and roughness as solved, in the pipe's own diameter unit
    // (D_UNIT): a code of no row is its number and has its own roughness.
    const double d_factor = std::fabs(value(i, 92)) > 0 ? std::fabs(value(i, 92)) : 1;
    // d_factor is a magnitude and falls back to 1: a stored 12 with a factor of -2 shows 6, and
    // with a factor of 0 it shows 12.
    num(19, pipe_like ? float(value(i, 93) / d_factor) : 0);
    // A fitting's roughness is its table's: the pipe's rule is not its.
    num(20, kind == 'P' ? float(nv::tables::Pipe_Roughness_Inches(i) / d_factor)
            : pipe_like ? float(value(i, 38))
                        : 0);
    txt(21, pipe_like ? text(i, 49, 10) : "");
    num(22, float(value(i, 9)));
    txt(23, kind == 'V' || kind == 'W' ? "" : text(i, 10, 10));
    num(24, kind == 'R' || kind == 'V' ? 0 : float(value(i, 11)));
    txt(25, pipe_like ? efficiency_unit : "");
    txt(26, kind == 'P' ? (nv::store::flag_on(8, value(i, 8)) ? "Yes" : "No") : "");
    // For the other kinds this column and the two after it hold the number 0, not an empty cell.
    num(27, kind == 'P' ? value(i, 18) : 0);
    num(28, kind == 'P' ? float(value(i, 19)) : 0);
    num(29, kind == 'P' ? value(i, 22) : 0);
  };
  k.att_kind = kAttPipe;
  k.att_prefix = "P_";
  k.linked = [](int32_t i) { return value(i, 58) != 0; };
  // The same field as the LINK_ID column, so attribute records are matched by link ID.
  k.key = [](int32_t i) { return text(i, 43, 20); };
  // The flag passed is this function's own copy; if it is cleared there, the caller does not see
  // it.
  Export_Sheet_DB(k, target, keep, attributes);
}

}  // namespace nv::data
