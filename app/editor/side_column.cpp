/*
 * Registers the SetReduceVtx editor method in the seams' method table, leaving alone a body
 * already bound there.
 */
#include "editor/side_column.h"

#include "editor/SetReduceVtx.h"

namespace nv::editor {

void bind_side_column(EditorSeams& s) {
  auto put = [&s](const char* name, std::function<void(MethodCall&)> f) {
    if (!s.methods.count(name)) s.methods[name] = std::move(f);
  };
  put("SetReduceVtx", [](MethodCall&) { Show_SetReduceVtx(); });
}

}  // namespace nv::editor
