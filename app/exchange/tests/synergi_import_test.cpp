// The model-database import on tables held in memory: header values, the
// equation map, node tables matched to their nodes by ID in any row order,
// gravity 0 passed over, TRUE and FALSE in any case, element types,
// diameters from the outside and the wall, regulators and set pressures,
// graphic points put in sequence, one undo step; a version it refuses and
// a missing table or field failing clearly with the database closed. And,
// when one is provided, a real model database.
#include "exchange/other/synergi_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/model_io.h"
#include "editing/undo_restore.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/tests/record_values.h"
#include "model/defaults_file.h"
#include "model/tests/model_test_support.h"
#include "platform/ui_hooks.h"

namespace nv::exchange::test {
namespace {

using nv::dbtable::MemorySource;
using nv::model::test::FakeHeader;
using Rows = std::vector<std::vector<std::string>>;

// Everything a complete database holds, to be changed by a test.
struct Db {
  std::string version = "4.4";
  std::map<std::string, std::pair<std::vector<std::string>, Rows>> t;
  Db() {
    t["versioninfo"] = {{"schemaversion"}, {{version}}};
    t["systembaseentries"] = {{"pressure", "temperature"}, {{"14.65", "60"}}};
    t["systemchapter"] = {{"viscosity", "maximumiterations"}, {{"7.2E-06", "50"}}};
    t["xyunits"] = {{"unitabbreviation"}, {{"ft"}}};
    t["gasequationtypeidmap"] = {
        {"idval", "stringval"},
        {{"1", "fm"}, {"2", " we "}, {"3", "RG"}, {"4", "GV"}, {"5", "XX"}, {"1", "WE"}}};
    t["node"] = {{"nodeid", "x", "y"}, {{"10", "0", "0"}, {"11", "100.5", "0"}, {"12", "100.5", "200"}}};
    // Rows in another order than the node table's.
    t["gasnode"] = {{"nodeid", "elevation", "pressure"},
                    {{"12", "30", "2"}, {"10", "10", "60"}, {"11", "20", "5"}}};
    t["gasnodetracing"] = {{"nodeid", "specificgravity", "heatcontent", "temperature"},
                           {{"10", "0.65", "1020", "55"}, {"11", "0", "999", "99"}}};
    t["nodenameidmap"] = {{"nodeid", "stringval"}, {{"11", "Main St"}, {"10", "Source"}}};
    t["gasnodedemand"] = {{"nodeid", "flow"}, {{"12", "250"}, {"77", "1"}}};
    t["gasnodecontrol"] = {{"nodeid", "isknownflow", "isknownpressure"},
                           {{"10", "False", "tRuE"}, {"11", "TRUE", "FALSE"}, {"12", "maybe", "1"}}};
    t["element"] = {{"elementid", "fromnodeid", "tonodeid", "elementtype"},
                    {{"100", "10", "11", "1"},
                     {"101", "11", "12", "2"},
                     {"102", "12", "10", "6"},
                     {"103", "10", "12", "3"},
                     {"104", "10", "12", "1"}}};
    t["gaspipe"] = {{"elementid", "equationtypeid", "insidediameter", "outsidediameter", "wallthickness",
                     "length", "efficiency", "roughness"},
                    {{"100", "2", "0", "4.5", "0.237", "1500", "0.95", "0.0018"},
                     {"104", "77", "6.065", "0", "0", "10", "1", "0"},
                     {"103", "1", "0", "0", "0", "5", "1", "0"}}};
    t["gasregulator"] = {{"elementid", "equationtypeid", "controlnodeid"},
                         {{"101", "3", "12"}, {"103", "1", "12"}}};
    t["gasregulatorcontrol"] = {{"elementid", "setpressure"}, {{"101", "60"}}};
    t["gnodes"] = {{"elementid", "x", "y", "sequencenumber"},
                   {{"100", "30", "3", "2"},
                    {"100", "10", "1", "0"},
                    {"100", "20", "2", "1"},
                    {"101", "100.5", "50", "0"},
                    {"101", "100.5", "150", "2"},
                    {"999", "1", "1", "0"},
                    {"100", "5", "5", "-1"}}};
  }
  MemorySource source() const {
    MemorySource m;
    for (const auto& [name, table] : t) m.add(name, table.first, table.second);
    return m;
  }
};

class SynergiImport : public nv::editor::test::EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    FakeHeader::install();
    nv::editor::test::make_model({}, {});
    nv::shell::model_values().Coord_Units = "Metres";
    reset_exchange_log();
    nv::platform::recorded_messages().clear();
    nv::shell::settings_globals().Dialog_Result = 0;
    start_undo();
  }
  void TearDown() override {
    nv::model::bind_library_calls();
    EditTest::TearDown();
  }
  int32_t nodes() { return int32_t(nd(0, 368)); }
  int32_t links() { return int32_t(pv(0, 100)); }
};

// The database gives its base conditions in psia and Fahrenheit and its
// elevations and heat contents in feet and Btu/cf: a model whose header
// names kPa, Celsius, metres and MJ/m3 (the last one saved) names the
// base conditions' units with them, and holds the node values in its own.
// 1 ft = 0.3048 m; 1 MJ/m3 = 1e6 / (1055.056 x 35.31466672148858) Btu/cf.
TEST_F(SynergiImport, TheBaseConditionsAndNodeValuesAreReadInTheirUnits) {
  auto& h = FakeHeader::get().items;
  h[1] = "KPA", h[3] = "Celsius", h[4] = "Metres", h[9] = "MJ/m3";
  MemorySource m = Db().source();
  import_synergi(m);
  ASSERT_EQ(nodes(), 3);
  EXPECT_EQ(h[0], "14.65");
  EXPECT_EQ(h[1], "Psia");
  EXPECT_EQ(h[2], "60");
  EXPECT_EQ(h[3], "Fahrenheit");
  EXPECT_NEAR(nv::shell::model_values().Base_Pressure_Psi, 14.65, 1e-5);
  EXPECT_NEAR(nv::shell::model_values().Base_Temperature_R, 60 + 459.67, 1e-3);
  EXPECT_NEAR(nd(1, 314), 55, 1e-5);
  EXPECT_NEAR(nd(1, 345), 10 * 0.3048, 1e-5);
  EXPECT_NEAR(nd(3, 345), 30 * 0.3048, 1e-5);
  EXPECT_NEAR(nd(1, 320), 1020 / (1e6 / (1055.056 * 35.31466672148858)), 1e-4);
  h[1] = h[3] = h[4] = h[9] = "";
}

TEST_F(SynergiImport, ACompleteDatabase) {
  MemorySource m = Db().source();
  import_synergi(m);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_FALSE(m.is_open());
  ASSERT_EQ(nodes(), 3);
  ASSERT_EQ(links(), 5);
  EXPECT_EQ(exchange_log().Import_Log,
            (std::vector<std::string>{"  Creating Node File...", "  Creating Pipe File...",
                                      "Unknown Element Type 3 Made A Pipe - Element ID 103",
                                      "  Successful - 5 Pipes & 3 Nodes Created..."}));
  // Header.
  auto& h = FakeHeader::get().items;
  EXPECT_EQ(h[0], "14.65");
  EXPECT_EQ(h[2], "60");
  EXPECT_EQ(h[5], "Lbf-sec/Ft2");
  EXPECT_EQ(h[7], "Decimal");
  EXPECT_EQ(h[14], "50");
  EXPECT_EQ(nv::shell::model_values().Coord_Units, "Feet");
  EXPECT_EQ(nv::shell::model_values().Unit_Names[5], "Feet");
  // Nodes: IDs, names, data by ID whatever the row order.
  EXPECT_EQ(nd(1, 377), 11);
  EXPECT_EQ(ntext(1, 301), "Source");
  EXPECT_EQ(ntext(2, 301), "Main St");
  EXPECT_EQ(ntext(3, 301), "12");
  EXPECT_EQ(nd(2, 321), 100.5);
  EXPECT_EQ(nd(3, 322), 200);
  EXPECT_NEAR(nd(1, 345), 10, 1e-6);
  EXPECT_NEAR(nd(1, 302), 60, 1e-6);
  EXPECT_NEAR(nd(3, 345), 30, 1e-6);
  EXPECT_NEAR(nd(1, 317), 7.2e-06, 1e-11);
  EXPECT_NEAR(nd(1, 318), 0.65, 1e-6);
  EXPECT_NEAR(nd(1, 320), 1020, 1e-3);
  EXPECT_NEAR(nd(1, 314), 55, 1e-6);
  EXPECT_NE(nd(2, 320), 999);  // gravity 0: the row passed over
  EXPECT_NE(nd(2, 314), 99);
  EXPECT_NEAR(nd(3, 305), 250, 1e-6);
  // TRUE gives 0, FALSE 1; "maybe" keeps the row before's.
  EXPECT_EQ(nd(1, 306), 1);
  EXPECT_EQ(nd(1, 303), 0);
  EXPECT_EQ(nd(2, 306), 0);
  EXPECT_EQ(nd(2, 303), 1);
  EXPECT_EQ(nd(3, 306), 0);
  EXPECT_EQ(nd(3, 303), 0);
  // Links.
  EXPECT_EQ(pv(1, 1), 101);
  EXPECT_EQ(pv(1, 81), 1);
  EXPECT_EQ(pv(1, 82), 2);
  EXPECT_EQ(pv(5, 81), 1);
  EXPECT_EQ(pv(5, 82), 3);
  const int types[] = {0, 1, 2, 1, 0};  // 103: unknown, a pipe; then a regulator row
  for (int32_t k = 1; k <= 5; ++k) EXPECT_EQ(pv(k, 4), types[k - 1]) << k;
  EXPECT_EQ(pv(1, 5), 4);  // " we " upper-cased and trimmed
  EXPECT_EQ(ptext(1, 7), "4.026");
  EXPECT_NEAR(pv(1, 9), 1500, 1e-3);
  EXPECT_NEAR(pv(1, 11), 0.95, 1e-6);
  EXPECT_NEAR(pv(1, 38), 0.0018, 1e-7);
  EXPECT_EQ(pv(5, 5), 77);  // not in the map: as it stands
  EXPECT_EQ(ptext(5, 7), "6.065");
  // Regulators: equation 11, "Universal" where the type maps to 11.
  EXPECT_EQ(pv(2, 5), 11);
  EXPECT_EQ(ptext(2, 7), "Universal");
  EXPECT_NEAR(pv(2, 9), 60, 1e-6);
  EXPECT_EQ(ptext(2, 10), "PSIG");
  EXPECT_EQ(pv(2, 94), 1);
  EXPECT_EQ(pv(4, 5), 11);
  EXPECT_NE(ptext(4, 7), "Universal");  // type 1 maps to 14
  // Graphic points 2, 0, 1 become vertices 0, 1, 2; the gap ends 101's.
  EXPECT_EQ(pv(1, 28), 4);
  ASSERT_EQ(pv(1, 106), 1);
  ASSERT_EQ(pv(1, 107), 3);
  for (int32_t v = 1; v <= 3; ++v) {
    EXPECT_EQ(GetVtxVal(v, 803), 10.0 * v);
    EXPECT_EQ(GetVtxVal(v, 801), 101);
  }
  // The regulator's bends numbered 0 and 2: both, in their order.
  EXPECT_EQ(pv(2, 28), 4);
  EXPECT_EQ(pv(2, 106), 4);
  EXPECT_EQ(pv(2, 107), 5);
  EXPECT_EQ(GetVtxVal(4, 804), 50);
  EXPECT_EQ(GetVtxVal(5, 804), 150);
  EXPECT_EQ(GetVtxVal(0, 807), 5);
  // The store's counters stand above the IDs the database gave.
  EXPECT_GE(nd(0, 369), 13);
  EXPECT_GE(pv(0, 101), 105);
  nv::editor::CMD_Undo();
  for (int32_t k = 1; k <= 5; ++k) EXPECT_LT(int16_t(GetPdtChanged(k)), 0);
  for (int32_t n = 1; n <= 3; ++n) EXPECT_LT(int16_t(GetNdtChanged(n)), 0);
}

// An element from a node to itself makes no pipe: the log names it and the
// run counts the pipes it made.
TEST_F(SynergiImport, AnElementFromANodeToItselfMakesNoPipe) {
  Db db;
  db.t["element"].second.push_back({"21", "12", "12", "1"});
  MemorySource m = db.source();
  import_synergi(m);
  ASSERT_EQ(links(), 5);
  for (int32_t k = 1; k <= links(); ++k) EXPECT_TRUE(pv(k, 81) == 0 || pv(k, 81) != pv(k, 82)) << k;
  const auto& log = exchange_log().Import_Log;
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "  Element ID 21 - Pipe Has The Same From and To Node 12 - Pipe Not Imported..."),
            log.end())
      << ::testing::PrintToString(log);
  EXPECT_EQ(log.back(), "  Successful - 5 Pipes & 3 Nodes Created...");
}

// An element to a node the database does not hold makes no pipe (a link of
// no node, which a save refuses): the log names it, and the run counts the
// pipes it made.
TEST_F(SynergiImport, AnElementToANodeTheDatabaseLacksMakesNoPipe) {
  Db db;
  auto& elements = db.t["element"].second;
  elements.push_back({"21", "99", "12", "1"});
  elements.push_back({"22", "12", "98", "1"});
  elements.push_back({"23", "97", "96", "1"});
  MemorySource m = db.source();
  import_synergi(m);
  ASSERT_EQ(links(), 5);
  for (int32_t k = 1; k <= links(); ++k) {
    EXPECT_NE(pv(k, 81), 0) << k;
    EXPECT_NE(pv(k, 82), 0) << k;
  }
  const auto& log = exchange_log().Import_Log;
  for (const char* line :
       {"Error - Bad From Node Element ID 21 - Pipe Not Imported",
        "Error - Bad To Node Element ID 22 - Pipe Not Imported", "Error - Bad From Node Element ID 23",
        "Error - Bad To Node Element ID 23 - Pipe Not Imported"})
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line << ::testing::PrintToString(log);
  EXPECT_EQ(log.back(), "  Successful - 5 Pipes & 3 Nodes Created...");
}

// A line starts at the first of its link's rows still unused and takes one
// unused row of each number the link has, in the order of the numbers;
// links' rows interleaved, a number twice, a line begun again. Then 20,000
// bends of one link numbered from 0, from 1, and from 7 in steps of 3:
// every bend in its order, each in time linear in the bends.
TEST_F(SynergiImport, BendsInAnyNumberingAndTime) {
  Db db;
  db.t["gnodes"].second = {{"100", "1", "0", "1"}, {"101", "2", "0", "0"}, {"100", "3", "0", "0"},
                           {"100", "4", "0", "3"}, {"101", "5", "0", "1"}, {"100", "6", "0", "0"},
                           {"100", "7", "0", "1"}};
  MemorySource m = db.source();
  import_synergi(m);
  ASSERT_EQ(GetVtxVal(0, 807), 7);
  const double xs[] = {3, 1, 4, 2, 5, 6, 7};
  for (int32_t v = 1; v <= 7; ++v) EXPECT_EQ(GetVtxVal(v, 803), xs[v - 1]) << v;
  EXPECT_EQ(pv(1, 106), 6);  // the second line of 100 is its line
  EXPECT_EQ(pv(1, 107), 7);
  EXPECT_EQ(pv(2, 106), 4);
  EXPECT_EQ(pv(2, 107), 5);
  for (const auto& [from, step] : {std::pair{1, 1}, std::pair{0, 1}, std::pair{7, 3}}) {
    nv::editor::test::make_model({}, {});
    reset_exchange_log();
    start_undo();
    Db many;
    Rows& g = many.t["gnodes"].second;
    g.clear();
    constexpr int kBends = 20000;
    for (int k = 0; k < kBends; ++k)
      g.push_back({"100", std::to_string(k), "0", std::to_string((kBends - 1 - k) * step + from)});
    MemorySource big = many.source();
    const auto t0 = std::chrono::steady_clock::now();
    import_synergi(big);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(seconds, 3.0) << from;  // 16 s here when every bend gathered the later ones again
    ASSERT_EQ(GetVtxVal(0, 807), kBends) << from;
    EXPECT_EQ(GetVtxVal(1, 803), kBends - 1) << from;  // the lowest number is the last row
    EXPECT_EQ(GetVtxVal(kBends, 803), 0) << from;
    EXPECT_EQ(pv(1, 106), 1) << from;
    EXPECT_EQ(pv(1, 107), kBends) << from;
  }
}

// A model whose efficiencies are percentages: the import writes the
// header's efficiency unit as decimals and the program's factor follows it,
// so the links' efficiencies, the template's 100 % among them, are decimals
// that the data check and the solve both take so.
TEST_F(SynergiImport, TheHeaderItWritesIsTheOneTheProgramReads) {
  FakeHeader::get().items[7] = "Percent";
  nv::shell::model_values().Unit_Names[3] = "Percent";
  nv::shell::model_values().Efficiency_Unit_Factor = 0.01f;
  nv::model::defaults_state().Item_Default_Values[3] = "100";
  Db db;
  // A pipe the gas-pipe table gives nothing: the template's values.
  db.t["element"].second.push_back({"105", "10", "11", "1"});
  MemorySource m = db.source();
  import_synergi(m);
  EXPECT_EQ(FakeHeader::get().items[7], "Decimal");
  EXPECT_FLOAT_EQ(nv::shell::model_values().Efficiency_Unit_Factor, 1);
  EXPECT_FLOAT_EQ(nv::shell::model_values().Base_Pressure_Psi, 14.65f);
  EXPECT_FLOAT_EQ(float(pv(1, 11)), 0.95f);
  ASSERT_EQ(links(), 6);
  EXPECT_FLOAT_EQ(float(pv(6, 11)), 1);
}

// A bore that is not a size (no number, past a single, below 0 as the
// outside diameter less two walls) leaves the pipe's default size, named
// in the log; a node at a point that is not a number is not made, and a
// bend at one is left out of its line.
TEST_F(SynergiImport, SizesAndPointsThatAreNotNumbers) {
  Db db;
  // A node no element names: the pipes go on to be made.
  db.t["node"].second.push_back({"13", "nan", "200"});
  db.t["gaspipe"].second = {{"100", "2", "nan", "0", "0", "1500", "1", "0"},
                            {"104", "77", "1e39", "0", "0", "10", "1", "0"},
                            {"103", "1", "0", "2", "1.5", "5", "1", "0"}};
  db.t["gnodes"].second[0] = {"100", "inf", "3", "2"};
  MemorySource m = db.source();
  import_synergi(m);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  ASSERT_EQ(nodes(), 3);  // node 13 refused
  const auto& l = exchange_log().Import_Log;
  for (const char* line : {"  Record 13 - Coordinate Is Not A Number - Item Not Imported...",
                           "  Record 100 - Coordinate Is Not A Number - Item Not Imported...",
                           "  Record 100 - insidediameter - Value Is Not A Number - Default Kept...",
                           "  Record 104 - insidediameter - Value Out Of Range - Default Kept...",
                           "  Record 103 - outsidediameter - Value Not Above 0 - Default Kept..."})
    EXPECT_NE(std::find(l.begin(), l.end(), line), l.end()) << line << ::testing::PrintToString(l);
  // The default size of a new pipe here is none.
  for (int32_t p = 1; p <= links(); ++p)
    if (pv(p, 4) == 0) {
      EXPECT_EQ(ptext(p, 7), "") << p;
    }
}

// A length that is no number is measured along the pipe, bends and all,
// not taken as 0: element 100 runs (0, 0), (10, 1), (20, 2), (30, 3),
// (100.5, 0); element 103 straight from (0, 0) to (100.5, 200).
TEST_F(SynergiImport, LengthsThatAreNotNumbersAreMeasuredAlongThePipe) {
  // And so is every length no pipe can have, and a pipe no gaspipe row
  // gives a length: element 105 from (0, 0) to (100.5, 0), and the second
  // element 105 from (100.5, 0) to (100.5, 200).
  for (const char* given : {"nan", "0", "-5", "", "1e-50"}) {
    SCOPED_TRACE(given);
    nv::editor::test::make_model({}, {});
    reset_exchange_log();
    Db db;
    auto& rows = db.t["gaspipe"].second;
    rows[0][5] = given;
    rows[2][5] = "1e400";
    db.t["element"].second.push_back({"105", "10", "11", "1"});
    db.t["element"].second.push_back({"105", "11", "12", "1"});  // an element ID given twice
    MemorySource m = db.source();
    import_synergi(m);
    ASSERT_EQ(links(), 7);
    EXPECT_NEAR(pv(7, 9) * pv(7, 94), 200, 1e-3);
    const int32_t p100 = FindPipeByID(101), p103 = FindPipeByID(104), p105 = FindPipeByID(106);
    ASSERT_GT(p100, 0);
    ASSERT_GT(p103, 0);
    ASSERT_GT(p105, 0);
    EXPECT_NEAR(pv(p100, 9) * pv(p100, 94), 3 * std::sqrt(101.0) + std::hypot(70.5, 3.0), 1e-3);
    EXPECT_NEAR(pv(p103, 9) * pv(p103, 94), std::hypot(100.5, 200.0), 1e-3);
    EXPECT_NEAR(pv(p105, 9) * pv(p105, 94), 100.5, 1e-3);
    const auto& l = exchange_log().Import_Log;
    const std::string said =
        std::string(given) == "nan" ? " - Value Is Not A Number" : " - Value Out Of Range";
    for (const std::string& line :
         {"  Record 100 - length" + said + " - Length Taken From The Pipe's Points...",
          std::string("  Record 103 - length - Value Out Of Range - Length Taken From The Pipe's Points...")})
      EXPECT_NE(std::find(l.begin(), l.end(), line), l.end()) << line << ::testing::PrintToString(l);
  }
}

TEST_F(SynergiImport, VersionsAndCoordinateUnits) {
  for (const char* v : {"4.3", "4.8", "4.80"}) {
    Db d;
    d.t["versioninfo"].second = {{v}};
    d.t["xyunits"].second = {{"M"}};
    MemorySource m = d.source();
    nv::editor::test::make_model({}, {});
    import_synergi(m);
    EXPECT_EQ(nodes(), 3) << v;
    EXPECT_EQ(nv::shell::model_values().Coord_Units, "Metres");
  }
  nv::editor::test::make_model({}, {});
  reset_exchange_log();
  Db km;
  km.t["xyunits"].second = {{"km"}};
  MemorySource k = km.source();
  import_synergi(k);
  EXPECT_EQ(nv::shell::model_values().Coord_Units, "Metres");  // kept
  EXPECT_EQ(exchange_log().Import_Log[0], "Unknown Coordinate Unit KM - Coordinates Taken As Metres");
  for (const char* v : {"4.5", "", "5"}) {
    nv::editor::test::make_model({}, {});
    reset_exchange_log();
    nv::platform::recorded_messages().clear();
    nv::shell::settings_globals().Dialog_Result = 0;
    Db d;
    d.t["versioninfo"].second = {{v}};
    MemorySource m = d.source();
    import_synergi(m);
    EXPECT_EQ(nodes(), 0) << v;
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1) << v;
    EXPECT_FALSE(m.is_open());
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(exchange_log().Import_Log.back().rfind("Error - Unsupported Model Database Version ", 0), 0u);
  }
}

TEST_F(SynergiImport, AMissingTableOrFieldFailsClearly) {
  struct Case {
    const char* table;
    const char* drop_field;  // "" the whole table
    const char* error;
    int32_t nodes;
  } cases[] = {{"gasnode", "", "no table gasnode", 3},
               {"node", "y", "no field y in table node", 0},
               {"systemchapter", "", "no table systemchapter", 0},
               {"gaspipe", "wallthickness", "no field wallthickness in table gaspipe", 3},
               {"gnodes", "", "no table gnodes", 3}};
  for (const Case& c : cases) {
    nv::editor::test::make_model({}, {});
    reset_exchange_log();
    nv::platform::recorded_messages().clear();
    nv::shell::settings_globals().Dialog_Result = 0;
    Db d;
    if (*c.drop_field) {
      auto& [fields, rows] = d.t[c.table];
      const auto at = std::find(fields.begin(), fields.end(), c.drop_field) - fields.begin();
      fields.erase(fields.begin() + at);
      for (auto& row : rows) row.erase(row.begin() + at);
    } else {
      d.t.erase(c.table);
    }
    MemorySource m = d.source();
    import_synergi(m);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1) << c.table;
    EXPECT_FALSE(m.is_open()) << c.table;
    EXPECT_EQ(exchange_log().Import_Log.back(), std::string("Error Reading The Model Database: ") + c.error);
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(nv::platform::recorded_messages()[0].title, "Norvanta Error...");
    EXPECT_EQ(nodes(), c.nodes) << c.table;
  }
  // A file that is not there, or not a database.
  std::string path = "/nonexistent/model.mdb";
  nv::shell::settings_globals().Dialog_Result = 0;
  Import_Synergi_MDB(path, 0);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_EQ(exchange_log().Import_Log.back(),
            "Error Reading The Model Database: no file /nonexistent/model.mdb");
  // Through the dispatcher a file that is no database is a failed import.
  nv::model::test::TempFolder tmp;
  std::ofstream(tmp / "x.mdb", std::ios::binary) << std::string(4096, 'x');
  reset_exchange_log();
  std::vector<std::string> saved;
  nv::shell::model_file_calls().Save_Model = [&](const std::string& name, int16_t) { saved.push_back(name); };
  Import_Dispatch(3, tmp / "x.mdb", 0, 1);
  nv::shell::reset_model_file_calls();
  EXPECT_TRUE(saved.empty());  // a failed import is not saved
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_EQ(exchange_log().Import_Log.back(), "Error - Import Failed!!!");
}

}  // namespace
}  // namespace nv::exchange::test
