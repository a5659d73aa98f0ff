// Projections and geodesy against PROJ (cs2cs, geod): the points are in
// data/proj_points.csv, great_circle.csv and web_mercator.csv, written by
// data/make_fixtures.sh, which also lists each case's parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gis_test_util.h"

namespace {

constexpr double kDeg = M_PI / 180;

std::vector<std::vector<std::string>> read_csv(const char* name) {
  std::ifstream f(gis_test::data_dir() / name);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(f, line);  // header
  while (std::getline(f, line)) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    std::string c;
    while (std::getline(s, c, ',')) cells.push_back(c);
    rows.push_back(cells);
  }
  return rows;
}

struct Ellipsoid {
  double a, f;
  double e2() const { return 2 * f - f * f; }
};
const Ellipsoid kClarke{6378206.4, 1 - std::sqrt(1 - 0.00676866)};
const Ellipsoid kGrs80{6378137, 1 / 298.257222101};
const Ellipsoid kAiry{6377563.396, (6377563.396 - 6356256.909) / 6377563.396};

struct Projection {
  enum Kind { kLambert, kTm, kUk } kind;
  Ellipsoid el;
  double phi1, phi2, phi0, lambda0, fe, fn, k0, u;
  double tol_lon_lat;  // degrees, reverse

  void forward(double lon, double lat, double& x, double& y) const {
    const double e2 = el.e2();
    if (kind == kLambert) {
      double n, af, rho0;
      LambertCoeffs(&n, &af, &rho0, phi1 * kDeg, phi2 * kDeg, phi0 * kDeg, el.a, std::sqrt(e2), e2);
      CalcLambert(lon, lat, &x, &y, n, af, rho0, std::sqrt(e2), lambda0 * kDeg, fn, fe, 0, kDeg, u);
    } else if (kind == kTm) {
      double c[4], d[4], m0, g;
      MercatorCoeffs(c, c + 1, c + 2, c + 3, d, d + 1, d + 2, d + 3, &m0, &g, k0, phi0 * kDeg, el.a, el.f);
      CalcMercator(lon, lat, &x, &y, lambda0 * kDeg, fe, 0, fn, k0, g, c[0], c[1], c[2], c[3], m0, el.a, e2,
                   kDeg, u);
    } else {
      CalcMercatorUK(lon, lat, &x, &y, lambda0 * kDeg, fe, phi0 * kDeg, fn, k0, el.a, el.f, kDeg, u);
    }
  }
  void reverse(double x, double y, double& lon, double& lat) const {
    const double e2 = el.e2();
    if (kind == kLambert) {
      double n, af, rho0;
      LambertCoeffs(&n, &af, &rho0, phi1 * kDeg, phi2 * kDeg, phi0 * kDeg, el.a, std::sqrt(e2), e2);
      CalcLambertReverse(&lon, &lat, x, y, n, af, rho0, std::sqrt(e2), e2, lambda0 * kDeg, fn, fe, 0, kDeg,
                         u);
    } else if (kind == kTm) {
      double c[4], d[4], m0, g;
      MercatorCoeffs(c, c + 1, c + 2, c + 3, d, d + 1, d + 2, d + 3, &m0, &g, k0, phi0 * kDeg, el.a, el.f);
      CalcMercatorReverse(&lon, &lat, x, y, lambda0 * kDeg, fe, 0, fn, k0, g, d[0], d[1], d[2], d[3], m0,
                          el.a, e2, kDeg, u);
    } else {
      CalcMercatorUKReverse(&lon, &lat, x, y, lambda0 * kDeg, fe, phi0 * kDeg, fn, k0, el.a, el.f, kDeg, u);
    }
  }
};

// The parameters of each case, as make_fixtures.sh lists them.
const std::map<std::string, Projection>& cases() {
  static const std::map<std::string, Projection> m = {
      {"lcc_clarke", {Projection::kLambert, kClarke, 33, 45, 23, -96, 0, 0, 1, 1, 1e-8}},
      {"lcc_grs80", {Projection::kLambert, kGrs80, 33, 45, 23, -96, 0, 0, 1, 1, 1e-8}},
      {"lcc_south", {Projection::kLambert, kGrs80, -18, -36, 0, 134, 0, 0, 1, 1, 1e-8}},
      {"lcc_usft",
       {Projection::kLambert, kGrs80, 30.1166666667, 31.8833333333, 29.6666666667, -100.3333333333, 700000,
        3000000, 1, 3937.0 / 1200, 1e-8}},
      {"tm_clarke", {Projection::kTm, kClarke, 0, 0, 0, -75, 0, 0, 0.9996, 1, 1e-8}},
      {"tm_utm33", {Projection::kTm, kGrs80, 0, 0, 0, 15, 500000, 0, 0.9996, 1, 1e-8}},
      {"tm_utm33s", {Projection::kTm, kGrs80, 0, 0, 0, 15, 500000, 10000000, 0.9996, 1, 1e-8}},
      {"osgb", {Projection::kUk, kAiry, 0, 0, 49, -2, 400000, -100000, 0.9996012717, 1, 1e-8}},
  };
  return m;
}

}  // namespace

TEST(Projections, TheWorkedExamples) {
  const Projection& lcc = cases().at("lcc_clarke");
  double n, af, rho0;
  LambertCoeffs(&n, &af, &rho0, 33 * kDeg, 45 * kDeg, 23 * kDeg, 6378206.4, std::sqrt(0.00676866),
                0.00676866);
  EXPECT_NEAR(n, 0.6304965, 5e-8);
  EXPECT_NEAR(af / 6378206.4, 1.9523837, 5e-8);
  EXPECT_NEAR(rho0, 9615955.2, 0.05);
  double x, y, lon, lat;
  lcc.forward(-75, 35, x, y);
  EXPECT_NEAR(x, 1894410.9, 0.05);
  EXPECT_NEAR(y, 1564649.5, 0.05);
  Projection shifted = lcc;
  shifted.fn = 1000, shifted.fe = 2000, shifted.u = 2;
  shifted.forward(-75, 35, x, y);
  EXPECT_NEAR(x, 3792821.8, 0.05);
  EXPECT_NEAR(y, 3131298.95, 0.05);
  shifted.reverse(x, y, lon, lat);
  EXPECT_NEAR(lon, -75, 1e-9);
  EXPECT_NEAR(lat, 35, 1e-9);

  cases().at("tm_clarke").forward(-73.5, 40.5, x, y);
  EXPECT_NEAR(x, 127106.5, 0.05);
  EXPECT_NEAR(y, 4484124.4, 0.05);

  const Projection& uk = cases().at("osgb");
  const double plat = 52 + 39 / 60.0 + 27.2531 / 3600, plon = 1 + 43 / 60.0 + 4.5177 / 3600;
  uk.forward(plon, plat, x, y);
  EXPECT_NEAR(x, 651409.903, 0.0005);
  EXPECT_NEAR(y, 313177.270, 0.0005);
  uk.reverse(651409.903, 313177.270, lon, lat);
  EXPECT_NEAR(lon, plon, 0.00001 / 3600 + 1e-8);  // the millimetres the grid figures drop
  EXPECT_NEAR(lat, plat, 0.00001 / 3600 + 1e-8);

  // A cone whose standard parallels lie south (n < 0) comes back too.
  const Projection& south = cases().at("lcc_south");
  south.forward(135, -25, x, y);
  EXPECT_NEAR(x, 99779.563, 0.001);
  EXPECT_NEAR(y, -2842254.807, 0.001);
  south.reverse(99779.563, -2842254.807, lon, lat);
  EXPECT_NEAR(lon, 135, 1e-8);
  EXPECT_NEAR(lat, -25, 1e-8);
}

TEST(Projections, AgreeWithProjEverywhere) {
  auto rows = read_csv("proj_points.csv");
  ASSERT_GT(rows.size(), 80u);
  for (const auto& r : rows) {
    ASSERT_EQ(r.size(), 5u) << (r.empty() ? "" : r[0]) << (r.size() > 1 ? r[1] : "");
    const Projection& p = cases().at(r[0]);
    const double lon = std::stod(r[1]), lat = std::stod(r[2]), px = std::stod(r[3]), py = std::stod(r[4]);
    SCOPED_TRACE(r[0] + " " + r[1] + " " + r[2]);
    double x, y, rlon, rlat;
    p.forward(lon, lat, x, y);
    const double mm = 0.001 * p.u;  // a millimetre in the grid's unit
    EXPECT_NEAR(x, px, mm);
    EXPECT_NEAR(y, py, mm);
    p.reverse(px, py, rlon, rlat);
    // Beyond five degrees off a transverse Mercator meridian (either form)
    // the series thins.
    double tol = (p.kind != Projection::kLambert && std::fabs(lon - p.lambda0) > 5) ? 5e-8 : p.tol_lon_lat;
    EXPECT_NEAR(rlon, lon, tol);
    EXPECT_NEAR(rlat, lat, tol);
  }
}

TEST(Geodesy, GreatCirclesAgreeWithGeod) {
  const double ft = 1 / 0.3048;  // a metre's feet, as the one unit table holds it
  for (const auto& r : read_csv("great_circle.csv")) {
    SCOPED_TRACE(r[0] + " " + r[1] + " " + r[2] + " " + r[3]);
    double m = std::stod(r[4]);
    double d = CalcGreatCircleDist(std::stod(r[0]), std::stod(r[1]), std::stod(r[2]), std::stod(r[3]), 0, 0);
    // The degree factor is the single 0.017453292 (eight parts in a billion
    // short), which near a pole moves the cosines by up to a millionth.
    EXPECT_NEAR(d / ft, m, m * 1e-6 + 0.001);
  }
  EXPECT_NEAR(CalcGreatCircleDist(0, 0, 1, 0, 0, 0), 364813, 1);
  // Heights in metres raise the sphere by their mean.
  double raised = CalcGreatCircleDist(0, 0, 1, 0, 1000, 3000);
  EXPECT_NEAR(raised / CalcGreatCircleDist(0, 0, 1, 0, 0, 0), (6371009.0 + 2000) / 6371009.0, 1e-12);
  // Distances and angles on the sphere, in feet.
  const double radius_ft = 6371009 * ft;
  EXPECT_NEAR(CalcDistLatLon(1, 0), radius_ft * 0.017453292f, 1e-6);
  EXPECT_NEAR(CalcLatLonDist(CalcDistLatLon(2.5, 30), 30), 2.5, 1e-12);
  EXPECT_NEAR(CalcDistLatLon(1, 100) - CalcDistLatLon(1, 0), 100 * 0.017453292f, 1e-6);
}

TEST(Geodesy, WebMapAxisAgreesWithSphericalMercator) {
  std::map<double, double> y;  // latitude -> northing on the 6378137 m sphere
  for (const auto& r : read_csv("web_mercator.csv")) y[std::stod(r[0])] = std::stod(r[1]);
  const double r = 6378137;
  // A view from 52 down to 48 (middle 50) and one from 60 to -20 (middle 20).
  for (auto [top, bottom, mid] : {std::tuple{52.0, 48.0, 50.0}, std::tuple{60.0, -20.0, 20.0}}) {
    for (auto [lat, north] : y) {
      SCOPED_TRACE(lat);
      double want = mid + (north - y.at(mid)) / r / kDeg;
      double got = CalcGeoY(lat, 0, top, 1, bottom, 12);
      EXPECT_NEAR(got, want, 1e-7);  // pi to ten decimals, as the view code has it
      EXPECT_NEAR(CalcLatFromPictY(got, 0, top, 1, bottom, 3), lat, 1e-8);
    }
  }
  EXPECT_NEAR(CalcGeoY(50, 0, 52, 1, 48, 5), 50, 1e-12);
  EXPECT_NEAR(CalcGeoY(10, 0, 60, 1, -20, 5), 9.6321754, 5e-8);
  // The guards: a middle beyond a pole, a view without width or height.
  EXPECT_EQ(CalcGeoY(10, 0, 200, 1, 0, 1), -99999999);
  EXPECT_EQ(CalcLatFromPictY(10, 0, 200, 1, 0, 1), -99999999);
  EXPECT_EQ(CalcGeoY(10, 3, 52, 3, 48, 1), -99999999);
  EXPECT_EQ(CalcGeoY(10, 0, 50, 1, 50, 1), -99999999);

  // The current view's form reads what the drawing state holds.
  SetNVGDIScale(0, 60, 1, -20, 800, 600, 0, 0);
  SetDrawVars(0, nullptr, nullptr, 1, nullptr, nullptr, nullptr, 0, 0, 0, 0, 1, 7, 0);
  EXPECT_EQ(SetGeoYVars(), 1);
  EXPECT_NEAR(CalcGeoY_(10), 9.6321754, 5e-8);
  SetNVGDIScale(1, 60, 1, -20, 800, 600, 0, 0);
  EXPECT_EQ(SetGeoYVars(), -1);
  SetNVGDIScale(0, 100, 1, 90, 800, 600, 0, 0);
  EXPECT_EQ(SetGeoYVars(), -1);
  SetNVGDIScale(0, 0, 0, 0, 0, 0, 0, 0);
  SetDrawVars(0, nullptr, nullptr, 1, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0);
}
