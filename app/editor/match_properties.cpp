#include "editor/match_properties.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/engineering_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "data/attributes/record_access.h"
#include "editing/command_support.h"
#include "editing/cust_loads.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "editing/edit_seams.h"
#include "editing/fittings.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

enum AttKind : int16_t { kAttCust = 0, kAttPipe = 1 };

// Field lists: a code, and the room of its text buffer (0 a number).
struct Field {
  int16_t code;
  int16_t text;
};

constexpr Field kCustHydraulic[] = {{403, 0}, {404, 0}, {426, 0}, {405, 10},
                                    {444, 0}, {421, 0}, {431, 0}, {427, 0}};
constexpr Field kNodeHydraulicA[] = {{360, 0}, {371, 0}, {302, 0}, {303, 0},  {304, 10}, {362, 0}, {305, 0},
                                     {306, 0}, {307, 0}, {308, 0}, {309, 10}, {363, 0},  {311, 0}, {312, 0}};
constexpr Field kNodeHydraulicB[] = {{314, 0}, {315, 0}, {317, 0}, {318, 0}, {319, 0}, {320, 0}};
constexpr Field kPipeGraphic[] = {{27, 0}, {29, 0}, {30, 0}, {26, 0}, {25, 0}, {23, 0}, {24, 0}};
constexpr Field kPipeHydraulicA[] = {{4, 0}, {5, 0}, {6, 0}, {7, 20}, {8, 0}, {34, 0}};
constexpr Field kPipeLength[] = {{9, 0}, {94, 0}, {10, 10}};
constexpr Field kPipeHydraulicB[] = {{11, 0}, {13, 10}, {97, 0}, {15, 10}, {96, 0}, {49, 10}, {92, 0}};

using Get = double (*)(int32_t, char*, int32_t);
using Set = int32_t (*)(int32_t, int32_t, const char*, double);

template <size_t N>
void copy_fields(Get get, Set set, int32_t base, int32_t target, const Field (&list)[N]) {
  for (const Field& f : list) {
    char b[257] = {};
    const double v = get(base, b, f.code);
    if (f.text != 0)
      set(target, f.code, std::string(b, strnlen(b, size_t(f.text))).c_str(), 0);
    else
      set(target, f.code, "", v);
  }
}

// A label placed off its item keeps the same place relative to the
// target; a label at its default place stays there.
void copy_offsets(Get get, Set set, int32_t base, int32_t target, int16_t ox, int16_t oy, int16_t x,
                  int16_t y) {
  char b[257] = {};
  double dx = get(base, b, ox), dy = get(base, b, oy);
  if (dx != 0 || dy != 0) {
    dx += get(target, b, x) - get(base, b, x);
    dy += get(target, b, y) - get(base, b, y);
  }
  set(target, ox, "", dx);
  set(target, oy, "", dy);
}

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return s;
}
bool starts(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

const std::vector<std::string>& always_copied(int16_t kind) {
  static const std::vector<std::string> cust = {
      "ADDRESS",    "ADD_NUMBER", "ALIAS",    "BOM_OK",  "HOURLY_Q", "HOURLY_QUS", "SERV_TYPE", "PROD_TYPE",
      "ALLOW_CALC", "CONNECT",    "TERM",     "REG",     "REG_P",    "REG_PUS",    "METER_REG", "METER",
      "METER_P",    "METER_PUS",  "DP_MAX_1", "P_MIN_1", "DP_MAX_2", "P_MIN_2"};
  static const std::vector<std::string> pipe = {"ADDRESS",   "ADD_NUMBER", "ALIAS",   "BOM_OK",
                                                "PROD_TYPE", "CON_TYPE",   "CON_SIZE"};
  return kind == kAttCust ? cust : pipe;
}
const std::vector<const char*>& segment_prefixes(int16_t kind) {
  static const std::vector<const char*> cust = {"SIZE",    "LENGTH", "CONST",   "OWNER",
                                                "INSTALL", "JOINT",  "PACKAGE", "RESTATE"};
  static const std::vector<const char*> pipe = {"LENGTH", "CONST",   "OWNER",  "INSTALL",
                                                "JOINT",  "PACKAGE", "RESTATE"};
  return kind == kAttCust ? cust : pipe;
}

// Writes the chosen fields of the kept base values into the target's
// attribute record; false when the target has none.
bool write_att_fields(int16_t kind, const std::string& link, const std::vector<std::string>& base) {
  std::vector<std::string> current;
  if (!read_att_record(kind, link, current)) return false;
  nv::data::att_write_tally() = {};
  const bool written = write_att_record(kind, link, base, att_match_fields(kind, att_field_names(kind), base));
  nv::data::Say_Att_Refusals("Attribute Values Matched");
  return written;
}

// One pass of a match run: the click on an item of the kind, 0 when the
// click hit nothing (beeped), -1 when the run ended.
int32_t next_target(const char* what, int32_t (*find)(double, double)) {
  edit_prompt(std::string(what) + " - Or Right-Click Or Type 'E' To End...");
  if (GDI_Mouse_Wait(0, 1, -1, 1, 0) != 0 || dialog_result_ref() == 45) return -1;
  const ClickPoint& c = wait_state().Click_Point;
  const int32_t hit = find(c.X, c.Y);
  if (hit == 0) nv::platform::beep();
  return hit;
}
int32_t find_cust(double x, double y) { return FindCust(x, y, 1); }
int32_t find_node(double x, double y) { return Find_Node_At_XY(x, y, 1); }
int32_t find_pipe(double x, double y) { return edit_seams().Find_Pipe_At_XY(x, y); }

// The fitting rows of the target are replaced by copies of the base's.
void match_fittings(int32_t base, int32_t target, int16_t& new_step) {
  const int32_t target_id = pdi(target, 1);
  if (const int32_t n = pdi(target, 18); n != 0)
    nv::tables::Delete_Pipe_Fittings(target_id, int16_t(n), 1, new_step);
  set_pd(target, 18, pd(base, 18));
  set_pd(target, 19, pd(base, 19));
  if (const int32_t n = pdi(target, 18); n != 0) {
    // The copies are journaled with the table, so an undo takes them away
    // with the rest of the step.
    char b[64] = {};
    Undo_Save_Fitting(int32_t(GetFdtVal(0, b, 907)) + 1, new_step);
    nv::tables::Copy_Pipe_Fittings(pdi(base, 1), int16_t(n), target_id);
    // Counted in the target's own length unit, which the match may not copy.
    nv::tables::Recount_Pipe_Fitting_EqL(target);
  }
}

int16_t length_answer(int32_t base) {
  switch (pdi(base, 4)) {
    case 0:
      return int16_t(ask("Match Hydrualic Length & Units...", kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION) ==
                             NV_ID_YES
                         ? 6
                         : 7);
    case 1:
    case 2:
    case 3:
    case 4:
      return 6;
    default:
      return 7;
  }
}

bool carries_customers(int32_t pipe) { return pd(pipe, 22) > 0 || GetCustomerCount(pipe) > 0; }

}  // namespace

std::vector<bool> att_match_fields(int16_t kind, const std::vector<std::string>& names,
                                   const std::vector<std::string>& base_values) {
  std::vector<bool> chosen(names.size(), false);
  const auto& always = always_copied(kind);
  const auto& prefixes = segment_prefixes(kind);
  int16_t state = 1;  // 1 looking for the segment, -1 copying it, 0 done
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string name = upper(names[i]);
    if (starts(name, "SEG_IDX")) {
      if (state >= 1 && i < base_values.size() && nv::shell::Text_To_Num(base_values[i]) == 1) state = -1;
      continue;
    }
    if (std::find(always.begin(), always.end(), name) != always.end()) {
      chosen[i] = true;
      continue;
    }
    if (state != -1) continue;
    for (const char* p : prefixes)
      if (starts(name, p)) {
        chosen[i] = true;
        if (starts(name, "RESTATE")) state = 0;
        break;
      }
  }
  return chosen;
}

void CMD_Match_Cust(int16_t& mode) {
  int32_t base = 0;
  std::vector<std::string> kept;
  for (;;) {
    base = Pick_Cust("Select Base Customer...", "", 1);
    if (base == 0) return;
    call_method("Grd_Close_Cust_Page");
    if (mode != 3) break;
    if (read_att_record(kAttCust, nv::shell::Buffer_To_Text(Get_Cust_Str(base, 422)), kept)) break;
    show_error("Attribute Record For Base Customer Not Found...");
    Hilit_Cust_Off(base, 1);
  }
  command_state().Multi_Pick_Loop = 1;
  int16_t new_step = 1;
  int32_t target = 0;
  for (;;) {
    target = next_target("Select Customer To Change", find_cust);
    if (target < 0) break;
    if (target == 0) continue;
    Hilit_Cust_On(target, 1);
    if (mode == 3) {
      const std::string link = nv::shell::Buffer_To_Text(Get_Cust_Str(target, 422));
      std::vector<std::string> current;
      if (!read_att_record(kAttCust, link, current)) {
        show_error("Attribute Record For Target Customer Not Found...");
        continue;
      }
      // Journaled like the pipe's attribute match, so that the record's
      // shadow copy is taken and one undo gives the old values back.
      Undo_Save_Cust(target, new_step, 0);
      write_att_fields(kAttCust, link, kept);
      call_method("Clear_Service_Results", {1, double(target)});
      continue;
    }
    CopyCdt(target, 0);
    Undo_Save_Cust(target, new_step, 0);
    if (mode == 0 || mode == 1) {
      constexpr Field graphic[] = {{408, 0}, {409, 0}, {410, 0}, {411, 0}, {414, 0}};
      copy_fields(GetCdtVal, SetCdtVal, base, target, graphic);
      copy_offsets(GetCdtVal, SetCdtVal, base, target, 412, 413, 406, 407);
      UpdateCXY(target, -1, -1, 1, 0);
    }
    if (mode == 0 || mode == 2) copy_fields(GetCdtVal, SetCdtVal, base, target, kCustHydraulic);
    for (int32_t code : {403, 404, 444, 426, 421})
      if (cd(target, code) != cd(0, code)) {
        Update_Cust_Load_Change(target, 0, new_step);
        break;
      }
  }
  if (dialog_result_ref() == 45) nv::shell::Set_Solution_State(0);
  Hilit_Cust_Off(base, 0);
  if (target > 0) Hilit_Cust_Off(target, 0);
}

void CMD_Match_Node(int16_t& mode) {
  int32_t base = 0;
  Pick_Node(0, base, "Select Base Node...", "", 1);
  if (base == 0) return;
  // A base pressure no law can take is not copied: every node keeps its own.
  if ((mode == 0 || mode == 2) &&
      !nv::shell::Pressure_Value_In_Range(nd(base, 302), nd(base, 362) != 0 ? nd(base, 362) : 1)) {
    nv::shell::Refuse_Out_Of_Range("Pressure", "Node", nv::shell::invariant_number_text(nd(base, 302)));
    return;
  }
  const bool elevation = !(default_code(6) != 0 && paint_state().Tab_Settings_Copy[20] != 0);
  command_state().Multi_Pick_Loop = 1;
  int16_t new_step = 1;
  for (;;) {
    int32_t target = next_target("Select Node To Change", find_node);
    if (target < 0) break;
    if (target == 0) continue;
    Hilit_Node_On(target, 1);
    Undo_Save_Node(target, new_step, 0);
    if (mode == 0 || mode == 1) {
      constexpr Field graphic[] = {{328, 0}, {329, 0}, {330, 0}, {367, 0}, {326, 0}, {325, 0}};
      copy_fields(GetNdtVal, SetNdtVal, base, target, graphic);
      copy_offsets(GetNdtVal, SetNdtVal, base, target, 323, 324, 321, 322);
      // The Z-coordinate is the node's place, not its look: copying it
      // would move the node in 3D and leave its pipes where they were.
    }
    if (mode == 0 || mode == 2) {
      copy_fields(GetNdtVal, SetNdtVal, base, target, kNodeHydraulicA);
      if (elevation) set_nd(target, 345, nd(base, 345));
      copy_fields(GetNdtVal, SetNdtVal, base, target, kNodeHydraulicB);
    }
    set_nd(target, 332, 1);
    SetColorNXY(target, int32_t(nd(target, 328)));
  }
  nv::shell::Set_Solution_State(0);
}

void CMD_Match_Pipe(int16_t& mode) {
  int32_t base = 0;
  int16_t answer = 7;
  std::vector<std::string> kept;
  for (;;) {
    base = 0;
    Pick_Pipe(1, base, "Select Base Pipe...", "", 1, 1);
    if (base == 0) return;
    if (mode == 0 || mode == 2) answer = length_answer(base);
    if (mode != 3) break;
    if (read_att_record(kAttPipe, nv::shell::Buffer_To_Text(Get_Pipe_Str(base, 43)), kept)) break;
    show_error("Attribute Record For Base Pipe Not Found...");
    Hilit_Pipe_Off(base, 1);
  }
  const bool hydraulic = mode == 0 || mode == 2;
  // A base efficiency no law can take is not copied: every pipe keeps its own.
  if (hydraulic && pdi(base, 4) == 0 && !nv::shell::Efficiency_Value_In_Range(pd(base, 11))) {
    nv::shell::Refuse_Out_Of_Range("Efficiency", "Pipe", nv::shell::invariant_number_text(pd(base, 11)));
    Hilit_Pipe_Off(base, 1);
    return;
  }
  command_state().Multi_Pick_Loop = 1;
  int16_t new_step = 1;
  int32_t target = 0;
  bool changed = false;
  for (;;) {
    target = next_target("Select Pipe To Change", find_pipe);
    if (target < 0) break;
    if (target == 0) continue;
    // The base onto itself would lose its fittings (its own rows deleted
    // before they are copied); a pipe with customers cannot become a
    // facility, as only pipes take customers.
    if (target == base || (hydraulic && pdi(base, 4) != 0 && carries_customers(target))) {
      nv::platform::beep();
      continue;
    }
    Hilit_Pipe_On(target, 1, 1, 1);
    Undo_Save_Pipe(target, new_step, 0);
    if (mode == 3) {
      if (!write_att_fields(kAttPipe, nv::shell::Buffer_To_Text(Get_Pipe_Str(target, 43)), kept))
        show_error("Attribute Record For Target Pipe Not Found...");
      continue;
    }
    if (mode == 0 || mode == 1) copy_fields(GetPdtVal, SetPdtVal, base, target, kPipeGraphic);
    if (hydraulic) {
      copy_fields(GetPdtVal, SetPdtVal, base, target, kPipeHydraulicA);
      if (answer == 6) copy_fields(GetPdtVal, SetPdtVal, base, target, kPipeLength);
      copy_fields(GetPdtVal, SetPdtVal, base, target, kPipeHydraulicB);
      match_fittings(base, target, new_step);
    }
    if (mode == 0) set_pd(target, 17, pd(base, 17));
    // Changed like the node and facility matches mark theirs, so that the
    // tables and the next solve see the new values.
    set_pd(target, 32, 1);
    changed = true;
    UpdatePXY(target, -1, -1, 1);
    if (mode == 0) CopyFacPipe(base, target);
  }
  if (changed) nv::shell::Set_Solution_State(0);
  if (target > 0) Hilit_Pipe_Off(target, 1);
  Hilit_Pipe_Off(base, 1);
}

void CMD_Match_Pipe_Facility() {
  int32_t base = 0;
  Pick_Pipe(1, base, "Select Base Pipe...", "", 1, 1);
  if (base == 0) return;
  call_method("Grd_Close_Pipe_Page");
  const int16_t facility = int16_t(pd(base, 17));
  const int32_t equation = int32_t(default_value(8));
  const std::string units = nv::tables::Fac_Default_Pressure_Units();
  command_state().Multi_Pick_Loop = 1;
  int16_t new_step = 1;
  int32_t target = 0;
  for (;;) {
    target = next_target("Select Pipe To Change", find_pipe);
    if (target < 0) break;
    if (target == 0) continue;
    Hilit_Pipe_On(target, 1, 1, 1);
    Undo_Save_Pipe(target, new_step, 0);
    // The facility's settings reach the end nodes' flags: journaled, so an
    // undo gives the nodes their flags back with the pipe.
    Undo_Save_Node(pdi(target, 81), new_step, 0);
    Undo_Save_Node(pdi(target, 82), new_step, 0);
    set_pd(target, 17, facility);
    set_pd(target, 32, 1);
    CopyFacPipe(base, target);
    UpdatePXY(target, -1, -1, 1);
    ResetPipeFacSettings(target, target, equation, units.c_str(), 1);
  }
  nv::shell::Set_Solution_State(0);
  if (target > 0) Hilit_Pipe_Off(target, 1);
  Hilit_Pipe_Off(base, 1);
}

void bind_match_commands(const MethodPut& put) {
  auto with_mode = [](void (*f)(int16_t&)) {
    return [f](MethodCall& c) {
      int16_t mode = c.args.empty() ? int16_t(0) : int16_t(c.args[0]);
      f(mode);
    };
  };
  put("CMD_Match_Cust", with_mode(CMD_Match_Cust));
  put("CMD_Match_Node", with_mode(CMD_Match_Node));
  put("CMD_Match_Pipe", with_mode(CMD_Match_Pipe));
  put("CMD_Match_Pipe_Facility", [](MethodCall&) { CMD_Match_Pipe_Facility(); });
}

}  // namespace nv::editor
