/*
 * Works out hourly gas loads from annual consumption, for one dwelling and for a whole customer.
 * For types 11 to 14 the customer calculation passes its unit count as the estate size, then
 * multiplies the per-dwelling result by that same count. A nesting depth and a flag, shared by the
 * file, decide whether the missing-method message shows again.
 */
#include "analysis/design/uk_diversity.h"

#include <cmath>

#include "base/unit_factors.h"
#include "model/header_file.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::analysis::design {

namespace {
int g_once_depth = 0;
bool g_shown = false;
}  // namespace

DiversityMessageOnce::DiversityMessageOnce() {
  // Guards may nest: only the outermost resets the flag, so an inner one cannot bring the message
  // back.
  if (g_once_depth++ == 0) g_shown = false;
}
DiversityMessageOnce::~DiversityMessageOnce() { --g_once_depth; }

double Calc_UK_Diversity(int16_t type, double annual, const float& dwellings, int16_t& method) {
  // The negated test also turns NaN away, before the method is looked up or written back.
  if (!(dwellings > 0)) return 0;
  const float F = float(nv::shell::Get_Unit_Factor("QUS", "M3H"));
  if (method < 0) {
    int16_t m = 0;
    // Text that does not convert to a 16-bit integer counts as 0 and so ends in the message below.
    if (!nv::platform::to_int16_half_even(nv::platform::vb_val(nv::model::Get_Hdr_Text(42)), m)) m = 0;
    method = m;
  }
  if (method == 0) {
    if (g_once_depth == 0 || !g_shown)
      nv::platform::msg_box("Select A Diversity Calculation Method...", "Norvanta Error...", NV_MB_CRITICAL);
    g_shown = true;
    return 0;
  }
  const float A = float(annual);
  float a = 0, b = 0;
  double q = 0;
  double cap = 9999999;
  switch (type) {
    case 11:
      a = 0.00393648f * A, b = 0.000999696f * A, q = 0.001246 * A;
      if (method == 2) cap = 250;
      break;
    case 12:
      a = (0.108f * A + 19.25f) * 0.02832f, b = (0.032f * A + 5.69f) * 0.02832f, q = 0.0011328 * A + 0.2;
      if (method == 2) cap = 180;
      break;
    case 13:
      a = 0.00455952f * A, b = 0.001124304f * A, q = 0.0014443 * A;
      if (method == 2) cap = 200;
      break;
    case 14:
      a = 0.0050976f * A, b = 0.00143016f * A;
      break;
    default:
      break;
  }
  // A count equal to the cap still uses the square-root form. Type 14 with 1000 therms and 4
  // dwellings gives F * (5.0976 / 2 + 1.43016), or F * 3.97896.
  if (dwellings > cap) return F * q;
  return F * (double(a) / std::sqrt(double(dwellings)) + double(b));
}

double Calc_Cust_Hourly_Load(int32_t customer) {
  char t[256] = {};
  double per_unit = 0;
  if (GetCdtVal(customer, t, 426) != 0) {
    const double app = GetCdtVal(customer, t, 403);
    if (app >= 1 && app <= 3) {
      per_unit = GetCdtVal(customer, t, 445);
    } else if (app >= 11 && app <= 14) {
      int16_t method = -1;
      const double units = GetCdtVal(customer, t, 421);
      // A count below 1 is treated as one dwelling here, but the final product uses the stored
      // count, so zero units still give zero.
      const float n = float(units >= 1 ? units : 1);
      per_unit = Calc_UK_Diversity(int16_t(std::lround(app)), GetCdtVal(customer, t, 445), n, method);
    }
  }
  return std::fabs(per_unit * GetCdtVal(customer, t, 421));
}

}  // namespace nv::analysis::design
