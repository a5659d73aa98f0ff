/*
 * Appends customers to a drawing as up to three kinds of item: a block insert, a service polyline
 * and label texts, switched by the codes in run.cust. Write_Dxf_Customers walks the customer table
 * once, reading fields by number through GetCdtVal, and passes each position on to
 * Write_Dxf_Cust_Labels when labels are wanted. With general code 1023 the points go through
 * CalcIsoXY and lose their height. A Dialog_Result other than 0 ends the walk early.
 */
#include "exchange/dxf/dxf_customers.h"

#include <cmath>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editing/edit_customers.h"
#include "editwin/picking.h"
#include "editwin/view_settings.h"
#include "exchange/dxf/dxf_pipes.h"
#include "exchange/exchange_dispatch.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519444445;

double cust_value(int32_t c, int32_t code) {
  char buf[264] = {};
  return GetCdtVal(c, buf, code);
}
// The text comes back through the buffer and the numeric result is dropped. The buffer starts
// zeroed, so it reads as empty if nothing is put in it, and the limit of 263 keeps the scan inside
// its 264 bytes.
std::string cust_text(int32_t c, int32_t code) {
  char buf[264] = {};
  GetCdtVal(c, buf, code);
  return nv::shell::Buffer_To_Text(std::string(buf, strnlen(buf, sizeof buf - 1)), 0);
}

// Without flat the point stays as it is. With it, x and y become the projected position and z
// becomes 0, so a point may pass through here only once.
void project(DxfPoint& p, bool flat) {
  if (!flat) return;
  double ix = 0, iy = 0;
  CalcIsoXY(p.x, p.y, p.z, &ix, &iy);
  p = DxfPoint{ix, iy, 0};
}

}  // namespace

void Write_Dxf_Cust_Labels(DxfOut& out, DxfExportRun& run, double x, double y, float z, int32_t c) {
  const std::string layer = "NV_CUST_TEXT";
  const bool flat = run.general.count(1023) != 0;
  const bool ids = run.general.count(1009) != 0, units = run.general.count(1010) != 0;
  const float size = float(run.option(2)), height = float(run.option(4));
  // The offset is a percentage of the symbol size.
  const float offset = float(run.option(199) / 100 * size);
  // With option 199 at 50 and a symbol size of 10, the text starts 5 to the right of the customer.
  DxfPoint base{x + offset, y, z};
  float rotation = float(90 - nv::editor::Get_View_Setting(121) / 10);
  bool moved = false;
  const double mx = cust_value(c, 412), my = cust_value(c, 413);
  // A stored position of 0, 0 counts as none; one coordinate other than 0 is enough to replace the
  // default place.
  if (mx != 0 || my != 0) {
    base.x = mx, base.y = my;
    const double r = cust_value(c, 414);
    // Field 414 is an angle in radians, and -1 keeps the rotation of the view setting. An angle of
    // 0 gives 90 degrees, pi/2 gives 0.
    if (r != -1) rotation = float(90 - r / kRadiansPerDegree);
    moved = true;
  }
  // Each further line moves 1.4 text heights at right angles to the reading direction. With height
  // 10, rotation 0 steps by (0, -14), which is down, and rotation 90 by (14, 0), which is to the
  // right.
  const float d = 1.4f * height;
  const double a = rotation * kRadiansPerDegree;
  const double step_x = d * std::sin(a), step_y = -d * std::cos(a);
  DxfPoint symbol{x, y, z};
  // The steps are left unprojected and added to the projected base, so the line spacing is the
  // same in a flat drawing.
  if (flat) {
    project(base, true);
    project(symbol, true);
    z = 0;
  }
  int16_t leader = 0;
  if (nv::editor::Get_View_Setting(139) != 0 && moved) leader = run.template_form ? 1 : 2;
  std::vector<std::string> lines;
  if (run.cust.count(401)) lines.push_back((ids ? "ID = " : "") + nv::platform::vb_cstr(cust_value(c, 401)));
  if (run.cust.count(422))
    lines.push_back((ids ? "Link ID Number = " : "") +
                    nv::shell::Buffer_To_Text(nv::editor::Get_Cust_Str(c, 422), 0));
  if (run.cust.count(404)) {
    // The label says total load: the load of one unit times the units.
    const double per_unit = cust_value(c, 404), count = cust_value(c, 421);
    // The sign is turned for the label: -2.5 per unit times 4 units is shown as 10.
    std::string t =
        (ids ? "Load = " : "") + nv::tables::format_number(-per_unit * count, nv::shell::Get_Num_Format(25));
    if (units) {
      std::string u = nv::shell::Buffer_To_Text(cust_text(c, 405), 0);
      const std::size_t at = u.find('^');
      if (at != std::string::npos) u[at] = ' ';
      t += " " + nv::shell::Buffer_To_Text(u, 0);
    }
    lines.push_back(t);
  }
  const int16_t tmpl = run.template_form ? 1 : 0;
  const int16_t width_flag = run.cust.count(1017) != 0 ? 1 : 0;
  for (const std::string& text : lines) {
    if (text.empty()) continue;
    // The leader goes out once, before the first text that is not empty, while base is still the
    // start of the label.
    if (leader != 0)
      Write_Leader_Or_Line(out, layer, symbol.x, symbol.y, z, base.x, base.y, height, tmpl, run.handle,
                           run.handle, leader);
    leader = 0;
    Write_Text(out, layer, base.x, base.y, z, height, 1, rotation, 0, text, -1, width_flag, tmpl, run.handle);
    base.x += step_x;
    base.y += step_y;
  }
}

// The result counts the customers that pass the filters, even if no symbol, service or label is
// switched on. A walk that is broken off returns the count so far.
int32_t Write_Dxf_Customers(DxfOut& out, DxfExportRun& run, int16_t scope) {
  const std::string default_block =
      Symbol_Block_Name(int16_t(nv::editor::Get_View_Whole(112, INT16_MIN, INT16_MAX)));
  Export_Log_Line("", "", "Processing Customer Data", 0);
  const int32_t n = int32_t(cust_value(0, 448));
  const bool flat = run.general.count(1023) != 0;
  const bool symbols = run.cust.count(1001) != 0, services = run.cust.count(1002) != 0;
  const float size = float(run.option(2)), thickness = float(run.option(200));
  // A selection export carries the customers of the selected pipes only.
  std::unordered_set<int32_t> selected;
  if (scope == 2) {
    const auto& sel = nv::editor::pick_state().Selection_Set;
    // Element 0 holds the number of selected pipes and their numbers follow from 1. The clamp
    // keeps the loop inside the array: with 4 elements at most 3 are read.
    const int32_t count = sel.empty() ? 0 : std::clamp<int32_t>(sel[0], 0, int32_t(sel.size()) - 1);
    for (int32_t k = 1; k <= count; ++k) selected.insert(sel[size_t(k)]);
  }
  int32_t written = 0;
  for (int32_t c = 1; c <= n; ++c) {
    nv::platform::process_events();
    // Checked after the events have run, so that a change they make to Dialog_Result takes effect
    // before the next customer is written.
    if (nv::shell::settings_globals().Dialog_Result != 0) break;
    if (int16_t(GetCdtChanged(c)) < 0 || GetFacDisplayCust(c) == 0) continue;
    if (scope == 2 && !selected.count(int32_t(cust_value(c, 433)))) continue;
    exchange_log().Record_Status = "Customer Record - " + std::to_string(c);
    ++written;
    const double x = cust_value(c, 406), y = cust_value(c, 407);
    const float z = float(cust_value(c, 435));
    // 0 stands for no colour of its own: group 62 is then left out and the entity takes the colour
    // of its layer.
    int32_t aci = 0;
    if (symbols) {
      if (cust_value(c, 408) != -1) aci = Color_To_ACI(GetColorCXY(c));
      const int16_t style = int16_t(cust_value(c, 410));
      DxfPoint p{x, y, z};
      project(p, flat);
      out.group("  0", "INSERT");
      if (run.template_form) {
        Write_Handle(out, run.handle);
        Write_Subclass_Markers(out, "Entity", "BlockReference");
      }
      out.group("  8", "NV_CUST_SYM");
      out.group("  2", style != 0 ? Symbol_Block_Name(style) : default_block);
      out.group(" 10", dxf_plain(p.x));
      out.group(" 20", dxf_plain(p.y));
      out.group(" 30", dxf_plain_single(p.z));
      for (const char* g : {" 41", " 42", " 43"}) out.group(g, dxf_plain_single(size));
      if (aci > 0) out.group(" 62", dxf_plain_int(aci));
    }
    if (services) {
      // The line starts at the point in fields 416 and 417, takes in the vertices between when
      // field 418 is 4, and ends at the customer. The starting range of 0 to -1 adds no vertex
      // unless GetCXY sets another.
      std::vector<DxfPoint> pts{{cust_value(c, 416), cust_value(c, 417), z}};
      if (cust_value(c, 418) == 4) {
        double cx = 0, cy = 0, tx = 0, ty = 0;
        int32_t first = 0, last = -1;
        GetCXY(c, &cx, &cy, &tx, &ty, &first, &last);
        for (int32_t v = first; v <= last; ++v) {
          DxfPoint p;
          GetVTXY(v, &p.x, &p.y, &p.z);
          pts.push_back(p);
        }
      }
      pts.push_back({x, y, z});
      // Settled over all points before the polyline starts, because its head and its vertices must
      // carry the same flag. A single z other than 0 makes the whole line three-dimensional.
      bool three_d = false;
      for (const DxfPoint& p : pts) three_d = three_d || p.z != 0;
      three_d = three_d && !flat;
      Dxf_Polyline_Start(out, run, !flat);
      out.group("  8", "NV_CUST_SERVICE");
      out.group(" 66", "1");
      out.group(" 10", "0.00");
      out.group(" 20", "0.00");
      out.group(" 30", dxf_plain_int(0));
      Dxf_Polyline_3d_Flag(out, three_d);
      if (thickness != 0) {
        out.group(" 40", dxf_padded_single(thickness));
        out.group(" 41", dxf_padded_single(thickness));
      }
      if (aci > 0) out.group(" 62", dxf_plain_int(aci));
      for (DxfPoint p : pts) {
        Dxf_Vertex_Start(out, run, !flat);
        out.group("  8", "NV_CUST_SERVICE");
        project(p, flat);
        out.group(" 10", dxf_plain(p.x));
        out.group(" 20", dxf_plain(p.y));
        out.group(" 30", dxf_plain_single(p.z));
        Dxf_Vertex_3d_Flag(out, three_d);
      }
      Dxf_Seqend(out, run);
    }
    if (run.cust_labels) Write_Dxf_Cust_Labels(out, run, x, y, z, c);
  }
  return written;
}

}  // namespace nv::exchange
