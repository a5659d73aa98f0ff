#include "background/projection_crs.h"

#include <proj.h>
#include <strings.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace nv::background {
namespace {

struct Context {
  PJ_CONTEXT* ctx = proj_context_create();
  Context() {
    // Quiet, and offline: a projection file is read as it stands.
    proj_log_level(ctx, PJ_LOG_NONE);
    proj_context_set_enable_network(ctx, 0);
  }
  ~Context() { proj_context_destroy(ctx); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
};

struct Destroy {
  void operator()(PJ* p) const { proj_destroy(p); }
};
using Obj = std::unique_ptr<PJ, Destroy>;

std::string text_of(const char* s) { return s ? s : ""; }

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The projected system of a text: WKT of either generation, or PROJJSON.
// Nothing else is taken (a PROJ string or an "EPSG:" name is no projection
// file).
Obj read_crs(PJ_CONTEXT* ctx, const std::string& text, bool geographic = false) {
  size_t start = 0;
  while (start < text.size() && blank(text[start])) ++start;
  if (start >= text.size()) return nullptr;
  // A text with a NUL is no projection file: PROJ would read only its head.
  if (std::memchr(text.data(), '\0', text.size())) return nullptr;
  Obj o;
  if (text[start] == '{') {
    o.reset(proj_create(ctx, text.c_str() + start));
  } else {
    if (proj_context_guess_wkt_dialect(ctx, text.c_str() + start) == PJ_GUESSED_NOT_WKT) return nullptr;
    PROJ_STRING_LIST warnings = nullptr, errors = nullptr;
    o.reset(proj_create_from_wkt(ctx, text.c_str() + start, nullptr, &warnings, &errors));
    proj_string_list_destroy(warnings);
    proj_string_list_destroy(errors);
  }
  if (!o) return nullptr;
  if (proj_get_type(o.get()) == PJ_TYPE_BOUND_CRS) o.reset(proj_get_source_crs(ctx, o.get()));
  if (!o) return nullptr;
  const PJ_TYPE type = proj_get_type(o.get());
  if (type == PJ_TYPE_PROJECTED_CRS) return o;
  if (geographic && (type == PJ_TYPE_GEOGRAPHIC_2D_CRS || type == PJ_TYPE_GEOGRAPHIC_3D_CRS)) return o;
  return nullptr;
}

bool same_system(PJ_CONTEXT* ctx, const PJ* a, const std::string& text) {
  Obj b = read_crs(ctx, text, true);
  return b && proj_is_equivalent_to_with_ctx(ctx, a, b.get(), PJ_COMP_EQUIVALENT);
}

// The system as PROJJSON where that reads back as the text read; PROJJSON
// keeps no prime meridian named as Greenwich's that stands elsewhere, so
// such a system is held as the 2019 WKT, or as the text itself, whichever
// first reads back as it: what is kept is always what PROJ read.
std::optional<std::string> json_of(const std::string& text, bool geographic) {
  Context c;
  Obj o = read_crs(c.ctx, text, geographic);
  if (!o) return std::nullopt;
  if (const char* json = proj_as_projjson(c.ctx, o.get(), nullptr); json && same_system(c.ctx, o.get(), json))
    return std::string(json);
  if (const char* wkt = proj_as_wkt(c.ctx, o.get(), PJ_WKT2_2019, nullptr);
      wkt && same_system(c.ctx, o.get(), wkt))
    return std::string(wkt);
  size_t start = 0;
  while (start < text.size() && blank(text[start])) ++start;
  return text.substr(start);
}

// The unit of a system's first axis: its metres (or radians) a unit.
double axis_unit(PJ_CONTEXT* ctx, const PJ* crs, std::string* name) {
  Obj cs(proj_crs_get_coordinate_system(ctx, crs));
  double factor = 0;
  const char* unit = nullptr;
  if (!cs ||
      !proj_cs_get_axis_info(ctx, cs.get(), 0, nullptr, nullptr, nullptr, &factor, &unit, nullptr, nullptr))
    return 0;
  if (name) *name = text_of(unit);
  return factor;
}

}  // namespace

std::optional<std::string> projected_crs_of(const std::string& text) { return json_of(text, false); }

std::optional<std::string> crs_of(const std::string& text) { return json_of(text, true); }

void entries_from_crs(const std::string& crs, Projection_Params& p, bool all, bool first_generation) {
  Context c;
  // What PROJ cannot give the units of is converted by no transformation.
  auto refuse = [&] {
    p[Method].value = -1;
    if (p[Crs].value == 3) p[Crs].value = 0;
  };
  Obj o = read_crs(c.ctx, crs, true);
  if (!o) return refuse();
  Obj geo(proj_crs_get_geodetic_crs(c.ctx, o.get()));
  Obj conv(proj_crs_get_coordoperation(c.ctx, o.get()));
  if (!geo || !conv) return refuse();
  std::string linear_name, angular_name;
  const double linear = axis_unit(c.ctx, o.get(), &linear_name);
  const double angular = axis_unit(c.ctx, geo.get(), &angular_name);
  if (!(linear > 0) || !(angular > 0) || !std::isfinite(linear) || !std::isfinite(angular)) return refuse();
  double pm = 0, pm_factor = 0;
  const char* pm_unit = nullptr;
  Obj meridian(proj_get_prime_meridian(c.ctx, o.get()));
  if (meridian) proj_prime_meridian_get_parameters(c.ctx, meridian.get(), &pm, &pm_factor, &pm_unit);
  if (all) {
    p[Crs].name = text_of(proj_get_name(o.get()));
    p[Geographic_Crs].name = text_of(proj_get_name(geo.get()));
    Obj datum(proj_crs_get_datum_forced(c.ctx, o.get()));
    p[Datum].name = datum ? text_of(proj_get_name(datum.get())) : std::string();
    Obj ellipsoid(proj_get_ellipsoid(c.ctx, o.get()));
    double a = 0, b = 0, inverse_f = 0;
    int computed = 0;
    if (ellipsoid) proj_ellipsoid_get_parameters(c.ctx, ellipsoid.get(), &a, &b, &computed, &inverse_f);
    p[Semi_Major_Axis] = {ellipsoid ? text_of(proj_get_name(ellipsoid.get())) : std::string(), a};
    p[Inverse_Flattening] = {p[Semi_Major_Axis].name, inverse_f};
    p[Linear_Unit] = {linear_name, linear};
    p[Angular_Unit] = {angular_name, angular};
    p[Prime_Meridian] = {meridian ? text_of(proj_get_name(meridian.get())) : std::string(),
                         pm_factor > 0 ? pm * pm_factor / angular : 0};
    p[Authority] = {text_of(proj_get_id_auth_name(o.get(), 0)), 0};
    if (const char* code = proj_get_id_code(o.get(), 0)) p[Authority].value = std::atof(code);
    p[Crs].value = Projection_Class(p[Crs].name, first_generation);
  }
  const char* method_name = nullptr;
  const char* method_auth = nullptr;
  const char* method_code = nullptr;
  proj_coordoperation_get_method_info(c.ctx, conv.get(), &method_name, &method_auth, &method_code);
  const std::string code = method_auth && std::strcmp(method_auth, "EPSG") == 0 ? text_of(method_code) : "";
  if (all) p[Method].name = text_of(method_name);
  // The program's transformations: the conic of two parallels and the
  // transverse Mercator, longitudes from Greenwich.
  const bool greenwich = pm == 0;
  p[Method].value = greenwich && code == "9802" ? 1 : greenwich && code == "9807" ? 2 : -1;
  // The parameters by their EPSG codes, each in the record's units.
  struct Slot {
    const char* code;
    const char* name;
    int entry;
    int kind;  // 0 angle, 1 length, 2 scale
  };
  static const Slot kSlots[] = {{"8801", "Latitude of natural origin", Latitude_Of_Origin, 0},
                                {"8821", "Latitude of false origin", Latitude_Of_Origin, 0},
                                {"8802", "Longitude of natural origin", Central_Meridian, 0},
                                {"8822", "Longitude of false origin", Central_Meridian, 0},
                                {"8823", "Latitude of 1st standard parallel", Northern_Parallel, 0},
                                {"8824", "Latitude of 2nd standard parallel", Southern_Parallel, 0},
                                {"8805", "Scale factor at natural origin", Scale_Factor, 2},
                                {"8806", "False easting", False_Easting, 1},
                                {"8826", "Easting at false origin", False_Easting, 1},
                                {"8807", "False northing", False_Northing, 1},
                                {"8827", "Northing at false origin", False_Northing, 1}};

  // A parameter the text leaves out holds PROJ's default (0, a scale 1),
  // as PROJ writes it back: the entries of the methods the program
  // converts start from those, not from what the program's reader left.
  if (all || p[Method].value > 0) {
    // The units and the ellipsoid the parameters are held in, as PROJ
    // reads them (a parameter may name a unit of its own).
    Obj ellipsoid(proj_get_ellipsoid(c.ctx, o.get()));
    double a = 0, b = 0, inverse_f = 0;
    int computed = 0;
    if (ellipsoid) proj_ellipsoid_get_parameters(c.ctx, ellipsoid.get(), &a, &b, &computed, &inverse_f);
    p[Semi_Major_Axis].value = a;
    p[Inverse_Flattening].value = inverse_f;
    p[Linear_Unit].value = linear;
    p[Angular_Unit].value = angular;
    for (int e : {Latitude_Of_Origin, Central_Meridian, False_Easting, False_Northing}) p[e].value = 0;
    if (all || p[Method].value == 1) p[Northern_Parallel].value = p[Southern_Parallel].value = 0;
    if (all || p[Method].value == 2) p[Scale_Factor].value = p[Method].value == 2 ? 1 : 0;
  }
  struct Param {
    std::string name, code;
    bool epsg = false;
    double value = 0, factor = 0;
  };
  std::vector<Param> params;
  const int n = proj_coordoperation_get_param_count(c.ctx, conv.get());
  for (int i = 0; i < n; ++i) {
    const char* name = nullptr;
    const char* auth = nullptr;
    const char* pcode = nullptr;
    Param q;
    if (!proj_coordoperation_get_param(c.ctx, conv.get(), i, &name, &auth, &pcode, &q.value, nullptr,
                                       &q.factor, nullptr, nullptr, nullptr, nullptr))
      continue;
    q.name = text_of(name);
    q.code = text_of(pcode);
    q.epsg = auth && std::strcmp(auth, "EPSG") == 0;
    params.push_back(q);
  }
  // Each parameter as PROJ finds it: the first of its EPSG code, else the
  // first of its name.
  auto find = [&](const Slot& s) -> const Param* {
    for (const Param& q : params)
      if (q.epsg && q.code == s.code) return &q;
    for (const Param& q : params)
      if (strcasecmp(q.name.c_str(), s.name) == 0) return &q;
    return nullptr;
  };
  for (const Slot& s : kSlots) {
    const Param* q = find(s);
    if (!q) continue;
    // In the record's unit; a value already in it is taken as it stands.
    const double unit = s.kind == 0 ? angular : linear;
    const double v = s.kind == 2 || !(q->factor > 0) || std::fabs(q->factor - unit) <= 1e-12 * unit
                         ? q->value
                         : q->value * q->factor / unit;
    if (all) p[s.entry].name = q->name;
    // The program's readers keep the parameters of the methods it converts
    // as PROJ does; where a value stands apart, PROJ's holds.
    if (all || p[Method].value > 0) p[s.entry].value = v;
  }
  if (p[Southern_Parallel].value > p[Northern_Parallel].value)
    std::swap(p[Southern_Parallel].value, p[Northern_Parallel].value);
  // A usable class needs a method the program converts.
  if (p[Method].value < 0 && p[Crs].value == 3) p[Crs].value = 0;
  if (p[Method].value > 0 && p[Crs].value == 0 && !p[Crs].name.empty()) p[Crs].value = 3;
}

std::optional<std::string> esri_text(const std::string& crs) {
  Context c;
  Obj o = read_crs(c.ctx, crs, true);
  if (!o) return std::nullopt;
  const char* const options[] = {"MULTILINE=NO", nullptr};
  const char* esri = proj_as_wkt(c.ctx, o.get(), PJ_WKT1_ESRI, options);
  if (!esri) return std::nullopt;
  std::string text(esri);
  // Only a text that reads back as the same system is this system's file.
  // The program's coordinates are east and north whatever order the
  // system's axes are listed in (as GDAL reads a shapefile's), so the
  // order is not compared; their directions are.
  Obj back = read_crs(c.ctx, text, true);
  if (!back) return std::nullopt;
  Obj a(proj_normalize_for_visualization(c.ctx, o.get())),
      b(proj_normalize_for_visualization(c.ctx, back.get()));
  if (!a || !b || !proj_is_equivalent_to_with_ctx(c.ctx, a.get(), b.get(), PJ_COMP_EQUIVALENT))
    return std::nullopt;
  return text;
}

double crs_linear_unit(const std::string& text) {
  Context c;
  Obj o = read_crs(c.ctx, text, true);
  if (!o) return 0;
  if (proj_get_type(o.get()) != PJ_TYPE_PROJECTED_CRS) return -1;
  return axis_unit(c.ctx, o.get(), nullptr);
}

}  // namespace nv::background
