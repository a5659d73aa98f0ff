// Customer load diversity: the customer reduction, each link's statistics
// and the design flows of a chain, worked out by hand from the class
// coefficients.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "solver_fixture.h"

using namespace solver_test;

namespace {

// Cubic feet per cubic metre as the unit table has it: 3.2808399 cubed, a single.
const double kF = static_cast<float>(std::pow(3.2808399200439453, 3));

Cdt customer(int32_t link, int application, double load, int units, float status = 1) {
  Cdt c;
  std::memset(&c, 0, sizeof c);
  c.PipeRecord = link;
  c.NodeLoadApplication = static_cast<int16_t>(application);
  c.LoadPerUnit = static_cast<float>(load);
  c.LoadUnitsFactor = 1;
  c.UnitCount = static_cast<int16_t>(units);
  c.Status = status;
  return c;
}

// Hand statistics of one class-1 group.
struct Stats {
  double mean = 0, variance = 0, fixed = 0, linear = 0;
  double design() const { return mean + std::sqrt(variance) + fixed + linear; }
};
Stats class_1(int units, double q) {
  return {units * q * 0.000999696, units * q * q * 1.5495873211473533e-5, 0, 0};
}

// Source, one pipe, one node; customers on the pipe.
Model one_link(const std::vector<Cdt>& customers, const char* method = "1") {
  Model m;
  m.header.set(42, method);
  m.fixed_node("S", 20);
  m.load_node("A", 0);
  m.pipe(1, 2, 2.067, 100, 4);
  m.customers.insert(m.customers.end(), customers.begin(), customers.end());
  return m;
}

class Diversity : public ::testing::Test {
 protected:
  void TearDown() override { release(); }
};

}  // namespace

TEST_F(Diversity, EachLinkSpreadsItsOwnDesignFlowOnItsEnds) {
  struct Case {
    const char* what;
    std::vector<Cdt> customers;
    double design;  // m3/h
  };
  const Stats one = class_1(1, 100);
  ASSERT_NEAR(one.mean, 0.0999696, 1e-12);
  ASSERT_NEAR(one.variance, 0.15495873211473533, 1e-12);
  const double q2 = 50;
  const double c2_mean = 3 * (q2 * 0.00090624 + 0.1611408);
  const double c2_var = 3 * std::pow(q2 * 0.00305856 + 0.54516, 2);
  const Case cases[] = {
      {"one class-1 customer", {customer(1, 11, 100, 1)}, one.design()},
      {"negative load is its magnitude", {customer(1, 11, -100, 1)}, one.design()},
      {"class 2, three units", {customer(1, 12, q2, 3)}, c2_mean + std::sqrt(c2_var)},
      {"class 2 without units is nothing", {customer(1, 12, q2, 0)}, 0},
      {"inactive customer adds nothing", {customer(1, 11, 100, 1, 0)}, 0},
      {"fixed load in m3/h", {customer(1, 2, 10 * kF, 1)}, 10},
      {"unknown application", {customer(1, 7, 100, 1)}, 0},
      {"class 3",
       {customer(1, 13, 80, 2)},
       2 * 80 * 0.001124304 + std::sqrt(2 * 80.0 * 80 * 2.0789219901126178e-5)},
      {"class 4",
       {customer(1, 14, 80, 2)},
       2 * 80 * 0.00143016 + std::sqrt(2 * 80.0 * 80 * 2.5985527449900883e-5)},
  };
  for (const Case& c : cases) {
    Model m = one_link(c.customers);
    const Outcome o = prepare(m, scratch_model().c_str());
    ASSERT_TRUE(o.prepared()) << c.what;
    EXPECT_EQ(o.customers, 0);
    EXPECT_EQ(o.init_diversity, 0);
    EXPECT_NEAR(inspect("NodeExternalLoad", 2), -kF * c.design / 2, 1e-6) << c.what;
    EXPECT_NEAR(inspect("NodeLoad", 2), -kF * c.design / 2, 1e-6) << c.what;
    release();
  }
}

TEST_F(Diversity, LargeGroupsUseTheLinearRuleUnderMethodTwo) {
  for (const int units : {250, 251}) {
    for (const char* method : {"1", "2"}) {
      // Two customers sharing the units.
      Model m = one_link({customer(1, 11, 40, units - 100), customer(1, 11, 40, 100)}, method);
      ASSERT_TRUE(prepare(m, scratch_model().c_str()).prepared());
      const bool linear = units > 250 && std::strcmp(method, "2") == 0;
      const Stats s = class_1(units, 40);
      const double design = linear ? units * 40 * 0.001246 : s.design();
      EXPECT_NEAR(inspect("NodeExternalLoad", 2), -kF * design / 2, 1e-6) << units << " " << method;
      release();
    }
  }
}

TEST_F(Diversity, ChainCarriesTheDiversifiedFlowOfEverythingBeyond) {
  Model m;
  m.header.set(42, "1");
  m.fixed_node("S", 20);
  m.load_node("N1", 0);
  m.load_node("N2", 0);
  m.load_node("N3", 0);
  m.pipe(1, 2, 2.067, 300, 4);
  m.pipe(2, 3, 2.067, 300, 4);
  m.pipe(3, 4, 2.067, 300, 4);
  const int units[] = {0, 4, 6, 10};
  for (int j = 1; j <= 3; ++j) m.customers.push_back(customer(j, 11, 60, units[j]));
  m.customers.push_back(customer(2, 1, 10 * kF, 1));  // 10 m3/h fixed on link 2
  const Outcome o = solve(m, scratch_model().c_str());
  ASSERT_TRUE(o.prepared());
  EXPECT_EQ(o.diversity, 1);
  EXPECT_FALSE(o.solve_limit);
  for (int j = 1; j <= 3; ++j) {
    Stats beyond;
    for (int k = j; k <= 3; ++k) {
      const Stats s = class_1(units[k], 60);
      beyond.mean += s.mean;
      beyond.variance += s.variance;
    }
    const double fixed = j <= 2 ? 10 : 0;
    const double expected = kF * (beyond.mean + std::sqrt(beyond.variance) + fixed);
    EXPECT_NEAR(m.links[j].FlowRate, expected, 0.05) << "link " << j;
  }
  // The far end takes minus its design value.
  const Stats last = class_1(10, 60);
  EXPECT_NEAR(inspect("NodeExternalLoad", 4), -kF * last.design(), 0.05);
}

TEST_F(Diversity, CustomerFileReadAndBadFiles) {
  TempDir dir;
  const std::string path = dir.path + "/m";
  // Two 214-byte records: a class-1 customer on link 1, then one cut short.
  std::vector<unsigned char> bytes(214 + 100, 0);
  auto put = [&](size_t at, const void* v, size_t n) { std::memcpy(&bytes[at], v, n); };
  const int32_t link = 1;
  const int16_t application = 11, unit_count = 1;
  const float load = 100, factor = 1, status = 1;
  put(24, &link, 4);
  put(28, &application, 2);
  put(30, &load, 4);
  put(44, &factor, 4);
  put(176, &unit_count, 2);
  put(178, &status, 4);
  std::FILE* f = std::fopen((path + ".cdt").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);

  Model m = one_link({});
  ASSERT_TRUE(prepare(m, scratch_model().c_str()).prepared());
  EXPECT_EQ(ReadCustDivData(2, path.c_str(), nullptr), 0);
  EXPECT_EQ(InitDiversity(), 0);
  EXPECT_NEAR(inspect("NodeExternalLoad", 2), -kF * class_1(1, 100).design() / 2, 1e-6);
  // More customers than the file holds read as empty ones.
  EXPECT_EQ(ReadCustDivData(1000, path.c_str(), nullptr), 0);
  EXPECT_EQ(ReadCustDivData(1, (dir.path + "/absent").c_str(), nullptr), -1);
  EXPECT_EQ(ReadCustDivData(-5, path.c_str(), nullptr), 0);
  // A unit count below none, as a file may hold one, is named and not
  // read: its load per unit times the count made the customer a source.
  const int16_t fewer = -5;
  put(176, &fewer, 2);
  f = std::fopen((path + ".cdt").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  EXPECT_EQ(ReadCustDivData(2, path.c_str(), nullptr), NV_CALC_CUSTOMER_FIELD_OUT_OF_RANGE);
  EXPECT_EQ(FreeCattArrays(), 1);
}
