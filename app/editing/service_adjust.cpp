#include "editing/service_adjust.h"

#include <cmath>

#include "base/shell_helpers.h"
#include "editing/cust_loads.h"
#include "editing/delete_pipes.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/edit_pipes.h"
#include "editing/edit_seams.h"
#include "editing/undo_journal.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "store/nv10gdi.h"

namespace nv::editor {

void set_band_pipe(int32_t pipe) { edit_state().Band_Pipes = {1, pipe}; }

double Measured_Link_Length(int32_t link) {
  const int16_t three_d = int16_t(paint_state().Tab_Settings_Copy[20] != 0 ? 1 : 0);
  const double f = pd(link, 94);
  return CalcPipeLength(link, three_d) / (f != 0 ? f : 1.0);
}

void Adjust_Service_Lines(int16_t& length_answer, double& old_x, double& old_y, int32_t& old_node,
                          int32_t& new_node, int16_t& move_loads, int32_t& far_node, int16_t& journal,
                          int16_t& new_step, int16_t& att_flag) {
  const std::vector<int32_t> list = edit_state().Band_Pipes;
  const int32_t count = list.empty() ? 0 : std::min<int32_t>(list[0], int32_t(list.size()) - 1);
  bool with_customers = false;
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t p = list[size_t(i)];
    const int16_t kind = int16_t(pdi(p, 4));
    if (kind == 1 || kind == 2) continue;
    double fx, fy;
    const int32_t far = far_node != 0 ? far_node : (old_node == pdi(p, 81) ? pdi(p, 82) : pdi(p, 81));
    fx = nd(far, 321), fy = nd(far, 322);
    const int16_t style = int16_t(pdi(p, 28));
    if ((style == 1 || style == 2) && old_node != 0) {
      int32_t first = 0, last = 0;
      GetPXY(p, &first, &last);
      const double R = vx(last, 803), A = vx(last, 804);
      const double c_old = std::hypot(fx - old_x, fy - old_y);
      const double c_new = std::hypot(fx - nd(new_node, 321), fy - nd(new_node, 322));
      double h = R * (1 - std::cos(A / 2));
      if (c_new < c_old) h = c_new * h / c_old;
      // Ends brought together leave no chord to bend: the arc keeps its
      // radius and angle rather than take a radius of 0 / 0.
      if (h > 0 && c_new > 0) {
        const double R2 = (4 * h * h + c_new * c_new) / (8 * h);
        const double A2 = 2 * CalcACos((R2 - h) / R2);
        if (journal != 0) Undo_Save_Vtx(last, new_step, 0);
        set_vx(last, 803, R2);
        set_vx(last, 804, A2);
      }
    }
    if (journal != 0) Undo_Save_Pipe(p, new_step, 0);
    // A valve keeps its opening and a well its coefficient: only a drawn
    // length is measured for them.
    if (length_answer == 6 && holds_length(p)) set_pd(p, 9, Measured_Link_Length(p));
    measure_drawn_length(p, DrawnMeasure::Plan);
    if (pd(p, 22) > 0) with_customers = true;
    set_pd(p, 32, 1);
    const int16_t att = Att_File_Type(1);
    if (att == 7 || att == 9) edit_seams().Update_Pipe_Seg_Lengths(p, Get_Pipe_Str(p, 43), 1, 1);
  }
  if (with_customers) {
    edit_prompt("Adjusting Service Lines...");
    nv::shell::Set_Busy_Pointer(-1);
    int16_t update = 1;
    for (int32_t i = 1; i <= count; ++i) {
      const int32_t p = list[size_t(i)];
      if (pd(p, 22) <= 0) continue;
      const int16_t E = new_node == pdi(p, 82) ? 2 : 1;
      for (int32_t c : customers_on(p)) {
        if (cdi(c, 419) == 2) continue;
        double x = cd(c, 406), y = cd(c, 407);
        if (cdi(c, 418) != 0) {
          const int32_t v = cdi(c, 451);
          x = vx(v, 803), y = vx(v, 804);
        }
        float z = float(cd(c, 435));
        int16_t seg = 0, segs = 0;
        edit_seams().Find_Pipe_Tap_Point(p, x, y, z, seg, segs, 0, 1, 0);
        if (journal != 0) Undo_Save_Cust(c, new_step, 0);
        set_cd(c, 416, x);
        set_cd(c, 417, y);
        if (cdi(c, 425) != 0 && att_flag != -1)
          Ask_Update_Service_Lengths(c, Get_Cust_Str(c, 422), att_flag, update);
        if (move_loads != 0) {
          const double L = cd(c, 421) * cd(c, 445) * cd(c, 426);
          const int16_t app = int16_t(cdi(c, 403));
          const int16_t df = int16_t(cdi(c, 427));
          if (app == E)
            Move_Node_Load(L, df, old_node, new_node, journal, new_step);
          else if (app == 3)
            Move_Node_Load(L / 2, df, old_node, new_node, journal, new_step);
        }
      }
    }
    nv::shell::Set_Busy_Pointer(0);
    GDI_Clear_CMD_Line();
  }
  nv::shell::Set_Solution_State(0);
}

}  // namespace nv::editor
