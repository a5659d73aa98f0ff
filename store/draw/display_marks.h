// The display records' marks under the names the drawing passes use.
#pragma once

#include "store/model/records.h"

namespace nv::store {

inline int16_t& nxy_redraw(NXY& d) { return d.DrawState; }
inline uint8_t& nxy_box_shown(NXY& d) { return d.DisplayFlag; }
inline int16_t& nxy_drawn(NXY& d) { return d.Display; }
inline uint8_t& pxy_box_shown(PXY& d) { return d.DrawMark; }  // link field 128
inline uint8_t& pxy_drawn(PXY& d) { return d.SearchFilter; }  // the link searches look only at drawn links
inline uint8_t& cxy_box_shown(CXY& d) { return d.DisplayMark; }
inline int16_t& cxy_shown(CXY& d) { return d.UpdateMark; }
inline uint8_t& vtx_box_shown(Vtx& v) { return v.VertexMark; }

}  // namespace nv::store
