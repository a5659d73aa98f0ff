/*
 * Turns a vertex of a pipe or service line into a segment marker, or back into an ordinary one,
 * and keeps the attribute record's field sets in step. Set_Att_Marker first settles the feature,
 * then the vertex, each in its own loop, and writes nothing until both have passed. It then
 * journals the feature, splits or merges the field sets, changes the vertex kind and updates the
 * lengths. The segment number has to be taken while the old kinds still stand.
 */
#include "analysis/design/att_marker_command.h"

#include <string>

#include "analysis/design/att_segments.h"
#include "analysis/design/segment_upkeep.h"
#include "base/shell_helpers.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"
#include "editing/edit_customers.h"
#include "editing/edit_pipes.h"
#include "editing/undo_journal.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::analysis::design {

namespace {

void error(const std::string& text) {
  nv::platform::msg_box(text, "Norvanta Error...", NV_MB_OK | NV_MB_CRITICAL);
}
void warning(const std::string& text) {
  nv::platform::msg_box(text, "Norvanta Warning...", NV_MB_OK | NV_MB_EXCLAMATION);
}

// Both ends start at 0, which the caller reads as a feature without vertices.
void vertex_range(int16_t kind, int32_t record, int32_t& first, int32_t& last) {
  first = last = 0;
  if (kind == 1) {
    GetPXY(record, &first, &last);
  } else {
    double x, y, tx, ty;
    GetCXY(record, &x, &y, &tx, &ty, &first, &last);
  }
}

// Why a vertex of kind g cannot take the change; empty when it can.
std::string refusal(int16_t action, int16_t kind, int16_t g) {
  const std::string set = "The Selected Vertex Is Already Set - Try Again...",
                    not_set = "The Selected Vertex Is Not Set - Try Again...";
  // On a pipe just one kind is a marker, so setting kind 2 is refused as already set and unsetting
  // kind 0 as not set.
  if (kind == 1) return action == 1 ? (g == kVtxPipeAttr ? set : "") : (g == kVtxPipeAttr ? "" : not_set);
  const bool marker = g == kVtxServiceAttr || g == kVtxGovernor || g == kVtxBranchTap;
  if (action == 1) return marker ? set : "";
  // Kind 3 alone can be unset on a service line; the governor and branch tap kinds count as set
  // but are refused with their own texts.
  if (g == kVtxServiceAttr) return "";
  if (g == kVtxGovernor)
    return "The Selected Vertex Is Set As A Governor/Regulator Marker. The Setting Cannot Be Changed - Try "
           "Again...";
  if (g == kVtxBranchTap)
    return "The Selected Vertex Is Set As A Branch Service Tap Marker. The Setting Cannot Be Changed - Try "
           "Again...";
  return not_set;
}

}  // namespace

void Set_Att_Marker(int16_t action, int16_t kind, int32_t& record, int32_t& vertex, int16_t new_kind,
                    int16_t& new_step) {
  using namespace nv::editor;
  // Anything but 1 becomes 0, so the later tests for 0 and 1 cover each case.
  kind = kind == 1 ? int16_t(1) : int16_t(0);
  const std::string w = action == 1 ? "To Set" : "To Unset";
  const int16_t seg_kind = kind == 1 ? kSegPipe : kSegCust;
  // The kind an unset writes back: 0 on a pipe, 1 on a service line.
  const int16_t ordinary = kind == 1 ? 0 : 1;
  // Only a marker kind adds a segment; an ordinary vertex set on the line
  // is not held to the segment limit.
  const bool marker_set = action == 1 && new_kind != ordinary;
  char t[256] = {};
  std::string link;
  int32_t id = 0;
  int16_t c = 0;
  // A refused feature is zeroed and the loop asks for another, even when the caller supplied it;
  // giving up the pick returns with record 0.
  for (;;) {
    nv::shell::Set_Busy_Pointer(0);
    if (record == 0) {
      if (kind == 0) {
        record = Pick_Cust("Select Customer " + w + " Service Vertex For...", "", 1);
      } else {
        int32_t pipe = 0;
        // The pipe is picked first, the vertex after: the prompt asks for the pipe.
        if (Pick_Pipe(1, pipe, "Select A Pipe " + w + " An Attribute Marker On...", "", 1, 0) == 0) pipe = 0;
        record = pipe;
      }
      if (record <= 0) {
        record = 0;
        return;
      }
    }
    // This id is compared with value 801 of the vertex below, to prove that the vertex belongs to
    // the feature.
    id = int32_t(kind == 1 ? GetPdtVal(record, t, 1) : GetCdtVal(record, t, 401));
    link = kind == 1 ? Get_Pipe_Str(record, 43) : Get_Cust_Str(record, 422);
    int32_t first = 0, last = 0;
    vertex_range(kind, record, first, last);
    if (first == 0 || last == 0) {
      error("Selected Feature Has No Vetices Assigned To It...");
      record = 0;
      continue;
    }
    c = Count_Att_Markers(record, seg_kind);
    // Four markers already make five segments, so a fifth marker would need a sixth field set. The
    // service test below stops at nine markers in the same way.
    if (marker_set && kind == 1 && c >= kPipeSets - 1) {
      error(
          "The Selected Pipe Contains 5 Attribute Segments. No More Than 5 Attribute Segments Can Be Set Per "
          "Pipe...");
      record = 0;
      continue;
    }
    if (marker_set && kind == 0 && c >= kServiceSets - 1) {
      error(
          "The Selected Customer Contains 10 Attribute Segments. No More Than 10 Attribute Segments Can Be "
          "Set "
          "Per Customer...");
      record = 0;
      continue;
    }
    if (action == 0 && c == 0) {
      error("The Selected Feature Has No Marked Vertices...");
      record = 0;
      continue;
    }
    break;
  }

  // A vertex the caller chose and this refuses is given back, not swapped
  // for another one the caller would then act on.
  const bool supplied = vertex != 0;
  WaitState& ws = wait_state();
  for (;;) {
    nv::shell::Set_Busy_Pointer(0);
    if (vertex == 0) {
      edit_prompt("Select A Vertex " + w + " As An Attribute Marker...");
      // A nonzero result ends the command with vertex still 0 and nothing written.
      if (GDI_Mouse_Wait(0, 1, 1, 1, 0) != 0) {
        Paint_Image(1, 0);
        return;
      }
      vertex = FindVTXY(kind == 1 ? 1 : 2, ws.Click_Point.X, ws.Click_Point.Y);
      if (vertex <= 0) {
        vertex = 0;
        nv::platform::beep();
        continue;
      }
    }
    // The vertex lies on another feature: a picked one is asked for again, a supplied one goes
    // back as 0.
    if (int32_t(GetVtxVal(vertex, 801)) != id) {
      nv::platform::beep();
      vertex = 0;
      if (supplied) return;
      continue;
    }
    const std::string why = refusal(action, kind, int16_t(GetVtxVal(vertex, 802)));
    if (!why.empty()) {
      warning(why);
      vertex = 0;
      if (supplied) return;
      continue;
    }
    break;
  }

  // Counted from the old markers. With markers at vertices 12 and 15, setting 13 gives 2, the
  // segment to split; unsetting 15 gives 3, the segment that merges into 2.
  const int16_t v = Vertex_Seg_Number(record, vertex, seg_kind);
  const int16_t n = int16_t(c + 1);
  const int16_t kind_now = action == 1 ? new_kind : ordinary;
  if (kind == 1)
    Undo_Save_Pipe(record, new_step, 0);
  else
    Undo_Save_Cust(record, new_step, 0);
  const int16_t type = nv::data::att_file_type(kind == 1 ? nv::data::kAttPipe : nv::data::kAttCust);
  // With another table type only the vertex kind changes and no field set is touched.
  const bool design = type == nv::data::kAttLinkedUK || type == nv::data::kAttLinkedUS;
  const int16_t table = kind == 1 ? nv::data::kAttPipe : nv::data::kAttCust;
  if (design) {
    // A new marker splits a segment, an ordinary kind only has the lengths updated, and an unset
    // merges two segments. The merge works on the current record, so the record is found first.
    if (marker_set) {
      if (kind == 1)
        Insert_Pipe_Segment(link, v, n);
      else
        Insert_Service_Segment(link, v, n);
    } else if (action == 1) {
      if (kind == 1)
        Update_Pipe_Seg_Lengths(record, link, 1, 1);
      else
        Update_Service_Seg_Lengths(record, link, 1, 1);
    } else if (nv::data::Find_Att_Record(table, link, 1)) {
      Remove_Seg_Boundary(seg_kind, v);
    }
  }
  Undo_Save_Vtx(vertex, new_step, 0);
  // Calc_Pipe_Seg_Lengths and Calc_Service_Seg_Lengths read the stored kind, so lengths measured
  // after this line follow the new division.
  SetVtxVal(vertex, 802, kind_now);
  if (design && nv::data::Find_Att_Record(table, link, 1)) {
    if (kind == 1)
      Update_Pipe_Seg_Lengths(record, link, 0, 0);
    else
      Update_Service_Seg_Lengths(record, link, 1, 0);
  }
  Paint_Image(1, 0);
}

}  // namespace nv::analysis::design
