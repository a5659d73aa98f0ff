#include "editwin/toolbar.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <cmath>

#include "base/shell_globals.h"
#include "editwin/GDI.h"
#include "editwin/command_router.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/side_column.h"
#include "editwin/view_extents.h"
#include "editwin/view_settings.h"
#include "model/header_file.h"
#include "platform/ui_hooks.h"

namespace nv::editor {
namespace {

int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }

// Display toggles, undo and redo: a click is their whole action.
bool ends_multi_pick(int16_t cmd) { return cmd == 45 || cmd == 46 || cmd == 72 || cmd == 79 || cmd == 87; }

// The screen point of a pointer inside a control, the main window's centre
// when it lies outside the main window. `back` moves it left and up by
// that size, so a pop-up opens to the left of and above the pointer.
QPoint screen_point(QWidget* control, QPointF at, QSize back = {}) {
  QWidget* main = control ? control->window() : nullptr;
  if (main == nullptr) return {};
  QPoint p = control->mapToGlobal(at.toPoint()) - QPoint(back.width(), back.height());
  const QRect frame(main->mapToGlobal(QPoint(0, 0)), main->size());
  if (!frame.contains(p)) p = frame.center();
  return p;
}

void toggle_panel(int16_t code) { call_method("GDI_GRD_CMD_TP_Toggle", {double(code)}); }

void open_group(int16_t image) {
  toolbar_state().Pending_Group = -1;
  GDI* open = gdi();
  // Hovering the open group's image again leaves it as it is.
  if (open && open->Open_Flyout == image - 500) return;
  GDI_Clear_Flown();
  const int16_t panel = int16_t(image - 500);
  editor_seams().GDI_Expand(panel);
  GDI* g = gdi();
  if (g) g->Open_Flyout = panel;
}

bool palette_shown() {
  GDI* g = gdi();
  return g && g->FRM_TP && g->FRM_TP->isVisibleTo(g);
}

// A pop-up's size to move the point back by; the pop-up is a seam.
constexpr QSize kPopupSize{160, 60};

}  // namespace

const std::vector<FlyoutGroup>& flyout_groups() {
  static const std::vector<FlyoutGroup> g = {
      {500, "Graphic Construction Commands Toolbar", {307, 172, 169, 168, 167, 46, 45, 7, 1}},
      {501, "View Controls Toolbar", {27, 140, 118, 117, 60, 43, 38, 26, 25, 5, 4, 3}},
      {502, "Display Controls Toolbar", {23, 10, 33, 24, 16, 0, 15}},
      {503, "Undo/Redo Commands Toolbar", {35, 220}},
      {504, "Data Edit Commands Toolbar", {202, 212, 81, 80, 79, 72, 22, 21, 9, 8}},
      {505, "Utility Commands Toolbar", {96, 12, 34, 20, 39, 36}},
      {506, "Customer Commands Toolbar", {87, 67, 57, 48, 44, 70, 54, 53, 49}},
      {507, "", {453, 322, 454, 451}},
      {508, "GDI Window Controls Toolbar", {32, 56, 47, 28, 6, 100}},
      {509, "User Text Commands Toolbar", {91, 92, 66, 65, 61, 62, 63}},
      {510, "Graphic Edit Commands Toolbar", {267, 266, 19, 88, 86, 78, 73, 2, 18, 17, 68}},
      {511, "", {263, 264, 145, 134, 75, 133, 143, 144, 142, 141, 135, 131, 130, 132}},
      {512,
       "User Graphic Commands Toolbar",
       {159, 247, 246, 245, 244, 154, 235, 157, 158, 156, 152, 153, 151, 150}},
  };
  return g;
}

ToolbarState& toolbar_state() {
  static ToolbarState s;
  return s;
}

void GDI_Clear_Flown() {
  GDI* g = gdi();
  if (g == nullptr || g->Open_Flyout < 0) return;
  Show_Flyout_Panel(g->Open_Flyout, false);
  g->Open_Flyout = -1;
}

void IMG_Click(int16_t Index) {
  ToolbarState& t = toolbar_state();
  if (t.Click_Armed == 0) {
    t.Click_Armed = 1;
    return;
  }
  switch (Index) {
    case 14:
      CMD_CANCEL();
      GDI_Clear_Flown();
      return;
    case 71:
    case 373:
    case 374:
    case 375:
      return;  // acted on the press
    case 452:
    case 455:
      CMD__Router(Index, 1);
      return;
    case 491:
      toggle_panel(89);
      return;
    case 498:
      toggle_panel(83);
      return;
    case 499:
      toggle_panel(82);
      return;
    default:
      break;
  }
  if (Index >= 500 && Index <= 999) {
    open_group(Index);
    return;
  }
  GDI_Clear_Flown();
  CMD__Router(Index, 0);
}

void IMG_MouseDown(int16_t Index, int16_t Button, int16_t, float X, float Y) {
  WaitState& w = wait_state();
  if (Button == 1) {
    switch (Index) {
      case 71:
        Pan_By_Compass(X, Y);
        break;
      case 373:
        call_method("CMD_Zoom_In", {0});
        break;
      case 374:
        call_method("CMD_Zoom_Out", {0});
        break;
      case 375:
        editor_seams().CMD_Zoom_All();
        break;
      default:
        break;
    }
    return;
  }
  // Another button answers the running command's wait.
  if (ends_multi_pick(command_state().Running_Cmd)) {
    dialog_result() = 45;
    w.Click_State = 1;
  } else {
    w.Click_State = 2;
  }
}

void IMG_MouseLeave(int16_t Index) {
  ToolbarState& t = toolbar_state();
  if (t.Hover_Image == Index) t.Hover_Image = -1;
}

void IMG_MouseMove(int16_t Index, int16_t, int16_t, float, float) {
  WaitState& w = wait_state();
  GDI* g = gdi();
  if (w.Band_Type != 0 && g && g->current_picture()) g->current_picture()->update();
  if (Index == 14) GDI_Clear_Flown();
  const int16_t group = Index == 452 ? int16_t(507) : Index >= 500 && Index <= 999 ? Index : int16_t(-1);
  ToolbarState& t = toolbar_state();
  if (group >= 0) {
    if (!g || g->Open_Flyout < 0 || g->Open_Flyout == group - 500) {
      open_group(group);
    } else if (t.Pending_Group != group) {
      // On the way to the open fly-out: another group opens only if the
      // pointer rests on its image.
      t.Pending_Group = group;
      QTimer::singleShot(kFlyoutSwitchMs, g, [group, Index] {
        ToolbarState& s = toolbar_state();
        if (s.Pending_Group == group && s.Hover_Image == Index) open_group(group);
        if (s.Pending_Group == group) s.Pending_Group = -1;
      });
    }
  } else {
    t.Pending_Group = -1;
  }
  if (Index != t.Hover_Image) {
    editor_seams().Show_Toggle_Status(Index);
    t.Hover_Image = Index;
    w.Wheel_Zoom_Armed = 0;
  }
}

void IMG_MouseUp(int16_t Index, int16_t Button, int16_t, float X, float Y) {
  if (Button != 2) return;
  switch (Index) {
    case 14:
    case 50:
    case 51:
    case 58:
    case 59:
    case 71:
    case 250:
    case 251:
    case 288:
      return;
    default:
      break;
  }
  if (Index >= 373 && Index <= 375) return;
  if (Index >= 498 && Index <= 999) return;
  GDI* g = gdi();
  QWidget* image = nullptr;
  if (g) {
    auto it = g->IMG.find(Index);
    if (it != g->IMG.end()) image = it->second;
  }
  const QPoint p = screen_point(image, {X, Y});
  editor_seams().Edit_Tool_Palette(Index, 1, p.x(), p.y());
  toolbar_state().Click_Armed = 0;
  if (!palette_shown()) toggle_panel(83);
}

void IMG_TP_Click(const std::string& tag) {
  ToolbarState& t = toolbar_state();
  if (t.Click_Armed == 0) {
    t.Click_Armed = 1;
    return;
  }
  CMD__Router(int16_t(std::lround(std::atof(tag.c_str()))), 0);
}

void IMG_TP_MouseMove(const std::string& tag, int16_t Button) {
  editor_seams().Show_Toggle_Status(int16_t(std::lround(std::atof(tag.c_str()))));
  toolbar_state().Palette_Drag = Button == 2 ? 1 : 0;
}

void IMG_TP_MouseUp(int16_t Index, int16_t Button, float X, float Y) {
  ToolbarState& t = toolbar_state();
  if (Button != 2 || t.Palette_Drag == 1) {
    t.Palette_Drag = 0;
    return;
  }
  GDI* g = gdi();
  const QPoint p = screen_point(g ? g->FRM_TP : nullptr, {X, Y}, kPopupSize);
  editor_seams().Edit_Tool_Palette(Index, 2, p.x(), p.y());
  t.Click_Armed = 0;
}

PalettePlace Palette_Drop_Place(double W, double X, double Y, double border) {
  const double column = std::trunc((X - 120) / W);
  const double row = std::trunc((Y + 240 + border) / W);
  return {W * column + 120, W * row - 240 - border};
}

void FRM_TP_DragDrop(const std::string& source_name, double& left, double& top, double W, double X,
                     double Y) {
  if (source_name != "IMG_TP" || W <= 0) return;
  const PalettePlace p = Palette_Drop_Place(W, X, Y, nv::shell::startup_globals().Border_Size_Y);
  left = p.Left;
  top = p.Top;
}

void CMD_LST_MouseUp(int16_t Button, int32_t code) {
  if (Button == 1) {
    CMD__Router(int16_t(code), 0);
    return;
  }
  if (Button != 2 || code < 0) return;
  CMD_CANCEL();
  GDI* g = gdi();
  QPoint p;
  if (g && g->CMD_LST) p = screen_point(g->CMD_LST, g->CMD_LST->mapFromGlobal(QCursor::pos()), kPopupSize);
  editor_seams().Edit_Tool_Palette(int16_t(code), 3, p.x(), p.y());
  toolbar_state().Click_Armed = 0;
  if (dialog_result() == -3) toggle_panel(83);
}

void Show_Pop_GDI(int16_t, float X, float Y) {
  GDI* g = gdi();
  QPoint p;
  if (g) p = screen_point(g->current_picture(), {X, Y});
  WaitState& w = wait_state();
  dialog_result() = 0;
  w.Modal_Dialog_Shown = 1;
  dialog_result() = editor_seams().Pop_GDI_Choose(p.x(), p.y());
  w.Modal_Dialog_Shown = 0;
  nv::platform::process_events();
  const int16_t choice = dialog_result();
  switch (choice) {
    case -99:
      Clear_Preselection();
      // Right after the window loads there is no last command to repeat.
      if (command_state().Last_Cmd > 0) CMD__Router(command_state().Last_Cmd, 0);
      return;
    case 3:
    case 4:
    case 5:
    case 26:
    case 27:
    case 43:
    case 60:
      Clear_Preselection();
      CMD__Router(choice, 0);
      return;
    default:
      Clear_Preselection();
      return;
  }
}

void Refit_View_Extents() {
  PaintState& p = paint_state();
  GDI* g = gdi();
  if (p.Layout_Busy != 0 || (g && g->First_Layout != 0)) return;
  ViewState& v = view_state();
  const auto& limits = nv::model::header_globals().Coord_Limits;
  for (int16_t i = 0; i < kViewCount; ++i) {
    if (v.Units_Per_Pixel_X[i] <= 0 || v.Units_Per_Pixel_Y[i] <= 0 || v.Pict_Width[i] <= 0) continue;
    // Through the view check as every road that sets a view: a box the view
    // cannot keep leaves it as it was.
    ViewExtents e = v.View_Extents[i];
    e.Right = std::min(e.Left + double(v.Pict_Width[i]) * v.Units_Per_Pixel_X[i], double(limits[1]));
    e.Top = std::min(e.Bottom + double(v.Pict_Height[i]) * v.Units_Per_Pixel_Y[i], double(limits[3]));
    Set_View_Box(i, e);
  }
}

}  // namespace nv::editor
