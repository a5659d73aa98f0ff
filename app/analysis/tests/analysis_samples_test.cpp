// The samples the program ships (samples/, with the tables of properties/,
// both written by tools/make_sample): opened as a user opens them, without a
// question, solved from the Analysis menu, and three pipes of each checked
// against their flow equations written out from the textbook forms; and a
// solution that leaves nodes at zero absolute pressure, which is not called
// complete.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "analysis/tests/shipped_samples_support.h"
#include "model/graphic_settings_file.h"
#include "proptables/property_tables.h"

namespace nv::analysis::test {
namespace {

namespace fs = std::filesystem;

// Base conditions of the samples: 60 F and 14.73 psia.
constexpr double kTb = 519.67, kPb = 14.73;
constexpr double kMilesPerFoot = 1.0 / 5280, kHoursPerDay = 24;
// 1 cP in lbm/ft-s.
constexpr double kLbmPerFtSecPerCp = 6.719689751e-4;

// Weymouth, standard cubic feet a day with L in miles, pressures psia, D
// inches: Q = 433.5 E (Tb/Pb) ((P1^2 - P2^2) / (G T L Z))^0.5 D^2.667.
double weymouth_cfh(double E, double D, double L_ft, double G, double T, double p1, double p2) {
  const double d = p1 * p1 - p2 * p2;
  const double q =
      433.5 * E * (kTb / kPb) * std::sqrt(std::fabs(d) / (G * T * L_ft * kMilesPerFoot)) * std::pow(D, 2.667);
  return std::copysign(q, d) / kHoursPerDay;
}

// Spitzglass for low pressure, the same units: Q = 3839 E (Tb/Pb)
// ((P1 - P2) D^5 / (G T L (1 + 3.6/D + 0.03 D)))^0.5.
double spitzglass_lp_cfh(double E, double D, double L_ft, double G, double T, double p1, double p2) {
  const double d = p1 - p2;
  const double q =
      3839 * E * (kTb / kPb) *
      std::sqrt(std::fabs(d) * std::pow(D, 5) / (G * T * L_ft * kMilesPerFoot * (1 + 3.6 / D + 0.03 * D)));
  return std::copysign(q, d) / kHoursPerDay;
}

// Published inside diameters of the sizes the samples use (SDR 11 PE,
// schedule 40 steel), inches.
double published_inside(const std::string& size) {
  if (size == "2 PE") return 1.943;
  if (size == "4 PE") return 3.682;
  if (size == "6 PE") return 5.421;
  if (size == "6 STEEL") return 6.065;
  return 0;
}

struct SampleCase {
  const char* name;
  int32_t links;
  std::vector<const char*> sizes;  // of the three pipes checked
};

class EachSample : public ShippedSamplesSolve, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(EachSample, OpensWithoutAQuestionSolvesAndMatchesTheFlowEquations) {
  const SampleCase& c = GetParam();
  open(c.name);
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  EXPECT_EQ(take_messages(), std::vector<std::string>{});
  // Every table the header names is the shipped one, and usable.
  for (int16_t kind = 0; kind < 6; ++kind)
    EXPECT_EQ(nv::tables::Lut_Status()[static_cast<size_t>(kind)], 1) << kind;
  char buf[300];
  ASSERT_EQ(static_cast<int32_t>(GetPdtVal(0, buf, 100)), c.links);
  // Every item shows its texts, and the views label flows and pressures in
  // a colour that stands out from their background.
  for (int32_t p = 1; p <= c.links; ++p) EXPECT_EQ(GetPdtVal(p, buf, 26), 1) << p;
  for (int32_t n = 1; n <= static_cast<int32_t>(GetNdtVal(0, buf, 368)); ++n)
    EXPECT_EQ(GetNdtVal(n, buf, 326), 1) << n;
  auto& views = nv::model::graphic_settings();
  for (int v = 0; v < nv::model::kViews; ++v) {
    for (int colour : {46, 47}) EXPECT_NE(views.view(colour, v), views.view(5, v)) << v;
    EXPECT_EQ(views.view(43, v), 1) << v;  // one pipe item: the flow
    EXPECT_EQ(views.view(49, v), 12) << v;
    EXPECT_EQ(views.view(44, v), 1) << v;  // one node item: the pressure
    EXPECT_EQ(views.view(69, v), 302) << v;
    for (int size : {115, 6}) EXPECT_GT(views.view(size, v), 0) << v;
    for (int limit : {134, 3}) EXPECT_GT(views.view(limit, v), 0) << v;
  }

  solve_from_menu();
  const auto lines = log_lines();
  ASSERT_FALSE(lines.empty()) << ::testing::PrintToString(take_messages());
  EXPECT_EQ(lines.back(), "   Solution Complete.") << closed_log();
  EXPECT_EQ(solve_globals().Solve_Status, 1);
  for (const auto& l : lines) EXPECT_EQ(l.find("Zero Absolute Pressure"), std::string::npos) << l;
  EXPECT_EQ(take_messages(), std::vector<std::string>{});

  // Every node holds gas above an atmosphere of the AGA method at sea level.
  const double patm = 14.54 * 55457.0 / 54735.0;
  auto absolute = [&](int32_t n) { return GetNdtVal(n, buf, 364) + GetNdtVal(n, buf, 316); };
  const int32_t nodes = static_cast<int32_t>(GetNdtVal(0, buf, 368));
  for (int32_t n = 1; n <= nodes; ++n) {
    EXPECT_NEAR(GetNdtVal(n, buf, 316), patm, 1e-3) << n;
    EXPECT_GT(GetNdtVal(n, buf, 302), 0.5) << n;
  }

  // Three pipes, one a size the case names: of that size, the one that
  // carries the most gas and was not picked yet.
  std::vector<int32_t> picked;
  for (const char* wanted : c.sizes) {
    int32_t best = 0;
    for (int32_t p = 1; p <= c.links; ++p) {
      GetPdtVal(p, buf, 7);
      if (GetPdtVal(p, buf, 4) != 0 || std::string(buf) != wanted ||
          std::find(picked.begin(), picked.end(), p) != picked.end())
        continue;
      if (best == 0 || std::fabs(GetPdtVal(p, buf, 98)) > std::fabs(GetPdtVal(best, buf, 98))) best = p;
    }
    ASSERT_NE(best, 0) << wanted;
    picked.push_back(best);
  }
  for (int32_t p : picked) {
    GetPdtVal(p, buf, 7);
    const std::string size = buf;
    const int equation = static_cast<int>(GetPdtVal(p, buf, 5));
    const int32_t from = static_cast<int32_t>(GetPdtVal(p, buf, 81)),
                  to = static_cast<int32_t>(GetPdtVal(p, buf, 82));
    // The size's inside diameter and roughness come from its table row.
    const double D = GetPdtVal(p, buf, 93);
    EXPECT_NEAR(D, published_inside(size), 1e-4) << size;
    EXPECT_NEAR(GetPdtVal(p, buf, 35), published_inside(size), 1e-4) << size;
    EXPECT_GT(GetPdtVal(p, buf, 38), 0) << size;
    // Efficiency in percent, as the header's unit says: full efficiency.
    EXPECT_NEAR(GetPdtVal(p, buf, 63), 100, 1e-3) << p;
    const double E = GetPdtVal(p, buf, 63) / 100;
    const double L = GetPdtVal(p, buf, 95);
    const double G = GetNdtVal(from, buf, 318);
    const double T = GetNdtVal(from, buf, 314) + 459.67;
    const double p1 = absolute(from), p2 = absolute(to);
    double hand = 0;
    if (equation == 4)
      hand = weymouth_cfh(E, D, L, G, T, p1, p2);
    else if (equation == 2)
      hand = spitzglass_lp_cfh(E, D, L, G, T, p1, p2);
    else
      ADD_FAILURE() << "pipe " << p << " has equation " << equation;
    const double stored = GetPdtVal(p, buf, 98);
    EXPECT_GT(std::fabs(hand), 10) << "pipe " << p;
    EXPECT_NEAR(stored, hand, 5e-3 * std::fabs(hand) + 0.5) << c.name << " pipe " << p << " " << size;
    // Reynolds number and velocity of the flow: Re = 0.0004778 (Pb/Tb) G
    // Qd / (mu D), u = 0.002122 (Qd / D^2) (Pb/Tb) (T / P) with Qd in scfd,
    // mu in lbm/ft-s and P the lower end's absolute pressure.
    const double qd = std::fabs(stored) * kHoursPerDay;
    const double mu = GetNdtVal(std::fabs(p1) >= std::fabs(p2) ? from : to, buf, 317) * kLbmPerFtSecPerCp;
    EXPECT_NEAR(GetPdtVal(p, buf, 65), 0.0004778 * (kPb / kTb) * G * qd / (mu * D),
                2e-3 * GetPdtVal(p, buf, 65))
        << p;
    const double u = 0.002122 * qd / (D * D) * (kPb / kTb) * T / std::min(p1, p2);
    EXPECT_NEAR(GetPdtVal(p, buf, 33), u, 2e-3 * u + 1e-4) << p;
    // The gas the pipe holds, at base conditions: its inside volume times
    // Pavg/Pb Tb/T / Z, with Pavg = 2/3 (P1 + P2 - P1 P2 / (P1 + P2)).
    const double z = GetPdtVal(p, buf, 16);
    EXPECT_GT(z, 0.9) << p;
    EXPECT_LE(z, 1.0) << p;
    const double pavg = 2.0 / 3.0 * (p1 + p2 - p1 * p2 / (p1 + p2));
    const double pack = 3.14159265 / 4 * (D / 12) * (D / 12) * L * (pavg / kPb) * (kTb / T) / z;
    EXPECT_NEAR(GetPdtVal(p, buf, 39), pack, 2e-3 * pack) << p;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EachSample,
                         ::testing::Values(SampleCase{"Sample", 5, {"2 PE", "2 PE", "2 PE"}},
                                           SampleCase{"District", 427, {"6 STEEL", "6 PE", "4 PE"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sample with its pipes at 1 % efficiency and loads far beyond what
// they can carry: the unknown nodes fall to zero absolute pressure and the
// iteration settles there. That is saved for the user to look at, with the
// nodes named, and not called a solution; the exceptions the user asked for
// name them too.
TEST_F(ShippedSamplesSolve, NodesAtZeroAbsolutePressureAreNamedAndNotCalledComplete) {
  open("Sample");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  char buf[300];
  for (int32_t p = 1; p <= 5; ++p) SetPdtVal(p, 11, "", 1);
  for (int32_t n = 2; n <= 6; ++n) SetNdtVal(n, 305, "", -1e6);
  nv::model::set_hdr_text(38, "1");  // exceptions in the log
  auto& opts = nv::shell::model_values().Report_Options;
  opts[14] = opts[15] = "1";  // zero and negative pressure nodes
  solve_from_menu();
  const auto lines = log_lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "   * Solution Not Sound - 5 Nodes At Or Below Zero Absolute Pressure *")
      << closed_log();
  EXPECT_EQ(solve_globals().Solve_Status, kSolveNotSound);
  for (const char* node : {"N2", "N3", "N4", "N5", "N6"}) {
    const std::string named = std::string("   Zero Absolute Pressure At Node - ") + node;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), named), 1) << closed_log();
    const std::string zero = std::string("   Exception: Zero Pressure Node - ") + node,
                      negative = std::string("   Exception: Negative Pressure Node - ") + node;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), zero) + std::count(lines.begin(), lines.end(), negative),
              1)
        << node;
  }
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "   Zero Absolute Pressure At Node - N1"), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "   Solution Complete."), 0);
  // The results are in the store: the source holds, the others are at zero.
  EXPECT_NEAR(GetNdtVal(1, buf, 302), 60, 1e-4);
  for (int32_t n = 2; n <= 6; ++n) EXPECT_NEAR(GetNdtVal(n, buf, 302) + GetNdtVal(n, buf, 316), 0, 1e-3) << n;
}

}  // namespace
}  // namespace nv::analysis::test
