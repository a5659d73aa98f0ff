// Customers of an exported drawing: the symbol, the service line from the
// tap and the label of every customer whose main is shown.
#pragma once

#include <cstdint>

#include "exchange/dxf/dxf_frame.h"

namespace nv::exchange {

// scope 2: only the customers of the selected pipes. The number written.
int32_t Write_Dxf_Customers(DxfOut& out, DxfExportRun& run, int16_t scope);
void Write_Dxf_Cust_Labels(DxfOut& out, DxfExportRun& run, double x, double y, float z, int32_t customer);

}  // namespace nv::exchange
