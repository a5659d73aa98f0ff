#include "editor/pipe_vertices.h"

#include <algorithm>
#include <cmath>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editing/highlight.h"
#include "editing/service_adjust.h"
#include "editing/undo_journal.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/rubber_band.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr const char* kError = "Norvanta Error...";
void error(const std::string& t) { nv::platform::msg_box(t, kError, NV_MB_OK | NV_MB_CRITICAL); }
int16_t& dialog() { return nv::shell::settings_globals().Dialog_Result; }

void unset_marker(int32_t pipe, int32_t v, int16_t& new_step) {
  if (int32_t(vx(v, 802)) != 2) return;
  call_method("Set_Att_Marker", {0, 1, double(pipe), double(v), 2, double(new_step)});
}

// Both ends with the pipe's own positions, the service-line pass told not
// to measure the length again (it was measured here or is kept).
void follow_ends(int32_t pipe, int16_t answer, int16_t journal, int16_t& new_step) {
  int16_t step = new_step;
  set_band_pipe(pipe);
  int16_t move = 0, att = -1;
  int32_t far = 0;
  for (int32_t code : {81, 82}) {
    int32_t n = pdi(pipe, code);
    double x = nd(n, 321), y = nd(n, 322);
    Adjust_Service_Lines(answer, x, y, n, n, move, far, journal, step, att);
  }
  if (new_step >= 0) new_step = step;
}

// The shared body: keeps the run's records not in `dead`, appends them as
// the new run, kills the old one.
int32_t rewrite_without(int32_t pipe, const std::vector<int32_t>& dead, int16_t update_length,
                        int16_t& new_step) {
  nv::shell::Set_Busy_Pointer(-1);
  int32_t first = 0, last = 0;
  GetPXY(pipe, &first, &last);
  const int32_t n = int32_t(vx(0, 807));
  if (last > first) ReallocVtx(n + (last - first));
  // Only a length is measured again: a facility's set pressure, opening or
  // coefficient stays what it is whatever its shape.
  const bool measure = update_length != 0 && holds_length(pipe);
  int32_t k = 0;
  for (int32_t i = first; i >= 1 && i <= last; ++i) {
    if (std::find(dead.begin(), dead.end(), i) == dead.end()) {
      CopyVtx(i, n + k + 1);
      ++k;
    }
    if (new_step >= 0) Undo_Save_Vtx(i, new_step, 0);
    KillVtx(i);
  }
  if (new_step >= 0) Undo_Save_Pipe(pipe, new_step, 0);
  if (k == 0) {
    set_pd(pipe, 28, 0);
    UpdatePXY(pipe, 0, 0, 0);
  } else {
    UpdatePXY(pipe, n + 1, n + k, 0);
  }
  // Measured along the new run by the one rule a move measures by.
  if (measure) set_pd(pipe, 9, Measured_Link_Length(pipe));
  set_pd(pipe, 32, 1);
  // The customers' new taps are journaled with the rest: undone, the pipe
  // gets its old shape back and they must get their old taps on it.
  follow_ends(pipe, update_length != 0 ? int16_t(1) : int16_t(0), int16_t(new_step >= 0 ? 1 : 0), new_step);
  set_vx(0, 807, n + k);
  nv::shell::Set_Busy_Pointer(0);
  return 0;
}

}  // namespace

int32_t Drop_Link_Vertices_If_Facility(int32_t link, int16_t& new_step) {
  if (link < 1 || pdi(link, 4) == 0 || GetPdtChanged(link) < 0) return 0;   // a pipe, or a deleted link
  if (const int32_t style = pdi(link, 28); style == 1 || style == 2) return 0;  // an arc's own record
  int32_t first = 0, last = 0;
  GetPXY(link, &first, &last);
  if (first < 1 || last < first) return 0;
  int32_t dropped = 0;
  for (int32_t i = first; i <= last; ++i)
    if (int32_t(vx(i, 801)) == pdi(link, 1)) {
      if (new_step >= 0) Undo_Save_Vtx(i, new_step, 0);
      KillVtx(i);
      ++dropped;
    }
  if (new_step >= 0) Undo_Save_Pipe(link, new_step, 0);
  UpdatePXY(link, 0, 0, 0);
  set_pd(link, 28, 0);
  return dropped;
}

void Say_Facility_Vertices_Dropped(int32_t count) {
  if (count <= 0) return;
  nv::platform::msg_box(std::to_string(count) + (count == 1 ? " Vertex Was" : " Vertices Were") +
                            " Dropped From The Link Made A Facility - A Facility Takes No Vertex...",
                        "Norvanta Message...", NV_MB_OK | NV_MB_INFORMATION);
}

int32_t Drop_Facility_Vertices(int16_t& new_step) {
  int32_t dropped = 0;
  const int32_t links = pdi(0, 100);
  for (int32_t p = 1; p <= links; ++p) dropped += Drop_Link_Vertices_If_Facility(p, new_step);
  return dropped;
}

int32_t Drop_Facility_Vertices() {
  int16_t unjournaled = -1;
  return Drop_Facility_Vertices(unjournaled);
}

int32_t Delete_Pipe_Vertex(int32_t& pipe, int32_t& vertex, int16_t update_length, int16_t& new_step) {
  if (pipe == 0) {
    pipe = FindPipeByID(int32_t(vx(vertex, 801)));
    if (pipe <= 0) {
      pipe = 0;
      nv::shell::Set_Busy_Pointer(0);
      return -1;
    }
  }
  if (int32_t(vx(vertex, 801)) != pdi(pipe, 1)) return -2;
  unset_marker(pipe, vertex, new_step);
  return rewrite_without(pipe, {vertex}, update_length, new_step);
}

int16_t Delete_Pipe_Vertices(int32_t& pipe, const std::vector<int32_t>& list, int32_t count,
                             int16_t update_length, int16_t& new_step) {
  std::vector<int32_t> dead;
  // Every listed vertex is checked first: a mismatch stops the work before
  // any marker is unset, so a refused call changes nothing.
  for (int32_t i = 1; i <= count && size_t(i) < list.size(); ++i) {
    const int32_t v = list[size_t(i)];
    if (pipe == 0) {
      pipe = FindPipeByID(int32_t(vx(v, 801)));
      if (pipe <= 0) {
        pipe = 0;
        return -1;
      }
    }
    if (int32_t(vx(v, 801)) != pdi(pipe, 1)) return -2;
    dead.push_back(v);
  }
  for (int32_t v : dead) unset_marker(pipe, v, new_step);
  return int16_t(rewrite_without(pipe, dead, update_length, new_step));
}

}  // namespace nv::editor

namespace nv::editor {
namespace {

int16_t wait_pick(int16_t band = 0) { return GDI_Mouse_Wait(band, 2, 0, 1, 0); }

// The length answer of a move: Yes without asking when the option says so.
int16_t length_answer(bool with_cancel) {
  if (nv::model::graphic_settings().Drawing_Options[38] != 0) return NV_ID_YES;
  return int16_t(nv::platform::msg_box("Update Pipe Length...", "Norvanta Message...",
                                       (with_cancel ? NV_MB_YESNOCANCEL : NV_MB_YESNO) | NV_MB_QUESTION));
}

bool same_xy(double x1, double y1, double x2, double y2) { return x1 == x2 && y1 == y2; }

// The typed or clicked point of the last wait; false when it was refused.
bool entered_point(double& x, double& y, float& z, int16_t command) {
  int16_t status = 0;
  z = float(nv::shell::Cell_Number(typed_point_state().Z_Text));
  Parse_Typed_Point(x, y, z, status, 0, command, 0);
  return status == 0 && dialog() != -1;
}

void temp_marker(int32_t v) {
  PaintTarget& t = paint_target();
  const int16_t view = current_view();
  nv::platform::DrawDC* dc = t.view_dc ? t.view_dc(view) : nullptr;
  if (!dc) return;
  DrawTempSym(dc, t.view_window(view), vx(v, 803), vx(v, 804), 5, float(Get_View_Setting(0) / 10), 0, 0);
  t.refresh_view(view);
}

}  // namespace

void CMD_Add_Vtx() {
  int16_t step = 1;
  WaitState& w = wait_state();
  for (;;) {
    int32_t pipe = 0;
    if (Pick_Pipe(1, pipe, "Select Pipe To Add Vertex To...", "", 1, 1) == 0) return;
    // A facility is drawn from node to node: a vertex would be kept in its
    // files, never drawn, and no pick could reach it to delete it.
    if (pdi(pipe, 4) != 0) {
      error(kFacilityTakesNoVertex);
      Hilit_Pipe_Off(pipe, 1);
      continue;
    }
    const int16_t style = int16_t(pdi(pipe, 28));
    if (style != 0 && style != 4) {
      error("Selected Pipe Cannot Be Modified...");
      Hilit_Pipe_Off(pipe, 1);
      continue;
    }
    for (;;) {
      edit_prompt("New Vertex Location");
      if (wait_pick() != 0) {
        Hilit_Pipe_Off(pipe, 1);
        return;
      }
      double x = w.Click_Point.X, y = w.Click_Point.Y;
      float z = 0;
      if (!entered_point(x, y, z, 88)) {
        if (dialog() == -1) {
          Hilit_Pipe_Off(pipe, 1);
          return;
        }
        continue;
      }
      const int32_t F = pdi(pipe, 81), T = pdi(pipe, 82);
      if (x == 0 || y == 0 || same_xy(x, y, nd(F, 321), nd(F, 322)) ||
          same_xy(x, y, nd(T, 321), nd(T, 322))) {
        error("Bad Vertex Location - Try Again...");
        continue;
      }
      double tx = x, ty = y;
      float tz = z;
      int16_t seg = 1, segs = 1;
      edit_seams().Find_Pipe_Tap_Point(pipe, tx, ty, tz, seg, segs, 0, 0, 0);
      Undo_Save_Pipe(pipe, step, 0);
      const int32_t id = pdi(pipe, 1);
      const int32_t n = int32_t(vx(0, 807));
      int32_t first = 0, last = 0;
      GetPXY(pipe, &first, &last);
      auto write = [&](int32_t r) {
        set_vx(r, 801, id);
        set_vx(r, 802, 0);
        set_vx(r, 803, x);
        set_vx(r, 804, y);
        set_vx(r, 805, z);
      };
      int32_t new_last = n + 1;
      if (style == 0 || first < 1 || last < first) {
        ReallocVtx(n + 1);
        write(n + 1);
        set_pd(pipe, 28, 4);
      } else {
        bool dup = false;
        for (int32_t v = first; v <= last; ++v)
          if (same_xy(vx(v, 803), vx(v, 804), x, y)) dup = true;
        if (dup) {
          error("Bad Vertex Location - Try Again...");
          continue;
        }
        const int32_t k = last - first + 2;
        const int32_t at = std::clamp<int32_t>(seg, 1, k);
        ReallocVtx(n + k);
        int32_t old = first;
        for (int32_t i = 1; i <= k; ++i) {
          if (i == at) {
            write(n + i);
            continue;
          }
          CopyVtx(old, n + i);
          Undo_Save_Vtx(old, step, 0);
          KillVtx(old);
          ++old;
        }
        new_last = n + k;
      }
      set_pd(pipe, 32, 1);
      UpdatePXY(pipe, n + 1, new_last, 0);
      set_vx(0, 807, new_last);
      set_band_pipe(pipe);
      int16_t answer = 6, move = 0, journal = 1, att = 1;
      int32_t node = F, far = 0;
      double ox = nd(F, 321), oy = nd(F, 322);
      Adjust_Service_Lines(answer, ox, oy, node, node, move, far, journal, step, att);
      nv::shell::Set_Solution_State(0);
      Hilit_Pipe_Off(pipe, 1);
      return;
    }
  }
}

void CMD_Move_Vtx(int32_t& pipe, int32_t& vertex) {
  editor_seams().Grd_Show_Settings_Page(0);
  int16_t step = 1;
  WaitState& w = wait_state();
  int32_t v = editor_seams().Get_Panel_Item(6);
  if (v == 0) v = vertex;
  for (;;) {
    if (v == 0) {
      edit_prompt("Select Polyline Pipe Vertex To Move...");
      if (wait_pick() != 0) return;
      v = FindVTXY(1, w.Click_Point.X, w.Click_Point.Y);
      if (v == 0) {
        CMD_CANCEL();
        return;
      }
      pipe = 0;
    }
    w.Band_Anchor = {vx(v, 803), vx(v, 804), float(vx(v, 805))};
    w.Entered_Point.Z = float(vx(v, 805));
    if (pipe == 0) pipe = FindPipeByID(int32_t(vx(v, 801)));
    if (pipe <= 0) return;
    if (GetFacActivePipe(pipe) == 0) {
      nv::platform::msg_box(
          "The Pipe Associated With The Selected Vertex Is Not Active - Select Another Pipe...",
          "Norvanta Warning...", NV_MB_OK | NV_MB_EXCLAMATION);
      v = 0;
      continue;
    }
    break;
  }
  int32_t first = 0, last = 0;
  GetPXY(pipe, &first, &last);
  const int32_t F = pdi(pipe, 81), T = pdi(pipe, 82);
  Set_Vertex_Band_Points(v, first, last, nd(F, 321), nd(F, 322), float(nd(F, 313)), nd(T, 321), nd(T, 322),
                         float(nd(T, 313)));
  double x = 0, y = 0;
  float z = 0;
  // The Z a point is given where the pick gives none (a click in a plan
  // view, the Z prompt's first offer) is the vertex's own: a move keeps it.
  typed_point_state().Z_Text = nv::shell::Num_To_Dll_Text(vx(v, 805));
  for (;;) {
    edit_prompt("New Vertex Location");
    if (wait_pick(10) != 0) return;
    if (entered_point(x, y, z, 73)) break;
    if (dialog() == -1) return;
  }
  Undo_Save_Vtx(v, step, 0);
  set_vx(v, 803, x);
  set_vx(v, 804, y);
  set_vx(v, 805, z);
  set_band_pipe(pipe);
  int16_t answer = length_answer(false), move = 0, journal = 1, att = 1;
  int32_t far = 0;
  for (int32_t node : {F, T}) {
    double ox = nd(node, 321), oy = nd(node, 322);
    int32_t n = node;
    Adjust_Service_Lines(answer, ox, oy, n, n, move, far, journal, step, att);
  }
  if (answer == NV_ID_YES) nv::shell::Set_Solution_State(0);
  Paint_Image(1, 1);
}

void CMD_Del_Vtx() {
  int16_t step = 1;
  WaitState& w = wait_state();
  int32_t pipe = 0;
  int32_t v = editor_seams().Get_Panel_Item(6);
  if (v != 0) {
    pipe = FindPipeByID(int32_t(vx(v, 801)));
    if (pipe <= 0) return;
  } else {
    for (;;) {
      pipe = 0;
      if (Pick_Pipe(1, pipe, "Select Pipe To Delete Vertex From...", "", 1, 1) == 0) return;
      if (pdi(pipe, 28) == 4) break;
      error("Selected Pipe Cannot Be Modified...");
      Hilit_Pipe_Off(pipe, 1);
    }
    for (;;) {
      edit_prompt("Select A Vertex...");
      if (wait_pick() != 0) {
        Hilit_Pipe_Off(pipe, 1);
        return;
      }
      v = FindVTXYAssoc(pipe, 1, w.Click_Point.X, w.Click_Point.Y);
      if (v > 0 && int32_t(vx(v, 801)) == pdi(pipe, 1)) break;
      nv::platform::beep();
    }
  }
  const int16_t a = length_answer(true);
  if (a == NV_ID_CANCEL) {
    Hilit_Pipe_Off(pipe, 1);
    return;
  }
  Delete_Pipe_Vertex(pipe, v, int16_t(a == NV_ID_YES ? 1 : 0), step);
  Hilit_Pipe_Off(pipe, 1);
}

void CMD_Straighten_Pipe() {
  int16_t step = 1;
  WaitState& w = wait_state();
  int32_t pipe = 0;
  for (;;) {
    pipe = 0;
    if (Pick_Pipe(1, pipe, "Select A Polyline Pipe To Straighten...", "", 1, 1) == 0) return;
    if (pdi(pipe, 28) == 4) break;
    error("Selected Pipe Cannot Be Changed...");
    Hilit_Pipe_Off(pipe, 1);
  }
  const int32_t id = pdi(pipe, 1);
  auto pick_vertex = [&](const char* prompt, int32_t& v) {
    edit_prompt(prompt);
    if (wait_pick() != 0) return -1;
    v = FindVTXYAssoc(pipe, 1, w.Click_Point.X, w.Click_Point.Y);
    return (v > 0 && int32_t(vx(v, 801)) == id) ? 1 : 0;
  };
  for (;;) {
    int32_t a = 0, b = 0;
    int r = pick_vertex("Select Starting Vertex...", a);
    if (r < 0) break;
    if (r == 0) {
      nv::platform::beep();
      continue;
    }
    temp_marker(a);
    bool restart = false;
    for (;;) {
      r = pick_vertex("Select The Ending Vertex...", b);
      if (r < 0) {
        Hilit_Pipe_Off(pipe, 1);
        return;
      }
      if (r == 1) break;
      nv::platform::beep();
      if (b == 0) {
        restart = true;
        break;
      }
    }
    if (restart) continue;
    temp_marker(b);
    const int32_t q =
        nv::platform::msg_box("Remove Selected & Intermediate Vertices...", "Norvanta Message...",
                              NV_MB_YESNOCANCEL | NV_MB_QUESTION | NV_MB_DEFBUTTON2);
    if (q == NV_ID_CANCEL) break;
    if (q == NV_ID_NO) {
      Paint_Image(0, 0);
      continue;
    }
    const int16_t len = length_answer(true);
    if (len == NV_ID_CANCEL) break;
    std::vector<int32_t> list{0};
    for (int32_t v = std::min(a, b); v <= std::max(a, b); ++v) list.push_back(v);
    list[0] = int32_t(list.size()) - 1;
    Delete_Pipe_Vertices(pipe, list, list[0], int16_t(len == NV_ID_YES ? 1 : 0), step);
    break;
  }
  Hilit_Pipe_Off(pipe, 1);
}

void CMD_Edit_Vtx(int16_t select, int32_t& vertex) {
  editor_seams().Grd_Show_Settings_Page(0);
  WaitState& w = wait_state();
  while (vertex == 0) {
    if (select != 0) {
      edit_prompt("Select A Polyline Pipe Vertex...");
      if (wait_pick() != 0) return;
    }
    vertex = FindVTXY(1, w.Click_Point.X, w.Click_Point.Y);
    if (vertex != 0) break;
    nv::platform::beep();
    if (select == 0) return;
  }
  editor_seams().Show_Item_In_Data_Panel(vertex, 6, 1);
}

}  // namespace nv::editor
