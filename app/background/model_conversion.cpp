/*
 * Moves the open model between coordinate systems in place, through the store's numeric field
 * codes. Both entry points run one sequence: check the record, build the transform, derive a scale
 * ratio from the model's extent, switch the store's units, convert the items, then rescale view
 * settings and set the coordinate units and limits. The refusals all come before the first change.
 * In the item pass nodes go before links, because an arc's new radius is worked out from its
 * converted end nodes.
 */
#include "background/model_conversion.h"

#include <cmath>

#include "base/geometry_helpers.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editwin/editor_state.h"
#include "editwin/view_extents.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "store/nv10gdi.h"

namespace nv::background {
namespace {

constexpr double kPi = 3.1415926535;

// A point that is both zero is an unset one (a default label place, a
// customer without a tap); a point on the equator or the prime meridian is
// a real one and converts like any other.
bool is_set(double x, double y) { return x != 0 || y != 0; }

// Shared by the store's getters as their text buffer, with one byte beyond 4096 for the
// terminator; text in it must be used before the next read.
char g_buf[4097];

// Everything a refusal must find before the first change.
int16_t check_record(const Projection_Params& p, int16_t kind) {
  if (!(p[Linear_Unit].value != 0) || !std::isfinite(p[Linear_Unit].value)) return kProjectUnusable;
  if (!(p[Inverse_Flattening].value != 0) || !std::isfinite(p[Inverse_Flattening].value))
    return kProjectUnusable;
  // The negated comparison also refuses a NaN, which is not greater than anything.
  if (!(p[Semi_Major_Axis].value > 0)) return kProjectUnusable;
  if (!(p[Angular_Unit].value != 0)) return kProjectUnusable;
  if (kind == 1) {
    if (p[Southern_Parallel].value == 90 || p[Northern_Parallel].value == 90) return kProjectBadParallel;
    // Equal parallels leave the cone constant undefined.
    if (p[Southern_Parallel].value == p[Northern_Parallel].value) return kProjectUnusable;
  }
  return 0;
}

// The sizes of the views that are in coordinate units.
void scale_view_settings(double r) {
  auto& g = nv::model::graphic_settings();
  for (int v = 0; v < nv::model::kViews; ++v) {
    // These three sizes are scaled only in views where the paired setting is nonzero; the sizes
    // after them only when positive, so zero and negative values stay as they are.
    if (g.view(145, v) != 0) g.view(116, v) *= r;
    if (g.view(150, v) != 0) g.view(6, v) *= r;
    if (g.view(135, v) != 0) g.view(115, v) *= r;
    for (int s : {0, 30, 117})
      if (g.view(s, v) > 0) g.view(s, v) *= r;
  }
}

void apply_store_units(const std::string& units, double factor) {
  const auto& g = nv::model::header_globals();
  const auto& v = nv::shell::model_values();
  // The tolerance of the new units, as Set_Coordinate_Units gives it.
  const double tolerance = nv::shell::is_geographic_units(units) ? 1e-7 : 0.001;
  nv::model::Apply_Global_Units(g.Velocity_Unit_Name, g.Elevation_Unit_Name, units, g.Velocity_Unit_Factor,
                                v.Efficiency_Unit_Factor, factor, tolerance);
}

// The whole sequence for one projection kind: 1 Lambert, 2 transverse
// Mercator, 3 the British grid series.
int16_t convert(const Projection_Params& p, int16_t kind, int16_t update_lengths, int16_t conversion,
                std::string& target_units) {
  int16_t r = check_record(p, kind);
  if (r != 0) return r;
  const bool reverse = conversion != 0;
  double max_x = 0, max_y = 0, min_x = 0, min_y = 0;
  nv::editor::Calc_Model_Extents(0, min_x, min_y, max_x, max_y, 1);
  const double diagonal = std::hypot(max_x - min_x, max_y - min_y);
  auto t = make_transform(p, kind, reverse);
  double x1 = max_x, y1 = max_y, x2 = min_x, y2 = min_y;
  t->apply(x1, y1);
  t->apply(x2, y2);
  // One ratio stands for the whole model: opposite corners 0.05 apart that land 5000 apart give
  // 100000, so a text height of 0.0002 becomes 20. A zero diagonal divides to NaN or infinity,
  // which the next test refuses.
  const double ratio = std::hypot(x1 - x2, y1 - y2) / diagonal;
  if (!std::isfinite(ratio) || !(ratio > 0)) return kProjectUnusable;

  nv::shell::Set_Busy_Pointer(-1);
  if (reverse) target_units = "Degrees L/L";
  const double factor = nv::shell::Get_Unit_Factor("LUS", target_units);
  // The store measures drawn lengths in the new units from here on, which
  // the lengths of the item pass rely on.
  apply_store_units(target_units, factor);
  // A millionth of a degree is roughly 0.1 m of latitude, so degrees need six decimals where plane
  // units take two.
  nv::shell::model_values().Decimals_Table[15] = reverse ? 6.f : 2.f;
  Convert_Model_Items(*t, ratio, update_lengths);
  scale_view_settings(ratio);
  nv::editor::Set_Coordinate_Units(target_units);
  nv::model::Set_Coord_Limits();
  nv::shell::model_io_state().Model_Saved = 0;
  nv::shell::Set_Busy_Pointer(0);
  return 0;
}

}  // namespace

void Convert_Model_Items(const PointTransform& t, double ratio, int16_t update_lengths) {
  using namespace nv::editor;
  char* b = g_buf;
  int16_t step = 1;

  const int32_t nodes = int32_t(GetNdtVal(0, b, 368));
  for (int32_t i = 1; i <= nodes; ++i) {
    Undo_Save_Node(i, step, 0);
    double x = GetNdtVal(i, b, 321), y = GetNdtVal(i, b, 322);
    if (is_set(x, y)) {
      t.apply(x, y);
      SetNdtVal(i, 321, "", x);
      SetNdtVal(i, 322, "", y);
    }
    double lx = GetNdtVal(i, b, 323), ly = GetNdtVal(i, b, 324);
    if (is_set(lx, ly)) {
      t.apply(lx, ly);
      SetNdtVal(i, 323, "", lx);
      SetNdtVal(i, 324, "", ly);
    }
  }

  const int32_t vertices = int32_t(GetVtxVal(1, 807));
  for (int32_t i = 1; i <= vertices; ++i) {
    // Type 8 records are left alone here. In an arc's record field 803 holds a radius, which the
    // link pass rewrites; sent through the transform as an x it would be spoilt.
    if (GetVtxVal(i, 802) == 8) continue;
    double x = GetVtxVal(i, 803), y = GetVtxVal(i, 804);
    if (!is_set(x, y)) continue;
    Undo_Save_Vtx(i, step, 0);
    t.apply(x, y);
    SetVtxVal(i, 803, x);
    SetVtxVal(i, 804, y);
  }

  const int16_t three_d = int16_t(paint_state().Tab_Settings_Copy[20] != 0 ? 1 : 0);
  const int32_t links = int32_t(GetPdtVal(0, b, 100));
  for (int32_t i = 1; i <= links; ++i) {
    if (int16_t(GetPdtChanged(i)) < 0) continue;
    Undo_Save_Pipe(i, step, 0);
    double lx = GetPdtVal(i, b, 23), ly = GetPdtVal(i, b, 24);
    if (is_set(lx, ly)) {
      t.apply(lx, ly);
      SetPdtVal(i, 23, "", lx);
      SetPdtVal(i, 24, "", ly);
    }
    const double style = GetPdtVal(i, b, 28);
    if (style == 1 || style == 2) {
      const int32_t from = int32_t(GetPdtVal(i, b, 81)), to = int32_t(GetPdtVal(i, b, 82));
      // Both end nodes already hold converted coordinates, so this chord is in the new units.
      const double chord = std::hypot(GetNdtVal(to, b, 321) - GetNdtVal(from, b, 321),
                                      GetNdtVal(to, b, 322) - GetNdtVal(from, b, 322));
      int32_t arc = 0, degrees = 0;
      double cx = 0, cy = 0;
      float z = 0, start = 0, end = 0, radius = 0, angle = 0;
      GetArc(i, &arc, &cx, &cy, &z, &start, &end, &radius, &angle, &degrees);
      arc = int32_t(GetPdtVal(i, b, 107));
      if (arc > 0) {
        // The included angle is kept and the radius follows from the new chord: a chord of 100
        // with a right angle gives 50 / 0.7071, about 70.7.
        const double half = std::sin(double(angle) / 2);
        // An arc without an included angle has no radius from its chord:
        // it keeps its radius at the model's new scale.
        const double r = half != 0 ? chord / 2 / half : double(radius) * ratio;
        Undo_Save_Vtx(arc, step, 0);
        SetVtxVal(arc, 803, r);
      }
    }
    // Even when lengths are asked for, a link with a nonzero field 4 keeps its own, as does one
    // whose divisor in field 94 is zero.
    if (update_lengths != 0 && GetPdtVal(i, b, 4) == 0) {
      const double per_foot = GetPdtVal(i, b, 94);
      if (per_foot != 0) SetPdtVal(i, 9, "", double(CalcPipeLength(i, three_d)) / per_foot);
    }
    nv::editor::measure_drawn_length(i, nv::editor::DrawnMeasure::Plan);
    SetPdtVal(i, 32, "", 1);
  }

  const int32_t custs = int32_t(GetCdtVal(1, b, 448));
  for (int32_t i = 1; i <= custs; ++i) {
    Undo_Save_Cust(i, step, 0);
    double x = GetCdtVal(i, b, 406), y = GetCdtVal(i, b, 407);
    t.apply(x, y);
    SetCdtVal(i, 406, "", x);
    SetCdtVal(i, 407, "", y);
    for (int32_t code : {416, 412}) {
      double px = GetCdtVal(i, b, code), py = GetCdtVal(i, b, code + 1);
      if (!is_set(px, py)) continue;
      t.apply(px, py);
      SetCdtVal(i, code, "", px);
      SetCdtVal(i, code + 1, "", py);
    }
  }

  const int32_t graphics = int32_t(GetUgdVal(0, 726));
  for (int32_t i = 1; i <= graphics; ++i) {
    const int16_t type = int16_t(GetUgdVal(i, 702));
    Undo_Save_Ugd(i, step, type, 0, 0);
    const double x1 = GetUgdVal(i, 703), y1 = GetUgdVal(i, 704);
    double cx1 = x1, cy1 = y1;
    t.apply(cx1, cy1);
    SetUgdVal(i, 703, cx1);
    SetUgdVal(i, 704, cy1);
    if (type == 0) {
      const double rot = GetUgdVal(i, 709), size = GetUgdVal(i, 712);
      double dx = 0, dy = 0;
      // Rotation counts from the x axis and bearings from north, hence 90 - rot. This second point
      // is laid out in old coordinates and then transformed, and the bearing to it gives the new
      // rotation: 30 goes out as 60 and, if the transform does not turn it, 450 - 60 = 390 comes
      // back to 30.
      nv::shell::Polar_Point(x1, y1, float((90 - rot) * kPi / 180), float(size), dx, dy);
      if (size * ratio > 0) SetUgdVal(i, 712, size * ratio);
      t.apply(dx, dy);
      double r = 450 - double(nv::shell::Calc_Bearing(cx1, cy1, dx, dy)) * 180 / kPi;
      if (r > 360) r -= 360;
      SetUgdVal(i, 709, r);
      SetUgdVal(i, 706, cx1);
      SetUgdVal(i, 707, cy1);
    } else if (type != 5) {
      // Lines, marked views and tables hold their second corner here; an
      // image holds its layer's values, which are no coordinates.
      double x2 = GetUgdVal(i, 706), y2 = GetUgdVal(i, 707);
      t.apply(x2, y2);
      SetUgdVal(i, 706, x2);
      SetUgdVal(i, 707, y2);
      // Field 709 is an angle for type 0 but a size for type 1, so here it takes the ratio.
      if (type == 1) SetUgdVal(i, 709, GetUgdVal(i, 709) * ratio);
    }
  }

  const int32_t texts = int32_t(GetGtxVal(0, b, 615));
  for (int32_t i = 1; i <= texts; ++i) {
    Undo_Save_Gtx(i, step, 0);
    const double height = GetGtxVal(i, b, 603);
    double w = GetGtxVal(i, b, 604);
    const double stored_w = w;
    // Without a stored width, half the height per character is assumed: height 10 and 8 characters
    // give 40. The estimate only places the far end of the text for the new angle; stored_w is
    // what gets written back, so a zero width stays zero.
    if (w == 0) {
      b[0] = 0;
      GetGtxVal(i, b, 601);
      b[4096] = 0;
      w = height / 2 * double(nv::shell::Buffer_To_Text(b).size());
    }
    const double x = GetGtxVal(i, b, 617), y = GetGtxVal(i, b, 618);
    // Text angles are held in tenths of a degree, so 900 becomes pi / 2; the end of the loop turns
    // the new bearing back into tenths.
    const double a = GetGtxVal(i, b, 602) * kPi / 1800;
    double dx = 0, dy = 0;
    nv::shell::Polar_Point(x, y, float(a), float(w), dx, dy);
    double px = x, py = y;
    t.apply(px, py);
    SetGtxVal(i, 617, "", px);
    SetGtxVal(i, 618, "", py);
    SetGtxVal(i, 603, "", height * ratio);
    SetGtxVal(i, 604, "", stored_w * ratio);
    t.apply(dx, dy);
    SetGtxVal(i, 602, "", double(nv::shell::Calc_Bearing(px, py, dx, dy)) * 1800 / kPi);
  }
}

int16_t Project_Model(const Projection_Params& params, int16_t& Update_Lengths, int16_t& Conversion,
                      std::string& Target_Units) {
  const double method = params[Method].value;
  // Compared as a double before the cast, so a fractional method such as 1.5 is refused rather
  // than cut to 1.
  if (method != 1 && method != 2) return kProjectUnknownMethod;
  return convert(params, int16_t(method), Update_Lengths, Conversion, Target_Units);
}

int16_t Project_Model_Mercator_UK(const Projection_Params& params, int16_t& Update_Lengths,
                                  int16_t& Conversion, std::string& Target_Units) {
  // Kind 3 skips the method test and, in check_record, the tests on the two parallels.
  return convert(params, 3, Update_Lengths, Conversion, Target_Units);
}

}  // namespace nv::background
