#include <gtest/gtest.h>

#include <cmath>

#include "base/geometry_helpers.h"
#include "base/library_imports.h"
#include "base/shell_globals.h"
#include "shell/tests/shell_test_support.h"

namespace nv::shell {
namespace {

class ShellGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_all();
    reset_library_imports();
  }
  void TearDown() override { reset_library_imports(); }
  static void plane(const char* coord, float coord_factor, const char* length) {
    ModelValues& mv = model_values();
    mv.Coord_Units = coord;
    mv.Coord_Unit_Factor = coord_factor;
    mv.Unit_Names[2] = length;
    mv.Length_Units = length;
  }
};

const double kFeetPerMetre = 1 / 0.3048;

TEST_F(ShellGeometry, Bearings) {
  struct Case {
    double x1, y1, x2, y2;
    float angle;
  } cases[] = {
      {0, 0, 0, 0, 0},
      {0, 0, 5, 0, 0},  // due east is 0, not 2 pi
      {3, 7, 3.5, 7, 0},
      {0, 0, 0, 1, 1.5707964f},
      {0, 0, 0, -1, 4.712389f},
      {0, 0, -1, 0, float(3.1415926535)},
      {0, 0, 1, -1, float(6.283185307 - float(std::atan(1.0)))},
      {0, 0, 1, 1, float(std::atan(1.0))},
      {0, 0, -1, 1, float(3.1415926535 - float(std::atan(1.0)))},
      {0, 0, -1, -1, float(float(std::atan(1.0)) + 3.1415926535)},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Calc_Bearing(c.x1, c.y1, c.x2, c.y2), c.angle) << c.x2 << "," << c.y2;
  // The quadrants agree with the plane angle of the direction everywhere.
  for (int deg = 1; deg < 360; deg += 7) {
    double a = deg * M_PI / 180;
    EXPECT_NEAR(Calc_Bearing(10, 20, 10 + 3 * std::cos(a), 20 + 3 * std::sin(a)), a, 1e-6) << deg;
  }
}

TEST_F(ShellGeometry, PolarPoints) {
  double x, y;
  Polar_Point(0, 0, float(-M_PI / 2), 10, x, y);
  EXPECT_NEAR(x, 0, 1e-5);
  EXPECT_NEAR(y, -10, 1e-5);
  Polar_Point(100, 200, 7, 10, x, y);
  EXPECT_NEAR(x, 100 + 10 * std::cos(7 - 2 * M_PI), 1e-4);
  EXPECT_NEAR(y, 200 + 10 * std::sin(7 - 2 * M_PI), 1e-4);
  Polar_Point(0, 0, -20, 1, x, y);  // several turns the other way
  EXPECT_NEAR(x, std::cos(-20.0), 1e-5);
  EXPECT_NEAR(y, std::sin(-20.0), 1e-5);
  Polar_Point_Flip_Y(0, 0, float(M_PI / 2), 4, x, y);
  EXPECT_NEAR(x, 0, 1e-5);
  EXPECT_NEAR(y, -4, 1e-5);
  float angle = -1;
  Polar_Point_Sng(1, 2, angle, 2, x, y);
  EXPECT_FLOAT_EQ(angle, float(2 * M_PI - 1));
  EXPECT_NEAR(x, 1 + 2 * std::cos(-1.0), 1e-5);
  EXPECT_NEAR(y, 2 + 2 * std::sin(-1.0), 1e-5);
  angle = 0.5f;
  Polar_Point_Sng(0, 0, angle, 1, x, y);
  EXPECT_EQ(angle, 0.5f);
}

TEST_F(ShellGeometry, PlaneDistancesInEveryMode) {
  EXPECT_DOUBLE_EQ(Point_Distance(1, 2, 4, 6), 5);
  plane("M", float(kFeetPerMetre), "FEET");
  float f = float(double(float(kFeetPerMetre)) / 1.0);
  EXPECT_DOUBLE_EQ(Calc_Distance(0, 0, 3, 4, 0, 0, 0), 5);
  EXPECT_NEAR(Calc_Distance(0, 0, 3, 4, 1, 0, 0), 5 * kFeetPerMetre, 1e-5);
  EXPECT_NEAR(Calc_Distance(0, 0, 0, 0, 1, 0, 12), 12 * kFeetPerMetre, 1e-5);  // the heights count
  EXPECT_DOUBLE_EQ(Calc_Distance(100, 9, 9, 9, 2, 0, 0), 100 * double(f));
  EXPECT_DOUBLE_EQ(Calc_Distance(100, 9, 9, 9, -2, 0, 0), 100 / double(f));
  // Coordinates in feet, lengths in metres.
  plane("FEET", 1, "M");
  EXPECT_NEAR(Calc_Distance(0, 0, 3, 4, 1, 0, 0), 5 * 0.3048, 1e-6);
}

TEST_F(ShellGeometry, GeographicDistances) {
  StoreImports store;
  store.CalcGreatCircleDist = [](double, double, double, double, float, float) { return 5280.0; };
  use_fake_imports(store, {});
  plane("Degrees L/L", -1, "M");
  EXPECT_DOUBLE_EQ(Calc_Distance(0, 0, 1, 1, 0, 0, 0), 5280);  // feet as measured
  EXPECT_NEAR(Calc_Distance(0, 0, 1, 1, 1, 0, 0), 5280 * 0.3048, 1e-3);
  // A length of one degree of the great circle, in feet, is one degree.
  double one_degree_ft = 6371009 * M_PI / 180 * kFeetPerMetre;
  EXPECT_NEAR(Calc_Distance(one_degree_ft, 0, 0, 0, -2, 0, 0), 1, 1e-6);
  model_values().Coord_Units = "Web L/L";
  EXPECT_NEAR(Calc_Distance(2 * one_degree_ft, 0, 0, 0, -2, 0, 0), 2, 1e-6);
  // Without the store the great circle reads 0.
  reset_library_imports();
  use_fake_imports({}, {});
  EXPECT_EQ(Calc_Distance(0, 0, 1, 1, 0, 0, 0), 0);
}

TEST_F(ShellGeometry, LengthAndCoordinateConversions) {
  plane("FEET", 1, "FEET");
  std::string unit;
  EXPECT_NEAR(Length_To_Coord_Units(123.5f, unit, 0), 123.5, 1e-9);
  EXPECT_EQ(unit, "FEET");  // the caller receives the replacement
  unit = "M";
  EXPECT_NEAR(Length_To_Coord_Units(10, unit, 0), 10 * kFeetPerMetre, 1e-5);
  plane("M", float(kFeetPerMetre), "M");
  unit = "FEET";
  EXPECT_NEAR(Coord_To_Length_Units(10, unit, 0), 10 * kFeetPerMetre, 1e-5);
  for (const char* geo : {"Degrees L/L", "Web L/L"}) {
    plane(geo, -1, "FEET");
    const double deg_ft = 20903280 * M_PI / 180;
    unit = "FEET";
    EXPECT_NEAR(Length_To_Coord_Units(float(deg_ft), unit, 0), 1, 1e-6);
    EXPECT_NEAR(Length_To_Coord_Units(float(deg_ft), unit, 60), 2, 1e-6);  // cos 60 = 1/2
    EXPECT_NEAR(Coord_To_Length_Units(1, unit, 0), deg_ft, deg_ft * 1e-6);
    EXPECT_NEAR(Coord_To_Length_Units(2, unit, 60), deg_ft, deg_ft * 1e-6);
    unit = "M";
    EXPECT_NEAR(Coord_To_Length_Units(1, unit, 0), deg_ft * 0.3048, deg_ft * 1e-6);
  }
}

TEST_F(ShellGeometry, Logarithm) {
  EXPECT_EQ(Log_10(0), 9e32);
  EXPECT_EQ(Log_10(-5), 9e32);
  EXPECT_NEAR(Log_10(1000), 3, 1e-12);
  EXPECT_NEAR(Log_10(2), 0.30102999566398120, 1e-12);
}

}  // namespace
}  // namespace nv::shell
