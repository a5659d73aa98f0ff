// The annotation commands in the editor's method table.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "editwin/editor_seams.h"

namespace nv::editor {

void bind_annotation_methods(std::map<std::string, std::function<void(MethodCall&)>>& m);

}  // namespace nv::editor
