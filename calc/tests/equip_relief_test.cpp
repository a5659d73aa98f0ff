// Relief valve capacity: the sizing formulas by hand, round trips, checks,
// the regulator equations reached through it, and the catalogue selections.
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "equip_lib.h"

using equip_test::TempDir;

namespace {

struct Rlf {
  int16_t mode = 2, eq = 12, alt = 0;
  float area = 1, coef = 0, parm1 = 0, parm2 = 0, parm3 = 0, min_dp = 0;
  double flow = 0, p_in = 100, p_out = 14.7;
  float temp = 520, base_press = 14.73f, base_temp = 520, sg = 0.6f, k = 1.3f, z = 1;
  int16_t state = 0;
  int16_t run() {
    return EQUIP(CalcRelief)(mode, eq, alt, &area, &coef, parm1, parm2, parm3, 0, min_dp, &flow, &p_in,
                             &p_out, 0, temp, base_press, base_temp, sg, 0, k, z, &state, "");
  }
};

double nozzle_c(double k) { return 520 * std::sqrt(k * std::pow(2 / (k + 1), (k + 1) / (k - 1))); }

}  // namespace

TEST(EquipRelief, SizingFormulasByHand) {
  Rlf r;
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(r.state, 2);
  const double k = double(1.3f);
  const double expected = 70.44 * nozzle_c(k) * 0.975 * 100 / std::sqrt(0.6 * 520) * (14.73 / double(14.73f));
  EXPECT_NEAR(r.flow / expected, 1.0, 1e-6);
  Rlf r13 = r;
  r13.eq = 13;
  r13.flow = 0;
  ASSERT_EQ(r13.run(), 1);
  EXPECT_NEAR(r13.flow / r.flow, 70.5 / 70.44, 1e-9);

  // Subcritical: c2 A F2 Kd sqrt(p_in dP / (G T Z)).
  Rlf sub;
  sub.p_out = 80;
  sub.coef = 0.9f;
  ASSERT_EQ(sub.run(), 1);
  EXPECT_EQ(sub.state, 1);
  const double rr = 0.8;
  const double f2 =
      std::sqrt((k / (k - 1)) * std::pow(rr, 2 / k) * (1 - std::pow(rr, (k - 1) / k)) / (1 - rr));
  EXPECT_NEAR(sub.flow / (51789 * f2 * double(0.9f) * std::sqrt(100 * 20 / (0.6 * 520))), 1.0, 1e-6);

  // Code 14: critical from a 15 psi differential.
  Rlf c14;
  c14.eq = 14;
  c14.coef = 0.9f;
  c14.parm1 = 1;
  c14.p_out = 85;
  c14.base_press = 14.7f;
  ASSERT_EQ(c14.run(), 1);
  EXPECT_EQ(c14.state, 2);
  EXPECT_NEAR(c14.flow / (379.2 * nozzle_c(k) * double(0.9f) * 100 / std::sqrt(28.96256 * 0.6 * 520)), 1.0,
              1e-6);
  Rlf c14s = c14;
  c14s.p_out = 85.1;
  ASSERT_EQ(c14s.run(), 1);
  EXPECT_EQ(c14s.state, 1);
  const double r14 = 85.1 / 100;
  const double f2s = std::sqrt((k / (k - 1)) * std::pow(r14, 2 / k) * (1 - std::pow(r14, (k - 1) / k)));
  EXPECT_NEAR(c14s.flow / (278700 * f2s * 100 / std::sqrt(28.96256 * 0.6 * 520)), 1.0, 1e-6);
}

TEST(EquipRelief, RoundTrips) {
  struct Case {
    int16_t eq;
    double p_out;
    double tolerance;
  };
  const Case cases[] = {{12, 14.7, 1e-3}, {12, 80, 1e-2}, {13, 90, 1e-2}, {14, 90, 1e-2}, {14, 60, 1e-3}};
  for (const Case& c : cases) {
    Rlf base;
    base.eq = c.eq;
    base.coef = 0.9f;
    base.parm1 = 1;
    base.p_out = c.p_out;
    ASSERT_EQ(base.run(), 1);
    const double q = base.flow;
    Rlf area = base;
    area.mode = 1;
    area.area = 0;
    ASSERT_EQ(area.run(), 1);
    EXPECT_NEAR(area.area, 1, 1e-5) << c.eq << " " << c.p_out;
    Rlf in = base;
    in.mode = 3;
    in.flow = q;
    ASSERT_EQ(in.run(), 1);
    EXPECT_NEAR(in.p_in, 100, c.tolerance) << c.eq << " " << c.p_out;
    if (base.state == 1) {
      Rlf out = base;
      out.mode = 4;
      out.p_out = 0;
      ASSERT_EQ(out.run(), 1);
      EXPECT_NEAR(out.p_out, c.p_out, c.tolerance) << c.eq << " " << c.p_out;
    }
  }
  Rlf beyond;
  beyond.mode = 4;
  beyond.flow = 1e9;
  ASSERT_EQ(beyond.run(), 1);
  EXPECT_EQ(beyond.state, 3);
  EXPECT_EQ(beyond.p_out, 0);
}

TEST(EquipRelief, ChecksAndCodes) {
  struct Case {
    const char* what;
    int16_t mode, eq;
    float area, coef, min_dp, temp, sg, k, z;
    double flow, p_in, p_out;
    int16_t expected;
  };
  const Case cases[] = {
      {"no area", 2, 12, 0, 1, 0, 520, 0.6f, 1.3f, 1, 0, 100, 50, -10},
      {"area solved", 1, 12, 0, 1, 0, 520, 0.6f, 1.3f, 1, 100, 100, 50, 1},
      {"no coefficient", 2, 14, 1, 0, 0, 520, 0.6f, 1.3f, 1, 0, 100, 50, -1},
      {"negative flow", 3, 12, 1, 1, 0, 520, 0.6f, 1.3f, 1, -1, 100, 50, -2},
      {"no inlet", 2, 12, 1, 1, 0, 520, 0.6f, 1.3f, 1, 0, 0, 0, -3},
      {"outlet above inlet", 2, 12, 1, 1, 0, 520, 0.6f, 1.3f, 1, 0, 100, 110, -4},
      {"no temperature", 2, 12, 1, 1, 0, 0, 0.6f, 1.3f, 1, 0, 100, 50, -5},
      {"no gravity", 2, 12, 1, 1, 0, 520, 0, 1.3f, 1, 0, 100, 50, -6},
      {"no heat ratio", 2, 12, 1, 1, 0, 520, 0.6f, 0, 1, 0, 100, 50, -7},
      {"no compressibility", 2, 12, 1, 1, 0, 520, 0.6f, 1.3f, 0, 0, 100, 50, -8},
      {"negative differential", 2, 12, 1, 1, -1, 520, 0.6f, 1.3f, 1, 0, 100, 50, -9},
      {"code 4", 2, 4, 1, 1, 0, 520, 0.6f, 1.3f, 1, 0, 100, 50, -98},
      {"code 10", 2, 10, 1, 1, 0, 520, 0.6f, 1.3f, 1, 0, 100, 50, -98},
      {"code 11", 2, 11, 1, 1, 0, 520, 0.6f, 1.3f, 1, 0, 100, 50, -98},
      {"code 15", 2, 15, 1, 1, 0, 520, 0.6f, 1.3f, 1, 0, 100, 50, -98},
      {"code 9", 2, 9, 1, 1, 0, 520, 0.6f, 1.3f, 1, 4321, 100, 50, 1},
      {"mode 6", 6, 12, 1, 1, 0, 520, 0.6f, 1.3f, 1, 0, 100, 50, -97},
      {"regulator code below minimum differential", 2, 0, 1, 100, 60, 520, 0.6f, 1.3f, 1, 0, 100, 50, -9},
  };
  for (const Case& c : cases) {
    Rlf r;
    r.mode = c.mode;
    r.eq = c.eq;
    r.area = c.area;
    r.coef = c.coef;
    r.min_dp = c.min_dp;
    r.temp = c.temp;
    r.sg = c.sg;
    r.k = c.k;
    r.z = c.z;
    r.flow = c.flow;
    r.p_in = c.p_in;
    r.p_out = c.p_out;
    r.parm1 = 35;
    EXPECT_EQ(r.run(), c.expected) << c.what;
    if (c.eq == 9) {
      EXPECT_EQ(r.flow, 4321);
    }
  }
  // A regulator code behaves as the regulator calculation.
  Rlf reg;
  reg.eq = 0;
  reg.coef = 100;
  reg.parm1 = 35;
  reg.p_out = 90;
  reg.base_press = 14.7f;
  ASSERT_EQ(reg.run(), 1);
  EXPECT_NEAR(reg.flow, 100 * 100 * std::sqrt(1 / 0.6) * std::sin((59.638 / 35) * std::sqrt(0.1)), 1e-3);
  reg.mode = 1;
  reg.coef = 0;
  ASSERT_EQ(reg.run(), 1);
  EXPECT_NEAR(reg.coef, 100, 1e-3);
}

// ---- catalogue selections ---------------------------------------------------

namespace {

void put(std::vector<unsigned char>& r, size_t off, const void* v, size_t n) {
  std::memcpy(r.data() + off, v, n);
}
void text(std::vector<unsigned char>& r, size_t off, const char* s) { put(r, off, s, std::strlen(s)); }
void f32(std::vector<unsigned char>& r, size_t off, float v) { put(r, off, &v, 4); }
void i16(std::vector<unsigned char>& r, size_t off, int16_t v) { put(r, off, &v, 2); }

}  // namespace

TEST(EquipMatch, RegulatorsThatServeADuty) {
  TempDir dir;
  const std::string path = dir.file("regs.rpf");
  std::ofstream out(path, std::ios::binary);
  std::vector<unsigned char> header(496, 0);
  out.write(reinterpret_cast<const char*>(header.data()), 496);
  struct Entry {
    const char* type;
    const char* make;
    float cg;
    int16_t display;
  };
  const Entry entries[] = {{"SMALL", "A", 10, 1},
                           {"MID", "A", 100, 1},
                           {"BIG", "B", 1000, 1},
                           {"HIDDEN", "A", 100, 0},
                           {"LAST", "B", 100, 1}};
  for (const Entry& e : entries) {
    std::vector<unsigned char> r(496, 0);
    text(r, 0, e.type);
    text(r, 30, e.make);
    f32(r, 90, 2);
    text(r, 94, "INCHES");
    i16(r, 104, 0);
    f32(r, 106, e.cg);
    f32(r, 110, 35);
    f32(r, 228, 1);
    f32(r, 232, 200);
    f32(r, 236, 100);
    f32(r, 240, 10);
    text(r, 244, "PSI");
    i16(r, 254, e.display);
    out.write(reinterpret_cast<const char*>(r.data()), 496);
  }
  out.close();
  ASSERT_EQ(EQUIP(ReadRegLut)(path.c_str()), 5);
  int16_t list[16] = {};
  auto match = EQUIP(MatchReg);
  EXPECT_EQ(match(1, "ANY/ALL", 0, 1, 0, 100, 100, 90, 100, 14.7f, 520, 0, 0.6f, 0, 1.3f, list), 4);
  EXPECT_EQ(list[1], 1);
  EXPECT_EQ(list[4], 5);
  EXPECT_EQ(match(1, "B", 0, 1, 0, 100, 100, 90, 100, 14.7f, 520, 0, 0.6f, 0, 1.3f, list), 2);
  // Capacity of Cg 100 at 100/90 psia: a flow at 50 to 90 % of it fits MID and LAST only.
  const double capacity = 100 * 100 * std::sqrt(1 / 0.6) * std::sin((59.638 / 35) * std::sqrt(0.1));
  const double need = 0.7 * capacity;
  EXPECT_EQ(match(0, "ANY/ALL", 0.5f, 0.9f, need, 100, 100, 90, 1e6f, 14.7f, 520, 0, 0.6f, 0, 1.3f, list), 2);
  EXPECT_EQ(list[1], 2);
  EXPECT_EQ(list[2], 5);
  // The same duty above an entry's inlet rating, or too fast through its bore.
  EXPECT_EQ(match(0, "ANY/ALL", 0.5f, 0.9f, need, 100, 250, 90, 1e6f, 14.7f, 520, 0, 0.6f, 0, 1.3f, list), 0);
  EXPECT_EQ(match(0, "ANY/ALL", 0.5f, 0.9f, need, 100, 100, 90, 1, 14.7f, 520, 0, 0.6f, 0, 1.3f, list), 0);
}

TEST(EquipMatch, ReliefValvesThatServeADuty) {
  TempDir dir;
  const std::string path = dir.file("rlf.vpf");
  std::ofstream out(path, std::ios::binary);
  std::vector<unsigned char> header(436, 0);
  out.write(reinterpret_cast<const char*>(header.data()), 436);
  for (float area : {0.5f, 1.0f, 4.0f}) {
    std::vector<unsigned char> r(436, 0);
    text(r, 0, "RV");
    text(r, 20, "M");
    text(r, 92, "INCHES");
    f32(r, 88, area);
    i16(r, 102, 12);
    f32(r, 104, 0.975f);
    f32(r, 124, 50);
    f32(r, 128, 60);
    f32(r, 132, 10);
    f32(r, 136, 1);
    text(r, 144, "PSI");
    i16(r, 154, 1);
    out.write(reinterpret_cast<const char*>(r.data()), 436);
  }
  out.close();
  ASSERT_EQ(EQUIP(ReadRlfLut)(path.c_str()), 3);
  // Critical capacity per square inch at 100 psia.
  const double per_area = 70.44 * nozzle_c(double(1.3f)) * 0.975 * 100 / std::sqrt(0.6 * 520);
  int16_t list[8] = {};
  auto match = EQUIP(MatchRlf);
  EXPECT_EQ(
      match(0, "ANY/ALL", 0.5f, 0.9f, 0.7 * per_area, 100, 14.73f, 0, 14.73f, 520, 0, 0.6f, 0, 1.3f, list),
      1);
  EXPECT_EQ(list[1], 2);
  EXPECT_EQ(match(0, "M", 0, 1, 0.7 * per_area, 100, 5, 0, 14.73f, 520, 0, 0.6f, 0, 1.3f, list),
            0);  // below Pressure 3
  EXPECT_EQ(match(1, "ANY/ALL", 0, 1, 0, 100, 14.73f, 0, 14.73f, 520, 0, 0.6f, 0, 1.3f, list), 3);
}
