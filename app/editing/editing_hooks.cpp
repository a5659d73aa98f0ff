// What the editing services fill in the hooks of the rooms beneath them.
#include "base/seam_binders.h"
#include "base/window_seams.h"
#include "editing/annotation_records.h"
#include "editing/change_log.h"
#include "editing/edit_seams.h"
#include "editing/selection_summaries.h"
#include "editing/undo_journal.h"
#include "editwin/editor_seams.h"

namespace nv::editor {
namespace {

void fill_window_seams(nv::shell::WindowSeams& s) {
  s.Undo_Init = [] { Undo_Init(); };
  s.Log_End_Session = [](int16_t) { Log_End_Session(); };
  s.Log_Text_Line = [](const std::string& t) { Log_Text_Line(t); };
}

void fill_editor_seams(EditorSeams& s) {
  s.Load_User_Graphics = [] { Load_User_Graphics(); };
  s.methods["Find_Ugd_XY"] = [](MethodCall& c) {
    c.args.resize(5, 0);
    c.args[4] = Find_Ugd_XY(int16_t(c.args[0]), c.args[1], c.args[2], int16_t(c.args[3]));
  };
  s.Form_Load_Binders.push_back([](EditorSeams& e) { bind_summary_methods(e.methods); });
}

}  // namespace

void bind_editing_hooks() {
  nv::base::add_binder(fill_window_seams, nv::shell::window_seams());
  nv::base::add_binder(fill_editor_seams, editor_seams());
}

}  // namespace nv::editor
