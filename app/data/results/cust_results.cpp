/*
 * Builds the customer sheet by describing it to Export_Sheet_DB: the columns, the number of
 * records, a test for deleted ones and a function that fills one row. Values come from the model
 * store by numeric code, first from the customer and then from its supply main. The row function
 * writes cells by position, so its order must follow the column list exactly.
 */
#include "data/results/cust_results.h"

#include <cmath>

#include "base/text_conversion.h"
#include "data/results/sheet_export.h"
#include "lists/list_seams.h"
#include "proptables/facility_types.h"
#include "store/model/record_flags.h"
#include "store/nv10gdi.h"

namespace nv::data {
namespace {

using nv::dbtable::XlsCell;

double cust(int32_t c, int32_t code) { return store_value(GetCdtVal, c, code); }
std::string cust_text(int32_t c, int32_t code, int16_t size) { return store_text(GetCdtVal, c, code, size); }
double link(int32_t p, int32_t code) { return store_value(GetPdtVal, p, code); }

}  // namespace

void Export_Cust_DB(std::string& target, const std::string&, const std::string&, int16_t coordinates, int16_t,
                    int16_t) {
  const bool xy = coordinates != 0;
  SheetKind k;
  k.table = "Customer";
  k.columns = {{"NV_ID", 4},        {"LINK_ID", 10, 40},   {"PIPE_ID", 10, 20},
               {"PIPE_NO", 4},      {"NODE_ASGN", 10, 11}, {"TOT_LOAD", 6},
               {"TQ_UNIT", 10, 10}, {"COUNT", 3},          {"STATUS", 10, 3}};
  if (xy)
    for (const char* c : {"X_COORD", "Y_COORD", "SX_COORD", "SY_COORD"}) k.columns.push_back({c, 7});
  k.columns.push_back({"FACILITY", 10, 40});
  k.columns.push_back({"LINK_OK", 10, 3});
  // The total is read through record 1 and rounded, as the store hands it over as a double.
  k.count = int32_t(std::lround(cust(1, 448)));
  k.deleted = [](int32_t i) { return int16_t(GetCdtChanged(i)) < 0; };
  k.values = [xy](int32_t i, std::vector<XlsCell>& row) {
    std::size_t col = 0;
    // Cells are assigned, not appended: the row must arrive with a cell for each column, 11 or,
    // with coordinates, 15.
    auto num = [&](double v) { row[col++] = XlsCell::of(v); };
    auto txt = [&](std::string v) { row[col++] = XlsCell::of(std::move(v)); };
    // The supply main, 0 for an unassigned customer.
    const auto main = int32_t(cust(i, 433));
    num(cust(i, 401));
    txt(cust_text(i, 422, 41));  // an empty link ID stays an empty text
    // Goes out as text to suit the column, and is "0" without a main.
    txt(std::to_string(int64_t(std::llround(main > 0 ? link(main, 1) : 0))));
    num(main);
    const auto& name = nv::lists::list_seams().Load_Application_Name;
    txt(name ? name(int16_t(cust(i, 403))) : "");
    // One unit's load in the customer's own units.
    num(cust(i, 444) != 0 ? float(cust(i, 404)) : 0);
    txt(cust_text(i, 405, 10));
    num(int16_t(cust(i, 421)));
    txt(nv::store::flag_on(426, cust(i, 426)) ? "ON" : "OFF");
    if (xy)
      for (int32_t code : {406, 407, 416, 417}) num(cust(i, code));
    // The main is read only when there is one, and the name is cut to the column's 40 characters.
    txt(main > 0 ? nv::tables::Fac_Name(int32_t(link(main, 17))).substr(0, 40) : "");
    txt(nv::store::flag_on(425, cust(i, 425)) ? "YES" : "NO");
  };
  int16_t none = 0;
  Export_Sheet_DB(k, target, 0, none);
}

}  // namespace nv::data
