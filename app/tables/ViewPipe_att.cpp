// The attribute cells of the pipe table's second tab.
#include "tables/ViewPipe.h"

namespace nv::tables {

// While no attribute table is linked every attribute cell is locked, so
// no click reaches here.
void ViewPipe::Att_Cell_Click(int16_t, int32_t, int32_t) {}
int16_t ViewPipe::Save_Att_Data(int16_t, int32_t, int32_t, const std::string&, int32_t) { return 0; }

}  // namespace nv::tables
