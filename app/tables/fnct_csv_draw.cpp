#include "platform/qt/flex_grid.h"
#include "shell/shell_globals.h"
#include "tables/fnct_csv_table.h"

namespace nv::tables {

void Make_Gtx_Table(int16_t, int32_t, int16_t, int16_t, int16_t, const std::string&, nv::platform::FlexGrid&) {
  nv::shell::settings_globals().Dialog_Result = -1;
}

}  // namespace nv::tables
