// The drawing export: the options read, the template found, the frame and
// every kind of item written, the file put in place whole.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/dxf/dxf_frame.h"

namespace nv::exchange {

// scope 0 the whole model, 2 the selected pipes. Dialog_Result -1 after a
// failure; a failed or cancelled export leaves an old file as it was.
void Write_Dxf_File(std::string& path, int16_t scope);
// The drawing of a run already set up (options and form), in memory.
void Write_Dxf_Drawing(DxfOut& out, DxfExportRun& run, int16_t scope);

}  // namespace nv::exchange
