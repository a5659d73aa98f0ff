/*
 * Places a new user text by prompting for location, rotation, height, width and value, and writes
 * a record only after the last answer. Record 0 is the template: it is filled from the last text
 * and copied into the new record, which is why quick mode needs only a location and a value.
 * CMD_Add_Gtx reports through dialog_result_ref(), and its callers must see 0 there before they
 * take gtx_count() as the new text. The associated and leader commands build on it, adding the
 * link to an item or a leader line with the same new_step variable.
 */
#include "editor/annotation/gtx_place.h"

#include <cmath>
#include <cstring>
#include <fstream>

#include "base/geometry_helpers.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editing/annotation_records.h"
#include "editing/command_support.h"
#include "editing/edit_seams.h"
#include "editing/group_protection.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editor/annotation/annotation_support.h"
#include "editor/annotation/ugd_lines.h"
#include "editor/insert_facility.h"
#include "editor/selection/selection.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/private_files.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// Radians in one degree: multiply to get radians, divide to get degrees.
constexpr double kDegree = 0.017453292519444445;
// Longest value kept, in bytes; longer typed or predefined text is cut to this after the user has
// been asked.
constexpr size_t kMaxText = 4096;
constexpr const char* kWarning = "Norvanta Warning...";

std::string typed() { return edit_entry_line(); }

bool iso_view() { return Get_View_Setting(122) != 0; }

// A typed or clicked length in coordinate units; `z` the elevation a click
// in the isometric view is turned back at.
double length_answer(const Point3& from, float z) {
  // A click is measured from `from`: with `from` at 100,100, a click at 103,104 gives 5. Typed
  // text is read in the model's length units and converted, so both paths return coordinate units.
  WaitState& w = wait_state();
  if (w.Click_State == 1) {
    double x = w.Click_Point.X, y = web_y(w.Click_Point.Y);
    if (iso_view()) {
      const double ix = x, iy = y;
      CalcXYIso(ix, iy, z, &x, &y);
    }
    return nv::shell::Point_Distance(from.X, from.Y, x, y);
  }
  std::string units = nv::shell::model_values().Length_Units;
  return nv::shell::Length_To_Coord_Units(float(nv::shell::Answer_Number(typed())), units, 0);
}

// The reverse of the typed path in length_answer, so a default accepted unchanged comes back as
// the same length, within the rounding of the number format.
std::string length_text(double coord) {
  std::string units = nv::shell::model_values().Length_Units;
  return nv::tables::format_number(nv::shell::Coord_To_Length_Units(float(coord), units, 0),
                                   nv::shell::Get_Num_Format(2));
}

// Only NO and N, in either case, mean no; any other text counts as yes, and an empty answer takes
// `empty_is_yes`.
bool yes_answer(const std::string& text, bool empty_is_yes) {
  const std::string t = nv::platform::ascii_upper(text);
  if (t.empty()) return empty_is_yes;
  return t != "NO" && t != "N";
}

}  // namespace

GtxPlaceState& gtx_place_state() {
  // Lives as long as the program, so the last file name and data item are offered again at the
  // next prompt.
  static GtxPlaceState s;
  return s;
}

float Default_Text_Height(int16_t to_length_units) {
  const ViewExtents& e = view_state().View_Extents[size_t(current_view())];
  // About a third of one twenty-fifth of the view's height: a view 1000 units high gives 1000 / 25
  // * 0.333 = 13.32.
  float h = float((e.Top - e.Bottom) / 25 * 0.333);
  if (to_length_units != 0) {
    std::string units = nv::shell::model_values().Length_Units;
    h = float(nv::shell::Coord_To_Length_Units(h, units, e.Center_Y));
  }
  return h;
}

// A file that is not found gives an empty string, the same as an empty file. Lines ending in LF
// alone come out joined by CR LF, and the file's final line end is dropped.
std::string Read_Predefined_Text(const std::string& path) {
  std::string out;
  const std::string found = nv::model::find_file_on_disk(path);
  if (found.empty()) return out;
  nv::platform::InputFile in(found, std::ios::binary);
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The flag is used because `out` is still empty after a blank first line, which must keep its
    // line break.
    if (!first) out += "\r\n";
    out += line;
    first = false;
  }
  return out;
}

// The result starts as -1 and becomes 0 only at the very end. Cancelling at a prompt leaves no new
// record, though record 0 has been refilled and text display may have been switched on.
void CMD_Add_Gtx(int16_t mode, int16_t& new_step) {
  WaitState& w = wait_state();
  int16_t& result = dialog_result_ref();
  result = -1;
  auto cancel = [&] {
    GDI_Clear_CMD_Line();
    result = -1;
  };
  // With text display off the new text would not be seen, so it is switched on and the view
  // repainted first.
  if (Get_View_Setting(28) == 0) {
    Set_View_Setting(28, -1);
    Paint_Image(1, 0);
  }
  // Initialised before the copy so that the template has usable defaults when the model has no
  // text to copy from.
  Init_Gtx_Record(0);
  const int32_t last = GetLastGtx(0);
  if (last > 0) {
    CopyGtx(last, 0);
    // The template's group is dropped, or the new text would join the group of the text it was
    // copied from.
    set_gtx_field(0, 610, 0);
    set_gtx_field(0, 611, 0);
  }
  const double height0 = gtx_field(0, 603), width0 = gtx_field(0, 604);
  // Field 602 holds tenths of a degree counted from east, while the prompt shows degrees from
  // north. A stored 300 is 30 degrees and shows as 60; 1200 gives -30, which is shown as 330.
  const double rotation0 = gtx_field(0, 602) * 0.1;
  const std::string value0 = last > 0 ? gtx_value(last) : std::string();
  double bearing = 90 - rotation0;
  if (bearing < 0) bearing += 360;

  std::string default_point;
  if (last > 0) {
    double px = 0, py = 0;
    // Offers the spot for a next line under the last text, 1.2 text heights away at right angles
    // to its direction. For an unrotated text of height 10 at 100,200 that is 100,188.
    nv::shell::Polar_Point(gtx_field(last, 617), gtx_field(last, 618), float((rotation0 - 90) * kDegree),
                           float(1.2 * gtx_field(last, 603)), px, py);
    const std::string f = nv::shell::Get_Num_Format(32);
    default_point = nv::tables::format_number(px, f) + "," + nv::tables::format_number(py, f);
  }

  // Location.
  double x = 0, y = 0;
  float z = 0;
  for (;;) {
    Set_Node_Snap_Radius();
    edit_prompt(mode == kGtxPredefined ? "Text Insert Location (Lower-Left Corner Of The First Text Line)"
                                       : "User Text Location (Lower-Left Corner)",
                default_point);
    if (GDI_Mouse_Wait(0, 2, 0, 1, 0) != 0 || result > 0) return cancel();
    int16_t status = 0;
    Parse_Typed_Point(x, y, z, status, 0, command_state().Running_Cmd, 0);
    // A point that cannot be used either cancels, when the result is still -1, or goes round to
    // ask again.
    if (result == -1 && status != 0) return cancel();
    if (status == 0) break;
  }
  result = -1;
  const Point3 at{x, y, 0};
  // Width 0 means single-line text. Associated texts always get it and are never asked for a
  // width.
  double height = height0, width = mode == kGtxAssociated ? 0 : width0;
  int16_t tenths = int16_t(gtx_field(0, 602));
  int16_t aligned = int16_t(gtx_field(0, 623));
  if (mode != kGtxQuick) {
    for (;;) {
      w.Band_Anchor = at;
      edit_number_prompt("User Text Rotation (Degrees From North)",
                  nv::tables::format_number(bearing, nv::shell::Get_Num_Format(2)));
      if (GDI_Mouse_Wait(1, 2, 0, 1, 0) != 0) return cancel();
      double b = 0;
      if (w.Click_State == 1) {
        double cx = w.Click_Point.X, cy = web_y(w.Click_Point.Y);
        if (iso_view()) {
          const double ix = cx, iy = cy;
          CalcXYIso(ix, iy, z, &cx, &cy);
        }
        // Put as a bearing so that clicks and typed answers share the conversion below, where 90 -
        // b gives back the angle from GetBrg.
        b = 90 - GetBrg(x, y, cx, cy) / kDegree;
      } else {
        b = nv::shell::Answer_Number(typed());
        if (!(b < 360)) {  // not a number as well
          show_error("Bad Rotation Value...");
          continue;
        }
      }
      // Rounded to the nearest tenth of a degree. Bearing 60 is stored as 300 and bearing 330 as
      // -2400, which the default above reads back as 90 + 240 = 330.
      tenths = int16_t(std::lround((90 - b) * 10));
      break;
    }
    std::string units = nv::shell::model_values().Length_Units;
    for (;;) {
      w.Band_Anchor = at;
      edit_number_prompt("User Text Height (" + units + ")", length_text(height0));
      if (GDI_Mouse_Wait(1, 2, 0, 1, 0) != 0) return cancel();
      height = length_answer(at, z);
      // Zero is refused, so a click on the text's own location asks again. The test also fails for
      // a value that is not a number.
      if (height > 0) break;
      show_error("Bad User Text Size Value...");
    }
    if (mode != kGtxAssociated) {
      for (;;) {
        w.Band_Anchor = at;
        edit_number_prompt("User Text Width (" + units + ") - Or 0 For Single Line Text",
                           length_text(width0));
        if (GDI_Mouse_Wait(1, 2, 0, 1, 0) != 0) return cancel();
        width = length_answer(at, z);
        if (width >= 0) break;
        show_error("Bad User Text Width Value...");
      }
    }
  }

  // Value.
  std::string value;
  if (mode == kGtxAssociated) {
    // Only a placeholder; CMD_Add_Gtx_Assoc sets the fields that tie the text to an item's data.
    value = std::string(40, 'X');
  } else if (mode == kGtxPredefined) {
    GtxPlaceState& s = gtx_place_state();
    edit_prompt("Predefined User Text Filename", s.Last_Predefined_Text, 2, "TXT");
    if (GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0) return cancel();
    // Only a name in the text folder: a typed path cannot reach elsewhere.
    s.Last_Predefined_Text = nv::model::Get_File_Title(typed());
    value = Read_Predefined_Text(nv::shell::settings_globals().Text_Folder + s.Last_Predefined_Text + ".txt");
    if (value.size() > kMaxText) {
      if (ask("User Text Value Exceeds Allowable Length. It Will Be Truncated When Displayed - Continue...",
              kWarning, NV_MB_YESNO | NV_MB_EXCLAMATION) != NV_ID_YES)
        return cancel();
      value.resize(kMaxText);
    }
  } else {
    // The prompt takes one line, so a last text of several lines offers just its first one.
    const std::string first_line = value0.substr(0, value0.find_first_of("\r\n"));
    for (;;) {
      edit_prompt("User Text Value", first_line);
      if (GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0) return cancel();
      value = edit_entry_text();
      value = value.substr(0, value.find_first_of(std::string("\0\r\n", 3)));
      // Trimmed as the text file's reader trims it, so a reopen gives it back.
      while (!value.empty() && std::strchr(" \t\v\f", value.back())) value.pop_back();
      // Reached for an answer of blanks too, since trimming leaves nothing of it.
      if (value.empty()) {
        nv::platform::beep();
        continue;
      }
      if (value.size() > kMaxText) {
        if (ask("User Text Value Exceeds Allowable Length - Would You Like To Revise The User Text...",
                kWarning, NV_MB_YESNO | NV_MB_EXCLAMATION) == NV_ID_YES)
          continue;
        // The model holds no longer text: the user is told what is kept.
        ask("The User Text Is Kept As Its First " + std::to_string(kMaxText) + " Characters...", kWarning,
            NV_MB_OK | NV_MB_EXCLAMATION);
        value.resize(kMaxText);
      }
      break;
    }
  }

  if (iso_view() && mode != kGtxQuick) {
    std::string answer;
    if (!prompt_answer("Display User Text As 'Aligned' In Isometeric View", "Yes", 4, "Y/N", answer))
      return cancel();
    // The stored flag runs opposite to the question: Yes stores 0 and No stores 1. Outside the
    // isometric view it is 0, except in quick mode, which keeps the template's value.
    aligned = yes_answer(answer, true) ? 0 : 1;
  } else if (mode != kGtxQuick) {
    aligned = 0;
  }
  GDI_Clear_CMD_Line();

  // Asked for only now, so that a cancelled prompt never leaves a half-filled record behind. A
  // return of 0 means no record was made and ends like a cancel.
  const int32_t n = New_Gtx_Record();
  if (n == 0) return cancel();
  Init_Gtx_Record(n);
  // The copy must come before the answers are written, as it would otherwise replace them with the
  // template's values.
  CopyGtx(0, n);
  SetGtxVal(n, 601, value.c_str(), 0);
  set_gtx_field(n, 603, height);
  set_gtx_field(n, 610, mode == kGtxLeader ? GetNextGrpId() : 0);
  set_gtx_field(n, 611, mode == kGtxLeader ? kGrpLeader : 0);
  if (mode != kGtxQuick) {
    set_gtx_field(n, 602, tenths);
    set_gtx_field(n, 604, width);
    set_gtx_field(n, 623, aligned);
  }
  set_gtx_field(n, 617, x);
  set_gtx_field(n, 618, y);
  set_gtx_field(n, 619, 0);
  // Journalled as a new record once its fields are filled in.
  Undo_Save_Gtx(n, new_step, 1);
  // An associated text has no link to its item yet; its caller sets that and then draws it.
  if (mode != kGtxAssociated) Draw_Gtx_Item(n);
  Extend_Model_Extents(x, y);
  result = 0;
}

namespace {

// The leader of the newest text, drawn with the same undo step; the text
// goes again when no leader is drawn.
void add_leader(int32_t text, int16_t& new_step) {
  const int32_t before = ugd_count();
  // Receives the text's height along with the undo step that created the text.
  CMD_Add_UGD_Line(1, new_step, float(gtx_field(text, 603)));
  if (dialog_result_ref() != 0) {
    DelTXY(text);
    return;
  }
  // One id is shared by all the new lines and the text, which makes them a single leader group. It
  // replaces any group id the text was given when it was placed.
  const int32_t group = GetNextGrpId();
  for (int32_t g = before + 1; g <= ugd_count(); ++g) {
    Undo_Save_Ugd(g, new_step, 1, 0, 0);
    SetUgdVal(g, 714, group);
    SetUgdVal(g, 715, kGrpLeader);
  }
  // The text is already journalled as new, so this second entry is saved as a change, before the
  // group fields are written.
  Undo_Save_Gtx(text, new_step, 0);
  set_gtx_field(text, 610, group);
  set_gtx_field(text, 611, kGrpLeader);
}

}  // namespace

void CMD_Add_Gtx_Assoc() {
  WaitState& w = wait_state();
  Cmd_Active() = 2;
  int32_t item = 0;
  int16_t kind = 0;
  // An item already in the data panel is used without asking. Kinds are tried in the order 2, 3,
  // 4, and the first one with an item wins.
  for (int16_t k : {int16_t(2), int16_t(3), int16_t(4)}) {
    if ((item = Get_Panel_Item(k)) > 0) {
      kind = k;
      break;
    }
  }
  bool picked = false;
  while (item <= 0) {
    edit_prompt("Select The Feature To Asssociate With...");
    if (GDI_Mouse_Wait(0, 1, 0, 1, 0) != 0 || dialog_result_ref() != 0) {
      GDI_Clear_CMD_Line();
      Cmd_Active() = 0;
      return;
    }
    item = FindAnyItemXY(1, 1, 1, 0, 0, 0, w.Click_Point.X, w.Click_Point.Y, 1, 0, &kind);
    // Nothing there would make a text linked to nothing.
    if (item <= 0 || (kind != 2 && kind != 3 && kind != 4)) {
      // A hit of another kind leaves a positive number here, which would end the loop with an item
      // that cannot be used.
      item = 0;
      nv::platform::beep();
      continue;
    }
    picked = true;
  }
  (void)picked;
  // The kind decides three things together: the item id, the list of data items offered and the
  // class code. They are stored with the text further down and have to match one another.
  int32_t id = 0, cls = 0;
  std::string list;
  char b[64] = {};
  if (kind == 2) {
    Hilit_Node_On(item, 1);
    id = int32_t(GetNdtVal(item, b, 377));
    list = "NDT_TEXT", cls = 399;
  } else if (kind == 3) {
    Hilit_Pipe_On(item, 1, 1, 1);
    id = int32_t(GetPdtVal(item, b, 1));
    list = "PDT_TEXT", cls = 199;
  } else {
    Hilit_Cust_On(item, 1);
    id = int32_t(GetCdtVal(item, b, 401));
    list = "CDT_TEXT", cls = 499;
  }
  GtxPlaceState& s = gtx_place_state();
  std::string answer;
  if (!prompt_answer("Select The Data Item To Display", std::to_string(s.Last_Assoc_Data_Item), 5, list,
                     answer)) {
    Cmd_Active() = 0;
    return;
  }
  // The code is taken from the prompt's list, not from the answer's text, and is read before
  // CMD_Add_Gtx puts up prompts of its own.
  s.Last_Assoc_Data_Item = int16_t(edit_seams().Prompt_List_Code());
  int16_t new_step = 1;
  CMD_Add_Gtx(kGtxAssociated, new_step);
  if (dialog_result_ref() != 0) {
    Cmd_Active() = 0;
    return;
  }
  // The new text is the last record, which holds only because the result was just found to be 0.
  const int32_t text = gtx_count();
  set_gtx_field(text, 633, item);
  set_gtx_field(text, 614, id);
  set_gtx_field(text, 632, s.Last_Assoc_Data_Item);
  set_gtx_field(text, 613, cls);
  // Drawn here for the first time, after the item, id, data code and class have been set.
  Draw_Gtx_Item(text);
  const bool ok = prompt_answer("Include A Leader Line", "Yes", 4, "Y/N", answer);
  if (!ok) {
    // Cancelling this question removes the text as well, whereas answering No keeps it without a
    // leader.
    DelTXY(text);
  } else if (yes_answer(answer, true)) {
    add_leader(text, new_step);
  }
  GDI_Clear_CMD_Line();
  Cmd_Active() = 0;
}

// Unlike the associated command, this one always asks for a leader, and add_leader deletes the
// text when none is drawn, so no text is left without one.
void CMD_Add_Gtx_Leader() {
  Cmd_Active() = 2;
  int16_t new_step = 1;
  CMD_Add_Gtx(kGtxLeader, new_step);
  if (dialog_result_ref() == 0) {
    const int32_t text = gtx_count();
    Draw_Gtx_Item(text);
    add_leader(text, new_step);
  }
  // Reached after success and cancel alike, so the prompt is cleared and the command ended in both
  // cases.
  GDI_Clear_CMD_Line();
  Cmd_Active() = 0;
}

}  // namespace nv::editor
