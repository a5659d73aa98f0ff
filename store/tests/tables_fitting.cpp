// Fittings: the .fdt file, field codes, growth and the equivalent length.
#include <cmath>
#include <string>

#include "store/tests/tables_fixtures.h"

using namespace tables_test;

namespace {

// One 32-byte fitting record.
Rec fdt_record(int32_t owner, const std::string& code, int16_t qty, float value, int16_t option) {
  Rec r(32);
  r.i32(0, owner).raw(4, code.substr(0, 20)).i16(24, qty).f32(26, value).i16(30, option);
  return r;
}

void write_fdt(const std::string& path, bool header, const std::vector<Rec>& recs) {
  std::vector<unsigned char> out;
  if (header) out = {'1', '0', '.', '0'};
  for (const Rec& r : recs) out.insert(out.end(), r.bytes().begin(), r.bytes().end());
  write_bytes(path, out);
}

double val(int32_t i, int32_t code) {
  char t[32] = "";
  return GetFdtVal(i, t, code);
}
std::string code_of(int32_t i) {
  char t[32] = "";
  GetFdtVal(i, t, 901);
  return t;
}

class FittingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeFdt();
    FreeLut();
    model = dir.path("net");
  }
  void TearDown() override {
    FreeFdt();
    FreeLut();
  }
  CapturedMessages messages;
  ScratchDir dir;
  std::string model;
};

TEST_F(FittingTest, ReadsCurrentAndHeaderlessFiles) {
  std::vector<Rec> three = {fdt_record(11, "ELBOW 2", 3, 1.5f, 7), fdt_record(12, "TEE", 1, 0, 0),
                            fdt_record(13, std::string(20, 'X'), 2, -1, -2)};
  write_fdt(model + ".fdt", true, three);
  ASSERT_EQ(ReadFtg(model.c_str(), 0, 0, "10.0"), 3);
  EXPECT_EQ(val(1, 903), 11);
  EXPECT_EQ(code_of(1), "ELBOW 2");
  EXPECT_EQ(val(1, 902), 3);
  EXPECT_FLOAT_EQ(val(1, 905), 1.5f);
  EXPECT_EQ(val(1, 904), 7);
  EXPECT_EQ(code_of(3), std::string(20, 'X'));
  EXPECT_EQ(val(3, 904), -2);
  EXPECT_EQ(val(0, 907), 3);
  EXPECT_EQ(val(2, 906), 32);
  // A file of version 9.0 has no header.
  write_fdt(model + ".fdt", false, three);
  ASSERT_EQ(ReadFtg(model.c_str(), 0, 0, "9.0"), 3);
  EXPECT_EQ(val(3, 903), 13);
  // Any beginning of "10.0" means the header is there.
  write_fdt(model + ".fdt", true, three);
  EXPECT_EQ(ReadFtg(model.c_str(), 0, 0, "10"), 3);
  EXPECT_EQ(val(1, 903), 11);
  EXPECT_EQ(ReadFtg(dir.path("absent").c_str(), 0, 0, "10.0"), -2);
}

TEST_F(FittingTest, AppendShiftsTheOwnerIdentifiers) {
  std::vector<Rec> five;
  for (int i = 1; i <= 5; ++i) five.push_back(fdt_record(i, "F", 1, 0, 0));
  write_fdt(model + ".fdt", true, five);
  ASSERT_EQ(ReadFtg(model.c_str(), 0, 0, "10.0"), 5);
  std::string other = dir.path("other");
  write_fdt(other + ".fdt", true, {fdt_record(7, "A", 1, 0, 0), fdt_record(8, "B", 2, 0, 0)});
  ASSERT_EQ(ReadFtg(other.c_str(), 1, 1000, "10.0"), 7);
  EXPECT_EQ(val(5, 903), 5);
  EXPECT_EQ(val(6, 903), 1007);
  EXPECT_EQ(val(7, 903), 1008);
  EXPECT_EQ(code_of(7), "B");
  // A missing file to append keeps what is there.
  EXPECT_EQ(ReadFtg(dir.path("absent").c_str(), 1, 0, "10.0"), -2);
  EXPECT_EQ(val(0, 907), 7);
}

TEST_F(FittingTest, SaveLeavesHolesForDeletedRecords) {
  ASSERT_EQ(ReallocFdt(3), 1);
  for (int i = 1; i <= 3; ++i) {
    SetFdtVal(i, 903, "", 100 + i);
    SetFdtVal(i, 901, ("F" + std::to_string(i)).c_str(), 0);
    SetFdtVal(i, 902, "", i);
  }
  SetFdtVal(2, 903, "", 0);
  EXPECT_EQ(SaveFtg(model.c_str(), "10.0"), 2);
  auto b = read_bytes(model + ".fdt");
  ASSERT_EQ(b.size(), 4u + 3 * 32);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "10.0");
  int32_t owner;
  std::memcpy(&owner, &b[4], 4);
  EXPECT_EQ(owner, 101);
  std::memcpy(&owner, &b[68], 4);
  EXPECT_EQ(owner, 103);
  for (int i = 36; i < 68; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&b[72]), 3), std::string("F3\0", 3));
  // Saving again keeps the previous file as the backup.
  SetFdtVal(1, 902, "", 9);
  EXPECT_EQ(SaveFtg(model.c_str(), "10.0"), 2);
  EXPECT_EQ(read_bytes(model + ".fdt.bak"), b);
  ASSERT_EQ(ReadFtg(model.c_str(), 0, 0, "10.0"), 3);
  EXPECT_EQ(val(1, 902), 9);
  EXPECT_EQ(val(2, 903), 0);
  EXPECT_EQ(code_of(3), "F3");
  // Nothing to save writes nothing.
  FreeFdt();
  EXPECT_EQ(SaveFtg(dir.path("empty").c_str(), "10.0"), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path("empty.fdt")));
  ReallocFdt(1);
  SetFdtVal(1, 903, "", 5);
  EXPECT_EQ(SaveFtg(dir.path("no/such/folder/m").c_str(), "10.0"), -1);
}

TEST_F(FittingTest, FieldCodes) {
  ASSERT_EQ(ReallocFdt(2), 1);
  SetFdtVal(1, 901, std::string(30, 'C').c_str(), 0);
  EXPECT_EQ(code_of(1), std::string(20, 'C'));
  SetFdtVal(1, 902, "", 2.9);
  EXPECT_EQ(val(1, 902), 2);
  // Past 16 bits is refused (once kept as its low 16 bits, 4464).
  EXPECT_EQ(SetFdtVal(1, 902, "", 70000), -2);
  EXPECT_EQ(val(1, 902), 2);
  EXPECT_EQ(SetFdtVal(1, 903, "", 1e12), -2);
  SetFdtVal(1, 904, "", -3.7);
  EXPECT_EQ(val(1, 904), -3);
  SetFdtVal(1, 905, "", 0.25);
  EXPECT_FLOAT_EQ(val(1, 905), 0.25f);
  EXPECT_EQ(val(-1, 902), -1);
  EXPECT_EQ(val(3, 902), -1);
  SetFdtVal(3, 902, "", 1);  // beyond the count: nothing
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(val(1, 950), -1);
  SetFdtVal(1, 908, "", 0);
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_EQ(shown()[0].text, "getfdt 950");
  EXPECT_EQ(shown()[1].text, "setfdt 908");
  EXPECT_EQ(shown()[1].title, "");
}

TEST_F(FittingTest, GrowingClearsOwnerAndQuantity) {
  ASSERT_EQ(ReallocFdt(2), 1);
  SetFdtVal(2, 903, "", 9);
  SetFdtVal(2, 902, "", 4);
  SetFdtVal(2, 901, "KEEP", 0);
  // The count alone drops to 1; growing again clears record 2's owner and
  // quantity only.
  SetFdtVal(0, 907, "", 1);
  ASSERT_EQ(ReallocFdt(4), 1);
  EXPECT_EQ(val(0, 907), 4);
  EXPECT_EQ(val(2, 903), 0);
  EXPECT_EQ(val(2, 902), 0);
  EXPECT_EQ(code_of(2), "KEEP");
  EXPECT_EQ(val(4, 903), 0);
  // A count set past the records never reads outside them.
  SetFdtVal(0, 907, "", 1000);
  EXPECT_EQ(val(0, 907), 1000);
  EXPECT_EQ(val(500, 903), -1);
  SetFdtVal(500, 903, "", 1);
  EXPECT_EQ(CopyFdt(1, 500), 0);
  EXPECT_EQ(CopyFdt(2, 3), 1);
  EXPECT_EQ(code_of(3), "KEEP");
  EXPECT_EQ(ReallocFdt(-1), 0);
  EXPECT_EQ(FreeFdt(), 1);
  EXPECT_EQ(FreeFdt(), 0);
  EXPECT_EQ(val(0, 907), -1);
}

// A fitting table whose rows hold the given equivalent length (feet) and
// diameter (inches), method 0.
void fitting_table(const std::string& path, const std::vector<std::pair<float, float>>& rows) {
  std::vector<Rec> recs;
  for (auto [l, d] : rows) {
    Rec r(436);
    r.text(0, 40, "F").f32(40, l).f32(44, d).text(56, 10, "Inches").text(66, 10, "Feet");
    recs.push_back(r);
  }
  write_table(path, 436, "NV.10.3", recs);
}

TEST_F(FittingTest, EquivalentLength) {
  std::string p = dir.path("t.fpf");
  fitting_table(p, {{10, 2}, {10, 0}, {0, 2}});
  ASSERT_EQ(ReadFLut(p.c_str()), 4);
  EXPECT_EQ(CalcEqLFtgNo(2, 1, 0), -4);
  EXPECT_EQ(CalcEqLFtgNo(2, 1, -1), -4);
  EXPECT_EQ(CalcEqLFtgNo(2, 1, 5), -3);
  EXPECT_EQ(CalcEqLFtgNo(2, 1, 2), -1);
  EXPECT_EQ(CalcEqLFtgNo(2, 1, 3), -2);
  // At the row's own diameter: the row's length for every equation.
  for (int16_t eq : {0, 1, 2, 6, 7, 15, 18, 32, 33, 37, 38, 39, 50, 51, 99})
    EXPECT_FLOAT_EQ(CalcEqLFtgNo(2, eq, 1), 10) << eq;
  // Half the diameter: L (d / D)^e by the equation's exponent.
  struct Case {
    int16_t eq;
    double e;
  };
  for (Case c : {Case{1, 4.796763}, Case{6, 4.8557124}, Case{7, 4.9607844}, Case{15, 4.7391305},
                 Case{33, 4.8484287}, Case{37, 4.8521256}, Case{39, 4}, Case{51, 4.854263}, Case{3, 5}})
    EXPECT_NEAR(CalcEqLFtgNo(1, c.eq, 1), 10 * std::pow(0.5, c.e), 1e-5) << c.eq;
  FreeLut();
  EXPECT_EQ(CalcEqLFtgNo(2, 1, 1), -3);
  EXPECT_EQ(CalcEqLFtgNo(2, 1, 0), -4);
}

// The methods that are no length of pipe, and the two Crane methods: K
// is Crane's f_T L / D, so a fitting of K at its own bore D is the length
// K D / f_T of that bore, moved to the pipe like a length row; a Cv gives
// K = 891 d^4 / Cv^2 at the pipe's own bore d (inches). f_T is Crane's
// fully turbulent friction factor of clean commercial steel, by nominal
// size: 0.027 at 1/2 in. (bore 0.622), 0.019 at 2 in. (2.067), 0.017 at
// 4 in. (4.026), 0.012 at 24 in. (22.624).
TEST_F(FittingTest, CraneFactorsAreLengthsAndDropsAreNone) {
  struct Row {
    int16_t type;
    float at40, at44;  // as the table window writes them for the method
    const char* dp_units;
  };
  const Row rows[] = {
      {52, 1.14f, 2.067f, nullptr},  // 1: Crane-K, a 2 in. branch tee (60 f_T)
      {52, 0.34f, 0, nullptr},       // 2: Crane-K without a bore of its own
      {53, 0, 100, nullptr},         // 3: Crane-Cv of 100
      {54, 2, 0.5f, nullptr},        // 4: Generic Dp2
      {55, 0, 0.5f, "In-WC"},        // 5: Fixed Dp
      {56, 2, 0.5f, nullptr},        // 6: Generic Dp x P1
      {57, 3, 1.5f, nullptr},        // 7: Orifice Meter
      {58, 0, 2.067f, nullptr},      // 8: Turbine Meter
      {3, 5.17f, 2.067f, nullptr},   // 9: a code the window writes as a length row
      {53, 0, 0, nullptr},           // 10: Crane-Cv without its factor
      {52, 0, 2.067f, nullptr},      // 11: Crane-K without its factor
  };
  std::vector<Rec> recs;
  for (const Row& r : rows) {
    Rec x(436);
    x.text(0, 40, "F").f32(40, r.at40).f32(44, r.at44).i16(428, r.type);
    x.text(56, 10, r.dp_units ? r.dp_units : "Inches").text(66, 10, "Feet");
    recs.push_back(x);
  }
  const std::string p = dir.path("m.fpf");
  write_table(p, 436, "NV.10.3", recs);
  ASSERT_EQ(ReadFLut(p.c_str()), int32_t(std::size(rows)) + 1);

  // The tee at its own bore: L / D = 1.14 / 0.019 = 60 bores of 2.067 in.
  EXPECT_NEAR(CalcEqLFtgNo(2.067f, 1, 1), 60 * 2.067 / 12, 1e-4);
  // On a 1.943 in. pipe of IGT-Improved (D^2.667 / L^0.556): that length
  // moved to the pipe's bore.
  EXPECT_NEAR(CalcEqLFtgNo(1.943f, 1, 1), 60 * 2.067 / 12 * std::pow(1.943 / 2.067, 2.667 / 0.556), 1e-4);
  // A 4 in. elbow of K 0.34 without a bore of its own takes the pipe's: 20 bores.
  EXPECT_NEAR(CalcEqLFtgNo(4.026f, 1, 2), 0.34 / 0.017 * 4.026 / 12, 1e-4);
  EXPECT_NEAR(CalcEqLFtgNo(0.622f, 1, 2), 0.34 / 0.027 * 0.622 / 12, 1e-5);
  EXPECT_NEAR(CalcEqLFtgNo(22.624f, 1, 2), 0.34 / 0.012 * 22.624 / 12, 1e-3);
  // Cv 100 on a 2.067 in. pipe, whatever the equation.
  const double k_cv = 891 * std::pow(2.067, 4) / (100.0 * 100.0);
  for (int16_t eq : {1, 6, 14})
    EXPECT_NEAR(CalcEqLFtgNo(2.067f, eq, 3), k_cv * 2.067 / 12 / 0.019, 1e-4) << eq;
  // A drop or a meter is no length, whatever the pipe.
  for (int16_t row = 4; row <= 8; ++row)
    for (float d : {0.622f, 2.067f, 6.065f}) EXPECT_EQ(CalcEqLFtgNo(d, 1, row), -5) << row << " " << d;
  // Any other code below 52 reads as a length row.
  EXPECT_FLOAT_EQ(CalcEqLFtgNo(2.067f, 1, 9), 5.17f);
  // A Crane row without its factor has no length to give.
  EXPECT_EQ(CalcEqLFtgNo(2.067f, 1, 10), -1);
  EXPECT_EQ(CalcEqLFtgNo(2.067f, 1, 11), -2);
}

}  // namespace
