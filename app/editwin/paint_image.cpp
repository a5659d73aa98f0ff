#include "editwin/paint_image.h"

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/rubber_band.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "platform/dc_clip.h"
#include "platform/num_text.h"
#include "platform/qt/draw_input_guard.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

using nv::platform::DrawDC;

// Colours 11 and 5 of the old 16-colour palette.
constexpr int32_t kLightCyan = 0xFFFF00;
constexpr int32_t kMagenta = 0x800080;
constexpr int32_t kGreen = 65280;

DrawingCalls default_calls() {
  DrawingCalls c;
  c.SetDrawVars = ::SetDrawVars;
  c.SetNVGDIScale = ::SetNVGDIScale;
  c.DrawOrthoGrid = ::DrawOrthoGrid;
  c.DrawIsoGrid = ::DrawIsoGrid;
  c.DrawFlag = ::DrawFlag;
  c.DrawBackGround = ::DrawBackGround;
  c.GetImgVal = ::GetImgVal;
  c.CalcMaxXYS = ::CalcMaxXYS;
  c.CalcMaxIMG = ::CalcMaxIMG;
  c.DrawPict = ::DrawPict;
  c.DrawTempNode = ::DrawTempNode;
  return c;
}

PaintTarget empty_target() {
  PaintTarget t;
  t.view_dc = [](int16_t) -> DrawDC* { return nullptr; };
  t.view_window = [](int16_t) -> void* { return nullptr; };
  t.editor_window = []() -> void* { return nullptr; };
  t.printer_dc = []() -> DrawDC* { return nullptr; };
  t.preview_dc = []() -> DrawDC* { return nullptr; };
  t.clear_view = [](int16_t, int32_t) {};
  t.refresh_view = [](int16_t) {};
  t.set_status = [](const std::string&) {};
  t.status = [] { return std::string(); };
  t.view_pointer = [](int16_t) -> int16_t { return 1; };
  t.set_view_pointer = [](int16_t, int16_t) {};
  return t;
}

float load_factor() { return float(nv::shell::Text_To_Num(nv::model::Get_Hdr_Text(10))); }

double coord_to_length(double d, double latitude) {
  std::string unit;
  return nv::shell::Coord_To_Length_Units(float(d), unit, latitude);
}

// The item pass over every record, started again after an overflow.
bool draw_items(int16_t mode) {
  PaintState& p = paint_state();
  for (p.Item_Draw_Attempts = 1; p.Item_Draw_Attempts <= kItemDrawAttempts; ++p.Item_Draw_Attempts) {
    try {
      drawing_calls().DrawPict(1, pipe_count(), 1, node_count(), 1, cust_count(), 1, gtx_count(), 1,
                               ugd_count(), mode, &p.Color_Reset_Flags[0], &p.Color_Reset_Flags[1],
                               &p.Color_Reset_Flags[2], 0);
      return true;
    } catch (const DrawOverflow&) {
      continue;
    } catch (...) {
      return false;
    }
  }
  return false;
}

// A paint, the overview's drawing, the plot's sheet, the editor's load or
// a window's layout under way: each runs the event loop part way (the Esc poll, the map's
// wait for tiles), and a box opened inside one would run its own loop
// there.
bool paint_or_layout_under_way() {
  const PaintState& p = paint_state();
  return p.Painting != 0 || p.Layout_Busy == 1 || nv::platform::DrawInputGuard::active() ||
         nv::platform::in_layout_scope();
}

void say_draw_time() {
  paint_state().Draw_Time_Queued = 0;
  nv::platform::msg_box("Draw Time =" + std::to_string(paint_state().Last_Paint_Ms / 1000),
                        "Norvanta Message...", NV_MB_OK);
}

// A box waits for the event loop with no paint and no layout under way:
// opened inside one it would run its own loop there.
void run_outside_paints(std::function<void()> act) {
  // Looked at again shortly while one is under way: a repaint can take long.
  QTimer::singleShot(paint_or_layout_under_way() ? 50 : 0, QCoreApplication::instance(),
                     [act = std::move(act)]() mutable {
                       if (paint_or_layout_under_way()) return run_outside_paints(std::move(act));
                       act();
                     });
}

// Paints before the box is shown are told by the last one's time.
void tell_draw_time() {
  PaintState& p = paint_state();
  if (!QCoreApplication::instance()) return say_draw_time();
  if (p.Draw_Time_Queued != 0) return;
  p.Draw_Time_Queued = 1;
  run_outside_paints(say_draw_time);
}

// The map service's notice, once for each service: a refusal turns the map
// off. 0 when not asked, 1 accepted, -1 refused.
int answer_geomap_notice() {
  PaintState& p = paint_state();
  EditorSeams& s = editor_seams();
  if (p.GeoMap_Noticed_Service == s.GeoMap_Service) return 0;
  const bool accepted = s.GeoMap_Notice() != 0;
  p.GeoMap_Noticed_Service = s.GeoMap_Service;
  if (!accepted) return -1;
  if (pipe_count() == 0 && cust_count() == 0 && ugd_count() == 0) s.CMD_Zoom_World(1, 0);
  return 1;
}

// Asked after the paint that found it due, and the picture drawn again on
// its answer; that paint leaves the map's layers out.
void ask_geomap_notice_after_paint() {
  PaintState& p = paint_state();
  if (p.GeoMap_Notice_Queued != 0) return;
  p.GeoMap_Notice_Queued = 1;
  run_outside_paints([] {
    paint_state().GeoMap_Notice_Queued = 0;
    if (answer_geomap_notice() != 0) Paint_Image(0, 0);
  });
}

void paint_once(int16_t mode) {
  PaintState& p = paint_state();
  PaintTarget& t = paint_target();
  const int16_t v = current_view();
  const auto started = std::chrono::steady_clock::now();

  t.clear_view(v, Get_View_Whole(5));
  Forget_Pointer_Marks(v);
  Set_Draw_Context(0, 1);
  const int16_t pointer = t.view_pointer(v);
  nv::shell::Set_Busy_Pointer(-1);
  // What the prompt line said (why a command could not run, a count) is
  // said again after the painting.
  constexpr const char* kPainting = " Painting Image...";
  std::string said = t.status ? t.status() : std::string();
  if (said == kPainting) said.clear();
  t.set_status(kPainting);
  nv::platform::process_events();

  if (Get_View_Setting(27) != 0) {
    EditorSeams& s = editor_seams();
    bool layers = true;
    if (p.GeoMap_Noticed_Service != s.GeoMap_Service) {
      // With no event loop to wait for, the notice is asked in place.
      if (!QCoreApplication::instance()) {
        layers = answer_geomap_notice() > 0;
      } else {
        ask_geomap_notice_after_paint();
        layers = false;
      }
    }
    if (layers && nv::shell::startup_globals().GeoMap_On != 0) {
      if (s.GeoMap_Service == 9) call_method("Get_Google_Map");
      if (s.GeoMap_Service == 10) call_method("Get_Bing_Map");
      if (s.GeoMap_Service == 13) call_method("Set_OSMap_Source");
    }
    drawing_calls().DrawBackGround(nullptr, nullptr, 0, p.Web_Map_Zoom_Level);
  }

  p.Grid_Drawn = 0;
  if (Get_View_Setting(123) != 0) {
    const float spacing = float(Get_View_Setting(124) / 100);
    if (spacing / View_Width(v) > 0.01) {
      p.Grid_Drawn = 1;
      const int32_t colour = Get_View_Whole(125);
      if (Get_View_Setting(122) != 0)
        drawing_calls().DrawIsoGrid(spacing, colour);
      else
        drawing_calls().DrawOrthoGrid(spacing, colour);
    }
  }

  // A reset of the coded kind's colours (a rebuild, a style change) keeps
  // the picture coded.
  if (p.Coded_Kind >= 0) {
    const size_t slot = p.Coded_Kind == 0 ? 0 : p.Coded_Kind == 300 ? 1 : 2;
    if (p.Color_Reset_Flags[slot] != 0) editor_seams().Code_Picture(false);
  }
  SetCodedKind(p.Coded_Kind);
  const bool drawn = draw_items(mode);
  if (drawn) {
    if (p.Gtx_Find_Marker.on != 0) Draw_Marker(v, p.Gtx_Find_Marker.X, p.Gtx_Find_Marker.Y, kLightCyan, 0);
    if (p.Entity_Find_Marker.on != 0)
      Draw_Marker(v, p.Entity_Find_Marker.X, p.Entity_Find_Marker.Y, kMagenta, 0);
    // The located address, in green, while a map service is chosen.
    if (editor_seams().GeoMap_Service != 0 && p.GeoFind_Marker.X != 0 && p.GeoFind_Marker.Y != 0)
      Draw_Marker(v, p.GeoFind_Marker.X, p.GeoFind_Marker.Y, kGreen, 0);
  }
  // A failed item pass still takes the hourglass, the status text and the
  // changed pointer down: the picture is left as far as it was drawn.
  t.set_status(said);
  t.refresh_view(v);
  if (drawn) {
    nv::platform::process_events();
    Draw_Temp_Figure(v);
    if (nv::model::graphic_settings().Drawing_Options[64] != 0) Draw_Axis_Icon();
  }
  nv::shell::Set_Busy_Pointer(0);
  t.set_view_pointer(v, pointer);
  if (drawn) {
    t.refresh_view(v);
    editor_seams().Paint_Overview();
  }
  p.Last_Paint_Ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  if (p.Timing_Mode != 0 && drawn) tell_draw_time();
}

}  // namespace

DrawingCalls& drawing_calls() {
  static DrawingCalls c = default_calls();
  return c;
}
void reset_drawing_calls() { drawing_calls() = default_calls(); }

PaintTarget& paint_target() {
  static PaintTarget t = empty_target();
  return t;
}
void reset_paint_target() { paint_target() = empty_target(); }

void Set_Draw_Context(int16_t target, int16_t with_scale) {
  PaintState& p = paint_state();
  PaintTarget& t = paint_target();
  auto& g = nv::model::graphic_settings();
  const int16_t v = current_view();
  for (int16_t s = 0; s <= 200; ++s) p.Tab_Settings_Copy[s] = Get_View_Whole(s);
  DrawDC* dc = nullptr;
  void* wnd = nullptr;
  if (target == 0) {
    dc = t.view_dc(v);
    wnd = t.view_window(v);
  } else if (target == 1) {
    dc = t.printer_dc();
  } else if (target == 2) {
    dc = t.preview_dc();
  }
  const std::string& units = nv::shell::model_values().Coord_Units;
  const int16_t kind = units == "Web L/L" ? 1 : units == "Degrees L/L" ? 2 : 0;
  const ViewExtents& e = view_state().View_Extents[v];
  double diagonal = 0;
  if (target == 0) {
    // Geographic views convert their diagonal too, so the display limits
    // of symbols and arrows work on them as on projected ones.
    const double d =
        std::sqrt((e.Left - e.Right) * (e.Left - e.Right) + (e.Top - e.Bottom) * (e.Top - e.Bottom));
    diagonal = coord_to_length(d, (e.Top + e.Bottom) / 2);
  }
  p.Web_Map_Zoom_Level = editor_seams().GeoMap_Zoom_Level(e.Right - e.Left, e.Top - e.Bottom);
  drawing_calls().SetDrawVars(
      target, dc, wnd, load_factor(), g.Drawing_Options.data(), p.Tab_Settings_Copy.data(),
      nv::shell::model_values().Decimals_Table.data(), t.editor_window(), p.Found_Node, p.Found_Cust,
      int16_t(Get_View_Whole(122, INT16_MIN, INT16_MAX)), kind, p.Web_Map_Zoom_Level, diagonal);
  if (with_scale != 0) {
    // The picture's size in pixels, the same size the view's scale was
    // computed from, so that the engine's lines meet the editor's own.
    const ViewState& s = view_state();
    const float height = float(coord_to_length(e.Top - e.Bottom, e.Center_Y));
    drawing_calls().SetNVGDIScale(e.Left, e.Top, e.Right, e.Bottom, s.Pict_Width[v], s.Pict_Height[v],
                                  nv::shell::model_values().Coord_Unit_Factor, height);
  }
}

void Paint_Image(int16_t mode, int16_t optional) {
  PaintState& p = paint_state();
  if (p.Layout_Busy != 0) return;
  if (optional != 0 && nv::model::graphic_settings().Drawing_Options[30] == 0) return;
  if (p.Painting != 0) {
    // Asked from inside the repaint's event pump: once more after it.
    p.Paint_Again = 1;
    if (mode > p.Paint_Again_Mode) p.Paint_Again_Mode = mode;
    return;
  }
  // The user's input waits while the picture is drawn.
  std::optional<nv::platform::DrawInputGuard> guard;
  if (QCoreApplication::instance()) guard.emplace();
  p.Painting = 1;
  paint_once(mode);
  while (p.Paint_Again != 0) {
    const int16_t again = p.Paint_Again_Mode;
    p.Paint_Again = 0;
    p.Paint_Again_Mode = 0;
    paint_once(again);
  }
  p.Painting = 0;
}

void Draw_Marker(int16_t view, double x, double y, int32_t color, float size) {
  if (size == 0) {
    const double h = std::fabs(View_Height(view)), w = View_Width(view);
    size = float(h >= w ? 0.1 * h : 0.1 * w);
  }
  const ViewExtents& e = view_state().View_Extents[view];
  y = Web_Y_From_Lat(y, e.Left, e.Top, e.Right, e.Bottom);
  const int32_t lw = view_whole(10, view);
  drawing_calls().DrawFlag(x, y, size, 0, lw > 1 ? lw : 1, color);
}

void Draw_Picture_Segment(DrawDC* dc, double x1, double y1, double x2, double y2) {
  Draw_Pixel_Segment(dc, World_To_Screen_X(x1), World_To_Screen_Y(y1), World_To_Screen_X(x2),
                     World_To_Screen_Y(y2));
}

void Draw_Pixel_Segment(DrawDC* dc, double ax, double ay, double bx, double by) {
  if (!dc) return;
  const ViewState& s = view_state();
  const int16_t v = current_view();
  // Room past the edges for the widest pen a view draws with.
  constexpr double kMargin = 64;
  if (!nv::platform::clip_segment(ax, ay, bx, by, -kMargin, -kMargin, s.Pict_Width[size_t(v)] + kMargin,
                                  s.Pict_Height[size_t(v)] + kMargin))
    return;
  dc->MoveToEx(nv::platform::to_int_rounded(ax), nv::platform::to_int_rounded(ay), nullptr);
  dc->LineTo(nv::platform::to_int_rounded(bx), nv::platform::to_int_rounded(by));
}

void Draw_Temp_Figure(int16_t view) {
  PaintState& p = paint_state();
  PaintTarget& t = paint_target();
  if (command_state().Temp_Polyline_On == 1) {
    DrawDC* dc = t.view_dc(view);
    if (!dc || p.Temp_Points.empty()) return;
    const int32_t n = p.Temp_Points[0].count;
    if (n <= 0) return;
    nv::platform::DcObject pen = dc->CreatePen(nv::platform::PS_SOLID, p.Temp_Width, uint32_t(p.Temp_Color));
    nv::platform::DcObject old = dc->SelectObject(pen);
    const bool iso = view_setting(122, view) != 0;
    auto plan = [&](const TempPoint& q) {
      double x = q.X, y = q.Y;
      if (iso) CalcIsoXY(q.X, q.Y, q.Z, &x, &y);
      return std::pair<double, double>(x, y);
    };
    auto prev = plan(p.Temp_Points[0]);
    for (int32_t i = 1; i <= n && i < int32_t(p.Temp_Points.size()); ++i) {
      auto cur = plan(p.Temp_Points[i]);
      Draw_Picture_Segment(dc, prev.first, prev.second, cur.first, cur.second);
      prev = cur;
    }
    dc->SelectObject(old);
    dc->DeleteObject(pen);
    return;
  }
  const int32_t node = command_state().Temp_Node_Marker;
  if (node != 0) drawing_calls().DrawTempNode(t.view_dc(view), t.view_window(view), node, 0);
}

void Draw_Axis_Icon() {
  PaintTarget& t = paint_target();
  const int16_t v = current_view();
  DrawDC* dc = t.view_dc(v);
  if (!dc) return;
  const ViewState& s = view_state();
  const double L = 0.03 * s.Pict_Width[v];
  const double x0 = L, y0 = s.Pict_Height[v] - L;
  nv::platform::LogFont lf;
  lf.height = -int32_t(std::lround(10 * dc->GetDeviceCaps(90 /* LOGPIXELSY */) / 72.0));
  std::snprintf(lf.face_name, sizeof lf.face_name, "%s", "Arial");
  nv::platform::DcObject font = dc->CreateFontIndirectA(lf);
  nv::platform::DcObject old_font = dc->SelectObject(font);
  nv::platform::DcObject pen = dc->CreatePen(nv::platform::PS_SOLID, 2, 0);
  nv::platform::DcObject old_pen = dc->SelectObject(pen);
  dc->SetBkMode(nv::platform::OPAQUE);
  dc->SetBkColor(0xFFFFFF);
  dc->SetTextColor(0);
  auto line = [&](double x1, double y1) {
    dc->MoveToEx(int32_t(std::lround(x0)), int32_t(std::lround(y0)), nullptr);
    dc->LineTo(int32_t(std::lround(x1)), int32_t(std::lround(y1)));
  };
  auto label = [&](const char* text, double left, double top) {
    dc->TextOutA(int32_t(std::lround(left)), int32_t(std::lround(top)), text, int32_t(std::strlen(text)));
  };
  auto extent = [&](const char* text) {
    nv::platform::DcSize sz;
    dc->GetTextExtentPoint32A(text, int32_t(std::strlen(text)), &sz);
    return sz;
  };
  const double a = 3.1415926535 / 6;
  if (view_setting(122, v) != 0) {
    line(x0, y0 - L);
    auto z = extent("+Z");
    label("+Z", x0 - z.cx / 2.0, y0 - L - z.cy);
    const double yx = x0 + L * std::cos(a), yy = y0 - L * std::sin(a);
    line(yx, yy);
    auto ys = extent("+Y");
    label("+Y", yx, yy - ys.cy);
    const double xx = x0 + L * std::cos(a), xy = y0 + L * std::sin(a);
    line(xx, xy);
    auto xs = extent("+X");
    label("+X", xx + xs.cx / 4.0, xy - xs.cy / 2.0);
  } else {
    const bool geo = nv::shell::is_geographic_units(nv::shell::model_values().Coord_Units);
    const char* up = geo ? "+Lat" : "+Y";
    const char* right = geo ? "+Lon" : "+X";
    line(x0, y0 - L);
    auto u = extent(up);
    label(up, x0 - u.cx / 2.0, y0 - L - u.cy);
    line(x0 + L, y0);
    auto r = extent(right);
    label(right, x0 + L, y0 - r.cy / 2.0);
  }
  dc->SelectObject(old_pen);
  dc->DeleteObject(pen);
  dc->SelectObject(old_font);
  dc->DeleteObject(font);
}

namespace {
void draw_one(int32_t p1, int32_t p2, int32_t n1, int32_t n2, int32_t c1, int32_t c2, int32_t t1,
              int32_t t2) {
  Set_Draw_Context(0, 1);
  // No colours reloaded for one item.
  int16_t none[3] = {0, 0, 0};
  drawing_calls().DrawPict(p1, p2, n1, n2, c1, c2, t1, t2, 1, 0, 1, &none[0], &none[1], &none[2], 0);
  paint_target().refresh_view(current_view());
}
}  // namespace

void Draw_Pipe_With_Nodes(int32_t pipe, int32_t node_a, int32_t node_b) {
  if (node_a <= 0) node_a = 1;
  if (pipe > 0) draw_one(pipe, pipe, node_a, node_a, 1, 0, 1, 0);
  if (node_b > 0) draw_one(1, 0, node_b, node_b, 1, 0, 1, 0);
}
void Draw_Cust_Item(int32_t cust) {
  if (cust > 0) draw_one(1, 0, 1, 0, cust, cust, 1, 0);
}
void Draw_Node_Item(int32_t node) {
  if (node > 0) draw_one(1, 0, node, node, 1, 0, 1, 0);
}
void Draw_Gtx_Item(int32_t text) {
  if (text > 0) draw_one(1, 0, 1, 0, 1, 0, text, text);
}
void Init_Cust_Display(int32_t n) { InitCXY(n); }
void Init_Pipe_Display(int32_t n) { InitPXY(n); }
void Init_Node_Display(int32_t n) { InitNXY(n); }

void Uncode_Picture() {
  if (EditorSeams& s = editor_seams(); s.Uncode_Picture) s.Uncode_Picture();
}

void Code_Picture_With_Legend() {
  EditorSeams& s = editor_seams();
  if (s.Code_Picture && s.Code_Picture(false) && s.Show_Legend_If_Set && s.Show_Legend_If_Set())
    Set_View_Setting(22, 1);
}

}  // namespace nv::editor
