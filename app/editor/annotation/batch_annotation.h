// Moving, copying, aligning, ungrouping and deleting every user text or
// user graphic of the selection set, each operation one undo step. The
// edit-multiple commands call them by the dialog's answer.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "editwin/editor_seams.h"

namespace nv::editor {

// `entry` is the running command's state, passed on to the point parser;
// `kind` the set's Edit_Item_Kind (1 lines, 8 symbols, 9 texts, 10 images).
void Move_Selected_Features(int16_t entry, int16_t kind);
void Copy_Selected_Features(int16_t entry, int16_t kind);
// Symbols, texts and images only.
void Align_Selected_Features(int16_t entry, int16_t kind);
void Ungroup_Selected_Features(int16_t kind);
void Delete_Selected_Features(int16_t kind);

void bind_batch_annotation_methods(std::map<std::string, std::function<void(MethodCall&)>>& m);

}  // namespace nv::editor
