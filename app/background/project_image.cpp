#include "background/project_image.h"

#include <cmath>

#include "background/projection_files.h"
#include "background/projection_transforms.h"
#include "base/path_helpers.h"
#include "base/shell_helpers.h"
#include "store/nv10gdi.h"

namespace nv::background {
namespace {

struct Extent {
  double max_x = -999999999, max_y = -999999999, min_x = 999999999, min_y = 999999999;
  bool widened = false;
  void widen(double x, double y) {
    widened = true;
    if (x > max_x) max_x = x;
    if (y > max_y) max_y = y;
    if (x < min_x) min_x = x;
    if (y < min_y) min_y = y;
  }
};

char g_buf[257];

double get(int32_t layer, int32_t entity, int16_t code) { return GetDxfVal(layer, entity, g_buf, code); }
void set(int32_t layer, int32_t entity, int16_t code, double v) { SetDxfVal(layer, entity, code, "", v); }

// Every line, point and straight segment, each of its two points through
// `convert`; a point entity with `point_copies` takes its first point twice.
template <class Convert>
void each_point(int32_t layer, Extent& ext, bool point_copies, Convert convert) {
  const int32_t n = int32_t(GetImgVal(layer, g_buf, 16));
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t kind = int32_t(get(layer, i, 1));
    if (kind != 1 && kind != 6 && kind != 8) continue;
    double x = get(layer, i, 4), y = get(layer, i, 5);
    convert(x, y);
    set(layer, i, 4, x);
    set(layer, i, 5, y);
    ext.widen(x, y);
    if (kind == 6 && point_copies) {
      set(layer, i, 7, x);
      set(layer, i, 8, y);
      continue;
    }
    double x2 = get(layer, i, 7), y2 = get(layer, i, 8);
    convert(x2, y2);
    set(layer, i, 7, x2);
    set(layer, i, 8, y2);
    ext.widen(x2, y2);
  }
}

// Lambert and the grid series take each point by its own X: beyond 180 it
// is projected and goes back to longitude and latitude.
void by_each_point(int32_t layer, const Projection_Params& p, int16_t kind, Extent& ext) {
  const auto forward = make_transform(p, kind, false), reverse = make_transform(p, kind, true);
  each_point(layer, ext, kind == 3,
             [&](double& x, double& y) { (std::fabs(x) > 180 ? reverse : forward)->apply(x, y); });
}

int16_t Project_Image_Lambert(int32_t layer, const Projection_Params& p, Extent& ext) {
  if (p[Southern_Parallel].value == 90 || p[Northern_Parallel].value == 90) return kImageBadParallel;
  // Two equal parallels (a one-parallel file reads none) leave the cone undefined.
  if (p[Southern_Parallel].value == p[Northern_Parallel].value) return kImageBadParallel;
  by_each_point(layer, p, 1, ext);
  return 0;
}

int16_t Project_Image_Mercator_UK(int32_t layer, const Projection_Params& p, Extent& ext) {
  by_each_point(layer, p, 3, ext);
  return 0;
}

int16_t Project_Image_Mercator(int32_t layer, const Projection_Params& p, Extent& ext) {
  // The whole layer goes the way of its first entity.
  const auto t = make_transform(p, 2, std::fabs(get(layer, 1, 4)) > 180);
  each_point(layer, ext, false, [&](double& x, double& y) { t->apply(x, y); });
  return 0;
}

std::string extension(const std::string& path) {
  std::string e = nv::model::Get_Extension(path);
  for (char& ch : e)
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
  return e;
}

}  // namespace

int16_t Project_Image(int32_t layer, const std::string& path) {
  Projection_Params p;
  Extent ext;
  if (nv::model::File_Exists(path) == 0) return kImageNoFile;
  std::string unit;
  const std::string ext_name = extension(path);
  int16_t r = 0;
  if (ext_name == "PRJ")
    r = Read_PRJ_File(path, p, unit);
  else if (ext_name == "WKT")
    r = Read_WKT_File(path, p, unit);
  if (r != 0) return kImageUnreadable;
  if (p[Linear_Unit].value == 0) return kImageNoLinearUnit;
  const int16_t cls = int16_t(p[Crs].value);
  const int16_t method = int16_t(p[Method].value);
  if (cls >= 1 && cls <= 3 && p[Inverse_Flattening].value == 0) return kImageNoFlattening;
  if ((cls == 1 || cls == 3) && method != 1 && method != 2) return kImageUnknownMethod;
  nv::shell::Set_Busy_Pointer(-1);
  int16_t result = 0;
  if (cls == 1 || cls == 3)
    result = method == 1 ? Project_Image_Lambert(layer, p, ext) : Project_Image_Mercator(layer, p, ext);
  else if (cls == 2)
    result = Project_Image_Mercator_UK(layer, p, ext);
  // A layer with nothing converted keeps its extent: the starting values
  // would widen every zoom to the whole plane.
  if (ext.widened) {
    SetImgVal(layer, 21, "", ext.min_x);
    SetImgVal(layer, 22, "", ext.min_y);
    SetImgVal(layer, 23, "", ext.max_x);
    SetImgVal(layer, 24, "", ext.max_y);
  }
  nv::shell::Set_Busy_Pointer(0);
  return result;
}

}  // namespace nv::background
