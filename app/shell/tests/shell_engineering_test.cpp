/*
 * Checks the engineering helpers (compressor power and fuel, gas velocity, load as energy, pipe
 * volume) against formulas written out by hand in the tests. The fixture swaps the store's reads
 * for two fakes that look up one static store by field code, and writes a small compressor table
 * to a temporary folder. A test changes the store, the model values or the table file, calls the
 * helper, and compares what comes back. Because that state is global, SetUp rebuilds it before
 * each test, and within a test a changed value has to be put back before the next case relies on
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

#include "base/engineering_helpers.h"
#include "base/library_imports.h"
#include "base/shell_globals.h"
#include "shell/tests/shell_test_support.h"

namespace nv::shell {
namespace {

// A store of two nodes and one link, answering by field code.
struct FakeStore {
  std::map<int32_t, double> link;
  // Three slots so that a node's record number, 1 or 2, is the index itself; slot 0 stays empty.
  std::map<int32_t, double> node[3];
  std::string size_code = "COMP-A";
};
FakeStore& fake() {
  static FakeStore s;
  return s;
}
// Field 7 is text and goes out through the buffer, which must hold 21 bytes: at most 20 characters
// and the closing zero. Other fields come back as the return value, and a record or field the
// store lacks gives -1.
double fake_pdt(int32_t rec, char* buf, int32_t code) {
  if (rec != 1) return -1;
  if (code == 7) {
    std::memset(buf, 0, 21);
    std::memcpy(buf, fake().size_code.data(), std::min<std::size_t>(20, fake().size_code.size()));
    return 1;
  }
  auto it = fake().link.find(code);
  return it == fake().link.end() ? -1 : it->second;
}
double fake_ndt(int32_t rec, char*, int32_t code) {
  if (rec < 1 || rec > 2) return -1;
  auto it = fake().node[rec].find(code);
  return it == fake().node[rec].end() ? -1 : it->second;
}

// A compressor table record as the property-table file lays it out.
std::string cpf_record(const std::string& code, int16_t equation, float a, float b, float c, float fuel,
                       float rated, const std::string& fuel_units, const std::string& power_units) {
  // 388 bytes a record, fields unaligned and in the host's byte order: code 0-39, equation 40-41,
  // five floats 42-61, fuel units 62-71, power units 72-81, zeros after. A fuel unit longer than
  // 10 characters would be overwritten by the power unit, as that is copied last.
  std::string r(388, '\0');
  std::memset(r.data(), ' ', 40);
  std::memcpy(r.data(), code.data(), code.size());
  std::memcpy(r.data() + 40, &equation, 2);
  std::memcpy(r.data() + 42, &a, 4);
  std::memcpy(r.data() + 46, &b, 4);
  std::memcpy(r.data() + 50, &c, 4);
  std::memcpy(r.data() + 54, &fuel, 4);
  std::memcpy(r.data() + 58, &rated, 4);
  std::memset(r.data() + 62, ' ', 20);
  std::memcpy(r.data() + 62, fuel_units.data(), fuel_units.size());
  std::memcpy(r.data() + 72, power_units.data(), power_units.size());
  return r;
}

class ShellEngineering : public ::testing::Test {
 protected:
  test::TempTree tree;
  void SetUp() override {
    test::reset_all();
    reset_library_imports();
    StoreImports s;
    s.GetPdtVal = fake_pdt;
    s.GetNdtVal = fake_ndt;
    use_fake_imports(s, {});
    // A new store each time, since the static one would carry a test's changed fields into the
    // next.
    fake() = FakeStore{};
    ModelValues& mv = model_values();
    mv.Base_Pressure_Psi = 14.73f;
    mv.Base_Temperature_R = 519.67f;
    mv.Pressure_Unit_Factor = 1;
    mv.Efficiency_Unit_Factor = 1;
    mv.Temperature_Unit_Name = "F";
    mv.Compressor_Table_Status = 1;
    // Link 1 from node 1 (100 psia) to node 2 (300 psia).
    fake().link = {{11, 0.8}, {16, 0.95}, {39, 3531}, {81, 1}, {82, 2}, {93, 4}, {98, 100000}};
    // Gauge 85.3 plus 14.7 of field 316 makes 100 psia; node 2 has 285.3 + 14.7 = 300, so the
    // ratio is 3.
    fake().node[1] = {{316, 14.7}, {319, 1.3}, {364, 85.3}, {366, 520}};
    fake().node[2] = {{316, 14.7}, {319, 1.25}, {364, 285.3}, {366, 540}};
    settings_globals().Property_Folder = tree.folder("prop");
    neighbour_seams().Get_Hdr_Text = [](int16_t item) {
      return item == 63 ? std::string("comp") : std::string();
    };
    // The first record is a header; compressors start at byte 388. The second argument picks the
    // equation, and COMP-A, COMP-E, COMP-R and COMP-P take one each, 0 to 3.
    std::string table = cpf_record("NV.10.3", 0, 0, 0, 0, 0, 0, "", "");
    table += cpf_record("COMP-A", 0, 0, 0, 0, 8, 1200, "CFH/HP", "HP");
    table += cpf_record("COMP-E", 1, 1.1f, 0.2f, 0.5f, 2, 0, "MCFH/HP", "HP");
    table += cpf_record("COMP-R", 2, 0, 0, 0, 3, 500, "KWH/HP", "HP");
    table += cpf_record("COMP-P", 3, 0, 0, 0, 3, 500, "OTHER", "HP");
    tree.write("prop/comp.cpf", table);
  }
  void TearDown() override { reset_library_imports(); }

  // The starting values are ones no calculation here yields, so a test can tell an output left
  // untouched (-9, "?", "keep") from one set to zero.
  struct Out {
    float power = -9, rated = -9, fuel = -9, consumption = -9, ratio = -9, t_in = -9, t_out = -9;
    std::string power_units = "?", fuel_label = "keep", fuel_units = "?", mode = "?";
    int16_t status = -99;
  };
  Out run() {
    Out o;
    o.status = Calc_Compressor_Power(1, o.power, o.rated, o.power_units, o.fuel, o.fuel_label, o.consumption,
                                     o.fuel_units, o.mode, o.ratio, o.t_in, o.t_out);
    return o;
  }
};

TEST_F(ShellEngineering, AdiabaticCompressor) {
  Out o = run();
  ASSERT_EQ(o.status, 1);
  double r = 3, k = 1.3, t_in = 520;
  // 3^(0.3/1.3) is about 1.2886, which gives some 159.3 HP, a fuel rate of 8 * 159.3 = 1274 and an
  // outlet of 1.2886 * 520 = 670 R, or 210 F.
  double w = (std::pow(r, (k - 1) / k) - 1) * 100000 * 0.00007278 * 14.73 * t_in * 0.95 * k /
             (0.8 * 519.67 * (k - 1));
  EXPECT_EQ(o.mode, "Compression");
  EXPECT_NEAR(o.ratio, 3, 1e-6);
  EXPECT_NEAR(o.power, w, w * 1e-5);
  EXPECT_EQ(o.power_units, "HP");
  EXPECT_NEAR(o.t_in, 520 - 459.67, 1e-3);
  EXPECT_NEAR(o.t_out, std::pow(r, (k - 1) / k) * t_in - 459.67, 1e-3);
  EXPECT_FLOAT_EQ(o.rated, 1200);
  EXPECT_FLOAT_EQ(o.consumption, 8);
  EXPECT_EQ(o.fuel_units, "CFH/HP");
  EXPECT_NEAR(o.fuel, 8 * w, 8 * w * 1e-5);
  EXPECT_EQ(o.fuel_label, "Cfh");
}

TEST_F(ShellEngineering, EmpiricalAndRuleOfThumbCompressors) {
  fake().size_code = "COMP-E";
  Out o = run();
  ASSERT_EQ(o.status, 1);
  // The record's a, b and c enter as a * r^c - b: 1.1 * 3^0.5 - 0.2 = 1.705, so about 5.12 HP.
  // Fuel in MCFH/HP is expected a thousand times larger, 2 * 1000 * 5.12.
  double w = (1.1 * std::sqrt(3.0) - 0.2) * 100000 * 0.000024 / 0.8;
  EXPECT_NEAR(o.power, w, w * 1e-6);
  EXPECT_NEAR(o.fuel, 2 * 1000 * w, 2000 * w * 1e-6);
  EXPECT_EQ(o.fuel_label, "MCfh");
  EXPECT_EQ(o.rated, 0);
  fake().size_code = "COMP-R";
  o = run();
  ASSERT_EQ(o.status, 1);
  double r = 3;
  // About 214.6 HP at ratio 3. The record's a, b and c are zero, so the constants belong to the
  // equation and not to the table.
  w = (124 * std::log10(r) + 5.16) * 100000 * 0.000024 * r /
      ((0.97 - 0.03 * r) * 0.8 * (r + 0.00022 * 100 * r));
  EXPECT_NEAR(o.power, w, w * 1e-6);
  EXPECT_NEAR(o.fuel, 3 * 3.416 * w, 3 * 3.416 * w * 1e-6);
  EXPECT_EQ(o.fuel_label, "kWh");
  fake().size_code = "COMP-P";
  o = run();
  ASSERT_EQ(o.status, 1);
  EXPECT_EQ(o.power, 0);
  EXPECT_EQ(o.fuel_label, "keep");  // other fuel units leave the label
}

TEST_F(ShellEngineering, CompressorStatuses) {
  // Outlet below inlet, then equal pressures: free flow.
  for (double outlet : {35.3, 85.3}) {
    // Absolute outlet pressures of 50 and 100 against an inlet of 100: ratios 0.5 and 1, neither
    // of which needs power.
    fake().node[2][364] = outlet;
    Out o = run();
    ASSERT_EQ(o.status, 1);
    EXPECT_EQ(o.mode, "Free Flow");
    EXPECT_EQ(o.power, 0);
    EXPECT_EQ(o.fuel, 0);
    EXPECT_FLOAT_EQ(o.t_out, o.t_in);
  }
  fake().node[2][364] = -50;  // absolute pressure below zero
  EXPECT_EQ(run().mode, "Undefined Pabs<0");
  fake().node[2][364] = 285.3;
  // An exponent k of 1 makes the adiabatic divisor k - 1 zero; it has its own status, -3, and the
  // power is left unwritten.
  fake().node[1][319] = 1;
  Out o = run();
  EXPECT_EQ(o.status, -3);
  EXPECT_FLOAT_EQ(o.t_in, 520);  // written at once, still in Rankine
  EXPECT_EQ(o.power, -9);
  fake().node[1][319] = 1.3;
  // Field 11 (0.8) and the base temperature are both divisors in the power formula; a zero in
  // either gives -2. Each is restored before the next case, so only one is wrong at a time.
  fake().link[11] = 0;
  EXPECT_EQ(run().status, -2);
  fake().link[11] = 0.8;
  model_values().Base_Temperature_R = 0;
  EXPECT_EQ(run().status, -2);
  model_values().Base_Temperature_R = 519.67f;
  // A code absent from the table is no failure: the status is still 1, but the mode is left as it
  // was.
  fake().size_code = "NO-SUCH";
  o = run();
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.mode, "?");
  model_values().Compressor_Table_Status = -2;
  EXPECT_EQ(run().status, 0);
}

TEST_F(ShellEngineering, BadCompressorTables) {
  fake().size_code = "COMP-A";
  // A table cut after the second record's fields: the record still counts
  // (the length rounds up) and reads zeros past the end.
  std::string full = tree.read("prop/comp.cpf");
  // 588 bytes are 1.52 records, counted as 2.
  tree.write("prop/comp.cpf", full.substr(0, 388 + 200));
  Out o = run();
  EXPECT_EQ(o.status, 1);
  EXPECT_FLOAT_EQ(o.rated, 1200);
  // Cut before half a record: only the header record is searched.
  tree.write("prop/comp.cpf", full.substr(0, 388 + 100));
  // 488 bytes are 1.26 records, counted as 1. COMP-A's fields end at byte 470 and are all in the
  // file, so it is the count that hides it.
  o = run();
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.mode, "?");
  tree.write("prop/comp.cpf", "");
  o = run();
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.mode, "?");
  std::filesystem::remove(tree.path("prop/comp.cpf"));
  EXPECT_EQ(run().status, 1);
}

TEST_F(ShellEngineering, GasVelocity) {
  // Actual flow over the bore area: Q (Pb / P) (T / Tb) / 3600 / (pi D^2 / 4 / 144).
  auto by_hand = [](double q, double d, double p, double t) {
    // 3600 turns hours into seconds and 144 square inches into square feet. For 36000 through a 4
    // inch bore at 50 psia and 520 R this is about 33.8 ft/s.
    return q * (14.73 / p) * (t / 519.67) / 3600 / (M_PI * d * d / 4 / 144);
  };
  EXPECT_NEAR(Calc_Gas_Velocity(36000, 4, 50, 60, 520), by_hand(36000, 4, 50, 520), 1e-4);
  // The lower of the two pressures counts, whichever comes first, and the sign of the flow is
  // dropped.
  EXPECT_EQ(Calc_Gas_Velocity(36000, 4, 60, 50, 520), Calc_Gas_Velocity(36000, 4, 50, 60, 520));
  EXPECT_NEAR(Calc_Gas_Velocity(-36000, 4, 50, 60, 520), by_hand(36000, 4, 50, 520), 1e-4);
  EXPECT_EQ(Calc_Gas_Velocity(36000, 4, -1, 60, 520), 0);
  EXPECT_EQ(Calc_Gas_Velocity(36000, 0, 50, 60, 520), 0);
  model_values().Base_Temperature_R = 0;
  EXPECT_EQ(Calc_Gas_Velocity(36000, 4, 50, 60, 520), 0);
}

TEST_F(ShellEngineering, PipeVelocityByMode) {
  auto by_hand = [](double p) {
    // 530 is the mean of the end temperatures, 520 and 540. At 300 psia the result is about 15.9,
    // at 100 psia three times that, 47.8; the mode decides which pressure is used.
    return 100000 * (14.73 / p) * (530 / 519.67) / 3600 / (M_PI * 16 / 4 / 144);
  };
  EXPECT_NEAR(Pipe_Velocity(1, 0), by_hand(300), 1e-3);
  EXPECT_NEAR(Pipe_Velocity(1, 1), by_hand(100), 1e-3);
  EXPECT_NEAR(Pipe_Velocity(1, 3), by_hand(100), 1e-3);
  EXPECT_NEAR(Pipe_Velocity(1, 4), by_hand(300), 1e-3);
  EXPECT_EQ(Pipe_Velocity(1, 2), 0);
  EXPECT_EQ(Pipe_Velocity(1, 7), 0);
  fake().link[93] = 0;
  EXPECT_EQ(Pipe_Velocity(1, 0), 0);
}

TEST_F(ShellEngineering, LoadAsEnergyRate) {
  // The result's prefix follows the requested load unit's size or the value: 9000 stays in Btu,
  // 10000 becomes 10 MBtu and 10,000,000 becomes 10 MMBtu, M being a thousand. A load already in
  // energy units passes through, and FACTOR, having no period, leaves the text ending at the
  // slash.
  struct Case {
    float hv;
    const char* hv_unit;
    float load;
    const char* load_unit;
    const char* unit_text;
    float value;
  } cases[] = {
      {1000, "Btu/cf", 5, "MMBtu/hr", "MMBtu/hr", 5},
      {1000, "Btu/cf", 9, "CFH", "Btu/hr", 9000},
      {1000, "Btu/cf", 10, "CFH", "MBtu/hr", 10},
      {1000, "Btu/cf", 10000, "CFH", "MMBtu/hr", 10},
      {1000, "Btu/cf", 1, "CFD", "Btu/d", 1000 * 0.041667f * 24},
      {1000, "Btu/cf", 1, "CFM", "Btu/m", 1000},
      {1000, "Btu/cf", 2, "FACTOR", "Btu/", 2000},
      // A heating value's unit and a flow's period are read by the unit
      // table, in any spelling: "BTU/CF", "btu/cf" and " Btu/cf" are Btu
      // (once MJ by their first letters), "MBtu/cf" too; MMCFH is an hour's.
      {9486, "BTU/CF", 1, "CFH", "Btu/hr", 9486},
      {9486, "btu/cf", 1, "CFH", "Btu/hr", 9486},
      {9486, " Btu/cf", 1, "CFH", "Btu/hr", 9486},
      {1, "MBtu/cf", 5, "CFH", "Btu/hr", 5000},
      {1000, "Btu/cf", 1, "MMCFH", "MMBtu/hr", 1000},
      {1000, "Btu/cf", 1, " mcfd", "MBtu/d", 1000 * 41.667f * 24 / 1000},
      // 1 MJ/m3 is 1e6 J over 1055.056 J a Btu and 35.3147 ft3 a m3; a kJ
      // is 1 / 0.9486 Btu as the program counts it.
      {1, "MJ/M3", 1000, "CFH", "MJ/hr", float(1e6 / (1055.056 * 35.314666721488590) * 1000 / 0.9486 / 1000)},
  };
  for (const auto& c : cases) {
    std::string text;
    float v = Load_Energy_Text(c.hv, c.hv_unit, c.load, c.load_unit, text);
    EXPECT_EQ(text, c.unit_text) << c.load_unit;
    // The tolerance is relative, so 9000 may be off by 0.09 but 5 only by 0.00005.
    EXPECT_NEAR(v, c.value, std::fabs(c.value) * 1e-5) << c.load_unit;
  }
}

TEST_F(ShellEngineering, PipeVolumeInTheFlowsVolumeUnit) {
  std::string label;
  // A cubic metre is (1 / 0.3048)^3 ft3 by the definition of the foot.
  EXPECT_NEAR(Pipe_Volume_Units(1, "m3/hr", label), 3531 / std::pow(1 / 0.3048, 3), 1e-9);
  EXPECT_EQ(label, "M^3");
  // Blanks around the unit are ignored, and the flow's period has no effect on a volume: 3531 ft3
  // is 3.531 Mcf for a daily unit too.
  EXPECT_NEAR(Pipe_Volume_Units(1, " MCFD ", label), 3.531, 1e-12);
  EXPECT_EQ(label, "Mcf");
  EXPECT_EQ(Pipe_Volume_Units(1, "CFH", label), 3531);
  EXPECT_EQ(label, "Cf");
}

}  // namespace
}  // namespace nv::shell
