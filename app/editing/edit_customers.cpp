#include "editing/edit_customers.h"

#include <cmath>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/unit_factors.h"
#include "editing/change_log.h"
#include "editing/cust_loads.h"
#include "editing/edit_fields.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "editing/edit_seams.h"
#include "editing/entry_page.h"
#include "editing/undo_journal.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

bool att_linked(int16_t t) { return t == 6 || t == 7 || t == 9; }

// The trunk's branch-tap vertex at the branch's tap: one of the trunk's own
// service-line vertices of that type, at the point within the model's
// coincident tolerance; 0 when there is none.
int32_t branch_tap_vertex(int32_t trunk, double x, double y) {
  double cx, cy, tx, ty;
  int32_t first = 0, last = 0;
  GetCXY(trunk, &cx, &cy, &tx, &ty, &first, &last);
  const int32_t id = cdi(trunk, 401);
  const double tol = std::max(1e-9, double(view_state().Coord_Tolerance));
  for (int32_t v = std::max(1, first); v >= 1 && v <= last; ++v)
    if (int32_t(vx(v, 801)) == id && int32_t(vx(v, 802)) == 7 && std::fabs(vx(v, 803) - x) <= tol &&
        std::fabs(vx(v, 804) - y) <= tol)
      return v;
  return 0;
}

}  // namespace

void Init_Cust_Record(int32_t r, int32_t copy_source) {
  const std::string& u = nv::shell::model_values().Unit_Names[1];
  set_cd(r, 404, 0);
  set_cd_text(r, 405, unit_field(nv::shell::Unit_Spelling("QUS", u)));
  set_cd(r, 444, nv::shell::Get_Unit_Factor("QUS", u));
  set_cd(r, 426, 1);
  set_cd(r, 403, 3);
  set_cd(r, 408, -1);
  for (int32_t code : {409, 410, 437}) set_cd(r, code, 0);
  set_cd(r, 421, 1);
  set_cd(r, 425, Att_File_Type(0) != 0 ? 1 : 0);
  set_cd(r, 427, 1);
  set_cd(r, 431, 1);
  set_cd(r, 449, 1);
  // A named source is copied whatever the preference: a copy of a
  // customer is that customer's data; the preference only makes the last
  // record the defaults of a new one.
  if (copy_source > 0 || (nv::shell::settings_globals().Preferences[15] != 0 && copy_source != 0)) {
    const int32_t src = copy_source < 0 ? GetLastCdt() : copy_source;
    if (src > 0 && src != r) CopyCdt(src, r);
  }
  set_cd(r, 401, GetNextCid());
  for (int32_t code : {406, 407, 435, 416, 417, 418, 419, 420, 433, 446, 412, 413}) set_cd(r, code, 0);
  set_cd_text(r, 422, "");
  set_cd(r, 411, 1);
  set_cd(r, 414, -1);
  set_cd(r, 443, -1);
}

void Store_Service_Vtx(int32_t id, int32_t& first, int32_t& last, double tap_x, double tap_y, double X,
                       double Y, double& length) {
  const auto& pts = edit_state().Poly_Points;
  const int32_t n = int32_t(vx(0, 807));
  const int32_t k = std::min<int32_t>(pts[0].Type, int32_t(pts.size()) - 1);
  first = n + 1;
  last = n + k;
  ReallocVtx(n + k);
  set_vx(0, 807, n + k);
  length = 0;
  double px = tap_x, py = tap_y;
  for (int32_t i = 1; i <= k; ++i) {
    const PolyPoint& p = pts[size_t(i)];
    length += nv::shell::Calc_Distance(px, py, p.X, p.Y, 0, 0, 0);
    set_vx(n + i, 801, id);
    set_vx(n + i, 803, p.X);
    set_vx(n + i, 804, p.Y);
    set_vx(n + i, 805, p.Z);
    set_vx(n + i, 802, p.Type);
    px = p.X, py = p.Y;
  }
  length += nv::shell::Calc_Distance(px, py, X, Y, 0, 0, 0);
  set_vx(0, 807, last);
}

int32_t Add_New_Cust(double X, double Y, float Z, double tap_x, double tap_y, int16_t& service_type,
                     int32_t main, int16_t prompt, int16_t journal, int16_t& new_step, int32_t copy_source,
                     int32_t) {
  int16_t& result = nv::shell::settings_globals().Dialog_Result;
  result = 0;
  auto& pts = edit_state().Poly_Points;
  if (service_type != 0 && (pts[0].Type < 1 || pts.size() < 2)) service_type = 0;
  const std::string main_link = main > 0 ? Get_Pipe_Str(main, 43) : std::string();
  const int32_t r = GetNextCdtCnt();
  ReallocCdt(r);
  ReallocCXY(r);
  InitCXY(r);
  if (journal != 0) Undo_Save_Cust(r, new_step, 1);
  Init_Cust_Record(r, copy_source);
  set_cd(r, 433, main);
  set_cd(r, 406, X);
  set_cd(r, 407, Y);
  set_cd(r, 435, Z);
  set_cd(r, 416, tap_x);
  set_cd(r, 417, tap_y);
  set_cd(r, 418, service_type);
  double length = nv::shell::Calc_Distance(X, Y, tap_x, tap_y, 0, 0, 0);
  int32_t first = 0, last = 0;
  if (service_type == 4) {
    pts[0].Type = int16_t(pts[0].Type - 1);
    Store_Service_Vtx(cdi(r, 401), first, last, tap_x, tap_y, X, Y, length);
    // The service line's vertices are the new customer's too: an undo
    // takes them with it.
    if (journal != 0)
      for (int32_t v = first; v <= last; ++v) Undo_Save_Vtx(v, new_step, 1);
  }
  UpdateCXY(r, first, last, 1, 1);
  // A customer without a main has no main's record or nodes to change.
  if (main > 0) {
    set_pd(main, 22, pd(main, 22) + 1);
    set_pd(main, 32, 1);
    Add_Cust_Load_To_Nodes(r, pdi(main, 81), pdi(main, 82), journal, new_step);
  }
  std::string link;
  if (att_linked(Att_File_Type(0)) && Att_Field_Count(0) >= 1) {
    std::vector<std::string> values(size_t(Att_Field_Count(0)));
    if (nv::shell::settings_globals().Preferences[15] != 0 && Att_Has_Records(0))
      for (size_t i = 0; i < values.size(); ++i) values[i] = Get_Att_Value(0, int32_t(i));
    link = std::to_string(cdi(r, 401));
    Add_Att_Record(0, link);
    edit_seams().Add_Cust_Service_Att(r, link, main_link, values, length);
    set_cd_text(r, 422, link);
  }
  if (nv::model::graphic_settings().Drawing_Options[21] != 0 && prompt != 0) {
    // The click that goes on past the data is the next customer's place.
    New_Item_Data_Entry(r, 4, "Enter The New Customer Data - Or Right-Click To Finish...", true);
    if (result == -1) {
      // The abandoned customer takes its load, its place in the main's
      // count and its attribute record with it.
      if (main > 0) Detach_Cust_From_Pipe(r, 1, journal, new_step);
      if (!link.empty()) Delete_Att_Record(0, link);
      return 0;
    }
  }
  result = 0;
  set_cd(r, 443, 1);
  return r;
}

void Delete_Cust_Rec(int32_t r, int16_t journal, int16_t& new_step) {
  if (r == 0) return;
  nv::shell::Set_Busy_Pointer(-1);
  const std::string link = Get_Cust_Str(r, 422);
  // Attaching counted the customer on its main whatever its units: so
  // does taking it off.
  Detach_Cust_From_Pipe(r, 1, journal, new_step);
  if (journal != 0) Undo_Save_Cust(r, new_step, 0);
  DelCust(r);
  const int16_t branch = int16_t(cdi(r, 419));
  if (branch == 1 || branch == 2) {
    const int32_t partner = FindCustByID(cdi(r, 420));
    if (partner > 0) {
      if (journal != 0) Undo_Save_Cust(partner, new_step, 0);
      set_cd(partner, 419, 0);
      set_cd(partner, 420, 0);
      if (branch == 1) {
        double x = cd(partner, 406), y = cd(partner, 407);
        float z = float(cd(partner, 435));
        int16_t seg = 0, segs = 0;
        edit_seams().Find_Pipe_Tap_Point(cdi(partner, 433), x, y, z, seg, segs, 1, 1, 1);
        set_cd(partner, 416, x);
        set_cd(partner, 417, y);
      } else {
        const int32_t v = branch_tap_vertex(partner, cd(r, 416), cd(r, 417));
        if (v > 0) {
          if (journal != 0) Undo_Save_Vtx(v, new_step, 0);
          set_vx(v, 802, 1);
        }
      }
    }
  }
  if (att_linked(Att_File_Type(0))) Delete_Att_Record(0, link);
  nv::shell::Set_Solution_State(0);
  nv::shell::Set_Busy_Pointer(0);
  Log_Cust_Change(54, r);
}

std::string Get_Cust_Str(int32_t cust, int32_t code) {
  if (code != 422) return {};
  char b[257] = {};
  GetCdtVal(cust, b, 422);
  return trimmed(b, 40);
}

}  // namespace nv::editor
