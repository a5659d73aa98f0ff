// A link's drawn length (its display record's length along its points)
// follows its end nodes wherever a road moves them: the store's writers of
// a node's place note the node, and the length of every link that ends on
// a noted node is measured again before anything reads one. Measuring at
// the read keeps a batch that moves every node of a model (schematic
// coordinates, a node merge) to one pass over the links.
#pragma once

#include <cstdint>

namespace nv::store {

// A node whose X or Y was written; by an undo, which leaves the lengths
// it put back as they were.
void note_node_moved(int32_t node, bool by_undo = false);
// A link given another end node.
void note_link_moved(int32_t link);
// A link measured by a road of its own (its points given, its length set).
void note_link_measured(int32_t link);
// A link whose display record an undo put back as it was: its drawn
// length stands as put back, whichever of its ends the same undo moves.
void keep_drawn_length(int32_t link);
// Measures the drawn length of each live link ending on a noted node, but
// those kept.
void settle_drawn_lengths();
// The same for one link, read alone: the others stay noted, so that a
// command that journals its links one by one as it goes journals each as
// it stood before the command.
void settle_drawn_length(int32_t link);
// A snapshot an undo or a redo takes, or a record it puts back: the first
// of a run (an undo or redo of step `step`, -1 a snapshot of step 0 taken
// on its own) measures every length still waiting before the run changes
// anything, so that the images of step 0, which a redo puts back, hold the
// lengths the links had; the run's own moves wait till it ends. A new step
// or an edit ends the run.
void settle_before_restore(int32_t step);
void end_restore_run();
// The model's records were replaced whole (read, closed): nothing is noted.
void forget_moved_nodes();

}  // namespace nv::store
