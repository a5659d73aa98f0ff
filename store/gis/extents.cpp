// Extents of the drawn model and of its drawn background layers, in the
// plan or the isometric view.
#include <algorithm>

#include "platform/export.h"
#include "store/draw/draw_vars.h"
#include "store/gis/exports_gis.h"
#include "store/gis/img.h"
#include "store/model/annotation.h"
#include "store/model/records_state.h"

using namespace nv::store;

namespace {

// Widens four corner values in place through the caller's own pointers, so all four must be valid
// and already hold a starting value. CalcMaxXYS starts them as an inverted box, which the first
// point replaces, while CalcMaxIMG keeps what the caller passed and extends it. Points of the
// model go through add, which applies the isometric transform when needed; points already in view
// coordinates go straight to add_view.
struct Box {
  double *max_x, *max_y, *min_x, *min_y;
  bool iso;
  bool any = false;
  // A model point, through the isometric transform in that view.
  void add(double x, double y, float z) {
    if (iso) {
      double ix, iy;
      CalcIsoXY(x, y, z, &ix, &iy);
      x = ix, y = iy;
    }
    add_view(x, y);
  }
  void add_view(double x, double y) {
    *max_x = std::max(*max_x, x);
    *max_y = std::max(*max_y, y);
    *min_x = std::min(*min_x, x);
    *min_y = std::min(*min_y, y);
    any = true;
  }
};

}  // namespace

NV_EXPORT int32_t CalcMaxXYS(double* max_x, double* max_y, double* min_x, double* min_y) {
  // Stand in for null outputs. They need no values here because all four corners are set just
  // below.
  double sx, sy, sn, sm;
  Box b{max_x ? max_x : &sx, max_y ? max_y : &sy, min_x ? min_x : &sn, min_y ? min_y : &sm,
        draw_state().ProjMode == 1};
  *b.max_x = *b.max_y = -1e9;
  *b.min_x = *b.min_y = 1e9;
  auto& r = records();
  auto node = [&](int32_t i) {
    const Ndt* n = (i >= 0 && i <= r.ndt.count) ? r.ndt.at(i) : nullptr;
    if (n) b.add(n->X, n->Y, n->Z);
  };
  // Nodes count on their own only while no live link exists; otherwise they come in as the ends of
  // shown links. A hidden link is still live here, since Display is not tested.
  bool live_link = false;
  for (int32_t i = 1; i <= r.pdt.count && !live_link; ++i)
    if (const Pdt* p = r.pdt.at(i)) live_link = p->DataChanged >= 0;
  if (!live_link) {
    for (int32_t i = 1; i <= r.ndt.count; ++i) {
      const Ndt* n = r.ndt.at(i);
      const NXY* d = r.nxy.at(i);
      if (n && d && n->DataChanged >= 0 && d->Display != 0) b.add(n->X, n->Y, n->Z);
    }
  }
  // The loop below uses both records without a null check and relies on this test.
  auto link_shown = [&](int32_t i) {
    const Pdt* p = r.pdt.at(i);
    const PXY* d = r.pxy.at(i);
    return p && d && p->DataChanged >= 0 && d->Display != 0;
  };
  for (int32_t i = 1; i <= r.pdt.count; ++i) {
    if (!link_shown(i)) continue;
    const Pdt* p = r.pdt.at(i);
    node(p->FromNode);
    node(p->ToNode);
    if (p->GraphicLineStyle == 4) {
      const PXY* d = r.pxy.at(i);
      // The vertex range is clamped to 1 up to slots - 1. A link with 0 and 0 runs from 1 to 0, so
      // it adds nothing.
      for (int32_t v = std::max(d->FirstVertex, 1); v <= std::min(d->LastVertex, r.vtx.slots - 1); ++v)
        if (const Vtx* x = r.vtx.at(v)) b.add(x->X, x->Y, x->Z);
    }
  }
  for (int32_t i = 1; i <= r.cdt.count; ++i) {
    const Cdt* c = r.cdt.at(i);
    if (!c || c->DataChanged < 0) continue;
    // Pipe record 0 means no link to depend on, so the customer counts by itself.
    if (c->PipeRecord != 0 && !link_shown(c->PipeRecord)) continue;
    b.add(c->X, c->Y, c->Z);
  }
  const auto& an = annotation();
  for (int32_t i = 1; i <= an.gtx.count; ++i)
    if (const Gtx* t = an.gtx.at(i); t && t->Deleted == 0 && t->Display != 0) b.add(t->X, t->Y, 0);
  for (int32_t i = 1; i <= an.ugd.count; ++i) {
    const Ugd* g = an.ugd.at(i);
    if (!g || g->Deleted != 0 || g->Display == 0) continue;
    b.add(g->X1, g->Y1, 0);
    // Graphic types 0 and 5 count with their first point only.
    if (g->GraphicType != 0 && g->GraphicType != 5) b.add(g->X2, g->Y2, 0);
  }
  return b.any ? 1 : -1;
}

NV_EXPORT int32_t CalcMaxIMG(double* max_x, double* max_y, double* min_x, double* min_y, int16_t flag) {
  // Unlike in CalcMaxXYS these need starting values, because no reset follows.
  double sx = -1e9, sy = -1e9, sn = 1e9, sm = 1e9;
  Box b{max_x ? max_x : &sx, max_y ? max_y : &sy, min_x ? min_x : &sn, min_y ? min_y : &sm,
        draw_state().ProjMode == 1};
  auto& g = img_registry();
  int32_t last = 0;
  for (int32_t i = 1; i <= g.count; ++i) {
    const Img* m = img_record(i);
    if (!m) break;
    if (m->Drawn == 0) continue;
    // With a negative flag a web map layer counts as the record below it: in record 3 it gives 2,
    // unless a later drawn layer replaces that.
    last = (m->LayerType == kImgGoogle && flag < 0) ? i - 1 : i;
    switch (m->LayerType) {
      case kImgBmp:
      case kImgPdf:
      case kImgJpg:
      case kImgTif: {
        // The picture is drawn undistorted from its transformed corner.
        double x = m->X, y = m->Y;
        if (b.iso) CalcIsoXY(m->X, m->Y, 0, &x, &y);
        b.add_view(x, y);
        // For pictures the two fields hold a size: a corner at (100, 50) with width 20 and height
        // 10 reaches (120, 40).
        b.add_view(x + m->MaxXOrWidth, y - m->MaxYOrHeight);
        break;
      }
      case kImgDxf:
      case kImgShape:
      case kImgKml:
        // A layer without entities adds no bounds, yet it still counts for the returned number.
        if (m->EntityCount != 0) {
          b.add(m->MinX, m->MinY, 0);
          b.add(m->MaxXOrWidth, m->MaxYOrHeight, 0);
        }
        break;
      default:
        break;
    }
  }
  return last;
}
