/*
 * Places customers by prompting for a point, finding the supply main, projecting a tap onto it and
 * adding the record. CMD_Add_Cust carries out that sequence; the repeating commands and the
 * clipboard paste call it with different switches, while copies and customers without a main take
 * their own paths. The commands share Dialog_Result: 0 after a placing means it was done, and
 * callers test it before they read newest_cust(). Existing records are saved for undo before they
 * change, new ones once they are made.
 */
#include "editor/add_customers.h"

#include <cmath>

#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/cust_loads.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editing/entry_page.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editwin/coord_entry.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

int16_t& dialog() { return nv::shell::settings_globals().Dialog_Result; }
// Holds the customer just added once Add_New_Cust has left dialog() at 0.
int32_t newest_cust() { return cdi(1, 448); }
bool att_linked() {
  const int16_t t = Att_File_Type(0);
  return t == 6 || t == 7 || t == 9;
}

// Draws one customer on the current view without a full repaint; with no drawing context it does
// nothing. Callers pass mode 0 while placing and 1 when the placing was given up.
void temp_cust(double x, double y, double tx, double ty, int32_t mode) {
  PaintTarget& t = paint_target();
  const int16_t v = current_view();
  nv::platform::DrawDC* dc = t.view_dc ? t.view_dc(v) : nullptr;
  if (!dc) return;
  DrawTempCust(dc, t.view_window(v), x, y, tx, ty, mode);
  t.refresh_view(v);
}

// The customer's point from the last wait; false when refused (a beep).
bool customer_point(double& X, double& Y) {
  int16_t status = 0;
  float z = 0;
  Parse_Typed_Point(X, Y, z, status, 0, 53, 0);
  // After a false result the callers look at dialog(): -1 ends the command, anything else prompts
  // again.
  if (status != 0 || dialog() == -1) return false;
  if (Check_Coordinate_Range(X, Y, 0, 1) != 0) {
    nv::platform::beep();
    return false;
  }
  return true;
}

bool iso_view() { return Get_View_Setting(122) != 0; }

}  // namespace

std::string clipboard_link_id() {
  // The NUL cut comes before the line cut. AB-12, a space, a line break and AB-13 give AB-12; a
  // text that starts with a line break gives an empty ID.
  std::string t = nv::platform::clipboard_text();
  t = t.substr(0, t.find('\0'));
  t = t.substr(0, t.find_first_of("\r\n"));
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
  // The link ID field holds 40 characters: a longer text is cut there, not
  // left to run past the field.
  if (t.size() > 40) t.resize(40);
  return t;
}

// GET_MAIN_OK 0 searches for the main from the customer's click, otherwise the user picks it. It
// is a reference because a failed search sets it to 1, which the caller's next pass then sees. RNO
// is 0 for a new customer, or the record to move to another main. UNDO_OK 0 leaves the undo save
// of a new customer to the caller.
void CMD_Add_Cust(int16_t& GET_MAIN_OK, int16_t ASK_OK, int32_t RNO, int16_t UNDO_OK, int16_t& UNDO_CLEAR,
                  int16_t TAP_OK, int16_t MULTI_OK) {
  call_method("Grd_Close_Pipe_Page");
  call_method("Grd_Close_Cust_Page");
  Set_View_Setting(32, -1);
  CommandState& cs = command_state();
  if (RNO != 0) cs.Running_Cmd = 999;
  WaitState& w = wait_state();
  double X = 0, Y = 0, tap_x = 0, tap_y = 0;
  float tap_z = 0;
  // Captures by reference, so it draws and extends with X, Y and the tap as they stand when it is
  // called, after any isometric correction.
  auto end = [&] {
    GDI_Clear_CMD_Line();
    Cmd_Active() = 0;
    if (RNO != 0) cs.Running_Cmd = 0;
    if (dialog() == 0) {
      Extend_Model_Extents(X, Y);
      nv::shell::Set_Solution_State(0);
    }
    if (nv::model::graphic_settings().Drawing_Options[30] != 0)
      Paint_Image(1, 1);
    else if (dialog() != 0)
      temp_cust(w.Click_Point.X, w.Click_Point.Y, w.Click_Point.X, w.Click_Point.Y, 1);
    else
      temp_cust(X, Y, tap_x, tap_y, 0);
  };
  Cmd_Active() = 1;
  for (;;) {
    edit_prompt(MULTI_OK != 0 ? "Select Customer Location - Or Right-Click To Finish..."
                              : "Select Customer Location...");
    const int16_t r = GDI_Mouse_Wait(0, 2, 0, 1, 0);
    if (dialog() == 45) return;
    if (r != 0) return end();
    if (customer_point(X, Y)) break;
    if (dialog() == -1) return end();
  }
  w.Entered_Point = {X, Y, 0};
  // px, py keep the click's place in the isometric plane, worked out at elevation 0 because the
  // tap's elevation is not known yet.
  double px = X, py = Y;
  if (iso_view()) CalcIsoXY(X, Y, 0, &px, &py);
  temp_cust(w.Click_Point.X, w.Click_Point.Y, w.Click_Point.X, w.Click_Point.Y, 0);
  int32_t main = 0;
  double cx = 0, cy = 0;
  for (;;) {
    if (GET_MAIN_OK != 0) {
      edit_prompt(TAP_OK != 0 ? "Select Supply Main Tap Location..." : "Select Supply Main...");
      if (GDI_Mouse_Wait(1, 1, 0, 1, 0) != 0) return end();
    }
    cx = w.Click_Point.X, cy = w.Click_Point.Y;
    if (GET_MAIN_OK != 0) {
      main = edit_seams().Find_Pipe_At_XY(cx, cy);
    } else {
      float z = 0;
      main = FindPipeWithTap(&cx, &cy, &z, 0);
    }
    if (main <= 0) {
      nv::platform::beep();
      GET_MAIN_OK = 1;
      continue;
    }
    // Field 4 is the link's kind, and 0 is a plain pipe; regulators, valves and the other kinds
    // send the user back to pick again.
    if (pdi(main, 4) != 0) {
      nv::platform::msg_box("Cannot Attach Customer To This Pipe Type...", "Norvanta Error...",
                            NV_MB_OK | NV_MB_CRITICAL);
      GET_MAIN_OK = 1;
      continue;
    }
    break;
  }
  // Without a picked tap, the tap is projected from the customer's own point, not from the click
  // that chose the main.
  if (TAP_OK == 0) cx = X, cy = Y;
  int16_t seg = 0, segs = 0;
  auto project = [&](int16_t iso) {
    tap_x = cx, tap_y = cy, tap_z = 0;
    edit_seams().Find_Pipe_Tap_Point(main, tap_x, tap_y, tap_z, seg, segs, 1, 0, iso);
  };
  project(0);
  if (iso_view()) {
    // The customer takes the tap's elevation and stays where it was clicked.
    for (int i = 0; i < 5; ++i) {
      // Point and elevation depend on each other: a new tap_z moves X, Y under the fixed px, py,
      // and the moved point may meet the main at another elevation. Hence the repeated passes,
      // each starting from the last tap_z.
      CalcXYIso(px, py, tap_z, &X, &Y);
      cx = X, cy = Y;
      project(1);
    }
  }
  if (RNO != 0) {
    // Placed from the customer table: off its old main first, then on the
    // new one, so the load and the counts follow it.
    Undo_Save_Cust(RNO, UNDO_CLEAR, 0);
    Detach_Cust_From_Pipe(RNO, 1, 1, UNDO_CLEAR);
    set_cd(RNO, 406, X);
    set_cd(RNO, 407, Y);
    set_cd(RNO, 435, tap_z);
    set_cd(RNO, 416, tap_x);
    set_cd(RNO, 417, tap_y);
    set_cd(RNO, 433, main);
    Attach_Cust_To_Pipe(RNO, main, UNDO_CLEAR);
    // Add_New_Cust does not run on this path, so the result is set here for end() to treat the
    // move as done.
    dialog() = 0;
  } else {
    int16_t type = 0;
    Add_New_Cust(X, Y, tap_z, tap_x, tap_y, type, main, ASK_OK, 1, UNDO_CLEAR, -1, 0);
    if (dialog() == 0 && UNDO_OK != 0) Undo_Save_Cust(newest_cust(), UNDO_CLEAR, 1);
  }
  end();
}

// GET_MAIN_OK lives for the whole run, so once a search fails the remaining customers have their
// main picked too. One step variable goes to every undo save of the run.
void CMD_Add_Multi_C(int16_t GET_MAIN_OK) {
  CommandState& cs = command_state();
  cs.Multi_Pick_Loop = 1;
  int16_t step = 1;
  Set_View_Setting(32, -1);
  // Held at 0 during the run so that end() draws each customer alone instead of repainting the
  // view; the kept value has to go back afterwards, or the user's setting is lost.
  int32_t& repaint = nv::model::graphic_settings().Drawing_Options[30];
  const int32_t kept = repaint;
  repaint = 0;
  dialog() = 0;
  for (int16_t multi = 0; dialog() == 0; multi = 1) {
    CMD_Add_Cust(GET_MAIN_OK, 1, 0, 0, step, 0, multi);
    if (dialog() == 0) Undo_Save_Cust(newest_cust(), step, 1);
  }
  repaint = kept;
  if (dialog() == 45) dialog() = 0;
}

// Unlike CMD_Add_Multi_C, this asks for data with the first customer alone, and get_main starts at
// 0 on each pass, so a failed search brings a pick for that one customer.
void CMD_Add_Multi_C_Auto() {
  CommandState& cs = command_state();
  cs.Multi_Pick_Loop = 1;
  int16_t step = 1;
  Set_View_Setting(32, -1);
  int32_t& repaint = nv::model::graphic_settings().Drawing_Options[30];
  const int32_t kept = repaint;
  repaint = 0;
  dialog() = 0;
  for (int16_t first = 1; dialog() == 0; first = 0) {
    int16_t get_main = 0;
    CMD_Add_Cust(get_main, first, 0, 1, step, 0, int16_t(first != 0 ? 0 : 1));
  }
  repaint = kept;
  if (dialog() == 45) dialog() = 0;
}

// STYLE serves as GET_MAIN_OK. With no usable clipboard text, the new customer is shown in the
// data panel instead.
void CMD_Paste_CID(int16_t STYLE) {
  call_method("Grd_Close_Cust_Page");
  int16_t get_main = STYLE, step = 1;
  CMD_Add_Cust(get_main, 0, 0, 1, step, 0, 0);
  if (dialog() != 0) return;
  const int32_t c = newest_cust();
  const std::string t = clipboard_link_id();
  if (!t.empty())
    set_cd_text(c, 422, t);
  else
    editor_seams().Show_Item_In_Data_Panel(c, 4, 1);
}

// DUP_COUNT 0 asks for the number. DUP_ID 3 gives each copy the clipboard's link ID; other values
// are replaced below by 2 (the copy's own number), 1 (the source's ID) or 0 (blank).
void CMD_Add_Dup_Cust(int16_t DUP_COUNT, int16_t DUP_ID) {
  int16_t step = 1;
  if (Get_View_Setting(32) == 0) {
    Set_View_Setting(32, -1);
    Paint_Image(1, 1);
  }
  if (Get_View_Setting(30) == 0) Set_View_Setting(30, nv::platform::whole_or(2 * Get_View_Setting(0), 0));
  int32_t src = 0;
  for (;;) {
    src = Pick_Cust("Select Customer To Duplicate...", "", 1);
    if (src <= 0) return;
    const char* refused = nullptr;
    if (cdi(src, 451) != 0 || cdi(src, 452) != 0)
      refused = "Cannot Duplicate A Customer With A Polyline Style Service Line...";
    else if (cdi(src, 419) != 0)
      refused = "Cannot Duplicate A Trunk Or Branch Style Customer...";
    if (!refused) break;
    nv::platform::msg_box(refused, "Norvanta Warning...", NV_MB_OK | NV_MB_CRITICAL);
    Hilit_Cust_Off(src, 1);
  }
  // The source stays highlighted from here on, so each way out below has to turn the highlight
  // off.
  while (DUP_COUNT == 0) {
    edit_number_prompt("Number Of Customers To Duplicate", "1");
    if (GDI_Mouse_Wait(0, 1, 0, 1, 0) != 0) {
      Hilit_Cust_Off(src, 1);
      return;
    }
    // The fraction goes before the range test: 2.7 makes 2 copies, while 0.5 becomes 0 and is
    // asked again. The upper limit is the largest int16_t, so the cast cannot overflow.
    const double n = std::trunc(nv::shell::Answer_Number(edit_entry_text()));
    GDI_Clear_CMD_Line();
    if (n > 0 && n <= 32767) {
      DUP_COUNT = int16_t(n);
      break;
    }
    nv::platform::beep();
  }
  std::string link;
  if (DUP_ID == 3) {
    link = clipboard_link_id();
  } else if (att_linked()) {
    DUP_ID = 2;
  } else if (nv::platform::msg_box("Duplicate Link ID Number...", "Norvanta Message...",
                                   NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
    DUP_ID = 1;
    link = Get_Cust_Str(src, 422);
  } else {
    DUP_ID = 0;
  }
  const int32_t main = cdi(src, 433);
  if (main == 0) {
    nv::platform::beep();
    Hilit_Cust_Off(src, 1);
    return;
  }
  nv::shell::Set_Busy_Pointer(-1);
  int32_t made = 0;
  dialog() = 0;
  // The main's count and the nodes' loads are kept before the copies change
  // them: one undo takes them back with the copies.
  Undo_Save_Pipe(main, step, 0);
  Undo_Save_Node(pdi(main, 81), step, 0);
  Undo_Save_Node(pdi(main, 82), step, 0);
  for (int32_t k = 0; k < DUP_COUNT; ++k) {
    // id is the customer number for field 401, r the record's place in the table. CopyCdt brings
    // the source's number along, so 401 is overwritten after it.
    const int32_t id = GetNextCid();
    const int32_t r = GetNextCdtCnt();
    ReallocCdt(r);
    CopyCdt(src, r);
    Undo_Save_Cust(r, step, 1);
    set_cd(r, 401, id);
    set_cd(r, 425, 0);
    if (DUP_ID == 2) {
      set_cd_text(r, 422, std::to_string(id));
      if (Att_File_Type(0) != 0) set_cd(r, 425, 1);
    } else {
      set_cd_text(r, 422, link);
    }
    if (att_linked()) Add_Att_Record(0, Get_Cust_Str(r, 422));
    ReallocCXY(r);
    InitCXY(r);
    UpdateCXY(r, 1, 0, 1, 1);
    int16_t none = 0;
    Add_Cust_Load_To_Nodes(r, pdi(main, 81), pdi(main, 82), 0, none);
    // Counted before the data entry, so a copy whose entry is cancelled still counts: with 5 asked
    // for and the third cancelled, made is 3 and a main with 4 customers ends at 7.
    ++made;
    if (nv::model::graphic_settings().Drawing_Options[21] != 0) {
      New_Item_Data_Entry(r, 4, "Enter The New Customer Data - Or Right-Click To Finish...", true);
      if (dialog() == -1) break;
    }
  }
  set_pd(main, 22, pd(main, 22) + made);
  set_pd(main, 32, 1);
  Hilit_Cust_Off(src, 1);
  nv::shell::Set_Busy_Pointer(0);
  if (dialog() == 0 || made > 0) nv::shell::Set_Solution_State(0);
}

// Passes 0 for main and tap, so nothing is searched, picked or projected. There is no shared
// ending here: each return clears Cmd_Active itself.
void CMD_Add_Unassigned_Cust() {
  int16_t step = 1;
  Set_View_Setting(32, -1);
  Cmd_Active() = 1;
  WaitState& w = wait_state();
  double X = 0, Y = 0;
  for (;;) {
    edit_prompt("Select Customer Location...");
    const int16_t r = GDI_Mouse_Wait(0, 2, 0, 1, 0);
    if (dialog() == 45) {
      Cmd_Active() = 0;
      return;
    }
    if (r != 0) {
      Cmd_Active() = 0;
      return;
    }
    if (customer_point(X, Y)) break;
    if (dialog() == -1) {
      Cmd_Active() = 0;
      return;
    }
  }
  temp_cust(w.Click_Point.X, w.Click_Point.Y, w.Click_Point.X, w.Click_Point.Y, 0);
  int16_t type = 0;
  Add_New_Cust(X, Y, 0, 0, 0, type, 0, 1, 1, step, -1, 0);
  if (dialog() == 0) Undo_Save_Cust(newest_cust(), step, 1);
  Cmd_Active() = 0;
  if (dialog() != 0) {
    temp_cust(w.Click_Point.X, w.Click_Point.Y, w.Click_Point.X, w.Click_Point.Y, 1);
    return;
  }
  Extend_Model_Extents(X, Y);
  if (nv::model::graphic_settings().Drawing_Options[30] != 0) {
    if (Get_View_Setting(45) != 0)
      Paint_Image(1, 1);
    else
      temp_cust(X, Y, X, Y, 0);
  } else {
    temp_cust(X, Y, 0, 0, 0);
  }
  nv::shell::Set_Solution_State(0);
}

}  // namespace nv::editor
