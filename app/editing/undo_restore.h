// Undo and redo: the newest step of the journal taken back (its kept
// images put back, what it added deleted, the view brought back), and the
// last undo put again.
#pragma once

#include <cstdint>

namespace nv::editor {

// filter -1 every type, 0 the network, or one entry type; redo 0 undo.
void Undo_Restore(int16_t filter, int16_t redo, int16_t restore_view);
void CMD_Undo();
void CMD_Redo();

}  // namespace nv::editor
