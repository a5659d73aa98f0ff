/*
 * Turns a click near a grip of the last highlighted item into the move command for that grip. The
 * start routine checks the drawing options and the remembered item, builds the item's grips afresh
 * from the store and compares each with the click. The first one within tolerance wins, so the
 * order in which grips are listed decides between overlapping ones. Its command is called by
 * method name with prepared arguments, and no grip is kept between clicks.
 */
#include "editor/grips.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/highlight.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// Holds copies of the item's values, so the command may change the item while its grip is still in
// use.
struct Grip {
  double x = 0, y = 0;
  float z = 0;
  bool display = false;  // a label point, given in display coordinates
  // With 0 the click still counts as a hit, but no method is called.
  int16_t command = 0;
  const char* method = "";
  std::vector<double> args;
  bool repaint = true;
};

// An unknown kind counts as having no records, which makes every item of that kind unusable.
int32_t count_of(int16_t kind) {
  switch (kind) {
    case 0:
      return pipe_count();
    case 300:
      return node_count();
    case 400:
      return cust_count();
    case 600:
      return gtx_count();
    case 700:
      return ugd_count();
    case 800:
      return int32_t(vx(0, 807));
    default:
      return 0;
  }
}

// The highlight memory is taken as it was at the pick: the item may have
// gone since, or the model may have fewer records now.
bool item_usable(int16_t kind, int32_t item) {
  // The range is tested before any record is read. Record numbers start at 1.
  if (item < 1 || item > count_of(kind)) return false;
  switch (kind) {
    case 0:
      return GetPdtChanged(item) >= 0;
    case 300:
      return GetNdtChanged(item) != -1;
    case 400:
      return GetCdtChanged(item) != -1;
    case 800:
      // A vertex without an owner is not in use.
      return vx(item, 801) != 0;
    default:
      return true;
  }
}

// Labels are listed ahead of symbols and ends, so a label lying over its item is the one picked
// up.
std::vector<Grip> grips_of(int16_t kind, int32_t item) {
  std::vector<Grip> g;
  const double it = item;
  switch (kind) {
    case 0: {
      double dx = 0, dy = 0, x = 0, y = 0, mx = 0, my = 0, ox = 0, oy = 0;
      float angle = 0, z = 0, step = 0;
      int16_t esc = 0;
      // A result of -1 means there is no label position, and the pipe then gets no label grip.
      if (CalcTextPXY(item, 1, GetPolyMidVtx(item), &angle, &esc, &dx, &dy, &x, &y, &mx, &my, &z, &step, &ox,
                      &oy) != -1) {
        // A pipe's anchor comes in plan: the grip stands where the 3D view draws it.
        if (view_setting(122, current_view()) != 0) {
          // The plan point is copied because the call writes its result into x and y.
          const double px = x, py = y;
          CalcIsoXY(px, py, z, &x, &y);
        }
        g.push_back({x, y, z, true, 81, "CMD_Move_Pipe_Text", {1, 0, x, y}, true});
      }
      const int32_t style = pdi(item, 28);
      if (style == 4) {
        // A first vertex of 0 means the pipe has none, and the loop test then stops at once.
        const int32_t first = pdi(item, 106), last = pdi(item, 107);
        for (int32_t v = first; first > 0 && v <= last; ++v)
          g.push_back(
              {vx(v, 803), vx(v, 804), float(vx(v, 805)), false, 73, "CMD_Move_Vtx", {it, double(v)}, false});
      }
      if (style == 1 || style == 2) {
        double ax = 0, ay = 0;
        float az = 0;
        CalcArcMidXY(item, &ax, &ay, &az);
        g.push_back({ax, ay, az, false, 162, "CMD_Adjust_Arc", {it}, false});
      }
      // The ends come last, so a vertex close to an end can still be picked. End 1 is read from 61
      // and 62, end 2 from 59 and 60.
      g.push_back(
          {pd(item, 61), pd(item, 62), float(pd(item, 137)), false, 68, "CMD_Move_Pipe_End", {it, 1}, true});
      g.push_back(
          {pd(item, 59), pd(item, 60), float(pd(item, 136)), false, 68, "CMD_Move_Pipe_End", {it, 2}, true});
      break;
    }
    case 300: {
      float F = 0, step = 0;
      double dx = 0, dy = 0, x = 0, y = 0;
      CalcTextNXY(item, CalcNodeSize(item), &F, &dx, &dy, &x, &y, &step);
      const float z = float(nd(item, 313));
      g.push_back({x, y, z, true, 80, "CMD_Move_Node_Text", {1, 0, x, y}, true});
      g.push_back({nd(item, 321), nd(item, 322), z, false, 18, "CMD_Move_Node", {it}, true});
      break;
    }
    case 400: {
      float F = 0, step = 0;
      double dx = 0, dy = 0, x = 0, y = 0;
      CalcTextCXY(item, &F, &dx, &dy, &x, &y, &step);
      const float z = float(cd(item, 435));
      // The grip stands one text step further along y than the calculated label point.
      y += step;
      g.push_back({x, y, z, true, 75, "CMD_Move_Cust_Text", {1, 0, x, y}, true});
      if (cdi(item, 418) == 4) {
        const int32_t first = cdi(item, 451), last = cdi(item, 452);
        // Service vertices take the customer's height, not one of their own.
        for (int32_t v = first; first > 0 && v <= last; ++v)
          g.push_back(
              {vx(v, 803), vx(v, 804), z, false, 131, "CMD_Move_Service_Vtx", {it, double(v)}, false});
      }
      g.push_back({cd(item, 406), cd(item, 407), z, false, 67, "CMD_Move_Cust", {it}, true});
      g.push_back({cd(item, 416), cd(item, 417), z, false, 133, "CMD_Move_Tap", {it, 1}, true});
      break;
    }
    case 600: {
      char b[257] = {};
      g.push_back({GetGtxVal(item, b, 617),
                   GetGtxVal(item, b, 618),
                   float(GetGtxVal(item, b, 619)),
                   false,
                   66,
                   "CMD_Move_Gtx",
                   {1},
                   true});
      break;
    }
    case 700: {
      const int32_t type = int32_t(GetUgdVal(item, 702));
      // Types other than 0, 1 and 5 have no move command, so their grip swallows the click without
      // moving anything.
      const int16_t cmd = type == 0 ? 152 : type == 5 ? 247 : type == 1 ? 235 : 0;
      g.push_back({GetUgdVal(item, 703),
                   GetUgdVal(item, 704),
                   float(GetUgdVal(item, 705)),
                   false,
                   cmd,
                   cmd != 0 ? "CMD_Move_UGD" : "",
                   {1, double(type)},
                   true});
      // Type 1 has a second point, and its grip runs the same command at height 0.
      if (type == 1)
        g.push_back(
            {GetUgdVal(item, 706), GetUgdVal(item, 707), 0, false, 235, "CMD_Move_UGD", {1, 1}, true});
      break;
    }
    case 800: {
      const int32_t type = int32_t(vx(item, 802));
      const int32_t id = int32_t(vx(item, 801));
      const bool pipe_vertex = type == 0 || type == 2;
      // A vertex stores its owner's ID, while the move commands take a record number. Types 0 and
      // 2 belong to pipes, the others to customers.
      const int32_t owner = pipe_vertex ? FindPipeByID(id) : FindCustByID(id);
      g.push_back({vx(item, 803),
                   vx(item, 804),
                   float(vx(item, 805)),
                   false,
                   int16_t(pipe_vertex ? 73 : 131),
                   pipe_vertex ? "CMD_Move_Vtx" : "CMD_Move_Service_Vtx",
                   {double(owner), it},
                   true});
      break;
    }
    default:
      break;
  }
  return g;
}

}  // namespace

double Grip_Tolerance(int16_t view) {
  const ViewExtents& e = view_state().View_Extents[size_t(view)];
  // Scales with the view's height, so the reach on screen stays the same at any zoom: a height of
  // 5000 and an option value of 50 give 25 units.
  return (e.Top - e.Bottom) * 0.0001 * drawing_option(67);
}

int16_t Start_Grip_Drag(int16_t view, double click_x, double click_y) {
  // Both options must be on. Otherwise 0 is returned and no grip is looked at.
  if (drawing_option(68) == 0 || drawing_option(69) == 0) return 0;
  const int16_t kind = Last_Hilit_Kind();
  const int32_t item = Last_Hilit_Item();
  if (!item_usable(kind, item)) return 0;
  const double tol = Grip_Tolerance(view);
  // The hook is optional, and only the y coordinate goes through it.
  const double cy = editor_seams().Web_LL_Coord ? editor_seams().Web_LL_Coord(click_y, view) : click_y;
  const bool iso = view_setting(122, view) != 0;
  for (const Grip& g : grips_of(kind, item)) {
    double px = click_x, py = cy;
    double gx = g.x, gy = g.y;
    if (iso) {
      // In the 3D view one screen point stands for a different plan point at each height, so the
      // click is worked out again for every grip.
      CalcXYIso(click_x, cy, g.z, &px, &py);
      // A label grip is in display coordinates and must go back to plan the same way before the
      // distance means anything.
      if (g.display) CalcXYIso(g.x, g.y, g.z, &gx, &gy);
    } else if (g.display && editor_seams().Web_LL_Coord) {
      gy = editor_seams().Web_LL_Coord(g.y, view);
    }
    // Written as a negated test so that a distance that is not a number is passed over as well.
    if (!(std::hypot(px - gx, py - gy) < tol)) continue;
    CommandState& c = command_state();
    // The command number stands for the length of the call and the repaint, and is cleared before
    // returning.
    c.Running_Cmd = g.command;
    if (g.command != 0) call_method(g.method, g.args);
    if (g.command == 162) Cmd_Active() = 0;
    if (g.repaint) Paint_Image(1, 0);
    c.Running_Cmd = 0;
    return 1;
  }
  return 0;
}

}  // namespace nv::editor
