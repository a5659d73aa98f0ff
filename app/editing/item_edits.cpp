#include "editing/item_edits.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/engineering_helpers.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "platform/desktop_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

enum Kind : int16_t { kNode = 2, kPipe = 3 };

int32_t model_customers() { return int32_t(GetCdtVal(1, nullptr, 448)); }

// The number typed at the prompt: a wait with no band, the default
// pointer and the prompt kept; false on an abort. One that is no number or
// past the range is said and asked again.
bool ask_number(const std::string& label, const std::string& default_text, const nv::shell::BoxRange& range,
                double& value) {
  std::string shown = default_text;
  for (;;) {
    edit_prompt(label, shown);
    if (GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0) return false;
    shown = edit_entry_line();
    if (nv::shell::Typed_Number(shown, value, range, label)) return true;
  }
}

// An external load typed in the node's own load units, stored in base
// units.
void edit_node_value(int16_t field, const char* label) {
  int32_t node = 0;
  Pick_Node(0, node, "Select A Node...", "", 1);
  if (node == 0) return;
  call_method("Grd_Close_Node_Page");
  const std::string units = nv::shell::Buffer_To_Text(nd_text(node, 309));
  double factor = nd(node, 363);
  // A factor of 0 would offer an infinite default and store 0 whatever
  // was typed: such a node's loads are taken as base units.
  if (factor == 0) factor = 1;
  double value = 0;
  // The load the store holds, in the node's units: one past it is asked again.
  const nv::shell::BoxRange load_range{
      [factor](double v) { return nv::shell::Load_Value_In_Range(v, factor); }, "Load", "Node"};
  if (ask_number(label + units, general_number(nd(node, field) / factor), load_range, value)) {
    int16_t new_step = 1;
    Undo_Save_Node(node, new_step, 0);
    set_nd(node, field, value * factor);
    set_nd(node, 332, 1);
    GDI_Clear_CMD_Line();
    nv::shell::Set_Solution_State(0);
  }
  Draw_Node_Item(node);
}

}  // namespace

void CMD_Edit_Cust(int16_t& select, int32_t& cust) {
  if (model_customers() <= 0) {
    nv::platform::beep();
    return;
  }
  std::vector<int32_t> list;
  int32_t count = 0;
  if (cust != 0) {
    list = {0, cust};
    count = 1;
  } else {
    int32_t found = 0;
    for (;;) {
      if (select != 0) {
        edit_prompt("Select Customer...");
        if (GDI_Mouse_Wait(0, 1, -1, 1, 0) != 0) return;
      }
      const ClickPoint& c = wait_state().Click_Point;
      found = FindCust(c.X, c.Y, 1);
      if (found != 0) break;
      nv::platform::beep();
      if (select == 0) return;
    }
    // On equal distance the store answers the later record, and the list
    // runs upward from the one found: a stack is listed from its first
    // record, or the customers under the last one could not be reached.
    const double fx = cd(found, 406), fy = cd(found, 407);
    for (int32_t k = 1; k < found; ++k)
      if (live_cust(k) && cd(k, 406) == fx && cd(k, 407) == fy) {
        found = k;
        break;
      }
    list.assign(size_t(model_customers()) + 2, 0);
    count = FindCustMultiRno(found, list.data());
    if (count < 1) list = {0, found}, count = 1;
    list.resize(size_t(count) + 1);
  }
  List_Stacked_Cust(count, list);
}

void CMD_Edit_Node(int16_t& select, int32_t& node) {
  if (node == 0) Pick_Node(select, node, "Select A Node...", "", 1);
  if (node == 0) return;
  int16_t kind = kNode;
  Show_Item_In_Data_Panel(node, kind, 1, 0, "", 0);
}

void CMD_Edit_Pipe(int16_t& select, int32_t& pipe) {
  Pick_Pipe(select, pipe, "Select A Pipe...", "", 0, 0);
  if (pipe == 0) return;
  int16_t kind = kPipe;
  Show_Item_In_Data_Panel(pipe, kind, 1, 0, "", 0);
}

void CMD_Edit_Node_Load() { edit_node_value(310, "New External Load Value, "); }
void CMD_Edit_Node_Fixed_Load() { edit_node_value(341, "New External Load (Fixed) Value, "); }

void CMD_Edit_Pipe_Cust_Count() {
  int32_t pipe = 0;
  Pick_Pipe(1, pipe, "Select A Pipe...", "", 1, 1);
  if (pipe == 0) return;
  double typed = 0;
  if (ask_number("New Customer Count", std::to_string(int64_t(pd(pipe, 22))), {}, typed)) {
    // Halves go to the even neighbour; a number past the 16-bit range is
    // out of range like any other and stores 0.
    const double r = std::nearbyint(typed);
    const int32_t count = std::isfinite(r) && r >= 0 && r <= 31999 ? int32_t(r) : 0;
    GDI_Clear_CMD_Line();
    // The store finds a pipe's customers by this count: one below the
    // customers that are attached would hide some of them from every
    // later walk (their loads included), so such a count is refused.
    if (count > 0 && count < GetCustomerCount(pipe)) {
      nv::platform::beep();
    } else {
      int16_t new_step = 1;
      Undo_Save_Pipe(pipe, new_step, 0);
      set_pd(pipe, 22, count);
      set_pd(pipe, 32, 1);
      nv::shell::Set_Solution_State(0);
    }
  }
  Hilit_Pipe_Off(pipe, 1);
}

void bind_single_item_edits(const MethodPut& put) {
  auto item = [](void (*f)(int16_t&, int32_t&)) {
    return [f](MethodCall& c) {
      c.args.resize(2, 0);
      int16_t select = int16_t(c.args[0]);
      int32_t record = int32_t(c.args[1]);
      f(select, record);
      c.args = {double(select), double(record)};
    };
  };
  put("CMD_Edit_Cust", item(CMD_Edit_Cust));
  put("CMD_Edit_Node", item(CMD_Edit_Node));
  put("CMD_Edit_Pipe", item(CMD_Edit_Pipe));
  put("CMD_Edit_Node_Load", [](MethodCall&) { CMD_Edit_Node_Load(); });
  put("CMD_Edit_Node_Fixed_Load", [](MethodCall&) { CMD_Edit_Node_Fixed_Load(); });
  put("CMD_Edit_Pipe_Cust_Count", [](MethodCall&) { CMD_Edit_Pipe_Cust_Count(); });
}

}  // namespace nv::editor
