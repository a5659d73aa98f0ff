// The DXF import's passes after the pipes, each over the drawing's
// entities again: customers, their service lines, and valve nodes.
#include <cmath>
#include <limits>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editing/edit_customers.h"
#include "editing/undo_journal.h"
#include "exchange/dxf/dxf_import.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/import_tools.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

constexpr double kDegree = 0.017453292519444445;
constexpr double kTwoPi = 6.283185307;

void summary(const std::string& text) {
  exchange_log().Import_Log.push_back("  Successful - " + text + "...");
  Show_Last_Status();
}

// A pass that meets a drawing it cannot read keeps what it made and fails.
template <class F>
void guarded(F f) {
  // Only a drawing read failure is turned into the result -1; other exceptions pass through. The
  // throw leaves the pass at once, so its summary line is not logged.
  try {
    f();
  } catch (const DxfReadFailure&) {
    nv::shell::settings_globals().Dialog_Result = -1;
  }
}

// Trims blanks and tabs and raises the case, so names compare with plain literals. A blank value
// gives an empty name.
std::string name_of(const std::string& v) {
  const std::size_t a = v.find_first_not_of(" \t"), b = v.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : nv::platform::ascii_upper(v.substr(a, b - a + 1));
}

struct Point {
  double x = 0, y = 0;
  float z = 0;
};

}  // namespace

void Import_DXF_Cust(DxfImportRun& run, float cust_tolerance, int16_t assign_mains) {
  nv::editor::Init_Cust_Record(0, 0);
  // Type 2 takes block references; every other value, 0 included, takes texts.
  const std::string entity = run.o.Customer_Entity_Type == 2 ? "INSERT" : "TEXT";
  Import_Log_Line("", "", "Looking For Customers", 0);
  char none[64] = {};
  // With several customers allowed at one place, only those already in the
  // model count as the same customer, not one this pass just made.
  const int32_t existing = static_cast<int32_t>(GetCdtVal(0, none, 448));
  // Follows from the tolerance: 0 passes on the number of customers counted before the pass, any
  // other tolerance passes 0. The count must therefore be taken before the first customer is
  // added.
  const int32_t search_from = cust_tolerance == 0 ? std::max<int32_t>(existing, 0) : 0;
  int32_t made = 0;
  // The customers already at a place are looked up in a grid over them.
  nv::store::LocationSearchScope places(cust_tolerance);
  guarded([&] {
    const bool done = walk_entities(
        run, [&](const std::string& name) { return name == entity; },
        [&](const std::string&, int& code, std::string& v, bool& more) {
          // Every entity starts from nothing: no value of the one before.
          double x = 0, y = 0;
          float z = 0;
          std::string text;
          bool skip = false;
          // Stops at the next group 0, whose value is the name of the following entity. code, v
          // and more go back to walk_entities by reference, so the loop must not read beyond that
          // group.
          while ((more = run.in.next(code, v)) && code != 0) {
            run.pairs += 2;
            switch (code) {
              case 1:
                if (entity == "TEXT") text = run.in.utf8 ? nv::platform::utf8_to_ansi(v) : v;
                break;
              case 8:
                // Once set, skip stays set, but the loop reads on so that the walk resumes at the
                // right group. An entity without a layer group is not skipped.
                skip = skip || !same_layer(run, v, run.o.Customer_Layer);
                break;
              case 10:
                x = Scale_Offset(run.o.Scale_Factor, run.o.Shift_X, dxf_number(v));
                break;
              case 20:
                y = Scale_Offset(run.o.Scale_Factor, run.o.Shift_Y, dxf_number(v));
                break;
              case 30:
                z = dxf_single(v);
                break;
              default:
                break;
            }
          }
          if (skip) return;
          // One past the model's limits is left out and named, not moved onto them.
          if (!Import_Place_Fits(x, y, "Customer " + entity)) return;
          // Mode 0 adds without searching; in the other modes an entity that matches a customer is
          // passed over and not counted.
          if (run.mode != 0 && FindCustFuzzy(x, y, cust_tolerance, search_from) > 0) return;
          ++made;
          int32_t c = 0;
          Add_Import_Cust(c, GetNextCid(), x, y, z, run.Undo_New_Step);
          // A record number still 0 means that nothing was added. The throw ends the whole pass
          // through guarded, and customers made earlier stay.
          if (c == 0) throw DxfReadFailure("no room for the customers");
          if (entity == "TEXT" && run.o.Text_To_Link_ID != 0)
            SetCdtVal(c, 422, nv::shell::Make_Dll_Buffer(text.substr(0, 40)).c_str(), 0);
          // "Assign supply mains" attaches each customer to its nearest pipe.
          if (assign_mains != 0) FindServiceTap(c, 0, std::numeric_limits<float>::max());
        });
    // A cancel makes done false, so the customers stay but no success line is logged.
    if (done) summary(std::to_string(made) + " New Customers Created");
  });
}

void Import_DXF_Service(DxfImportRun& run) {
  char none[64] = {};
  const int32_t customers = static_cast<int32_t>(GetCdtVal(0, none, 448));
  Import_Log_Line("", "", "Looking For Services", 0);
  int32_t made = 0;
  // The arc step when the options give none: one degree, in radians.
  const double step0 = run.arc_step != 0 ? run.arc_step : double(0.017453292f);
  auto line_like = [](const std::string& n) {
    return n == "LINE" || n == "ARC" || n == "POLYLINE" || n == "LWPOLYLINE" || n == "SPLINE";
  };
  // The customers at a line's ends and the mains at its tap are looked up
  // in grids: neither moves while the lines are read.
  nv::store::LocationSearchScope places(float(run.tolerance));
  nv::store::NearestLinkSearchScope mains;
  guarded([&] {
    const bool done =
        walk_entities(run, line_like, [&](const std::string& name, int& code, std::string& v, bool& more) {
          std::vector<Point> pts;
          bool on_layer = false;
          double cx = 0, cy = 0, r = 0, a1 = 0, a2 = 0;
          float arc_z = 0;
          // Reads one run of groups up to the next group 0 and leaves that group in code and v.
          // vertex_points says whether the coordinates are points of the line. The layer test and
          // the point list are shared by successive calls, so a polyline collects over its header
          // and all its vertices.
          auto groups = [&](bool vertex_points) {
            while ((more = run.in.next(code, v)) && code != 0) {
              ++run.pairs;
              const double sx = run.o.Scale_Factor;
              switch (code) {
                case 8:
                  // Only lines drawn on the service layer are service lines.
                  on_layer = on_layer || same_layer(run, v, run.o.Service_Layer);
                  break;
                // An x value opens a new point, and the y and z after it fill the last one, so x
                // has to come first. A LINE gives two points this way, from groups 10 and 11.
                case 10:
                case 11:
                  if (name == "ARC")
                    cx = Scale_Offset(float(sx), run.o.Shift_X, dxf_number(v));
                  else if (vertex_points)
                    pts.push_back({Scale_Offset(float(sx), run.o.Shift_X, dxf_number(v)), 0, 0});
                  break;
                case 20:
                case 21:
                  if (name == "ARC")
                    cy = Scale_Offset(float(sx), run.o.Shift_Y, dxf_number(v));
                  else if (vertex_points && !pts.empty())
                    pts.back().y = Scale_Offset(float(sx), run.o.Shift_Y, dxf_number(v));
                  break;
                case 30:
                case 31:
                  if (name == "ARC")
                    arc_z = Scale_Value(float(sx), dxf_single(v));
                  else if (vertex_points && !pts.empty())
                    pts.back().z = Scale_Value(float(sx), dxf_single(v));
                  break;
                case 40:
                  r = Scale_Value(float(sx), dxf_single(v));
                  break;
                case 50:
                  a1 = dxf_single(v) * kDegree;
                  break;
                case 51:
                  a2 = dxf_single(v) * kDegree;
                  break;
                default:
                  break;
              }
            }
          };
          if (name == "POLYLINE") {
            // The coordinates in a DXF POLYLINE header are not a vertex, so they are read without
            // making a point.
            groups(false);
            while (more && name_of(v) == "VERTEX") groups(true);
            // The closing SEQEND has groups of its own; they are consumed here so that the walk
            // goes on with the next real entity.
            if (more && name_of(v) == "SEQEND") groups(false);
          } else {
            groups(name != "ARC");
          }
          if (name == "ARC") {
            double sweep = a2 - a1;
            // DXF arcs run counter-clockwise and may cross 0 degrees: from 350 to 10 the
            // difference is -340, which becomes a sweep of 20.
            if (sweep < 0) sweep += kTwoPi;
            // The number of points between the two ends. A sweep of 90 degrees at a step of 15
            // gives 5, at 15 to 75 degrees from the start, and 7 points with the ends. A sweep
            // shorter than the step gives none.
            const double n = nv::platform::round_half_even(sweep / step0 - 1);
            // Written as a negated test so that a count that is not a number fails too.
            if (!(n <= 32767)) throw DxfReadFailure("an arc of more than 32,767 points");
            pts.push_back({cx + r * std::cos(a1), cy + r * std::sin(a1), arc_z});
            for (int32_t i = 1, points = nv::platform::whole_or(n, 0); i <= points; ++i)
              pts.push_back({cx + r * std::cos(a1 + i * step0), cy + r * std::sin(a1 + i * step0), arc_z});
            // The end is computed from its own angle, not from the last step, so it meets the
            // drawing's end point even when the step does not divide the sweep.
            pts.push_back({cx + r * std::cos(a2), cy + r * std::sin(a2), arc_z});
          }
          if (!on_layer || pts.empty()) return;
          // A line through a place the store does not keep makes none.
          for (const Point& q : pts)
            if (!Import_Place_Fits(q.x, q.y, "Service Line")) return;
          const Point& p1 = pts.front();
          const Point& pn = pts.back();
          // Done before the customer is looked up, so a line on the layer widens the extent even
          // when no customer is found.
          run.widen(p1.x, p1.y);
          run.widen(pn.x, pn.y);
          const float tol = float(run.tolerance);
          bool at_first = true;
          // The first end has priority: if customers lie at both ends, the line goes to the one at
          // its start.
          int32_t c = FindCustFuzzy(p1.x, p1.y, tol, customers);
          if (c <= 0) {
            at_first = false;
            c = FindCustFuzzy(pn.x, pn.y, tol, customers);
          }
          if (c <= 0) return;
          // The customer's old tap and line are journalled before they change.
          nv::editor::Undo_Save_Cust(c, run.Undo_New_Step, 0);
          const int32_t owner = static_cast<int32_t>(GetCdtVal(c, none, 401));
          int32_t first = 0, last = 0;
          // A line of two points gives 0 and a single point gives -1; in both cases the loop does
          // not run and first stays 0.
          const int32_t inner = int32_t(pts.size()) - 2;
          for (int32_t k = 0; k < inner; ++k) {
            // Vertices are stored from the tap towards the customer, whichever way the line was
            // drawn. Of five points, indexes 3, 2, 1 are taken when the customer is at the start,
            // and 1, 2, 3 when it is at the end.
            const Point& q = pts[size_t(at_first ? inner - k : 1 + k)];
            int32_t vx = 0;
            Add_Import_Vertex(vx, owner, q.x, q.y, q.z, 1, run.Undo_New_Step);
            if (vx == 0) throw DxfReadFailure("no room for the vertices");
            // first and last bracket the vertices made here and are handed to UpdateCXY below. A
            // first of 0 tells that branch that the line is straight.
            if (first == 0) first = vx;
            last = vx;
          }
          ++made;
          // The tap is the end opposite the customer.
          const Point& tap = at_first ? pn : p1;
          SetCdtVal(c, 416, "", tap.x);
          SetCdtVal(c, 417, "", tap.y);
          // A line without inner points replaces the old line: no vertices stay named.
          if (first != 0)
            UpdateCXY(c, first, last, 0, 0);
          else
            UpdateCXY(c, 1, 0, 0, 0);
          SetCdtVal(c, 418, "", GetCdtVal(c, none, 451) != 0 ? 4 : 0);
          // A customer on no main takes the pipe its line is tapped into.
          if (GetCdtVal(c, none, 433) <= 0) {
            // The search is limited by the import tolerance. If no pipe is found near the tap, the
            // customer stays without a main.
            const int32_t pipe = FindPipeClosePno(tap.x, tap.y, run.tolerance);
            if (pipe > 0) SetCdtVal(c, 433, "", pipe);
          }
        });
    if (done) summary(std::to_string(made) + " Service Lines Created");
  });
}

// Makes a second walk over the entities and turns each matching one into a node at its insertion
// point. Block names and the z coordinate are not looked at: the layer alone decides what counts
// as a valve.
void Import_DXF_Valve(DxfImportRun& run) {
  Import_Log_Line("", "", "Looking For Valves", 0);
  int32_t made = 0;
  guarded([&] {
    const bool done = walk_entities(
        run, [](const std::string& n) { return n == "INSERT" || n == "POINT"; },
        [&](const std::string&, int& code, std::string& v, bool& more) {
          double x = 0, y = 0;
          bool skip = false;
          while ((more = run.in.next(code, v)) && code != 0) {
            run.pairs += 2;
            if (code == 8) skip = skip || !same_layer(run, v, run.o.Valve_Layer);
            if (code == 10) x = Scale_Offset(run.o.Scale_Factor, run.o.Shift_X, dxf_number(v));
            if (code == 20) y = Scale_Offset(run.o.Scale_Factor, run.o.Shift_Y, dxf_number(v));
          }
          if (skip) return;
          if (!Import_Place_Fits(x, y, "Valve Point")) return;
          // Only a positive result counts as a valve node made. A negative one still widens the
          // extent, and 0 does neither.
          const int32_t n = Find_Or_Tap_Node(run.mode, x, y, float(run.tolerance), run.Undo_New_Step);
          if (n > 0) ++made;
          if (n != 0) run.widen(x, y);
        });
    if (done) summary(std::to_string(made) + " New Valve Nodes Created");
  });
}

}  // namespace nv::exchange
