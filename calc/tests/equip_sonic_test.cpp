// Speed of sound on the detail equation of state against the published
// value for the 21-component check gas.
#include <cmath>
#include <cstring>
#include <string>

#include "equip_lib.h"

namespace {

// The check gas in the library's composition slots.
void check_gas(float gas[24]) {
  std::memset(gas, 0, 24 * sizeof(float));
  gas[0] = 0.77824f;   // methane
  gas[21] = 0.02f;     // nitrogen
  gas[17] = 0.06f;     // carbon dioxide
  gas[2] = 0.08f;      // ethane
  gas[3] = 0.03f;      // propane
  gas[4] = 0.0015f;    // i-butane
  gas[5] = 0.003f;     // n-butane
  gas[6] = 0.0005f;    // i-pentane
  gas[7] = 0.00165f;   // n-pentane
  gas[8] = 0.00215f;   // hexane
  gas[9] = 0.00088f;   // heptane
  gas[10] = 0.00024f;  // octane
  gas[11] = 0.00015f;  // nonane
  gas[12] = 0.00009f;  // decane
  gas[20] = 0.004f;    // hydrogen
  gas[22] = 0.005f;    // oxygen
  gas[16] = 0.002f;    // carbon monoxide
  gas[14] = 0.0001f;   // water
  gas[18] = 0.0025f;   // hydrogen sulfide
  gas[19] = 0.007f;    // helium
  gas[15] = 0.001f;    // argon
}

}  // namespace

TEST(EquipSonic, DetailSpeedOfSoundOfTheCheckGas) {
  float gas[24];
  check_gas(gas);
  int16_t count = 0;
  char report[2048] = {};
  // The library's velocity unit is ft/s; the trapezoid rule converges with
  // the number of steps.
  const float w = EQUIP(CalcSonic)(1, 7251.89f, 720, 14.73f, 520, 14.73f, 1, gas, 4000, &count, report);
  EXPECT_NEAR(w * 0.3048, 712.639, 0.005);
  EXPECT_EQ(count, 13);
  const std::string text(report);
  EXPECT_EQ(text.rfind("Molar Density\n", 0), 0u);
  EXPECT_NE(text.find("moles/dm^3\nMolar Mass\n"), std::string::npos);
  EXPECT_NE(text.find("Isentropic Exponent (k)\n"), std::string::npos);
  // Molar density and Z of the published check point.
  EXPECT_NE(text.find("Molar Density\n12.8079"), std::string::npos);
  EXPECT_NE(text.find("Compressibility Factor\n1.1738"), std::string::npos);
  EXPECT_NE(text.find("Molar Mass\n20.5433"), std::string::npos);
  size_t lines = 0;
  for (char ch : text) lines += ch == '\n';
  EXPECT_EQ(lines, 39u);
}

TEST(EquipSonic, StepsAndFailures) {
  float gas[24];
  check_gas(gas);
  int16_t count = 0;
  char report[2048] = {};
  auto sonic = EQUIP(CalcSonic);
  // Fewer steps only coarsen the heat-capacity integral.
  const float coarse = sonic(1, 7251.89f, 720, 14.73f, 520, 14.73f, 1, gas, 1, &count, report);
  const float fine = sonic(1, 7251.89f, 720, 14.73f, 520, 14.73f, 1, gas, 400, &count, report);
  EXPECT_GT(coarse, 0);
  EXPECT_NEAR(coarse / fine, 1.0, 0.05);
  // A compressibility method not offered: -100, the report untouched.
  std::strcpy(report, "untouched");
  count = 0;
  EXPECT_EQ(sonic(1, 1000, 520, 14.73f, 520, 14.73f, 14, gas, 10, &count, report), -100);
  EXPECT_STREQ(report, "untouched");
  EXPECT_EQ(count, 0);
  // Near the ideal-gas limit the detail value meets the ideal-gas formula.
  float methane[24] = {1.0f};
  const float low = sonic(1, 14.73f, 520, 14.73f, 520, 14.73f, 1, methane, 50, &count, report);
  const double ideal_methane = std::sqrt(1.3055 * 8.31451 * (520 / 1.8) / 0.016043) / 0.3048;
  EXPECT_NEAR(low / ideal_methane, 1.0, 5e-3);
}
