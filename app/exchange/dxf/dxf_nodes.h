// Nodes of an exported drawing as block references, and the symbols drawn
// on links (compressors, flow arrows).
#pragma once

#include <cstdint>
#include <string>

#include "exchange/dxf/dxf_frame.h"

namespace nv::exchange {

// The nodes of the export's scope (2: the ends of the selected pipes);
// the number written or passed.
int32_t Write_Node_Entities(DxfOut& out, DxfExportRun& run, int16_t scope);
void Write_Node_Symbol(DxfOut& out, double x, double y, float z, float size, int16_t aci, DxfExportRun& run,
                       bool flat_iso, const std::string& block, int16_t hydraulic_type);
// style 1 regulator, 2 compressor, 3 valve, -1 flow along the link, -2 against it.
void Write_Link_Symbol(DxfOut& out, const std::string& layer, double x, double y, float z, float direction,
                       int16_t style, DxfExportRun& run, float scale, int32_t aci);

}  // namespace nv::exchange
