// UK diversity against the coefficients written out here, and the UK
// fitting lengths at their band edges.
#include <cmath>
#include <fstream>

#include "analysis/design/tests/design_test_support.h"
#include "analysis/design/uk_diversity.h"
#include "analysis/design/uk_fittings.h"
#include "model/header_file.h"

namespace nv::analysis::design::test {
namespace {

using DiversityTest = DesignTest;

// A header whose diversity method (item 42) is the one given, read into the store.
void header_with_method(const std::string& method) {
  const std::string base = nv::data::test::att_fixture_folder() + "diversity";
  std::ofstream f(base + ".hdr", std::ios::binary);
  f << "NV10.0\r\n";
  for (int i = 0; i < 201; ++i) f << (i == 42 ? method : std::string()) << "\r\n";
  f.close();
  ASSERT_EQ(nv::model::Hdr_File_IO(4, base), 0);
}
constexpr double F = 35.314667;  // cubic feet in a cubic metre

double div(int16_t type, double A, float n, int16_t method) { return Calc_UK_Diversity(type, A, n, method); }

TEST_F(DiversityTest, PublishedCoefficients) {
  EXPECT_NEAR(div(11, 1000, 1, 1), 174.319, 1e-3);
  EXPECT_NEAR(div(11, 1000, 1, 1), (3.93648 + 0.999696) * F, 1e-3);
  EXPECT_NEAR(div(11, 1000, 10, 1), 79.265, 1e-3);
  EXPECT_NEAR(div(11, 1000, 250, 2), 44.096, 1e-3);
  EXPECT_NEAR(div(11, 1000, 251, 2), 44.002, 1e-3);
  EXPECT_NEAR(div(11, 1000, 1000, 1), (3.93648 / std::sqrt(1000.0) + 0.999696) * F, 1e-3);
  EXPECT_NEAR(div(12, 0, 4, 1), 15.317, 1e-3);
  EXPECT_NEAR(div(12, 0, 181, 2), 0.2 * F, 1e-4);
  EXPECT_NEAR(div(12, 0, 180, 2), (19.25 * 0.02832 / std::sqrt(180.0) + 5.69 * 0.02832) * F, 1e-3);
  EXPECT_NEAR(div(13, 500, 201, 2), 0.0014443 * 500 * F, 1e-3);
  // Type 14 never caps.
  EXPECT_NEAR(div(14, 500, 5000, 2), div(14, 500, 5000, 1), 1e-9);
  EXPECT_EQ(div(15, 500, 3, 1), 0);
  EXPECT_EQ(div(11, 500, 0, 0), 0);
  EXPECT_EQ(div(11, 500, -2, 0), 0);
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
}

TEST_F(DiversityTest, TheRootFormulaAtTheCapMeetsTheLargeEstateLoad) {
  struct Case {
    int16_t type;
    float cap;
  } cases[] = {{11, 250}, {12, 180}, {13, 200}};
  for (const Case& c : cases) {
    const double at = div(c.type, 1000, c.cap, 2), above = div(c.type, 1000, c.cap + 1, 2);
    EXPECT_NEAR(at / above, 1.0, 0.003) << c.type;
  }
}

TEST_F(DiversityTest, NoMethodGivesOneMessageAndZero) {
  int16_t method = -1;  // the model's: none in the header
  const float one = 1;
  EXPECT_EQ(Calc_UK_Diversity(11, 1000, one, method), 0);
  EXPECT_EQ(method, 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Select A Diversity Calculation Method..."});
  // The model's method is read from the header and written back.
  header_with_method("2");
  method = -1;
  const float n = 251;
  EXPECT_NEAR(Calc_UK_Diversity(11, 1000, n, method), 44.002, 1e-3);
  EXPECT_EQ(method, 2);
}

TEST_F(DiversityTest, CustomerHourlyLoad) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 1);
  SetCdtVal(1, 426, "", 1);
  SetCdtVal(1, 403, "", 2);
  SetCdtVal(1, 421, "", 3);
  SetCdtVal(1, 404, "", -40);
  SetCdtVal(1, 444, "", 1);
  char t[8] = {};
  const double per = GetCdtVal(1, t, 445);
  ASSERT_NE(per, 0);
  EXPECT_NEAR(Calc_Cust_Hourly_Load(1), std::fabs(3 * per), 1e-9);
  SetCdtVal(1, 426, "", 0);
  EXPECT_EQ(Calc_Cust_Hourly_Load(1), 0);
  SetCdtVal(1, 426, "", 1);
  SetCdtVal(1, 403, "", 12);
  EXPECT_EQ(Calc_Cust_Hourly_Load(1), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Select A Diversity Calculation Method..."});
  // Within a pass the message shows once, however many customers ask.
  {
    const DiversityMessageOnce once;
    for (int i = 0; i < 3; ++i) Calc_Cust_Hourly_Load(1);
  }
  EXPECT_EQ(messages().size(), 1u);
}

TEST_F(DiversityTest, ADiversifiedCustomersUnitsAreOneEstate) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 1);
  header_with_method("1");
  SetCdtVal(1, 426, "", 1);
  SetCdtVal(1, 403, "", 11);
  SetCdtVal(1, 421, "", 10);
  SetCdtVal(1, 404, "", 800);
  SetCdtVal(1, 444, "", 1);
  char t[8] = {};
  const double A = GetCdtVal(1, t, 445);
  // Ten dwellings: ten times the load of one in an estate of ten.
  ASSERT_GT(A, 0);
  EXPECT_NEAR(Calc_Cust_Hourly_Load(1), 10 * div(11, A, 10, 1), 1e-6);
}

// Lengths in metres at a diameter in mm, through the inch and foot units.
float eql(int16_t code, double mm) { return UK_Fitting_EqL(code, float(mm * 0.03937)) / 3.28084f; }

TEST(UkFittings, BandEdgesInSinglePrecision) {
  struct Case {
    int16_t code;
    double mm, metres;
  } cases[] = {
      {1, 25.9, 2},    {1, 26, 4},       {2, 300, 4},      {13, 25, 0},     {13, 25.01, 1.95},
      {13, 25.40005, 1.95}, {3, 158.9, 10.5}, {3, 159, 14.5},  {91, 159, 10.5}, {91, 160, 14.5},
      {108, 60, 0},    {108, 30, 0.45},  {10, 26, 0},      {11, 25, 3.25},  {12, 26, 0},
      {14, 26, 0},     {17, 26, 0},      {18, 26, 0},      {3, 291, 31},    {3, 290, 25},
      {90, 312, 14.5}, {90, 311, 10.5},  {107, 90, 1.5},   {107, 120, 1.2}, {104, 50, 0.3},
      {15, 111, 14.4}, {16, 60, 5.5},    {21, 26, 4.68},   {22, 25, 4.45},  {105, 10, 2.5},
      {112, 79, 1},    {8, 30, 0},       {9, 30, 0},       {20, 30, 0},     {92, 30, 0},
      {109, 30, 0},    {113, 30, 0},     {-3, 30, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(eql(c.code, c.mm), c.metres, 1e-4) << c.code << " at " << c.mm;
  // One inch reads 25.40005 mm: code 13 has switched, code 1 has not.
  EXPECT_NEAR(UK_Fitting_EqL(13, 1.0f), 1.95 * 3.28084, 1e-3);
  EXPECT_NEAR(UK_Fitting_EqL(1, 1.0f), 2 * 3.28084, 1e-3);
  // A fitting listed on a segment is asked for with its code plus 100.
  EXPECT_NEAR(UK_Fitting_EqL(3 + 100, 1.0f), 0.5 * 3.28084, 1e-3);
}

}  // namespace
}  // namespace nv::analysis::design::test
