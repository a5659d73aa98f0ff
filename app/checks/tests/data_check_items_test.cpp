// The node, connectivity, customer and flow-balance steps on small models
// built by hand, and the connectivity repair.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/shell_globals.h"
#include "checks/SetDataCheck.h"
#include "editing/undo_restore.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/editor_state.h"
#include "model/header_file.h"
#include "model/tests/model_test_support.h"

namespace nv::checks::test {
namespace {

using nv::model::test::read_file;
using nv::model::test::TempFolder;
using nv::model::test::write_file;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0, e = 0;
  while ((e = text.find("\r\n", at)) != std::string::npos) out.push_back(text.substr(at, e - at)), at = e + 2;
  return out;
}
bool has(const std::vector<std::string>& l, const std::string& s) {
  return std::find(l.begin(), l.end(), s) != l.end();
}

class CheckItems : public nv::editor::test::EditTest {
 protected:
  TempFolder tmp;
  void SetUp() override {
    EditTest::SetUp();
    reset_data_check_run();
    nv::shell::settings_globals().Current_Model = tmp / "m";
    nv::editor::view_state().Coord_Tolerance = 0.001f;
    write_file(tmp / "h.hdr", "tag\r\n14.73\r\nPSIA\r\n60\r\n");
  }
  void header() { HdrIo((tmp / "h.hdr").c_str(), "", 1); }
  // One run with the given switches on and options selected.
  std::vector<std::string> run(const std::vector<int>& on, const std::vector<int>& options = {}) {
    SetDataCheck d;
    for (int i = 0; i < kSwitches; ++i)
      d.CK[size_t(i)]->setChecked(std::find(on.begin(), on.end(), i) != on.end());
    for (int i : options) d.LST[0]->item(i)->setSelected(true);
    nv::platform::script_answers({NV_ID_NO});
    d.CMD_CHECK_Click();
    messages();
    return lines(read_file(tmp / "m.dck"));
  }
  static void node(int32_t n, const std::string& name, int16_t p_known, int16_t l_known) {
    SetNdtVal(n, 301, name.c_str(), 0);
    SetNdtVal(n, 303, "", p_known);
    SetNdtVal(n, 306, "", l_known);
    SetNdtVal(n, 302, "", 50);
    SetNdtVal(n, 314, "", 60);
    SetNdtVal(n, 362, "", 1);
    SetNdtVal(n, 363, "", 1);
    SetNdtVal(n, 318, "", 0.6);
    SetNdtVal(n, 316, "", 14.73);  // its atmosphere entered, as a solved model's nodes hold it
  }
};

TEST_F(CheckItems, Nodes) {
  // 0.1 apart is no duplicate, 0.0999 is; the same name is.
  nv::editor::test::make_model({{0, 0}, {0.1, 0}, {0.1999, 0}, {50, 0}, {60, 0}, {70, 0}}, {});
  header();
  node(1, "A", 0, 1);
  node(2, "B", 1, 0);
  node(3, "C", 1, 0);
  node(4, "A", 1, 0);
  node(5, "", 1, 0);
  node(6, "F", 1, 1);
  SetNdtVal(6, 302, "", 1e9);   // unknown: never range-tested
  SetNdtVal(1, 302, "", 0.01);  // at the minimum: passes
  SetNdtVal(2, 318, "", 0.65);  // a second gravity
  SetNdtVal(4, 308, "", 1);
  const auto l = run({2}, {2});
  EXPECT_FALSE(has(l, "Node: B, Record 2,  Duplicate Location With Node A"));
  EXPECT_TRUE(has(l, "Node: C, Record 3,  Duplicate Location With Node B"));
  EXPECT_TRUE(has(l, "Node: A, Record 4,  Has Duplicate Node Name Value"));
  EXPECT_TRUE(has(l, "Node: A, Record 4, Base Load Turned 'Off'"));
  EXPECT_TRUE(has(l, "Node: Record 5 Has No Name"));
  EXPECT_TRUE(has(l, "Node: F, Record 6, Has Two Unknown Values"));
  EXPECT_FALSE(has(l, "Node: F, Record 6, Pressure Appears High"));
  // Knowns 1 (node 1 pressure) + 4 loads of B, C, A = 4 ... counted by hand:
  // A(0,1): 1 known 1 unknown; B, C, A(4): 1 and 1 each; F: 2 unknown.
  EXPECT_TRUE(has(l, "Node: Knowns (4) Not Equal To Unknowns (6)"));
  EXPECT_TRUE(has(l, "Node: Multiple Specific Gravity Values Found"));
  EXPECT_EQ(l.back(), "Node: Multiple Specific Gravity Values Found");  // no "No Errors Found" after findings
  char b[8] = {};
  EXPECT_EQ(GetNdtVal(3, b, 367), 4);
  EXPECT_EQ(GetNdtVal(2, b, 367), 0);
  nv::editor::CMD_Undo();  // the flags of the run, one step
  EXPECT_EQ(GetNdtVal(3, b, 367), 0);
}

// An elevation past the atmosphere formula's range (its zero at 56,267 ft
// under method 6) is named as the solve refuses it; one given absolute
// needs no atmosphere.
TEST_F(CheckItems, NodesPastTheAtmosphereFormula) {
  nv::editor::test::make_model({{0, 0}, {10, 0}, {20, 0}}, {});
  header();
  for (int32_t n = 1; n <= 3; ++n) node(n, "N" + std::to_string(n), 1, 0), SetNdtVal(n, 316, "", 0);
  SetNdtVal(1, 345, "", 60000);
  SetNdtVal(2, 345, "", 60000);
  SetNdtVal(2, 304, "PSIA", 0);
  nv::model::header_globals().Patm_Method = 6;
  const auto l = run({2}, {2});
  EXPECT_TRUE(has(l, "Node: N1, Record 1, No Atmospheric Pressure At This Elevation"))
      << ::testing::PrintToString(l);
  for (const auto& s : l) EXPECT_EQ(s.rfind("Node: N2, Record 2, No Atmospheric", 0), std::string::npos) << s;
  for (const auto& s : l) EXPECT_EQ(s.rfind("Node: N3, Record 3, No Atmospheric", 0), std::string::npos) << s;
}

// An entered atmosphere or a given pressure no law can take is named as the
// solve refuses it (3e38 solved every node to 3e38); the bounds pass. An
// unknown pressure is a start only, but one past what the field holds is
// refused by the solve and named at open, and the check names it too.
TEST_F(CheckItems, AtmospheresAndPressuresPastTheirRanges) {
  nv::editor::test::make_model({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}}, {});
  header();
  for (int32_t n = 1; n <= 6; ++n) node(n, "N" + std::to_string(n), n <= 4 ? 0 : 1, n <= 4 ? 1 : 0);
  nv::model::header_globals().Patm_Method = 0;  // "None": the nodes' own
  SetNdtVal(1, 316, "", 3e38);
  SetNdtVal(2, 316, "", -1);
  // As a file may hold them: the setters refuse a pressure past the laws'.
  GetNdtAddress()[3].Pressure = 3e38f;
  SetNdtVal(4, 302, "", 100000);  // the bound itself
  SetNdtVal(4, 316, "", 30);
  GetNdtAddress()[5].Pressure = 3e38f;  // unknown: a start the solve finds
  const auto l = run({2}, {2});
  EXPECT_TRUE(has(l, "Node: N1, Record 1, Atmospheric Pressure Out Of Range")) << ::testing::PrintToString(l);
  EXPECT_TRUE(has(l, "Node: N2, Record 2, Atmospheric Pressure Out Of Range"));
  EXPECT_TRUE(has(l, "Node: N3, Record 3, Pressure Out Of Range"));
  EXPECT_TRUE(has(l, "Node: N5, Record 5, Pressure Out Of Range"));
  // Said once: not again as a pressure that appears high or low.
  for (const auto& s : l) EXPECT_EQ(s.find("Record 3, Pressure Appears"), std::string::npos) << s;
  for (const auto& s : l) {
    EXPECT_EQ(s.find("N4, Record 4, Pressure Out"), std::string::npos) << s;
    EXPECT_EQ(s.find("N4, Record 4, Atmospheric Pressure Out"), std::string::npos) << s;
    EXPECT_EQ(s.find("N6, Record 6, Atmospheric"), std::string::npos) << s;
  }
}

// Places no grid index holds: a model's own coordinates past any whole
// number, one that is not a number, and state-plane feet under a tolerance
// of 0 (cells of 1e-12 would pass 64 bits there). Duplicates are still found
// by their distance; a place that is not a number is near nothing.
TEST_F(CheckItems, DuplicateLocationsPastTheGrid) {
  const double nan = std::nan("");
  for (const float tolerance : {0.001f, 0.0f}) {
    nv::editor::view_state().Coord_Tolerance = tolerance;
    nv::editor::test::make_model(
        {{1, 0}, {2, 0}, {3, 0}, {nan, 5}, {nan, 5}, {9.3e6, 9.3e6}, {9.3e6, 9.3e6}, {2e7, -2e7}}, {});
    header();
    for (int32_t n = 1; n <= 8; ++n) node(n, "N" + std::to_string(n), 1, 0);
    // Places past the store's range and no number, as a file may hold them:
    // the setters refuse them.
    GetNdtAddress()[1].X = GetNdtAddress()[2].X = 1e300;
    GetNdtAddress()[3].X = -1e300, GetNdtAddress()[3].Y = 1e300;
    GetNdtAddress()[4].X = GetNdtAddress()[5].X = nan;
    const auto l = run({2}, {2});
    EXPECT_TRUE(has(l, "Node: N2, Record 2,  Duplicate Location With Node N1")) << tolerance;
    EXPECT_TRUE(has(l, "Node: N7, Record 7,  Duplicate Location With Node N6")) << tolerance;
    for (const char* n : {"N3, Record 3", "N4, Record 4", "N5, Record 5", "N8, Record 8"})
      EXPECT_FALSE(std::any_of(l.begin(), l.end(),
                               [&](const std::string& s) {
                                 return s.rfind(std::string("Node: ") + n + ",  Duplicate Location", 0) == 0;
                               }))
          << n << " " << tolerance;
  }
}

TEST_F(CheckItems, ConnectivityAndItsRepair) {
  // Node 1 with five ends (two parallel pipes to 2), a self-loop at 3, a
  // dead end at 7 with no load, node 8 alone.
  nv::editor::test::make_model({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}, {70, 0}},
                               {{1, 2}, {1, 2}, {1, 4}, {1, 5}, {1, 6}, {3, 3}, {6, 7}, {4, 5}, {2, 3}});
  header();
  for (int32_t n = 1; n <= 8; ++n) node(n, "N" + std::to_string(n), 1, 0);
  SetNdtVal(7, 306, "", 0);
  SetPdtVal(4, 17, "", 5);  // another facility at node 1
  const auto l = run({3});
  EXPECT_TRUE(has(l, "Connectivity: Node N1, Is Connected To More Than Four Pipes"));
  EXPECT_EQ(std::count_if(l.begin(), l.end(),
                          [](const std::string& s) {
                            return s.rfind("Connectivity: Node N1, Is Connected To Node ", 0) == 0;
                          }),
            5);
  EXPECT_TRUE(has(l, "Connectivity: Node N1, Connected To Node N2 More Than Once"));
  EXPECT_FALSE(has(l, "Connectivity: Node N2, Connected To Node N1 More Than Once"));
  EXPECT_EQ(std::count(l.begin(), l.end(), "Connectivity: Node N3, Is Connected To Itself"), 2);
  EXPECT_TRUE(has(l, "Connectivity: Node N1, Connected To Pipes With Different Facility Types"));
  EXPECT_TRUE(has(l, "Connectivity: Node N8, Is Not Connected To Any Pipes"));
  EXPECT_TRUE(has(l, "Connectivity: Node N7, Dead End Node With No Load"));
  EXPECT_FALSE(has(run({3}, {3}), "Connectivity: Node N7, Dead End Node With No Load"));
  // The repair: two corrupted pipes, node 8 deleted, one undo step.
  SetPdtVal(7, 82, "", 99);
  SetPdtVal(8, 81, "", -3);
  SetPdtVal(8, 82, "", 0);
  messages();
  Check_Connectivity();
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "Connectivity Checked -  2 Pipes Were Found With Corrupted Node Numbers..."});
  char b[8] = {};
  EXPECT_EQ(GetPdtVal(7, b, 82), 0);
  EXPECT_EQ(GetPdtVal(8, b, 81), 0);
  EXPECT_LT(int16_t(GetNdtChanged(8)), 0);
  EXPECT_LT(int16_t(GetNdtChanged(7)), 0);  // used only by the pipe whose end was cut
  nv::editor::CMD_Undo();
  EXPECT_EQ(GetPdtVal(7, b, 82), 99);
  EXPECT_EQ(GetPdtVal(8, b, 81), -3);
  EXPECT_GE(int16_t(GetNdtChanged(8)), 0);
}

TEST_F(CheckItems, RepairOfASoundModel) {
  nv::editor::test::make_model({{0, 0}, {10, 0}, {20, 0}}, {{1, 2}});
  messages();
  Check_Connectivity();
  EXPECT_EQ(messages(), std::vector<std::string>{"Connectivity Checked - No Errors Found..."});
  EXPECT_LT(int16_t(GetNdtChanged(3)), 0);                      // no pipe uses it
  EXPECT_EQ(nv::editor::current_undo_step()->Pipe_Entries, 0);  // nothing corrected, nothing journalled
  nv::editor::CMD_Undo();
  EXPECT_GE(int16_t(GetNdtChanged(3)), 0);
}

TEST_F(CheckItems, Customers) {
  nv::editor::test::make_model({{0, 0}, {100, 0}, {0, 50}, {100, 50}}, {{1, 2}, {3, 4}}, 5);
  ResetPipeFacSettings(1, 2, 0, "PSIG", 0);
  header();
  for (int32_t c = 1; c <= 5; ++c) {
    SetCdtVal(c, 433, "", 1), SetCdtVal(c, 444, "", 1), SetCdtVal(c, 421, "", 1), SetCdtVal(c, 404, "", -10);
    SetCdtVal(c, 426, "", 1), SetCdtVal(c, 406, "", 50), SetCdtVal(c, 407, "", 5);
  }
  SetCdtVal(1, 422, "K", 0), SetCdtVal(2, 422, "K", 0), SetCdtVal(3, 422, "k", 0), SetCdtVal(4, 422, "K", 0);
  SetCdtVal(4, 406, "", 51);                                                        // elsewhere
  SetCdtVal(5, 406, "", 50), SetCdtVal(5, 407, "", 45), SetCdtVal(5, 422, "E", 0);  // nearer pipe 2
  SetCdtVal(4, 421, "", 0);
  SetCdtVal(5, 404, "", 5);
  const auto l = run({4, 6, 7}, {0});
  EXPECT_TRUE(has(l, "Customer: Record 2, Duplicate Location With Customer Record 1"));
  EXPECT_TRUE(has(l, "Customer: Record 3, Duplicate Location With Customer Record 1"));
  EXPECT_TRUE(has(l, "Customer: Record 3, Duplicate Location With Customer Record 2"));
  EXPECT_TRUE(has(l, "Customer: Record 2, Duplicate Link ID Number With Customer Record 1"));
  EXPECT_FALSE(has(l, "Customer: Record 3, Duplicate Link ID Number With Customer Record 1"));  // "k"
  EXPECT_TRUE(has(l, "Customer: Record 4, Duplicate Link ID Number With Customer Record 2"));
  EXPECT_TRUE(has(l, "Customer: Record 4, Invalid Unit Count Value"));
  EXPECT_TRUE(has(l, "Customer: Record 5, Positive Load (Supply) Value"));
  EXPECT_TRUE(has(l, "Customer: Record 5, Closest Main Not Assigned"));
  EXPECT_FALSE(has(l, "Customer: Record 1, Closest Main Not Assigned"));
  // Only the redundancy tests: no data lines.
  const auto r = run({6});
  EXPECT_FALSE(has(r, "Customer: Record 4, Invalid Unit Count Value"));
  EXPECT_TRUE(has(r, "Customer: Record 2, Duplicate Link ID Number With Customer Record 1"));
}

TEST_F(CheckItems, FlowBalance) {
  // Five nodes: 1 -> 2 -> 3, 2 -> 4, 5 alone with a load; flows set by hand.
  nv::editor::test::make_model({{0, 0}, {10, 0}, {20, 0}, {10, 10}, {50, 50}},
                               {{1, 2}, {2, 3}, {2, 4}, {4, 4}});
  // Items 11 and 12: the convergence tolerance, 2 CFH.
  write_file(tmp / "h.hdr", std::string("tag\r\n14.73\r\nPSIA\r\n60\r\n") +
                                "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n" + "2\r\nCFH\r\n");
  header();
  for (int32_t n = 1; n <= 5; ++n) {
    node(n, "N" + std::to_string(n), 1, 0);
    SetNdtVal(n, 309, "CFH", 0);
    SetNdtVal(n, 307, "", 0);  // loads as stored, no design factor
  }
  // Flows in CFH with a factor of 1: the flow in base units is the same.
  for (int32_t p = 1; p <= 4; ++p) SetPdtVal(p, 97, "", 1);
  SetPdtVal(1, 12, "", 100), SetPdtVal(2, 12, "", 60), SetPdtVal(3, 12, "", 37), SetPdtVal(4, 12, "", 500);
  SetNdtVal(3, 305, "", -60);  // takes what arrives: balanced
  SetNdtVal(4, 305, "", -35);  // 37 arrives, 35 taken: 2, at the threshold
  SetNdtVal(5, 305, "", 7);    // no pipes: its load
  SetNdtVal(2, 363, "", 0);    // no load unit: no line
  auto balance_lines = [this] {
    std::vector<std::string> found;
    for (const auto& s : run({5}))
      if (s.rfind("Large Flow Balance Error: Node ", 0) == 0 || s.rfind("The Model Is Not Solved", 0) == 0)
        found.push_back(s.substr(0, 3) == "The" ? s : s.substr(31, 2));
    return found;
  };
  // Unsolved: the flows mean nothing, and the report says so instead.
  nv::shell::helper_globals().Solution_Current = 0;
  EXPECT_EQ(balance_lines(),
            std::vector<std::string>{"The Model Is Not Solved - Solve It To Check Flow Balance Errors"});
  nv::shell::helper_globals().Solution_Current = 1;
  // Node 1: 100 leaves (-100); 4: 37 - 35 = 2 (equal to the threshold); 5: 7.
  EXPECT_EQ(balance_lines(), (std::vector<std::string>{"N1", "N4", "N5"}));
}

// The note that the model is not solved says what the step could not
// check; it is no finding, so a model with none is told it has no errors.
TEST_F(CheckItems, AnUnsolvedCleanModelHasNoErrors) {
  nv::editor::test::make_model({{0, 0}, {10, 0}}, {{1, 2}});
  header();
  node(1, "N1", 0, 1);
  node(2, "N2", 1, 0);
  nv::shell::helper_globals().Solution_Current = 0;
  SetDataCheck d;
  for (int i = 0; i < kSwitches; ++i) d.CK[size_t(i)]->setChecked(i == 5);
  nv::platform::script_answers({NV_ID_NO});
  d.CMD_CHECK_Click();
  EXPECT_EQ(messages(), std::vector<std::string>{"No Errors Were Encountered..."});
  EXPECT_TRUE(has(lines(read_file(tmp / "m.dck")),
                  "The Model Is Not Solved - Solve It To Check Flow Balance Errors"));
  EXPECT_EQ(data_check_run().Errors_Found, 0);
  // A finding beside the note still asks to view the report.
  nv::shell::helper_globals().Solution_Current = 1;
  SetNdtVal(2, 305, "", 500);  // a load no flow brings: out of balance
  SetDataCheck again;
  for (int i = 0; i < kSwitches; ++i) again.CK[size_t(i)]->setChecked(i == 5);
  nv::platform::script_answers({NV_ID_NO});
  again.CMD_CHECK_Click();
  EXPECT_EQ(messages(), std::vector<std::string>{"Errors Were Encountered - View Data Check Report?"});
}

}  // namespace
}  // namespace nv::checks::test

namespace nv::checks::test {
namespace {

TEST_F(CheckItems, ManyCustomersAtOnePlaceNameTenEach) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 30);
  header();
  const auto l = run({7});
  const auto lines30 = std::count_if(l.begin(), l.end(), [](const std::string& s) {
    return s.rfind("Customer: Record 30, Duplicate Location With Customer Record", 0) == 0;
  });
  EXPECT_EQ(lines30, 10);
  EXPECT_TRUE(has(l, "Customer: Record 30, Duplicate Location With Customer Record 1"));
}

}  // namespace
}  // namespace nv::checks::test

namespace nv::checks::test {
namespace {

// What the open names and the solve refuses, as a model's files may hold it
// (the setters refuse each): the data check said nothing of a length that
// is no number and only "Load Appears High" of a base load of 1e30. Each
// field past the store's table is named in the open's words, once.
TEST_F(CheckItems, EveryValueTheTableRefusesIsNamed) {
  nv::editor::test::make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}, {500, 0}},
                               {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}, 2);
  ResetPipeFacSettings(1, 5, 0, "PSIG", 0);
  header();
  for (int32_t n = 1; n <= 6; ++n) node(n, "N" + std::to_string(n), n == 1 ? 0 : 1, n == 1 ? 1 : 0);
  for (int32_t c = 1; c <= 2; ++c)
    SetCdtVal(c, 433, "", 1), SetCdtVal(c, 444, "", 1), SetCdtVal(c, 421, "", 1), SetCdtVal(c, 404, "", -10),
        SetCdtVal(c, 426, "", 1);
  Ndt* nodes = GetNdtAddress();
  Pdt* links = GetPdtAddress();
  Cdt* customers = GetCdtAddress();
  nodes[2].LoadBase = 1e30f;
  nodes[3].Temperature = std::nanf("");
  nodes[4].Viscosity = -std::numeric_limits<float>::infinity();
  links[1].Length = std::nanf("");
  links[2].Roughness = -1;
  links[3].HydraulicType = 3;  // a valve open past 100 %
  links[3].Length = 150;
  links[4].Length = -5;  // said by the check's own words
  customers[2].LoadPerUnit = 1e30f;
  customers[2].Status = 1e9f;
  const auto l = run({0, 2, 4}, {0, 2});
  for (const char* f : {"Node: N2, Record 2, Load - Base Out Of Range", "Node: N3, Record 3, Temperature Is Not A Number",
                        "Node: N4, Record 4, Viscosity Out Of Range", "Pipe: Record 1, N1 to N2, Length Is Not A Number",
                        "Pipe: Record 2, N2 to N3, Roughness Out Of Range",
                        "Pipe: Record 3, N3 to N4, Valve Opening Out Of Range",
                        "Pipe: Record 4, N4 to N5, Invalid Length",
                        "Customer: Record 2, Load Per Unit Out Of Range", "Customer: Record 2, Status Out Of Range"})
    EXPECT_TRUE(has(l, f)) << f << "\n" << [&] {
      std::string all;
      for (const auto& s : l) all += s + "\n";
      return all;
    }();
  for (const auto& s : l) {
    EXPECT_EQ(s.find("Record 4, N4 to N5, Length Out Of Range"), std::string::npos) << s;
    EXPECT_EQ(s.find("Record 1, Load Per Unit Out Of Range"), std::string::npos) << s;
  }
  // Each once: a base load past the table is not also a load that appears high.
  EXPECT_EQ(std::count(l.begin(), l.end(), "Pipe: Record 1, N1 to N2, Length Is Not A Number"), 1);
  for (const auto& s : l) EXPECT_EQ(s.find("Record 2, Load Appears"), std::string::npos) << s;
}

}  // namespace
}  // namespace nv::checks::test
