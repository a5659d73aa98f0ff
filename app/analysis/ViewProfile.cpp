#include "analysis/ViewProfile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "analysis/SetProfile.h"
#include "analysis/analysis_seams.h"
#include "base/engineering_helpers.h"
#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "base/window_front.h"
#include "editwin/picking.h"
#include "model/header_file.h"
#include "output/printing/SetPrintShort.h"
#include "output/printing/print_state.h"
#include "platform/num_text.h"
#include "platform/qt/report_printer.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::analysis {

namespace {

constexpr int16_t kFormViewProfile = 97;
constexpr int32_t kGrey = 0x808080;
constexpr int32_t kBlack = 0;
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kCyan = 0xFFFF00;
constexpr int32_t kYellow = 0x00FFFF;
const char* const kTabCaptions[] = {"Combined",  "Temperature", "Pressure",
                                    "Elevation", "Pipe Flow",   "Pipe Velocity"};

double pdt(int32_t record, int32_t code) {
  char buf[300] = {0};
  return GetPdtVal(record, buf, code);
}
double ndt(int32_t record, int32_t code) {
  char buf[300] = {0};
  return GetNdtVal(record, buf, code);
}
std::string node_name(int32_t record) {
  char buf[300] = {0};
  GetNdtVal(record, buf, 301);
  return nv::shell::Buffer_To_Text(buf);
}
int32_t entry_record(int32_t entry) { return entry < 0 ? -entry : entry; }
std::string fmt(double v, int16_t index) {
  return nv::tables::format_number(v, nv::shell::Get_Num_Format(index));
}
double inverse_factor(const char* key, const std::string& unit) {
  const double f = nv::shell::Get_Unit_Factor(key, unit);
  return f != 0 ? 1 / f : 1;
}
double velocity_factor() {
  const double f = nv::model::header_globals().Velocity_Unit_Factor;
  return f != 0 ? f : 1;
}
int32_t route_count() {
  const auto& set = Selection_Set();
  if (set.empty()) return 0;
  // The count never reads past the array.
  return std::clamp<int32_t>(set[0], 0, static_cast<int32_t>(set.size()) - 1);
}

// Calls `each(position, record, start, length)` for every entry still in
// the route, x running from X_Origin.
template <class F>
void walk_route(double x_origin, F&& each) {
  const auto& set = Selection_Set();
  double x = x_origin;
  for (int32_t pos = 1; pos <= route_count(); ++pos) {
    const int32_t record = entry_record(set[static_cast<size_t>(pos)]);
    if (record == 0) continue;
    const double length = plotted_length(record);
    each(pos, record, x, length);
    x += length;
  }
}

// A link whose status turns it off carries no flow, whatever its ends hold.
bool link_closed(int32_t record) { return pdt(record, 6) != 0; }

// The notes of a drawing, on one line.
std::string profile_notes() {
  std::string note = Profile_Solution_Note();
  const std::string closed = Profile_Closed_Note();
  if (!closed.empty()) note += (note.empty() ? "" : " - ") + closed;
  return note;
}

}  // namespace

std::vector<int32_t>& Selection_Set() { return nv::editor::pick_state().Selection_Set; }

std::string Profile_Solution_Note() {
  const std::string solved = nv::shell::Buffer_To_Text(nv::model::Get_Hdr_Text(98));
  if (solved.empty()) return "*** Not Solved Yet ***";
  if (solved.front() == '*') return solved;
  if (nv::shell::helper_globals().Solution_Current == 0) return nv::shell::msg::kSolutionStale;
  return {};
}

std::string Profile_Closed_Note() {
  int32_t first = 0, count = 0;
  walk_route(0, [&](int32_t, int32_t r, double, double) {
    if (!link_closed(r)) return;
    if (first == 0) first = r;
    ++count;
  });
  if (count == 0) return {};
  const std::string link = node_name(static_cast<int32_t>(pdt(first, 81))) + " To " +
                           node_name(static_cast<int32_t>(pdt(first, 82)));
  return count == 1 ? "Closed Link On Route: " + link
                    : std::to_string(count) + " Closed Links On Route, The First: " + link;
}

double plotted_length(int32_t record) { return pdt(record, 4) == 0 ? pdt(record, 95) : pdt(record, 120); }

int32_t Find_Pipe_XY(const ProfileState& s, double x, double, int16_t want_position) {
  int32_t found = 0;
  walk_route(s.X_Origin, [&](int32_t pos, int32_t record, double start, double length) {
    if (found == 0 && start + length > x) found = want_position != 0 ? pos : record;
  });
  return found;
}

std::string Find_Pipe_Text(const ProfileState& s, int16_t picture, double x) {
  int32_t record = 0, position = 0;
  double start = 0, end = 0, length = 0;
  walk_route(s.X_Origin, [&](int32_t pos, int32_t r, double st, double len) {
    if (record == 0 && st + len > x) {
      record = r;
      position = pos;
      start = st;
      length = len;
      end = st + len;
    }
  });
  if (record == 0) return {};
  // The distances are the route's own sums from its first pipe: taken from
  // the picture's x, past the label margin, a long pipe's scale would lose
  // the short ones before it.
  double along = 0;
  walk_route(0, [&](int32_t pos, int32_t, double st, double) {
    if (pos == position) along = st;
  });
  const auto& mv = nv::shell::model_values();
  const std::string vel_units = nv::model::header_globals().Velocity_Unit_Name;
  auto line = [](const std::string& caption, double v, int16_t format, const std::string& units) {
    return caption + fmt(v, format) + " " + units + "\r";
  };
  const int32_t from = static_cast<int32_t>(pdt(record, 81)), to = static_cast<int32_t>(pdt(record, 82));
  const bool forward = pdt(record, 12) >= 0;
  const int32_t inlet = forward ? from : to, outlet = forward ? to : from;
  const double flow = std::fabs(pdt(record, 98)) * s.Profile_Flow_Factor;
  const double velocity = pdt(record, 33) / velocity_factor();
  auto temperature = [](int32_t n) { return ndt(n, 314); };
  // Gauge at every node, so that two nodes' pressures give the drop between them.
  auto pressure = [&](int32_t n) { return nv::shell::Node_Gauge_Pressure(n) * s.Profile_Pressure_Factor; };
  auto elevation = [](int32_t n) { return ndt(n, 345); };
  const std::string pipe_to = "Pipe = " + node_name(from) + " To " + node_name(to) + "\r" +
                              (link_closed(record) ? "Closed Link - No Flow\r" : "");
  (void)mv;
  const double ds = std::fabs(start - x), de = std::fabs(end - x);
  // Values that are no current solution say so first.
  const std::string note = Profile_Solution_Note();
  const std::string first = note.empty() ? std::string() : note + "\r\r";
  std::string text = first;
  if (0.25 * length >= ds || 0.25 * length >= de) {
    const bool at_outlet = ds >= de;
    const int32_t node = at_outlet ? outlet : inlet;
    const double distance = at_outlet ? along + length : along;
    text += "Node Name = " + node_name(node) + "\r" +
            line("Distance Along Route = ", distance * s.Profile_Length_Factor, 2, s.Profile_Length_Units);
    if (picture == 0) {
      if (s.tab_on[1]) text += line("Gas Temperature = ", temperature(node), 10, s.Profile_Temperature_Units);
      if (s.tab_on[2]) text += line("Pressure = ", pressure(node), 7, s.Profile_Pressure_Units);
      if (s.tab_on[3]) text += line("Elevation = ", elevation(node), 9, s.Profile_Elevation_Units);
      if (s.tab_on[4] || s.tab_on[5]) text += "\r" + pipe_to;
      if (s.tab_on[4]) text += line("Pipe Flow = ", flow, 4, s.Profile_Flow_Units);
      if (s.tab_on[5]) text += line("Outlet Velocity = ", velocity, 11, vel_units);
    } else if (picture == 1) {
      text += line("Gas Temperature = ", temperature(node), 10, s.Profile_Temperature_Units);
    } else if (picture == 2) {
      text += line("Pressure = ", pressure(node), 7, s.Profile_Pressure_Units);
    } else if (picture == 3) {
      text += line("Elevation = ", elevation(node), 9, s.Profile_Elevation_Units);
    } else if (picture == 4) {
      text = first + pipe_to + line("Pipe Flow = ", flow, 4, s.Profile_Flow_Units);
    } else if (picture == 5) {
      text = first + pipe_to + line("Outlet Velocity = ", velocity, 11, vel_units);
    }
    return text;
  }
  text += "Pipe Record Number = " + std::to_string(record) + "\r" + "Pipe = " + node_name(from) + " - " +
          node_name(to) + "\r" + "Inlet Node Name = " + node_name(inlet) + "\r" +
          "Outlet Node Name = " + node_name(outlet) + "\r" +
          (link_closed(record) ? "Closed Link - No Flow\r" : "") +
          line("End Distance Along Route = ", (along + length) * s.Profile_Length_Factor, 2,
               s.Profile_Length_Units);
  auto want = [&](int k) { return picture == 0 ? s.tab_on[static_cast<size_t>(k)] : picture == k; };
  if (want(1))
    text += line("Temperature Change = ", temperature(inlet) - temperature(outlet), 10,
                 s.Profile_Temperature_Units);
  if (want(2))
    text += line("Pressure Change = ", pressure(inlet) - pressure(outlet), 7, s.Profile_Pressure_Units);
  if (want(3))
    text += line("Elevation Change = ", elevation(inlet) - elevation(outlet), 9, s.Profile_Elevation_Units);
  if (want(4)) text += line("Pipe Flow = ", flow, 4, s.Profile_Flow_Units);
  if (want(5)) text += line("Outlet Velocity = ", velocity, 11, vel_units);
  return text;
}

void Scale_Profile(ProfileState& s, int16_t tab, int16_t combined, double label_x, int32_t colour, float& hi,
                   float& lo, const std::string& units, int16_t format) {
  float d = hi - lo;
  if (d == 0) {
    lo = 0;
    d = hi;
  }
  if (d == 0) {
    lo = 0;
    hi = 100;
    d = 100;
  }
  ProfilePicture& p = s.PICT[static_cast<size_t>(tab)];
  const double left = p.ScaleLeft, right = p.ScaleLeft + p.ScaleWidth;
  const double top = lo + 1.05 * d;
  p.Scale(left, top, right, lo);
  for (int i = 0; i < 10; ++i) p.Scale(left, top, right, lo - 2.1 * p.TextHeight("abcABC"));
  ProfilePicture& c = s.PICT[0];
  if (combined != 0) c.Scale(c.ScaleLeft, p.ScaleTop, c.ScaleLeft + c.ScaleWidth, p.ScaleTop + p.ScaleHeight);
  const double h = p.TextHeight("abcABC");
  for (double v : {static_cast<double>(lo), lo + d / 2.0, static_cast<double>(hi)}) {
    p.CurrentX = label_x;
    p.CurrentY = v + h / 2;
    p.Print(fmt(v, format) + " " + units);
  }
  if (combined != 0) {
    c.ForeColor = colour;
    const int n = s.Combined_Label_Count;
    const double ch = c.TextHeight("abcABC");
    c.CurrentX = label_x;
    c.CurrentY = lo + n * ch + ch / 2;
    c.Print(fmt(lo, format) + " " + units);
    c.CurrentX = label_x;
    c.CurrentY = hi - n * ch + ch / 2;
    c.Print(fmt(hi, format) + " " + units);
    ++s.Combined_Label_Count;
  }
}

void Draw_Profile(ProfileState& s) {
  AnalysisSeams& seams = analysis_seams();
  // 1. Choices.
  const ProfileSettings ini = Read_Profile_Ini();
  const int16_t style = ini.style < 0 ? 0 : ini.style;
  const bool combined = ini.on(kProfileCombined);
  s.tab_on = {combined,
              ini.on(kProfileTemperature),
              ini.on(kProfilePressure),
              ini.on(kProfileElevation),
              ini.on(kProfileFlow),
              ini.on(kProfileVelocity)};
  // 2. Tabs.
  if (!s.tab_on[static_cast<size_t>(s.current_tab)])
    for (int k = 0; k < 6; ++k)
      if (s.tab_on[static_cast<size_t>(k)]) {
        s.current_tab = k;
        break;
      }
  // 3. Units.
  const auto& mv = nv::shell::model_values();
  s.Profile_Flow_Units = mv.Unit_Names[4];
  s.Profile_Flow_Factor = inverse_factor("QUS", s.Profile_Flow_Units);
  s.Profile_Pressure_Units = mv.Unit_Names[6];
  s.Profile_Pressure_Factor = inverse_factor("PUS", s.Profile_Pressure_Units);
  s.Profile_Length_Units = mv.Unit_Names[2];
  s.Profile_Length_Factor = inverse_factor("LUS", s.Profile_Length_Units);
  s.Profile_Temperature_Units = mv.Temperature_Unit_Name;
  s.Profile_Elevation_Units = nv::model::header_globals().Elevation_Unit_Name;
  s.Combined_Label_Count = 0;
  // 4. Orientation and route. A trace to the primary source loses a last
  // regulator or compressor once per opening, not at every redraw.
  const bool upward = style == 2 || style == 3;
  if (style == 3 && !s.Route_Shortened) {
    auto& set = Selection_Set();
    const int32_t n = route_count();
    if (n > 0) {
      const double kind = pdt(entry_record(set[static_cast<size_t>(n)]), 4);
      if (kind == 1 || kind == 2) set[0] = n - 1;
    }
    s.Route_Shortened = true;
  }
  // 5. Clear.
  for (auto& p : s.PICT) p.Cls();
  // 6. Ranges.
  float T = 0;
  float flo = 9999999, fhi = -9999999, plo = 9999999, phi = -9999999, tlo = 9999999, thi = -9999999;
  float vlo = 9999999, vhi = -9999999, elo = 9999999, ehi = -9999999;
  const bool wall = nv::platform::vb_val(nv::model::Get_Hdr_Text(28)) != 0 &&
                    nv::platform::vb_val(nv::model::Get_Hdr_Text(32)) != 0;
  const float wall_t = static_cast<float>(nv::platform::vb_val(nv::model::Get_Hdr_Text(26)));
  if (wall) tlo = wall_t;
  auto take = [](float v, float& lo, float& hi) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  };
  walk_route(0, [&](int32_t, int32_t r, double, double len) {
    T += static_cast<float>(len);
    const int32_t from = static_cast<int32_t>(pdt(r, 81)), to = static_cast<int32_t>(pdt(r, 82));
    take(static_cast<float>(std::fabs(pdt(r, 98))), flo, fhi);
    for (int32_t n : {from, to}) {
      take(static_cast<float>(nv::shell::Node_Gauge_Pressure(n)), plo, phi);
      take(static_cast<float>(ndt(n, 314)), tlo, thi);
      take(static_cast<float>(ndt(n, 345)), elo, ehi);
    }
    for (int16_t mode : {int16_t{3}, int16_t{4}})
      take(static_cast<float>(std::fabs(nv::shell::Pipe_Velocity(r, mode) / velocity_factor())), vlo, vhi);
  });
  plo *= static_cast<float>(s.Profile_Pressure_Factor);
  phi *= static_cast<float>(s.Profile_Pressure_Factor);
  flo *= static_cast<float>(s.Profile_Flow_Factor);
  fhi *= static_cast<float>(s.Profile_Flow_Factor);
  // An empty route keeps an axis of some width, so the scales stay finite.
  const double span = T > 0 ? T : 1;
  // 7. First scale.
  const double font = seams.Get_View_Setting(6);
  ProfilePicture& c = s.PICT[0];
  c.setFontSize(font);
  c.Scale(0, 100, span, 0);
  // 8. Widest label.
  const std::string vel_units = nv::model::header_globals().Velocity_Unit_Name;
  std::string widest;
  auto consider = [&](bool on, float hi, int16_t format, const std::string& units) {
    if (!on) return;
    const std::string label = fmt(hi, format) + " " + units;
    if (widest.empty() || c.TextWidth(label) > c.TextWidth(widest)) widest = label;
  };
  consider(s.tab_on[4], fhi, 4, s.Profile_Flow_Units);
  consider(s.tab_on[2], phi, 7, s.Profile_Pressure_Units);
  consider(s.tab_on[3], ehi, 9, s.Profile_Elevation_Units);
  consider(s.tab_on[1], thi, 10, s.Profile_Temperature_Units);
  consider(s.tab_on[5], vhi, 11, vel_units);
  // 9. Scales.
  double label_x = 0, b = 0, h = 0;
  for (int k = 0; k < 6; ++k) {
    ProfilePicture& p = s.PICT[static_cast<size_t>(k)];
    p.setFontSize(font);
    if (k == 0) {
      for (int i = 0; i < 10; ++i) {
        const double w = std::round(p.TextWidth(widest));
        label_x = 0.1 * w;
        s.Label_Width = std::round(1.2 * w);
        p.Scale(0, p.ScaleTop, span + 1.15 * s.Label_Width, p.ScaleTop + p.ScaleHeight);
      }
      for (int i = 0; i < 10; ++i) {
        h = p.TextHeight("abcABC");
        p.Scale(0, 105 + 2.1 * h, p.ScaleLeft + p.ScaleWidth, 0);
      }
      b = 2.1 * h;
    } else {
      p.Scale(c.ScaleLeft, c.ScaleTop, c.ScaleLeft + c.ScaleWidth, c.ScaleTop + c.ScaleHeight);
    }
    p.Cls();
    p.DrawWidth = 1;
  }
  s.X_Origin = s.Label_Width;
  const double x0 = s.X_Origin;
  // The route's length as its own sum, not from the picture's x past the
  // label margin, where a long pipe's scale loses the short ones.
  double route_length = 0;
  walk_route(0, [&](int32_t, int32_t, double start, double len) { route_length = start + len; });
  // 10. Grid. The boundaries are the same on every picture: walk once.
  std::vector<std::pair<int32_t, double>> bounds;
  double x_end = x0;
  walk_route(x0, [&](int32_t pos, int32_t, double start, double len) {
    bounds.emplace_back(pos, start);
    x_end = start + len;
  });
  for (auto& p : s.PICT) {
    for (const auto& [pos, start] : bounds) {
      p.Line_(start, b, start, b + 100, kGrey);
      if (pos == 1) {
        p.ForeColor = kBlack;
        p.CurrentX = x0;
        p.CurrentY = 2 * h;
        p.Print(fmt(0, 2));
      }
    }
    // The three level lines, once: drawn again per entry they only cost time.
    if (T > 0)
      for (double y : {b, b + 50, b + 100}) p.Line_(x0, y, x0 + T, y, kGrey);
    const double x = x_end;
    p.Line_(x, b, x, b + 100, kGrey);
    p.ForeColor = kBlack;
    const std::string total = fmt(route_length * s.Profile_Length_Factor, 2);
    p.CurrentX = x - p.TextWidth(total);
    p.CurrentY = 2 * h;
    p.Print(total);
    p.CurrentX = x0 + T / 2.0 - p.TextWidth(s.Profile_Length_Units) / 2;
    p.CurrentY = 2 * h;
    p.Print(s.Profile_Length_Units);
  }
  // 11. Data line width.
  const int width = std::max(1, static_cast<int>(std::lround(seams.Get_View_Setting(10))));
  for (auto& p : s.PICT) p.DrawWidth = width;
  // 12. Quantities.
  auto segment = [&](int tab, double xa, double ya, double xb, double yb, int32_t colour) {
    s.PICT[static_cast<size_t>(tab)].Line_(xa, ya, xb, yb, colour);
    if (combined) c.Line_(xa, ya, xb, yb, colour);
  };
  const int16_t comb = combined ? 1 : 0;
  auto ends = [&](int32_t r, int32_t code, double factor, double& left, double& right) {
    const int32_t from = static_cast<int32_t>(pdt(r, 81)), to = static_cast<int32_t>(pdt(r, 82));
    left = ndt(from, code) * factor;
    right = ndt(to, code) * factor;
    if (pdt(r, 12) < 0) std::swap(left, right);
  };
  if (s.tab_on[2]) {
    Scale_Profile(s, 2, comb, label_x, kRed, phi, plo, s.Profile_Pressure_Units, 7);
    walk_route(x0, [&](int32_t, int32_t r, double x, double len) {
      const int32_t from = static_cast<int32_t>(pdt(r, 81)), to = static_cast<int32_t>(pdt(r, 82));
      double left = nv::shell::Node_Gauge_Pressure(from) * s.Profile_Pressure_Factor,
             right = nv::shell::Node_Gauge_Pressure(to) * s.Profile_Pressure_Factor;
      if (pdt(r, 12) < 0) std::swap(left, right);
      if (!upward ? left < right : left > right) std::swap(left, right);
      segment(2, x, left, x + len, right, kRed);
    });
  }
  // Temperature and elevation follow the flow, turned round on an upward route.
  auto node_quantity = [&](int tab, int32_t code, int32_t colour) {
    walk_route(x0, [&](int32_t, int32_t r, double x, double len) {
      double left = 0, right = 0;
      ends(r, code, 1, left, right);
      if (upward) std::swap(left, right);
      segment(tab, x, left, x + len, right, colour);
    });
  };
  if (s.tab_on[1]) {
    Scale_Profile(s, 1, comb, label_x, kGreen, thi, tlo, s.Profile_Temperature_Units, 10);
    if (wall) {
      const std::string label = "Tamb = " + fmt(wall_t, 10) + " " + s.Profile_Temperature_Units;
      for (ProfilePicture* p : {&s.PICT[1], combined ? &c : nullptr}) {
        if (!p) continue;
        p->Line_(x0, wall_t, x0 + T, wall_t, kGreen);
        const int32_t keep = p->ForeColor;
        p->ForeColor = kGreen;
        p->CurrentX = x0 + T / 2.0 - p->TextWidth(label) / 2;
        p->CurrentY = wall_t + 1.1 * p->TextHeight(label);
        p->Print(label);
        p->ForeColor = keep;
      }
    }
    node_quantity(1, 314, kGreen);
  }
  if (s.tab_on[3]) {
    const int32_t colour = nv::platform::whole_or(seams.Get_View_Setting(2), 0);
    Scale_Profile(s, 3, comb, label_x, colour, ehi, elo, s.Profile_Elevation_Units, 9);
    node_quantity(3, 345, colour);
  }
  if (s.tab_on[4]) {
    Scale_Profile(s, 4, comb, label_x, kCyan, fhi, flo, s.Profile_Flow_Units, 4);
    double prev_q = 0;
    int32_t prev_from = 0, prev_to = 0;
    walk_route(x0, [&](int32_t pos, int32_t r, double x, double len) {
      const double q = std::fabs(pdt(r, 98)) * s.Profile_Flow_Factor;
      const int32_t from = static_cast<int32_t>(pdt(r, 81)), to = static_cast<int32_t>(pdt(r, 82));
      if (pos != 1 && (from == prev_from || from == prev_to || to == prev_from || to == prev_to))
        segment(4, x, prev_q, x, q, kCyan);
      segment(4, x, q, x + len, q, kCyan);
      prev_q = q;
      prev_from = from;
      prev_to = to;
    });
  }
  if (s.tab_on[5]) {
    Scale_Profile(s, 5, comb, label_x, kYellow, vhi, vlo, vel_units, 11);
    walk_route(x0, [&](int32_t, int32_t r, double x, double len) {
      if (pdt(r, 4) != 0) return;
      // The ends in the order of the other quantities: inlet first by the
      // flow, turned round on an upward route.
      double left = std::fabs(nv::shell::Pipe_Velocity(r, 3)) / velocity_factor();
      double right = std::fabs(nv::shell::Pipe_Velocity(r, 4)) / velocity_factor();
      if (pdt(r, 12) < 0) std::swap(left, right);
      if (upward) std::swap(left, right);
      segment(5, x, left, x + len, right, kYellow);
    });
  }
  // 13. What the values are not: no current solution, a closed link.
  if (const std::string note = profile_notes(); !note.empty()) {
    for (auto& p : s.PICT) {
      p.ForeColor = kRed;
      p.CurrentX = x0;
      p.CurrentY = p.ScaleTop;
      p.Print(note);
    }
  }
  for (auto& p : s.PICT) p.finish();
}

// ---- the window ----

class PictureView : public QWidget {
 public:
  PictureView(ViewProfile* owner, int index, QWidget* parent)
      : QWidget(parent), owner_(owner), index_(index) {
    setToolTip("Click To View Values For A Selected Location");
    setMinimumSize(120, 80);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, owner_->st.PICT[static_cast<size_t>(index_)].image);
  }
  void mousePressEvent(QMouseEvent* e) override { owner_->PICT_MouseDown(index_, e->position().x()); }

 private:
  ViewProfile* owner_;
  int index_;
};

ViewProfile::ViewProfile(QWidget* parent) : nv::shell::FormDialog(parent) {
  setObjectName("ViewProfile");
  setWindowTitle("Route Profile...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setSizeGripEnabled(true);
  auto* outer = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  const std::pair<int, const char*> images[] = {{0, "Click To Maximize Screen Size"},
                                                {1, "Click To Reset Screen Size"},
                                                {3, "Click To Print Tab Contents"},
                                                {4, "Click To Copy Tab Contents To Clipboard"}};
  const QStyle::StandardPixmap icons[] = {QStyle::SP_TitleBarMaxButton, QStyle::SP_TitleBarNormalButton,
                                          QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogContentsView};
  int k = 0;
  for (const auto& [index, tip] : images) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString("IMG%1").arg(index));
    b->setToolTip(tip);
    b->setIcon(style()->standardIcon(icons[k++]));
    b->setFixedSize(30, 30);
    const int i = index;
    connect(b, &QToolButton::clicked, this, [this, i] { IMG_Click(i); });
    IMG[static_cast<size_t>(index)] = b;
    bar->addWidget(b);
  }
  bar->addStretch();
  outer->addLayout(bar);
  TB = new QTabWidget(this);
  TB->setObjectName("TB");
  for (int t = 0; t < 6; ++t) {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(8, 8, 8, 8);
    PICT[static_cast<size_t>(t)] = new PictureView(this, t, page);
    l->addWidget(PICT[static_cast<size_t>(t)]);
    TB->addTab(page, kTabCaptions[t]);
  }
  connect(TB, &QTabWidget::currentChanged, this, [this](int i) {
    if (i >= 0) st.current_tab = i;
  });
  outer->addWidget(TB, 1);
  CMD0 = new QPushButton("&Close", this);
  CMD0->setObjectName("CMD0");
  CMD0->setToolTip("Click To Exit");
  CMD0->setAutoDefault(false);
  connect(CMD0, &QPushButton::clicked, this, [this] { CMD_Click(0); });
  outer->addWidget(CMD0);
  resize(nv::platform::px_from_twips_x(7740), nv::platform::px_from_twips_y(6885));
}

ViewProfile::~ViewProfile() = default;

void ViewProfile::Form_Load() {
  const auto& g = nv::shell::startup_globals();
  Reset_Left = Reset_Top = static_cast<int32_t>(std::lround(3 * g.Menu_Height));
  Click_Mode = 0;
  nv::shell::settings_globals().Dialog_Result = 0;
  st.Route_Shortened = false;
  nv::shell::Restore_Form_Placement(this, kFormViewProfile, 0.5f, 0.5f, 1);
  st.current_tab = nv::shell::form_placement_state().Form_Table[kFormViewProfile].tab_index;
  if (st.current_tab < 0 || st.current_tab > 5) st.current_tab = 0;
  loaded_ = true;
  nv::shell::Bring_Window_Forward(this);
}

void ViewProfile::redraw() {
  // Every tab is as large as the current one's page.
  const QSize size = PICT[static_cast<size_t>(TB->currentIndex() < 0 ? 0 : TB->currentIndex())]->size();
  for (auto& p : st.PICT) p.resize_px(size.width(), size.height());
  Draw_Profile(st);
  QSignalBlocker block(TB);
  for (int k = 0; k < 6; ++k) TB->setTabEnabled(k, st.tab_on[static_cast<size_t>(k)]);
  TB->setCurrentIndex(st.current_tab);
  for (auto* p : PICT) p->update();
}

void ViewProfile::Form_Resize() {
  if (!loaded_ || isMinimized()) return;
  redraw();
}

void ViewProfile::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  QDialog::resizeEvent(e);
  if (layout()) layout()->activate();
  Form_Resize();
}

void ViewProfile::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (layout()) layout()->activate();
  Form_Resize();
}

void ViewProfile::done(int r) { nv::shell::FormDialog::done(r); }

void ViewProfile::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  nv::shell::Save_Form_Placement(this, kFormViewProfile, static_cast<int16_t>(st.current_tab), 1);
}

void ViewProfile::CMD_Click(int index) {
  if (index != 0) return;
  nv::shell::settings_globals().Dialog_Result = -1;
  done(QDialog::Accepted);
  nv::platform::process_events();
}

void ViewProfile::IMG_Click(int index) {
  QWidget* main =
      nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window() : nullptr;
  const auto m =
      main ? nv::shell::outer_geometry_twips(main)
           : nv::shell::TwipsRect{0, 0, nv::shell::screen_width_twips(), nv::shell::screen_height_twips()};
  const auto& g = nv::shell::startup_globals();
  if (index == 0) {
    nv::shell::set_outer_geometry_twips(
        this,
        {0, static_cast<int32_t>(2 * g.Menu_Height),
         static_cast<int32_t>(m.width - 2 * g.Sizing_Frame_X - 2 * g.Border_Size_X),
         static_cast<int32_t>(m.height - 2 * g.Sizing_Frame_Y - 2 * g.Border_Size_Y - 2 * g.Menu_Height)});
    Form_Resize();
  } else if (index == 1) {
    nv::shell::set_outer_geometry_twips(this, {Reset_Left, Reset_Top, m.width / 2, m.height / 2});
    Form_Resize();
  } else if (index == 3) {
    nv::output::Show_SetPrintShort(kFormViewProfile, [this] { Print_Data(); });
  } else if (index == 4) {
    nv::shell::Set_Busy_Pointer(-1);
    if (QClipboard* clip = QGuiApplication::clipboard()) {
      clip->clear();
      clip->setImage(st.PICT[static_cast<size_t>(st.current_tab)].image);
    }
    nv::shell::Set_Busy_Pointer(0);
    if (nv::shell::settings_globals().Reminders_On != 0)
      nv::platform::msg_box("Displayed Profile Saved To Clipboard...", "Norvanta Message...",
                            NV_MB_INFORMATION);
  }
}

void ViewProfile::PICT_MouseDown(int index, double x_px) {
  if (Click_Mode != 0) return;
  const std::string text =
      Find_Pipe_Text(st, static_cast<int16_t>(index), st.PICT[static_cast<size_t>(index)].user_x(x_px));
  if (!text.empty()) nv::platform::msg_box(text);
}

void ViewProfile::Print_Data() {
  if (nv::platform::ReportPrinter* p = analysis_seams().Report_Printer()) Print_Data(*p);
}

void ViewProfile::Print_Data(nv::platform::ReportPrinter& printer) {
  const int t = st.current_tab;
  AnalysisSeams& s = analysis_seams();
  ReportLayout lay;
  s.Setup_Report_Printer(printer, lay);
  if (nv::output::print_state().Print_Cancel == -1) {
    printer.EndDoc();
    return;
  }
  // A page with no room for a line (the set-up said so) prints nothing.
  if (lay.lines_per_page <= 0) {
    printer.KillDoc();
    return;
  }
  printer.CurrentX = lay.x0;
  printer.CurrentY = lay.y0;
  printer.setFontBold(true);
  printer.Print(std::string(kTabCaptions[t]) + " Profile...");
  printer.CurrentX = lay.x0;
  printer.Print(nv::shell::settings_globals().Current_Model);
  printer.CurrentX = lay.x0;
  // The paper says what the values are not, as the window does.
  printer.Print(profile_notes());
  printer.CurrentX = lay.x0;
  printer.Print("");
  printer.setFontBold(false);
  printer.CurrentX = lay.x0;
  const QImage& image = st.PICT[static_cast<size_t>(t)].image;
  double w = lay.printable_width, h = 0;
  const double ratio = image.width() > 0 ? static_cast<double>(image.height()) / image.width() : 1;
  // What is left below the heading.
  const double room = lay.y0 + lay.printable_height - printer.CurrentY;
  if (image.width() > image.height()) {
    h = w * ratio;
    if (h > room) {
      h = room;
      w = h / ratio;
    }
  } else {
    h = room;
    w = ratio > 0 ? h / ratio : 0;
    if (w > lay.printable_width) {
      w = lay.printable_width;
      h = w * ratio;
    }
  }
  printer.PaintPicture(image, lay.x0, printer.CurrentY, w, h);
  printer.EndDoc();
}

void Show_View_Profile() {
  ViewProfile d(nv::shell::neighbour_seams().Main_Window ? nv::shell::neighbour_seams().Main_Window()
                                                         : nullptr);
  d.Form_Load();
  nv::shell::run_modal(d, [&] { d.CMD_Click(0); });
}

}  // namespace nv::analysis
