/*
 * Moves, turns or resets the label of one node, pipe or customer through a single routine that
 * takes its field codes, settings and engine calls from the kind. It picks an item, takes a base
 * point, prepares the outline that follows the cursor and asks for a location and a rotation. The
 * record is journalled and written only after the last question, or on a reset, so a cancelled
 * command leaves its fields alone. Clicks, typed answers and the dialog result come through shared
 * editor state that later waits overwrite, so values needed afterwards are copied first. The
 * public commands are thin wrappers, also bound by name for the router.
 */
#include "editor/annotation/label_moves.h"

#include <cctype>
#include <cmath>
#include <string>

#include "base/text_conversion.h"
#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editor/annotation/label_box.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/rubber_band.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr double kDegree = 0.017453292519444445;
constexpr double kHalfPi = 1.57079632675;
constexpr double kTwoPi = 6.283185307;
constexpr float kQuarterTurn = 1.5707964f;

enum class Kind { kNode, kPipe, kCust };

// What differs between the kinds: field codes, view settings, texts.
struct KindInfo {
  const char* noun;
  // A zero in flags means that the item shows no label. A zero in both pos_x and pos_y means
  // automatic placement, and a rotation of -1 means the default direction (aligned, for a pipe).
  int32_t flags, pos_x, pos_y, rotation;
  int16_t first_item, last_item;  // label item settings
  int16_t size, size_unit, identifiers, units;
  // A Label_Justification code for the outline: upper left for nodes and customers, top middle for
  // pipes.
  int16_t justification;
  // Name of the method called once an item has been picked.
  const char* page;
};

const KindInfo& info(Kind k) {
  static const KindInfo node{"Node", 326, 323, 324, 325, 69, 87, 6, 150, 41, 42, 1, "Grd_Close_Node_Page"};
  static const KindInfo pipe{"Pipe", 26, 23, 24, 25, 49, 67, 115, 135, 132, 133, 2, "Grd_Close_Pipe_Page"};
  static const KindInfo cust{"Customer",           411, 412, 413, 414, 89, 108, 116, 145, 142, 143, 1,
                             "Grd_Close_Cust_Page"};
  return k == Kind::kNode ? node : k == Kind::kPipe ? pipe : cust;
}

double field(Kind k, int32_t r, int32_t code) {
  return k == Kind::kNode ? nd(r, code) : k == Kind::kPipe ? pd(r, code) : cd(r, code);
}
void set_field(Kind k, int32_t r, int32_t code, double v) {
  if (k == Kind::kNode) set_nd(r, code, v);
  if (k == Kind::kPipe) set_pd(r, code, v);
  if (k == Kind::kCust) set_cd(r, code, v);
}

void highlight(Kind k, int32_t r, bool on) {
  if (k == Kind::kNode) on ? Hilit_Node_On(r, 1) : Hilit_Node_Off(r, 1);
  if (k == Kind::kPipe) on ? Hilit_Pipe_On(r, 1, 0, 1) : Hilit_Pipe_Off(r, 1);
  if (k == Kind::kCust) on ? Hilit_Cust_On(r, 1) : Hilit_Cust_Off(r, 1);
}

// Call this before the first set_field, so that the journal meets the old values. new_step starts
// at 1 on each call, which gives every label move an undo step of its own.
void journal(Kind k, int32_t r) {
  int16_t new_step = 1;
  if (k == Kind::kNode) Undo_Save_Node(r, new_step, 0);
  if (k == Kind::kPipe) Undo_Save_Pipe(r, new_step, 0);
  if (k == Kind::kCust) Undo_Save_Cust(r, new_step, 0);
}

std::string typed() { return edit_entry_line(); }

// A typed answer (Enter, or the default accepted) that begins with the letter.
bool typed_letter(char letter) {
  // Click_State 2 marks a typed answer; after a mouse click the entry line is not looked at.
  if (wait_state().Click_State != 2) return false;
  const std::string t = typed();
  // Only the first letter counts, in either case, so "a" and the offered "Automatic" do the same.
  // The cast is needed because toupper is undefined for negative char values.
  return !t.empty() && std::toupper(static_cast<unsigned char>(t[0])) == letter;
}

int32_t find_at(Kind k, double x, double y) {
  if (k == Kind::kNode) return Find_Node_At_XY(x, y, 1);
  if (k == Kind::kPipe) return Find_Pipe_At_XY(x, y, 1, 0);
  return Find_Cust_At_XY(x, y, 1);
}

// The run-of-picks mode: 0 when ended or cancelled.
int32_t pick_repeated(Kind k) {
  WaitState& w = wait_state();
  CommandState& c = command_state();
  const std::string prompt =
      k == Kind::kPipe
          ? std::string("Select Pipe To Move Text For") + " - Or Right-Click To End..."
          : std::string("Select ") + info(k).noun + " To Move Text For - Or Right Click To End...";
  for (;;) {
    edit_prompt(prompt, "");
    c.Multi_Pick_Loop = 1;
    if (GDI_Mouse_Wait(0, 1, -1, -1, 0) != 0 || dialog_result_ref() == 45) {
      c.Multi_Pick_Loop = 0;
      return 0;
    }
    const int32_t r = find_at(k, w.Click_Point.X, w.Click_Point.Y);
    if (r > 0) {
      highlight(k, r, true);
      c.Multi_Pick_Loop = 0;
      return r;
    }
    nv::platform::beep();
  }
}

int32_t pick_once(Kind k) {
  const std::string prompt = std::string("Select ") + info(k).noun + " To Move Text For...";
  int32_t r = 0;
  if (k == Kind::kNode) Pick_Node(0, r, prompt, "", 1);
  if (k == Kind::kPipe) Pick_Pipe(1, r, prompt, "", 1, 0);
  if (k == Kind::kCust) r = Pick_Cust(prompt, "", 1);
  return r;
}

// What the drawing engine says of the label: anchor, world text height and
// the elevation the 3D view draws it at.
struct LabelPlace {
  double x = 0, y = 0;
  float h = 0, z = 0;
};

// F, dx and dy are outputs the engine insists on but nobody here reads; the step between lines
// serves as the text height. CalcTextPXY delivers a pipe's elevation itself, while nodes and
// customers have theirs read from a record field.
LabelPlace label_place(Kind k, int32_t r) {
  LabelPlace p;
  float F = 0, step = 0;
  double dx = 0, dy = 0;
  if (k == Kind::kNode) {
    CalcTextNXY(r, CalcNodeSize(r), &F, &dx, &dy, &p.x, &p.y, &step);
    p.z = float(nd(r, 313));
  } else if (k == Kind::kCust) {
    CalcTextCXY(r, &F, &dx, &dy, &p.x, &p.y, &step);
    p.z = float(cd(r, 435));
  } else {
    double mx = 0, my = 0, ox = 0, oy = 0;
    int16_t esc = 0;
    CalcTextPXY(r, 0, GetPolyMidVtx(r), &F, &esc, &dx, &dy, &p.x, &p.y, &mx, &my, &p.z, &step, &ox, &oy);
  }
  p.h = step;
  return p;
}

// The label's lines as the engine composes them: how many give text, and
// the longest (a later one only when strictly longer).
void label_lines(Kind k, int32_t r, int32_t& count, std::string& longest) {
  const KindInfo& i = info(k);
  const int16_t v = current_view();
  // Both settings are read for the current view, so the same label can compose differently in
  // another view.
  const int32_t ids = view_whole(i.identifiers, v), units = view_whole(i.units, v);
  count = 0;
  longest.clear();
  for (int16_t s = i.first_item; s <= i.last_item; ++s) {
    const int32_t code = Get_View_Whole(s);
    if (code == 0) continue;
    // Zeroed anew for each item, so a short line cannot carry the tail of a longer one before it.
    char buf[256] = {};
    const int32_t got = k == Kind::kNode   ? SetTextN(r, code, buf, ids, units)
                        : k == Kind::kPipe ? SetTextP(r, code, buf, ids, units)
                                           : SetTextC(r, code, buf, ids, units);
    // Only the low 16 bits of the engine's answer decide whether there is text.
    if (int16_t(got) == 0) continue;
    ++count;
    const std::string line = nv::shell::Buffer_To_Text(std::string(buf, sizeof buf));
    if (line.size() > longest.size()) longest = line;
  }
}

// Without setting 122 the point is returned unchanged. The inputs are copied first because x and y
// themselves receive the result.
void to_plan(double& x, double& y, float z) {
  if (Get_View_Setting(122) == 0) return;
  const double ix = x, iy = y;
  CalcXYIso(ix, iy, z, &x, &y);
}

void move_label(Kind k, int16_t keep, int16_t repeat, double grip_x, double grip_y) {
  WaitState& w = wait_state();
  const KindInfo& i = info(k);
  int16_t& result = dialog_result_ref();
  int32_t item = 0;
  // Common way out. The item is still 0 or less after an abandoned pick, and then there is no
  // highlight to remove; the panel's record is cleared in every case.
  auto end = [&](bool clear_highlight) {
    if (item > 0 && clear_highlight) highlight(k, item, false);
    pick_state().Panel_Item_Record = 0;
  };
  // Goes back to automatic placement by zeroing both coordinates. The rotation field keeps its
  // value.
  auto reset = [&] {
    journal(k, item);
    set_field(k, item, i.pos_x, 0);
    set_field(k, item, i.pos_y, 0);
    GDI_Clear_CMD_Line();
    end(true);
  };

  // The item, which must show a label.
  bool repeated = repeat != 0;
  // The first pass picks the way the caller asked. After an item without a label the loop changes
  // to the repeated pick, which the user can end with a right click.
  for (;;) {
    item = repeated ? pick_repeated(k) : pick_once(k);
    if (item <= 0) return end(false);
    call_method(i.page);
    if (field(k, item, i.flags) != 0) break;
    ask(std::string("No Text Displayed For This ") + i.noun + " - Try Again...", kTitleWarning,
        NV_MB_OK | NV_MB_EXCLAMATION);
    highlight(k, item, false);
    repeated = true;
  }
  const double stored_x = field(k, item, i.pos_x), stored_y = field(k, item, i.pos_y);
  // One non-zero coordinate is enough, so a label stored on an axis, such as (0, 50), still counts
  // as placed by hand.
  const bool stored = stored_x != 0 || stored_y != 0;
  const double stored_rotation = field(k, item, i.rotation);

  // Base point.
  if (keep == 0) {
    edit_prompt(std::string("Select Base Point On ") + i.noun + " Text Or Type 'A' For Automatic",
                "Automatic");
    if (GDI_Mouse_Wait(0, 2, -1, -1, 0) != 0) return end(false);
    if (typed_letter('A')) return reset();
  }
  const bool by_grip = grip_x != 0 && grip_y != 0;
  const LabelPlace A = label_place(k, item);
  // When the base-point question was skipped and no grip was given, the base is the point of the
  // latest click.
  double bx = by_grip ? grip_x : w.Click_Point.X, by = by_grip ? grip_y : w.Click_Point.Y;
  to_plan(bx, by, A.z);

  // The outline that follows the cursor.
  int32_t lines = 0;
  std::string longest;
  label_lines(k, item, lines, longest);
  float angle = 0;
  if (k != Kind::kPipe) {
    const int16_t setting = k == Kind::kNode ? 120 : 121;
    // Stored rotations run clockwise from north in radians, the outline's angle counterclockwise
    // from east. A stored pi/2 therefore gives 0, level text. For -1 the view's default applies,
    // held in tenths of a degree: 900 gives 90 - 90 = 0 as well.
    angle = stored_rotation == -1 ? float((90 - Get_View_Setting(setting) * 0.1) * kDegree)
                                  : float(kHalfPi - stored_rotation);
  }
  // A copy, because Calc_Label_Box rewrites the code it is given and the kind's table is shared.
  int16_t just = i.justification;
  const double grab_x = k == Kind::kPipe ? bx : w.Click_Point.X;
  const double grab_y = k == Kind::kPipe ? by : w.Click_Point.Y;
  const bool no_outline =
      Calc_Label_Box(just, A.x, k == Kind::kCust ? A.y + A.h : A.y, grab_x, grab_y, longest, angle, A.h,
                     float(Get_View_Setting(i.size)), float(lines), band_state().Band_Outline_Offsets,
                     int16_t(Get_View_Whole(i.size_unit, INT16_MIN, INT16_MAX)));

  // New location.
  std::string offered = "Automatic";
  if (stored) {
    const std::string f = nv::shell::Get_Num_Format(32);
    // The base point is offered, not the stored place: accepting it makes the move zero, apart
    // from the rounding of the format, and the label stays where it is.
    offered = nv::tables::format_number(bx, f) + "," + nv::tables::format_number(by, f);
  }
  double nx = 0, ny = 0;
  float nz = A.z;
  for (;;) {
    edit_prompt("New Text Location Or Type 'A' For Automatic", offered);
    // Without a measured outline the wait runs in mode 0, so stale offsets from an earlier label
    // are not asked for.
    if (GDI_Mouse_Wait(no_outline ? 0 : 16, 2, 0, -1, 0) != 0) return end(true);
    if (typed_letter('A')) return reset();
    int16_t status = 0;
    // Reloaded on each try, so that every parse starts from the label's own elevation. A non-zero
    // status asks again.
    nz = A.z;
    Parse_Typed_Point(nx, ny, nz, status, 0, command_state().Running_Cmd, 0);
    if (result == -1) return end(true);
    if (status == 0) break;
  }
  w.Band_Anchor = Point3{nx, ny, A.z};
  // Kept because the rotation wait replaces Click_Point, and the bearing is taken from this click
  // to the next.
  const ClickPoint location_click = w.Click_Point;
  GDI_Clear_CMD_Line();

  // Rotation.
  double rotation = -1;
  if (nx == 0 && ny == 0) {
    rotation = -1;
  } else if (keep != 0) {
    // A drag asks nothing: a pipe's label is set level, the others keep their rotation, with any
    // negative value stored as plain -1.
    rotation = k == Kind::kPipe ? double(kQuarterTurn) : stored_rotation < 0 ? -1 : stored_rotation;
  } else {
    if (k == Kind::kPipe) {
      edit_prompt("New Text Rotation Or Type 'A' For Aligned",
                  nv::tables::format_number(kQuarterTurn / kDegree, "0.000"));
    } else {
      edit_prompt("New Text Rotation Or Type 'D' For Default",
                  stored_rotation < 0 ? std::string("Default")
                                      : nv::tables::format_number(stored_rotation / kDegree, "0.000"));
    }
    if (GDI_Mouse_Wait(1, 2, k == Kind::kPipe ? 0 : -1, -1, 0) != 0) return end(k != Kind::kPipe);
    if (w.Click_State != 2) {
      rotation = kHalfPi - GetBrg(location_click.X, location_click.Y, w.Click_Point.X, w.Click_Point.Y);
      // Negative values are taken as the default, so the angle has to wrap. A bearing of pi gives
      // -pi/2, stored as 3pi/2, which is 270 degrees from north.
      if (rotation < 0) rotation += kTwoPi;
    } else if (typed_letter(k == Kind::kPipe ? 'A' : 'D')) {
      rotation = -1;
    } else {
      // An answer that is no number keeps the label's default (-1).
      const double degrees = nv::shell::Answer_Number(typed());
      rotation = std::isfinite(degrees) ? degrees * kDegree : -1;
    }
    GDI_Clear_CMD_Line();
  }
  if (result == -1) return end(true);

  // The reference point the move is measured from.
  double gx = 0, gy = 0, lower = 0;
  if (k == Kind::kPipe) {
    // A pipe's move is measured from its stored place, or from one text height below the engine's
    // anchor when it has none. A grip does not change this.
    gx = stored ? stored_x : A.x;
    gy = stored ? stored_y : A.y - A.h;
  } else {
    // A customer's label hangs one line below the point it is grabbed by,
    // the same raised anchor a drag hands over.
    const double raise = k == Kind::kCust ? A.h : 0;
    gx = by_grip ? grip_x : A.x;
    gy = by_grip ? grip_y : A.y + raise;
    to_plan(gx, gy, A.z);
    // The raise is taken off again when the result is stored. With A.y = 100 and A.h = 10 the
    // reference is 110; a base at 112 and a new point at 132 store 132 - 112 + 110 - 10 = 120, a
    // move of 20.
    lower = raise;
  }
  journal(k, item);
  // The reference plus the distance from base to new point, so the label keeps its offset from the
  // cursor: base 12, reference 10 and new point 32 store 30.
  set_field(k, item, i.pos_x, nx - bx + gx);
  set_field(k, item, i.pos_y, ny - by + gy - lower);
  set_field(k, item, i.rotation, rotation);
  end(true);
}

// Repeats one command until it leaves a non-zero dialog result; the reference sees the shared
// value change. A reset or a finished move leaves it at 0 and the next pick follows.
void run_of_moves(void (*one)(int16_t&, int16_t&, double&, double&)) {
  int16_t& result = dialog_result_ref();
  result = 0;
  while (result == 0) {
    // Set anew for each pass, since the command takes all four by reference.
    int16_t keep = 0, repeat = 1;
    double gx = 0, gy = 0;
    one(keep, repeat, gx, gy);
    if (drawing_option(30) != 0) {
      Paint_Image(1, 0);
      nv::platform::process_events();
    }
  }
}

}  // namespace

void CMD_Move_Node_Text(int16_t& keep, int16_t& repeat, double& grip_x, double& grip_y) {
  move_label(Kind::kNode, keep, repeat, grip_x, grip_y);
}
void CMD_Move_Pipe_Text(int16_t& keep, int16_t& repeat, double& grip_x, double& grip_y) {
  move_label(Kind::kPipe, keep, repeat, grip_x, grip_y);
}
void CMD_Move_Cust_Text(int16_t& keep, int16_t& repeat, double& grip_x, double& grip_y) {
  move_label(Kind::kCust, keep, repeat, grip_x, grip_y);
}
void CMD_Move_Node_Text_Multi() { run_of_moves(CMD_Move_Node_Text); }
void CMD_Move_Pipe_Text_Multi() { run_of_moves(CMD_Move_Pipe_Text); }

void bind_label_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  auto put = [&m](const char* name, std::function<void(MethodCall&)> f) {
    // A name that is already bound keeps its method, so whoever registers first wins.
    if (!m.count(name)) m[name] = std::move(f);
  };
  auto single = [](void (*cmd)(int16_t&, int16_t&, double&, double&)) {
    // The command pointer is captured by value because the handler outlives this call.
    return [cmd](MethodCall& c) {
      // Missing arguments become 0: ask every question, pick once, no grip. The command works on
      // local copies, so its changes do not travel back to the caller's arguments.
      c.args.resize(4, 0);
      int16_t keep = int16_t(c.args[0]), repeat = int16_t(c.args[1]);
      double x = c.args[2], y = c.args[3];
      cmd(keep, repeat, x, y);
    };
  };
  put("CMD_Move_Node_Text", single(CMD_Move_Node_Text));
  put("CMD_Move_Pipe_Text", single(CMD_Move_Pipe_Text));
  put("CMD_Move_Cust_Text", single(CMD_Move_Cust_Text));
  put("CMD_Move_Node_Text_Multi", [](MethodCall&) { CMD_Move_Node_Text_Multi(); });
  put("CMD_Move_Pipe_Text_Multi", [](MethodCall&) { CMD_Move_Pipe_Text_Multi(); });
}

}  // namespace nv::editor
