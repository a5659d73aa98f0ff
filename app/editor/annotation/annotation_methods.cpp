/*
 * Fills a table that maps method names to the annotation commands, so that a call made by name
 * reaches the right function. Each entry unpacks the numbers of a MethodCall into the command's
 * parameter types; the two that take an undo step by reference also write it back. The groups,
 * labels and batch annotation add their entries to the same table at the end.
 */
#include "editor/annotation/annotation_methods.h"

#include <algorithm>

#include "editor/annotation/batch_annotation.h"
#include "editor/annotation/drawn_tables.h"
#include "editor/annotation/group_commands.h"
#include "editor/annotation/gtx_delete.h"
#include "editor/annotation/gtx_edit.h"
#include "editor/annotation/gtx_model_ops.h"
#include "editor/annotation/gtx_place.h"
#include "editor/annotation/label_moves.h"
#include "editor/annotation/legend_commands.h"
#include "editor/annotation/ugd_bulk.h"
#include "editor/annotation/ugd_images.h"
#include "editor/annotation/ugd_single.h"
#include "editor/annotation/ugd_lines.h"
#include "editor/annotation/ugd_symbols.h"

namespace nv::editor {

void bind_annotation_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  // A body a test or a later module put in place stays.
  auto put = [&m](const char* name, std::function<void(MethodCall&)> f) {
    // The first binding of a name wins, so binding twice changes nothing and a replacement has to
    // be in the map before this runs.
    if (!m.count(name)) m[name] = std::move(f);
  };
  put("CMD_Add_UGD_Symbol", [](MethodCall&) { CMD_Add_UGD_Symbol(); });
  put("CMD_Copy_UGD_Symbol", [](MethodCall&) { CMD_Copy_UGD_Symbol(); });
  put("CMD_Match_UGD_Symbol", [](MethodCall&) { CMD_Match_UGD_Symbol(); });
  put("CMD_Add_UGD_Line", [](MethodCall& c) {
    // Sets the list to exactly three values: missing ones become 0 and extra ones are dropped.
    // After this, the indexing below stays within the list.
    c.args.resize(3, 0);
    int16_t new_step = int16_t(c.args[1]);
    CMD_Add_UGD_Line(int16_t(c.args[0]), new_step, float(c.args[2]));
    // The command takes new_step by reference and may change it. Writing it back lets the caller
    // pass the same step on to its next call.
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
  // Reads argument i, or 0 if the caller gave fewer. Unlike a plain resize, it keeps longer lists
  // whole. It returns a copy, so a second call in the same expression may grow the list without
  // harming the first value.
  auto arg = [](MethodCall& c, size_t i) {
    c.args.resize(std::max(c.args.size(), i + 1), 0);
    return c.args[i];
  };
  // arg is captured by value because the stored function outlives this one. A call with the single
  // argument 5 runs the command with 5 and 0.
  put("CMD_Edit_User_Text",
      [arg](MethodCall& c) { CMD_Edit_User_Text(int16_t(arg(c, 0)), int32_t(arg(c, 1))); });
  put("CMD_Move_Gtx", [arg](MethodCall& c) { CMD_Move_Gtx(int16_t(arg(c, 0))); });
  put("CMD_Copy_Gtx", [](MethodCall&) { CMD_Copy_Gtx(); });
  put("CMD_Match_Gtx", [](MethodCall&) { CMD_Match_Gtx(); });
  put("CMD_Del_Gtx", [arg](MethodCall& c) { CMD_Del_Gtx(int32_t(arg(c, 0))); });
  put("CMD_Purge_Gtx", [](MethodCall&) { CMD_Purge_Gtx(); });
  put("CMD_Del_All_Gtx", [](MethodCall&) { CMD_Del_All_Gtx(); });
  put("CMD_Set_Gtx", [arg](MethodCall& c) { CMD_Set_Gtx(int16_t(arg(c, 0))); });
  put("CMD_Set_Gtx_Color", [](MethodCall&) { CMD_Set_Gtx_Color(); });
  put("CMD_Export_Gtx", [](MethodCall&) { CMD_Export_Gtx(); });
  put("CMD_Copy_GTX_From_Model", [](MethodCall&) { CMD_Copy_GTX_From_Model(); });
  put("CMD_Edit_Multi_Gtx", [](MethodCall&) { CMD_Edit_Multi_Gtx(); });
  put("CMD_ViewGTX", [](MethodCall&) { CMD_ViewGTX(); });
  put("CMD_Move_UGD_Line", [](MethodCall&) { CMD_Move_UGD_Line(); });
  put("CMD_Copy_UGD_Line", [](MethodCall&) { CMD_Copy_UGD_Line(); });
  put("CMD_Match_UGD_Line", [](MethodCall&) { CMD_Match_UGD_Line(); });
  put("CMD_Add_UGD_Image", [](MethodCall&) { CMD_Add_UGD_Image(); });
  put("CMD_Copy_UGD_Image", [](MethodCall&) { CMD_Copy_UGD_Image(); });
  put("CMD_Del_UGD", [arg](MethodCall& c) { CMD_Del_UGD(int16_t(arg(c, 0))); });
  put("CMD_Move_UGD", [arg](MethodCall& c) { CMD_Move_UGD(int16_t(arg(c, 0)), int16_t(arg(c, 1))); });
  put("CMD_Edit_UGD", [arg](MethodCall& c) {
    CMD_Edit_UGD(int16_t(arg(c, 0)), int16_t(arg(c, 1)), int32_t(arg(c, 2)));
  });
  put("CMD_Del_All_Ugd", [](MethodCall&) { CMD_Del_All_Ugd(); });
  put("CMD_Copy_UGD_From_Model", [](MethodCall&) { CMD_Copy_UGD_From_Model(); });
  put("CMD_Set_User_Graphics",
      [arg](MethodCall& c) { CMD_Set_User_Graphics(int16_t(arg(c, 0)), int16_t(arg(c, 1))); });
  put("Set_Default_UGD_Symbol_Size", [](MethodCall&) { Set_Default_UGD_Symbol_Size(); });
  put("CMD_Edit_Multi_UGD_Symbol", [](MethodCall&) { CMD_Edit_Multi_UGD_Symbol(); });
  put("CMD_Edit_Multi_UGD_Line", [](MethodCall&) { CMD_Edit_Multi_UGD_Line(); });
  put("CMD_Edit_Multi_UGD_Image", [](MethodCall&) { CMD_Edit_Multi_UGD_Image(); });
  put("CMD_Convert_Color_Legend", [](MethodCall&) { CMD_Convert_Color_Legend(); });
  put("CMD_Del_Color_Legend", [](MethodCall&) { CMD_Del_Color_Legend(); });
  put("CMD_Move_Color_Legend", [](MethodCall&) { CMD_Move_Color_Legend(); });
  put("CMD_Add_Table_Text", [arg](MethodCall& c) { CMD_Add_Table_Text(int16_t(arg(c, 0))); });
  put("CMD_Add_Table_Sym", [arg](MethodCall& c) { CMD_Add_Table_Sym(int16_t(arg(c, 0))); });
  // These receive the map itself and not put, so the check for names already bound does not cover
  // what they add.
  bind_group_methods(m);
  bind_label_methods(m);
  bind_batch_annotation_methods(m);
}

}  // namespace nv::editor
