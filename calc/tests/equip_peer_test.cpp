// The single-pipe flow compared with peer results: one pipe worked by
// another network calculator in SI units (gauge bar, mass flow, gas density
// at 0 C and 1.01325 bar), given here both end pressures and solved for the
// flow. Base conditions are set to that normal state, so a base cubic foot
// is the peer's normal volume.
#include <cmath>

#include "calc/tests/peer_units.h"
#include "equip_lib.h"

namespace {

using namespace peer_units;

struct PeerPipe {
  const char* name;
  int32_t equation;  // 14 Colebrook, 10 fully rough
  double p1_bar, p2_bar, t_k, length_m, diameter_m, k_mm;
  double m_kg_s, v_ref_m_s;  // peer flow and velocity at the mean pressure
};

// Re of about 2.2e6: both laws are in their turbulent range.
const PeerPipe kCases[] = {
    {"pipe_1_PC", 14, 100.0, 85.6466, 278.15, 8950, 0.089, 0.2, 1.866666666666667, 3.9201},
    {"pipe_1_N", 10, 100.0, 85.6834, 278.15, 8950, 0.089, 0.2, 1.866666666666667, 3.9194},
};

}  // namespace

TEST(EquipPeer, SinglePipeFlowMatchesPeerResults) {
  for (const PeerPipe& c : kCases) {
    float d = static_cast<float>(c.diameter_m * kInPerM), k = static_cast<float>(c.k_mm / 1000 * kInPerM);
    float e = 1, l = static_cast<float>(c.length_m * kFtPerM);
    double q = 0;
    float p1 = static_cast<float>(c.p1_bar * kPsiPerBar), p2 = static_cast<float>(c.p2_bar * kPsiPerBar);
    float patm1 = static_cast<float>(kNormalPsia), patm2 = patm1;
    const float t = static_cast<float>(c.t_k * 1.8);
    float t2 = t;
    float gas[24] = {};
    float zf = 1, zb = 1, velocity = 0;
    int16_t limited = -1;
    const int32_t status = EQUIP(CalcPipeFlow)(
        c.equation, 5, 0, 11, 11, &d, &k, &e, &l, &q, &p1, &patm1, t, 0, &p2, &patm2, &t2, 0,
        static_cast<float>(kNormalPsia), 491.67f, static_cast<float>(kGasDensity / kAirNormalDensity),
        static_cast<float>(kGasViscosity * kLbmFtSPerPaS), 1.3f, gas, &zf, &zb, 0, &velocity, &limited, 0);
    ASSERT_EQ(static_cast<int16_t>(status), 1) << c.name;
    // Flow goes with the square root of the squared-pressure difference:
    // 0.3 % of flow is 0.6 % of that difference, which covers the laws'
    // constants and the gas constant behind the base volume; the peer's
    // rounding to 1e-4 bar moves the flow by under 1e-5.
    const double expected_cfh = kg_s_to_cfh(c.m_kg_s);
    EXPECT_NEAR(q / expected_cfh, 1.0, 0.003) << c.name;
    // The outlet velocity scaled to the peer's mean pressure.
    const double a = p1 + kNormalPsia, b = p2 + kNormalPsia;
    EXPECT_NEAR(velocity / kFtPerM * b / mean_pressure(a, b), c.v_ref_m_s, 0.005 * c.v_ref_m_s) << c.name;
  }
}
