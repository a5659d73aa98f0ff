// Calculation-library binding: a recording stand-in for the library is
// loaded by path, and the regulator, compressor and average-pressure values
// are checked against the arguments it received.
#include <dlfcn.h>

#include <cmath>
#include <fstream>
#include <string>

#include "store/tests/stub_kv50/stub_kv50.h"
#include "store/tests/tables_fixtures.h"

using namespace tables_test;

namespace {

std::string stub_path(const char* variant = "") {
  return std::string(NV_LIB_DIR) + "/libkv50_calcs_stub" + variant + ".so";
}

// The test's own handle on a stand-in, to read what it recorded.
class StubView {
 public:
  explicit StubView(const std::string& path) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_) {
      auto fn = reinterpret_cast<StubKvRecordFn>(dlsym(handle_, "StubKvRecorded"));
      rec_ = fn ? fn() : nullptr;
    }
    if (rec_) *rec_ = StubKvRecord{};
  }
  ~StubView() {
    if (handle_) dlclose(handle_);
  }
  StubKvRecord* operator->() const { return rec_; }
  bool ok() const { return rec_ != nullptr; }

 private:
  void* handle_ = nullptr;
  StubKvRecord* rec_ = nullptr;
};

Rec reg_row(const std::string& key, int16_t eq, float coef, float p1, float p2, float p4, float p5,
            float min_dp, const std::string& units) {
  Rec r(430);
  r.text(0, 40, key)
      .i16(40, eq)
      .f32(116, coef)
      .f32(120, p1)
      .f32(124, p2)
      .f32(128, p4)
      .f32(132, p5)
      .f32(136, min_dp)
      .text(140, 10, units)
      .i16(150, 1);
  return r;
}

Rec comp_row(const std::string& key, int16_t method, float p1, float p2, float p3, float fuel,
             const std::string& fuel_units) {
  Rec r(388);
  r.text(0, 40, key)
      .i16(40, method)
      .f32(42, p1)
      .f32(46, p2)
      .f32(50, p3)
      .f32(54, fuel)
      .f32(58, 1000)
      .text(62, 10, fuel_units)
      .text(72, 10, "Hp")
      .i16(82, 1);
  return r;
}

class BindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeKVDll();
    FreeModel();
    FreeLut();
    // Two nodes joined by one link.
    ASSERT_EQ(ReallocNdt(2), 1);
    ASSERT_EQ(ReallocNXY(2), 1);
    GetNextNdtCnt();
    GetNextNdtCnt();
    ASSERT_EQ(ReallocPdt(1), 1);
    ASSERT_EQ(ReallocPXY(1), 1);
    GetNextPdtCnt();
    Ndt* n = GetNdtAddress();
    n[1].Pressure = 50;
    n[1].PressureUnitsFactor = 1;
    n[1].AtmPressure = 14.7f;
    n[1].Temperature = 60;
    n[1].SpecificGravity = -0.6f;  // taken by its magnitude
    n[1].Viscosity = 6.9e-6f;
    n[1].SpecificHeatRatio = 1.3f;
    n[2].Pressure = 137.9f;
    n[2].PressureUnitsFactor = 0.145f;
    n[2].AtmPressure = 13;  // not used: both ends take the from-node's
    Pdt* p = GetPdtAddress();
    p[1].FromNode = 1;
    p[1].ToNode = 2;
    p[1].FlowRate = 10;
    p[1].FlowUnitsFactor = 1000;
    p[1].Compressibility = 0.98f;
    p[1].Efficiency = 0.85f;
    SetBaseCond(14.73f, 60, "Psi", "Fahrenheit", "cP", "Btu/cf");
    write_table(dir.path("t.rpf"), 430, "NV.10.3",
                {reg_row("REG-A", 7, 150, 0.9f, 0.2f, 0.3f, 0.4f, 10, "KPa"),
                 reg_row("REG-0", 0, 80, 0, 0, 0, 0, 1, "Psi")});
    write_table(
        dir.path("t.cpf"), 388, "NV.10.2",
        {comp_row("C-EMP", 1, 0.1f, 0.2f, 0.3f, 2, "MCfh/hp"), comp_row("C-ADI", 0, 7, 8, 9, 8, "Cfh/hp")});
    ASSERT_EQ(ReadRLut(dir.path("t.rpf").c_str()), 3);
    ASSERT_EQ(ReadCLut(dir.path("t.cpf").c_str()), 3);
  }
  void TearDown() override {
    FreeKVDll();
    FreeModel();
    FreeLut();
  }
  double reg(const char* key, int16_t link = 1) {
    char t[81];
    std::strcpy(t, key);
    return GetRLutVal(link, t, 6);
  }
  double comp(const char* key, int16_t code, int16_t link = 1) {
    char t[81];
    std::strcpy(t, key);
    return GetCLutVal(link, t, code);
  }
  CapturedMessages messages;
  ScratchDir dir;
};

TEST_F(BindingTest, WithoutTheLibraryTheValuesAreAbsent) {
  EXPECT_EQ(FreeKVDll(), 0);
  EXPECT_EQ(NvLoadKVDll((std::string(NV_LIB_DIR) + "/libno_such_library.so").c_str()), -1);
  EXPECT_EQ(NvLoadKVDll(nullptr), -1);
  EXPECT_EQ(reg("REG-A"), -1);
  EXPECT_EQ(comp("C-EMP", 8), 0);
  EXPECT_EQ(comp("C-EMP", 9), 0);
  EXPECT_EQ(CalcPave(10, 10), 0);
  // Everything else answers as usual.
  char t[81] = "";
  EXPECT_EQ(GetRLutVal(1, t, 7), 7);
  EXPECT_EQ(FreeKVDll(), 0);
}

TEST_F(BindingTest, RegulatorCoefficientPassesTheArgumentsInOrder) {
  StubView stub(stub_path());
  ASSERT_TRUE(stub.ok());
  stub->reg_result = 123.5;
  ASSERT_EQ(NvLoadKVDll(stub_path().c_str()), 0);
  EXPECT_DOUBLE_EQ(reg("REG-A"), 123.5);
  ASSERT_EQ(stub->reg_calls, 1);
  EXPECT_EQ(stub->reg_mode, 1);
  EXPECT_EQ(stub->reg_eq, 7);
  EXPECT_EQ(stub->reg_alt_eq, 7);
  EXPECT_FLOAT_EQ(stub->reg_coef, 150);
  EXPECT_FLOAT_EQ(stub->reg_parm1, 0.9f);
  EXPECT_FLOAT_EQ(stub->reg_parm2, 0.2f);
  EXPECT_FLOAT_EQ(stub->reg_unused1, 0.3f);
  EXPECT_FLOAT_EQ(stub->reg_unused2, 0.4f);
  EXPECT_NEAR(stub->reg_min_dp, 10 * 0.145, 1e-5);  // in psi
  EXPECT_NEAR(stub->reg_flow, 10 * 1000, 1e-9);
  EXPECT_NEAR(stub->reg_p_in, 50 + 14.7, 1e-4);
  EXPECT_NEAR(stub->reg_p_out, 137.9 * 0.145 + 14.7, 1e-4);
  EXPECT_NEAR(stub->reg_patm, 14.7, 1e-5);
  EXPECT_NEAR(stub->reg_temp, 60 + 459.67, 1e-3);
  EXPECT_FLOAT_EQ(stub->reg_base_press, 14.73f);
  EXPECT_FLOAT_EQ(stub->reg_base_temp, 60);  // as the model holds it
  EXPECT_FLOAT_EQ(stub->reg_sg, 0.6f);
  // The node's viscosity in centipoise times 0.000672 lbm/ft-s per cP.
  EXPECT_FLOAT_EQ(stub->reg_visc, static_cast<float>(6.9e-6 * 0.000672));
  EXPECT_FLOAT_EQ(stub->reg_k, 1.3f);
  EXPECT_FLOAT_EQ(stub->reg_z, 0.98f);
  EXPECT_TRUE(stub->reg_state_given);
  EXPECT_EQ(stub->reg_state_in, 0);
  EXPECT_STREQ(stub->reg_text, "");
  // A negative status comes back unchanged.
  stub->reg_result = -20;
  EXPECT_EQ(reg("REG-0"), -20);
  EXPECT_EQ(stub->reg_eq, 0);
  EXPECT_FLOAT_EQ(stub->reg_parm1, 35);
}

TEST_F(BindingTest, BasePressureUnitScalesTheAtmosphericPressure) {
  StubView stub(stub_path());
  ASSERT_TRUE(stub.ok());
  ASSERT_EQ(NvLoadKVDll(stub_path().c_str()), 0);
  // The atmosphere is held in the base pressure's unit (header item 1), as
  // the solver reads and writes it, whatever the system pressure's unit of
  // sizing (item 19): 101.325 kPa is 14.696 psi (1 kPa = 0.145038 psi; the
  // table's 0.145 within 0.03 %), not 101.325 psia.
  // In a folder of the test's own, removed after it: no name another run
  // of the tests could meet in the temporary folder.
  const tables_test::ScratchDir scratch;
  const std::string hdr = scratch.path("binding_patm.hdr");
  { std::ofstream(hdr) << "T\r\n"; }
  ASSERT_EQ(HdrIo(hdr.c_str(), "T", 1), 200);
  GetNdtAddress()[1].AtmPressure = 101.325f;
  SetBaseCond(14.73f, 15, "PSIA", "Celsius", "cP", "");
  for (const char* sizing_unit : {"", "PSIG", "IN-WC", "ATM"}) {
    SCOPED_TRACE(sizing_unit);
    SetHdrVal(19, sizing_unit);
    SetHdrVal(1, "KPA");
    reg("REG-A");
    EXPECT_NEAR(stub->reg_patm, 14.696, 5e-3);
    EXPECT_NEAR(stub->reg_p_in, 50 + 14.696, 5e-3);
    // In inches of water (27.707 to the psi at 60 F) 408.17 is 14.732 psi.
    GetNdtAddress()[1].AtmPressure = 408.17f;
    SetHdrVal(1, "IN-WC");
    reg("REG-A");
    EXPECT_NEAR(stub->reg_patm, 408.17 / 27.707, 1e-3);
    // A blank or unknown unit counts 1, as the solver takes it.
    for (const char* none : {"", "Q-Units"}) {
      SetHdrVal(1, none);
      reg("REG-A");
      EXPECT_NEAR(stub->reg_patm, 408.17, 1e-3) << none;
    }
    GetNdtAddress()[1].AtmPressure = 101.325f;
  }
  SetHdrVal(19, "");
  SetHdrVal(1, "KPA");
  SetBaseCond(101.325f, 15, "KPa", "Celsius", "cP", "");
  reg("REG-A");
  EXPECT_FLOAT_EQ(stub->reg_base_press, 101.325f);
  EXPECT_FLOAT_EQ(stub->reg_base_temp, 15);
  // 60 degrees Celsius in Rankine.
  EXPECT_NEAR(stub->reg_temp, 60 * 1.8 + 491.67, 0.01);
  // Viscosity units of the base unit pass the value unchanged, pascal
  // seconds take 0.672.
  SetBaseCond(101.325f, 15, "KPa", "Celsius", "Lbm/Ft-sec", "");
  reg("REG-A");
  EXPECT_FLOAT_EQ(stub->reg_visc, 6.9e-6f);
  SetBaseCond(101.325f, 15, "KPa", "Celsius", "pa-sec", "");
  reg("REG-A");
  EXPECT_FLOAT_EQ(stub->reg_visc, static_cast<float>(6.9e-6 * 0.672));
  SetHdrVal(1, "");
}

TEST_F(BindingTest, AbsentKeyOrLinkCallsNothing) {
  StubView stub(stub_path());
  ASSERT_TRUE(stub.ok());
  ASSERT_EQ(NvLoadKVDll(stub_path().c_str()), 0);
  EXPECT_EQ(reg("NONE"), -1);
  EXPECT_EQ(reg("REG-A", 2), -1);  // no such link
  EXPECT_EQ(reg("REG-A", 0), -1);
  EXPECT_EQ(reg("REG-A", -1), -1);
  EXPECT_EQ(comp("NONE", 8), 0);
  EXPECT_EQ(comp("C-EMP", 9, 5), 0);
  EXPECT_EQ(stub->reg_calls, 0);
  EXPECT_EQ(stub->comp_calls, 0);
}

TEST_F(BindingTest, CompressorPowerAndFuel) {
  StubView stub(stub_path());
  ASSERT_TRUE(stub.ok());
  stub->comp_result = 250;
  ASSERT_EQ(NvLoadKVDll(stub_path().c_str()), 0);
  EXPECT_DOUBLE_EQ(comp("C-EMP", 8), 250);
  ASSERT_EQ(stub->comp_calls, 1);
  EXPECT_EQ(stub->comp_mode, 0);
  EXPECT_EQ(stub->comp_method, 1);
  EXPECT_NEAR(stub->comp_q, 10000, 1e-9);
  EXPECT_NEAR(stub->comp_p1, 64.7, 1e-4);
  EXPECT_NEAR(stub->comp_p2, 137.9 * 0.145 + 14.7, 1e-4);
  EXPECT_NEAR(stub->comp_temp, 519.67, 1e-3);
  EXPECT_FLOAT_EQ(stub->comp_eff, 0.85f);
  EXPECT_FLOAT_EQ(stub->comp_hp, 0);
  EXPECT_FLOAT_EQ(stub->comp_z, 0.98f);
  EXPECT_FLOAT_EQ(stub->comp_base_press, 14.73f);
  EXPECT_FLOAT_EQ(stub->comp_base_temp, 60);
  EXPECT_FLOAT_EQ(stub->comp_k, 1.3f);
  // The empirical method passes its three coefficients.
  EXPECT_FLOAT_EQ(stub->comp_c1, 0.1f);
  EXPECT_FLOAT_EQ(stub->comp_c2, 0.2f);
  EXPECT_FLOAT_EQ(stub->comp_c3, 0.3f);
  // Fuel: 250 hp at 2 MCfh/hp is 500 MCfh, 500000 cubic feet per hour.
  EXPECT_NEAR(comp("C-EMP", 9), 250 * 2 * 1000, 1e-6);
  // Any other method passes zero coefficients whatever the row holds.
  EXPECT_NEAR(comp("C-ADI", 9), 250 * 8, 1e-6);
  EXPECT_EQ(stub->comp_method, 0);
  EXPECT_FLOAT_EQ(stub->comp_c1, 0);
  EXPECT_FLOAT_EQ(stub->comp_c2, 0);
  EXPECT_FLOAT_EQ(stub->comp_c3, 0);
}

TEST_F(BindingTest, AveragePressureIsPassedThrough) {
  StubView stub(stub_path());
  ASSERT_TRUE(stub.ok());
  stub->pave_result = 42.5f;
  ASSERT_EQ(NvLoadKVDll(stub_path().c_str()), 0);
  EXPECT_FLOAT_EQ(CalcPave(3, 4), 42.5f);
  EXPECT_FLOAT_EQ(stub->pave_p1, 3);
  EXPECT_FLOAT_EQ(stub->pave_p2, 4);
}

TEST_F(BindingTest, AMissingExportIsNeverCalled) {
  struct Case {
    const char* variant;
    double reg, power;
    float pave;
  };
  const Case cases[] = {
      {"_noreg", -1, 250, 42.5f},
      {"_nocomp", 123.5, 0, 42.5f},
      {"_nopave", 123.5, 250, 0},
  };
  for (const Case& c : cases) {
    StubView stub(stub_path(c.variant));
    ASSERT_TRUE(stub.ok()) << c.variant;
    stub->reg_result = 123.5;
    stub->comp_result = 250;
    stub->pave_result = 42.5f;
    ASSERT_EQ(NvLoadKVDll(stub_path(c.variant).c_str()), 0) << c.variant;
    EXPECT_EQ(reg("REG-A"), c.reg) << c.variant;
    EXPECT_EQ(comp("C-EMP", 8), c.power) << c.variant;
    EXPECT_EQ(CalcPave(1, 2), c.pave) << c.variant;
    EXPECT_EQ(FreeKVDll(), 1);
  }
}

TEST_F(BindingTest, AfterReleaseNothingIsCalled) {
  StubView stub(stub_path());
  ASSERT_TRUE(stub.ok());
  stub->reg_result = 5;
  ASSERT_EQ(NvLoadKVDll(stub_path().c_str()), 0);
  EXPECT_EQ(reg("REG-A"), 5);
  EXPECT_EQ(FreeKVDll(), 1);
  EXPECT_EQ(reg("REG-A"), -1);
  EXPECT_EQ(comp("C-EMP", 8), 0);
  EXPECT_EQ(CalcPave(1, 2), 0);
  EXPECT_EQ(stub->reg_calls, 1);
  EXPECT_EQ(stub->pave_calls, 0);
  EXPECT_EQ(FreeKVDll(), 0);
  // A second load binds again.
  ASSERT_EQ(NvLoadKVDll(stub_path().c_str()), 0);
  EXPECT_EQ(reg("REG-A"), 5);
  EXPECT_EQ(stub->reg_calls, 2);
}

TEST_F(BindingTest, TheCalculationLibraryLoadsByNameBesideTheStore) {
  std::string real = NV_LIB_DIR "/libkv50_calcs.so";
  // The build makes it beside the store: without it the binding is untried.
  ASSERT_TRUE(std::filesystem::exists(real)) << real;
  EXPECT_EQ(SetKVDll(), 0);
  // Two thirds of (p1 + p2 - p1 p2 / (p1 + p2)): equal pressures give their own value.
  EXPECT_NEAR(CalcPave(10, 10), 10, 1e-5);
  EXPECT_NEAR(CalcPave(30, 10), 2.0 / 3.0 * (40 - 300.0 / 40), 1e-4);
  EXPECT_EQ(FreeKVDll(), 1);
}

TEST_F(BindingTest, TemperatureUnitsCode) {
  // By the one unit table, as the solver reads it: a whole name in any
  // case; a blank or unknown name is taken as it stands (Rankine). Seen
  // through the conversion to Rankine.
  struct Case {
    const char* units;
    double t, rankine, tolerance;
  };
  const Case cases[] = {
      {"Fahrenheit", 60, 519.67, 1e-3}, {"celsius", 15, 15 * 1.8 + 491.67, 0.01},
      {"Rankine", 520, 520, 1e-3},      {"Celsius", 15, 15 * 1.8 + 491.67, 0.01},
      {"Kelvin", 300, 300 * 1.8, 0.6},  {"", 60, 60, 1e-3},
      {"Fahr", 60, 60, 1e-3},
  };
  for (const Case& c : cases) {
    SetBaseCond(14.73f, 60, "Psi", c.units, "cP", "");
    EXPECT_NEAR(TempToRankine(static_cast<float>(c.t)), c.rankine, c.tolerance) << c.units;
  }
}

}  // namespace
