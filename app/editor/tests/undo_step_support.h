// Puts back the newest undo step's images through the store, entry by
// entry (each kind's images are kept in the order they were taken), for
// tests of commands whose undo command is not here yet.
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "editing/undo_journal.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {

inline void undo_last_step() {
  const UndoStep* s = current_undo_step();
  ASSERT_NE(s, nullptr);
  const int16_t slot = current_undo_slot();
  std::map<int16_t, int32_t> pos;
  for (int32_t i = 1; i <= s->Entry_Count; ++i) {
    const UndoEntry& e = s->Entries[size_t(i)];
    const int32_t p = ++pos[e.UndoType];
    if (e.Added != 0) continue;
    switch (e.UndoType) {
      case kUndoUgd:
        RestoreUndoUGD(e.Record, p, slot);
        break;
      case kUndoNode:
        RestoreUndoNode(e.Record, p, slot);
        break;
      case kUndoPipe:
        RestoreUndoPipe(e.Record, p, slot);
        break;
      case kUndoCust:
        RestoreUndoCust(e.Record, p, slot);
        break;
      case kUndoVtx:
        RestoreUndoVtx(e.Record, p, slot);
        break;
      case kUndoGtx:
        RestoreUndoGtx(e.Record, p, slot);
        break;
      default:
        ADD_FAILURE() << "entry type " << e.UndoType;
    }
  }
}

}  // namespace nv::editor::test
