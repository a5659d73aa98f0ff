/*
 * Lets the user choose records of one kind by click, window, polygon, the word ALL or the previous
 * set. Select_Features waits for one entry at a time and hands it to the matching routine; these
 * meet in toggle, which keeps the flags, count and record bounds of a WorkingSelection. When the
 * loop ends, the flagged records are packed into the shared Selection_Set. The dialog result is
 * shared with the mouse wait and the typed-point reader, so it must be cleared before each wait.
 */
#include "editor/selection/selection.h"

#include <QLineEdit>
#include <algorithm>

#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "editing/annotation_records.h"
#include "editing/highlight.h"
#include "editwin/GDI.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// The values double as indexes into the name table of Ask_Use_Previous_Selection, so a changed
// value must be moved there too.
enum Kind : int16_t { kLine = 1, kNode = 2, kPipe = 3, kCust = 4, kSymbol = 8, kText = 9, kImage = 10 };

int16_t& dialog() { return nv::shell::settings_globals().Dialog_Result; }

bool selectable(int16_t kind) {
  return kind == kLine || kind == kNode || kind == kPipe || kind == kCust || kind == kSymbol ||
         kind == kText || kind == kImage;
}

// Lines, symbols and images share one array, so the count covers all three and candidate has to
// sort out the wanted type.
int32_t record_count(int16_t kind) {
  switch (kind) {
    case kNode:
      return node_count();
    case kPipe:
      return pipe_count();
    case kCust:
      return cust_count();
    case kText:
      return gtx_count();
    case kLine:
    case kSymbol:
    case kImage:
      return ugd_count();
    default:
      return 0;
  }
}

int16_t graphic_type(int16_t kind) { return kind == kLine ? 1 : kind == kSymbol ? 0 : 5; }

// Live and of the kind (graphics share one array), and a pipe when only
// pipes are wanted.
bool candidate(int16_t kind, int32_t r, int16_t pipes_only) {
  switch (kind) {
    case kNode:
      return GetNdtChanged(r) != -1;
    case kPipe:
      return GetPdtChanged(r) != -1 && (pipes_only == 0 || GetPdtVal(r, nullptr, 4) == 0);
    case kCust:
      return GetCdtChanged(r) != -1;
    case kText:
      return GetGtxDeleted(r) == 0;
    case kLine:
    case kSymbol:
    case kImage:
      return GetUgdDeleted(r) == 0 && int16_t(GetUgdVal(r, 702)) == graphic_type(kind);
    default:
      return false;
  }
}

struct Pt {
  double x, y;
};

// The points a window or polygon must enclose: a pipe's end nodes, a
// line record's two ends, any other item's insertion point.
int points_of(int16_t kind, int32_t r, Pt out[2]) {
  // The caller must provide room for two points and use only as many as the result says. A pipe
  // has no coordinates of its own here: fields 81 and 82 give its end node records, and the points
  // are read from those.
  switch (kind) {
    case kNode:
      out[0] = {GetNdtVal(r, nullptr, 321), GetNdtVal(r, nullptr, 322)};
      return 1;
    case kPipe: {
      const int32_t a = int32_t(GetPdtVal(r, nullptr, 81)), b = int32_t(GetPdtVal(r, nullptr, 82));
      out[0] = {GetNdtVal(a, nullptr, 321), GetNdtVal(a, nullptr, 322)};
      out[1] = {GetNdtVal(b, nullptr, 321), GetNdtVal(b, nullptr, 322)};
      return 2;
    }
    case kCust:
      out[0] = {GetCdtVal(r, nullptr, 406), GetCdtVal(r, nullptr, 407)};
      return 1;
    case kText:
      out[0] = {GetGtxVal(r, nullptr, 617), GetGtxVal(r, nullptr, 618)};
      return 1;
    case kLine:
      out[0] = {GetUgdVal(r, 703), GetUgdVal(r, 704)};
      out[1] = {GetUgdVal(r, 706), GetUgdVal(r, 707)};
      return 2;
    default:
      out[0] = {GetUgdVal(r, 703), GetUgdVal(r, 704)};
      return 1;
  }
}

// The first and last record of the line that holds r.
void line_run(int32_t r, int32_t& first, int32_t& last) {
  first = r;
  last = r;
  // The run starts as r alone and is corrected after the call, so that first <= r <= last holds
  // whatever came back. The loops over records rely on this to move forward.
  GetUGDSegments(r, &first, &last);
  if (first < 1 || first > r) first = r;
  if (last < r) last = r;
}

// redraw: 0 flag only, 1 draw the item now, 2 redraw the whole kind.
void highlight(int16_t kind, int32_t r, bool on, int16_t redraw) {
  if (kind == kPipe) {
    if (on)
      Hilit_Pipe_On(r, redraw, 0, 1);
    else
      Hilit_Pipe_Off(r, redraw);
    return;
  }
  // The highlight routine's item codes; a line switches its whole run.
  const int16_t code = kind == kNode   ? 300
                       : kind == kCust ? 400
                       : kind == kText ? 600
                       : kind == kLine ? 799
                                       : 700;
  int32_t item = r;
  Hilit_Item(code, item, redraw, on ? 1 : 0);
}

// The bounds only ever grow, also when items are switched off. They therefore enclose the
// selection without fitting it closely, and the final scan must still test each flag.
void widen(WorkingSelection& s, int32_t first, int32_t last) {
  s.lowest = std::min(s.lowest, first);
  s.highest = std::max(s.highest, last);
}

// Toggles r (a line: its whole run) as a pick does; the record after the
// toggled run comes back.
int32_t toggle(int16_t kind, int32_t r, WorkingSelection& s, int16_t redraw) {
  int32_t first = r, last = r;
  if (kind == kLine) line_run(r, first, last);
  // The state of r decides for the whole run. For an unselected line in records 5 to 7, three
  // flags are set, the count rises by 3 and 8 comes back as the next record to look at.
  const bool on = s.flags[size_t(r)] == 0;
  for (int32_t k = first; k <= last && size_t(k) < s.flags.size(); ++k) s.flags[size_t(k)] = on ? 1 : 0;
  s.n += (on ? 1 : -1) * (last - first + 1);
  widen(s, first, last);
  // A line is drawn at once whatever the caller asked, which is why Select_Window makes no closing
  // redraw for lines.
  highlight(kind, r, on, kind == kLine ? 1 : redraw);
  return last + 1;
}

// Selects r without toggling (ALL runs only while nothing is selected).
int32_t take(int16_t kind, int32_t r, WorkingSelection& s, int16_t redraw) {
  // A record that is already selected is passed over, since a toggle would switch it off.
  if (s.flags[size_t(r)] != 0) return r + 1;
  return toggle(kind, r, s, redraw);
}

int32_t find_at(int16_t kind, double x, double y) {
  switch (kind) {
    case kNode:
      return Find_Node_At_XY(x, y, 1);
    case kPipe:
      return Find_Pipe_At_XY(x, y, 1, 1);
    case kCust:
      return Find_Cust_At_XY(x, y, 1);
    case kText:
      return Find_Gtx_XY(x, y);
    case kLine:
    case kSymbol:
    case kImage:
      return Find_Ugd_XY(graphic_type(kind), x, y, 1);
    default:
      return 0;
  }
}

void prompt(const std::string& text) {
  if (GDI* g = gdi()) {
    std::string label = text;
    g->GDI_Make_Cmd_Line(label, "", 0, "", 0);
  }
}

void set_status(const std::string& text) {
  if (GDI* g = gdi())
    if (g->PNL0) g->PNL0->setText(QString::fromLatin1(text.c_str()));
}

void focus_picture() {
  if (GDI* g = gdi())
    if (QWidget* p = g->current_picture()) p->setFocus();
}

void refresh_picture() {
  if (auto& f = paint_target().refresh_view) f(current_view());
}

// Converts a clicked height to the stored one through an optional hook; without the hook the
// height is used as it is.
double to_store_y(double y) {
  auto& f = editor_seams().Web_LL_Coord;
  return f ? f(y, current_view()) : y;
}

void pick(int16_t kind, int16_t pipes_only, WorkingSelection& s) {
  const ClickPoint& c = wait_state().Click_Point;
  const int32_t r = find_at(kind, c.X, c.Y);
  // Nothing found, a number beyond the flags, or a record that is deleted or of the wrong type
  // only beeps; the selection stays as it was.
  if (r <= 0 || size_t(r) >= s.flags.size() || !candidate(kind, r, pipes_only)) {
    nv::platform::beep();
    return;
  }
  toggle(kind, r, s, 1);
}

// Expects x1 <= x2 and y1 <= y2, which Select_Window arranges. Points on the border count as
// inside. A line is judged by the start of its first record and the end of its last, so bends
// between them may lie outside, unlike in inside_polygon.
bool inside_window(int16_t kind, int32_t r, double x1, double y1, double x2, double y2) {
  Pt p[2];
  int count = 0;
  if (kind == kLine) {
    // A line by its start and end.
    int32_t first = r, last = r;
    line_run(r, first, last);
    p[0] = {GetUgdVal(first, 703), GetUgdVal(first, 704)};
    p[1] = {GetUgdVal(last, 706), GetUgdVal(last, 707)};
    count = 2;
  } else {
    count = points_of(kind, r, p);
  }
  for (int i = 0; i < count; ++i)
    if (p[i].x < x1 || p[i].x > x2 || p[i].y < y1 || p[i].y > y2) return false;
  return true;
}

void draw_edge(const PolygonVertex& a, const PolygonVertex& b) {
  auto& dc_of = paint_target().view_dc;
  nv::platform::DrawDC* dc = dc_of ? dc_of(current_view()) : nullptr;
  if (!dc) return;
  double ax = a.X, ay = a.Y, bx = b.X, by = b.Y;
  // In this view the vertices are projected for drawing only; the stored ones stay unprojected for
  // the later test.
  if (Get_View_Setting(122) != 0) {
    CalcIsoXY(a.X, a.Y, a.Z, &ax, &ay);
    CalcIsoXY(b.X, b.Y, b.Z, &bx, &by);
  }
  const auto pen = dc->CreatePen(0, Get_View_Whole(10), nv::platform::dc_rgb(255, 0, 0));
  const auto old = dc->SelectObject(pen);
  Draw_Picture_Segment(dc, ax, ay, bx, by);
  // The old pen goes back first, because a pen must not be deleted while it is selected in the
  // drawing context.
  dc->SelectObject(old);
  dc->DeleteObject(pen);
  refresh_picture();
}

bool inside_polygon(int16_t kind, int32_t r, const PolygonBox& box, int32_t edges, int32_t& last) {
  // Set before any test, so that even on false the caller knows where the run ends and can skip
  // all of it.
  last = r;
  int32_t first = r;
  if (kind == kLine) line_run(r, first, last);
  // A line is enclosed when every one of its records is.
  for (int32_t k = first; k <= last; ++k) {
    Pt p[2];
    const int count = points_of(kind, k, p);
    for (int i = 0; i < count; ++i)
      if (Point_In_Polygon(p[i].x, p[i].y, box, edges) == 0) return false;
  }
  return true;
}

}  // namespace

void Select_Window(int16_t kind, int16_t pipes_only, int32_t count, WorkingSelection& s, double x1, double y1,
                   double x2, double y2) {
  // The two corners may be clicked in any order; sorting them gives the smaller values first.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  nv::shell::Set_Busy_Pointer(-1);
  int32_t last_toggled = 0;
  // The loop has no step of its own: a miss moves on by one, while a hit continues after the whole
  // run, or a line of several records would be toggled back off by its next record.
  for (int32_t r = 1; r <= count;) {
    if (!candidate(kind, r, pipes_only) || !inside_window(kind, r, x1, y1, x2, y2)) {
      ++r;
      continue;
    }
    last_toggled = r;
    // A window toggles like a click, so items inside it that were selected before are switched
    // off.
    r = toggle(kind, r, s, 0);
  }
  // One redraw of the kind for the whole window (lines were drawn as
  // they were switched).
  if (last_toggled != 0 && kind != kLine)
    highlight(kind, last_toggled, s.flags[size_t(last_toggled)] != 0, 2);
  nv::shell::Set_Busy_Pointer(0);
}

void Select_All(int16_t kind, int16_t pipes_only, int32_t count, WorkingSelection& s) {
  int32_t last_taken = 0;
  for (int32_t r = 1; r <= count;) {
    if (!candidate(kind, r, pipes_only)) {
      ++r;
      continue;
    }
    last_taken = r;
    // Pipes are only flagged here and drawn together by the closing call; other kinds are drawn
    // one by one.
    r = take(kind, r, s, kind == kPipe ? 0 : 1);
  }
  if (kind == kPipe && last_taken != 0) highlight(kind, last_taken, true, 2);
}

SelectionState& selection_state() {
  static SelectionState s;
  return s;
}
void reset_selection_state() { selection_state() = SelectionState{}; }

int32_t Get_Panel_Item(int16_t kind) {
  const PickState& p = pick_state();
  return p.Panel_Item_Kind == kind ? p.Panel_Item_Record : 0;
}

// Counts the edges crossed by a ray to the right; an odd count means inside. The edges come from
// the shared vertex list, which must be closed and in the same coordinates as the point. For the
// square (0,0), (4,0), (4,4), (0,4) and the point (2,1), only the side at x = 4 is crossed, so the
// result is 1. A point on the bounding box is outside.
int16_t Point_In_Polygon(double x, double y, const PolygonBox& box, int32_t edges) {
  if (!(box.min_x < x && x < box.max_x && box.min_y < y && y < box.max_y)) return 0;
  const auto& v = selection_state().Polygon_Vertices;
  int32_t crossings = 0;
  for (int32_t k = 1; k <= edges && size_t(k) < v.size(); ++k) {
    const PolygonVertex &a = v[size_t(k - 1)], &b = v[size_t(k)];
    // Half-open in Y, so a vertex at the point's height counts once.
    const double lo = std::min(a.Y, b.Y), hi = std::max(a.Y, b.Y);
    // A level edge has lo equal to hi and never passes, which also keeps the slope below from
    // being a zero divisor.
    if (!(lo <= y && y < hi)) continue;
    double xc = a.X;
    // An upright edge has no slope, so its own X is the crossing.
    if (b.X != a.X) {
      const double m = (b.Y - a.Y) / (b.X - a.X);
      const double c = a.Y - a.X * m;
      xc = (y - c) / m;
    }
    if (x <= xc && xc <= std::max(a.X, b.X)) ++crossings;
  }
  return int16_t(crossings % 2 == 1 ? 1 : 0);
}

// Gathers vertices until the user ends the entry, then toggles the items enclosed. Returns 0 when
// finished and -1 when cancelled, in which case no item has been touched. The starting point comes
// as clicked, not yet in stored coordinates.
int16_t Select_By_Polygon(double x, double y, int16_t kind, int16_t pipes_only, int32_t count,
                          WorkingSelection& s) {
  WaitState& w = wait_state();
  command_state().Multi_Pick_Loop = 1;
  auto& v = selection_state().Polygon_Vertices;
  // Drops the vertices of any earlier polygon and starts with the clicked point.
  v.assign(1, PolygonVertex{x, y, 0});
  for (;;) {
    prompt("Next Point - Or Right-Click To End Or Type 'C' To Close...");
    if (GDI_Mouse_Wait(5, 2, 0, -1, 1) == -1) {
      w.Held_Key = 0;
      focus_picture();
      return -1;
    }
    if (dialog() == 45) break;
    int16_t status = 0;
    Parse_Typed_Point(w.Entered_Point.X, w.Entered_Point.Y, w.Entered_Point.Z, status, 0,
                      command_state().Running_Cmd, 0);
    // This status takes back the last vertex, and the picture is repainted because its edge is
    // already drawn. The starting point cannot be taken back.
    if (status == -2) {
      if (v.size() > 1) {
        v.pop_back();
        Paint_Image(0, 0);
      }
      continue;
    }
    if (status != 0 || dialog() == -1) {
      // An entry that gave no point is dropped, and its result is cleared so that it does not
      // affect the next pass.
      dialog() = 0;
      continue;
    }
    v.push_back(PolygonVertex{w.Entered_Point.X, w.Entered_Point.Y, w.Entered_Point.Z});
    draw_edge(v[v.size() - 2], v.back());
  }
  // The first vertex is repeated at the end, so edge k always runs from vertex k - 1 to vertex k.
  // This edge is drawn before the start is converted, while it still has the height that was
  // clicked.
  v.push_back(v.front());
  draw_edge(v[v.size() - 2], v.back());
  dialog() = 0;
  GDI_Clear_CMD_Line();
  // The typed-point reader already gave the other vertices in stored
  // coordinates; only the starting click is converted.
  v.front().Y = to_store_y(v.front().Y);
  // The closing copy must follow the converted start, or the outline would no longer meet itself.
  v.back().Y = v.front().Y;
  PolygonBox box{v[0].X, v[0].Y, v[0].X, v[0].Y};
  for (const PolygonVertex& p : v) {
    box.min_x = std::min(box.min_x, p.X);
    box.max_x = std::max(box.max_x, p.X);
    box.min_y = std::min(box.min_y, p.Y);
    box.max_y = std::max(box.max_y, p.Y);
  }
  // A triangle has four entries and three edges; two points give only two edges, and the loop
  // below is not entered.
  const int32_t edges = int32_t(v.size()) - 1;
  int32_t last_link = 0;
  // Fewer than three vertices enclose nothing.
  for (int32_t r = 1; edges >= 3 && r <= count;) {
    // Preset because inside_polygon, which sets it, is not called when candidate fails.
    int32_t last = r;
    if (!candidate(kind, r, pipes_only) || !inside_polygon(kind, r, box, edges, last)) {
      r = last + 1;
      continue;
    }
    if (kind == kPipe) last_link = r;
    r = toggle(kind, r, s, kind == kPipe ? 0 : 1);
  }
  if (last_link != 0) highlight(kPipe, last_link, s.flags[size_t(last_link)] != 0, 2);
  w.Held_Key = 0;
  focus_picture();
  return 0;
}

// Returns the number of selected records, 0 when cancelled. The shared Selection_Set is rewritten
// in either case, so an earlier set does not survive the call.
int32_t Select_Features(int16_t preselect, int16_t kind, int16_t pipes_only) {
  WaitState& w = wait_state();
  const int32_t count = selectable(kind) ? std::max(record_count(kind), 0) : 0;
  WorkingSelection s;
  // Flags are indexed by record number from 1, so slot 0 is spare. A kind that cannot be selected
  // has count 0, and a click then finds nothing to toggle.
  s.flags.assign(size_t(count) + 1, 0);
  if (preselect != 0) {
    const int32_t r = Get_Panel_Item(kind);
    if (r > 0 && r <= count) {
      s.flags[size_t(r)] = 1;
      s.n = 1;
      s.lowest = s.highest = r;
      if (kind == kNode || kind == kPipe || kind == kCust) highlight(kind, r, true, 1);
    }
  }
  if (auto& f = editor_seams().Grd_Show_Settings_Page) f(1);
  bool corner_pending = false;
  double x1 = 0, y1 = 0;
  int16_t band = 0, pointer = 1;
  for (;;) {
    // Without this an end or ALL result from an earlier pass would be acted on again.
    dialog() = 0;
    if (!corner_pending) {
      if (s.n < 1)
        prompt(std::string("Select First Feature") + " Or 'W'+Click For Window Or 'P'+Click For Polygon" +
               "...");
      else
        prompt(std::to_string(s.n) + " Selected - Select Another Feature" +
               " Or 'W'+Click For Window Or 'P'+Click For Polygon" + " - Or Right-Click To End Selection...");
    }
    set_status(" Press Enter Key or Right Mouse Button To End Selection");
    focus_picture();
    const int16_t waited = GDI_Mouse_Wait(band, pointer, -1, -1, 0);
    if (waited == -1) {
      dialog() = -1;
      s.n = 0;
      break;
    }
    // Text typed before the entry: ALL comes back as 47 (the typed-point
    // reader takes the command line's text on Enter as well as a click).
    if ((w.Click_State == 1 || w.Click_State == 2) && s.n == 0 && dialog() != 45) {
      int16_t status = 0;
      Parse_Typed_Point(w.Entered_Point.X, w.Entered_Point.Y, w.Entered_Point.Z, status, 0,
                        command_state().Running_Cmd, 0);
    }
    if (dialog() == -1) {
      s.n = 0;
      break;
    }
    // Ending keeps what is selected, whereas the cancel above sets the count to 0.
    if (dialog() == 45) break;
    if (dialog() == 47) {
      Select_All(kind, pipes_only, count, s);
      break;
    }
    const ClickPoint& c = w.Click_Point;
    // Once the first corner is set, the next entry is taken as the opposite corner, whichever
    // click state it has.
    if (corner_pending) {
      Select_Window(kind, pipes_only, count, s, x1, y1, c.X, to_store_y(c.Y));
      band = 0;
      pointer = 1;
      corner_pending = false;
      refresh_picture();
    } else if (w.Click_State == 4) {
      x1 = c.X;
      // The window test needs the stored height, while the band's anchor keeps the point as
      // clicked.
      y1 = to_store_y(c.Y);
      w.Band_Anchor = Point3{c.X, c.Y, 0};
      band = 6;
      pointer = 2;
      corner_pending = true;
      prompt("Select Other Corner...");
    } else if (w.Click_State == 9) {
      // A cancelled polygon ends the whole selection too, but the count is not reset, so items
      // selected before it are kept.
      if (Select_By_Polygon(c.X, c.Y, kind, pipes_only, count, s) != 0) break;
    } else {
      pick(kind, pipes_only, s);
    }
  }
  set_status("");
  std::vector<int32_t>& set = pick_state().Selection_Set;
  // Slot 0 holds the count and the records follow in rising order: 3, 7 and 9 give the entries 3,
  // 3, 7, 9. An empty selection leaves a single 0 and does not change the remembered kind.
  set.assign(size_t(std::max(s.n, 0)) + 1, 0);
  if (s.n > 0) {
    int32_t listed = 0;
    // The limit on listed keeps the writes within the set, which has room for exactly s.n records.
    for (int32_t r = s.lowest; r <= s.highest && listed < s.n; ++r)
      if (s.flags[size_t(r)] != 0) set[size_t(++listed)] = r;
    set[0] = listed;
    editor_seams().Selection_Kind = kind;
  }
  return std::max(s.n, 0);
}

// Returns 6 to use the previous set, 7 not to, and 2 to cancel. It also gives 7 without asking
// when the panel shows an item of this kind, the set is of another kind, or it is empty.
int16_t Ask_Use_Previous_Selection(int16_t kind) {
  const std::vector<int32_t>& set = pick_state().Selection_Set;
  if (Get_Panel_Item(kind) != 0 || editor_seams().Selection_Kind != kind || set.empty() || set[0] == 0)
    return 7;
  // The count in slot 0 is limited to the entries that are really there.
  const int32_t n = std::min<int32_t>(set[0], int32_t(set.size()) - 1);
  auto switch_all = [&](bool on) {
    for (int32_t i = 1; i <= n; ++i) {
      const int32_t r = set[size_t(i)];
      if (kind == kPipe)
        highlight(kind, r, on, i == n ? 2 : 0);
      else
        highlight(kind, r, on, 1);
    }
  };
  switch_all(true);
  static const char* const names[] = {
      "",          "User Graphic Line", "Node", "Pipe", "Customer", "", "", "", "User Graphic Symbol",
      "User Text", "User Graphic Image"};
  const std::string item = kind >= 0 && kind <= 10 ? names[kind] : "";
  const int32_t a = nv::platform::msg_box("Use Previous " + item + " Selection...", "Norvanta Message...",
                                          NV_MB_YESNOCANCEL | NV_MB_QUESTION);
  const int16_t answer = a == NV_ID_YES ? 6 : a == NV_ID_NO ? 7 : 2;
  // After a yes the items stay highlighted as the current selection; any other answer switches
  // them off again. The set itself is not changed.
  if (answer != 6) switch_all(false);
  return answer;
}

void bind_selection_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  m["Select_Features"] = [](MethodCall& c) {
    // Resizing gives missing arguments the value 0 and makes sure the last slot exists, since the
    // result is handed back there: slot 3 here, slot 1 in the method below.
    c.args.resize(4, 0);
    c.args[3] = Select_Features(int16_t(c.args[0]), int16_t(c.args[1]), int16_t(c.args[2]));
  };
  m["Ask_Use_Previous_Selection"] = [](MethodCall& c) {
    c.args.resize(2, 0);
    c.args[1] = Ask_Use_Previous_Selection(int16_t(c.args[0]));
  };
}

}  // namespace nv::editor
