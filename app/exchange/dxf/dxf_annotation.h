// User text and user graphics of an exported drawing: texts, the special
// tables with their frames, symbols, lines with their line types and the
// arrowheads of leader lines.
#pragma once

#include <cstdint>

#include "exchange/dxf/dxf_frame.h"

namespace nv::exchange {

void Write_Dxf_User_Text(DxfOut& out, DxfExportRun& run);
// The texts of the table group starting at record; record is left at the
// last one the group takes.
void Write_Dxf_User_Table_Text(DxfOut& out, DxfExportRun& run, int32_t& record);
void Write_Dxf_User_Graphics(DxfOut& out, DxfExportRun& run, float line_type_scale);
void Write_Dxf_Ugd_Symbol(DxfOut& out, DxfExportRun& run, int32_t record);
void Write_Dxf_Ugd_Polyline(DxfOut& out, DxfExportRun& run, int32_t& record, int32_t count, float line_type_scale);
void Write_Dxf_User_Table_Graphics(DxfOut& out, DxfExportRun& run, int32_t& record);

}  // namespace nv::exchange
