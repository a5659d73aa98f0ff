// The builders every importer appends nodes, vertices, links and customers
// with: a copy of record 0 of the kind, the values given, the display
// record refreshed and the item entered in the undo journal.
#include <string>

#include "base/text_conversion.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/v9_seams.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"

namespace nv::exchange {

void Add_Import_Node(int32_t& out, int32_t& counter, const std::string& name, int32_t id, double x, double y,
                     float z, int16_t undo) {
  const int32_t n = GetNextNdtCnt();
  if (ReallocNdt(n) == 0 || ReallocNXY(n) == 0) {
    SetNdtVal(0, 368, "", n - 1);
    out = 0;
    return;
  }
  CopyNdt(0, n);
  InitNXY(n);
  std::string text = name.substr(0, name.find('\0'));
  if (name.empty()) {
    text = std::to_string(GetNextNode(1));
  } else {
    text = nv::shell::Buffer_To_Text(text, 0);
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  }
  SetNdtVal(n, 301, text.c_str(), 0);
  SetNdtVal(n, 377, "", id != 0 ? id : GetNextNid());
  SetNdtVal(n, 321, "", x);
  SetNdtVal(n, 322, "", y);
  SetNdtVal(n, 313, "", z);
  SetNdtVal(n, 345, "", z);
  SetNdtVal(n, 332, "", 1);
  UpdateNXY(n, 1);
  ++counter;
  out = n;
  if (undo != 0) nv::model::v9_seams().Undo_Add_Entry(300, n);
}

void Add_Import_Vertex(int32_t& out, int32_t owner, double x, double y, float value, int16_t type,
                       int16_t undo) {
  const int32_t n = GetNextVtxCnt();
  if (ReallocVtx(n) == 0) {
    SetVtxVal(0, 807, n - 1);
    out = 0;
    return;
  }
  SetVtxVal(n, 801, owner);
  SetVtxVal(n, 803, x);
  SetVtxVal(n, 804, y);
  SetVtxVal(n, 805, value);
  SetVtxVal(n, 802, type);
  SetVtxVal(n, 808, 0);
  out = n;
  if (undo != 0) nv::model::v9_seams().Undo_Add_Entry(52, n);
}

void Add_Import_Pipe(int32_t& out, int32_t& counter, int32_t id, int32_t from, int32_t to, float length,
                     int16_t style, int32_t first_vertex, int32_t last_vertex, int16_t undo) {
  const int32_t n = GetNextPdtCnt();
  if (ReallocPdt(n) == 0 || ReallocPXY(n) == 0) {
    SetPdtVal(0, 100, "", n - 1);
    out = 0;
    return;
  }
  CopyPdt(0, n, 0, 0);
  InitPXY(n);
  SetPdtVal(n, 1, "", id != 0 ? id : GetNextPid());
  SetPdtVal(n, 81, "", from);
  SetPdtVal(n, 82, "", to);
  SetPdtVal(n, 9, "", length);
  SetPdtVal(n, 28, "", style);
  SetPdtVal(n, 119, "", 0);
  SetPdtVal(n, 32, "", 1);
  ApplyLinkFacility(nv::tables::Default_Flow_Equation(), n);
  UpdatePXY(n, first_vertex, last_vertex, 1);
  ++counter;
  out = n;
  if (undo != 0) nv::model::v9_seams().Undo_Add_Entry(0, n);
}

void Add_Import_Cust(int32_t& out, int32_t id, double x, double y, float value, int16_t undo) {
  const int32_t n = GetNextCdtCnt();
  if (ReallocCdt(n) == 0 || ReallocCXY(n) == 0) {
    SetCdtVal(0, 448, "", n - 1);
    out = 0;
    return;
  }
  CopyCdt(0, n);
  InitCXY(n);
  SetCdtVal(n, 401, "", id != 0 ? id : GetNextCid());
  SetCdtVal(n, 406, "", x);
  SetCdtVal(n, 407, "", y);
  SetCdtVal(n, 435, "", value);
  SetCdtVal(n, 443, "", 1);
  UpdateCXY(n, 0, 0, 1, 1);
  out = n;
  if (undo != 0) nv::model::v9_seams().Undo_Add_Entry(400, n);
}

}  // namespace nv::exchange
