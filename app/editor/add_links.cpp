/*
 * Builds one link at a time: two ends are picked, the link is added between them, the prompts of
 * its kind fill its fields, and the end nodes are set to match. CMD_Add_Pipe drives this and the
 * other functions are its steps. Taps into existing pipes wait until the data entry is accepted,
 * so a cancel before that discards the new items without splitting a pipe. Dialog_Result carries
 * the outcome, 0 for added and -1 for given up, and CMD_Add_Multi_2Pt repeats on it.
 */
#include "editor/add_links.h"

#include <algorithm>
#include <cmath>

#include "base/main_window_hooks.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/edit_fields.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "editing/edit_seams.h"
#include "editing/entry_page.h"
#include "editing/undo_journal.h"
#include "editor/edit_commands.h"
#include "editor/insert_facility.h"
#include "editor/tap_pipe.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/node_location.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/view_settings.h"
#include "editwin/zoom_commands.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

int16_t& dialog() { return nv::shell::settings_globals().Dialog_Result; }

// A data prompt of the link's kind: false when cancelled.
bool ask(const std::string& label, const std::string& def, int16_t mode, const std::string& key,
         std::string& text) {
  // The answer is read before the command line is cleared, and text is filled even when the result
  // is false.
  edit_prompt(label, def, mode, key);
  const int16_t r = GDI_Mouse_Wait(0, 0, 0, 1, 0);
  text = edit_entry_line();
  GDI_Clear_CMD_Line();
  return r == 0;
}

// Points the shared active step at the caller's variable for one scope. The destructor restores
// the former pointer, so each early return of CMD_Add_Pipe is covered and no pointer to a finished
// caller's variable stays behind.
struct ActiveStep {
  int16_t* saved;
  explicit ActiveStep(int16_t& step) : saved(active_new_step()) { active_new_step() = &step; }
  ~ActiveStep() { active_new_step() = saved; }
};

}  // namespace

void journal_existing_ends(const LinkEnd& from, const LinkEnd& to, int16_t& new_step) {
  // A new link changes its existing end nodes' facility flags: kept first,
  // an undo gives them back as they were.
  if (from.created == 0 && from.node > 0) Undo_Save_Node(from.node, new_step, 0);
  // A link that starts and ends on the same existing node saves it once.
  if (to.created == 0 && to.node > 0 && to.node != from.node) Undo_Save_Node(to.node, new_step, 0);
}

void draw_temp_segment(double x1, double y1, float z1, double x2, double y2, float z2,
                       int16_t colour_setting) {
  PaintTarget& t = paint_target();
  const int16_t v = current_view();
  nv::platform::DrawDC* dc = t.view_dc ? t.view_dc(v) : nullptr;
  if (!dc) return;
  if (Get_View_Setting(122) != 0) {
    CalcIsoXY(x1, y1, z1, &x1, &y1);
    CalcIsoXY(x2, y2, z2, &x2, &y2);
  }
  // The width is at least 1, even where the view's setting is 0 or less.
  const auto pen =
      dc->CreatePen(0, std::max(1, Get_View_Whole(10)), uint32_t(Get_View_Whole(colour_setting)));
  const auto old = dc->SelectObject(pen);
  Draw_Picture_Segment(dc, x1, y1, x2, y2);
  // The old pen goes back first, because a pen must not be deleted while it is selected into the
  // drawing context.
  dc->SelectObject(old);
  dc->DeleteObject(pen);
  t.refresh_view(v);
}

void say_link_added(int32_t link) {
  static const char* const kKinds[] = {"Pipe", "Regulator", "Compressor", "Valve", "Well", "Fitting"};
  const int32_t kind = pdi(link, 4);
  nv::shell::Show_Status(std::string(kind >= 0 && kind <= 5 ? kKinds[kind] : "Pipe") + " Added - " +
                         pipe_named(link));
}

std::string last_end_default() { return wait_state().Default_Coords_Set != 0 ? GDI_Default_Coords() : ""; }

// Fills e afresh on each call, so a retry keeps nothing of the last pick. created comes back 0 for
// a node that already existed; on a cancel, a node made by the pick gets -1 in field 332 and
// e.node becomes 0. A tap_pipe without a tap is cleared, so later steps can rely on the two going
// together.
bool pick_link_end(const std::string& prompt, const std::string& def, int16_t band, bool first, LinkEnd& e) {
  e.node = 0, e.tap_pipe = 0, e.tap = 0, e.created = 1;
  int16_t status = 1;
  const int16_t ok = Pick_Node_Location(prompt, def, band, e.tap_pipe, e.node, e.x, e.y, e.z, status, e.tap,
                                        int16_t(first ? 1 : 0), 1, 0);
  e.created = status;
  if (ok != 1) {
    if (e.created != 0 && e.node > 0) set_nd(e.node, 332, -1);
    e.node = 0;
    return false;
  }
  if (e.tap == 0) e.tap_pipe = 0;
  return true;
}

// Passes local copies to CMD_Tap_Pipe, so the ends keep their own node and coordinates;
// CMD_Add_Pipe still needs to.x, to.y and to.z afterwards.
void tap_link_ends(LinkEnd& from, LinkEnd& to, int16_t& new_step) {
  for (LinkEnd* e : {&from, &to}) {
    if (e->tap == 0 || e->tap_pipe == 0) continue;
    int32_t pipe = e->tap_pipe, node = e->node;
    double x = 0, y = 0;
    float z = 0;
    CMD_Tap_Pipe(pipe, node, new_step, 0, x, y, z);
  }
}

// With option 21 off there is no pause, and the link counts as accepted.
bool new_link_data_entry(int32_t link, bool draw_line) {
  if (nv::model::graphic_settings().Drawing_Options[21] == 0) return true;
  if (draw_line) {
    const int32_t F = pdi(link, 81), T = pdi(link, 82);
    draw_temp_segment(nd(F, 321), nd(F, 322), float(nd(F, 313)), nd(T, 321), nd(T, 322), float(nd(T, 313)));
  }
  dialog() = 0;
  return New_Item_Data_Entry(link, 3, "Enter The New Pipe Data - Or Right-Click To Finish...", false) != -1;
}

// kind is 0 for a pipe, 1 regulator, 2 compressor, 3 valve, 4 well and 5 fitting. The new link's
// number is left in Last_Link, which CMD_Add_Multi_2Pt reads.
void CMD_Add_Pipe(int16_t& kind, int16_t& new_step) {
  if (nv::tables::Check_Default_Fac_Active(1) == 0) {
    dialog() = -1;
    return;
  }
  ActiveStep active(new_step);
  Cmd_Active() = 2;
  call_method("Grd_Close_Pipe_Page");
  call_method("Grd_Close_Node_Page");
  call_method("Grd_Close_Pipe_Page");
  editor_seams().Set_Node_Snap_Radius();
  WaitState& w = wait_state();
  LinkEnd from, to;
  int32_t link = 0;
  auto end = [&](int16_t result) {
    GDI_Clear_CMD_Line();
    dialog() = result;
    Cmd_Active() = 0;
    if (result != -1) nv::shell::Set_Solution_State(0);
  };
  // link is still 0 until Add_New_Pipe succeeds, so this serves before and after. The created
  // flags go along to tell new nodes from existing ones.
  auto discard = [&] {
    Discard_New_Items(from.created, from.node, to.created, to.node, link);
    end(-1);
  };
  // For these kinds From and To have fixed roles, so the prompts name them and no default location
  // is offered.
  const bool facility = kind == 1 || kind == 2 || kind == 4;
  for (bool restart = true; restart;) {
    restart = false;
    w.Band_Anchor = {0, 0, 0};
    const char* from_prompt = kind == 1   ? "From (Upstream) Node Location"
                              : kind == 2 ? "From (Suction/Upstream) Node Location"
                              : kind == 4 ? "From (Wellhead) Node Location"
                                          : "From Node Location";
    if (!pick_link_end(from_prompt, facility ? "" : last_end_default(), 0, true, from)) return end(-1);
    const char* to_prompt = kind == 1   ? "To (Downstream) Node Location"
                            : kind == 2 ? "To (Discharge/Downstream) Node Location"
                            : kind == 4 ? "To (Pipe) Node Location"
                                        : "To Node Location";
    for (;;) {
      if (!pick_link_end(to_prompt, facility ? "" : edit_state().Axis_Letters_Text, 1, false, to)) {
        Discard_New_Items(from.created, from.node, 0, 0, 0);
        return end(-1);
      }
      if (from.tap != 0 && to.tap != 0 && from.tap_pipe == to.tap_pipe) {
        nv::platform::msg_box("Cannot Tap The Same Pipe Twice", "Norvanta Warning...",
                              NV_MB_OK | NV_MB_CRITICAL);
        // The attempt is given up whole: the nodes it made go with it.
        Discard_New_Items(from.created, from.node, to.created, to.node, 0);
        restart = true;
        break;
      }
      w.Node_Snap_Radius = 0;
      edit_state().Poly_Points[0].Type = 0;
      journal_existing_ends(from, to, new_step);
      const int32_t r = Add_New_Pipe(from.node, to.node, 0, kind);
      if (r == -3) return discard();
      if (r == -1 || r == -2) {
        // Only the To node is given up here; the From end stays and the To prompt comes again. A
        // result of -3 abandons both ends.
        Discard_New_Items(0, 0, to.created, to.node, 0);
        continue;
      }
      link = r;
      break;
    }
  }
  Undo_Save_Pipe(link, new_step, 1);

  std::string text;
  auto cancelled = [&] { discard(); };
  if (kind == 1) {
    if (!ask("Regulator Size & Type", "Universal", 4, "REG", text)) return cancelled();
    set_pd_text(link, 7, text);
    std::string units;
    if (!ask("Set Pressure Units", pd_text(link, 15), 4, "PUS", units)) return cancelled();
    units = units.substr(0, 10);
    // The factor is needed before the pressure prompt, because the allowed range is worked out in
    // the chosen units. The range is that of the To node, whose pressure the regulator sets.
    const double factor = nv::shell::Get_Unit_Factor("PUS", units);
    double p = 0;
    if (!prompt_number("Set Pressure, " + units, "", 0, "", set_pressure_range(to.node, factor, "Regulator"),
                       p))
      return cancelled();
    std::string fac;
    if (!ask("Facility Type", std::to_string(default_code(9)), 5, "FACILITY", fac)) return cancelled();
    set_pd(link, 4, kind);
    // The entry chosen ("Psi") as the unit's records spell it.
    const std::string spelt = nv::shell::Unit_Spelling("PUS", units);
    set_pd_text(link, 10, spelt);
    set_pd(link, 94, factor);
    set_pd(link, 9, p);
    // Takes the code of the last list prompt, the facility type; a further list prompt placed
    // between the two would change what is stored.
    set_pd(link, 17, edit_seams().Prompt_List_Code());
    set_nd_text(to.node, 304, spelt);
    set_nd(to.node, 362, factor);
  } else if (kind == 2) {
    if (!ask("Compressor Size & Type", "Adiabatic", 4, "COMP", text)) return cancelled();
    set_pd_text(link, 7, text);
    std::string style;
    if (!ask("Control Style", "1", 5, "PCONTROL", style)) return cancelled();
    const int32_t code = edit_seams().Prompt_List_Code();
    double p = 0;
    std::string units;
    // Control style 0 asks for no pressure, and p stays 0.
    if (code != 0) {
      units = pd_text(link, 15);
      if (!prompt_number("Control Pressure, " + units, "", 0, "",
                         set_pressure_range(to.node, nv::shell::Get_Unit_Factor("PUS", units), "Compressor"),
                         p))
        return cancelled();
    }
    set_pd(link, 4, kind);
    set_pd_text(link, 10, units);
    set_pd(link, 94, nv::shell::Get_Unit_Factor("PUS", units));
    set_pd(link, 9, p);
    set_pd(link, 5, code);
  } else if (kind == 3) {
    if (!ask("Valve Size & Type", "", 4, "VALVE", text)) return cancelled();
    set_pd_text(link, 7, text);
    double opening = 0;
    if (!prompt_number("Valve Opening, %", "100", 0, "", valve_opening_range(), opening)) return cancelled();
    set_pd(link, 4, kind);
    set_pd(link, 9, opening);
  } else if (kind == 4) {
    if (!ask("Well Type", "Sample", 4, "WELL", text)) return cancelled();
    set_pd_text(link, 7, text);
    // Left unanswered, the wellhead's pressure is none.
    double p = 0;
    if (!prompt_number("Shut-In Pressure, " + nd_text(from.node, 304), "", 0, "",
                       node_pressure_range(nv::shell::Get_Unit_Factor("PUS", nd_text(from.node, 304))), p))
      p = 0;
    // A cancelled pressure prompt does not cancel the well, so the result it left is cleared
    // before the command goes on.
    dialog() = 0;
    set_pd(link, 9, 1);
    set_nd(from.node, 302, p);
  } else if (kind == 5) {
    if (!ask("Fitting Size & Type", "", 4, "FITTING", text)) return cancelled();
    set_pd_text(link, 7, text);
  }
  if (kind >= 1 && kind <= 5) {
    set_pd(link, 4, kind);
    // Given (0) or computed (1): pressure at 303, load at 306.
    static const int16_t flags[6][4] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0},
                                        {1, 0, 1, 0}, {0, 1, 1, 0}, {1, 0, 1, 0}};
    // The kind picks the row. A well (4) has 0, 1, 1, 0: the wellhead's pressure is given and its
    // load computed, while at the To node the pressure is computed and the load given. Row 0 is
    // there so that kind can index directly; plain pipes do not reach this block.
    set_nd(from.node, 303, flags[kind][0]);
    set_nd(from.node, 306, flags[kind][1]);
    set_nd(to.node, 303, flags[kind][2]);
    set_nd(to.node, 306, flags[kind][3]);
    set_nd(from.node, 332, 1);
    set_nd(to.node, 332, 1);
  }
  for (int32_t n : {from.node, to.node}) {
    // A negative factor in field 362 marks units that may still be replaced; a factor of 0 or more
    // is left alone. The new factor is stored negative again, so a later link can replace it too,
    // whereas a regulator's To node received its factor without the minus sign above.
    if (nd(n, 362) >= 0) continue;
    const std::string units = nv::tables::Fac_Pressure_Units(pdi(link, 17));
    set_nd_text(n, 304, units);
    set_nd(n, 362, -nv::shell::Get_Unit_Factor("PUS", units));
    set_nd(n, 332, 1);
  }
  // The last point at which the link can be cancelled. The taps follow it because discarding the
  // new items would not rejoin a pipe already split.
  if (!new_link_data_entry(link, true)) return discard();
  dialog() = 0;
  tap_link_ends(from, to, new_step);
  // The To point of this link, not the split point a tap left.
  edit_state().Last_End_Point = {to.x, to.y, to.z};
  w.Default_Coords_Set = 1;
  set_pd(link, 32, 1);
  set_nd(from.node, 332, 1);
  set_nd(to.node, 332, 1);
  edit_state().Last_Link = link;
  say_link_added(link);
  end(0);
}

// kind and step are new on each pass, so each pipe starts an undo step of its own. Option 30 is
// held at 0 for the run, so each finished pipe is drawn here with its end nodes. The run ends when
// a pipe is cancelled.
void CMD_Add_Multi_2Pt() {
  int32_t& repaint = nv::model::graphic_settings().Drawing_Options[30];
  const int32_t kept = repaint;
  repaint = 0;
  dialog() = 0;
  while (dialog() == 0) {
    int16_t kind = 0, step = 1;
    CMD_Add_Pipe(kind, step);
    if (dialog() != 0) break;
    const int32_t link = edit_state().Last_Link;
    Draw_Pipe_With_Nodes(link, pdi(link, 81), pdi(link, 82));
  }
  repaint = kept;
}

}  // namespace nv::editor
