// The units a solve reads from the model's header: a model made without any
// defaults file solves as one made with them, and a header that leaves a
// unit unnamed is refused before the solver reads it as a base unit.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "analysis/solve_driver.h"
#include "analysis/tests/analysis_test_support.h"
#include "base/engineering_helpers.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "solver/tests/solver_hand.h"
#include "store/model/records.h"

namespace nv::analysis::test {
namespace {

std::vector<NodeSpec> tree_nodes() {
  return {{"S", 60, 0, true}, {"A", 0, -10000, false}, {"B", 0, -6000, false}, {"C", 0, -4000, false}};
}
std::vector<PipeSpec> tree_pipes() { return {{1, 2, 1000}, {2, 3, 500}, {2, 4, 800}}; }

class UnitNamesTest : public SolveTest {
 protected:
  // The tests rename the program's units and rewrite its defaults; later
  // suites in this process expect the names they started with.
  void SetUp() override {
    SolveTest::SetUp();
    kept_values_ = nv::shell::model_values();
  }
  void TearDown() override {
    nv::shell::model_values() = kept_values_;
    SolveTest::TearDown();
  }
  std::remove_reference_t<decltype(nv::shell::model_values())> kept_values_;

  struct Solved {
    std::vector<double> pressures, flows;
  };

  // The program's start-up read of its own defaults file, as it finds it.
  static void start_up_defaults() {
    int16_t mode = 2;
    nv::model::Dft_File_IO(mode, "");
    ASSERT_EQ(mode, 2);
  }

  // The tree written as a new model with the header the defaults give it,
  // opened and solved without a unit set by the test.
  Solved solve_new_model(const std::string& name) {
    make_network(name, tree_nodes(), tree_pipes(), false);
    nv::shell::settings_globals().Current_Model = base;
    nv::shell::Open_Model(-1, 1);
    EXPECT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    nv::model::set_hdr_text(65, "pipes");
    nv::model::set_hdr_text(11, "0.01");
    for (int16_t item = 121; item <= 125; ++item) nv::model::set_hdr_text(item, "0");
    load_tables();
    // The fixture writes efficiency and viscosity in base units: here they
    // are in the units both headers name, percent and centipoise (1 cP is
    // 0.000672 lbm/ft-s).
    for (int32_t p = 1; p <= 3; ++p) SetPdtVal(p, 11, "", 100);
    for (int32_t n = 1; n <= 4; ++n) SetNdtVal(n, 317, "", 7.23e-6 / 0.000672);
    Solve_Driver("", 0, 1, 1);
    EXPECT_EQ(solve_globals().Solve_Status, 1) << solve_globals().Solve_Log_Text;
    Solved s;
    char buf[300];
    for (int32_t n = 1; n <= 4; ++n) s.pressures.push_back(GetNdtVal(n, buf, 364));
    for (int32_t p = 1; p <= 3; ++p) s.flows.push_back(GetPdtVal(p, buf, 98));
    // Every flow is Weymouth's of its solved end pressures at 60 F: a
    // temperature read as degrees Rankine would be off by half or more.
    auto absolute = [&](int32_t n) { return GetNdtVal(n, buf, 364) + GetNdtVal(n, buf, 316); };
    const std::vector<PipeSpec> pipes = tree_pipes();
    for (size_t j = 0; j < pipes.size(); ++j) {
      const PipeSpec& p = pipes[j];
      const double pa = absolute(p.from), pb = absolute(p.to);
      const double hand =
          solver_test::hand_flow(4, solver_test::hand_k(4, kPipeInside, p.length), pa * pa, pb * pb);
      EXPECT_NEAR(s.flows[j], hand, 1e-3 * std::fabs(hand) + 0.05) << name << " pipe " << j + 1;
    }
    nv::shell::Drop_Model_Changes();
    nv::shell::Close_Model(1, 0);
    return s;
  }
};

TEST_F(UnitNamesTest, AModelWithoutDefaultsSolvesAsOneWithThem) {
  // With: the program's defaults file names every unit, spelt its own way.
  auto& names = nv::shell::model_values().Unit_Names;
  names = {"Inches", "Cfh",  "Feet",       "Percent",    "Cfh", "Feet",   "Psig",     "Feet",
           "Cfh",    "Feet", "Fahrenheit", "Centipoise", "SG",  "Btu/Cf", "Feet/sec", "Feet"};
  int16_t write = 3;
  nv::model::Dft_File_IO(write, "");
  ASSERT_EQ(write, 3);
  names = {};
  start_up_defaults();
  EXPECT_EQ(names[10], "Fahrenheit");
  const Solved with = solve_new_model("with");

  // Without: no defaults file anywhere, and nothing named before.
  std::filesystem::remove(settings + "dft_cfg.ini");
  names = {};
  start_up_defaults();
  EXPECT_EQ(names[10], "F");
  const Solved without = solve_new_model("without");
  EXPECT_EQ(nv::model::Read_Hdr_File_Value(models + "without.hdr", 3), "F");
  EXPECT_EQ(nv::model::Read_Hdr_File_Value(models + "without.hdr", 1),
            "PSIA");  // the base pressure is absolute

  for (size_t n = 0; n < with.pressures.size(); ++n)
    EXPECT_NEAR(without.pressures[n], with.pressures[n], 1e-4) << "node " << n + 1;
  for (size_t p = 0; p < with.flows.size(); ++p)
    EXPECT_NEAR(without.flows[p], with.flows[p], 1e-3) << "pipe " << p + 1;
  EXPECT_TRUE(take_messages().empty());
}

// A new model's header is the last saved model's (dft_header.ini), its
// items' values from the defaults in the defaults' own units: a new item
// stores each in the unit its header names. After a PD import's save and
// after a metric model's save, a new model's 2-inch pipe of 100 ft at
// 1000 cfh drops as IGT-Improved gives it for the defaults' gas (0.6,
// 0.0107589 cP = 7.23e-6 lbm/ft-s, 60 F, 100 % efficient), written out here.
TEST_F(UnitNamesTest, ANewModelTakesItsDefaultsInTheHeadersUnits) {
  const struct {
    const char* saved;
    std::vector<std::pair<int, std::string>> items;
  } cases[] = {
      {"us", {}},
      {"pd import",
       {{0, "14.73"}, {1, "Psia"}, {2, "60"}, {3, "Fahrenheit"}, {4, "Feet"}, {5, "Lb-sec/Ft2"}}},
      {"metric",
       {{0, "101.5862"},
        {1, "KPa"},
        {2, "15.5556"},
        {3, "Celsius"},
        {4, "Metres"},
        {5, "Pa-Sec"},
        {7, "Decimal"},
        {9, "MJ/M3"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    // The header a save of that model left as the default header.
    std::filesystem::remove(settings + "dft_header.ini");
    nv::model::Load_Default_Header("", settings + "saved.hdr");
    {
      std::ifstream in(settings + "saved.hdr", std::ios::binary);
      std::vector<std::string> lines;
      for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.find('\r')));
      for (const auto& [item, text] : c.items) lines.at(size_t(item) + 1) = text;
      std::ofstream out(settings + "dft_header.ini", std::ios::binary);
      for (const std::string& l : lines) out << l << "\r\n";
    }
    make_network(std::string("new ") + c.saved, {{"S", 10, 0, true}, {"A", 0, -1000, false}}, {{1, 2, 100}},
                 false);
    nv::shell::settings_globals().Current_Model = base;
    nv::shell::Open_Model(-1, 1);
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    nv::model::set_hdr_text(65, "pipes");
    nv::model::set_hdr_text(11, "0.01");
    for (int16_t item = 121; item <= 125; ++item) nv::model::set_hdr_text(item, "0");
    load_tables();
    // The shipped defaults: US units, the values of a first start.
    auto& names = nv::shell::model_values().Unit_Names;
    names = {};
    nv::model::Fill_Missing_Unit_Names(names);
    auto& values = nv::model::defaults_state().Item_Default_Values;
    values = {};
    nv::model::Fill_Missing_Default_Values(values, names);
    values[8] = "1";  // IGT-Improved
    // The items as the program makes them, then the fixture's network.
    for (int32_t n = 1; n <= 2; ++n) {
      nv::editor::Init_Node_Record(n, 0);
      SetNdtVal(n, 301, n == 1 ? "S" : "A", 0);
      SetNdtVal(n, 302, "", n == 1 ? 10 : 0);
      SetNdtVal(n, 303, "", n == 1 ? 0 : 1);
      SetNdtVal(n, 305, "", n == 1 ? 0 : -1000);
      SetNdtVal(n, 306, "", 0);
      SetNdtVal(n, 332, "", 1);  // made, as a new node is once journaled
    }
    nv::editor::Init_Pipe_Record(1, 0, 0);
    SetPdtVal(1, 81, "", 1);
    SetPdtVal(1, 82, "", 2);
    SetPdtVal(1, 7, kPipeCode, 0);
    SetPdtVal(1, 9, "", 100);
    SetPdtVal(1, 10, "FT", 0);
    SetPdtVal(1, 94, "", 1);
    SetPdtVal(1, 32, "", 1);
    Solve_Driver("", 0, 1, 1);
    ASSERT_EQ(solve_globals().Solve_Status, 1) << solve_globals().Solve_Log_Text;
    char buf[300];
    const double patm = nv::shell::Node_Atmosphere_Psi(1), p1 = 10 + patm;
    const double K = solver_test::hand_k(1, kPipeInside, 100, 1, 0.0007, 0.6, 7.23e-6, 519.67);
    const double p2 = std::sqrt(p1 * p1 - std::pow(1000 / K, 1 / solver_test::hand_n(1)));
    EXPECT_NEAR(GetNdtVal(1, buf, 364) - GetNdtVal(2, buf, 364), p1 - p2, 1e-4);
    nv::shell::Drop_Model_Changes();
    nv::shell::Close_Model(1, 0);
  }
  std::filesystem::remove(settings + "dft_header.ini");
}

TEST_F(UnitNamesTest, AHeaderThatLeavesAUnitUnnamedIsRefused) {
  const struct {
    int16_t item;
    const char* value;
    int16_t other_item;  // an item the unit matters under, with its value
    const char* other_value;
    bool sizing;
    bool refused;
  } cases[] = {
      {3, "", 0, "", false, true},
      {3, "   ", 0, "", false, true},
      {3, "Q-Scale", 0, "", false, true},
      {3, "rankine", 0, "", false, false},
      {1, "", 0, "", false, true},
      {4, "", 0, "", false, true},
      {5, "", 0, "", false, true},
      {7, "", 0, "", false, true},
      {9, "", 0, "", false, true},
      {12, "", 0, "", false, true},
      {19, "", 0, "", false, true},
      // Insulation thickness: only when temperatures are calculated.
      {25, "", 28, "1", false, true},
      {25, "", 28, "0", false, false},
      // The velocity limit's unit: only for a sizing run with a limit.
      {46, "", 45, "20", true, true},
      {46, "", 45, "20", false, false},
      {46, "", 45, "0", true, false},
  };
  make_network("tree", tree_nodes(), tree_pipes());
  const std::string before = store_bytes();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " '" + c.value + "'" + (c.sizing ? " sizing" : ""));
    const std::string keep = nv::model::Get_Hdr_Text(c.item);
    const std::string keep_other = c.other_item ? nv::model::Get_Hdr_Text(c.other_item) : "";
    nv::model::set_hdr_text(c.item, c.value);
    if (c.other_item) nv::model::set_hdr_text(c.other_item, c.other_value);
    nv::model::set_hdr_text(98, "On Old Day");
    take_messages();
    EXPECT_EQ(First_Unnamed_Unit(c.sizing), c.refused ? c.item : 0);
    if (c.refused) {
      nv::model::set_hdr_text(33, c.sizing ? "1" : "0");
      Solve_Driver("", 0, c.sizing ? 0 : 1, 1);
      const std::string text = unnamed_unit_text(c.item);
      const auto messages = take_messages();
      ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
      EXPECT_EQ(messages[0], text);
      const auto lines = log_lines();
      ASSERT_GE(lines.size(), 3u);
      EXPECT_EQ(lines[2], "   " + text) << solve_globals().Solve_Log_Text;
      EXPECT_EQ(solve_globals().Solve_Log_Text.find("Iteration"), std::string::npos);
      EXPECT_EQ(nv::model::Get_Hdr_Text(98), "On Old Day");
      EXPECT_EQ(store_bytes(), before);
    }
    nv::model::set_hdr_text(c.item, keep);
    if (c.other_item) nv::model::set_hdr_text(c.other_item, keep_other);
  }
  EXPECT_EQ(unnamed_unit_text(3), "The Temperature Unit Of The Model Is Not Named - Model Not Solved...");
  // Named again, the model solves.
  Solve_Driver("", 0, 1, 1);
  EXPECT_EQ(solve_globals().Solve_Status, 1) << solve_globals().Solve_Log_Text;
  EXPECT_TRUE(take_messages().empty());
}

}  // namespace
}  // namespace nv::analysis::test
