// A link's drawn length (its display record's length along its points)
// follows its end nodes wherever a road moves them: the store's writers of
// a node's place note the node, and the length of every link that ends on
// a noted node is measured again before anything reads one. Measuring at
// the read keeps a batch that moves every node of a model (schematic
// coordinates, a node merge) to one pass over the links.
#pragma once

#include <cstdint>

namespace nv::store {

// A node whose X or Y was written.
void note_node_moved(int32_t node);
// Measures the drawn length of each live link ending on a noted node.
void settle_drawn_lengths();
// The model's records were replaced whole (read, closed): nothing is noted.
void forget_moved_nodes();

}  // namespace nv::store
