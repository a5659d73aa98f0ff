// Regulator capacity: values written out from the formulas, round trips of
// every equation through its four unknowns, the input checks, the by-value
// form, capacity tables and the catalogue selection.
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

#include "equip_lib.h"

using equip_test::TempDir;

namespace {

struct Reg {
  int16_t mode = 2, eq = 0, alt = 0;
  float coef = 100, parm1 = 35, parm2 = 0, min_dp = 0;
  double flow = 0, p_in = 100, p_out = 90;
  float temp = 520, base_press = 14.7f, base_temp = 520, sg = 0.6f, k = 1.3f, z = 1;
  int16_t state = 0;
  std::string table;

  int16_t run() {
    return EQUIP(CalcReg)(mode, eq, alt, &coef, parm1, parm2, 0, 0, min_dp, &flow, &p_in, &p_out, 0, temp,
                          base_press, base_temp, sg, 0, k, z, &state, table.c_str());
  }
};

void write_text(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(EquipRegulator, SineFormulaByHand) {
  Reg r;
  ASSERT_EQ(r.run(), 1);
  EXPECT_NEAR(r.flow, 100 * 100 * std::sqrt(1 / 0.6) * std::sin((59.638 / 35) * std::sqrt(0.1)),
              1e-6 * r.flow);
  EXPECT_EQ(r.state, 1);
  Reg crit;
  crit.p_out = 40;
  ASSERT_EQ(crit.run(), 1);
  EXPECT_NEAR(crit.flow, 100 * 100 * std::sqrt(1 / 0.6), 1e-3);
  EXPECT_EQ(crit.state, 2);
  // Base conditions other than the formula's: Q = (Tb/520)(14.7/Pb) Qs.
  Reg base;
  base.base_press = 14.73f;
  base.base_temp = 519.67f;
  ASSERT_EQ(base.run(), 1);
  EXPECT_NEAR(base.flow / r.flow, (519.67 / 520) * (14.7 / double(14.73f)), 1e-6);
}

TEST(EquipRegulator, OtherFormulasByHand) {
  // Square-root formula with sqrt(1/G): K h sqrt(p_out dP), temperature free.
  Reg sq;
  sq.eq = 4;
  sq.coef = 500;
  sq.p_in = 60;
  sq.p_out = 50;
  sq.temp = 600;
  ASSERT_EQ(sq.run(), 1);
  EXPECT_NEAR(sq.flow, 500 * std::sqrt(1 / 0.6) * std::sqrt(50.0 * 10), 1e-6 * sq.flow);
  // Valve sizing formula: N7 Cv p_in Y sqrt(x / (G T Z)), Y = 1 - x / (3 Fk xT).
  Reg valve;
  valve.eq = 3;
  valve.coef = 50;
  valve.parm1 = 0.7f;
  valve.p_out = 80;
  valve.z = 0.95f;
  valve.base_press = 14.73f;
  ASSERT_EQ(valve.run(), 1);
  const double fk_xt = 1.3 / 1.4 * double(0.7f);
  const double y = 1 - 0.2 / (3 * fk_xt);
  EXPECT_NEAR(valve.flow, 1359.792 * 50 * 100 * y * std::sqrt(0.2 / (0.6 * 520 * double(0.95f))),
              1e-4 * valve.flow);
  EXPECT_EQ(valve.state, 1);
  // Sine formula in degrees at 14.692 psia and 519 R.
  Reg deg;
  deg.eq = 10;
  deg.coef = 50;
  deg.parm1 = 120;
  deg.p_out = 80;
  ASSERT_EQ(deg.run(), 1);
  const double qs =
      22.786 * 50 * 100 / std::sqrt(0.6 * 520) * std::sin(120 * 3.141592 / 180 * std::sqrt(0.2));
  EXPECT_NEAR(deg.flow, qs * (520.0 / 519) * (14.692 / double(14.7f)), 1e-4 * deg.flow);
  // Lift-limited formula below full lift: L = (dP - 0.8 b) / (1.2 b).
  Reg lift;
  lift.eq = 8;
  lift.coef = 50;
  lift.parm1 = 0.5f;
  lift.parm2 = 10;
  lift.p_out = 85;
  lift.sg = 0.8f;
  ASSERT_EQ(lift.run(), 1);
  const double l = (15 - 8.0) / 12;
  const double x = 0.15, fka = 1.3 / 1.4 * 0.5;
  EXPECT_NEAR(lift.flow, 1359 * 50 * l * (1 - 0.333 * x / fka) * std::sqrt(100 * 15 / (double(0.8f) * 520)),
              1e-4 * lift.flow);
  // Opening-curve formula, style 6: linear opening in dP.
  Reg style;
  style.eq = 6;
  style.coef = 50;
  style.parm1 = 0.7f;
  style.parm2 = 6;
  style.p_out = 80;
  style.sg = 0.8f;
  ASSERT_EQ(style.run(), 1);
  const double open = 0.023122631 * 20 + 0.00068860672;
  EXPECT_NEAR(style.flow, 1359 * 50 * open * y * std::sqrt(100 * 20 / (double(0.8f) * 520)),
              1e-4 * style.flow);
}

// Solve the flow, then the coefficient and both pressures from it.
TEST(EquipRegulator, RoundTripsOfEveryEquation) {
  struct Case {
    const char* what;
    int16_t eq;
    float coef, parm1, parm2;
    double p_in, p_out;
    double pressure_tolerance;
  };
  const Case cases[] = {
      {"sine", 0, 100, 35, 0, 100, 90, 0.01},
      {"sine, small C1", 0, 100, 20, 0, 100, 90, 0.01},
      {"sine by ratio", 7, 100, 35, 0, 100, 60, 0.01},
      {"square root 0.6", 1, 500, 0, 0, 60, 50, 1e-6},
      {"square root 0.6 again", 2, 500, 0, 0, 60, 40, 1e-6},
      {"square root 1.0", 4, 500, 0, 0, 60, 50, 1e-6},
      {"valve 1359.792", 3, 50, 0.7f, 0, 100, 80, 1e-3},
      {"valve 1360", 5, 50, 0.7f, 0, 100, 80, 1e-3},
      {"opening curve, style 6", 6, 50, 0.7f, 6, 100, 80, 0.05},
      {"opening curve, style 1", 6, 50, 0.7f, 1, 100, 95, 0.05},
      {"opening curve, style 28", 6, 50, 0.7f, 28, 100, 90, 0.05},
      {"opening curve, style 40", 6, 50, 0.7f, 40, 100, 80, 0.05},
      {"lift", 8, 50, 0.5f, 5, 100, 80, 0.05},
      {"lift, partial", 8, 50, 0.5f, 10, 100, 85, 0.05},
      {"degrees", 10, 50, 120, 0, 100, 80, 0.01},
  };
  for (const Case& c : cases) {
    Reg base;
    base.eq = c.eq;
    base.coef = c.coef;
    base.parm1 = c.parm1;
    base.parm2 = c.parm2;
    base.p_in = c.p_in;
    base.p_out = c.p_out;
    base.sg = 0.8f;  // outside the compressibility estimate's gravity band
    ASSERT_EQ(base.run(), 1) << c.what;
    ASSERT_EQ(base.state, 1) << c.what;
    const double q = base.flow;
    ASSERT_GT(q, 0) << c.what;

    Reg coef = base;
    coef.mode = 1;
    coef.coef = 0;
    ASSERT_EQ(coef.run(), 1) << c.what;
    EXPECT_NEAR(coef.coef / c.coef, 1.0, 1e-5) << c.what;

    Reg inlet = base;
    inlet.mode = 3;
    inlet.p_in = 0;
    ASSERT_EQ(inlet.run(), 1) << c.what;
    EXPECT_NEAR(inlet.p_in, c.p_in, c.pressure_tolerance) << c.what;
    EXPECT_EQ(inlet.state, 1) << c.what;

    Reg outlet = base;
    outlet.mode = 4;
    outlet.p_out = 0;
    ASSERT_EQ(outlet.run(), 1) << c.what;
    EXPECT_NEAR(outlet.p_out, c.p_out, c.pressure_tolerance) << c.what;
    EXPECT_EQ(outlet.state, 1) << c.what;
  }
}

TEST(EquipRegulator, CriticalFlowsInvert) {
  // Choked valve sizing: the coefficient solve gives the coefficient back
  // for both constants.
  for (int16_t eq : {3, 5}) {
    Reg r;
    r.eq = eq;
    r.coef = 50;
    r.parm1 = 0.7f;
    r.p_out = 20;
    ASSERT_EQ(r.run(), 1);
    EXPECT_EQ(r.state, 2);
    const double fk_xt = 1.3 / 1.4 * double(0.7f);
    const double n7 = eq == 3 ? 1359.792 : 1360;
    EXPECT_NEAR(r.flow / ((14.73 / 14.7) * n7 * 50 * 100 * 0.667 * std::sqrt(fk_xt / (0.6 * 520))), 1.0,
                1e-5);
    Reg back = r;
    back.mode = 1;
    back.coef = 0;
    ASSERT_EQ(back.run(), 1);
    EXPECT_NEAR(back.coef, 50, 1e-3) << eq;
    Reg in = r;
    in.mode = 3;
    ASSERT_EQ(in.run(), 1);
    EXPECT_EQ(in.state, 2);
    EXPECT_NEAR(in.p_in, 100, 1e-3);
    Reg out = r;
    out.mode = 4;
    ASSERT_EQ(out.run(), 1);
    EXPECT_EQ(out.state, 2);
    EXPECT_NEAR(out.p_out, 100 * (1 - fk_xt), 1e-3);
  }
  // Past a quarter turn the sine formula is choked even above the ratio rule.
  Reg past;
  past.parm1 = 20;
  past.p_out = 60;  // angle (59.638 / 20) sqrt(0.4) > pi/2
  ASSERT_EQ(past.run(), 1);
  EXPECT_EQ(past.state, 2);
  EXPECT_NEAR(past.flow, 100 * 100 * std::sqrt(1 / 0.6), 1e-3);
  // The square-root formula's outlet limit and the sine formula's half.
  Reg sq;
  sq.eq = 4;
  sq.coef = 500;
  sq.p_in = 60;
  sq.p_out = 20;
  ASSERT_EQ(sq.run(), 1);
  EXPECT_EQ(sq.state, 2);
  EXPECT_NEAR(sq.flow, 500 * std::sqrt(1 / 0.6) * 30, 1e-6 * sq.flow);
  sq.mode = 4;
  ASSERT_EQ(sq.run(), 1);
  EXPECT_EQ(sq.state, 2);
  EXPECT_NEAR(sq.p_out, 60 / 1.894, 1e-6);
  Reg half;
  half.p_out = 40;
  half.run();
  half.mode = 4;
  ASSERT_EQ(half.run(), 1);
  EXPECT_EQ(half.state, 2);
  EXPECT_NEAR(half.p_out, 50, 1e-9);
}

TEST(EquipRegulator, BeyondCapacityAndBounds) {
  for (int16_t eq : {0, 1, 3, 6, 7, 8, 10}) {
    Reg r;
    r.eq = eq;
    r.coef = 50;
    r.parm1 = eq == 10 ? 120 : (eq == 0 || eq == 7 ? 35 : 0.7f);
    r.parm2 = eq == 6 ? 6 : 5;
    r.mode = 4;
    r.flow = 1e8;
    r.p_out = 50;
    ASSERT_EQ(r.run(), 1) << eq;
    EXPECT_EQ(r.p_out, 0) << eq;
    EXPECT_EQ(r.state, 3) << eq;
  }
  // Zero flow leaves the other end's pressure.
  Reg none;
  none.mode = 4;
  none.flow = 0;
  ASSERT_EQ(none.run(), 1);
  EXPECT_EQ(none.p_out, 100);
  none.mode = 3;
  none.p_out = 70;
  ASSERT_EQ(none.run(), 1);
  EXPECT_EQ(none.p_in, 70);
  // The minimum differential bounds both pressure solves.
  Reg bounded;
  bounded.eq = 4;
  bounded.coef = 500;
  bounded.p_in = 60;
  bounded.p_out = 59.9;
  bounded.run();
  bounded.mode = 4;
  bounded.min_dp = 2;
  ASSERT_EQ(bounded.run(), 1);
  EXPECT_NEAR(bounded.p_out, 58, 1e-9);
  bounded.mode = 3;
  bounded.p_out = 50;
  ASSERT_EQ(bounded.run(), 1);
  EXPECT_GE(bounded.p_in, 52);
}

TEST(EquipRegulator, ChecksAndFailureCodes) {
  struct Case {
    const char* what;
    int16_t mode, eq;
    float coef, parm1, min_dp, temp, sg, k, z;
    double flow, p_in, p_out;
    int16_t expected;
  };
  const Case cases[] = {
      {"no coefficient", 2, 0, 0, 35, 0, 520, 0.6f, 1.3f, 1, 0, 100, 90, -1},
      {"coefficient solved", 1, 0, 0, 35, 0, 520, 0.6f, 1.3f, 1, 1000, 100, 90, 1},
      {"negative flow", 4, 0, 100, 35, 0, 520, 0.6f, 1.3f, 1, -1, 100, 90, -2},
      {"no inlet", 2, 0, 100, 35, 0, 520, 0.6f, 1.3f, 1, 0, 0, 0, -3},
      {"outlet above inlet", 2, 0, 100, 35, 0, 520, 0.6f, 1.3f, 1, 0, 100, 110, -4},
      {"outlet above inlet, outlet solved", 4, 0, 100, 35, 0, 520, 0.6f, 1.3f, 1, 10, 100, 110, 1},
      {"no temperature", 2, 0, 100, 35, 0, 0, 0.6f, 1.3f, 1, 0, 100, 90, -5},
      {"no gravity", 2, 0, 100, 35, 0, 520, 0, 1.3f, 1, 0, 100, 90, -6},
      {"no heat ratio", 2, 0, 100, 35, 0, 520, 0.6f, 0, 1, 0, 100, 90, -7},
      {"no compressibility", 2, 0, 100, 35, 0, 520, 0.6f, 1.3f, 0, 0, 100, 90, -8},
      {"below minimum differential", 2, 0, 100, 35, 20, 520, 0.6f, 1.3f, 1, 0, 100, 90, -9},
      {"minimum differential, outlet solved", 4, 0, 100, 35, 20, 520, 0.6f, 1.3f, 1, 10, 100, 90, 1},
      {"no sine constant", 2, 0, 100, 0, 0, 520, 0.6f, 1.3f, 1, 0, 100, 90, -14},
      {"no sine angle", 2, 10, 100, 0, 0, 520, 0.6f, 1.3f, 1, 0, 100, 90, -14},
      {"no capacity table", 2, 9, 100, 0, 0, 520, 0.6f, 1.3f, 1, 0, 100, 90, -20},
      {"mode 5", 5, 0, 100, 35, 0, 520, 0.6f, 1.3f, 1, 0, 100, 90, -97},
      {"equation 12", 2, 12, 100, 35, 0, 520, 0.6f, 1.3f, 1, 0, 100, 90, -98},
      {"equation -1", 2, -1, 100, 35, 0, 520, 0.6f, 1.3f, 1, 0, 100, 90, -98},
  };
  for (const Case& c : cases) {
    Reg r;
    r.mode = c.mode;
    r.eq = c.eq;
    r.coef = c.coef;
    r.parm1 = c.parm1;
    r.min_dp = c.min_dp;
    r.temp = c.temp;
    r.sg = c.sg;
    r.k = c.k;
    r.z = c.z;
    r.flow = c.flow;
    r.p_in = c.p_in;
    r.p_out = c.p_out;
    r.state = 77;
    EXPECT_EQ(r.run(), c.expected) << c.what;
    if (c.expected < 0 && c.expected != -14) {
      EXPECT_EQ(r.state, 77) << c.what;
      EXPECT_EQ(r.flow, c.flow) << c.what;
    }
    if (c.expected == -14) {
      EXPECT_EQ(r.state, 1) << c.what;
    }
  }
  // Opening curves that are maker data this library does not hold.
  for (float style : {3.0f, 4.0f, 7.0f, 12.0f, 24.0f, 29.0f, 30.0f}) {
    Reg r;
    r.eq = 6;
    r.coef = 50;
    r.parm1 = 0.7f;
    r.parm2 = style;
    EXPECT_EQ(r.run(), -98) << style;
  }
  // A style parameter beyond any integer (from a catalogue file or the
  // caller) reads as a style outside the curves, as 0 does.
  auto style_flow = [](float style) {
    Reg r;
    r.eq = 6;
    r.coef = 50;
    r.parm1 = 0.7f;
    r.parm2 = style;
    EXPECT_EQ(r.run(), 1) << style;
    return r.flow;
  };
  const double outside = style_flow(0);
  EXPECT_GT(outside, 0);
  for (float style :
       {1e30f, -1e30f, 3e9f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    EXPECT_EQ(style_flow(style), outside) << style;
  // No calculation: status 1, nothing changes.
  Reg eleven;
  eleven.eq = 11;
  eleven.flow = 1234;
  EXPECT_EQ(eleven.run(), 1);
  EXPECT_EQ(eleven.flow, 1234);
}

TEST(EquipRegulator, ByValueForm) {
  auto reg = EQUIP(CalcReg_);
  int16_t state = 0;
  EXPECT_EQ(reg(2, 11, 11, 100, 35, 0, 0, 0, 0, 4321, 100, 90, 0, 520, 14.7f, 520, 0.6f, 0, 1.3f, 1, &state,
                nullptr),
            4321);
  const double q =
      reg(2, 0, 0, 100, 35, 0, 0, 0, 0, 0, 100, 90, 14.7f, 520, 14.7f, 520, 0.6f, 1e-5f, 1.3f, 1, &state, "");
  EXPECT_NEAR(q, 100 * 100 * std::sqrt(1 / 0.6) * std::sin((59.638 / 35) * std::sqrt(0.1)), 1e-6 * q);
  EXPECT_EQ(state, 1);
  EXPECT_NEAR(reg(1, 0, 0, 0, 35, 0, 0, 0, 0, q, 100, 90, 0, 520, 14.7f, 520, 0.6f, 0, 1.3f, 1, &state, ""),
              100, 1e-4);
  EXPECT_NEAR(reg(4, 0, 0, 100, 35, 0, 0, 0, 0, q, 100, 0, 0, 520, 14.7f, 520, 0.6f, 0, 1.3f, 1, &state, ""),
              90, 1e-6);
  EXPECT_NEAR(reg(3, 0, 0, 100, 35, 0, 0, 0, 0, q, 0, 90, 0, 520, 14.7f, 520, 0.6f, 0, 1.3f, 1, &state, ""),
              100, 0.01);
  // No capacity table reaches the by-value form.
  EXPECT_EQ(reg(2, 9, 9, 100, 35, 0, 0, 0, 0, 0, 100, 90, 0, 520, 14.7f, 520, 0.6f, 0, 1.3f, 1, &state, "x"),
            -20);
  EXPECT_EQ(reg(2, 0, 0, 0, 35, 0, 0, 0, 0, 0, 100, 90, 0, 520, 14.7f, 520, 0.6f, 0, 1.3f, 1, &state, ""),
            -1);
}

// ---- capacity tables -------------------------------------------------------

namespace {

std::string table_51(const std::string& rows, const std::string& droop = "0",
                     const std::string& droop_unit = "PERCENT", double gt = 0.6, double pt = 14.73,
                     double tt = 520) {
  return "Version\tKV.5.1\nMaker\tM\nModel\tX\nGravity\t" + std::to_string(gt) + "\nBase P\t" +
         std::to_string(pt) + "\nBase T\t" + std::to_string(tt) +
         "\nMin inlet\t5\nMax inlet\t60\nMin outlet\t0\nMax outlet\t20\n" +
         "P unit\tPSI\nQ unit\tCFH\nDroop\t" + droop + "\nDroop unit\t" + droop_unit +
         "\nInlet\tOutlet\tFlow\n" + rows;
}

const char* kRows = "10\t5\t1000\n20\t5\t2000\n30\t5\t3000\n\n20\t10\t1500\n30\t10\t2500\n0\t0\t0\n";

Reg table_reg(const std::string& path) {
  Reg r;
  r.eq = 9;
  r.alt = 9;
  r.coef = 1;
  r.table = path;
  r.base_press = 14.73f;
  return r;
}

}  // namespace

TEST(EquipCapacityTable, FlowsByRowAndInterpolation) {
  TempDir dir;
  const std::string path = dir.file("reg.tbl");
  write_text(path, table_51(kRows));
  struct Case {
    double p_in, p_out, flow;
  };
  const Case cases[] = {
      {24.73, 19.73, 1000},  // a row exactly
      {29.73, 19.73, 1500},  // between rows of one block
      {34.73, 22.23, 1750},  // between blocks: (2000 + 1500) / 2
      {39.73, 22.23, 2250},  // (2500 + 2000) / 2
      {39.73, 20.98, 2375},  // a quarter of the way from 2500 to 2000
  };
  for (const Case& c : cases) {
    Reg r = table_reg(path);
    r.p_in = c.p_in;
    r.p_out = c.p_out;
    ASSERT_EQ(r.run(), 1);
    EXPECT_EQ(r.state, -1);
    EXPECT_NEAR(r.flow, c.flow, 1e-7 * c.flow) << c.p_in << "/" << c.p_out;
  }
  // Outlet pressure of a flow: between the two blocks that bracket it.
  Reg out = table_reg(path);
  out.mode = 4;
  out.p_in = 34.73;
  out.flow = 1750;
  ASSERT_EQ(out.run(), 1);
  EXPECT_EQ(out.state, -1);
  EXPECT_NEAR(out.p_out, 22.23, 1e-6);
  Reg row = table_reg(path);
  row.mode = 4;
  row.p_in = 24.73;
  row.flow = 1000;
  ASSERT_EQ(row.run(), 1);
  EXPECT_NEAR(row.p_out, 19.73, 1e-9);
}

TEST(EquipCapacityTable, ScalingDroopAndAbsoluteUnits) {
  TempDir dir;
  const std::string gas = dir.file("gas.tbl");
  write_text(gas, table_51(kRows, "0", "PERCENT", 0.6, 14.73, 520));
  Reg heavier = table_reg(gas);
  heavier.p_in = 24.73;
  heavier.p_out = 19.73;
  heavier.sg = 0.8f;
  heavier.base_press = 14.7f;
  heavier.base_temp = 519.67f;
  ASSERT_EQ(heavier.run(), 1);
  // A heavier gas passes less: sqrt(Gt / G); base volumes scale by P and T.
  EXPECT_NEAR(heavier.flow,
              1000 * std::sqrt(0.6 / double(0.8f)) * (14.73 / double(14.7f)) * (double(519.67f) / 520), 1e-3);

  const std::string droop = dir.file("droop.tbl");
  write_text(droop, table_51(kRows, "10", "PERCENT"));
  Reg d = table_reg(droop);
  d.p_in = 24.73;
  d.p_out = 14.73 + 4.5;
  ASSERT_EQ(d.run(), 1);
  EXPECT_NEAR(d.flow, 1000, 1e-4);

  const std::string v6 = dir.file("abs.tbl");
  write_text(v6,
             "Version\tKV.6.0\nMaker\tM\nModel\tX\nGravity\t0.6\nAtm\t14.5\nAtm unit\tPSI\nBase P\t14.73\n"
             "Base P unit\tPSI\nBase T\t60\nBase T unit\tF\nMin inlet\t10\nMax inlet\t100\nMin outlet\t5\n"
             "Max outlet\t50\nP unit\tPSI ABS\nQ unit\tMCFH\nDroop\t0\nDroop unit\tDECIMAL\nHeadings\n"
             "24.73\t19.73\t1\n");
  Reg a = table_reg(v6);
  a.p_in = 24.73;
  a.p_out = 19.73;
  a.base_temp = 519.67f;
  ASSERT_EQ(a.run(), 1);
  EXPECT_EQ(a.state, -1);
  EXPECT_NEAR(a.flow, 1000, 1e-2);
}

TEST(EquipCapacityTable, StatesAndFallback) {
  TempDir dir;
  const std::string path = dir.file("reg.tbl");
  write_text(path, table_51(kRows));
  const std::string bad_version = dir.file("v.tbl");
  write_text(bad_version, "Version\tKV.9.9\n");
  const std::string empty = dir.file("empty.tbl");
  write_text(empty, "");
  struct Case {
    const char* what;
    std::string file;
    int16_t mode;
    double p_in, p_out, flow;
    int16_t status, state;
  };
  const Case cases[] = {
      {"inlet above range", path, 2, 80, 19.73, 0, 1, -104},
      {"inlet below range", path, 2, 15, 14.73, 0, 1, -103},
      {"outlet above range", path, 2, 50, 40, 0, 1, -102},
      {"outlet below range", path, 2, 50, 10, 0, 1, -101},
      {"no bracketing rows", path, 2, 60, 19.73, 0, 1, -10},
      {"no coefficient", path, 1, 24.73, 19.73, 1000, 1, -13},
      {"no inlet pressure", path, 3, 24.73, 19.73, 1000, 1, -13},
      {"outlet, inlet above range", path, 4, 80, 0, 1000, 1, -104},
      {"outlet, flow beyond every block", path, 4, 34.73, 0, 9000, 1, -10},
      {"unknown version", bad_version, 2, 24.73, 19.73, 0, 1, -11},
      {"empty file", empty, 2, 24.73, 19.73, 0, 1, -11},
      {"missing file", dir.file("none.tbl"), 2, 24.73, 19.73, 0, -20, 77},
  };
  for (const Case& c : cases) {
    Reg r = table_reg(c.file);
    r.mode = c.mode;
    r.p_in = c.p_in;
    r.p_out = c.p_out;
    r.flow = c.flow;
    r.state = 77;
    EXPECT_EQ(r.run(), c.status) << c.what;
    EXPECT_EQ(r.state, c.state) << c.what;
  }
  // Outside the table the second equation answers.
  Reg fallback = table_reg(path);
  fallback.alt = 0;
  fallback.coef = 100;
  fallback.parm1 = 35;
  fallback.p_in = 100;
  fallback.p_out = 90;
  fallback.base_press = 14.7f;
  ASSERT_EQ(fallback.run(), 1);
  EXPECT_EQ(fallback.state, 1);
  EXPECT_NEAR(fallback.flow, 100 * 100 * std::sqrt(1 / 0.6) * std::sin((59.638 / 35) * std::sqrt(0.1)), 1e-3);
  fallback.alt = 12;
  EXPECT_EQ(fallback.run(), -98);
}

TEST(EquipCapacityTable, OutletNeverBelowHalfTheInlet) {
  TempDir dir;
  const std::string path = dir.file("low.tbl");
  write_text(path, table_51("50\t0\t5000\n60\t0\t6000\n50\t10\t3000\n60\t10\t4000\n"));
  Reg r = table_reg(path);
  r.mode = 4;
  r.p_in = 69.73;
  r.flow = 4000;
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(r.state, -1);
  EXPECT_NEAR(r.p_out, 69.73 / 2, 1e-9);
}

TEST(EquipCapacityTable, LongTablesStopAtTheRowLimit) {
  TempDir dir;
  const std::string path = dir.file("long.tbl");
  std::string rows;
  for (int i = 0; i < 2000; ++i)
    rows += std::to_string(10 + i % 40) + "\t5\t" + std::to_string(1000 + i) + "\n";
  write_text(path, table_51(rows));
  Reg r = table_reg(path);
  r.p_in = 24.73;
  r.p_out = 19.73;
  EXPECT_EQ(r.run(), 1);
  EXPECT_EQ(r.state, -1);
}
