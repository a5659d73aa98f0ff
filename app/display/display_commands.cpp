#include "display/display_commands.h"

#include <QApplication>
#include <QLabel>

#include "base/file_locks.h"
#include "base/form_placement.h"
#include "base/geometry_helpers.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "data/attributes/att_types.h"
#include "data/attributes/attach.h"
#include "display/Legend.h"
#include "display/SetColor.h"
#include "display/SetText.h"
#include "display/colour_by_value.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editor/SetFuzzy.h"
#include "editwin/GDI.h"
#include "editwin/command_table.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/typed_point.h"
#include "editwin/view_extents.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

int16_t& dialog() { return nv::shell::settings_globals().Dialog_Result; }
auto& drawing_options() { return nv::model::graphic_settings().Drawing_Options; }

void refresh_current_view() {
  if (paint_target().refresh_view) paint_target().refresh_view(current_view());
}

// A modal dialog of the editor: the wheel hook keeps still meanwhile.
template <class F>
void modal(F&& show) {
  wait_state().Modal_Dialog_Shown = 1;
  show();
  wait_state().Modal_Dialog_Shown = 0;
}

}  // namespace

void CMD_Display_Background() {
  // With no layer the switch would change nothing that shows.
  if (!or_say(layer_count() > 0, " No Background Image Is Attached")) return;
  if (Get_View_Setting(27) != 0) {
    Set_View_Setting(27, 0);
    if (paint_target().clear_view) paint_target().clear_view(current_view(), Get_View_Whole(5));
  } else {
    Set_View_Setting(27, 1);
  }
}

void CMD_Display_Crosshairs() {
  if (drawing_options()[59] == 1) {
    drawing_options()[59] = 0;
    refresh_current_view();
  } else {
    drawing_options()[59] = 1;
  }
}

void CMD_Display_Customers() {
  Set_View_Setting(32, Get_View_Setting(32) == 0 ? -1 : 0);
  Paint_Image(1, 0);
}

void CMD_Feature_Snap() {
  const bool on = Get_View_Setting(7) != 0;
  Set_View_Setting(7, on ? 0 : -1);
  if (GDI* g = gdi()) {
    g->IMG[51]->setVisible(!on);
    g->IMG[50]->setVisible(on);
  }
  if (Cmd_Active() != 0) {
    editor_seams().Set_Node_Snap_Radius();
    refresh_current_view();
  }
}

void CMD_Text_Settings() {
  modal([] { Show_SetText(); });
  if (dialog() == 0) Paint_Image(1, 0);
}

void Apply_Color_Settings_Result(int16_t result) {
  int16_t new_step = 1;
  switch (result) {
    case 1: {
      nv::shell::Set_Busy_Pointer(-1);
      const int32_t pipe_colour = Get_View_Whole(2), symbol_colour = Get_View_Whole(9);
      for (int32_t r = 1, n = pipe_count(); r <= n; ++r) {
        Undo_Save_Pipe(r, new_step, 0);
        SetColorPXY(r, pipe_colour, symbol_colour, 0);
      }
      for (int32_t r = 1, n = node_count(); r <= n; ++r) {
        Undo_Save_Node(r, new_step, 0);
        SetColorNXY(r, Get_View_Whole(1));
      }
      for (int32_t r = 1, n = cust_count(); r <= n; ++r) {
        Undo_Save_Cust(r, new_step, 0);
        SetColorCXY(r, Get_View_Whole(31));
      }
      paint_state().Color_Reset_Flags = {1, 1, 1};
      Picture_Recoloured(-1);
      nv::shell::Set_Busy_Pointer(0);
      Paint_Image(1, 0);
      break;
    }
    case 2: {
      nv::shell::Set_Busy_Pointer(-1);
      EditorSeams& s = editor_seams();
      const int32_t c = Get_View_Whole(11);
      const std::vector<int32_t>& set = pick_state().Selection_Set;
      const int32_t n = set.empty() ? 0 : std::min<int32_t>(set[0], int32_t(set.size()) - 1);
      // The query's kinds: 1 pipes, 2 nodes, 10 customers.
      const int16_t kind = s.Query_Item_Kind == 1    ? 0
                           : s.Query_Item_Kind == 2  ? 300
                           : s.Query_Item_Kind == 10 ? 400
                                                     : -1;
      for (int32_t i = 1; i <= n; ++i) Set_Item_Colour(kind, set[size_t(i)], c, new_step);
      if (n > 0) Picture_Recoloured(kind);
      s.Selection_Kind = 0;
      nv::shell::Set_Busy_Pointer(0);
      Paint_Image(1, 0);
      break;
    }
    case 3:
      Apply_Color_By_Value(new_step);
      // The user asked to see the kind coloured: one the view does not draw
      // is shown (the legend told of colours the picture did not show).
      if (paint_state().Coded_Kind == 300 && Get_View_Setting(109) == 0) Set_View_Setting(109, 1);
      if (paint_state().Coded_Kind == 400 && Get_View_Setting(32) == 0) Set_View_Setting(32, -1);
      // The legend builds its rows when it loads: reopen it on the new ranges.
      if (nv::shell::form_placement_state().Form_Table[nv::shell::kFormLegend].open == 1) {
        unload_legend();
        Show_Legend_If_Set();
      }
      Update_Color_Legend_Text(new_step);
      Paint_Image(1, 0);
      break;
    case 4:
      Save_Current_Colors();
      break;
    default:
      break;
  }
}

void CMD_Color_Settings() {
  modal([] { Show_SetColor(); });
  QApplication::processEvents();
  Apply_Color_Settings_Result(dialog());
}

void CMD_ResetColor(int16_t kind, int16_t undo, int16_t& new_step) {
  editor_seams().Grd_Show_Settings_Page(1);
  nv::shell::Set_Busy_Pointer(-1);
  std::vector<int32_t>& set = pick_state().Selection_Set;
  set.assign(1, 0);
  const int32_t n = kind == 0 ? pipe_count() : kind == 300 ? node_count() : kind == 400 ? cust_count() : 0;
  for (int32_t r = 1; r <= n; ++r) {
    if (kind == 0 && GetPdtChanged(r) == -1) continue;
    set.push_back(r);
  }
  set[0] = int32_t(set.size()) - 1;
  nv::shell::Set_Busy_Pointer(0);
  Reset_Selection_Colors(kind, undo, new_step);
}

void CMD_ResetColorAll() {
  int16_t new_step = 1;
  for (int16_t kind : {int16_t(0), int16_t(300), int16_t(400)}) CMD_ResetColor(kind, 1, new_step);
  // Run from the colour and trace settings' buttons too: its undo names it.
  if (new_step == 0) Name_Undo_Step(163);
}

void CMD_Save_Colors() { Save_Current_Colors(); }

void CMD_Goto_XY() {
  const bool degrees = nv::shell::is_geographic_units(nv::shell::model_values().Coord_Units);
  WaitState& w = wait_state();
  int16_t status = 0;
  do {
    edit_prompt(degrees ? "Longitude, Latitude Values" : "X,Y Coordinates");
    dialog() = 0;
    if (GDI_Mouse_Wait(0, 0, 0, -1, 0) != 0) return;
    Parse_Typed_Point(w.Entered_Point.X, w.Entered_Point.Y, w.Entered_Point.Z, status, 1, 38, 0);
    // A No to trying again ends the command; it is no point to go to.
    if (dialog() == -1) return;
  } while (status != 0);
  GDI_Clear_CMD_Line();
  Pan_View_To_Point(w.Entered_Point.X, w.Entered_Point.Y, 0);
}

void CMD_Regenerate() {
  if (nv::platform::msg_box(
          "Regenerating The Model From The Original Data Files Will Lose Any Changes - Really "
          "Continue And Lose Changes...",
          "Norvanta Warning...", NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES) {
    dialog() = -1;
    return;
  }
  for (int16_t kind : {int16_t(0), int16_t(2), int16_t(1)}) nv::data::Close_Att_DB(kind, 1);
  nv::model::Hold_Header_Open(0);
  nv::shell::model_file_calls().Open_Model(1, 1);
  if (nv::shell::settings_globals().Current_Model.empty()) return;
  paint_state().Color_Reset_Flags = {1, 1, 1};
  if (GDI* g = gdi()) {
    g->First_Paint_Pending = 1;
    g->Graphics_Pending = 1;
    g->Form_Paint();
  }
}

void bind_display_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  auto put = [&m](const char* name, std::function<void(MethodCall&)> f) {
    if (!m.count(name)) m[name] = std::move(f);
  };
  put("CMD_Display_Background", [](MethodCall&) { CMD_Display_Background(); });
  put("CMD_Display_Crosshairs", [](MethodCall&) { CMD_Display_Crosshairs(); });
  put("CMD_Display_Customers", [](MethodCall&) { CMD_Display_Customers(); });
  put("CMD_Feature_Snap", [](MethodCall&) { CMD_Feature_Snap(); });
  put("CMD_Text_Settings", [](MethodCall&) { CMD_Text_Settings(); });
  put("CMD_Color_Settings", [](MethodCall&) { CMD_Color_Settings(); });
  put("CMD_ResetColor", [](MethodCall& c) {
    c.args.resize(3, 0);
    int16_t step = int16_t(c.args[2]);
    CMD_ResetColor(int16_t(c.args[0]), int16_t(c.args[1]), step);
    c.args[2] = step;
  });
  put("CMD_ResetColorAll", [](MethodCall&) { CMD_ResetColorAll(); });
  // (kind, journal, new step) over Selection_Set: the trace commands.
  put("Reset_Selection_Colors", [](MethodCall& c) {
    c.args.resize(3, 0);
    int16_t step = int16_t(c.args[2]);
    Reset_Selection_Colors(int16_t(c.args[0]), int16_t(c.args[1]), step);
    c.args[2] = step;
  });
  put("CMD_Save_Colors", [](MethodCall&) { CMD_Save_Colors(); });
  put("CMD_Goto_XY", [](MethodCall&) { CMD_Goto_XY(); });
  put("CMD_Regenerate", [](MethodCall&) { CMD_Regenerate(); });
  put("Legend_Unload", [](MethodCall&) { unload_legend(); });
}

}  // namespace nv::editor
