// The measuring commands against hand values: a three-segment path in feet
// and a great circle in degrees, the axis measures and their signs, the
// view checks, the angle cases, pipe lengths in mixed units, the pressure
// difference both ways and the statistics without deleted nodes.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/measure.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "proptables/table_codes.h"

namespace nv::editor::test {
namespace {

std::string fmt(double v, int16_t q) { return nv::tables::format_number(v, nv::shell::Get_Num_Format(q)); }

class MeasureTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    // Two nodes far from every point measured, one pipe.
    make_model({{5000, 5000}, {6000, 5000}, {7000, 5000}}, {{1, 2}, {2, 3}});
    set_pictures(600, 400);
    set_view(0, -100, 200, 200, -100);
    nv::shell::model_values().Coord_Units = "FT";
  }
  void end_run() {
    answers.push_back([] {
      dialog_result() = 45;
      wait_state().Click_State = 1;
    });
  }
  static std::string last_message() {
    const auto& m = nv::platform::recorded_messages();
    return m.empty() ? std::string() : m.back().text;
  }
};

TEST_F(MeasureTest, PathSumsItsSegmentsWhileXAndYSpanFirstToLast) {
  click(0, 0);
  click(30, 40);   // 50
  click(30, 100);  // 60
  click(90, 100);  // 60
  end_run();
  CMD_Measure_Distance(0);
  EXPECT_EQ(last_message(), "X Distance: " + fmt(90, 2) + " FT\rY Distance: " + fmt(100, 2) +
                                " FT\rAbsolute Distance: " + fmt(170, 2) + " FT");
  EXPECT_EQ(paint_state().Temp_Points[0].count, 3);
  // Ended right after the first point: zeros.
  click(10, 10);
  end_run();
  CMD_Measure_Distance(0);
  EXPECT_EQ(last_message(), "X Distance: " + fmt(0, 2) + " FT\rY Distance: " + fmt(0, 2) +
                                " FT\rAbsolute Distance: " + fmt(0, 2) + " FT");
}

TEST_F(MeasureTest, AxisMeasuresAndTheirSigns) {
  struct Case {
    int16_t mode;
    double x2, y2;
    const char* axis;
    double want;
  };
  const Case cases[] = {{1, -20, 7, "X", -30}, {2, 3, -15, "Y", 25}};
  for (const Case& c : cases) {
    click(10, 10);
    click(c.x2, c.y2);
    CMD_Measure_Distance(c.mode);
    EXPECT_EQ(last_message(), std::string("Distance Along ") + c.axis + "-Axis: " + fmt(c.want, 2) + " FT");
  }
  // The view checks.
  CMD_Measure_Distance(3);
  EXPECT_EQ(last_message(), "A Z-Axis Distance Can Only Be Measured In Isometric View...");
  Set_View_Setting(122, 1);
  CMD_Measure_Distance(0);
  EXPECT_EQ(last_message(), "A Non-Axis Distance Can Only Be Measured In Plan View...");
  CMD_Measure_Angle();
  EXPECT_EQ(last_message(), "An Angle Can Only Be Measured In Plan View...");
  Set_View_Setting(122, 0);
  EXPECT_EQ(unexpected_waits, 0);
}

TEST_F(MeasureTest, GreatCircleInDegreesReportsTheLengthUnit) {
  nv::shell::model_values().Coord_Units = "Degrees L/L";
  set_view(0, -101, 42, -98, 39);
  click(-100, 40);
  click(-99, 41);
  end_run();
  CMD_Measure_Distance(0);
  // Haversine on the mean sphere, 6371009 m, in feet.
  const double k = M_PI / 180, lat1 = 40 * k, lat2 = 41 * k;
  const double h = std::pow(std::sin(0.5 * k), 2) + std::cos(lat1) * std::cos(lat2) * std::pow(std::sin(0.5 * k), 2);
  const double feet = 2 * std::asin(std::sqrt(h)) * 6371009 / 0.3048;
  const std::string m = last_message();
  const size_t at = m.find("Absolute Distance: ");
  ASSERT_NE(at, std::string::npos) << m;
  const double shown = nv::shell::Text_To_Num(m.substr(at + 19));
  EXPECT_NEAR(shown, feet, feet * 1e-4);
  EXPECT_EQ(m.substr(m.size() - 3), " FT");
  // The axis measures stay in degrees.
  click(-100, 40);
  click(-99.5, 40);
  CMD_Measure_Distance(1);
  EXPECT_EQ(last_message(), "Distance Along X-Axis: " + fmt(0.5, 2) + " Degrees L/L");
}

TEST_F(MeasureTest, AngleAndRotationByDirection) {
  struct Case {
    double x2, y2, angle, rotation;
  };
  const Case cases[] = {{10, 20, 90, 0}, {10, -20, 270, 180}, {-20, 10, 180, 270}, {30, 10, 0, 90}};
  for (const Case& c : cases) {
    click(10, 10);
    click(c.x2, c.y2);
    CMD_Measure_Angle();
    EXPECT_EQ(last_message(), "Angle: " + fmt(c.angle, 30) + " Degrees\r\nRotation: " + fmt(c.rotation, 30) +
                                  " Degrees");
  }
}

// A right click at "Second Point..." is the second point: its direction is
// measured, as for a left click there.
TEST_F(MeasureTest, AngleToARightClickedSecondPoint) {
  click(10, 10);
  answers.push_back([] {
    wait_state().Click_Point.X = 10;
    wait_state().Click_Point.Y = 20;
    dialog_result() = 45;
    wait_state().Click_State = 1;
  });
  CMD_Measure_Angle();
  EXPECT_EQ(last_message(), "Angle: " + fmt(90, 30) + " Degrees\r\nRotation: " + fmt(0, 30) + " Degrees");
  EXPECT_EQ(dialog_result(), 0);
}

TEST_F(MeasureTest, PipeLengthsInTheFirstPipesUnits) {
  // Pipe 1 in feet (1000), pipe 2 in miles (0.5 mi = 2640 ft).
  set_pd(1, 9, 1000), set_pd_text(1, 10, "FT"), set_pd(1, 94, 1);
  set_pd(2, 9, 0.5), set_pd_text(2, 10, "MILES"), set_pd(2, 94, 5280);
  for (int32_t p = 1; p <= 2; ++p) GetPXYAddress()[p].Active = 1, GetPXYAddress()[p].Display = 1;
  type("ALL");
  CMD_Sum_Pipe_Length();
  EXPECT_EQ(last_message(), "Length Of Selected Pipes = 3640.00 FT");
}

// Only pipes have a length: a regulator's length field holds its set
// pressure and a valve's a nominal 100; neither is summed, nor gives the
// unit. The District with every item chosen: its 423 pipes' lengths, as
// its CSV export sums them, 128,820.00 ft.
TEST_F(MeasureTest, PipeLengthsSumPipesAlone) {
  set_pd(1, 4, 1), set_pd(1, 9, 2), set_pd_text(1, 10, "PSIG"), set_pd(1, 94, 1);  // a regulator
  set_pd(2, 9, 0.5), set_pd_text(2, 10, "MILES"), set_pd(2, 94, 5280);
  for (int32_t p = 1; p <= 2; ++p) GetPXYAddress()[p].Active = 1, GetPXYAddress()[p].Display = 1;
  type("ALL");
  CMD_Sum_Pipe_Length();
  EXPECT_EQ(last_message(), "Length Of Selected Pipes = 0.50 MILES");

  const std::string district = std::string(NV_SOURCE_DIR) + "/samples/District";
  FreeModel();
  ASSERT_GE(ReadNdt(district.c_str(), 0, 10.1f), 0);
  ASSERT_GE(ReadVtx(district.c_str(), 0), 0);
  ASSERT_GE(ReadPdt(district.c_str(), 1, "PSIG", 0), 0);
  ASSERT_GE(ReadCdt(district.c_str(), 0), 0);
  const int32_t links = pipe_count();
  int32_t pipes = 0, others = 0;
  for (int32_t p = 1; p <= links; ++p) {
    GetPXYAddress()[p].Active = 1, GetPXYAddress()[p].Display = 1;
    (pdi(p, 4) == 0 ? pipes : others) += 1;
  }
  ASSERT_EQ(pipes, 423);
  ASSERT_GT(others, 0);
  type("ALL");
  CMD_Sum_Pipe_Length();
  EXPECT_EQ(last_message(), "Length Of Selected Pipes = 128820.00 FT");
}

TEST_F(MeasureTest, PressureDifferenceBothWaysByHand) {
  // Node 1: 60 psig, node 2: 2 (in a unit of 1/3 psi), both with 14.7 psi
  // of atmosphere; node 2 is absolute 0.667 + 14.7 psi.
  set_nd(1, 302, 60), set_nd(1, 362, 1), set_nd(1, 316, 14.7), set_nd_text(1, 304, "PSIG");
  set_nd(2, 302, 2), set_nd(2, 362, 1.0 / 3), set_nd(2, 316, 14.7), set_nd_text(2, 304, "THIRDS");
  for (int32_t n = 1; n <= 2; ++n) SetFacNodeDflt(n);
  const double a = 74.7, b = 2.0 / 3 + 14.7;
  click(5000, 5000);
  click(6000, 5000);
  CMD_Calc_DP(105);
  // A difference is labelled in the drop unit: neither gauge nor absolute.
  EXPECT_EQ(last_message(), "Delta P = " + fmt(a - b, 5) + " PSI");
  click(5000, 5000);
  click(6000, 5000);
  CMD_Calc_DP(104);
  EXPECT_EQ(last_message(), "Delta P = " + fmt(a * a - b * b, 5) + " PSIG^2");
}

TEST_F(MeasureTest, StatisticsInBaseUnitsWithoutDeletedNodes) {
  nv::shell::model_values().Unit_Names[6] = "PSIG";
  // Base pressures 10, 40 and a deleted node at 1000.
  set_nd(1, 302, 10), set_nd(1, 362, 1);
  set_nd(2, 302, 80), set_nd(2, 362, 0.5);
  set_nd(3, 302, 1000), set_nd(3, 362, 1);
  DelNode(3);
  CMD_Item_Statistics();
  EXPECT_EQ(last_message(), "High = " + fmt(40, 7) + " PSIG\rLow = " + fmt(10, 7) + " PSIG\rRange = " + fmt(30, 7) +
                                " PSIG\r\rAverage = " + fmt(25, 7) + " PSIG");
  EXPECT_EQ(nv::platform::recorded_messages().back().title, "Statistics For Pressure Values...");
}

}  // namespace
}  // namespace nv::editor::test
