// Calculate Efficiency: the factor by which the efficiencies between a node
// of known pressure and one of wrong pressure must change, applied once to
// the selected pipes or by repeated solves until the pressure is within a
// tolerance.
#include <cmath>
#include <vector>

#include "analysis/quick_size.h"
#include "analysis/solve_entry.h"
#include "base/engineering_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editor/find_items.h"
#include "editor/selection/selection.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "model/header_file.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"
#include "tables/fnct_calc.h"

namespace nv::analysis {
namespace {

using nv::editor::nd;
using nv::editor::pd;

constexpr const char* kTitleError = "Norvanta Error...";
constexpr const char* kTitleMessage = "Norvanta Message...";
constexpr const char* kTitleReminder = "Norvanta Reminder...";

int32_t ask(const std::string& text, int32_t flags) {
  return nv::platform::msg_box(text, kTitleMessage, flags | NV_MB_QUESTION);
}
void error(const std::string& text) { nv::platform::msg_box(text, kTitleError, NV_MB_CRITICAL); }

// Drops the sign of field 362, as CMD_Calc_E does for the typed target, so that both pressures are
// compared on one scale.
double base_pressure(int32_t n) { return std::fabs(nd(n, 362)) * nd(n, 302); }

// One typed number; false when the wait was cancelled.
bool prompt_number(const std::string& label, const std::string& shown, double& value) {
  // A rejected answer is offered again for correction, so the loop ends with a usable number or a
  // cancelled wait.
  std::string answer, again = shown;
  for (;;) {
    if (!nv::editor::prompt_text(label, again, answer)) return false;
    if (nv::shell::Typed_Number(answer, value, {}, label)) return true;
    again = answer;
  }
}

}  // namespace

// Gives the exponent and tells whether pressures enter squared. The sign of the code is ignored,
// so -6 and 6 share a law, and a code not listed gets the squared law with 0.5.
EfficiencyLaw efficiency_law(int32_t equation_code) {
  switch (std::abs(equation_code)) {
    case 1:
      return {true, 0.556f};
    case 6:
      return {true, 0.539f};
    case 7:
      return {true, 0.51f};
    case 15:
      return {true, 0.575f};
    case 18:
      return {false, 0.575f};
    case 32:
    case 37:
      return {false, 0.541f};
    case 33:
    case 38:
      return {true, 0.541f};
    case 50:
      return {true, 0.5407f};
    case 2:
    case 16:
    case 27:
    case 28:
    case 29:
    case 39:
    case 51:
      return {false, 0.5f};
    default:
      return {true, 0.5f};
  }
}

// Raises the ratio of the present pressure difference to the wanted one to the law's exponent.
// With squared pressures, a first pressure of 100, no atmosphere to add, 80 now, 90 wanted and n =
// 0.5, the differences are 3600 and 1900 and the factor is about 1.38.
double efficiency_factor(const EfficiencyLaw& law, double first_absolute, double second_atmospheric,
                         double current, double target) {
  auto d = [&](double x) {
    const double a = second_atmospheric + x;
    return law.squared ? std::fabs(first_absolute * first_absolute - a * a) : std::fabs(first_absolute - a);
  };
  const double dt = d(target);
  // NaN marks a target that no factor reaches; dividing by the zero difference would give infinity
  // or NaN depending on the current pressure.
  if (dt == 0) return std::nan("");
  return std::pow(d(current) / dt, double(law.n));
}

void CMD_Calc_E() {
  using namespace nv::editor;
  auto& g = nv::shell::settings_globals();
  call_method("Grd_Close_Pipe_Page");
  call_method("Grd_Close_Node_Page");
  int32_t first = 0, second = 0;
  // Exits after the first successful pick go through here, so no picked node stays highlighted; a
  // node still 0 is skipped.
  auto finish = [&] {
    if (first != 0) Hilit_Node_Off(first, 1);
    if (second != 0) Hilit_Node_Off(second, 1);
  };
  if (Pick_Node(0, first, "Select First Node (Correct Pressure Node)...", "", 1) == 0) {
    first = 0;
    return;
  }
  // Read once, before any solve, and held fixed for all the factors worked out below.
  const double first_abs = nv::shell::Node_Absolute_Pressure(first);
  if (Pick_Node(0, second, "Select Second Node (Incorrect Pressure Node)...", "", 1) == 0) {
    second = 0;
    return finish();
  }
  const double f = std::fabs(nd(second, 362));
  const double atm = nv::shell::Node_Atmosphere_Added(second);
  const std::string name = nv::shell::Buffer_To_Text(nd_text(second, 301), 0);
  const std::string units = nd_text(second, 304);
  const std::string pressure_format = nv::shell::Get_Num_Format(7);

  // The law comes from the first pipe at the second node and serves the whole selection. A node
  // without pipes passes code 0 and gets the default law.
  const std::vector<int32_t> links = store_links_at(second);
  const EfficiencyLaw law = efficiency_law(links.empty() ? 0 : int32_t(pd(links[0], 5)));
  float target = 0;
  double k = 0;
  std::string shown = nv::tables::format_number(nd(second, 302), pressure_format);
  for (;;) {
    double typed = 0;
    if (!prompt_number("New (Correct) Pressure For Node " + name + ", " + units, shown, typed))
      return finish();
    target = float(typed * f);
    GDI_Clear_CMD_Line();
    k = efficiency_factor(law, first_abs, atm, base_pressure(second), target);
    if (!std::isnan(k)) break;
    // The target equals the first node's pressure: no factor reaches it.
    error("Invalid Pressure - It Equals The Pressure Of The First Node - Try Again...");
    shown = nv::tables::format_number(typed, pressure_format);
  }
  // Shown, and applied as shown, to four significant digits at least: a
  // small factor at the efficiency's own decimals would read as "0.0".
  std::string k_format = nv::shell::Get_Num_Format(3);
  const size_t point = k_format.find('.');
  const int decimals = point == std::string::npos ? 0 : int(k_format.size() - point - 1);
  // Decimals needed for four significant digits: k = 0.0234 has a base 10 logarithm of about
  // -1.63, floored to -2, so 5 decimals show 0.02340. A zero factor skips the logarithm, which has
  // no finite value there.
  const int wanted = std::fabs(k) > 0 ? 3 - int(std::floor(std::log10(std::fabs(k)))) : 0;
  if (wanted > decimals) k_format = nv::shell::Get_Num_Format(int16_t(-std::min(wanted, 12)));
  const std::string K = nv::tables::format_number(k, k_format);
  command_state().Multi_Pick_Loop = 1;
  if (ask("Efficiency Needs To Change By A Factor Of " + K + "\r\rApply To Pipes...", NV_MB_YESNO) !=
      NV_ID_YES)
    return finish();
  const int32_t m = Select_Features(0, 3, 1);
  if (m <= 0) {
    error("No Pipes Selected...");
    return finish();
  }
  // The set's entries start at index 1, hence the + 1. The copy keeps the pipes fixed while later
  // solves and processed events may change the selection.
  const std::vector<int32_t> selected(pick_state().Selection_Set.begin() + 1,
                                      pick_state().Selection_Set.begin() + 1 + m);
  g.Dialog_Result = 0;
  if (ask("Automatically Change & Solve Until Pressure Correct...", NV_MB_YESNO | NV_MB_DEFBUTTON2) !=
      NV_ID_YES) {
    // The single change multiplies by K, the rounded text shown in the question, not by the full
    // value of k. No solve follows on this path.
    nv::tables::Apply_Field_Update(11, "*" + K, 0, 0, "");
    Paint_Image(1, 0);
    return finish();
  }
  QuickSizeState& q = quick_size_state();
  // With no tolerance kept from an earlier run, one percent of the target is offered: 5 for a
  // target of 500. It is held in the target's scale and divided by f for the prompt.
  if (q.Efficiency_Pressure_Tolerance == 0) q.Efficiency_Pressure_Tolerance = 0.01f * target;
  double typed_tolerance = 0;
  if (!prompt_number("Pressure Tolerance, " + units,
                     nv::tables::format_number(q.Efficiency_Pressure_Tolerance / f, pressure_format),
                     typed_tolerance))
    return finish();
  const float tolerance = float(typed_tolerance * f);
  q.Efficiency_Pressure_Tolerance = tolerance;
  GDI_Clear_CMD_Line();

  int16_t new_step = 1;
  // Pipes of other types stay in the selection, but neither the reset nor the passes touch their
  // efficiency.
  auto adjustable = [](int32_t p) {
    const int32_t type = int32_t(pd(p, 4));
    return type == 0 || type == 5;
  };
  const bool reset = ask("Reset Efficiency For Selected Pipes Before Calculating...",
                         NV_MB_YESNO | NV_MB_DEFBUTTON2) == NV_ID_YES;
  nv::shell::Set_Busy_Pointer(-1);
  // One in the model's efficiency units (100 when they are percent).
  const float unit_factor = nv::shell::model_values().Efficiency_Unit_Factor;
  if (reset)
    for (int32_t p : selected)
      if (adjustable(p)) {
        // Saved before the write, as the journal has to record the old efficiency.
        Undo_Save_Pipe(p, new_step, 0);
        set_pd(p, 11, unit_factor != 0 ? 1.0 / unit_factor : 1.0);
      }
  // Cleared again so that a result left by the questions above is not taken for a wish to cancel.
  g.Dialog_Result = 0;
  // Stays the limit unless the header text yields a number; at 0 no pass runs and the user is told
  // the calculation was not completed.
  int16_t limit = 0;
  nv::platform::to_int16_half_even(nv::shell::Text_To_Num(nv::model::Get_Hdr_Text(14)), limit);
  bool converged = false;
  for (int16_t pass = 1; pass <= limit; ++pass) {
    // Solving comes before measuring, so the first pass tests the efficiencies as they stand, or
    // as just reset, before changing any.
    Solve_Model("", 0, 1, 1, 1);
    const double p = base_pressure(second);
    // Strictly less: a difference equal to the tolerance takes another pass.
    if (float(std::fabs(target - p)) < tolerance) {
      converged = true;
      break;
    }
    // Worked out afresh from the remaining gap, so it nears 1 as the pressure nears the target. It
    // needs no NaN test, because a target with a zero difference was refused at the prompt.
    const double kp = efficiency_factor(law, first_abs, atm, p, target);
    int32_t too_low = 0;
    for (int32_t r : selected) {
      if (!adjustable(r)) continue;
      const double e = pd(r, 11);
      // The floor applies to the efficiency as a fraction: in percent units, 5 times a factor of
      // 0.01 is 0.05 percent, or 0.0005, so that pipe keeps its old value.
      if (float(unit_factor * e * kp) < 0.001f) {
        ++too_low;
        continue;
      }
      Undo_Save_Pipe(r, new_step, 0);
      set_pd(r, 11, float(kp * e));
      set_pd(r, 32, 1);
    }
    if (too_low == m) {
      error("Efficiency Calculation Terminated - All Pipe Efficiencies Less Than 0.001...");
      break;
    }
    edit_prompt("Adjusting Efficiency - Pass " + std::to_string(pass) + "...");
    // Lets waiting input be handled between solves; without it Dialog_Result could not be set by
    // the user and the test below would find nothing.
    nv::platform::process_events();
    if (g.Dialog_Result != 0 && ask("Cancel Efficiency Calculation...", NV_MB_YESNO) == NV_ID_YES) break;
  }
  nv::shell::Set_Busy_Pointer(0);
  // A calibration that did not reach its pressure is an error the user must
  // see, reminders or not.
  if (converged) {
    if (reminders_on())
      nv::platform::msg_box("Efficiency Calculation Complete...", kTitleReminder, NV_MB_INFORMATION);
  } else {
    error("Efficiency Calculation Was Not Completed...");
  }
  GDI_Clear_CMD_Line();
  finish();
}

}  // namespace nv::analysis
