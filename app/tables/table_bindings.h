// Binds what the shell calls of the table module: the property and
// facility table loading at model open, the select-all of text boxes, the
// Report menu's pipe table, and the grid's twips to the shell's.
#pragma once

namespace nv::tables {

void bind_table_seams();

}  // namespace nv::tables
