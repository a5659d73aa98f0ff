#include "editor/edit_commands.h"

#include "editing/delete_pipes.h"
#include "editing/edit_nodes.h"
#include "editing/service_adjust.h"
#include "editing/undo_restore.h"
#include "editor/add_customers.h"
#include "editor/add_links.h"
#include "editor/arc_pipes.h"
#include "editor/pipe_vertices.h"

namespace nv::editor {

int16_t*& active_new_step() {
  static int16_t* p = nullptr;
  return p;
}

void bind_drawing_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  auto put = [&m](const char* name, std::function<void(MethodCall&)> f) {
    if (!m.count(name)) m[name] = std::move(f);
  };
  auto arg = [](const MethodCall& c, size_t i) { return i < c.args.size() ? c.args[i] : 0.0; };
  put("CMD_Undo", [](MethodCall&) { CMD_Undo(); });
  put("CMD_Redo", [](MethodCall&) { CMD_Redo(); });
  put("Undo_Restore",
      [arg](MethodCall& c) { Undo_Restore(int16_t(arg(c, 0)), int16_t(arg(c, 1)), int16_t(arg(c, 2))); });
  put("Delete_Pipe_Selection", [arg](MethodCall& c) {
    int16_t ask = int16_t(arg(c, 0)), journal = int16_t(arg(c, 1)), step = int16_t(arg(c, 2));
    Delete_Pipe_Selection(ask, journal, step);
  });
  // The node-location pick makes its node through this seam, with the
  // running command's new-step flag.
  put("Add_Node_Prompted", [arg](MethodCall& c) {
    c.args.resize(8, 0);
    int32_t node = int32_t(c.args[0]);
    double x = c.args[2], y = c.args[3];
    float z = float(c.args[4]);
    int16_t created = 0;
    int16_t local = 1;
    int16_t& step = active_new_step() ? *active_new_step() : local;
    Add_Node_Prompted(node, 0, x, y, z, created, int16_t(arg(c, 6)), step);
    c.args[0] = node, c.args[2] = x, c.args[3] = y, c.args[4] = z, c.args[5] = created;
  });
  put("CMD_Add_Pipe", [arg](MethodCall& c) {
    int16_t kind = int16_t(arg(c, 0)), step = int16_t(c.args.size() > 1 ? c.args[1] : 1);
    CMD_Add_Pipe(kind, step);
  });
  put("CMD_Add_Multi_2Pt", [](MethodCall&) { CMD_Add_Multi_2Pt(); });
  put("CMD_Add_Cust", [arg](MethodCall& c) {
    int16_t get_main = int16_t(arg(c, 0)), step = int16_t(arg(c, 4));
    CMD_Add_Cust(get_main, int16_t(arg(c, 1)), int32_t(arg(c, 2)), int16_t(arg(c, 3)), step,
                 int16_t(arg(c, 5)), int16_t(arg(c, 6)));
    if (!c.args.empty()) c.args[0] = get_main;
  });
  put("CMD_Add_Multi_C", [arg](MethodCall& c) { CMD_Add_Multi_C(int16_t(arg(c, 0))); });
  put("CMD_Add_Multi_C_Auto", [](MethodCall&) { CMD_Add_Multi_C_Auto(); });
  put("CMD_Paste_CID", [arg](MethodCall& c) { CMD_Paste_CID(int16_t(arg(c, 0))); });
  put("CMD_Add_Dup_Cust", [arg](MethodCall& c) { CMD_Add_Dup_Cust(int16_t(arg(c, 0)), int16_t(arg(c, 1))); });
  put("CMD_Add_Unassigned_Cust", [](MethodCall&) { CMD_Add_Unassigned_Cust(); });
  put("CMD_Add_Arc_Pipe", [](MethodCall&) { CMD_Add_Arc_Pipe(); });
  put("CMD_Adjust_Arc", [arg](MethodCall& c) {
    int32_t p = int32_t(arg(c, 0));
    CMD_Adjust_Arc(p);
  });
  put("CMD_Add_Poly_Pipe", [arg](MethodCall& c) {
    int16_t step = int16_t(c.args.size() > 0 ? c.args[0] : 1),
            paint = int16_t(c.args.size() > 1 ? c.args[1] : 1);
    CMD_Add_Poly_Pipe(step, paint);
  });
  put("CMD_Add_Multi_Poly", [](MethodCall&) { CMD_Add_Multi_Poly(); });
  put("CMD_ArcToPoly", [](MethodCall&) { CMD_ArcToPoly(); });
  put("CMD_ArcsToPolys", [arg](MethodCall& c) {
    int16_t show = int16_t(arg(c, 0));
    CMD_ArcsToPolys(show);
  });
  put("CMD_Add_Vtx", [](MethodCall&) { CMD_Add_Vtx(); });
  put("CMD_Move_Vtx", [arg](MethodCall& c) {
    int32_t p = int32_t(arg(c, 0)), v = int32_t(arg(c, 1));
    CMD_Move_Vtx(p, v);
  });
  put("CMD_Del_Vtx", [](MethodCall&) { CMD_Del_Vtx(); });
  put("CMD_Straighten_Pipe", [](MethodCall&) { CMD_Straighten_Pipe(); });
  put("CMD_Edit_Vtx", [arg](MethodCall& c) {
    int32_t v = int32_t(arg(c, 1));
    CMD_Edit_Vtx(int16_t(arg(c, 0)), v);
  });
}

}  // namespace nv::editor
