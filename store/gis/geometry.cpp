// The store's unit and temperature exports and the plane and geographic
// geometry it uses: drawn link lengths and bearings.
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/export.h"
#include "store/draw/draw_vars.h"
#include "store/gis/exports_gis.h"
#include "store/model/exports_records.h"
#include "store/model/records_deps.h"
#include "store/model/records_state.h"
#include "store/model/unit_table.h"

using namespace nv::store;

namespace {

constexpr double kPi = 3.1415926535;
constexpr double kTwoPi = 6.2831855;

struct P3 {
  double x, y;
  float z;
};

inline double plane_segment(const P3& a, const P3& b) {
  double dx = b.x - a.x, dy = b.y - a.y, dz = static_cast<double>(b.z) - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double segment(const P3& a, const P3& b, bool geographic) {
  if (geographic) return CalcGreatCircleDist(a.x, a.y, b.x, b.y, a.z, b.z);
  return plane_segment(a, b);
}

}  // namespace

NV_EXPORT double CalcUnitFactor(const char* unit_class, const char* unit_name, float x) {
  return nv::units::unit_factor(unit_class, unit_name, x);
}

NV_EXPORT float TempToRankine(float t) { return nv::units::temp_to_rankine(temperature_code(), t); }

NV_EXPORT float TempUnitToRankine(const char* unit_letter, float t) {
  return nv::units::temp_unit_to_rankine(unit_letter, t);
}

NV_EXPORT float CalcPipeLength(int32_t link, int16_t three_d) {
  auto& r = records();
  const Pdt* p = r.pdt.at(link);
  const PXY* d = r.pxy.at(link);
  if (!p) return 0;
  const float factor = r.unit_number[2];
  const bool geographic = factor < 0;
  auto node = [&](int32_t i) {
    const Ndt* n = (i >= 0 && i <= r.ndt.count) ? r.ndt.at(i) : nullptr;
    return n ? P3{n->X, n->Y, three_d ? n->Z : 0.0f} : P3{0, 0, 0};
  };
  auto vertex = [&](int32_t i) {
    const Vtx* v = r.vtx.at(i);
    return v ? P3{v->X, v->Y, three_d ? v->Z : 0.0f} : P3{0, 0, 0};
  };
  double sum = 0;
  switch (p->GraphicLineStyle) {
    case 0:
      sum = segment(node(p->FromNode), node(p->ToNode), geographic);
      break;
    case 1:
    case 2: {
      const Vtx* v = d ? r.vtx.at(d->LastVertex) : nullptr;
      if (!v) return 0;
      double radius = v->X, angle = std::fabs(v->Y);
      if (geographic) {
        // A radius in degrees: that many degrees of latitude from the From node.
        P3 a = node(p->FromNode);
        radius = CalcGreatCircleDist(a.x, a.y, a.x, a.y + v->X, a.z, a.z);
      }
      sum = std::fabs(radius) * angle;
      break;
    }
    case 4: {
      if (!d) return 0;
      P3 a = node(p->FromNode);
      // A run out of the array's bounds is measured as far as it exists.
      int32_t last = std::min(d->LastVertex, r.vtx.slots - 1);
      int32_t i = std::max(d->FirstVertex, 1);
      if (!geographic) {
        // The plane case in a loop of its own: every model's read measures
        // every link, and a call a segment cost as much as the reading.
        for (; i <= last; ++i) {
          const Vtx& v = r.vtx.data[i];
          const P3 b{v.X, v.Y, three_d ? v.Z : 0.0f};
          sum += plane_segment(a, b);
          a = b;
        }
      }
      for (; i <= last; ++i) {
        P3 b = vertex(i);
        sum += segment(a, b, geographic);
        a = b;
      }
      const P3 to = node(p->ToNode);
      sum += geographic ? segment(a, to, true) : plane_segment(a, to);
      break;
    }
    default:
      return 0;
  }
  if (factor > 0) sum *= factor;
  return static_cast<float>(sum);
}

NV_EXPORT double GetBrg(double x1, double y1, double x2, double y2) {
  double dx = x2 - x1, dy = y2 - y1;
  if (dx == 0 && dy == 0) return 0;
  if (dy == 0) return dx > 0 ? 0 : 3.1415926535;
  if (dx == 0) return dy > 0 ? 1.57079632675 : 4.71238898025;
  double a = std::atan(std::fabs(dy / dx));
  if (dx > 0 && dy > 0) return a;
  if (dx < 0 && dy > 0) return kPi - a;
  if (dx < 0 && dy < 0) return kPi + a;
  return kTwoPi - a;
}
