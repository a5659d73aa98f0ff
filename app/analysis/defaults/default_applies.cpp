// The default values written into every existing node, pipe and customer:
// all pages at once or the page on display, each record journalled first.
// Apply All is one command and so one undo step.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <tuple>

#include "analysis/defaults/SetDefaults.h"
#include "analysis/defaults/default_values_rows.h"
#include "base/engineering_helpers.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/unit_factors.h"
#include "editing/fittings.h"
#include "editing/node_atmosphere.h"
#include "editing/undo_journal.h"
#include "editwin/editor_state.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "panel/panel.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "store/model/exports_records.h"
#include "store/model/exports_tables.h"

namespace nv::analysis {
namespace {

bool messages_on() { return nv::shell::startup_globals().Startup_Done != 0; }

int32_t node_count() {
  char buf[300] = {0};
  return int32_t(GetNdtVal(0, buf, 368));
}
int32_t pipe_count() {
  char buf[300] = {0};
  return int32_t(GetPdtVal(0, buf, 100));
}
int32_t cust_count() {
  char buf[300] = {0};
  return int32_t(GetCdtVal(0, buf, 448));
}
bool live(int32_t state) { return int16_t(state & 0xFFFF) != -1; }
std::string node_text(int32_t n, int32_t code) {
  char buf[300] = {0};
  GetNdtVal(n, buf, code);
  return nv::shell::Buffer_To_Text(buf);
}
double node_val(int32_t n, int32_t code) {
  char buf[300] = {0};
  return GetNdtVal(n, buf, code);
}
double pipe_val(int32_t p, int32_t code) {
  char buf[300] = {0};
  return GetPdtVal(p, buf, code);
}
double flow_factor(const std::string& unit, double heating_value) {
  float hv = float(heating_value);
  return nv::shell::Get_Unit_Factor("QUS", unit, hv);
}

const char* kFacilityQuestion =
    "The Default Pipe Flow Equation Is Set To 'Facility Table'. The Flow Equation For Any Assigned Facility "
    "Type Must Be Set To Other Than 'Default' To Allow The Model To Be Solved. Continue...";

// The equation of the default facility type, negated (a pipe following its
// facility type); 0, the store's default equation, when the type is not in
// the facility table.
int32_t facility_equation(int32_t facility) {
  const int16_t row = FindFacRnoIdx(facility);
  if (row <= 0) return 0;
  char buf[64] = {0};
  return -GetFacVal(row, 0, buf, 10);
}

}  // namespace

bool SetDefaults::boxes_taken(bool every_box, const std::vector<size_t>& applied) {
  // Every value box one number in the range of the field it goes into (in
  // the unit the dialog names beside it), as the store holds it, before
  // anything is asked, applied or kept for new items. A box left empty keeps
  // no default, as a settings file may leave it; one an apply writes into
  // every item is no number, and is refused.
  using nv::shell::BoxRange;
  const double fp = nv::shell::Get_Unit_Factor("PUS", defaults_text(LST_P));
  const double fz = nv::shell::Get_Unit_Factor("ZUS", defaults_text(LST_Z));
  const double fe = nv::shell::Get_Unit_Factor("EUS", defaults_text(LST_E));
  const std::string t_unit = defaults_text(LST_T);
  // A load in the dialog's unit, as the store holds it in cfh (an energy
  // rate over the dialog's heating value). The heating value box is checked
  // after this is built: one that holds no number (left empty, which Close
  // lets pass) is the heating value the defaults keep, not 0.
  double hv = 0;
  if (!nv::shell::whole_number(defaults_text(DAT[3]), hv))
    hv = nv::shell::Cell_Number(nv::model::defaults_state().Item_Default_Values[2]);
  const double fq =
      flow_factor(defaults_text(LST_NQ), nv::shell::Get_Unit_Factor("HVUS", defaults_text(LST_HV)) * hv);
  // A gravity typed is a gas's: the "Values Are Unknown" box marks it unknown.
  auto gas = [](int32_t code, const char* box) {
    return BoxRange{[code](double v) {
                      return nv::shell::Gas_Property_Value_In_Range(code, v) && (code != 318 || v > 0);
                    },
                    nv::shell::gas_property_caption(code), "Model", box};
  };
  const BoxRange ranges[] = {
      {},
      {},
      gas(317, "Default Viscosity"),
      gas(320, "Default Heating Value"),
      gas(318, "Default Specific Gravity"),
      gas(319, "Default Specific Heat Ratio"),
      {[fe](double v) { return nv::shell::Efficiency_Value_In_Range(v, fe); }, "Efficiency", "Model",
       "Default Pipe Efficiency"},
      {[fp](double v) { return nv::shell::Pressure_Value_In_Range(v, fp); }, "Pressure", "Model",
       "Default Node Pressure"},
      {[fq](double v) { return nv::shell::Load_Value_In_Range(v, fq); }, "Load", "Model",
       "Default Node Base Load"},
      {[fz](double v) { return nv::editor::Elevation_Value_In_Range(v, fz); }, "Elevation", "Model",
       "Default Node Elevation"},
      {[t_unit](double v) { return nv::shell::Temperature_Value_In_Range(v, t_unit); }, "Temperature",
       "Model", "Default Node Temperature"},
  };
  static_assert(std::size(ranges) == std::tuple_size_v<decltype(DAT)>);
  const auto writes = [&applied](size_t i) {
    return std::find(applied.begin(), applied.end(), i) != applied.end();
  };
  for (size_t i = 2; i < DAT.size(); ++i)
    if (double v = 0; DAT[i] && (writes(i) || !DAT[i]->text().trimmed().isEmpty()) &&
                      (every_box || DAT[i]->text() != shown_[i]) &&
                      !nv::shell::Typed_Box_Number(DAT[i], v, ranges[i]))
      return false;
  return true;
}

std::vector<size_t> SetDefaults::applied_boxes(bool all) const {
  // The gas page's boxes, the hydraulic page's; the units page reads the
  // heating value for customers on no main.
  if (all) return {2, 3, 4, 5, 6, 7, 8, 9, 10};
  switch (TB->currentIndex()) {
    case 0:
      return {3};
    case 1:
      return {6, 7, 8, 9, 10};
    case 2:
      return {2, 3, 4, 5};
    default:
      return {};
  }
}

bool SetDefaults::confirm_apply(bool all) {
  if (!boxes_taken(true, applied_boxes(all))) return false;
  if (node_count() <= 0 && pipe_count() <= 0) return true;
  return nv::platform::msg_box("All Existing Data Values Will Be Changed By This Operation - Continue...",
                               nv::shell::msg::kTitleMessage,
                               NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) == NV_ID_YES;
}

void SetDefaults::CMD_APPLY_ALL_Click() {
  if (!confirm_apply(true)) return;
  nv::editor::Grd_Show_Settings_Page(1);
  int16_t new_step = 1;
  const nv::shell::StoreRefusals refusals;
  // Written in the dialog's units, which the units apply then gives them.
  if (Set_Values(new_step) < 0) return;
  Apply_Units(new_step);
  Apply_Gas_Properties(new_step);
  nv::shell::model_io_state().Model_Saved = 0;
  // What the store refused on the way is said once, and is no success.
  if (refusals.say()) return;
  if (messages_on())
    nv::platform::msg_box("Default Data Values Set For Pipes & Nodes...", nv::shell::msg::kTitleMessage,
                          NV_MB_OK | NV_MB_INFORMATION);
}

void SetDefaults::CMD_APPLY_ONLY_Click() {
  if (!confirm_apply(false)) return;
  nv::editor::Grd_Show_Settings_Page(1);
  int16_t new_step = 1;
  const nv::shell::StoreRefusals refusals;
  switch (TB->currentIndex()) {
    case 0:
      Apply_Units(new_step);
      break;
    case 1:
      // Alone, the values go into each node in that node's own units.
      convert_to_node_units_ = true;
      {
        const int16_t r = Set_Values(new_step);
        convert_to_node_units_ = false;
        if (r < 0) return;
      }
      break;
    case 2:
      Apply_Gas_Properties(new_step);
      break;
    default:
      if (Set_Misc(new_step) < 0) return;
      break;
  }
  nv::shell::model_io_state().Model_Saved = 0;
  // What the store refused on the way is said once, and is no success.
  if (refusals.say()) return;
  if (messages_on())
    nv::platform::msg_box("Default Data Values Set For All Model Features...", nv::shell::msg::kTitleMessage,
                          NV_MB_OK);
}

int16_t SetDefaults::Set_Values(int16_t& new_step) {
  const int32_t equation = list_code(LST_EQ);
  if (messages_on() && equation < 0 &&
      nv::platform::msg_box(kFacilityQuestion, nv::shell::msg::kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION) !=
          NV_ID_YES)
    return -1;
  // The boxes by the one check (the form's check took them): a box that is
  // no number sets nothing.
  const std::optional<nv::shell::BoxNumbers> typed = nv::shell::Read_Boxes({DAT[6], DAT[7], DAT[8], DAT[9], DAT[10]});
  if (!typed) return -1;
  auto num = [&typed](const QLineEdit* e) { return float((*typed)(e)); };
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  const float pressure = num(DAT[7]), load = num(DAT[8]), elevation = num(DAT[9]), temperature = num(DAT[10]);
  const int16_t p_unknown = check_state(CK[2]), q_unknown = check_state(CK[3]),
                t_unknown = check_state(CK[4]);
  const bool use_z = check_state(CK_ELEV) != 0;
  const bool three_d = nv::editor::paint_state().Tab_Settings_Copy[20] != 0;
  const double fp = nv::shell::Get_Unit_Factor("PUS", defaults_text(LST_P));
  const std::string load_unit = defaults_text(LST_NQ);
  const double fh = nv::shell::Get_Unit_Factor("HVUS", defaults_text(LST_HV));
  const int32_t nodes = node_count();
  for (int32_t n = 1; n <= nodes; ++n) {
    if (!live(GetNdtChanged(n))) continue;
    nv::editor::Undo_Save_Node(n, new_step, 0);
    double p = pressure, q = load;
    if (convert_to_node_units_) {
      const double own_p = std::fabs(node_val(n, 362)), own_q = node_val(n, 363);
      if (own_p != 0) p = pressure * fp / own_p;
      if (own_q != 0) q = load * flow_factor(load_unit, fh * node_val(n, 320)) / own_q;
    }
    SetNdtVal(n, 302, "", p);
    SetNdtVal(n, 305, "", q);
    if (!three_d)
      SetNdtVal(n, 345, "", elevation);
    else if (use_z)
      SetNdtVal(n, 345, "", node_val(n, 313));
    SetNdtVal(n, 314, "", temperature);
    SetNdtVal(n, 303, "", p_unknown);
    SetNdtVal(n, 306, "", q_unknown);
    SetNdtVal(n, 315, "", t_unknown);
    SetNdtVal(n, 332, "", 1);
  }
  const std::string size = nv::shell::Make_Dll_Buffer(defaults_text(LST_D));
  const float efficiency = num(DAT[6]);
  const int16_t sizing = check_state(CK[1]);
  const int32_t group = list_code(LST_GRP), facility = list_code(LST_FAC);
  bool facility_changed = false;
  const int32_t pipes = pipe_count();
  for (int32_t p = 1; p <= pipes; ++p) {
    if (!live(GetPdtChanged(p)) || GetFacActivePipe(p) == 0) continue;
    nv::editor::Undo_Save_Pipe(p, new_step, 0);
    SetPdtVal(p, 7, size.c_str(), 0);
    SetPdtVal(p, 11, "", efficiency);
    int32_t eq = equation;
    if (eq < 0)
      eq = facility_equation(facility);
    else if (pipe_val(p, 5) < 0)
      eq = -eq;
    SetPdtVal(p, 5, "", eq);
    SetPdtVal(p, 8, "", sizing);
    SetPdtVal(p, 34, "", group);
    if (int32_t(pipe_val(p, 17)) != facility) facility_changed = true;
    SetPdtVal(p, 17, "", facility);
    nv::tables::Recount_Pipe_Fitting_EqL(p);
  }
  if (facility_changed) {
    // A facility's equation is a fitting's too.
    nv::tables::Apply_Fac_Defaults();
    nv::tables::Recount_All_Fitting_EqL();
  }
  nv::shell::Set_Busy_Pointer(pointer);
  nv::shell::Set_Solution_State(0);
  return 0;
}

void SetDefaults::Apply_Units(int16_t& new_step) {
  // The heating value of a customer on no main, by the one check.
  const std::optional<double> own_hv = nv::shell::Box_Value(DAT[3]);
  if (!own_hv) return;
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  const std::string p_unit = defaults_text(LST_P), q_unit = defaults_text(LST_NQ);
  const double fp = nv::shell::Get_Unit_Factor("PUS", p_unit);
  const double fh = nv::shell::Get_Unit_Factor("HVUS", defaults_text(LST_HV));
  const std::string base_unit = nv::model::Get_Hdr_Text(1);
  // The base pressure is absolute: offered in the absolute form of the unit.
  const std::string base_to = nv::shell::Absolute_Pressure_Unit(p_unit);
  if (base_unit != base_to &&
      nv::platform::msg_box("The Base Pressure Unit Is Currently Set To '" + base_unit +
                                "' - Change It To '" + base_to + "'...",
                            nv::shell::msg::kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
    nv::editor::Set_Base_Pressure_Unit(base_to);
    nv::platform::msg_box(
        "The Base Pressure Unit Has Been Changed - Ensure That The Current Value Is Appropriate...",
        nv::shell::msg::kTitleMessage, NV_MB_OK);
  }
  nv::model::set_hdr_text(6, defaults_text(LST_DUS));
  nv::model::set_hdr_text(12, q_unit);
  nv::model::set_hdr_text(19, p_unit);
  nv::model::set_hdr_text(25, defaults_text(LST_Z));
  // The records hold each list's entry as its unit's records spell it.
  using nv::shell::Unit_Spelling;
  const std::string p_written = Unit_Spelling("PUS", p_unit), q_written = Unit_Spelling("QUS", q_unit);
  const int32_t nodes = node_count();
  for (int32_t n = 1; n <= nodes; ++n) {
    if (!live(GetNdtChanged(n))) continue;
    nv::editor::Undo_Save_Node(n, new_step, 0);
    SetNdtVal(n, 304, p_written.c_str(), 0);
    SetNdtVal(n, 362, "", fp);
    SetNdtVal(n, 309, q_written.c_str(), 0);
    SetNdtVal(n, 363, "", flow_factor(q_unit, fh * node_val(n, 320)));
    SetNdtVal(n, 332, "", 1);
  }
  const std::string l_unit = defaults_text(LST_L), f_unit = defaults_text(LST_PQ),
                    d_unit = defaults_text(LST_DUS);
  const std::string l_written = Unit_Spelling("LUS", l_unit), d_written = Unit_Spelling("DUS", d_unit),
                    f_written = Unit_Spelling("QUS", f_unit);
  const double fl = nv::shell::Get_Unit_Factor("LUS", l_unit), fd = nv::shell::Get_Unit_Factor("DUS", d_unit);
  const int32_t pipes = pipe_count();
  for (int32_t p = 1; p <= pipes; ++p) {
    if (!live(GetPdtChanged(p))) continue;
    nv::editor::Undo_Save_Pipe(p, new_step, 0);
    const bool regulator = int32_t(pipe_val(p, 4)) == 1;
    SetPdtVal(p, 10, (regulator ? p_written : l_written).c_str(), 0);
    SetPdtVal(p, 94, "", regulator ? fp : fl);
    SetPdtVal(p, 49, d_written.c_str(), 0);
    SetPdtVal(p, 92, "", fd);
    SetPdtVal(p, 13, f_written.c_str(), 0);
    SetPdtVal(p, 97, "", flow_factor(f_unit, fh * node_val(int32_t(pipe_val(p, 81)), 320)));
    nv::tables::Recount_Pipe_Fitting_EqL(p);
    SetPdtVal(p, 32, "", 1);
  }
  const std::string c_unit = defaults_text(LST_CQ);
  const std::string c_written = Unit_Spelling("QUS", c_unit);
  const int32_t customers = cust_count();
  char buf[300] = {0};
  for (int32_t c = 1; c <= customers; ++c) {
    if (!live(GetCdtChanged(c))) continue;
    const int32_t pipe = int32_t(GetCdtVal(c, buf, 433));
    nv::editor::Undo_Save_Cust(c, new_step, 0);
    SetCdtVal(c, 405, c_written.c_str(), 0);
    // A customer on no main takes the dialog's heating value.
    double hv = *own_hv;
    if (pipe > 0 && pipe <= pipe_count()) {
      const int32_t node = int32_t(pipe_val(pipe, pipe_val(pipe, 12) < 0 ? 82 : 81));
      hv = node_val(node, 320);
    }
    SetCdtVal(c, 444, "", flow_factor(c_unit, fh * hv));
    SetCdtVal(c, 443, "", 1);
  }
  Set_Global();
  nv::shell::Set_Busy_Pointer(pointer);
  nv::shell::Set_Solution_State(0);
}

void SetDefaults::Apply_Gas_Properties(int16_t& new_step) {
  const std::optional<nv::shell::BoxNumbers> typed = nv::shell::Read_Boxes({DAT[2], DAT[3], DAT[4], DAT[5]});
  if (!typed) return;
  auto num = [&typed](const QLineEdit* e) { return float((*typed)(e)); };
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  const float viscosity = num(DAT[2]), hv = num(DAT[3]), ratio = num(DAT[5]);
  float gravity = num(DAT[4]);
  if (check_state(CK[0]) != 0) gravity = -gravity;
  const double fh = nv::shell::Get_Unit_Factor("HVUS", defaults_text(LST_HV));
  const int32_t nodes = node_count();
  for (int32_t n = 1; n <= nodes; ++n) {
    if (!live(GetNdtChanged(n))) continue;
    nv::editor::Undo_Save_Node(n, new_step, 0);
    SetNdtVal(n, 320, "", hv);
    SetNdtVal(n, 317, "", viscosity);
    SetNdtVal(n, 318, "", gravity);
    SetNdtVal(n, 319, "", ratio);
    SetNdtVal(n, 363, "", flow_factor(node_text(n, 309), fh * hv));
  }
  nv::shell::Set_Busy_Pointer(pointer);
  nv::shell::Set_Solution_State(0);
}

int16_t SetDefaults::Set_Misc(int16_t& new_step) {
  if (list_code(LST_EQ) < 0 && nv::platform::msg_box(kFacilityQuestion, nv::shell::msg::kTitleMessage,
                                                     NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES)
    return -1;
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  const int32_t group = list_code(LST_GRP), facility = list_code(LST_FAC);
  bool facility_changed = false;
  const int32_t pipes = pipe_count();
  for (int32_t p = 1; p <= pipes; ++p) {
    if (!live(GetPdtChanged(p)) || GetFacActivePipe(p) == 0) continue;
    nv::editor::Undo_Save_Pipe(p, new_step, 0);
    if (pipe_val(p, 5) < 0) SetPdtVal(p, 5, "", facility_equation(facility));
    SetPdtVal(p, 34, "", group);
    if (int32_t(pipe_val(p, 17)) != facility) facility_changed = true;
    SetPdtVal(p, 17, "", facility);
    nv::tables::Recount_Pipe_Fitting_EqL(p);
    SetPdtVal(p, 32, "", 1);
  }
  if (facility_changed) {
    // A facility's equation is a fitting's too.
    nv::tables::Apply_Fac_Defaults();
    nv::tables::Recount_All_Fitting_EqL();
  }
  nv::shell::Set_Busy_Pointer(pointer);
  nv::shell::Set_Solution_State(0);
  return 0;
}

}  // namespace nv::analysis
