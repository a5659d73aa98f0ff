/*
 * Turns the composite lengths stored in a customer's attribute record into positions on the drawn
 * service line and hands them to the design state. One entry marks a single customer, the other
 * goes through the whole model. Both position the attribute record first, then have
 * Locate_Service_Distance walk the line from the tap.
 */
#include "analysis/design/composite_marks.h"

#include "analysis/design/att_segments.h"
#include "analysis/design/design_method.h"
#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"
#include "store/nv10gdi.h"

namespace nv::analysis::design {

namespace {

float model_length_factor() {
  return float(nv::shell::Get_Unit_Factor("LUS", nv::shell::model_values().Unit_Names[2]));
}

// Makes the customer's record current, which the field reads that follow depend on.
bool find_record(int32_t customer) {
  char t[256] = {};
  GetCdtVal(customer, t, 422);
  return nv::data::Find_Att_Record(nv::data::kAttCust, nv::shell::Buffer_To_Text(t), 1);
}

// A segment below 1 means no change there, and leg 0 with distance 0 is passed on.
void mark(int32_t customer, int32_t seg1, float l1, int32_t seg2, float l2, float factor) {
  float d1 = 0, d2 = 0;
  const int16_t leg1 = seg1 >= 1 ? Locate_Service_Distance(customer, double(l1) * factor, d1) : int16_t(0);
  const int16_t leg2 = seg2 >= 1 ? Locate_Service_Distance(customer, double(l2) * factor, d2) : int16_t(0);
  design_state().Set_CXY_Change(customer, leg1, leg1 ? d1 : 0.0f, leg2, leg2 ? d2 : 0.0f);
}

}  // namespace

// Gives the leg, counted from 1 at the tap, and the distance into it. With vertices 10 and 30
// along the line, 15 falls in leg 2 with 5 into it, and exactly 10 stays in leg 1. Past the last
// vertex it is the final leg, whose length is not checked.
int16_t Locate_Service_Distance(int32_t customer, double distance, float& into) {
  double x, y, tx, ty;
  int32_t first = 0, last = 0;
  GetCXY(customer, &x, &y, &tx, &ty, &first, &last);
  const float factor = model_length_factor();
  const double in_units = factor > 0 ? distance / factor : distance;
  const double d = nv::shell::Calc_Distance(in_units, 0, 0, 0, -2, 0, 0);
  into = float(d);
  if (first == 0 || last == 0 || first > last) return into < 0 ? (into = 0, int16_t(0)) : int16_t(1);
  double total = 0, px = tx, py = ty;
  int16_t leg = 0;
  for (int32_t v = first; v <= last; ++v) {
    ++leg;
    into = float(d - total);
    const double vx = GetVtxVal(v, 803), vy = GetVtxVal(v, 804);
    total += nv::shell::Calc_Distance(px, py, vx, vy, 0, 0, 0);
    if (!(float(d) > total)) break;
    px = vx, py = vy;
    if (v == last) {
      ++leg;
      into = float(d - total);
    }
  }
  // A negative distance lies before the tap and gives leg 0.
  if (into < 0) {
    into = 0;
    return 0;
  }
  return leg;
}

void Mark_Composite_Change(int32_t customer, float length_factor) {
  if (!find_record(customer)) return;
  const int32_t s1 = nv::shell::Text_To_Whole(nv::data::Get_Att_Field_Text(nv::data::kAttCust, "COMP_SEG_1"));
  const int32_t s2 = nv::shell::Text_To_Whole(nv::data::Get_Att_Field_Text(nv::data::kAttCust, "COMP_SEG_2"));
  mark(customer, s1, float(att_num(kSegCust, "COMP_L1_1")), s2, float(att_num(kSegCust, "COMP_L2_1")),
       length_factor);
}

void Mark_All_Composite_Changes() {
  // Only a table of its method's own layout holds the composite fields.
  const int16_t type = nv::data::att_file_type(nv::data::kAttCust);
  const std::string layout = Cust_Layout_Version();
  if (!(type == nv::data::kAttLinkedUK && layout == "9.1") &&
      !(type == nv::data::kAttLinkedUS && layout == "9.0"))
    return;
  nv::shell::Set_Busy_Pointer(-1);
  // Locate_Service_Distance divides by this same factor, so the stored lengths are taken in the
  // model's unit.
  const float factor = model_length_factor();
  char t[8] = {};
  const int32_t count = int32_t(GetCdtVal(1, t, 448));
  for (int32_t c = 1; c <= count; ++c) {
    if (GetCdtChanged(c) < 0 || !find_record(c)) continue;
    mark(c, att_int16(kSegCust, "COMP_SEG_1"), float(att_num(kSegCust, "COMP_L1_1")),
         att_int16(kSegCust, "COMP_SEG_2"), float(att_num(kSegCust, "COMP_L2_1")), factor);
  }
  nv::shell::Set_Busy_Pointer(0);
}

}  // namespace nv::analysis::design
