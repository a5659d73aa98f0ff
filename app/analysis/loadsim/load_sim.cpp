/*
 * Steps a small heat and hot-water model in memory for each customer record and turns the counts
 * of each step into shares, maxima and averages. Run_Load_Sim reads the shared settings object, so
 * that has to be filled first; random draws then spread the customers' starting states. On a
 * displayed refresh the customers' colours are overwritten in the store and events are handled,
 * and a nonzero Dialog_Result ends the run. The saved colours are written back before it returns.
 */
#include "analysis/loadsim/load_sim.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "base/shell_globals.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/view_settings.h"
#include "platform/num_text.h"
#include "platform/random_hook.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::analysis {
namespace {

constexpr int32_t kRed = 255, kGreen = 65280, kBlue = 16711680, kGrey = 13421772;
constexpr float kLongDraw = 45, kShortDraw = 15, kIdle = 240;

std::string pct(double share) { return nv::tables::format_number(share * 100, "0.00"); }

// The customers' pictures redrawn, the view shown again.
void redraw_customers(int32_t n) {
  nv::editor::Set_Draw_Context(0, 1);
  int16_t none[3] = {0, 0, 0};
  nv::editor::drawing_calls().DrawPict(1, 0, 1, 0, 1, n, 1, 0, 1, 0, 1, &none[0], &none[1], &none[2], 0);
  auto& t = nv::editor::paint_target();
  if (t.refresh_view) t.refresh_view(nv::editor::current_view());
}

// N distinct records drawn at random; a count above the records is all of
// them, which no draw could otherwise finish.
std::vector<char> draw_group(int32_t n, int32_t count) {
  std::vector<char> in(size_t(n) + 1, 0);
  count = std::clamp(count, 0, n);
  nv::platform::seed_random();
  for (int32_t k = 0; k < count; ++k) {
    int32_t r = 0;
    do r = Random_Int(n);
    while (in[size_t(r)]);
    in[size_t(r)] = 1;
  }
  return in;
}

// Shares are fractions, and whoever appends one must also add it to sum, because average() divides
// that running total by the count. Shares of 0.2 and 0.4 give an average of 0.3, a deviation of
// 0.1 (divided by the count, not the count less one) and a confidence of 0.6. An empty series
// gives 0 for all three.
struct Series {
  double sum = 0;
  std::vector<float> shares;
  double average() const { return shares.empty() ? 0 : sum / double(shares.size()); }
  double deviation() const {
    if (shares.empty()) return 0;
    const double a = average();
    double s = 0;
    for (float v : shares) s += (v - a) * (v - a);
    return std::sqrt(s / double(shares.size()));
  }
  // Not capped at 1: shares of 0 and 1 give 3 * 0.5 + 0.5 = 2, reported as 200 %.
  double confidence() const { return 3 * deviation() + average(); }
};

}  // namespace

LoadSimSettings& load_sim_settings() {
  static LoadSimSettings s;
  return s;
}

// Returned by reference so that a caller can replace it; Run_Load_Sim skips an empty function. The
// default handles events about every 20 ms, so a cancel can arrive during the wait.
std::function<void()>& load_sim_pause() {
  static std::function<void()> pause = [] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < until) {
      nv::platform::process_events();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  };
  return pause;
}

// In double precision r × n stays below n, so the result never passes n.
int32_t Random_Int(int32_t n) {
  if (n < 1) return 1;
  const int32_t r = int32_t(std::floor(double(nv::platform::random_uniform()) * n + 1));
  return std::clamp(r, 1, n);
}

int16_t Random_Coin() { return nv::platform::random_uniform() > 0.5f ? 1 : 0; }

LoadSimResult Run_Load_Sim() {
  const LoadSimSettings& s = load_sim_settings();
  auto& g = nv::shell::settings_globals();
  LoadSimResult out;
  char none[64] = {};
  // The customer count is read from record 0; returning when it is zero keeps the later divisions
  // by n defined.
  const int32_t n = int32_t(GetCdtVal(0, none, 448));
  if (n <= 0) {
    out.message = "No Customers Present...";
    nv::platform::msg_box(out.message, "", NV_MB_OK);
    return out;
  }
  // Heat goes on at or below on_thr and off at or above off_thr. A target of 70 with both offsets
  // 2 gives 68 and 72, and band, a sixtieth of the gap, is about 0.067.
  const float on_thr = s.T_Target - s.T_On, off_thr = s.T_Target + s.T_Off;
  const float band = (off_thr - on_thr) / 60;
  const float k_h = s.Heat_Exchange / 14.4f, k_c = s.Cool_Exchange / 14.4f;
  const float mass = s.Volume * 0.0763184f;
  const float loss_factor = s.Infiltration + 1 + s.Distribution_Loss;
  std::vector<float> temp(size_t(n) + 1, 0), water_count(size_t(n) + 1, 0);
  // heat is 1 on, 0 off and -1 for a customer taking no part; water is 0 idle, 1 a long draw and 2
  // a short one.
  std::vector<int16_t> heat(size_t(n) + 1, -1), water(size_t(n) + 1, 0);
  std::vector<int32_t> saved(size_t(n) + 1, 0);
  auto takes_part = [&](int32_t c) { return int16_t(GetCdtChanged(c)) >= 0 && GetCdtVal(c, none, 426) != 0; };

  const int32_t hot_group = int32_t(nv::platform::round_half_even(30.0 / 100 * n));
  const std::vector<char> in_water = draw_group(n, hot_group);
  for (int32_t j = 1; j <= n; ++j) {
    if (!takes_part(j)) continue;
    if (in_water[size_t(j)]) {
      water[size_t(j)] = 1;
      // Starts at a random point of the draw so that the group doesn't finish together: a counter
      // at 1 runs 45 more steps, one at 45 ends in the first.
      water_count[size_t(j)] = float(Random_Int(45));
    } else {
      water[size_t(j)] = 0;
      water_count[size_t(j)] = float(Random_Int(240));
    }
  }
  const int32_t back_group =
      s.Set_Back_Percent > 0 ? int32_t(nv::platform::round_half_even(s.Set_Back_Percent / 100.0 * n)) : 0;
  const std::vector<char> in_back = draw_group(n, back_group);
  for (int32_t i = 1; i <= n; ++i) {
    saved[size_t(i)] = GetColorCXY(i);
    if (!takes_part(i)) {
      heat[size_t(i)] = -1;
      continue;
    }
    if (in_back[size_t(i)]) {
      heat[size_t(i)] = 1;
      // A set-back customer starts near T_Back with the heat on and must climb to off_thr. With
      // T_Back 60, T_On 2 and a band of 0.067, a draw of 30 starts at 58 + 2 = 60.
      temp[size_t(i)] = float(Random_Int(60)) * band + (s.T_Back - s.T_On);
    } else {
      heat[size_t(i)] = Random_Coin();
      temp[size_t(i)] = float(Random_Int(60)) * band + on_thr;
    }
  }

  Series heating, hot_water, combined;
  int32_t max_heat = 0, max_water = 0, max_both = 0, min_heat = n;
  int32_t refresh = 0;
  const bool display = s.Display != 0;
  // A result left by an earlier dialog would otherwise cancel the run in its first step.
  g.Dialog_Result = 0;
  for (int32_t step = 1; step <= s.Duration && !out.cancelled; ++step) {
    const float t_out = s.T_Out;
    // T_Out is the same at each step, so a value above on_thr skips them all and no share is
    // recorded.
    if (t_out > on_thr) continue;
    int32_t heat_count = 0, water_on = 0;
    for (int32_t i = 1; i <= n; ++i) {
      int16_t& h = heat[size_t(i)];
      if (h != 0 && h != 1) continue;
      float& t = temp[size_t(i)];
      const float loss = (t - t_out) * s.UA * loss_factor;
      if (h == 1) {
        t += (s.Heat_Efficiency * s.Heat_Rate - loss) * k_h / mass;
        if (t >= off_thr) h = 0;
        // Counted even if this step has just switched the heat off; a customer switched on below
        // counts from the next step.
        ++heat_count;
      } else {
        t -= loss * k_c / mass;
        if (t <= on_thr) h = 1;
      }
      int16_t& w = water[size_t(i)];
      float& c = water_count[size_t(i)];
      if (w == 1 || w == 2) {
        c += 1;
        // The counter must pass the limit, so a short draw counted from 0 lasts 16 steps and an
        // idle spell 241, which is drawing in 16 of 257 steps, about 6.2 %. Long draws occur only
        // in the starting group, since an idle spell ends in state 2.
        if (c > (w == 1 ? kLongDraw : kShortDraw)) c = 0, w = 0;
        ++water_on;
      } else {
        c += 1;
        if (c > kIdle) c = 0, w = 2;
      }
      // Leaving in mid-step skips the bookkeeping below, so a half-counted step enters no figure.
      if (g.Dialog_Result != 0) {
        out.cancelled = true;
        break;
      }
    }
    if (out.cancelled) break;
    max_heat = std::max(max_heat, heat_count);
    max_water = std::max(max_water, water_on);
    min_heat = std::min(min_heat, heat_count);
    heating.shares.push_back(float(heat_count) / float(n));
    heating.sum += heating.shares.back();
    hot_water.shares.push_back(float(water_on) / float(n));
    hot_water.sum += hot_water.shares.back();
    // refresh advances only with the display on. An increment of 10 and a duration of 35 refresh
    // at steps 10, 20 and 30; an increment of 0 never matches, as refresh is at least 1 when
    // tested.
    if (!display || ++refresh != s.Display_Increment) continue;
    refresh = 0;
    int32_t both = 0;
    for (int32_t i = 1; i <= n; ++i) {
      const bool h = heat[size_t(i)] != 0, w = water[size_t(i)] != 0;
      if (h && w) ++both;
      SetColorCXY(i, h ? (w ? kRed : kGreen) : (w ? kBlue : kGrey));
    }
    redraw_customers(n);
    max_both = std::max(max_both, both);
    // Combined shares exist only at refreshes and are averaged over them.
    combined.shares.push_back(float(both) / float(n));
    combined.sum += combined.shares.back();
    const std::string text = "Load Simulation Time = " + std::to_string(step) + "...\r\n  Heating Coincidence = " +
                             pct(double(heat_count) / n) + " %\r\n  Hot Water Coincidence = " +
                             pct(double(water_on) / n) + " %\r\n  Combined Coincidence = " +
                             pct(double(both) / n) + " %";
    nv::editor::Set_Idle_Prompt(text);
    nv::shell::helper_globals().Editor_Hint_Text = text;
    nv::platform::process_events();
    if (auto& pause = load_sim_pause()) pause();
    if (g.Dialog_Result != 0) out.cancelled = true;
  }
  out.heating = heating.shares;
  out.hot_water = hot_water.shares;
  out.combined = combined.shares;
  out.steps = int32_t(heating.shares.size());
  out.refreshes = int32_t(combined.shares.size());
  out.heat_min = double(min_heat) / n * 100;
  out.heat_max = double(max_heat) / n * 100;
  out.heat_avg = heating.average() * 100;
  out.heat_997 = heating.confidence() * 100;
  out.water_max = double(max_water) / n * 100;
  out.water_avg = hot_water.average() * 100;
  out.water_997 = hot_water.confidence() * 100;
  out.both_max = double(max_both) / n * 100;
  out.both_avg = combined.average() * 100;
  out.both_997 = combined.confidence() * 100;
  auto f = [](double v) { return nv::tables::format_number(v, "0.00"); };
  const char* nl = "\r\n";
  out.message = std::string(out.cancelled ? "Simulation Canceled..." : "Simulation Complete...") + nl + nl +
                " Coincidence = Percent Customers On" + nl + nl + "   Heating..." + nl +
                "     Minimum Coincidence = " + f(out.heat_min) + " %" + nl + "     Maximum Coincidence = " +
                f(out.heat_max) + " %" + nl + "     Average Coincidence = " + f(out.heat_avg) + " %" + nl +
                "     Coincidence (99.7% Confidence) = " + f(out.heat_997) + " %" + nl + nl + "   Hot Water..." +
                nl + "     Maximum Coincidence = " + f(out.water_max) + " %" + nl + "     Average Coincidence = " +
                f(out.water_avg) + " %" + nl + "     Coincidence (99.7% Confidence) = " + f(out.water_997) + " %" +
                nl + nl + "   Combined..." + nl + "     Maximum Coincidence = " + f(out.both_max) + " %" + nl +
                "     Average Coincidence = " + f(out.both_avg) + " %" + nl +
                "     Coincidence (99.7% Confidence) = " + f(out.both_997) + " %" + nl;
  nv::platform::msg_box(out.message, nv::shell::startup_globals().Caption_Base, NV_MB_OK);
  if (display) {
    // The colours go back only once the message box has returned, and after a cancel too.
    for (int32_t i = 1; i <= n; ++i) SetColorCXY(i, saved[size_t(i)]);
    redraw_customers(n);
  }
  nv::editor::Set_Idle_Prompt("");
  nv::shell::helper_globals().Editor_Hint_Text.clear();
  return out;
}

}  // namespace nv::analysis
