#include "editor/annotation/annotation_methods.h"

#include "editor/annotation/gtx_place.h"
#include "editor/annotation/label_moves.h"
#include "editor/annotation/ugd_lines.h"
#include "editor/annotation/ugd_symbols.h"

namespace nv::editor {

void bind_annotation_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  // A body a test or a later module put in place stays.
  auto put = [&m](const char* name, std::function<void(MethodCall&)> f) {
    if (!m.count(name)) m[name] = std::move(f);
  };
  put("CMD_Add_UGD_Symbol", [](MethodCall&) { CMD_Add_UGD_Symbol(); });
  put("CMD_Copy_UGD_Symbol", [](MethodCall&) { CMD_Copy_UGD_Symbol(); });
  put("CMD_Match_UGD_Symbol", [](MethodCall&) { CMD_Match_UGD_Symbol(); });
  put("CMD_Add_UGD_Line", [](MethodCall& c) {
    c.args.resize(3, 0);
    int16_t new_step = int16_t(c.args[1]);
    CMD_Add_UGD_Line(int16_t(c.args[0]), new_step, float(c.args[2]));
    c.args[1] = new_step;
  });
  put("CMD_Add_Gtx", [](MethodCall& c) {
    c.args.resize(2, 0);
    int16_t new_step = int16_t(c.args[1]);
    CMD_Add_Gtx(int16_t(c.args[0]), new_step);
    c.args[1] = new_step;
  });
  put("CMD_Add_Gtx_Assoc", [](MethodCall&) { CMD_Add_Gtx_Assoc(); });
  put("CMD_Add_Gtx_Leader", [](MethodCall&) { CMD_Add_Gtx_Leader(); });
  put("CMD_Move_UGD_Line", [](MethodCall&) { CMD_Move_UGD_Line(); });
  put("CMD_Copy_UGD_Line", [](MethodCall&) { CMD_Copy_UGD_Line(); });
  put("CMD_Match_UGD_Line", [](MethodCall&) { CMD_Match_UGD_Line(); });
  bind_label_methods(m);
}

}  // namespace nv::editor
