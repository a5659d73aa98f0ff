// The views' mouse: a press answers the wait with Click_State, a move keeps
// the status line and the hint and starts drags, a release ends drags,
// opens the item under the pointer when no command runs, and repeats the
// last command on a right click.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cctype>

#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editwin/GDI.h"
#include "editwin/command_router.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/toolbar.h"
#include "editwin/view_extents.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "platform/num_text.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

auto& options() { return nv::model::graphic_settings().Drawing_Options; }
int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }

std::string number(double v) { return nv::tables::format_number(v, nv::shell::Get_Num_Format(15)); }

int16_t upper(int16_t key) { return int16_t(std::toupper(key & 0xFF)); }

}  // namespace

bool Held_Click_Letter(int key) {
  switch (upper(int16_t(key))) {
    case 'C':
    case 'T':
    case 'N':
    case 'P':
    case 'V':
    case 'G':
    case 'W':  // a command's pick reads W (and P) held with its click
      return true;
    default:
      return false;
  }
}

void GDI::PICT_MouseDown(int16_t, int16_t Button, int16_t Shift, float X, float Y) {
  held_letter_.clear();  // the letter held was the click's
  WaitState& w = wait_state();
  CommandState& c = command_state();
  w.Click_Point.PX = X;
  w.Click_Point.PY = Y;
  w.Click_Point.X = Screen_To_World_X(X);
  w.Click_Point.Y = Screen_To_World_Y(Y);
  if (w.Middle_Button_Down != 0) return;
  if (c.Running_Cmd != 0) w.Press_In_Command = 1;
  // A prompt for a typed value shows no pick pointer on the view: a left
  // click there is no answer to it (it once ended the prompt on the value
  // offered). The prompt waits on, and its entry keeps the keys.
  if (Button == 1 && w.Wait_Depth > 0 && c.Multi_Pick_Loop == 0 && current_picture() &&
      current_picture()->pointer() == 0) {
    if (GDI_TXT->isVisible()) GDI_TXT->setFocus();
    return;
  }
  if (Button == 1) {
    int16_t state = 1;
    switch (Shift) {
      case 1:
        state = 4;
        break;
      case 2:
        state = 6;
        break;
      case 3:
        state = 7;
        break;
      case 4:
        state = 5;
        break;
      case 5:
        state = 9;
        break;
      case 6:
        state = 8;
        break;
      default: {
        // The held key is used up by a command's pick; at idle the release
        // still needs it (P opens the pipe under the pointer).
        const int16_t k = upper(w.Held_Key);
        const bool use_up = c.Running_Cmd != 0;
        if (w.Held_Key > 0 && k == 'P') {
          state = 9;
          if (use_up) w.Held_Key = 0;
        } else if (w.Held_Key > 0 && k == 'W') {
          state = 4;
          if (use_up) w.Held_Key = 0;
        }
        break;
      }
    }
    // A grip of the item the last idle click highlighted.
    const EditorSeams& s = editor_seams();
    if ((Shift == 0 || Shift == 7) && s.Hilit_Kind >= 0 && s.Hilit_Record != 0 && c.Running_Cmd == 0 &&
        editor_seams().Start_Grip_Edit(current_view(), w.Click_Point.X, w.Click_Point.Y) != 0)
      return;
    if (w.Pick_Wait_Flag == -1) {
      w.Pick_Wait_Flag = 0;
      return;
    }
    w.Click_State = state;
    w.Click_On_View = 1;
    return;
  }
  if (c.Multi_Pick_Loop != 0) {
    dialog_result() = 45;
    w.Click_State = 1;
  } else {
    w.Click_State = 2;
  }
}

void GDI::build_status_text(double wx, double wy) {
  const int16_t v = current_view();
  std::string text;
  if (view_setting(122, v) != 0) {
    double x = 0, y = 0;
    CalcXYIso(wx, wy, 0, &x, &y);
    text = " X = " + number(x) + "  Y = " + number(y) + "  Z = " + number(0);
  } else if (paint_state().Tab_Settings_Copy[20] != 0) {
    text = " X = " + number(wx) + "  Y = " + number(wy);
  } else if (nv::shell::model_values().Coord_Unit_Factor == -1) {
    wy = editor_seams().Web_LL_Coord(wy, v);
    text = " X (Lon) = " + number(wx) + "  Y (Lat) = " + number(wy);
  } else {
    text = " X = " + number(wx) + "  Y = " + number(wy);
  }
  const int ortho = view_whole(14, v);
  if (ortho == 1) text += "  |  Ortho On";
  if (ortho == 2) text += "  |  Ortho Plus On";
  if (ortho == 3) text += "  |  Flat Iso On";
  if (nv::shell::startup_globals().GeoMap_On != 0) {
    const int16_t level = paint_state().Web_Map_Zoom_Level;
    if (level < 0)
      text += "  |  Zoom Level = Out-of-range";
    else if (level > editor_seams().Web_Map_Max_Zoom)
      text += "  |  Zoom Level = " + std::to_string(level) + " (Out-of-range)";
    else
      text += "  |  Zoom Level = " + std::to_string(level);
  }
  if (nv::shell::helper_globals().Mouse_Pointer == nv::shell::kPointerHourglass) {
    nv::shell::helper_globals().Editor_Hint_Text = "Working - Please Wait...";
  } else {
    PNL0->setText(QString::fromLatin1(text));
  }
}

void GDI::PICT_MouseMove(int16_t, int16_t Button, int16_t, float X, float Y) {
  WaitState& w = wait_state();
  CommandState& c = command_state();
  ViewPicture* pict = current_picture();
  w.Wheel_Zoom_Armed = 1;
  w.Last_Pointer_Pos.X = X;
  w.Last_Pointer_Pos.Y = Y;
  const double wx = Screen_To_World_X(X), wy = Screen_To_World_Y(Y);
  if (nv::shell::helper_globals().Busy_Flag != 0) return;
  if (w.Middle_Button_Down != 0) {
    Button = -1;
    if (pict->pointer() != 15) {
      w.Wheel_Zoom_Ready = 0;
      w.Middle_Pan_Saved.X = w.Band_Anchor.X;
      w.Middle_Pan_Saved.Y = w.Band_Anchor.Y;
      w.Middle_Pan_Saved.Band_Type = w.Band_Type;
      w.Middle_Pan_Saved.Pointer = pict->pointer();
      w.Middle_Pan_Saved.Node_Snap_Radius = w.Node_Snap_Radius;
      w.Node_Snap_Radius = 0;
      pict->set_pointer(15);
      w.Band_Anchor.X = wx;
      w.Band_Anchor.Y = wy;
      w.Drag_Start.X = w.Click_Point.PX;
      w.Drag_Start.Y = w.Click_Point.PY;
      w.Band_Type = 13;
      w.Click_State = 0;
    }
  }
  if (Button == 1 && w.Scribble_Mode != 0) {
    call_method("Scribble_Dot", {double(current_view()), X, Y, double(w.Scribble_Width)});
    return;
  }
  if (options()[63] != 0 && w.Press_In_Command == 0 && c.Running_Cmd == 0 && Cmd_Active() == 0) {
    if (Button == 1 || Button == 4) {
      if (pict->pointer() != 15) {
        w.Wheel_Zoom_Ready = 0;
        w.Drag_Saved_Pointer = pict->pointer();
        pict->set_pointer(15);
        w.Band_Anchor.X = wx;
        w.Band_Anchor.Y = wy;
        w.Drag_Start.X = w.Click_Point.PX;
        w.Drag_Start.Y = w.Click_Point.PY;
        w.Band_Type = 13;
        w.Click_State = 0;
      }
    } else if (Button == 2) {
      if (pict->pointer() != 5) {
        w.Drag_Saved_Pointer = pict->pointer();
        pict->set_pointer(5);
        w.Band_Anchor.X = wx;
        w.Band_Anchor.Y = wy;
        w.Drag_Start.X = X;
        w.Drag_Start.Y = Y;
        w.Click_State = 0;
      } else {
        w.Band_Type = X >= w.Drag_Start.X ? 6 : 13;
      }
    }
  }
  const int16_t ptr = pict->pointer();
  if (ptr != 1 && ptr != 2 && ptr != 5 && ptr != 15) {
    if (w.Drag_Saved_Pointer == 1 && options()[29] == 1) pict->update();
    w.Drag_Saved_Pointer = ptr;
    return;
  }
  if (ptr == 1) w.Drag_Saved_Pointer = 1;
  // Moving onto the view closes the open fly-out; only forgetting it would
  // leave it on screen under the next group that opens.
  GDI_Clear_Flown();
  build_status_text(wx, wy);
  const std::string& hint = nv::shell::helper_globals().Editor_Hint_Text;
  const int16_t v = current_view();
  for (auto* p : PICT) p->hint->setVisible(false);
  if (!hint.empty()) {
    pict->place_hint(QString::fromLatin1(hint), int(X), int(Y));
    pict->hint->show();
  }
  try {
    editor_seams().Draw_Band(v, X, Y);
  } catch (...) {
  }
  pict->update();
}

void ViewPicture::place_hint(const QString& text, int X, int Y) {
  hint_x_ = X;
  hint_y_ = Y;
  QLabel* l = hint;
  if (!l) return;
  l->setText(text);
  l->adjustSize();
  const float dx = view_state().Hint_Offset_X[index()], dy = view_state().Hint_Offset_Y[index()];
  using nv::platform::to_int_clamped;
  int x = to_int_clamped(X + dx), y = to_int_clamped(Y + dy);
  if (x + l->width() > width()) x = std::max(0, to_int_clamped(X - dx) - l->width());
  if (y + l->height() > height()) y = std::max(0, to_int_clamped(Y - dy) - l->height());
  l->move(x, y);
}

void GDI::PICT_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y) {
  WaitState& w = wait_state();
  CommandState& c = command_state();
  ViewPicture* pict = current_picture();
  const int16_t v = current_view();
  if (w.Scribble_Mode != 0) return;
  if (w.Middle_Button_Down != 0) {
    w.Click_Point.X = Screen_To_World_X(X);
    w.Click_Point.Y = Screen_To_World_Y(Y);
    w.Middle_Button_Down = 0;
    w.Band_Type = 0;
    End_Pan(v);
    w.Band_Anchor.X = w.Middle_Pan_Saved.X;
    w.Band_Anchor.Y = w.Middle_Pan_Saved.Y;
    w.Band_Type = w.Middle_Pan_Saved.Band_Type;
    w.Node_Snap_Radius = w.Middle_Pan_Saved.Node_Snap_Radius;
    pict->set_pointer(w.Middle_Pan_Saved.Pointer);
    return;
  }
  if (pict->pointer() == 5) {
    PICT_MouseDown(Index, Button, Shift, X, Y);
    End_Drag_Zoom(v);
    return;
  }
  if (pict->pointer() == 15) {
    PICT_MouseDown(Index, Button, Shift, X, Y);
    End_Pan(v);
    return;
  }
  if (w.Press_In_Command != 0) {
    w.Press_In_Command = 0;
    return;
  }
  if (c.Running_Cmd != 0) return;
  if (Button == 1) {
    if (nv::shell::helper_globals().Mouse_Pointer == nv::shell::kPointerHourglass) return;
    if (Shift == 0) {
      const int16_t k = w.Held_Key > 0 ? upper(w.Held_Key) : 0;
      const double x = w.Click_Point.X, y = w.Click_Point.Y;
      int16_t kind = -1;
      auto find = [&](int16_t nodes, int16_t pipes, int16_t gr, int16_t vtx) {
        return FindAnyItemXY(nodes, pipes, 0, 0, gr, vtx, x, y, 1, 0, &kind);
      };
      switch (k) {
        case 'C':
          options()[69] = 1;
          call_method("CMD_Edit_Cust", {0, 0});
          break;
        case 'T':
          options()[69] = 1;
          call_method("CMD_Edit_User_Text", {0, 0});
          break;
        case 'N':
          options()[69] = 1;
          if (int32_t r = find(1, 0, 0, 0); r > 0) call_method("CMD_Edit_Node", {0, double(r)});
          break;
        case 'P':
          options()[69] = 1;
          if (int32_t r = find(0, 1, 0, 0); r > 0) call_method("CMD_Edit_Pipe", {0, double(r)});
          break;
        case 'V':
          options()[69] = 1;
          if (int32_t r = find(0, 0, 0, 1); r > 0) call_method("CMD_Edit_Vtx", {0, double(r)});
          break;
        case 'G': {
          options()[69] = 1;
          if (int32_t r = find(0, 0, 1, 0); r > 0) {
            const int type = int(GetUgdVal(r, 702));
            const int16_t style = type == 1 ? 1 : type == 3 || type == 0 ? 8 : type == 5 ? 10 : 0;
            call_method("CMD_Edit_UGD", {double(style), 0, double(r)});
          }
          break;
        }
        default: {
          const int32_t r = FindAnyItemXY(1, 1, 1, 1, 1, 1, x, y, 1, 0, &kind);
          QApplication::processEvents();
          if (r > 0 && kind >= 0) {
            options()[69] = 1;
            editor_seams().Show_Item_In_Data_Panel(kind == 4 ? -r : r, kind, 1);
          }
          break;
        }
      }
      return;
    }
    if (Shift == 1) call_method("CMD_Edit_Node", {0, 0});
    if (Shift == 2) call_method("CMD_Edit_Cust", {0, 0});
    if (Shift == 4) call_method("CMD_Edit_User_Text", {0, 0});
    if (Shift == 1 || Shift == 2 || Shift == 4) CMD_LINE->setFocus();
    return;
  }
  // A right click on the idle view repeats the last command; there is none
  // right after the window loads.
  if (Button == 2 && c.Last_Cmd > 0 && Cmd_Active() == 0) CMD__Router(c.Last_Cmd, 1);
}

}  // namespace nv::editor
