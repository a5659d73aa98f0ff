/*
 * Draws, moves, copies and matches user graphic lines. A line of several vertices is stored as one
 * record per segment, with a common id in field 701, so commands work on a run of records. Points
 * come from a wait for a click or text, which `resolve` turns into a point, an undo, a close or a
 * cancel. Drawing gathers the style, width, points and arrowhead or spacing first and writes the
 * segments at the end, through record 0 as a template. Moving and copying share the pick of a line
 * and base point, and shift by the difference to the new location.
 */
#include "editor/annotation/ugd_lines.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editing/annotation_records.h"
#include "editing/command_support.h"
#include "editing/edit_seams.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editor/annotation/annotation_support.h"
#include "editor/selection/selection.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "lists/list_dispatcher.h"
#include "platform/desktop_hooks.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr int16_t kLineCommand = 156;
constexpr int16_t kLeaderStyle = 10;

// Styles that ask for a pattern spacing when a line is drawn.
bool patterned(int32_t style) {
  return style == 11 || style == 12 || style == 13 || style == 14 || style == 15 || style == 21;
}

std::string typed() { return edit_entry_line(); }

bool waited_ok() { return dialog_result_ref() == 0; }

void take_click_as_point() {
  WaitState& w = wait_state();
  if (w.Click_State == 4 || w.Click_State == 5) w.Click_State = 6;
}

// A point from the last wait: 0 a point, 1 bad entry, 2 undo ("U"), 3
// close ("C"), -1 the user gave up.
int resolve(double& x, double& y, float& z) {
  int16_t status = 0;
  x = y = 0;
  z = 0;
  Parse_Typed_Point(x, y, z, status, 0, command_state().Running_Cmd, 0);
  if (status == -2) return 2;
  if (dialog_result_ref() == 46) {
    const Point3 p = wait_state().Entered_Point;
    x = p.X, y = p.Y, z = p.Z;
    return 3;
  }
  if (dialog_result_ref() == -1) return -1;
  return status != 0 ? 1 : 0;
}

// Lays a point with an elevation flat in the isometric view: it is projected with its z and taken
// back at z 0, which gives the plan position seen at the same place on the screen. In plan view,
// or at z 0, nothing changes.
void plan_point(double& x, double& y, float& z) {
  if (Get_View_Setting(122) == 0 || z == 0) return;
  double ix = 0, iy = 0;
  CalcIsoXY(x, y, z, &ix, &iy);
  CalcXYIso(ix, iy, 0, &x, &y);
  z = 0;
}

// The arrowhead length or pattern spacing; false after a cancel.
bool line_length(const std::string& label, const char* refusal, double default_coord, const Point3& last,
                 double& out) {
  WaitState& w = wait_state();
  std::string units = nv::shell::model_values().Length_Units;
  const double shown = nv::shell::Coord_To_Length_Units(float(default_coord), units, view_latitude());
  for (;;) {
    w.Band_Anchor = last;
    edit_prompt(label + units + ")", nv::tables::format_number(shown, nv::shell::Get_Num_Format(2)));
    if (GDI_Mouse_Wait(1, 2, 0, 1, 0) != 0 || !waited_ok()) return false;
    double v = 0;
    if (w.Click_State == 1) {
      // Measured on the view, so the isometric view's skew counts.
      const int16_t view = current_view();
      const auto& vs = view_state();
      const double px = World_To_Screen_X(last.X), py = World_To_Screen_Y(last.Y);
      const double cx = World_To_Screen_X(w.Click_Point.X), cy = World_To_Screen_Y(w.Click_Point.Y);
      // Pixels times units per pixel gives lengths as seen: 30 across and 40 down at 0.5 units per
      // pixel are 15 and 20, a length of 25.
      const double dx = (cx - px) * vs.Units_Per_Pixel_X[size_t(view)];
      const double dy = (cy - py) * vs.Units_Per_Pixel_Y[size_t(view)];
      v = std::sqrt(dx * dx + dy * dy);
    } else {
      v = nv::shell::Length_To_Coord_Units(float(nv::shell::Answer_Number(typed())), units, view_latitude());
    }
    // NaN from text that is no number fails this test too, so it is refused like zero and negative
    // lengths.
    if (v > 0) {
      out = v;
      return true;
    }
    show_error(refusal);
  }
}

void end_command() {
  GDI_Clear_CMD_Line();
  command_state().Multi_Pick_Loop = 0;
  Cmd_Active() = 0;
}

// The line the panel shows or the user picks; 0 when cancelled.
int32_t pick_line(const std::string& prompt, int16_t active_only, bool& picked) {
  return Pick_Ugd(kKindUgdLine, 1, prompt, active_only, picked);
}

// First and last record of a line, both included.
struct Run {
  int32_t first = 0, last = 0;
};
Run run_of(int32_t g) {
  Run r;
  GetUGDSegments(g, &r.first, &r.last);
  return r;
}

// The line to move or copy, highlighted while the command works with it,
// and the base point clicked on it.
struct LineAndBase {
  int32_t line = 0;
  bool picked = false;
  Point3 base;
  // Can be called twice: `picked` is cleared, so the second call does nothing. A line taken from
  // the panel was not highlighted here and is left as it is.
  void release() {
    int32_t off = line;
    if (picked) Hilit_Ugd_Group_Off(off, 1);
    picked = false;
  }
};

// After false nothing is left highlighted and the caller just ends its command; after true it must
// call release() on every way out.
bool pick_line_and_base(const std::string& prompt, LineAndBase& p) {
  if (!Have_User_Graphics()) return false;
  p.line = pick_line(prompt, 1, p.picked);
  if (p.line <= 0) return false;
  if (p.picked) {
    int32_t h = p.line;
    Hilit_Ugd_Group_On(h, 1);
  }
  edit_prompt("Select Base Point On User Graphic Line...");
  if (GDI_Mouse_Wait(0, 2, 0, 1, 0) != 0 || !waited_ok()) {
    p.release();
    return false;
  }
  const WaitState& w = wait_state();
  p.base = Point3{w.Click_Point.X, web_y(w.Click_Point.Y), 0};
  return true;
}

}  // namespace

// Draws a line, or a leader when `leader` is not 0, which fixes the style and skips its question.
// The dialog result tells the caller how it went: -1 after a cancel or failure, 0 otherwise, even
// if no segment was drawn. `new_step` is the caller's and is passed to each undo save.
void CMD_Add_UGD_Line(int16_t leader, int16_t& new_step, float default_arrow) {
  WaitState& w = wait_state();
  CommandState& c = command_state();
  EditState& e = edit_state();
  int16_t& result = dialog_result_ref();
  const int32_t count = ugd_count();
  result = -1;
  if (Get_View_Setting(33) == 0) {
    Set_View_Setting(33, -1);
    Paint_Image(1, 0);
  }
  const int32_t last_line = GetLastUgd(0, 1);
  if (last_line > 0) {
    CopyUgd(last_line, 0);
    // The style is read before 731 is cleared and written back afterwards, so it holds whatever
    // that write does to it.
    const double style = GetUgdVal(0, 710);
    SetUgdVal(0, 731, 0);
    SetUgdVal(0, 710, style);
  } else {
    Init_Ugd_Record(0);
    SetUgdVal(0, 710, 1);
  }
  // Kept apart because record 0 gets a new width below, while the prompts still need the old
  // values as defaults.
  const double template_709 = GetUgdVal(0, 709);
  const double template_width = last_line > 0 ? GetUgdVal(0, 712) : Get_View_Setting(10);
  SetUgdVal(0, 702, 1);
  auto fail = [&] {
    result = -1;
    GDI_Clear_CMD_Line();
    c.Multi_Pick_Loop = 0;
  };

  int32_t style = kLeaderStyle;
  if (leader == 0) {
    const std::string shown = nv::lists::List_Text_For_Code(0, "UL", int16_t(GetUgdVal(0, 710)));
    edit_prompt("User Graphic Line Style", shown, 4, "UL");
    if (GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0 || !waited_ok()) return fail();
    const std::string t = typed();
    // An empty entry keeps the template's style. Text the list does not know gives 0, then the
    // prompt's own code is tried, and style 1 is the last resort.
    style = t.empty() ? int32_t(GetUgdVal(0, 710)) : nv::lists::List_Code_For_Text(0, "UL", t);
    if (style == 0) style = edit_seams().Prompt_List_Code();
    if (style == 0) style = 1;
  }
  SetUgdVal(0, 710, style);

  SetUgdVal(0, 712, Get_View_Setting(10));
  for (;;) {
    edit_number_prompt(leader != 0 ? "Leader Line Width" : "User Graphic Line Width",
                nv::tables::format_number(template_width, "0"));
    if (GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0 || !waited_ok()) return fail();
    const std::string t = typed();
    double width = t.empty() ? template_width : nv::shell::Answer_Number(t);
    // A text that is no number whole is said and asked again, not drawn at
    // a width it does not give.
    if (std::isnan(width)) {
      show_error("Invalid User Graphic Line Width Value - Try Again...");
      continue;
    }
    // Zero or a negative width becomes 1 instead of being asked again.
    if (!(width > 0)) width = 1;
    SetUgdVal(0, 712, width);
    break;
  }

  // Start point.
  Point3 start;
  for (;;) {
    Set_Node_Snap_Radius();
    w.Band_Anchor = Point3{};
    edit_prompt(leader != 0 ? std::string("Start Location") + " (Arrowhead End)" : "Start Location");
    if (GDI_Mouse_Wait(0, 2, 0, 1, 1) != 0) return fail();
    if (result == 45 && leader == 0) return fail();  // Enter before any point: nothing to draw
    take_click_as_point();
    double x, y;
    float z;
    const int r = resolve(x, y, z);
    if (r == -1) return fail();
    if (r != 0) continue;
    plan_point(x, y, z);
    start = Point3{x, y, 0};
    break;
  }
  w.Band_Anchor = start;
  typed_point_state().Line_Start_Point = start;
  // From here on each way out has to clear this flag, as the exits in the loop and the line after
  // it do.
  typed_point_state().Line_Start_Set = 1;
  std::vector<Point3> points{start};
  c.Multi_Pick_Loop = 1;
  for (;;) {
    // Remembered because the band must start at the same vertex again after a bad entry.
    const Point3 anchor = w.Band_Anchor;
    std::string prompt = "Next End Location";
    if (points.size() > 1)
      prompt += " - Or Right-Click Or Press 'E' To End, Or Press 'U' To Undo Last Vertex";
    edit_prompt(prompt);
    if (GDI_Mouse_Wait(5, 2, 0, 1, 1) != 0) {
      typed_point_state().Line_Start_Set = 0;
      return fail();
    }
    if (result == 45) break;
    if (result != 0) {
      typed_point_state().Line_Start_Set = 0;
      return fail();
    }
    take_click_as_point();
    double x, y;
    float z;
    const int r = resolve(x, y, z);
    if (r == -1) {
      typed_point_state().Line_Start_Set = 0;
      return fail();
    }
    if (r == 2) {
      w.Band_Anchor = anchor;
      // The start point is not removed: an undo with nothing else in the list just asks again. The
      // repaint wipes the segment taken back.
      if (points.size() > 1) {
        points.pop_back();
        w.Band_Anchor = points.back();
        Paint_Image(1, 0);
      }
      continue;
    }
    if (r == 1) {
      w.Band_Anchor = anchor;
      continue;
    }
    result = 0;
    points.push_back(Point3{x, y, z});
    w.Band_Anchor = points.back();
    Extend_Model_Extents(x, y);
    // A close adds the closing point like any other vertex and then ends the line.
    if (r == 3) break;
  }
  typed_point_state().Line_Start_Set = 0;
  const Point3 last = points.back();
  // Leaves the end of this line as the last point for later input, even if the length asked for
  // next is cancelled.
  e.Last_End_Point.X = last.X;
  e.Last_End_Point.Y = last.Y;
  e.Last_End_Point.Z = last.Z;
  e.Last_End_Point_Set = 1;
  w.Default_Coords_Set = 1;
  c.Multi_Pick_Loop = 0;
  result = 0;

  double value709 = template_709;
  if (style == kLeaderStyle) {
    // The arrowhead default is the caller's value, else the last line's 709, else 10 length units.
    // Since 709 is shared, the last line's pattern spacing can turn up here as the default.
    const double d = default_arrow != 0 ? default_arrow : template_709 > 0 ? template_709 : 0;
    std::string units = nv::shell::model_values().Length_Units;
    const double coord_default = d != 0 ? d : nv::shell::Length_To_Coord_Units(10, units, view_latitude());
    if (!line_length("Arrowhead Length (", "Invalid Arrowhead Length Value - Try Again...", coord_default,
                     last, value709))
      return fail();
  } else if (patterned(style)) {
    std::string units = nv::shell::model_values().Length_Units;
    const double coord_default =
        template_709 > 0 ? template_709 : nv::shell::Length_To_Coord_Units(20, units, view_latitude());
    if (!line_length("Pattern Spacing (", "Invalid Pattern Spacing Value - Try Again...", coord_default, last,
                     value709))
      return fail();
  }
  result = 0;
  GDI_Clear_CMD_Line();
  // One segment fewer than points: four points give three records. Ending right after the start
  // point gives 0, and nothing is stored.
  const int32_t vertices = int32_t(points.size()) - 1;
  if (vertices == 0) return;
  // Room for all segments is reserved at once, so a failure stores none of them rather than part
  // of a line.
  if (ReallocUgd(count + vertices) < 1) {
    show_error("Error Creating Graphic Data Array...");
    result = -1;
    return;
  }
  // Taken once, before the loop, so that all segments share the id.
  SetUgdVal(0, 701, GetNextUgdId());
  SetUgdVal(0, 709, value709);
  for (int32_t k = 1; k <= vertices; ++k) {
    const int32_t n = GetNextUgdCnt();
    // Each segment runs from the previous point to this one: points A, B and C are stored as A-B
    // and B-C. Record 0 is refilled and copied each time, so style, width and 709 are the same in
    // all of them.
    const Point3 &a = points[size_t(k - 1)], &b = points[size_t(k)];
    SetUgdVal(0, 703, a.X);
    SetUgdVal(0, 704, a.Y);
    SetUgdVal(0, 705, a.Z);
    SetUgdVal(0, 706, b.X);
    SetUgdVal(0, 707, b.Y);
    SetUgdVal(0, 708, b.Z);
    Extend_Model_Extents(b.X, b.Y);
    CopyUgd(0, n);
    Undo_Save_Ugd(n, new_step, 1, 1, 0);
  }
}

// Asks for the new location until it gets a plain point; bad text, undo and close are asked again,
// and a cancel leaves the line where it was.
void CMD_Move_UGD_Line() {
  WaitState& w = wait_state();
  Cmd_Active() = 2;
  LineAndBase p;
  if (!pick_line_and_base("Select User Graphic Line To Move...", p)) return end_command();
  const int32_t line = p.line;
  const Point3 base = p.base;
  auto done = [&] {
    p.release();
    end_command();
  };
  double x = 0, y = 0;
  for (;;) {
    w.Band_Anchor = base;
    edit_prompt("Select New Location...");
    if (GDI_Mouse_Wait(1, 2, 0, 1, 1) != 0 || !waited_ok()) return done();
    Set_Node_Snap_Radius();
    take_click_as_point();
    float z = 0;
    const int r = resolve(x, y, z);
    if (r == -1) return done();
    if (r == 0) break;
  }
  int16_t new_step = 1;
  // Saved before the move, while the line still has its old coordinates. The shift is new location
  // minus base: from (10, 10) to (25, 5) it is 15 and -5.
  Undo_Save_Ugd(line, new_step, 1, 0, 1);
  MoveUGDLine(line, x - base.X, y - base.Y, 0);
  done();
  Paint_Image(1, 0);
}

// The run of the original is read once; copies go into new records, so each pass copies from the
// original and measures from the same base point. Copies already made stay when the loop ends.
void CMD_Copy_UGD_Line() {
  WaitState& w = wait_state();
  CommandState& c = command_state();
  Cmd_Active() = 2;
  LineAndBase p;
  if (!pick_line_and_base("Select User Graphic Line To Copy...", p)) return end_command();
  const Run run = run_of(p.line);
  const Point3 base = p.base;
  auto done = [&] {
    p.release();
    end_command();
  };
  int16_t new_step = 1;
  c.Multi_Pick_Loop = 1;
  for (;;) {
    w.Band_Anchor = base;
    edit_prompt(std::string("Select New Location") + " - Or Right-Click To End...");
    if (GDI_Mouse_Wait(1, 2, 0, 1, 1) != 0 || !waited_ok()) break;
    take_click_as_point();
    double x, y;
    float z;
    const int r = resolve(x, y, z);
    if (r == -1) break;
    if (r != 0) continue;
    // One new id for the whole copy, which makes its segments a line separate from the original.
    const int32_t id = GetNextUgdId();
    const int32_t count = ugd_count();
    // Counts deleted segments too, so it may reserve more than the loop uses, but not less.
    if (ReallocUgd(count + (run.last - run.first + 1)) < 1) {
      show_error("Error Creating Graphic Data Array...");
      break;
    }
    int32_t first = 0, last = 0;
    for (int32_t k = run.first; k <= run.last; ++k) {
      if (GetUgdDeleted(k) != 0) continue;
      const int32_t n = GetNextUgdCnt();
      CopyUgd(k, n);
      Undo_Save_Ugd(n, new_step, 1, 1, 0);
      SetUgdVal(n, 701, id);
      // A copy is in no group, so it carries no group's type either.
      SetUgdVal(n, 714, 0);
      SetUgdVal(n, 715, 0);
      // The range of the copy has to be noted here, because skipped segments make it shorter than
      // the original's.
      if (first == 0) first = n;
      last = n;
    }
    // No live segment was found, so there is nothing to move or draw.
    if (first == 0) continue;
    // Until this call the copies lie exactly on the original; they are shifted together, once all
    // of them exist.
    MoveUGDLine(first, x - base.X, y - base.Y, z - base.Z);
    // Draws just the new segments over the current picture instead of repainting the whole view.
    if (nv::platform::DrawDC* dc = view_dc()) {
      DrawTempUGLine(dc, view_window(), first, last);
      refresh_current_view();
    }
  }
  done();
}

// Gives the lines picked the look of a base line, taken from the panel or picked first. The base
// is just read, and its highlight is removed at the end if it was set here.
void CMD_Match_UGD_Line() {
  WaitState& w = wait_state();
  CommandState& c = command_state();
  Cmd_Active() = 2;
  if (!Have_User_Graphics()) return end_command();
  bool picked = false;
  int32_t base = Get_Panel_Item(kKindUgdLine);
  // A panel item with 0 in this field is not accepted as the base, and the user has to pick one.
  if (base > 0 && GetUgdVal(base, 728) == 0) base = 0;
  if (base <= 0) {
    base = 0;
    for (;;) {
      edit_prompt("Select Base User Graphic Line...");
      if (GDI_Mouse_Wait(0, 1, 0, 1, 0) != 0 || !waited_ok()) return end_command();
      base = Find_Ugd_XY(1, w.Click_Point.X, w.Click_Point.Y, 0);
      if (base > 0) break;
      nv::platform::beep();
    }
    picked = true;
    int32_t h = base;
    Hilit_Ugd_Group_On(h, 1);
  }
  int16_t new_step = 1;
  c.Multi_Pick_Loop = 1;
  for (;;) {
    edit_prompt(std::string("Select User Graphic Line To Change") +
                " - Or Right-Click Or Type 'E' To End...");
    if (GDI_Mouse_Wait(0, 1, 0, 1, 0) != 0 || !waited_ok()) break;
    const int32_t t = Find_Ugd_XY(1, w.Click_Point.X, w.Click_Point.Y, 1);
    if (t <= 0) {
      nv::platform::beep();
      continue;
    }
    const Run r = run_of(t);
    // Each record carries its own style, so the whole run is changed; with the picked segment
    // alone the line would end up in two styles.
    for (int32_t k = r.first; k <= r.last; ++k) {
      Undo_Save_Ugd(k, new_step, 1, 0, 0);
      // Style, width and the spacing or arrowhead length are among these codes; the id, the
      // coordinates and the group fields are left out, so the line stays where it is and keeps its
      // group.
      for (int32_t code : {709, 710, 711, 712, 713}) SetUgdVal(k, code, GetUgdVal(base, code));
    }
    Paint_Image(1, 0);
  }
  if (picked) {
    int32_t off = base;
    Hilit_Ugd_Group_Off(off, 1);
  }
  end_command();
}

}  // namespace nv::editor
