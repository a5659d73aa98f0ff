#include "analysis/design/uk_service_sizing.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "analysis/design/att_segments.h"
#include "analysis/design/composite_marks.h"
#include "analysis/design/design_method.h"
#include "analysis/design/design_seams.h"
#include "analysis/design/uk_diversity.h"
#include "analysis/design/uk_run_sizing.h"
#include "analysis/design/uk_trunk_branch.h"
#include "base/engineering_helpers.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::analysis::design {

namespace {

constexpr int16_t kBadSegments = -21, kNoBranchTap = -22, kTapBeforeGovernor = -23, kBranchAlone = -24;
// Sized, but a result its attribute field cannot hold was not stored; and a
// service whose data could not be read at all.
constexpr int16_t kResultNotStored = -25, kNotRead = -26;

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

struct Service;
int16_t name_number(Service& s, const std::string& name);

struct Service {
  int32_t customer = 0;
  int16_t mode = 0, N = 1, g = 0;
  Factors f;
  UkRun run;
  std::array<int16_t, kRunSegments> set_of{};  // field set of each segment
  float gov_set = 0, dp_max_1 = 0, p_min_1 = 0, dp_max_2 = 0;
  int16_t connect = -1, term = -1;
  double load = 0;
  float heating = 0;  // of the main's conditions
  int16_t comp1 = 0, comp2 = 0;
  std::string spare1_name, spare2_name;
  float spare1_length = 0, spare2_length = 0;
  // A trunk's branch: its customer, segments N + 1 to N + M and load.
  int16_t branch = 0, M = 0, tap = 0;
  int32_t branch_customer = 0;
  std::string link, branch_link;
  std::array<int16_t, kRunSegments> branch_set_of{};
  int16_t branch_term = -1;
  double branch_load = 0;
  bool branch_read = false;
  // The US method names its fittings: each name gets its number here, and
  // the size groups keep their codes for the fitting table's rows.
  bool us = false;
  std::vector<std::string> names;
  std::vector<int16_t> group_codes;
};

// A fitting field as the method keeps it: the UK code, or the number of
// the US name (-1 for none: an empty name is no fitting).
int16_t fitting_field(Service& s, const std::string& field) {
  if (!s.us) return att_int16(kSegCust, field);
  return name_number(s, att_text(kSegCust, field));
}

int16_t name_number(Service& s, const std::string& name) {
  const std::string n = nv::shell::Buffer_To_Text(name);
  if (n.empty()) return -1;
  const auto it = std::find(s.names.begin(), s.names.end(), n);
  if (it != s.names.end()) return int16_t(it - s.names.begin());
  s.names.push_back(n);
  return int16_t(s.names.size() - 1);
}

// Reads the field sets of the current record into segments offset + 1 to
// offset + count, noting each one's field set; false when a set names a
// segment outside them.
bool read_segments(Service& s, int16_t offset, int16_t count, std::array<int16_t, kRunSegments>& set_of) {
  bool ok = true;
  bool any = false;
  const auto read_set = [&](int16_t n, int16_t seg) {
    const auto k = size_t(offset + seg);
    set_of[k] = n;
    s.run.length[k] = float(att_num(kSegCust, family_field("LENGTH", n))) * s.f.length;
    s.run.size[k] = att_text(kSegCust, family_field("SIZE", n)).substr(0, 20);
    s.run.group[k] = s.mode != 0 ? att_int16(kSegCust, family_field("SIZE_GP", n)) : int16_t(-1);
  };
  for (int16_t n = 1; n <= kServiceSets; ++n) {
    const double seg = att_num(kSegCust, family_field("SEG_IDX", n));
    if (seg == 0) continue;
    any = true;
    if (seg < 1 || seg > count) {
      ok = false;
      continue;
    }
    read_set(n, int16_t(seg));
  }
  // A record without a field set in use is one segment in set 1.
  if (!any && count == 1) read_set(1, 1);
  for (int16_t n = 1; n <= kServiceSets; ++n) {
    const double seg = att_num(kSegCust, family_field("FTG_SEG", n));
    if (seg == 0) continue;
    if (seg < 1 || seg > count) {
      ok = false;
      continue;
    }
    auto& list = s.run.fittings[size_t(offset + int16_t(seg))];
    if (list[0] < kSegmentFittings) {
      const int16_t f = fitting_field(s, family_field("FITTING", n));
      // A US slot without a name adds nothing.
      if (!s.us || f >= 0) list[size_t(++list[0])] = f;
    }
  }
  return ok;
}

// Distinct sizing-group codes become indexes 1..G with their table rows.
void build_groups(Service& s, int16_t rows) {
  std::vector<int16_t> codes;
  for (int16_t k = 1; k <= s.N + s.M; ++k) {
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
  s.group_codes = codes;
}

// The trunk and its branch from segment `first`, with the limits given;
// the trunk's composite result stays -1 unless they are sized.
int16_t size_trunk_branch(Service& s, int16_t first, float dp_max, float p_min, int16_t start_fitting) {
  UkRun& r = s.run;
  r.dp_max = dp_max, r.p_min = p_min, r.start_fitting = start_fitting;
  UkTrunkBranch tb;
  tb.trunk_flow = s.load, tb.branch_flow = s.branch_load;
  tb.trunk_end = s.term, tb.branch_end = s.branch_term;
  tb.Lt = s.N, tb.Lb = s.M, tb.first = first, tb.tap = s.tap;
  if (s.us) tb.tee_through = name_number(s, "TEE"), tb.tee_branch = name_number(s, "TEE, BRANCH");
  const auto code = int16_t(Size_UK_Trunk_Branch(r, tb));
  if (code == 10) s.comp1 = 0;
  return code;
}

int16_t size_runs(Service& s) {
  UkRun& r = s.run;
  r.mode = s.mode;
  if (s.branch == 1 && s.g == 0) return size_trunk_branch(s, 1, s.dp_max_1, s.p_min_1, s.connect);
  if (s.branch == 1) {
    // Up to the governor the line carries both loads, with no composite.
    r.first = 1, r.last = s.g;
    r.start_fitting = s.connect, r.end_fitting = -1;
    r.dp_max = s.dp_max_1, r.p_min = s.p_min_1, r.flow = s.load + s.branch_load;
    r.split = -1;
    const int16_t a = Size_UK_Run(r);
    s.comp1 = r.split;
    r.size[0].clear(), r.length[0] = 0;
    r.p1[size_t(s.g + 1)] = s.gov_set;
    const int16_t tb = size_trunk_branch(s, int16_t(s.g + 1), s.dp_max_2, 0, -1);
    // A shortfall before the governor is not hidden by a sized remainder.
    return tb == 10 && a != 0 ? a : tb;
  }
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

void write_segment_fields(const Service& s, const std::array<int16_t, kRunSegments>& set_of, int16_t from,
                          int16_t to) {
  for (int16_t k = from; k <= to; ++k) {
    const int16_t n = set_of[size_t(k)];
    if (n == 0) continue;
    if (s.mode != 0 && s.run.group[size_t(k)] >= 0)
      att_set(kSegCust, family_field("SIZE", n), s.run.size[size_t(k)]);
    att_set(kSegCust, family_field("P1", n), double(s.run.p1[size_t(k)] / s.f.pressure));
    att_set(kSegCust, family_field("P2", n), double(s.run.p2[size_t(k)] / s.f.pressure));
    att_set(kSegCust, family_field("VEL", n), double(s.run.velocity[size_t(k)] / s.f.velocity));
  }
}

// The branch's record first, then the trunk's; both get the trunk's inlet
// pressure and lose their change marks.
void write_trunk_branch(Service& s, bool ran) {
  const auto write = [&](int32_t customer, const std::array<int16_t, kRunSegments>& set_of, int16_t from,
                         int16_t to) {
    if (!begin_att_edit(kSegCust)) return;
    Clear_Composite_Results(customer);
    att_set(kSegCust, "P1", double(s.run.p1[1] / s.f.pressure));
    write_segment_fields(s, set_of, from, to);
    if (s.mode != 0 && ran) att_set(kSegCust, "COMP_SEG_1", double(s.comp1));
    store_att_edit(kSegCust);
  };
  if (s.branch_read && nv::data::Find_Att_Record(nv::data::kAttCust, s.branch_link, 1))
    write(s.branch_customer, s.branch_set_of, int16_t(s.N + 1), int16_t(s.N + s.M));
  if (nv::data::Find_Att_Record(nv::data::kAttCust, s.link, 1)) write(s.customer, s.set_of, 1, s.N);
  nv::shell::model_io_state().Model_Saved = 0;
}

void write_results(Service& s, bool code_ran) {
  if (s.branch == 1) return write_trunk_branch(s, code_ran);
  if (!begin_att_edit(kSegCust)) return;
  Clear_Composite_Results(s.customer);
  att_set(kSegCust, "P1", double(s.run.p1[1] / s.f.pressure));
  write_segment_fields(s, s.set_of, 1, s.N);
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

// A trunk's branch from its own record, as segments N + 1 on: 0, or the
// code that refuses the trunk. The trunk's record is current again after.
int16_t read_branch(Service& s, const std::string& node_units) {
  // Without the tap the common run and the branch's start are unknown; a
  // tap up to the governor would feed the branch from the wrong side of it.
  if (s.tap == 0) return kNoBranchTap;
  if (s.g != 0 && s.tap <= s.g) return kTapBeforeGovernor;
  char t[256] = {};
  if (s.branch_customer <= 0 || GetCdtVal(s.branch_customer, t, 425) == 0) return -20;
  if (s.N + s.M > kRunSegments - 1 || s.M > kServiceSets) return kBadSegments;
  s.branch_link = cust_text(s.branch_customer, 422);
  if (!nv::data::Find_Att_Record(nv::data::kAttCust, s.branch_link, 1)) {
    nv::data::Find_Att_Record(nv::data::kAttCust, s.link, 1);
    return -20;
  }
  s.branch_read = true;
  const bool ok = read_segments(s, s.N, s.M, s.branch_set_of);
  s.branch_term = fitting_field(s, "TERM");
  // The branch's load in its own unit, with the heating value of its
  // conditions rather than a default one.
  s.branch_load = record_load(s.branch_customer, node_units, s.heating);
  nv::data::Find_Att_Record(nv::data::kAttCust, s.link, 1);
  return ok ? int16_t(0) : kBadSegments;
}

}  // namespace

std::string UK_Sizing_Message(int16_t code, int16_t mode) {
  switch (code) {
    case 0:
      return mode == 2 ? "Composite Service Calculated..." : "Non-Composite Service Calculated...";
    case 10:
      return "Trunk & Branch Services Calculated...";
    case 100:
      return "Pressure & Velocity Calculated - No Sizing Performed...";
    case -2:
      return "Cannot Calculate Composite - Minimum Size Based On Pressure Drop Limit...";
    case -3:
      return "Cannot Calculate Composite - Next Smaller Size Exceeds Velocity Limit...";
    case -4:
      return "Maximum Size - Pressure Drop Limit Could Not Be Achieved...";
    case -5:
      return "Cannot Calculate Composite - Length Of Next Smaller Size Too Short...";
    case -6:
      return "Cannot Calculate - Invalid Inlet Pressure...";
    case -7:
      return "Calculation Terminated - Governor Present - Set Pressure Not Entered...";
    case -8:
      return "Cannot Calculate Composite - Invalid Pipe Index...";
    case -9:
      return "Maximum Size - Velocity Limit Could Not Be Achieved...";
    case -10:
      return "Cannot Calculate - Zero Diameter Value...";
    case -11:
      return "Minimum Size Based On Velocity Limit...";
    case -13:
      return "Cannot Calculate Composite - Different Size Groups...";
    case -15:
      return "Cannot Calculate Composite - Overall Length Too Short...";
    case -20:
      return "Calculation Terminated - Branch Attribute Data Not Found...";
    case kBadSegments:
      return "Calculation Terminated - Invalid Service Segment Data...";
    case kNoBranchTap:
      return "Calculation Terminated - Branch Tap Marker Not Found...";
    case kTapBeforeGovernor:
      return "Calculation Terminated - Branch Tap Must Follow The Governor...";
    case kBranchAlone:
      return "Calculation Terminated - A Branch Service Is Calculated With Its Trunk...";
    case kResultNotStored:
      return "Calculation Terminated - A Result Does Not Fit Its Attribute Field And Was Not Stored...";
    case kNotRead:
      return "Calculation Terminated - The Service's Data Could Not Be Read...";
    default:
      return "Calculation Terminated - Unknown Error...";
  }
}

namespace {

int16_t size_service(int32_t customer, int16_t messages, bool us) {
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
  s.us = us;
  const auto& units = nv::shell::model_values().Unit_Names;
  s.f.length = float(nv::shell::Get_Unit_Factor("LUS", units[2]));
  s.f.pressure = float(nv::shell::Get_Unit_Factor("PUS", units[6]));
  const auto& h = nv::model::header_globals();
  s.f.velocity = float(h.Velocity_Unit_Factor != 0 ? h.Velocity_Unit_Factor : 1);
  s.mode = att_int16(kSegCust, "ALLOW_CALC");

  // Conditions at the main: the lower end pressure, a tie keeping the from-node.
  const int32_t A = int32_t(GetPdtVal(main, t, 81)), B = int32_t(GetPdtVal(main, t, 82));
  const double pa = nv::shell::Node_Gauge_Pressure(A), pb = nv::shell::Node_Gauge_Pressure(B);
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
  s.heating = float((GetNdtVal(A, t, 320) + GetNdtVal(B, t, 320)) / 2 *
                    nv::shell::model_values().Heating_Value_Unit_Factor);
  r.equation = int16_t(std::abs(int32_t(GetPdtVal(main, t, 5))));
  if (us) {
    r.velocity_limit = kUSVelocityLimit, r.composite_min_length = kUSCompositeMinLength;
    // The table's rows answer to a group's code, not to its place among
    // the service's groups.
    r.named_fitting = [&s](int16_t code, float d, int16_t kind, int16_t group) {
      if (code < 0 || size_t(code) >= s.names.size()) return 0.0f;
      const int16_t g =
          group >= 1 && size_t(group) <= s.group_codes.size() ? s.group_codes[size_t(group - 1)] : group;
      std::string name = s.names[size_t(code)];
      int16_t k = kind, grp = g, eq = s.run.equation;
      return US_Fitting_EqL(name, k, d, grp, eq);
    };
  }

  s.branch = int16_t(GetCdtVal(customer, t, 419));
  s.link = cust_text(customer, 422);
  // A branch's results come from its trunk's sizing: sizing it alone
  // would only overwrite them with nothing.
  if (s.branch == 2) {
    if (messages != 0)
      nv::platform::msg_box(UK_Sizing_Message(kBranchAlone, s.mode), "Norvanta Warning...",
                            NV_MB_EXCLAMATION);
    return kBranchAlone;
  }
  const int16_t markers = Count_Att_Markers(customer, kSegCust);
  int16_t code = 0;
  bool ran = true;
  if (s.branch != 0 && s.branch != 1) {
    code = 0;  // an unknown kind of service is not calculated
    ran = false;
  }
  if (markers + 1 > kServiceSets) {
    code = kBadSegments;
    ran = false;
  }
  s.N = int16_t(std::clamp<int>(markers + 1, 1, kServiceSets));
  if (s.branch == 1) {
    s.comp1 = -1;
    s.tap = Branch_Tap_Segment(customer);
    const int32_t id = int32_t(GetCdtVal(customer, t, 420));
    s.branch_customer = id > 0 ? FindCustByID(id) : 0;
    if (s.branch_customer > 0) s.M = int16_t(Count_Att_Markers(s.branch_customer, kSegCust) + 1);
  }
  if (!read_segments(s, 0, s.N, s.set_of) && code == 0) {
    code = kBadSegments;
    ran = false;
  }
  bool any_listed = false;
  for (int16_t k = 1; k <= s.N; ++k) any_listed |= r.group[size_t(k)] >= 0;
  if (!any_listed) s.mode = 0;
  const float pf = s.f.pressure;
  s.dp_max_1 = float(att_num(kSegCust, "DP_MAX_1")) * pf;
  s.p_min_1 = float(att_num(kSegCust, "P_MIN_1")) * pf;
  s.gov_set = float(att_num(kSegCust, us ? "REG_P" : "GOV_SET_P")) * pf;
  s.dp_max_2 = float(att_num(kSegCust, "DP_MAX_2")) * pf;
  s.connect = fitting_field(s, "CONNECT");
  s.term = fitting_field(s, "TERM");
  s.g = Governor_Segment(customer);
  if (s.g > s.N) s.g = s.N;
  s.load = record_load(customer, node_units, s.heating);
  if (ran && s.g != 0 && !(s.gov_set > 0)) {
    code = -7;
    ran = false;
  }
  if (ran && s.branch == 1) code = read_branch(s, node_units);
  if (code != 0) ran = false;
  if (ran) {
    build_groups(s, rows);
    if (s.g) r.p1[size_t(s.g + 1)] = s.gov_set;
    code = size_runs(s);
  } else {
    // Nothing calculated: the inlet pressure alone is written.
    for (int16_t k = 2; k < kRunSegments; ++k) r.p1[size_t(k)] = 0;
  }
  // A result its field cannot hold is lost: the service is not sized.
  nv::data::att_write_tally() = {};
  write_results(s, ran);
  if (nv::data::att_write_tally().refused > 0 && code >= 0) code = kResultNotStored;
  if (messages != 0) {
    std::string text = UK_Sizing_Message(code, s.mode);
    if (code == kResultNotStored) text += "\n\n" + nv::data::att_write_tally().refusal;
    nv::platform::msg_box(text, "Norvanta Warning...", NV_MB_EXCLAMATION);
  }
  return code;
}

}  // namespace

// Every sizing keeps its service's outcome, so the reports can mark a
// service that no size could serve.
int16_t Size_UK_Service(int32_t customer, int16_t messages) {
  const int16_t code = size_service(customer, messages, false);
  if (code != -1) Note_Service_Outcome(cust_text(customer, 422), code);
  return code;
}

int16_t Size_US_Service(int32_t& customer, int16_t& show) {
  // A failure while the service is gathered leaves its record as it was,
  // the service not sized, and the pass goes on with the next customer.
  int16_t code = 0;
  try {
    code = size_service(customer, show, true);
  } catch (const std::exception&) {
    // Not sized, and counted so.
    code = kNotRead;
  }
  if (code != -1) Note_Service_Outcome(cust_text(customer, 422), code);
  return code;
}

float US_Fitting_EqL(std::string& name, int16_t& kind, float& diameter, int16_t& group, int16_t& equation) {
  const std::string search = nv::platform::ascii_upper(nv::shell::Buffer_To_Text(name));
  if (search.empty()) return 0;
  char t[256] = {};
  const int16_t rows = int16_t(std::clamp(GetFLutVal(0, t, 1), -1.0, 32767.0));
  for (int16_t r = 1; r <= rows; ++r) {
    const int16_t g = int16_t(GetFLutVal(r, t, 6));
    const bool fits = kind == 1   ? g == 98
                      : kind == 2 ? g == 97
                      : kind == 0 ? g != 96 && g != -1 && (g == group || g == 99)
                                  : false;
    if (!fits) continue;
    char type[256] = {};
    GetFLutVal(r, type, 9);
    // Names are matched in capitals on both sides: a table typed in small
    // letters still answers.
    if (nv::platform::ascii_upper(nv::shell::Buffer_To_Text(type)) != search) continue;
    const float lo = float(GetFLutVal(r, t, 7)), hi = float(GetFLutVal(r, t, 8));
    if (!(lo <= diameter && hi >= diameter)) continue;
    // A row without an equivalent length or diameter adds nothing.
    return std::max(0.0f, CalcEqLFtgNo(diameter, equation, r));
  }
  return 0;
}

}  // namespace nv::analysis::design
