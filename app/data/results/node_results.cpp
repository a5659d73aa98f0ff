/*
 * Lists the node columns, supplies a function that fills one row from the node store, and hands
 * both to Export_Sheet_DB, which walks the records and writes the workbook. Unit names and the
 * design factor are read once, before the rows, and shared by them. The total load is not a stored
 * field: it is worked out per row from the stored loads, their flags and the factor.
 */
#include "data/results/node_results.h"

#include <cmath>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/results/sheet_export.h"
#include "model/header_file.h"
#include "store/model/record_flags.h"
#include "store/nv10gdi.h"

namespace nv::data {
namespace {

using nv::dbtable::XlsCell;

double node(int32_t n, int32_t code) { return store_value(GetNdtVal, n, code); }
std::string node_text(int32_t n, int32_t code, int16_t size) { return store_text(GetNdtVal, n, code, size); }
// A flag as the store means it (record_flags.h).
std::string yes_no(int32_t code, double v) { return nv::store::flag_on(code, v) ? "YES" : "NO"; }
// The field code goes along with the value because a flag's sense depends on it: a stored 0 is YES
// for field 303, while field 307 is YES at 1.
std::string on_off(int32_t code, double v) { return nv::store::flag_on(code, v) ? "ON" : "OFF"; }

}  // namespace

void Export_Node_DB(std::string& target, const std::string&, const std::string&, int16_t coordinates,
                    int16_t keep, int16_t) {
  const bool xyz = coordinates != 0;
  auto hdr = [](int16_t item) { return nv::shell::Buffer_To_Text(nv::model::Get_Hdr_Text(item)); };
  // The atmosphere is an absolute pressure in the base pressure's unit.
  const std::string atm_unit = nv::model::Patm_Unit_Name(), temp_unit = hdr(3), visc_unit = hdr(5),
                    hv_unit = hdr(9);
  const std::string z_unit = nv::model::header_globals().Elevation_Unit_Name;
  // The factor the model solves with; an empty or zero one would make
  // every adjusted load vanish, so it then adjusts nothing.
  float df = float(nv::model::header_globals().Design_Factor);
  // The negated test turns away a NaN as well as 0 and negatives. With 0 in the model and 2 in the
  // header item the factor is 2.
  if (!(df > 0)) df = float(nv::shell::Text_To_Num(hdr(10)));
  if (!(df > 0)) df = 1;
  SheetKind k;
  k.table = "Node";
  k.columns = {{"ID_NUMBER", 4},
               {"NODENAME", 10, 40},
               {"PRESSURE", 6},
               {"P_UNIT", 10, 10},
               {"P_KNOWN", 10, 3},
               {"BASE_LOAD", 6},
               {"BASE_KNOWN", 10, 3},
               {"BASE_DF", 10, 3},
               {"BASE_STAT", 10, 3},
               {"EXT_LOAD", 6},
               {"EXT_FIXED", 6},
               {"EXT_DF", 10, 3},
               {"EXT_STAT", 10, 3},
               {"TOT_ADJ_Q", 6},
               {"Q_UNIT", 10, 10},
               {"TEMP", 6},
               {"T_UNIT", 10, 10},
               {"T_KNOWN", 10, 3},
               {"ELEVATION", 6},
               {"Z_UNIT", 10, 10},
               {"P_ATM", 6},
               {"PA_UNIT", 10, 10},
               {"SG", 6},
               {"VISCOSITY", 6},
               {"V_UNIT", 10, 10},
               {"HV", 6},
               {"HV_UNIT", 10, 10},
               {"S_HEAT", 6},
               {"GP_KNOWN", 10, 3},
               {"HYD_STATUS", 10, 3},
               {"HYD_TYPE", 10, 10}};
  if (xyz) k.columns.insert(k.columns.end(), {{"X_COORD", 7}, {"Y_COORD", 7}, {"Z_COORD", 6}});
  k.count = int32_t(std::lround(node(0, 368)));
  k.deleted = [](int32_t i) { return int16_t(GetNdtChanged(i)) < 0; };
  // The locals are captured by reference, which holds because the rows are filled before this
  // function returns. The cursor col moves one cell per call, so the calls must match k.columns in
  // order and number.
  k.values = [&](int32_t i, std::vector<XlsCell>& row) {
    std::size_t col = 0;
    auto num = [&](double v) { row[col++] = XlsCell::of(v); };
    auto txt = [&](std::string v) { row[col++] = XlsCell::of(std::move(v)); };
    auto blank = [&] { row[col++] = XlsCell{}; };
    const float luf = float(node(i, 363));
    num(node(i, 377));
    txt(node_text(i, 301, 40));
    num(float(node(i, 302)));
    txt(node_text(i, 304, 10));
    txt(yes_no(303, node(i, 303)));
    num(float(node(i, 305)));
    txt(yes_no(306, node(i, 306)));
    txt(yes_no(307, node(i, 307)));
    txt(on_off(308, node(i, 308)));
    // Loads kept in base units, shown in the node's; none without a factor.
    if (luf != 0) {
      num(float(node(i, 310)) / luf);
      num(float(node(i, 341)) / luf);
    } else {
      // Two empty cells still move the cursor on; without them the later values would slide left
      // under the wrong names.
      blank(), blank();
    }
    txt(yes_no(311, node(i, 311)));
    txt(on_off(312, node(i, 312)));
    // A base load switched off counts as 0. With df 1.25, a base of 80, luf 4, field 310 at 40 and
    // 341 at 8, everything on and factored, the total is 80 x 1.25 + 10 x 1.25 + 2 = 114.5; the
    // 341 part is not multiplied.
    float base = node(i, 308) == 0 ? float(node(i, 305)) : 0.f;
    if (node(i, 307) != 0) base *= df;
    float ext = 0, fixed = 0;
    if (node(i, 312) == 0 && luf != 0) ext = float(node(i, 310)) / luf, fixed = float(node(i, 341)) / luf;
    if (node(i, 311) != 0) ext *= df;
    // External loads that are on but have no units factor leave the total unknown, hence the
    // blank. Switched off they add 0, so the base alone is the total.
    if (luf != 0 || node(i, 312) != 0)
      num(base + ext + fixed);
    else
      blank();
    txt(node_text(i, 309, 10));
    num(float(node(i, 314)));
    txt(temp_unit);
    txt(yes_no(315, node(i, 315)));
    num(float(node(i, 345)));
    txt(z_unit);
    num(float(node(i, 316)));
    txt(atm_unit);
    // The sign is dropped from the shown value, but GP_KNOWN below still reads the signed one.
    num(std::fabs(float(node(i, 318))));
    num(float(node(i, 317)));
    txt(visc_unit);
    num(float(node(i, 320)));
    txt(hv_unit);
    num(std::fabs(float(node(i, 319))));
    txt(nv::store::gas_properties_given(node(i, 318)) ? "YES" : "NO");
    txt(on_off(360, node(i, 360)));
    txt(node(i, 371) == 1 ? "VALVE" : "CONNECTION");
    if (xyz) {
      num(node(i, 321));
      num(node(i, 322));
      num(float(node(i, 313)));
    }
  };
  int16_t none = 0;
  Export_Sheet_DB(k, target, keep, none);
  // The status box ends on the full count.
  if (nv::shell::settings_globals().Dialog_Result == 0 && results_hooks().Record_Status)
    results_hooks().Record_Status(k.count);
}

}  // namespace nv::data
