// Regulator, check-valve and compressor passes, through the real
// calculation library and through the recording stand-in. Settled networks
// are checked against flows recomputed by hand from the solved pressures.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "solver_fixture.h"
#include "solver_hand.h"
#include "store/tests/stub_kv50/stub_kv50.h"

using namespace solver_test;

namespace {

constexpr double kTolerance = 0.01;  // cfh, header item 11

void put_key(char* dest, size_t size, const std::string& s) {
  std::memset(dest, 0, size);
  std::memcpy(dest, s.data(), std::min(size - 1, s.size()));
}

double psq(int32_t n) { return inspect("NodePsq", n); }
double pressure(int32_t n) { return std::sqrt(psq(n)); }

std::string library(const char* name) { return std::string(NV_LIB_DIR) + "/" + name; }

// The stand-in's record, reached through the same loaded copy the solver binds.
struct Stub {
  void* handle = nullptr;
  StubKvRecord* rec = nullptr;
  Stub() {
    handle = dlopen(library("libkv50_calcs_stub.so").c_str(), RTLD_NOW);
    if (!handle) return;
    auto fn = reinterpret_cast<StubKvRecordFn>(dlsym(handle, "StubKvRecorded"));
    if (fn) rec = fn();
    if (rec) std::memset(rec, 0, sizeof *rec);
  }
  ~Stub() {
    if (handle) dlclose(handle);
  }
};

class DevicePasses : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(NvLoadKVDll(library("libkv50_calcs.so").c_str()), 0);
    SetBaseCond(14.73f, 519.67f, "psia", "R", "lbm/ft-s", "Btu/cf");
  }
  void TearDown() override {
    release();
    NvLoadKVDll(library("libkv50_calcs.so").c_str());
  }
};

nv::store::RLut regulator_row(float droop, float min_dp) {
  nv::store::RLut r{};
  put_key(r.key, sizeof r.key, "REG");
  r.equation = 3;  // valve sizing: Cv, xT
  r.capacity_coefficient = 50;
  r.equation_parameter_1 = 0.7f;
  r.regulator_parameter_4 = 4;
  r.regulator_parameter_5 = 5;
  r.minimum_differential = min_dp;
  r.droop = droop;
  return r;
}

nv::store::VLut check_valve_row() {
  nv::store::VLut check{};
  put_key(check.key, sizeof check.key, "CHECK 2");
  check.equation = 9;  // check valve
  check.equivalent_d = 2;
  check.valve_factor = 4;
  return check;
}

// Source (psig) -> regulator set at `set` psig -> outlet O (load) -> pipe -> L (load).
struct RegNet {
  Model m;
  int32_t src = 0, out = 0, end = 0, reg = 0, pipe = 0;
  RegNet(double source_psig, double set_psig, float droop = 0, float min_dp = 1) {
    m.regulator_rows.push_back(regulator_row(droop, min_dp));
    m.header.set(130, "1");
    src = m.fixed_node("S", source_psig);
    out = m.load_node("O", -500);
    end = m.load_node("L", -1000);
    reg = m.link(src, out, 1, "REG");
    m.links[reg].Length = static_cast<float>(set_psig);
    pipe = m.pipe(out, end, 2.067, 1000, 4);
  }
  // The pipe's flow by hand from the solved pressures balances L, and the
  // regulator's written-back flow balances O.
  void check_balances() const {
    const double q = hand_flow(4, hand_k(4, 2.067, 1000), psq(out), psq(end));
    EXPECT_NEAR(q, 1000, kTolerance * 1.001 + 2e-3);
    EXPECT_NEAR(m.links[pipe].FlowRate, q, 1e-4 * q + 2e-3);
    EXPECT_NEAR(m.links[reg].FlowRate, 1500, 2 * kTolerance + 2e-3);
  }
};

}  // namespace

TEST_F(DevicePasses, RegulatorHoldsSetPressureWhenTheInletCan) {
  RegNet n(60, 25);
  const Outcome o = solve(n.m, scratch_model().c_str());
  ASSERT_TRUE(o.prepared());
  ASSERT_EQ(o.regulators, 1);
  EXPECT_EQ(o.iterate, 1);
  EXPECT_FALSE(o.solve_limit);
  const double S = inspect("LinkSetting", n.reg);
  EXPECT_NEAR(S, 25 + patm6(0), 1e-4);
  EXPECT_NEAR(pressure(n.out), S, 1e-6);
  EXPECT_GT(inspect("LinkCode", n.reg), 0);
  n.check_balances();
}

TEST_F(DevicePasses, RegulatorShutsWhenFlowWouldRunBack) {
  // The outlet is also fed, through node X, from a fixed node above the
  // set pressure.
  Model m;
  m.regulator_rows.push_back(regulator_row(0, 1));
  m.header.set(130, "1");
  const int32_t s = m.fixed_node("S", 60);
  const int32_t o = m.load_node("O", -100);
  const int32_t hi = m.fixed_node("HI", 40);
  const int32_t x = m.load_node("X", -10);
  const int32_t reg = m.link(s, o, 1, "REG");
  m.links[reg].Length = 25;
  const int32_t p1 = m.pipe(hi, x, 2.067, 200, 4);
  const int32_t p2 = m.pipe(x, o, 2.067, 200, 4);
  const Outcome out = solve(m, scratch_model().c_str());
  ASSERT_TRUE(out.prepared());
  EXPECT_EQ(out.iterate, 1);
  EXPECT_FALSE(out.solve_limit);
  EXPECT_LT(inspect("LinkCode", reg), 0);
  // The free outlet takes all of its load through the pipes.
  const double q2 = hand_flow(4, hand_k(4, 2.067, 200), psq(x), psq(o));
  const double q1 = hand_flow(4, hand_k(4, 2.067, 200), psq(hi), psq(x));
  EXPECT_NEAR(q2, 100, kTolerance * 1.001 + 2e-3);
  EXPECT_NEAR(q1, 110, 2 * kTolerance + 2e-3);
  EXPECT_NEAR(m.links[p2].FlowRate, q2, 1e-4 * q2 + 2e-3);
  EXPECT_NEAR(m.links[p1].FlowRate, q1, 1e-4 * q1 + 2e-3);
  EXPECT_LT(pressure(o), inspect("LinkSetting", reg) + 15);
}

TEST_F(DevicePasses, RegulatorWithTooLowInletFollowsTheLibraryOutlet) {
  RegNet n(20, 25);  // inlet 20 psig below set 25 + differential
  const Outcome o = solve(n.m, scratch_model().c_str());
  ASSERT_TRUE(o.prepared());
  EXPECT_FALSE(o.solve_limit);
  // Settled: the mean of the library's outlet for the outlet's need and
  // the present outlet is within the tolerance of the present outlet.
  using Fn =
      double (*)(int16_t, int16_t, int16_t, float, float, float, float, float, float, double, double, double,
                 float, float, float, float, float, float, float, float, int16_t*, const char*);
  void* h = dlopen(library("libkv50_calcs.so").c_str(), RTLD_NOW);
  ASSERT_NE(h, nullptr);
  auto calc = reinterpret_cast<Fn>(dlsym(h, "CalcReg_"));
  ASSERT_NE(calc, nullptr);
  int16_t st = 0;
  const double z = 1.0 / inspect("LinkInverseZ", n.reg);
  const double p4 = calc(4, 3, 3, 50, 0.7f, 0, 4, 5, 1, 1500, pressure(n.src), pressure(n.out), 0, 519.67f,
                         14.73f, 519.67f, 0.6f, 0, 1.3f, static_cast<float>(z), &st, "");
  dlclose(h);
  ASSERT_GT(p4, 0);
  EXPECT_LT(p4, pressure(n.src));
  EXPECT_LE(std::fabs((p4 + pressure(n.out)) / 2 - pressure(n.out)), 0.1 + 1e-6);
  n.check_balances();
}

TEST_F(DevicePasses, StubRecordsTheArgumentsOfBothModes) {
  Stub stub;
  ASSERT_NE(stub.rec, nullptr);
  ASSERT_EQ(NvLoadKVDll(library("libkv50_calcs_stub.so").c_str()), 0);
  SetBaseCond(14.73f, 519.67f, "psia", "F", "lbm/ft-s", "Btu/cf");
  // Droop 0.1 and a capacity ten times the need: f = 1 - 0.1 * 0.1.
  stub.rec->reg_result = 15000;
  RegNet n(60, 25, 0.1f, 2);
  const Outcome o = solve(n.m, scratch_model().c_str());
  ASSERT_TRUE(o.prepared());
  EXPECT_FALSE(o.solve_limit);
  const double S = inspect("LinkSetting", n.reg);
  EXPECT_NEAR(pressure(n.out), 0.99 * S, 0.1);
  const StubKvRecord& r = *stub.rec;
  ASSERT_GT(r.reg_calls, 0);
  EXPECT_EQ(r.reg_mode, 2);
  EXPECT_EQ(r.reg_eq, 3);
  EXPECT_EQ(r.reg_alt_eq, 3);
  EXPECT_FLOAT_EQ(r.reg_coef, 50);
  EXPECT_FLOAT_EQ(r.reg_parm1, 0.7f);
  EXPECT_FLOAT_EQ(r.reg_parm2, 0);
  EXPECT_FLOAT_EQ(r.reg_unused1, 4);
  EXPECT_FLOAT_EQ(r.reg_unused2, 5);
  EXPECT_FLOAT_EQ(r.reg_min_dp, 2);  // psi, as the table holds it
  EXPECT_NEAR(r.reg_p_in, pressure(n.src), 1e-6);
  EXPECT_FLOAT_EQ(r.reg_patm, static_cast<float>(inspect("NodePatm", n.src)));
  EXPECT_NEAR(r.reg_temp, 519.67, 1e-3);
  EXPECT_FLOAT_EQ(r.reg_base_press, 14.73f);
  EXPECT_FLOAT_EQ(r.reg_base_temp, 519.67f);
  EXPECT_NEAR(r.reg_sg, 0.6, 1e-6);
  EXPECT_NEAR(r.reg_k, 1.3, 1e-6);
  // The library takes Z, not the inverse the solver keeps.
  EXPECT_NEAR(r.reg_z, 1.0 / inspect("LinkInverseZ", n.reg), 1e-5);
  EXPECT_TRUE(r.reg_state_given);
  EXPECT_STREQ(r.reg_text, "");
  n.check_balances();
  release();

  // Inlet too low: mode 4 with the need as flow; the outlet moves half way
  // to the library's answer each pass.
  std::memset(stub.rec, 0, sizeof *stub.rec);
  stub.rec->reg_result = 20 + patm6(0);
  RegNet low(20, 25, 0, 1);
  const Outcome o2 = solve(low.m, scratch_model().c_str());
  ASSERT_TRUE(o2.prepared());
  EXPECT_EQ(stub.rec->reg_mode, 4);
  EXPECT_NEAR(stub.rec->reg_flow, 1500, 0.05);
  EXPECT_GE(o2.regulator_passes, 3);
  EXPECT_NEAR(pressure(low.out), 20 + patm6(0), 0.2);
  release();

  // A failing library call holds the set pressure.
  std::memset(stub.rec, 0, sizeof *stub.rec);
  stub.rec->reg_result = -3;
  RegNet failing(20, 25, 0, 1);
  solve(failing.m, scratch_model().c_str());
  EXPECT_NEAR(pressure(failing.out), inspect("LinkSetting", failing.reg), 1e-6);
}

TEST_F(DevicePasses, RegulatorBeyondCapacityHoldsTheSetPressure) {
  Stub stub;
  ASSERT_NE(stub.rec, nullptr);
  ASSERT_EQ(NvLoadKVDll(library("libkv50_calcs_stub.so").c_str()), 0);
  stub.rec->reg_result = 1000;  // below the need of 1500
  RegNet n(60, 25, 0.2f, 1);
  solve(n.m, scratch_model().c_str());
  EXPECT_NEAR(pressure(n.out), inspect("LinkSetting", n.reg), 1e-6);
}

TEST_F(DevicePasses, CheckValvesFollowTheirEndPressures) {
  const nv::store::VLut check = check_valve_row();
  struct Case {
    double a_psig, b_psig;
    bool open;
  } cases[] = {{30, 20, true}, {20, 30, false}, {25, 25, false}};
  for (const Case& c : cases) {
    Model m;
    m.valve_rows.push_back(check);
    const int32_t a = m.fixed_node("A", c.a_psig);
    const int32_t b = m.fixed_node("B", c.b_psig);
    const int32_t x = m.load_node("X", -50);
    m.pipe(a, x, 2.067, 500, 4);
    const int32_t cv = m.link(x, b, 3, "CHECK 2");
    m.links[cv].Length = 100;
    const Outcome o = solve(m, scratch_model().c_str());
    ASSERT_TRUE(o.prepared());
    ASSERT_EQ(o.check_valves, 1);
    EXPECT_EQ(inspect("LinkCode", cv) > 0, c.open && psq(b) < psq(x)) << c.a_psig << " " << c.b_psig;
    if (inspect("LinkCode", cv) < 0) {
      EXPECT_EQ(inspect("LinkFlow", cv), 0);
    }
    release();
  }
}

TEST_F(DevicePasses, CompressorsSettleOnDischargeAndSuctionControl) {
  Stub stub;
  ASSERT_NE(stub.rec, nullptr);
  ASSERT_EQ(NvLoadKVDll(library("libkv50_calcs_stub.so").c_str()), 0);
  SetBaseCond(14.73f, 519.67f, "psia", "F", "lbm/ft-s", "Btu/cf");
  for (const int equation : {1, 2}) {
    std::memset(stub.rec, 0, sizeof *stub.rec);
    // Beyond the set pressure on the wrong side: the set pressure holds.
    stub.rec->comp_result = equation == 1 ? 500 : 1;
    Model m;
    nv::store::CLut row{};
    put_key(row.key, sizeof row.key, "COMP");
    row.equation = 1;
    row.rated_power = 100;
    row.parameter_1 = 1;
    row.parameter_2 = 2;
    row.parameter_3 = 3;
    m.compressor_rows.push_back(row);
    m.header.set(131, "1");
    const int32_t s = m.fixed_node("S", 20);
    const int32_t in = m.load_node("IN", 0);
    const int32_t out = m.load_node("OUT", -200);
    m.pipe(s, in, 2.067, 500, 4);
    const int32_t comp = m.link(in, out, 2, "COMP");
    m.links[comp].Length = equation == 1 ? 60 : 5;
    m.links[comp].Equation = static_cast<int16_t>(equation);
    const Outcome o = solve(m, scratch_model().c_str());
    ASSERT_TRUE(o.prepared());
    ASSERT_EQ(o.compressors, 1) << equation;
    EXPECT_FALSE(o.solve_limit);
    const double S = inspect("LinkSetting", comp);
    const int32_t controlled = equation == 1 ? out : in;
    // Each pass moves the squared pressure half way to S^2.
    EXPECT_LE(std::fabs(pressure(controlled) - S), 1.0 + 1e-6) << equation;
    EXPECT_GE(stub.rec->comp_calls, 1);
    EXPECT_EQ(stub.rec->comp_mode, equation == 1 ? 4 : 3);
    EXPECT_EQ(stub.rec->comp_method, 1);
    EXPECT_NEAR(stub.rec->comp_q, 200, 0.05);
    EXPECT_FLOAT_EQ(stub.rec->comp_hp, 100);
    EXPECT_FLOAT_EQ(stub.rec->comp_c1, 1);
    EXPECT_FLOAT_EQ(stub.rec->comp_c3, 3);
    EXPECT_NEAR(stub.rec->comp_z, 1.0 / inspect("LinkInverseZ", comp), 1e-5);
    EXPECT_NEAR(stub.rec->comp_temp, 519.67, 1e-3);
    if (equation == 1) {
      // Flow through the compressor balances the outlet.
      EXPECT_NEAR(std::fabs(m.links[comp].FlowRate), 200, 2 * kTolerance + 2e-3);
    }
    release();
  }
}

TEST_F(DevicePasses, UncontrolledCompressorRunsTheLoopToItsLimit) {
  Model m;
  m.regulator_rows.push_back(regulator_row(0, 1));
  nv::store::CLut row{};
  put_key(row.key, sizeof row.key, "COMP");
  m.compressor_rows.push_back(row);
  m.header.set(130, "1");
  m.header.set(131, "1");
  m.header.set(14, "20");
  const int32_t s = m.fixed_node("S", 60);
  const int32_t o = m.load_node("O", 0);
  const int32_t l = m.load_node("L", -100);
  const int32_t reg = m.link(s, o, 1, "REG");
  m.links[reg].Length = 25;
  const int32_t comp = m.link(o, l, 2, "COMP");
  m.links[comp].Length = 30;
  m.links[comp].Equation = 3;  // no control
  const Outcome out = solve(m, scratch_model().c_str());
  ASSERT_TRUE(out.prepared());
  ASSERT_EQ(out.compressors, 1);
  EXPECT_TRUE(out.solve_limit || out.compressor_passes > 20);
  EXPECT_LE(out.solves, 21);
}

TEST_F(DevicePasses, MoreDevicesThanTheListsHoldAreRefused) {
  const nv::store::VLut check = check_valve_row();
  for (const int count : {100, 101}) {
    Model m;
    m.valve_rows.push_back(check);
    int32_t prev = m.fixed_node("A", 30), last = 0;
    for (int i = 0; i < count; ++i) {  // a chain: a node holds few links
      const int32_t x = m.load_node("X" + std::to_string(i), -1);
      last = m.link(prev, x, 3, "CHECK 2");
      prev = x;
      m.links[last].Length = 100;
    }
    const Outcome o = prepare(m, scratch_model().c_str());
    if (count == 100) {
      EXPECT_EQ(o.links, 0);
      EXPECT_EQ(o.check_valves, 100);
    } else {
      EXPECT_EQ(o.links, -30);
      EXPECT_EQ(o.failed_record, last);
    }
    release();
  }
}
