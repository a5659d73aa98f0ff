/*
 * Makes node records in the store and keeps their names, places and known flags in one form. A
 * command enters through Add_Node_Prompted, which reads back a picked node or has Add_New_Node
 * make one and then offers its data. Add_New_Node needs its order: room in the arrays, defaults
 * from Init_Node_Record, journal entry, and only then name, place, attribute record and display
 * record. Outcomes travel in reference parameters and in the shared Dialog_Result, which the data
 * entry also sets.
 */
#include "editing/edit_nodes.h"

#include <cmath>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editing/entry_page.h"
#include "editing/node_atmosphere.h"
#include "editing/undo_journal.h"
#include "editwin/GDI.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/view_settings.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {

double default_value(int i) {
  const auto& v = nv::model::defaults_state().Item_Default_Values;
  return i >= 0 && i < int(v.size()) ? nv::platform::vb_val(v[size_t(i)]) : 0.0;
}
int16_t default_code(int i) {
  const auto& c = nv::model::defaults_state().Item_Default_Flags;
  return i >= 0 && i < int(c.size()) ? c[size_t(i)] : int16_t(0);
}
// Exactly 10 bytes come back: "PSIG" gains six blanks, and a longer spelling loses its tail.
std::string unit_field(const std::string& name) {
  std::string s = name.substr(0, std::min<size_t>(10, name.size()));
  s.resize(10, ' ');
  return s;
}

// Defaults go in first, so they stand when no copy is made. A copy of the last node may then
// overwrite them, and whatever must not be inherited is written after it. A field added here
// belongs before the copy if it may be inherited, and after it if not.
void Init_Node_Record(int32_t r, int16_t allow_copy) {
  const auto& units = nv::shell::model_values().Unit_Names;
  set_nd(r, 302, default_value(4));
  set_nd_text(r, 304, unit_field(nv::shell::Unit_Spelling("PUS", units[6])));
  set_nd(r, 362, nv::shell::Get_Unit_Factor("PUS", units[6]));
  set_nd(r, 303, default_code(2));
  set_nd(r, 305, default_value(5));
  set_nd_text(r, 309, unit_field(nv::shell::Unit_Spelling("QUS", units[8])));
  set_nd(r, 363, nv::shell::Get_Unit_Factor("QUS", units[8]));
  set_nd(r, 307, 1);
  set_nd(r, 308, 0);
  set_nd(r, 306, default_code(3));
  set_nd(r, 311, 1);
  set_nd(r, 312, 0);
  // Values whose unit the header names take the defaults in that unit.
  using nv::model::Default_Value_In_Model_Unit;
  set_nd(r, 314, Default_Value_In_Model_Unit(7));
  set_nd(r, 315, default_code(4));
  set_nd(r, 345, Default_Value_In_Model_Unit(6));
  set_nd(r, 381, 0);
  set_nd(r, 380, 0);
  set_nd(r, 331, 0);
  set_nd(r, 328, -1);
  set_nd(r, 323, 0);
  set_nd(r, 324, 0);
  set_nd(r, 325, -1);
  set_nd(r, 329, 0);
  set_nd(r, 330, 0);
  set_nd(r, 317, Default_Value_In_Model_Unit(1));
  // The gas page's "Values Are Unknown" marks the gravity, as Apply does.
  set_nd(r, 318, default_code(5) != 0 ? -default_value(9) : default_value(9));
  set_nd(r, 319, default_value(10));
  set_nd(r, 320, Default_Value_In_Model_Unit(2));
  set_nd(r, 348, 0);
  if (nv::shell::settings_globals().Preferences[15] != 0 && allow_copy != 0) {
    const int32_t last = GetLastNdt();
    // The first node of a model has no predecessor, and a record is not copied onto itself.
    if (last > 0 && last != r) {
      CopyNdt(last, r);
      // A flag that is not 0 means the solver computes the value, so the last node's result is
      // dropped: a copied 303 of 1 with 302 at 60 leaves 302 at 0.
      if (nd(r, 303) != 0) set_nd(r, 302, 0);
      if (nd(r, 306) != 0) set_nd(r, 305, 0);
    }
  }
  set_nd(r, 377, GetNextNid());
  for (int32_t code : {316, 310, 341, 346, 367, 371, 360}) set_nd(r, code, 0);
  set_nd(r, 326, 1);
  // Set a second time because the copy may have replaced the values given above.
  set_nd(r, 323, 0);
  set_nd(r, 324, 0);
  set_nd(r, 325, -1);
  set_nd(r, 332, -1);
}

int32_t Next_Free_Node_Number(int16_t step) { return GetFreeNodeNumber(step, nullptr, nullptr); }

// The second pass trims what the cut exposes: with 39 letters, a blank and more text, the first 40
// bytes end in a blank, and the stored name has 39.
std::string Stored_Node_Name(const std::string& given) {
  constexpr std::size_t kNameBytes = 40;  // what a node record keeps
  return nv::shell::Buffer_To_Text(nv::shell::Buffer_To_Text(given, 0).substr(0, kNameBytes), 0);
}

bool Node_Name_Refused(int32_t node, const std::string& given) {
  if (nv::shell::settings_globals().Preferences[17] != 0) return false;
  return CkNodeName(node, nv::shell::Make_Dll_Buffer(Stored_Node_Name(given)).c_str()) > 0;
}

// Returns the new record's number, or 0 when either array cannot grow. The place goes in as given;
// no check is made for a node already there.
int32_t Add_New_Node(double X, double Y, float Z, int16_t& new_step) {
  const int32_t name = Next_Free_Node_Number(default_code(10));
  const int32_t r = GetNextNdtCnt();
  if (ReallocNdt(r) <= 0 || ReallocNXY(r) <= 0) {
    // Record 0 gets the last number that has room: a failure at r = 101 writes 100.
    set_nd(0, 368, r - 1);
    return 0;
  }
  InitNXY(r);
  Init_Node_Record(r, 1);
  // The journal must see the node while 332 is -1, the value an abandoned node also carries; saved
  // after the next change to 1, the entry would hold a live node.
  set_nd(r, 332, -1);
  Undo_Save_Node(r, new_step, 0);
  set_nd(r, 332, 1);
  set_nd_text(r, 301, std::to_string(name));
  set_nd(r, 321, X);
  set_nd(r, 322, Y);
  set_nd(r, 313, Z);
  // In a 3D model with this default code on, the elevation replaces the default just written to
  // 345.
  if (paint_state().Tab_Settings_Copy[20] != 0 && default_code(6) != 0) set_nd(r, 345, Z);
  set_nd(r, 348, Att_File_Type(2) != 0 ? 1 : 0);
  // The attribute record is keyed by the node's ID (377), not its name, so the ID must already be
  // set.
  if (Att_File_Type(2) == 6 && Att_Field_Count(2) >= 1) Add_Att_Record(2, std::to_string(ndi(r, 377)));
  Fill_Node_Patm(r);
  UpdateNXY(r, int16_t(ndi(r, 328)));
  SetFacNodeDflt(r);
  return r;
}

// For a picked node (node > 0) the place is read back and created is 0. After a failure or an
// aborted data entry Dialog_Result is -1; an aborted entry still leaves the deleted record's
// number in node and created at 1, so callers must test the result first.
void Add_Node_Prompted(int32_t& node, int32_t, double& X, double& Y, float& Z, int16_t& created,
                       int16_t prompt, int16_t& new_step) {
  int16_t& result = nv::shell::settings_globals().Dialog_Result;
  created = 1;
  result = 0;
  if (node > 0) {
    X = nd(node, 321);
    Y = nd(node, 322);
    Z = float(nd(node, 313));
    created = 0;
    return;
  }
  node = Add_New_Node(X, Y, Z, new_step);
  if (node == 0) {
    nv::platform::msg_box("Unable To Add New Node To Graphic Array...", "Norvanta Error...",
                          NV_MB_OK | NV_MB_CRITICAL);
    result = -1;
    return;
  }
  const int16_t v = current_view();
  if (drawing_calls().DrawTempNode)
    drawing_calls().DrawTempNode(paint_target().view_dc(v), paint_target().view_window(v), node, 0);
  Temp_Node() = node;
  if (nv::model::graphic_settings().Drawing_Options[21] != 0 && prompt != 0) {
    // The click that goes on past the data is the next point's.
    New_Item_Data_Entry(node, 2, "Enter The New Node Data - Or Right-Click To Continue...", true);
    if (result == -1) {
      DelNode(node);
      return;
    }
  }
  result = 0;
  Extend_Model_Extents(double(float(X)), double(float(Y)));
}

// For these two fields the outcome never has both computed. From pressure 0, load 1, setting 303
// to 1 gives 1 and 0; setting 306 to 0 instead gives 0 and 0, as a given load leaves the pressure
// flag alone.
NodeKnownFlags Node_Known_Flags_After(int32_t field, int16_t value, NodeKnownFlags now) {
  const int16_t v = value != 0 ? 1 : 0;
  if (field == 303) {
    now.pressure = v;
    if (v == 0)
      now.load = 1;
    else if (now.load != 0)
      now.load = 0;
  } else if (field == 306) {
    now.load = v;
    if (v != 0 && now.pressure != 0) now.pressure = 0;
  }
  return now;
}

void Set_Node_Known_Flag(int32_t r, int32_t field, int16_t value) {
  const NodeKnownFlags now{int16_t(nd(r, 303) != 0 ? 1 : 0), int16_t(nd(r, 306) != 0 ? 1 : 0)};
  const NodeKnownFlags after = Node_Known_Flags_After(field, value, now);
  set_nd(r, 303, after.pressure);
  set_nd(r, 306, after.load);
}

// Only code 301 is answered, other codes giving an empty text; the buffer holds the 40 name bytes
// and a terminator.
std::string Get_Node_Str(int32_t node, int32_t code) {
  if (code != 301) return {};
  char b[41] = {};
  GetNdtVal(node, b, 301);
  return trimmed(b, 40);
}

}  // namespace nv::editor
