/*
 * Converts a whole longitude/latitude model to plane feet or metres, or sets every third
 * coordinate to zero. Both commands walk the nodes, customers, vertices and pipes in the store,
 * saving each record to the undo journal before changing it. Pipes come after nodes and vertices
 * because their lengths are measured from points that must already hold their new values. The
 * conversion also covers user texts, and puts its questions to the user before it changes any
 * record.
 */
#include "editor/geo_commands.h"

#include <algorithm>
#include <cmath>

#include "background/geo_coords.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/service_adjust.h"
#include "editing/undo_journal.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "model/header_file.h"
#include "model/model_neighbours.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// Radians in one degree, pi / 180.
constexpr double kDegree = 0.017453292519444445;
constexpr double kRadiusKiloFeet = 20902.06364829396;
constexpr int16_t kArcVertex = 8;

// The match is exact, so any other spelling or case counts as plane coordinates.
bool lat_long_units(const std::string& u) { return u == "Degrees L/L" || u == "Web L/L"; }

// The settings of one conversion run, shared by every record so that all points keep their places
// relative to each other. With unit_factor 1000 for feet, an arc radius of one degree becomes
// 0.0174533 * 1000 * 20902.06, about 364,810 feet.
struct Conversion {
  float unit_factor = 1;  // passed on as plane feet or metres per thousand feet
  double median_lon = 0, median_lat = 0, offset_x = 0, offset_y = 0;
  void point(double& x, double& y) const {
    double X = 0, Y = 0;
    nv::background::LatLong_To_XY(x, y, X, Y, unit_factor, median_lon, offset_x, median_lat, offset_y, true,
                                  false);
    x = X;
    y = Y;
  }
  // An arc's radius, in degrees of latitude, in plane units.
  double length(double degrees) const { return degrees * kDegree * double(unit_factor) * kRadiusKiloFeet; }
};

// Both values are read before either is written, because the conversion needs the pair in degrees.
// The accessors are passed in so that one body serves nodes, pipes, customers and user texts.
void convert_fields(int32_t r, double (*get)(int32_t, int32_t), void (*set)(int32_t, int32_t, double),
                    int32_t cx, int32_t cy, const Conversion& c) {
  double x = get(r, cx), y = get(r, cy);
  c.point(x, y);
  set(r, cx, x);
  set(r, cy, y);
}
// A label's place is converted unless it is the default (both 0).
void convert_label(int32_t r, double (*get)(int32_t, int32_t), void (*set)(int32_t, int32_t, double),
                   int32_t cx, int32_t cy, const Conversion& c) {
  // Converting the default pair would turn it into a real place far from its item. A pair with
  // just one zero is a true position and is converted.
  if (get(r, cx) != 0 || get(r, cy) != 0) convert_fields(r, get, set, cx, cy, c);
}

double gtx(int32_t r, int32_t code) {
  char b[257] = {};
  return GetGtxVal(r, b, code);
}
void set_gtx(int32_t r, int32_t code, double v) { SetGtxVal(r, code, "", v); }

}  // namespace

// Every refusal and every "no" returns before the first record is changed. From the unit change
// onward the run goes through to the end without another question.
void CMD_Lat_Long() {
  auto& mv = nv::shell::model_values();
  const int32_t nodes = node_count(), custs = int32_t(cd(1, 448));
  for (const char* page : {"Grd_Close_Pipe_Page", "Grd_Close_Node_Page", "Grd_Close_Cust_Page"}) call_method(page);
  if (nodes <= 0 && custs <= 0) {
    show_error("No Nodes Or Customers Were Found In The Model - Cannot Calculate Coordinates...");
    return;
  }
  // Plane coordinates read as degrees would be scrambled past repair.
  if (!lat_long_units(mv.Coord_Units)) {
    show_error("The Model Coordinates Are Not Longitudes And Latitudes - Cannot Calculate Coordinates...");
    return;
  }
  // Drawing option 38 answers yes without asking.
  const bool lengths = drawing_option(38) != 0 || ask("Update Pipe Length...", kTitleMessage,
                                                      NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES;
  WaitState& w = wait_state();
  double lon = 0, lat = 0;
  for (;;) {
    edit_prompt("Enter Median Longitude,Latitude Or 0,0 To Calculate");
    if (GDI_Mouse_Wait(0, 2, 0, 1, 0) != 0) return;
    // A typed median is in the shifted terms (longitude 0 to 360, latitude
    // plus 90), which the typed-point reader would refuse as beyond the
    // limits of longitudes and latitudes: two numbers are taken as they are.
    if (w.Click_State == 2) {
      // The whole answer: one with a line end inside is refused and asked again.
      const std::optional<std::string> typed = nv::shell::Typed_Line(edit_entry_text());
      if (!typed) continue;
      const std::string& t = *typed;
      const size_t comma = t.find(',');
      double a = 0, b = 0;
      // Both parts must be numbers. "262.5,130" is accepted as it stands and means longitude
      // -97.5, latitude 40. Anything else falls through to the typed-point reader, and a nonzero
      // status from it repeats the prompt.
      if (comma != std::string::npos && nv::platform::parse_double(t.substr(0, comma), a) &&
          nv::platform::parse_double(t.substr(comma + 1), b)) {
        w.Entered_Point.X = a;
        w.Entered_Point.Y = b;
        break;
      }
    }
    w.Entered_Point.X = w.Click_Point.X;
    w.Entered_Point.Y = w.Click_Point.Y;
    int16_t status = 0;
    Parse_Typed_Point(w.Entered_Point.X, w.Entered_Point.Y, w.Entered_Point.Z, status, 0,
                      command_state().Running_Cmd, 0);
    if (dialog_result_ref() == -1) return;
    if (status == 0) break;
  }
  lon = w.Entered_Point.X;
  lat = w.Entered_Point.Y;
  GDI_Clear_CMD_Line();
  nv::shell::Set_Busy_Pointer(-1);

  const std::string& length_unit = mv.Unit_Names[2];
  // Metres and centimetres lead to plane metres, and any other length unit leads to feet.
  const bool metric = nv::shell::Same_Unit("LUS", length_unit, "Metres") ||
                      nv::shell::Same_Unit("LUS", length_unit, "Centimetre");
  const std::string target = metric ? "Metres" : "Feet";
  const float s = float(1 / nv::shell::Get_Unit_Factor("LUS", mv.Unit_Names[2]));
  const float g = float(nv::shell::Get_Unit_Factor("LUS", target));

  // An entered 0,0 asks for the median to be calculated from the model.
  if (lon == 0 && lat == 0) {
    double lo_x = 0, hi_x = 0, lo_y = 0, hi_y = 0;
    bool first = true;
    auto take = [&](double x, double y) {
      // The shift keeps an extent across the 180 degree line together: 170 and -170 become 170 and
      // 190, with the middle at 180 instead of 0.
      const double lx = x < 0 ? x + 360 : x, ly = y + 90;
      if (first) {
        // The first point seeds all four bounds, as the starting zeros would otherwise stretch the
        // extent.
        lo_x = hi_x = lx, lo_y = hi_y = ly;
        first = false;
      }
      lo_x = std::min(lo_x, lx), hi_x = std::max(hi_x, lx);
      lo_y = std::min(lo_y, ly), hi_y = std::max(hi_y, ly);
    };
    if (nodes > 0) {
      for (int32_t n = 1; n <= nodes; ++n)
        if (GetNdtChanged(n) != -1) take(nd(n, 321), nd(n, 322));
    } else {
      // Customers set the extent only when there are no nodes. One at 0,0 has no place yet and
      // would pull the middle away.
      for (int32_t c = 1; c <= custs; ++c)
        if (GetCdtChanged(c) != -1 && (cd(c, 406) != 0 || cd(c, 407) != 0)) take(cd(c, 406), cd(c, 407));
    }
    // This is the middle of the extent, not an average: longitudes 262, 262 and 264 give 263.
    lon = (lo_x + hi_x) * 0.5;
    lat = (lo_y + hi_y) * 0.5;
    // The busy pointer is off while the question waits and comes back only if the run goes on.
    nv::shell::Set_Busy_Pointer(0);
    if (ask("The Median Longitude,Latitude Was Calculated To Be: " + nv::tables::format_number(lon, "0.000000") +
                ", " + nv::tables::format_number(lat, "0.000000") + " - Continue...",
            kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES)
      return;
    nv::shell::Set_Busy_Pointer(-1);
  }

  // The store measures in the plane from here on.
  auto& h = nv::model::header_globals();
  nv::model::Apply_Global_Units(h.Velocity_Unit_Name, h.Elevation_Unit_Name, mv.Coord_Units, h.Velocity_Unit_Factor,
                                mv.Efficiency_Unit_Factor, g, nv::model::model_neighbours().Coord_Tolerance);
  Conversion c;
  // The radius constant is in thousands of feet.
  c.unit_factor = s * 1000;
  c.median_lon = lon;
  c.median_lat = lat;
  // Half of each upper limit: a limit of 1,000,000 gives an offset of 500,000. These are read
  // before Set_Coord_Limits runs at the end.
  c.offset_x = 0.5 * h.Coord_Limits[1];
  c.offset_y = 0.5 * h.Coord_Limits[3];

  int16_t new_step = 1;
  for (int32_t n = 1; n <= nodes; ++n) {
    if (GetNdtChanged(n) == -1) continue;
    // The save must come first, or undo would bring back converted coordinates.
    Undo_Save_Node(n, new_step, 0);
    convert_fields(n, nd, set_nd, 321, 322, c);
    convert_label(n, nd, set_nd, 323, 324, c);
    nv::platform::process_events();
  }
  const int32_t vertices = int32_t(vx(0, 807));
  for (int32_t v = 1; v <= vertices; ++v) {
    Undo_Save_Vtx(v, new_step, 0);
    if (vx(v, 801) == 0) continue;  // no owner: no point
    // An arc's one vertex is its radius and included angle, not a point.
    if (int16_t(vx(v, 802)) == kArcVertex) {
      // Only the radius is a length. The included angle in 804 holds in any unit and is left as it
      // is.
      set_vx(v, 803, c.length(vx(v, 803)));
      continue;
    }
    double x = vx(v, 803), y = vx(v, 804);
    c.point(x, y);
    set_vx(v, 803, x);
    set_vx(v, 804, y);
  }
  const int16_t three_d = int16_t(paint_state().Tab_Settings_Copy[20] != 0 ? 1 : 0);
  const int32_t pipes = pipe_count();
  // The label is the only position converted here. The measuring relies on nodes and vertices
  // already being in plane units.
  for (int32_t p = 1; p <= pipes; ++p) {
    if (GetPdtChanged(p) < 0) continue;
    Undo_Save_Pipe(p, new_step, 0);
    convert_label(p, pd, set_pd, 23, 24, c);
    set_pd(p, 32, 1);
    // The stored length is replaced only with the user's consent and when the pipe meets both
    // tests. The drawn length below is measured again in either case.
    if (lengths && holds_length(p) && pd(p, 94) != 0) set_pd(p, 9, Measured_Link_Length(p));
    measure_drawn_length(p, three_d != 0 ? DrawnMeasure::WithZ : DrawnMeasure::Plan);
    nv::platform::process_events();
  }
  for (int32_t r = 1; r <= custs; ++r) {
    Undo_Save_Cust(r, new_step, 0);
    convert_fields(r, cd, set_cd, 406, 407, c);
    convert_label(r, cd, set_cd, 416, 417, c);
    convert_label(r, cd, set_cd, 412, 413, c);
  }
  const int32_t texts = gtx_count();
  for (int32_t t = 1; t <= texts; ++t) {
    Undo_Save_Gtx(t, new_step, 0);
    convert_fields(t, gtx, set_gtx, 617, 618, c);
  }
  // The new unit name is set after the last record, when no degrees are left to convert.
  Set_Coordinate_Units(target);
  nv::model::model_neighbours().Coord_Tolerance = 0.001;
  // The limits follow the plane units at once, so that a point of the
  // converted model is not refused as out of range.
  nv::model::Set_Coord_Limits();
  nv::shell::Set_Busy_Pointer(0);
  if (reminders_on()) ask("Calculation Complete...", kTitleReminder, NV_MB_INFORMATION);
}

// Asks nothing before it starts. The caller's new_step goes to every undo save, and the first
// parameter is not used.
void CMD_ResetZ(int16_t&, int16_t& new_step) {
  call_method("Grd_Show_Settings_Page", {0});
  nv::shell::Set_Busy_Pointer(-1);
  for (int32_t n = 1; n <= node_count(); ++n) {
    Undo_Save_Node(n, new_step, 0);
    set_nd(n, 313, 0);
  }
  const int32_t custs = int32_t(cd(1, 448));
  for (int32_t r = 1; r <= custs; ++r) {
    Undo_Save_Cust(r, new_step, 0);
    set_cd(r, 435, 0);
  }
  const int32_t vertices = int32_t(vx(0, 807));
  for (int32_t v = 1; v <= vertices; ++v) {
    Undo_Save_Vtx(v, new_step, 0);
    set_vx(v, 805, 0);
  }
  // With heights counted, a pipe running 3 across and 4 up measures 5 before the reset and 3 after
  // it, so every drawn length is taken again.
  const DrawnMeasure how =
      paint_state().Tab_Settings_Copy[20] != 0 ? DrawnMeasure::WithZ : DrawnMeasure::Plan;
  for (int32_t p = 1; p <= pipe_count(); ++p) {
    Undo_Save_Pipe(p, new_step, 0);
    measure_drawn_length(p, how);
  }
  nv::shell::Set_Busy_Pointer(0);
  ask("Z Coordinates Reset To Zero...", kTitleMessage, NV_MB_OK);
}

void bind_geo_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  m["CMD_Lat_Long"] = [](MethodCall&) { CMD_Lat_Long(); };
  m["CMD_ResetZ"] = [](MethodCall& c) {
    // Missing arguments are filled with 1, so a call without any passes new_step as 1. Nothing is
    // written back to the caller.
    c.args.resize(std::max<size_t>(c.args.size(), 2), 1);
    int16_t a = int16_t(c.args[0]), b = int16_t(c.args[1]);
    CMD_ResetZ(a, b);
  };
}

}  // namespace nv::editor
