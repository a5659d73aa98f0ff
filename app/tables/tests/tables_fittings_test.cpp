// Fittings on links: the model's fitting file by version, copying and
// deleting one link's fittings, and equivalent lengths worked by hand from
// the scaling rule L = table length x (D / table diameter) ^ exponent.
#include <cmath>

#include "base/shell_globals.h"
#include "editing/fittings.h"
#include "editing/undo_journal.h"
#include "model/header_file.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

// Named apart from the pipe tests' own, which share its compile unit.
double fitting_pdt(int32_t record, int32_t code) {
  char none[2] = {};
  return GetPdtVal(record, none, code);
}

// A fitting-table row: equivalent length in feet at a diameter in inches.
Record fitting_row(const std::string& code, float length_ft, float diameter_in) {
  Record r(436);
  r.text(0, 40, code).f32(40, length_ft).f32(44, diameter_in).text(56, 10, "IN").text(66, 10, "FT");
  r.i16(166, 1);
  return r;
}

void put_fitting(int32_t k, int32_t owner, const std::string& name) {
  SetFdtVal(k, 903, "", owner);
  SetFdtVal(k, 901, name.c_str(), 0);
}

std::string fdt_name(int32_t k) {
  char buf[22] = {};
  GetFdtVal(k, buf, 901);
  return buf;
}
int32_t fdt_owner(int32_t k) {
  char buf[22] = {};
  return static_cast<int32_t>(GetFdtVal(k, buf, 903));
}

// Exponent of the IGT-Improved equation (code 1) in the scaling rule.
constexpr double kExp1 = 4.796763;

class FittingsTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    // ELBOW 10 ft at 2 in, TEE 20 ft at 4 in, BAD without a diameter.
    write_table(kLutFitting, "NV.10.3",
                {fitting_row("ELBOW", 10, 2), fitting_row("TEE", 20, 4), fitting_row("BAD", 5, 0)});
    ASSERT_GT(ReadFLut((props + "fit.fpf").c_str()), 0);
    Lut_Status()[kLutFitting] = 1;
    // Links 1 (pipe), 2 (regulator), 3 and 4 (pipes); ids 1 to 4.
    build_network({"A", "B", "C"}, {{1, 2}, {2, 3, 1}, {1, 3}, {3, 1}});
    for (int32_t r = 1; r <= 4; ++r) {
      SetPdtVal(r, 7, "4.026", 0);
      SetPdtVal(r, 92, "", 1);
      SetPdtVal(r, 94, "", 1);
      SetPdtVal(r, 5, "", -1);  // the facility's IGT-Improved, by absolute value
    }
    FreeFdt();
    ReallocFdt(0);
  }
  static double scaled(double l, double d_row) { return l * std::pow(4.026 / d_row, kExp1); }
};

TEST_F(FittingsTest, EquivalentLengthIsTheSumOfTheFirstListedFittingsScaledToThePipe) {
  ASSERT_NEAR(fitting_pdt(1, 93), 4.026, 1e-6);
  // Pipe 1 says 2 fittings; its records: unknown, ELBOW, TEE, ELBOW.
  ReallocFdt(5);
  put_fitting(1, 1, "GATE");
  put_fitting(2, 3, "TEE");  // another pipe's
  put_fitting(3, 1, "ELBOW");
  put_fitting(4, 1, "TEE");
  put_fitting(5, 1, "ELBOW");
  SetPdtVal(1, 18, "", 2);
  const double want = scaled(10, 2) + scaled(20, 4);
  EXPECT_NEAR(Calc_Pipe_Fitting_EqL(1), want, want * 1e-5);
  // In metres the sum is divided by the length factor.
  SetPdtVal(1, 94, "", 3.2808399);
  EXPECT_NEAR(Calc_Pipe_Fitting_EqL(1), want / 3.2808399, want * 1e-5);
  // A zero length factor gives 0, not a division fault.
  SetPdtVal(1, 94, "", 0);
  EXPECT_EQ(Calc_Pipe_Fitting_EqL(1), 0);
}

TEST_F(FittingsTest, EdgeCasesGiveZeroOrLeaveOutWhatCannotBeWorkedOut) {
  ReallocFdt(4);
  put_fitting(1, 2, "ELBOW");  // on the regulator
  put_fitting(2, 3, "ELBOW");  // pipe 3 says it has none
  put_fitting(3, 4, "BAD");    // a row without a diameter
  put_fitting(4, 4, "TEE");
  SetPdtVal(2, 18, "", 1);
  SetPdtVal(4, 18, "", 2);
  EXPECT_EQ(Calc_Pipe_Fitting_EqL(2), 0);
  EXPECT_EQ(Calc_Pipe_Fitting_EqL(3), 0);
  // BAD counts as one of the two but adds nothing: its code (-1) would
  // otherwise shorten the pipe.
  EXPECT_NEAR(Calc_Pipe_Fitting_EqL(4), scaled(20, 4), 1e-3);
  // The table not usable: every link 0.
  Lut_Status()[kLutFitting] = 0;
  EXPECT_EQ(Calc_Pipe_Fitting_EqL(4), 0);
}

TEST_F(FittingsTest, RecalcAllSetsEveryLinkAsThePerLinkWalkDoes) {
  ReallocFdt(6);
  put_fitting(1, 4, "TEE");
  put_fitting(2, 1, "ELBOW");
  put_fitting(3, 2, "ELBOW");
  put_fitting(4, 4, "ELBOW");
  put_fitting(5, -3, "TEE");  // of a deleted pipe
  put_fitting(6, 1, "ELBOW");
  for (auto [r, n] : {std::pair{1, 2}, {2, 1}, {3, 1}, {4, 2}}) SetPdtVal(r, 18, "", n);
  SetPdtVal(3, 19, "", 99);
  Recalc_All_Fitting_EqL();
  EXPECT_NEAR(fitting_pdt(1, 19), 2 * scaled(10, 2), 1e-3);
  EXPECT_EQ(fitting_pdt(2, 19), 0);
  EXPECT_EQ(fitting_pdt(3, 19), 0);
  EXPECT_NEAR(fitting_pdt(4, 19), scaled(20, 4) + scaled(10, 2), 1e-3);
  for (int32_t r = 1; r <= 4; ++r) EXPECT_FLOAT_EQ(static_cast<float>(fitting_pdt(r, 19)), Calc_Pipe_Fitting_EqL(r));
  Lut_Status()[kLutFitting] = 0;
  Recalc_All_Fitting_EqL();
  for (int32_t r = 1; r <= 4; ++r) EXPECT_EQ(fitting_pdt(r, 19), 0);
}

TEST_F(FittingsTest, CopyMakesNewRecordsAndDeleteNegatesTheOwnerWithAJournal) {
  ReallocFdt(3);
  put_fitting(1, 1, "ELBOW");
  put_fitting(2, 3, "TEE");
  put_fitting(3, 1, "TEE");
  // Three asked for, two there: the third new record stays free.
  Copy_Pipe_Fittings(1, 3, 4);
  char b[22] = {};
  ASSERT_EQ(GetFdtVal(0, b, 907), 6);
  EXPECT_EQ(fdt_owner(4), 4);
  EXPECT_EQ(fdt_name(4), "ELBOW");
  EXPECT_EQ(fdt_owner(5), 4);
  EXPECT_EQ(fdt_name(5), "TEE");
  EXPECT_EQ(fdt_owner(6), 0);
  EXPECT_EQ(fdt_owner(1), 1);

  nv::shell::settings_globals().Preferences[4] = 1;
  nv::editor::reset_undo_state();
  nv::editor::Undo_Max_Steps() = 10;
  nv::editor::Undo_Init();
  int16_t step = 1;
  Delete_Pipe_Fittings(1, 2, 1, step);
  EXPECT_EQ(step, 0);
  EXPECT_EQ(fdt_owner(1), -1);
  EXPECT_EQ(fdt_owner(3), -1);
  EXPECT_EQ(fdt_owner(2), 3);
  EXPECT_EQ(fdt_owner(4), 4);
  ASSERT_NE(nv::editor::current_undo_step(), nullptr);
  EXPECT_EQ(nv::editor::current_undo_step()->Fitting_Entries, 2);
}

TEST_F(FittingsTest, TheFittingFileIsReadByTheHeadersVersion) {
  // Two records: owner 7 ELBOW, owner 8 TEE.
  std::string body;
  for (auto [owner, name] : {std::pair<int32_t, const char*>{7, "ELBOW"}, {8, "TEE"}}) {
    Record r(32);
    r.i32(0, owner).field(4, 20, name);
    body += r.bytes;
  }
  struct Case {
    const char* version;
    std::string file;
    int32_t count;
  } cases[] = {{"9.0", body, 2}, {"10.0", std::string("10.0") + body, 2}, {"9.3", body, 0}, {"", body, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    FreeFdt();
    ReallocFdt(0);
    write_header({{90, c.version}});
    tree.write("models/m.fdt", c.file);
    Fdt_File_IO(1, model);
    char b[22] = {};
    ASSERT_EQ(GetFdtVal(0, b, 907), c.count);
    if (c.count) {
      EXPECT_EQ(fdt_owner(1), 7);
      EXPECT_EQ(fdt_name(1), "ELBOW");
      EXPECT_EQ(fdt_owner(2), 8);
      EXPECT_EQ(fdt_name(2), "TEE");
    }
  }
}

TEST_F(FittingsTest, ListAndRowTotalsBeforeAnythingIsStored) {
  // No pipe table: the size text's number is the diameter.
  const std::vector<std::string> names = {"", "ELBOW", "", "TEE", "NOT-THERE"};
  EXPECT_NEAR(Calc_Fitting_List_EqL("4.026", 1, 1, 1, names, 4), scaled(10, 2) + scaled(20, 4), 1e-3);
  EXPECT_EQ(Calc_Fitting_List_EqL("XYZ", 1, 1, 1, names, 4), 0);
  EXPECT_EQ(Calc_Fitting_List_EqL("4.026", 1, 1, 0, names, 4), 0);
  EXPECT_NEAR(Calc_Fitting_Rows_EqL("4.026", 1, 1, 2, {1, 0, 2}), (scaled(10, 2) + scaled(20, 4)) / 2, 1e-3);
  EXPECT_EQ(Calc_Fitting_Rows_EqL("4.026", 1, 1, 1, {}), 0);
  // Row 3 has no diameter: left out.
  EXPECT_NEAR(Calc_Fitting_Rows_EqL("4.026", 1, 1, 1, {3, 2}), scaled(20, 4), 1e-3);
}

}  // namespace
}  // namespace nv::tables::test
