// UK run sizing: a hand-worked Weymouth segment, the size search over one
// and two size groups, the velocity step, the composite split and the
// refusals.
#include <cmath>
#include <map>

#include "analysis/design/tests/design_test_support.h"
#include "analysis/design/uk_fittings.h"
#include "analysis/design/uk_run_sizing.h"
#include "analysis/design/uk_trunk_branch.h"
#include "platform/loader.h"
#include "model/header_file.h"

namespace nv::analysis::design::test {
namespace {

// Weymouth written out: Q (scf/day) = 433.5 (Tb/Pb) sqrt((P1^2 - P2^2) / (G T Lmi)) D^2.667.
double weymouth_p2(double p1, double feet, double cfh, double d = 1, double pa = 14.73) {
  const double K = 433.5 * 519.67 / 14.73 * std::pow(d, 8.0 / 3.0);
  const double drop = std::pow(cfh * 24 / K, 2) * 0.6 * 519.67 * feet / 5280;
  return std::sqrt((p1 + pa) * (p1 + pa) - drop) - pa;
}

class RunTest : public DesignTest {
 public:
  void SetUp() override {
    DesignTest::SetUp();
    auto& v = nv::shell::model_values();
    v.Unit_Names[0] = "IN";
    v.Base_Pressure_Psi = 14.73f;
    v.Base_Temperature_R = 519.67f;
    // The elevation at which the first atmosphere formula reads 14.73 psia.
    nv::model::header_globals().Patm_Method = 1;
  }
  void TearDown() override {
    nv::model::reset_header_globals();
    DesignTest::TearDown();
  }
  static constexpr float kElevation = float((14.55 * 56267 - 14.73 * 55545) / (14.55 + 14.73));
  // Rows 1..: inside diameters; names "R<row>".
  std::map<int16_t, float> diameters{{1, 0.5f}, {2, 0.75f}, {3, 1.0f}, {4, 1.25f}, {5, 2.0f}, {6, 0.0f}};
  UkRun run(int16_t segments, float each_length) {
    UkRun r;
    r.equation = 4;  // Weymouth
    r.p1[1] = 0.5f;
    r.dp_max = 0.5f;
    r.flow = 200;
    r.elevation = kElevation;
    r.first = 1;
    r.last = segments;
    for (int16_t k = 1; k <= segments; ++k) r.length[size_t(k)] = each_length;
    r.rows = [this](int16_t row) {
      PipeRow p;
      auto it = diameters.find(row);
      if (it == diameters.end()) return p;
      p.diameter = it->second;
      p.efficiency = 1;
      p.roughness = 0.0007f;
      p.name = "R" + std::to_string(row);
      return p;
    };
    return r;
  }
};

TEST_F(RunTest, HandWorkedWeymouthSegment) {
  UkRun r = run(1, 50);
  r.group[1] = -1;
  r.size[1] = "1";
  r.mode = 0;
  EXPECT_EQ(Size_UK_Run(r), 100);
  EXPECT_NEAR(r.p2[1], 0.490449, 2e-6);
  EXPECT_NEAR(r.p2[1], weymouth_p2(0.5, 50, 200), 2e-6);
  EXPECT_NEAR(r.velocity[1], 9.858, 1e-3);
  // Connection 1 and termination 10 at 1 inch: 2 m and 3.25 m more.
  const float le = 50 + UK_Fitting_EqL(1, 1.0f) + UK_Fitting_EqL(10, 1.0f);
  EXPECT_NEAR(le, 67.224, 1e-3);
  r.start_fitting = 1;
  r.end_fitting = 10;
  EXPECT_EQ(Size_UK_Run(r), 100);
  EXPECT_NEAR(r.p2[1], 0.487157, 2e-6);
  EXPECT_NEAR(r.p2[1], weymouth_p2(0.5, 67.224, 200), 2e-6);
}

TEST_F(RunTest, SmallestSizeThatMeetsTheTarget) {
  // 0.5 psi in, 0.01 allowed: over 2 x 25 ft at 200 cfh 1 in loses 0.0096.
  UkRun r = run(2, 25);
  r.dp_max = 0.01f;
  r.groups = {{}, {5, 1, 2, 3, 4, 5}};
  r.group[1] = r.group[2] = 1;
  EXPECT_EQ(Size_UK_Run(r), 0);
  EXPECT_EQ(r.size[1], "R3");
  EXPECT_EQ(r.size[2], "R3");
  EXPECT_NEAR(r.p1[2], weymouth_p2(0.5, 25, 200), 2e-6);
  EXPECT_NEAR(r.p2[2], weymouth_p2(weymouth_p2(0.5, 25, 200), 25, 200), 2e-6);
  // Nothing meets it: the largest size and -4.
  r.dp_max = 0.00001f;
  EXPECT_EQ(Size_UK_Run(r), -4);
  EXPECT_EQ(r.size[1], "R5");
}

TEST_F(RunTest, TwoGroupsStepTheSmallerDiameterFirst) {
  UkRun r = run(2, 25);
  r.dp_max = 0.01f;
  diameters = {{1, 0.5f}, {2, 1.0f}, {3, 2.0f}, {11, 0.6f}, {12, 0.7f}};
  r.groups = {{}, {3, 1, 2, 3}, {2, 11, 12}};
  r.group[1] = 1;
  r.group[2] = 2;
  // Group 2 runs out at 0.7 in; group 1 keeps stepping until the target is met.
  const int16_t code = Size_UK_Run(r);
  EXPECT_EQ(r.size[2], "R12");
  EXPECT_EQ(r.size[1], "R3");
  EXPECT_EQ(code, -4);  // 0.7 in over 25 ft drops too much whatever group 1 takes
  r.groups[2] = {1, 3};
  EXPECT_EQ(Size_UK_Run(r), 0);
  EXPECT_EQ(r.size[1], "R2");
  EXPECT_EQ(r.size[2], "R3");
}

TEST_F(RunTest, TargetAndInletChecks) {
  UkRun r = run(1, 50);
  r.groups = {{}, {3, 1, 2, 3}};
  r.group[1] = 1;
  r.p1[1] = 20, r.dp_max = 25;
  EXPECT_EQ(Size_UK_Run(r), -6);
  EXPECT_EQ(r.p2[1], 0);
  // 30 in, 5 allowed, at least 29.99 out: the minimum is the target.
  r.p1[1] = 30, r.dp_max = 5, r.p_min = 29.99f;
  EXPECT_EQ(Size_UK_Run(r), 0);
  EXPECT_GE(r.p2[1], 29.99f);
  EXPECT_NE(r.size[1], "R1");
  r.p_min = 0;
  EXPECT_EQ(Size_UK_Run(r), 0);
  EXPECT_EQ(r.size[1], "R1");
}

TEST_F(RunTest, VelocityLimitStepsUpOrFails) {
  UkRun r = run(1, 10);
  r.p1[1] = 50, r.dp_max = 50, r.flow = 4000;
  r.groups = {{}, {3, 1, 2, 5}};
  r.group[1] = 1;
  // 4000 cfh at 50 psig: 0.5 and 0.75 in are above 49.2 ft/s, 2 in is not.
  EXPECT_EQ(Size_UK_Run(r), -11);
  EXPECT_EQ(r.size[1], "R5");
  EXPECT_LE(r.velocity[1], kVelocityLimit);
  r.groups = {{}, {2, 1, 2}};
  EXPECT_EQ(Size_UK_Run(r), -9);
  // A fixed size too fast has no larger size: -9.
  UkRun f = run(1, 10);
  f.p1[1] = 50, f.dp_max = 50, f.flow = 4000;
  f.group[1] = -1;
  f.size[1] = "0.5";
  f.groups = {{}, {2, 1, 2}};
  EXPECT_EQ(Size_UK_Run(f), -9);
}

TEST_F(RunTest, ZeroDiameterAndBadTables) {
  UkRun r = run(1, 10);
  r.groups = {{}, {1, 6}};
  r.group[1] = 1;
  EXPECT_EQ(Size_UK_Run(r), -10);
  // A count beyond the rows listed, and a group past the table.
  r.groups = {{}, {9, 1}};
  r.dp_max = 0.00001f;
  EXPECT_EQ(Size_UK_Run(r), -4);
  r.group[1] = 7;
  EXPECT_EQ(Size_UK_Run(r), -10);
  // Segment numbers and fitting counts out of range are kept in range.
  UkRun b = run(1, 10);
  b.first = 15, b.last = 40;
  b.p1[15] = 0.5f;
  b.group.fill(-1);
  b.size.fill("1");
  b.fittings[15][0] = 30;
  b.mode = 0;
  EXPECT_EQ(Size_UK_Run(b), 100);
}

TEST_F(RunTest, CompositeSplitsTheRunAtTheNextSmallerSize) {
  // 1 in meets a 0.4 psi drop over 300 ft at 300 cfh (0.125), 0.75 in
  // does not (0.59): about 165 ft of the run can be 0.75 in.
  UkRun r = run(2, 150);
  r.p1[1] = 1, r.dp_max = 0.4f, r.flow = 300;
  r.groups = {{}, {4, 1, 2, 3, 4}};
  r.group[1] = r.group[2] = 1;
  r.mode = 2;
  r.end_fitting = 10;
  const int16_t code = Size_UK_Run(r);
  ASSERT_EQ(code, 0);
  ASSERT_GT(r.split, 0);
  EXPECT_EQ(r.size[0], "R" + std::to_string(2));
  const float y = r.length[0];
  EXPECT_NEAR(y, 164.75, 0.5);
  EXPECT_EQ(r.split, 1);  // 135.25 ft of 1 in, then 0.75 in
  EXPECT_EQ(r.size[1], "R3");
  EXPECT_EQ(r.size[2], "R2");
  // The end still meets the target, and a longer smaller part would not.
  EXPECT_GE(r.p2[2], 1 - 0.4f - 1e-5f);
  const float T = 0.6f;
  float pa = 0;
  const float pm = uk_segment_p2(4, 1.0f, 300 - y - 0.25f, 1, 0.0007f, 300, 1, r, pa);
  const float pout = uk_segment_p2(4, 0.75f, y + 0.25f + UK_Fitting_EqL(10, 0.75f), 1, 0.0007f, 300, pm, r, pa);
  EXPECT_LT(pout, T);
  // A split of -1 forbids it and comes back 0.
  UkRun n = run(2, 150);
  n.p1[1] = 1, n.dp_max = 0.4f, n.flow = 300, n.groups = r.groups, n.group = r.group, n.mode = 2, n.split = -1;
  EXPECT_EQ(Size_UK_Run(n), 0);
  EXPECT_EQ(n.split, 0);
  EXPECT_EQ(n.length[0], 0);
  // A smaller part under 0.3 of the run: -5, the search's sizes kept.
  n.split = 0;
  n.dp_max = 0.2f;
  EXPECT_EQ(Size_UK_Run(n), -5);
  EXPECT_EQ(n.size[1], "R3");
  EXPECT_EQ(n.size[2], "R3");
}

TEST_F(RunTest, CompositeRefusals) {
  auto base = [this](float each) {
    UkRun r = run(2, each);
    r.p1[1] = 1, r.dp_max = 0.2f, r.flow = 300;
    r.groups = {{}, {4, 1, 2, 3, 4}, {4, 1, 2, 3, 4}};
    r.group[1] = r.group[2] = 1;
    r.mode = 2;
    return r;
  };
  UkRun r = base(206.703f / 2);
  EXPECT_EQ(Size_UK_Run(r), -15);
  r = base(150);
  r.group[2] = 2;
  EXPECT_EQ(Size_UK_Run(r), -13);
  r = base(150);
  r.flow = 10;  // the smallest size passes
  EXPECT_EQ(Size_UK_Run(r), -2);
  r = base(150);
  r.group[1] = r.group[2] = -1;
  r.size[1] = r.size[2] = "1";
  EXPECT_EQ(Size_UK_Run(r), -8);
}


// The calculation library's single-pipe flow solves the same outlet
// pressure for the squared-pressure laws (same constants, no extra
// factor), with and without the fittings' length.
TEST_F(RunTest, SegmentAgreesWithThePipeFlowCalculation) {
  // The export's signature, as the calculation library declares it.
  using PipeFlowFn = int32_t (*)(int32_t, int32_t, int32_t, int32_t, int32_t, float*, float*, float*, float*, double*,
                                 float*, float*, float, float, float*, float*, float*, float, float, float, float,
                                 float, float, float*, float*, float*, float, float*, int16_t*, int32_t);
  nv::platform::Library lib;
  ASSERT_TRUE(lib.open(NV_LIB_DIR "/libkv50_calcs.so"));
  const auto pipe_flow = lib.bind<PipeFlowFn>("CalcPipeFlow");
  ASSERT_NE(pipe_flow, nullptr);
  for (int16_t equation : {1, 4, 6, 8, 15}) {
    for (float feet : {50.0f, 67.224f}) {
      UkRun r = run(1, feet);
      r.equation = equation;
      r.group[1] = -1;
      r.size[1] = "1";
      r.mode = 0;
      ASSERT_EQ(Size_UK_Run(r), 100);
      float d = 1, k = 0.0007f, e = 1, l = feet, p1 = 0.5f, pa1 = 14.73f, p2 = 0, pa2 = 14.73f, t2 = 519.67f;
      float gas[24] = {}, zf = 1, zb = 1, velocity = 0;
      double q = 200;
      int16_t limited = -1;
      const int32_t status = pipe_flow(equation, 4, 0, 11, 11, &d, &k, &e, &l, &q, &p1, &pa1, 519.67f, 0, &p2, &pa2,
                                       &t2, 0, 14.73f, 519.67f, 0.6f, 0.0000069f, 1.3f, gas, &zf, &zb, 0, &velocity,
                                       &limited, 0);
      EXPECT_GE(int16_t(status), 0) << equation;
      EXPECT_NEAR(r.p2[1], p2, 2e-6) << "equation " << equation << " at " << feet << " ft";
      if (equation == 4) {
        EXPECT_NEAR(p2, weymouth_p2(0.5, feet, 200), 2e-6);
      }
    }
  }
}

// Trunk and branch: segment 1 the common run, 2 the trunk's continuation,
// 3 the branch service.
class TrunkBranchTest : public RunTest {
 public:
  std::vector<std::pair<int16_t, float>> fitting_calls;
  UkRun trunk(float common, float trunk_leg, float branch_leg) {
    UkRun r = run(3, 0);
    r.length[1] = common, r.length[2] = trunk_leg, r.length[3] = branch_leg;
    r.dp_max = 0.05f;
    r.groups = {{}, {5, 1, 2, 3, 4, 5}};
    r.group[1] = r.group[2] = r.group[3] = 1;
    r.fitting_length = [this](int16_t code, float d) {
      fitting_calls.push_back({code, d});
      return UK_Fitting_EqL(code, d);
    };
    return r;
  }
  static UkTrunkBranch shape(double qt = 150, double qb = 100) {
    UkTrunkBranch tb;
    tb.trunk_flow = qt, tb.branch_flow = qb;
    tb.Lt = 2, tb.Lb = 1, tb.first = 1, tb.tap = 1;
    return tb;
  }
  // The tee met first: the critical leg is calculated before the other.
  int16_t first_tee() const {
    for (const auto& [code, d] : fitting_calls)
      if (code == kTeeThrough || code == kTeeBranch) return code;
    return 0;
  }
  static double diameter_of(const std::string& name, const std::map<int16_t, float>& d) {
    return d.at(int16_t(std::stoi(name.substr(1))));
  }
};

TEST_F(TrunkBranchTest, HandWorkedLegsWithTheirTees) {
  UkRun r = trunk(40, 30, 20);
  r.group[1] = r.group[2] = r.group[3] = -1;
  r.size[1] = "1", r.size[2] = r.size[3] = "0.75";
  r.mode = 0;
  r.start_fitting = 1;
  UkTrunkBranch tb = shape();
  tb.trunk_end = tb.branch_end = 10;
  EXPECT_EQ(Size_UK_Trunk_Branch(r, tb), 100.0f);
  // The common run carries both loads and the connection; each leg its
  // own load, its tee and its termination, from the pressure at the tap.
  const double tap = weymouth_p2(0.5, 40 + UK_Fitting_EqL(1, 1.0f), 250, 1.0);
  EXPECT_NEAR(r.p2[1], tap, 5e-6);
  EXPECT_NEAR(r.p1[2], tap, 1e-6);
  EXPECT_NEAR(r.p1[3], tap, 1e-6);
  EXPECT_NEAR(r.p2[2], weymouth_p2(r.p1[2], 30 + UK_Fitting_EqL(90, 0.75f) + UK_Fitting_EqL(10, 0.75f), 150, 0.75),
              5e-6);
  EXPECT_NEAR(r.p2[3], weymouth_p2(r.p1[3], 20 + UK_Fitting_EqL(91, 0.75f) + UK_Fitting_EqL(10, 0.75f), 100, 0.75),
              5e-6);
  for (const auto& [code, d] : fitting_calls)
    if (code == kTeeThrough || code == kTeeBranch) {
      EXPECT_FLOAT_EQ(d, 0.75f) << code;
    }
  EXPECT_EQ(first_tee(), kTeeThrough);  // the longer trunk ends lower
}

TEST_F(TrunkBranchTest, ThePrePassChoosesTheLegThatEndsLower) {
  struct Case {
    float trunk_leg, branch_leg;
    double qt, qb;
    int16_t critical;
  };
  const Case cases[] = {
      {30, 120, 150, 100, kTeeBranch},
      {30, 20, 150, 100, kTeeThrough},
      {50, 50, 100, 100, kTeeThrough},  // a tie keeps the trunk
  };
  for (const Case& c : cases) {
    UkRun r = trunk(40, c.trunk_leg, c.branch_leg);
    fitting_calls.clear();
    Size_UK_Trunk_Branch(r, shape(c.qt, c.qb));
    EXPECT_EQ(first_tee(), c.critical) << c.trunk_leg << " " << c.branch_leg;
  }
  // Each leg is judged at the largest size of its own group: the branch
  // at 2 in over 150 ft loses less than the trunk at 0.75 in over 50 ft.
  diameters = {{1, 0.5f}, {2, 0.75f}, {4, 1.25f}, {5, 2.0f}};
  UkRun r = trunk(40, 50, 150);
  r.groups = {{}, {2, 1, 2}, {2, 4, 5}};
  r.group[1] = 2, r.group[2] = 1, r.group[3] = 2;
  fitting_calls.clear();
  Size_UK_Trunk_Branch(r, shape(100, 100));
  EXPECT_EQ(first_tee(), kTeeThrough);
}

TEST_F(TrunkBranchTest, SizesBothLegsAndNeverMakesAComposite) {
  for (int16_t mode : {1, 2}) {
    UkRun r = trunk(40, 30, 120);
    r.mode = mode;
    EXPECT_EQ(Size_UK_Trunk_Branch(r, shape()), 10.0f) << mode;
    EXPECT_EQ(r.split, 0);
    EXPECT_TRUE(r.size[0].empty());
    const float T = 0.45f;
    EXPECT_GT(r.p2[2], T);
    EXPECT_GT(r.p2[3], T);
    // The trunk's continuation, sized last from the tap, is the smallest
    // size that holds the target.
    const double d = diameter_of(r.size[2], diameters);
    EXPECT_NEAR(r.p2[2], weymouth_p2(r.p1[2], 30 + UK_Fitting_EqL(90, float(d)), 150, d), 5e-6);
    if (r.size[2] != "R1") {
      const double smaller = diameters.at(int16_t(std::stoi(r.size[2].substr(1)) - 1));
      EXPECT_LE(weymouth_p2(r.p2[1], 30 + UK_Fitting_EqL(90, float(smaller)), 150, smaller), T);
    }
    EXPECT_NEAR(r.p2[1], weymouth_p2(0.5, 40, 250, diameter_of(r.size[1], diameters)), 5e-6);
  }
}

TEST_F(TrunkBranchTest, FailuresAndTheirCodes) {
  // A trunk that cannot reach the target: -4, the branch still sized; a
  // later velocity step on the branch does not hide it.
  UkRun r = trunk(40, 50000, 1);
  EXPECT_EQ(Size_UK_Trunk_Branch(r, shape(150, 100)), -4.0f);
  EXPECT_EQ(r.size[3], "R1");
  r = trunk(40, 50000, 1);
  EXPECT_EQ(Size_UK_Trunk_Branch(r, shape(150, 400)), -4.0f);
  EXPECT_EQ(r.size[3], "R2");  // 0.5 in carries 400 cfh too fast
  EXPECT_LE(r.velocity[3], kVelocityLimit);
  // The velocity step alone: 0.5 in holds the pressure over the branch's
  // 0.1 ft and its tee, not the speed.
  r = trunk(40, 30, 0.1f);
  r.dp_max = 0.45f;
  EXPECT_EQ(Size_UK_Trunk_Branch(r, shape(150, 400)), -11.0f);
  // Too large a drop allowed, a zero diameter, and a tap outside the trunk.
  r = trunk(40, 30, 20);
  r.dp_max = 1;
  EXPECT_EQ(Size_UK_Trunk_Branch(r, shape()), -6.0f);
  r = trunk(40, 30, 20);
  r.groups = {{}, {1, 6}};
  EXPECT_EQ(Size_UK_Trunk_Branch(r, shape()), -10.0f);
  for (int16_t tap : {0, 2}) {
    r = trunk(40, 30, 20);
    UkTrunkBranch tb = shape();
    tb.tap = tap;
    EXPECT_EQ(Size_UK_Trunk_Branch(r, tb), -22.0f) << tap;
  }
  r = trunk(40, 30, 20);
  UkTrunkBranch tb = shape();
  tb.Lt = 12, tb.Lb = 10;
  EXPECT_EQ(Size_UK_Trunk_Branch(r, tb), -21.0f);
}

}  // namespace
}  // namespace nv::analysis::design::test
