#include "editor/info_commands.h"

#include <algorithm>
#include <vector>

#include "base/model_io.h"
#include "base/text_conversion.h"
#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/edit_nodes.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editwin/edit_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::editor {

void CMD_Hilit_Pipe() {
  int32_t pipe = 0;
  if (Pick_Pipe(1, pipe, "Select A Pipe...", "", 1, 0) == 0) return;
  const std::string size = nv::shell::Buffer_To_Text(pd_text(pipe, 7), 0);
  const int32_t active = GetFacActivePipe(pipe);
  const std::string word = active == 0 ? "Is Not" : active == 1 ? "Is" : "";
  edit_prompt("Last Selected " + word + " Active, Pipe Size = " + size + "...", "");
}

void CMD_Show_Conn() {
  int32_t node = 0;
  if (Pick_Node(0, node, "Select A Node...", "", 1) == 0) return;
  for (int32_t link : store_links_at(node)) Hilit_Pipe_On(link, 1, 1, 1);
}

void CMD_Calc_MilePost_Number(int32_t& node) {
  if (node == 0 && Pick_Node(1, node, "Select A Node...", "", 1) == 0) {
    node = 0;
    return;
  }
  int32_t link = 0;
  for (;;) {
    link = 0;
    if (Pick_Pipe(1, link, "Select A Pipe...", "", 0, 0) == 0) return;
    const std::vector<int32_t> at = store_links_at(node);
    if (std::find(at.begin(), at.end(), link) != at.end()) break;
    nv::platform::msg_box("Selected Pipe Not Connected To Selected Node - Try Again...", "Norvanta",
                          NV_MB_OK);
  }
  // The distance along the chain: what its pipes measure.
  double d = pipe_length_base(link);
  int32_t entry = node;
  // A closed loop has no end: coming back to the start node stops the walk
  // as a junction does, and so does a walk longer than the links there are.
  const int32_t limit = pipe_count();
  for (int32_t steps = 0;; ++steps) {
    const int32_t from = pdi(link, 81), to = pdi(link, 82);
    const int32_t far = from == entry ? to : from;
    const std::vector<int32_t> at = store_links_at(far);
    if (at.size() == 1) break;
    if (at.size() != 2 || far == node || steps > limit) {
      show_error("Error Calculating Mile Post - Multiple Connections Found Along Route...");
      return;
    }
    link = at[0] == link ? at[1] : at[0];
    d += pipe_length_base(link);
    entry = far;
  }
  // A renamed node is an edit like any other: one undo step. Two posts at
  // one distance are one name: the second is refused as a typed one is.
  const std::string name = "MP " + nv::tables::format_number(d / 5280, "0.00");
  if (Node_Name_Refused(node, name)) {
    show_error("The Entered Node Name Is Already In Use - Please Enter Another Name...");
    return;
  }
  int16_t new_step = 1;
  Undo_Save_Node(node, new_step, 0);
  set_nd_text(node, 301, name);
  nv::shell::model_io_state().Model_Saved = 0;
  Paint_Image(1, 0);
}

void bind_info_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  m["CMD_Hilit_Pipe"] = [](MethodCall&) { CMD_Hilit_Pipe(); };
  m["CMD_Show_Conn"] = [](MethodCall&) { CMD_Show_Conn(); };
  m["CMD_Calc_MilePost_Number"] = [](MethodCall& c) {
    int32_t node = c.args.empty() ? 0 : int32_t(c.args[0]);
    CMD_Calc_MilePost_Number(node);
    if (c.args.empty()) c.args.push_back(0);
    c.args[0] = node;
  };
}

}  // namespace nv::editor
