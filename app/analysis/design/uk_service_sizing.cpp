#include "analysis/design/uk_service_sizing.h"

#include <algorithm>
#include <cmath>

#include "analysis/design/att_segments.h"
#include "analysis/design/composite_marks.h"
#include "analysis/design/design_method.h"
#include "analysis/design/design_seams.h"
#include "analysis/design/uk_diversity.h"
#include "analysis/design/uk_run_sizing.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"
#include "model/header_file.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::analysis::design {

namespace {

constexpr int16_t kBadSegments = -21;

std::string cust_text(int32_t c, int32_t code) {
  char t[256] = {};
  GetCdtVal(c, t, code);
  return nv::shell::Buffer_To_Text(t);
}

struct Factors {
  float length = 1, pressure = 1, velocity = 1;
};

// The service's load in cubic feet per hour from its record.
double record_load(int32_t customer, const std::string& node_units, float heating_value) {
  const double q = std::fabs(att_num(kSegCust, "HOURLY_Q"));
  std::string unit = att_text(kSegCust, "HOURLY_QUS");
  if (nv::shell::Buffer_To_Text(unit).empty()) unit = node_units;
  float hv = heating_value;
  double load = q * nv::shell::Get_Unit_Factor("QUS", unit, hv);
  if (load == 0) load = Calc_Cust_Hourly_Load(customer);
  return load;
}

struct Service {
  int32_t customer = 0;
  int16_t mode = 0, N = 1, g = 0;
  Factors f;
  UkRun run;
  std::array<int16_t, kRunSegments> set_of{};  // field set of each segment
  float gov_set = 0, dp_max_1 = 0, p_min_1 = 0, dp_max_2 = 0;
  int16_t connect = -1, term = -1;
  double load = 0;
  int16_t comp1 = 0, comp2 = 0;
  std::string spare1_name, spare2_name;
  float spare1_length = 0, spare2_length = 0;
};

// Reads the field sets of the current record into segments 1..N; false
// when a set names a segment outside them.
bool read_segments(Service& s) {
  bool ok = true;
  for (int16_t n = 1; n <= kServiceSets; ++n) {
    const double seg = att_num(kSegCust, family_field("SEG_IDX", n));
    if (seg == 0) continue;
    if (seg < 1 || seg > s.N) {
      ok = false;
      continue;
    }
    const auto k = size_t(seg);
    s.set_of[k] = n;
    s.run.length[k] = float(att_num(kSegCust, family_field("LENGTH", n))) * s.f.length;
    s.run.size[k] = att_text(kSegCust, family_field("SIZE", n)).substr(0, 20);
    s.run.group[k] = s.mode != 0 ? int16_t(att_num(kSegCust, family_field("SIZE_GP", n))) : int16_t(-1);
  }
  // A record without a field set in use is one segment in set 1.
  if (std::all_of(s.set_of.begin(), s.set_of.end(), [](int16_t v) { return v == 0; }) && s.N == 1) {
    s.set_of[1] = 1;
    s.run.length[1] = float(att_num(kSegCust, "LENGTH_1")) * s.f.length;
    s.run.size[1] = att_text(kSegCust, "SIZE_1").substr(0, 20);
    s.run.group[1] = s.mode != 0 ? int16_t(att_num(kSegCust, "SIZE_GP_1")) : int16_t(-1);
  }
  for (int16_t n = 1; n <= kServiceSets; ++n) {
    const double seg = att_num(kSegCust, family_field("FTG_SEG", n));
    if (seg == 0) continue;
    if (seg < 1 || seg > s.N) {
      ok = false;
      continue;
    }
    auto& list = s.run.fittings[size_t(seg)];
    if (list[0] < kSegmentFittings) list[size_t(++list[0])] = int16_t(att_num(kSegCust, family_field("FITTING", n)));
  }
  return ok;
}

// Distinct sizing-group codes become indexes 1..G with their table rows.
void build_groups(Service& s, int16_t rows) {
  std::vector<int16_t> codes;
  for (int16_t k = 1; k <= s.N; ++k) {
    int16_t& grp = s.run.group[size_t(k)];
    if (grp < 0) continue;
    auto it = std::find(codes.begin(), codes.end(), grp);
    if (it == codes.end()) {
      codes.push_back(grp);
      it = codes.end() - 1;
    }
    grp = int16_t(it - codes.begin() + 1);
  }
  s.run.groups.assign(codes.size() + 1, {});
  char t[128] = {};
  for (size_t g = 1; g <= codes.size(); ++g) {
    auto& list = s.run.groups[g];
    list.assign(1, 0);
    for (int16_t r = 1; r <= rows; ++r) {
      const int32_t ok = int32_t(GetPLutVal(r, t, 1));
      if ((ok == 2 || ok == 3) && int32_t(GetPLutVal(r, t, 10)) == codes[g - 1]) list.push_back(r);
    }
    list[0] = int16_t(list.size() - 1);
  }
}

int16_t size_runs(Service& s) {
  UkRun& r = s.run;
  r.mode = s.mode;
  if (s.g == 0) {
    r.first = 1, r.last = s.N;
    r.start_fitting = s.connect, r.end_fitting = s.term;
    r.dp_max = s.dp_max_1, r.p_min = s.p_min_1, r.flow = s.load;
    r.split = s.comp1;
    const int16_t code = Size_UK_Run(r);
    s.comp1 = r.split;
    s.spare1_name = r.size[0], s.spare1_length = r.length[0];
    return code;
  }
  r.first = 1, r.last = s.g;
  r.start_fitting = s.connect, r.end_fitting = -1;
  r.dp_max = s.dp_max_1, r.p_min = s.p_min_1, r.flow = s.load;
  r.split = s.comp1;
  const int16_t a = Size_UK_Run(r);
  s.comp1 = r.split;
  // Run A's smaller size and length, before run B uses the spare entry.
  s.spare1_name = r.size[0], s.spare1_length = r.length[0];
  r.size[0].clear(), r.length[0] = 0;
  if (s.g >= s.N) return a;
  r.p1[size_t(s.g + 1)] = s.gov_set;
  r.first = int16_t(s.g + 1), r.last = s.N;
  r.start_fitting = -1, r.end_fitting = s.term;
  r.dp_max = s.dp_max_2, r.p_min = 0;
  r.split = s.comp2;
  const int16_t b = Size_UK_Run(r);
  s.comp2 = r.split;
  s.spare2_name = r.size[0], s.spare2_length = r.length[0];
  return b != 0 ? b : a;
}

void write_composite(Service& s, int run, int16_t first_seg, int16_t last_seg, const std::string& spare_name,
                     float spare_length, float& distance) {
  const std::string d = "COMP_D" + std::to_string(run), l = "COMP_L" + std::to_string(run);
  att_set(kSegCust, d + "_1", s.run.size[size_t(first_seg)]);
  att_set(kSegCust, d + "_2", spare_name);
  att_set(kSegCust, l + "_2", double(spare_length / s.f.length));
  // The change point from the tap: where the smaller size starts, which
  // runs on to the end of its own run.
  float total = 0;
  for (int16_t k = 1; k <= last_seg; ++k) total += s.run.length[size_t(k)];
  distance = total - spare_length;
  const float at = distance / s.f.length;
  att_set(kSegCust, l + "_1", double(at));
  float R = 0;
  double del = -1;
  for (int16_t k = 1; k <= s.N; ++k) {
    const float len = s.run.length[size_t(k)] / s.f.length;
    if (R + len > at) {
      del = at - R;
      break;
    }
    R += len;
  }
  att_set(kSegCust, "COMP_DEL_" + std::to_string(run), del);
}

void write_results(Service& s, int16_t code_ran) {
  if (!begin_att_edit(kSegCust)) return;
  Clear_Composite_Results(s.customer);
  att_set(kSegCust, "P1", double(s.run.p1[1] / s.f.pressure));
  for (int16_t k = 1; k <= s.N; ++k) {
    const int16_t n = s.set_of[size_t(k)];
    if (n == 0) continue;
    if (s.mode != 0 && s.run.group[size_t(k)] >= 0) att_set(kSegCust, family_field("SIZE", n), s.run.size[size_t(k)]);
    att_set(kSegCust, family_field("P1", n), double(s.run.p1[size_t(k)] / s.f.pressure));
    att_set(kSegCust, family_field("P2", n), double(s.run.p2[size_t(k)] / s.f.pressure));
    att_set(kSegCust, family_field("VEL", n), double(s.run.velocity[size_t(k)] / s.f.velocity));
  }
  float d1 = 0, d2 = 0;
  if (s.mode != 0 && code_ran) {
    att_set(kSegCust, "COMP_SEG_1", double(s.comp1));
    if (s.comp1 > 0) write_composite(s, 1, 1, s.g ? s.g : s.N, s.spare1_name, s.spare1_length, d1);
    att_set(kSegCust, "COMP_SEG_2", double(s.comp2));
    if (s.comp2 > 0 && s.g) write_composite(s, 2, int16_t(s.g + 1), s.N, s.spare2_name, s.spare2_length, d2);
  }
  store_att_edit(kSegCust);
  // The results live in the working copy until the model is saved.
  nv::shell::model_io_state().Model_Saved = 0;
  float into1 = 0, into2 = 0;
  const int16_t leg1 = s.comp1 >= 1 ? Locate_Service_Distance(s.customer, d1, into1) : int16_t(0);
  const int16_t leg2 = s.comp2 >= 1 && s.g ? Locate_Service_Distance(s.customer, d2, into2) : int16_t(0);
  design_state().Set_CXY_Change(s.customer, leg1, leg1 ? into1 : 0.0f, leg2, leg2 ? into2 : 0.0f);
}

}  // namespace

std::string UK_Sizing_Message(int16_t code, int16_t mode) {
  switch (code) {
    case 0: return mode == 2 ? "Composite Service Calculated..." : "Non-Composite Service Calculated...";
    case 10: return "Trunk & Branch Services Calculated...";
    case 100: return "Pressure & Velocity Calculated - No Sizing Performed...";
    case -2: return "Cannot Calculate Composite - Minimum Size Based On Pressure Drop Limit...";
    case -3: return "Cannot Calculate Composite - Next Smaller Size Exceeds Velocity Limit...";
    case -4: return "Maximum Size - Pressure Drop Limit Could Not Be Achieved...";
    case -5: return "Cannot Calculate Composite - Length Of Next Smaller Size Too Short...";
    case -6: return "Cannot Calculate - Invalid Inlet Pressure...";
    case -7: return "Calculation Terminated - Governor Present - Set Pressure Not Entered...";
    case -8: return "Cannot Calculate Composite - Invalid Pipe Index...";
    case -9: return "Maximum Size - Velocity Limit Could Not Be Achieved...";
    case -10: return "Cannot Calculate - Zero Diameter Value...";
    case -11: return "Minimum Size Based On Velocity Limit...";
    case -13: return "Cannot Calculate Composite - Different Size Groups...";
    case -15: return "Cannot Calculate Composite - Overall Length Too Short...";
    case -20: return "Calculation Terminated - Branch Attribute Data Not Found...";
    case kBadSegments: return "Calculation Terminated - Invalid Service Segment Data...";
    default: return "Calculation Terminated - Unknown Error...";
  }
}

int16_t Size_UK_Service(int32_t customer, int16_t messages) {
  char t[256] = {};
  const int16_t rows = int16_t(std::clamp(GetPLutVal(0, t, 13), 0.0, 32767.0));
  if (rows <= 0) {
    nv::platform::msg_box("Pipe Property Table Empty...", "Norvanta Error...", NV_MB_CRITICAL);
    nv::shell::settings_globals().Dialog_Result = -1;
    return -1;
  }
  if (GetCdtVal(customer, t, 425) == 0) return 0;
  if (!nv::data::Find_Att_Record(nv::data::kAttCust, cust_text(customer, 422), 1)) return 0;
  const int32_t main = int32_t(GetCdtVal(customer, t, 433));
  if (main <= 0 || GetPdtChanged(main) < 0) return 0;

  Service s;
  s.customer = customer;
  const auto& units = nv::shell::model_values().Unit_Names;
  s.f.length = float(nv::shell::Get_Unit_Factor("LUS", units[2]));
  s.f.pressure = float(nv::shell::Get_Unit_Factor("PUS", units[6]));
  const auto& h = nv::model::header_globals();
  s.f.velocity = float(h.Velocity_Unit_Factor != 0 ? h.Velocity_Unit_Factor : 1);
  s.mode = int16_t(att_num(kSegCust, "ALLOW_CALC"));

  // Conditions at the main: the lower end pressure, a tie keeping the from-node.
  const int32_t A = int32_t(GetPdtVal(main, t, 81)), B = int32_t(GetPdtVal(main, t, 82));
  const double pa = GetNdtVal(A, t, 364), pb = GetNdtVal(B, t, 364);
  const int32_t inlet_node = pb < pa ? B : A;
  UkRun& r = s.run;
  r.p1[1] = float(std::min(pa, pb));
  char lu[64] = {};
  GetNdtVal(inlet_node, lu, 309);
  const std::string node_units = nv::shell::Buffer_To_Text(lu);
  r.elevation = float((GetNdtVal(A, t, 345) + GetNdtVal(B, t, 345)) / 2 * h.Elevation_Unit_Factor);
  r.temperature = float((GetNdtVal(A, t, 366) + GetNdtVal(B, t, 366)) / 2);
  r.gravity = float((std::fabs(GetNdtVal(A, t, 318)) + std::fabs(GetNdtVal(B, t, 318))) / 2);
  r.viscosity = float((GetNdtVal(A, t, 317) + GetNdtVal(B, t, 317)) / 2 * h.Viscosity_Unit_Factor);
  const float heating = float((GetNdtVal(A, t, 320) + GetNdtVal(B, t, 320)) / 2 *
                              nv::shell::model_values().Heating_Value_Unit_Factor);
  r.equation = int16_t(std::abs(int32_t(GetPdtVal(main, t, 5))));

  const int16_t branch = int16_t(GetCdtVal(customer, t, 419));
  const int16_t markers = Count_Att_Markers(customer, kSegCust);
  int16_t code = 0;
  bool ran = true;
  if (branch == 2 || (branch != 0 && branch != 1)) {
    code = 0;  // a branch is sized with its trunk
    ran = false;
  } else if (branch == 1) {
    code = design_seams().Size_UK_Trunk_Branch(customer, messages);
    if (messages != 0) nv::platform::msg_box(UK_Sizing_Message(code, s.mode), "Norvanta Warning...", NV_MB_EXCLAMATION);
    return code;
  }
  if (markers + 1 > kServiceSets) {
    code = kBadSegments;
    ran = false;
  }
  s.N = int16_t(std::clamp<int>(markers + 1, 1, kServiceSets));
  if (!read_segments(s) && code == 0) {
    code = kBadSegments;
    ran = false;
  }
  bool any_listed = false;
  for (int16_t k = 1; k <= s.N; ++k) any_listed |= r.group[size_t(k)] >= 0;
  if (!any_listed) s.mode = 0;
  const float pf = s.f.pressure;
  s.dp_max_1 = float(att_num(kSegCust, "DP_MAX_1")) * pf;
  s.p_min_1 = float(att_num(kSegCust, "P_MIN_1")) * pf;
  s.gov_set = float(att_num(kSegCust, "GOV_SET_P")) * pf;
  s.dp_max_2 = float(att_num(kSegCust, "DP_MAX_2")) * pf;
  s.connect = int16_t(att_num(kSegCust, "CONNECT"));
  s.term = int16_t(att_num(kSegCust, "TERM"));
  s.g = Governor_Segment(customer);
  if (s.g > s.N) s.g = s.N;
  s.load = record_load(customer, node_units, heating);
  if (ran && s.g != 0 && !(s.gov_set > 0)) {
    code = -7;
    ran = false;
  }
  if (ran) {
    build_groups(s, rows);
    if (s.g) r.p1[size_t(s.g + 1)] = s.gov_set;
    code = size_runs(s);
  } else {
    // Nothing calculated: the inlet pressure alone is written.
    for (int16_t k = 2; k < kRunSegments; ++k) r.p1[size_t(k)] = 0;
  }
  if (messages != 0) nv::platform::msg_box(UK_Sizing_Message(code, s.mode), "Norvanta Warning...", NV_MB_EXCLAMATION);
  write_results(s, ran);
  return code;
}

}  // namespace nv::analysis::design
