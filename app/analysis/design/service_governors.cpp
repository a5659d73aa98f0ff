/*
 * Runs three editor commands that add, delete or reassign the governor on a customer's service
 * line. Each has the user pick a customer, and two of them then ask for a place on the line.
 * Prompts are answered through GDI_Mouse_Wait, whose non-zero result is taken as an abort. The
 * undo save comes after the last prompt that can abandon the command and before the first change,
 * so an abandoned command alters neither markers nor record. The marker vertices change with any
 * table, but the customer's record is written only when design_table() holds.
 */
#include "analysis/design/service_governors.h"

#include "analysis/design/att_marker_command.h"
#include "analysis/design/att_segments.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "data/attributes/data_lists.h"
#include "data/attributes/record_access.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editor/service_edits.h"
#include "editwin/GDI.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/view_settings.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::analysis::design {

namespace {

using namespace nv::editor;

void error(const std::string& text) {
  nv::platform::msg_box(text, "Norvanta Error...", NV_MB_OK | NV_MB_CRITICAL);
}
bool yes(const std::string& text, const std::string& title) {
  return nv::platform::msg_box(text, title, NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES;
}

bool design_table() {
  const int16_t t = nv::data::att_file_type(nv::data::kAttCust);
  return t == nv::data::kAttLinkedUK || t == nv::data::kAttLinkedUS;
}
// The US record names its regulator REG, REG_P and REG_PUS, which its
// sizing reads; the UK one GOVERNOR and GOV_SET_P.
bool us() { return nv::shell::model_values().Design_Method == 102; }
std::string type_field() { return us() ? "REG" : "GOVERNOR"; }

// The customer's first governor marker, 0 when none.
int32_t governor_vertex(int32_t cust) {
  double x, y, tx, ty;
  int32_t first = 0, last = 0;
  GetCXY(cust, &x, &y, &tx, &ty, &first, &last);
  if (first == 0 || last == 0) return 0;
  // The vertex range alone is not relied on: a vertex must also carry this customer's id in field
  // 801.
  const double id = cd(cust, 401);
  for (int32_t v = first; v <= last; ++v)
    if (GetVtxVal(v, 801) == id && int16_t(GetVtxVal(v, 802)) == kVtxGovernor) return v;
  return 0;
}

// A prompt answered from the device field's data list: its code, -1 on an abort.
int32_t prompt_device_type(const std::string& label) {
  const int16_t field = int16_t(nv::data::Find_Att_Field(nv::data::kAttCust, type_field()));
  edit_state().Prompts.push_back(label);
  if (GDI* g = gdi()) {
    std::string l = label;
    g->GDI_Make_Cmd_Line(l, "0", 5, "CATT", field);
  } else {
    // Without a drawing window there is no command line to hold the default, so it goes straight
    // into the typed text.
    edit_state().Typed_Text = "0";
  }
  const int32_t code = GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0 ? -1 : edit_seams().Prompt_List_Code();
  GDI_Clear_CMD_Line();
  return code;
}

// The device's type and set pressure into the customer's record.
void enter_device(const std::string& link) {
  const std::string w = Device_Word();
  // An abort here does not end the entry: the code -1 is written as the type and the pressure is
  // still asked for.
  const int32_t code = prompt_device_type(w + " Type");
  const bool found =
      nv::data::Update_Att_Value(nv::data::kAttCust, link, type_field(), 0, std::to_string(code)) != 0;
  const std::string unit = nv::shell::model_values().Unit_Names[6];
  edit_prompt(w + " Set Pressure, " + unit, "");
  const bool aborted = GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0;
  // An abort and an empty answer both give a set pressure of 0.
  std::string text = aborted ? "0" : edit_entry_line();
  GDI_Clear_CMD_Line();
  if (!found) return;
  if (text.empty()) text = "0";
  // A set pressure its field cannot hold is said, and the old one stays.
  nv::data::att_write_tally() = {};
  // The tally was emptied after the type was written, so the message below reports on the pressure
  // fields alone.
  nv::data::Update_Att_Value(nv::data::kAttCust, link, us() ? "REG_P" : "GOV_SET_P", 0, text);
  if (us()) nv::data::Update_Att_Value(nv::data::kAttCust, link, "REG_PUS", 0, unit);
  nv::data::Say_Att_Refusals("The " + w + " Was Entered");
}

}  // namespace

std::string Device_Word() {
  const int16_t dm = nv::shell::model_values().Design_Method;
  // Any design method other than these three gives an empty word.
  return dm == 100 || dm == 101 ? "Governor" : dm == 102 ? "Regulator" : "";
}

void Add_Service_Governor() {
  const std::string w = Device_Word();
  WaitState& ws = wait_state();
  int16_t step = 1;
  int32_t cust = Pick_Cust("Select Customer To Add Service " + w + " To...", "", 1);
  if (cust <= 0) return;
  // Once a customer is picked, every way out goes through this, so the highlight does not stay on.
  const auto finish = [&] { Hilit_Cust_Off(cust, 1); };
  const std::string link = Get_Cust_Str(cust, 422);
  double X = 0, Y = 0, tx = 0, ty = 0;
  int32_t first = 0, last = 0;
  GetCXY(cust, &X, &Y, &tx, &ty, &first, &last);
  // A service line without vertices is one straight run: it can hold no old marker and needs no
  // segment chosen.
  const bool poly = first != 0 && last != 0;
  int32_t old = 0;
  bool drop_old = false;
  if (poly) {
    old = governor_vertex(cust);
    if (old != 0) {
      if (!yes("There Is Already A " + w + " Assigned To This Service - Remove It And Add A New One...",
               "Norvanta Warning..."))
        return finish();
      drop_old = yes("Delete The Associated Vertex When Removing The " + w + "...", "Norvanta Warning...");
    }
    for (;;) {
      edit_prompt("Select Service Segment To Add " + w + " To...");
      if (GDI_Mouse_Wait(0, 1, 1, 1, 0) != 0) return finish();
      // Copies are passed on, because the tap search takes the point by address and may move it.
      double cx = ws.Click_Point.X, cy = ws.Click_Point.Y;
      if (editor_seams().Web_LL_Coord) cy = editor_seams().Web_LL_Coord(cy, current_view());
      float h = 0;
      int16_t leg = 0;
      FindServiceLineTap(cust, &cx, &cy, &h, &leg);
      if (leg >= 0) break;
      error("Bad Segment Selection - Try Again...");
    }
  }
  double px = 0, py = 0;
  float z = 0;
  // The insertion uses the leg found for the location below, not the one from the segment prompt
  // above.
  int16_t leg = 0;
  for (;;) {
    edit_prompt("Select " + w + " Location");
    if (GDI_Mouse_Wait(0, 2, 1, 1, 1) != 0) return finish();
    // The click is the starting value, which the parsing of typed input can replace; if that
    // fails, the location is asked for again.
    ws.Entered_Point.X = ws.Click_Point.X, ws.Entered_Point.Y = ws.Click_Point.Y, ws.Entered_Point.Z = 0;
    if (edit_seams().Parse_Typed_Point() != 0) continue;
    px = ws.Entered_Point.X, py = ws.Entered_Point.Y, z = ws.Entered_Point.Z;
    float h = z;
    FindServiceLineTap(cust, &px, &py, &h, &leg);
    // A point on either end of the line or on an existing vertex is refused, since it would make a
    // segment of no length. The leg is tested just for lines with vertices.
    bool bad = (px == tx && py == ty) || (px == X && py == Y) || (poly && leg < 0);
    for (int32_t v = first; poly && v <= last && !bad; ++v)
      bad = GetVtxVal(v, 803) == px && GetVtxVal(v, 804) == py;
    if (!bad) break;
    error("Bad Vertex Location - Try Again...");
  }
  Undo_Save_Cust(cust, step, 0);
  // The old marker's segment goes back into the one before it, so the
  // field sets keep describing the segments they did.
  if (old != 0 && design_table() && nv::data::Find_Att_Record(nv::data::kAttCust, link, 1))
    Remove_Seg_Boundary(kSegCust, Vertex_Seg_Number(cust, old, kSegCust));
  // The old marker's vertex is dropped with -1 and kept with 1. This has to follow the boundary
  // removal above, which works out the segment number from the old marker while it is still in
  // place.
  const int32_t added =
      Insert_Service_Vertex(cust, leg, px, py, z, old, drop_old ? int16_t(-1) : int16_t(1), step);
  if (design_table()) {
    // Copies again, so that cust still names the picked customer when the highlight is taken off,
    // whatever the call does with its arguments.
    int32_t c = cust, v = added;
    Set_Att_Marker(1, 0, c, v, kVtxGovernor, step);
    enter_device(link);
  }
  finish();
}

void Delete_Service_Governor() {
  const std::string w = Device_Word();
  int32_t cust = 0, marker = 0;
  for (;;) {
    cust = Pick_Cust("Select Customer To Delete " + w + " From...", "", 1);
    if (cust <= 0) return;
    // A customer whose field 418 is 0 is turned down without a search of its vertices.
    marker = cdi(cust, 418) != 0 ? governor_vertex(cust) : 0;
    if (marker != 0) break;
    error("The Selected Customer Contains No Service " + w + "...");
    Hilit_Cust_Off(cust, 1);
  }
  int16_t step = 1;
  // The record goes into the step too: the device's type is cleared, so
  // the bill of materials no longer counts a governor that is gone.
  Undo_Save_Cust(cust, step, 0);
  Undo_Save_Vtx(marker, step, 0);
  // The vertex stays as an attribute marker, so the segments on both sides keep their numbers and
  // field sets.
  SetVtxVal(marker, 802, kVtxServiceAttr);
  if (design_table())
    nv::data::Update_Att_Value(nv::data::kAttCust, Get_Cust_Str(cust, 422), type_field(), 0, "0");
  Hilit_Cust_Off(cust, 1);
}

void Assign_Service_Governor() {
  const std::string w = Device_Word();
  int16_t step = 1;
  int32_t cust = 0, first = 0, last = 0;
  std::vector<int32_t> old;
  for (;;) {
    cust = Pick_Cust("Select Customer To Assign Service " + w + " To...", "", 1);
    if (cust <= 0) return;
    double x, y, tx, ty;
    GetCXY(cust, &x, &y, &tx, &ty, &first, &last);
    if (first == 0 || last == 0) {
      error("The Selected Customer Has No Vertices Assigned To It's Service Line...");
      Hilit_Cust_Off(cust, 1);
      continue;
    }
    // Emptied for each pick, or markers of a customer turned down earlier would be changed as
    // well.
    old.clear();
    bool moved = true;
    for (int32_t v = first; v <= last && moved; ++v) {
      if (GetVtxVal(v, 801) != cd(cust, 401) || int16_t(GetVtxVal(v, 802)) != kVtxGovernor) continue;
      // Asked once for each governor marker found; a No ends the search and leads back to picking
      // a customer.
      moved = yes(
          "The Selected Customer Already Has A " + w + " Attached - Move The Existing " + w + " Location...",
          "Norvanta Message...");
      old.push_back(v);
    }
    if (moved) break;
    Hilit_Cust_Off(cust, 1);
  }
  const std::string link = Get_Cust_Str(cust, 422);
  WaitState& ws = wait_state();
  int32_t vertex = 0;
  for (;;) {
    nv::shell::settings_globals().Dialog_Result = 0;
    edit_prompt("Select The Vertex Immediately Upstream Of The " + w + " Location...");
    if (GDI_Mouse_Wait(0, 1, 1, 1, 0) != 0) return;
    vertex = FindVTXY(2, ws.Click_Point.X, ws.Click_Point.Y);
    const int16_t kind = vertex > 0 ? int16_t(GetVtxVal(vertex, 802)) : int16_t(-1);
    // The vertex must belong to this customer and be plain or an attribute marker, so the present
    // governor's own vertex is not accepted.
    if (vertex > 0 && GetVtxVal(vertex, 801) == cd(cust, 401) && (kind == 1 || kind == kVtxServiceAttr))
      break;
    nv::platform::beep();
  }
  Undo_Save_Cust(cust, step, 0);
  // A plain vertex is not yet a segment boundary and has to be made one through Set_Att_Marker. An
  // attribute marker already is one, so changing its kind is enough.
  if (int16_t(GetVtxVal(vertex, 802)) == 1) {
    int32_t c = cust, v = vertex;
    Set_Att_Marker(1, 0, c, v, kVtxGovernor, step);
  } else {
    Undo_Save_Vtx(vertex, step, 0);
    SetVtxVal(vertex, 802, kVtxGovernor);
  }
  // The moved device's old marker stays a segment boundary, as an
  // attribute marker, so the segments keep their field sets.
  if (int16_t(GetVtxVal(vertex, 802)) == kVtxGovernor)
    for (int32_t v : old)
      if (v != vertex) {
        // Reached only if the chosen vertex reads back as a governor; otherwise the old markers
        // keep their kind and the service does not lose its governor.
        Undo_Save_Vtx(v, step, 0);
        SetVtxVal(v, 802, kVtxServiceAttr);
      }
  if (design_table()) enter_device(link);
  Paint_Image(1, 0);
}

}  // namespace nv::analysis::design
