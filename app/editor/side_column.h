// The editor's side column and what shares it: the layout of the data
// panel over the command panel, tool palette or overview; the preview
// file; the overview; the tool palette; the command list, tree and
// fly-outs; the scribble pen and the arc band.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "editor/editor_seams.h"

namespace nv::editor {

// Layout and preview.
void GDI_GRD_Resize();
void Save_Preview(const std::string& model);

// Binds the editor methods and seams of the side column (put where absent:
// a test's own bodies stay).
void bind_side_column(EditorSeams& seams);

}  // namespace nv::editor
